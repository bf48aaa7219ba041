#include "screens/analytics/performance_screen.h"

#include <QVBoxLayout>

#include "l10n/insight_panel_texts.h"
#include "platform/launcher.h"
#include "platform/tied_to.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "shell/core/page_registry.h"
#include "state/api_client_holder.h"
#include "theme/metrics.h"
#include "widgets/insights/market_intel_cards.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/status_views.h"

namespace quandrel {
namespace ip = insightPanelTexts;

PerformanceScreen::PerformanceScreen(const AppContext& context, QWidget* parent)
    : PanelColumnScreen(context, "PerformanceScreen", ip::kPerformanceTitle, parent) {
    reload();
}

void PerformanceScreen::reload() { launch(load()); }

QCoro::Task<> PerformanceScreen::load() {
    const quint64 generation = ++_generation;
    _loading = true;
    _error.reset();
    redraw();
    const std::shared_ptr<ApiClient> client = context().get<ApiClientHolder>().get();
    try {
        // The three run together; the decisions are always those of 60 days.
        QCoro::Task<ElasticityReport> elasticity = client->getElasticity(kDays);
        QCoro::Task<CapitalPlan> capital = client->getCapitalPlan(kDays);
        QCoro::Task<DecisionReport> decisions = client->getDecisionReport();
        ElasticityReport e = co_await tiedTo(this, std::move(elasticity));
        CapitalPlan c = co_await tiedTo(this, std::move(capital));
        DecisionReport d = co_await tiedTo(this, std::move(decisions));
        if (generation != _generation) co_return;
        _elasticity = std::move(e);
        _capital = std::move(c);
        _decisions = std::move(d);
    } catch (const ApiException& e) {
        if (generation != _generation) co_return;
        _error = e.message();
    }
    _loading = false;
    redraw();
}

void PerformanceScreen::redraw() {
    if (_content) {
        _content->hide();
        _content->deleteLater();
    }
    _content = new QWidget;
    auto* col = new QVBoxLayout(_content);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(space::m);
    if (_loading) {
        col->addWidget(new SkeletonCardList(6, 72, QMargins()));
    } else if (_error) {
        col->addWidget(EmptyState::failed(*_error, [this] { reload(); }, tx(ip::kPerformanceFailed)));
    } else {
        if (_elasticity) {
            col->addWidget(new KitSectionHeader(tx(ip::kSectionPrice)));
            col->addWidget(new ElasticityCard(*_elasticity));
        }
        if (_capital) {
            col->addWidget(new KitSectionHeader(tx(ip::kSectionNextWeek)));
            col->addWidget(new ForecastCard(*_capital));
            for (size_t i = 0; i < _capital->stockouts.size() && i < 6; ++i)
                col->addWidget(new StockoutRow(_capital->stockouts[i], _capital->currency));
            for (size_t i = 0; i < _capital->gaps.size() && i < 6; ++i)
                col->addWidget(new StockGapRow(_capital->gaps[i], _capital->currency));
            if (_capital->idle.deadCopies > 0) {
                col->addWidget(new KitSectionHeader(tx(ip::kSectionFrozen)));
                col->addWidget(new IdleCapitalCard(_capital->idle));
            }
        }
        if (_decisions) {
            col->addWidget(new KitSectionHeader(tx(ip::kSectionDecisions)));
            col->addWidget(new DecisionsCard(*_decisions));
        }
    }
    addPanel(_content);
    Q_EMIT redrawn();
}

QUANDREL_SECTION_PAGE(performance, [](const AppContext& c) -> QWidget* { return new PerformanceScreen(c); });

}  // namespace quandrel
