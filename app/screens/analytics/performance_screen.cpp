#include "screens/analytics/performance_screen.h"

#include <QActionGroup>
#include <QEvent>
#include <QHash>
#include <QSet>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <map>

#include "l10n/health_screen_texts.h"
#include "l10n/insight_panel_texts.h"
#include "platform/launcher.h"
#include "platform/tied_to.h"
#include "screens/analytics/performance_cards.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "shell/core/page_registry.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/health_screen_style.h"
#include "theme/kit_style.h"
#include "theme/metrics.h"
#include "widgets/insights/insight_parts.h"
#include "widgets/insights/market_intel_cards.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/glow_background.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/pull_refresh_scroll.h"
#include "widgets/kit/status_views.h"

namespace quandrel {
namespace ip = insightPanelTexts;
namespace hs = healthScreenTexts;

PerformanceScreen::PerformanceScreen(const AppContext& context, QWidget* parent) : QWidget(parent), _ctx(context) {
    setObjectName(QStringLiteral("PerformanceScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _bar = new AppBar(ip::kPerformanceTitle);
    _daysButton = new QToolButton;
    _daysButton->setObjectName(QStringLiteral("perf-days"));
    _daysButton->setPopupMode(QToolButton::InstantPopup);
    _daysButton->setAutoRaise(true);
    _daysButton->setMenu(new QMenu(_daysButton));
    KitStyle::markMenu(_daysButton->menu());
    _bar->addAction(_daysButton);
    column->addWidget(_bar);
    _scroll = PullRefreshScroll::rereading(this, QStringLiteral("perf-scroll"), [this] { return load(); });
    column->addWidget(new GlowBackground(_scroll), 1);
    fillDaysMenu();
    reload();
}

void PerformanceScreen::fillDaysMenu() {
    _daysButton->setText(QString::number(_days) + tx(hs::kDaysShort));
    QMenu* menu = _daysButton->menu();
    menu->clear();
    auto* group = new QActionGroup(menu);
    for (const auto& [days, label] : {std::pair{7, hs::kDays7}, std::pair{30, hs::kDays30}, std::pair{90, hs::kDays90}}) {
        QAction* a = menu->addAction(tx(label));
        a->setObjectName(QStringLiteral("perf-days-") + QString::number(days));
        a->setCheckable(true);
        a->setChecked(days == _days);
        group->addAction(a);
        const int chosen = days;
        connect(a, &QAction::triggered, this, [this, chosen] { pickDays(chosen); });
    }
}

void PerformanceScreen::pickDays(int days) {
    _days = days;
    fillDaysMenu();
    reload();
}

void PerformanceScreen::reload() { launch(load()); }

QCoro::Task<> PerformanceScreen::load() {
    // The newest load wins, so the figures are those of the window on the button.
    const quint64 generation = ++_generation;
    const int days = _days;
    _loading = true;
    _error.reset();
    redraw();
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    try {
        QCoro::Task<PerformanceReport> performance = client->getPerformance(days);
        QCoro::Task<RestockReport> restock = client->getRestock(days);
        QCoro::Task<ElasticityReport> elasticity = client->getElasticity(days);
        QCoro::Task<CapitalPlan> capital = client->getCapitalPlan(days);
        QCoro::Task<DecisionReport> decisions = client->getDecisionReport();
        PerformanceReport p = co_await tiedTo(this, std::move(performance));
        RestockReport r = co_await tiedTo(this, std::move(restock));
        ElasticityReport e = co_await tiedTo(this, std::move(elasticity));
        CapitalPlan c = co_await tiedTo(this, std::move(capital));
        DecisionReport d = co_await tiedTo(this, std::move(decisions));
        if (generation != _generation) co_return;
        _performance = std::move(p);
        _restock = std::move(r);
        _elasticity = std::move(e);
        _capital = std::move(c);
        _decisions = std::move(d);
    } catch (const ApiException& e) {
        if (generation != _generation) co_return;
        _error = e.messageIn(l10n().localeName());
    }
    _loading = false;
    redraw();
}

void PerformanceScreen::redraw() {
    _builtWidth = width();
    const HealthScreenStyle& st = style::healthScreen;
    const QMargins margins = readableInsets(width(), inset::page, st.readableWidth);
    QWidget* body = nullptr;
    if (_loading) {
        body = new SkeletonCardList(6, 72, margins);
    } else if (_error) {
        body = EmptyState::failed(*_error, tiedTo(this, [this] { reload(); }), tx(ip::kPerformanceFailed));
    } else {
        body = new QWidget;
        auto* col = new QVBoxLayout(body);
        col->setContentsMargins(margins);
        col->setSpacing(space::m);
        const PerformanceReport empty;
        const PerformanceReport& perf = _performance ? *_performance : empty;
        col->addWidget(new SummaryCard(perf.summary, _days, perf.skins));

        col->addWidget(new KitSectionHeader(tx(hs::kEarners)));
        if (_restock && !_restock->note.isEmpty()) {
            QLabel* note = toneLabel(_restock->note, tone::muted, textSize::small);
            note->setObjectName(QStringLiteral("perf-restock-note"));
            col->addWidget(note);
        }
        // Suggestions by name in their order; a later one of a name takes the first one's place.
        // The hash only finds a name's place: the order is the vector's.
        std::vector<RestockSuggestion> suggestions;
        QHash<QString, std::size_t> placeOf;
        if (_restock)
            for (const RestockSuggestion& s : _restock->suggestions) {
                const auto at = placeOf.constFind(s.marketHashName);
                if (at == placeOf.constEnd()) {
                    placeOf.insert(s.marketHashName, suggestions.size());
                    suggestions.push_back(s);
                } else {
                    suggestions[*at] = s;
                }
            }
        QSet<QString> earnerNames;
        int earners = 0;
        for (const SkinPerformance& s : perf.skins) {
            if (earners == 15) break;
            if (s.profitPerWeek.value_or(0) <= 0) continue;
            ++earners;
            earnerNames.insert(s.marketHashName);
            std::optional<RestockSuggestion> mine;
            if (const auto at = placeOf.constFind(s.marketHashName); at != placeOf.constEnd()) mine = suggestions[*at];
            col->addWidget(new PerformanceSkinRow(_ctx, s, mine));
        }
        for (const RestockSuggestion& r : suggestions)
            if (!earnerNames.contains(r.marketHashName)) col->addWidget(new RestockRow(_ctx, r));

        if (perf.summary.skinsDead > 0) {
            col->addWidget(new KitSectionHeader(tx(hs::kNotSellingA) + QString::number(perf.summary.deadCopies) +
                                                tx(hs::kNotSellingB)));
            int shown = 0;
            for (const SkinPerformance& s : perf.skins) {
                if (shown == 15) break;
                if (s.verdict != QLatin1String("stop")) continue;
                ++shown;
                col->addWidget(new PerformanceSkinRow(_ctx, s, std::nullopt));
            }
        }
        if (!perf.pricingPower.empty()) {
            col->addWidget(new KitSectionHeader(tx(hs::kPricingPower)));
            col->addWidget(toneLabel(tx(hs::kPricingPowerNote), tone::muted, textSize::small));
            for (size_t i = 0; i < perf.pricingPower.size() && i < 10; ++i)
                col->addWidget(new PricingPowerRow(_ctx, perf.pricingPower[i]));
        }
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
        col->addWidget(new KitSectionHeader(tx(hs::kWhenBuyersBuy)));
        col->addWidget(new HourHistogram(perf.salesByHour));
        col->addStretch(1);
    }
    body->setObjectName(QStringLiteral("perf-body"));
    body->setAutoFillBackground(false);
    _scroll->replaceContent(body);
    Q_EMIT redrawn();
}

void PerformanceScreen::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange)
        QTimer::singleShot(0, this, [this] {
            fillDaysMenu();
            redraw();
        });
}

void PerformanceScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (std::abs(width() - _builtWidth) > 40 && !_loading) redraw();
}

QUANDREL_SECTION_PAGE(performance, [](const AppContext& c) -> QWidget* { return new PerformanceScreen(c); });

}  // namespace quandrel
