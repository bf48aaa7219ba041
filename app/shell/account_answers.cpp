/*
 * Answers only the ask about buying preferences, with the card from preferencesCard. The action,
 * setup, team, client and withdraw functions return nullopt for any input, plansAction is false
 * for any text, and withSetupNote hands its answer back unchanged.
 */
#include "shell/account_answers.h"

#include "models/market_account.h"
#include "shell/buying_preferences.h"
#include "shell/shell_live.h"

namespace quandrel {

std::optional<IntentAnswer> actionIntent(const QString&, const QString&, ShellLive*) { return std::nullopt; }
std::optional<IntentAnswer> setupIntent(const QString&, const QString&, ShellLive*) { return std::nullopt; }
std::optional<IntentAnswer> teamIntent(const QString&, ShellLive*) { return std::nullopt; }
std::optional<IntentAnswer> insightIntent(const QString&, const QString& raw, ShellLive* live) {
    // The null test comes first because preferencesCard takes the store by reference.
    if (live && asksPreferences(raw)) return preferencesCard(raw, *live);
    return std::nullopt;
}
std::optional<IntentAnswer> clientIntent(const QString&, ShellLive*) { return std::nullopt; }
std::optional<IntentAnswer> withdrawCard(std::optional<double>, ShellLive*, const std::optional<MarketAccount>&) {
    return std::nullopt;
}
bool plansAction(const QString&) { return false; }
IntentAnswer withSetupNote(IntentAnswer answer, ShellLive*, const QString&) { return answer; }

}  // namespace quandrel
