#pragma once
// One recommended skin of the buy board, with the signals its row marks are raised from.
// Each signal is present only when the server sent it complete.
#include <QList>
#include <QString>
#include <optional>

#include "models/mark_records.h"
#include "utils/json.h"

namespace quandrel {

struct VenueRecord {
    double perThousand = 0;
    qint64 copies = 0;
    std::optional<double> unsoldAfter14Share;
    std::optional<double> costOverQuote;
    // Nothing (no failure) unless numeric perThousand and copies.
    [[nodiscard]] static std::optional<VenueRecord> fromJson(const Json& object);
};

struct VenueDelivery {
    double medianMinutes = 0;
    qint64 pairs = 0;
    std::optional<double> p90Hours;
    std::optional<double> lateShare;
    [[nodiscard]] static std::optional<VenueDelivery> fromJson(const Json& object);
};

struct VenueOffer {
    QString venue;
    std::optional<VenueRecord> record;
    std::optional<VenueDelivery> delivery;
};

struct CopiesDays {
    qint64 copies = 0;
    double days = 0;
    [[nodiscard]] static std::optional<CopiesDays> fromJson(const Json& object);
};
struct PressedAgo {
    qint64 hours = 0;
    QString text;
    std::optional<double> changePercent;
    [[nodiscard]] static std::optional<PressedAgo> fromJson(const Json& object);
};
struct PromiseMisses {
    qint64 misses = 0;
    qint64 of = 0;
    [[nodiscard]] static std::optional<PromiseMisses> fromJson(const Json& object);
};
struct GemMark {
    QString venue = QStringLiteral("avan");
    QString phaseLabel = QStringLiteral("gem");
    QString text;
    [[nodiscard]] static std::optional<GemMark> fromJson(const Json& object);
};
struct LisPick {
    QString shortText;
    QString text;
    qint64 copies = 0;
    std::optional<double> bestFloat;
    qint64 stickered = 0;
    [[nodiscard]] static std::optional<LisPick> fromJson(const Json& object);
};
struct SkinportMark {
    std::optional<qint64> olderAvgMinor;
    qint64 olderSales = 0;
    std::optional<qint64> median30dMinor;
    qint64 volume30d = 0;
    double ratio = 0;
    bool over = false;
    [[nodiscard]] static std::optional<SkinportMark> fromJson(const Json& object);
};
struct AlfaWeek {
    double share = 0;
    qint64 sales = 0;
    qint64 alfaSales = 0;
    [[nodiscard]] static std::optional<AlfaWeek> fromJson(const Json& object);
};
struct PromiseRange {
    double low = 0, mid = 0, high = 0;
    qint64 rows = 0;
    std::optional<double> per1000;
    std::optional<qint64> soldPercent;
    [[nodiscard]] static std::optional<PromiseRange> fromJson(const Json& object);
};
struct FamilyMark {
    qint64 chancePercent = 0;
    qint64 baseChancePercent = 0;
    [[nodiscard]] static std::optional<FamilyMark> fromJson(const Json& object);
};
struct StatTrakPair {
    QString pairName;
    double devPercent = 0;
    double ratioNow = 0;
    double ratioUsual = 0;
    [[nodiscard]] static std::optional<StatTrakPair> fromJson(const Json& object);
};
struct SupplyFlow {
    QString trend = QStringLiteral("steady");
    [[nodiscard]] bool draining() const { return trend == QLatin1String("draining"); }
    [[nodiscard]] bool filling() const { return trend == QLatin1String("filling"); }
    [[nodiscard]] static std::optional<SupplyFlow> fromJson(const Json& object);
};
struct OddSales {
    qint64 days = 0;
    double overPercent = 0;
    [[nodiscard]] static std::optional<OddSales> fromJson(const Json& object);
};
struct GapSource {
    QString source;  // "market", "venue" or "steady"
    double valuationPercent = 0;
    double costPercent = 0;
    qint64 days = 2;
    [[nodiscard]] static std::optional<GapSource> fromJson(const Json& object);
};
struct StorePaid {
    qint64 medianMinor = 0;
    qint64 sales = 0;
    qint64 alfaSales = 0;
    qint64 days = 14;
    [[nodiscard]] static std::optional<StorePaid> fromJson(const Json& object);
};

struct BuyRecommendation {
    QString marketHashName;
    std::optional<QString> currency;
    std::optional<qint64> unitCostMinor, expectedSaleMinor, netProfitMinor;
    std::optional<double> lisSkinsNetProfitPercent;
    std::optional<qint64> holdingDays;
    std::optional<QString> bestKind;

    QString buyVenue = QStringLiteral("lis-skins");
    QList<VenueOffer> venues;
    qint64 ownCopies = 0;
    std::optional<qint64> ownNetMinor;
    bool spike = false;
    std::optional<bool> clearsFloorAtUnlock;
    std::optional<qint64> floorSaleMinor;
    std::optional<CopiesDays> unlockWave, fleetCrowd;
    std::optional<PressedAgo> pressedAgo;
    std::optional<SweepEcho> sweepEcho;
    std::optional<PromiseMisses> promiseMisses;
    std::optional<GemMark> gem;
    std::optional<LisPick> lisPick;
    std::optional<DemandMark> demand;
    std::optional<OrderSupportMark> orderSupport;
    std::optional<QString> fxText;
    std::optional<SkinportMark> skinport;
    bool priceWar = false;
    std::optional<AlfaWeek> alfaWeek;
    std::optional<PromiseRange> promiseRange;
    std::optional<CycleMark> cyclePhase;
    std::optional<FamilyMark> family;
    std::optional<QString> rateEdgeText;
    std::optional<QString> priceLevelKind;
    std::optional<double> priceLevelPercent;
    std::optional<StatTrakPair> statTrakPair;
    std::optional<SupplyFlow> supplyFlow;
    std::optional<OddSales> oddSales;
    std::optional<qint64> listAgeDays;
    std::optional<CasePresence> casePresence;
    std::optional<GapSource> gapSource;
    std::optional<StorePaid> storePaid;
    qint64 ownedCopies = 0;

    // marketHashName is required; every signal is read leniently.
    [[nodiscard]] static BuyRecommendation fromJson(const Json& object);
};

}  // namespace quandrel
