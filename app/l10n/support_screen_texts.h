/*
 * Keeps the wording of the support page: the list of common problems with its search, the form for
 * writing to support, and the thread of replies. The title alone is a Text pair; the other entries
 * are plain UTF-8 literals with no language choice, so they have to be decoded as UTF-8 before
 * display.
 */
#pragma once
// Texts of the support page. Russian in both interface languages.
#include "l10n/app_localizations.h"

namespace quandrel::supportScreenTexts {

inline constexpr Text kTitle{"Поддержка", "Поддержка"};
inline constexpr const char* kFaqHeading = "Частые проблемы";
inline constexpr const char* kSearchHint = "Например: не продаётся, Bad KEY, отмены";
inline constexpr const char* kRetry = "Повторить";
inline constexpr const char* kNothingFound = "Ничего не нашлось — напишите в поддержку ниже.";
inline constexpr const char* kWriteHeading = "Написать в поддержку";
// Tells the user that account state is attached to the ticket without keys or passwords. What is
// attached has to keep to that promise.
inline constexpr const char* kWriteNote =
    "Ответит создатель сервиса. Бот сам приложит состояние ваших аккаунтов — без ключей и паролей.";
inline constexpr const char* kTopic = "Тема: ";
inline constexpr const char* kTicketHint = "Что случилось?";
// Ends in a colon and a space, so the matching problem's title follows directly. kHelped and
// kSendAnyway are the two answers to it.
inline constexpr const char* kLooksLike = "Похоже на частую проблему: ";
inline constexpr const char* kHelped = "Помогло";
inline constexpr const char* kSendAnyway = "Всё равно отправить";
inline constexpr const char* kSend = "Отправить";
inline constexpr const char* kThreadHeading = "Переписка";
inline constexpr const char* kYoursNow = "у вас сейчас";
// %1 takes the number of people: 12 gives "встречалось у 12 чел.". The shortened "чел." spares a
// choice of word ending.
inline constexpr const char* kMetBy = "встречалось у %1 чел.";
inline constexpr const char* kDidNotHelp = "Не помогло — написать";
inline constexpr const char* kSupportSays = "Поддержка: ";
inline constexpr const char* kSent = "Обращение отправлено — ответ придёт сюда и в «Сообщения».";

}  // namespace quandrel::supportScreenTexts
