// The pages of the sections whose screens register nowhere else. A screen that arrives registers
// its page from its own source in place of its line here.
#include "shell/core/page_registry.h"
#include "screens/accounts/health_issues_screen.h"

namespace quandrel {

QUANDREL_SECTION_PAGE(health, [](const AppContext& c) -> QWidget* { return new HealthIssuesScreen(c); });

}  // namespace quandrel
