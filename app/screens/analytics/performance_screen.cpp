/*
 * Reads five reports for the chosen window of days and shows them as one scrolling page. The first
 * showing, a new window, a pull on the page and the retry button all go through load(), and the
 * reader calls redraw() to show where it stands. redraw() shows placeholders, a failure with a
 * retry, or the list of keyed parts built from the answer. The chosen days drive both the button's
 * menu and the requests, so they must be set before either is refreshed.
 */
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
    // The task is returned, not launched, so the scroll area can tell when the reading has ended.
    _scroll = PullRefreshScroll::rereading(this, QStringLiteral("perf-scroll"), [this] { return load(); });
    column->addWidget(new GlowBackground(_scroll), 1);
    // The window is the one on the button as a read starts; a read for an earlier one is dropped.
    _read.setSource(clientRead<Reports>(_ctx, [this](ApiClient& client) -> QCoro::Task<Reports> {
        // Copied once, so the four reports that take a window agree even if another one is picked
        // while they are under way.
        const int days = _days;
        // A QCoro task starts running when it is called, so all five requests are under way before
        // the first await. Awaiting each call where it is made would send them one after another.
        QCoro::Task<PerformanceReport> performance = client.getPerformance(days);
        QCoro::Task<RestockReport> restock = client.getRestock(days);
        QCoro::Task<ElasticityReport> elasticity = client.getElasticity(days);
        QCoro::Task<CapitalPlan> capital = client.getCapitalPlan(days);
        QCoro::Task<DecisionReport> decisions = client.getDecisionReport();
        Reports r;
        // If any of these awaits throws, co_return is not reached, so the page never gets a partly
        // filled set of reports.
        r.performance = co_await std::move(performance);
        r.restock = co_await std::move(restock);
        r.elasticity = co_await std::move(elasticity);
        r.capital = co_await std::move(capital);
        r.decisions = co_await std::move(decisions);
        co_return r;
    }));
    // The source and this callback must both be in place before reload() below starts the first
    // read.
    _read.onShow = [this] { redraw(); };
    fillDaysMenu();
    reload();
    // A new look needs the menu and the parts made again, but no new read: the answer at hand is
    // drawn once more.
    redrawOnLookChange(this, [this] {
        fillDaysMenu();
        redraw();
    });
}

// Builds the button's text and its menu from _days, so it has to run after each change of the
// window.
void PerformanceScreen::fillDaysMenu() {
    _daysButton->setText(QString::number(_days) + tx(hs::kDaysShort));
    QMenu* menu = _daysButton->menu();
    menu->clear();
    // An action group is exclusive by default, so only one window is ticked at a time.
    auto* group = new QActionGroup(menu);
    for (const auto& [days, label] : {std::pair{7, hs::kDays7}, std::pair{30, hs::kDays30}, std::pair{90, hs::kDays90}}) {
        QAction* a = menu->addAction(tx(label));
        a->setObjectName(QStringLiteral("perf-days-") + QString::number(days));
        a->setCheckable(true);
        a->setChecked(days == _days);
        group->addAction(a);
        // The action fires long after this loop has ended, so the callback keeps its own copy of
        // the number.
        const int chosen = days;
        connect(a, &QAction::triggered, this, [this, chosen] { pickDays(chosen); });
    }
}

// _days is set first because the menu's tick and the new read both take it from there.
void PerformanceScreen::pickDays(int days) {
    _days = days;
    fillDaysMenu();
    reload();
}

void PerformanceScreen::reload() { launch(load()); }

QCoro::Task<> PerformanceScreen::load() { return _read.read(); }

std::optional<QString> PerformanceScreen::errorText() const { return errorTextOf(_read.failure(), l10n().localeName()); }

void PerformanceScreen::redraw() {
    // Remembered for resizeEvent, which measures from the width of the last drawing.
    _builtWidth = width();
    const HealthScreenStyle& st = style::healthScreen;
    const QMargins margins = readableInsets(width(), inset::page, st.readableWidth);
    QWidget* body = nullptr;
    const std::optional<QString> error = errorText();
    // Being busy is checked before the error, so a retry shows the placeholders and not the old
    // failure. An answer already held is also covered by them while a new read runs.
    if (_read.busy() || (!error && !_read.value())) {
        body = new SkeletonCardList(6, 72, margins);
    } else if (error) {
        body = EmptyState::failed(*error, tiedTo(this, [this] { reload(); }), tx(ip::kPerformanceFailed));
    } else {
        // The parts of one answer stay through a resize; a new answer or look makes them anew.
        const Reports& reports = *_read.value();
        const RestockReport& restock = reports.restock;
        const CapitalPlan& capital = reports.capital;
        const PerformanceReport& perf = reports.performance;
        const quint64 answer = lookOf(_read.answers(), _days);
        QList<KeptPart> parts;
        QStringList keys;
        // The makers are only collected here, and a part that is kept does not need its maker.
        // They therefore capture copies of their records and no references to locals of this
        // function.
        const auto add = [&](const QString& key, std::function<QWidget*()> make) {
            keys << key;
            parts.append({key, answer, std::move(make)});
        };
        const auto header = [&](const QString& key, const QString& title) {
            add(key, [title] { return new KitSectionHeader(title); });
        };
        const int days = _days;
        add(QStringLiteral("summary"), [perf, days] { return new SummaryCard(perf.summary, days, perf.skins); });

        header(QStringLiteral("earners"), tx(hs::kEarners));
        if (!restock.note.isEmpty())
            add(QStringLiteral("restock-note"), [note = restock.note] {
                QLabel* l = toneLabel(note, tone::muted, textSize::small);
                l->setObjectName(QStringLiteral("perf-restock-note"));
                return l;
            });
        // Suggestions by name in their order; a later one of a name takes the first one's place.
        // The hash only finds a name's place: the order is the vector's.
        std::vector<RestockSuggestion> suggestions;
        // Suggestions for A, B and again A end as the second A followed by B: the hash finds A at
        // place 0 and that entry is overwritten.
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
            // The limit counts rows shown, not skins looked at: skins with no profit or an unknown
            // one are passed over. The order is the report's own.
            if (earners == 15) break;
            if (s.profitPerWeek.value_or(0) <= 0) continue;
            ++earners;
            // Only skins that got a row are noted. An earner beyond the fifteenth is not, so its
            // suggestion, if it has one, still appears as a restock row below.
            earnerNames.insert(s.marketHashName);
            std::optional<RestockSuggestion> mine;
            if (const auto at = placeOf.constFind(s.marketHashName); at != placeOf.constEnd()) mine = suggestions[*at];
            add(QStringLiteral("earner:") + s.marketHashName, [this, s, mine] { return new PerformanceSkinRow(_ctx, s, mine); });
        }
        for (const RestockSuggestion& r : suggestions)
            if (!earnerNames.contains(r.marketHashName))
                add(QStringLiteral("restock:") + r.marketHashName, [this, r] { return new RestockRow(_ctx, r); });

        // The summary's count decides whether the section appears, while its rows are the skins
        // with the verdict "stop". A skin can also be among the earners, and the key's prefix
        // keeps its two rows apart.
        if (perf.summary.skinsDead > 0) {
            header(QStringLiteral("dead"),
                   tx(hs::kNotSellingA) + QString::number(perf.summary.deadCopies) + tx(hs::kNotSellingB));
            int shown = 0;
            for (const SkinPerformance& s : perf.skins) {
                if (shown == 15) break;
                if (s.verdict != QLatin1String("stop")) continue;
                ++shown;
                add(QStringLiteral("dead:") + s.marketHashName,
                    [this, s] { return new PerformanceSkinRow(_ctx, s, std::nullopt); });
            }
        }
        if (!perf.pricingPower.empty()) {
            header(QStringLiteral("power"), tx(hs::kPricingPower));
            add(QStringLiteral("power-note"), [] { return toneLabel(tx(hs::kPricingPowerNote), tone::muted, textSize::small); });
            // These rows are keyed by their place, not by name, so a name that occurs twice does
            // no harm here.
            for (size_t i = 0; i < perf.pricingPower.size() && i < 10; ++i)
                add(QStringLiteral("power:") + QString::number(i),
                    [this, row = perf.pricingPower[i]] { return new PricingPowerRow(_ctx, row); });
        }
        header(QStringLiteral("price"), tx(ip::kSectionPrice));
        add(QStringLiteral("elasticity"), [e = reports.elasticity] { return new ElasticityCard(e); });
        header(QStringLiteral("next-week"), tx(ip::kSectionNextWeek));
        add(QStringLiteral("forecast"), [capital] { return new ForecastCard(capital); });
        // At most six rows each for stockouts and gaps. The currency comes from the plan and is
        // copied along with the row.
        for (size_t i = 0; i < capital.stockouts.size() && i < 6; ++i)
            add(QStringLiteral("stockout:") + QString::number(i),
                [row = capital.stockouts[i], cur = capital.currency] { return new StockoutRow(row, cur); });
        for (size_t i = 0; i < capital.gaps.size() && i < 6; ++i)
            add(QStringLiteral("gap:") + QString::number(i),
                [row = capital.gaps[i], cur = capital.currency] { return new StockGapRow(row, cur); });
        if (capital.idle.deadCopies > 0) {
            header(QStringLiteral("frozen"), tx(ip::kSectionFrozen));
            add(QStringLiteral("idle"), [idle = capital.idle] { return new IdleCapitalCard(idle); });
        }
        header(QStringLiteral("decisions-head"), tx(ip::kSectionDecisions));
        add(QStringLiteral("decisions"), [d = reports.decisions] { return new DecisionsCard(d); });
        header(QStringLiteral("hours-head"), tx(hs::kWhenBuyersBuy));
        add(QStringLiteral("hours"), [h = perf.salesByHour] { return new HourHistogram(h); });
        // A name repeated in the report would give two parts the same key. keys and parts were
        // filled together, so the same index means the same part in both lists.
        keys = KeptColumn::uniqueKeys(keys);
        for (qsizetype i = 0; i < parts.size(); ++i) parts[i].key = keys[i];
        _scroll->placeKept(QStringLiteral("perf-body"), {margins, space::m, 1}, parts);
        // Leaves before replaceContent, which is only for the placeholders and the failure;
        // otherwise it would be handed a null body.
        Q_EMIT redrawn();
        return;
    }
    body->setObjectName(QStringLiteral("perf-body"));
    body->setAutoFillBackground(false);
    _scroll->replaceContent(body);
    Q_EMIT redrawn();
}

// The width is compared with that of the last drawing, not of the last event, so small steps add
// up: drawn at 800, the page stays at 830 and 840 and is redrawn at 841. During a read nothing is
// redrawn from here.
void PerformanceScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (std::abs(width() - _builtWidth) > 40 && !_read.busy()) redraw();
}

QUANDREL_SECTION_PAGE(performance, [](const AppContext& c) -> QWidget* { return new PerformanceScreen(c); });

}  // namespace quandrel
