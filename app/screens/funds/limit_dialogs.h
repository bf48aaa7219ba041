#pragma once
// The three small dialogs of an account card: the daily trade limit, the daily auto-buy limit
// and the payment password. Each completes when it closes, true only after a save; while its
// request is out it is not dismissed, and if it goes anyway a save still reports true.
#include <QCoro/QCoroTask>
#include <optional>

#include "l10n/app_localizations.h"
#include "models/balance_records.h"
#include "platform/app_context.h"

class QWidget;

namespace quandrel {

// A field read for its request: the value (none means "no limit" or "off"), or why not.
struct LimitRead {
    std::optional<qint64> value;
    std::optional<QString> error;  // in the user's language
};
[[nodiscard]] LimitRead readTradeLimit(const QString& text);
// Only an empty field turns auto-buy off; any other text must be an amount above zero.
[[nodiscard]] LimitRead readAutoBuyCap(const QString& text, const QString& currency);

QCoro::Task<bool> openDailyTradeLimitDialog(AppContext context, AccountBalance balance, QWidget* over);
QCoro::Task<bool> openAutoBuyCapDialog(AppContext context, AccountBalance balance, QWidget* over);
QCoro::Task<bool> openPayPasswordDialog(AppContext context, AccountBalance balance, QWidget* over);

}  // namespace quandrel
