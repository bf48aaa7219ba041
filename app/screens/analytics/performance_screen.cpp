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
#include "platform/look_change.h"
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
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/glow_background.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/pull_refresh_scroll.h"
#include "widgets/kit/status_views.h"

namespace quandrel {
namespace ip = insightPanelTexts;
namespace hs = healthScreenTexts;

PerformanceScreen::PerformanceScreen(const AppContext& context, QWidget* parent) : QWidget(parent), _ctx(context) {
    setObjectName(QStringLiteral("PerformanceScreen"));
    auto* column = flushColumn(this, 0);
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
    // The window is the one on the button as a read starts; a read for an earlier one is dropped.
    _read.setSource(clientRead<Reports>(_ctx, [this](ApiClient& client) -> QCoro::Task<Reports> {
        const int days = _days;
        QCoro::Task<PerformanceReport> performance = client.getPerformance(days);
        QCoro::Task<RestockReport> restock = client.getRestock(days);
        QCoro::Task<ElasticityReport> elasticity = client.getElasticity(days);
        QCoro::Task<CapitalPlan> capital = client.getCapitalPlan(days);
        QCoro::Task<DecisionReport> decisions = client.getDecisionReport();
        Reports r;
        r.performance = co_await std::move(performance);
        r.restock = co_await std::move(restock);
        r.elasticity = co_await std::move(elasticity);
        r.capital = co_await std::move(capital);
        r.decisions = co_await std::move(decisions);
        co_return r;
    }));
    _read.onShow = [this] { redraw(); };
    fillDaysMenu();
    reload();
    redrawOnLookChange(this, [this] {
        fillDaysMenu();
        redraw();
    });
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

QCoro::Task<> PerformanceScreen::load() { return _read.read(); }

std::optional<QString> PerformanceScreen::errorText() const { return errorTextOf(_read.failure(), l10n().localeName()); }

void PerformanceScreen::redraw() {
    _builtWidth = width();
    const HealthScreenStyle& st = style::healthScreen;
    const QMargins margins = readableInsets(width(), inset::page, st.readableWidth);
    QWidget* body = nullptr;
    const std::optional<QString> error = errorText();
    if (_read.busy() || (!error && !_read.value())) {
        body = new SkeletonCardList(6, 72, margins);
    } else if (error) {
        body = EmptyState::failed(*error, tiedTo(this, [this] { reload(); }), tx(ip::kPerformanceFailed));
    } else {
        const Reports& reports = *_read.value();
        const RestockReport& restock = reports.restock;
        const CapitalPlan& capital = reports.capital;
        body = new QWidget;
        auto* col = columnLayout(body, margins, space::m);
        const PerformanceReport& perf = reports.performance;
        col->addWidget(new SummaryCard(perf.summary, _days, perf.skins));

        col->addWidget(new KitSectionHeader(tx(hs::kEarners)));
        if (!restock.note.isEmpty()) {
            QLabel* note = toneLabel(restock.note, tone::muted, textSize::small);
            note->setObjectName(QStringLiteral("perf-restock-note"));
            col->addWidget(note);
        }
        // Suggestions by name in their order; a later one of a name takes the first one's place.
        // The hash only finds a name's place: the order is the vector's.
        std::vector<RestockSuggestion> suggestions;
        QHash<QString, std::size_t> placeOf;
        for (const RestockSuggestion& s : restock.suggestions) {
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
        col->addWidget(new KitSectionHeader(tx(ip::kSectionPrice)));
        col->addWidget(new ElasticityCard(reports.elasticity));
        col->addWidget(new KitSectionHeader(tx(ip::kSectionNextWeek)));
        col->addWidget(new ForecastCard(capital));
        for (size_t i = 0; i < capital.stockouts.size() && i < 6; ++i)
            col->addWidget(new StockoutRow(capital.stockouts[i], capital.currency));
        for (size_t i = 0; i < capital.gaps.size() && i < 6; ++i)
            col->addWidget(new StockGapRow(capital.gaps[i], capital.currency));
        if (capital.idle.deadCopies > 0) {
            col->addWidget(new KitSectionHeader(tx(ip::kSectionFrozen)));
            col->addWidget(new IdleCapitalCard(capital.idle));
        }
        col->addWidget(new KitSectionHeader(tx(ip::kSectionDecisions)));
        col->addWidget(new DecisionsCard(reports.decisions));
        col->addWidget(new KitSectionHeader(tx(hs::kWhenBuyersBuy)));
        col->addWidget(new HourHistogram(perf.salesByHour));
        col->addStretch(1);
    }
    body->setObjectName(QStringLiteral("perf-body"));
    body->setAutoFillBackground(false);
    _scroll->replaceContent(body);
    Q_EMIT redrawn();
}

void PerformanceScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (std::abs(width() - _builtWidth) > 40 && !_read.busy()) redraw();
}

QUANDREL_SECTION_PAGE(performance, [](const AppContext& c) -> QWidget* { return new PerformanceScreen(c); });

}  // namespace quandrel
