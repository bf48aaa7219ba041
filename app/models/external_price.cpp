/*
 * Reads outside dollar prices, singly or as a map by skin name.
 */
#include "models/external_price.h"

namespace quandrel {

ExternalPrice ExternalPrice::fromJson(const Json& o) {
    ExternalPrice p;
    p._priceUsd = jr::reqNumber(o, "priceUsd");
    p._convertedMinor = jr::optInt(o, "convertedMinor");
    (void)jr::reqTimeText(o, "fetchedAt");
    return p;
}

QMap<QString, std::optional<ExternalPrice>> ExternalPrice::mapFromAnswer(const Json& answer) {
    QMap<QString, std::optional<ExternalPrice>> prices;
    const Json& byName = jr::reqObject(answer, "prices");
    // Names come from the keys, as a price object does not carry its own.
    for (auto it = byName.begin(); it != byName.end(); ++it) {
        const QString name = QString::fromStdString(it.key());
        // Null still gets an entry, so a skin without a price differs from a name not in the
        // answer.
        if (it.value().is_null()) prices.insert(name, std::nullopt);
        else prices.insert(name, fromJson(jr::elementObject(it.value(), "prices")));
    }
    return prices;
}

}  // namespace quandrel
