#pragma once
#include <exception>

namespace quandrel {

// The one way to report an unexpected failure. Installed by main as the launcher's failure sink.
class ClientErrors final {
public:
    static void install();
    static void report(std::exception_ptr failure) noexcept;
};

}  // namespace quandrel
