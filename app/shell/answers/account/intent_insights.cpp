#include "shell/answers/account/intent_insights.h"

#include "shell/answers/account/buying_preferences.h"
#include "shell/live/shell_live.h"

namespace quandrel {

std::optional<IntentAnswer> insightIntent(const QString&, const QString& raw, ShellLive* live) {
    if (live && asksPreferences(raw)) return preferencesCard(raw, *live);
    return std::nullopt;
}

}  // namespace quandrel
