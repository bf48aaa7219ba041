#pragma once
// Two small answers of the account figures read only by their operations: why a skin does not
// sell, and one Steam buyer's history with the user.
#include <QString>
#include <QStringList>
#include <optional>

#include "models/sales_records.h"
#include "utils/json.h"

namespace quandrel {

// GET "/accounts/why-not-selling".
struct WhyNotSelling {
    QString explanation;                 // "" when missing
    QStringList alsoTrue;                // further reasons that also hold; every element a text
    std::optional<QString> suggestion;  // what to do, when the server has a suggestion

    [[nodiscard]] static WhyNotSelling fromJson(const Json& answer);
};

// The whole answer of GET "/accounts/buyer-history/{steamId64}": "steamId64" must be a text and
// "blacklistedAt", when given, a time; neither is kept.
[[nodiscard]] BuyerHistory readBuyerHistoryAnswer(const Json& answer);

}  // namespace quandrel
