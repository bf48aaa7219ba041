// The pages of the sections whose screens are not built yet. Each stands as a placeholder under
// its screen's own class name, so the window, its title and its navigator already work; a screen
// that arrives registers its page from its own source in place of its line here.
#include "l10n/section_texts.h"
#include "shell/core/page_registry.h"
#include "shell/core/placeholder_screen.h"

namespace quandrel {

namespace {
namespace st = section_texts;
QWidget* reportPage(const AppContext& c) { return new PlaceholderScreen(c, "OverviewScreen", st::reportTitle); }
}  // namespace

QUANDREL_SECTION_PAGE(report, reportPage);
// The day's summary is the same page as the report.
QUANDREL_SECTION_PAGE(summary, reportPage);

QUANDREL_SECTION_PAGE(analytics, [](const AppContext& c) -> QWidget* {
    return new PlaceholderScreen(c, "AnalyticsHubScreen", st::analyticsTitle);
});
QUANDREL_SECTION_PAGE(skins, [](const AppContext& c) -> QWidget* {
    return new PlaceholderScreen(c, "SkinsScreen", st::skinsTitle);
});
QUANDREL_SECTION_PAGE(balances, [](const AppContext& c) -> QWidget* {
    return new PlaceholderScreen(c, "BalancesScreen", st::balancesTitle);
});
QUANDREL_SECTION_PAGE(markets, [](const AppContext& c) -> QWidget* {
    return new PlaceholderScreen(c, "MarketsScreen", st::marketsTitle);
});
QUANDREL_SECTION_PAGE(withdraw, [](const AppContext& c) -> QWidget* {
    return new PlaceholderScreen(c, "WithdrawScreen", st::withdrawTitle);
});
QUANDREL_SECTION_PAGE(steam, [](const AppContext& c) -> QWidget* {
    return new PlaceholderScreen(c, "SteamArbitrageScreen", st::steamTitle);
});
QUANDREL_SECTION_PAGE(messages, [](const AppContext& c) -> QWidget* {
    return new PlaceholderScreen(c, "MessagesScreen", st::messagesTitle);
});
QUANDREL_SECTION_PAGE(notifications, [](const AppContext& c) -> QWidget* {
    return new PlaceholderScreen(c, "NotificationHistoryScreen", st::notificationsTitle);
});
QUANDREL_SECTION_PAGE(fee, [](const AppContext& c) -> QWidget* {
    return new PlaceholderScreen(c, "ServiceFeeScreen", st::feeTitle);
});
QUANDREL_SECTION_PAGE(business, [](const AppContext& c) -> QWidget* {
    return new PlaceholderScreen(c, "BusinessScreen", st::businessTitle);
});

}  // namespace quandrel
