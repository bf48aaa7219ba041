#pragma once
#include "shell/core/placeholder_screen.h"

namespace quandrel {

// The classic home: title bar, figures and the sections grid. Not built yet: it shows its
// name and the user.
class HomeScreen final : public PlaceholderScreen {
    Q_OBJECT
public:
    explicit HomeScreen(const AppContext& context, QWidget* parent = nullptr);
};

}  // namespace quandrel
