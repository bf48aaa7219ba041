/*
 * Mirrors the route stack of a navigator and keeps a short name for its top screen up to date.
 * Push, pop and replace notices edit the mirrored stack, and after each edit save() works the name
 * out again and hands it to ClientErrors. The name comes from a table that ties a route's name,
 * and for some rows its section, to a trail name and to a function that picks the arguments to
 * write down. Removals are not followed, and reset() starts over with an empty stack.
 */
#include "navigation/screen_trail.h"

#include <algorithm>

#include "services/client_errors.h"

namespace quandrel {
namespace {

using ArgsBuilder = QVariantMap (*)(const QVariantMap&);

// kind is compared with the route's own name, while name is what gets reported. Several rows may
// share a kind as long as deferredSection tells them apart.
struct Entry {
    const char* kind;
    const char* name;
    ArgsBuilder args;
    const char* deferredSection;  // for DeferredSection rows
};

QVariantMap noArgs(const QVariantMap&) { return {}; }
QVariantMap idArg(const QVariantMap& a) { return {{QStringLiteral("id"), a.value(QStringLiteral("accountId")).toString()}}; }
// The flag is written only when it is true: accountId 7 with sessionOnly gives id "7" and
// sessionOnly "1", without it just the id.
QVariantMap steamGuardArgs(const QVariantMap& a) {
    QVariantMap out = idArg(a);
    if (a.value(QStringLiteral("sessionOnly")).toBool()) out.insert(QStringLiteral("sessionOnly"), QStringLiteral("1"));
    return out;
}
// user is written even when it is empty, name only when there is one.
QVariantMap threadArgs(const QVariantMap& a) {
    QVariantMap out{{QStringLiteral("user"), a.value(QStringLiteral("userId")).toString()}};
    const QString name = a.value(QStringLiteral("displayName")).toString();
    if (!name.isEmpty()) out.insert(QStringLiteral("name"), name);
    return out;
}
QVariantMap settingsArgs(const QVariantMap& a) {
    QVariantMap out;
    if (a.value(QStringLiteral("showServer")).toBool()) out.insert(QStringLiteral("server"), QStringLiteral("1"));
    return out;
}

// The first matching row wins, so a row with a null deferredSection hides later rows of the same
// kind.
const Entry kEntries[] = {
    {"AccountDetailScreen", "account", idArg, nullptr},
    {"EnableSteamGuardScreen", "steam-guard", steamGuardArgs, nullptr},
    {"PendingConfirmationsScreen", "confirmations", idArg, nullptr},
    {"ThreadScreen", "thread", threadArgs, nullptr},
    {"SettingsScreen", "settings", settingsArgs, nullptr},
    {"SkinsScreen", "skins", noArgs, nullptr},
    {"DeferredSection", "admin-users", noArgs, "admin-users"},
    {"AnalyticsHubScreen", "analytics", noArgs, nullptr},
    {"AuditLogScreen", "audit-log", noArgs, nullptr},
    {"BalancesScreen", "balances", noArgs, nullptr},
    {"BlacklistedBuyersScreen", "blacklist", noArgs, nullptr},
    {"BuyingOpportunitiesScreen", "buying", noArgs, nullptr},
    {"CollaboratorsScreen", "collaborators", noArgs, nullptr},
    {"ConsolidationSettingsScreen", "consolidation", noArgs, nullptr},
    {"DashboardScreen", "accounts", noArgs, nullptr},
    {"DeferredSection", "guide", noArgs, "guide"},
    {"HealthIssuesScreen", "health", noArgs, nullptr},
    {"MessagesScreen", "messages", noArgs, nullptr},
    {"OverviewScreen", "overview", noArgs, nullptr},
    {"PerformanceScreen", "performance", noArgs, nullptr},
    {"PortfolioScreen", "portfolio", noArgs, nullptr},
    {"RecapScreen", "recap", noArgs, nullptr},
    {"RiskLimitSettingsScreen", "risk-limits", noArgs, nullptr},
    {"SalesStatsScreen", "sales", noArgs, nullptr},
    {"SecurityScreen", "security", noArgs, nullptr},
    {"SellingHealthScreen", "selling-health", noArgs, nullptr},
    {"CraftAdvisorScreen", "crafts", noArgs, nullptr},
    {"ServiceFeeScreen", "service-fee", noArgs, nullptr},
    {"SteamArbitrageScreen", "steam-arbitrage", noArgs, nullptr},
    {"DeferredSection", "tax-report", noArgs, "tax-report"},
    {"WithdrawScreen", "withdraw", noArgs, nullptr},
    {"TradeRoundsScreen", "trade-rounds", noArgs, nullptr},
};

bool gRestored = false;

}  // namespace

std::optional<std::pair<QString, QVariantMap>> ScreenTrailObserver::entryFor(const Route& route) {
    for (const Entry& e : kEntries) {
        if (route.name != QLatin1String(e.kind)) continue;
        // A DeferredSection route with section "guide" passes over the "admin-users" row here and
        // stops at its own. A section without a row falls through to none, which save() reports as
        // "other".
        if (e.deferredSection && route.arguments.value(QStringLiteral("section")).toString() != QLatin1String(e.deferredSection))
            continue;
        return std::make_pair(QString::fromLatin1(e.name), e.args(route.arguments));
    }
    return std::nullopt;
}

void ScreenTrailObserver::didPush(const Route& route, const Route*) {
    _routes.push_back(route);
    save();
}

void ScreenTrailObserver::didPop(const Route& route, const Route*) {
    // Searched from the top, so when the same page and name are on the stack twice the newer one
    // goes.
    const auto it = std::find_if(_routes.rbegin(), _routes.rend(),
                                 [&](const Route& r) { return r.page == route.page && r.name == route.name; });
    // base() of a reverse iterator points one place above its element, hence the step first: for a
    // match at index 1, it.base() is index 2 and std::next(it).base() is index 1.
    if (it != _routes.rend()) _routes.erase(std::next(it).base());
    save();
}

void ScreenTrailObserver::didReplace(const Route& newRoute, const Route& oldRoute) {
    const auto it = std::find_if(_routes.begin(), _routes.end(),
                                 [&](const Route& r) { return r.page == oldRoute.page && r.name == oldRoute.name; });
    // Overwriting in place keeps the depth and order of the stack. An old route that was not
    // recorded puts the new one on top instead.
    if (it != _routes.end()) *it = newRoute;
    else _routes.push_back(newRoute);
    save();
}

void ScreenTrailObserver::save() {
    QString name = QStringLiteral("other");
    // A failed lookup must not break navigation, so an exception here costs only the name.
    try {
        // An empty stack counts as home too. From two routes up only the top one matters, whatever
        // lies beneath it.
        if (_routes.size() < 2) name = QStringLiteral("home");
        else if (const auto entry = entryFor(_routes.back())) name = entry->first;
    } catch (...) {
        name = QStringLiteral("other");
    }
    _topName = name;
    ClientErrors::setScreen(name);
}

void restoreScreenTrail() { gRestored = true; }
bool screenTrailRestored() { return gRestored; }

}  // namespace quandrel
