/*
 * Passes the placeholder base its screen name and a title in two languages.
 */
#include "screens/pending_approval_screen.h"

namespace quandrel {

PendingApprovalScreen::PendingApprovalScreen(QWidget* parent) : PlaceholderScreen("PendingApprovalScreen", Text{"Ждём подтверждения", "Waiting for approval"}, parent) {}

}  // namespace quandrel
