/*
 * Hands PlaceholderScreen a fixed name and a title in two languages.
 */
#include "screens/login_screen.h"

namespace quandrel {

LoginScreen::LoginScreen(QWidget* parent) : PlaceholderScreen("LoginScreen", Text{"Вход", "Sign in"}, parent) {}

}  // namespace quandrel
