/*
 * Words the messages about a saved sign-in that cannot be removed or stored, a session that has
 * ended and a server address that is refused.
 */
#pragma once
#include "l10n/app_localizations.h"

namespace quandrel::texts {

// A failed removal leaves the user signed in, and the text says so instead of reporting a sign-out
// that did not happen.
inline constexpr Text kSignOutTokenKept{
    "Выйти не удалось: системное хранилище паролей не дало удалить сохранённый вход. Вы всё ещё в аккаунте — "
    "попробуйте выйти ещё раз.",
    "Could not sign out: the system's password storage would not remove the saved sign-in. You are still signed in — "
    "try signing out again."};
// Signing in still works here; only keeping it after the app closes does not.
inline constexpr Text kSecureStoreUnavailable{
    "Системное хранилище паролей недоступно — вход сохранится только до закрытия приложения.",
    "The system's password storage is unavailable — you will stay signed in only until the app closes."};

}  // namespace quandrel::texts

namespace quandrel::texts {

inline constexpr Text kSessionEnded{"Сессия закончилась — войдите снова", "The session has ended — sign in again"};
// The server-address messages are Russian in both languages, as the settings have always said.
inline constexpr const char* kServerUrlUnreadable =
    "Адрес непонятен. Нужен полный адрес вида https://api.example.com";
// For an address that can be read but is not https, unlike kServerUrlUnreadable.
inline constexpr const char* kServerUrlNotHttps =
    "Только https. По http пароль и токен уходят по сети открытым текстом.";

}  // namespace quandrel::texts
