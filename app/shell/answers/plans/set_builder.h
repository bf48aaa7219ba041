#pragma once
// The plan of a set: deal rows searched per slot, one best one-copy pick per slot without a skin
// twice, a common colour or collection settled when asked for, then stepped down to the budget.
#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>

#include "shell/answers/plans/plan_frame.h"
#include "shell/answers/plans/plan_records.h"
#include "shell/answers/plans/set_layout.h"

namespace quandrel {

class PlanCache;

// What one slot of the set holds: a skin, or why it stays empty.
struct SetSlotPick final {
    SetSlot slot;
    std::optional<QString> name;
    std::optional<QString> reason;  // "не влез в бюджет", "убран по просьбе", …

    bool operator==(const SetSlotPick&) const = default;
};

struct SetPicking final {
    std::optional<QString> collection;  // chosen for a one-collection set
    std::optional<QString> colour;      // chosen for a one-colour set
    QList<BudgetPick> picks;            // slot order, one per filled slot
    QList<SetSlotPick> slots;           // one per slot, slot order
};

// A built set: its frame (carrying the set request), its plan and its slots. The plan state of
// a set has no change notes and no extra steps.
struct SetPlan final {
    PlanFrame frame;
    BudgetPlan plan;
    QList<SetSlotPick> slots;
};

// The frame's budget when a set names none.
inline constexpr qint64 kSetNoBudget = 100'000'000'000;
// Budget steps before the picks stand as they are.
inline constexpr int kSetBudgetSteps = 400;

struct SetPickInputs final {
    QHash<QString, QList<BuyRecommendation>> rows;  // by slot key
    SetCollections collections;
    QStringList kindsOut;
    DealLinks links;
    QStringList namesOut;
    SetRarities rarities;
    QStringList venues;
};

[[nodiscard]] SetPicking pickSet(const SetAsk& ask, const QList<SetSlot>& slots, const SetPickInputs& in);
// A one-copy pick of the row, or none (no score, no choice on the venues, no copy).
[[nodiscard]] std::optional<BudgetPick> setPickOf(const BuyRecommendation& row, const DealLinks& links,
                                                  const QStringList& venues);
[[nodiscard]] QStringList slotSearches(const SetSlot& slot, const SetAsk& ask);
// The deal query of one search; the ceiling is in whole units.
[[nodiscard]] DealQuery setSlotQuery(const SetSlot& slot, std::optional<double> ceiling,
                                     const std::optional<QString>& search, const QStringList& venues);
// The set's plan. The cache outlives nothing: the build holds it.
[[nodiscard]] QCoro::Task<SetPlan> buildSetPlan(SetAsk ask, std::shared_ptr<PlanCache> cache,
                                                std::optional<PlanFrame> within = std::nullopt);

// Slot edits of a set plan; "fills" is fillsSlot with both sides.
[[nodiscard]] QList<SetSlotPick> setSlotsAdded(const QList<SetSlotPick>& slots, const QList<BudgetPick>& added);
[[nodiscard]] QList<SetSlotPick> setSlotsReplaced(const QList<SetSlotPick>& slots, const QSet<QString>& replaced,
                                                  const QList<BudgetPick>& replacements);
[[nodiscard]] SetSlot setSlotOfWeapon(const QString& weapon, const QList<CsSide>& sides);
// "нож", "перчатки", "агент" or the weapon lower-cased; empty otherwise.
[[nodiscard]] QString setSlotWordsOf(const QString& marketName);
[[nodiscard]] QList<SetSlotPick> setSlotsWithout(const QList<SetSlotPick>& slots, const QSet<QString>& names);

}  // namespace quandrel
