/*
 * Adds nothing to PlaceholderScreen but a constructor taking the parent.
 */
#pragma once
#include "screens/placeholder_screen.h"

namespace quandrel {

class LoginScreen final : public PlaceholderScreen {
    Q_OBJECT
public:
    explicit LoginScreen(QWidget* parent = nullptr);
};

}  // namespace quandrel
