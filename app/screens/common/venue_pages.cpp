#include "screens/common/venue_pages.h"

#include "platform/system_browser.h"
#include "services/partner_links.h"
#include "widgets/skin_services.h"

namespace quandrel {
namespace {

QUrl taggedLink(const AppContext& context, const QUrl& link) { return context.get<PartnerLinks>().tag(link); }

// Until the venue browser has its web view, a page meant for the app opens in the system
// browser, tagged as it would be there.
void openOutsideUntilBrowser(const AppContext& context, const QUrl& link) {
    SystemBrowser::open(taggedLink(context, link));
}

}  // namespace

void openVenueTab(const AppContext& context, const QUrl& link) {
    if (!isWebPage(link)) return;
    SystemBrowser::open(taggedLink(context, link));
}

bool openVenueInApp(const AppContext& context, QWidget*, const QUrl& link, const QString&) {
    if (isWebPage(link)) openOutsideUntilBrowser(context, link);
    return true;
}

bool openBuyQueueInApp(const AppContext& context, QWidget*, const QUrl& link) {
    if (!isWebPage(link)) return true;
    openOutsideUntilBrowser(context, link);
    // The run goes on in the venue browser's queue mode, whose bar opens the next pages.
    if (Navigator* navigator = context.navigator()) {
        VenueBrowserPage page;
        page.address = taggedLink(context, link);
        page.title = QStringLiteral("lis-skins");
        page.queue = true;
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
        VenueBrowserPage page;
        page.address = taggedLink(at, link);
        page.title = title;
        page.queue = queue;
        return new VenueBrowserScreen(at, std::move(page));
    };
    return app;
}

}  // namespace quandrel
