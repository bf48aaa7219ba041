#pragma once
// The setup steps as the server counts them: the next step marked, each step taking the user to
// where it is done (the Steam-first wizard, an account's Steam or account panel, a question in
// the conversation, or a small form unfolded under its row), re-read while the panel is on
// screen so a step done elsewhere turns green by itself.
#include <QCoro/QCoroTask>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include "objects/framework/desk_object.h"
#include "shell/answers/account/account_ref.h"
#include "platform/reading.h"
#include "utils/json.h"

namespace quandrel {

// One step of the answer, read key by key (a boolean counts only when exactly true).
struct SetupStep final {
    QString id;
    QString title;
    QString detail;
    QString fix;
    bool done = false;
    bool optional = false;
    bool recommended = false;
};

// The answer of the steps read, with the counts' defaults taken from the steps.
struct SetupAnswer final {
    std::vector<SetupStep> steps;
    qint64 done = 0;
    qint64 required = 0;
    bool finished = false;
    std::optional<QString> next;
    std::optional<bool> nudges;  // none: the answer has no reminder object
    QString firstPlanQuestion;
    Json raw;  // kept so the reminder's other keys survive a switch
    [[nodiscard]] static SetupAnswer fromJson(const Json& answer);
};

// What a tap on a step does.
enum class SetupTap { none, steamFirst, askAddAccount, askPlan, fold };

[[nodiscard]] SetupTap setupTapOf(const SetupStep& step, const AccountRefs& accounts);
// The step to do next: the one the server names, else the first recommended, actionable one
// not done; none when nothing qualifies.
[[nodiscard]] const SetupStep* nextSetupStep(const SetupAnswer& answer, const AccountRefs& accounts);

class SetupObject final : public FramedPanel {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kPeriod{8000};
    explicit SetupObject(std::chrono::milliseconds period = kPeriod, QWidget* parent = nullptr);

    QCoro::Task<> read();
    QCoro::Task<> setNudges(bool wanted);
    // A tap on the row of that step.
    void press(const QString& stepId);
    // The period's tick: reads only while the panel is on screen.
    void tick();

    [[nodiscard]] const std::optional<SetupAnswer>& answer() const { return _read.value(); }
    // Why nothing is shown: the first answer has not come.
    [[nodiscard]] std::optional<QString> errorText() const;
    [[nodiscard]] bool unsupported() const;
    [[nodiscard]] bool reading() const { return _read.busy(); }
    [[nodiscard]] bool timerRunning() const { return _timer.isActive(); }
    [[nodiscard]] bool isOpen(const QString& stepId) const { return _open.contains(stepId); }
    [[nodiscard]] AccountRefs accounts() const;

Q_SIGNALS:
    void loaded();
    void ticked();
    void nudgesSettled();

private:
    QCoro::Task<> afterFix();
    void ask(const QString& text);
    void bring(const SetupStep& step);
    [[nodiscard]] QWidget* fixInPlace(const SetupStep& step, const AccountRefs& accounts);
    [[nodiscard]] QWidget* marketKeyForm(const AccountRefs& accounts);
    void render();

    Reading<SetupAnswer> _read;
    bool _nudgesBusy = false;
    QSet<QString> _open;
    std::optional<QString> _keyAccount;
    QTimer _timer;
};

}  // namespace quandrel
