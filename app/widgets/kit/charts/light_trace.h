#pragma once
// The light trace: a running money total drawn as a soft glowing step line with a filled
// area, point markers and a pulsing head; new figures are revealed from where the old ones
// ended.
#include <QColor>
#include <QList>
#include <QPen>
#include <QPointF>
#include <QSizeF>
#include <QStringList>
#include <QWidget>

#include "widgets/kit/charts/trace_run.h"

class QPainter;

namespace quandrel {

class PacedAnimation;

// A pen with round caps and joins, as every trace is drawn.
[[nodiscard]] QPen roundPen(QColor colour, qreal width);

struct TraceFrame {
    qreal reveal = 1.0;         // the animation value, 1 at rest
    qreal startFraction = 1.0;  // the share of the width shown at once while revealing
    bool motion = true;         // glow strokes allowed
};

// The line's corners for a canvas: zero start, base vertex, corner and point vertices,
// closing vertex.
[[nodiscard]] QList<QPointF> traceVertices(const TraceRun& run, QSizeF canvas);
// The height of the last vertex at or left of x (the first vertex's when none is).
[[nodiscard]] qreal traceYAt(const QList<QPointF>& vertices, qreal x);
// The visible right edge for a frame.
[[nodiscard]] qreal traceRevealEdge(const TraceFrame& frame, qreal width);
void paintTrace(QPainter& p, QSizeF canvas, const TraceRun& run, const TraceFrame& frame);

class LightTrace final : public QWidget {
    Q_OBJECT
public:
    explicit LightTrace(TraceRun run, int chartHeight = 120, QStringList labels = {}, QWidget* parent = nullptr);

    // Same figures (by signature) change nothing; newer figures are revealed from where the
    // old line ended.
    void setRun(TraceRun run);
    [[nodiscard]] const TraceRun& run() const { return _run; }
    [[nodiscard]] const QStringList& labels() const { return _labels; }
    [[nodiscard]] bool isRevealing() const;
    [[nodiscard]] qreal startFraction() const { return _start; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    [[nodiscard]] int labelRowHeight() const;

    TraceRun _run;
    int _chartHeight;
    QStringList _labels;
    PacedAnimation* _anim;
    qreal _start = 1.0;
};

}  // namespace quandrel
