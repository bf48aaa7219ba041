#pragma once
// The room a desk window's buttons take at the right end of its page's top row, and the mark by
// which a page knows it stands in such a window. The window gives the room itself: its page
// shows its own app bar there, and the window pads the bar's actions clear of the buttons.
class QWidget;

namespace quandrel {

struct WindowButtonsRoom {
    // From the window's right edge: the buttons' box, its 12 from the edge and a gap.
    static constexpr int kRoom = 76;
    // The property a desk window sets on the widget its page's navigator sits on.
    static constexpr const char* kHostProperty = "deskWindowHost";

    // The widget stands inside a desk window's page.
    [[nodiscard]] static bool inDeskWindow(const QWidget* widget);
};

}  // namespace quandrel
