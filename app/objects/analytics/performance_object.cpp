/*
 * Loads a sales performance report for a window of days and draws it as a panel of keyed parts.
 * perfSource ties a cache key to perfFetch, which gathers five answers into one bundle; the
 * panel's read holds that bundle, and render() turns it into widgets through parts(). Choosing
 * another period swaps the source under the same panel, while refresh forces a new read of the
 * current one. The part builders may run after parts() has returned, so those that draw report
 * data carry copies of it. At the end the panel is registered under the name "performance", so it
 * can be opened with a number of days.
 */
#include "objects/analytics/performance_object.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "l10n/summary_objects_texts.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/hub_pieces.h"
#include "objects/framework/session_reads.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/trade_cache.h"
#include "platform/launcher.h"
#include "platform/navigator.h"
#include "screens/analytics/performance_total.h"
#include "services/api_client.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/core/object_panels.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/look_place.h"
#include "theme/object_style.h"
#include "theme/smooth_painter.h"
#include "utils/money_text.h"
#include "utils/wide_math.h"
#include "widgets/insights/market_intel_cards.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/kit/plain_label.h"
#include "widgets/skin_actions.h"
#include "widgets/skin_services.h"

namespace quandrel {
namespace {

namespace smt = summaryObjectTexts;

// A part the report can do without: its failure leaves it absent, unsaid.
template <class T>
QCoro::Task<std::optional<T>> perfOptional(QCoro::Task<T> asking) {
    // The task was already running when it was passed in, so this only waits for its end. Whatever
    // it throws becomes nullopt, which parts() reads as "do not add this section".
    try {
        co_return co_await std::move(asking);
    } catch (...) {
        co_return std::nullopt;
    }
}

// Holds the client by shared_ptr for the whole coroutine, so it stays alive until the last of the
// five answers is in. QCoro tasks start when created, so the total wait is about that of the
// slowest request, not the sum of them.
QCoro::Task<PerformanceBundle> perfFetch(std::shared_ptr<ApiClient> client, int days) {
    // All five go out together; only the first decides the load.
    QCoro::Task<PerformanceReport> performance = client->getPerformance(days);
    QCoro::Task<std::optional<RestockReport>> restock = perfOptional(client->getRestock(days));
    QCoro::Task<std::optional<ElasticityReport>> elasticity = perfOptional(client->getElasticity(days));
    QCoro::Task<std::optional<CapitalPlan>> capital = perfOptional(client->getCapitalPlan(days));
    QCoro::Task<std::optional<DecisionReport>> decisions = perfOptional(client->getDecisionReport());
    PerformanceBundle b;
    // A catch handler may not contain co_await, so the failure is only stored there and thrown
    // again once the remaining four tasks have been awaited.
    std::exception_ptr failure;
    try {
        b.performance = co_await std::move(performance);
    } catch (...) {
        failure = std::current_exception();
    }
    // The others are awaited even then, so none outlives the load unawaited.
    b.restock = co_await std::move(restock);
    b.elasticity = co_await std::move(elasticity);
    b.capital = co_await std::move(capital);
    b.decisions = co_await std::move(decisions);
    // The caller sees the main report's own exception; the optional answers collected by then are
    // dropped with the bundle.
    if (failure) std::rethrow_exception(failure);
    co_return b;
}

QString perfMoney(qint64 minor, const QString& currency, bool sign = false) {
    return moneyText(minor, currency, MoneyStyle{false, sign});
}

// A value that wide::roundedWhole cannot give as a whole number is shown with the shared "no
// amount" text.
QString perfRounded(double v) {
    const std::optional<qint64> r = wide::roundedWhole(v);
    return r ? QString::number(*r) : noAmountText();
}

// An empty name leaves the label without an object name, as with the small caption under a restock
// price.
QLabel* perfText(const QString& text, qreal size, int weight, QRgb colour, const QString& name = {}) {
    QLabel* l = plainLabel(text, AppTheme::textFont(size, weight), QColor::fromRgba(colour));
    if (!name.isEmpty()) l->setObjectName(name);
    return l;
}

QWidget* perfName(const QString& name) {
    auto* t = new ClampedText(name, AppTheme::textFont(13.5, 700), [] { return QColor::fromRgba(objtone::light); }, 2);
    t->setObjectName(QStringLiteral("perf-name"));
    return t;
}

// The tap handler keeps its own copies of the context and the name, but only a pointer to inner,
// which it passes on to showSkinDive. Inner must therefore live as long as the row can be tapped.
QWidget* perfTapRow(const AppContext& context, QWidget* inner, const QString& name, const QString& key) {
    auto* row = new ObjectRow(inner, [context, name, inner] { skinServices(context).showSkinDive(inner, name); },
                              false, std::nullopt);
    row->setObjectName(key);
    return row;
}

QWidget* perfBuyButton(const AppContext& context, const QString& name) {
    auto* b = new SkinBuyButton(context, name, tx(smt::kBuyButton));
    b->setObjectName(QStringLiteral("perf-buy"));
    return b;
}

// The label is a reference, so it has to name a Text that outlives the badge, as the constants in
// smt do; a temporary would dangle.
struct PerfBadge {
    const Text& label;
    QRgb colour;
};
// A verdict not listed here, an empty one included, falls through to the grey hold badge.
PerfBadge perfBadge(const QString& verdict) {
    if (verdict == QLatin1String("buy_more")) return {smt::kBadgeBuyMore, objtone::accent};
    if (verdict == QLatin1String("stop")) return {smt::kBadgeStop, objtone::danger};
    if (verdict == QLatin1String("reduce")) return {smt::kBadgeReduce, objtone::warning};
    return {smt::kBadgeHold, objtone::grey};
}

// One skin of the report, with its restock suggestion when it has one.
QWidget* perfSkinRow(const AppContext& context, const SkinPerformance& s, const std::optional<RestockSuggestion>& sug) {
    const QString& cur = s.currency;
    auto* head = new QWidget;
    auto* top = flushRow(head);
    top->addWidget(perfName(s.marketHashName), 1);
    // The button takes the place of the badge. "buy_more" earns it whatever the quote says; any
    // other verdict needs a restock suggestion that the quote, if there is one, does not
    // contradict. So "reduce" with a suggestion and no quote shows the button, while the same with
    // worthBuying false shows the badge.
    const bool offersBuy = s.verdict == QLatin1String("buy_more") || (sug && (!s.buyNow || s.buyNow->worthBuying));
    if (offersBuy) {
        top->addWidget(perfBuyButton(context, s.marketHashName), 0, Qt::AlignTop);
    } else {
        const PerfBadge badge = perfBadge(s.verdict);
        top->addWidget(perfText(tx(badge.label), 12, 700, badge.colour, QStringLiteral("perf-badge")), 0, Qt::AlignTop);
    }
    QList<QWidget*> lines{head};

    // For example 3.5 sales a week, 4 listed and 8.2 days of stock give "3.5", "4" and "8" between
    // the text pieces. The market's own pace is added only when it is known.
    QString pace = decimalText(s.salesPerWeek, 1) + tx(smt::kPaceA) + QString::number(s.listed) + tx(smt::kPaceB);
    // "Never" stands alone, without the unit of days.
    pace += s.daysOfStock ? perfRounded(*s.daysOfStock) + tx(smt::kPaceC) : tx(smt::kNever);
    if (s.marketSalesPerWeek) pace += tx(smt::kJoin) + tx(smt::kMarketA) + perfRounded(*s.marketSalesPerWeek) + tx(smt::kMarketB);
    lines << perfText(pace, 12, 400, objtone::grey, QStringLiteral("perf-pace"));

    // The line appears when at least one of the two figures is known. "~" marks a profit that
    // rests on an estimated cost, and the red colour depends on the profit alone.
    if (s.profitPerWeek || s.netMarginPct) {
        QStringList parts;
        if (s.profitPerWeek) {
            parts << (s.costEstimated ? QStringLiteral("~") : QString()) + perfMoney(*s.profitPerWeek, cur) +
                         tx(smt::kPerWeek);
        }
        if (s.netMarginPct) parts << percentText(*s.netMarginPct, 1, false);
        const bool losing = s.profitPerWeek && *s.profitPerWeek < 0;
        lines << perfText(parts.join(tx(smt::kJoin)), 12.5, 700, losing ? objtone::softRed : objtone::accent,
                          QStringLiteral("perf-profit"));
    }

    // One hint at most, and the quote goes before the suggestion: a suggestion's price is shown
    // only when there is no quote at all. A quote without a ceiling shows the amount as zero.
    if (s.buyNow && s.buyNow->worthBuying) {
        QString hint = tx(smt::kWorthA) + s.buyNow->venueLabel();
        if (s.buyNow->bestPercent) hint += QLatin1Char(' ') + percentText(*s.buyNow->bestPercent, 0, true);
        hint += tx(smt::kWorthB) + perfMoney(s.buyNow->lisCeilingMinor.value_or(0), cur);
        lines << perfText(hint, 12, 400, objtone::positive, QStringLiteral("perf-hint"));
    } else if (s.buyNow) {
        lines << perfText(tx(smt::kNotWorthA) + perfMoney(s.buyNow->saleMinor, cur) + tx(smt::kNotWorthB) +
                              perfMoney(s.buyNow->lisCeilingMinor.value_or(0), cur),
                          12, 400, objtone::warning, QStringLiteral("perf-hint"));
    } else if (sug) {
        // The ceiling is preferred; maxBuyPrice stands in when the suggestion has none. The
        // suggestion brings its own currency, which need not be the skin's.
        lines << perfText(tx(smt::kSuggestA) + perfMoney(sug->lisCeilingMinor.value_or(sug->maxBuyPrice), sug->currency),
                          12, 400, objtone::positive, QStringLiteral("perf-hint"));
    }
    return perfTapRow(context, objColumn(lines, 4), s.marketHashName, QStringLiteral("perf-skin-") + s.marketHashName);
}

// Draws a suggestion whose skin has no row among the earners, so pace and prices come from the
// suggestion itself. The name column has the stretch; price and button keep their own width at the
// right.
QWidget* perfRestockRow(const AppContext& context, const RestockSuggestion& r) {
    auto* inner = new QWidget;
    auto* row = flushRow(inner);
    row->addWidget(objColumn({perfName(r.marketHashName),
                               perfText(decimalText(r.salesPerWeek, 1) + tx(smt::kRestockPaceA) +
                                            perfMoney(r.avgSaleAsk, r.currency),
                                        12, 400, objtone::grey, QStringLiteral("perf-pace"))}, 4),
                   1);
    QLabel* price = perfText(perfMoney(r.lisCeilingMinor.value_or(r.maxBuyPrice), r.currency), 13.5, 700,
                             objtone::accent, QStringLiteral("perf-ceiling"));
    price->setAlignment(Qt::AlignRight);
    QLabel* under = perfText(tx(smt::kBuyUpTo), 11, 400, objtone::grey);
    under->setAlignment(Qt::AlignRight);
    row->addWidget(objColumn({price, under}, 0), 0, Qt::AlignTop);
    row->addWidget(perfBuyButton(context, r.marketHashName), 0, Qt::AlignTop);
    return perfTapRow(context, inner, r.marketHashName, QStringLiteral("perf-restock-") + r.marketHashName);
}

// The hour histogram: the hour, a cyan bar over the free width, the count at the right.
class PerfHours final : public QWidget {
public:
    explicit PerfHours(std::vector<PerfHourLine> lines, QWidget* parent = nullptr)
        : QWidget(parent), _lines(std::move(lines)) {
        setObjectName(QStringLiteral("perf-hours-bars"));
        // The height follows the number of lines: 24 hours at 16 pixels ask for 384. paintEvent
        // places line i at i * kLine, so the two must use the same constant.
        setMinimumHeight(int(_lines.size()) * kLine);
    }
    [[nodiscard]] QSize sizeHint() const override { return {240, int(_lines.size()) * kLine}; }

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        const QFont font = AppTheme::figureFont(11);
        p.setFont(font);
        const QFontMetrics m(font);
        // Both side columns are measured from fixed sample texts, not from the actual lines, so
        // the bars start at the same x and share one full length.
        const int hourWidth = m.horizontalAdvance(QStringLiteral("00:00")) + 8;
        const int countWidth = m.horizontalAdvance(QStringLiteral("00000")) + 8;
        // In a widget narrower than the two text columns this would go negative; zero then leaves
        // the bars without width.
        const int free = std::max(0, width() - hourWidth - countWidth);
        QColor bar = QColor::fromRgba(objtone::accent);
        for (size_t i = 0; i < _lines.size(); ++i) {
            const PerfHourLine& l = _lines[i];
            const int y = int(i) * kLine;
            p.setPen(QColor::fromRgba(objtone::grey));
            p.drawText(QRect(0, y, hourWidth, kLine), Qt::AlignLeft | Qt::AlignVCenter, l.hour);
            // The one colour is reused for all lines, so its alpha has to be set anew before each
            // bar. The pen is switched off for the bar and set again for the count.
            bar.setAlphaF(l.opacity);
            p.setPen(Qt::NoPen);
            p.setBrush(bar);
            p.drawRoundedRect(QRectF(hourWidth, y + 3, free * l.share, kLine - 6), 2, 2);
            p.setPen(QColor::fromRgba(objtone::soft));
            p.drawText(QRect(width() - countWidth, y, countWidth, kLine), Qt::AlignRight | Qt::AlignVCenter,
                       QString::number(l.count));
        }
    }

private:
    static constexpr int kLine = 16;
    std::vector<PerfHourLine> _lines;
};

}  // namespace

// Gives one line per hour present, in order, so a shorter list gives fewer lines and an empty one
// none. Shares are relative to the busiest hour: counts 5, 20 and 10 give shares 0.25, 1 and 0.5,
// and opacities 0.4, 0.85 and 0.55.
std::vector<PerfHourLine> perfHourLines(const std::vector<qint64>& salesByHour) {
    // A day has 24 hours; entries past them are not hours of it.
    const size_t n = std::min<size_t>(salesByHour.size(), 24);
    // Starting from zero means that a day without sales leaves most at 0, and the share below then
    // avoids dividing by it.
    qint64 most = 0;
    for (size_t i = 0; i < n; ++i) most = std::max(most, salesByHour[i]);
    std::vector<PerfHourLine> lines;
    lines.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        PerfHourLine l;
        // Pads the hour to two digits: 7 becomes "07:00" and 18 becomes "18:00".
        l.hour = QStringLiteral("%1:00").arg(int(i), 2, 10, QLatin1Char('0'));
        l.count = salesByHour[i];
        l.share = most > 0 ? std::clamp(double(l.count) / double(most), 0.0, 1.0) : 0.0;
        // The opacity runs from 0.25 to 0.85, so the quieter an hour is, the fainter its bar.
        l.opacity = 0.25 + 0.6 * l.share;
        lines.push_back(l);
    }
    return lines;
}

QString PerformanceObject::cacheKey(int days) { return QStringLiteral("performance:") + QString::number(days); }

// The client is the one current as the load starts; a window's report is cached under its own key.
ReadSource<PerformanceBundle> perfSource(const AppContext& context, int days) {
    // The scope is kept by pointer and asked for the client only when a fetch runs, so a client
    // replaced in between is picked up. The scope must outlive the source. The bool passed to the
    // fetch is ignored: the same five requests go out either way.
    StateScope* scope = &context.scope();
    std::function<QCoro::Task<PerformanceBundle>(bool)> fetch = [scope, days](bool) {
        return perfFetch(scope->get<ApiClientHolder>().get(), days);
    };
    return context.get<TradeCache>().source<PerformanceBundle>(PerformanceObject::cacheKey(days), std::move(fetch),
                                                               PerformanceObject::kCacheAge);
}

PerformanceObject::PerformanceObject(const AppContext& context, ShellLive* live, int days, QWidget* parent)
    : QWidget(parent), _context(context), _live(live), _days(days), _read(this, perfSource(context, days)) {
    setObjectName(QStringLiteral("performance-object"));
    setProperty("quandrel.updatesInPlace", true);
    markDarkPlace(this);  // the shared insight cards inside it paint in the panels' look
    // Made before the redraw is wired below, because render() leads to parts(), which hands this
    // pointer to the folds.
    _keep = new ObjKeep(this);
    drawnFromRead(this, _read, [this] { render(); }, [this] { Q_EMIT loaded(); });
}

QCoro::Task<> PerformanceObject::load(bool force) { return _read.read(force); }

// Choosing the current window again does nothing. _days changes before the read is switched, since
// the head, the chips and the first figure's caption take their period from it when they are
// redrawn.
void PerformanceObject::choose(int days) {
    if (days == _days) return;
    _days = days;
    _read.choose(perfSource(_context, _days));
}

void PerformanceObject::render() {
    // While there is no report to draw, the head and the chips are still supplied, so refreshing
    // and changing the period do not depend on a successful load.
    _body.show(this, 8, _read,
               [this] { return ReadWaiting{{head(), chips()}, tx(smt::kPerfFailed), tx(smt::kPerfCounting)}; },
               [this](const PerformanceBundle& r) { return parts(r); });
}

QWidget* PerformanceObject::chips() {
    // The labels pair with kWindows by index, so both lists must keep the same order.
    const Text* labels[] = {&smt::kDays7, &smt::kDays30, &smt::kDays90};
    QList<ObjectPeriod> periods;
    for (int i = 0; i < 3; ++i) periods.append({kWindows[i], tx(*labels[i])});
    return objectPeriodChips(periods, _days, QColor::fromRgba(objtone::positive), QStringLiteral("perf-period"),
                             [this](int d) { choose(d); });
}

QWidget* PerformanceObject::head() {
    const auto refresh = tiedTo(this, [this] { launch(load(true)); });
    ObjectHeadSpec head;
    head.refresh = refresh;
    // Busy is marked only when a report is already held, that is, while it is being renewed; a
    // first load does not mark it here.
    head.busy = busy() && report();
    // The factory for the full view takes copies and not this, so it does not depend on this panel
    // still existing. The new panel opens on the window chosen when this head was built.
    const AppContext context = _context;
    ShellLive* live = _live;
    const int days = _days;
    head.full = [context, live, days] { return new PerformanceObject(context, live, days); };
    head.title = tx(smt::kPerfTitle);
    head.fns = {ObjectFn{QStringLiteral("refresh"), tx(smt::kRefresh), QStringLiteral("refresh"), refresh}};
    return new ObjectHead(std::move(head));
}

// Each part is a key, a look value and a builder. The look has to cover whatever the builder draws
// that can change; a new input drawn by a builder belongs in its look too. The order of the
// appends is the order on the panel.
QList<KeptPart> PerformanceObject::parts(const PerformanceBundle& r) {
    QList<KeptPart> parts;
    const PerformanceReport& perf = r.performance;
    const PerformanceSummary& sum = perf.summary;
    const PerformanceTotal total = performanceTotal(sum, perf.skins);
    const qint64 week = total.perWeekMinor;
    const QList<ObjFigure> figures{
        {tx(smt::kPerWeekA) + QString::number(_days) + tx(smt::kPerWeekB),
         (total.approximate ? QStringLiteral("~") : QString()) + perfMoney(week, total.currency, true),
         week > 0 ? objtone::positive : week < 0 ? objtone::danger : objtone::grey},
        {tx(smt::kEarning), QString::number(sum.skinsEarning), objtone::accent},
        {tx(smt::kRestock), QString::number(sum.buyMore), objtone::blue},
        {tx(smt::kNotSelling), QString::number(sum.skinsDead), objtone::warning},
    };
    parts << objectFiguresPart(figures);
    // The head shows the busy state and passes the chosen days to its full view, so both are in
    // its look; the chips depend on the days alone.
    parts.append({QStringLiteral("head"), lookOf(busy(), _days), [this] { return head(); }});
    parts.append({QStringLiteral("chips"), lookOf(_days), [this] { return chips(); }});

    for (const QString& note : total.notes) parts << objectNotePart(QStringLiteral("perf-total-note"), note, objtone::warning);
    parts.append({QStringLiteral("earners"), 0, [] { return objectHeading(tx(smt::kEarnersHeading)); }});
    if (r.restock && !r.restock->note.isEmpty())
        parts << objectNotePart(QStringLiteral("perf-note-restock"), objOutsideText(r.restock->note), objtone::grey);

    // Suggestions by name: a name given twice keeps its first place and its last values.
    std::vector<RestockSuggestion> suggestions;
    // Suggestions A at 100, B at 50 and A at 120 leave A at 120, then B. One entry per name also
    // keeps the "perf-restock-" keys below distinct from each other.
    if (r.restock) {
        for (const RestockSuggestion& s : r.restock->suggestions) {
            auto same = std::find_if(suggestions.begin(), suggestions.end(),
                                     [&s](const RestockSuggestion& k) { return k.marketHashName == s.marketHashName; });
            if (same != suggestions.end()) *same = s;
            else suggestions.push_back(s);
        }
    }
    const auto suggestionOf = [&suggestions](const QString& name) -> std::optional<RestockSuggestion> {
        for (const RestockSuggestion& s : suggestions)
            if (s.marketHashName == name) return s;
        return std::nullopt;
    };
    // The row builders copy this context and their own data, since the local suggestion list is
    // gone when parts() returns.
    const AppContext ctx = _context;
    QStringList shown;
    // Takes the skins in the report's own order, without sorting, until kEarnerRows have been
    // added. A missing profit counts as 0, and 0 or less is passed over without using up a place.
    for (const SkinPerformance& s : perf.skins) {
        if (shown.size() == kEarnerRows) break;
        if (s.profitPerWeek.value_or(0) <= 0) continue;
        const std::optional<RestockSuggestion> sug = suggestionOf(s.marketHashName);
        parts.append({QStringLiteral("perf-skin-") + s.marketHashName, lookOf(s, sug),
                      [ctx, s, sug] { return perfSkinRow(ctx, s, sug); }});
        shown << s.marketHashName;
    }
    // The suggestions not yet on the panel follow as rows of their own. That includes skins that
    // earn nothing and earners that came after the row limit, so a suggestion is not lost with its
    // skin's row.
    for (const RestockSuggestion& s : suggestions)
        if (!shown.contains(s.marketHashName))
            parts.append({QStringLiteral("perf-restock-") + s.marketHashName, lookOf(s),
                          [ctx, s] { return perfRestockRow(ctx, s); }});
    if (shown.isEmpty() && suggestions.empty()) {
        parts.append({QStringLiteral("perf-empty"), 0, [] {
                          QWidget* empty = inlineEmpty(tx(smt::kNoEarners));
                          empty->setObjectName(QStringLiteral("perf-empty"));
                          return empty;
                      }});
    }

    // Each fold's look is what its content shows.
    const auto fold = [this, &parts](const QString& id, const QString& title, std::optional<QString> summary,
                                     std::optional<QColor> closed, quint64 look, std::function<QWidget*()> body) {
        parts << objectFoldPart({title, std::move(summary), std::move(body), false, closed, id}, _keep, look, QStringLiteral("object-fold-") + id);
    };
    const QColor yellow = QColor::fromRgba(objtone::warning);

    // Collects by verdict, whatever the profit is. The rows are cut to kEarnerRows, but the
    // title's number is the summary's count of dead copies, so it can be larger than the number of
    // rows inside.
    std::vector<SkinPerformance> dead;
    for (const SkinPerformance& s : perf.skins)
        if (s.verdict == QLatin1String("stop")) dead.push_back(s);
    if (!dead.empty()) {
        if (dead.size() > size_t(kEarnerRows)) dead.resize(kEarnerRows);
        fold(QStringLiteral("perf-dead"),
             tx(smt::kDeadFoldA) + QString::number(perf.summary.deadCopies) + tx(smt::kDeadFoldB), std::nullopt, yellow,
             lookOf(dead), [ctx, dead]() -> QWidget* {
                 QList<QWidget*> rows;
                 // No suggestion is passed, so with the "stop" verdict these rows show the badge
                 // and not the buy button; a hint can still come from the skin's own quote.
                 for (const SkinPerformance& s : dead) rows << perfSkinRow(ctx, s, std::nullopt);
                 return objColumn(rows, 0);
             });
    }
    if (!perf.pricingPower.empty()) {
        fold(QStringLiteral("perf-power"), tx(smt::kPowerFold), std::nullopt, std::nullopt,
             lookOfRows(perf.pricingPower, [](const PricingPower& p) { return lookOf(p); }, 10), [ctx, list = perf.pricingPower]() -> QWidget* {
                 QList<QWidget*> rows{objectNote(tx(smt::kPowerNote), QColor::fromRgba(objtone::grey))};
                 // The limit of 10 is the same as the one given to lookOfRows above; change them
                 // together, or the look no longer matches the rows drawn.
                 for (size_t i = 0; i < list.size() && i < 10; ++i) {
                     const PricingPower& p = list[i];
                     QWidget* inner = objectLineView(
                         p.marketHashName, percentText(p.medianPremiumPct, 2, true),
                         QColor::fromRgba(p.medianPremiumPct > 0.5 ? objtone::accent : objtone::grey),
                         QString::number(p.matchedSales) + tx(smt::kPowerA) + perfRounded(p.aboveMarketShare * 100) +
                             tx(smt::kPowerB));
                     rows << perfTapRow(ctx, inner, p.marketHashName, QStringLiteral("perf-power-row"));
                 }
                 return objColumn(rows, 0);
             });
    }
    // The shared insight cards take the look of the place they are made in; panels are dark.
    if (r.elasticity) {
        fold(QStringLiteral("perf-elasticity"), tx(smt::kElasticityFold), std::nullopt, std::nullopt,
             lookOf(*r.elasticity), [e = *r.elasticity]() -> QWidget* {
                 // The theme is scoped inside the builder, not around the fold call, because the
                 // card is made when the builder runs.
                 const ScopedAppTheme desk(AppTheme::dark());
                 return new ElasticityCard(e);
             });
    }
    if (r.capital) {
        // One copy of the plan serves the title, the look and the builder, which goes on using it
        // after the bundle reference is out of reach.
        const CapitalPlan plan = *r.capital;
        fold(QStringLiteral("perf-forecast"), tx(smt::kForecastFold),
             tx(smt::kForecastProfit) + perfMoney(plan.forecastProfitMinor, plan.currency), std::nullopt, lookOf(plan),
             [plan]() -> QWidget* {
                 const ScopedAppTheme desk(AppTheme::dark());
                 QList<QWidget*> rows{new ForecastCard(plan)};
                 // At most six stockouts and then six gaps follow the card; the look covers the
                 // whole plan, so a change beyond those rows also counts.
                 for (size_t i = 0; i < plan.stockouts.size() && i < 6; ++i)
                     rows << new StockoutRow(plan.stockouts[i], plan.currency);
                 for (size_t i = 0; i < plan.gaps.size() && i < 6; ++i) rows << new StockGapRow(plan.gaps[i], plan.currency);
                 return objColumn(rows, 6);
             });
        // Idle capital is part of the same plan, so this fold can exist only with the forecast,
        // and only when there are dead copies to speak of.
        if (plan.idle.deadCopies > 0) {
            fold(QStringLiteral("perf-idle"), tx(smt::kIdleFold), std::nullopt, yellow, lookOf(plan.idle),
                 [idle = plan.idle]() -> QWidget* {
                     const ScopedAppTheme desk(AppTheme::dark());
                     return new IdleCapitalCard(idle);
                 });
        }
    }
    if (r.decisions) {
        fold(QStringLiteral("perf-decisions"), tx(smt::kDecisionsFold), std::nullopt, std::nullopt,
             lookOf(*r.decisions), [d = *r.decisions]() -> QWidget* {
                 const ScopedAppTheme desk(AppTheme::dark());
                 return new DecisionsCard(d);
             });
    }
    std::vector<PerfHourLine> hours = perfHourLines(perf.salesByHour);
    // An hour list that is empty or holds only zeros adds no fold, rather than a chart without
    // bars.
    if (std::any_of(hours.begin(), hours.end(), [](const PerfHourLine& l) { return l.count > 0; })) {
        // The opacity is left out because perfHourLines derives it from the share, which is
        // already in the look.
        const auto hour = [](const PerfHourLine& l) { return lookOf(l.hour, l.count, l.share); };
        fold(QStringLiteral("perf-hours"), tx(smt::kHoursFold), std::nullopt, std::nullopt, lookOfRows(hours, hour),
             [hours]() -> QWidget* {
                 return objColumn({objectNote(tx(smt::kHoursNote), QColor::fromRgba(objtone::grey)), new PerfHours(hours)},
                                  6);
             });
    }
    return parts;
}

// The window comes from the line's settings, 30 days without one.
QUANDREL_OBJECT_PANEL(performance, "performance", [](const ObjectPanelAsk& ask) -> QWidget* {
    bool ok = false;
    int days = ask.args.value(QStringLiteral("days")).toInt(&ok);
    // A missing or non-numeric setting leaves ok false, and a number such as 14 is refused as
    // well; both give 30. The panel thus opens on a window from this fixed set.
    if (!ok || (days != 7 && days != 30 && days != 90)) days = 30;
    // An ask without a context falls back to the current scope and the root navigator. The panel
    // stores its own copy, so the ask need not outlive this call.
    const AppContext context = ask.context ? *ask.context : AppContext(StateScope::current(), Navigator::root());
    return new PerformanceObject(context, ask.live, days);
});

}  // namespace quandrel
