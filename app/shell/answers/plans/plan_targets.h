#pragma once
// The picks an edit points at: read from words («второй», «ножи», «азимов», «таких»), turned into
// pick indexes, and said back in Russian; the name test of a skin against what was said.
#include <QList>
#include <QString>
#include <optional>

#include "shell/answers/plans/plan_records.h"
#include "shell/answers/plans/plan_words.h"
#include "shell/cards/plan_session.h"

namespace quandrel {

[[nodiscard]] std::optional<PlanTarget> targetOf(const QString& words, const PlanResolver& resolve);
[[nodiscard]] QList<int> planTargets(const std::optional<PlanTarget>& target, const QList<BudgetPick>& picks,
                                     const std::optional<QString>& touched);
[[nodiscard]] QString targetWords(const std::optional<PlanTarget>& target);
[[nodiscard]] bool nameMatches(const QString& marketName, const QString& words);
[[nodiscard]] QList<int> picksNamedIn(const QString& message, const QList<BudgetPick>& picks, const PlanResolver& resolve);
// Edit distance of two words; 9 when their lengths differ by more than 3.
[[nodiscard]] int lev(const QString& a, const QString& b);

}  // namespace quandrel
