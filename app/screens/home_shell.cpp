#include "screens/home_shell.h"

namespace quandrel {

HomeShell::HomeShell(QWidget* parent) : PlaceholderScreen("HomeShell", Text{"Главная", "Home"}, parent) {}

}  // namespace quandrel
