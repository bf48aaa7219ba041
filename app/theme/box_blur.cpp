#include "theme/box_blur.h"

#include <cmath>

#include <algorithm>
#include <vector>

namespace quandrel {

namespace {

// A pixel's channels as sums, for both kinds of image.
struct FourChannels {
    using Pixel = QRgb;
    int a = 0, r = 0, g = 0, b = 0;
    void add(Pixel c) { a += qAlpha(c), r += qRed(c), g += qGreen(c), b += qBlue(c); }
    void slide(Pixel in, Pixel out) {
        a += qAlpha(in) - qAlpha(out), r += qRed(in) - qRed(out), g += qGreen(in) - qGreen(out),
            b += qBlue(in) - qBlue(out);
    }
    [[nodiscard]] Pixel mean(const uchar* q) const {
        return qRgba(q[std::size_t(r)], q[std::size_t(g)], q[std::size_t(b)], q[std::size_t(a)]);
    }
};

struct OneChannel {
    using Pixel = uchar;
    int a = 0;
    void add(Pixel c) { a += c; }
    void slide(Pixel in, Pixel out) { a += int(in) - int(out); }
    [[nodiscard]] Pixel mean(const uchar* q) const { return q[std::size_t(a)]; }
};

template <typename Sums>
void blur(QImage& img, int radius) {
    using Pixel = typename Sums::Pixel;
    const int w = img.width(), h = img.height();
    const int span = 2 * radius + 1;
    // A window's channel sums never pass 255 × span: a table of their quotients replaces the
    // divisions.
    std::vector<uchar> quotient(std::size_t(255 * span + 1));
    for (std::size_t s = 0; s < quotient.size(); ++s) quotient[s] = uchar(int(s) / span);
    // One line at a time, copied between radius + 1 transparent pixels on each side, so the window
    // slides without a bounds check.
    std::vector<Pixel> buffer(std::size_t(std::max(w, h) + 2 * (radius + 1)));
    Pixel* line = buffer.data() + radius + 1;
    // Straight through the pixel memory: scanLine() per pixel checks for sharing every time.
    uchar* bits = img.bits();
    const qsizetype stride = img.bytesPerLine();
    auto pass = [&](bool horizontal) {
        const int outer = horizontal ? h : w, inner = horizontal ? w : h;
        const qsizetype step = horizontal ? qsizetype(sizeof(Pixel)) : stride;
        // Past the line's end the buffer reads as transparent, whatever a longer line left there.
        std::fill(buffer.begin(), buffer.end(), Pixel(0));
        for (int o = 0; o < outer; ++o) {
            uchar* first = horizontal ? bits + o * stride : bits + o * qsizetype(sizeof(Pixel));
            for (int i = 0; i < inner; ++i) line[i] = *reinterpret_cast<const Pixel*>(first + i * step);
            Sums sums;
            for (int i = 0; i <= radius; ++i) sums.add(line[i]);
            for (int i = 0; i < inner; ++i) {
                *reinterpret_cast<Pixel*>(first + i * step) = sums.mean(quotient.data());
                sums.slide(line[i + radius + 1], line[i - radius]);
            }
        }
    };
    for (int k = 0; k < 3; ++k) {
        pass(true);
        pass(false);
    }
}

}  // namespace

void boxBlur(QImage& img, int radius) {
    if (radius < 1 || img.isNull()) return;
    if (img.format() == QImage::Format_Alpha8) blur<OneChannel>(img, radius);
    else blur<FourChannels>(img, radius);
}

int boxRadiusForSigma(double sigma) { return int(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2)); }

}  // namespace quandrel
