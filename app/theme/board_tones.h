#pragma once
// The tones that carry meaning on the trading boards (buying, skins): gain, loss and the marks.
#include <QRgb>

namespace quandrel::boardTones {

inline constexpr QRgb kGreen = 0xFF45E89A;
inline constexpr QRgb kRed = 0xFFFF4F73;
inline constexpr QRgb kCyan = 0xFF2EE6F0;
inline constexpr QRgb kYellow = 0xFFF2E35C;
inline constexpr QRgb kViolet = 0xFF9D7BFF;
inline constexpr QRgb kGrey = 0xFFA3B0C2;

}  // namespace quandrel::boardTones
