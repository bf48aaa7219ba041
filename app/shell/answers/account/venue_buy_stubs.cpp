// Least forms until the venue arithmetic lands.
#include "shell/answers/account/venue_buys.h"

namespace quandrel {

// An absent outlay counts as 0, so a caller cannot tell it from a free buy here.
qint64 DealBuy::payMinor() const { return outlayMinor.value_or(0); }
// The price is ignored: any price gives the stored outlay, and planOutlayAt follows since it calls
// this.
qint64 DealBuy::outlayAt(qint64) const { return outlayMinor.value_or(0); }
qint64 DealBuy::planOutlayAt(qint64 price) const { return outlayAt(price); }
// No choices are offered, whatever venues the row has.
QList<DealBuy> buyChoices(const BuyRecommendation&, const DealLinks&, double) { return {}; }
DealBuy buyOf(const BuyRecommendation&, const DealLinks&, double, bool) { return {}; }
DealBuy buyAt(const BuyRecommendation&, const std::optional<VenueOffer>&, const QString&, const DealLinks&, double) {
    return {};
}
// A factor of 1 leaves a price unchanged when multiplied.
double multOf(const BuyRecommendation&, const std::optional<VenueOffer>&, const QString&) { return 1.0; }
// None stands for no known outlay, unlike the zeros below.
std::optional<qint64> cheapestOutlayOf(const BuyRecommendation&) { return std::nullopt; }
qint64 maxBuyMinor(qint64, double, double) { return 0; }
qint64 tierCostAt(qint64, double) { return 0; }
qint64 netProfitMinor(qint64, qint64, double) { return 0; }
QString lisSearchUrl(const QString&) { return {}; }
QString moneyIn(qint64, const QString&) { return {}; }
QString sellableFrom() { return {}; }

}  // namespace quandrel
