/*
 * Builds one row of the deals list as a card or a table line, with the opened panel beneath it
 * when the skin's name is in state.openRows. dealRow picks the form and gives the ObjectRow a
 * callback that calls toggleOpen on the shared state; the content itself is laid out for the open
 * or closed state of that moment. Card and line each work out DealFigureTexts once and feed their
 * pieces from it. Pieces with nothing to show return null, and the caller must skip them or fill
 * the gap. The column widths in dealTableHead repeat those of dealTableLine, so the two must
 * change together.
 */
#include "objects/deals/deal_rows.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "l10n/deals_object_texts.h"
#include "models/row_marks.h"
#include "models/take_text.h"
#include "platform/navigator.h"
#include "objects/deals/deal_controls.h"
#include "objects/deals/deal_opened.h"
#include "screens/buy/deal_stories.h"
#include "objects/deals/deals_object.h"
#include "objects/framework/hub_pieces.h"
#include "platform/app_context.h"
#include "platform/state_scope.h"
#include "platform/tied_to.h"
#include "shell/words/deal_figures.h"
#include "theme/object_style.h"
#include "theme/smooth_painter.h"
#include "utils/money_text.h"
#include "utils/skin_name.h"
#include "widgets/item_icon.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/mark_views.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/wrap_layout.h"
#include "widgets/skin_story/sales_chart_sheet.h"

namespace quandrel {
namespace {

namespace drt = dealsObjectTexts;
using drt::s;

// Pixel sizes are whole numbers in Qt, so halves round up: 12.5 gives 13 and 14.5 gives 15. The
// floor of 1 is there because setPixelSize does not accept zero or less.
QFont drFont(qreal px, QFont::Weight weight = QFont::Normal) {
    QFont f;
    f.setPixelSize(std::max(1, qRound(px)));
    f.setWeight(weight);
    return f;
}

// Made without a parent: the label gets one when the layout it is added to belongs to a widget.
QLabel* drLabel(const QString& text, qreal px, QRgb tone, QFont::Weight weight = QFont::Normal) {
    QLabel* l = plainLabel(text, drFont(px, weight), QColor::fromRgba(tone));
    l->setWordWrap(false);
    return l;
}

// The fixed width keeps the figures of different rows in one column whatever their length. It has
// to equal the width of the matching caption in dealTableHead.
QLabel* drCell(const QString& text, qreal px, QRgb tone, int width, QFont::Weight weight = QFont::Bold) {
    QLabel* l = drLabel(text, px, tone, weight);
    l->setFixedWidth(width);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// The icon is wrapped in a SkinChartTap, and the wrapper is what gets laid out, so the icon has a
// tap of its own apart from the row's toggle.
QWidget* drIcon(const BuyRecommendation& deal, int size) {
    const AppContext context(StateScope::current(), Navigator::root());
    auto* icon = new ItemIcon(context, deal.marketHashName, size);
    auto* tap = new SkinChartTap(deal.marketHashName, icon, context);
    tap->setObjectName(QStringLiteral("deal-chart-") + deal.marketHashName);
    return tap;
}

// Only a picture of the state: the toggle callback is given to the ObjectRow in dealRow, not to
// this mark.
QWidget* drOpenMark(bool open) {
    auto* mark = new IconView(open ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), 20,
                              QColor::fromRgba(objtone::grey));
    mark->setObjectName(QStringLiteral("deal-open-mark"));
    return mark;
}

// Only a missing value turns into the placeholder; a text that is present but empty is passed on
// as it is.
QString drOrDash(const std::optional<QString>& text) { return text ? *text : noAmountText(); }

QHBoxLayout* drBox(QWidget* on, int spacing) {
    auto* box = flushRow(on, spacing);
    return box;
}

}  // namespace

DealTakePill::DealTakePill(QString text, QRgb colour, QWidget* parent)
    : QWidget(parent), _text(std::move(text)), _colour(colour) {
    // The font is set on the widget because sizeHint, the eliding and the painting all read
    // font(); a different font in one of them would make the text miss its box.
    setFont(drFont(12.5, QFont::ExtraBold));
    // Maximum lets the pill shrink below its hint but not grow, so in a tight row it gives up
    // width and its text is elided.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QColor DealTakePill::ink() const {
    // The grey is drawn lighter so it reads on its own ground.
    return QColor::fromRgba(_colour == objtone::grey ? objtone::soft : _colour);
}

QSize DealTakePill::sizeHint() const {
    const QFontMetrics fm(font());
    // The extra 16 and 6 are the padding on both sides, 8 across and 3 down, and must match the
    // insets in paintEvent. A text 60 px wide gives a pill of 76.
    return {fm.horizontalAdvance(_text) + 16, fm.height() + 6};
}

QSize DealTakePill::minimumSizeHint() const {
    const QSize full = sizeHint();
    // A pill may shrink to 56 px, which leaves 40 for the text. One that is narrower to begin
    // with, say 44 px, keeps its full width.
    return {std::min(full.width(), 56), full.height()};
}

void DealTakePill::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    QColor ground = QColor::fromRgba(_colour);
    // The ground is the verdict's own colour, thinned out so that the text drawn over it in ink()
    // stands out.
    ground.setAlphaF(0.18);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 8, 8);
    p.fillPath(path, ground);
    p.setPen(ink());
    p.setFont(font());
    // Cut to the width left inside the padding, so a squeezed pill ends in an ellipsis and not in
    // half a letter.
    const QString shown = QFontMetrics(font()).elidedText(_text, Qt::ElideRight, width() - 16);
    p.drawText(rect().adjusted(8, 3, -8, -3), Qt::AlignCenter, shown);
}

namespace {

// The pill and the kind label from figure texts already worked out for the row.
QWidget* drTake(const DealFigureTexts& t, const BuyRecommendation& deal, bool shortForm) {
    // The two forms do not stand in for each other: if the one asked for is missing or empty there
    // is no pill, and the caller gets null.
    const std::optional<QString>& text = shortForm ? t.verdict : t.verdictHeadline;
    if (!text || text->isEmpty()) return nullptr;
    auto* pill = new DealTakePill(*text, t.verdictColor);
    pill->setObjectName(QStringLiteral("deal-take"));
    const std::optional<QString> why = takeWhyLine(deal);
    // Without a reason the tooltip repeats the pill's own text, which is the way to read it in
    // full when it has been elided.
    pill->setToolTip(why && !why->isEmpty() ? *why : *text);
    return pill;
}

QWidget* drKind(const DealFigureTexts& t) {
    if (!t.kind) return nullptr;
    // The colour is copied into the function, because the label can call it long after the figure
    // texts of the row are gone.
    auto* label = new ClampedText(t.kind->first, drFont(12, QFont::Bold), [c = t.kind->second] { return QColor::fromRgba(c); });
    label->setObjectName(QStringLiteral("deal-kind"));
    return label;
}

}  // namespace

// For callers without figure texts at hand: they are worked out anew here, while the card and the
// table line pass on the ones they have. Can return null.
QWidget* dealTake(const BuyRecommendation& deal, bool shortForm) {
    return drTake(DealFigureTexts::of(deal), deal, shortForm);
}

QWidget* dealMarks(const BuyRecommendation& deal, bool iconOnly) {
    // Filtered first, so a deal whose marks are all kept off the row yields null and not an empty
    // strip that takes up space.
    const QList<RowMark> marks = marksOnRow(buyRowMarks(deal));
    if (marks.isEmpty()) return nullptr;
    auto* run = new QWidget;
    run->setObjectName(QStringLiteral("deal-marks"));
    auto* flow = new WrapLayout(4, 4, run);
    for (const RowMark& m : marks) flow->addWidget(new MarkPill(m, iconOnly));
    return run;
}

// The card has four bands: icon, name and profit; prices with the verdict; notes, if there are
// any; marks with the open mark. The handheld scale changes the icon and some text sizes, not the
// arrangement.
QWidget* dealCard(DealsObjectState& state, const BuyRecommendation& deal, bool open, ChatScale scale) {
    const bool hh = scale.isHandheld();
    const DealFigureTexts t = DealFigureTexts::of(deal);
    const auto [name, wear] = splitName(deal.marketHashName);

    auto* card = new QWidget;
    auto* column = flushColumn(card, 0);

    // The inner rows are made without a widget. Qt gives their contents the card as parent once
    // the row is added to the column, so each one must end up in an addLayout call.
    auto* top = flushRow(nullptr, 0);
    top->addWidget(drIcon(deal, hh ? 44 : 40), 0, Qt::AlignTop);
    top->addSpacing(10);
    auto* nameBlock = flushColumn(nullptr, 2);
    auto* title = new ClampedText(name, drFont(hh ? 15.5 : 14.5, QFont::Bold), [] { return QColor::fromRgba(objtone::light); }, 2);
    title->setLineHeight(1.2);
    title->setObjectName(QStringLiteral("deal-name"));
    nameBlock->addWidget(title);
    auto* under = flushRow(nullptr, 0);
    if (wear) {
        QLabel* w = drLabel(*wear, 12.5, objtone::grey);
        w->setObjectName(QStringLiteral("deal-wear"));
        under->addWidget(w);
    }
    if (QWidget* kind = drKind(t)) {
        // The gap is added only between wear and kind, so a kind without a wear starts flush with
        // the name.
        if (wear) under->addSpacing(6);
        under->addWidget(kind);
    }
    // Tests whether a threshold exists, not its value: a deal watched at 0 still gets its star.
    if (dealWatched(state, deal)) {
        under->addSpacing(4);
        auto* star = new IconView(QStringLiteral("star"), 15, QColor::fromRgba(objtone::warning));
        star->setObjectName(QStringLiteral("deal-watched"));
        under->addWidget(star);
    }
    under->addStretch(1);
    nameBlock->addLayout(under);
    top->addLayout(nameBlock, 1);
    top->addSpacing(8);
    auto* right = flushColumn(nullptr, 0);
    if (t.profitText) {
        QLabel* profit = drLabel(*t.profitText, hh ? 18 : 16.5, t.loses ? objtone::danger : objtone::positive, QFont::ExtraBold);
        profit->setAlignment(Qt::AlignRight | Qt::AlignTop);
        profit->setObjectName(QStringLiteral("deal-profit"));
        right->addWidget(profit);
    }
    if (t.profitPercentText) {
        QLabel* percent = drLabel(*t.profitPercentText + s(drt::kPerCopy), 12.5, t.loses ? objtone::softRed : objtone::positive,
                                  QFont::DemiBold);
        percent->setAlignment(Qt::AlignRight | Qt::AlignTop);
        percent->setObjectName(QStringLiteral("deal-percent"));
        right->addWidget(percent);
    }
    // Keeps profit and percent at the top when the name block beside them is taller.
    right->addStretch(1);
    top->addLayout(right);
    column->addLayout(top);

    column->addSpacing(8);
    auto* prices = flushRow(nullptr, 8);
    // Three plain runs: a rich label per card costs a document each.
    auto* buySell = new QWidget;
    buySell->setObjectName(QStringLiteral("deal-prices"));
    buySell->setToolTip(drOrDash(t.priceText) + QStringLiteral("  →  ") + drOrDash(t.saleText));
    auto* runs = drBox(buySell, 0);
    const qreal px = hh ? 15 : 14;
    QLabel* buy = drLabel(drOrDash(t.priceText), px, objtone::positive, QFont::Bold);
    buy->setObjectName(QStringLiteral("deal-buy"));
    runs->addWidget(buy);
    runs->addWidget(drLabel(QStringLiteral("  →  "), px, objtone::grey));
    QLabel* sell = drLabel(drOrDash(t.saleText), px, objtone::accent, QFont::Bold);
    sell->setObjectName(QStringLiteral("deal-sell"));
    runs->addWidget(sell);
    // Minimum makes the natural width of the prices their lower bound, so when space runs out the
    // verdict pill shrinks and the prices stay whole.
    buySell->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    prices->addWidget(buySell);
    // With a pill the free space goes to its cell, where it sits at the right; without one the
    // stretch takes that space and holds the prices at the left.
    if (QWidget* take = drTake(t, deal, false)) prices->addWidget(take, 1, Qt::AlignVCenter | Qt::AlignRight);
    else prices->addStretch(1);
    column->addLayout(prices);

    if (!t.notes.isEmpty()) {
        column->addSpacing(4);
        auto* notes = new ClampedText(t.notes, drFont(12.5), [] { return QColor::fromRgba(objtone::grey); }, 2);
        notes->setLineHeight(1.3);
        notes->setObjectName(QStringLiteral("deal-notes"));
        column->addWidget(notes);
    }

    column->addSpacing(6);
    auto* foot = flushRow(nullptr, 0);
    if (QWidget* marks = dealMarks(deal)) foot->addWidget(marks, 1);
    else foot->addStretch(1);
    foot->addWidget(drOpenMark(open), 0, Qt::AlignBottom);
    column->addLayout(foot);
    return card;
}

// The name block takes the width that is left, and the figure cells have fixed widths. A missing
// figure therefore still fills its cell, or the columns after it would shift.
QWidget* dealTableLine(DealsObjectState& state, const BuyRecommendation& deal, bool open) {
    const DealFigureTexts t = DealFigureTexts::of(deal);
    const auto [name, wear] = splitName(deal.marketHashName);
    auto* line = new QWidget;
    auto* row = drBox(line, 0);
    row->addWidget(drIcon(deal, 34), 0, Qt::AlignVCenter);
    row->addSpacing(10);

    auto* nameBlock = flushColumn(nullptr, 2);
    auto* title = new ClampedText(name, drFont(14, QFont::Bold), [] { return QColor::fromRgba(objtone::light); }, 2);
    title->setLineHeight(1.2);
    title->setObjectName(QStringLiteral("deal-name"));
    nameBlock->addWidget(title);
    auto* under = flushRow(nullptr, 6);
    QStringList meta;
    if (wear) meta << *wear;
    if (t.kind) meta << t.kind->first;
    // Shrinks first: the marks beside it keep their width.
    auto* metaLine = new ClampedText(meta.join(QStringLiteral(" · ")), drFont(12), [] { return QColor::fromRgba(objtone::grey); });
    metaLine->setObjectName(QStringLiteral("deal-meta"));
    metaLine->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    under->addWidget(metaLine, 1);
    if (QWidget* marks = dealMarks(deal, true)) under->addWidget(marks);
    nameBlock->addLayout(under);
    row->addLayout(nameBlock, 1);

    QLabel* buy = drCell(drOrDash(t.priceText), 13.5, objtone::positive, 100);
    buy->setObjectName(QStringLiteral("deal-buy"));
    buy->setToolTip(dealFactsOf(deal, isRu()).priceLines.value_or(QString()));
    row->addWidget(buy);
    QLabel* sell = drCell(drOrDash(t.saleText), 13.5, objtone::accent, 100);
    sell->setObjectName(QStringLiteral("deal-sell"));
    row->addWidget(sell);
    QLabel* profit = drCell(drOrDash(t.profitText), 13.5, t.loses ? objtone::danger : objtone::positive, 100, QFont::ExtraBold);
    profit->setObjectName(QStringLiteral("deal-profit"));
    row->addWidget(profit);
    // A missing percent leaves the cell blank, unlike the amounts before it, which show the
    // placeholder.
    QLabel* percent = drCell(t.profitPercentText.value_or(QString()), 12.5, t.loses ? objtone::softRed : objtone::positive, 56);
    percent->setObjectName(QStringLiteral("deal-percent"));
    row->addWidget(percent);
    QLabel* weekly = drCell(t.demandText, 12.5, objtone::soft, 64, QFont::Medium);
    weekly->setObjectName(QStringLiteral("deal-weekly"));
    row->addWidget(weekly);
    // The cell is added even when there is no verdict, so the line keeps its columns. The stretch
    // in front pushes the pill to the right edge, under its caption.
    auto* takeCell = new QWidget;
    takeCell->setFixedWidth(92);
    auto* takeBox = drBox(takeCell, 0);
    takeBox->addStretch(1);
    if (QWidget* take = drTake(t, deal, true)) takeBox->addWidget(take);
    row->addWidget(takeCell);
    // Both controls are the unlabelled forms here; the opened panel shows the labelled ones.
    if (QWidget* star = dealStar(state, deal, false, nullptr)) row->addWidget(star);
    if (QWidget* toggle = dealQueueToggle(state, deal, false, nullptr)) row->addWidget(toggle);
    auto* markCell = new QWidget;
    markCell->setFixedWidth(24);
    drBox(markCell, 0)->addWidget(drOpenMark(open), 0, Qt::AlignCenter);
    row->addWidget(markCell);
    return line;
}

QWidget* dealTableHead() {
    auto* head = new QWidget;
    head->setObjectName(QStringLiteral("deals-table-head"));
    auto* row = drBox(head, 0);
    row->setContentsMargins(14, 6, 10, 0);
    // Stands for the 34 px icon and the 10 px gap after it in dealTableLine.
    row->addSpacing(44);
    const auto cap = [row](const char* text, int width) {
        QLabel* l = drLabel(s(text), 12, objtone::grey, QFont::DemiBold);
        // A width of 0 marks the name column, which stretches like the name block in the line and
        // keeps the label's own alignment.
        if (width > 0) {
            l->setFixedWidth(width);
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            row->addWidget(l);
        } else {
            row->addWidget(l, 1);
        }
    };
    cap(drt::kHeadSkin, 0);
    cap(drt::kHeadBuy, 100);
    cap(drt::kHeadSell, 100);
    cap(drt::kHeadPerCopy, 100);
    cap(drt::kHeadPercent, 56);
    cap(drt::kHeadWeekly, 64);
    cap(drt::kHeadTake, 92);
    // Leaves room for the uncaptioned end of the line: the star, the run toggle and the 24 px cell
    // of the open mark.
    row->addSpacing(88);
    return head;
}

// Condenses what the row is drawn from into one number. Anything new that dealRow reads from the
// state or scale belongs here too, or a change in it would leave the number as it was.
quint64 dealRowLook(const DealsObjectState& state, const BuyRecommendation& deal, bool table, ChatScale scale) {
    const bool open = state.openRows.contains(deal.marketHashName);
    // The other venues are read only under an open row.
    const bool venuesShown = open && state.venuesExpanded.contains(deal.marketHashName);
    // The threshold itself goes in and not just whether there is one, so a change from 15 to 20 is
    // an input of its own. Of the scale, only the handheld flag counts.
    return lookOf(deal, table, scale.isHandheld(), open, venuesShown, dealWatched(state, deal));
}

QWidget* dealRow(DealsObjectState& state, const BuyRecommendation& deal, bool table, ChatScale scale) {
    const QString name = deal.marketHashName;
    const bool open = state.openRows.contains(name);
    auto* content = new QWidget;
    auto* column = flushColumn(content, 8);
    // The scale goes to the card alone; the table line has the same sizes on every scale.
    column->addWidget(table ? dealTableLine(state, deal, open) : dealCard(state, deal, open, scale));
    // The panel is built for an open row only, so a closed row spends nothing on venue buttons and
    // facts.
    if (open) {
        if (QWidget* opened = dealOpenedRow(state, deal, nullptr)) column->addWidget(opened);
    }
    // The callback finds its row by skin name and not by position, so it still fits after the list
    // is reordered. It holds the state as a bare pointer, which is why it is passed through tiedTo
    // together with that state.
    auto* whole = new ObjectRow(content, tiedTo(&state, [s = &state, name] { s->toggleOpen(name); }), open, std::nullopt);
    whole->setObjectName(QStringLiteral("deal-") + name);
    return whole;
}

}  // namespace quandrel
