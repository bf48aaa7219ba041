/*
 * Turns a link into an open venue page, picking between the system browser, a desktop window and a
 * page pushed on a navigator. Each opener first drops a link that is no web page, then tags the
 * address on the way to wherever it opens. The widget that asked decides the place: a desktop
 * window around it wins over the navigator. Desktop windows get the plain link and tag it in their
 * builder, so the functions here pass untagged links to one another.
 */
#include "screens/common/venue_pages.h"

#include "l10n/markets_texts.h"
#include "platform/navigator.h"
#include "platform/system_browser.h"
#include "platform/web_views.h"
#include "shell/cards/page_walk.h"
#include "shell/core/shell_controller.h"
#include "utils/server_hosts.h"
#include "services/partner_links.h"
#include "widgets/skin_services.h"

namespace quandrel {
namespace {

namespace mkt = marketsTexts;
using mkt::mk;

QUrl taggedLink(const AppContext& context, const QUrl& link) { return context.get<PartnerLinks>().tag(link); }

// The navigator full pages go on: the context's, else the window's root.
Navigator* pageNavigator(const AppContext& context) {
    // Still null when the context has no navigator and no root exists, so callers test the result.
    return context.navigator() ? context.navigator() : Navigator::root();
}

// The desktop's window manager when the view stands inside a desktop window.
ShellController* desktopOf(QWidget* from) {
    // A null `from` counts as standing outside the desktop.
    ShellWindowScope* scope = from ? ShellWindowScope::maybeOf(from) : nullptr;
    return scope ? scope->controller() : nullptr;
}

// The host is tested first because it may be null before available() can be asked.
bool engineAtHand() { return WebViews::host() && WebViews::host()->available(); }

}  // namespace

// Colours are written as alpha, red, green, blue: 0xFF45E89A is opaque with red 69, green 232 and
// blue 154.
QList<VenueSite> venueSites() {
    return {
        {kMarketHost, mk(mkt::kMarketAbout), kMarketAddress + QStringLiteral("/ru/"), QStringLiteral("sell"),
         QColor::fromRgba(0xFF45E89A)},
        {mk(mkt::kLisLabel), mk(mkt::kLisAbout), kLisSkinsAddress + QStringLiteral("/ru/market/csgo/"),
         QStringLiteral("shopping_bag"), QColor::fromRgba(0xFF2EE6F0)},
        {kTradeitHost, mk(mkt::kTradeitAbout), kTradeitAddress + QStringLiteral("/csgo/trade"), QStringLiteral("swap_horiz"),
         QColor::fromRgba(0xFFB98CFF)},
        {mk(mkt::kWaxpeerLabel), mk(mkt::kWaxpeerAbout), kWaxpeerAddress + QStringLiteral("/"), QStringLiteral("storefront"),
         QColor::fromRgba(0xFFF2E35C)},
        {kAimMarketHost, mk(mkt::kBuying), kAimMarketAddress + QStringLiteral("/"), QStringLiteral("gps_fixed"),
         QColor::fromRgba(0xFFFF9F5A)},
        {kAvanHost, mk(mkt::kBuying), kAvanAddress + QStringLiteral("/"), QStringLiteral("local_mall"),
         QColor::fromRgba(0xFFFF7591)},
        {mk(mkt::kSteamLabel), mk(mkt::kSteamAbout), kSteamCommunityAddress + QStringLiteral("/market/"),
         QStringLiteral("sports_esports"), QColor::fromRgba(0xFF8FB8FF)},
    };
}

void openVenueTab(const AppContext& context, const QUrl& link) {
    if (!isWebPage(link)) return;
    SystemBrowser::open(taggedLink(context, link));
}

bool openVenueInApp(const AppContext& context, QWidget* from, const QUrl& link, const QString& title) {
    if (!isWebPage(link)) return true;
    // Only https pages of the known sites open inside; the rest goes out, tagged.
    if (!opensInApp(link)) {
        // Takes the untagged link, since openVenueTab tags it itself.
        openVenueTab(context, link);
        return true;
    }
    // Asked before the navigator, otherwise a click inside a desktop window would cover the whole
    // shell with a pushed page.
    if (ShellController* desktop = desktopOf(from)) {
        desktop->open(venuePageApp(context, link, title));
        return true;
    }
    Navigator* navigator = pageNavigator(context);
    if (!navigator) {
        openVenueTab(context, link);
        return true;
    }
    VenueBrowserPage page;
    page.address = taggedLink(context, link);
    page.title = title;
    navigator->push(new VenueBrowserScreen(context, std::move(page)), QStringLiteral("VenueBrowserScreen"));
    return true;
}

bool openBuyQueueInApp(const AppContext& context, QWidget* from, const QUrl& link) {
    if (!isWebPage(link)) return true;
    // False for either reason: no engine, or an address that may not open inside. A plain http
    // page therefore goes out even with an engine running.
    const bool inside = engineAtHand() && opensInApp(link);
    // Without an engine the run opens each page in the system browser; the bar goes on there.
    if (!inside) SystemBrowser::open(taggedLink(context, link));
    if (inside) {
        if (ShellController* desktop = desktopOf(from)) {
            desktop->open(venuePageApp(context, link, buyRunPageTitle(link), true));
            return true;
        }
    }
    // Reached with the page already in the system browser, or with an inside page that has no
    // desktop around it.
    if (Navigator* navigator = pageNavigator(context)) {
        VenueBrowserPage page;
        page.address = taggedLink(context, link);
        page.title = buyRunPageTitle(link);
        page.queue = true;
        // Tells the screen to show only the run's bar and load nothing itself.
        page.outside = !inside;
        navigator->push(new VenueBrowserScreen(context, std::move(page)), QStringLiteral("VenueBrowserScreen"));
    }
    return true;
}

std::unique_ptr<VenueBrowserScreen> buildVenuePage(const AppContext& context, const QUrl& link, const QString& title,
                                                   const std::optional<QString>& profile) {
    if (!isWebPage(link)) return nullptr;
    VenueBrowserPage page;
    page.address = taggedLink(context, link);
    page.title = title;
    page.profile = profile;
    // Makes an empty profile mean the shared one; without this flag the last used profile would be
    // taken instead.
    page.profileFixed = true;
    return std::make_unique<VenueBrowserScreen>(context, std::move(page));
}

ShellApp venuePageApp(const AppContext&, const QUrl& link, const QString& title, bool queue) {
    ShellApp app;
    app.id = QStringLiteral("web");
    app.title = title;
    app.icon = QStringLiteral("public");
    app.accent = QColor::fromRgba(0xFF2EE6F0);
    app.defaultSize = QSize(980, 760);
    app.primary = false;
    app.multiWindow = true;
    app.persist = false;
    // Tagged when the window opens: the tags may have arrived since.
    app.builder = [link, title, queue](const AppContext& at) -> QWidget* {
        // Runs at each opening with that window's own context; link, title and queue are captured
        // by value, so they outlive this call.
        VenueBrowserPage page;
        page.address = taggedLink(at, link);
        page.title = title;
        page.queue = queue;
        return new VenueBrowserScreen(at, std::move(page));
    };
    return app;
}

}  // namespace quandrel
