#pragma once
// Start-up timing for the first-frame measurement.
#include <cstdint>
#include <optional>

namespace quandrel {

// Milliseconds since the system started this process (not since main); none when unknown.
[[nodiscard]] std::optional<double> millisecondsSinceProcessStart();

// A steady clock shared by every process of the machine, so a parent can subtract its own stamp.
[[nodiscard]] std::int64_t steadyNanoseconds();

}  // namespace quandrel
