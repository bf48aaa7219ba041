#include "theme/box_blur.h"

#include <cmath>

#include <algorithm>
#include <vector>

namespace quandrel {

void boxBlur(QImage& img, int radius) {
    if (radius < 1 || img.isNull()) return;
    const int w = img.width(), h = img.height();
    const int span = 2 * radius + 1;
    // A window's channel sums never pass 255 × span: a table of their quotients replaces four
    // divisions a pixel.
    std::vector<uchar> quotient(std::size_t(255 * span + 1));
    for (std::size_t s = 0; s < quotient.size(); ++s) quotient[s] = uchar(int(s) / span);
    // One line at a time, copied between radius + 1 transparent pixels on each side, so the window
    // slides without a bounds check.
    std::vector<QRgb> buffer(std::size_t(std::max(w, h) + 2 * (radius + 1)));
    QRgb* line = buffer.data() + radius + 1;
    // Straight through the pixel memory: scanLine() per pixel checks for sharing every time.
    uchar* bits = img.bits();
    const qsizetype stride = img.bytesPerLine();
    auto pass = [&](bool horizontal) {
        const int outer = horizontal ? h : w, inner = horizontal ? w : h;
        const qsizetype step = horizontal ? qsizetype(sizeof(QRgb)) : stride;
        // Past the line's end the buffer reads as transparent, whatever a longer line left there.
        std::fill(buffer.begin(), buffer.end(), 0);
        for (int o = 0; o < outer; ++o) {
            uchar* first = horizontal ? bits + o * stride : bits + o * qsizetype(sizeof(QRgb));
            for (int i = 0; i < inner; ++i) line[i] = *reinterpret_cast<const QRgb*>(first + i * step);
            int sa = 0, sr = 0, sg = 0, sb = 0;
            for (int i = 0; i <= radius; ++i) {
                const QRgb c = line[i];
                sa += qAlpha(c);
                sr += qRed(c);
                sg += qGreen(c);
                sb += qBlue(c);
            }
            for (int i = 0; i < inner; ++i) {
                *reinterpret_cast<QRgb*>(first + i * step) =
                    qRgba(quotient[std::size_t(sr)], quotient[std::size_t(sg)], quotient[std::size_t(sb)],
                          quotient[std::size_t(sa)]);
                const QRgb out = line[i - radius], in = line[i + radius + 1];
                sa += qAlpha(in) - qAlpha(out);
                sr += qRed(in) - qRed(out);
                sg += qGreen(in) - qGreen(out);
                sb += qBlue(in) - qBlue(out);
            }
        }
    };
    for (int k = 0; k < 3; ++k) {
        pass(true);
        pass(false);
    }
}

int boxRadiusForSigma(double sigma) { return int(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2)); }

}  // namespace quandrel
