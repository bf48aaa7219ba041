#pragma once
// The wizard's Steam connection step for the new market account: an authenticator file, Steam
// Guard through the bot, or a session alone; or the wait for a Steam connected in advance to be
// moved onto the account. It never polls: it reads when shown and when asked. Always skippable.
#include <QCoro/QCoroTask>
#include <functional>
#include <optional>

#include "models/market_account.h"
#include "platform/app_context.h"
#include "screens/entry/wizard/wizard_pieces.h"

namespace quandrel {

// The numbered sign-in instructions: the body's non-blank lines, numbered from 1.
class WizardLoginSteps final : public QWidget {
    Q_OBJECT
public:
    WizardLoginSteps(const QString& title, const QString& body, QWidget* parent = nullptr);
    [[nodiscard]] static QStringList stepsOf(const QString& body);

protected:
    void paintEvent(QPaintEvent*) override;
};

class WizardSteamStep final : public WizardStepView {
    Q_OBJECT
public:
    enum class Connected { none, session, guard };

    WizardSteamStep(const AppContext& context, MarketAccount account, std::function<void()> done,
                    QWidget* parent = nullptr);

    [[nodiscard]] bool connected() const { return _imported || _connected != Connected::none; }
    [[nodiscard]] Connected connectedKind() const { return _connected; }
    [[nodiscard]] const std::optional<QString>& waitingName() const { return _waitingName; }
    [[nodiscard]] const std::optional<QString>& errorText() const { return _error; }
    [[nodiscard]] bool checking() const { return _checking; }

    QCoro::Task<> checkWaitingSteam();
    QCoro::Task<> pickAndImport();
    QCoro::Task<> connectWithoutFile(bool sessionOnly);

protected:
    void render() override;

private:
    QCoro::Task<> reloadAndTakeFlags();

    AppContext _ctx;
    MarketAccount _account;
    std::function<void()> _done;
    std::optional<QString> _fileName;
    bool _importing = false;
    std::optional<QString> _error;
    bool _imported = false;
    Connected _connected = Connected::none;
    std::optional<QString> _waitingName;
    bool _checking = false;
};

}  // namespace quandrel
