#pragma once
// Painting a paint event's region piece by piece, and a fill a few rows at a time.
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

// Runs `draw` once per band of `rows` rows of `deviceRows` (device pixels), clipped to the band.
// The toolkit hands a batch of about 96 spans or more to its fill threads and waits for them,
// which costs more than a small fill itself; a band stays under that, and the clip leaves every
// pixel as the whole draw sets it.
template <typename Draw>
void inDeviceBands(QPainter& p, QRect deviceRows, int rows, Draw draw) {
    const QTransform toLogical = p.deviceTransform().inverted();
    for (int y = deviceRows.top(); y <= deviceRows.bottom(); y += rows) {
        p.save();
        p.setClipRect(toLogical.mapRect(QRectF(deviceRows.left(), y, deviceRows.width(), rows)), Qt::IntersectClip);
        draw();
        p.restore();
    }
}

}  // namespace quandrel
