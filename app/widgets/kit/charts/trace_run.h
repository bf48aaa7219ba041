#pragma once
// The series behind the light-trace charts: a running total of money over a time window,
// built from sales or from day totals.
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>
#include <type_traits>
#include <utility>

namespace quandrel {

struct TracePoint {
    QDateTime at;       // local time
    qint64 totalMinor;  // running total after this point
    qint64 stepMinor;   // this point's own amount, may be negative
};

struct TraceRun {
    QList<TracePoint> points;  // in time order
    QDateTime from, to;        // the window the chart spans
    qint64 baseMinor = 0;      // running total before the first point
    bool showPoints = true;

    [[nodiscard]] qint64 lastMinor() const { return points.isEmpty() ? baseMinor : points.last().totalMinor; }
    // Two runs with the same signature show the same figures: no reveal, no repaint for that.
    [[nodiscard]] QString signature() const;
};

// What the trace needs of one sale; any sale record with these three fields converts.
struct TraceSale {
    std::optional<QDateTime> confirmedAt;
    std::optional<qint64> netProfitMinor;
    std::optional<QString> currency;
};

[[nodiscard]] TraceRun salesRun(const QList<TraceSale>& sales, const QDateTime& from, const QDateTime& to,
                                std::optional<qint64> totalMinor = std::nullopt,
                                std::optional<QString> currency = std::nullopt);

template <class Sales>
    requires(!std::is_same_v<std::remove_cvref_t<Sales>, QList<TraceSale>>)
[[nodiscard]] TraceRun salesRun(const Sales& sales, const QDateTime& from, const QDateTime& to,
                                std::optional<qint64> totalMinor = std::nullopt,
                                std::optional<QString> currency = std::nullopt) {
    QList<TraceSale> plain;
    for (const auto& s : sales) plain.append(TraceSale{s.confirmedAt, s.netProfitMinor, s.currency});
    return salesRun(plain, from, to, totalMinor, std::move(currency));
}

// days: (day start, amount in minor units) in day order.
[[nodiscard]] TraceRun dailyRun(const QList<std::pair<QDateTime, qint64>>& days, qint64 totalMinor);

// The heartbeat shape for a count of items: 24 samples, one dip-and-spike per item (1..5).
[[nodiscard]] QList<qreal> pulseValues(int count);

}  // namespace quandrel
