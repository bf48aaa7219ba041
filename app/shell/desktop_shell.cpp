#include "shell/desktop_shell.h"

#include "l10n/home_texts.h"

namespace quandrel {

DesktopShell::DesktopShell(QWidget* parent) : PlaceholderScreen("DesktopShell", home_texts::homeTitle, parent) {}

}  // namespace quandrel
