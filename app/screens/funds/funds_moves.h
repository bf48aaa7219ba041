#pragma once
// The funds screens' own pieces: the market's withdrawal page and the hold note. The rules they
// share with the money panel (who may move, typed amounts, sums, the hint) are models/money_rules.
#include <QCoro/QCoroTask>
#include <QString>

#include "models/balance_records.h"
#include "models/money_rules.h"
#include "platform/app_context.h"

class QWidget;

namespace quandrel {

// The market's withdrawal page in the in-app browser, else in the system browser.
QCoro::Task<> openMarketWithdraw(AppContext context, QWidget* from);

// The note under a currency's total when that many accounts have an unreadable hold.
[[nodiscard]] QString holdUnknownSumText(qint64 count);

}  // namespace quandrel
