#pragma once
// A picture painted once and then kept (a cache entry, a widget's baked layer). The raster
// engine that painted an image stays with the image's pixels, together with the path, span and
// stroke buffers it grew (a few hundred KB after stroking curves), for as long as the image
// lives; the copy kept holds the pixels alone. Pictures painted again on every frame keep
// their engine instead: making it anew each time costs more than it holds.
#include <QImage>
#include <QPixmap>
#include <QRect>

namespace quandrel {

// The painter on `painted` must have ended.
[[nodiscard]] inline QImage keptPicture(const QImage& painted) { return painted.copy(); }
[[nodiscard]] inline QPixmap keptPicture(const QPixmap& painted) { return painted.copy(); }

// The smallest rectangle of pixels that are not fully transparent, in pixels (empty when every
// one is); the whole picture for a format without alpha. Cut to it, a picture drawn unscaled
// puts the same pixels on screen with fewer kept.
[[nodiscard]] QRect inkBounds(const QImage& image);

}  // namespace quandrel
