#pragma once
// Start-up timing for the first-frame measurement.
#include <cstdint>
#include <optional>

namespace quandrel {

// Milliseconds since the system started this process (not since main); none when unknown.
[[nodiscard]] std::optional<double> millisecondsSinceProcessStart();

// A steady clock shared by every process of the machine, so a parent can subtract its own stamp.
[[nodiscard]] std::int64_t steadyNanoseconds();

// CPU time this process has used so far, all threads, user and system; none when unknown.
[[nodiscard]] std::optional<double> processCpuMilliseconds();

// Prints the line the start-up benchmark reads, stamped now:
// "first-frame since-start-ms=<ms> steady-ns=<ns> cpu-ms=<ms>" (-1 for a figure unknown).
void printFirstFrameLine();

}  // namespace quandrel
