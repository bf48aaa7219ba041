/*
 * Returns a default-constructed IntentAnswer whatever the text, live state, skin or flag.
 */
#include "shell/answers/stock_advisor.h"

namespace quandrel {

IntentAnswer advisorCard(const QString&, ShellLive&, const std::optional<SkinMatch>&, bool) { return {}; }

}  // namespace quandrel
