#pragma once
// The card of one built plan step: the notes that explain the step, the buttons that lead on, and
// the plan's buy card; the market note; and the re-reading of a first plan while Tradeit still
// reads offers.
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "shell/answers/plans/plan_state.h"
#include "shell/cards/intent_answer.h"

namespace quandrel {

struct PlanSession;

QCoro::Task<IntentAnswer> planStateCard(std::shared_ptr<PlanSession> session, std::shared_ptr<const PlanState> state,
                                        QList<IntentStep> extra = {}, std::optional<QString> lead = std::nullopt);
// How the plan compares with the bot's own first plan, or none.
[[nodiscard]] std::optional<QString> planVsBotLine(const BudgetPlan& botPlan, const BudgetPlan& plan);
[[nodiscard]] std::optional<QString> planCopiesWhy(const PlanFrame& frame, const BudgetPick& pick);
// The card with the note that tells the selling market from the buying venues, once.
[[nodiscard]] IntentAnswer withMarketNote(IntentAnswer card);

using AgainCallback = std::function<QCoro::Task<std::optional<IntentAnswer>>()>;
// The card with the note that Tradeit still reads offers, when it applies.
[[nodiscard]] IntentAnswer withTradeitReading(IntentAnswer card, const std::shared_ptr<PlanSession>& session,
                                              const PlanState& state);
// The callback that builds a first plan again once Tradeit has read more; none when it does not apply.
[[nodiscard]] AgainCallback tradeitAgainFor(std::shared_ptr<PlanSession> session, std::shared_ptr<const PlanState> state,
                                            QList<IntentStep> extra, std::optional<QString> lead, int attempt = 0);
// The first wait of a re-read: the longest reading time plus a second, held within 16..30 s; 25 s after.
[[nodiscard]] std::chrono::milliseconds tradeitWaitFor(qint64 longestSecs, int attempt);
// The delay the re-read waits with; tests replace it.
using TradeitWait = std::function<QCoro::Task<>(std::chrono::milliseconds)>;
TradeitWait& tradeitAgainWait();

}  // namespace quandrel
