#pragma once
// What the conversation asks of the open buying plan: whether a question is about it, its facts
// for the model, a new split of its budget, its recipe and picks kept with a stored turn, and a
// plan card rebuilt from a stored recipe.
#include <QString>
#include <functional>
#include <optional>
#include <utility>

#include "shell/answers/plans/plan_edits.h"
#include "shell/answers/plans/plan_words.h"
#include "shell/cards/intent_answer.h"
#include "utils/json.h"

namespace quandrel {

class ShellLive;
struct OracleMemory;
struct PlanState;

// Gives the full name of a skin a text names, or none.
using SkinNameResolver = std::function<std::optional<QString>(const QString& text)>;

// Plan names the facts may carry.
[[nodiscard]] const QRegularExpression& kPlanNameChars();

// True when the text asks about the open plan; false while the memory holds no built plan.
[[nodiscard]] bool asksAboutPlan(const QString& text, const OracleMemory& memory, const SkinNameResolver& resolve = {});
[[nodiscard]] bool asksAboutPlan(const QString& text, const PlanMemoryView& memory, const PlanResolver& resolve);
// A new split of the open plan's budget («половину на ножи, остальное на лучшее»).
[[nodiscard]] bool remixesPlan(const QString& text);
// The open plan's facts for the model, or none without a built plan with picks.
[[nodiscard]] std::optional<Json> planFactsFor(const OracleMemory& memory);
[[nodiscard]] std::optional<Json> planFactsFor(const PlanMemoryView& memory);
// Why money is left and what could be spent now; none for a set or a plan that spends almost all.
[[nodiscard]] std::optional<Json> planShortFacts(const PlanState& state, const std::optional<std::pair<qint64, qint64>>& canNow);
// Only note characters, blanks collapsed, cut to the length.
[[nodiscard]] QString planNote(const QString& text, int most);
// The card's plan recipe as JSON to keep with its turn, or none.
[[nodiscard]] std::optional<Json> planSpecForTurn(const IntentAnswer& card);
// The plan's picks ({n, p}) cut to a budget of characters, or none without picks.
[[nodiscard]] std::optional<Json> planPicksForTurn(const IntentAnswer& card, int budget);
// The plan card rebuilt from a stored recipe and made the memory's plan; none when it cannot be read.
[[nodiscard]] std::optional<IntentAnswer> rebuildPlanTurn(const Json& spec, ShellLive* live, OracleMemory* memory);

}  // namespace quandrel
