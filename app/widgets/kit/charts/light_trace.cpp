/*
 * Turns a running money total into a glowing line that is uncovered from left to right. The free
 * functions map a run onto the canvas: one scale for heights and one list of x positions feed the
 * vertices, which then drive the curve, the filled area and the head. The widget owns the run and
 * the animation, whose ticks request repaints, and each paint rebuilds the geometry from the run
 * and the current size. Setting a run decides whether the line is simply redrawn or revealed, and
 * from which share of the width.
 */
#include "widgets/kit/charts/light_trace.h"

#include <QEasingCurve>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "platform/paced_animation.h"
#include "platform/frame_governor.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"

namespace quandrel {
namespace {
// Maps an amount to a height, leaving 12 pixels above the highest value and 6 below the lowest.
// With h 120, shift 0 and span 1000, an amount of 0 lands at 114 and 1000 at 12.
struct Scale {
    qreal shift, span, h;
    [[nodiscard]] qreal y(qreal v) const { return (h - 6) - (v + shift) / span * (h - 18); }
};

// Zero is kept inside the range even when every total lies on one side of it, so the zero hairline
// stays on the canvas. Totals from -300 to 500 give shift 300 and span 800. The floor of 1 for the
// top keeps the span above zero for a run of nothing but zeros.
Scale scaleOf(const TraceRun& run, qreal h) {
    qint64 top = std::max<qint64>(0, run.baseMinor), bottom = std::min<qint64>(0, run.baseMinor);
    for (const auto& pt : run.points) {
        top = std::max(top, pt.totalMinor);
        bottom = std::min(bottom, pt.totalMinor);
    }
    const qreal shift = -qreal(bottom);
    return {shift, qreal(std::max<qint64>(top, 1)) + shift, h};
}

// The x of each point: a local time's offset from the epoch is the costly part, so each time
// is read once per call.
QList<qreal> pointXs(const TraceRun& run, qreal w) {
    const qint64 from = run.from.toMSecsSinceEpoch();
    // At least one millisecond, so an empty or reversed window cannot divide by zero; times
    // outside the window are clamped to its edges below.
    const qreal span = qreal(std::max<qint64>(1, run.to.toMSecsSinceEpoch() - from));
    QList<qreal> xs;
    xs.reserve(run.points.size());
    for (const auto& pt : run.points) xs.append(std::clamp(qreal(pt.at.toMSecsSinceEpoch() - from) / span, 0.0, 1.0) * w);
    return xs;
}

// The colour follows the sign of the final total, not of the latest step, and a total of zero
// counts as green.
QColor toneOf(const TraceRun& run) { return QColor::fromRgba(run.lastMinor() < 0 ? tone::red : tone::green); }

}  // namespace

QPen roundPen(QColor c, qreal width) {
    QPen pen(c, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// The x values must never fall from one vertex to the next, since traceYAt searches on that order.
// With width 300, no base and one point at x 100, the vertices sit at x 0, 94, 100 and 300: flat,
// a six-pixel rise, then flat to the edge.
QList<QPointF> traceVertices(const TraceRun& run, QSizeF canvas) {
    const qreal w = canvas.width();
    const Scale sc = scaleOf(run, canvas.height());
    const QList<qreal> xs = pointXs(run, w);
    QList<QPointF> v;
    v.append({0, sc.y(0)});
    if (run.baseMinor != 0) {
        // Without points the base level is reached at the right edge; otherwise it is reached
        // where the first point's rise begins.
        const qreal x = run.points.isEmpty() ? w : std::max(0.0, xs.first() - 6);
        v.append({x, sc.y(qreal(run.baseMinor))});
    }
    for (qsizetype i = 0; i < run.points.size(); ++i) {
        const auto& pt = run.points[i];
        const QPointF prev = v.last();
        const qreal px = xs[i];
        // Points closer than six pixels would put this corner left of the previous vertex, so it
        // stops at that vertex's x.
        v.append({std::max(prev.x(), px - 6), prev.y()});
        v.append({px, sc.y(qreal(pt.totalMinor))});
    }
    v.append({w, v.last().y()});
    return v;
}

// Searching from the right makes the later vertex win when several share an x.
qreal traceYAt(const QList<QPointF>& vertices, qreal x) {
    for (auto it = vertices.crbegin(); it != vertices.crend(); ++it)
        if (it->x() <= x) return it->y();
    return vertices.isEmpty() ? 0 : vertices.first().y();
}

qreal traceRevealEdge(const TraceFrame& f, qreal width) {
    if (f.reveal >= 1) return width;
    const qreal e = QEasingCurve(QEasingCurve::OutCubic).valueForProgress(std::clamp(f.reveal, 0.0, 1.0));
    return (f.startFraction + (1 - f.startFraction) * e) * width;
}

void paintTrace(QPainter& p, QSizeF canvas, const TraceRun& run, const TraceFrame& f) {
    const qreal w = canvas.width(), h = canvas.height();
    if (w <= 0 || h <= 0) return;
    const auto& theme = AppTheme::current();
    const QColor toneColor = theme.shown(toneOf(run));
    const Scale sc = scaleOf(run, h);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);

    // Hairlines: white on the dark look, the text colour on the light one.
    const QColor hair = withOpacity(theme.isDark ? QColor(Qt::white) : theme.role(theme.onSurface), 0.05);
    p.setPen(QPen(hair, 1));
    for (qreal gx : {w / 4, w / 2, 3 * w / 4}) p.drawLine(QPointF(gx, 0), QPointF(gx, h));
    p.drawLine(QPointF(0, sc.y(0)), QPointF(w, sc.y(0)));

    const QList<QPointF> v = traceVertices(run, canvas);
    const bool hasBase = run.baseMinor != 0;
    // With a base, the curve starts at the base vertex and the stretch from zero is drawn apart as
    // a faint straight line. The zero start and the closing vertex are there for every run, so
    // both v[first] and a vertex after it exist.
    const int first = hasBase ? 1 : 0;
    QPainterPath trace(v[first]);
    for (int i = first + 1; i < v.size(); ++i) {
        const QPointF a = v[i - 1], b = v[i];
        const qreal mx = (a.x() + b.x()) / 2;
        // Both control points sit at the middle x, each at the height of its own end, so the curve
        // leaves and arrives level and flat stretches stay straight.
        trace.cubicTo(QPointF(mx, a.y()), QPointF(mx, b.y()), b);
    }

    const qreal c = traceRevealEdge(f, w);
    // The margin of 8 on the left, top and bottom keeps the wide strokes and their round caps from
    // being cut there; the right side is the reveal edge.
    if (f.reveal < 1) p.setClipRect(QRectF(QPointF(-8, -8), QPointF(c, h + 8)));

    QPainterPath area = trace;
    area.lineTo(w, h);
    area.lineTo(v[first].x(), h);
    area.closeSubpath();
    QLinearGradient fill(0, 0, 0, h);
    fill.setColorAt(0, withOpacity(toneColor, 0.15));
    fill.setColorAt(1, withOpacity(toneColor, 0));
    p.fillPath(area, fill);

    p.setBrush(Qt::NoBrush);
    if (hasBase) {
        p.setPen(roundPen(withOpacity(toneColor, 0.35), 1.2));
        p.drawLine(v[0], v[1]);
    }
    if (f.motion) {
        p.strokePath(trace, roundPen(withOpacity(toneColor, 0.10), 7.0));
        p.strokePath(trace, roundPen(withOpacity(toneColor, 0.26), 3.4));
    }
    p.strokePath(trace, roundPen(toneColor, 1.7));
    p.strokePath(trace, roundPen(withOpacity(QColor(Qt::white), 0.85), 0.6));

    if (run.showPoints) {
        p.setPen(Qt::NoPen);
        const QList<qreal> xs = pointXs(run, w);
        for (qsizetype i = 0; i < run.points.size(); ++i) {
            const auto& pt = run.points[i];
            const qreal px = xs[i];
            // Markers whose centre is beyond the reveal edge wait for a later frame.
            if (px > c) continue;
            const QPointF at(px, sc.y(qreal(pt.totalMinor)));
            const QColor dot = theme.shown(pt.stepMinor < 0 ? tone::red : tone::green);
            p.setPen(QPen(withOpacity(dot, 0.20), 1));
            p.drawLine(QPointF(px, h), at);
            p.setPen(Qt::NoPen);
            p.setBrush(withOpacity(dot, 0.24));
            p.drawEllipse(at, 6, 6);
            p.setBrush(Qt::white);
            p.drawEllipse(at, 2.4, 2.4);
        }
    }

    // The head sits on the reveal edge, so the clip has to go first or half of its halo would be
    // cut off.
    p.setClipping(false);
    const QPointF head(std::min(c, w - 2), traceYAt(v, c));
    // The halo swells and shrinks once per reveal: radius 24 at the start, 40.8 at reveal 0.5, and
    // 24 again at the end.
    const qreal factor = f.reveal < 1 ? 1 + 0.7 * std::sin(f.reveal * std::numbers::pi) : 1;
    const qreal radius = 24 * factor;
    QRadialGradient halo(head, radius);
    halo.setColorAt(0, withOpacity(toneColor, 0.5));
    halo.setColorAt(0.45, withOpacity(toneColor, 0.16));
    halo.setColorAt(1, withOpacity(toneColor, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(head, radius, radius);
    p.setBrush(Qt::white);
    p.drawEllipse(head, 3.2, 3.2);
    p.restore();
}

LightTrace::LightTrace(TraceRun run, int chartHeight, QStringList labels, QWidget* parent)
    : QWidget(parent), _run(std::move(run)), _chartHeight(chartHeight), _labels(std::move(labels)),
      _anim(new PacedAnimation(600, this)) {
    // Its own repaint area: the reveal repaints this view only.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(_chartHeight + labelRowHeight());
    connect(_anim, &PacedAnimation::tick, this, qOverload<>(&QWidget::update));
}

// Measured in the bold weight used for the last label, plus the gap of 4 that paintEvent leaves
// above the row.
int LightTrace::labelRowHeight() const {
    if (_labels.isEmpty()) return 0;
    return 4 + int(std::ceil(QFontMetricsF(AppTheme::textFont(textSize::mini, 700)).height()));
}

bool LightTrace::isRevealing() const { return _anim->isRunning(); }

QSize LightTrace::sizeHint() const { return {320, _chartHeight + labelRowHeight()}; }
QSize LightTrace::minimumSizeHint() const { return {40, _chartHeight + labelRowHeight()}; }

// With an equal signature the run is still stored, because its window may have moved; that shifts
// the line and needs a repaint, but no reveal. Otherwise the new line is revealed, unless motion
// is reduced or the old run had no points to continue from.
void LightTrace::setRun(TraceRun run) {
    if (run.signature() == _run.signature()) {
        const bool windowMoved = run.from != _run.from || run.to != _run.to;
        _run = std::move(run);
        if (windowMoved) update();
        return;
    }
    const TraceRun old = std::exchange(_run, std::move(run));
    update();
    if (PacedAnimation::motionReduced() || old.points.isEmpty()) return;
    const qint64 len = _run.from.msecsTo(_run.to);
    // Where the old run's last point falls in the new window: four hours into a ten-hour window
    // gives 0.4, so that much of the line shows at once. A window without length starts from the
    // left edge.
    _start = len < 1 ? 0.0
                     : std::clamp(qreal(_run.from.msecsTo(old.points.last().at)) / qreal(len), 0.0, 1.0);
    _anim->forward(0);
}

void LightTrace::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QSizeF chart(width(), _chartHeight);
    paintTrace(p, chart, _run, {_anim->value(), _start, FrameGovernor::level() < 2});
    if (_labels.isEmpty()) return;
    const auto& t = AppTheme::current();
    const int n = int(_labels.size());
    const qreal cell = qreal(width()) / n;
    const qreal top = _chartHeight + 4;
    const qreal rowH = height() - top;
    for (int i = 0; i < n; ++i) {
        const bool last = i == n - 1;
        p.setFont(AppTheme::textFont(textSize::mini, last ? 700 : 400));
        p.setPen(last ? t.shown(tone::cyan) : t.shown(tone::muted));
        // The outer labels align with the chart's edges and the others are centred in their cells;
        // a single label counts as the last and goes right.
        const Qt::Alignment a = i == 0 && n > 1 ? Qt::AlignLeft : last ? Qt::AlignRight : Qt::AlignHCenter;
        const QRectF box(i * cell, top, cell, rowH);
        p.save();
        // Text too wide for its cell is cut here, so it cannot run into its neighbour.
        p.setClipRect(box);
        p.drawText(box, a | Qt::AlignTop | Qt::TextSingleLine, _labels[i]);
        p.restore();
    }
}

}  // namespace quandrel
