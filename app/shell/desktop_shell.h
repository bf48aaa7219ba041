#pragma once
#include "shell/placeholder_screen.h"

namespace quandrel {

// The desktop home of a signed-in user: taskbar, launcher, in-app windows, pinned tiles and
// the assistant's chat. Not built yet: it shows its name and the user.
class DesktopShell final : public PlaceholderScreen {
    Q_OBJECT
public:
    explicit DesktopShell(const AppContext& context, QWidget* parent = nullptr);
};

}  // namespace quandrel
