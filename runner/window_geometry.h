#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>

namespace quandrel {

// The window's request in logical pixels (96 DPI).
inline constexpr int kLogicalDpi = 96;

// Origin and size scaled by dpi / 96, each truncated toward zero: at 144 DPI (10, 10) and
// 1280 by 720 become (15, 15) and 1920 by 1080.
[[nodiscard]] QRect scaledWindowRect(QPoint origin, QSize size, int dpi);

}  // namespace quandrel
