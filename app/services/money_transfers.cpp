#include "services/money_transfers.h"

namespace quandrel {

bool transferNeedsPayPassword(const std::optional<QDateTime>& createdAt, bool external, const QDateTime& now) {
    if (external) return true;
    if (!createdAt || !createdAt->isValid()) return false;
    // Three days to the millisecond: at 72 hours the check is over.
    constexpr qint64 kNewForMs = 3LL * 24 * 60 * 60 * 1000;
    return createdAt->msecsTo(now) < kNewForMs;
}

}  // namespace quandrel
