/*
 * Sets the placeholder page's name and its fixed title.
 */
#include "screens/splash_screen.h"

namespace quandrel {

SplashScreen::SplashScreen(QWidget* parent) : PlaceholderScreen("SplashScreen", Text{"Vovuzuro", "Vovuzuro"}, parent) {}

}  // namespace quandrel
