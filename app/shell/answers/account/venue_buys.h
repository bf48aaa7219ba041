#pragma once
// What buying one skin costs on one venue: the one description of a purchase that the order
// answers, the buying plans, the plan edits and the buy board all read.
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

#include "models/buy_recommendation.h"
#include "models/venue_offer.h"

namespace quandrel {

struct DealBuy final {
    QString marketHashName;
    QString venueLabel;
    std::optional<QString> url;
    qint64 costMinor = 0;
    std::optional<qint64> limitMinor;
    std::optional<qint64> expectedSaleMinor;
    std::optional<qint64> netProfitMinor;
    QString currency = QStringLiteral("RUB");
    bool overLimit = false;
    QString venue;
    std::optional<qint64> tierMinor;
    std::optional<qint64> tierCopies;
    bool tierExact = false;
    std::optional<qint64> limitCopies;
    bool limitExact = false;
    std::optional<qint64> outlayMinor;
    double buyMultiplier = 1.0;
    std::optional<PriceLadder> ladder;
    std::optional<qint64> ladderUnpriced;
    qint64 copiesAtPrice = 0;
    std::optional<OfferCheck> check;
    std::optional<double> phantomPercent;
    std::optional<double> dearerPercent;
    bool rateCheaper = false;
    std::optional<double> rateGapPercent;
    bool rateEstimate = false;
    std::optional<TradeitRead> tradeitRead;

    [[nodiscard]] qint64 payMinor() const;
    [[nodiscard]] qint64 outlayAt(qint64 priceMinor) const;
    [[nodiscard]] qint64 planOutlayAt(qint64 priceMinor) const;
};

// An item name to its links by kind ("lis" is the item's Lis-skins page).
using DealLinks = QMap<QString, QMap<QString, QString>>;

[[nodiscard]] QList<DealBuy> buyChoices(const BuyRecommendation& row, const DealLinks& links, double barPercent = 5);
[[nodiscard]] DealBuy buyOf(const BuyRecommendation& row, const DealLinks& links, double barPercent = 5,
                            bool lisOnly = false);
[[nodiscard]] DealBuy buyAt(const BuyRecommendation& row, const std::optional<VenueOffer>& offer, const QString& venue,
                            const DealLinks& links, double barPercent = 5);
[[nodiscard]] double multOf(const BuyRecommendation& row, const std::optional<VenueOffer>& offer, const QString& venue);
[[nodiscard]] std::optional<qint64> cheapestOutlayOf(const BuyRecommendation& row);
[[nodiscard]] qint64 maxBuyMinor(qint64 expectedSaleMinor, double barPercent, double multiplier);
[[nodiscard]] qint64 tierCostAt(qint64 outlayMinor, double multiplier);
[[nodiscard]] qint64 netProfitMinor(qint64 unitPriceMinor, qint64 expectedSaleMinor, double multiplier);
[[nodiscard]] QString lisSearchUrl(const QString& itemName);
// "dd.MM" seven days from now: when items bought now become tradable.
[[nodiscard]] QString sellableFrom();
[[nodiscard]] QString sellableFrom(const QDateTime& now);
// "dd.MM" of the time as given, no zone change.
[[nodiscard]] QString dayMonthOf(const QDateTime& time);

}  // namespace quandrel
