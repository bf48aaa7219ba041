#pragma once
// The desk's keyboard shortcuts as a decision over one key press and the desk's state, so the
// rules (help first, "?" and "/" only while not typing, Ctrl+K by the physical key whatever the
// layout, digits only under the first look, Escape closing the topmost layer only) are tested
// without a desk.
#include <QKeyEvent>

namespace quandrel {

struct DeskKeyState {
    bool typing = false;          // the primary focus is an editable text field
    bool helpShown = false;
    bool launcherWanted = false;  // the launcher opens or stands open
    bool oracleOverWindows = false;  // the conversation stands over shown windows
    bool designCurrent = false;   // the first look, where sections open as windows
    int sectionCount = 0;         // the user's sections, without the inner ones
};

struct DeskKeyOutcome {
    enum class Action { none, showHelp, hideHelp, closeLauncher, closeOracle, askAnywhere, openSection };
    Action action = Action::none;
    int section = -1;  // the index opened, for openSection
    [[nodiscard]] bool handled() const { return action != Action::none; }
};

// The key K by its place on the keyboard: the native scan code (or on Windows the virtual key,
// which does not follow the layout), so Ctrl+K works under a Russian layout where K types "л".
[[nodiscard]] bool isPhysicalK(const QKeyEvent& event);
[[nodiscard]] DeskKeyOutcome deskKeyOutcome(const QKeyEvent& event, const DeskKeyState& state);

}  // namespace quandrel
