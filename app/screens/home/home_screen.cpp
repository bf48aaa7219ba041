#include "screens/home/home_screen.h"

#include <QVBoxLayout>

#include "l10n/home_texts.h"
#include "screens/entry/setup_wizard_screen.h"
#include "shell/core/page_registry.h"
#include "theme/metrics.h"
#include "widgets/gates/pending_setup_card.h"
#include "widgets/gates/venue_key_banner.h"

namespace quandrel {

namespace {

// "Подключить маркет" of the pending Steam set-up opens the setup wizard above the home.
QCoro::Task<> openSetupWizardAbove(AppContext context) {
    Navigator* navigator = context.navigator();
    if (!navigator) co_return;
    auto* page = new SetupWizardScreen(context);
    co_await navigator->pushForResult(page, QStringLiteral("SetupWizardScreen"));
}

PendingSteamSetupCard::OpenSetup setupWizardOpener(const AppContext& context) {
    // the coroutine keeps its own copy: the callback may go before the wizard closes
    return [context](QWidget*) { return openSetupWizardAbove(context); };
}

}  // namespace

HomeScreen::HomeScreen(const AppContext& context, QWidget* parent)
    : PlaceholderScreen(context, "HomeScreen", home_texts::homeTitle, parent) {
    // Under the bar: the pending Steam set-up, then the lis-skins key reminder; each takes no
    // room while it has nothing to show.
    auto* setupCard = new PendingSteamSetupCard(context, setupWizardOpener(context), this);
    setupCard->setContentsMargins(space::l, space::m, space::l, 0);
    auto* keyBanner = new LisSkinsKeyBanner(context);
    keyBanner->setContentsMargins(space::l, space::m, space::l, 0);
    if (auto* outer = qobject_cast<QVBoxLayout*>(layout())) {
        outer->insertWidget(1, setupCard);
        outer->insertWidget(2, keyBanner);
    }
}

QUANDREL_SECTION_PAGE(overview, [](const AppContext& c) -> QWidget* { return new HomeScreen(c); });

}  // namespace quandrel
