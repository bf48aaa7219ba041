/*
 * Turns raw portfolio readings into a drawable series and paints it as a filled line.
 * SparklineSeries::of settles on one currency, sorts its readings by time and drops incomplete
 * ones; xs then places the rest between 0 and 1, and paintSparkline scales both axes to the
 * canvas. PortfolioSparkline builds the series once, in its constructor, and shows either the
 * chart with its caption or, with fewer than two points, a notice in a box of the chart's height.
 */
#include "widgets/kit/sparkline.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "l10n/charts_texts.h"
#include "l10n/kit_texts.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/clamped_text.h"

namespace quandrel {

SparklineSeries SparklineSeries::of(const QList<SparkReading>& readings) {
    SparklineSeries out;
    if (readings.isEmpty()) return out;
    QHash<QString, int> counts;
    QStringList order;
    for (const auto& r : readings) {
        if (!counts.contains(r.currency)) order.append(r.currency);
        ++counts[r.currency];
    }
    QString chosen = order.first();
    // QHash has no stable order, so the currencies are walked in the order first met. With EUR,
    // USD, USD, EUR both count 2, and the strict comparison keeps EUR.
    for (const QString& c : order)
        if (counts[c] > counts[chosen]) chosen = c;
    QList<SparkReading> same;
    for (const auto& r : readings)
        if (r.currency == chosen) same.append(r);
    // Stable, so readings with equal capture times keep their input order.
    std::stable_sort(same.begin(), same.end(),
                     [](const SparkReading& a, const SparkReading& b) { return a.capturedAt < b.capturedAt; });
    for (const auto& r : same) {
        // A reading that could not count every account would show a false dip.
        const bool incomplete = r.accountsCounted && r.accountsTotal && *r.accountsCounted < *r.accountsTotal;
        // A reading with 2 of 3 accounts is dropped; one where either count is absent is kept.
        if (!incomplete) out.points.append(r);
    }
    out.skipped = int(same.size() - out.points.size());
    return out;
}

QString SparklineSeries::periodText() const {
    if (points.size() < 2) return {};
    // Whole hours, cut off: 23 h 59 min gives 23 and is still told in hours, while 36 h gives 1.5
    // days, which rounds to 2.
    const qint64 h = points.first().capturedAt.secsTo(points.last().capturedAt) / 3600;
    if (h > 23) return QString::fromUtf8(charts_texts::sparkPeriodDays).arg(std::llround(h / 24.0));
    // Two readings 20 minutes apart give 0 hours, which is raised to 1.
    return QString::fromUtf8(charts_texts::sparkPeriodHours).arg(std::max<qint64>(h, 1));
}

QString SparklineSeries::caption() const {
    QStringList parts{QString::fromUtf8(charts_texts::sparkCaption)};
    if (const QString period = periodText(); !period.isEmpty()) parts.append(period);
    if (skipped > 0) parts.append(QString::fromUtf8(charts_texts::sparkSkipped).arg(skipped));
    return parts.join(QStringLiteral(" · "));
}

QList<qreal> SparklineSeries::xs() const {
    const int n = int(points.size());
    // Returns early for one point too, as n - 1 would be a zero divisor below.
    if (n < 2) return QList<qreal>(n, 0.0);
    const qint64 t0 = points.first().capturedAt.toMSecsSinceEpoch(), t1 = points.last().capturedAt.toMSecsSinceEpoch();
    QList<qreal> out;
    // Spacing follows time, not index: readings at 0, 1 and 4 hours land at 0, 0.25 and 1. When
    // the first and last times are equal, the points are spread evenly instead.
    for (int i = 0; i < n; ++i)
        out.append(t1 > t0 ? qreal(points[i].capturedAt.toMSecsSinceEpoch() - t0) / qreal(t1 - t0) : qreal(i) / (n - 1));
    return out;
}

void paintSparkline(QPainter& p, QSizeF canvas, const QList<qreal>& values, const QList<qreal>& xs) {
    const qreal w = canvas.width(), h = canvas.height();
    const int n = int(std::min(values.size(), xs.size()));
    if (n < 1 || w <= 0 || h <= 0) return;
    const auto [lo, hi] = std::minmax_element(values.begin(), values.begin() + n);
    // A flat series has no range to divide by; with 1 in its place the line lies on the bottom
    // edge.
    const qreal range = *hi - *lo == 0 ? 1 : *hi - *lo;
    QPainterPath line;
    for (int i = 0; i < n; ++i) {
        // Painter y grows downwards: for values from 10 to 30 on a height of 36, 10 lands at 36,
        // 20 at 18 and 30 at 0.
        const QPointF pt(xs[i] * w, h - (values[i] - *lo) * h / range);
        if (i == 0) line.moveTo(pt);
        else line.lineTo(pt);
    }
    // The same points as the line, closed along the bottom edge. The line stays a separate open
    // path, so the stroke does not run down the sides.
    QPainterPath area(QPointF(xs[0] * w, h));
    for (int i = 0; i < n; ++i) area.lineTo(xs[i] * w, h - (values[i] - *lo) * h / range);
    area.lineTo(xs[n - 1] * w, h);
    area.closeSubpath();
    const QColor cyan = AppTheme::current().shown(tone::cyan);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(area, withOpacity(cyan, 0.12));
    QPen pen(cyan, 1.5);
    pen.setJoinStyle(Qt::RoundJoin);
    p.strokePath(line, pen);
    p.restore();
}

namespace {
class SparkChart final : public QWidget {
public:
    SparkChart(QList<qreal> values, QList<qreal> xs, int height) : _values(std::move(values)), _xs(std::move(xs)) {
        setFixedHeight(height);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The 1.5 px stroke would be half cut at the top and bottom edges: inset by its half.
        p.translate(0, 0.75);
        paintSparkline(p, QSizeF(width(), height() - 1.5), _values, _xs);
    }

private:
    QList<qreal> _values, _xs;
};
}  // namespace

PortfolioSparkline::PortfolioSparkline(const QList<SparkReading>& points, int height, QWidget* parent)
    : QWidget(parent), _series(SparklineSeries::of(points)) {
    auto* l = flushColumn(this, 0);
    const QFont small = AppTheme::current().bodySmall.withSize(textSize::tiny).font();
    // Reads the theme at each call rather than fixing the colour here.
    const auto muted = [] { return AppTheme::current().role(AppTheme::current().onSurfaceVariant); };
    if (showsChart()) {
        QList<qreal> values;
        // Minor units need no conversion, since the painting scales to the smallest and largest
        // value.
        for (const auto& r : _series.points) values.append(qreal(r.totalValueMinor));
        l->addWidget(new SparkChart(values, _series.xs(), height));
        l->addSpacing(space::xxs);
        _text = new ClampedText(_series.caption(), small, muted, 2);
        _text->setObjectName(QStringLiteral("sparkline-caption"));
        l->addWidget(_text);
    } else {
        auto* box = new QWidget;
        box->setFixedHeight(height);
        auto* bl = flushColumn(box);
        _text = new ClampedText(tx(kit_texts::sparklineTooFew), small, muted, 2);
        bl->addWidget(_text, 0, Qt::AlignVCenter);
        l->addWidget(box);
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
}

QString PortfolioSparkline::shownText() const { return _text ? _text->text() : QString(); }

}  // namespace quandrel
