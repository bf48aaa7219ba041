#include "screens/analytics/sales_stats_screen.h"

#include "l10n/insight_panel_texts.h"
#include "shell/core/page_registry.h"
#include "widgets/insights/account_pnl_panel.h"
#include "widgets/insights/loss_causes_panel.h"

namespace quandrel {

SalesStatsScreen::SalesStatsScreen(const AppContext& context, QWidget* parent)
    : PanelColumnScreen(context, "SalesStatsScreen", insightPanelTexts::kSalesTitle, parent),
      _accounts(new AccountPnlPanel(context)), _losses(new LossCausesPanel(context, kDays)) {
    addPanel(_accounts);
    addPanel(_losses);
}

QUANDREL_SECTION_PAGE(sales, [](const AppContext& c) -> QWidget* { return new SalesStatsScreen(c); });

}  // namespace quandrel
