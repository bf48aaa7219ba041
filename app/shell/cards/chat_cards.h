#pragma once
// The desk chat's cards as the router asks for them. Least forms: the chat-only shaping leaves an
// answer as it is, no text switches the mode yet, and the chat cards only open their section
// (the router reads chat-only mode as off, so they are not reached yet).
#include <QString>
#include <tuple>
#include <optional>

#include "shell/cards/intent_answer.h"
#include "shell/words/intent_query.h"
#include "models/buy_recommendation.h"

namespace quandrel {

class ShellLive;

// The answer reshaped for the chat in chat-only mode, else unchanged.
[[nodiscard]] IntentAnswer inChat(IntentAnswer answer, ShellLive* live);
[[nodiscard]] std::optional<IntentAnswer> chatModeIntent(const QString& heard);

[[nodiscard]] IntentAnswer chatAccountsCard(ShellLive* live);
[[nodiscard]] IntentAnswer chatMoneyCard(ShellLive* live);
[[nodiscard]] IntentAnswer chatPortfolioCard(ShellLive* live);
[[nodiscard]] IntentAnswer chatSalesCard(qint64 days, const QString& periodWords, ShellLive* live);
[[nodiscard]] IntentAnswer chatSkinsCard(ShellLive* live, const QString& title = QStringLiteral("Ваши скины"),
                                         const QString& search = {});
[[nodiscard]] IntentAnswer chatDealsCard(const QString& title, const DealQuery& query,
                                         const QList<BuyRecommendation>& rows, qint64 total, bool atLeast,
                                         ShellLive* live, const QList<IntentStep>& steps);

}  // namespace quandrel
