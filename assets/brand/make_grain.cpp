// Draws the backdrop's grain, grain.png (128 × 128): a tile of faint light and dark flecks laid
// over the whole backdrop picture. Every pixel is drawn on its own from a fixed hash, so the tile
// repeats without a seam and comes out the same on every run. Rebuild it after a change:
//   g++ -std=c++20 -fPIC make_grain.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/make_grain
//   /tmp/make_grain grain.png
#include <QImage>
#include <QString>
#include <cstdint>

namespace {
// A 32-bit integer hash (lowbias32): neighbouring pixels get unrelated values.
std::uint32_t mix(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
}
}  // namespace

int main(int argc, char** argv) {
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("grain.png");
    constexpr int side = 128;
    // The strongest fleck: light ones up to 7 % over the picture, dark ones up to 10 %.
    constexpr double lightest = 0.07;
    constexpr double darkest = 0.10;
    QImage image(side, side, QImage::Format_ARGB32);
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < side; ++x) {
            const double v = double(mix(std::uint32_t(y * side + x) * 2654435761u + 1958u)) / 4294967296.0;
            // Most pixels stay nearly clear: the fleck's strength grows with the square of its
            // distance from the middle value.
            const double n = (v - 0.5) * 2;
            const double strength = n * n;
            if (n >= 0)
                line[x] = qRgba(255, 255, 255, int(strength * lightest * 255 + 0.5));
            else
                line[x] = qRgba(0, 0, 0, int(strength * darkest * 255 + 0.5));
        }
    }
    return image.save(out) ? 0 : 1;
}
