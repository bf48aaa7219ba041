#pragma once
// What the server knows of the market beyond the user's own board: the biggest price moves,
// the listings of one skin, skins priced apart on two of the user's accounts, the Steam market
// price and the skins bought on Lis-skins. Money is whole minor units beside its currency.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "utils/json.h"

namespace quandrel {

// One skin whose market price moved most (an element of `topMovers`).
struct MarketMover {
    QString marketHashName;
    QString currency;
    qint64 oldPrice = 0;
    qint64 newPrice = 0;
    double percentChange = 0;
    [[nodiscard]] static MarketMover fromJson(const Json& object);
};

// The answer of GET "/items/market-trends".
struct MarketTrends {
    std::vector<MarketMover> movers;
    qint64 trackedSkinsCount = 0;
    [[nodiscard]] static MarketTrends fromJson(const Json& object);
};

// One listing of the skin on the market, of any seller.
struct MarketListingRow {
    qint64 price = 0;
    bool mine = false;  // one of the user's own listings
    std::optional<QString> accountLabel;
    std::optional<QString> personaName;
    std::optional<QString> botUserId;
    [[nodiscard]] static MarketListingRow fromJson(const Json& object);
};

// One of the user's own listings that the server knows; callers only count them.
struct ServerListing {
    [[nodiscard]] static ServerListing fromJson(const Json& object);
};

// The answer of GET "/items/market-price".
struct MarketPrice {
    std::optional<qint64> lowestPrice;
    qint64 listingsCount = 0;
    QString currency;
    std::vector<ServerListing> serverListings;
    std::vector<MarketListingRow> listings;
    [[nodiscard]] static MarketPrice fromJson(const Json& object);
};

// One skin priced differently on two of the user's accounts.
struct CrossAccountPriceGap {
    QString marketHashName;
    double gapPercent = 0;
    QString message;  // the server's sentence about the gap, shown as it came
    [[nodiscard]] static CrossAccountPriceGap fromJson(const Json& object);
};

// The answer of GET "/items/cross-account-arbitrage".
struct CrossAccountArbitrage {
    qint64 thresholdPercent = 0;
    std::vector<CrossAccountPriceGap> gaps;
    [[nodiscard]] static CrossAccountArbitrage fromJson(const Json& object);
};

// The Steam market price of one skin, in roubles as a real; both none when Steam gave none.
struct SteamMarketPrice {
    std::optional<double> price;
    std::optional<QDateTime> fetchedAt;
    [[nodiscard]] static SteamMarketPrice fromJson(const Json& object);
};

// The market hash names of the answer of GET "/items/lis-purchases", in its order, repeats kept.
[[nodiscard]] QStringList lisPurchaseNames(const Json& answer);

}  // namespace quandrel
