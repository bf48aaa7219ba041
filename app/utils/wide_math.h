#pragma once
// Exact arithmetic for figures derived from server amounts: sums, products and quotients of
// 64-bit values are worked out in 128 bits, so any input stays defined; a result that leaves
// the 64-bit range is none.
#include <QtGlobal>
#include <cmath>
#include <limits>
#include <optional>

namespace quandrel::wide {

using Int = __int128;

[[nodiscard]] inline std::optional<qint64> narrow(Int v) {
    if (v > Int(std::numeric_limits<qint64>::max()) || v < Int(std::numeric_limits<qint64>::min()))
        return std::nullopt;
    return qint64(v);
}

// a / b rounded to the nearest whole, halves away from zero; b must not be 0.
[[nodiscard]] inline Int roundedQuotient(Int a, Int b) {
    Int q = a / b;
    const Int r = a % b;
    const Int twiceR = r < 0 ? -2 * r : 2 * r;
    const Int absB = b < 0 ? -b : b;
    if (twiceR >= absB) q += ((a < 0) == (b < 0)) ? 1 : -1;
    return q;
}

// A real rounded half away from zero, none when it is not finite or leaves the 64-bit range.
[[nodiscard]] inline std::optional<qint64> roundedWhole(double v) {
    if (!std::isfinite(v)) return std::nullopt;
    const double w = std::round(v);
    constexpr double twoTo63 = 9223372036854775808.0;
    if (w >= twoTo63 || w < -twoTo63) return std::nullopt;
    return qint64(w);
}

}  // namespace quandrel::wide
