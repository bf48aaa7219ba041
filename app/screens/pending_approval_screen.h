/*
 * Declares a placeholder screen that adds just a constructor to its base.
 */
#pragma once
#include "screens/placeholder_screen.h"

namespace quandrel {

class PendingApprovalScreen final : public PlaceholderScreen {
    Q_OBJECT
public:
    explicit PendingApprovalScreen(QWidget* parent = nullptr);
};

}  // namespace quandrel
