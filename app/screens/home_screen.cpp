#include "screens/home_screen.h"

#include "l10n/home_texts.h"

namespace quandrel {

HomeScreen::HomeScreen(const AppContext& context, QWidget* parent)
    : PlaceholderScreen(context, "HomeScreen", home_texts::homeTitle, parent) {}

}  // namespace quandrel
