/*
 * Shows a bare page of one app bar with a fixed title; the stretch under it takes the spare
 * height, keeping it on top.
 */
#include "screens/setup_wizard_screen.h"

#include <QVBoxLayout>

#include "l10n/pending_texts.h"
#include "widgets/app_bar.h"

namespace quandrel {

SetupWizardScreen::SetupWizardScreen(const AppContext& /*context*/, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SetupWizardScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new AppBar(pendingTexts::setupWizardTitle));
    column->addStretch(1);
}

}  // namespace quandrel
