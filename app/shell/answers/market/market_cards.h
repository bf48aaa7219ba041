#pragma once
// The market-wide cards: the user's top skins, what moves on the market, the trading sites.
#include <QString>
#include <QStringList>
#include <optional>

#include "shell/cards/intent_answer.h"

namespace quandrel {

class ShellLive;

[[nodiscard]] IntentAnswer topSkinsCard(const QString& text, ShellLive& live);
[[nodiscard]] IntentAnswer moversCard(const QString& text, ShellLive& live);
[[nodiscard]] IntentAnswer sitesCard(const QString& text);

}  // namespace quandrel
