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

// One withdrawal request of the account's market balance, as the market reports it under its
// own key names. Its amounts and times never fail (an unreadable one is none); `method`, `wm`,
// `comment` and `can_cancel` fail on a value of another kind.
class CheckoutHistoryEntry final {
public:
    // The entry's own currency when it names one, else the account's.
    [[nodiscard]] static CheckoutHistoryEntry fromJson(const Json& entry, const QString& accountCurrency);
    // The answer's required list "history".
    [[nodiscard]] static std::vector<CheckoutHistoryEntry> listFromAnswer(const Json& answer,
                                                                          const QString& accountCurrency);

    [[nodiscard]] const QString& currency() const { return _currency; }
    // Paid out, minor units of currency().
    [[nodiscard]] const std::optional<qint64>& paid() const { return _paid; }
    [[nodiscard]] const QString& method() const { return _method; }
    [[nodiscard]] const QString& wm() const { return _wm; }
    // The market's status, whatever kind it came as, as text.
    [[nodiscard]] const QString& status() const { return _status; }
    [[nodiscard]] const std::optional<QString>& comment() const { return _comment; }
    [[nodiscard]] const std::optional<QDateTime>& created() const { return _created; }
    // "статус …", or "статус неизвестен".
    [[nodiscard]] QString statusText() const;

private:
    CheckoutHistoryEntry() = default;
    QString _currency;
    std::optional<qint64> _paid;
    QString _method;
    QString _wm;
    QString _status;
    std::optional<QString> _comment;
    std::optional<QDateTime> _created;
};

// An amount of the withdrawal history: a whole number is minor units; a real number or a text
// with a decimal point or comma is major units of the currency; a text without one is minor
// units. None when missing, unreadable or negative.
[[nodiscard]] std::optional<qint64> checkoutMinor(const Json& value, const QString& currency);
// A time of the withdrawal history: a number or a whole-number text is seconds since the epoch
// (UTC); another text is ISO-8601, a blank allowed between date and time (no offset: local
// time). None when missing or unreadable.
[[nodiscard]] std::optional<QDateTime> checkoutDate(const Json& value);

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
