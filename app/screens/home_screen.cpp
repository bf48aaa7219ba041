#include "screens/home_screen.h"

#include <QVBoxLayout>

#include "l10n/home_texts.h"
#include "theme/metrics.h"
#include "widgets/gates/venue_key_banner.h"

namespace quandrel {

HomeScreen::HomeScreen(const AppContext& context, QWidget* parent)
    : PlaceholderScreen(context, "HomeScreen", home_texts::homeTitle, parent) {
    // The lis-skins key reminder stands at the top, under the bar; it takes no room when no
    // owned account lacks a working key.
    auto* keyBanner = new LisSkinsKeyBanner(context);
    keyBanner->setContentsMargins(space::l, space::m, space::l, 0);
    if (auto* outer = qobject_cast<QVBoxLayout*>(layout())) outer->insertWidget(1, keyBanner);
}

}  // namespace quandrel
