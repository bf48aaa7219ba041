/*
 * Draws a small chart into a canvas of given size, either as a shaded line ending in a dot or as
 * bars on a shared zero line. The entry point drops values that are not finite, turns away empty
 * input and empty canvases, and only then hands over to one of the two drawing helpers, which rely
 * on that filtering. Long lines are thinned per pixel column before the path is built. A separate
 * comparison tells a caller whether a new chart would look different.
 */
#include "shell/cards/chart_painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace quandrel {

namespace {

constexpr qreal kLineInset = 4;      // the highest value sits this far below the top, the lowest above the bottom
constexpr qreal kShadeTop = 0.22;    // the area's opacity at the top of the canvas
constexpr qreal kStrokeOpacity = 0.95;
constexpr qreal kStrokeWidth = 1.8;
constexpr qreal kHaloRadius = 5;
constexpr qreal kHaloOpacity = 0.25;
constexpr qreal kDotRadius = 2.6;
constexpr qreal kBarShare = 0.46;    // of its slot
constexpr qreal kBarNarrowest = 4;
constexpr qreal kBarWidest = 56;
constexpr qreal kBarLowest = 1.5;
constexpr qreal kBarCorner = 4;
constexpr qreal kLastBarOpacity = 0.9;
constexpr qreal kBarOpacity = 0.4;

// The points of a long series thinned to what each pixel column shows: its first, lowest,
// highest and last point, in series order.
QList<QPointF> thinned(const QList<QPointF>& pts) {
    // Points must arrive with x ascending, so that each pixel column is one unbroken run of
    // indexes.
    QList<QPointF> out;
    qsizetype i = 0;
    while (i < pts.size()) {
        const qint64 column = qint64(std::floor(pts[i].x()));
        qsizetype end = i;
        qsizetype low = i, high = i;
        while (end < pts.size() && qint64(std::floor(pts[end].x())) == column) {
            // Canvas y grows downward, so the larger y is the lower value.
            if (pts[end].y() > pts[low].y()) low = end;
            if (pts[end].y() < pts[high].y()) high = end;
            ++end;
        }
        qsizetype picks[] = {i, low, high, end - 1};
        // Sorting restores series order and puts repeated picks side by side, so each index is
        // added once. A run of indexes 10 to 15 with its low at 12 and its high at 10 sorts to 10,
        // 10, 12, 15 and yields three points.
        std::sort(std::begin(picks), std::end(picks));
        qsizetype last = -1;
        for (qsizetype k : picks)
            if (k != last) {
                out.append(pts[k]);
                last = k;
            }
        i = end;
    }
    return out;
}

void paintChartLine(QPainter& p, const QList<double>& values, QColor color, QSizeF canvas) {
    // The list must hold at least one value, because both iterators are dereferenced at once.
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    const double min = *lo;
    // Values near both ends of the double range: halve them first so the range stays finite.
    const bool halve = !std::isfinite(*hi - min);
    double range = halve ? *hi / 2 - min / 2 : *hi - min;
    // A flat series would divide by zero. With a range of 1 every share is 0, and the line runs
    // along the lower inset.
    if (range == 0) range = 1;
    const qreal w = canvas.width();
    const qreal h = canvas.height();
    const qreal usable = h - 2 * kLineInset;
    const qsizetype n = values.size();
    QList<QPointF> pts;
    pts.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        // A single value sits in the middle, which also avoids dividing by n - 1 = 0.
        const qreal x = n == 1 ? w / 2 : w * qreal(i) / qreal(n - 1);
        const qreal share = halve ? (values[i] / 2 - min / 2) / range : (values[i] - min) / range;
        // On a canvas 100 high, usable is 92: the highest value lands at y = 4, the lowest at y =
        // 96.
        pts.append({x, kLineInset + usable - usable * share});
    }
    const QPointF lastPoint = pts.last();
    if (n >= 2) {
        // At a width of 300 thinning starts above 1200 points.
        if (n > qsizetype(std::max<qreal>(2, w) * AnswerChartPainter::kThinFactor)) pts = thinned(pts);
        QPainterPath path(pts.first());
        for (qsizetype i = 1; i < pts.size(); ++i) path.lineTo(pts[i]);
        // The fill works on a copy closed down to the bottom edge, so the stroke below follows the
        // values alone and not the sides or base.
        QPainterPath area = path;
        area.lineTo(lastPoint.x(), h);
        area.lineTo(pts.first().x(), h);
        area.closeSubpath();
        QLinearGradient shade(0, 0, 0, h);
        shade.setColorAt(0, withOpacity(color, kShadeTop));
        shade.setColorAt(1, withOpacity(color, 0));
        p.fillPath(area, shade);
        QPen pen(withOpacity(color, kStrokeOpacity), kStrokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.strokePath(path, pen);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(withOpacity(color, kHaloOpacity));
    p.drawEllipse(lastPoint, kHaloRadius, kHaloRadius);
    p.setBrush(color);
    p.drawEllipse(lastPoint, kDotRadius, kDotRadius);
}

void paintChartBars(QPainter& p, const QList<double>& values, QColor color, QColor lossColor, QSizeF canvas) {
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    // Zero is always within the range, so bars grow from a common base. Values 30 and -10 at
    // height 80 give a range of 40 and zero at y = 60: one bar spans 0 to 60, the other 60 to 80.
    const double upper = std::max(*hi, 0.0);
    const double lower = std::min(*lo, 0.0);
    double range = upper - lower;
    if (range == 0) range = 1;
    // Values near both ends of the double range: scale them down first so the range stays finite.
    const double scale = std::isfinite(range) ? 1.0 : 0.5;
    if (scale != 1.0) range = upper * scale - lower * scale;
    const qreal w = canvas.width();
    const qreal h = canvas.height();
    const qsizetype n = values.size();
    const qreal slot = w / qreal(n);
    // At a width of 300, five bars get slots of 60 and are 27.6 wide, with 16.2 free on either
    // side.
    const qreal barWidth = std::clamp(slot * kBarShare, kBarNarrowest, kBarWidest);
    const qreal zero = upper * scale / range * h;
    p.setPen(Qt::NoPen);
    for (qsizetype i = 0; i < n; ++i) {
        const double v = values[i] * scale;
        const qreal left = qreal(i) * slot + (slot - barWidth) / 2;
        const qreal top = v >= 0 ? zero - v / range * h : zero;
        // The lower bound keeps zero and tiny values visible as a sliver.
        const qreal height = std::clamp<qreal>(std::abs(v) / range * h, kBarLowest, h);
        const QColor fill = values[i] >= 0 ? color : lossColor;
        p.setBrush(withOpacity(fill, i == n - 1 ? kLastBarOpacity : kBarOpacity));
        p.drawRoundedRect(QRectF(left, top, barWidth, height), kBarCorner, kBarCorner);
    }
}

// NaN never equals itself, so a plain comparison would report a change for every list containing
// one.
bool sameValue(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

QList<double> finiteValues(const QList<double>& values) {
    QList<double> kept;
    kept.reserve(values.size());
    for (double v : values)
        if (std::isfinite(v)) kept.append(v);
    return kept;
}

void AnswerChartPainter::paint(QPainter& p, QSizeF canvas) const {
    const QList<double> kept = finiteValues(points);
    // The negated comparisons also turn away a NaN size. Returning before save() keeps save and
    // restore paired.
    if (kept.isEmpty() || !(canvas.width() > 0) || !(canvas.height() > 0)) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (bars)
        paintChartBars(p, kept, color, lossColor, canvas);
    else
        paintChartLine(p, kept, color, canvas);
    p.restore();
}

bool AnswerChartPainter::differsFrom(const AnswerChartPainter& other) const {
    // The size check must come before the loop, which indexes both lists with one counter.
    if (color != other.color || bars != other.bars || lossColor != other.lossColor ||
        points.size() != other.points.size())
        return true;
    for (qsizetype i = 0; i < points.size(); ++i)
        if (!sameValue(points[i], other.points[i])) return true;
    return false;
}

}  // namespace quandrel
