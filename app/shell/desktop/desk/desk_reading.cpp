/*
 * Turns the store's figures into marks, and marks into one comparable text. The day run becomes a
 * trace through dayTraceOf, deskMarks builds a mark for each section that has something to show,
 * and deskReading joins those marks to the desk's own figures. A change that does not reach this
 * text goes unnoticed, so a new drawn field of a mark must also be written by markPart.
 */
#include "shell/desktop/desk/desk_reading.h"

#include <algorithm>

#include "l10n/desk_texts.h"
#include "services/last_figures.h"
#include "shell/desktop/desk/desk_layout.h"
#include "shell/live/live_figures.h"
#include "utils/ru_plural.h"

namespace quandrel {
namespace {

namespace dt = desk_texts;

// Stands for a missing value, so that it differs from an empty text or a zero.
const QString kAbsent = QStringLiteral("~");
const QString kSep = QStringLiteral("|");

QString markPart(const LiveMark& mark) {
    QStringList trace;
    // Twelve significant digits keep rounding noise out of the comparison: 0.1 + 0.2 is written as
    // 0.3.
    for (qreal v : mark.trace) trace.append(QString::number(v, 'g', 12));
    QStringList dots;
    for (const QColor& c : mark.dots) dots.append(QString::number(c.rgba()));
    return mark.text.value_or(kAbsent) + QLatin1Char(';') + QString::number(mark.color.rgba()) + QLatin1Char(';') +
           (mark.traceKind == MiniTraceKind::bars ? QStringLiteral("bars") : QStringLiteral("line")) +
           QLatin1Char(';') + trace.join(QLatin1Char(',')) + QLatin1Char(':') + dots.join(QLatin1Char(','));
}

}  // namespace

QList<qreal> dayTraceOf(const TraceRun& run) {
    // A base of 500 with totals 700 and 900 gives 0, 500, 700, 900; a run with no base and no
    // points gives just 0, which deskMarks drops as too short for a trace.
    QList<qreal> trace{0};
    if (run.baseMinor != 0) trace.append(qreal(run.baseMinor));
    for (const TracePoint& point : run.points) trace.append(qreal(point.totalMinor));
    return trace;
}

DeskMarks deskMarks(const LiveFigures& live, const std::optional<TraceRun>& dayRun) {
    DeskMarks marks;
    // Without sales, or with their number unknown, there is no mark even when the profit is known.
    if (live.dayProfitMinor && live.daySold.value_or(0) > 0) {
        LiveMark m;
        m.text = live.dayProfitText();
        m.color = QColor::fromRgba(*live.dayProfitMinor < 0 ? desk::kRed : desk::kGreen);
        if (dayRun) {
            const QList<qreal> trace = dayTraceOf(*dayRun);
            if (trace.size() >= 2) m.trace = trace;
        }
        marks.append({QStringLiteral("overview"), m});
    }
    if (!live.deals.isEmpty()) {
        LiveMark m;
        m.text = live.dealsCountWords() + QLatin1Char(' ') + ruPlural(live.dealsCount(), tx(dt::dealOne), tx(dt::dealFew), tx(dt::dealMany));
        m.color = QColor::fromRgba(desk::kYellow);
        for (qsizetype i = 0; i < std::min<qsizetype>(8, live.deals.size()); ++i) {
            // A loss or an unknown percent becomes a bar of 0 instead of being skipped, so the
            // bars still match the deals by position.
            m.trace.append(std::max(0.0, live.deals[i].lisSkinsNetProfitPercent.value_or(0.0)));
        }
        m.traceKind = MiniTraceKind::bars;
        marks.append({QStringLiteral("buying"), m});
    }
    if (const std::optional<QString> market = live.marketText()) {
        LiveMark m;
        m.text = *market;  // "—" for a sum that does not fit
        m.color = QColor::fromRgba(desk::kYellow);
        // The bars need both sums and a hold of at least one minor unit; otherwise the mark keeps
        // its text alone.
        if (live.marketMinor && live.holdMinor && *live.holdMinor >= 1)
            m.trace = {qreal(*live.marketMinor), qreal(*live.holdMinor)};
        m.traceKind = MiniTraceKind::bars;
        marks.append({QStringLiteral("balances"), m});
    }
    if (!live.accounts.empty()) {
        LiveMark m;
        // This mark gets no text: its dots carry the state, one for each account in the store's
        // order.
        m.color = QColor::fromRgba(desk::kCyan);
        for (const MarketAccount& a : live.accounts) m.dots.append(QColor::fromRgba(a.running ? desk::kGreen : desk::kRed));
        marks.append({QStringLiteral("accounts"), m});
    }
    if (live.weekProfitMinor) {
        LiveMark m;
        m.text = live.weekProfitText().value_or(QString()) + QLatin1Char(' ') + tx(dt::weekAfter);
        m.color = QColor::fromRgba(*live.weekProfitMinor < 0 ? desk::kRed : desk::kGreen);
        marks.append({QStringLiteral("report"), m});
    }
    // An empty issue list counts as healthy only once the store has loaded; issues already known
    // show either way.
    if (live.loaded() && live.issues.empty()) {
        LiveMark m;
        m.text = tx(dt::healthFine);
        m.color = QColor::fromRgba(desk::kGreen);
        marks.append({QStringLiteral("health"), m});
    } else if (!live.issues.empty()) {
        const auto n = qint64(live.issues.size());
        LiveMark m;
        m.text = QString::number(n) + QLatin1Char(' ') + ruPlural(n, tx(dt::caseOne), tx(dt::caseFew), tx(dt::caseMany));
        m.color = QColor::fromRgba(desk::kRed);
        m.trace = pulseValues(int(n));
        marks.append({QStringLiteral("health"), m});
    }
    if (live.unread > 0) {
        LiveMark m;
        m.text = QString::number(live.unread) + tx(dt::unreadAfter);
        m.color = QColor::fromRgba(desk::kViolet);
        marks.append({QStringLiteral("messages"), m});
    }
    return marks;
}

QString deskReading(const DeskFigures& figures, const std::optional<QDateTime>& updatedAt, const QDateTime& now,
                    const std::optional<DeskMarks>& marks) {
    // With nothing known this reads ~|1|~|~, as a missing profit counts as not negative. The time
    // enters only through the words for the age, so a later now changes the reading only when
    // those words change.
    QString reading = figures.weekProfitText.value_or(kAbsent) + kSep +
                      (figures.weekProfitMinor.value_or(0) >= 0 ? QStringLiteral("1") : QStringLiteral("0")) + kSep +
                      (figures.healthCount ? QString::number(*figures.healthCount) : kAbsent) + kSep +
                      (updatedAt ? LastFigures::agoWords(*updatedAt, now) : kAbsent);
    if (marks) {
        for (const auto& [id, mark] : *marks) reading += kSep + id + QLatin1Char(';') + markPart(mark);
    }
    return reading;
}

}  // namespace quandrel
