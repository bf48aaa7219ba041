#pragma once
// The conversation's look, fixed when the system is built (the CMake cache string
// QUANDREL_CHAT_DESIGN; empty in the delivered build, which gives the desk chat).
#include <QString>
#include <optional>

namespace quandrel {

struct ChatDesign {
    enum Look { current, desk, console, stream };
    // The look of this build; cheap, and the same in one build.
    [[nodiscard]] static Look parse();
    // The rule for a setting text: trimmed, in any case; anything unknown is the desk chat.
    [[nodiscard]] static Look parse(const QString& setting);
    // Tests: run as if the build had said otherwise; none goes back to the build's own.
    static void setForTests(std::optional<Look> look);
};

struct ChatLook {
    // True for every look but the first conversation view with section windows.
    [[nodiscard]] static bool redesigned() { return ChatDesign::parse() != ChatDesign::current; }
};

}  // namespace quandrel
