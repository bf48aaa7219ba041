#include "screens/entry/wizard/wizard_closing_step.h"

#include <QVBoxLayout>

#include "l10n/wizard_texts.h"
#include "state/dorudod_ask.h"
#include "widgets/kit/kit_buttons.h"

namespace quandrel {

WizardClosingStep::WizardClosingStep(std::function<void()> finish, QWidget* parent)
    : WizardStepView(QStringLiteral("wizard-step-4"), parent), _finish(std::move(finish)) {
    render();
}

void WizardClosingStep::render() {
    namespace wt = wizardTexts;
    clear();
    column()->addWidget(wizardStepLine(4));
    column()->addWidget(wizardHeading(tx(wt::closingHeading)));
    column()->addWidget(new WizardTipRow(QStringLiteral("autorenew"), tx(wt::tipAuto)));
    column()->addWidget(new WizardTipRow(QStringLiteral("lock_clock"), tx(wt::tipLock)));
    column()->addWidget(new WizardTipRow(QStringLiteral("play_arrow"), tx(wt::tipStart)));
    column()->addWidget(new WizardTipRow(QStringLiteral("shield"), tx(wt::tipShield)));
    column()->addWidget(new WizardTipRow(QStringLiteral("pause_circle"), tx(wt::tipPause)));
    column()->addWidget(new WizardTipRow(QStringLiteral("shopping_basket"), QString::fromUtf8(wt::tipBasket)));
    // only the desktop shell's assistant can take the request
    if (DorudodAsk::attached()) {
        auto* plan = new KitButton(ButtonKind::outlined, QString::fromUtf8(wt::firstPlan));
        plan->setObjectName(QStringLiteral("wizard-first-plan"));
        plan->setIconName(QStringLiteral("auto_awesome"));
        connect(plan, &QPushButton::clicked, this, [finish = _finish] {
            // the wizard goes first; the request then reaches the assistant under it
            if (finish) finish();
            DorudodAsk::ask(QString::fromUtf8(wt::firstPlanRequest));
        });
        column()->addWidget(plan);
    }
    auto* done = new KitButton(ButtonKind::filled, wt::done);
    done->setObjectName(QStringLiteral("wizard-done"));
    connect(done, &QPushButton::clicked, this, [finish = _finish] {
        if (finish) finish();
    });
    column()->addWidget(done);
    column()->addStretch(1);
}

}  // namespace quandrel
