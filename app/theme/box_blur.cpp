#include "theme/box_blur.h"

#include <algorithm>
#include <vector>

namespace quandrel {

void boxBlur(QImage& img, int radius) {
    if (radius < 1 || img.isNull()) return;
    const int w = img.width(), h = img.height();
    std::vector<QRgb> line(std::size_t(std::max(w, h)));
    // Straight through the pixel memory: scanLine() per pixel checks for sharing every time.
    uchar* bits = img.bits();
    const qsizetype stride = img.bytesPerLine();
    const int span = 2 * radius + 1;
    auto pass = [&](bool horizontal) {
        const int outer = horizontal ? h : w, inner = horizontal ? w : h;
        for (int o = 0; o < outer; ++o) {
            auto at = [&](int i) -> QRgb& {
                return horizontal ? reinterpret_cast<QRgb*>(bits + o * stride)[i]
                                  : reinterpret_cast<QRgb*>(bits + i * stride)[o];
            };
            for (int i = 0; i < inner; ++i) line[std::size_t(i)] = at(i);
            int sa = 0, sr = 0, sg = 0, sb = 0;
            auto add = [&](int i, int sign) {
                if (i < 0 || i >= inner) return;
                const QRgb c = line[std::size_t(i)];
                sa += sign * qAlpha(c);
                sr += sign * qRed(c);
                sg += sign * qGreen(c);
                sb += sign * qBlue(c);
            };
            for (int i = -radius; i <= radius; ++i) add(i, 1);
            for (int i = 0; i < inner; ++i) {
                at(i) = qRgba(sr / span, sg / span, sb / span, sa / span);
                add(i - radius, -1);
                add(i + radius + 1, 1);
            }
        }
    };
    for (int k = 0; k < 3; ++k) {
        pass(true);
        pass(false);
    }
}

}  // namespace quandrel
