#pragma once
// What a plan tells about Tradeit: it sells one skin in batches with a pause between them, and its
// copy prices are read in the background, so some may still be unread or move on the site.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "shell/answers/plans/plan_records.h"
#include "shell/live/live_records.h"

namespace quandrel {

// The pick's copies bought on Tradeit.
[[nodiscard]] qint64 tradeitCopiesOf(const BudgetPick& pick);
[[nodiscard]] qint64 tradeitCopiesIn(const BudgetPlan& plan, const QStringList& names);
[[nodiscard]] std::optional<QString> tradeitBatchesNote(const BudgetPick& pick, qint64 perBatch, qint64 cooldownMinutes);
[[nodiscard]] std::optional<QString> tradeitPriceNote(const BudgetPick& pick);
[[nodiscard]] std::optional<QString> tradeitPaceNote(const BudgetPick& pick);
// The batch, price and pace notes joined, or none.
[[nodiscard]] std::optional<QString> tradeitRoundsNote(const BudgetPick& pick, const TradeitBatches& batches);
// Skins whose unread Tradeit copies may be cheaper than what the plan took, in plan order.
[[nodiscard]] QStringList tradeitUnreadCheaper(const BudgetPlan& plan);
// The lead line of a plan read again once Tradeit was read.
[[nodiscard]] QString tradeitReadLine(const BudgetPlan& before, const BudgetPlan& after, const QStringList& names,
                                      bool complete);

}  // namespace quandrel
