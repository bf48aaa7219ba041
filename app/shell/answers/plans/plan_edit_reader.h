#pragma once
// A follow-up said while a plan is open, read into the plan edits it asks for, in order, with
// whether it addresses the plan itself, asks to undo, or only names the selling market.
#include <QList>
#include <QString>
#include <optional>

#include "shell/answers/plans/plan_words.h"
#include "shell/cards/plan_session.h"

namespace quandrel {

struct PlanEditRead final {
    QList<PlanOp> ops;
    bool undo = false;
    bool explicitly = false;  // the message addresses the plan itself
    bool marketOnly = false;

    // "undo", or "!" when explicit, then each op's JSON text, joined by one space.
    [[nodiscard]] QString toString() const;
};

// The edits of the message, or none when it is no edit of the open plan.
[[nodiscard]] std::optional<PlanEditRead> readPlanEdit(const QString& message, std::optional<qint64> budgetNow,
                                                       const PlanResolver& resolve);

}  // namespace quandrel
