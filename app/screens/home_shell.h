#pragma once
#include "screens/placeholder_screen.h"

namespace quandrel {

class HomeShell final : public PlaceholderScreen {
    Q_OBJECT
public:
    explicit HomeShell(QWidget* parent = nullptr);
};

}  // namespace quandrel
