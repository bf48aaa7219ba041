#pragma once
// Where plans meet the conversation: a first plan request answered with a plan card, a message
// said while a plan is open read as funds, a re-split, a question, a new plan or an edit, and the
// card of one plan session, shown at once and completed when its plan is built.
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "shell/answers/plans/plan_step_card.h"
#include "shell/cards/intent_answer.h"

namespace quandrel {

class PlanCache;
class ShellLive;
struct OracleMemory;
struct PlanSession;

// What the plan code reads of the conversation memory, and how it keeps a card's plan there;
// the router, which owns the memory, fills these in.
struct PlanMemoryView final {
    std::optional<QString> topic;
    std::shared_ptr<PlanSession> plan;
};
struct PlanMemoryHooks final {
    std::function<PlanMemoryView(const OracleMemory&)> read;
    std::function<void(OracleMemory&, const IntentAnswer&, const QString&)> keep;
};
[[nodiscard]] PlanMemoryHooks& planMemoryHooks();
[[nodiscard]] PlanMemoryView planMemoryOf(const OracleMemory* memory);

// The answer to a message said while the memory holds a plan; none: let the next layer answer.
[[nodiscard]] std::optional<IntentAnswer> planFollowUp(const QString& text, ShellLive* live, const OracleMemory* memory);
[[nodiscard]] std::optional<IntentAnswer> planFollowUp(const QString& text, ShellLive* live, const PlanMemoryView& memory);
// A new buying plan for a set request or a budget the text states; a new cache unless one is given.
[[nodiscard]] std::optional<IntentAnswer> newPlanCard(const QString& text, ShellLive* live,
                                                      std::shared_ptr<PlanCache> cache = nullptr);
// The card of a session: a waiting title now, the plan card once the plan is built.
[[nodiscard]] IntentAnswer planSessionCard(std::shared_ptr<PlanSession> session, QList<IntentStep> extra = {},
                                           std::optional<QString> lead = std::nullopt);
// The answer to an undo of the session's last step.
[[nodiscard]] IntentAnswer planUndoCard(const std::shared_ptr<PlanSession>& session);
// A new plan for planText with a button that reads the message as an edit of the open plan.
[[nodiscard]] std::optional<IntentAnswer> freshWithChip(const QString& text, const QString& planText, ShellLive* live,
                                                        const std::shared_ptr<PlanSession>& session);
// The fresh plan card for a new split of the open plan's budget, or none.
[[nodiscard]] std::optional<IntentAnswer> remixCard(const QString& text, ShellLive* live,
                                                    const std::shared_ptr<PlanSession>& session);

}  // namespace quandrel
