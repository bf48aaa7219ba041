#pragma once
// The service fee's rate as a percent text.
#include <QString>

namespace quandrel {

// Whole numbers bare, anything else with one decimal and a comma (0.015 → "1,5%").
[[nodiscard]] QString feePct(double rate);

}  // namespace quandrel
