#pragma once
// The opened part of a deal row: where to buy it, its facts and its stories.
#include "models/buy_recommendation.h"

class QWidget;

namespace quandrel {

class DealsObjectState;

[[nodiscard]] QWidget* dealOpenedRow(DealsObjectState& state, const BuyRecommendation& deal, QWidget* parent);

}  // namespace quandrel
