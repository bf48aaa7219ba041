/*
 * Shows what the user's items are worth: totals per currency, estimates of a sale, a card per
 * account and a row per skin. The portfolio read drives it; once that lands without failure, two
 * side reads start, and their answers are added as they come. Every change of state goes through
 * rebuild(), which picks the skeleton, an error, an empty notice or the list. The first three
 * share one scroll area, while the list has its own lazy one that makes rows on demand. Rows are
 * kept between rebuilds by a key and a stamp, so new widgets are made just for what changed.
 */
#include "screens/skins/portfolio_screen.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QHash>
#include <algorithm>
#include <cmath>

#include "l10n/portfolio_screen_texts.h"
#include "platform/launcher.h"
#include "platform/look_change.h"
#include "platform/refresh_on_resume.h"
#include "platform/tied_to.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "shell/cards/marked_text.h"
#include "shell/core/page_registry.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/portfolio_screen_style.h"
#include "utils/money_text.h"
#include "utils/server_hosts.h"
#include "utils/wide_math.h"
#include "widgets/insights/stuck_stock_panel.h"
#include "widgets/item_icon.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/kit/glow_background.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/lazy_rows.h"
#include "widgets/kit/money_lines.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/pull_refresh_scroll.h"
#include "widgets/kit/status_views.h"
#include "widgets/kit/wrap_layout.h"
#include "widgets/skin_actions.h"
#include "widgets/skin_badges.h"
#include "widgets/skin_services.h"
#include "widgets/skin_story/sales_chart_sheet.h"

namespace quandrel {

namespace pst = portfolioScreenTexts;
using pst::ru;

namespace {

const PortfolioScreenStyle& pfStyle() { return style::portfolioScreen; }

// A fixed tone as the current look shows it.
QColor pfShown(QRgb c) { return AppTheme::current().shown(c); }
// Span styles take their colour as a number, so the look's colour is handed on as its RGBA value
// here and not as a QColor.
QRgb pfInk(QRgb c) { return pfShown(c).rgba(); }

QString pfPieces(qint64 n) { return countText(n) + ru(pst::kPieces); }

// Takes the wide type because a difference of two totals may not fit the type of the totals
// themselves.
QString pfSigned(wide::Int amount, const QString& currency) {
    return wideMoneyText(amount, currency, MoneyStyle{false, true});
}

// Hands back two things: the widget as the result and its layout through the pointer. The widget
// has no parent yet, so the caller has to place it in a layout or a panel, which then owns it.
QWidget* pfColumn(int spacing, QVBoxLayout** layout) {
    auto* w = new QWidget;
    auto* column = flushColumn(w, spacing);
    *layout = column;
    return w;
}

// A panel's one child: the kit panel around the column.
void pfWrap(QWidget* host, QWidget* body) {
    auto* outer = flushColumn(host);
    outer->addWidget(new KitPanel(body));
}

// A yellow warning badge.
KitBadge* pfShareBadge(const QString& text, const QString& tip) {
    auto* badge = new KitBadge(text, QColor::fromRgba(tone::yellow), QStringLiteral("warning"));
    badge->setAccessibleName(text);
    // The tip can hold a skin's name, so it goes through plainToolTip() like the other tips here;
    // the badge text doubles as its accessible name.
    badge->setToolTip(plainToolTip(tip));
    return badge;
}

// A whole-percent share without a sign: 18,4 reads "18%".
QString pfShareText(double share) { return percentText(share, 0, false); }

SpanStyle pfSpan(QRgb color, int weight = 400) { return SpanStyle{}.withColor(pfInk(color)).withWeight(weight); }

// One item of the list in the readable column, with room above and below it.
KitReadableItem* pfReadable(QWidget* child, int above, int below) {
    const PortfolioScreenStyle& s = style::portfolioScreen;
    return new KitReadableItem(child, QMargins(s.page.left(), above, s.page.right(), below), s.readableWidth);
}

// A panel held to at most a width at the start of the column: the height it asks is the one
// it has at that width (a column's layout would ask it at the column's full width).
class PortfolioCapped final : public QWidget {
public:
    // Takes the child over by making itself the parent. No layout is set, so the child's place
    // comes from resizeEvent() alone.
    PortfolioCapped(QWidget* child, int maxWidth) : _child(child), _max(maxWidth) { child->setParent(this); }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    // With a maximum of 600, a width of 900 asks the child for its height at 600, and a width of
    // 400 asks at 400. A child whose height doesn't depend on width answers with its size hint.
    [[nodiscard]] int heightForWidth(int w) const override {
        const int inner = std::min(w, _max);
        return _child->hasHeightForWidth() ? _child->heightForWidth(inner) : _child->sizeHint().height();
    }
    // Starts from the larger of the present width and the child's hint, then caps it. With a
    // maximum of 600 and a hint of 300, a widget 900 wide hints 600 and one 400 wide hints 400.
    // The height is the one for that same width.
    [[nodiscard]] QSize sizeHint() const override {
        const int w = std::min(std::max(width(), _child->sizeHint().width()), _max);
        return {w, heightForWidth(w)};
    }
    // A zero minimum lets the column shrink this widget below what the child would ask for.
    [[nodiscard]] QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    // Must use the same cap as heightForWidth(); with a different width here the child's text
    // would wrap to another height than the one the layout reserved. Space right of the cap stays
    // empty.
    void resizeEvent(QResizeEvent*) override { _child->setGeometry(0, 0, std::min(width(), _max), height()); }

private:
    QWidget* _child;
    int _max;
};

}  // namespace

// ---- a currency's totals ----

PortfolioTotalPanel::PortfolioTotalPanel(const PortfolioTotal& total, QWidget* parent) : QWidget(parent) {
    // Builds the whole panel once from the total; nothing here is updated later. A changed total
    // gets a new panel through listHead().
    const PortfolioScreenStyle& s = pfStyle();
    setObjectName(QStringLiteral("portfolio-total-") + total.currency);
    QVBoxLayout* column = nullptr;
    QWidget* body = pfColumn(space::xs, &column);
    // With money on hold, the headline shows the sum that includes it. If that sum is absent, the
    // no-amount text stands there, not the plain value, which would contradict the caption about
    // the hold.
    const bool held = total.pendingSettlement > 0;
    const QString amount = held ? (total.totalWithPending ? moneyText(*total.totalWithPending, total.currency) : noAmountText())
                                : moneyText(total.value, total.currency);
    const QString caption =
        held ? tx(pst::kWithHold) : tx(pst::kTotalBefore) + total.currency + ru(pst::kTotalAfter);
    auto* headline = new MoneyHeadline(amount, caption);
    headline->setObjectName(QStringLiteral("portfolio-headline"));
    column->addWidget(headline);
    // The second currency's line is left out altogether when there is no converted amount.
    if (const std::optional<qint64> second = total.secondaryHeadline()) {
        QLabel* line = plainLabel(ru(pst::kApprox) + moneyText(*second, total.secondaryCurrency),
                                  AppTheme::textFont(s.secondarySize), pfShown(tone::muted));
        line->setObjectName(QStringLiteral("portfolio-secondary"));
        column->addWidget(line);
    }
    column->addWidget(new MoneyNote(ru(pst::kValuedNote)));

    // Adds one line to the panel and names it. The calls use designated initialisers, which C++
    // wants in the order the fields are declared, so keep that order when adding one; fields left
    // out take their defaults.
    const auto add = [column](MoneyLineConfig config, const char* name) {
        auto* line = new MoneyLine(std::move(config));
        line->setObjectName(QString::fromLatin1(name));
        column->addWidget(line);
    };
    const QString& c = total.currency;
    // The line needs an amount above zero, but the piece count is optional: an amount with a count
    // of 0 shows no count, and a count of 1 or more shows it.
    if (total.pendingSettlement > 0)
        add({.label = tx(pst::kHold),
             .amount = moneyText(total.pendingSettlement, c),
             .color = pfShown(tone::yellow),
             .extra = total.pendingSettlementCount >= 1 ? std::optional(pfPieces(total.pendingSettlementCount)) : std::nullopt,
             .icon = QStringLiteral("hourglass_top")},
            "portfolio-line-hold");
    if (total.lockedValue > 0)
        add({.label = ru(pst::kLocked),
             .amount = moneyText(total.lockedValue, c),
             .color = pfShown(tone::violet),
             .extra = pfPieces(total.lockedCount),
             .icon = QStringLiteral("lock_clock")},
            "portfolio-line-locked");
    // Everything about cost stands or falls together. Without a known purchase cost there is no
    // invested line, no sale value, no profit and no note.
    if (total.investedCost > 0) {
        add({.label = tx(pst::kInvested),
             .amount = moneyText(total.investedCost, c),
             .color = pfShown(tone::blue),
             .extra = pfPieces(total.costedCount),
             .tooltip = ru(pst::kInvestedTipBefore) + kAimMarketHost + ru(pst::kInvestedTipAfter),
             .icon = QStringLiteral("shopping_bag")},
            "portfolio-line-invested");
        // Uses the value of the costed copies, not of the whole total; otherwise copies without a
        // known price would look like pure profit in the line below.
        add({.label = ru(pst::kIfSold),
             .amount = moneyText(total.costedValue, c),
             .color = pfShown(s.nearWhite),
             .tooltip = ru(pst::kIfSoldTip),
             .icon = QStringLiteral("sell")},
            "portfolio-line-if-sold");
        // The first operand is widened before subtracting, so the difference is worked out in the
        // wide type and can't overflow the narrower one. A value of 1200 against a cost of 1000
        // gives 200; equal sums give 0, which isn't a loss and reads green with the upward icon.
        const wide::Int profit = wide::Int(total.costedValue) - total.investedCost;
        const bool loss = profit < 0;
        // The percent may be absent while the amount is known; the line then shows the amount
        // alone.
        const std::optional<double> percent = total.unrealisedPercent();
        add({.label = tx(pst::kUnrealised),
             .amount = pfSigned(profit, c),
             .color = pfShown(loss ? s.lossRed : tone::green),
             .extra = percent ? std::optional(percentText(*percent)) : std::nullopt,
             .icon = loss ? QStringLiteral("trending_down") : QStringLiteral("trending_up")},
            "portfolio-line-unrealised");
        column->addSpacing(s.costNoteAbove);
        // Tells how many copies the cost lines above rest on, since that can be fewer than the
        // total holds.
        auto* note = new MoneyNote(ru(pst::kCostNoteBefore) + countText(total.costedCount) + ru(pst::kCostNoteAfter));
        note->setObjectName(QStringLiteral("portfolio-cost-note"));
        column->addWidget(note);
    }
    // Comes last: the column is complete by now, and the kit panel takes the body as its child.
    pfWrap(this, body);
}

// ---- what selling everything would fetch ----

RealisablePanel::RealisablePanel(const RealisableTotal& total, const std::vector<Concentration>& concentrations,
                                 QWidget* parent)
    : QWidget(parent) {
    // The caller passes concentrations already narrowed to this total's currency; the panel itself
    // doesn't check them.
    const PortfolioScreenStyle& s = pfStyle();
    setObjectName(QStringLiteral("portfolio-realisable-") + total.currency);
    QVBoxLayout* column = nullptr;
    QWidget* body = pfColumn(space::xs, &column);
    const QString& c = total.currency;
    auto* headline = new MoneyHeadline(moneyText(total.realisableMonthMinor, c), ru(pst::kRealisableCaption));
    headline->setObjectName(QStringLiteral("realisable-headline"));
    column->addWidget(headline);
    const auto add = [column](MoneyLineConfig config, const char* name) {
        auto* line = new MoneyLine(std::move(config));
        line->setObjectName(QString::fromLatin1(name));
        column->addWidget(line);
    };
    // A haircut of 0 or more reads green, a negative one red.
    const auto haircut = [&s](const std::optional<double>& p) -> std::pair<std::optional<QString>, std::optional<QColor>> {
        // An absent percent gives an empty text and an empty colour, so the line shows its amount
        // with no extra. A value of 0 is green and -12,5 is red.
        if (!p) return {std::nullopt, std::nullopt};
        return {percentText(*p), pfShown(*p >= 0 ? tone::green : s.lossRed)};
    };
    add({.label = ru(pst::kBook),
         .amount = moneyText(total.bookValueMinor, c),
         .color = pfShown(s.nearWhite),
         .tooltip = ru(pst::kBookTip),
         .icon = QStringLiteral("sell")},
        "realisable-book");
    // The headline's month figure is repeated as a line so that its haircut can stand beside it.
    const auto [monthExtra, monthColor] = haircut(total.monthHaircutPercent);
    add({.label = ru(pst::kMonth),
         .amount = moneyText(total.realisableMonthMinor, c),
         .color = pfShown(tone::cyan),
         .extra = monthExtra,
         .extraColor = monthColor,
         .icon = QStringLiteral("calendar_month")},
        "realisable-month");
    // The weekly line pairs the "now" amount with the "now" haircut; the two must come from the
    // same horizon, as the month's do above.
    const auto [weekExtra, weekColor] = haircut(total.nowHaircutPercent);
    add({.label = ru(pst::kWeek),
         .amount = moneyText(total.realisableNowMinor, c),
         .color = pfShown(tone::yellow),
         .extra = weekExtra,
         .extraColor = weekColor,
         .icon = QStringLiteral("bolt")},
        "realisable-week");
    add({.label = ru(pst::kMonthNet),
         .amount = moneyText(total.netMonthMinor, c),
         .color = pfShown(tone::muted),
         .tooltip = ru(pst::kMonthNetTip)},
        "realisable-net");
    // Gathers whole sentences and joins them with a space, so the optional ones can be missing
    // without leaving a double gap. With 3 of 40 copies beyond the month's demand, the second
    // sentence names both numbers.
    QStringList note{ru(pst::kDemandNote)};
    if (total.copiesBeyondMonthDemand > 0)
        note << ru(pst::kBeyondBefore) + countText(total.copiesBeyondMonthDemand) + ru(pst::kOf) + countText(total.copies) +
                    ru(pst::kPieces);
    if (total.skinsWithUnknownDemand > 0)
        note << ru(pst::kUnknownBefore) + countText(total.skinsWithUnknownDemand) + ru(pst::kUnknownAfter);
    column->addSpacing(space::xxs);
    auto* demand = new MoneyNote(note.join(QLatin1Char(' ')));
    demand->setObjectName(QStringLiteral("realisable-note"));
    column->addWidget(demand);
    // An empty list adds neither the badges nor their note, nor the space above them.
    if (!concentrations.empty()) {
        column->addSpacing(s.concentrationAbove);
        auto* badges = new QWidget;
        badges->setObjectName(QStringLiteral("realisable-concentration"));
        // The wrap layout moves badges to further lines when long skin names don't fit side by
        // side.
        auto* flow = new WrapLayout(s.badgeGap, s.badgeGap, badges);
        for (const Concentration& e : concentrations) {
            KitBadge* badge = pfShareBadge(
                e.marketHashName + ru(pst::kShareDash) + pfShareText(e.sharePercent),
                e.marketHashName + ru(pst::kShareTipMiddle) + moneyText(e.bookValueMinor, e.currency) +
                    ru(pst::kShareTipComma) + countText(e.count) + ru(pst::kPieces));
            badge->setObjectName(QStringLiteral("concentration-badge"));
            flow->addWidget(badge);
        }
        column->addWidget(badges);
        column->addWidget(new MoneyNote(ru(pst::kConcentrationNote)));
    }
    pfWrap(this, body);
}

// ---- a skin's row ----

PortfolioSkinRow::PortfolioSkinRow(const AppContext& context, const PortfolioSkin& skin, std::optional<double> share,
                                   QWidget* parent)
    : QWidget(parent), _ctx(context), _name(skin.marketHashName) {
    // The row is a fixed picture of one skin: texts, colours and share are set here and have no
    // setters in use. Any change is shown by building a new row, which the stamps in showList()
    // ask for.
    const PortfolioScreenStyle& s = pfStyle();
    setObjectName(QStringLiteral("portfolio-skin"));
    auto* body = new QWidget;
    auto* line = flushRow(body, s.iconGap);
    auto* icon = new SkinChartTap(skin.marketHashName, new ItemIcon(context, skin.marketHashName, s.icon), context);
    icon->setObjectName(QStringLiteral("portfolio-skin-chart"));
    line->addWidget(icon, 0, Qt::AlignTop);

    QVBoxLayout* column = nullptr;
    QWidget* texts = pfColumn(0, &column);
    // This row is made without a host widget. The name and the count get their parent when
    // addLayout() puts it into the column, so that call can't be dropped.
    auto* head = flushRow(nullptr, s.countGap);
    SkinNameOptions nameOptions;
    nameOptions.lineLimit = 1;
    nameOptions.style = AppTheme::current().bodyMedium.withSize(s.nameSize).withWeight(600);
    auto* name = new CopyableSkinName(context, skin.marketHashName, nameOptions);
    name->setObjectName(QStringLiteral("portfolio-skin-name"));
    head->addWidget(name, 0);
    QLabel* count = plainLabel(countText(skin.count) + ru(pst::kPieces), AppTheme::textFont(s.countSize, s.countWeight),
                               pfShown(tone::muted));
    count->setObjectName(QStringLiteral("portfolio-skin-count"));
    count->setWordWrap(false);
    head->addWidget(count, 0, Qt::AlignVCenter);
    // The trailing stretch takes the spare width, which keeps the count right beside the name and
    // not at the far edge.
    head->addStretch(1);
    column->addLayout(head);
    column->addSpacing(s.badgesAbove);
    column->addWidget(new SkinBadges(context, skin.marketHashName, s.badgeSize));
    // No share means that no concentration was reported for this skin, or that the report isn't
    // there; the badge and its spacing are then both left out.
    if (share) {
        column->addSpacing(s.shareAbove);
        KitBadge* badge = pfShareBadge(pfShareText(*share) + ru(pst::kShareTail), ru(pst::kShareTip));
        badge->setObjectName(QStringLiteral("portfolio-skin-share"));
        column->addWidget(badge, 0, Qt::AlignLeft);
    }

    // The unit line: the market's price when known, else ours; then the purchase price and markup.
    const bool marketKnown = skin.marketValue.has_value() && skin.marketKnownCount > 0;
    // The flag picks the label here and the tooltip below, while the amount comes from
    // unitValue(). A change to what counts as a known market price has to keep the words and the
    // amount in step.
    const SpanStyle grey = pfSpan(tone::muted);
    Spans unit{{ru(marketKnown ? pst::kNow : pst::kOurPrice), grey, {}},
               {moneyText(skin.unitValue(), skin.currency), pfSpan(s.nearWhite, 700), {}}};
    // Without a unit cost the line ends in the cost-unknown text. Markup is asked for inside this
    // branch, since it has no meaning without a cost, and may still be absent.
    if (const std::optional<qint64> cost = skin.unitCost()) {
        unit.append({ru(pst::kCost), grey, {}});
        unit.append({moneyText(*cost, skin.currency), pfSpan(tone::blue, 700), {}});
        if (const std::optional<double> markup = skin.markupPercent()) {
            unit.append({ru(pst::kDot), grey, {}});
            unit.append({percentText(*markup), pfSpan(*markup >= 0 ? tone::green : s.lossRed, 700), {}});
        }
    } else {
        unit.append({ru(pst::kCostUnknown), grey, {}});
    }
    auto* unitText = new SpanText(unit, SpanStyle{}.withSize(s.unitSize).withTabular().withColor(pfInk(s.nearWhite)));
    unitText->setObjectName(QStringLiteral("portfolio-skin-unit"));
    unitText->setToolTip(plainToolTip(ru(marketKnown ? pst::kUnitTipMarket : pst::kUnitTipOurs)));
    column->addSpacing(s.unitAbove);
    column->addWidget(unitText);

    // The totals line: all copies, what the costed ones cost, what they would bring now.
    Spans totals{{ru(pst::kTotal), grey, {}},
                 {moneyText(skin.marketValue.value_or(skin.value), skin.currency), pfSpan(s.nearWhite), {}}};
    // With 3 of 5 copies costed this is true, and the line then says so in brackets after the
    // invested sum; with 5 of 5 the brackets are left out.
    const bool partly = skin.costedCount < skin.count;
    if (skin.costedCount > 0) {
        totals.append({ru(pst::kInvestedPart), grey, {}});
        // The label is already in the line at this point, so an absent outlay is shown as the
        // no-amount text and not as a gap.
        const std::optional<qint64> outlay = skin.costedOutlay();
        totals.append({outlay ? moneyText(*outlay, skin.currency) : noAmountText(), pfSpan(tone::blue), {}});
        if (partly)
            totals.append({ru(pst::kOpen) + countText(skin.costedCount) + ru(pst::kOf) + countText(skin.count) + ru(pst::kClose),
                           grey, {}});
        // The net result has its own check because it can be absent even with costed copies. A net
        // of 0 reads green, and the percent follows in brackets when there is one.
        if (const std::optional<qint64> net = skin.netIfSoldNow()) {
            totals.append({ru(pst::kNet), grey, {}});
            QString text = moneyText(*net, skin.currency, MoneyStyle{false, true});
            if (const std::optional<double> percent = skin.netIfSoldNowPercent())
                text += ru(pst::kOpen) + percentText(*percent) + ru(pst::kClose);
            totals.append({text, pfSpan(*net < 0 ? s.lossRed : tone::green, 700), {}});
        }
    }
    auto* totalsText = new SpanText(totals, SpanStyle{}.withSize(s.totalsSize).withTabular().withColor(pfInk(s.nearWhite)));
    totalsText->setObjectName(QStringLiteral("portfolio-skin-totals"));
    totalsText->setToolTip(plainToolTip(
        partly ? ru(pst::kNetTipPartBefore) + countText(skin.costedCount) + ru(pst::kOf) + countText(skin.count) +
                     ru(pst::kNetTipPartAfter) + ru(pst::kNetTip)
               : ru(pst::kNetTip)));
    column->addSpacing(s.totalsAbove);
    column->addWidget(totalsText);
    line->addWidget(texts, 1);

    auto* outer = flushColumn(this);
    // The whole panel is the click target. The handler holds this row by pointer, which works
    // because the panel is the row's own child and goes with it.
    outer->addWidget(new KitPanel(body, inset::panel, [this] { open(); }));
}

// Works from the context and name kept by the constructor and passes the row itself to
// showSkinDive().
void PortfolioSkinRow::open() { skinServices(_ctx).showSkinDive(this, _name); }

// ---- the screen ----

PortfolioScreen::PortfolioScreen(const AppContext& context, QWidget* parent) : QWidget(parent), _ctx(context) {
    // The order matters in this constructor: rebuild() touches the refresh button, both scroll
    // views and the stack, so they come first; the reads get their sources and callbacks next, and
    // the first load starts after that.
    setObjectName(QStringLiteral("PortfolioScreen"));
    auto* column = new QVBoxLayout(this);
    // the window's foot stays its glass, however long the list
    column->setContentsMargins(0, 0, 0, space::s);
    column->setSpacing(0);
    _bar = new AppBar(pst::kTitle);
    _refresh = new IconButton(QStringLiteral("refresh"), pst::kRefresh);
    _refresh->setObjectName(QStringLiteral("portfolio-refresh"));
    // The button is the one way here to force a read; pulling down, coming back to the app and
    // retrying after an error all use load(false).
    connect(_refresh, &QAbstractButton::clicked, this, [this] { launch(load(true)); });
    _bar->addAction(_refresh);
    column->addWidget(_bar);
    _scroll = PullRefreshScroll::rereading(this, QStringLiteral("portfolio-scroll"), [this] { return load(false); });
    // Rows are asked for by index, so skinRow() must read the same list, in the same order, as the
    // entries showList() hands over.
    _rows = new LazyRows([this](int index) { return skinRow(index); });
    _rows->setObjectName(QStringLiteral("portfolio-list"));
    // The page's bottom margin is an empty trailing item, so it scrolls with the list and doesn't
    // cut into the view.
    _rows->setTrailer(pfReadable(new QWidget, 0, pfStyle().page.bottom()));
    // The list has a scroll of its own, so its pull is wired separately from the one given to the
    // other scroll area above.
    connect(_rows, &LazyRows::refreshRequested, this, [this] { launch(_rows->scroll()->finishPull(this, load(false))); });
    auto* views = new QWidget;
    _stack = new QStackedLayout(views);
    _stack->addWidget(_scroll);
    _stack->addWidget(_rows);
    column->addWidget(new GlowBackground(views), 1);
    _resume = new RefreshOnResume(this, [this]() -> QCoro::Task<> { return onResumeRefresh(); });
    _read.setSource(clientRead<PortfolioAnswer>(_ctx, [](ApiClient& c, bool force) { return c.getPortfolio(force); }));
    // Runs rebuild() at each show, but the generation moves just when the read is idle and hasn't
    // failed. The skeleton and error states therefore leave the row stamps as they were.
    _read.onShow = [this] {
        // A new answer makes the skin rows afresh.
        if (!_read.busy() && !_read.failed()) ++_rowsGeneration;
        rebuild();
    };
    _read.onLanded = [this] {
        // Emitted for a failed read too, before the check below, so a listener can't take it as
        // proof of an answer.
        Q_EMIT loaded();
        if (_read.failed()) return;
        // Neither side report holds the other up.
        launch(_whatIf.read(_fresh));
        // Unlike the what-if read, this one takes no freshness flag.
        launch(_stuckStock.read());
    };
    _read.onDropped = [this] { Q_EMIT loadDropped(); };
    // A side report's failure shows nothing: without it the screen shows the rest, or the earlier answer.
    _whatIf.setSource(clientRead<WhatIfSell>(_ctx, [](ApiClient& c, bool fresh) { return c.getWhatIfSell(fresh); }));
    // The new answer may change shares. The stamps include the share, so rows whose share stays
    // the same are kept through this rebuild.
    _whatIf.onAnswer = [this] { rebuild(); };
    _whatIf.onSettled = [this] { Q_EMIT sideEnded(); };
    _stuckStock.setSource(clientRead<StuckStockReport>(_ctx, [](ApiClient& c) { return c.getStuckStock(); }));
    _stuckStock.onAnswer = [this] {
        // The existing panel is refilled in place because listHead() reuses it without passing the
        // report again; without this it would go on showing the earlier one. An undrawable report
        // isn't set, and listHead() then leaves the panel out.
        if (_stuckPanel && StuckStockPanel::drawable(*_stuckStock.value())) _stuckPanel->setReport(*_stuckStock.value());
        rebuild();
    };
    _stuckStock.onSettled = [this] { Q_EMIT sideEnded(); };
    // Draws the skeleton at once, as there is neither an answer nor a failure yet.
    rebuild();
    launch(load());
    // Rows and cards take colours and fonts from the look while being built, so a new look has to
    // raise the generation; a rebuild alone would keep the old rows.
    redrawOnLookChange(this, [this] {
        ++_rowsGeneration;
        rebuild();
    });
}

QCoro::Task<> PortfolioScreen::onResumeRefresh() { return load(false); }

// Drops both side reads first, so that neither lands in the middle of a new portfolio read;
// onLanded starts them again. The force flag is kept in _fresh because the what-if read begins
// only then and must ask with the same freshness.
QCoro::Task<> PortfolioScreen::load(bool force) {
    _whatIf.drop();
    _stuckStock.drop();
    _fresh = force;
    return _read.read(force);
}

const PortfolioAnswer& PortfolioScreen::shown() const {
    static const PortfolioAnswer none;
    return _read.value() ? *_read.value() : none;
}

std::optional<QString> PortfolioScreen::errorText() const { return errorTextOf(_read.failure(), l10n().localeName()); }

// Depends on the present width, so a result isn't valid after a resize; resizeEvent() asks again.
QMargins PortfolioScreen::pageInsets() const {
    const PortfolioScreenStyle& s = pfStyle();
    return readableInsets(width(), s.page, s.readableWidth);
}

// Builds one account's card: label and state on the left, amounts on the right. A degraded
// inventory takes the place of the locked line, so the two are not shown together.
QWidget* PortfolioScreen::accountCard(const PortfolioAccount& a) {
    const PortfolioScreenStyle& s = pfStyle();
    const auto& t = AppTheme::current();
    auto* box = new QWidget;
    auto* line = flushRow(box, space::m);
    QVBoxLayout* texts = nullptr;
    QWidget* left = pfColumn(space::hair, &texts);
    QLabel* label = plainLabel(a.label, t.titleSmall.withWeight(600));
    label->setObjectName(QStringLiteral("portfolio-account-label"));
    texts->addWidget(label);
    if (a.inventoryDegraded) {
        const QString warning = isRu() ? ru(pst::kDegradedRu)
                                       : ru(pst::kDegradedEnBefore) + kMarketHost + ru(pst::kDegradedEnAfter);
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("portfolio-account-degraded"));
        row->setToolTip(plainToolTip(warning));
        auto* h = flushRow(row, space::xxs);
        const QColor error = t.role(t.error);
        h->addWidget(new IconView(QStringLiteral("info"), s.infoIcon, error), 0, Qt::AlignVCenter);
        // The colour is passed as a function that looks up the current theme when called, whereas
        // the icon beside it gets a colour fixed now.
        auto* text = new ClampedText(warning, AppTheme::textFont(s.subtitleSize), [] {
            const auto& now = AppTheme::current();
            return now.role(now.error);
        });
        text->setObjectName(QStringLiteral("portfolio-account-degraded-text"));
        h->addWidget(text, 1);
        texts->addWidget(row);
    } else if (a.lockedCount >= 1) {
        QLabel* locked = plainLabel(ru(pst::kAccountLocked) + moneyText(a.lockedValue, a.currency) + ru(pst::kDot) +
                                        pfPieces(a.lockedCount),
                                    AppTheme::textFont(s.subtitleSize), pfShown(tone::violet));
        locked->setObjectName(QStringLiteral("portfolio-account-locked"));
        texts->addWidget(locked);
    }
    // The left side takes all the spare width and the right side keeps to what its figures need.
    line->addWidget(left, 1);
    QVBoxLayout* figures = nullptr;
    QWidget* right = pfColumn(0, &figures);
    QLabel* value = plainLabel(moneyText(a.value, a.currency), AppTheme::figureFont(t.titleSmall.size, 700),
                               t.role(t.onSurface));
    value->setObjectName(QStringLiteral("portfolio-account-value"));
    value->setAlignment(Qt::AlignRight);
    figures->addWidget(value, 0, Qt::AlignRight);
    if (a.pendingSettlement > 0) {
        QLabel* hold = plainLabel(ru(pst::kAccountPlus) + moneyText(a.pendingSettlement, a.currency) + ru(pst::kAccountHold),
                                  AppTheme::textFont(s.subtitleSize), pfShown(tone::yellow));
        hold->setObjectName(QStringLiteral("portfolio-account-hold"));
        hold->setAlignment(Qt::AlignRight);
        figures->addWidget(hold, 0, Qt::AlignRight);
    }
    line->addWidget(right, 0, Qt::AlignVCenter);
    auto* card = new KitPanel(box, inset::compactPanel);
    card->setObjectName(QStringLiteral("portfolio-account"));
    return card;
}

// Makes everything above the skin rows afresh, apart from the stuck stock panel, which is moved in
// from the previous head.
QWidget* PortfolioScreen::listHead() {
    const PortfolioScreenStyle& s = pfStyle();
    const auto& t = AppTheme::current();
    auto* head = new QWidget;
    auto* column = flushColumn(head, 0);
    // Puts the gap before each panel but the first, so three panels have two gaps and none has a
    // stray one. The panels come from three sources, any of which may give none.
    bool firstPanel = true;
    const auto addPanel = [&](QWidget* panel) {
        if (!firstPanel) column->addSpacing(s.panelGap);
        firstPanel = false;
        panel->setMaximumWidth(s.panelMaxWidth);
        column->addWidget(new PortfolioCapped(panel, s.panelMaxWidth));
    };
    const PortfolioAnswer& answer = shown();
    const std::optional<WhatIfSell>& whatIf = _whatIf.value();
    const std::optional<StuckStockReport>& stuck = _stuckStock.value();
    for (const PortfolioTotal& total : answer.totals) addPanel(new PortfolioTotalPanel(total));
    if (whatIf)
        for (const RealisableTotal& total : whatIf->totals) {
            // Picks this currency's concentrations: a EUR entry reaches the EUR panel and not the
            // USD one beside it.
            std::vector<Concentration> same;
            for (const Concentration& e : whatIf->concentration)
                if (e.currency == total.currency) same.push_back(e);
            addPanel(new RealisablePanel(total, same));
        }
    if (stuck && StuckStockPanel::drawable(*stuck)) {
        // Made once and then reused across rebuilds, so the state it holds isn't lost when the
        // head is replaced.
        if (!_stuckPanel) _stuckPanel = new StuckStockPanel(_ctx, *stuck);
        addPanel(_stuckPanel);
        // Needed because rebuild() hid the panel, and Qt also hides a widget when its parent
        // changes.
        _stuckPanel->show();
    }
    // Accounts that could not be valued are named in one line, so that the totals above aren't
    // read as covering them.
    if (!answer.failedAccounts.empty()) {
        QStringList labels;
        for (const FailedAccount& f : answer.failedAccounts) labels << f.label;
        column->addSpacing(s.failedAbove);
        QLabel* failed = plainLabel(tx(pst::kNotEstimated) + labels.join(QStringLiteral(", ")), t.bodySmall, t.role(t.error));
        failed->setObjectName(QStringLiteral("portfolio-failed"));
        column->addWidget(failed);
        column->addSpacing(s.failedBelow);
    }
    column->addSpacing(s.sectionAbove);
    column->addWidget(new KitSectionHeader(tx(pst::kByAccount)));
    for (const PortfolioAccount& a : answer.byAccount) {
        column->addSpacing(s.cardGap);
        column->addWidget(accountCard(a));
    }
    column->addSpacing(s.sectionAbove);
    column->addWidget(new KitSectionHeader(tx(pst::kMostValuable)));
    auto* note = new MoneyNote(ru(pst::kSkinsNote));
    note->setObjectName(QStringLiteral("portfolio-skins-note"));
    column->addWidget(note);
    return pfReadable(head, s.page.top(), s.noteBelow);
}

std::optional<double> PortfolioScreen::shareOf(const PortfolioSkin& skin) const {
    // Two different gaps end the same way: no what-if answer yet, or no concentration for this
    // name and currency. Both give no badge.
    if (!_whatIf.value()) return std::nullopt;
    const std::optional<Concentration> e = _whatIf.value()->concentrationOf(skin.marketHashName, skin.currency);
    return e ? std::optional(e->sharePercent) : std::nullopt;
}

QWidget* PortfolioScreen::skinRow(int index) {
    // An index outside the present answer gives no widget. The list may be empty, for instance
    // before the first answer, so the check comes before the lookup.
    if (index < 0 || index >= int(skins().size())) return nullptr;
    const PortfolioSkin& skin = skins()[size_t(index)];
    // The gap to the next row is part of this item as its lower margin, so it counts towards the
    // row's height.
    return pfReadable(new PortfolioSkinRow(_ctx, skin, shareOf(skin)), 0, pfStyle().rowGap);
}

// Shows one of the views that aren't the list. The list is emptied as well, so its old header and
// entries don't linger behind the view, and the stack switches once both sides are ready.
void PortfolioScreen::showState(QWidget* view) {
    view->setObjectName(QStringLiteral("portfolio-body"));
    view->setAutoFillBackground(false);
    _scroll->replaceContent(view);
    _rows->setHeader(nullptr);
    _rows->setEntries({});
    _stack->setCurrentWidget(_scroll);
}

void PortfolioScreen::showList() {
    QWidget* head = listHead();
    head->setObjectName(QStringLiteral("portfolio-head"));
    _rows->setHeader(head);
    // A row is made again only for a new answer or look, or when its share changed.
    std::vector<LazyRows::Entry> entries;
    entries.reserve(skins().size());
    // Counts how often a key has come up. The first has n = 0 and keeps the plain key; a second
    // with the same name and currency has n = 1 and gets "1" added, so entries don't share a key.
    QHash<QString, int> seen;
    for (const PortfolioSkin& skin : skins()) {
        // The control character keeps name and currency apart, so two different pairs can't run
        // together into one key.
        QString key = skin.marketHashName + QChar(0x1F) + skin.currency;
        if (const int n = seen[key]++; n > 0) key += QChar(0x1F) + QString::number(n);
        const std::optional<double> share = shareOf(skin);
        // Whether there is a share is hashed apart from its value, so no share and a share of 0
        // are different input. If a skin goes from none to 18,4 its stamp changes, while the
        // others keep theirs as long as the generation stands.
        const quint64 stamp = qHashMulti(0, _rowsGeneration, share.has_value(), share.value_or(0));
        entries.push_back({std::move(key), stamp, pfStyle().rowEstimate});
    }
    _rows->setEntries(std::move(entries));
    _stack->setCurrentWidget(_rows);
}

// Answers by what the stack shows now: the list itself, or the view last given to the other scroll
// area.
QWidget* PortfolioScreen::body() const {
    return _stack->currentWidget() == _rows ? static_cast<QWidget*>(_rows) : _scroll->widget();
}

PullRefreshScroll* PortfolioScreen::scroll() const {
    return _stack->currentWidget() == _rows ? _rows->scroll() : _scroll;
}

void PortfolioScreen::rebuild() {
    // The button is off while a read runs, so a second forced read can't be started from it.
    _refresh->setEnabled(!_read.busy());
    // The stuck panel outlives the head it stands in.
    if (_stuckPanel) {
        // Has to happen before any branch below: showState() and showList() both replace the
        // header, and a panel still inside it would go down with it.
        _stuckPanel->hide();
        _stuckPanel->setParent(this);
    }
    const PortfolioAnswer& answer = shown();
    // A running read shows the skeleton even if an earlier answer is at hand; so does the time
    // before the first read.
    if (_read.busy() || (!_read.value() && !_read.failed())) {
        showState(new SkeletonCardList(pfStyle().skeletonCards, pfStyle().skeletonHeight, pageInsets()));
    } else if (const std::optional<QString> error = errorText()) {
        // The error is checked before emptiness: after a failed first read shown() gives an empty
        // answer, which would otherwise pass for an empty portfolio. The retry is tied to this
        // screen because the view holds the callback.
        showState(EmptyState::failed(*error, tiedTo(this, [this] { launch(load(false)); }), tx(pst::kLoadFailed)));
    } else if (answer.totals.empty() && answer.byAccount.empty() && answer.failedAccounts.empty()) {
        // Reached when all three lists are empty. If accounts failed and nothing else came, the
        // list is shown instead, so their names can be read.
        showState(new EmptyState(QStringLiteral("inventory_2"), ru(pst::kEmptyTitle), ru(pst::kEmptyText)));
    } else {
        showList();
    }
}

void PortfolioScreen::resizeEvent(QResizeEvent* event) {
    // The base class goes first. The cast then finds a skeleton or nothing, so the other views are
    // left alone; the skeleton got its insets from the width at the time it was built and needs
    // them again.
    QWidget::resizeEvent(event);
    // the skeleton keeps to the readable column too
    if (auto* skeleton = qobject_cast<SkeletonCardList*>(_scroll->widget()); skeleton && skeleton->layout())
        skeleton->layout()->setContentsMargins(pageInsets());
}

// Registers the page under its section with a function that builds it. The screen is made without
// a parent, so the caller has to take it over.
QUANDREL_SECTION_PAGE(portfolio, [](const AppContext& c) -> QWidget* { return new PortfolioScreen(c); });

}  // namespace quandrel
