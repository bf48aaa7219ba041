#pragma once
// The gateway's road to the client error reporter: unexpected answers and unknown failures
// are handed on here. Counted, so tests can see that a fault was reported.
#include <exception>
#include <functional>

namespace quandrel::clientErrors {

// Never throws and returns at once.
void report(std::exception_ptr failure) noexcept;
[[nodiscard]] int reportCount();
// Tests see the reports instead of the reporter.
void setReporterForTests(std::function<void(std::exception_ptr)> reporter);

}  // namespace quandrel::clientErrors
