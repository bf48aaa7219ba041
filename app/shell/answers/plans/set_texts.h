#pragma once
// The texts of a set plan's card: its title, how the set is chosen, and the slot-by-slot lines.
#include <QList>
#include <QString>

#include "shell/answers/plans/set_builder.h"
#include "shell/cards/intent_answer.h"

namespace quandrel {

[[nodiscard]] QString setTitle(const SetAsk& ask, const BudgetPlan& plan);
// Begins with "Сет:"; the part before the colon names the way the plan was chosen.
[[nodiscard]] QString setHow(const SetAsk& ask);
// Notes, row headings and one value line per slot; none when the frame carries no set request.
[[nodiscard]] QList<AnswerLine> setLeadLines(const SetPlan& set);

}  // namespace quandrel
