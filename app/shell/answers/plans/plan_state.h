#pragma once
// One built plan of a plan session: the frame it was built from, the budget plan, and what the
// card of that step says about it.
#include <QList>
#include <QString>
#include <QStringList>

#include "shell/answers/plans/plan_frame.h"
#include "shell/answers/plans/plan_records.h"
#include "shell/answers/plans/set_builder.h"
#include "shell/live/intent_step.h"

namespace quandrel {

struct PlanState final {
    PlanFrame frame;
    BudgetPlan plan;
    QStringList changes;      // what the edit of this step did; empty for a first plan
    QList<IntentStep> steps;  // the buttons this step offers
    bool refused = false;     // the edit could not be done or changed nothing
    QList<SetSlotPick> slots; // a set plan's loadout slots; empty for other plans
    QStringList notes;        // how a split was understood, quality notes
};

}  // namespace quandrel
