/*
 * Decides what a press does when a step sets several fields: the first test that holds wins, so
 * url beats open.
 */
#include "shell/live/intent_step.h"

namespace quandrel {

StepPress pressOf(const IntentStep& step) {
    if (step.plan) return StepPress::plan;
    if (step.chart) return StepPress::chart;
    if (step.url) return StepPress::url;
    if (step.ask) return StepPress::ask;
    if (step.answer) return StepPress::answer;
    if (step.run) return StepPress::run;
    if (step.open) return StepPress::open;
    if (step.action) return StepPress::action;
    return StepPress::nothing;
}

}  // namespace quandrel
