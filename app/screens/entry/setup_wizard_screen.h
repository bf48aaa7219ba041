#pragma once
// The setup wizard: one page pushed over its opener, always at its first step.
// Its steps are not built yet: the page shows its title bar and the server's setup checklist.
#include <QWidget>

#include "platform/app_context.h"

namespace quandrel {

class SetupWizardScreen final : public QWidget {
    Q_OBJECT
public:
    explicit SetupWizardScreen(const AppContext& context, QWidget* parent = nullptr);
};

}  // namespace quandrel
