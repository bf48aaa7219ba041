#pragma once
// The wizard's lis-skins key step: the key of the new market account must be stored (the
// server checks it) before the step lets the user on.
#include <QCoro/QCoroTask>
#include <QPointer>
#include <functional>
#include <optional>

#include "models/market_account.h"
#include "platform/app_context.h"
#include "screens/entry/wizard/wizard_pieces.h"

namespace quandrel {

class TextField;

class WizardLisKeyStep final : public WizardStepView {
    Q_OBJECT
public:
    WizardLisKeyStep(const AppContext& context, MarketAccount account, std::function<void()> done,
                     QWidget* parent = nullptr);
    ~WizardLisKeyStep() override;

    [[nodiscard]] bool saved() const { return _saved; }
    [[nodiscard]] bool saving() const { return _saving; }
    [[nodiscard]] const std::optional<QString>& errorText() const { return _error; }

    QCoro::Task<> save();

protected:
    void render() override;

private:
    AppContext _ctx;
    MarketAccount _account;
    std::function<void()> _done;
    // Kept across renders, so a typed key survives them; released with the step.
    QPointer<TextField> _key;
    bool _saving = false;
    bool _saved = false;
    std::optional<QString> _error;
};

}  // namespace quandrel
