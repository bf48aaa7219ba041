#pragma once
#include <QPointer>
#include <QWidget>

namespace quandrel {

// The widget over which notices and sheets are laid: the root view of the window (tests use
// any widget). Overlays are its children, kept filling it as it resizes.
class OverlayHost final {
public:
    static void set(QWidget* host);
    [[nodiscard]] static QWidget* get();
};

}  // namespace quandrel
