/*
 * Gives the shared placeholder screen its terms name and bilingual title.
 */
#include "screens/terms_screen.h"

namespace quandrel {

TermsScreen::TermsScreen(QWidget* parent) : PlaceholderScreen("TermsScreen", Text{"Условия сервиса", "Service terms"}, parent) {}

}  // namespace quandrel
