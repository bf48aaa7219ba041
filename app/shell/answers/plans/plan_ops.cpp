/*
 * Applies one edit to a plan state and returns the resulting state with the lines that describe
 * the change. applyPlanOp goes through opsDispatch, which picks the edit by op.kind, and then
 * adjusts plans for sets that have no budget of their own. Removal and the fast and calm filters
 * work on the current picks alone, while a budget edit may fetch rows and plan again with the kept
 * picks fixed. An edit that cannot be done comes back through refusedState with the old plan
 * intact.
 */
#include "shell/answers/plans/plan_ops.h"

#include <QSet>
#include <cmath>

#include "l10n/plan_edit_texts.h"
#include "shell/answers/plans/plan_build.h"
#include "shell/answers/plans/plan_copies.h"
#include "shell/answers/plans/plan_style_edits.h"
#include "shell/answers/plans/plan_targets.h"
#include "shell/answers/plans/set_builder.h"

namespace quandrel {

namespace {

using namespace Qt::StringLiterals;
namespace pet = planEditTexts;

QString opsText(const char* text) { return QString::fromUtf8(text); }

std::optional<qint64> opsDaysOf(const PlanFrame& f) {
    return f.coverDays ? std::optional<qint64>(*f.coverDays) : std::nullopt;
}

// Uses raw market names, the identity by which picks are compared; pickNames gives the display
// form for messages.
QSet<QString> rawNames(const QList<BudgetPick>& picks) {
    QSet<QString> out;
    for (const BudgetPick& p : picks) out.insert(p.row.marketHashName);
    return out;
}

// A known selling time decides alone: 9 days fails even at 20 sales a week. Without it, either
// demand or sales of at least 7 a week is enough, so demand 3 with sales 8 passes.
bool sellsInWeek(const BuyRecommendation& row) {
    if (row.velocity && row.velocity->sellDays) return *row.velocity->sellDays <= 7;
    return !(row.demandPerWeek < 7 && row.salesPerWeek < 7);
}

QCoro::Task<PlanState> opsDispatch(PlanState state, PlanOp op, std::shared_ptr<PlanCache> cache) {
    switch (op.kind) {
        case PlanOpKind::add:
        case PlanOpKind::fill: co_return co_await planAddEdit(std::move(state), std::move(op), std::move(cache));
        case PlanOpKind::remove: co_return planRemoveEdit(state, op);
        case PlanOpKind::replace: co_return co_await planReplaceEdit(std::move(state), std::move(op), std::move(cache));
        case PlanOpKind::budget: co_return co_await planBudgetEdit(std::move(state), std::move(op), std::move(cache));
        case PlanOpKind::copies: co_return planCopiesEdit(state, op);
        case PlanOpKind::venues: co_return co_await planVenuesEdit(std::move(state), std::move(op), std::move(cache));
        case PlanOpKind::fast:
        case PlanOpKind::calm: co_return planFastCalmEdit(state, op);
        case PlanOpKind::risk: co_return co_await planRiskEdit(std::move(state), std::move(op), std::move(cache));
        case PlanOpKind::quality: co_return co_await planQualityEdit(std::move(state), std::move(op), std::move(cache));
        case PlanOpKind::stretch: co_return co_await planStretch(std::move(state), std::move(op), std::move(cache));
        case PlanOpKind::unpaced: co_return co_await planUnpacedEdit(std::move(state), std::move(cache));
        case PlanOpKind::paced: co_return co_await planPacedEdit(std::move(state), std::move(cache));
    }
    // Reached only for a value outside the listed kinds; the plan comes back unchanged and marked
    // refused. The switch has no default, so a compiler can warn when a new kind is not handled.
    co_return refusedState(state, {});
}

}  // namespace

QStringList pickNames(const QList<BudgetPick>& picks) {
    QStringList out;
    for (const BudgetPick& p : picks) out.append(planName(p.row.marketHashName));
    return out;
}

// Gives 0 for an empty list, so the remaining budget can be worked out before anything is picked.
qint64 outlayOf(const QList<BudgetPick>& picks) {
    qint64 sum = 0;
    for (const BudgetPick& p : picks) sum = planAdd(sum, p.outlayMinor);
    return sum;
}

// Carries over the frame, plan and slots, but not the previous notes or steps. Callers put the
// reason for the refusal in changes.
PlanState refusedState(const PlanState& previous, const QStringList& changes) {
    PlanState s;
    s.frame = previous.frame;
    s.plan = previous.plan;
    s.slots = previous.slots;
    s.changes = changes;
    s.refused = true;
    return s;
}

QCoro::Task<PlanState> applyPlanOp(PlanState state, PlanOp op, std::shared_ptr<PlanCache> cache) {
    PlanState result = co_await opsDispatch(std::move(state), std::move(op), std::move(cache));
    // A set without its own budget is worth what its picks cost, so the plan's budget is reset to
    // the amount spent and no remainder shows. The test reads the result's frame because the edit
    // may have changed it, and the incoming state has been moved away.
    if (result.frame.setAsk && !result.frame.setAsk->budgetMinor) {
        result.plan = result.plan.withWhy(std::nullopt, result.plan.spentMinor());
        result.notes.clear();
    }
    co_return result;
}

// Removes the targeted picks and records them in the frame, so that later planning with this frame
// knows what was turned down. With no match the state is refused and the message repeats the
// target's words.
PlanState planRemoveEdit(const PlanState& state, const PlanOp& op) {
    const QList<int> targets = planTargets(op.t, state.plan.picks, state.frame.touched);
    if (targets.isEmpty())
        return refusedState(state, {opsText(pet::kNoneInPlan) + targetWords(op.t) + opsText(pet::kNothingToRemove)});
    QList<BudgetPick> removed;
    QList<BudgetPick> kept;
    for (int i : targets) removed.append(state.plan.picks.at(i));
    for (int i = 0; i < state.plan.picks.size(); ++i) {
        if (!targets.contains(i)) kept.append(state.plan.picks.at(i));
    }
    const qint64 freed = outlayOf(removed);
    PlanFrame::Changes c;
    // Names already listed are skipped, so repeated removals leave no duplicates.
    QStringList out = state.frame.namesOut;
    for (const BudgetPick& p : removed) {
        if (!out.contains(p.row.marketHashName)) out.append(p.row.marketHashName);
    }
    c.namesOut = out;
    // Removing by kind bars the whole kind, not just the skins that were in the plan. "stattrak"
    // is left out of this, so only the removed names are recorded for it.
    if (op.t && op.t->k && *op.t->k != u"stattrak"_s && !state.frame.kindsOut.contains(*op.t->k)) {
        c.kindsOut = state.frame.kindsOut + QStringList{*op.t->k};
    }
    PlanState s;
    s.frame = state.frame.copyWith(c);
    s.plan = state.plan.withWhy(std::nullopt, std::nullopt, kept);
    s.changes = {(removed.size() == 1 ? opsText(pet::kRemovedOne) : opsText(pet::kRemovedMany)) +
                 pickNames(removed).join(u", "_s) + opsText(pet::kFreed) + planMoney(freed)};
    // state.plan is still the plan before removal, so its spending includes the removed picks.
    // With a budget of 10000, 9000 spent and 4000 freed, the step offers 4000 + 1000 = 5000.
    s.steps = {topUpStep(planAdd(freed, state.plan.budget - state.plan.spentMinor()))};
    s.slots = setSlotsWithout(state.slots, rawNames(removed));
    return s;
}

// Filters the current picks without looking for replacements: fast drops what does not sell within
// a week, calm drops what jumpy reports. The flag goes into the frame even when every pick passes,
// although that result is marked refused because the plan did not change.
PlanState planFastCalmEdit(const PlanState& state, const PlanOp& op) {
    const bool fast = op.kind == PlanOpKind::fast;
    PlanFrame::Changes c;
    if (fast) c.fast = true;
    else c.calm = true;
    QList<BudgetPick> removed;
    QList<BudgetPick> kept;
    for (const BudgetPick& p : state.plan.picks) {
        const bool drop = fast ? !sellsInWeek(p.row) : jumpy(p.row);
        (drop ? removed : kept).append(p);
    }
    const qint64 freed = outlayOf(removed);
    PlanState s;
    s.frame = state.frame.copyWith(c);
    s.plan = state.plan.withWhy(std::nullopt, std::nullopt, kept);
    s.changes = {fast ? opsText(pet::kFastOnly) : opsText(pet::kCalmOnly)};
    if (!removed.isEmpty()) {
        s.changes.append((removed.size() == 1 ? opsText(pet::kRemovedOne) : opsText(pet::kRemovedMany)) +
                         pickNames(removed).join(u", "_s) + opsText(pet::kFreed) + planMoney(freed));
        // The old budget plus the freed money, less the old spending, is what the kept picks leave
        // unspent.
        s.steps = {topUpStep(planAdd(state.plan.budget, freed) - state.plan.spentMinor())};
    } else {
        s.changes.append(fast ? opsText(pet::kAlreadyFast) : opsText(pet::kAlreadyCalm));
        s.refused = true;
    }
    s.slots = setSlotsWithout(state.slots, rawNames(removed));
    return s;
}

// Works out the new amount, then takes one of several paths. A set is built again; a cut below the
// spending either goes back to paced copies or trims picks in order; a raise keeps the picks and
// adds more; an amount in between changes only the budget.
QCoro::Task<PlanState> planBudgetEdit(PlanState state, PlanOp op, std::shared_ptr<PlanCache> cache) {
    // These references point into the state parameter, which the coroutine keeps alive across its
    // awaits. Moving from state in this function would break them.
    const PlanFrame& frame = state.frame;
    const BudgetPlan& plan = state.plan;
    const qint64 spent = plan.spentMinor();
    const bool ownlessSet = frame.setAsk && !frame.setAsk->budgetMinor;
    // A relative change to a set without its own budget starts from what the set costs, since
    // there is no stated amount to start from.
    const qint64 base = ownlessSet ? spent : frame.budget;
    qint64 a = 0;
    // With op.c alone the new amount is 75% of the spending, not of the budget: 20000 spent gives
    // 15000. Otherwise op.b is taken as it is, or op.x is added to base.
    if (op.c && !op.b && !op.x) a = planRound(double(spent) * 0.75);
    else if (op.b) a = *op.b;
    else a = planAdd(base, op.x.value_or(0));
    // Zero and negative amounts are refused before the upper limit is applied, so the code below
    // works with a from 1 to kPlanBudgetMost.
    if (a <= 0) co_return refusedState(state, {opsText(pet::kBudgetPositive)});
    a = std::min(a, kPlanBudgetMost);

    if (frame.setAsk) {
        SetAsk ask = frame.setAsk->withBudget(a);
        std::optional<PlanFrame> within = frame;
        SetPlan set = co_await buildSetPlan(std::move(ask), std::move(cache), std::move(within));
        PlanState s;
        s.frame = set.frame;
        s.plan = set.plan;
        s.slots = set.slots;
        // The names before the rebuild tell replaced slots from kept ones. A slot counts as
        // emptied only if the same key had a name earlier; one that was already empty is not
        // reported again.
        const QSet<QString> before = rawNames(plan.picks);
        QStringList replacedSlots;
        QStringList emptied;
        for (const SetSlotPick& sp : set.slots) {
            if (sp.name && !before.contains(*sp.name)) replacedSlots.append(sp.slot.label + u": "_s + planName(*sp.name));
            if (!sp.name) {
                for (const SetSlotPick& old : state.slots) {
                    if (old.slot.key == sp.slot.key && old.name) emptied.append(sp.slot.label);
                }
            }
        }
        s.changes.append(
            op.c ? QString(opsText(pet::kSetCheaper) + planMoney(a) + opsText(pet::kWas) + planMoney(spent) + u")"_s)
                 : opsText(pet::kSetBudget) + planMoney(a));
        if (!replacedSlots.isEmpty()) s.changes.append(opsText(pet::kReplacedMany) + replacedSlots.join(u", "_s));
        if (!emptied.isEmpty())
            s.changes.append(opsText(pet::kSlotEmptyA) + emptied.join(u", "_s) + opsText(pet::kSlotEmptyB));
        // The number of distinct names must match too, so a set that lost a pick without an
        // emptied slot is not reported as unchanged.
        if (replacedSlots.isEmpty() && emptied.isEmpty() && rawNames(set.plan.picks).size() == before.size()) {
            s.changes.append(opsText(pet::kSetFits));
        }
        co_return s;
    }

    // Copies may be thinned only when the frame is unpaced and neither a copy count nor a mix was
    // asked for; otherwise the cut would override that request.
    const bool mayPace = a < spent && frame.unpaced() && !frame.copiesEach && !frame.mix;
    const QList<BudgetPick> basePicks = mayPace ? pacedCore(plan.picks, opsDaysOf(frame)) : plan.picks;
    PlanFrame::Changes c;
    c.budget = a;
    const PlanFrame next = frame.copyWith(c);

    // When the paced picks fit the new amount, they are fixed and the money left over may go only
    // to skins from the previous plan. The cut therefore brings in no new names.
    if (mayPace && a >= outlayOf(basePicks)) {
        const QList<BuyRecommendation> rows = co_await cache->rows(next.listQuery(), false, next.rowsLimit());
        const QSet<QString> previous = rawNames(plan.picks);
        PlanWithOptions named;
        named.fixed = basePicks;
        named.keep = [previous](const BuyRecommendation& r) { return previous.contains(r.marketHashName); };
        PlanFrame planned = next;
        QList<BuyRecommendation> given = rows;
        std::shared_ptr<PlanCache> held = cache;
        const BudgetPlan p = co_await planWith(std::move(planned), std::move(given), std::move(held), std::move(named));
        PlanState s;
        s.frame = next;
        s.plan = p.withWhy(std::nullopt, a);
        QStringList fewer;
        for (const BudgetPick& old : plan.picks) {
            for (const BudgetPick& now : s.plan.picks) {
                if (now.row.marketHashName == old.row.marketHashName && now.copies < old.copies) {
                    fewer.append(opsText(pet::kFewerAt) + planName(old.row.marketHashName) + u' ' +
                                 countPhrase(now.copies) + opsText(pet::kInsteadOf) + QString::number(old.copies));
                }
            }
        }
        s.changes.append(opsText(pet::kCutTo) + planMoney(a) + opsText(pet::kCutPaced));
        // At most 8 skins are listed and the others are counted: 11 changes give 8 lines and a
        // remainder of 3.
        s.changes += fewer.mid(0, 8);
        if (fewer.size() > 8)
            s.changes.append(opsText(pet::kFewerMoreA) + QString::number(fewer.size() - 8) + opsText(pet::kFewerMoreB));
        s.slots = state.slots;
        co_return s;
    }

    // Picks are walked in plan order, and those that fit whole are kept. With 10000 for outlays of
    // 6000, 5000 (copies of 2000, 2000 and 1000) and 1500, the first stays, the second is cut to
    // two copies for 4000, and the third is dropped.
    if (a < spent) {
        qint64 m = a;
        bool cutOne = false;
        QList<BudgetPick> picks;
        QStringList dropped;
        std::optional<QString> cutLine;
        for (const BudgetPick& p : basePicks) {
            if (p.outlayMinor <= m) {
                picks.append(p);
                m -= p.outlayMinor;
                continue;
            }
            qint64 fit = 0;
            // Only one pick is cut to fewer copies. The flag is set after a successful cut, so a
            // pick of which not even one copy fits is dropped and a later one may still be cut.
            if (!cutOne && m >= 1) {
                qint64 run = 0;
                for (const PlanCopy& copy : p.planned) {
                    // Copies are added in planned order with their own outlays, since these can
                    // differ within a pick; an average price could overshoot m.
                    if (planAdd(run, copy.outlayMinor) > m) break;
                    run = planAdd(run, copy.outlayMinor);
                    ++fit;
                }
            }
            if (fit >= 1) {
                const BudgetPick cut = cutPick(p, fit, p.planned);
                cutLine = opsText(pet::kFewerAt) + planName(p.row.marketHashName) + u' ' + countPhrase(cut.copies) +
                          opsText(pet::kInsteadOf) + QString::number(p.copies);
                m -= cut.outlayMinor;
                picks.append(cut);
                cutOne = true;
            } else {
                dropped.append(planName(p.row.marketHashName));
            }
        }
        PlanState s;
        s.frame = next;
        s.plan = plan.withWhy(std::nullopt, a, picks);
        s.changes.append(opsText(pet::kCutTo) + planMoney(a));
        if (!dropped.isEmpty())
            s.changes.append((dropped.size() == 1 ? opsText(pet::kRemovedOne) : opsText(pet::kRemovedMany)) +
                             dropped.join(u", "_s));
        if (cutLine) s.changes.append(*cutLine);
        // The difference also covers names missing from basePicks. A pick cut to fewer copies
        // keeps its name and so its slot.
        QSet<QString> gone = rawNames(plan.picks);
        gone.subtract(rawNames(picks));
        s.slots = setSlotsWithout(state.slots, gone);
        co_return s;
    }

    PlanState s;
    s.frame = next;
    if (a > frame.budget) {
        const QList<BuyRecommendation> rows = co_await cache->rows(next.listQuery(), false, next.rowsLimit());
        PlanWithOptions named;
        named.fixed = plan.picks;
        PlanFrame planned = next;
        QList<BuyRecommendation> given = rows;
        std::shared_ptr<PlanCache> held = cache;
        const BudgetPlan p = co_await planWith(std::move(planned), std::move(given), std::move(held), std::move(named));
        // New picks are read from the tail, which relies on planWith keeping the fixed ones in
        // front.
        const QList<BudgetPick> added = p.picks.mid(plan.picks.size());
        // The new reason is kept only if something was added, and a plan once marked concentrated
        // stays so.
        s.plan = p.withWhy(added.isEmpty() ? std::nullopt : p.why, std::nullopt, std::nullopt,
                           p.concentrated || plan.concentrated);
        s.changes.append(opsText(pet::kRaisedTo) + planMoney(a));
        s.changes.append(added.isEmpty() ? opsText(pet::kNoNewPicks) : opsText(pet::kAddedMany) + picksSaid(added));
        co_return s;
    }
    // Here the amount covers the spending without exceeding the old budget, as with 45000 when
    // 42000 of 50000 is spent. The picks stay and no rows are fetched.
    s.plan = plan.withWhy(std::nullopt, a);
    s.changes = {opsText(pet::kBudget) + planMoney(a) + opsText(pet::kFitsA) + planMoney(spent) + opsText(pet::kFitsB)};
    s.slots = state.slots;
    co_return s;
}

}  // namespace quandrel
