/*
 * Declares the terms page, which adds only a constructor to PlaceholderScreen.
 */
#pragma once
#include "screens/placeholder_screen.h"

namespace quandrel {

class TermsScreen final : public PlaceholderScreen {
    Q_OBJECT
public:
    explicit TermsScreen(QWidget* parent = nullptr);
};

}  // namespace quandrel
