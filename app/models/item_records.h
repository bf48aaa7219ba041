#pragma once
// What the server says about single items: tracked items and their settings history, an
// account's inventory by skin, float data, the outcome of an emergency sale.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "utils/json.h"

namespace quandrel {

struct TrackedItem {
    QString id;
    std::optional<QString> marketAccountId;
    QString marketHashName;
    qint64 minPrice = 0;  // the floor, minor units
    qint64 undercutStep = 0;
    bool enabled = false;
    std::optional<qint64> frontVisibleCount;
    std::optional<qint64> purchasePrice;
    std::optional<qint64> effectiveCostMinor;
    bool effectiveCostEstimated = false;
    bool holdBelowCost = false;
    bool autoFloorEnabled = false;
    std::optional<QDateTime> lastAutoFloorAdjustedAt;
    bool autoBuyEnabled = false;
    std::optional<qint64> autoBuyMaxPrice;
    std::optional<double> thinMarketSpreadPct;
    // Sent back as the expected version when the settings are saved.
    qint64 version = 0;

    [[nodiscard]] static TrackedItem fromJson(const Json& object);
};

struct TrackedItemSettingsHistoryEntry {
    QString id;
    qint64 minPrice = 0;
    bool enabled = false;
    std::optional<qint64> frontVisibleCount;
    bool holdBelowCost = false;
    bool autoBuyEnabled = false;
    QDateTime createdAt;

    [[nodiscard]] static TrackedItemSettingsHistoryEntry fromJson(const Json& object);
};

struct InventoryGroup {
    QString marketHashName;
    qint64 total = 0;
    qint64 unlisted = 0;
    QStringList assetIds;

    [[nodiscard]] static InventoryGroup fromJson(const Json& object);
};

struct FloatRarityInfo {
    bool nearestIsMin = false;
    double extremePercent = 0;
    QString tier;  // "extreme", "notable", …

    [[nodiscard]] static FloatRarityInfo fromJson(const Json& object);
};

struct ItemFloatInfo {
    bool available = false;
    std::optional<double> paintWear;
    std::optional<qint64> paintSeed;
    std::optional<qint64> statTrakKills;
    std::optional<FloatRarityInfo> floatRarity;

    [[nodiscard]] static ItemFloatInfo fromJson(const Json& object);
};

struct StickerInfo {
    QString name;
    [[nodiscard]] static StickerInfo fromJson(const Json& object);
};

struct AssetCopyInfo {
    bool available = false;
    std::optional<double> paintWear;
    std::optional<qint64> paintSeed;
    std::vector<StickerInfo> stickers;
    std::optional<QString> label;
    std::optional<double> premiumPercent;
    std::optional<FloatRarityInfo> floatRarity;

    [[nodiscard]] static AssetCopyInfo fromJson(const Json& object);
};

struct EmergencySellItemResult {
    QString marketHashName;
    bool succeeded = false;
    std::optional<QString> error;

    [[nodiscard]] static EmergencySellItemResult fromJson(const Json& object);
};

struct EmergencySellResult {
    std::vector<EmergencySellItemResult> results;
    qint64 succeeded = 0;
    qint64 failed = 0;
    qint64 underBreakEven = 0;  // sold below their break-even price

    [[nodiscard]] static EmergencySellResult fromJson(const Json& object);
};

// Each element of a required or optional list must be an object read by read().
template <class T, class Read>
std::vector<T> readObjects(const Json* list, Read read) {
    std::vector<T> out;
    if (!list) return out;
    out.reserve(list->size());
    for (const Json& item : *list) {
        if (!item.is_object()) throw JsonReadError("list element is not an object");
        out.push_back(read(item));
    }
    return out;
}

[[nodiscard]] const Json& reqArray(const Json& object, std::string_view key);
[[nodiscard]] QDateTime reqTime(const Json& object, std::string_view key);

}  // namespace quandrel
