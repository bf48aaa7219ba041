#pragma once
// Texts of the Steam session and authenticator screen that the Steam panel's sign-in does not
// already have (those come from steam_account_texts.h).
#include "l10n/app_localizations.h"

namespace quandrel::steamSessionTexts {

inline constexpr Text kSignIn{"Войти", "Sign in"};
inline constexpr Text kConfirm{"Подтвердить", "Confirm"};
inline constexpr Text kLogin{"Логин Steam", "Steam login"};
inline constexpr Text kPassword{"Пароль Steam", "Steam password"};
inline constexpr Text kNoCode{"Steam не просит код для этого аккаунта — ждём, пока он выдаст вход.",
                              "Steam asks no code for this account — waiting for it to issue the sign-in."};
inline constexpr Text kAppCodeHint{
    "Можно ввести код из приложения Steam (вкладка Steam Guard) — или подтвердить вход в самом приложении, как описано "
    "выше.",
    "You can type the code from the Steam app (Steam Guard tab) — or approve the sign-in in the app itself, as "
    "described above."};
inline constexpr Text kSignInFailed{"Не удалось войти. Проверьте логин, пароль и код.",
                                    "Sign-in failed. Check the login, password and code."};
inline constexpr Text kSessionNotSaved{"Не удалось сохранить сессию Steam", "Failed to save the Steam session"};
inline constexpr Text kBeginFailed{"Не удалось начать подключение Steam Guard", "Failed to start enabling Steam Guard"};
inline constexpr Text kConnectFailed{"Не удалось подключить Steam Guard", "Failed to connect Steam Guard"};
inline constexpr Text kSmsRefused{"Не удалось подтвердить код", "Failed to confirm the code"};
inline constexpr Text kGuardOn{"Steam Guard подключён", "Steam Guard connected"};
inline constexpr Text kDone{"Готово", "Done"};
inline constexpr Text kSessionOn{"Сессия подключена", "Session connected"};
inline constexpr Text kSessionOnText{
    "Бот теперь сам отправляет сделки по этому аккаунту. Подтверждение каждой сделки придёт в приложение Steam на "
    "телефоне — нажмите «Подтвердить» там.",
    "The bot now sends trades for this account itself. Each one will need a tap to confirm in the Steam app on your "
    "phone."};
inline constexpr Text kRetry{"Повторить", "Retry"};
// As the Steam panel's sign-in says it.
inline constexpr Text kDemoRefused{"В демо-режиме вход в Steam не выполняется", "Demo mode does not sign in to Steam"};

}  // namespace quandrel::steamSessionTexts
