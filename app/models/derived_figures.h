#pragma once
// Small shared steps of the figures the client derives from report records.
#include <cmath>
#include <optional>

#include "utils/money_text.h"
#include "utils/wide_math.h"

namespace quandrel::derived {

// The money paid in for an on-shelf cost (cost / 0.99), none when it would not fit.
[[nodiscard]] inline std::optional<qint64> paidInForShelfCost(qint64 cost) {
    if (std::fabs(double(cost) * 1.0101010101010102) >= 9.2e18) return std::nullopt;
    return outlayFromShelfCost(cost);
}

// part / whole × 100, from exact 128-bit operands; whole must not be 0.
[[nodiscard]] inline double percentOf(wide::Int part, wide::Int whole) {
    return double(part) / double(whole) * 100.0;
}

}  // namespace quandrel::derived
