#pragma once

namespace quandrel {

// Demo mode is on while the demo server is installed: every client answers from the canned
// answers file, and there are no live events, kept figures, renewals or error reports.
class DemoMode final {
public:
    [[nodiscard]] static bool isOn();
    static void setOn(bool on);
};

}  // namespace quandrel
