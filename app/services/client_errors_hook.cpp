/*
 * Counts each failure handed on, then passes it to the test reporter if one is set, otherwise to
 * ClientErrors.
 */
#include "services/client_errors_hook.h"

#include "services/client_errors.h"

namespace quandrel::clientErrors {
namespace {
int gCount = 0;
std::function<void(std::exception_ptr)>& testReporter() {
    static std::function<void(std::exception_ptr)> r;
    return r;
}
}  // namespace

void report(std::exception_ptr failure) noexcept {
    // Counted before the hand-off, so failures the reporter drops are included.
    ++gCount;
    try {
        if (testReporter()) testReporter()(failure);
        else ClientErrors::report(failure);
    } catch (...) {
    }
}

int reportCount() { return gCount; }

void setReporterForTests(std::function<void(std::exception_ptr)> reporter) { testReporter() = std::move(reporter); }

}  // namespace quandrel::clientErrors
