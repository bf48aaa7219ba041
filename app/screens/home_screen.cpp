#include "screens/home_screen.h"

#include "l10n/home_texts.h"

namespace quandrel {

HomeScreen::HomeScreen(QWidget* parent) : PlaceholderScreen("HomeScreen", home_texts::homeTitle, parent) {}

}  // namespace quandrel
