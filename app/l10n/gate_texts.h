/*
 * Supplies the Russian wording of the panel that locks the app over account problems, its banner
 * and the cards that fix each problem. The strings are plain pointers to literals, with no second
 * language to choose. Values get in by two routes: sentence halves are joined around a count or
 * label, while a marked place inside a string is filled in before it is shown.
 */
#pragma once
// Texts of the blocker gate and its fix cards. Russian only, as the server's own blocker
// messages are; %1 stands for the market's site name.
namespace quandrel::gate_texts {

// ---- the lock panel ----
inline constexpr const char* lockTitle = "Доступ закрыт, пока не исправлено";
// A single problem has its own full sentence, because the Russian for several is built differently
// and could not be made by changing the noun alone.
inline constexpr const char* lockOne =
    "На одном из ваших аккаунтов проблема, которую можете решить только вы. Исправьте её здесь — и бот сразу "
    "откроется.";
inline constexpr const char* lockManyBefore = "На ваших аккаунтах ";
inline constexpr const char* lockManyAfter = ", которые можете решить только вы. Исправьте их здесь — и бот сразу откроется.";
// Russian picks the noun by the count's last digits: 21 takes this form, 3 takes problemFew, and
// 5, 11 and 12 take problemMany.
inline constexpr const char* problemOne = "проблема";
inline constexpr const char* problemFew = "проблемы";
inline constexpr const char* problemMany = "проблем";
inline constexpr const char* recheck = "Проверить снова";
inline constexpr const char* signOut = "Выйти";

// ---- the banner ----
inline constexpr const char* bannerToFix = "Требует исправления: ";
inline constexpr const char* bannerRestricted = "Ограничен обмен: ";
inline constexpr const char* bannerJoin = " · ";
inline constexpr const char* bannerShow = "Показать";
inline constexpr const char* bannerHide = "Свернуть";

// ---- the fix cards ----
inline constexpr const char* titlePayPassword = "Неверный платёжный пароль";
inline constexpr const char* titleMarketKey = "Маркет не принимает API-ключ";
inline constexpr const char* titleSteamRelogin = "Нужно заново войти в Steam";
inline constexpr const char* titleTradeRestricted = "Обмен в Steam ограничен";
inline constexpr const char* titleInventoryPrivate = "Steam-инвентарь закрыт";
inline constexpr const char* titleOther = "Требует исправления";
// Appends an account label in quotes to a card title; labelAfter must follow, or the quote stays
// open.
inline constexpr const char* labelBefore = " · «";
inline constexpr const char* labelAfter = "»";

inline constexpr const char* fieldPayPassword = "Платёжный пароль %1";
// Holds a placeholder, so it must be filled before display, or the user sees the raw mark.
inline constexpr const char* fieldKey = "Новый API-ключ %1";
inline constexpr const char* submitPayPassword = "Проверить";
inline constexpr const char* submitKey = "Заменить ключ";
inline constexpr const char* signInSteam = "Войти в Steam";
inline constexpr const char* inventoryOpened = "Я открыл — проверить";

// Tells the user that the check moves real money, 1 ₽ there and back.
inline constexpr const char* hintPayPassword = "Бот проверит пароль переводом 1 ₽ туда и обратно.";
inline constexpr const char* hintKey = "Новый ключ: %1 → настройки → API. Бот проверит, что ключ от этого же аккаунта.";

inline constexpr const char* payPasswordRefused =
    "Маркет не принял этот платёжный пароль. Проверьте его и введите снова.";
inline constexpr const char* payPasswordConfirmed = "Пароль подтверждён";
inline constexpr const char* keyAccepted = "Ключ принят";

}  // namespace quandrel::gate_texts
