#pragma once
// Texts of the in-app venue browser, the venue sites screen and the VPN cabinet. The profile
// texts exist in Russian only.
#include "l10n/app_localizations.h"

namespace quandrel::venueBrowserTexts {

inline constexpr Text kProfileTip{"Под каким аккаунтом открыта страница", "Под каким аккаунтом открыта страница"};
inline constexpr Text kProfileHeading{"Вход на сайт — отдельный для каждого аккаунта",
                                      "Вход на сайт — отдельный для каждого аккаунта"};
inline constexpr Text kSharedProfile{"Общий профиль", "Общий профиль"};
inline constexpr Text kShared{"Общий", "Общий"};
inline constexpr Text kAccount{"Аккаунт", "Аккаунт"};
inline constexpr Text kBack{"Назад", "Back"};
inline constexpr Text kReload{"Обновить", "Reload"};
inline constexpr Text kMore{"Ещё", "Ещё"};
inline constexpr Text kGuardCodes{"Коды Steam Guard", "Коды Steam Guard"};
inline constexpr Text kMinimise{"Свернуть", "Свернуть"};
inline constexpr Text kOpenOutside{"Открыть в браузере", "Open in the browser"};
inline constexpr Text kUnavailable{
    "Встроенный браузер недоступен на этом компьютере (нет Microsoft Edge WebView2). Откройте страницу в обычном "
    "браузере.",
    "The built-in browser is not available on this computer (no Microsoft Edge WebView2). Open the page in your regular "
    "browser."};
// The demo reaches no site: a page that needs the internet shows its address instead.
inline constexpr Text kOfflineTitle{"В демо страница не открывается", "This page does not open in the demo"};
inline constexpr Text kOfflineMessage{
    "Демо работает без интернета, а этой странице он нужен. Вот её адрес: скопируйте его или откройте страницу в "
    "обычном браузере.",
    "The demo works without the internet, and this page needs it. Here is its address: copy it, or open the page in "
    "your regular browser."};
// A clicked link to a site the app does not open: asked before the system browser opens it.
inline constexpr Text kLeaveTitle{"Открыть в браузере?", "Open in the browser?"};
inline constexpr Text kLeaveBefore{"Ссылка ведёт на ", "The link leads to "};
inline constexpr Text kLeaveAfter{". Этот сайт откроется в обычном браузере.", ". This site opens in your regular browser."};
inline constexpr Text kLeaveCancel{"Отмена", "Cancel"};
inline constexpr Text kLeaveOpen{"Открыть", "Open"};
// A clicked link of another kind than a web page (mail, a program's own): neither this page nor
// the system browser opens it.
inline constexpr Text kNotAWebPage{"Эта ссылка ведёт не на сайт, и здесь она не открывается.",
                                   "This link does not lead to a website, so it does not open here."};
inline constexpr Text kCopyAddress{"Скопировать адрес", "Copy the address"};
inline constexpr Text kAddressCopied{"Адрес скопирован", "Address copied"};

// ---- the venue sites ----
inline constexpr Text kMarketsTitle{"Маркеты", "Маркеты"};
inline constexpr Text kWhichAccount{"Под каким аккаунтом", "Под каким аккаунтом"};
inline constexpr Text kSitesNote{
    "У каждого аккаунта свой вход на сайты: войдите один раз — и страница будет помнить. «Общий» — тот вход, что был до "
    "этого.",
    "У каждого аккаунта свой вход на сайты: войдите один раз — и страница будет помнить. «Общий» — тот вход, что был до "
    "этого."};
inline constexpr Text kWhichSite{"Какой сайт", "Какой сайт"};

// ---- the VPN cabinet ----
inline constexpr const char* kCabinetTitle = "Zodorov";

}  // namespace quandrel::venueBrowserTexts
