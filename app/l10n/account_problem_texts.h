/*
 * Holds the wording as UTF-8 constants with no logic of its own. A message and its button share a
 * name stem, the button ending in Act; the ban texts and kNeedsFix have no button text.
 */
#pragma once
// Texts of an account's one problem and its fix button. Russian only, whatever the language.
namespace quandrel::accountProblemTexts {

// The date goes between A and B, and the spaces are already in the pieces: "Трейд-бан до " +
// "12.05" + " — продажа невозможна".
inline constexpr const char* kBanUntilA = "Трейд-бан до ";
inline constexpr const char* kBanUntilB = " — продажа невозможна";
inline constexpr const char* kBanNoDate = "Steam ограничил обмен — бот вернёт аккаунт в работу сам";
// Occurs letter for letter in kReloginConfirm and in no other text here, so keep the two in step
// when rewording.
inline constexpr const char* kConfirmWord = "подтверждать";
inline constexpr const char* kReloginConfirm = "Steam не даёт подтверждать продажи — войдите заново";
inline constexpr const char* kRelogin = "Steam просит войти заново";
inline constexpr const char* kReloginAct = "Войти в Steam";
inline constexpr const char* kMarketKey = "Маркет не принимает API-ключ";
inline constexpr const char* kMarketKeyAct = "Заменить ключ";
inline constexpr const char* kPayPassword = "Неверный платёжный пароль";
inline constexpr const char* kPayPasswordAct = "Ввести пароль";
inline constexpr const char* kPrivate = "Steam-инвентарь закрыт. Откройте: Профиль → Настройки приватности → Инвентарь: Открытый";
inline constexpr const char* kPrivateAct = "Я открыл — проверить";
inline constexpr const char* kNeedsFix = "Требует исправления";

}  // namespace quandrel::accountProblemTexts
