/*
 * Draws a sales chart with a reveal animation and a cursor that picks the nearest point. A chart
 * becomes points, ChartGeom maps their times and prices to pixels, and the plot paints them into a
 * kept layer and then a kept frame. Sparse charts go through a painter, while dense ones are
 * turned into column spans and blended straight into the image. The graph owns the points and
 * their times, which the plot reads through its back pointer, so a new chart must refresh them
 * before the plot is invalidated. Cursor and tip are separate widgets above the plot, and moving
 * them leaves the kept frame as it is.
 */
#include "widgets/skin_story/sales_chart_graph.h"

#include <QEasingCurve>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <limits>

#include "l10n/skin_story_texts.h"
#include "platform/frame_governor.h"
#include "platform/paced_animation.h"
#include "theme/app_theme.h"
#include "theme/easing.h"
#include "theme/skin_story_style.h"
#include "theme/smooth_painter.h"
#include "utils/money_text.h"
#include "widgets/skin_story/story_parts.h"

namespace quandrel {
namespace {

// The alpha given here replaces the one in the colour value: 0xFFFFFFFF with 0.85 is white at 85
// percent.
QColor graphAlpha(QRgb rgb, qreal a) {
    QColor c = QColor::fromRgba(rgb);
    c.setAlphaF(float(a));
    return c;
}

QFont graphFont(qreal size, int weight) { return TextStyle{size, weight}.font(); }

// Progress is clamped first, so a value slightly outside 0 to 1 still yields the curve's start or
// end.
qreal revealEase(qreal p) { return kitEasing().valueForProgress(std::clamp(p, 0.0, 1.0)); }

// All indices while there are few points; else, in x order, the lowest and highest point of each
// two-pixel column.
std::vector<size_t> thinnedIndices(const std::vector<QPointF>& pos, double width) {
    // The result holds indices into pos, not points, so the caller can look up the matching chart
    // point as well.
    std::vector<size_t> idx(pos.size());
    for (size_t i = 0; i < pos.size(); ++i) idx[i] = i;
    // A plot 400 wide keeps up to 200 points untouched, and a plot 100 wide still keeps 64. This
    // exit returns them in the order they came in.
    if (double(pos.size()) <= std::max(width / 2, 64.0)) return idx;
    // Sorting by x makes the points of one column neighbours, which the run scan below depends on.
    // The stable sort leaves points with equal x in their chart order.
    std::stable_sort(idx.begin(), idx.end(), [&](size_t a, size_t b) { return pos[a].x() < pos[b].x(); });
    std::vector<size_t> out;
    size_t start = 0;
    while (start < idx.size()) {
        const long column = long(std::floor(pos[idx[start]].x() / 2));
        size_t end = start;
        // Screen y grows downwards, so lo ends up as the dearest point of the column and hi as the
        // cheapest. The strict comparisons keep the first of equal ones.
        size_t lo = idx[start], hi = idx[start];
        while (end < idx.size() && long(std::floor(pos[idx[end]].x() / 2)) == column) {
            if (pos[idx[end]].y() < pos[lo].y()) lo = idx[end];
            if (pos[idx[end]].y() > pos[hi].y()) hi = idx[end];
            ++end;
        }
        // Both names hold the same index when a column has one point or all its points are level.
        // Sorting by index lets unique drop the double, and the second sort puts the pair back in
        // x order so the line doesn't run backwards.
        std::vector<size_t> keep{lo, hi};
        std::sort(keep.begin(), keep.end());
        keep.erase(std::unique(keep.begin(), keep.end()), keep.end());
        std::sort(keep.begin(), keep.end(), [&](size_t a, size_t b) { return pos[a].x() < pos[b].x(); });
        out.insert(out.end(), keep.begin(), keep.end());
        start = end;
    }
    return out;
}

}  // namespace

// On a day chart each sale is its own point, with a count of 1 and no low or high. Other periods
// give one point per bucket, priced at the median.
std::vector<ChartPoint> chartPointsOf(const SalesChart& chart) {
    std::vector<ChartPoint> out;
    if (chart.period == ChartPeriod::day) {
        out.reserve(chart.sales.size());
        for (const ChartSale& s : chart.sales) out.push_back({s.at, s.priceMinor, std::nullopt, std::nullopt, 1, false, {}});
        return out;
    }
    out.reserve(chart.buckets.size());
    for (const ChartBucket& b : chart.buckets) {
        ChartPoint p;
        // The point stands in the middle of its bucket: one starting at 14:00 and lasting an hour
        // is drawn at 14:30. chartTipHeader takes the half span off again, which is why spanMs is
        // kept.
        p.at = b.at.addMSecs(b.ms / 2);
        p.priceMinor = b.medianMinor;
        // A bucket without a minimum or maximum falls back to its median, and the band there has
        // no height.
        p.lowMinor = b.minMinor.value_or(b.medianMinor);
        p.highMinor = b.maxMinor.value_or(b.medianMinor);
        p.count = b.count;
        p.daily = b.daily;
        p.spanMs = b.ms;
        out.push_back(p);
    }
    return out;
}

ChartGeom ChartGeom::of(QSizeF size, const SalesChart& chart, const std::vector<ChartPoint>& points) {
    // The range 0 to 1 stands in when there are no points, so the scale still has a height.
    double lo = 0, hi = 1;
    bool any = false;
    // The first value replaces the starting range instead of widening it, otherwise prices around
    // 5000 would share the scale with 0.
    auto gather = [&](double v) {
        if (!any) {
            lo = hi = v;
            any = true;
        } else {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    };
    for (const ChartPoint& p : points) {
        gather(double(p.priceMinor));
        if (p.lowMinor) gather(double(*p.lowMinor));
        if (p.highMinor) gather(double(*p.highMinor));
    }
    for (const auto& ask : {chart.ourAskMinor, chart.rivalAskMinor}) {
        if (!ask) continue;
        const double a = double(*ask);
        // An ask widens the scale when it is at most 30 percent below the lowest or above the
        // highest value. For prices from 100 to 200, an ask of 75 or 250 is taken in and one of
        // 300 is left out, as it would flatten the line. The rival's ask is tested against the
        // range our own ask may just have widened.
        if (a >= 0.7 * lo && a <= 1.3 * hi) {
            lo = std::min(lo, a);
            hi = std::max(hi, a);
        }
    }
    // A nearly flat chart gets some height. With all prices at 1000, the pad is 20 and the range
    // becomes 980 to 1020; the floor of 1 serves very small prices. When all values are zero the
    // test is 0 < 0, no pad is added, and y() deals with the empty scale.
    if (hi - lo < 0.02 * hi) {
        const double pad = std::max(0.02 * hi, 1.0);
        hi += pad;
        lo -= pad;
    }
    const double margin = (hi - lo) * 0.08;
    ChartGeom g;
    g.size = size;
    g.from = chart.from;
    g.to = chart.to;
    // The margin may not push the scale below zero: for values from 5 to 100 it is 7.6, and the
    // bottom becomes 0 instead of -2.6.
    g.vMin = std::max(lo - margin, 0.0);
    g.vMax = hi + margin;
    // The ends are stored in milliseconds so that xMs needn't convert two dates for each point.
    // They are filled in when both dates are valid.
    if (g.from.isValid() && g.to.isValid()) {
        g.fromMs = g.from.toMSecsSinceEpoch();
        g.toMs = g.to.toMSecsSinceEpoch();
    }
    return g;
}

double ChartGeom::x(const QDateTime& at) const {
    if (!at.isValid()) return 0;
    return xMs(at.toMSecsSinceEpoch());
}

double ChartGeom::xMs(qint64 ms) const {
    if (!from.isValid() || !to.isValid()) return 0;
    // Two zeros mean the stored milliseconds were not filled in, and the dates themselves are
    // converted instead.
    const qint64 f0 = fromMs || toMs ? fromMs : from.toMSecsSinceEpoch();
    const qint64 t0 = fromMs || toMs ? toMs : to.toMSecsSinceEpoch();
    // At least one millisecond of span avoids a division by zero when both ends are the same
    // moment.
    const double span = double(std::max<qint64>(t0 - f0, 1));
    // Times outside the chart's range are pinned to its edges. On a plot 400 wide covering 24
    // hours, a point six hours in lands at 100.
    const double f = std::clamp(double(ms - f0) / span, 0.0, 1.0);
    return size.width() * f;
}

// Turns a stroked line into one vertical span per column. The points must be in x order, because
// the first and last of them set the extent. A column that nothing touches keeps a top of plus
// infinity and a bottom of minus infinity, and layColumnFills recognises it by top being greater
// than bottom.
StrokeColumns strokeColumns(const std::vector<QPointF>& line, qreal width, qreal step) {
    StrokeColumns out;
    if (line.empty() || step <= 0) return out;
    out.step = step;
    const double r = std::max(width, 0.0) / 2;
    // Columns sit on the pixel grid, so each can be filled as a plain rectangle.
    const double x0 = std::floor((line.front().x() - r) / step) * step;
    out.x0 = x0;
    // For a line from x 10 to 20 with width 3.4 and step 0.5, r is 1.7, x0 is 8 and there are 29
    // columns.
    const int n = int(std::ceil((line.back().x() + r - x0) / step)) + 1;
    auto& top = out.top;
    auto& bot = out.bottom;
    top.assign(size_t(n), std::numeric_limits<double>::infinity());
    bot.assign(size_t(n), -std::numeric_limits<double>::infinity());
    // The clamp keeps rounding at the outer ends from indexing past the arrays.
    auto col = [&](double x) { return std::clamp(int(std::floor((x - x0) / step)), 0, n - 1); };
    // Spans are merged by their outer bounds, so a column holds one span even where the pieces
    // laid into it don't touch.
    auto cover = [&](int c, double lo, double hi) {
        top[size_t(c)] = std::min(top[size_t(c)], lo);
        bot[size_t(c)] = std::max(bot[size_t(c)], hi);
    };
    // Round joins and caps: a disc at every point.
    for (const QPointF& q : line) {
        for (int c = col(q.x() - r), last = col(q.x() + r); c <= last; ++c) {
            const double cl = x0 + c * step, cr = cl + step;
            // This is the distance from the disc's centre to the nearest part of the column, zero
            // when the centre lies in it. Half the chord there follows from Pythagoras: with r 5
            // and a column 3 away, the disc reaches 4 up and 4 down.
            const double d = q.x() < cl ? cl - q.x() : (q.x() > cr ? q.x() - cr : 0.0);
            const double e = std::sqrt(std::max(r * r - d * d, 0.0));
            cover(c, q.y() - e, q.y() + e);
        }
    }
    // The body of each segment: its centre line over the column, thickened across its slope but
    // never past the disc-swept bounds of the whole segment.
    for (size_t i = 1; i < line.size(); ++i) {
        const QPointF a = line[i - 1], b = line[i];
        const double dx = b.x() - a.x();
        const double segLo = std::min(a.y(), b.y()) - r, segHi = std::max(a.y(), b.y()) + r;
        // A vertical segment has no finite slope, so its column is covered from end to end,
        // including the round caps.
        if (dx <= 1e-9) {
            cover(col(a.x()), segLo, segHi);
            continue;
        }
        const double slope = (b.y() - a.y()) / dx;
        // Measured vertically, a sloping stroke is thicker than its pen: with slope 0.75 and r 2,
        // it reaches 2.5 to each side of the centre line.
        const double e = r * std::sqrt(1 + slope * slope);
        for (int c = col(a.x()), last = col(b.x()); c <= last; ++c) {
            // The first and last columns are cut at the segment's own ends, so the centre line
            // isn't extended beyond them.
            const double cl = std::max(x0 + c * step, a.x()), cr = std::min(x0 + (c + 1) * step, b.x());
            const double ya = a.y() + slope * (cl - a.x()), yb = a.y() + slope * (cr - a.x());
            cover(c, std::max(std::min(ya, yb) - e, segLo), std::min(std::max(ya, yb) + e, segHi));
        }
    }
    return out;
}

// Maps a price to screen y, with the highest at the top. A value outside the scale lands at most 5
// percent of the band's height beyond it, which keeps stray values close to the plot.
double ChartGeom::y(double value) const {
    const SkinStoryStyle& st = skinStoryStyle();
    const double band = vMax - vMin;
    // A scale with no height (all values zero) puts everything in the middle.
    const double g = band > 0 ? std::clamp((value - vMin) / band, -0.05, 1.05) : 0.5;
    return st.plotTop + (size.height() - st.plotTop - st.plotBottom) * (1 - g);
}

std::vector<ChartMark> chartMarksOf(const SalesChart& chart, const ChartGeom& geom) {
    std::vector<ChartMark> marks;
    // An ask that ChartGeom::of did not take into the scale, and that lies outside it, gets no
    // mark.
    auto shown = [&](qint64 v) { return double(v) >= geom.vMin && double(v) <= geom.vMax; };
    const auto& our = chart.ourAskMinor;
    const auto& rival = chart.rivalAskMinor;
    // Two asks closer than the style's limit would print their labels over each other. They share
    // one mark at our ask's height and in its colour, and the return keeps the rival from being
    // marked again.
    if (our && rival && std::abs(geom.y(double(*our)) - geom.y(double(*rival))) < skinStoryStyle().joinMarksBelow) {
        if (shown(*our))
            marks.push_back({double(*our), true,
                             storyText(story::kOurAsk) + priceText(*our, chart.currency) + QStringLiteral(" · ") +
                                 storyText(story::kRivalAsk) + priceText(*rival, chart.currency)});
        return marks;
    }
    if (our && shown(*our)) marks.push_back({double(*our), true, storyText(story::kOurAsk) + priceText(*our, chart.currency)});
    if (rival && shown(*rival))
        marks.push_back({double(*rival), false, storyText(story::kRivalAsk) + priceText(*rival, chart.currency)});
    return marks;
}

// A day point reads like "14:05 03.09", a month or daily point like "03.09.25", and any other
// bucket like "14:00 03.09".
QString chartTipHeader(const SalesChart& chart, const ChartPoint& point) {
    const QDateTime& at = point.at;
    const QDate d = at.date();
    if (chart.period == ChartPeriod::day)
        return twoDigits(at.time().hour()) + QLatin1Char(':') + twoDigits(at.time().minute()) + QLatin1Char(' ') + twoDigits(d.day()) +
               QLatin1Char('.') + twoDigits(d.month());
    if (chart.period == ChartPeriod::month || point.daily)
        return twoDigits(d.day()) + QLatin1Char('.') + twoDigits(d.month()) + QLatin1Char('.') + QString::number(d.year() % 100);
    // The point's time is the middle of its bucket, so half the span is taken off to name the
    // start: 14:30 in a one-hour bucket reads 14:00.
    const QDateTime start = point.spanMs ? at.addMSecs(-(*point.spanMs / 2)) : at;
    return twoDigits(start.time().hour()) + QStringLiteral(":00 ") + twoDigits(d.day()) + QLatin1Char('.') + twoDigits(d.month());
}

// The price comes first because Tip paints its first line large. A day point has that line alone;
// a bucket has two or three.
QStringList chartTipLines(const SalesChart& chart, const ChartPoint& point) {
    QStringList lines;
    const QString& cur = chart.currency;
    if (chart.period == ChartPeriod::day) {
        lines << priceText(point.priceMinor, cur);
        return lines;
    }
    lines << storyText(story::kMedian) + priceText(point.priceMinor, cur);
    // The range is left out when it would show the same price twice, and for daily points.
    if (!point.daily && point.lowMinor && point.highMinor && *point.lowMinor != *point.highMinor)
        lines << priceText(*point.lowMinor, cur) + QStringLiteral(" – ") + priceText(*point.highMinor, cur);
    lines << QString::number(point.count) + QLatin1Char(' ') + ruCountWord(point.count, "продажа", "продажи", "продаж");
    if (point.daily) lines << storyText(story::kByBot);
    return lines;
}

QPointF chartTipPlace(double x, double y, int lines, double availableWidth) {
    const double w = skinStoryStyle().tipWidth;
    // The tip is centred on the point and then pushed inside the width. If the plot is narrower
    // than the tip, it starts at 0.
    const double left = std::clamp(x - w / 2, 0.0, std::max(availableWidth - w, 0.0));
    // This approximates the height that Tip::show sets, with 15 more for each line after the
    // first, and the two should change together. With three lines e is 76: a point at y 100 puts
    // the tip above it at 14, and one at y 50 has no room there and puts it below at 62.
    const double e = 46 + 15 * (std::max(lines, 1) - 1);
    const double top = y > e + 12 ? y - e - 10 : y + 12;
    return {left, top};
}

// Gives three labels for the start, middle and end of the plot, one for each cell of ChartTimeRow.
QStringList chartTimeLabels(const SalesChart& chart) {
    if (chart.period == ChartPeriod::day) return {storyText(story::kDayAgo), storyText(story::kHalfDayAgo), storyText(story::kNow)};
    auto dm = [](const QDateTime& t) {
        return t.isValid() ? twoDigits(t.date().day()) + QLatin1Char('.') + twoDigits(t.date().month()) : QString();
    };
    // Without a valid end the middle can't be worked out and repeats the start. An invalid date
    // becomes an empty label, so the row still has three entries.
    const QDateTime mid = chart.from.isValid() && chart.to.isValid()
                              ? chart.from.addMSecs(chart.from.msecsTo(chart.to) / 2)
                              : chart.from;
    return {dm(chart.from), dm(mid), storyText(story::kToday)};
}

// Looks at every point, so they need no particular order. Of equally near points the earlier wins,
// and an empty chart gives no index.
std::optional<int> nearestChartPoint(const ChartGeom& geom, const std::vector<ChartPoint>& points, double x) {
    std::optional<int> best;
    double bestD = 0;
    for (int i = 0; i < int(points.size()); ++i) {
        const double d = std::abs(geom.x(points[size_t(i)].at) - x);
        if (!best || d < bestD) {
            best = i;
            bestD = d;
        }
    }
    return best;
}

namespace {

// Copies a part of a kept picture in bands of rows: Qt hands a copy of many rows to its thread
// pool, whose wake-ups cost more than the small strips a cursor move repaints.
void blitBanded(QPainter& p, const QPixmap& picture, const QRect& area) {
    // The band must be positive, because it is the step of the loop below.
    const int band = skinStoryStyle().blitBand;
    const qreal dpr = picture.devicePixelRatio();
    for (int y = area.top(); y <= area.bottom(); y += band) {
        // QRect's bottom is its last row, hence the + 1. A 100-row area in bands of 32 is copied
        // as 32, 32, 32 and 4 rows.
        const QRect part(area.left(), y, area.width(), std::min(band, area.bottom() + 1 - y));
        // The target is in logical pixels but the source is in the pixmap's own, so the source is
        // scaled by the device pixel ratio.
        p.drawPixmap(part, picture, QRectF(part.topLeft() * dpr, part.size() * dpr));
    }
}

// One fill of a dense line laid column by column: its colour, its alpha and, per column, the span
// it covers. The area and the dots' stems run down to the bottom; the area fades out towards it.
struct ColumnFill {
    StrokeColumns cols;
    // Just red, green and blue are read from this value; the opacity comes from alpha.
    QRgb colour = 0;
    float alpha = 1;
    // The columns' bottom is then ignored as a height, but it must still be at or below the top,
    // or the column counts as untouched.
    bool toBottom = false;
    bool fade = false;
};

// Lays the fills, in order, over a premultiplied image one device column at a time: a dense line
// crosses each scanline hundreds of times, which a painter's fill pays for per crossing. Rows
// each fill covers wholly or not at all take their blend from a table by row.
void layColumnFills(QImage& img, const std::vector<ColumnFill>& fills, qreal dpr) {
    const int width = img.width(), height = img.height();
    const int n = int(fills.size());
    // Eight is the size of the fixed arrays below. The most layDense builds is seven: area, four
    // strokes and two stem fills.
    if (n == 0 || n > 8 || width <= 0 || height <= 0) return;
    const size_t count = size_t(n);
    std::vector<long> first(count);
    std::vector<float> cr(count), cg(count), cb(count);
    for (int i = 0; i < n; ++i) {
        const ColumnFill& f = fills[size_t(i)];
        // The device column where the fill begins: x0 8 with step 0.5 gives 16. This presumes a
        // step of one device pixel.
        first[size_t(i)] = std::lround(f.cols.x0 / f.cols.step);
        cr[size_t(i)] = float(qRed(f.colour)) / 255;
        cg[size_t(i)] = float(qGreen(f.colour)) / 255;
        cb[size_t(i)] = float(qBlue(f.colour)) / 255;
    }
    auto alphaAt = [&](int i, int y) {
        const ColumnFill& f = fills[size_t(i)];
        // The fade is taken at the middle of the row: in an image 100 rows high, the top row keeps
        // 99.5 percent of the alpha and the last one 0.5 percent.
        return f.fade ? f.alpha * float(1 - (y + 0.5) / height) : f.alpha;
    };
    // Blends the fills for one pixel, later ones over earlier ones, with each alpha scaled by how
    // much of the pixel is covered. The sums are premultiplied, as the image format requires.
    auto composite = [&](int y, const float* cover) {
        float r = 0, g = 0, b = 0, a = 0;
        for (int i = 0; i < n; ++i) {
            if (cover[i] <= 0) continue;
            const float s = alphaAt(i, y) * cover[i], k = 1 - s;
            r = cr[size_t(i)] * s + r * k;
            g = cg[size_t(i)] * s + g * k;
            b = cb[size_t(i)] * s + b * k;
            a = s + a * k;
        }
        auto byte = [](float v) { return std::clamp(int(v * 255 + 0.5f), 0, 255); };
        return qRgba(byte(r), byte(g), byte(b), byte(a));
    };
    // Whole-coverage blends by mask of the fills, each made for every row on first use.
    std::vector<QRgb> table((size_t(1) << n) * size_t(height), 0);
    // A flag per mask is needed because a finished row may itself be zero. Bit i of a mask stands
    // for fill i covering the whole row.
    std::vector<uint8_t> made(size_t(1) << n, 0);
    auto rowsOf = [&](int mask) -> const QRgb* {
        QRgb* rows = table.data() + size_t(mask) * size_t(height);
        if (!made[size_t(mask)]) {
            float whole[8];
            for (int i = 0; i < n; ++i) whole[i] = (mask >> i) & 1 ? 1.0f : 0.0f;
            for (int y = 0; y < height; ++y) rows[y] = composite(y, whole);
            made[size_t(mask)] = 1;
        }
        return rows;
    };
    // The pointer is fetched once, since bits() may detach the image and is too costly to call per
    // pixel.
    uchar* bits = img.bits();
    const qsizetype stride = img.bytesPerLine();
    auto put = [&](int x, int y, QRgb src) {
        const int sa = qAlpha(src);
        if (sa == 0) return;
        QRgb& d = reinterpret_cast<QRgb*>(bits + stride * y)[x];
        // An opaque source hides what is below and an empty pixel has nothing to mix, so both are
        // plain writes.
        if (sa == 255 || qAlpha(d) == 0) {
            d = src;
            return;
        }
        const int ia = 255 - sa;
        // Adding 127 rounds the division to nearest: with a source alpha of 128, an old value of
        // 200 adds 100.
        auto mix = [ia](int sv, int dv) { return sv + (dv * ia + 127) / 255; };
        d = qRgba(mix(qRed(src), qRed(d)), mix(qGreen(src), qGreen(d)), mix(qBlue(src), qBlue(d)), mix(sa, qAlpha(d)));
    };
    float top[8], bottom[8], cover[8];
    // Per column: the rows where some fill covers only in part, and where a fill starts or stops
    // covering whole rows; between them one blend by mask serves every row.
    struct Edge {
        int row;
        int bit;  // a fill becomes whole from this row (positive) or stops (negative, bit + 1)
    };
    // Each of at most eight fills adds up to two edges and up to two part rows, which is where
    // both sizes of 16 come from.
    Edge edges[16];
    int partRows[16];
    for (int x = 0; x < width; ++x) {
        int ne = 0, np = 0;
        double lo = height, hi = 0;
        for (int i = 0; i < n; ++i) {
            const StrokeColumns& c = fills[size_t(i)].cols;
            const long k = x - first[size_t(i)];
            // These infinities give a fill that is missing from this column a coverage of zero
            // when a part row is worked out below.
            top[i] = std::numeric_limits<float>::infinity();
            bottom[i] = -std::numeric_limits<float>::infinity();
            // Skips columns left or right of the fill, and those inside it that nothing touched.
            if (k < 0 || k >= long(c.top.size()) || !(c.top[size_t(k)] <= c.bottom[size_t(k)])) continue;
            const float t = std::clamp(float(c.top[size_t(k)] * dpr), 0.0f, float(height));
            const float b = fills[size_t(i)].toBottom ? float(height)
                                                      : std::clamp(float(c.bottom[size_t(k)] * dpr), 0.0f, float(height));
            // A span with no height draws nothing, as with the band where the high equals the low.
            if (!(t < b)) continue;
            top[i] = t;
            bottom[i] = b;
            lo = std::min(lo, double(t));
            hi = std::max(hi, double(b));
            // A span from 2.3 to 6.6 covers rows 3 to 5 wholly and rows 2 and 6 in part. One from
            // 2.3 to 2.8 has no whole row, and its single part row is listed once.
            const int wholeFrom = int(std::ceil(t)), wholeTo = int(std::floor(b));
            if (wholeFrom < wholeTo) {
                edges[ne++] = {wholeFrom, i + 1};
                edges[ne++] = {wholeTo, -(i + 1)};
            }
            if (float(int(t)) != t || wholeFrom >= wholeTo) partRows[np++] = int(t);
            if (float(int(b)) != b && int(b) != int(t)) partRows[np++] = int(b);
        }
        if (lo >= hi) continue;
        // The order of edges on the same row doesn't matter, because all of them are applied
        // before that row is laid.
        std::sort(edges, edges + ne, [](const Edge& a, const Edge& b) { return a.row < b.row; });
        std::sort(partRows, partRows + np);
        np = int(std::unique(partRows, partRows + np) - partRows);
        const int y0 = std::max(0, int(std::floor(lo))), y1 = std::min(height, int(std::ceil(hi)));
        int mask = 0, e = 0, pr = 0;
        int y = y0;
        while (y < y1) {
            // The mask must be up to date for row y before a run starts. Edges passed while part
            // rows were laid are caught up here too.
            while (e < ne && edges[e].row <= y) {
                const int bit = edges[e].bit;
                if (bit > 0) mask |= 1 << (bit - 1);
                else mask &= ~(1 << (-bit - 1));
                ++e;
            }
            while (pr < np && partRows[pr] < y) ++pr;
            // In a part row the true coverage of every fill is worked out, since others may cover
            // it wholly or not at all.
            if (pr < np && partRows[pr] == y) {
                for (int i = 0; i < n; ++i)
                    cover[i] = std::clamp(std::min(bottom[i], float(y + 1)) - std::max(top[i], float(y)), 0.0f, 1.0f);
                put(x, y, composite(y, cover));
                ++y;
                continue;
            }
            // Up to the next edge or part row, every row takes the mask's blend.
            int stop = y1;
            if (e < ne) stop = std::min(stop, edges[e].row);
            if (pr < np) stop = std::min(stop, partRows[pr]);
            // An empty mask is a gap between fills, and its pixels stay as they are.
            if (mask) {
                const QRgb* rows = rowsOf(mask);
                for (int r = y; r < stop; ++r) put(x, r, rows[r]);
            }
            y = std::max(stop, y + 1);
        }
    }
}

}  // namespace

// The plot: the band, area and line strokes in a layer made once per chart, size and look; each
// frame of the reveal lays that layer clipped, then the dots and the head over it. The frame is
// kept too, so moving the cursor only copies it.
class SalesChartGraph::Plot final : public QWidget {
public:
    // Mouse events pass through to the graph, which does the pointing for all its layers.
    explicit Plot(SalesChartGraph* g) : QWidget(g), _g(g) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // The performance level is read once, here. Below 2, the two wide glow strokes are drawn
        // as well.
        _rich = ShellPerf::level() < 2;
    }
    // A new reveal step: the frame is drawn again over the kept layer.
    void invalidate() {
        _dirty = true;
        update();
    }
    // A new chart or size: the layer is made again too.
    void invalidateLayer() {
        _layerDirty = true;
        invalidate();
    }
    // Counts how often the frame was drawn anew, not how often it was copied; linePaints() reports
    // it.
    int renders = 0;

protected:
    void paintEvent(QPaintEvent* e) override {
        const qreal dpr = devicePixelRatioF();
        // Comparing sizes in device pixels also catches a move to a screen with another pixel
        // ratio. A new layer makes the kept frame stale, hence the dirty flag.
        if (_layerDirty || _layer.size() != size() * dpr) {
            buildLayer(dpr);
            _dirty = true;
        }
        if (_dirty || _cache.size() != size() * dpr) {
            _cache = QPixmap(size() * dpr);
            _cache.setDevicePixelRatio(dpr);
            _cache.fill(Qt::transparent);
            QPainter cp(&_cache);
            render(cp);
            _dirty = false;
            ++renders;
        }
        QPainter p(this);
        // Just the exposed rectangles are copied, which is what keeps a cursor move cheap.
        for (const QRect& r : e->region()) blitBanded(p, _cache, r);
    }

private:
    // Steps 5 to 9 of the picture: positions, band, line, area and strokes, unclipped.
    void buildLayer(qreal dpr) {
        const SkinStoryStyle& st = skinStoryStyle();
        // Cleared before the early return below, so an empty chart isn't rebuilt at each paint. It
        // leaves a transparent layer and no positions, which render() checks for.
        _layerDirty = false;
        _layer = QImage(size() * dpr, QImage::Format_ARGB32_Premultiplied);
        _layer.setDevicePixelRatio(dpr);
        _layer.fill(Qt::transparent);
        _pos.clear();
        _idx.clear();
        const SalesChart& chart = *_g->_chart;
        const auto& pts = _g->_pts;
        const double w = width(), h = height();
        if (w <= 0 || h <= 0 || pts.empty()) return;
        _geom = ChartGeom::of(QSizeF(w, h), chart, pts);
        // More points than the plot has room for are thinned to the lowest and highest of each
        // two-pixel column, so a huge chart paints in a frame.
        std::vector<QPointF> allPos;
        allPos.reserve(pts.size());
        // The kept times run parallel to the points, and the same index serves both.
        for (size_t i = 0; i < pts.size(); ++i) allPos.emplace_back(_geom.xMs(_g->_ms[i]), _geom.y(double(pts[i].priceMinor)));
        _idx = thinnedIndices(allPos, w);
        _pos.reserve(_idx.size());
        for (size_t i : _idx) _pos.push_back(allPos[i]);
        const bool day = chart.period == ChartPeriod::day;
        // Denser than a few pixels a point, curves look the same as straight steps and cost far
        // more; such a chart is laid per device-pixel column, without a painter.
        const bool straight = double(_pos.size()) * 3 > w;
        // On a plot 400 wide this starts at 134 drawn points, as 134 times 3 exceeds 400.
        if (straight) {
            layDense(dpr);
            return;
        }
        SmoothPainter p(&_layer);
        // 6. band
        if (!day) {
            QPainterPath band;
            for (size_t k = 0; k < _idx.size(); ++k) {
                const ChartPoint& c = pts[_idx[k]];
                const QPointF q(_pos[k].x(), _geom.y(double(c.highMinor.value_or(c.priceMinor))));
                k == 0 ? band.moveTo(q) : band.lineTo(q);
            }
            // The path returns along the lows from right to left, so that closing it encloses the
            // band. The index is unsigned, so it is tested before it is lowered.
            for (size_t k = _idx.size(); k-- > 0;) {
                const ChartPoint& c = pts[_idx[k]];
                band.lineTo(_pos[k].x(), _geom.y(double(c.lowMinor.value_or(c.priceMinor))));
            }
            band.closeSubpath();
            p.fillPath(band, graphAlpha(st.accent, 0.10));
        }
        // 7. line
        QPainterPath line(_pos.front());
        // Both control points lie halfway in x, each at the height of its own end. The curve
        // leaves and arrives level and stays between the two prices, so it shows no peak that
        // wasn't sold at.
        for (size_t i = 1; i < _pos.size(); ++i) {
            const double mx = (_pos[i - 1].x() + _pos[i].x()) / 2;
            line.cubicTo(QPointF(mx, _pos[i - 1].y()), QPointF(mx, _pos[i].y()), _pos[i]);
        }
        // 8. area
        QPainterPath area = line;
        // The line is carried down to the bottom edge and back to its start, which makes it a
        // closed shape to fill.
        area.lineTo(_pos.back().x(), h);
        area.lineTo(_pos.front().x(), h);
        area.closeSubpath();
        QLinearGradient fill(0, 0, 0, h);
        fill.setColorAt(0, graphAlpha(st.accent, 0.13));
        fill.setColorAt(1, graphAlpha(st.accent, 0.0));
        p.fillPath(area, fill);
        // 9. strokes
        p.setBrush(Qt::NoBrush);
        // Strokes are laid from wide and faint to narrow and bright, each on top of the one
        // before, which gives the line its glow.
        auto stroke = [&](qreal width, const QColor& c) {
            p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(line);
        };
        if (_rich) {
            stroke(7, graphAlpha(st.accent, 0.10));
            stroke(3.4, graphAlpha(st.accent, 0.26));
        }
        stroke(1.7, QColor::fromRgba(st.accent));
        stroke(0.6, graphAlpha(0xFFFFFFFF, 0.85));
        // The painter must be finished before layColumnFills writes to the image's memory
        // directly.
        p.end();
        if (day) {
            std::vector<ColumnFill> stems;
            addStems(stems, dpr);
            layColumnFills(_layer, stems, dpr);
        }
    }

    // The dense chart's band, area, strokes and the day's stems as column fills.
    void layDense(qreal dpr) {
        const SkinStoryStyle& st = skinStoryStyle();
        const auto& pts = _g->_pts;
        const bool day = _g->_chart->period == ChartPeriod::day;
        // One device pixel in logical units, 0.5 at a ratio of 2, so that each column of a fill
        // matches one column of the image.
        const qreal step = 1 / std::max(dpr, 1.0);
        std::vector<ColumnFill> fills;
        // 6. band: from the highs' line down to the lows' line
        if (!day) {
            std::vector<QPointF> highs, lows;
            highs.reserve(_idx.size());
            lows.reserve(_idx.size());
            for (size_t k = 0; k < _idx.size(); ++k) {
                const ChartPoint& c = pts[_idx[k]];
                highs.emplace_back(_pos[k].x(), _geom.y(double(c.highMinor.value_or(c.priceMinor))));
                lows.emplace_back(_pos[k].x(), _geom.y(double(c.lowMinor.value_or(c.priceMinor))));
            }
            // Highs and lows have the same x positions, so both calls yield the same first column
            // and count. That is what allows the lows' bottoms to replace those of the highs.
            StrokeColumns band = strokeColumns(highs, 0, step);
            band.bottom = strokeColumns(lows, 0, step).bottom;
            fills.push_back({std::move(band), st.accent, 0.10f});
        }
        // 8. area; 9. strokes
        fills.push_back({strokeColumns(_pos, 0, step), st.accent, 0.13f, true, true});
        if (_rich) {
            fills.push_back({strokeColumns(_pos, 7, step), st.accent, 0.10f});
            fills.push_back({strokeColumns(_pos, 3.4, step), st.accent, 0.26f});
        }
        fills.push_back({strokeColumns(_pos, 1.7, step), st.accent, 1.0f});
        fills.push_back({strokeColumns(_pos, 0.6, step), 0xFFFFFFFF, 0.85f});
        // The stems come last, over the strokes, as they do on a sparse day chart.
        if (day) addStems(fills, dpr);
        layColumnFills(_layer, fills, dpr);
    }

    // 10. The day's stems, each a pixel wide from its dot down, as two fills, since two stems can
    // share a column: a tall thin rectangle per sale costs a painter far more.
    void addStems(std::vector<ColumnFill>& fills, qreal dpr) const {
        const SkinStoryStyle& st = skinStoryStyle();
        const qreal step = 1 / std::max(dpr, 1.0);
        const size_t columns = size_t(std::ceil(width() / step)) + 1;
        StrokeColumns first, second;
        first.step = second.step = step;
        first.top.assign(columns, std::numeric_limits<double>::infinity());
        first.bottom.assign(columns, -std::numeric_limits<double>::infinity());
        second.top = first.top;
        second.bottom = first.bottom;
        // A stem is one logical pixel wide, which is two device columns at a ratio of 2, and never
        // less than one.
        const long perStem = std::max(1L, std::lround(dpr));
        for (const QPointF& q : _pos) {
            // The stem snaps to a whole logical pixel: a dot at x 10.3 gives pixel 10, which is
            // device columns 20 and 21 at a ratio of 2.
            const long c0 = std::lround(std::round(q.x() - 0.5) * dpr);
            for (long c = c0; c < c0 + perStem; ++c) {
                if (c < 0 || size_t(c) >= columns) continue;
                double& a = first.top[size_t(c)];
                double& b = second.top[size_t(c)];
                // Keeps the two highest dots of the column. Dots at y 50, 30 and 40 leave 30 in
                // the first fill and 40 in the second; from 40 down both fills overlap and look
                // denser. Further stems in the column add nothing.
                if (q.y() < a) {
                    b = a;
                    a = q.y();
                } else if (q.y() < b) {
                    b = q.y();
                }
                // Both bottoms are set even if there is no second stem; its top is then still
                // infinite, and the column is skipped.
                first.bottom[size_t(c)] = second.bottom[size_t(c)] = height();
            }
        }
        fills.push_back({std::move(first), st.accent, 0.14f, true});
        fills.push_back({std::move(second), st.accent, 0.14f, true});
    }

    // Every dot looks the same: drawn once and stamped, rather than three antialiased shapes per
    // sale.
    [[nodiscard]] QPixmap dotSprite(bool day, bool ring, qreal dpr) const {
        const SkinStoryStyle& st = skinStoryStyle();
        const qreal halo = day ? 5.5 : 4.5;
        // The side leaves a pixel around the halo: 13 for a day chart and 11 otherwise. render()
        // repeats this formula to centre the sprite, so the two must agree.
        const int side = int(std::ceil(2 * halo + 2));
        QPixmap pm(QSize(side, side) * dpr);
        pm.setDevicePixelRatio(dpr);
        pm.fill(Qt::transparent);
        SmoothPainter sp(&pm);
        const QPointF o(side / 2.0, side / 2.0);
        sp.setPen(Qt::NoPen);
        sp.setBrush(graphAlpha(st.accent, 0.22));
        sp.drawEllipse(o, halo, halo);
        // Daily points get an open ring in place of the filled dot.
        if (ring) {
            sp.setBrush(Qt::NoBrush);
            sp.setPen(QPen(graphAlpha(0xFFFFFFFF, 0.85), 1.2));
            sp.drawEllipse(o, 2.6, 2.6);
        } else {
            sp.setBrush(graphAlpha(0xFFFFFFFF, 0.85));
            const qreal r = day ? 2.3 : 1.9;
            sp.drawEllipse(o, r, r);
        }
        return pm;
    }

    void render(QPainter& p) const {
        const SkinStoryStyle& st = skinStoryStyle();
        const SalesChart& chart = *_g->_chart;
        const auto& pts = _g->_pts;
        const double w = width(), h = height();
        // Beyond sparing work, this protects the front() and back() calls below, which need at
        // least one position.
        if (w <= 0 || h <= 0 || pts.empty() || _pos.empty()) return;
        p.setRenderHint(QPainter::Antialiasing);
        const ChartGeom& geom = _geom;
        const double bandH = h - st.plotTop - st.plotBottom;
        // 1. grid
        p.setPen(QPen(graphAlpha(0xFFFFFFFF, 0.06), 1));
        for (int i = 1; i <= 3; ++i) {
            p.drawLine(QPointF(w * i / 4, 0), QPointF(w * i / 4, h));
            p.drawLine(QPointF(0, st.plotTop + bandH * i / 4), QPointF(w, st.plotTop + bandH * i / 4));
        }
        // 2. value labels
        p.setFont(graphFont(10, 400));
        p.setPen(QColor::fromRgba(st.muted));
        p.drawText(QRectF(2, 0, w, 12), Qt::AlignLeft | Qt::AlignTop,
                   moneyText(qint64(std::llround(geom.vMax)), chart.currency));
        p.drawText(QRectF(2, h - 14, w, 12), Qt::AlignLeft | Qt::AlignTop,
                   moneyText(qint64(std::llround(geom.vMin)), chart.currency));
        // 3. asks
        for (const ChartMark& m : chartMarksOf(chart, geom)) mark(p, geom, m);
        // 4. reveal
        const qreal prog = _g->progress();
        // The x up to which the chart is revealed; clip, dots and head all use it.
        const double wr = prog < 1 ? w * revealEase(prog) : w;
        p.save();
        // The clip reaches 8 pixels past the left, top and bottom so strokes at the edge aren't
        // cut, and ends on the right exactly at wr. A finished reveal has no clip.
        if (prog < 1) p.setClipRect(QRectF(-8, -8, wr + 8, h + 16));
        // 6-9. the kept layer
        p.drawImage(QPointF(0, 0), _layer);
        // 10. dots (the day's stems are in the layer)
        const bool day = chart.period == ChartPeriod::day;
        // The limit counts the chart's points before thinning. A day chart shows its dots whatever
        // their number.
        if (day || int(pts.size()) <= st.denseDots) {
            const qreal dpr = p.device()->devicePixelRatioF();
            const QPixmap dot = dotSprite(day, false, dpr);
            const double half = std::ceil(2 * (day ? 5.5 : 4.5) + 2) / 2.0;
            QPixmap ring;
            // The sprite's edges are already smooth and toPoint() places it at whole pixels, so
            // smoothing is off while stamping.
            p.setRenderHint(QPainter::Antialiasing, false);
            for (size_t k = 0; k < _idx.size(); ++k) {
                const QPointF q = _pos[k];
                if (q.x() > wr) continue;
                const bool daily = pts[_idx[k]].daily;
                // The ring sprite is made when the first daily point turns up, as many charts have
                // none.
                if (daily && ring.isNull()) ring = dotSprite(day, true, dpr);
                p.drawPixmap((q - QPointF(half, half)).toPoint(), daily ? ring : dot);
            }
            p.setRenderHint(QPainter::Antialiasing);
        }
        // 11. head glow
        p.restore();
        QPointF head = _pos.back();
        if (prog < 1) {
            // During the reveal the head moves smoothly in x but takes its height from the last
            // point already passed, or from the first point if none is. It stops at the last point
            // even when the plot goes on to the right.
            double y = _pos.front().y();
            for (const QPointF& q : _pos)
                if (q.x() <= wr) y = q.y();
            head = QPointF(std::min(_pos.back().x(), wr), y);
        }
        // The glow swells to 1.7 times its radius halfway through and is back to normal at the
        // end, so it doesn't jump when the reveal finishes.
        const qreal r = prog < 1 ? st.glowRadius * (1 + 0.7 * std::sin(M_PI * prog)) : st.glowRadius;
        QRadialGradient glow(head, r);
        glow.setColorAt(0, graphAlpha(st.accent, 0.45));
        glow.setColorAt(0.45, graphAlpha(st.accent, 0.14));
        glow.setColorAt(1, graphAlpha(st.accent, 0.0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(head, r, r);
        p.setBrush(QColor(Qt::white));
        p.drawEllipse(head, 3, 3);
    }

    void mark(QPainter& p, const ChartGeom& geom, const ChartMark& m) const {
        const SkinStoryStyle& st = skinStoryStyle();
        const QRgb rgb = m.own ? st.ownAsk : st.rivalAsk;
        const double y = geom.y(m.value), w = geom.size.width();
        p.setPen(QPen(graphAlpha(rgb, 0.45), 1));
        // Dashes of 4 pixels with gaps of 5, the last one cut at the right edge.
        for (double x = 0; x < w; x += 9) p.drawLine(QPointF(x, y), QPointF(std::min(x + 4, w), y));
        const QFont f = graphFont(10, 700);
        const QFontMetricsF fm(f);
        const double tw = fm.horizontalAdvance(m.text);
        const double th = fm.height();
        // The label starts at 64 if it fits, otherwise as far right as it can, but not left of 2.
        // On a width of 400, a text of 100 starts at 64, one of 380 at 18 and one of 500 at 2.
        const double left = std::min(64.0, std::max(2.0, w - tw - 2));
        p.setFont(f);
        p.setPen(graphAlpha(rgb, 0.90));
        p.drawText(QRectF(left, y - th - 1, tw + 2, th), Qt::AlignLeft | Qt::AlignTop, m.text);
    }

    SalesChartGraph* _g;
    QImage _layer;
    // Made with the layer and reused by render(), so labels and marks use the same scale as the
    // kept line.
    ChartGeom _geom;
    std::vector<QPointF> _pos;  // the drawn points, thinned, in x order
    std::vector<size_t> _idx;   // each drawn point's index in the graph's points
    QPixmap _cache;
    // Both flags start set, so the first paint builds the layer and the frame.
    bool _layerDirty = true;
    bool _dirty = true;
    bool _rich = true;
};

class SalesChartGraph::Cursor final : public QWidget {
public:
    explicit Cursor(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }
    void place(QPointF at) {
        // Only the strips of the old and the new cursor are repainted.
        update(strip(_at));
        _at = at;
        update(strip(_at));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const SkinStoryStyle& st = skinStoryStyle();
        SmoothPainter p(this);
        // In bands, as blitBanded does.
        const QColor line = graphAlpha(st.cursorLine, 0.28);
        for (int y = 0; y < height(); y += st.blitBand)
            p.fillRect(QRectF(_at.x() - 0.5, y, 1, std::min(st.blitBand, height() - y)), line);
        p.setPen(Qt::NoPen);
        p.setBrush(graphAlpha(st.accent, 0.22));
        p.drawEllipse(_at, 9, 9);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(Qt::white), 1.6));
        p.drawEllipse(_at, 4.2, 4.2);
    }

private:
    // Eleven pixels to each side cover the disc of radius 9 with room for its soft edge. A larger
    // disc in paintEvent needs a wider strip, or moving would leave traces behind.
    [[nodiscard]] QRect strip(QPointF at) const {
        return QRectF(at.x() - 11, 0, 22, height()).toAlignedRect() | QRectF(at.x() - 11, at.y() - 11, 22, 22).toAlignedRect();
    }
    QPointF _at;
};

class SalesChartGraph::Tip final : public QWidget {
public:
    explicit Tip(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(QStringLiteral("sales-chart-tip"));
    }
    // Hides QWidget::show, which is why the base version is called by its full name below.
    void show(QString header, QStringList lines) {
        _header = std::move(header);
        _lines = std::move(lines);
        // Padding, header and first line make 48, and each further line adds 15: three lines give
        // 78. chartTipPlace relies on nearly the same sum.
        resize(int(skinStoryStyle().tipWidth), 16 + 14 + 18 + 15 * std::max<int>(0, int(_lines.size()) - 1));
        QWidget::show();
        update();
    }
    [[nodiscard]] QString header() const { return _header; }
    [[nodiscard]] QStringList lines() const { return _lines; }

protected:
    void paintEvent(QPaintEvent*) override {
        const SkinStoryStyle& st = skinStoryStyle();
        SmoothPainter p(this);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(st.tipFill));
        p.drawRoundedRect(QRectF(rect()), 10, 10);
        const double inner = width() - 20;
        double y = 8;
        // Draws one line, shortened with an ellipsis if too wide, and moves y down for the next;
        // the calls must therefore come in reading order.
        auto text = [&](const QString& t, const QFont& f, QRgb c) {
            const QFontMetricsF fm(f);
            p.setFont(f);
            p.setPen(QColor::fromRgba(c));
            p.drawText(QRectF(10, y, inner, fm.height()), Qt::AlignLeft | Qt::AlignTop,
                       fm.elidedText(t, Qt::ElideRight, inner));
            y += fm.height() + 1;
        };
        text(_header, graphFont(11, 400), st.muted);
        for (int i = 0; i < _lines.size(); ++i)
            i == 0 ? text(_lines[i], graphFont(13.5, 800), st.light) : text(_lines[i], graphFont(11.5, 500), st.muted);
    }

private:
    QString _header;
    QStringList _lines;
};

namespace {
class ChartTimeRow final : public QWidget {
public:
    explicit ChartTimeRow(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }
    // Assigning this doesn't repaint, so setChart calls update() itself.
    QStringList labels;

protected:
    void paintEvent(QPaintEvent*) override {
        const SkinStoryStyle& st = skinStoryStyle();
        QPainter p(this);
        const double cell = width() / 3.0;
        // Left, centred and right alignment put the labels under the start, middle and end of the
        // plot. The last one, the present, is bold and in the accent colour.
        const Qt::Alignment al[3] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
        for (int i = 0; i < std::min<int>(3, int(labels.size())); ++i) {
            const QFont f = graphFont(10.5, i == 2 ? 700 : 400);
            const QFontMetricsF fm(f);
            p.setFont(f);
            p.setPen(QColor::fromRgba(i == 2 ? st.accent : st.muted));
            p.drawText(QRectF(cell * i, 0, cell, height()), al[i] | Qt::AlignVCenter,
                       fm.elidedText(labels[i], Qt::ElideRight, cell));
        }
    }
};
}  // namespace

SalesChartGraph::SalesChartGraph(std::shared_ptr<const SalesChart> chart, qreal plotHeight, QWidget* parent)
    : QWidget(parent), _chart(chart ? std::move(chart) : std::make_shared<const SalesChart>()), _plotHeight(plotHeight) {
    // The null chart was replaced by an empty one above, so _chart can be read here and everywhere
    // else without a check.
    takePoints();
    _run = new PacedAnimation(skinStoryStyle().revealMs, this);
    // Later children lie above earlier ones: the cursor must be made after the plot, and the tip
    // after both.
    _plot = new Plot(this);
    _cursorLayer = new Cursor(this);
    _cursorLayer->hide();
    auto* row = new ChartTimeRow(this);
    row->labels = chartTimeLabels(*_chart);
    _labels = row;
    _tip = new Tip(this);
    _tip->hide();
    connect(_run, &PacedAnimation::tick, _plot, &Plot::invalidate);
    // The last frame is drawn again at the end of the run, so that it appears without the clip.
    connect(_run, &PacedAnimation::finished, _plot, &Plot::invalidate);
    // Without tracking, Qt reports moves while a button is held and the cursor would not follow a
    // hover.
    setMouseTracking(true);
    setMinimumHeight(int(std::ceil(plotHeight + skinStoryStyle().labelGap + skinStoryStyle().labelRow)));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layOut();
}

SalesChartGraph::~SalesChartGraph() = default;

void SalesChartGraph::setChart(std::shared_ptr<const SalesChart> chart) {
    // The same pointer is ignored too, so new data has to come as a new chart object, not as a
    // change to the old one.
    if (!chart || chart == _chart) return;
    _chart = std::move(chart);
    takePoints();
    // The cursor is an index into the old points and may mean another sale, or none, among the new
    // ones.
    _cursor.reset();
    _cursorLayer->hide();
    _tip->hide();
    static_cast<ChartTimeRow*>(_labels)->labels = chartTimeLabels(*_chart);
    _labels->update();
    _plot->invalidateLayer();
    // Clearing the flag lets strike() run the reveal again for the new chart.
    _struck = false;
    strike();
}

// Must follow each change of _chart: it refreshes the points and their times together and drops
// the kept scales made from the old ones.
void SalesChartGraph::takePoints() {
    _pts = chartPointsOf(*_chart);
    _scalesKept = false;
    _ms.clear();
    _ms.reserve(_pts.size());
    // An invalid time still takes a slot, as 0, to keep the indices in step; point() asks the
    // point itself whether its time is valid.
    for (const ChartPoint& c : _pts) _ms.push_back(c.at.isValid() ? c.at.toMSecsSinceEpoch() : 0);
}

qreal SalesChartGraph::progress() const { return _run->value(); }

QSize SalesChartGraph::sizeHint() const { return {320, minimumHeight()}; }

int SalesChartGraph::linePaints() const { return _plot->renders; }

QWidget* SalesChartGraph::tip() const { return _tip; }

void SalesChartGraph::layOut() {
    const SkinStoryStyle& st = skinStoryStyle();
    const int ph = int(std::lround(_plotHeight));
    _plot->setGeometry(0, 0, width(), ph);
    _cursorLayer->setGeometry(0, 0, width(), ph);
    _labels->setGeometry(0, ph + int(st.labelGap), width(), int(st.labelRow));
    _plot->invalidateLayer();
    if (_cursor && *_cursor < int(_pts.size())) {
        // Redo the cursor and tip for the new width.
        const int keep = *_cursor;
        // Cleared first because point() returns early when the index hasn't changed, and the tip
        // would stay at its old place. Just x matters for the choice, hence the 0 for y.
        _cursor.reset();
        point(QPointF(scales().xMs(_ms[size_t(keep)]), 0));
    }
}

void SalesChartGraph::resizeEvent(QResizeEvent*) { layOut(); }

// Returns a reference to a member that the next remake overwrites, so it shouldn't be held across
// a resize or a new chart.
const ChartGeom& SalesChartGraph::scales() {
    // The cursor asks on every move: made again only for another chart or width.
    if (!_scalesKept || _scalesWidth != width()) {
        _scales = ChartGeom::of(QSizeF(width(), _plotHeight), *_chart, _pts);
        _scalesWidth = width();
        _scalesKept = true;
    }
    return _scales;
}

void SalesChartGraph::point(QPointF at) {
    if (_pts.empty()) return;
    const ChartGeom& g = scales();
    // As nearestChartPoint, from the kept times: the cursor runs this on every mouse move.
    std::optional<int> i;
    double bestD = 0;
    for (int k = 0; k < int(_pts.size()); ++k) {
        // A point with an invalid time counts as standing at 0, as it does in ChartGeom::x.
        const double d = std::abs((_pts[size_t(k)].at.isValid() ? g.xMs(_ms[size_t(k)]) : 0.0) - at.x());
        if (!i || d < bestD) {
            i = k;
            bestD = d;
        }
    }
    // While the pointer stays nearest to the same point, nothing is moved or repainted.
    if (!i || i == _cursor) return;
    _cursor = i;
    const ChartPoint& c = _pts[size_t(*i)];
    const QPointF pos(g.xMs(_ms[size_t(*i)]), g.y(double(c.priceMinor)));
    _cursorLayer->place(pos);
    _cursorLayer->show();
    const QStringList lines = chartTipLines(*_chart, c);
    _tip->show(chartTipHeader(*_chart, c), lines);
    _tip->move(chartTipPlace(pos.x(), pos.y(), int(lines.size()), width()).toPoint());
    _tip->raise();
}

void SalesChartGraph::mouseMoveEvent(QMouseEvent* e) { point(e->position()); }

// A press points as well, so a tap without a hover before it also brings up the tip.
void SalesChartGraph::mousePressEvent(QMouseEvent* e) { point(e->position()); }

void SalesChartGraph::leaveEvent(QEvent*) {
    if (!_cursor) return;
    _cursor.reset();
    _cursorLayer->hide();
    _tip->hide();
}

// Runs at every showing, but the flag in strike() limits the reveal to once per chart.
void SalesChartGraph::showEvent(QShowEvent*) { strike(); }

void SalesChartGraph::strike() {
    if (_struck) return;
    // Set before the timer fires, so a second call in the meantime doesn't queue another run.
    // Having the graph as its context, the timer is dropped if the graph is destroyed first.
    _struck = true;
    // After the first frame, which shows the whole chart.
    QTimer::singleShot(0, this, [this] {
        if (!PacedAnimation::motionReduced()) _run->forward(0);
    });
}

}  // namespace quandrel
