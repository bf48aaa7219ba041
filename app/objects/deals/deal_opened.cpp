/*
 * Builds the opened panel of a deal from top to bottom: the best offer's button, the other venues
 * and outside pages, the action chips, then the facts, stories and marks. Venue buttons go through
 * openDealVenue, which sends the buy intent before it opens the page, while page buttons call
 * openDealPage directly. The panel is laid out once from the deal and the shared state. The chip
 * for more venues changes venuesExpanded there and calls touch(), and the next build reads that
 * set. Taps run long after the build, so they keep copies of their values and watch widgets and
 * state through QPointer.
 */
#include "objects/deals/deal_opened.h"

#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include "l10n/deal_piece_texts.h"
#include "models/buy_row_display.h"
#include "models/row_marks.h"
#include "objects/deals/deal_controls.h"
#include "screens/buy/deal_stories.h"
#include "objects/deals/deals_object.h"
#include "platform/launcher.h"
#include "platform/navigator.h"
#include "platform/state_scope.h"
#include "screens/common/venue_pages.h"
#include "services/api_client.h"
#include "shell/answers/plans/plan_venues.h"
#include "shell/cards/buy_block.h"
#include "shell/cards/chat_scale.h"
#include "shell/chat/inline/inline_kit.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/object_style.h"
#include "utils/money_text.h"
#include "utils/server_hosts.h"
#include "utils/wide_math.h"
#include "widgets/insights/customer_lines.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/mark_views.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/venue_buttons.h"
#include "widgets/kit/wrap_layout.h"
#include "widgets/skin_actions.h"
#include "widgets/skin_services.h"

namespace quandrel {

using namespace dealPieceTexts;

namespace {

// Compared with the parent's width by the shorter dealOpenedRow overload: 719 gives the stacked
// best button, 720 the one-line form.
constexpr int kDoTableFrom = 720;

// The chart, history and page taps call this again instead of keeping the panel's context, so they
// get the scope and navigator of the moment of the tap.
AppContext doContext() { return AppContext(StateScope::current(), Navigator::root()); }

// The text sizes of the panel: body and heading, on the handheld scale or not.
struct DoSizes {
    qreal body;
    qreal heading;
};
// The scale is looked up from a widget, so the caller passes the parent when there is one and the
// new panel otherwise.
DoSizes doSizesOf(const QWidget* place) {
    const bool handheld = ChatScale::of(place).isHandheld();
    return {handheld ? 13.0 : 12.5, handheld ? 13.5 : 13.0};
}

QLabel* doLine(const QString& text, QRgb colour, qreal size, int weight, QWidget* parent, const QString& key = {}) {
    auto* label = plainLabel(text, AppTheme::textFont(size, weight), AppTheme::current().shown(colour), parent);
    if (!key.isEmpty()) label->setObjectName(key);
    return label;
}

// Empty without an outlay, so callers can append the result to a tip unconditionally. The fee is
// handed on even when unknown, and dealFeePart decides what to print for it.
QString doToPay(std::optional<qint64> outlay, std::optional<double> fee, const QString& currency) {
    if (!outlay) return {};
    return dp(kToPayTip) + priceText(*outlay, currency) + dealFeePart(fee);
}

// Covers three cases. With nothing vanished, the deal's own figures are shown; with a vanished
// offer and a replacement, the replacement is shown with a warning; with a vanished offer and no
// replacement, the button has no price and gets no tap handler.
VenueButton* doBestButton(const BuyRecommendation& deal, VenueButtonLayout layout, QWidget* view) {
    const BestOffer best = bestOfferOf(deal);
    const bool stated = deal.currency && !deal.currency->isEmpty();
    const QString cur = dealCurrencyOf(deal);
    VenueButton::Inputs in;
    in.best = true;
    in.layout = layout;
    if (best.goneVenue && !best.offer) {
        in.venueLabel = dp(kOfferVanished);
        in.warning = offerLabel(*best.goneVenue) + dp(kGoneAtCheck);
        in.tip = dp(kNoOtherVenues);
    } else {
        in.venueLabel = best.label;
        in.lead = dp(kBuyOn);
        // Minor units mean nothing without a currency, so the amount is printed only when the deal
        // states one. Otherwise the dollar price stands in, and without that the price stays
        // empty.
        if (best.costMinor && stated) in.price = priceText(*best.costMinor, cur);
        else if (deal.unitPriceUsd) in.price = formatVenueUsd(*deal.unitPriceUsd);
        // Unlike the price, the profit has no dollar fallback: without a stated currency the note
        // is left out.
        if (best.profitMinor && stated) {
            QString note = moneyText(*best.profitMinor, cur, MoneyStyle{false, true});
            if (best.percent) note += QStringLiteral(" (") + percentText(*best.percent, 1, true) + QLatin1Char(')');
            in.note = note;
        }
        // An unknown profit and a profit of exactly 0 both count as good; only a known loss
        // changes the tone.
        in.noteIsGood = !best.profitMinor || *best.profitMinor >= 0;
        if (best.goneVenue) in.warning = offerLabel(*best.goneVenue) + dp(kGoneAtCheck);
        in.tip = dp(kOpen) + best.label;
        if (stated) {
            // After a replacement, the amount to pay comes from the offer that took the place. The
            // deal's own outlay is used only while nothing has vanished.
            if (best.goneVenue && best.offer) in.tip += doToPay(best.offer->outlayMinor, best.offer->feePercent, cur);
            else if (!best.goneVenue) in.tip += doToPay(deal.unitOutlayMinor, deal.buyFeePercent, cur);
        }
        // Everything but the view is held by value, because the tap may come after the caller's
        // deal and best offer are gone. The view may be gone too, which openDealVenue checks for
        // itself.
        in.onTap = [view = QPointer<QWidget>(view), deal, url = best.url, label = best.label] {
            launch(openDealVenue(view, deal, url, label));
        };
    }
    auto* button = new VenueButton(std::move(in), view);
    button->setObjectName(QStringLiteral("deals-buy-") + deal.marketHashName);
    return button;
}

// The button for one offer besides the best. A vanished offer keeps its price and its tap and only
// gains a warning. The amounts are printed in the deal's currency, which the caller passes as cur.
VenueButton* doVenueButton(const BuyRecommendation& deal, const VenueOffer& o, const QString& cur, QWidget* view) {
    VenueButton::Inputs in;
    const QString label = o.label();
    in.venueLabel = label;
    in.price = priceText(o.costMinor, cur);
    in.note = moneyText(o.netProfitMinor, cur, MoneyStyle{false, true}) + QStringLiteral(" (") +
              percentText(o.percent, 1, true) + QLatin1Char(')');
    in.noteIsGood = o.netProfitMinor >= 0;
    if (offerGone(o)) in.warning = dp(kGoneAtCheckAlone);
    in.extraLines = venueDetailsOf(deal, o);
    in.tip = dp(kOpen) + label + QStringLiteral(": ") +
             venuePriceText(o.costMinor, cur, o.priceUsd, o.rateDepositAt, o.rateLabel, o.rateSource, o.siteShowsRoubles) +
             doToPay(o.outlayMinor, o.feePercent, cur);
    in.layout = VenueButtonLayout::line;
    in.onTap = [view = QPointer<QWidget>(view), deal, url = o.url, label] { launch(openDealVenue(view, deal, url, label)); };
    auto* button = new VenueButton(std::move(in), view);
    // The venue is part of the name because one panel can hold several of these buttons for the
    // same skin.
    button->setObjectName(QStringLiteral("deals-venue-") + deal.marketHashName + QLatin1Char('-') + o.venue);
    return button;
}

// A button to a page the bot has no prices from: it records no buy intent.
VenueButton* doPageButton(const QString& label, const QString& tip, const QString& address, const QString& key,
                          QWidget* view) {
    VenueButton::Inputs in;
    in.venueLabel = label;
    in.tip = tip;
    in.layout = VenueButtonLayout::line;
    in.onTap = [view = QPointer<QWidget>(view), address, label] {
        if (view) openDealPage(view, address, label);
    };
    auto* button = new VenueButton(std::move(in), view);
    button->setObjectName(key);
    return button;
}

QWidget* doChip(const QString& label, const char* icon, QRgb colour, std::function<void()> tap, const QString& key,
                QWidget* parent) {
    auto* chip = new InlineAction(label, QString::fromLatin1(icon), std::move(tap), QColor::fromRgba(colour), false, parent);
    if (!key.isEmpty()) chip->setObjectName(key);
    return chip;
}

}  // namespace

// With an outlay of 12345 and 3 suggested copies the total is 37035 minor units. Missing, zero or
// negative copies count as one. An outlay that is present wins over the cost even when it is 0.
std::optional<qint64> dealPlanTotal(const BuyRecommendation& deal) {
    const qint64 perCopy = deal.unitOutlayMinor ? *deal.unitOutlayMinor : deal.unitCostMinor.value_or(0);
    const qint64 copies = deal.suggestedCopies && *deal.suggestedCopies > 0 ? *deal.suggestedCopies : 1;
    // The product is formed in the wide type because two 64-bit factors can overflow qint64, which
    // is undefined behaviour for signed numbers.
    return wide::narrow(wide::Int(perCopy) * copies);
}

// Blanks around the address are dropped and small slips tolerated by the parser. The check for a
// web page comes after parsing, so other kinds of address end here without a message.
void openDealPage(QWidget* view, const QString& address, const QString& title) {
    const QUrl url(address.trimmed(), QUrl::TolerantMode);
    if (!view || !isWebPage(url)) return;
    openVenueInApp(doContext(), view, url, title);
}

// The parameters are taken by value because the coroutine outlives the tap that started it:
// references would dangle once it suspends at co_await.
QCoro::Task<> openDealVenue(QPointer<QWidget> view, BuyRecommendation deal, std::optional<QString> address, QString title) {
    try {
        // Fetching the client is inside the try as well, so a failure there does not keep the page
        // from opening either.
        const std::shared_ptr<ApiClient> client = StateScope::current().get<ApiClientHolder>().get();
        co_await client->recordBuyIntent(deal);
    } catch (...) {
        // The page opens whether or not the intent was taken.
    }
    // The panel may have been destroyed while the request was under way, so the view is tested
    // after the wait and not before it.
    if (!view) co_return;
    if (!address) {
        openLisSkins(doContext(), view, deal.marketHashName);
        co_return;
    }
    openDealPage(view, *address, title);
}

QWidget* dealOpenedRow(DealsObjectState& state, const BuyRecommendation& deal, QWidget* parent) {
    // The width is read once, at build time: a later resize does not switch the form. Having no
    // parent counts as narrow.
    return dealOpenedRow(state, deal, parent && parent->width() >= kDoTableFrom, parent);
}

// The order of the addWidget calls is the order on screen. The table mode affects nothing but the
// layout of the best offer's button.
QWidget* dealOpenedRow(DealsObjectState& state, const BuyRecommendation& deal, bool tableMode, QWidget* parent) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("deals-opened-") + deal.marketHashName);
    auto* column = columnLayout(panel, QMargins(0, 10, 0, 0), 6);
    const DoSizes size = doSizesOf(parent ? parent : panel);
    const QString name = deal.marketHashName;
    const QString cur = dealCurrencyOf(deal);
    const AppContext context = doContext();

    column->addWidget(doLine(dp(kWhereToBuy), objtone::soft, size.heading, 700, panel));
    column->addWidget(doBestButton(deal, tableMode ? VenueButtonLayout::line : VenueButtonLayout::stacked, panel));
    // The details belong to an offer that still stands, so they are skipped when the best one
    // vanished without a replacement.
    const BestOffer best = bestOfferOf(deal);
    if (best.offer) {
        const QStringList details = venueDetailsOf(deal, *best.offer);
        if (!details.isEmpty())
            column->addWidget(doLine(best.label + QStringLiteral(": ") + details.join(QStringLiteral(" · ")), objtone::soft,
                                     size.body, 400, panel));
    }

    // The venues: those the plan buys on, the others behind a chip until asked for, the market
    // and the outside sites.
    VenueOfferSplit split = venueSplitOf(deal);
    // The best venue already has the button at the top, so it is taken out of both lists. With A
    // and B in use and A the best, the row below shows B alone.
    const auto dropBest = [&](QList<VenueOffer>& list) {
        list.removeIf([&](const VenueOffer& o) { return o.venue == best.venue; });
    };
    dropBest(split.used);
    dropBest(split.others);
    auto* venues = new QWidget(panel);
    auto* venueRow = new WrapLayout(6, 6, venues);
    for (const VenueOffer& o : split.used) venueRow->addWidget(doVenueButton(deal, o, cur, venues));
    // Tested after the best venue was dropped, so the chip's count matches the buttons it reveals:
    // four others that include the best give a count of 3, and a list holding just the best gives
    // no chip.
    if (!split.others.isEmpty() && !state.venuesExpanded.contains(name)) {
        // The chip's tap may run after the state is destroyed, so it holds a guarded pointer and
        // not the reference.
        QPointer<DealsObjectState> guard(&state);
        venueRow->addWidget(doChip(moreVenuesLabel(int(split.others.size())), "expand_more", objtone::soft,
                                   [guard, name] {
                                       if (!guard) return;
                                       // The name goes in before touch(), so whatever that call
                                       // sets off already finds it in the set. The set is keyed by
                                       // skin name, and nothing here removes an entry.
                                       guard->venuesExpanded.insert(name);
                                       guard->touch();
                                   },
                                   QStringLiteral("deals-more-venues-") + name, venues));
    }
    if (state.venuesExpanded.contains(name))
        for (const VenueOffer& o : split.others) venueRow->addWidget(doVenueButton(deal, o, cur, venues));
    venueRow->addWidget(doPageButton(dp(kMarket), dp(kMarketTip) + kMarketHost, marketCsgoUrl(context, name),
                                     QStringLiteral("deals-market-") + name, venues));
    // Skin names contain spaces and bars, which must be encoded to survive in a query: "A | B"
    // becomes "A%20%7C%20B". The encoded text is plain ASCII, so Latin-1 conversion loses nothing.
    const QString outside = kDealOutsideMarketAddress + QStringLiteral("/market/buy/?search=") +
                            QString::fromLatin1(QUrl::toPercentEncoding(name));
    const QString outsideTip = dp(kOutsideTip);
    venueRow->addWidget(doPageButton(kDealOutsideMarketName, dp(kOpen) + kDealOutsideMarketName + outsideTip,
                                     outside, QStringLiteral("deals-outside-") + name, venues));
    // The search runs over the deal's full venue list and not the trimmed ones, so the plain page
    // button is also left out when that venue is the best offer or still waits behind the chip.
    const bool aimOffered =
        std::any_of(deal.venues.begin(), deal.venues.end(), [](const VenueOffer& o) { return o.venue == u"aim-market"; });
    if (!aimOffered)
        venueRow->addWidget(doPageButton(kAimMarketName, dp(kOpen) + kAimMarketName + outsideTip,
                                         kAimMarketAddress + QStringLiteral("/ru/buy/csgo/") +
                                             QString::fromUtf8(QUrl::toPercentEncoding(name)),
                                         QStringLiteral("deals-aim-") + name, venues));
    column->addWidget(venues);

    for (const VanishedOffer& v : deal.vanished) column->addWidget(doLine(goneLine(v, cur), objtone::warning, size.body, 400, panel));

    auto* actions = new QWidget(panel);
    auto* actionRow = new WrapLayout(6, 6, actions);
    actionRow->addWidget(dealStar(state, deal, true, actions));
    actionRow->addWidget(dealQueueToggle(state, deal, true, actions));
    QPointer<QWidget> view(panel);
    actionRow->addWidget(doChip(dp(kSalesChart), "show_chart", objtone::accent, [view, name] {
        if (view) skinServices(doContext()).showSalesChart(view, name);
    }, QStringLiteral("deals-chart-") + name, actions));
    actionRow->addWidget(doChip(dp(kSkinHistory), "history", objtone::accent, [view, name] {
        if (view) skinServices(doContext()).showSkinDive(view, name);
    }, QStringLiteral("deals-history-") + name, actions));
    const InlineHost* host = InlineHost::of(parent);
    if (host && host->services().ask.call) {
        // The callable is copied, so the chips below do not depend on the host pointer found here.
        const auto ask = host->services().ask.call;
        const auto total = dealPlanTotal(deal);
        // Plans budget in roubles: a plan is offered for a rouble deal only.
        if (cur == u"RUB" && total && *total >= 1) {
            // The total is in minor units: 37035 is asked as 370 roubles. The two-argument arg()
            // fills both places in one pass, so a percent sign in the name is not taken for a
            // marker. A total of 0, meaning no known price, was already turned away above.
            const QString asked = dp(kPlanAsk).arg(name, QString::number(*wide::roundedWhole(double(*total) / 100.0)));
            actionRow->addWidget(doChip(dp(kPlanOn) + moneyText(*total, cur), "checklist", objtone::positive,
                                        [ask, asked] { ask(asked); }, QStringLiteral("deals-plan-") + name, actions));
        }
        actionRow->addWidget(doChip(dp(kWhyPrice), "help_outline", objtone::soft,
                                    [ask, asked = QString(dp(kWhyPriceAsk) + name)] { ask(asked); },
                                    QStringLiteral("deals-why-price-") + name, actions));
    }
    column->addWidget(actions);

    const DealFacts facts = dealFactsOf(deal, isRu());
    // The sales line is always present and comes first; the optional lines follow it in one label,
    // split by line breaks, so they share a single object name.
    QStringList factLines{facts.salesLine};
    if (facts.poolLine) factLines << *facts.poolLine;
    if (facts.fellowLine) factLines << *facts.fellowLine;
    column->addWidget(doLine(factLines.join(QLatin1Char('\n')), objtone::soft, size.body, 400, panel,
                             QStringLiteral("deals-facts-") + name));
    if (const auto why = takeWhyLine(deal)) column->addWidget(doLine(*why, objtone::soft, size.body, 400, panel));
    if (const auto owned = ownedLine(deal))
        column->addWidget(doLine(*owned, deal.saturated ? objtone::warning : objtone::soft, size.body, 400, panel));
    for (const DealStory& story : dealStories(deal))
        column->addWidget(doLine(story.text, story.color.rgba(), size.body, 600, panel, QStringLiteral("deal-story-") + story.id));
    if (facts.whyLine) column->addWidget(doLine(*facts.whyLine, objtone::grey, size.body, 400, panel));
    // The full set of marks is shown here, while the row above passes the same list through
    // marksOnRow first.
    column->addWidget(new MarksBlock(buyRowMarks(deal), dp(kMarks), panel));
    column->addWidget(new BuyRowAnswerLine(context, name, panel));
    return panel;
}

}  // namespace quandrel
