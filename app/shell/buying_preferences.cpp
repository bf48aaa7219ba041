/*
 * Recognises no text as a preference request and returns a default card.
 */
#include "shell/buying_preferences.h"

namespace quandrel {

bool asksPreferences(const QString&) { return false; }
IntentAnswer preferencesCard(const QString&, ShellLive&) { return {}; }

}  // namespace quandrel
