#pragma once
// Large fills painted in bands of rows. Qt hands a fill of about a hundred spans or more to its GUI
// thread pool; the first such fill of a process starts that pool, which costs the window's first
// frame many times what the fill itself does. Bands small enough stay on the painting thread, and
// every pixel comes out as one fill would give it.
#include <QBrush>
#include <QPaintDevice>
#include <QPainter>
#include <QRectF>
#include <algorithm>
#include <cmath>

namespace quandrel {

// Band edges must fall on whole device rows, or translucent fills would meet in seams.
inline bool bandsFallOnRows(const QPainter& p, qreal top) {
    return top == std::floor(top) && p.transform().isIdentity() && !p.hasClipping() && p.device() != nullptr &&
           p.device()->devicePixelRatio() == 1.0;
}

// Rectangles: one span a row, so bands of 64 rows.
inline void fillInBands(QPainter& p, const QRectF& area, const QBrush& brush) {
    constexpr qreal kBandRows = 64;
    if (!bandsFallOnRows(p, area.top())) {
        p.fillRect(area, brush);
        return;
    }
    for (qreal y = area.top(); y < area.bottom(); y += kBandRows)
        p.fillRect(QRectF(area.left(), y, area.width(), std::min(kBandRows, area.bottom() - y)), brush);
}

// Antialiased shapes give several spans a row: `draw` runs once per band of 24 rows of `area`,
// clipped to it.
template <typename Draw>
void drawInBands(QPainter& p, const QRect& area, Draw&& draw) {
    constexpr int kBandRows = 24;
    if (!bandsFallOnRows(p, area.top())) {
        draw();
        return;
    }
    for (int y = area.top(); y <= area.bottom(); y += kBandRows) {
        p.save();
        p.setClipRect(QRect(area.left(), y, area.width(), std::min(kBandRows, area.bottom() + 1 - y)));
        draw();
        p.restore();
    }
}

}  // namespace quandrel
