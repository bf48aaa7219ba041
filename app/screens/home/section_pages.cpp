// The pages of the desktop's section windows. Screens not built yet stand as placeholders
// under their own class names, so the window, its title and its navigator already work.
#include "shell/core/section_pages.h"

#include "l10n/section_texts.h"
#include "navigation/deferred_sections.h"
#include "screens/home/home_screen.h"
#include "screens/common/settings_screen.h"
#include "shell/core/placeholder_screen.h"

namespace quandrel {
namespace {

namespace st = section_texts;

QWidget* placeholderPage(const AppContext& context, const char* className, Text title) {
    return new PlaceholderScreen(context, className, title);
}

}  // namespace

QWidget* buildSectionPage(const QString& id, const AppContext& c) {
    if (id == QLatin1String("overview")) return new HomeScreen(c);
    if (id == QLatin1String("buying")) return placeholderPage(c, "BuyingOpportunitiesScreen", st::buyingTitle);
    if (id == QLatin1String("analytics")) return placeholderPage(c, "AnalyticsHubScreen", st::analyticsTitle);
    if (id == QLatin1String("skins")) return placeholderPage(c, "SkinsScreen", st::skinsTitle);
    if (id == QLatin1String("accounts")) return placeholderPage(c, "DashboardScreen", st::accountsTitle);
    if (id == QLatin1String("balances")) return placeholderPage(c, "BalancesScreen", st::balancesTitle);
    if (id == QLatin1String("deposits")) return venueDepositsSection(c);
    if (id == QLatin1String("markets")) return placeholderPage(c, "MarketsScreen", st::marketsTitle);
    if (id == QLatin1String("report")) return placeholderPage(c, "OverviewScreen", st::reportTitle);
    if (id == QLatin1String("withdraw")) return placeholderPage(c, "WithdrawScreen", st::withdrawTitle);
    if (id == QLatin1String("steam")) return placeholderPage(c, "SteamArbitrageScreen", st::steamTitle);
    if (id == QLatin1String("messages")) return placeholderPage(c, "MessagesScreen", st::messagesTitle);
    if (id == QLatin1String("notifications"))
        return placeholderPage(c, "NotificationHistoryScreen", st::notificationsTitle);
    if (id == QLatin1String("health")) return placeholderPage(c, "HealthIssuesScreen", st::healthTitle);
    if (id == QLatin1String("guide")) return guideSection(c);
    if (id == QLatin1String("team")) return teamSection(c);
    if (id == QLatin1String("admin")) return adminUsersSection(c);
    if (id == QLatin1String("fee")) return placeholderPage(c, "ServiceFeeScreen", st::feeTitle);
    if (id == QLatin1String("vpn")) return vpnCabinetSection(c);
    // The full settings of a signed-in user, without the server address field.
    if (id == QLatin1String("settings")) return new SettingsScreen(c, true, false);
    if (id == QLatin1String("sales")) return placeholderPage(c, "SalesStatsScreen", st::salesTitle);
    if (id == QLatin1String("portfolio")) return placeholderPage(c, "PortfolioScreen", st::portfolioTitle);
    if (id == QLatin1String("performance")) return placeholderPage(c, "PerformanceScreen", st::performanceTitle);
    if (id == QLatin1String("business")) return placeholderPage(c, "BusinessScreen", st::businessTitle);
    return nullptr;
}

}  // namespace quandrel
