/*
 * Ignores its input: helpCard returns a default card, and the budget readers report that no sum
 * was found.
 */
#include "shell/answers/budget_readers.h"

namespace quandrel {

IntentAnswer helpCard(const QStringList&, const QString&) { return {}; }
std::optional<qint64> idleMoneyBudget(const QString&) { return std::nullopt; }
std::optional<qint64> budgetIn(const QString&) { return std::nullopt; }
std::optional<qint64> budgetWithoutVerb(const QString&) { return std::nullopt; }

}  // namespace quandrel
