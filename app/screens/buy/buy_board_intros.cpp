/*
 * Builds the widgets that stand above the buying board's rows and the sentences shown in them.
 * buyIntros is the entry: it reads the board's fields, turns the departed deals into notes, then
 * adds the boxes for the kinds the board is narrowed to. Each block comes back parented to the
 * caller's widget but not yet in a layout, so placing it is the caller's work. The text functions
 * depend on the answer's data alone and hold no widgets. The two source chips write back to the
 * board's state, which therefore has to outlive them.
 */
#include "screens/buy/buy_board_intros.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

#include "l10n/buy_board_texts.h"
#include "l10n/buy_intro_texts.h"
#include "l10n/deal_piece_texts.h"
#include "l10n/deals_object_texts.h"
#include "screens/buy/buy_board_filters.h"
#include "screens/buy/buy_board_state.h"
#include "screens/buy/buy_board_venues.h"
#include "shell/words/venue_wish.h"
#include "theme/app_theme.h"
#include "theme/buy_board_style.h"
#include "theme/icons.h"
#include "theme/metrics.h"
#include "theme/smooth_painter.h"
#include "utils/money_text.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/wrap_layout.h"

namespace quandrel {

using namespace Qt::StringLiterals;
namespace bit = buyIntroTexts;
namespace bbs = buyBoardStyle;

namespace {

// Applied in buySwapTakesShown, so the box and anyone else who asks for the shown takes get the
// same cut.
constexpr int kBbiTakesShown = 8;
// Sums of our own skins are printed with this currency whatever the answer displays; the swap
// takes use the answer's display currency instead.
const QString kBbiRub = u"RUB"_s;

QString bbiT(const char* text) { return QString::fromUtf8(text); }
// A NaN or an infinity turns into the shared no-amount text instead of "nan" or "inf"; 1.5 gives
// "1.50".
QString bbiFixed2(double x) { return std::isfinite(x) ? QString::number(x, 'f', 2) : noAmountText(); }
// The finite check has to come first, because llround has no defined result for a NaN or an
// infinity. 13.6 gives "14".
QString bbiFixed0(double x) { return std::isfinite(x) ? QString::number(std::llround(x)) : noAmountText(); }
QColor bbiMuted() { return AppTheme::current().role(AppTheme::current().onSurfaceVariant); }
QColor bbiTone(QRgb argb) { return AppTheme::current().shown(argb); }

QLabel* bbiText(const QString& text, qreal size, int weight, const QColor& colour, QWidget* parent) {
    QLabel* l = plainLabel(text, AppTheme::textFont(size, weight), colour, parent);
    inkFollowingLook(l, colour);
    return l;
}

// A rounded box tinted with its kind's colour at 8 %.
class BbiBox final : public QWidget {
public:
    BbiBox(QRgb colour, QWidget* parent) : QWidget(parent), _colour(colour) {
        auto* column = columnLayout(this, QMargins(space::m, space::s, space::m, space::s), space::xs);
    }
    // The cast holds only while the layout set in the constructor is the vertical one; giving the
    // box another kind of layout would break every caller that adds lines here.
    [[nodiscard]] QVBoxLayout* column() const { return static_cast<QVBoxLayout*>(layout()); }

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        // The tone is looked up at each paint, so after a switch of look a repaint is enough.
        QColor fill = bbiTone(_colour);
        fill.setAlphaF(0.08f);
        QPainterPath path;
        // Half a pixel inwards on each side keeps the antialiased edge inside the widget.
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::control, radius::control);
        p.fillPath(path, fill);
    }

private:
    QRgb _colour;
};

// A small fully rounded chip: an icon and a semi-bold text in the colour (muted without one) on
// that colour at 8 %.
class BbiPill final : public QWidget {
public:
    BbiPill(QString icon, QString text, std::optional<QRgb> colour, QWidget* parent)
        : QWidget(parent), _icon(std::move(icon)), _text(std::move(text)), _colour(colour) {
        setObjectName(u"buy-pill"_s);
        // The text is painted and not held by a label, so assistive tools can learn it only from
        // here.
        setAccessibleName(_text);
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    }
    // Padding, a 13 pixel icon, a gap, the text and padding again. paintEvent repeats the same 13
    // and gaps, so the two must change together. The height is the font's plus 6 but at least 22:
    // a font 14 high gives 22, one 18 high gives 24.
    [[nodiscard]] QSize sizeHint() const override {
        const QFontMetrics fm(font11());
        return {space::s + 13 + space::xxs + fm.horizontalAdvance(_text) + space::s, std::max(22, fm.height() + 6)};
    }
    // The text is drawn without eliding, so a layout must not squeeze the pill below its full
    // width.
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        const AppTheme& t = AppTheme::current();
        SmoothPainter p(this);
        const QColor tone = _colour ? t.shown(*_colour) : bbiMuted();
        // Without a colour the fill comes from the outline role, while the icon and the text take
        // the muted tone.
        QColor fill = _colour ? tone : t.role(t.outline);
        fill.setAlphaF(float(bbs::kPillFill));
        QPainterPath path;
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        path.addRoundedRect(box, box.height() / 2, box.height() / 2);
        p.fillPath(path, fill);
        paintIcon(p, QRectF(space::s, (height() - 13) / 2.0, 13, 13), _icon, tone);
        p.setFont(font11());
        p.setPen(tone);
        p.drawText(rect().adjusted(space::s + 13 + space::xxs, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, _text);
    }

private:
    [[nodiscard]] static QFont font11() { return AppTheme::textFont(11.5, 600); }
    QString _icon, _text;
    std::optional<QRgb> _colour;
};

// Gives back two things: the host as the result and its wrapping layout through row, which must
// not be null. Children are created with the host as parent and then added to the layout.
QWidget* bbiLinks(QWidget* parent, WrapLayout** row) {
    auto* host = new QWidget(parent);
    *row = new WrapLayout(space::s, space::xxs, host);
    (*row)->setContentsMargins(0, 0, 0, 0);
    return host;
}

QWidget* bbiDepartedNote(const AppContext& context, const DepartedDeal& deal, QWidget* parent) {
    auto* host = new QWidget(parent);
    host->setObjectName(u"arbitrage-departed-"_s + deal.marketHashName);
    auto* row = rowLayout(host, QMargins(space::xxs, 0, 0, 0), space::s);
    // The name and the server's text are escaped: they are shown as written, never as markup.
    auto* line = new QLabel(host);
    // The format is set outright, so Qt does not guess it from the text.
    line->setTextFormat(Qt::RichText);
    line->setText(u"<span style=\"font-weight:600\">"_s + deal.marketHashName.toHtmlEscaped() + u"</span>"_s +
                  buyDepartedText(deal).toHtmlEscaped());
    line->setWordWrap(true);
    line->setFont(AppTheme::textFont(12.5, 400));
    inkFollowingLook(line, bbiTone(bbs::kYellow));
    line->setTextInteractionFlags(Qt::NoTextInteraction);
    row->addWidget(line, 1);
    // A link exists only when deal.url is set, and that is what makes reading *deal.url valid in
    // the next statement.
    if (const std::optional<BuyDepartedLink> link = buyDepartedLink(deal))
        row->addWidget(buyLinkButton(context, link->label, *deal.url, u"open_in_new"_s, link->tip, host), 0, Qt::AlignTop);
    return host;
}

// Returns the box by its own type so that a caller can go on adding lines under the text, as
// bbiSwapIntro does.
BbiBox* bbiIntroBox(QRgb colour, const QString& text, const char* key, QWidget* parent) {
    auto* box = new BbiBox(colour, parent);
    box->setObjectName(QString::fromLatin1(key));
    box->column()->addWidget(bbiText(text, 12, 400, bbiMuted(), box));
    return box;
}

QWidget* bbiSwapIntro(const AppContext& context, const BuyRecommendationsResult& answer, QWidget* parent) {
    BbiBox* box = bbiIntroBox(bbs::kViolet, bbiT(bit::kSwapIntro), "arbitrage-intro-swap", parent);
    const QList<SwapTake> takes = buySwapTakesShown(answer);
    // Without takes the box stays as the explanation alone, with no heading over an empty list.
    if (takes.isEmpty()) return box;
    box->column()->addWidget(bbiText(bbiT(bit::kTakesHead), 12, 700, bbiMuted(), box));
    const QString currency = answer.displayCurrency();
    for (const SwapTake& take : takes) {
        WrapLayout* row = nullptr;
        QWidget* host = bbiLinks(box, &row);
        host->setObjectName(u"arbitrage-swap-take-"_s + take.marketHashName);
        row->addWidget(bbiText(buySwapTakeLine(take, currency), 12, 400, bbiMuted(), host));
        row->addWidget(buyLinkButton(context, bbiT(bit::kTakeTradeit), buyTradeitTradeUrl(take.marketHashName),
                                     u"open_in_new"_s, std::nullopt, host));
        row->addWidget(buyLinkButton(context, dealPieceTexts::dp(dealPieceTexts::kMarket),
                                     buyMarketUrl(context, take.marketHashName), u"open_in_new"_s, std::nullopt, host));
        row->addWidget(buyCopyChip(bbiT(bit::kTakeName), take.marketHashName, host));
        box->column()->addWidget(host);
    }
    return box;
}

QWidget* bbiSwapSource(BuyBoardState& state, const BuyRecommendationsResult& answer, QWidget* parent) {
    auto* host = new QWidget(parent);
    host->setObjectName(u"arbitrage-swap-source"_s);
    auto* row = new WrapLayout(space::s, space::xs, host);
    const bool own = state.fields().swapFromInventory;
    auto* buy = new BuyChip(bbs::kViolet, u"shopping_bag"_s, bbiT(bit::kSourceBuy), host);
    buy->setObjectName(u"arbitrage-swap-source-buy"_s);
    // Both chips are set from the one flag, so exactly one of them is lit when the pair is built.
    buy->setChosen(!own);
    auto* ours = new BuyChip(bbs::kViolet, u"inventory_2"_s,
                             bbiT(bit::kSourceOwn) + QString::number(answer.swapOwned.size()) + u")"_s, host);
    ours->setObjectName(u"arbitrage-swap-source-own"_s);
    ours->setChosen(own);
    // The handlers keep a plain pointer to the state. Their context object is host, so the
    // connections end when host is destroyed.
    BuyBoardState* board = &state;
    // Either chip sets its source whatever the chips show.
    QObject::connect(buy, &QAbstractButton::clicked, host, [board] { board->setSwapFromInventory(false); });
    QObject::connect(ours, &QAbstractButton::clicked, host, [board] { board->setSwapFromInventory(true); });
    row->addWidget(buy);
    row->addWidget(ours);
    return host;
}

QWidget* bbiOwnedCard(const AppContext& context, const SwapOwned& owned, QWidget* parent) {
    auto* card = new BbiBox(bbs::kViolet, parent);
    card->setObjectName(u"arbitrage-swap-owned-"_s + owned.marketHashName);
    auto* head = new QHBoxLayout;
    head->addWidget(bbiText(owned.marketHashName, 13, 700, AppTheme::current().role(AppTheme::current().onSurface), card), 1);
    QLabel* gain = bbiText(percentText(owned.gainPercent, 0), 13, 700, bbiTone(bbs::kGreen), card);
    // The gain keeps to one line; the name beside it has the stretch and does the wrapping.
    gain->setWordWrap(false);
    head->addWidget(gain, 0, Qt::AlignTop);
    card->column()->addLayout(head);

    WrapLayout* pills = nullptr;
    QWidget* pillsHost = bbiLinks(card, &pills);
    // The list holds only the pills that apply, so the conditions below must match those in
    // buySwapOwnedPills, in the same order. With locked copies but none listed it is ours, locked,
    // and at goes 0, 1. Changing a condition in one place alone pairs a text with the wrong icon
    // or reads past the end.
    const QStringList texts = buySwapOwnedPills(owned);
    int at = 0;
    pills->addWidget(new BbiPill(u"account_balance_wallet"_s, texts[at++], bbs::kCyan, pillsHost));
    if (owned.listedCopies > 0) pills->addWidget(new BbiPill(u"sell"_s, texts[at++], std::nullopt, pillsHost));
    if (owned.lockedCopies > 0) pills->addWidget(new BbiPill(u"lock_clock"_s, texts[at++], bbs::kYellow, pillsHost));
    if (owned.costMinor) pills->addWidget(new BbiPill(u"receipt_long"_s, texts[at++], std::nullopt, pillsHost));
    card->column()->addWidget(pillsHost);
    card->column()->addWidget(bbiText(buySwapOwnedText(owned), 12, 400, bbiMuted(), card));

    // The first two links and the copy chip are about the skin to take, takeName; the third link
    // is about the skin we give, marketHashName.
    WrapLayout* links = nullptr;
    QWidget* linksHost = bbiLinks(card, &links);
    links->addWidget(buyLinkButton(context, bbiT(buyBoardTexts::kTakeOnTradeit), buyTradeitTradeUrl(owned.takeName),
                                   u"swap_horiz"_s, std::nullopt, linksHost));
    links->addWidget(buyLinkButton(context, bbiT(buyBoardTexts::kTakeOnMarket), buyMarketUrl(context, owned.takeName),
                                   u"open_in_new"_s, std::nullopt, linksHost));
    links->addWidget(buyLinkButton(context, bbiT(bit::kOwnedOursOnTradeit), buyTradeitTradeUrl(owned.marketHashName),
                                   u"sell"_s, std::nullopt, linksHost));
    links->addWidget(buyCopyChip(bbiT(buyBoardTexts::kTakeNameChip), owned.takeName, linksHost));
    card->column()->addWidget(linksHost);
    return card;
}

QWidget* bbiOwnedList(const AppContext& context, const BuyRecommendationsResult& answer, QWidget* parent) {
    auto* host = new QWidget(parent);
    host->setObjectName(u"arbitrage-swap-owned"_s);
    auto* column = flushColumn(host, space::s);
    // An empty list still gives a widget with one line saying so, which keeps the promise that no
    // view above the rows is empty.
    if (answer.swapOwned.isEmpty()) {
        column->addWidget(bbiText(bbiT(bit::kOwnedNone), 12, 400, bbiMuted(), host));
        return host;
    }
    column->addWidget(bbiText(bbiT(bit::kOwnedHead), 12, 400, bbiMuted(), host));
    for (const SwapOwned& owned : answer.swapOwned) column->addWidget(bbiOwnedCard(context, owned, host));
    return host;
}

}  // namespace

// BbiPill is local to this file; the board's rows get their pills through this function.
QWidget* buyPill(const QString& icon, const QString& text, std::optional<QRgb> colour, QWidget* parent) {
    return new BbiPill(icon, text, colour, parent);
}

// The result is plain text and is not escaped here; bbiDepartedNote escapes it before it joins the
// markup.
QString buyDepartedText(const DepartedDeal& deal) {
    namespace dt = dealsObjectTexts;
    return bbiT(dt::kDepartedA) + priceText(deal.costMinorThen, deal.currency) + u", "_s +
           percentText(deal.percentThen, 0) + bbiT(dt::kDepartedB) + deal.text + u"."_s;
}

std::optional<BuyDepartedLink> buyDepartedLink(const DepartedDeal& deal) {
    if (!deal.url) return std::nullopt;
    // With a url but no known venue the label is the general one, and the tip ends in a general
    // word where the venue's name would stand.
    if (!deal.venue) return BuyDepartedLink{bbiT(dealsObjectTexts::kOpen), bbiT(bit::kDepartedOpenTip) + bbiT(bit::kDepartedVenue)};
    const QString label = wishVenueLabel(*deal.venue);
    return BuyDepartedLink{label, bbiT(bit::kDepartedOpenTip) + label};
}

QString buyPumpIntroText(const BuyRecommendationsResult& answer) {
    QString t = bbiT(bit::kPumpIntro);
    // The record's sentence is joined without a separator, so any space between the two has to be
    // in the texts themselves.
    if (answer.pumpRecord) t += answer.pumpRecord->learntText();
    return t;
}

// The two prices come in different units: tradeUsd is a number of dollars printed with two
// decimals, marketMinor is in minor units and goes through moneyText with the given currency.
QString buySwapTakeLine(const SwapTake& take, const QString& currency) {
    return take.marketHashName + bbiT(bit::kTakeInTrade) + bbiFixed2(take.tradeUsd) + bbiT(bit::kTakeOnMarket) +
           moneyText(take.marketMinor, currency) + u", ~"_s + bbiFixed0(take.salesPerWeek) +
           bbiT(buyBoardTexts::kPerWeekPill);
}

// A shorter list comes back whole and an empty one stays empty.
QList<SwapTake> buySwapTakesShown(const BuyRecommendationsResult& answer) {
    return answer.swapTakes.mid(0, kBbiTakesShown);
}

// The pill with our copies is always first, so the list is never empty. Three copies, one listed,
// none locked and a known cost give three texts: ours, listed, bought at. bbiOwnedCard relies on
// this order to choose the icons.
QStringList buySwapOwnedPills(const SwapOwned& owned) {
    namespace bbt = buyBoardTexts;
    QStringList out{bbiT(bbt::kOursPill) + QString::number(owned.copies) + bbiT(bbt::kPieces)};
    if (owned.listedCopies > 0) out << bbiT(bit::kOwnedListed) + QString::number(owned.listedCopies);
    if (owned.lockedCopies > 0) out << bbiT(bit::kOwnedLocked) + QString::number(owned.lockedCopies);
    if (owned.costMinor) out << bbiT(bit::kOwnedBoughtAt) + moneyText(*owned.costMinor, kBbiRub);
    return out;
}

QString buySwapOwnedText(const SwapOwned& o) {
    const auto m = [](qint64 minor) { return moneyText(minor, kBbiRub); };
    QString t = bbiT(bit::kOwnedSell) + m(o.marketMinor) + bbiT(bit::kOwnedInHand) + m(o.directMinor) + bbiT(bit::kOwnedVia) +
                bbiFixed2(o.tradeUsd) + bbiT(bit::kOwnedTake) + o.takeName + bbiT(bit::kOwnedTakeTrade) +
                bbiFixed2(o.takeTradeUsd) + bbiT(bit::kTakeOnMarket) + m(o.takeMarketMinor) + u", ~"_s +
                bbiFixed0(o.takeSalesPerWeek) + bbiT(bit::kOwnedTakeSales) + m(o.viaTradeMinor);
    if (o.percentOverCost) t += bbiT(bit::kOwnedOverCost) + percentText(*o.percentOverCost, 0);
    // The full stop is added last, so the sentence ends properly with or without the part about
    // our cost.
    return t + u"."_s;
}

// Departed notes come first whatever the filters are. The kind tests are separate, not an else
// chain, so each one that holds adds its own block.
QList<QWidget*> buyIntros(const AppContext& context, BuyBoardState& state, const BuyRecommendationsResult& answer,
                          QWidget* parent) {
    const BuyBoardFields& f = state.fields();
    QList<QWidget*> out;
    for (const DepartedDeal& deal : answer.departed) out << bbiDepartedNote(context, deal, parent);
    if (f.onlyPump()) out << bbiIntroBox(bbs::kCyan, buyPumpIntroText(answer), "arbitrage-intro-pump", parent);
    if (f.onlyCycle()) out << bbiIntroBox(bbs::kGreen, bbiT(bit::kCycleIntro), "arbitrage-intro-cycle", parent);
    if (f.onlySwap()) {
        out << bbiSwapIntro(context, answer, parent);
        out << bbiSwapSource(state, answer, parent);
        // Our own skins are listed only when they are the chosen source; the chips above stay in
        // both cases, so the choice can be turned back.
        if (f.swapFromInventory) out << bbiOwnedList(context, answer, parent);
    }
    if (f.onlyFlip()) out << bbiIntroBox(bbs::kYellow, bbiT(bit::kFlipIntro), "arbitrage-intro-flip", parent);
    return out;
}

}  // namespace quandrel
