#pragma once
// The sentences that explain a buy deal under its opened row, the short facts of its table line
// and the detail lines of one venue offer. Pure functions over one recommendation: no state, no
// requests.
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "models/buy_recommendation.h"

namespace quandrel {

struct DealStory {
    QColor color;
    QString id;  // "flip", "swap", "cycle", "pump", "ask", "sweep", "empty-book", "spike", …
    QString text;
};

struct DealFacts {
    std::optional<QString> priceLines;
    QString salesLine;
    std::optional<QString> fellowLine;
    std::optional<QString> poolLine;
    std::optional<QString> whyLine;
};

// The stories that hold for the deal, in their fixed order; amounts in the deal's currency.
[[nodiscard]] QList<DealStory> dealStories(const BuyRecommendation& rec);
[[nodiscard]] QString supplyFlowLine(const SupplyFlow& flow);
[[nodiscard]] QString familyLine(const FamilyMark& family);
// The quality in the name's last brackets ("Field-Tested"), else the whole name; "" for none.
[[nodiscard]] QString dealWearOf(const std::optional<QString>& name);
[[nodiscard]] std::optional<QString> ownedLine(const BuyRecommendation& rec);
// The sentence line of the deal's verdict text.
[[nodiscard]] std::optional<QString> takeWhyLine(const BuyRecommendation& rec);
[[nodiscard]] QStringList venueDetailsOf(const BuyRecommendation& rec, const VenueOffer& offer);
[[nodiscard]] std::optional<QString> limitLine(const BuyRecommendation& rec, const VenueOffer& offer);
// The reasons line reads English unless `russian`.
[[nodiscard]] DealFacts dealFactsOf(const BuyRecommendation& rec, bool russian);

// " с комиссией 2.5%" for a fee above 0 (whole fees without decimals), else "".
[[nodiscard]] QString dealFeePart(std::optional<double> feePercent);
// The deal's currency, "RUB" when it names none.
[[nodiscard]] QString dealCurrencyOf(const BuyRecommendation& rec);

}  // namespace quandrel
