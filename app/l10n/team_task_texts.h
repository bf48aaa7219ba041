/*
 * Supplies the wording of the team task object as UTF-8 literals, with one helper that turns a
 * literal into a QString. Titles, questions and notices are built by joining pieces around a task
 * number or a column name, so a piece may open a quote that another one closes. Nothing here keeps
 * state.
 */
#pragma once
// Texts of the team task object. Russian only: the panel has no English form.
#include <QString>

namespace quandrel::teamTaskTexts {

// Decodes up to the terminating zero and returns a new QString on each call. Naming the encoding
// matters because the literals are Cyrillic: a Latin-1 reading would garble them.
[[nodiscard]] inline QString tt(const char* text) { return QString::fromUtf8(text); }

inline constexpr const char* kNumber = "№";
inline constexpr const char* kJoin = " · ";
// Ends with the number sign, so the task number is appended directly, without a space: «Не
// прочиталась задача №12».
inline constexpr const char* kUnreadBefore = "Не прочиталась задача №";
inline constexpr const char* kReading = "Читаю задачу…";
inline constexpr const char* kReadingDetail = "Читаю описание и обсуждение…";
inline constexpr const char* kTakenBy = "Взяли: ";
inline constexpr const char* kNobody = "Никто не взял.";
inline constexpr const char* kMemberHint =
    "Вы участник команды: задачи можно предлагать и комментировать, брать и переносить — разработчикам.";
inline constexpr const char* kLinked = "Предложения к ней";
inline constexpr const char* kProposalBefore = "Предложение №";
inline constexpr const char* kDescription = "Описание";
inline constexpr const char* kNoDescription = "Описания нет.";
inline constexpr const char* kDiscussion = "Обсуждение";
inline constexpr const char* kGive = "Отдать";
inline constexpr const char* kTake = "Взять себе";
// Opens a quote that kQuoteAfter closes around the column name. kMovedBefore below is left open in
// the same way.
inline constexpr const char* kMoveBefore = "В «";
inline constexpr const char* kQuoteAfter = "»";
inline constexpr const char* kMoveHint = "Переместить задачу";
inline constexpr const char* kOpenSite = "Открыть на сайте «Фарны»";
// The number and then kAsk complete the question: «Переместить №12?». kTakeTitleBefore and
// kGiveTitleBefore end in the same way and can take the same ending.
inline constexpr const char* kMoveTitleBefore = "Переместить №";
inline constexpr const char* kAsk = "?";
// Reads across three constants with two column names between them: A and B give «Из «A» в «B».».
// kMoveTo both closes the first quote and opens the second, so the pieces work only in this order.
inline constexpr const char* kMoveFrom = "Из «";
inline constexpr const char* kMoveTo = "» в «";
inline constexpr const char* kMoveEnd = "».";
inline constexpr const char* kMove = "Переместить";
inline constexpr const char* kMovedBefore = "Перемещено в «";
inline constexpr const char* kTakeTitleBefore = "Взять задачу №";
inline constexpr const char* kGiveTitleBefore = "Отдать задачу №";
// Tells the user that taking a task also puts it into a column, which it quotes by name. The
// wording has to change if that column or that effect does.
inline constexpr const char* kTakeText = "Она будет за вами и встанет в «В работе».";
inline constexpr const char* kGiveText = "С вас снимут задачу — её сможет взять другой.";
inline constexpr const char* kTaken = "Задача ваша";
inline constexpr const char* kGiven = "Задача отдана";

}  // namespace quandrel::teamTaskTexts
