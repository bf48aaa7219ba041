#pragma once
// Painting a paint event's region piece by piece.
#include <QPainter>
#include <QRect>
#include <QRegion>

namespace quandrel {

// Runs `draw` once per rectangle of a paint event's region, clipped to it. Under a clip of many
// rectangles the painter lays an image through a per-span mask, several times slower than under
// one rectangle; the pieces of a frame's region rarely number more than a few.
template <typename Draw>
void inRectsOf(QPainter& p, const QRegion& region, Draw draw) {
    if (region.rectCount() <= 1) {
        draw();
        return;
    }
    for (const QRect& r : region) {
        p.save();
        p.setClipRect(r, Qt::IntersectClip);
        draw();
        p.restore();
    }
}

}  // namespace quandrel
