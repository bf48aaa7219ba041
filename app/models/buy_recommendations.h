#pragma once
// The answer of GET "/items/buy-recommendations": the skins worth buying now, the counts behind
// the list, the age of its prices, totals per buying venue, swap suggestions, free inventory
// room, which account receives purchases, re-check statistics, deals that left the list, the
// progress of reading Tradeit and the bot's record on before-the-rise deals. One bad
// recommendation makes the whole answer unreadable; only the forgiving keys give way.
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

#include "models/buy_recommendation.h"
#include "models/inventory_room.h"
#include "utils/json.h"

namespace quandrel {

// One venue's total over the list, or "all" for the grand total.
struct VenueTotal {
    QString venue;
    qint64 skins = 0;
    qint64 copies = 0;
    qint64 outlayMinor = 0;
    qint64 profitMinor = 0;  // may be negative
    qint64 depthRead = 0;
    [[nodiscard]] static VenueTotal fromJson(const Json& object);
};

// A skin worth taking in a Tradeit swap.
struct SwapTake {
    QString marketHashName;
    double tradeUsd = 0;
    qint64 marketMinor = 0;
    double salesPerWeek = 0;
    [[nodiscard]] static SwapTake fromJson(const Json& object);
};

// A skin the user owns that is worth swapping; amounts in roubles.
struct SwapOwned {
    QString marketHashName;
    qint64 copies = 0;
    qint64 listedCopies = 0;
    qint64 lockedCopies = 0;
    std::optional<qint64> costMinor;
    qint64 marketMinor = 0;
    qint64 directMinor = 0;
    qint64 viaTradeMinor = 0;
    double gainPercent = 0;
    std::optional<double> percentOverCost;
    double tradeUsd = 0;
    QString takeName;
    double takeTradeUsd = 0;
    qint64 takeMarketMinor = 0;
    double takeSalesPerWeek = 0;
    [[nodiscard]] static SwapOwned fromJson(const Json& object);
};

// The account that receives purchases; nothing unless an object.
struct ReceiverPick {
    QString accountId;
    QString label = QStringLiteral("?");
    bool maFile = false;  // the account has its Steam Guard file
    qint64 free = 0;
    std::optional<bool> venueKey;  // false: no API key for that venue
    [[nodiscard]] static std::optional<ReceiverPick> from(const Json& value);
};

// Which account receives purchases from each venue; nothing unless an object.
struct ReceiveOn {
    QMap<QString, std::optional<ReceiverPick>> byVenue;
    std::optional<ReceiverPick> any;  // for venues byVenue does not name
    qint64 eligible = 0;              // 0: no account can receive purchases
    [[nodiscard]] static std::optional<ReceiveOn> from(const Json& value);
};

// How many shown copies of a venue the server found again at its re-checks.
struct VenueCheckStat {
    std::optional<qint64> checks;
    std::optional<qint64> shown;
    std::optional<qint64> still;
    std::optional<double> phantomPercent;
    // Empty unless an object; entries whose value is not an object are skipped.
    [[nodiscard]] static QMap<QString, VenueCheckStat> mapFrom(const Json& value);
};

// A deal that left the list since the user opened it.
struct DepartedDeal {
    QString marketHashName;
    QString text;        // why it left, written by the server
    QDateTime pressedAt;  // local time
    QString currency = QStringLiteral("RUB");
    qint64 costMinorThen = 0;
    double percentThen = 0;
    std::optional<qint64> costMinorNow;
    std::optional<double> percentNow;
    std::optional<QString> reason;
    std::optional<QString> venue;
    std::optional<QString> url;
    // Empty unless a list; entries without a name, a text or a time are skipped, but a key of
    // the wrong kind in a kept entry still fails.
    [[nodiscard]] static QList<DepartedDeal> listFrom(const Json& value);
};

// The bot's record on before-the-rise deals.
struct PumpRecord {
    qint64 cleared = 0;
    qint64 held = 0;
    qint64 pending = 0;
    std::optional<qint64> chanceHigh;
    std::optional<qint64> chanceMedium;
    std::optional<qint64> placeboHigh;
    std::optional<qint64> placeboMedium;
    // The track-record sentence; it begins with a blank, as the board appends it.
    [[nodiscard]] QString learntText() const;
    [[nodiscard]] static PumpRecord fromJson(const Json& object);
};

struct BuyRecommendationsResult {
    QList<BuyRecommendation> recommendations;
    qint64 candidatesSwept = 0;
    qint64 totalCraftDatasetSize = 0;
    std::optional<qint64> matched;
    std::optional<qint64> totalCandidates;
    qint64 hiddenSpiked = 0;
    std::optional<QDateTime> marketPricesAt;    // local time
    std::optional<QDateTime> lisSkinsPricesAt;  // local time
    QMap<QString, QDateTime> venuePricesAt;     // by venue id, local time
    QList<VenueTotal> venueTotals;
    std::optional<VenueTotal> venueGrandTotal;
    QList<SwapTake> swapTakes;
    QList<SwapOwned> swapOwned;
    QList<InventoryRoom> inventoryRoom;
    std::optional<ReceiveOn> receiveOn;
    QMap<QString, VenueCheckStat> venueChecks;
    QList<DepartedDeal> departed;
    // Skin name to seconds until Tradeit has read its copies; none differs from empty.
    std::optional<QMap<QString, qint64>> tradeitEtaByName;
    std::optional<Json> tradeitBatches;  // kept as sent, for the live data store
    std::optional<PumpRecord> pumpRecord;

    // The currency of the top-level amounts: the first recommendation's, else "RUB".
    [[nodiscard]] QString displayCurrency() const;
    // "Цены обновлены: маркет … · lis-skins … ." for the venues the list buys on.
    [[nodiscard]] QString freshnessText(const QDateTime& now) const;

    [[nodiscard]] static BuyRecommendationsResult fromJson(const Json& object);
};

}  // namespace quandrel
