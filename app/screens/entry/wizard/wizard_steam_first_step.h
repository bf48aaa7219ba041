#pragma once
// The wizard's first step: is the user's Steam setup on the server ready? If not, it sends the
// user to the Steam first steps and moves on by itself once they leave a ready setup. No read
// drops anything: a setup already attached to a market account is forgotten only when the user
// asks to connect Steam anew and confirms it.
#include <QCoro/QCoroTask>
#include <functional>

#include "models/steam_records.h"
#include "platform/app_context.h"
#include "platform/reading.h"
#include "screens/entry/wizard/wizard_pieces.h"

namespace quandrel {

class WizardSteamFirstStep final : public WizardStepView {
    Q_OBJECT
public:
    WizardSteamFirstStep(const AppContext& context, std::function<void()> done, QWidget* parent = nullptr);

    [[nodiscard]] bool ready() const;
    [[nodiscard]] bool firstCheckDone() const { return _status.value().has_value(); }
    // The stage of the last read that got through; none before it.
    [[nodiscard]] QString stage() const { return _status.value() ? _status.value()->stage() : QString(); }

    QCoro::Task<> check();
    QCoro::Task<> open();

protected:
    void render() override;

private:
    AppContext _ctx;
    std::function<void()> _done;
    // A failed read is not shown: ready keeps its value, and the next check still counts as the first.
    Reading<SteamSetupStatus> _status;
    bool _opening = false;
};

}  // namespace quandrel
