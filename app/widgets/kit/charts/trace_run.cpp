/*
 * Builds running totals for the trace from single sales or from day sums. Both builders first add
 * up the amounts to find the level before the first point, then walk them again to give each point
 * its total.
 */
#include "widgets/kit/charts/trace_run.h"

#include <algorithm>
#include <cmath>

namespace quandrel {

// The window is left out on purpose of comparison: a run whose from and to alone have moved keeps
// its signature, and LightTrace::setRun then repaints without a reveal.
QString TraceRun::signature() const {
    const qint64 lastAt = points.isEmpty() ? 0 : points.last().at.toMSecsSinceEpoch();
    return QStringLiteral("%1/%2/%3/%4").arg(points.size()).arg(lastMinor()).arg(lastAt).arg(baseMinor);
}

TraceRun salesRun(const QList<TraceSale>& sales, const QDateTime& from, const QDateTime& to,
                  std::optional<qint64> totalMinor, std::optional<QString> currency) {
    QList<TraceSale> kept;
    for (const auto& s : sales) {
        if (!s.confirmedAt || !s.netProfitMinor || !s.confirmedAt->isValid()) continue;
        // Both ends of the window are included.
        if (*s.confirmedAt < from || *s.confirmedAt > to) continue;
        // A sale without a currency counts as the one asked for.
        if (currency && s.currency.value_or(*currency) != *currency) continue;
        kept.append(s);
    }
    // Sales confirmed at the same moment keep their input order.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const TraceSale& a, const TraceSale& b) { return *a.confirmedAt < *b.confirmedAt; });
    qint64 sum = 0;
    for (const auto& s : kept) sum += *s.netProfitMinor;
    TraceRun run;
    run.from = from;
    run.to = to;
    // A given total fixes where the line ends: total 1000 with sales of 200 and 300 gives base 500
    // and points at 700 and 1000. Without one, the line starts at zero.
    run.baseMinor = totalMinor ? *totalMinor - sum : 0;
    run.showPoints = true;
    qint64 running = run.baseMinor;
    for (const auto& s : kept) {
        running += *s.netProfitMinor;
        run.points.append({s.confirmedAt->toLocalTime(), running, *s.netProfitMinor});
    }
    return run;
}

TraceRun dailyRun(const QList<std::pair<QDateTime, qint64>>& days, qint64 totalMinor) {
    TraceRun run;
    if (days.isEmpty()) {
        run.to = QDateTime::currentDateTime();
        run.from = run.to.addSecs(-24 * 3600);
        run.baseMinor = 0;
        run.showPoints = true;
        return run;
    }
    qint64 sum = 0;
    for (const auto& d : days) sum += d.second;
    run.baseMinor = totalMinor - sum;
    run.from = days.first().first;
    run.to = days.last().first.addSecs(24 * 3600);
    qint64 running = run.baseMinor;
    for (const auto& d : days) {
        running += d.second;
        // A day's amount is placed twelve hours after its start, in the middle of its stretch.
        run.points.append({d.first.addSecs(12 * 3600), running, d.second});
    }
    run.showPoints = days.size() < 41;
    return run;
}

QList<qreal> pulseValues(int count) {
    count = std::clamp(count, 1, 5);
    QList<qreal> v(24, 0.0);
    for (int i = 0; i < count; ++i) {
        // Spreads the spikes evenly: three items peak at 6, 12 and 18. The lower bound keeps the
        // dip at a - 1 inside the list.
        const int a = std::clamp(int(std::lround((i + 1) * 24.0 / (count + 1))), 1, 22);
        v[a - 1] = -0.5;
        v[a] = 1.0;
    }
    return v;
}

}  // namespace quandrel
