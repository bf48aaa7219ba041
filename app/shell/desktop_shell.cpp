#include "shell/desktop_shell.h"

#include "l10n/home_texts.h"

namespace quandrel {

DesktopShell::DesktopShell(const AppContext& context, QWidget* parent)
    : PlaceholderScreen(context, "DesktopShell", home_texts::homeTitle, parent) {}

}  // namespace quandrel
