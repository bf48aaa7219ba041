#pragma once
// Building a plan of a session: one planner call over the cache's rows, again with the picks'
// links once they are known; the helpers every plan edit shares; and the session tree, where a
// session builds its plan once, from its parent's plan and its last edit.
#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <exception>
#include <memory>
#include <optional>

#include "shell/answers/plans/plan_cache.h"
#include "shell/answers/plans/plan_frame.h"
#include "shell/answers/plans/plan_records.h"
#include "shell/answers/plans/plan_state.h"
#include "shell/cards/plan_session.h"

namespace quandrel {

// One build of a session's plan that every asker shares while it runs.
class PendingPlanState final : public PendingShare {
public:
    std::shared_ptr<const PlanState> state;
};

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

// ---- what every plan edit shares ----
// Roubles as plan texts show them.
[[nodiscard]] QString planMoney(qint64 minor);
// "1 копия", "3 копии", "11 копий".
[[nodiscard]] QString countPhrase(qint64 n);
// "скин", "скина" or "скинов" by the same rule.
[[nodiscard]] QString skinsWord(qint64 n);
// The button that spends the money left.
[[nodiscard]] IntentStep topUpStep(qint64 sumMinor);
// The pay of a buy choice list's first choice (0 without one).
[[nodiscard]] qint64 unitPayOf(const QList<DealBuy>& buys);
// The pick cut to its first n copies of the list.
[[nodiscard]] BudgetPick cutPick(const BudgetPick& pick, qint64 n, const QList<PlanCopy>& copies);
// "name × copies" joined with ", ".
[[nodiscard]] QString picksSaid(const QList<BudgetPick>& picks);

// ---- the session tree ----
// The child session for one more edit.
[[nodiscard]] std::shared_ptr<PlanSession> planEdit(const std::shared_ptr<PlanSession>& session, const PlanOp& op);
// The session's plan, built once and shared; a failed build is tried again on the next call.
QCoro::Task<std::shared_ptr<const PlanState>> sessionState(std::shared_ptr<PlanSession> session);
// A root's plan built again from fresh rows; any other session's plan unchanged.
QCoro::Task<std::shared_ptr<const PlanState>> sessionReread(std::shared_ptr<PlanSession> session);
// The session's budget: the built frame's, else the first request's; none when it names none.
[[nodiscard]] std::optional<qint64> budgetNow(PlanSession& session);
// The root of the session's line.
[[nodiscard]] std::shared_ptr<PlanSession> rootOf(const std::shared_ptr<PlanSession>& session);

}  // namespace quandrel
