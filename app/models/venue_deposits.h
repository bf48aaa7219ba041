#pragma once
// The user's recorded top-ups of the dollar venues (GET "/accounts/venue-deposits"): roubles that
// left the card and dollars that arrived, from which the server prices purchases exactly. Every
// key is lenient: an absent or unusable one takes its default, never fails the list.
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "utils/json.h"

namespace quandrel {

struct DepositRow final {
    QString id;
    QString venue = QStringLiteral("other");
    // Absent or unreadable: the epoch's first day at midnight here, so it reads 01.01.1970 anywhere.
    QDateTime paidAt = QDateTime(QDate(1970, 1, 1), QTime(0, 0));
    qint64 rubMinor = 0;  // kopecks; a number past 64 bits reads as 0
    qint64 usdCents = 0;  // whole US cents, not minor units of "USD"
    std::optional<double> rate;     // roubles per dollar as the server worked it out
    std::optional<double> cbrRate;  // the Central Bank's rate that day
    std::optional<QString> note;

    [[nodiscard]] static DepositRow fromJson(const Json& json);
    // The server's rate, else roubles ÷ dollars when at least a cent arrived.
    [[nodiscard]] std::optional<double> shownRate() const;
};

struct VenueDeposits final {
    QList<DepositRow> rows;  // in the server's order; entries that are no objects skipped
    std::optional<double> rateToday;

    [[nodiscard]] static VenueDeposits fromJson(const Json& json);
};

// The venues a top-up is recorded for, in the order the form offers them.
[[nodiscard]] const QStringList& depositVenues();
// The venue's label; an id outside the list comes back as it is.
[[nodiscard]] QString depositVenueName(const QString& venue);
// A top-up's client id: ten lower-case hexadecimal digits from the secure random source.
[[nodiscard]] QString newDepositClientId();

}  // namespace quandrel

namespace quandrel {

// The totals of the purchase cost report (GET "/accounts/cost-report"): an absent or unusable
// key, a fraction cut, a number past 64 bits all read as 0; `totals` that is no object is empty.
struct CostReportTotals final {
    qint64 purchases = 0;
    qint64 rubMinor = 0;
    qint64 withUsd = 0;
    qint64 usdCents = 0;
    qint64 rubOfUsdRowsMinor = 0;
    qint64 rubAtCbrMinor = 0;
    qint64 exact = 0;
    qint64 depositsRubMinor = 0;
    qint64 depositsUsdCents = 0;
    bool truncated = false;

    [[nodiscard]] static CostReportTotals fromJson(const Json& json);
};

}  // namespace quandrel
