#pragma once
// Why the bot holds a skin at its price.
#include <QString>
#include <QStringList>
#include <optional>

#include "models/figures_answers.h"
#include "models/skin_board_row.h"
#include "shell/cards/intent_answer.h"

namespace quandrel {

class ShellLive;

[[nodiscard]] IntentAnswer whyPriceCard(const SkinMatch& skin, ShellLive& live);

// The price of one board row explained: its figures, the bot's state for it, the floor, and
// the server's reasons why it does not sell when there are any. Money in `currency`.
[[nodiscard]] QList<AnswerLine> explainPrice(const SkinBoardRow& row, const ShellLive& live, const QString& currency,
                                             const std::optional<WhyNotSelling>& reasons);
// The finished card of the one board row the skin has.
[[nodiscard]] IntentAnswer whyPriceAnswer(const SkinBoardRow& row, const ShellLive& live, const QString& currency,
                                          const std::optional<WhyNotSelling>& reasons,
                                          const std::optional<QStringList>& decisions);
// The bot's last decisions about the price, at most four, without the headings it sends.
[[nodiscard]] QList<AnswerLine> whyPriceDecisionLines(const std::optional<QStringList>& texts);

}  // namespace quandrel
