#pragma once
// The setup wizard: one page pushed over its opener that takes a user from no market account to
// a working bot: Steam first, the market account (built here), its Steam side, the lis-skins key
// and how the bot works from then on. It only moves forward and returns no result.
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <chrono>
#include <optional>

#include "models/market_account.h"
#include "platform/app_context.h"

class QVBoxLayout;

namespace quandrel {

class KitButton;
class TextField;
class WizardStepView;

// Five equal bars; those up to the current step are lit.
class WizardStepDots final : public QWidget {
    Q_OBJECT
public:
    explicit WizardStepDots(QWidget* parent = nullptr);
    void setStep(int step);
    [[nodiscard]] int litCount() const { return qBound(0, _step + 1, 5); }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int _step = 0;
};

class SetupWizardScreen final : public QWidget {
    Q_OBJECT
public:
    // From step 2 on, the wizard works on the user's first own account until it creates one.
    explicit SetupWizardScreen(const AppContext& context, int startStep = 0, QWidget* parent = nullptr);
    ~SetupWizardScreen() override;

    static constexpr std::chrono::milliseconds kChecklistPoll{5000};
    // The checklist's refresh period for wizards made from now on; tests shorten it.
    static void setChecklistPollForTests(std::chrono::milliseconds period);

    // 0..4; anything above 3 shows the closing step.
    [[nodiscard]] int step() const { return _step; }
    [[nodiscard]] const std::optional<MarketAccount>& createdAccount() const { return _created; }
    [[nodiscard]] bool busy() const { return _busy; }
    [[nodiscard]] const std::optional<QString>& errorText() const { return _error; }

    // "Далее" of the market account form.
    QCoro::Task<> createAccount();

private:
    void showStep(int step);
    void close();
    void openGuide();

    AppContext _ctx;
    int _step = 0;
    std::optional<MarketAccount> _created;
    QString _currency = QStringLiteral("RUB");
    bool _busy = false;
    std::optional<QString> _error;
    // The form's inputs: the wizard's, so the typed text outlives a new render of the form.
    QPointer<TextField> _name;
    QPointer<TextField> _apiKey;
    QPointer<TextField> _payPassword;

    WizardStepDots* _dots;
    QVBoxLayout* _stepSlot;
    QPointer<WizardStepView> _stepView;

    friend class WizardAddAccountStep;
};

}  // namespace quandrel
