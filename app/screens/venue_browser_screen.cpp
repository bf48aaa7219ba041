/*
 * Keeps the opening request and settles which profile it carries.
 */
#include "screens/venue_browser_screen.h"

#include "state/venue_profiles.h"

namespace quandrel {

VenueBrowserScreen::VenueBrowserScreen(const AppContext& context, VenueBrowserPage page, QWidget* parent)
    : QWidget(parent), _ctx(context), _page(std::move(page)) {
    setObjectName(QStringLiteral("VenueBrowserScreen"));
    // Unless profileFixed is set, the last used profile replaces even one the caller passed.
    if (!_page.profileFixed) _page.profile = VenueProfiles::lastUsed();
}

}  // namespace quandrel
