/*
 * Shows the business report of a chosen period as a stack of named parts: figures, head, period
 * chips, notes, a calendar chart and folds. The report comes through a cached read keyed by the
 * number of days; the read calls render(), which hands the report to parts(), and choosing another
 * period swaps the source under the same widget. A part carries a name, a look computed from the
 * values it displays, and in many cases a builder that makes its widget on demand. Those builders
 * can outlive the report they were made from, so they hold copies of what they need.
 */
#include "objects/overview/business_object.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>

#include "l10n/business_texts.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/hub_pieces.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/session_reads.h"
#include "objects/framework/trade_cache.h"
#include "platform/launcher.h"
#include "platform/navigator.h"
#include "screens/analytics/business_lines.h"
#include "services/api_client.h"
#include "shell/cards/chart_view.h"
#include "shell/core/object_panel_args.h"
#include "shell/core/object_panels.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/hub_object_style.h"
#include "theme/smooth_painter.h"
#include "utils/money_text.h"
#include "utils/server_hosts.h"
#include "utils/wide_math.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/kit/plain_label.h"
#include "widgets/skin_services.h"

namespace quandrel {
namespace {

namespace bzt = businessTexts;
using bzt::bt;

// The sign is asked for results that can go either way, such as profit, and left off for plain
// amounts such as outlay or stock.
QString bizMoney(qint64 minor, const QString& currency, bool sign = false) {
    return moneyText(minor, currency, MoneyStyle{false, sign});
}
// For sums and differences of 64-bit amounts, which may not fit into 64 bits themselves.
QString bizWideMoney(wide::Int minor, const QString& currency, bool sign = false) {
    return wideMoneyText(minor, currency, MoneyStyle{false, sign});
}
// Percent with no decimals and a sign; "—" for none.
QString bizPct(std::optional<double> v) { return v ? percentText(*v, 0, true) : noAmountText(); }
// A count that does not fit back into 64 bits is shown as a dash instead of a wrapped number.
QString bizWhole(wide::Int n) {
    const std::optional<qint64> v = wide::narrow(n);
    return v ? QString::number(*v) : noAmountText();
}
QString bizRounded(double v) {
    const std::optional<qint64> r = wide::roundedWhole(v);
    return r ? QString::number(*r) : noAmountText();
}
// Zero is neither gain nor loss and gets the grey tone.
QColor bizSignTone(qint64 v) {
    return QColor::fromRgba(v > 0 ? objtone::positive : v < 0 ? objtone::danger : objtone::grey);
}
QColor bizTone(QRgb c) { return QColor::fromRgba(c); }

// An empty key leaves the object name unset; the notes that can be looked up by name pass one.
QWidget* bizNote(const QString& text, QRgb colour, const QString& key = {}) {
    QWidget* n = objectNote(text, bizTone(colour));
    if (!key.isEmpty()) n->setObjectName(key);
    return n;
}

// The thin bar under a group's line, filled to its share of the best return per day.
class BizRateBar final : public QWidget {
public:
    // The clamp matters for groups with a negative return per day: their share falls below zero
    // and becomes an empty bar.
    explicit BizRateBar(double share, QWidget* parent = nullptr) : QWidget(parent), _share(std::clamp(share, 0.0, 1.0)) {
        setFixedHeight(style::hubRow.rateBar);
        setObjectName(QStringLiteral("biz-rate-bar"));
    }
    [[nodiscard]] double share() const { return _share; }

protected:
    void paintEvent(QPaintEvent*) override {
        const HubRowStyle& s = style::hubRow;
        SmoothPainter p(this);
        p.setPen(Qt::NoPen);
        QColor ground = Qt::white;
        ground.setAlphaF(s.rateBarGround);
        p.setBrush(ground);
        p.drawRoundedRect(QRectF(rect()), s.rateBarRadius, s.rateBarRadius);
        p.setBrush(QColor::fromRgba(objtone::blue));
        // The fill lies over the full-width ground: a share of 0.4 on a bar 200 wide covers 80.
        p.drawRoundedRect(QRectF(0, 0, width() * _share, height()), s.rateBarRadius, s.rateBarRadius);
    }

private:
    double _share;
};

using BizLabel = std::function<QString(const QString&)>;

// Draws a line per group, with a bar under it where a return per day is known. The bars are
// relative to the best group in the same list: returns of 0.5 and 0.2 give shares of 1 and 0.4, so
// bars of two different lists can't be compared by length.
QWidget* bizGroups(const std::vector<RoundGroup>& groups, const BizLabel& label, const QString& currency) {
    // Starts slightly above zero so that the division below stays defined when no group has a
    // positive return per day.
    double scale = 0.0001;
    for (const RoundGroup& g : groups) scale = std::max(scale, g.roiPerDayPercent.value_or(0));
    QList<QWidget*> lines;
    for (const RoundGroup& g : groups) {
        QString detail = QString::number(g.rounds) + bt(bzt::kRounds);
        if (g.medianDays) detail += bt(bzt::kHeld) + bizRounded(*g.medianDays) + bt(bzt::kDaysShort);
        // lossShare is a fraction, so 0.25 is printed as 25 percent.
        detail += bt(bzt::kJoin) + bizMoney(g.profitMinor, currency, true) + bt(bzt::kInMinus) +
                  bizRounded(g.lossShare * 100) + bt(bzt::kPercent);
        if (g.estimatedRounds >= 1) detail += bt(bzt::kEstimated) + QString::number(g.estimatedRounds);
        // A missing return counts as zero for the tone only; the figure itself then shows a dash,
        // in grey.
        const double roi = g.roiPercent.value_or(0);
        const QRgb tone = roi > 0 ? objtone::positive : roi < 0 ? objtone::danger : objtone::grey;
        QWidget* line = objectLineView(label(g.key), g.roiPercent ? percentText(*g.roiPercent) : noAmountText(),
                                       bizTone(tone), detail);
        // Keeps the raw key on the line, since the visible text is a label derived from it.
        line->setProperty("groupKey", g.key);
        // Without a return per day there is nothing to scale, so the line goes in without a bar
        // rather than with an empty one, which would read as zero.
        if (!g.roiPerDayPercent) {
            lines << line;
            continue;
        }
        auto* bar = new QWidget;
        auto* row = flushRow(bar, style::hubRow.rateBarGap);
        row->addWidget(new BizRateBar(*g.roiPerDayPercent / scale, bar), 1, Qt::AlignVCenter);
        // The number beside the bar is not clamped, so a negative return still shows its real
        // value next to an empty bar.
        row->addWidget(plainLabel(decimalText(*g.roiPerDayPercent) + bt(bzt::kPerDay),
                                  AppTheme::figureFont(style::hubRow.smallFigure), bizTone(objtone::grey), bar));
        lines << objColumn({line, bar}, 4);
    }
    return objColumn(lines, 10);
}

// A clickable row with the skin's name and profit, then the reason if there is one and a warning
// if this skin dominates the period. The name is held to one line so that a long one is cut and
// the profit keeps its place on the right.
QWidget* bizSkinLine(const AppContext& context, const SkinLine& skin, const QString& currency) {
    const HubRowStyle& s = style::hubRow;
    auto* inner = new QWidget;
    auto* column = flushColumn(inner, s.lineSpacing);
    auto* top = new QHBoxLayout;
    top->addWidget(new ClampedText(skin.marketHashName, AppTheme::textFont(s.name, 700),
                                   [] { return QColor::fromRgba(objtone::light); }, 1, inner),
                   1);
    QLabel* money = plainLabel(bizMoney(skin.profitMinor, currency, true), AppTheme::figureFont(s.name, 700),
                               bizSignTone(skin.profitMinor), inner);
    money->setObjectName(QStringLiteral("biz-skin-profit"));
    top->addWidget(money, 0, Qt::AlignRight | Qt::AlignTop);
    column->addLayout(top);
    if (!skin.why.isEmpty()) {
        QLabel* why = plainLabel(skin.why, AppTheme::textFont(s.line), bizTone(objtone::dimGrey), inner);
        column->addWidget(why);
    }
    // The warning needs the share as well as the flag. The absolute value is printed because a
    // dominant skin may also be a loss: a share of -0.4 reads as 40%.
    if (skin.dominant && skin.shareOfProfit) {
        column->addWidget(bizNote(bt(bzt::kOneSkin) + percentText(std::fabs(*skin.shareOfProfit) * 100, 0, false) +
                                      bt(bzt::kOfPeriod),
                                  objtone::warning, QStringLiteral("biz-skin-dominant")));
    }
    // Copied for the click handler, which runs long after the reference to the skin line has
    // ended.
    const QString name = skin.marketHashName;
    auto* row = new ObjectRow(inner, [context, name, inner] {
        skinServices(context).showSkinDive(inner, name);
    }, false, std::nullopt);
    row->setObjectName(QStringLiteral("biz-skin"));
    return row;
}

// Cuts the year from an ISO-like date to keep chart labels short: "2024-03-11" becomes "03-11". A
// string under ten characters is returned whole.
QString bizWeekLabel(const QString& weekStart) { return weekStart.size() >= 10 ? weekStart.mid(5, 5) : weekStart; }

}  // namespace

// The period is part of the key, so reports of different lengths are kept side by side: 30 days
// gives "business:30".
QString BusinessObject::cacheKey(int days) { return QStringLiteral("business:") + QString::number(days); }

// The client is the one current when the request goes out; only a refresh asks for a fresh one.
ReadSource<BusinessReport> businessSource(const AppContext& context, int days) {
    // The scope is captured by pointer and the client is looked up inside the coroutine, so the
    // scope has to outlive the source while the client may be replaced between two reads.
    StateScope* scope = &context.scope();
    std::function<QCoro::Task<BusinessReport>(bool)> fetch = [scope, days](bool force) -> QCoro::Task<BusinessReport> {
        // The local shared pointer keeps this client alive while the request is suspended, even if
        // the holder gets another one meanwhile.
        const std::shared_ptr<ApiClient> client = scope->get<ApiClientHolder>().get();
        co_return co_await client->getBusinessReport(days, force);
    };
    return context.get<TradeCache>().source<BusinessReport>(BusinessObject::cacheKey(days), std::move(fetch),
                                                            BusinessObject::kCacheAge);
}

BusinessObject::BusinessObject(const AppContext& context, int days, QWidget* parent)
    : QWidget(parent), _context(context), _days(days), _read(this, businessSource(context, days)) {
    setObjectName(QStringLiteral("business-object"));
    setProperty("quandrel.updatesInPlace", true);
    // Must exist before the read is connected to drawing, because parts() passes it to the folds.
    _keep = new ObjKeep(this);
    drawnFromRead(this, _read, [this] { render(); }, [this] { Q_EMIT loaded(); });
}

QCoro::Task<> BusinessObject::load(bool force) { return _read.read(force); }

// Choosing the period already shown does nothing, so a click on the active chip starts no new
// read.
void BusinessObject::choose(int days) {
    if (days == _days) return;
    // Set before the read is switched: the drawing that starts with the switch takes the active
    // chip and the day counts in the titles from this field.
    _days = days;
    // The read draws the kept report (or the skeleton) as it starts.
    _read.choose(businessSource(_context, _days));
}

// The waiting state carries the period chips too, so another period can be picked while no report
// is there to draw.
void BusinessObject::render() {
    _body.show(this, 8, _read, [this] { return ReadWaiting{{chips()}, bt(bzt::kNotLoaded), bt(bzt::kCounting)}; },
               [this](const BusinessReport& r) { return parts(r); });
}

QWidget* BusinessObject::chips() {
    // Paired with kPeriods by index, so the two lists must keep the same order, and the loop's
    // bound must match both when a period is added.
    const char* labels[] = {bzt::kDays7, bzt::kDays30, bzt::kDays90};
    QList<ObjectPeriod> periods;
    for (int i = 0; i < 3; ++i) periods.append({kPeriods[i], bt(labels[i])});
    return objectPeriodChips(periods, _days, bizTone(objtone::blue), QStringLiteral("biz-period"),
                             [this](int d) { choose(d); });
}

// Builds the list of parts in display order. The order here is the order on screen, and the names
// identify the parts from one drawing to the next, so they should stay stable and distinct.
QList<KeptPart> BusinessObject::parts(const BusinessReport& r) {
    QList<KeptPart> parts;
    const auto note = [&parts](const QString& text, QRgb colour, const QString& name) {
        parts << objectNotePart(name, text, colour);
    };
    const QString currency = r.currency;
    const PeriodFigures& cur = r.comparison.current;
    const PeriodFigures& prev = r.comparison.previous;
    const QString days = QString::number(_days);
    // Appends the signed change to the label when there is one; without a comparison the bare
    // label stays, not a change of zero.
    const auto changed = [](const QString& label, const std::optional<double>& change) -> QString {
        return change ? label + bt(bzt::kJoin) + bizPct(*change) : label;
    };

    // 1. Figures.
    const QList<ObjFigure> figures{
        {changed(bt(bzt::kProfitFor) + days + bt(bzt::kDaysShort), r.comparison.profitChangePercent),
         bizMoney(cur.profitMinor, currency, true), bizSignTone(cur.profitMinor).rgba()},
        {changed(bt(bzt::kLanded), r.comparison.landedChangePercent), bizMoney(cur.landedMinor, currency),
         objtone::accent},
        {changed(bt(bzt::kSales), r.comparison.soldChangePercent), QString::number(cur.sold), objtone::light},
        {bt(bzt::kMargin), cur.marginPercent ? percentText(*cur.marginPercent) : noAmountText(), objtone::positive},
    };
    parts << objectFiguresPart(figures);

    // 2. Head.
    QStringList caption;
    if (r.generatedAt) caption << bt(bzt::kCountedAt) + r.generatedAt->toLocalTime().toString(QStringLiteral("HH:mm"));
    // The previous value goes in brackets after the current one and needs it: if the current
    // period has no profit per sale, the whole phrase is dropped even when the previous one has
    // it.
    if (cur.profitPerSaleMinor) {
        QString perSale = bt(bzt::kPerSale) + bizMoney(*cur.profitPerSaleMinor, currency, true);
        if (prev.profitPerSaleMinor)
            perSale += bt(bzt::kWasOpen) + bizMoney(*prev.profitPerSaleMinor, currency, true) + bt(bzt::kClose);
        caption << perSale;
    }
    ObjectHeadSpec head;
    if (!caption.isEmpty()) head.caption = caption.join(bt(bzt::kJoin));
    // The action is tied to this widget because the head's button calls back into it; load(true)
    // is the forced read.
    head.refresh = tiedTo(this, [this] { launch(load(true)); });
    head.busy = busy();
    // The builder for the full view takes the context and the days by value and not this object,
    // so it makes an independent one with the period that was chosen at this drawing.
    const AppContext context = _context;
    const int chosen = _days;
    head.full = [context, chosen] { return new BusinessObject(context, chosen); };
    head.title = bt(bzt::kTitle);
    parts << objectHeadPart(std::move(head), lookOf(chosen));

    // 3. Chips.
    parts.append({QStringLiteral("chips"), lookOf(_days), [this] { return chips(); }});

    // 4–6. Notes.
    if (!r.comparison.comparable && r.comparison.caveat) {
        note(*r.comparison.caveat, objtone::warning, QStringLiteral("biz-caveat"));
    }
    // Splits the exchange effect out of the profit: a profit of 1000 with an effect of 300 is
    // shown as 300 and the remaining 700. The subtraction is done wide because the effect may be
    // negative and the result larger than either number.
    if (cur.fxCount > 0 && cur.fxMinor != 0) {
        note(bt(bzt::kFxBefore) + bizMoney(cur.fxMinor, currency, true) + bt(bzt::kFxSkins) +
                 bizWideMoney(wide::Int(cur.profitMinor) - cur.fxMinor, currency, true),
             objtone::grey, QStringLiteral("biz-fx"));
    }
    // Sales without a known cost are the difference of two counts: 40 sold and 37 costed print as
    // 3 of 40. This note is added for an empty period too.
    note(bt(bzt::kNoCostBefore) + bizWhole(wide::Int(cur.sold) - cur.costedCount) + bt(bzt::kOf) +
             QString::number(cur.sold) + bt(bzt::kEstimatedCost) + QString::number(cur.estimatedCostCount),
         objtone::grey, QStringLiteral("biz-costs"));

    // 7–8. Calendar.
    if (r.calendar.size() >= 2) {
        ChartLine chart;
        chart.bars = true;
        for (const CalendarDay& d : r.calendar) chart.points << double(d.profitMinor);
        chart.caption = bt(bzt::kProfitByDay) + (currency == QLatin1String("RUB") ? currencySymbol(currency) : currency);
        // The chart data is copied into the builder, and the look covers both the points and the
        // caption, which is where a change of currency shows.
        parts.append({QStringLiteral("biz-calendar"), lookOf(chart.points, chart.caption), [chart] {
                          auto* view = new AnswerChart(chart);
                          view->setObjectName(QStringLiteral("biz-calendar"));
                          return view;
                      }});
    }
    if (!r.calendar.empty()) {
        // Both start at the first day and move only on a strict difference, so among equal days
        // the earlier in the list wins: profits 5, -2, 5 give the first day as best and the second
        // as worst. The pointers refer into the report and are used only within this block.
        const CalendarDay* best = &r.calendar.front();
        const CalendarDay* worst = &r.calendar.front();
        int withSales = 0;
        for (const CalendarDay& d : r.calendar) {
            if (d.profitMinor > best->profitMinor) best = &d;
            if (d.profitMinor < worst->profitMinor) worst = &d;
            if (d.sold > 0) ++withSales;
        }
        QStringList line{bt(bzt::kBestDay) + best->day + bt(bzt::kDash) + bizMoney(best->profitMinor, currency, true)};
        // The lowest day is named only if it lost money; in a period without losses the line goes
        // straight to the count of days with sales.
        if (worst->profitMinor < 0)
            line << bt(bzt::kWorstDay) + worst->day + bt(bzt::kDash) + bizMoney(worst->profitMinor, currency, true);
        line << bt(bzt::kDaysWithSales) + QString::number(withSales) + bt(bzt::kOf) +
                    QString::number(r.calendar.size());
        note(line.join(bt(bzt::kJoin)), objtone::grey, QStringLiteral("biz-days"));
    }

    // 9. Folds.
    // Each fold's look is the figures its content shows.
    const auto fold = [this, &parts, &currency](const QString& id, const QString& title, std::optional<QString> summary,
                                                quint64 look, std::function<QWidget*()> body) {
        parts << objectFoldPart({title, std::move(summary), std::move(body), false, bizTone(objtone::grey), id}, _keep,
                                lookOf(look, currency), QStringLiteral("object-fold-") + id);
    };
    // A copy for the flow body and its look, so the titles inside the fold match the report it was
    // built from even after another period is chosen.
    const int shownDays = _days;
    const MoneyFlow flow = r.flow;
    const auto stageLook = [](const FlowStage& s) { return lookOf(s.count, s.amountMinor, s.uncosted); };
    // Frozen stock is included although its line appears only when there is some; going from none
    // to one therefore changes the look as well.
    const std::array stages{flow.bought, flow.inStock, flow.listed, flow.locked, flow.idle, flow.frozen, flow.sold, flow.inHold};
    const quint64 flowLook = lookOf(lookOfRows(stages, stageLook), flow.spendableMinor, flow.accountsCovered,
                                    flow.accountsTotal, shownDays);
    fold(QStringLiteral("biz-flow"), bt(bzt::kFlow),
         bt(bzt::kFlowBought) + bizMoney(flow.bought.amountMinor, currency) + bt(bzt::kFlowSold) +
             bizMoney(flow.sold.amountMinor, currency),
         flowLook,
         [flow, currency, shownDays]() -> QWidget* {
             const QString d = QString::number(shownDays);
             // Formats one stage. The detail defaults to the number of pieces and is replaced
             // where that wording does not fit, as for sales on hold.
             const auto stage = [&](const QString& label, const FlowStage& s, QRgb tone, bool secondary,
                                    std::optional<QString> detail = std::nullopt) {
                 return objectLineView(label, bizMoney(s.amountMinor, currency), bizTone(tone),
                                       detail.value_or(QString::number(s.count) + bt(bzt::kPieces)), std::nullopt,
                                       secondary);
             };
             QString bought = QString::number(flow.bought.count) + bt(bzt::kPieces);
             // Purchases without a known cost are counted beside the total so that the amount is
             // not taken for the cost of every piece.
             if (flow.bought.uncosted >= 1)
                 bought += bt(bzt::kUncostedOpen) + QString::number(flow.bought.uncosted) + bt(bzt::kUncostedClose);
             QList<QWidget*> lines{
                 stage(bt(bzt::kBoughtFor) + d + bt(bzt::kDaysShort), flow.bought, objtone::violet, false, bought),
                 stage(bt(bzt::kInStock), flow.inStock, objtone::blue, false),
                 stage(bt(bzt::kListed), flow.listed, objtone::light, true),
                 stage(bt(bzt::kLocked), flow.locked, objtone::light, true),
                 stage(bt(bzt::kIdle), flow.idle, objtone::warning, true),
             };
             if (flow.frozen.count > 0) lines << stage(bt(bzt::kFrozen), flow.frozen, objtone::danger, true);
             lines << stage(bt(bzt::kSoldFor) + d + bt(bzt::kDaysShort), flow.sold, objtone::positive, false);
             lines << stage(bt(bzt::kInHold), flow.inHold, objtone::warning, false,
                            QString::number(flow.inHold.count) + bt(bzt::kSalesShort));
             std::optional<QString> covered;
             // Tells how many accounts the spendable sum covers: 2 of 3 is spelled out, 3 of 3
             // becomes the phrase for all accounts, and a total of zero leaves the line without a
             // detail.
             if (flow.accountsTotal > 0) {
                 covered = flow.accountsCovered < flow.accountsTotal
                               ? bt(bzt::kByAccounts) + QString::number(flow.accountsCovered) + bt(bzt::kOf) +
                                     QString::number(flow.accountsTotal) + bt(bzt::kAccounts)
                               : bt(bzt::kAllAccounts);
             }
             // An unknown balance shows a dash, which keeps it apart from a real balance of zero.
             lines << objectLineView(bt(bzt::kSpendable),
                                     flow.spendableMinor ? bizMoney(*flow.spendableMinor, currency) : noAmountText(),
                                     bizTone(objtone::accent), covered);
             return objColumn(lines, 8);
         });

    const Turnover turnover = r.turnover;
    // The closed fold already shows the turns per year as its summary; the body adds the figures
    // around it.
    fold(QStringLiteral("biz-turnover"), bt(bzt::kTurnover), stockTurnsLine(turnover.turnsPerYear),
         lookOf(turnover.cogsMinor, turnover.avgStockMinor, turnover.turnsPerYear,
                turnover.daysOfStock),
         [turnover, currency]() -> QWidget* {
             const QColor white = bizTone(objtone::light);
             return objColumn(
                 {objectLineView(bt(bzt::kTurnsPerYear),
                                 turnover.turnsPerYear ? bt(bzt::kTimes) + decimalText(*turnover.turnsPerYear)
                                                       : noAmountText(),
                                 white),
                  objectLineView(bt(bzt::kStockLasts),
                                 turnover.daysOfStock ? bizRounded(*turnover.daysOfStock) + bt(bzt::kDaysShort)
                                                      : noAmountText(),
                                 white),
                  objectLineView(bt(bzt::kCogs), bizMoney(turnover.cogsMinor, currency), white),
                  objectLineView(bt(bzt::kAvgStock), bizMoney(turnover.avgStockMinor, currency), white)},
                 8);
         });

    // Lists what bizGroups() prints, and serves both bands and venues. A figure added to those
    // lines belongs here too, or a change in it alone would leave the look the same.
    const auto groupLook = [](const RoundGroup& g) {
        return lookOf(g.key, g.rounds, g.profitMinor, g.roiPercent, g.medianDays,
                      g.roiPerDayPercent, g.lossShare, g.estimatedRounds);
    };
    if (!r.bands.empty()) {
        const std::vector<RoundGroup> bands = r.bands;
        fold(QStringLiteral("biz-bands"), bt(bzt::kBands), std::nullopt, lookOfRows(bands, groupLook),
             [bands, currency]() -> QWidget* {
                 // Band keys are turned into labels with the report's currency, so the label
                 // function carries its own copy of it.
                 return bizGroups(bands, [currency](const QString& key) { return bandLabel(key, currency); }, currency);
             });
    }
    if (!r.venues.empty()) {
        const std::vector<RoundGroup> venues = r.venues;
        fold(QStringLiteral("biz-venues"), bt(bzt::kVenues), std::nullopt, lookOfRows(venues, groupLook),
             [venues, currency]() -> QWidget* {
                 // Only this one venue key has a separate display name; the others are shown as
                 // they came.
                 return bizGroups(venues, [](const QString& key) {
                     return key == QLatin1String("aim-market") ? kAimMarketName : key;
                 }, currency);
             });
    }
    if (!r.cohorts.empty()) {
        const std::vector<Cohort> cohorts = r.cohorts;
        const quint64 look = lookOfRows(cohorts, [](const Cohort& c) {
            return lookOf(c.weekStart, c.bought, c.outlayMinor, c.sold, c.profitMinor, c.held, c.goneOther,
                          c.sellThroughPercent, c.realisedRoiPercent);
        });
        fold(QStringLiteral("biz-cohorts"), bt(bzt::kCohorts), std::nullopt, look, [cohorts, currency]() -> QWidget* {
            QList<QWidget*> lines;
            // Walks the list backwards, so the last week of the report stands on top.
            for (auto c = cohorts.rbegin(); c != cohorts.rend(); ++c) {
                // A week with no purchases and nothing gone by another way has no story to tell
                // and is skipped.
                if (c->bought < 1 && c->goneOther < 1) continue;
                QString detail = QString::number(c->bought) + bt(bzt::kPiecesFor) + bizMoney(c->outlayMinor, currency) +
                                 bt(bzt::kSoldPart) + QString::number(c->sold);
                if (c->sellThroughPercent) detail += bt(bzt::kOpen) + bizPct(*c->sellThroughPercent) + bt(bzt::kClose);
                detail += bt(bzt::kOnHands) + QString::number(c->held);
                if (c->realisedRoiPercent) detail += bt(bzt::kRoi) + bizPct(*c->realisedRoiPercent);
                // While nothing from the week has been sold, a text replaces the profit; a zero
                // there would look like a result.
                QWidget* line =
                    c->sold != 0
                        ? objectLineView(bt(bzt::kWeekFrom) + c->weekStart, bizMoney(c->profitMinor, currency, true),
                                         bizSignTone(c->profitMinor), detail)
                        : objectLineView(bt(bzt::kWeekFrom) + c->weekStart, bt(bzt::kNotSoldYet),
                                         bizTone(objtone::dimGrey), detail);
                line->setProperty("weekStart", c->weekStart);
                lines << line;
            }
            return objColumn(lines, 10);
        });
    }
    // One non-empty list is enough for the fold; the headings inside are added separately, so an
    // empty list leaves no orphan heading.
    if (!r.best.empty() || !r.worst.empty()) {
        const std::vector<SkinLine> best = r.best;
        const std::vector<SkinLine> worst = r.worst;
        const auto skin = [](const SkinLine& s) {
            return lookOf(s.marketHashName, s.profitMinor, s.shareOfProfit, s.dominant, s.why);
        };
        fold(QStringLiteral("biz-skins"), bt(bzt::kSkins), std::nullopt,
             lookOf(lookOfRows(best, skin), lookOfRows(worst, skin)), [context, best, worst, currency]() -> QWidget* {
            QList<QWidget*> lines;
            if (!best.empty()) lines << objectHeading(bt(bzt::kBest));
            for (const SkinLine& s : best) lines << bizSkinLine(context, s, currency);
            if (!worst.empty()) lines << objectHeading(bt(bzt::kWorst));
            for (const SkinLine& s : worst) lines << bizSkinLine(context, s, currency);
            return objColumn(lines, 0);
        });
    }
    {
        std::optional<QString> summary;
        // The ratio is a fraction: 0.87 appears in the summary as 87%. Without a ratio the fold
        // stands without a summary, and its body still says whether there were forecasts.
        if (r.forecastRatio)
            summary = bt(bzt::kCameTrue) + percentText(*r.forecastRatio * 100, 0, false) + bt(bzt::kOfPromised);
        const BusinessReport report = r;
        const auto week = [](const ForecastWeek& w) { return lookOf(w.weekStart, w.rounds, w.ratio); };
        const quint64 look = lookOf(r.forecastRounds, r.forecastPromisedMinor, r.forecastMadeMinor,
                                    r.forecastRatio, lookOfRows(r.forecastWeeks, week));
        fold(QStringLiteral("biz-forecast"), bt(bzt::kForecast), summary, look, [report, currency]() -> QWidget* {
            QList<QWidget*> lines;
            if (report.forecastRounds != 0) {
                // From 0.9 up the promise counts as kept and the note is green; a lower or missing
                // ratio gives the warning tone.
                lines << bizNote(QString::number(report.forecastRounds) + bt(bzt::kPromised) +
                                     bizMoney(report.forecastPromisedMinor, currency) + bt(bzt::kMade) +
                                     bizMoney(report.forecastMadeMinor, currency),
                                 report.forecastRatio.value_or(0) >= 0.9 ? objtone::positive : objtone::warning,
                                 QStringLiteral("biz-forecast-note"));
            } else {
                lines << bizNote(bt(bzt::kNoForecasts), objtone::grey, QStringLiteral("biz-forecast-note"));
            }
            ChartLine chart;
            chart.bars = true;
            chart.caption = bt(bzt::kByWeek);
            for (const ForecastWeek& wk : report.forecastWeeks) {
                // Skipping happens before both appends, so points and labels stay matched by
                // index. A week that has rounds but no ratio is kept as a bar of zero.
                if (wk.rounds <= 0) continue;
                chart.points << wk.ratio.value_or(0) * 100;
                chart.labels << bizWeekLabel(wk.weekStart);
            }
            // With fewer than two weeks left after the skipping, the fold holds only the note.
            if (chart.points.size() >= 2) {
                auto* view = new AnswerChart(chart);
                view->setObjectName(QStringLiteral("biz-forecast-chart"));
                lines << view;
            }
            return objColumn(lines, 6);
        });
    }

    // 10. Exactness.
    const double share = r.exactRubShare.value_or(0);
    // The threshold leaves room for rounding in the fraction: 0.9995 counts as exact, while 0.62
    // gives the longer text with 62%.
    if (share >= 0.999) {
        note(bt(bzt::kExact), objtone::positive, QStringLiteral("biz-exact"));
    } else {
        QString text = bt(bzt::kEstimatedRub);
        if (share > 0) text += bt(bzt::kExactShare) + percentText(share * 100, 0, false) + bt(bzt::kClose);
        text += bt(bzt::kDeposits);
        if (r.estimatedSaleCosts >= 1)
            text += bt(bzt::kMarketEstimate) + QString::number(r.estimatedSaleCosts) + bt(bzt::kSalesOfPeriod);
        note(text, objtone::grey, QStringLiteral("biz-exact"));
    }

    // 11–12. The server's own notes.
    const auto notes = [](const QStringList& texts) {
        return [texts]() -> QWidget* {
            QList<QWidget*> lines;
            for (const QString& t : texts) lines << bizNote(t, objtone::grey);
            return objColumn(lines, 4);
        };
    };
    if (!r.capitalLines.isEmpty())
        fold(QStringLiteral("biz-capital"), bt(bzt::kCapital), std::nullopt, lookOf(r.capitalLines), notes(r.capitalLines));
    if (!r.projectLines.isEmpty())
        fold(QStringLiteral("biz-project"), bt(bzt::kProject), std::nullopt, lookOf(r.projectLines), notes(r.projectLines));
    return parts;
}

// The period and the focus come from the line's record, else from its settings.
QUANDREL_OBJECT_PANEL(business, "business", [](const ObjectPanelAsk& ask) -> QWidget* {
    // Stands for a missing or unreadable setting; a record, when there is one, replaces it
    // together with the focus.
    int days = 30;
    QString focus;
    if (const BusinessPanelArgs* args = ask.recordAs<BusinessPanelArgs>()) {
        days = args->days;
        focus = args->focus;
    } else {
        bool ok = false;
        const int asked = ask.args.value(QStringLiteral("days")).toInt(&ok);
        // A failed conversion yields 0, so the flag is checked to keep the default: "7" gives 7,
        // "abc" leaves 30.
        if (ok) days = asked;
        focus = ask.args.value(QStringLiteral("focus")).toString();
    }
    // Applies to both origins, so a record with zero or negative days also falls back to 30. Other
    // positive numbers pass through, even those without a chip.
    if (days <= 0) days = 30;
    // Without a context from the caller, one is made from the current scope and the root
    // navigator.
    const AppContext context = ask.context ? *ask.context : AppContext(StateScope::current(), Navigator::root());
    auto* object = new BusinessObject(context, days);
    // Only a named focus wraps the object; otherwise it is returned bare.
    if (focus.isEmpty()) return object;
    return new ObjectFocus(focus, object);
});

}  // namespace quandrel
