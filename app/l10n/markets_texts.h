/*
 * Supplies the wording for site and VPN rows as UTF-8 char literals, and the helper that turns
 * such literals into QString. Text that surrounds a site name or a time is split into pieces, and
 * the variable part goes between them.
 */
#pragma once
// Texts of the venue sites and VPN objects. Object panels speak Russian; the site and app names
// come from the hosts table.
#include <QString>

namespace quandrel::marketsTexts {

// Decodes the bytes as UTF-8 explicitly, which keeps the Cyrillic intact whatever the system
// locale is. Each call builds a new QString.
[[nodiscard]] inline QString mk(const char* text) { return QString::fromUtf8(text); }

// ---- venue sites ----
inline constexpr const char* kSitesSubtitle = "сайт откроется в браузере приложения — свой вход для каждого аккаунта";
// Quotes the word kept in kShared, so renaming one without the other leaves the note pointing at a
// missing choice.
inline constexpr const char* kSitesNote =
    "Под каким аккаунтом: у каждого свой вход на сайты — войдите один раз, страница запомнит. «Общий» — вход, что был "
    "до этого.";
inline constexpr const char* kShared = "Общий";
inline constexpr const char* kOpen = "Открыть ";
inline constexpr const char* kMarketAbout = "Здесь бот продаёт. Ваши предметы, баланс, вывод денег";
inline constexpr const char* kLisAbout = "Покупка: обычно самая дешёвая площадка";
inline constexpr const char* kTradeitAbout = "Покупка и обмен скин на скин";
inline constexpr const char* kWaxpeerAbout = "Покупка у других игроков";
inline constexpr const char* kBuying = "Покупка";
inline constexpr const char* kSteamAbout = "Инвентарь, обмены и торговая площадка Steam";
inline constexpr const char* kLisLabel = "lis-skins";
inline constexpr const char* kWaxpeerLabel = "waxpeer";
inline constexpr const char* kSteamLabel = "Steam";

// ---- VPN ----
inline constexpr const char* kVpnSubtitle = "VPN сервиса для Steam и площадок";
inline constexpr const char* kVpnChecking = " · проверяю…";
inline constexpr const char* kServiceRow = "Сервис Zodorov";
inline constexpr const char* kUp = "отвечает";
// An outage can be told in growing detail: не отвечает, then с and a time, then — мы уже знаем.
inline constexpr const char* kDown = "не отвечает";
inline constexpr const char* kDownSince = " с ";
inline constexpr const char* kDownKnown = " — мы уже знаем";
inline constexpr const char* kNotChecked = "бот ещё не проверял";
inline constexpr const char* kThisVisit = "Этот вход";
inline constexpr const char* kViaVpn = "через Zodorov";
inline constexpr const char* kNotViaVpn = "не через Zodorov";
// States what is handed to the page: a temporary 15-minute key and not the bot login. It is a
// promise to the user, so it must change with the hand-over itself.
inline constexpr const char* kCabinetNote =
    "Zodorov — подписка, устройства и подключение. Кабинет откроется своей страницей: туда передаётся только временный "
    "ключ VPN на 15 минут, не вход в бота.";
inline constexpr const char* kAppNoteBefore = "Приложение Zodorov для Android и Windows — на ";
inline constexpr const char* kAppNoteAfter = ", в разделе загрузок.";
inline constexpr const char* kOpenCabinet = "Открыть кабинет Zodorov";
inline constexpr const char* kDownload = "Скачать Zodorov";

}  // namespace quandrel::marketsTexts
