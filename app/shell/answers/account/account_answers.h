#pragma once
// The account answers the router hands asks to; the insight, setup and venue answers have their
// own headers, included here for the router.
#include <QList>
#include <functional>
#include <QString>
#include <optional>

#include "shell/answers/account/intent_actions.h"
#include "shell/answers/account/intent_client.h"
#include "shell/answers/account/intent_insights.h"
#include "shell/answers/account/intent_setup.h"
#include "shell/answers/account/intent_team.h"
#include "shell/cards/intent_answer.h"
#include "utils/json.h"

namespace quandrel {

class ShellLive;
struct MarketAccount;

// The money still in unsold copies, from the answer of "/accounts/stock-money", as one Russian
// sentence; none when no currency entry has copies and a positive landed value.
using StockMoneyText = std::function<QString(qint64 amountMinor, const QString& currency)>;
[[nodiscard]] std::optional<QString> stockMoneyLine(const Json& answer, const StockMoneyText& money);

}  // namespace quandrel
