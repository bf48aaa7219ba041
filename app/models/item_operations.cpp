/*
 * Builds the JSON bodies that item updates and bulk listings send. ItemSettingsChange::toJson
 * passes each setting through putSetting, which decides between a value, a null and no key at all;
 * the scope functions build small tagged objects told apart by "type".
 */
#include "models/item_operations.h"

namespace quandrel {
namespace {
// A given value, or null under its clear flag; the key keeps its place either way.
template <class T>
void putSetting(Json& body, const char* key, const std::optional<T>& value, bool clear = false) {
    // The clear flag is tested first, so a purchase price of 500 with its flag set still goes out
    // as null. The value test asks whether one was given, not what it is: an enabled of false is
    // sent, while an absent one adds no key.
    if (clear) {
        body[key] = nullptr;
    } else if (value) {
        body[key] = *value;
    }
}
}  // namespace

Json ItemSettingsChange::toJson() const {
    Json body = Json::object();
    putSetting(body, "minPrice", minPrice);
    putSetting(body, "enabled", enabled);
    putSetting(body, "frontVisibleCount", frontVisibleCount, clearFrontVisibleCount);
    putSetting(body, "purchasePrice", purchasePrice, clearPurchasePrice);
    putSetting(body, "holdBelowCost", holdBelowCost);
    putSetting(body, "autoFloorEnabled", autoFloorEnabled);
    putSetting(body, "autoBuyEnabled", autoBuyEnabled);
    putSetting(body, "autoBuyMaxPrice", autoBuyMaxPrice, clearAutoBuyMaxPrice);
    putSetting(body, "thinMarketSpreadPct", thinMarketSpreadPct, clearThinMarketSpreadPct);
    putSetting(body, "expectedVersion", expectedVersion);
    return body;
}

Json sharedListingScope() {
    Json scope = Json::object();
    scope["type"] = "shared";
    return scope;
}

Json accountListingScope(const QString& accountId) {
    Json scope = Json::object();
    scope["type"] = "account";
    scope["accountId"] = fromQString(accountId);
    return scope;
}

}  // namespace quandrel
