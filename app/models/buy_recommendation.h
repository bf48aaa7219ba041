#pragma once
// One skin the server recommends buying: its sales history, prices, expected profit, pace,
// the offers on each outside venue, the deal kinds it qualifies for and the marks that explain
// it. Money fields are minor units of `currency` (none when the server names none; readers
// then take "RUB"); keys ending in Usd are dollars; percents are percent points.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <tuple>

#include "models/deal_kinds.h"
#include "models/mark_records.h"
#include "models/venue_offer.h"
#include "utils/hash_fields.h"
#include "utils/json.h"

namespace quandrel {

// The user's intent on the skin; nothing unless an object whose "at" is a time.
struct IntentMark {
    QDateTime at;  // local time
    std::optional<QString> kept;
    std::optional<QString> filter;
    std::optional<QString> note;
    // A filter hid the skin before.
    [[nodiscard]] bool pastFilter() const { return kept == QLatin1String("filtered"); }
    [[nodiscard]] static std::optional<IntentMark> fromJson(const Json& value);
    [[nodiscard]] auto hashed() const { return std::tie(at, kept, filter, note); }
};

struct BuyRecommendation {
    // ---- identity and sales history ----
    QString marketHashName;
    double salesPerWeek = 0;
    qint64 salesSampleCount = 0;
    std::optional<double> salesWindowDays;
    std::optional<qint64> salesLast7d;
    std::optional<double> historyAgeHours;
    double demandPerWeek = 0;  // "salesPerWeek" when the key is not given
    bool risingDemand = false;
    std::optional<qint64> holdingDays;
    std::optional<double> holdingChangePercent;
    std::optional<qint64> paidMedianMinor;
    std::optional<qint64> floorSaleMinor;
    std::optional<bool> clearsFloorAtUnlock;
    bool valuationCapped = false;
    std::optional<qint64> listAgeDays;

    // ---- prices and costs ----
    std::optional<QString> currency;
    std::optional<qint64> expectedSaleMinor;
    std::optional<qint64> saleTodayMinor;
    std::optional<qint64> marketAskMinor;
    std::optional<qint64> steamPriceMinor;
    QString buyVenue = QStringLiteral("lis-skins");
    std::optional<QString> buyVenueUrl;
    std::optional<qint64> unitCostMinor;
    std::optional<double> unitPriceUsd;
    std::optional<qint64> unitOutlayMinor;
    std::optional<double> buyFeePercent;
    std::optional<double> unitBuyMultiplier;
    bool unitSiteShowsRoubles = false;
    std::optional<QString> unitRateSource;
    std::optional<QDateTime> unitRateDepositAt;  // as sent
    std::optional<QString> unitRateLabel;
    std::optional<QString> rateEdgeText;
    std::optional<QString> fxText;

    // ---- profit ----
    std::optional<qint64> netProfitMinor;
    std::optional<qint64> weeklyProfitMinor;
    double weeklyProfitUsd = 0;
    std::optional<double> lisSkinsNetProfitPercent;
    qint64 ourRounds = 0;
    std::optional<double> ourDays;
    QList<double> ourRecentRoi;
    qint64 ownHistoryCopies = 0;
    std::optional<qint64> ownHistoryNetMinor;

    // ---- velocity and supply ----
    std::optional<BuyVelocity> velocity;
    double positionCopies = 0;
    std::optional<double> cycleDays;
    std::optional<double> ourWeeklySales;
    QString rateBasis = QStringLiteral("fleet_share");  // or "own_sales"
    qint64 ownedCopies = 0;
    bool saturated = false;
    bool saturatedBySilence = false;
    std::optional<double> weeksToClearHeld;
    double copiesWorthBuying = 0;
    std::optional<qint64> suggestedCopies;
    std::optional<QString> suggestedWhy;
    std::optional<qint64> paceCopies;
    std::optional<qint64> beyondCopies;
    std::optional<qint64> beyondDays;
    bool profitableExact = false;
    qint64 fellowCopies = 0;
    std::optional<double> watchMinPercent;
    std::optional<qint64> sellersInBook;
    std::optional<qint64> copiesAtPrice;
    std::optional<qint64> offersWithinBand;
    std::optional<QString> takeVerdict;
    QStringList takeWhy;
    double takeBarPercent = 5;

    // ---- order book and ask ----
    std::optional<qint64> marketOffers;
    std::optional<qint64> askMinor;
    std::optional<qint64> askOverSalePercent;
    bool askOverCeiling = false;
    std::optional<double> ceilingMultiple;
    std::optional<qint64> askReachMinor;
    std::optional<qint64> askProfitMinor;
    std::optional<double> askProfitPercent;
    std::optional<QString> priceLevelKind;
    std::optional<double> priceLevelPercent;

    // ---- venues and offers ----
    QList<VenueOffer> venues;
    QList<VanishedOffer> vanished;
    std::optional<PoolTotal> poolTotal;

    // ---- deal kinds ----
    std::optional<PriceSpike> spike;
    std::optional<PumpCase> pump;
    std::optional<CycleDeal> cycle;
    std::optional<SwapGive> swap;
    std::optional<MarketFlip> flip;
    std::optional<QString> bestKind;
    std::optional<double> bestScore;

    // ---- marks ----
    std::optional<SupplyFlow> supplyFlow;
    std::optional<FamilyMark> family;
    std::optional<SkinportMark> skinport;
    std::optional<DemandMark> demand;
    std::optional<CopiesDays> fleetCrowd;
    std::optional<CopiesDays> unlockWave;
    std::optional<OrderSupportMark> orderSupport;
    std::optional<GapSource> gapSource;
    std::optional<StatTrakPair> statTrakPair;
    std::optional<StorePaid> storePaid;
    std::optional<OddSales> oddSales;
    std::optional<AlfaWeek> alfaWeek;
    std::optional<SweepEcho> sweepEcho;
    std::optional<CycleMark> cyclePhase;
    std::optional<CasePresence> casePresence;
    std::optional<PressedAgo> pressedAgo;
    std::optional<LisPick> lisPick;
    std::optional<PromiseRange> promiseRange;
    std::optional<PromiseMisses> promiseMisses;
    std::optional<GemMark> gem;
    bool priceWar = false;
    std::optional<IntentMark> intent;

    // ceilingMultiple × 100 to the nearest whole; none without it (or when it does not fit).
    [[nodiscard]] std::optional<qint64> ceilingPercent() const;

    // Throws JsonReadError when a required key is missing or any key holds another kind than
    // its rule accepts; the lenient keys and the marks' own rules excepted.
    [[nodiscard]] static BuyRecommendation fromJson(const Json& object);
    // Every field: a look built on it tells any change of what a row shows.
    friend size_t qHash(const BuyRecommendation& x, size_t seed = 0) {
        seed = hashFields(seed, x.marketHashName, x.salesPerWeek, x.salesSampleCount, x.salesWindowDays, x.salesLast7d,
                                x.historyAgeHours, x.demandPerWeek, x.risingDemand, x.holdingDays,
                                x.holdingChangePercent, x.paidMedianMinor, x.floorSaleMinor, x.clearsFloorAtUnlock,
                                x.valuationCapped, x.listAgeDays);
        seed = hashFields(seed, x.currency, x.expectedSaleMinor, x.saleTodayMinor, x.marketAskMinor, x.steamPriceMinor,
                                x.buyVenue, x.buyVenueUrl, x.unitCostMinor, x.unitPriceUsd, x.unitOutlayMinor,
                                x.buyFeePercent, x.unitBuyMultiplier, x.unitSiteShowsRoubles, x.unitRateSource,
                                x.unitRateDepositAt, x.unitRateLabel, x.rateEdgeText, x.fxText);
        seed = hashFields(seed, x.netProfitMinor, x.weeklyProfitMinor, x.weeklyProfitUsd, x.lisSkinsNetProfitPercent,
                                x.ourRounds, x.ourDays, x.ourRecentRoi, x.ownHistoryCopies, x.ownHistoryNetMinor);
        seed = hashFields(seed, x.velocity, x.positionCopies, x.cycleDays, x.ourWeeklySales, x.rateBasis, x.ownedCopies,
                                x.saturated, x.saturatedBySilence, x.weeksToClearHeld, x.copiesWorthBuying,
                                x.suggestedCopies, x.suggestedWhy, x.paceCopies, x.beyondCopies, x.beyondDays,
                                x.profitableExact, x.fellowCopies, x.watchMinPercent, x.sellersInBook, x.copiesAtPrice,
                                x.offersWithinBand, x.takeVerdict, x.takeWhy, x.takeBarPercent);
        seed = hashFields(seed, x.marketOffers, x.askMinor, x.askOverSalePercent, x.askOverCeiling, x.ceilingMultiple,
                                x.askReachMinor, x.askProfitMinor, x.askProfitPercent, x.priceLevelKind,
                                x.priceLevelPercent);
        seed = hashFields(seed, x.venues, x.vanished, x.poolTotal);
        seed = hashFields(seed, x.spike, x.pump, x.cycle, x.swap, x.flip, x.bestKind, x.bestScore);
        seed = hashFields(seed, x.supplyFlow, x.family, x.skinport, x.demand, x.fleetCrowd, x.unlockWave,
                                x.orderSupport, x.gapSource, x.statTrakPair, x.storePaid, x.oddSales, x.alfaWeek,
                                x.sweepEcho, x.cyclePhase, x.casePresence, x.pressedAgo, x.lisPick, x.promiseRange,
                                x.promiseMisses, x.gem, x.priceWar, x.intent);
        return seed;
    }
};

}  // namespace quandrel
