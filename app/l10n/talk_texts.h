/*
 * Keeps the short words of a team discussion: the reply field, the note on a shortened thread, and
 * the states of reviews and checks. They are UTF-8 literals, and tk turns one into a QString.
 */
#pragma once
// Texts of the team discussion pieces the task and proposal panels share. Russian only.
#include <QString>

namespace quandrel::talkTexts {

[[nodiscard]] inline QString tk(const char* text) { return QString::fromUtf8(text); }

inline constexpr const char* kReplyLabel = "Ответить в обсуждении";
inline constexpr const char* kSend = "Отправить";
inline constexpr const char* kNobodyYet = "Пока никто ничего не написал.";
// With kOf and two counts it reads "Показаны последние 20 из 57"; kWholeOnSite then ends the
// sentence.
inline constexpr const char* kShownLast = "Показаны последние ";
inline constexpr const char* kOf = " из ";
inline constexpr const char* kWholeOnSite = " — всё целиком на сайте «Фарны».";
inline constexpr const char* kPipeline = "Конвейер";
// The bracketed ending covers both genders, since the verb follows a person's name.
inline constexpr const char* kApproved = "одобрил(а)";
inline constexpr const char* kChangesAsked = "просит доработать";
inline constexpr const char* kReview = "отзыв";
inline constexpr const char* kCommit = "коммит";
// One of the five states below completes it, as in "проверка: пройдена". Their feminine endings
// agree with "проверка", so they would not fit after a masculine noun.
inline constexpr const char* kCheck = "проверка: ";
inline constexpr const char* kPassed = "пройдена";
inline constexpr const char* kFailed = "не пройдена";
inline constexpr const char* kBroke = "сбой";
inline constexpr const char* kRunning = "идёт";
inline constexpr const char* kNotStarted = "не начиналась";
inline constexpr const char* kEllipsis = "…";

}  // namespace quandrel::talkTexts
