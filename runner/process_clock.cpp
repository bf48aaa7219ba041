/*
 * Reads the process's age, its CPU time and a steady clock from the system, and prints them as one
 * line for a benchmark. Linux and Windows each have their own branch; on other platforms the age
 * and CPU time are empty, as they are when a system call fails. The printing function turns an
 * empty figure into -1, so the line keeps its shape.
 */
#include "process_clock.h"

#include <QtGlobal>
#include <chrono>
#include <cstdio>

#if defined(Q_OS_LINUX)
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#elif defined(Q_OS_WIN)
#include <windows.h>
#endif

namespace quandrel {

std::optional<double> millisecondsSinceProcessStart() {
#if defined(Q_OS_LINUX)
    // Field 22 of /proc/self/stat: start time in clock ticks after boot. The name in field 2 may
    // hold spaces and parentheses, so count from its last ')'.
    std::ifstream file("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos) return std::nullopt;
    std::istringstream fields(stat.substr(nameEnd + 1));
    std::string field;
    // The text after the ')' begins at field 3, so twenty reads leave field 22 in `field`.
    for (int index = 3; index <= 22; ++index) {
        if (!(fields >> field)) return std::nullopt;
    }
    const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    timespec now{};
    // CLOCK_BOOTTIME counts time spent suspended, as field 22 does; a clock that stops during
    // sleep would make the age too small.
    if (ticksPerSecond <= 0 || ::clock_gettime(CLOCK_BOOTTIME, &now) != 0) return std::nullopt;
    // At 100 ticks per second, 12345 ticks become 123450 ms.
    const double startMs = std::stod(field) * 1000.0 / static_cast<double>(ticksPerSecond);
    const double nowMs = static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
    return nowMs - startMs;
#elif defined(Q_OS_WIN)
    FILETIME created{}, exited{}, kernel{}, user{}, now{};
    if (!::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user)) return std::nullopt;
    ::GetSystemTimeAsFileTime(&now);
    // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
    const auto ticks = [](const FILETIME& t) {
        return (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    return static_cast<double>(ticks(now) - ticks(created)) / 10000.0;  // 100 ns units
#else
    return std::nullopt;
#endif
}

std::int64_t steadyNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::optional<double> processCpuMilliseconds() {
#if defined(Q_OS_LINUX)
    rusage usage{};
    if (::getrusage(RUSAGE_SELF, &usage) != 0) return std::nullopt;
    const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
#elif defined(Q_OS_WIN)
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user)) return std::nullopt;
    const auto ticks = [](const FILETIME& t) {
        return (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    // Kernel and user times are durations, not dates, so they add up directly: 25,000,000 units
    // give 2500 ms.
    return static_cast<double>(ticks(kernel) + ticks(user)) / 10000.0;
#else
    return std::nullopt;
#endif
}

void printFirstFrameLine() {
    // Stamped first, so the slower queries below don't delay it.
    const std::int64_t stamp = steadyNanoseconds();
    const double sinceStart = millisecondsSinceProcessStart().value_or(-1.0);
    std::printf("first-frame since-start-ms=%.1f steady-ns=%lld cpu-ms=%.1f\n", sinceStart,
                static_cast<long long>(stamp), processCpuMilliseconds().value_or(-1.0));
    // Piped output is usually block-buffered; without the flush a waiting parent would get the
    // line late.
    std::fflush(stdout);
}

}  // namespace quandrel
