/*
 * Keeps fallback wording for server operations, grouped by the flow that fails. Here the two
 * halves of a Text really differ, Russian first and English second, so the order inside the braces
 * matters. Most entries are finished sentences; the key messages are halves joined around a name.
 * The last entry is no failure but a state word, and as a plain C string it stays Russian in
 * either language.
 */
#pragma once
// The own failure texts of server operations, told when the server gave no message of its own.
#include "l10n/app_localizations.h"

namespace quandrel::operationTexts {

// ---- Steam Guard of one account ----
inline constexpr Text saveSteamSessionFailed{"Не удалось сохранить сессию Steam", "Failed to save the Steam session"};
inline constexpr Text beginGuardFailed{"Не удалось начать подключение Steam Guard", "Failed to start enabling Steam Guard"};
inline constexpr Text confirmCodeFailed{"Не удалось подтвердить код", "Failed to confirm the code"};
// Three outcomes to keep apart: Steam refused the sign-in, the code was wrong, or no answer came.
// Only the last leaves it open whether the request took effect.
inline constexpr Text steamRejectedSignIn{"Steam отклонил вход", "Steam rejected the sign-in"};
inline constexpr Text codeNotAccepted{"Код не принят", "The code was not accepted"};
inline constexpr Text steamDidNotAnswer{"Steam не ответил", "Steam did not answer"};

// ---- the Steam set-up ----
inline constexpr Text connectedSteamFailed{"Не удалось загрузить подключённый Steam", "Could not load the connected Steam"};
inline constexpr Text saveChoiceFailed{"Не удалось сохранить выбор", "Could not save the choice"};
inline constexpr Text setupMaFileFailed{"Не удалось получить .maFile", "Could not get the .maFile"};
inline constexpr Text authenticatorBeginFailed{"Не удалось начать создание аутентификатора",
                                               "Could not start creating the authenticator"};
// Separate from codeNotAccepted because it names the SMS, so the user knows which code to check.
inline constexpr Text smsCodeNotAccepted{"Код из SMS не принят", "The SMS code was not accepted"};
inline constexpr Text transferBeginFailed{"Не удалось начать перенос", "Could not start the transfer"};
inline constexpr Text attachFailed{"Steam не перенесён на аккаунт", "Steam was not moved onto the account"};
inline constexpr Text resetFailed{"Не удалось сбросить", "Could not reset"};

// ---- account keys ----
inline constexpr Text waxpeerKeyFailed{"Не удалось сохранить ключ waxpeer", "Failed to save the waxpeer key"};
// Around the venue's or the market's name.
inline constexpr Text saveKeyBefore{"Не удалось сохранить ключ ", "Failed to save the "};
// Needs a name and then keyAfter. For CSFloat the English reads «Failed to replace the CSFloat
// key».
inline constexpr Text replaceKeyBefore{"Не удалось заменить ключ ", "Failed to replace the "};
// English puts the word key after the name and Russian puts it before, so the tail must be picked
// in the same language as the opening.
inline constexpr Text keyAfter{"", " key"};
inline constexpr Text accountLisSkinsKeyFailed{"Не удалось проверить ключ lis-skins", "Failed to verify the lis-skins key"};

// ---- settings ----
inline constexpr Text csfloatKeyFailed{"Не удалось проверить ключ CSFloat", "Failed to verify the CSFloat key"};
// Same words as accountLisSkinsKeyFailed but for the settings flow, so rewording one leaves the
// other unchanged.
inline constexpr Text lisSkinsKeyFailed{"Не удалось проверить ключ lis-skins", "Failed to verify the lis-skins key"};
inline constexpr Text telegramFailed{"Не удалось подключить Telegram", "Failed to connect Telegram"};
inline constexpr Text telegramTestFailed{"Не удалось отправить сообщение", "Failed to send the message"};

// ---- team workspace ----
// The acceptance state when the server names none.
inline constexpr const char* acceptQueued = "в очереди";

}  // namespace quandrel::operationTexts
