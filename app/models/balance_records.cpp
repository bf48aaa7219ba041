/*
 * Reads the balances answer into accounts and failed accounts, and puts the age of a reading into
 * words. staleAge decides whether an age is worth showing and yields a duration of the kind
 * readingAgeText takes.
 */
#include "models/balance_records.h"

#include <algorithm>

#include "l10n/record_texts.h"
#include "utils/wide_math.h"

namespace quandrel {

AccountBalance AccountBalance::fromJson(const Json& o) {
    AccountBalance b;
    b._accountId = jr::reqString(o, "accountId");
    b._label = jr::reqString(o, "label");
    b._money = jr::reqInt(o, "money");
    b._hold = jr::optInt(o, "hold").value_or(0);
    b._holdCount = jr::optInt(o, "holdCount").value_or(0);
    b._nextSettlementAt = jr::strictTime(o, "nextSettlementAt");
    b._awaitingDelivery = jr::optInt(o, "awaitingDelivery").value_or(0);
    b._awaitingDeliveryCount = jr::optInt(o, "awaitingDeliveryCount").value_or(0);
    b._total = jr::optInt(o, "total");
    // Widened before adding, so the sum cannot overflow 64 bits on the way: 1500 and 250 give
    // 1750. Money and hold must be read before this.
    if (!b._total) b._total = wide::narrow(wide::Int(b._money) + b._hold);
    b._pendingKnown = jr::optBool(o, "pendingKnown", true);
    b._currency = jr::reqString(o, "currency");
    b._hasPayPassword = jr::reqBool(o, "hasPayPassword");
    b._autoBuyDailyCapMinor = jr::optInt(o, "autoBuyDailyCapMinor");
    b._dailyTradeLimit = jr::optInt(o, "dailyTradeLimit");
    b._ageMs = jr::optRounded(o, "ageMs");
    return b;
}

// The limit itself is not stale: 120000 gives none, 120001 gives the age.
std::optional<std::chrono::milliseconds> AccountBalance::staleAge() const {
    if (!_ageMs || *_ageMs <= 120000) return std::nullopt;
    return std::chrono::milliseconds(*_ageMs);
}

BalancesAnswer BalancesAnswer::fromJson(const Json& o) {
    BalancesAnswer a;
    a._balances = jr::reqKeptRows<AccountBalance>(o, "balances");
    a._failedAccounts = jr::reqKeptRows<FailedAccount>(o, "failedAccounts");
    return a;
}

QString readingAgeText(std::chrono::milliseconds age) {
    using namespace std::chrono;
    // The casts drop the remainder: 119 minutes read as 1 hour and 47 hours as 1 day. Ages under a
    // minute, or negative, read as 1 minute.
    const qint64 minutes = duration_cast<std::chrono::minutes>(age).count();
    if (minutes < 60) return record_texts::filled(record_texts::readMinutesAgo, QString::number(std::max<qint64>(minutes, 1)));
    const qint64 hours = duration_cast<std::chrono::hours>(age).count();
    if (hours < 24) return record_texts::filled(record_texts::readHoursAgo, QString::number(hours));
    return record_texts::filled(record_texts::readDaysAgo, QString::number(hours / 24));
}

}  // namespace quandrel
