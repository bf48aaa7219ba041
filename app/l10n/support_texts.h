/*
 * Keeps the wording of the support panel, plus two markers for taking a ticket's own words out of
 * the text the server wraps around them. The strings are UTF-8 literals, and sp turns one into a
 * QString.
 */
#pragma once
// Texts of the support object. Russian only: the panel has no English form.
#include <QString>

namespace quandrel::supportTexts {

// Reads up to the terminating zero and decodes as UTF-8, so the sources must be compiled with
// UTF-8 literals or the Cyrillic comes out garbled.
[[nodiscard]] inline QString sp(const char* text) { return QString::fromUtf8(text); }

inline constexpr const char* kSummary = "частые проблемы — и ответ создателя, если не помогло";
inline constexpr const char* kFaqCount = "Частых проблем";
inline constexpr const char* kMineCount = "У вас сейчас";
inline constexpr const char* kSearch = "Поиск";
inline constexpr const char* kSearchHint = "например: не продаётся, Bad KEY, отмены";
inline constexpr const char* kReading = "Читаю частые проблемы…";
inline constexpr const char* kMine = "у вас сейчас";
inline constexpr const char* kNotHelped = "Не помогло — написать";
inline constexpr const char* kWrite = "Написать создателю";
inline constexpr const char* kNoTopic = "Без темы";
inline constexpr const char* kTicket = "Что случилось";
inline constexpr const char* kTicketHint = "Пароли и ключи не пишите — они не нужны";
inline constexpr const char* kLooksLike = "Похоже на частую проблему: ";
inline constexpr const char* kHelped = "Помогло";
inline constexpr const char* kSendAnyway = "Всё равно отправить";
inline constexpr const char* kSend = "Отправить";
inline constexpr const char* kSent = "Обращение отправлено — ответ придёт сюда и в «Сообщения»";
inline constexpr const char* kThread = "Переписка с поддержкой";
inline constexpr const char* kMe = "Вы";
inline constexpr const char* kSupport = "Поддержка";
// What the server puts around a ticket's own words.
inline constexpr const char* kContextCut = "\n\n— Контекст (собран ботом) —";
// Regular expression for the first line of a ticket, with its line break. The topic is optional:
// both the bare heading and one ending in " [тема: bad_key]" match. A topic may hold only small
// Latin letters and underscores; with a digit or a capital in it the group fails, the line break
// is not found where it is expected, and the whole heading goes unmatched.
inline constexpr const char* kHeaderPattern = "^🆘 Обращение в поддержку( \\[тема: [a-z_]+\\])?\\n";

}  // namespace quandrel::supportTexts
