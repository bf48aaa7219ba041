#pragma once
// The marks: small pieces of evidence the server attaches to buy recommendations and board
// rows. Most are optional evidence and read leniently from any value: a mark whose essential
// parts are missing or malformed is simply absent, never an error. Five are read strictly from
// an object (SkinportMark, FamilyMark, SupplyFlow, MarketSaturation, MarketSweep): a key of the
// wrong kind fails the whole answer, and their whole numbers drop the fraction.
#include <QString>
#include <QStringList>
#include <optional>
#include <tuple>

#include "utils/hash_fields.h"
#include "utils/json.h"

namespace quandrel {

// ---- lenient marks: each reader takes any value and gives the mark or nothing ----

// A notable copy (by default a gem) offered on an outside venue.
struct GemMark {
    QString venue = QStringLiteral("avan");  // the venue's wire id
    QString phaseLabel = QStringLiteral("gem");
    QString text;
    // venue and phaseLabel are strict once the mark exists.
    [[nodiscard]] static std::optional<GemMark> fromJson(const Json& value);
    [[nodiscard]] auto hashed() const { return std::tie(venue, phaseLabel, text); }
};

// How often the list's promise failed for this skin.
struct PromiseMisses {
    qint64 misses = 0;
    qint64 of = 0;
    [[nodiscard]] static std::optional<PromiseMisses> fromJson(const Json& value);
    [[nodiscard]] auto hashed() const { return std::tie(misses, of); }
};

// The outcome range of earlier rows with the same price and promise.
struct PromiseRange {
    double low = 0, mid = 0, high = 0;  // percent
    qint64 rows = 0;
    std::optional<double> per1000;
    std::optional<qint64> soldPercent;  // kept only from 0 to 100
    [[nodiscard]] static std::optional<PromiseRange> fromJson(const Json& value);
    [[nodiscard]] auto hashed() const { return std::tie(low, mid, high, rows, per1000, soldPercent); }
};

// A better copy at the same price on Lis-skins.
struct LisPick {
    std::optional<double> bestFloat;
    qint64 stickered = 0;
    QString shortText;  // "short"
    QString text;
    [[nodiscard]] static std::optional<LisPick> fromJson(const Json& value);
    [[nodiscard]] auto hashed() const { return std::tie(bestFloat, stickered, shortText, text); }
};

// The user pressed this row some hours ago.
struct PressedAgo {
    qint64 hours = 0;
    std::optional<double> changePercent;
    QString text;
    [[nodiscard]] static std::optional<PressedAgo> fromJson(const Json& value);
    [[nodiscard]] auto hashed() const { return std::tie(hours, changePercent, text); }
};

// The skin's place in case-opening sites.
struct CasePresence {
    QString text;
    std::optional<QString> changeText;
    QStringList sites, enteredSites, leftSites;
    [[nodiscard]] static std::optional<CasePresence> fromJson(const Json& value);
    [[nodiscard]] auto hashed() const { return std::tie(text, changeText, sites, enteredSites, leftSites); }
};

// Where the skin stands in its price cycle.
struct CycleMark {
    QString phase;  // "low" or "high"
    QString shortText;
    QString text;
    [[nodiscard]] static std::optional<CycleMark> fromJson(const Json& value);
    [[nodiscard]] auto hashed() const { return std::tie(phase, shortText, text); }
};

// A past buy-out of the book expected to repeat; daysToEcho below 1 names no day.
struct SweepEcho {
    qint64 daysToEcho = 0;
    QString text;
    [[nodiscard]] static std::optional<SweepEcho> fromJson(const Json& value);
    [[nodiscard]] auto hashed() const { return std::tie(daysToEcho, text); }
};

// Sales through the Alfa Skins store over 7 days.
struct AlfaWeek {
    double share = 0;  // a fraction in (0, 1]
    qint64 sales = 0;
    qint64 alfaSales = 0;
    [[nodiscard]] static std::optional<AlfaWeek> fromJson(const Json& value);
    [[nodiscard]] auto hashed() const { return std::tie(share, sales, alfaSales); }
};

// One-off dear sales that distort the price.
struct OddSales {
    qint64 days = 0;
    double overPercent = 0;
    [[nodiscard]] static std::optional<OddSales> fromJson(const Json& value);
    [[nodiscard]] auto hashed() const { return std::tie(days, overPercent); }
};

// The median the market really paid, by the bot's full record; roubles whatever the row's
// currency.
struct StorePaid {
    qint64 medianMinor = 0;
    qint64 sales = 0;
    qint64 alfaSales = 0;
    qint64 days = 14;
    [[nodiscard]] static std::optional<StorePaid> fromJson(const Json& value);
    [[nodiscard]] auto hashed() const { return std::tie(medianMinor, sales, alfaSales, days); }
};

// The price ratio to the skin's StatTrak or plain twin.
struct StatTrakPair {
    QString pairName;  // may be empty
    double ratioNow = 0;
    double ratioUsual = 0;
    double devPercent = 0;  // positive when this side is dearer
    [[nodiscard]] static std::optional<StatTrakPair> fromJson(const Json& value);
    [[nodiscard]] auto hashed() const { return std::tie(pairName, ratioNow, ratioUsual, devPercent); }
};

// What opened the gap between market and venue.
struct GapSource {
    QString source;  // "market", "venue" or "steady"
    double valuationPercent = 0;
    double costPercent = 0;
    qint64 days = 2;
    [[nodiscard]] static std::optional<GapSource> fromJson(const Json& value);
    [[nodiscard]] auto hashed() const { return std::tie(source, valuationPercent, costPercent, days); }
};

// Buy orders on the market below the price.
struct OrderSupportMark {
    QString shortText;
    QString text;
    bool covers = false;
    [[nodiscard]] static std::optional<OrderSupportMark> fromJson(const Json& value);
    [[nodiscard]] auto hashed() const { return std::tie(shortText, text, covers); }
};

// A queue of copies measured in days of market sales ("fleetCrowd", "unlockWave").
struct CopiesDays {
    qint64 copies = 0;
    double days = 0;
    [[nodiscard]] static std::optional<CopiesDays> fromJson(const Json& value);
    [[nodiscard]] auto hashed() const { return std::tie(copies, days); }
};

// The demand radar; "group" must be a text when given and is not kept.
struct DemandMark {
    QString regime;  // "burst" or "drought"
    QString text;
    [[nodiscard]] bool burst() const { return regime == QLatin1String("burst"); }
    [[nodiscard]] static std::optional<DemandMark> fromJson(const Json& value);
    [[nodiscard]] auto hashed() const { return std::tie(regime, text); }
};

// A large seller on the board.
struct WhaleMark {
    QString text;
    [[nodiscard]] static std::optional<WhaleMark> fromJson(const Json& value);
    [[nodiscard]] auto hashed() const { return std::tie(text); }
};

// A wall of rival copies under our price.
struct WallTime {
    qint64 copies = 0;
    bool atLeast = false;  // the count is a lower bound
    std::optional<double> perDay;
    std::optional<double> days;
    std::optional<QString> refillText;  // the wall is being topped up
    [[nodiscard]] static std::optional<WallTime> fromJson(const Json& value);
    [[nodiscard]] auto hashed() const { return std::tie(copies, atLeast, perDay, days, refillText); }
};

// The text of an "fx" value whose verdict is "fx" or "mixed", when it is a non-empty text.
[[nodiscard]] std::optional<QString> fxMarkText(const Json& value);

// ---- strict marks: read from an object; a key of the wrong kind throws JsonReadError ----

// Sales of the skin on Skinport.
struct SkinportMark {
    std::optional<qint64> olderAvgMinor;
    qint64 olderSales = 0;
    std::optional<qint64> median30dMinor;
    qint64 volume30d = 0;
    double ratio = 0;
    bool over = false;
    [[nodiscard]] static SkinportMark fromJson(const Json& object);
    [[nodiscard]] auto hashed() const {
        return std::tie(olderAvgMinor, olderSales, median30dMinor, volume30d, ratio, over);
    }
};

// How the skin's family (the same skin in other qualities) moves.
struct FamilyMark {
    QStringList reasons;  // "siblings", "dip", "inversion"
    std::optional<double> ownPercent;
    qint64 siblingsUp = 0;
    std::optional<QString> leaderName;
    std::optional<double> leaderPercent;
    std::optional<QString> inversionName;
    std::optional<double> inversionPercent;
    qint64 chancePercent = 0;
    qint64 baseChancePercent = 0;
    [[nodiscard]] static FamilyMark fromJson(const Json& object);
    [[nodiscard]] auto hashed() const {
        return std::tie(reasons, ownPercent, siblingsUp, leaderName, leaderPercent, inversionName, inversionPercent,
                        chancePercent, baseChancePercent);
    }
};

// The supply trend of the skin on the market.
struct SupplyFlow {
    qint64 offersThen = 0;
    qint64 offersNow = 0;
    double days = 0;
    double boughtPerDay = 0;
    double listedPerDay = 0;
    std::optional<double> ratio;
    QString trend = QStringLiteral("steady");  // "filling", "draining" or "steady"
    std::optional<double> daysOfStock;
    [[nodiscard]] bool filling() const { return trend == QLatin1String("filling"); }
    [[nodiscard]] bool draining() const { return trend == QLatin1String("draining"); }
    [[nodiscard]] static SupplyFlow fromJson(const Json& object);
    [[nodiscard]] auto hashed() const {
        return std::tie(offersThen, offersNow, days, boughtPerDay, listedPerDay, ratio, trend, daysOfStock);
    }
};

// The market filling up at our price.
struct MarketSaturation {
    qint64 rivalsNow = 0;
    qint64 rivalsBefore = 0;
    double priceChangePercent = 0;
    // The Russian sentence that explains the mark.
    [[nodiscard]] QString explanation() const;
    [[nodiscard]] static MarketSaturation fromJson(const Json& object);
    [[nodiscard]] auto hashed() const { return std::tie(rivalsNow, rivalsBefore, priceChangePercent); }
};

// A buy-out of the skin's book, money in the board's currency.
struct MarketSweep {
    qint64 copies = 0;
    qint64 costMinor = 0;
    qint64 profitMinor = 0;
    double percent = 0;
    std::optional<double> daysWithout;
    [[nodiscard]] static MarketSweep fromJson(const Json& object);
    [[nodiscard]] auto hashed() const { return std::tie(copies, costMinor, profitMinor, percent, daysWithout); }
};

}  // namespace quandrel
