#pragma once
// Which venues a deal row is bought on and how each is shown: the split into venues used and the
// rest, the best offer to open now, a skin's buy line with one row per venue, the page walk over
// a deal's venues and the short notes that go with them.
#include <QDateTime>
#include <QList>
#include <QRgb>
#include <QString>
#include <functional>
#include <optional>

#include "models/buy_recommendation.h"
#include "models/venue_offer.h"
#include "shell/answers/account/venue_buys.h"
#include "shell/answers/plans/plan_records.h"
#include "shell/cards/intent_answer.h"
#include "shell/cards/page_walk.h"

namespace quandrel {

// The venue to buy a deal on now.
struct BestOffer final {
    QString venue;
    QString label;
    std::optional<VenueOffer> offer;
    std::optional<QString> url;
    std::optional<qint64> costMinor;
    std::optional<qint64> profitMinor;
    std::optional<double> percent;
    std::optional<QString> goneVenue;  // the preferred venue, when its offer vanished or is gone
    std::optional<OfferCheck> goneCheck;
};

// Buy-choice indexes with copies (`used`, in take order) and without (`rest`, ascending).
struct VenueIndexSplit final {
    QList<int> rest;
    QList<int> used;
    bool operator==(const VenueIndexSplit&) const = default;
};

// A row's offers on the venues the plan buys on and the others, each in the row's order.
struct VenueOfferSplit final {
    QList<VenueOffer> others;
    QList<VenueOffer> used;
};

// "Lis-skins", "Tradeit", …; an unknown key as it is.
[[nodiscard]] QString offerLabel(const QString& venue);
// Every copy shown was gone at the offer's re-check.
[[nodiscard]] bool offerGone(const VenueOffer& offer);
[[nodiscard]] VenueIndexSplit splitVenues(qsizetype count, const QList<BuyTakes>& takes);
[[nodiscard]] VenueOfferSplit venueSplitOf(const BuyRecommendation& row);
// The row's preferred venue, or the first other one still on offer when the preferred one is gone.
[[nodiscard]] BestOffer bestOfferOf(const BuyRecommendation& row);

// One page per buy, "Venue: skin", at its page address.
[[nodiscard]] PageWalk skinWalk(const QList<DealBuy>& buys);
// `first` at the start or end of the walk, else "next — 3 из 5".
[[nodiscard]] QString walkLabel(const PageWalk& walk, const QString& first, const QString& next);

// The caller's card rebuilt with the walk moved on and the status line.
using VenueWalkRebuild = std::function<IntentAnswer(const PageWalk& walk, const QString& status)>;
struct DealVenueParts final {
    QList<AnswerLine> lines;
    std::optional<IntentStep> step;  // the walk over the venues, with two pages or more
};
// The venue part of one deal's card: its buy line, phantom note, how-it-works fold and walk step.
[[nodiscard]] DealVenueParts dealVenues(const BuyRecommendation& row, const DealLinks& links, VenueWalkRebuild rebuild,
                                        const PageWalk& walk);

// What a buy line shows beside its venues; unset texts stay empty.
struct BuyLineTexts final {
    std::optional<int> copies;
    std::optional<QString> forecast;
    std::optional<QString> name;
    std::optional<QRgb> nameColor;
    std::optional<QString> outlay;
    std::optional<QString> profitEach;
    std::optional<QString> profitTotal;
    std::optional<QDateTime> now;  // the clock of the sellable date; the current time when unset
};
// One skin's buy line; buys must not be empty (an empty list gives an empty line).
[[nodiscard]] BuyLine buyLineOf(const QList<DealBuy>& buys, const QList<VanishedOffer>& vanished,
                                const std::optional<QString>& note, const QList<BuyTakes>& takes,
                                const BuyLineTexts& texts = {});
[[nodiscard]] LadderVenueRow venueRow(const DealBuy& buy, const std::optional<QList<PriceRun>>& take = std::nullopt);

[[nodiscard]] QString goneLine(const VanishedOffer& vanished, const QString& currency);
// "2 шт. по 100,00 ₽ · 1 шт. по 120,00 ₽"; four runs or more are shortened with the total.
[[nodiscard]] QString takeText(const QList<PriceRun>& runs, const QString& currency);
// " с комиссией 2,3%"; empty below a twentieth of a percent.
[[nodiscard]] QString feeText(const DealBuy& buy);
[[nodiscard]] std::optional<QString> checkNoteOf(const DealBuy& buy);
[[nodiscard]] std::optional<QString> rateNoteOf(const DealBuy& buy);
[[nodiscard]] std::optional<QString> joinNotes(const std::optional<QString>& a, const std::optional<QString>& b);
// Copies shown but not found at the week's re-checks, per venue; none without any.
[[nodiscard]] std::optional<QString> phantomLine(const QList<DealBuy>& buys);
// What the limit and lot counts of a venue row mean.
[[nodiscard]] QString limitMeaning();
// The price tier above the cheapest copy, as a whole percent.
[[nodiscard]] int tierPercent();

}  // namespace quandrel
