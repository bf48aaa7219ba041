/*
 * Declares the splash page, a placeholder page with only a constructor added.
 */
#pragma once
#include "screens/placeholder_screen.h"

namespace quandrel {

class SplashScreen final : public PlaceholderScreen {
    Q_OBJECT
public:
    explicit SplashScreen(QWidget* parent = nullptr);
};

}  // namespace quandrel
