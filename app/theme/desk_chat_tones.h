#pragma once
// The conversation on the desk is always drawn dark, over the backdrop, whatever the app's look.
#include <QRgb>

namespace quandrel::deskTone {

inline constexpr QRgb text = 0xFFE8F0FA;      // lines and titles
inline constexpr QRgb muted = 0xFFA3B0C2;     // said lines, hints
inline constexpr QRgb card = 0xD90B111A;      // an answer card over the backdrop
inline constexpr QRgb asked = 0xE61A2333;     // the user's question bubble
inline constexpr QRgb input = 0xF00B111A;     // the ask field's fill
inline constexpr QRgb scrim = 0xB3040609;     // over shown windows while the conversation is open

}  // namespace quandrel::deskTone
