#pragma once
// While demo mode is on, one process-wide canned-answer transport is installed here; every
// ApiClient built meanwhile uses it and carries only the confirmation step.
#include <memory>

namespace quandrel {

class HttpTransport;

class DemoTransportSlot final {
public:
    static void install(std::shared_ptr<HttpTransport> transport);
    static void clear();
    [[nodiscard]] static std::shared_ptr<HttpTransport> installed();
    [[nodiscard]] static bool active() { return static_cast<bool>(installed()); }

private:
    DemoTransportSlot() = delete;
};

}  // namespace quandrel
