#pragma once
// One button under an answer card and what pressing it does. The live store reads the
// assistant's ready-made questions with their steps, so the step sits below the cards.
#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "shell/core/step_action.h"
#include "shell/core/team_target.h"
#include "shell/words/intent_query.h"
#include "state/preset_slots.h"

namespace quandrel {

struct IntentAnswer;
struct PlanRunner;  // shell/cards/plan_runner.h

// A press callback: given the entry's runner, it returns the card that replaces the entry's.
using PlanPress = std::function<QCoro::Task<IntentAnswer>(PlanRunner)>;

// One button under a card. When several fields are set, `pressOf` says which one acts.
struct IntentStep final {
    QString label;
    std::optional<QString> open;    // section id
    std::optional<StepAction> action;
    bool primary = false;
    bool danger = false;
    std::optional<DealQuery> deal;
    std::optional<QString> url;
    std::optional<QString> ask;
    std::function<QCoro::Task<QString>()> run;
    std::shared_ptr<const IntentAnswer> answer;
    PlanPress plan;
    std::optional<WithdrawAmount> withdraw;  // currency and minor units
    bool desktopOnly = false;
    std::optional<TeamTarget> team;
    std::optional<QString> chart;  // market hash name whose sales chart opens
};

// What pressing a step does: the first of this order that the step sets.
enum class StepPress { plan, chart, url, ask, answer, run, open, action, nothing };
[[nodiscard]] StepPress pressOf(const IntentStep& step);


}  // namespace quandrel
