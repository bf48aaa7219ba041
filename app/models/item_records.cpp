#include "models/item_records.h"

namespace quandrel {

const Json& reqArray(const Json& o, std::string_view key) {
    const Json* v = jr::optArray(o, key);
    if (!v) throw JsonReadError(std::string(key) + ": required key missing");
    return *v;
}

QDateTime reqTime(const Json& o, std::string_view key) {
    const auto t = jr::strictTime(o, key);
    if (!t) throw JsonReadError(std::string(key) + ": required key missing");
    return *t;
}

TrackedItem TrackedItem::fromJson(const Json& o) {
    TrackedItem t;
    t.id = jr::reqString(o, "id");
    t.marketAccountId = jr::optString(o, "marketAccountId");
    if (const Json* account = jr::optObject(o, "marketAccount")) (void)jr::optString(*account, "label");
    t.marketHashName = jr::reqString(o, "marketHashName");
    t.minPrice = jr::reqInt(o, "minPrice");
    t.undercutStep = jr::reqInt(o, "undercutStep");
    t.enabled = jr::reqBool(o, "enabled");
    t.frontVisibleCount = jr::optInt(o, "frontVisibleCount");
    t.purchasePrice = jr::optInt(o, "purchasePrice");
    if (const Json* cost = jr::optObject(o, "effectiveCost")) {
        t.effectiveCostMinor = jr::optRounded(*cost, "minor");
        t.effectiveCostEstimated = jr::optBool(*cost, "estimated", false);
        (void)jr::optString(*cost, "basis");
    }
    t.holdBelowCost = jr::optBool(o, "holdBelowCost", false);
    t.autoFloorEnabled = jr::optBool(o, "autoFloorEnabled", false);
    t.lastAutoFloorAdjustedAt = jr::strictTime(o, "lastAutoFloorAdjustedAt");
    t.autoBuyEnabled = jr::optBool(o, "autoBuyEnabled", false);
    t.autoBuyMaxPrice = jr::optInt(o, "autoBuyMaxPrice");
    t.thinMarketSpreadPct = jr::optNumber(o, "thinMarketSpreadPct");
    t.version = jr::optInt(o, "version").value_or(0);
    return t;
}

TrackedItemSettingsHistoryEntry TrackedItemSettingsHistoryEntry::fromJson(const Json& o) {
    TrackedItemSettingsHistoryEntry e;
    e.id = jr::reqString(o, "id");
    e.minPrice = jr::reqInt(o, "minPrice");
    e.enabled = jr::reqBool(o, "enabled");
    e.frontVisibleCount = jr::optInt(o, "frontVisibleCount");
    (void)jr::optInt(o, "purchasePrice");
    e.holdBelowCost = jr::optBool(o, "holdBelowCost", false);
    e.autoBuyEnabled = jr::optBool(o, "autoBuyEnabled", false);
    (void)jr::optInt(o, "autoBuyMaxPrice");
    e.createdAt = reqTime(o, "createdAt");
    return e;
}

InventoryGroup InventoryGroup::fromJson(const Json& o) {
    InventoryGroup g;
    g.marketHashName = jr::reqString(o, "marketHashName");
    g.total = jr::reqInt(o, "total");
    g.unlisted = jr::reqInt(o, "unlisted");
    for (const Json& id : reqArray(o, "assetIds")) {
        if (!id.is_string()) throw JsonReadError("assetIds: element is not a text");
        g.assetIds << toQString(id);
    }
    return g;
}

FloatRarityInfo FloatRarityInfo::fromJson(const Json& o) {
    FloatRarityInfo f;
    (void)jr::reqNumber(o, "rangePosition");
    const auto nearest = o.find("nearestExtreme");
    f.nearestIsMin = nearest != o.end() && nearest->is_string() && toQString(*nearest) == QLatin1String("min");
    f.extremePercent = jr::reqNumber(o, "extremePercent");
    f.tier = jr::reqString(o, "tier");
    return f;
}

ItemFloatInfo ItemFloatInfo::fromJson(const Json& o) {
    ItemFloatInfo f;
    f.available = jr::reqBool(o, "available");
    f.paintWear = jr::optNumber(o, "paintWear");
    f.paintSeed = jr::optInt(o, "paintSeed");
    (void)jr::optInt(o, "paintIndex");
    (void)jr::optInt(o, "defIndex");
    f.statTrakKills = jr::optInt(o, "statTrakKills");
    if (const Json* r = jr::optObject(o, "floatRarity")) f.floatRarity = FloatRarityInfo::fromJson(*r);
    return f;
}

StickerInfo StickerInfo::fromJson(const Json& o) {
    StickerInfo s;
    s.name = jr::reqString(o, "name");
    (void)jr::optNumber(o, "wear");
    return s;
}

AssetCopyInfo AssetCopyInfo::fromJson(const Json& o) {
    AssetCopyInfo c;
    c.available = jr::reqBool(o, "available");
    c.paintWear = jr::optNumber(o, "paintWear");
    c.paintSeed = jr::optInt(o, "paintSeed");
    (void)jr::optString(o, "inspectLink");
    c.stickers = readObjects<StickerInfo>(jr::optArray(o, "stickers"), StickerInfo::fromJson);
    if (const Json* q = jr::optObject(o, "priceQuality")) {
        c.label = jr::optString(*q, "label");
        c.premiumPercent = jr::optNumber(*q, "premiumPercent");
    }
    if (const Json* r = jr::optObject(o, "floatRarity")) c.floatRarity = FloatRarityInfo::fromJson(*r);
    return c;
}

EmergencySellItemResult EmergencySellItemResult::fromJson(const Json& o) {
    EmergencySellItemResult r;
    r.marketHashName = jr::reqString(o, "marketHashName");
    (void)jr::reqString(o, "assetId");
    r.succeeded = jr::reqBool(o, "succeeded");
    (void)jr::optInt(o, "price");
    r.error = jr::optString(o, "error");
    return r;
}

EmergencySellResult EmergencySellResult::fromJson(const Json& o) {
    EmergencySellResult r;
    r.results = readObjects<EmergencySellItemResult>(&reqArray(o, "results"), EmergencySellItemResult::fromJson);
    r.succeeded = jr::reqInt(o, "succeeded");
    r.failed = jr::reqInt(o, "failed");
    r.underBreakEven = jr::optInt(o, "underBreakEven").value_or(0);
    return r;
}

}  // namespace quandrel
