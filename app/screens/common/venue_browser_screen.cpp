#include "screens/common/venue_browser_screen.h"

#include "state/venue_profiles.h"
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
}

VenueBrowserScreen::~VenueBrowserScreen() { QObject::disconnect(_kept.subscription); }

}  // namespace quandrel
