#include "screens/skins/portfolio_screen.h"

#include "l10n/insight_panel_texts.h"
#include "platform/launcher.h"
#include "platform/tied_to.h"
#include "services/api_client.h"
#include "shell/core/page_registry.h"
#include "state/api_client_holder.h"
#include "theme/insight_style.h"
#include "widgets/insights/stuck_stock_panel.h"

namespace quandrel {

PortfolioScreen::PortfolioScreen(const AppContext& context, QWidget* parent)
    : PanelColumnScreen(context, "PortfolioScreen", insightPanelTexts::kPortfolioTitle, parent) {
    launch(loadStuck());
}

QCoro::Task<> PortfolioScreen::loadStuck() {
    const std::shared_ptr<ApiClient> client = context().get<ApiClientHolder>().get();
    StuckStockReport report;
    try {
        report = co_await tiedTo(this, client->getStuckStock());
    } catch (const OwnerGone&) {
        throw;
    } catch (...) {
        co_return;  // the stuck stock is a side report: without it the screen shows the rest
    }
    if (!StuckStockPanel::drawable(report)) co_return;
    if (_stuck) {
        _stuck->setReport(std::move(report));
    } else {
        _stuck = new StuckStockPanel(context(), std::move(report));
        _stuck->setMaximumWidth(style::insight.panelMaxWidth);
        addPanel(_stuck, Qt::AlignLeft);
    }
    Q_EMIT stuckLoaded();
}

QUANDREL_SECTION_PAGE(portfolio, [](const AppContext& c) -> QWidget* { return new PortfolioScreen(c); });

}  // namespace quandrel
