#include "screens/common/venue_browser_screen.h"

#include <QVBoxLayout>

#include "screens/common/venue_pages.h"
#include "state/venue_profiles.h"
#include "widgets/items/buy_queue_bar.h"
#include "utils/server_hosts.h"

namespace quandrel {

VenueBrowserPage VenueBrowserPage::resumingFrom(const VenueSession& kept) {
    VenueBrowserPage page;
    page.address = QUrl(kept.address().value_or(kLisSkinsAddress));
    page.title = kept.title();
    page.queue = kept.queue();
    page.resume = true;
    page.profile = kept.profile();
    page.profileFixed = kept.profile().has_value();
    return page;
}

VenueBrowserScreen::VenueBrowserScreen(const AppContext& context, VenueBrowserPage page, QWidget* parent)
    : QWidget(parent), _ctx(context), _page(std::move(page)) {
    setObjectName(QStringLiteral("VenueBrowserScreen"));
    if (!_page.profileFixed) _page.profile = VenueProfiles::lastUsed();
    auto& session = _ctx.get<VenueSession>();
    if (_page.resume && session.holdsController()) {
        if (session.address()) _page.address = QUrl(*session.address());
        _kept = session.takeOver();
        session.resumed();
    } else if (session.holdsController()) {
        session.discard();
    }
    if (_page.queue) {
        // The purchase run's bar sits under the page; until the web view exists each page opens
        // in the system browser.
        auto* column = new QVBoxLayout(this);
        column->addStretch(1);
        const AppContext at = _ctx;
        auto* bar = new BuyQueueBar(_ctx, [at](const QString&, const QUrl& page) { openVenueTab(at, page); }, this);
        column->addWidget(bar);
    }
}

VenueBrowserScreen::~VenueBrowserScreen() { QObject::disconnect(_kept.subscription); }

}  // namespace quandrel
