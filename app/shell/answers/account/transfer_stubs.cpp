// Least forms until the transfer plan lands.
#include "shell/answers/account/transfer_plan.h"

#include "shell/cards/plan_runner.h"

namespace quandrel {

qint64 TransferPlan::total() const {
    qint64 sum = 0;
    for (const TransferLeg& leg : legs) sum += leg.amountMinor;
    return sum;
}
IntentAnswer transferCard(const QString&, const ActionRead&, ShellLive&) { return {}; }
TransferPlan planTransfer(const std::vector<AccountBalance>&, std::optional<double>, const std::optional<QString>&,
                          const QString&, bool, const QString&, const QString&) {
    return {};
}
qint64 minorOf(const QString&, double) { return 0; }
// None reads as a text that names no currency.
std::optional<QString> namedCurrency(const QString&) { return std::nullopt; }
QString transferSumWords(const std::optional<QString>&, double) { return {}; }
// None means that there is no usual-transfer line to show.
std::optional<QString> usualTransferLine(const std::optional<Json>&, const MoneyTextFn&) { return std::nullopt; }

// Completes at once with a default answer. The plan, the store and the runner are left unused, so
// no leg is sent and no progress is reported.
QCoro::Task<IntentAnswer> runTransfer(TransferPlan, ShellLive&, PlanRunner) { co_return IntentAnswer{}; }
// Both lists come back empty, so no leg is kept and no reason is given.
LegsAtPress legsAtPress(const TransferPlan&, const std::vector<AccountBalance>&) { return {}; }

}  // namespace quandrel
