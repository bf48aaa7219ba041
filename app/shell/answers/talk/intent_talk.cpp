// What the assistant says about the bot itself: next steps, why it stopped, what a warning means.
#include "shell/answers/talk/intent_talk.h"

#include "shell/answers/market/router_cards.h"

namespace quandrel {

std::optional<IntentAnswer> talkIntent(const QString&, const QString&, ShellLive*, const QList<ShellApp>&) {
    return std::nullopt;
}
IntentAnswer whyStoppedCard(const LiveFigures& live) { return accountsCard(live); }

}  // namespace quandrel
