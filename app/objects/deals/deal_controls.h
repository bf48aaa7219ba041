#pragma once
// The watch star, the purchase-run toggle and bar, and the shadow entry of the deals object.
#include <optional>

#include "models/buy_recommendation.h"

class QWidget;

namespace quandrel {

class DealsObjectState;

// The watch threshold in force for the deal (an edit under way first), or none when unwatched.
[[nodiscard]] std::optional<double> dealWatched(const DealsObjectState& state, const BuyRecommendation& deal);
[[nodiscard]] QWidget* dealStar(DealsObjectState& state, const BuyRecommendation& deal, bool labelled, QWidget* parent);
[[nodiscard]] QWidget* dealQueueToggle(DealsObjectState& state, const BuyRecommendation& deal, bool labelled,
                                       QWidget* parent);
// The purchase run's bar; shows nothing while the run is empty.
[[nodiscard]] QWidget* dealQueueLine(QWidget* parent);
void openDealsShadow(QWidget* from);

}  // namespace quandrel
