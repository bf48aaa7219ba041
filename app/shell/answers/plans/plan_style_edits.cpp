/*
 * Changes how an existing plan is built, by risk days, item quality, pace or budget, and returns a
 * new PlanState with the lines that tell what changed. The edit coroutines take the old state,
 * derive a changed PlanFrame from it, and plan again from rows read for that frame; the risk edit
 * of a paced plan instead only resets the copies of the picks it has. Old picks that must survive
 * are handed to the planner as fixed. An edit that gains nothing sets refused, yet may still carry
 * the new frame. The remaining functions compute sums and texts about pace, quality and budget.
 */
#include "shell/answers/plans/plan_style_edits.h"

#include <QSet>
#include <cmath>

#include "l10n/plan_edit_texts.h"
#include "shell/answers/plans/budget_planner.h"
#include "shell/answers/plans/plan_build.h"
#include "shell/answers/plans/plan_capital.h"
#include "shell/answers/plans/plan_ops.h"
#include "shell/live/shell_live.h"
#include "shell/words/quality_filter.h"
#include "utils/money_text.h"

namespace quandrel {

namespace {

using namespace Qt::StringLiterals;
namespace pet = planEditTexts;

QString styleText(const char* text) { return QString::fromUtf8(text); }

// Ten days stands in when the frame names none. This serves the texts; the planner gets wideDays()
// instead, which keeps "no days named" apart from ten.
qint64 daysOr10(const PlanFrame& f) { return f.coverDays.value_or(10); }

std::optional<qint64> wideDays(const PlanFrame& f) {
    return f.coverDays ? std::optional<qint64>(*f.coverDays) : std::nullopt;
}

std::optional<qint64> wideOpt(const std::optional<int>& v) { return v ? std::optional<qint64>(*v) : std::nullopt; }

// The copies of a pick set again to a wanted number, the first c whatever they cost, further
// ones only while the free money lasts.
struct Recopied final {
    // The pick after the reset, or the old one untouched when no change of copies was possible.
    BudgetPick pick;
    // Old outlay minus new, so it is negative when copies were added; the caller adds it to its
    // free money either way.
    qint64 freed = 0;
};
// Walks the candidate copies in order until the wanted count or the money stops it. With 2 copies
// held for 2000, 3 wanted, 500 free and candidates costing 1000, 1000 and 600, the third would
// need 2600 - 2000 = 600, so the loop ends at 2 and the pick stays as it was.
Recopied recopy(const BudgetPick& p, qint64 wanted, qint64 capMinor, qint64 free) {
    const QList<PlanCopy> candidates = planCopies(p.buys, wanted, capMinor);
    qint64 taken = 0;
    qint64 run = 0;
    for (const PlanCopy& copy : candidates) {
        if (taken >= wanted) break;
        // The money test starts only past the copies already held, since those are paid for in the
        // old outlay. It compares the growth over that outlay, not the whole run, with the free
        // money.
        if (taken >= p.copies && planAdd(run, copy.outlayMinor) - p.outlayMinor > free) break;
        run = planAdd(run, copy.outlayMinor);
        ++taken;
    }
    // No candidates at all also leaves the pick alone, so a reset never turns a pick into one with
    // zero copies.
    if (taken > 0 && taken != p.copies) {
        BudgetPick cut = cutPick(p, taken, candidates);
        return {cut, p.outlayMinor - cut.outlayMinor};
    }
    return {p, 0};
}

// Callers pass the changed frame, not the one in the old state, because both the query and the row
// limit are taken from it. The frame comes by reference, so it must outlive the await.
QCoro::Task<QList<BuyRecommendation>> listRows(const PlanFrame& frame, std::shared_ptr<PlanCache> cache) {
    co_return co_await cache->rows(frame.listQuery(), false, frame.rowsLimit());
}

}  // namespace

// The divisor is the number of minor units in one whole unit: 1200 hundredths stay 1200 with a
// divisor of 100 and become 12 with a divisor of 1.
qint64 stretchBudgetIn(qint64 hundredths, const QString& currency) {
    return planRound(double(hundredths) * double(minorUnitDivisor(currency)) / 100.0);
}

// Integer division drops the part below a whole unit, so 12599 with a divisor of 100 asks for 125.
QString stretchAsk(qint64 minor, const QString& currency) {
    return styleText(pet::kFillToAsk) + QString::number(minor / minorUnitDivisor(currency));
}

// Builds one line in stages: the total with its paced share, then the share beyond the pace, the
// longest wait and the skins of unknown pace. The last three appear only when something lies
// beyond the pace.
QString paceSplitLine(const PaceSplit& split, const QString& currency, qint64 days) {
    const qint64 b = split.beyondMinor;
    const qint64 w = split.withinMinor;
    QString line = styleText(pet::kSpend) + moneyText(planAdd(w, b), currency) + styleText(pet::kSpendPaced) +
                   moneyText(w, currency) + styleText(pet::kSpendDays) + QString::number(days) +
                   styleText(pet::kDaysNote);
    // Less than one minor unit beyond the pace ends the line here, so unknown days are not
    // mentioned for such a plan.
    if (b < 1) return line + styleText(pet::kAllPaced);
    line += styleText(pet::kBeyondA) + moneyText(b, currency) + styleText(pet::kBeyondB);
    if (split.longestDays)
        line += styleText(pet::kLongest) + QString::number(*split.longestDays) + styleText(pet::kDaysShort);
    const qint64 u = split.unknownDays;
    if (u >= 1) {
        // Two word forms are enough here: 1, 21 and 101 take the first, while 11, 22 and 111 take
        // the second.
        line += styleText(pet::kUnknownA) + QString::number(u) + u' ' +
                (u % 10 == 1 && u % 100 != 11 ? styleText(pet::kSkinFew) : styleText(pet::kSkinMany)) +
                styleText(pet::kUnknownB);
    }
    return line + styleText(pet::kMarked);
}

// Runs the planner with a budget so large that it should not be what stops it, and returns what
// was spent. The frame's cap, copy limits, excluded names and row filters still apply. The pace
// comes from the argument, not from the frame's own setting.
qint64 canNowMinor(const PlanFrame& frame, const QList<BuyRecommendation>& rows, const PlanCache& cache, bool unpaced) {
    const QSet<QString> namesOut(frame.namesOut.begin(), frame.namesOut.end());
    const PlanRowTest keep = [frame](const BuyRecommendation& r) { return frame.keeps(r) && frame.restKeeps(r); };
    PlanBudgetOptions options;
    // The limit of 120 picks is set for a paced count only; an unpaced one keeps the default of
    // the options.
    if (!unpaced) options.maxPicks = 120;
    // Without live data the planner gets an empty list of inventory room.
    const ShellLive* live = cache.live();
    const QList<InventoryRoom> room = live ? live->inventoryRoom : QList<InventoryRoom>{};
    return planBudget(200'000'000'000, frame.capMinor, wideOpt(frame.copiesEach), wideOpt(frame.copiesMax), wideDays(frame),
                      namesOut, unpaced, keep, cache.links(), room, rows, frame.style, options)
        .spentMinor();
}

// The quality line must stay first in the list, because planQualityEdit shows only the first line
// while it takes over all the steps.
QualityNotes qualityNotes(const ItemQuality& quality, const QString& request, const QStringList& names,
                          const QualityData& table) {
    QualityNotes out;
    if (quality.isEmpty()) return out;
    out.lines.append(qualityLine(quality, coloursByName(quality, names, table)));
    // The request without its quality words becomes the question of the "any plan" step. If
    // nothing is left of it, the step is left out, as there would be nothing to ask.
    const QString base = withoutQualityWords(request.toLower()).simplified();
    if (names.isEmpty() && quality.filters()) {
        out.lines.append(styleText(pet::kNoDealsA) + quality.said().join(u", "_s) + styleText(pet::kNoDealsB));
        if (!base.isEmpty()) out.steps.append(askStep(styleText(pet::kAnyPlanLabel), base));
    }
    if (quality.oneColour && quality.colours.isEmpty()) {
        out.lines.append(styleText(pet::kOneColour));
    }
    if (const std::optional<QString> other = otherReadingAsk(quality, request)) {
        out.steps.append(askStep(otherReadingLabel(quality), *other));
    }
    if (const auto rarity = otherRarityAsk(quality, request)) out.steps.append(askStep(rarity->first, rarity->second));
    // Clears the primary mark on every step, whichever branch added it, so these suggestions do
    // not compete with a main action.
    for (IntentStep& s : out.steps) s.primary = false;
    return out;
}

// Sets the risk profile by its number of days and takes one of three ways: copies fixed by the
// user are kept, an unpaced plan is built again around its paced core, and any other plan keeps
// its skins and only changes their copies.
QCoro::Task<PlanState> planRiskEdit(PlanState state, PlanOp op, std::shared_ptr<PlanCache> cache) {
    // A missing number means 10 days; 0 becomes 1 and 1000 becomes 365.
    const qint64 d = std::clamp<qint64>(op.n.value_or(10), 1, 365);
    const QString profile = coverProfileName(d);
    PlanFrame::Changes c;
    c.coverDays = int(d);
    const PlanFrame frame = state.frame.copyWith(c);
    // With a fixed number of copies per skin the picks cannot follow the profile. The answer is a
    // refusal, but the new frame is stored so that later edits work with the chosen days.
    if (frame.copiesEach) {
        PlanState s = refusedState(state, {styleText(pet::kProfile) + profile + styleText(pet::kProfileKept)});
        s.frame = frame;
        co_return s;
    }
    const BudgetPlan& prev = state.plan;
    if (frame.unpaced() && !frame.setAsk && !frame.mix) {
        const QList<BuyRecommendation> rows = co_await listRows(frame, cache);
        PlanWithOptions named;
        // Only the part of the old picks that pacedCore keeps for the new days is fixed; the
        // planner is free to fill the rest of the budget from the fresh rows.
        named.fixed = pacedCore(prev.picks, d);
        PlanState s;
        s.frame = frame;
        s.plan = co_await planWith(frame, rows, cache, std::move(named));
        s.changes = {styleText(pet::kProfile) + profile + styleText(pet::kProfilePacedA) + QString::number(d) +
                     styleText(pet::kProfilePacedB) + QString::number(prev.copies()) + u" → "_s +
                     QString::number(s.plan.copies()) + styleText(pet::kCopiesTail)};
        s.refused = s.plan.spentMinor() == prev.spentMinor() && s.plan.copies() == prev.copies();
        s.slots = state.slots;
        co_return s;
    }
    // Money left over from the old plan. It is carried through the loop, so picks cut early can
    // pay for copies of later ones, and the order of the picks matters.
    qint64 free = frame.budget - prev.spentMinor();
    QList<BudgetPick> picks;
    for (const BudgetPick& p : prev.picks) {
        // A row without a suggestion, or with one below 1, goes to a single copy whatever the
        // days.
        qint64 wanted = 1;
        if (p.row.suggestedCopies && *p.row.suggestedCopies >= 1) {
            const qint64 q = *p.row.suggestedCopies;
            if (d == 10) {
                wanted = q;
            } else {
                const qint64 r = queueOf(p.row);
                // The suggestion is treated as a ten-day figure. Suggested copies plus the queue
                // are scaled to the new days, then the queue is taken off again. With 4 suggested
                // and a queue of 2, 20 days give 20 * 6 / 10 - 2 = 10 copies, and 5 days give 3 -
                // 2 = 1. The result never falls below 1.
                wanted = std::max<qint64>(1, planRound(double(d) * double(q + r) / 10.0 - double(r)));
            }
        }
        if (wanted == p.copies) {
            picks.append(p);
            continue;
        }
        const Recopied done = recopy(p, wanted, frame.capMinor, free);
        free += done.freed;
        picks.append(done.pick);
    }
    PlanState s;
    s.frame = frame;
    s.plan = prev.withWhy(std::nullopt, std::nullopt, picks);
    const qint64 oldTotal = prev.copies();
    const qint64 newTotal = s.plan.copies();
    s.changes = {styleText(pet::kProfile) + profile + styleText(pet::kProfileCopiesA) + QString::number(d) +
                 styleText(pet::kProfileCopiesB) + QString::number(oldTotal) + u" → "_s + QString::number(newTotal)};
    if (oldTotal == newTotal) {
        s.changes.append(styleText(pet::kSameCopies));
    }
    const qint64 left = s.plan.budget - s.plan.spentMinor();
    // A top-up is offered only when copies were cut and more than 3% of the budget is left: with a
    // budget of 100000, 4000 left offers it and 2000 does not.
    if (double(left) > 0.03 * double(frame.budget) && newTotal < oldTotal) s.steps = {topUpStep(left)};
    s.refused = oldTotal == newTotal;
    s.slots = state.slots;
    co_return s;
}

// Merges the newly said quality into the one already in the query, drops the picks that no longer
// fit, and plans again around the rest. A plan for a set is refused, since its quality belongs in
// the request itself.
QCoro::Task<PlanState> planQualityEdit(PlanState state, PlanOp op, std::shared_ptr<PlanCache> cache) {
    const ItemQuality said = readItemQuality(op.w.toLower(), true);
    if (state.frame.setAsk) {
        co_return refusedState(state, {styleText(pet::kSetQualityInAsk)});
    }
    const ItemQuality merged = state.frame.query.quality.merge(said);
    DealQuery query = state.frame.query.withQuality(merged, said.collection.has_value());
    // Starts with the table at hand, so there is one to use when live data is absent or the read
    // below throws.
    QualityData table = LiveSkinData::qualityNow();
    if (ShellLive* live = cache->live()) {
        query = co_await live->withContainer(std::move(query));
        // The live object is looked up again after the await, because it may have gone while this
        // coroutine was suspended.
        if (ShellLive* still = cache->live()) {
            try {
                table = co_await still->qualityData();
            } catch (...) {
                // The picks are kept by the table known so far.
            }
        }
    }
    PlanFrame::Changes c;
    c.query = query;
    const PlanFrame frame = state.frame.copyWith(c);
    const QList<BuyRecommendation> rows = co_await listRows(frame, cache);
    QList<BudgetPick> kept;
    // Old picks are tested against the new frame, and those that pass are fixed, so an edit of
    // quality does not swap skins that already fit.
    for (const BudgetPick& p : state.plan.picks) {
        if (frame.keeps(p.row)) kept.append(p);
    }
    PlanWithOptions named;
    named.fixed = kept;
    PlanState s;
    s.frame = frame;
    s.plan = co_await planWith(frame, rows, cache, std::move(named));
    // The names come from the finished plan, not from the kept picks, so the "no deals" note
    // depends on what the user will see.
    QStringList names;
    for (const BudgetPick& p : s.plan.picks) names.append(p.row.marketHashName);
    const QualityNotes notes = qualityNotes(merged, frame.request, names, table);
    s.changes = {styleText(pet::kNowLead) + merged.said().join(u", "_s)};
    const qsizetype dropped = state.plan.picks.size() - kept.size();
    if (dropped == 1) s.changes.append(styleText(pet::kDroppedOne));
    else if (dropped > 1)
        s.changes.append(styleText(pet::kDroppedMany) + QString::number(dropped) + styleText(pet::kDroppedTail));
    if (s.plan.picks.isEmpty()) s.changes.append(styleText(pet::kNoSuchDeals));
    s.steps = notes.steps;
    if (!notes.lines.isEmpty()) s.notes = {notes.lines.first()};
    // Refused only if there was nothing before and there is nothing now. Losing every pick still
    // counts as a change.
    s.refused = state.plan.picks.isEmpty() && s.plan.picks.isEmpty();
    co_return s;
}

// Plans from scratch with the pace on. No old picks are fixed, since fixing them would carry over
// the copies bought beyond the pace.
QCoro::Task<PlanState> planPacedEdit(PlanState state, std::shared_ptr<PlanCache> cache) {
    if (state.frame.paced()) co_return refusedState(state, {styleText(pet::kAlreadyPaced)});
    PlanFrame::Changes c;
    c.onlyPace = true;
    const PlanFrame frame = state.frame.copyWith(c);
    // Set plans and fixed copies are not planned again, but the paced frame is still stored with
    // the refusal.
    if (frame.setAsk || frame.copiesEach) {
        PlanState s = refusedState(state, {styleText(pet::kCopiesYoursPace)});
        s.frame = frame;
        co_return s;
    }
    const QList<BuyRecommendation> rows = co_await listRows(frame, cache);
    PlanState s;
    s.frame = frame;
    s.plan = co_await planWith(frame, rows, cache);
    const qint64 before = state.plan.spentMinor();
    const qint64 after = s.plan.spentMinor();
    if (before - after < 1) {
        s.changes = {styleText(pet::kFitPace)};
    } else {
        s.changes = {styleText(pet::kPacedA) + planMoney(after) + styleText(pet::kInsteadOf) + planMoney(before) +
                     styleText(pet::kPacedB) + QString::number(daysOr10(frame)) + styleText(pet::kDays)};
    }
    // A plan that is no cheaper still counts as an edit if the number of its picks changed.
    s.refused = before - after <= 0 && s.plan.picks.size() == state.plan.picks.size();
    co_return s;
}

// Lifts the pace and keeps all old picks as fixed, so the new money goes on top of them. The gain
// is the difference in spending, and a gain below one minor unit is a refusal.
QCoro::Task<PlanState> planUnpacedEdit(PlanState state, std::shared_ptr<PlanCache> cache) {
    if (state.frame.unpaced()) co_return refusedState(state, {styleText(pet::kAlreadyUnpaced)});
    PlanFrame::Changes c;
    c.onlyPace = false;
    // A five-day cover is widened to ten along with the pace. Other values stay, and so does a
    // frame with no days named.
    if (state.frame.coverDays == 5) c.coverDays = 10;
    const PlanFrame frame = state.frame.copyWith(c);
    if (frame.copiesEach) {
        PlanState s = refusedState(state, {styleText(pet::kCopiesYours)});
        s.frame = frame;
        co_return s;
    }
    const QList<BuyRecommendation> rows = co_await listRows(frame, cache);
    PlanWithOptions named;
    named.fixed = state.plan.picks;
    PlanState s;
    s.frame = frame;
    s.plan = co_await planWith(frame, rows, cache, std::move(named));
    const qint64 gain = s.plan.spentMinor() - state.plan.spentMinor();
    const PaceSplit split = paceSplitOf(s.plan, wideDays(frame));
    if (gain < 1) {
        s.changes = {styleText(pet::kNoBeyond)};
    } else {
        s.changes = {styleText(pet::kUnpaced) + planMoney(gain) + styleText(pet::kNowDash) +
                     planMoney(s.plan.spentMinor()) + styleText(pet::kOf) + planMoney(frame.budget)};
    }
    if (split.beyondMinor > 0) {
        s.changes.append(styleText(pet::kBeyondLineA) + planMoney(split.beyondMinor) + styleText(pet::kBeyondLineB));
    }
    s.refused = gain < 1;
    s.slots = state.slots;
    co_return s;
}

// Adds to the plan up to a new or the current budget, keeping the old picks fixed. It plans once,
// fetches links for the skins that were added, and plans again with them. If nothing could be
// added, the old plan comes back with the new budget and a reason.
QCoro::Task<PlanState> planStretch(PlanState state, PlanOp op, std::shared_ptr<PlanCache> cache) {
    const BudgetPlan& prev = state.plan;
    // A named budget arrives in hundredths of a whole unit and is held between 1 minor unit and
    // kPlanBudgetMost.
    const qint64 budget = op.b ? std::clamp<qint64>(stretchBudgetIn(*op.b, prev.currency), 1, kPlanBudgetMost)
                               : state.frame.budget;
    PlanFrame frame = state.frame;
    if (budget != frame.budget) {
        PlanFrame::Changes c;
        c.budget = budget;
        frame = frame.copyWith(c);
    }
    const QList<BuyRecommendation> rows = co_await listRows(frame, cache);
    const QSet<QString> namesOut(frame.namesOut.begin(), frame.namesOut.end());
    const PlanRowTest keep = [frame](const BuyRecommendation& r) { return frame.keeps(r) && frame.restKeeps(r); };
    // One lambda for both passes, so that they differ in nothing but the links.
    const auto plan = [&](const DealLinks& links) {
        PlanBudgetOptions options;
        options.fixed = prev.picks;
        options.softPicks = 120;
        options.barPercent = 0.0;
        options.stretch = true;
        const ShellLive* live = cache->live();
        const QList<InventoryRoom> room = live ? live->inventoryRoom : QList<InventoryRoom>{};
        return planBudget(budget, frame.capMinor, wideOpt(frame.copiesEach), wideOpt(frame.copiesMax), wideDays(frame),
                          namesOut, frame.unpaced(), keep, links, room, rows, frame.style, options);
    };
    BudgetPlan p = plan(cache->links());
    if (p.picks.size() > prev.picks.size()) {
        QStringList names;
        // Reads the added skins by position, which relies on the planner putting the fixed picks
        // first and in full.
        for (qsizetype i = prev.picks.size(); i < p.picks.size(); ++i) names.append(p.picks.at(i).row.marketHashName);
        const DealLinks links = co_await cache->linksFor(std::move(names));
        p = plan(links);
    }
    const auto heldOf = [](const BudgetPlan& b) { return b.breakdown ? b.breakdown->beyondPaceMinor : 0; };
    // Takes the larger sum held back by the pace in the new and the old plan; a plan without a
    // breakdown counts as 0.
    const qint64 held = std::max(heldOf(p), heldOf(prev));
    const qint64 days = daysOr10(frame);
    const qint64 added = p.spentMinor() - prev.spentMinor();
    if (added < 1) {
        PlanState s = refusedState(state, {});
        s.frame = frame;
        s.plan = prev.withWhy(prev.why, budget);
        if (frame.paced() && held >= 1) {
            s.changes = {styleText(pet::kFillPacedA) + planMoney(held) + styleText(pet::kFillPacedB) +
                         QString::number(days) + styleText(pet::kFillPacedC)};
            s.steps = {askStep(styleText(pet::kUnpacedLabel), styleText(pet::kUnpacedAsk))};
        } else {
            s.changes = {styleText(pet::kNoFillA) + planMoney(budget - prev.spentMinor()) + styleText(pet::kNoFillB)};
        }
        co_return s;
    }
    const qint64 left = p.budget - p.spentMinor();
    // The pace is blamed only if it is on, it held money back, and at least about 3% of the budget
    // is unspent. With a budget of 50000, 2000 left qualifies and 1000 does not. Without the held
    // money the same remainder gets the plainer reason below.
    const bool paceHeld = frame.paced() && double(left) >= 0.03 * double(budget) && held > 0;
    std::optional<QString> why;
    if (paceHeld) {
        why = styleText(pet::kFillPacedWhyA) + planMoney(held) + styleText(pet::kFillPacedB) + QString::number(days) +
              styleText(pet::kFillPacedWhyC);
    } else if (double(left) >= 0.03 * double(budget)) {
        why = styleText(pet::kFilledWhyA) + planMoney(left) + styleText(pet::kFilledWhyB);
    }
    PlanState s;
    s.frame = frame;
    s.plan = p.withWhy(why);
    s.changes = {styleText(pet::kFilled) + planMoney(added) + styleText(pet::kNowDash) + planMoney(p.spentMinor()) +
                 styleText(pet::kOf) + planMoney(budget)};
    qint64 stretched = 0;
    for (const BudgetPick& pick : p.picks) stretched += pick.stretchNote ? 1 : 0;
    if (stretched >= 1) {
        s.changes.append(QString::number(stretched) + u' ' + skinsWord(stretched) + styleText(pet::kStretched));
    }
    if (paceHeld) {
        s.changes.append(styleText(pet::kPaceHolds));
        s.steps = {askStep(styleText(pet::kUnpacedLabel), styleText(pet::kUnpacedAsk))};
    }
    s.slots = state.slots;
    co_return s;
}

}  // namespace quandrel
