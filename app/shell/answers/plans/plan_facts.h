#pragma once
// What the conversation asks of the open buying plan: whether a question is about it, its facts
// for the model, its spec and picks kept with a stored turn, and a plan card rebuilt from a
// stored spec. Least forms: no plan is built yet, so nothing is about a plan and nothing is kept.
#include <QString>
#include <functional>
#include <optional>

#include "shell/cards/intent_answer.h"
#include "utils/json.h"

namespace quandrel {

class ShellLive;
struct OracleMemory;

// Gives the full name of a skin a text names, or none.
using SkinNameResolver = std::function<std::optional<QString>(const QString& text)>;

// True when the text asks about the open plan; false while the memory holds no built plan.
[[nodiscard]] bool asksAboutPlan(const QString& text, const OracleMemory& memory, const SkinNameResolver& resolve = {});
// The open plan's facts for the model, or none without a plan.
[[nodiscard]] std::optional<Json> planFactsFor(const OracleMemory& memory);
// The card's plan spec as JSON to keep with its turn, or none.
[[nodiscard]] std::optional<Json> planSpecForTurn(const IntentAnswer& card);
// The plan's picks ({n, p}) cut to a budget of characters, or none without picks.
[[nodiscard]] std::optional<Json> planPicksForTurn(const IntentAnswer& card, int budget);
// The plan card rebuilt from a stored spec and made the memory's plan; none when it cannot be read.
[[nodiscard]] std::optional<IntentAnswer> rebuildPlanTurn(const Json& spec, ShellLive* live, OracleMemory* memory);

}  // namespace quandrel
