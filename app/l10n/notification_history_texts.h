/*
 * Gives the notification history page its words as compile-time constants. The title and the
 * refresh label are Text pairs with the same Russian in both halves, while the rest are plain C
 * strings with no language choice.
 */
#pragma once
// Texts of the notification history page. Russian in both interface languages.
#include "l10n/app_localizations.h"

namespace quandrel::notificationHistoryTexts {

inline constexpr Text kTitle{"Уведомления", "Уведомления"};
inline constexpr Text kRefresh{"Обновить", "Обновить"};
inline constexpr const char* kFailed = "Не удалось загрузить уведомления";
inline constexpr const char* kRetry = "Повторить";
inline constexpr const char* kNothing = "Пока ничего";
inline constexpr const char* kNothingNote =
    "Здесь появится всё, что бот пишет вам в Telegram и на почту, — за последние 30 дней.";
// Ends in a space so that kDays can follow it: «Последние 30 дней». The same period is written out
// in kNothingNote, so change both together.
inline constexpr const char* kRecent = "Последние ";
inline constexpr const char* kDays = "30 дней";
inline constexpr const char* kUndelivered = "Не доставлено";
inline constexpr const char* kImportant = "Важно";
inline constexpr const char* kMail = "Почта";
inline constexpr const char* kPush = "Пуш";
inline constexpr const char* kTelegram = "Telegram";
inline constexpr const char* kNotUpdated = "Не обновилось: ";

}  // namespace quandrel::notificationHistoryTexts
