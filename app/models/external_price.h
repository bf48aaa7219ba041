#pragma once
// An outside reference price of one skin (one value of "prices" in the answer of POST
// "/items/external-prices"): Lis-skins' price in dollars.
#include <QMap>
#include <QString>
#include <optional>

#include "utils/json.h"

namespace quandrel {

class ExternalPrice final {
public:
    // `priceUsd` (any number) and `fetchedAt` (a time, checked and not kept) are required;
    // `convertedMinor` is a whole number or none.
    [[nodiscard]] static ExternalPrice fromJson(const Json& price);
    // The answer's required object "prices": each name to its price, or none where the value
    // is null.
    [[nodiscard]] static QMap<QString, std::optional<ExternalPrice>> mapFromAnswer(const Json& answer);

    [[nodiscard]] double priceUsd() const { return _priceUsd; }
    // The server's conversion into minor units; the client does not use it.
    [[nodiscard]] const std::optional<qint64>& convertedMinor() const { return _convertedMinor; }

private:
    ExternalPrice() = default;
    double _priceUsd = 0;
    std::optional<qint64> _convertedMinor;
};

}  // namespace quandrel
