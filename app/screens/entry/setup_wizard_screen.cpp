#include "screens/entry/setup_wizard_screen.h"

#include <QVBoxLayout>

#include "l10n/pending_texts.h"
#include "theme/metrics.h"
#include "widgets/kit/app_bar.h"
#include "widgets/gates/onboarding_checklist.h"

namespace quandrel {

using namespace std::chrono_literals;

namespace {
constexpr std::chrono::milliseconds kChecklistPoll = 5s;
}  // namespace

SetupWizardScreen::SetupWizardScreen(const AppContext& context, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SetupWizardScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new AppBar(pendingTexts::setupWizardTitle));
    // The server's check of the setup, under where the step dots will stand.
    auto* checks = new QVBoxLayout;
    checks->setContentsMargins(inset::page.left(), space::m, inset::page.right(), 0);
    checks->addWidget(new OnboardingChecklist(context, kChecklistPoll));
    column->addLayout(checks);
    column->addStretch(1);
}

}  // namespace quandrel
