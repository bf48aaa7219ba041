#pragma once
// The tax report of one year (GET "/accounts/sales/tax-report") and the service-fee statement
// (GET "/accounts/service-fee") with the outcome of collecting the fee from one account
// (POST "/accounts/{id}/service-fee/collect"). Money is whole minor units of the record's currency.
#include <QDateTime>
#include <QString>
#include <optional>
#include <tuple>
#include <vector>

#include "utils/hash_fields.h"
#include "utils/json.h"

namespace quandrel {

struct TaxReportMonth {
    QString month;  // as the server names it
    QString currency;
    qint64 revenue = 0;
    qint64 costBasis = 0;
    qint64 saleFees = 0;
    qint64 netProfit = 0;
    qint64 count = 0;
    qint64 costedCount = 0;
    qint64 estimatedCostCount = 0;
    [[nodiscard]] static TaxReportMonth fromJson(const Json& object);
};

struct TaxReportCurrencyTotal {
    QString currency;
    qint64 revenue = 0;
    qint64 grossProfit = 0;
    qint64 netProfit = 0;
    qint64 count = 0;
    qint64 costedCount = 0;
    qint64 estimatedCostCount = 0;
    [[nodiscard]] static TaxReportCurrencyTotal fromJson(const Json& object);
};

struct TaxReport {
    std::vector<TaxReportMonth> months;
    std::vector<TaxReportCurrencyTotal> totals;
    QString lisSkinsTopupFeeApplies;  // the server's note on the top-up fee
    QString disclaimer;
    [[nodiscard]] static TaxReport fromJson(const Json& object);
};

// The service fees of one currency and status.
struct FeeTotal {
    QString currency = QStringLiteral("RUB");
    QString status = QStringLiteral("accrued");  // views know "accrued", "settled", "waived"
    qint64 amountMinor = 0;
    [[nodiscard]] static FeeTotal fromJson(const Json& object);
    [[nodiscard]] auto hashed() const { return std::tie(currency, status, amountMinor); }
};

// The fee on one sale.
struct FeeCharge {
    QString marketHashName;
    qint64 receivedMinor = 0;
    qint64 costMinor = 0;
    qint64 profitMinor = 0;
    qint64 commissionMinor = 0;  // the fee itself
    QString currency = QStringLiteral("RUB");
    QDateTime soldAt;
    QString status = QStringLiteral("accrued");
    [[nodiscard]] static FeeCharge fromJson(const Json& object);
};

// An account the fee is collected from.
struct FeeAccountStanding {
    QString id;
    QString label;
    QString currency = QStringLiteral("RUB");
    bool hasPayPassword = false;
    bool blocked = false;
    std::optional<QString> blockMessage;
    std::optional<QDateTime> lastCollectedAt;  // none for a text that is no time
    std::optional<QString> note;
    std::optional<QString> bonusNote;
    [[nodiscard]] static FeeAccountStanding fromJson(const Json& object);
};

struct ServiceFeeStatement {
    bool exempt = false;
    double rate = 0.01;  // a fraction: 0.01 is 1 %
    qint64 minCollectionMinor = 5000;  // the smallest sum collected
    std::vector<FeeAccountStanding> accounts;
    std::vector<FeeTotal> totals;
    std::vector<FeeCharge> charges;
    [[nodiscard]] static ServiceFeeStatement fromJson(const Json& object);
};

// The outcome of collecting the fee from one account. The answer's kind, sum and blocked flag
// are checked for their kinds and dropped: the views show the server's sentence alone.
struct FeeCollectionOutcome {
    QString note;
    [[nodiscard]] static FeeCollectionOutcome fromJson(const Json& object);
};

}  // namespace quandrel
