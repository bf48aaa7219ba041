#include "screens/home_screen.h"

#include <QVBoxLayout>

#include "l10n/home_texts.h"
#include "screens/setup_wizard_screen.h"
#include "widgets/gates/pending_setup_card.h"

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
    column()->insertWidget(0, new PendingSteamSetupCard(context, setupWizardOpener(context), this));
}

}  // namespace quandrel
