#include "window_geometry.h"

namespace quandrel {
namespace {
int scaled(int value, double scale) { return static_cast<int>(value * scale); }
}  // namespace

QRect scaledWindowRect(QPoint origin, QSize size, int dpi) {
    const double scale = dpi / static_cast<double>(kLogicalDpi);
    return {scaled(origin.x(), scale), scaled(origin.y(), scale), scaled(size.width(), scale),
            scaled(size.height(), scale)};
}

}  // namespace quandrel
