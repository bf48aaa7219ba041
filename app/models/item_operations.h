#pragma once
// What the item operations send and give back beside the records: the settings an item update
// changes, the two listing scopes of a bulk listing, and the small results of the selling,
// suggestion and import calls. Money is minor units of the currency named beside it.
#include <QString>
#include <QStringList>
#include <optional>

#include "utils/json.h"

namespace quandrel {

// The settings an item update changes. A setting not given is not sent and stays as it is; a
// clear flag sends its setting as null (the server removes it), over any value given for it.
struct ItemSettingsChange {
    std::optional<qint64> minPrice;
    std::optional<bool> enabled;
    std::optional<qint64> frontVisibleCount;
    bool clearFrontVisibleCount = false;
    std::optional<qint64> purchasePrice;
    bool clearPurchasePrice = false;
    std::optional<bool> holdBelowCost;
    std::optional<bool> autoFloorEnabled;
    std::optional<bool> autoBuyEnabled;
    std::optional<qint64> autoBuyMaxPrice;
    bool clearAutoBuyMaxPrice = false;
    std::optional<double> thinMarketSpreadPct;
    bool clearThinMarketSpreadPct = false;
    // The version of the item the caller edited; the server refuses the change with
    // "version_conflict" when the item changed since.
    std::optional<qint64> expectedVersion;

    // The update's body, its keys always in the same order; nothing given sends {}.
    [[nodiscard]] Json toJson() const;
};

// Where a bulk listing lists: the copies on any of the user's accounts, or on one account.
[[nodiscard]] Json sharedListingScope();
[[nodiscard]] Json accountListingScope(const QString& accountId);

struct SkinSellingResult {
    qint64 unlisted = 0;
    qint64 failed = 0;
    bool operator==(const SkinSellingResult&) const = default;
};

struct SuggestedFloor {
    std::optional<qint64> floorMinor;  // none when the server has no basis for one
    QString basis;
};

struct SuggestedDecoyCount {
    std::optional<qint64> frontVisibleCount;
    QString basis;
    qint64 distinctCompetitorPrices = 0;
    qint64 recentSaleCount = 0;
};

struct ItemsImportResult {
    qint64 imported = 0;
    QStringList skipped;  // the market hash names not imported
};

}  // namespace quandrel
