/*
 * Draws one deal of the buying board as a compact row, a card or a table line, and also makes the
 * table's header and the item that asks for more rows. The constructor builds the closed row for
 * the chosen layout, then adds either the opened detail or the short notes. The detail is a queue
 * of makers: fillDetail and detailBlock push them, and growDetail runs them from the front, so a
 * long detail can appear in portions. toggleOpen and showState both change the row through
 * flipDetail, which swaps the notes and the detail. The text functions work from the
 * recommendation alone, and a missing optional value drops its text or puts a dash in its place.
 */
#include "screens/buy/buy_board_rows.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>
#include <QPointer>
#include <limits>

#include "l10n/buy_board_texts.h"
#include "l10n/buy_row_texts.h"
#include "l10n/deal_piece_texts.h"
#include "l10n/deal_story_texts.h"
#include "l10n/insight_panel_texts.h"
#include "models/buy_row_display.h"
#include "models/take_text.h"
#include "platform/look_change.h"
#include "screens/buy/buy_board_figures.h"
#include "screens/buy/buy_board_filters.h"
#include "screens/buy/buy_board_intros.h"
#include "screens/buy/buy_board_watch.h"
#include "screens/buy/deal_stories.h"
#include "screens/buy/buy_board_state.h"
#include "screens/buy/buy_board_venues.h"
#include "screens/buy/buy_queue_dock.h"
#include "screens/buy/buy_row_facts.h"
#include "theme/app_theme.h"
#include "theme/buy_board_style.h"
#include "theme/metrics.h"
#include "theme/smooth_painter.h"
#include "utils/money_text.h"
#include "utils/skin_name.h"
#include "widgets/insights/customer_lines.h"
#include "widgets/item_icon.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/mark_views.h"
#include "widgets/skin_badges.h"
#include "widgets/kit/kept_text.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/wrap_layout.h"
#include "widgets/skin_actions.h"
#include "widgets/skin_story/sales_chart_sheet.h"

namespace quandrel {

using namespace Qt::StringLiterals;
namespace bbt = buyBoardTexts;
namespace bbs = buyBoardStyle;
using bbt::s;

namespace {

QColor bbrTone(QRgb argb) { return AppTheme::current().shown(argb); }
QColor bbrMuted() { return AppTheme::current().role(AppTheme::current().onSurfaceVariant); }

// With lines at 1 the label neither wraps nor reads its text as markup. Any other value just turns
// wrapping on; it does not limit the number of lines.
QLabel* bbrLine(const QString& text, qreal size, int weight, const QColor& colour, QWidget* parent, int lines = 0) {
    TextStyle st = AppTheme::current().bodyMedium;
    st.size = size;
    st.weight = weight;
    QLabel* l = plainLabel(text, st, colour, parent);
    l->setWordWrap(lines != 1);
    if (lines == 1) l->setTextFormat(Qt::PlainText);
    keepLabelPicture(l);
    return l;
}

// The deal pieces in the current look's tones; the pieces hold no outside text.
QString bbrDealHtml(const QList<DealPiece>& pieces) {
    QString html;
    for (const DealPiece& p : pieces) {
        // Tones not named below stay muted.
        QColor c = bbrMuted();
        if (p.tone == DealPiece::buy || p.tone == DealPiece::gain) c = bbrTone(bbs::kGreen);
        if (p.tone == DealPiece::sale) c = bbrTone(bbs::kCyan);
        if (p.tone == DealPiece::loss) c = bbrTone(bbs::kRed);
        // Both values go into one arg call, so a "%2" inside a piece's text is not taken for a
        // placeholder.
        html += u"<span style=\"color:%1\">%2</span>"_s.arg(c.name(), p.text.toHtmlEscaped());
    }
    return u"<b>"_s + html + u"</b>"_s;
}

// The deal line: our own figures in their tones.
QLabel* bbrDealLine(const BuyRecommendation& rec, const RowFacts& facts, QWidget* parent) {
    const QList<DealPiece> pieces = buyDealPieces(rec, facts);
    // Without pieces the plain profit line stands in, and without that there is no line at all;
    // callers test for null before adding it.
    if (pieces.isEmpty()) {
        if (!facts.profitLine) return nullptr;
        return bbrLine(*facts.profitLine, 12.5, 500, bbrMuted(), parent);
    }
    QLabel* l = buyColumnLine(bbrDealHtml(pieces), AppTheme::current().bodyMedium.font(), bbrMuted(), parent,
                              Qt::RichText);
    // The tones are written into the text: a switch of look writes them again.
    redrawOnLookChange(l, [l, pieces] { l->setText(bbrDealHtml(pieces)); });
    if (facts.venueNote) l->setToolTip(plainToolTip(*facts.venueNote));
    return l;
}

QLabel* bbrKindLine(const BuyRecommendation& rec, QWidget* parent) {
    const std::optional<BuyKindLook> kind = buyKindOf(rec);
    const std::optional<QString> text = buyKindLineText(rec);
    // Both the kind and its text are needed: the text is what is shown, the kind gives its colour.
    if (!kind || !text) return nullptr;
    return bbrLine(*text, 12, 700, bbrTone(kind->colour), parent, 1);
}

QLabel* bbrTakeBadge(const BuyRecommendation& rec, bool shortText, QWidget* parent) {
    const std::optional<TakeText> take = takeTextOf(rec);
    if (!take) return nullptr;
    static const QRgb tints[] = {bbs::kGreen, bbs::kCyan, bbs::kYellow, bbs::kGrey};
    // The tone is used as an index into the four tints, so it is clamped first: a value of 5 would
    // take the last, grey.
    const int tone = std::clamp(int(take->tone), 0, 3);
    TextStyle st = AppTheme::current().bodyMedium;
    st.size = 11.5;
    st.weight = 700;
    // Its tint and its ink are the look's: both are worked out again on a switch.
    QLabel* l = plainLabel(shortText ? take->shortBadge : take->badge, st.font(), QColor(), parent);
    l->setWordWrap(false);
    keepLabelPicture(l);
    // The lambda keeps the raw tint, not a finished colour, so each run works from the look then
    // in force. Tone 3 writes in the muted text colour instead of its own tint.
    const auto ink = [l, tint = tints[tone], muted = tone == 3] {
        const AppTheme& t = AppTheme::current();
        QColor fill = t.shown(tint);
        fill.setAlphaF(0.18f);
        const QWidget* under = l->parentWidget();
        // The ink is chosen against what is really seen: the 18 % tint laid over the parent's
        // background, or over the label's own when it has no parent.
        const QColor ground = over(fill, (under ? under : l)->palette().color(QPalette::Window));
        QPalette pal = l->palette();
        pal.setColor(QPalette::Window, fill);
        pal.setColor(QPalette::WindowText, buyInkOnTint(muted ? t.role(t.onSurfaceVariant) : t.shown(tint), ground));
        l->setPalette(pal);
    };
    ink();
    redrawOnLookChange(l, ink);
    // The tint sits in the palette's Window colour, which a label paints only with this switched
    // on.
    l->setAutoFillBackground(true);
    l->setContentsMargins(space::xs, space::hair, space::xs, space::hair);
    l->setToolTip(plainToolTip(take->tips));
    return l;
}

std::optional<QString> bbrWeeklyText(const BuyRecommendation& rec) {
    // The sum in the deal's own currency is preferred; without it or without the currency the
    // dollar figure is shown, rounded to whole dollars.
    if (rec.weeklyProfitMinor && rec.currency)
        return moneyText(*rec.weeklyProfitMinor, *rec.currency) + s(bbt::kWeeklyRu, bbt::kWeeklyEn);
    return QString::number(std::llround(rec.weeklyProfitUsd)) + s(bbt::kWeeklyUsdRu, bbt::kWeeklyUsdEn);
}

// A table cell of fixed width. The header takes its widths from the same constants, which keeps
// the numbers under their heads.
QLabel* bbrCell(const QString& text, int width, QColor colour, bool bold, QWidget* parent,
                const std::optional<QString>& tip = std::nullopt) {
    QLabel* l = bbrLine(text, 12.5, bold ? 700 : 600, colour, parent, 1);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFixedWidth(width);
    if (tip && !tip->isEmpty()) l->setToolTip(plainToolTip(*tip));
    return l;
}

// The skin's picture, which opens its sales chart.
QWidget* bbrIcon(const AppContext& context, const QString& name, int size, QWidget* parent) {
    auto* tap = new SkinChartTap(name, new ItemIcon(context, name, size), context, parent);
    tap->setFixedSize(size, size);
    return tap;
}

}  // namespace

// Makes the pills in the order they are shown. The weekly demand comes first and is always there;
// each of the others needs its own data. The tip is empty where the pill explains itself.
QList<BuyFactPill> buyFactPills(const BuyRecommendation& rec) {
    namespace brt = buyRowTexts;
    QList<BuyFactPill> out;
    // Demand turns green from 20 a week inclusive; below that the pill stays muted.
    out.append({u"bolt"_s, u"~"_s + buyPerDayText(rec.demandPerWeek) + s(bbt::kPerWeekPill),
                rec.demandPerWeek >= 20 ? std::optional<QRgb>(bbs::kGreen) : std::nullopt, QString()});
    // Used only without velocity data, whose own sell pill carries the same clock icon.
    if (rec.cycleDays && !rec.velocity)
        out.append({u"schedule"_s, s(bbt::kMoneyThroughAbout) + QString::number(std::llround(*rec.cycleDays)) + s(bbt::kDaysShort),
                    std::nullopt, QString()});
    if (const auto& v = rec.velocity) {
        if (const auto perDay = v->perDayText()) {
            QString tip = s(brt::kPerDayTip);
            // The total is added to the tip only when the days until the cash is back are known.
            if (v->cashDays) tip += s(brt::kPerDayTipTotal) + QString::number(*v->cashDays) + s(bbt::kDaysShort);
            out.append({u"speed"_s, *perDay, bbs::kCyan, tip});
        }
        const QString sell = v->sellText();
        if (!sell.isEmpty()) {
            QString tip = s(brt::kSellTip).arg(v->queueCopies);
            // The share is a fraction: 0.35 is written as 35%.
            if (v->clearShare) tip += s(brt::kSellTipShare) + QString::number(std::llround(*v->clearShare * 100)) + u"%"_s;
            // A sell text that comes without a number of days is marked yellow.
            out.append({u"schedule"_s, sell, v->sellDays ? std::nullopt : std::optional<QRgb>(bbs::kYellow), tip});
        }
        // An unknown usual demand is written as "?" in the tips below, so the sentence still
        // reads.
        const QString base = v->baselineWeekly ? QString::number(std::llround(*v->baselineWeekly)) : u"?"_s;
        // The mark is a single string, so a deal shows either the spike or the fall, not both.
        if (v->demandMark == u"spike"_s) out.append({u"show_chart"_s, s(brt::kSpike), bbs::kYellow, s(brt::kSpikeTip).arg(base)});
        if (v->demandMark == u"falling"_s)
            out.append({u"show_chart"_s, s(brt::kFalling), bbs::kYellow, s(brt::kFallingTip).arg(base)});
    }
    if (rec.valuationCapped && rec.paidMedianMinor && rec.currency)
        out.append({u"straighten"_s, s(brt::kCapped) + moneyText(*rec.paidMedianMinor, *rec.currency), std::nullopt,
                    s(brt::kCappedTip)});
    if (rec.poolTotal)
        out.append({u"inventory_2"_s,
                    QString::number(rec.poolTotal->copies) + (rec.poolTotal->capped ? u"+"_s : QString()) + s(bbt::kPoolPill),
                    std::nullopt, QString()});
    if (rec.ownedCopies > 0)
        out.append({u"account_balance_wallet"_s, s(bbt::kOursPill) + QString::number(rec.ownedCopies) + s(bbt::kPieces),
                    bbs::kCyan, QString()});
    if (rec.fellowCopies > 0)
        out.append({u"group"_s, s(bbt::kOthersPill) + QString::number(rec.fellowCopies) + s(bbt::kPieces), std::nullopt,
                    QString()});
    return out;
}

// Goes through buyFactPills, so the texts keep the order and the conditions of the pills on
// screen.
QStringList buyFactPillTexts(const BuyRecommendation& rec) {
    QStringList out;
    for (const BuyFactPill& p : buyFactPills(rec)) out << p.text;
    return out;
}

// Says how much a position brings and after how many days. With 2.5 copies, a cycle of 20.4 days
// and cash back in 17, the text shows 2.5 copies, 17 days and 3 days on the shelf, then adds that
// the weekly figure counts 20 days.
std::optional<QString> buyRealisableText(const BuyRecommendation& rec) {
    namespace brt = buyRowTexts;
    // The sentence needs all four values; with one missing there is no text, and summary leaves
    // the line out.
    if (rec.positionCopies <= 0 || !rec.cycleDays || !rec.netProfitMinor || !rec.currency) return std::nullopt;
    const double k = rec.positionCopies;
    // From 10 copies on the count is rounded to a whole number, 12.6 to 13. Below that a whole
    // count has no decimals and a fraction has one.
    const QString copies = k >= 10 ? QString::number(std::llround(k)) : decimalText(k, k == std::trunc(k) ? 0 : 1);
    const qint64 cycle = std::llround(*rec.cycleDays);
    const std::optional<qint64> back = cashBackDays(rec);
    // The days until the cash is back win over the rounded cycle when they are known.
    const qint64 days = back.value_or(cycle);
    // What is left after 14 days, held between 0 and 999: 10 days give 0, 20 give 6.
    const qint64 shelf = std::clamp<qint64>(days - 14, 0, 999);
    QString t = s(brt::kRealisableRu, brt::kRealisableEn)
                    .arg(copies, moneyText(*rec.netProfitMinor, *rec.currency), QString::number(days), QString::number(shelf)) +
                ourRateLine(rec);
    // The difference is taken from the unrounded cycle. Under two days apart the two figures tell
    // the same story and the extra remark is left out.
    if (back && std::abs(double(*back) - *rec.cycleDays) >= 2)
        t += s(brt::kWeeklyCounted) + QString::number(cycle) + s(bbt::kDaysShort);
    return t;
}

std::optional<QString> buyHoldingText(const BuyRecommendation& rec) {
    namespace brt = buyRowTexts;
    // Only a fall is reported: no change or a rise gives no text.
    if (!rec.holdingChangePercent || *rec.holdingChangePercent >= 0 || !rec.holdingDays) return std::nullopt;
    return s(brt::kHoldingRu, brt::kHoldingEn).arg(*rec.holdingDays) + percentText(*rec.holdingChangePercent);
}

// Names a span of seven days that ends at holdingDays: 21 puts 14 and 21 into the tip. summary
// asks for it only after buyHoldingText gave a text, so the days are set there.
QString buyHoldingTip(const BuyRecommendation& rec) {
    namespace brt = buyRowTexts;
    const qint64 days = rec.holdingDays.value_or(0);
    return s(brt::kHoldingTipRu, brt::kHoldingTipEn).arg(QString::number(days - 7), QString::number(days));
}

// Keeps the order of buyRowMarks and drops the marks whose id is in skip.
QList<RowMark> buyMarksOf(const BuyRecommendation& rec, const QSet<QString>& skip) {
    QList<RowMark> out;
    for (const RowMark& m : buyRowMarks(rec))
        if (!skip.contains(m.id)) out.append(m);
    return out;
}

// Profit per copy in whole minor units, rounded down, so a loss is not made to look smaller: 100
// over 3 copies gives 33, -100 over 3 gives -34. No copies gives 0 and avoids a division by zero.
qint64 buyFlipPerCopy(const MarketFlip& flip) {
    if (flip.copies <= 0) return 0;
    return qint64(std::floor(double(flip.profitMinor) / double(flip.copies)));
}

BuyBoardRow::BuyBoardRow(const AppContext& context, const BuyRecommendation& recommendation, BuyRowOptions options,
                         QWidget* parent)
    : QWidget(parent), _ctx(context), _rec(recommendation), _name(recommendation.marketHashName), _options(std::move(options)) {
    setObjectName(QStringLiteral("buy-board-row"));
    // The layout has to be built first: placeNotes and placeDetail below look for their place in
    // it.
    switch (_options.layout) {
        case BuyRowLayout::compact: buildCompact(_rec); break;
        case BuyRowLayout::card: buildCard(_rec); break;
        case BuyRowLayout::table: buildTable(_rec); break;
    }
    // On a card the venue prices are shown even when it is closed. The other layouts make them
    // inside the opened detail, so _prices stays null there.
    if (_options.layout == BuyRowLayout::card) {
        _prices = buyVenuePrices(_ctx, _rec, buyRowFacts(_rec), this);
        layout()->addWidget(_prices);
    }
    // The row carries either the detail or the short notes, since the detail makes its own fuller
    // notes. A closed compact row shows neither.
    if (_options.opened) {
        _detail = detailBlock(_rec);
        placeDetail();
    } else if (_options.layout != BuyRowLayout::compact) {
        placeNotes();
    }
    keepLabelPictures(this);
}

// Finds where notes or detail are inserted: before the summary if it lies under a narrow card,
// else before the prices, else -1 for the end. A narrow card thus reads from the top: main line,
// notes or detail, summary, prices.
int BuyBoardRow::tailIndex() const {
    auto* box = static_cast<QBoxLayout*>(layout());
    if (_summary && _narrowCard) {
        if (const int at = box->indexOf(_summary); at >= 0) return at;
    }
    return _prices ? box->indexOf(_prices) : -1;
}

void BuyBoardRow::placeNotes() {
    _notes = notesBlock(_rec);
    // A deal without notes leaves _notes null and the layout untouched.
    if (!_notes) return;
    auto* box = static_cast<QBoxLayout*>(layout());
    const int at = tailIndex();
    if (at >= 0) box->insertWidget(at, _notes);
    else box->addWidget(_notes);
}

// The detail stands above the card's venue prices, which always end the row.
void BuyBoardRow::placeDetail() {
    auto* box = static_cast<QBoxLayout*>(layout());
    const int at = tailIndex();
    if (at >= 0) box->insertWidget(at, _detail);
    else box->addWidget(_detail);
}

// Moves a finished card between its two shapes without rebuilding it. It comes from every resize,
// so it returns at once unless the width has crossed the limit; the other layouts have no _summary
// and leave here too.
void BuyBoardRow::arrangeCard(bool narrow) {
    if (!_summary || !_cardLine || narrow == _narrowCard) return;
    _narrowCard = narrow;
    // The icon is drawn at its own size: a new one of the other size takes its place.
    QWidget* icon = bbrIcon(_ctx, _name, narrow ? bbs::kIconCardNarrow : bbs::kIconCard, this);
    // replaceWidget hands over the old layout item, which then belongs to the caller. Deleting it
    // does not delete the old icon, so that goes separately on the next line.
    delete _cardLine->replaceWidget(_icon, icon);
    delete _icon;
    _icon = icon;
    auto* box = static_cast<QBoxLayout*>(layout());
    if (narrow) {
        _cardLine->removeWidget(_summary);
        // The width limits belong to the place at the card's side. Underneath, the summary takes
        // the full width, so they are lifted before it moves.
        _summary->setMinimumWidth(0);
        _summary->setMaximumWidth(QWIDGETSIZE_MAX);
        // The summary goes in front of the prices, so that they still end the row.
        const int at = _prices ? box->indexOf(_prices) : -1;
        if (at >= 0) box->insertWidget(at, _summary);
        else box->addWidget(_summary);
    } else {
        box->removeWidget(_summary);
        // Back at the side the limits return, or the summary could take room from the deal's own
        // column.
        _summary->setMinimumWidth(bbs::kSummaryMin);
        _summary->setMaximumWidth(bbs::kSummaryMost);
        _cardLine->addWidget(_summary);
    }
}

void BuyBoardRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The width the card really got decides here; _options.width was just a first guess for
    // building it. A width equal to kCardSideFrom counts as wide.
    if (_options.layout == BuyRowLayout::card) arrangeCard(width() < bbs::kCardSideFrom);
}

KitButton* BuyBoardRow::moreToggle() {
    // Kept in _more because flipDetail changes its caption later. The table does not use this
    // button but makes a small arrow of its own.
    _more = new KitButton(ButtonKind::text,
                          s(_options.opened ? bbt::kClose : bbt::kOpen), this);
    _more->setObjectName(QStringLiteral("buy-board-row-more"));
    _more->setAccent(bbrTone(bbs::kCyan));
    connect(_more, &QPushButton::clicked, this, &BuyBoardRow::toggleOpen);
    return _more;
}

// The column with what the deal brings. queue tells whether it includes the queue toggle: the
// table passes false, because its line already has one among the controls.
QWidget* BuyBoardRow::summary(const BuyRecommendation& rec, bool queue, QWidget* parent) {
    auto* host = new QWidget(parent);
    host->setObjectName(u"arbitrage-summary"_s);
    auto* column = flushColumn(host, space::xxs);
    if (queue) column->addWidget(new BuyQueueToggle(_ctx, rec, host), 0, Qt::AlignRight);
    if (const auto weekly = bbrWeeklyText(rec)) {
        QLabel* w = bbrLine(*weekly, 13, 700, bbrTone(bbs::kCyan), host, 1);
        w->setAlignment(Qt::AlignRight);
        column->addWidget(w);
    }
    if (const auto realisable = buyRealisableText(rec)) {
        QLabel* l = buyColumnLine(*realisable, AppTheme::textFont(11, 400), bbrMuted(), host);
        l->setObjectName(u"realisable-"_s + rec.marketHashName);
        l->setAlignment(Qt::AlignRight);
        column->addWidget(l);
    }
    // A text here means the price fell over the holding time, hence the red and the tip that names
    // the days.
    if (const auto holding = buyHoldingText(rec)) {
        QLabel* l = bbrLine(*holding, 11.5, 600, bbrTone(bbs::kRed), host, 1);
        l->setObjectName(u"holding-"_s + rec.marketHashName);
        l->setAlignment(Qt::AlignRight);
        l->setToolTip(plainToolTip(buyHoldingTip(rec)));
        column->addWidget(l);
    }
    // Items take the full width (wrapped sentences need it); the stretch keeps them at the top.
    column->addStretch(1);
    return host;
}

// With facts false only the marks are added: the closed compact row leaves the fact pills to its
// detail. The card sets skipOwned, since its fact pills already count our copies.
void BuyBoardRow::addPills(const BuyRecommendation& rec, QLayout* into, QWidget* parent, bool facts, bool skipOwned) {
    if (facts)
        for (const BuyFactPill& p : buyFactPills(rec)) {
            QWidget* pill = buyPill(p.icon, p.text, p.colour, parent);
            if (!p.tip.isEmpty()) pill->setToolTip(plainToolTip(p.tip));
            into->addWidget(pill);
        }
    const QSet<QString> skip = skipOwned ? QSet<QString>{u"owned"_s} : QSet<QString>{};
    for (const RowMark& m : marksOnRow(buyMarksOf(rec, skip))) into->addWidget(new MarkPill(m, false, parent));
}

void BuyBoardRow::buildCompact(const BuyRecommendation& rec) {
    const RowFacts facts = buyRowFacts(rec);
    auto* column = columnLayout(this, QMargins(space::m, space::s, space::m, space::s), space::xxs);
    // Made without a widget; it gets its owner when it is added to the column below.
    auto* top = flushRow(nullptr, space::s);
    top->addWidget(bbrIcon(_ctx, rec.marketHashName, bbs::kIconCompact, this), 0, Qt::AlignTop);
    const auto [base, wear] = splitName(rec.marketHashName);
    auto* names = new QVBoxLayout;
    SkinNameOptions nameOptions;
    // The label shows the name without the wear, which goes to the line beneath. The full name is
    // still handed over beside it.
    nameOptions.label = base;
    nameOptions.style = AppTheme::current().titleSmall.withWeight(700);
    names->addWidget(new CopyableSkinName(_ctx, rec.marketHashName, nameOptions, this));
    auto* kindLine = new QHBoxLayout;
    if (wear) kindLine->addWidget(bbrLine(*wear + u"  "_s, 11.5, 400, bbrMuted(), this, 1));
    if (const auto kind = buyKindOf(rec)) kindLine->addWidget(bbrLine(kind->label, 11.5, 600, bbrTone(kind->colour), this, 1));
    if (rec.watchMinPercent) kindLine->addWidget(bbrLine(u"★"_s, 12, 700, bbrTone(bbs::kYellow), this, 1));
    kindLine->addStretch(1);
    names->addLayout(kindLine);
    top->addLayout(names, 1);
    // An amount without its currency cannot be written, so the whole money column is left out when
    // either is missing.
    if (rec.netProfitMinor && rec.currency) {
        auto* money = new QVBoxLayout;
        // Zero counts as not a loss and is green.
        const QColor tone = bbrTone(*rec.netProfitMinor < 0 ? bbs::kRed : bbs::kGreen);
        QLabel* big = bbrLine(moneyText(*rec.netProfitMinor, *rec.currency, {.showSign = true}), 17, 800, tone, this, 1);
        big->setAlignment(Qt::AlignRight);
        money->addWidget(big);
        if (rec.lisSkinsNetProfitPercent) {
            QLabel* pct = bbrLine(percentText(*rec.lisSkinsNetProfitPercent) + s(bbt::kPerCopy), 11.5, 600,
                                  bbrTone(*rec.lisSkinsNetProfitPercent >= 0 ? bbs::kGreen : bbs::kRed), this, 1);
            pct->setAlignment(Qt::AlignRight);
            money->addWidget(pct);
        }
        top->addLayout(money);
    }
    column->addLayout(top);

    // The badge goes under the sale line when both do not fit on one.
    auto* saleHost = new QWidget(this);
    auto* sale = new WrapLayout(space::s, space::xxs, saleHost);
    // The expected sale wins; today's sale price is the second choice.
    const std::optional<qint64> amount = rec.expectedSaleMinor ? rec.expectedSaleMinor : rec.saleTodayMinor;
    if (facts.buyPrice && amount && rec.currency) {
        QLabel* l = bbrLine(*facts.buyPrice + u"  →  "_s + moneyText(*amount, *rec.currency), 12.5, 700,
                            bbrTone(bbs::kCyan), this, 1);
        l->setObjectName(u"compact-sale-"_s + rec.marketHashName);
        QStringList tip;
        if (facts.venueNote) tip << *facts.venueNote;
        if (const auto note = saleTodayNote(rec, *rec.currency)) tip << *note;
        l->setToolTip(plainToolTip(tip.join(u"\n\n"_s)));
        // The label was made on the row itself; it moves to the host whose layout will place it,
        // so that its position is counted from there.
        l->setParent(saleHost);
        sale->addWidget(l);
    } else {
        // With a price missing the profit line stands here instead, or an empty label when there
        // is none.
        sale->addWidget(bbrLine(facts.profitLine.value_or(QString()), 12, 500, bbrMuted(), saleHost));
    }
    if (QLabel* badge = bbrTakeBadge(rec, false, saleHost)) sale->addWidget(badge);
    column->addWidget(saleHost);

    QStringList metaLine{u"~"_s + buyPerDayText(rec.demandPerWeek) + s(bbt::kPerWeekPill)};
    // The time until the money is back joins the line only when it is known, so no stray dot is
    // left between the parts.
    if (const auto back = cashBackShort(rec)) metaLine << s(bbt::kMoneyThrough) + *back;
    metaLine << buyVenueName(rec.buyVenue);
    column->addWidget(bbrLine(metaLine.join(u" · "_s), 11.5, 400, bbrMuted(), this));
    column->addWidget(buyBestButton(_ctx, rec, VenueButtonLayout::stacked, this));

    auto* controlsHost = new QWidget(this);
    auto* controls = new WrapLayout(space::xs, space::xxs, controlsHost);
    // No fact pills here, so the closed row stays short; detailBlock shows them once it is opened.
    addPills(rec, controls, controlsHost, false, false);
    controls->addWidget(new SalesChartButton(rec.marketHashName, _ctx, controlsHost));
    _more = moreToggle();
    _more->setParent(controlsHost);
    controls->addWidget(_more);
    column->addWidget(controlsHost);
}

void BuyBoardRow::buildCard(const BuyRecommendation& rec) {
    const RowFacts facts = buyRowFacts(rec);
    auto* outer = columnLayout(this, QMargins(space::l, space::m, space::l, space::m), space::xs);
    auto* line = flushRow(nullptr, space::l);
    // The line, the icon and the summary are kept in members because arrangeCard moves or replaces
    // them when the width changes.
    _cardLine = line;
    // A card laid out narrower than 560 starts with the smaller icon and its summary underneath.
    _narrowCard = _options.width > 0 && _options.width < bbs::kCardSideFrom;
    // The same two sizes as in arrangeCard; they have to agree, or a card would change its icon's
    // size after the first crossing and back.
    _icon = bbrIcon(_ctx, rec.marketHashName, _narrowCard ? bbs::kIconCardNarrow : bbs::kIconCard, this);
    line->addWidget(_icon, 0, Qt::AlignTop);
    auto* column = flushColumn(nullptr, space::xxs);
    if (QLabel* kind = bbrKindLine(rec, this)) column->addWidget(kind);
    if (QLabel* badge = bbrTakeBadge(rec, false, this)) {
        // The stretch after the badge keeps its tinted background as wide as its text and not as
        // the column.
        auto* row = new QHBoxLayout;
        row->addWidget(badge);
        row->addStretch(1);
        column->addLayout(row);
    }
    SkinNameOptions nameOptions;
    nameOptions.style = AppTheme::current().titleMedium;
    auto* nameLine = new QHBoxLayout;
    nameLine->addWidget(new CopyableSkinName(_ctx, rec.marketHashName, nameOptions, this), 1);
    nameLine->addWidget(new BuyWatchStar(_ctx, rec, _options.board, false, this), 0, Qt::AlignTop);
    column->addLayout(nameLine);
    column->addWidget(new SkinOriginLine(_ctx, rec.marketHashName, this));
    if (QLabel* deal = bbrDealLine(rec, facts, this)) column->addWidget(deal);
    auto* pillsHost = new QWidget(this);
    auto* pills = new WrapLayout(space::xs, space::xxs, pillsHost);
    // The card shows all its pills while closed, which is why detailBlock does not repeat them for
    // it.
    addPills(rec, pills, pillsHost, true, true);
    pills->addWidget(new SalesChartButton(rec.marketHashName, _ctx, pillsHost));
    pills->addWidget(moreToggle());
    column->addWidget(pillsHost);
    column->addWidget(buyBestButton(_ctx, rec, VenueButtonLayout::line, this));
    line->addLayout(column, 1);
    _summary = summary(rec, true, this);
    outer->addLayout(line);
    // No alignment here: the summary's wrapped sentences then get the height they need; its own
    // lines keep to the right.
    if (_narrowCard) {
        outer->addWidget(_summary);
        return;
    }
    // The same limits that arrangeCard sets when a narrow card becomes wide again.
    _summary->setMinimumWidth(bbs::kSummaryMin);
    _summary->setMaximumWidth(bbs::kSummaryMost);
    line->addWidget(_summary);
}

// One line of fixed cells, with the skin's column alone taking the free width. Gaps between cells
// are zero and the side margins equal the header's, so a cell added, dropped or resized here needs
// the same change in buyTableHeader.
void BuyBoardRow::buildTable(const BuyRecommendation& rec) {
    auto* outer = columnLayout(this, QMargins(space::s, space::xxs, space::s, space::xxs), space::xxs);
    auto* line = flushRow(nullptr, 0);
    auto* iconCell = new QWidget(this);
    // The notes and the opened detail are indented by this width too, so they start under the
    // skin's name.
    iconCell->setFixedWidth(bbs::kColIcon);
    auto* iconBox = flushRow(iconCell);
    iconBox->addWidget(bbrIcon(_ctx, rec.marketHashName, bbs::kIconTable, iconCell), 0, Qt::AlignLeft | Qt::AlignVCenter);
    line->addWidget(iconCell);
    auto* skin = flushColumn(nullptr, 0);
    const auto [base, wear] = splitName(rec.marketHashName);
    SkinNameOptions nameOptions;
    nameOptions.label = base;
    // One line for the name keeps the closed table rows at an even height.
    nameOptions.lineLimit = 1;
    nameOptions.style = AppTheme::current().bodyMedium.withWeight(700);
    skin->addWidget(new CopyableSkinName(_ctx, rec.marketHashName, nameOptions, this));
    auto* subLine = flushRow(nullptr, space::xxs);
    if (wear) subLine->addWidget(bbrLine(*wear + u"  "_s, 11, 400, bbrMuted(), this, 1));
    if (const auto kind = buyKindOf(rec)) subLine->addWidget(bbrLine(kind->label, 11, 600, bbrTone(kind->colour), this, 1));
    for (const RowMark& m : marksOnRow(buyMarksOf(rec))) subLine->addWidget(new MarkPill(m, true, this));
    subLine->addStretch(1);
    skin->addLayout(subLine);
    line->addLayout(skin, 1);

    const QColor text = AppTheme::current().role(AppTheme::current().onSurface);
    const QString dash = noAmountText();
    const bool flip = buyIsFlipRow(rec);
    const QString rub = u"RUB"_s;
    if (flip) {
        // Read without a check, so buyIsFlipRow may be true only for a deal that has its flip
        // data.
        const MarketFlip& f = *rec.flip;
        line->addWidget(bbrCell(s(bbt::kMarketFrom) + moneyText(f.bottomMinor, rub), bbs::kColBuy, bbrTone(bbs::kYellow), false,
                                this, s(bbt::kFlipTip).arg(f.copies).arg(moneyText(f.costMinor, rub))));
        line->addWidget(bbrCell(moneyText(f.resaleMinor, rub), bbs::kColSell, bbrTone(bbs::kCyan), false, this, s(bbt::kResaleTip)));
        // Per copy, as the column's head says; the profit of the whole flip would not compare with
        // the other rows.
        const qint64 per = buyFlipPerCopy(f);
        line->addWidget(bbrCell(moneyText(per, rub, {.showSign = true}), bbs::kColProfit, bbrTone(per < 0 ? bbs::kRed : bbs::kGreen),
                                true, this, s(bbt::kFlipPerCopyTip)));
        line->addWidget(bbrCell(percentText(f.percent), bbs::kColPercent, bbrTone(f.percent < 0 ? bbs::kRed : bbs::kGreen), false, this));
    } else {
        // The buy price is a button here, held to the column's width like the plain cells.
        VenueButton* buy = buyBestButton(_ctx, rec, VenueButtonLayout::cell, this);
        buy->setFixedWidth(bbs::kColBuy);
        line->addWidget(buy);
        // The same choice as in the compact row. The cell shows the dash when both amounts or the
        // currency are missing.
        const std::optional<qint64> amount = rec.expectedSaleMinor ? rec.expectedSaleMinor : rec.saleTodayMinor;
        line->addWidget(bbrCell(amount && rec.currency ? moneyText(*amount, *rec.currency) : dash, bbs::kColSell,
                                bbrTone(bbs::kCyan), false, this,
                                rec.currency ? saleTodayNote(rec, *rec.currency) : std::nullopt));
        // Dash and plain text colour are the start values; green and red are for a profit that is
        // known.
        QColor profitTone = text;
        QString profit = dash;
        if (rec.netProfitMinor && rec.currency) {
            profit = moneyText(*rec.netProfitMinor, *rec.currency, {.showSign = true});
            profitTone = bbrTone(*rec.netProfitMinor < 0 ? bbs::kRed : bbs::kGreen);
        }
        line->addWidget(bbrCell(profit, bbs::kColProfit, profitTone, true, this));
        const auto pct = rec.lisSkinsNetProfitPercent;
        line->addWidget(bbrCell(pct ? percentText(*pct) : dash, bbs::kColPercent,
                                pct ? bbrTone(*pct < 0 ? bbs::kRed : bbs::kGreen) : text, false, this));
    }
    // Green from 20 a week inclusive, the same limit as the demand pill.
    line->addWidget(bbrCell(buyPerDayText(rec.demandPerWeek), bbs::kColSales,
                            rec.demandPerWeek >= 20 ? bbrTone(bbs::kGreen) : text, false, this));
    // The two optional columns must be given to the header with the same flags, or every cell
    // after them stands under the wrong head.
    if (_options.columns.weekly)
        line->addWidget(bbrCell(rec.weeklyProfitMinor && rec.currency ? moneyText(*rec.weeklyProfitMinor, *rec.currency) : dash,
                                bbs::kColWeekly, bbrTone(bbs::kCyan), false, this));
    if (_options.columns.moneyBack)
        line->addWidget(bbrCell(cashBackShort(rec).value_or(dash), bbs::kColBack, bbrMuted(), false, this));
    auto* take = new QWidget(this);
    take->setFixedWidth(bbs::kColTake);
    auto* takeRow = rowLayout(take, QMargins(space::xxs, 0, 0, 0));
    // The stretch pushes the badge to the right edge, in line with the right-aligned numbers.
    takeRow->addStretch(1);
    if (QLabel* badge = bbrTakeBadge(rec, true, take)) takeRow->addWidget(badge);
    line->addWidget(take);
    auto* controls = new QWidget(this);
    controls->setFixedWidth(bbs::kColControls);
    auto* controlRow = flushRow(controls);
    controlRow->addStretch(1);
    controlRow->addWidget(new BuyQueueToggle(_ctx, rec, controls));
    controlRow->addWidget(new BuyWatchStar(_ctx, rec, _options.board, false, controls));
    // The table has room for an arrow only. showState turns it together with its tip, while
    // flipDetail leaves it alone.
    _more = new KitButton(ButtonKind::text, _options.opened ? u"▴"_s : u"▾"_s, controls);
    _more->setObjectName(QStringLiteral("buy-board-row-more"));
    _more->setAccent(bbrTone(bbs::kCyan));
    _more->setToolTip(s(_options.opened ? bbt::kCloseTip : bbt::kOpenTip));
    connect(_more, &QPushButton::clicked, this, &BuyBoardRow::toggleOpen);
    controlRow->addWidget(_more);
    line->addWidget(controls);
    outer->addLayout(line);
}

// Gives null when the deal has no notes, so no empty block takes up a gap in the row. The notes
// are made on the row first and move into the block once it is known to be needed.
QWidget* BuyBoardRow::notesBlock(const BuyRecommendation& rec) {
    const QList<QWidget*> notes = buyDealNotes(_ctx, rec, false, this);
    if (notes.isEmpty()) return nullptr;
    auto* block = new QWidget(this);
    block->setObjectName(u"arbitrage-notes-"_s + rec.marketHashName);
    // In the table the block is indented by the icon's column, so the notes line up with the name.
    auto* column = columnLayout(block, QMargins(_options.layout == BuyRowLayout::table ? bbs::kColIcon : 0, 0, 0, 0),
                                space::xxs);
    for (QWidget* note : notes) {
        note->setParent(block);
        column->addWidget(note);
    }
    return block;
}

// Only queues the lines; growDetail makes them. The makers run after this call has returned, so
// they copy the facts and read the deal from _rec, not from a local reference. They also use the
// column, so the queue has to be cleared before the detail is destroyed.
void BuyBoardRow::fillDetail(const RowFacts& facts, QVBoxLayout* column, QWidget* parent) {
    // Each line is one piece, made in order as the detail nears the view (all at once outside
    // the board's list).
    const QPointer<QWidget> host(parent);
    const auto piece = [this, column](std::function<QList<QWidget*>()> make) {
        _pending.push_back({column, std::move(make)});
    };
    piece([this, facts, host]() -> QList<QWidget*> {
        const BuyRecommendation& rec = _rec;
        QStringList factLines;
        if (facts.salesLine) factLines << *facts.salesLine;
        if (facts.supplyLine) factLines << *facts.supplyLine;
        if (rec.fellowCopies > 0) factLines << QString::fromUtf8(dealStoryTexts::kFellow).arg(rec.fellowCopies);
        // The sales, the supply and the fellow copies share one label; with none of them the maker
        // gives nothing.
        if (factLines.isEmpty()) return {};
        return {buyColumnLine(factLines.join(u'\n'), AppTheme::textFont(12, 400), bbrMuted(), host)};
    });
    // Every mark of the row with its explanation; the block shows nothing when none qualifies.
    piece([this, host]() -> QList<QWidget*> {
        const BuyRecommendation& rec = _rec;
        const QList<RowMark> marks = buyMarksOf(rec);
        if (marks.isEmpty()) return {};
        // How many marks the block really shows is known only after it is built, so it is made
        // first and deleted again when the count is zero.
        auto* block = new MarksBlock(marks, dealPieceTexts::dp(dealPieceTexts::kMarks), host);
        block->setObjectName(u"arbitrage-marks-"_s + rec.marketHashName);
        if (block->shownCount() > 0) return {block};
        delete block;
        return {};
    });
    // The feedback line loads the shared answers once.
    piece([this]() -> QList<QWidget*> { return {new BuyRowAnswerLine(_ctx, _name)}; });
    piece([this, host]() -> QList<QWidget*> { return buyDealNotes(_ctx, _rec, true, host); });
    piece([this, host]() -> QList<QWidget*> {
        // Where nothing can be said about other places to buy, the call gives null and the line is
        // skipped.
        if (QWidget* where = buyWhereToBuy(_ctx, _rec, _options.board, host)) return {where};
        return {};
    });
    piece([this, facts, host]() -> QList<QWidget*> {
        const BuyRecommendation& rec = _rec;
        QList<QWidget*> out;
        if (facts.whyLine) out << buyColumnLine(*facts.whyLine, AppTheme::textFont(11, 400), bbrMuted(), host);
        if (const auto owned = ownedLine(rec)) {
            // Either sign of having enough of this skin makes the line about our copies bold and
            // yellow.
            const bool full = rec.saturated || rec.saturatedBySilence;
            out << buyColumnLine(*owned, AppTheme::textFont(11, full ? 700 : 400), full ? bbrTone(bbs::kYellow) : bbrMuted(),
                                 host);
        }
        return out;
    });
}

// Runs up to the given number of makers and tells whether more are waiting. Three waiting and a
// count of 2 leave one and give true. A maker that yields no widget still uses up one of the
// count.
bool BuyBoardRow::growDetail(int pieces) {
    for (; pieces > 0 && !_pending.empty(); --pieces) {
        // Taken off the queue before it runs, so the queue already holds just the remaining makers
        // while this one works.
        PendingPiece next = std::move(_pending.front());
        _pending.erase(_pending.begin());
        // Found through the layout, so a nested layout has to be attached to the detail before the
        // first call; a loose one has no parent widget.
        QWidget* host = next.into->parentWidget();
        for (QWidget* w : next.make()) {
            if (!w) continue;
            next.into->addWidget(w);
            keepLabelPictures(w);
            // shown now, so that the next measure of the row counts it
            if (host && host->isVisible()) w->show();
        }
    }
    return !_pending.empty();
}

// Builds the opened part and makes its first lines. A detailPieces of 0 or less lifts the limit
// and makes everything now; 2 makes two pieces and leaves the rest in _pending.
QWidget* BuyBoardRow::detailBlock(const BuyRecommendation& rec) {
    const RowFacts facts = buyRowFacts(rec);
    // Leftover makers would write into the layouts of an earlier detail.
    _pending.clear();
    auto* block = new QWidget(this);
    block->setObjectName(u"arbitrage-open-"_s + rec.marketHashName);
    // Inside the board's list the detail's first lines are made at once; the rest follow, a line
    // at a time, as they come near the view (growDetail).
    const int budget = _options.detailPieces > 0 ? _options.detailPieces : std::numeric_limits<int>::max();
    // A card already shows its kind, origin, deal line, pills, summary and prices, so its detail
    // consists of the queued lines alone.
    if (_options.layout == BuyRowLayout::card) {
        auto* column = flushColumn(block, space::xxs);
        fillDetail(facts, column, block);
        growDetail(budget);
        return block;
    }
    // The compact and table rows tell the deal again above the detail.
    auto* left = flushColumn(nullptr, space::xxs);
    if (QLabel* kind = bbrKindLine(rec, block)) left->addWidget(kind);
    left->addWidget(new SkinOriginLine(_ctx, rec.marketHashName, block));
    if (QLabel* deal = bbrDealLine(rec, facts, block)) left->addWidget(deal);
    auto* pillsHost = new QWidget(block);
    auto* pills = new WrapLayout(space::xs, space::xxs, pillsHost);
    // Fact pills without the marks: the closed row has those already, and the queued marks block
    // explains them.
    for (const BuyFactPill& p : buyFactPills(rec)) {
        QWidget* pill = buyPill(p.icon, p.text, p.colour, pillsHost);
        if (!p.tip.isEmpty()) pill->setToolTip(plainToolTip(p.tip));
        pills->addWidget(pill);
    }
    left->addWidget(pillsHost);
    // Queued before the compact row's closing pieces below, because the queue's order is the order
    // of appearance.
    fillDetail(facts, left, block);
    if (_options.layout == BuyRowLayout::compact) {
        auto* column = flushColumn(block, space::xxs);
        // Attached before anything is made, so the queued lines find their parent widget through
        // it.
        column->addLayout(left);
        // The watch star with the summary, then the venue prices, end the opened panel.
        const QPointer<QWidget> host(block);
        _pending.push_back({column, [this, host]() -> QList<QWidget*> {
                                auto* line = new QWidget(host);
                                auto* watch = flushRow(line);
                                watch->addWidget(new BuyWatchStar(_ctx, _rec, _options.board, true, line), 0, Qt::AlignTop);
                                watch->addStretch(1);
                                watch->addWidget(summary(_rec, true, line));
                                return {line};
                            }});
        _pending.push_back({column, [this, facts, host]() -> QList<QWidget*> {
                                return {buyVenuePrices(_ctx, _rec, facts, host)};
                            }});
        // Called once all the pieces are queued; the budget then counts from the top of the
        // detail.
        growDetail(budget);
        return block;
    }
    // The table's opened line: the detail at the left, the summary and the venue prices in a
    // column of their own at the right.
    auto* line = rowLayout(block, QMargins(bbs::kColIcon, 0, 0, 0), space::l);
    line->addLayout(left, 1);
    auto* right = new QWidget(block);
    right->setObjectName(u"arbitrage-open-side-"_s + rec.marketHashName);
    right->setFixedWidth(bbs::kOpenSide);
    auto* side = flushColumn(right, space::s);
    // This side is made at once and takes nothing from the budget. The queue toggle is left out,
    // as the closed line has it.
    side->addWidget(summary(rec, false, right));
    side->addWidget(buyVenuePrices(_ctx, rec, facts, right));
    // Keeps the summary and the prices at the top when the detail at the left is taller.
    side->addStretch(1);
    line->addWidget(right);
    growDetail(budget);
    return block;
}

void BuyBoardRow::toggleOpen() {
    // A given callback takes over completely: the row does not change itself here, and its owner
    // sets it through showState.
    if (_options.toggle) {
        _options.toggle();
        return;
    }
    flipDetail();
    // A detail opened by the row itself gets a fixed name in place of the one detailBlock made
    // from the skin's name.
    if (_detail) _detail->setObjectName(QStringLiteral("buy-board-row-detail"));
}

// Sets the row to a given state and may be called repeatedly with the same one. A moved cursor
// costs a repaint, not a rebuild.
void BuyBoardRow::showState(bool opened, bool cursor) {
    if (cursor != _options.cursor) {
        _options.cursor = cursor;
        update();
    }
    // flipDetail inverts whatever is there, so a state that already holds must stop here or the
    // row would turn the wrong way.
    if (opened == isOpened()) return;
    flipDetail();
    // flipDetail writes its words on the other layouts' buttons only; the table's arrow and tip
    // are changed here.
    if (_more && _options.layout == BuyRowLayout::table) {
        _more->setPlainText(opened ? u"▴"_s : u"▾"_s);
        _more->setToolTip(s(opened ? bbt::kCloseTip : bbt::kOpenTip));
    }
    update();
}

// Turns an open row into a closed one and back. Old notes go in both directions: an opened row has
// none, and a closed one gets new ones from placeNotes.
void BuyBoardRow::flipDetail() {
    if (_notes) {
        // deleteLater waits for the event loop, so the block is hidden first and the layout stops
        // counting it at once.
        _notes->hide();
        _notes->deleteLater();
        _notes = nullptr;
    }
    if (_detail) {
        // The waiting makers add to layouts of the detail that is about to go, so they are dropped
        // before it.
        _pending.clear();
        _detail->hide();
        _detail->deleteLater();
        _detail = nullptr;
        if (_options.layout != BuyRowLayout::compact) placeNotes();
    } else {
        _detail = detailBlock(_rec);
        placeDetail();
    }
    // Read from the detail itself, so the flag, the button and the background agree with what is
    // on screen.
    _options.opened = _detail != nullptr;
    if (_more && _options.layout != BuyRowLayout::table) _more->setPlainText(s(_options.opened ? bbt::kClose : bbt::kOpen));
    keepLabelPictures(this);
}

void BuyBoardRow::paintEvent(QPaintEvent*) {
    const AppTheme& t = AppTheme::current();
    SmoothPainter p(this);
    QColor fill = t.role(t.surface);
    // Scales the alpha the surface already has, so a surface that is partly clear stays clearer
    // than 55 %.
    fill.setAlphaF(fill.alphaF() * 0.55f);
    // The open line's own dark tint reads only on the dark look.
    if (_options.opened) fill = t.isDark ? QColor::fromRgba(bbs::kOpenLine) : t.role(t.surfaceContainerHighest);
    // Comes after the opened tint and replaces it, so the cursor shows on an open row too.
    if (_options.cursor) {
        fill = t.shown(bbs::kCyan);
        fill.setAlphaF(float(bbs::kCursorFill));
    }
    QPainterPath path;
    // Half the gap is left free above and half below, so two rows that touch show one full kRowGap
    // between them.
    const QRectF box = QRectF(rect()).adjusted(0.5, bbs::kRowGap / 2.0, -0.5, -bbs::kRowGap / 2.0);
    const qreal r = radius::control;
    path.addRoundedRect(box, r, r);
    // A tall row is mostly straight sides: its middle is filled on whole pixels, the half-pixel
    // side columns at half the tint, and only the rounded ends through the antialiased path.
    const int top = int(std::ceil(box.top() + r));
    // Rounding is inwards on both ends, so the plain fill stays clear of the curves. With the
    // curves ending at 10.5 and starting again at 89.5, top is 11 and bottom 89, and pixel rows 11
    // to 88 are filled plainly.
    const int bottom = int(std::floor(box.bottom() - r));
    // A row with a short middle gains nothing from the split and is filled in one go. The width
    // test keeps the inner rectangle, two pixels narrower than the row, from being empty.
    if (bottom - top > 2 * r && width() > 2) {
        p.save();
        // The clips meet the plain middle exactly at top and bottom. An overlap would lay the
        // half-clear tint twice and show as a darker band.
        p.setClipRect(QRectF(0, 0, width(), top));
        p.fillPath(path, fill);
        p.setClipRect(QRectF(0, bottom, width(), height() - bottom));
        p.fillPath(path, fill);
        p.restore();
        // Without antialiasing the rectangles cover whole pixels, so no seam appears where they
        // meet the ends.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillRect(QRect(1, top, width() - 2, bottom - top), fill);
        QColor side = fill;
        // The box begins half a pixel inside the widget, so its edge covers half of the outer
        // pixel column; half the alpha gives the same look.
        side.setAlphaF(fill.alphaF() / 2);
        p.fillRect(QRect(0, top, 1, bottom - top), side);
        p.fillRect(QRect(width() - 1, top, 1, bottom - top), side);
        p.setRenderHint(QPainter::Antialiasing);
    } else {
        p.fillPath(path, fill);
    }
    // Cards and compact rows get an outline; table lines are told apart by the gap alone.
    if (_options.layout != BuyRowLayout::table) {
        p.setPen(QPen(t.role(t.outlineVariant), 1));
        p.drawPath(path);
    }
}

void BuyBoardRow::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) return;
    // A table row hands the press to its owner when a handler is given and does nothing otherwise.
    // A compact row opens on a press anywhere that reaches it, and a card changes only through its
    // button.
    if (_options.layout == BuyRowLayout::table && _options.tapped) {
        _options.tapped();
        return;
    }
    if (_options.layout == BuyRowLayout::compact) toggleOpen();
}

namespace {

// A head whose column is one of the board's sorts: a press orders the board by it alone, and
// the head marks the order chosen.
class BuyHeadSort final : public QLabel {
public:
    BuyHeadSort(QString label, QString key, BuyBoardState* state, QWidget* parent)
        : QLabel(parent), _label(std::move(label)), _key(std::move(key)), _state(state) {
        setObjectName(u"arbitrage-head-"_s + _key);
        setCursor(Qt::PointingHandCursor);
        setToolTip(plainToolTip(s(bbt::kHeadSortTip)));
        // Called once for the start and then on each change of the state, so the head also follows
        // an order chosen elsewhere. The connection ends with the label.
        follow();
        connect(state, &BuyBoardState::changed, this, [this] { follow(); });
    }
    // The state is held by a guarded pointer: once it is gone, no head counts as chosen and a
    // press does nothing.
    [[nodiscard]] bool chosen() const { return _state && _state->fields().sorts.contains(_key); }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // The press counts only if the button is let go over the head, so it can be taken back by
        // moving away.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _state)
            _state->sortByHead(_key);
        QLabel::mouseReleaseEvent(event);
    }

private:
    // Arrow and weight come from the state, not from the press itself. The font is changed from
    // the current one, so the small size set by buyTableHeader survives.
    void follow() {
        const bool on = chosen();
        setText(on ? _label + u" ↓"_s : _label);
        QFont f = font();
        f.setWeight(on ? QFont::Bold : QFont::DemiBold);
        setFont(f);
    }
    QString _label;
    QString _key;
    QPointer<BuyBoardState> _state;
};

}  // namespace

// Lays out the heads with the widths and the order of buildTable. Without a state every head is
// plain text; with one, the columns that have a sort key can be pressed.
QWidget* buyTableHeader(BuyTableColumns columns, QWidget* parent, BuyBoardState* state) {
    auto* head = new QWidget(parent);
    head->setObjectName(u"arbitrage-table-head"_s);
    auto* line = rowLayout(head, QMargins(space::s, space::xs, space::s, space::xs), 0);
    // An empty stretch over the icons; the controls at the other end get the same.
    line->addSpacing(bbs::kColIcon);
    const QColor grey = bbrMuted();
    QLabel* name = bbrLine(s(bbt::kHeadSkin), 11, 600, grey, head, 1);
    line->addWidget(name, 1);
    const auto col = [&](const char* label, int width, const char* sortKey = nullptr) {
        QLabel* cell = state && sortKey ? new BuyHeadSort(s(label), QString::fromLatin1(sortKey), state, head)
                                        : bbrCell(s(label), width, grey, false, head);
        // bbrCell has already set alignment, width and colour for a plain head; a sorting head
        // needs them set here.
        if (state && sortKey) {
            cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            cell->setFixedWidth(width);
            inkFollowingLook(cell, grey);
        }
        // Taken from the cell's own font, so the weight chosen for it stays and only the size
        // changes.
        QFont small = cell->font();
        small.setPixelSize(11);
        cell->setFont(small);
        line->addWidget(cell);
    };
    col(bbt::kHeadBuy, bbs::kColBuy);
    col(bbt::kHeadSell, bbs::kColSell);
    col(bbt::kHeadProfit, bbs::kColProfit, "per_copy");
    col(bbt::kHeadPercent, bbs::kColPercent, "percent");
    col(bbt::kHeadSales, bbs::kColSales, "fastest");
    // The same flags as the rows' optional cells; the order of these calls must follow the order
    // of the cells.
    if (columns.weekly) col(bbt::kHeadWeekly, bbs::kColWeekly, "weekly");
    if (columns.moneyBack) col(bbt::kHeadBack, bbs::kColBack);
    col(bbt::kHeadTake, bbs::kColTake);
    line->addSpacing(bbs::kColControls);
    return head;
}

// The item after the last row: a button while more rows can be asked for, a plain sentence once
// the limit is reached, and an empty widget when everything is shown.
QWidget* buyMoreItem(const BuyRecommendationsResult& answer, int limit, std::function<void()> more, QWidget* parent) {
    auto* host = new QWidget(parent);
    host->setObjectName(u"arbitrage-more"_s);
    auto* column = columnLayout(host, QMargins(space::l, space::s, space::l, space::l));
    // An unknown number of matches counts as 0, so nothing more is offered.
    const qint64 matched = answer.matched.value_or(0);
    const qint64 shown = answer.recommendations.size();
    if (shown >= matched) return host;
    // Below 500 the board can still ask for a larger answer; from 500 on the text tells how many
    // are shown of how many matched, for example 500 of 730.
    if (limit < 500) {
        auto* button = new KitButton(ButtonKind::outlined, s(bbt::kMore).arg(shown).arg(matched), host);
        button->setObjectName(u"arbitrage-more-button"_s);
        button->setIconName(u"expand_more"_s);
        QObject::connect(button, &QPushButton::clicked, host, [more = std::move(more)] {
            // An empty callback is allowed; the button then does nothing.
            if (more) more();
        });
        column->addWidget(button, 0, Qt::AlignHCenter);
    } else {
        column->addWidget(bbrLine(s(bbt::kMoreCapped).arg(shown).arg(matched), 12, 400, bbrMuted(), host));
    }
    return host;
}

}  // namespace quandrel
