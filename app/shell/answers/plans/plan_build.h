#pragma once
// Building a plan of a session: one planner call over the cache's rows, again with the picks'
// links once they are known; the first plan of a frame; a session's plan, built once.
#include <QCoro/QCoroTask>
#include <QList>
#include <memory>
#include <optional>

#include "shell/answers/plans/plan_cache.h"
#include "shell/answers/plans/plan_frame.h"
#include "shell/answers/plans/plan_records.h"
#include "shell/answers/plans/plan_state.h"

namespace quandrel {

struct PlanSession;

struct PlanWithOptions final {
    std::optional<bool> fill;  // else the frame's unpaced
    QList<BudgetPick> fixed;
    PlanRowTest keep;          // else the frame's rest test
    std::optional<int> maxPicks;
};

// The soft cap of picks: the fixed ones plus 20 for the cheap way, else plus 15.
[[nodiscard]] int softPicksFor(const QString& style, qsizetype fixedCount);

// Plans the frame over the rows; when new picks came out, asks their links and plans again.
QCoro::Task<BudgetPlan> planWith(PlanFrame frame, QList<BuyRecommendation> rows, std::shared_ptr<PlanCache> cache,
                                 PlanWithOptions named = {});
// The first plan of a frame.
QCoro::Task<PlanState> firstPlanOf(PlanFrame frame, std::shared_ptr<PlanCache> cache, bool fresh = false);
// The session's plan, built once; a failed build is tried again on the next call.
QCoro::Task<std::shared_ptr<const PlanState>> sessionState(std::shared_ptr<PlanSession> session);
// The session's budget: the built frame's, else the first request's; none when it names none.
[[nodiscard]] std::optional<qint64> budgetNow(PlanSession& session);

}  // namespace quandrel
