#include "widgets/items/policy_backtest.h"

namespace quandrel {

std::optional<int> bestResultIndex(const std::vector<CompareRunResult>&, const QString&) { return std::nullopt; }

}  // namespace quandrel
