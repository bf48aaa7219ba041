#include "services/money_transfers.h"

#include "services/api_exception.h"

namespace quandrel {

bool transferNeedsPayPassword(const std::optional<QDateTime>& createdAt, bool external, const QDateTime& now) {
    if (external) return true;
    if (!createdAt || !createdAt->isValid()) return false;
    // Three days to the millisecond: at 72 hours the check is over.
    constexpr qint64 kNewForMs = 3LL * 24 * 60 * 60 * 1000;
    return createdAt->msecsTo(now) < kNewForMs;
}

bool transferMayHaveMoved(const ApiException& failure) {
    if (dynamic_cast<const TransferUnknownException*>(&failure)) return true;
    return failure.statusCode() && *failure.statusCode() >= 500;
}

}  // namespace quandrel
