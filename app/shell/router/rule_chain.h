#pragma once
// The ordered rule chain that turns one cleaned ask into one answer card: each rule tests the
// words of the ask and the first one that answers ends the run. The last rule always answers,
// with the card marked not understood.
#include <QList>
#include <QString>
#include <optional>

#include "shell/cards/intent_answer.h"
#include "shell/core/shell_app.h"

namespace quandrel {

class ShellLive;

// One family of rules of the chain's order, first and last rule numbers included.
struct RuleFamily final {
    int first = 0;
    int last = 0;
    const char* family = "";
};

// The whole order of the chain, by families.
[[nodiscard]] const QList<RuleFamily>& chainOrder();
inline constexpr int kChainLength = 67;

// heard: the ask as the readers see it (lower case, mended); raw: the ask as typed after the
// greeting and the correction were cut. Never fails and always gives a card.
[[nodiscard]] IntentAnswer readChain(const QString& heard, const QString& raw, ShellLive* live,
                                     const QList<ShellApp>& sections);

// The card that sends the ask to the server's model without a local answer.
[[nodiscard]] IntentAnswer handOverCard();
// The chain's end: the ask inside guillemets (cut at 120 characters), examples, "what can you do".
[[nodiscard]] IntentAnswer notUnderstoodCard(const QString& raw);
inline constexpr int kQuotedAskLength = 120;

}  // namespace quandrel
