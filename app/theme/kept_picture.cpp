/*
 * Finds the box around an image's visible pixels by scanning each row inward from both ends.
 */
#include "theme/kept_picture.h"

#include <algorithm>

namespace quandrel {

QRect inkBounds(const QImage& image) {
    if (image.isNull()) return {};
    const QImage::Format format = image.format();
    if (format != QImage::Format_ARGB32_Premultiplied && format != QImage::Format_ARGB32) {
        if (!image.hasAlphaChannel()) return image.rect();
        // The converted copy passes the format check, so this recursion goes one level deep.
        return inkBounds(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    const int w = image.width(), h = image.height();
    int left = w, right = -1, top = -1, bottom = -1;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int first = 0;
        while (first < w && qAlpha(row[first]) == 0) ++first;
        if (first == w) continue;
        // Needs no bound: the scan from the left has already found a visible pixel.
        int last = w - 1;
        while (qAlpha(row[last]) == 0) --last;
        if (top < 0) top = y;
        bottom = y;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    if (top < 0) return {};
    // Both corners are inclusive: left 2 and right 5 give a width of 4.
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace quandrel
