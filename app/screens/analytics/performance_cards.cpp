/*
 * Turns the records of one performance report into the widgets of its page: the weekly summary,
 * skin rows, restock rows, pricing-power rows and the bars by hour. The static text helpers and
 * offersRestock decide what a row says, and the constructors put the answers into labels, skipping
 * a line whose text is empty. Rows with a tap open the skin's history through the skin services.
 * Nothing here reads from the server or updates itself with new figures, so other data needs new
 * widgets. The bar's geometry and opacity stand apart from the painting, as static functions of a
 * count and the highest count.
 */
#include "screens/analytics/performance_cards.h"
#include "screens/analytics/report_labels.h"

#include <QHBoxLayout>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "l10n/health_screen_texts.h"
#include "platform/tied_to.h"
#include "screens/analytics/performance_total.h"
#include "screens/analytics/report_card_parts.h"
#include "theme/app_theme.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/plain_label.h"
#include "theme/health_screen_style.h"
#include "theme/metrics.h"
#include "theme/report_cards_style.h"
#include "utils/money_text.h"
#include "widgets/insights/insight_parts.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/neon_figures.h"
#include "widgets/kit/wrap_layout.h"
#include "widgets/skin_actions.h"
#include "widgets/skin_services.h"

namespace quandrel {
namespace {

namespace hs = healthScreenTexts;

// Cyan is also the look's accent, and the accent stays itself in the light look, where it does
// not read as text: the light look gets its readable tone.
QRgb pcCyanInk() { return AppTheme::current().shown(tone::cyan).rgba(); }

QVBoxLayout* pcColumn(QWidget* owner, int spacing) {
    auto* column = flushColumn(owner, spacing);
    return column;
}

// The head of a skin's row: the name, copyable, over the line under it; what stands at the right
// is the caller's.
QHBoxLayout* pcSkinHead(const AppContext& context, const QString& name, QWidget* under) {
    // The row has no parent yet: the caller must add it to a widget's layout, and only then do the
    // name and the line under it get a parent widget.
    auto* top = new QHBoxLayout;
    top->setSpacing(space::m);
    auto* lead = flushColumn(nullptr, style::healthScreen.lineGap);
    lead->addWidget(new CopyableSkinName(context, name));
    lead->addWidget(under);
    // The stretch of 1 gives the texts all spare width, so whatever the caller adds next keeps its
    // own width at the right edge.
    top->addLayout(lead, 1);
    return top;
}

// Must follow pcSkinHead on the same row, since the button is to stand after the texts. It is
// aligned to the top so that it stays level with the name when the texts under it wrap.
void pcAddRestock(QHBoxLayout* top, const AppContext& context, const QString& name) {
    auto* buy = new SkinBuyButton(context, name, tx(hs::kRestockButton));
    buy->setObjectName(QStringLiteral("perf-restock"));
    top->addWidget(buy, 0, Qt::AlignTop);
}

// Muted text on the filled box: the look's own muted role, which still reads on the light look's
// fill (the muted tone is made just readable on the bare page, and the box is darker).
QLabel* pcFillMuted(const QString& text) {
    const AppTheme& t = AppTheme::current();
    TextStyle style;
    style.size = textSize::small;
    return plainLabel(text, style, t.role(t.mutedText));
}

// One count of the summary with its label beside it. Neither label wraps, so when the room runs
// out the WrapLayout moves the pair as a whole to the next line instead of breaking it.
QWidget* pcStat(const QString& value, const Text& label, QRgb colour, const QString& key) {
    auto* w = new QWidget;
    w->setObjectName(key);
    auto* row = rowLayout(w, QMargins(0, 0, space::l, 0), space::xxs);
    QLabel* v = toneLabel(value, colour, textSize::large, QFont::Bold);
    v->setWordWrap(false);
    QLabel* l = pcFillMuted(tx(label));
    l->setWordWrap(false);
    row->addWidget(v);
    row->addWidget(l);
    return w;
}

void pcDive(QWidget* from, const AppContext& context, const QString& name) {
    skinServices(context).showSkinDive(from, name);
}

}  // namespace

// The weekly figure is not read straight from the summary: performanceTotal works it out from the
// summary and the skins, and also says whether it is approximate, in which currency it is and
// which notes belong under it.
SummaryCard::SummaryCard(const PerformanceSummary& summary, int days, const std::vector<SkinPerformance>& skins,
                         QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("perf-summary"));
    const PerformanceTotal total = performanceTotal(summary, skins);
    auto* box = new ReportFillBox;
    QVBoxLayout* column = box->column();
    column->setSpacing(style::healthScreen.lineGap);
    // The tilde marks an approximate total and goes before the whole money text, sign included.
    const QString figure = (total.approximate ? QStringLiteral("~") : QString()) +
                           moneyText(total.perWeekMinor, total.currency, MoneyStyle{.showSign = true});
    // Only a total below zero is red. A week that comes out at exactly 0 is green, like a profit.
    _figureColour = AppTheme::current().shown(total.perWeekMinor < 0 ? tone::red : tone::green);
    _figure = new NeonFigure(figure, _figureColour, style::reportCards.summaryFigure, false);
    _figure->setObjectName(QStringLiteral("perf-total"));
    _figure->setScaleDown(true);
    column->addWidget(_figure, 0, Qt::AlignLeft);
    // The window's suffix is Russian in both languages.
    QLabel* caption = pcFillMuted(tx(hs::kWeeklyAverage) + tx(hs::kWindowA) + QString::number(days) + tx(hs::kWindowB));
    caption->setObjectName(QStringLiteral("perf-total-caption"));
    column->addWidget(caption);
    // Each note gets its own label, in the order given; with no notes the counts follow the
    // caption directly.
    for (const QString& note : total.notes) {
        QLabel* l = toneLabel(note, tone::yellow, textSize::small);
        l->setObjectName(QStringLiteral("perf-note"));
        column->addWidget(l);
    }
    auto* counts = new QWidget;
    auto* wrap = new WrapLayout(space::l, space::xxs, counts);
    wrap->setContentsMargins(0, space::xxs, 0, 0);
    // The three counts are shown as the summary states them and are not recounted from the skins.
    wrap->addWidget(pcStat(QString::number(summary.skinsEarning), hs::kEarning, pcCyanInk(), QStringLiteral("perf-stat-earning")));
    wrap->addWidget(pcStat(QString::number(summary.buyMore), hs::kRestock, tone::blue, QStringLiteral("perf-stat-restock")));
    wrap->addWidget(pcStat(QString::number(summary.skinsDead), hs::kDead, tone::yellow, QStringLiteral("perf-stat-dead")));
    column->addWidget(counts);
    pcColumn(this, 0)->addWidget(box);
}

// The comparison is exact and case-sensitive, so an empty verdict or one spelled "Stop" falls
// through to the muted "hold" look.
VerdictLook verdictLook(const QString& verdict) {
    if (verdict == QLatin1String("buy_more")) return {tone::cyan, hs::kVerdictBuyMore};
    if (verdict == QLatin1String("stop")) return {tone::red, hs::kVerdictStop};
    if (verdict == QLatin1String("reduce")) return {tone::yellow, hs::kVerdictReduce};
    return {tone::muted, hs::kVerdictHold};
}

// The fixed policy stops a layout from stretching the chip, so the fill stays as tight around the
// text as sizeHint makes it.
VerdictChip::VerdictChip(const QString& text, QRgb colour, QWidget* parent)
    : QWidget(parent), _text(text), _colour(colour) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QFont VerdictChip::chipFont() const { return AppTheme::textFont(style::reportCards.chipText, QFont::Bold); }

// The ink is worked out for the opacity paintEvent gives the fill. Both read chipFill; if one of
// them took another value, the text would be matched to a background that is not there.
QColor VerdictChip::inkColour() const {
    return AppTheme::current().shown(AppColors::ink(QColor::fromRgba(_colour), style::reportCards.chipFill));
}

// Measures with the font paintEvent draws with, and rounds up so that a fraction of a pixel does
// not cut the text. For example, a text 41.2 wide with a padding of 8 on each side gives 42 + 16 =
// 58.
QSize VerdictChip::sizeHint() const {
    const style::ReportCardsStyle& st = style::reportCards;
    const QFontMetricsF fm(chipFont());
    return {int(std::ceil(fm.horizontalAdvance(_text))) + 2 * st.chipPadX, int(std::ceil(fm.height())) + 2 * st.chipPadY};
}

void VerdictChip::paintEvent(QPaintEvent*) {
    const style::ReportCardsStyle& st = style::reportCards;
    SmoothPainter p(this);
    p.setPen(Qt::NoPen);
    // The colour is looked up at each paint rather than kept, so a repaint after a change of look
    // shows the new tone.
    p.setBrush(withOpacity(AppTheme::current().shown(_colour), st.chipFill));
    p.drawRoundedRect(QRectF(rect()), st.chipRadius, st.chipRadius);
    p.setFont(chipFont());
    p.setPen(inkColour());
    p.drawText(rect(), Qt::AlignCenter, _text);
}

// A "buy_more" verdict is enough by itself, even when the current offer is not worth buying. Any
// other verdict needs a suggestion, and a current offer, if there is one, must then be worth
// buying. So "hold" with a suggestion and no offer gives the button, but "hold" with a suggestion
// and a poor offer gives the chip.
bool PerformanceSkinRow::offersRestock(const SkinPerformance& s, const std::optional<RestockSuggestion>& suggestion) {
    if (s.verdict == QLatin1String("buy_more")) return true;
    return suggestion && (!s.buyNow || s.buyNow->worthBuying);
}

// A skin without a days-of-stock figure gets the "never" wording in that place rather than a zero.
// The market's pace is added only when it is known.
QString PerformanceSkinRow::paceText(const SkinPerformance& s) {
    const QString days = s.daysOfStock ? reportWholeText(*s.daysOfStock) : tx(hs::kPaceNever);
    QString line = reportDecimalText(s.salesPerWeek, 1) + tx(hs::kPaceA) + QString::number(s.listed) + tx(hs::kPaceB) +
                   days + tx(hs::kPaceC);
    if (s.marketSalesPerWeek)
        line += QStringLiteral(" · ") + tx(hs::kPaceMarketA) + reportWholeText(*s.marketSalesPerWeek) + tx(hs::kPaceMarketB);
    return line;
}

// The tilde belongs to the weekly profit alone and shows that the cost behind it is estimated; the
// margin is printed without it. With only one of the two known there is no separator.
QString PerformanceSkinRow::profitText(const SkinPerformance& s) {
    QStringList parts;
    if (s.profitPerWeek)
        parts << (s.costEstimated ? QStringLiteral("~") : QString()) + moneyText(*s.profitPerWeek, s.currency) +
                     tx(hs::kPerWeek);
    if (s.netMarginPct) parts << reportPercentText(*s.netMarginPct, 1, false);
    return parts.join(QStringLiteral(" · "));
}

// A current offer outranks the suggestion: once buyNow is set, the suggestion is not looked at,
// and the line says either that the offer is worth it or that it is not. The suggestion's ceiling
// speaks only when there is no offer.
QString PerformanceSkinRow::adviceText(const SkinPerformance& s, const std::optional<RestockSuggestion>& suggestion) {
    if (!s.buyNow) {
        if (!suggestion) return {};
        return tx(hs::kAdviseCeiling) +
               moneyText(suggestion->lisCeilingMinor.value_or(suggestion->maxBuyPrice), suggestion->currency);
    }
    const BuyNow& b = *s.buyNow;
    if (b.worthBuying) {
        // Without the server's percent the line names the venue alone.
        QStringList what;
        if (!b.venueLabel().isEmpty()) what << b.venueLabel();
        if (b.bestPercent) what << reportPercentText(*b.bestPercent, 0, true);
        // With neither a venue nor a percent, the opening words lose their outer spaces and then
        // their last character. The wording must therefore end in one mark that can go: "Buy now:
        // " would become "Buy now".
        const QString head = what.isEmpty() ? tx(hs::kAdviseWorth).trimmed().chopped(1)
                                            : tx(hs::kAdviseWorth) + what.join(QLatin1Char(' '));
        return head + tx(hs::kAdviseWorthB) + moneyText(b.lisCeilingMinor.value_or(0), s.currency);
    }
    return tx(hs::kAdviseNotWorth) + moneyText(b.saleMinor, s.currency) + tx(hs::kAdviseNotWorthB) +
           moneyText(b.lisCeilingMinor.value_or(0), s.currency);
}

// Serves both the earners and the skins that do not sell. The latter come without a suggestion and
// with the verdict "stop", so offersRestock is false for them and they show the chip.
PerformanceSkinRow::PerformanceSkinRow(const AppContext& context, const SkinPerformance& s,
                                       const std::optional<RestockSuggestion>& suggestion, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("perf-skin-") + s.marketHashName);
    auto* box = new QWidget;
    QVBoxLayout* column = pcColumn(box, style::healthScreen.lineGap);
    // The name and the pace line stand beside the button, so a tall button leaves no gap under the name.
    QLabel* pace = toneLabel(paceText(s), tone::muted, textSize::small);
    pace->setObjectName(QStringLiteral("perf-pace"));
    QHBoxLayout* top = pcSkinHead(context, s.marketHashName, pace);
    // The button and the chip share one place, so a row has exactly one of them.
    if (offersRestock(s, suggestion)) {
        pcAddRestock(top, context, s.marketHashName);
    } else {
        const VerdictLook look = verdictLook(s.verdict);
        auto* chip = new VerdictChip(tx(look.label), look.colour);
        chip->setObjectName(QStringLiteral("perf-verdict"));
        top->addWidget(chip, 0, Qt::AlignTop);
    }
    column->addLayout(top);
    const QString profit = profitText(s);
    if (!profit.isEmpty()) {
        // A missing weekly profit counts as 0 here, so a line that holds only the margin takes the
        // cyan ink.
        QLabel* l = toneLabel(profit, s.profitPerWeek.value_or(0) < 0 ? tone::red : pcCyanInk(), textSize::note,
                              QFont::DemiBold);
        l->setObjectName(QStringLiteral("perf-profit"));
        column->addWidget(l);
    }
    const QString advice = adviceText(s, suggestion);
    if (!advice.isEmpty()) {
        // Yellow is kept for an offer that exists and is not worth buying; a good offer and a bare
        // ceiling are both green.
        const bool warn = s.buyNow && !s.buyNow->worthBuying;
        QLabel* l = toneLabel(advice, warn ? tone::yellow : tone::green, textSize::note, QFont::DemiBold);
        l->setObjectName(QStringLiteral("perf-advice"));
        column->addWidget(l);
    }
    // The tap runs long after the constructor has returned, when the record behind s may be gone,
    // so the callback holds its own copy of the name.
    const QString name = s.marketHashName;
    const auto dive = tiedTo(this, [this, context, name] { pcDive(this, context, name); });
    pcColumn(this, 0)->addWidget(new KitPanel(box, inset::panel, dive));
}

// The panel gets no tap here, unlike the skin and pricing-power rows; the row's action is the
// restock button.
RestockRow::RestockRow(const AppContext& context, const RestockSuggestion& r, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("perf-restock-row-") + r.marketHashName);
    auto* box = new QWidget;
    QVBoxLayout* column = pcColumn(box, style::healthScreen.lineGap);
    // The ceiling falls back to maxBuyPrice just as in adviceText, so a skin shows the same limit
    // in either kind of row.
    QLabel* pace = toneLabel(reportDecimalText(r.salesPerWeek, 1) + tx(hs::kRestockRowA) + moneyText(r.avgSaleAsk, r.currency) +
                                 tx(hs::kRestockRowB) + moneyText(r.lisCeilingMinor.value_or(r.maxBuyPrice), r.currency),
                             tone::muted, textSize::small);
    QHBoxLayout* top = pcSkinHead(context, r.marketHashName, pace);
    pcAddRestock(top, context, r.marketHashName);
    column->addLayout(top);
    pcColumn(this, 0)->addWidget(new KitPanel(box));
}

// The share is a fraction and is turned into a percent here: 0.62 is written as 62. The median
// premium in the same record is already a percent and must not be multiplied.
QString PricingPowerRow::subtitleText(const PricingPower& p) {
    return QString::number(p.matchedSales) + tx(hs::kPowerA) + reportWholeText(p.aboveMarketShare * 100) + tx(hs::kPowerB);
}

PricingPowerRow::PricingPowerRow(const AppContext& context, const PricingPower& p, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("perf-power-") + p.marketHashName);
    auto* box = new QWidget;
    auto* row = flushRow(box, space::m);
    auto* texts = new QWidget;
    QVBoxLayout* column = pcColumn(texts, style::healthScreen.lineGap);
    column->addWidget(reportInkLabel(p.marketHashName, textSize::body, QFont::DemiBold));
    QLabel* sub = toneLabel(subtitleText(p), tone::muted, textSize::small);
    sub->setObjectName(QStringLiteral("perf-power-note"));
    column->addWidget(sub);
    row->addWidget(texts, 1);
    // Only a premium above half a percent is highlighted: 0.51 is cyan, while 0.50, zero and
    // negative values stay muted.
    QLabel* premium = toneLabel(reportPercentText(p.medianPremiumPct, 2, true),
                                p.medianPremiumPct > 0.5 ? pcCyanInk() : tone::muted, textSize::body, QFont::Bold);
    premium->setObjectName(QStringLiteral("perf-power-value"));
    // The percent keeps to one line, and the name beside it, which has the stretch, gives up the
    // room.
    premium->setWordWrap(false);
    row->addWidget(premium, 0, Qt::AlignVCenter);
    const QString name = p.marketHashName;
    const auto dive = tiedTo(this, [this, context, name] { pcDive(this, context, name); });
    pcColumn(this, 0)->addWidget(new KitPanel(box, inset::compactPanel, dive));
}

namespace {

// Paints a row for each entry, whose index is the hour it is labelled with. The height follows
// from the number of entries and is set once, while the bars are scaled to the current width at
// each paint.
class HourBars final : public QWidget {
public:
    HourBars(std::vector<qint64> hours, qint64 max) : _hours(std::move(hours)), _max(max) {
        setObjectName(QStringLiteral("perf-hour-bars"));
        setFixedHeight(int(_hours.size()) * style::healthScreen.hourRowHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const HealthScreenStyle& st = style::healthScreen;
        const AppTheme& t = AppTheme::current();
        SmoothPainter p(this);
        // Small enough that "00:00" stays clear of a bar starting at the column's edge.
        p.setFont(AppTheme::figureFont(textSize::micro));
        for (size_t i = 0; i < _hours.size(); ++i) {
            const int y = int(i) * st.hourRowHeight;
            // A negative count is drawn as 0, which agrees with the clamping in barRect and
            // barOpacity.
            const qint64 count = std::max<qint64>(0, _hours[i]);
            p.setPen(t.shown(tone::muted));
            // The hour is padded to two digits, so index 7 reads "07:00".
            p.drawText(QRect(0, y, st.hourColumn, st.hourRowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                       QStringLiteral("%1:00").arg(int(i), 2, 10, QLatin1Char('0')));
            // The count's column is as wide as the hour's; barRect relies on this when it takes
            // the column width off twice.
            p.drawText(QRect(width() - st.hourColumn, y, st.hourColumn, st.hourRowHeight), Qt::AlignRight | Qt::AlignVCenter,
                       QString::number(count));
            QColor c = t.shown(tone::cyan);
            c.setAlphaF(HourHistogram::barOpacity(count, _max));
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            p.drawRoundedRect(HourHistogram::barRect(count, _max, width(), y), st.hourBarRadius, st.hourBarRadius);
        }
    }

private:
    std::vector<qint64> _hours;
    qint64 _max;
};

}  // namespace

QRectF HourHistogram::barRect(qint64 count, qint64 max, int width, int top) {
    const HealthScreenStyle& st = style::healthScreen;
    // A highest count of 0 gives a share of 0 instead of a division by zero, and the clamp keeps a
    // count above the highest from running into the count column.
    const double share = max > 0 ? double(std::clamp<qint64>(count, 0, max)) / double(max) : 0.0;
    // The room between the hour column and the count column.
    const int room = std::max(0, width - 2 * st.hourColumn);
    // With a width of 300, hour columns of 40, a count of 5 and a highest count of 20, the room is
    // 220 and the bar is 55 wide, starting at 40. It is centred in the row's height.
    return QRectF(st.hourColumn, top + (st.hourRowHeight - st.hourBar) / 2.0, room * share, st.hourBar);
}

// Goes from 0.25 for no sales to 0.80 for the busiest hour; half of the highest count gives 0.525.
qreal HourHistogram::barOpacity(qint64 count, qint64 max) {
    const double share = max > 0 ? double(std::clamp<qint64>(count, 0, max)) / double(max) : 0.0;
    return 0.25 + 0.55 * share;
}

HourHistogram::HourHistogram(std::vector<qint64> salesByHour, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("perf-hours"));
    // The highest count is needed before the vector is moved into HourBars below. It starts at 0,
    // so negative entries cannot lower it.
    for (qint64 v : salesByHour) _max = std::max(_max, v);
    QVBoxLayout* outer = pcColumn(this, 0);
    // With nothing sold the widget stays in its parent's layout but is hidden and has no height;
    // drawsBars then returns false.
    if (_max <= 0) {
        setFixedHeight(0);
        hide();
        return;
    }
    auto* box = new QWidget;
    QVBoxLayout* column = pcColumn(box, space::s);
    column->addWidget(toneLabel(tx(hs::kHistogramNote), tone::muted, textSize::small));
    column->addWidget(new HourBars(std::move(salesByHour), _max));
    outer->addWidget(new KitPanel(box));
}

}  // namespace quandrel
