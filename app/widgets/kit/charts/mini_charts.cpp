/*
 * Paints small figures as layered light strokes: a wide faint one, a narrow solid one on top and
 * bright dots at the ends. The free painters do all the drawing and save and restore the painter,
 * while the widgets hold a value and a colour and hand them over at paint time. The colour is
 * passed through the current theme at each paint, so the stored one stays as the caller gave it.
 */
#include "widgets/kit/charts/mini_charts.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "theme/app_theme.h"
#include "widgets/kit/charts/light_trace.h"

namespace quandrel {
namespace {

// Leaves the painter without a pen, so a caller that draws lines afterwards must set one again, as
// the bar loop does.
void dot(QPainter& p, QPointF at, qreal r, QColor c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(at, r, r);
}

const QColor kWhite(Qt::white);
}  // namespace

void paintMiniTrace(QPainter& p, QSizeF canvas, const QList<qreal>& values, QColor color, MiniTraceKind kind) {
    const qreal w = canvas.width(), h = canvas.height();
    if (values.isEmpty() || w <= 0 || h <= 0) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    const int n = int(values.size());
    if (kind == MiniTraceKind::line) {
        // One value makes no line, and the x step below divides by n - 1.
        if (n < 2) {
            p.restore();
            return;
        }
        const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
        // A flat series would divide by zero; with a range of 1 it runs along the bottom instead.
        const qreal range = *hi - *lo == 0 ? 1 : *hi - *lo;
        // Keeps one pixel free at top and bottom: at h 14 the lowest value lies at 13 and the
        // highest at 1.
        const auto y = [&](qreal v) { return h - 1 - (h - 2) * (v - *lo) / range; };
        QPainterPath line(QPointF(0, y(values[0])));
        for (int i = 1; i < n; ++i) line.lineTo(w * i / (n - 1), y(values[i]));
        p.strokePath(line, roundPen(withOpacity(color, 0.18), 4.0));
        p.strokePath(line, roundPen(color, 1.5));
        p.strokePath(line, roundPen(withOpacity(kWhite, 0.8), 0.5));
        const QPointF end(w, y(values.last()));
        dot(p, end, 3.2, withOpacity(color, 0.35));
        dot(p, end, 1.4, kWhite);
    } else {
        // Bars are measured against the largest value. When none is above zero, the scale of 1
        // avoids a division by zero and they all become stubs.
        qreal mx = std::max(0.0, *std::max_element(values.begin(), values.end()));
        if (mx == 0) mx = 1;
        for (int i = 0; i < n; ++i) {
            // Each bar stands in the middle of its slot: four bars on a width of 40 stand at 5,
            // 15, 25 and 35.
            const qreal x = w / n * (i + 0.5);
            // Even a zero or negative value shows a stub.
            const qreal top = h - h * std::clamp(values[i] / mx, 0.08, 1.0);
            p.setPen(roundPen(withOpacity(color, 0.22), 4.0));
            p.drawLine(QPointF(x, h), QPointF(x, top));
            p.setPen(roundPen(color, 1.6));
            p.drawLine(QPointF(x, h), QPointF(x, top));
            dot(p, QPointF(x, top), 1.1, kWhite);
        }
    }
    p.restore();
}

void paintSlopeLight(QPainter& p, QSizeF canvas, qreal value, QColor color) {
    const qreal w = canvas.width(), h = canvas.height();
    if (w <= 0 || h <= 0) return;
    // An infinite or undefined value is drawn level. A value of 20 gives 0.5, which at h 20 puts
    // the left end at y 14 and the right end at y 6, a rising stroke.
    const qreal s = std::isfinite(value) ? std::clamp(value / 40, -1.0, 1.0) : 0.0;
    const QPointF a(3, h / 2 + s * 0.4 * h), b(w - 3, h / 2 - s * 0.4 * h);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(roundPen(withOpacity(color, 0.16), 5.0));
    p.drawLine(a, b);
    p.setPen(roundPen(color, 1.6));
    p.drawLine(a, b);
    dot(p, a, 2.2, AppTheme::current().shown(tone::blue));
    dot(p, b, 2.6, kWhite);
    p.restore();
}

void paintLightBar(QPainter& p, QSizeF canvas, qreal value, QColor color) {
    const qreal w = canvas.width(), h = canvas.height();
    if (w <= 0 || h <= 0) return;
    // An infinite or undefined share is drawn like zero.
    const qreal v = std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0;
    const qreal y = h / 2;
    const auto& t = AppTheme::current();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QColor track = withOpacity(t.isDark ? kWhite : t.role(t.onSurface), 0.06);
    p.setPen(roundPen(track, 1));
    p.drawLine(QPointF(3, y), QPointF(w - 3, y));
    // The end never falls below x 6, so a share of zero still shows a short stub from 3 to 6. At
    // width 103 a share of 0.5 ends at 50.
    const QPointF end(std::max(v * (w - 3), 6.0), y);
    p.setPen(roundPen(withOpacity(color, 0.16), 6));
    p.drawLine(QPointF(3, y), end);
    p.setPen(roundPen(color, 2));
    p.drawLine(QPointF(3, y), end);
    dot(p, end, 2.4, kWhite);
    p.restore();
}

MiniTrace::MiniTrace(QList<qreal> values, QColor color, MiniTraceKind kind, bool compact, QWidget* parent)
    : QWidget(parent), _values(std::move(values)), _color(color), _kind(kind) {
    if (compact) setFixedSize(46, 12);
    else setFixedSize(58, 14);
}

void MiniTrace::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintMiniTrace(p, size(), _values, AppTheme::current().shown(_color), _kind);
}

SlopeLight::SlopeLight(qreal value, QColor color, int width, QWidget* parent)
    : QWidget(parent), _value(value), _color(color) {
    setFixedSize(width, 20);
}

void SlopeLight::setValue(qreal value) {
    if (value == _value) return;
    _value = value;
    update();
}

void SlopeLight::setColor(QColor color) {
    if (color == _color) return;
    _color = color;
    update();
}

void SlopeLight::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintSlopeLight(p, size(), _value, AppTheme::current().shown(_color));
}

LightBar::LightBar(qreal value, QColor color, int height, QWidget* parent)
    : QWidget(parent), _value(value), _color(color) {
    setFixedHeight(height);
    // At this width the track runs from 3 to 9, which still holds the shortest bar.
    setMinimumWidth(12);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void LightBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintLightBar(p, size(), _value, AppTheme::current().shown(_color));
}

}  // namespace quandrel
