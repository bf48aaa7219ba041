// Adding, replacing and copies edits.
#include <QSet>
#include <algorithm>
#include <cmath>

#include "l10n/plan_edit_texts.h"
#include "shell/answers/plans/plan_build.h"
#include "shell/answers/plans/plan_copies.h"
#include "shell/answers/plans/plan_ops.h"
#include "shell/answers/plans/plan_readers.h"
#include "shell/answers/plans/plan_targets.h"
#include "shell/answers/plans/set_builder.h"
#include "shell/answers/plans/set_layout.h"
#include "shell/live/shell_live.h"

namespace quandrel {

namespace {

using namespace Qt::StringLiterals;
namespace pet = planEditTexts;

QString pickText(const char* text) { return QString::fromUtf8(text); }

// An unset cover stays unset here, so pacedCore can tell it apart from zero days.
std::optional<qint64> coverOf(const PlanFrame& f) {
    return f.coverDays ? std::optional<qint64>(*f.coverDays) : std::nullopt;
}

// Plans where a paced core is kept and the rest of the money refilled from the full list.
bool pacedEditable(const PlanFrame& f) { return f.unpaced() && !f.setAsk && !f.copiesEach && !f.mix; }

// Only the knife and gloves words have a genitive of their own. The argument comes from thingWord,
// and any other word goes into the refusal line unchanged.
QString genitiveOf(const QString& thing) {
    if (thing == pickText(pet::kKnife)) return pickText(pet::kKnifeOf);
    if (thing == pickText(pet::kGloves)) return pickText(pet::kGlovesOf);
    return thing;
}

// The unit price of a pick: its first planned copy's, else its outlay per copy.
qint64 pickPrice(const BudgetPick& p) {
    if (!p.planned.isEmpty()) return p.planned.first().priceMinor;
    // Without planned copies the outlay is divided and the remainder dropped, so 1,000 over 3
    // copies gives 333. The test for zero copies prevents a division by zero.
    return p.copies > 0 ? p.outlayMinor / p.copies : p.outlayMinor;
}

// A query wider than the given one: its words, kind, least price and venues only.
DealQuery widerOf(const DealQuery& q) {
    // maxPrice stays unset: planAddEdit reads this query after an add has failed, to find a
    // fitting skin above the price limit and say what it costs.
    DealQuery w;
    w.words = q.words;
    w.kind = q.kind;
    w.minPrice = q.minPrice;
    w.venues = q.venues;
    w.sort = u"best"_s;
    w.count = 5;
    return w;
}

}  // namespace

QCoro::Task<PlanState> planAddEdit(PlanState state, PlanOp op, std::shared_ptr<PlanCache> cache) {
    // This refers into the coroutine's own copy of state, so it stays valid across every co_await.
    // Moving from state or changing it before the last use of prev would break the code below.
    const PlanFrame& prev = state.frame;
    const bool topUp = op.kind == PlanOpKind::fill || op.w.isEmpty();
    // A value in op.b replaces the old budget and op.x is then ignored; otherwise op.x, or 0, is
    // added to it. Both ways stop at kPlanBudgetMost.
    const qint64 budget = std::min(op.b ? *op.b : planAdd(prev.budget, op.x.value_or(0)), kPlanBudgetMost);
    PlanFrame frame = prev;
    if (budget != prev.budget) {
        PlanFrame::Changes c;
        c.budget = budget;
        frame = prev.copyWith(c);
    }
    std::optional<QString> budgetLine;
    if (budget > prev.budget) budgetLine = pickText(pet::kRaisedTo) + planMoney(budget);
    else if (budget < prev.budget) budgetLine = pickText(pet::kBudget) + planMoney(budget);

    const bool paced = !topUp && pacedEditable(frame);
    // In a paced plan only the core is held fixed, so the money in the other picks counts as free
    // in atHand. The second planWith call below refills the rest around the core and the new
    // skins.
    const QList<BudgetPick> base = paced ? pacedCore(state.plan.picks, coverOf(frame)) : state.plan.picks;
    // Goes negative when the budget was lowered below what the kept picks cost. addQueryOf then
    // takes no price limit from it, and the refusal text shows it as 0.
    const qint64 atHand = budget - outlayOf(base);

    DealQuery query;
    std::optional<SkinMatch> match;
    qint64 limit = 500;
    if (topUp) {
        query = frame.listQuery();
        limit = frame.rowsLimit();
    } else {
        auto [q, m] = addQueryOf(op.w, frame, cache->live(), atHand);
        query = q;
        match = m;
    }
    const QList<BuyRecommendation> rows = co_await cache->rows(query, false, limit);

    const std::optional<QString> kind = topUp ? std::nullopt : kindNamed(op.w);
    // Holds its own copies, prev included. It judges the rows offered to the plan and later the
    // refusal's candidates, so both follow the same rules.
    const PlanRowTest fits = [query, match, kind, topUp, prev](const BuyRecommendation& row) {
        const QString& name = row.marketHashName;
        if (!query.keeps(name)) return false;
        if (match) {
            if (!name.contains(match->base())) return false;
            if (match->wear && !name.contains(u'(' + *match->wear + u')')) return false;
            // The two sides must be equal: a plain ask does not take the StatTrak version, and a
            // StatTrak ask does not take the plain one.
            if (name.contains(u"StatTrak"_s) != match->statTrak) return false;
        }
        // Knife and gloves skip this test because addQueryOf already sets them as the query's
        // kind. A knife asked for by name comes back from kindNamed as its own words and is tested
        // here.
        if (kind && *kind != u"knife"_s && *kind != u"gloves"_s && !nameIsKind(name, *kind)) return false;
        if (prev.setAsk && !setAllows(*prev.setAsk, name)) return false;
        if (topUp && !prev.restKeeps(row)) return false;
        return true;
    };

    PlanWithOptions named;
    named.fixed = base;
    named.keep = fits;
    // The limit counts the fixed picks too. With 4 in the base, op.n of 20 gives 4 + 15 = 19, and
    // no value gives 5. A top-up sets no limit.
    if (!topUp) named.maxPicks = int(base.size() + std::clamp<qint64>(op.n.value_or(1), 1, 15));
    BudgetPlan p = co_await planWith(frame, rows, cache, std::move(named));
    // Whatever follows the first base.size() picks is taken as new, so planWith must return the
    // fixed picks first.
    const QList<BudgetPick> added = p.picks.mid(base.size());

    // The first pass saw only rows for the asked skin; this one fixes its result and spends the
    // rest from the full list. added was taken before it, so the change line names the asked skins
    // and not the refill.
    if (paced && !added.isEmpty()) {
        const QList<BuyRecommendation> all = co_await cache->rows(frame.listQuery(), false, frame.rowsLimit());
        PlanWithOptions again;
        again.fixed = p.picks;
        p = co_await planWith(frame, all, cache, std::move(again));
    }
    const QString thing = topUp ? pickText(pet::kSkin) : thingWord(op.w);

    if (!added.isEmpty()) {
        PlanState s;
        PlanFrame::Changes c;
        // planReplaceEdit and planCopiesEdit hand this name to planTargets when they look for the
        // picks an edit means.
        c.touched = added.last().row.marketHashName;
        s.frame = frame.copyWith(c);
        s.plan = p.withWhy(std::nullopt, std::nullopt, std::nullopt, p.concentrated || state.plan.concentrated);
        s.changes.append((added.size() == 1 ? pickText(pet::kAddedOne) : pickText(pet::kAddedMany)) + picksSaid(added) +
                         u" — "_s + planMoney(outlayOf(added)));
        if (budgetLine) s.changes.append(*budgetLine);
        s.slots = setSlotsAdded(state.slots, added);
        co_return s;
    }

    // Nothing could be added. Picks and slots stay as they were, but a changed budget is kept in
    // both the frame and the plan. The rest of the method works out which reason to give.
    PlanState s;
    s.frame = frame;
    s.plan = state.plan.withWhy(state.plan.why, budget);
    s.slots = state.slots;
    s.refused = true;
    QList<BuyRecommendation> candidates = rows;
    // A price limit may have hidden dearer skins, so the query is read again without it. The fits
    // test does not bring the limit back, because query.keeps is given only the name.
    if (query.maxPrice) candidates += co_await cache->rows(widerOf(query), false, 500);
    const DealLinks links = cache->links();
    const QSet<QString> had = [&] {
        QSet<QString> n;
        for (const BudgetPick& pick : state.plan.picks) n.insert(pick.row.marketHashName);
        return n;
    }();
    QSet<QString> seen;
    // Each candidate with its unit pay, worked out once.
    QList<QPair<qint64, BuyRecommendation>> ok;
    for (const BuyRecommendation& row : candidates) {
        // The two row lists can overlap; the first row met for a name wins.
        if (seen.contains(row.marketHashName)) continue;
        seen.insert(row.marketHashName);
        if (!fits(row) || !frame.keeps(row) || !(planScore(row) > 0) || had.contains(row.marketHashName)) continue;
        const QList<DealBuy> buys = buyChoices(row, links);
        if (buys.isEmpty()) continue;
        ok.append({unitPayOf(buys), row});
    }
    std::stable_sort(ok.begin(), ok.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    if (ok.isEmpty()) {
        s.changes.append(topUp ? pickText(pet::kNothingToFill)
                               : pickText(pet::kNoneOfA) + genitiveOf(thing) + pickText(pet::kNoneOfB));
    } else {
        const BuyRecommendation& k = ok.first().second;
        const qint64 u = ok.first().first;
        // The cheapest candidate picks the reason. If it costs more than the money at hand, the
        // text says so and a step offers a larger budget; if the money is enough, the text names
        // the frame's cap.
        if (atHand < u) {
            s.changes.append(thing + pickText(pet::kNoRoomA) + planMoney(std::max<qint64>(atHand, 0)) +
                             pickText(pet::kNoRoomB) + planName(k.marketHashName) + pickText(pet::kFor) + planMoney(u));
            const qint64 need = planAdd(u, outlayOf(base));
            // Rounds up to the next 100,000 minor units, so the raised budget covers the need. A
            // need of 1,234,500 becomes 1,300,000, which the step's ask writes as 13000.
            const qint64 r = (need + 99'999) / 100'000 * 100'000;
            IntentStep raise;
            raise.label = pickText(pet::kRaiseLabel) + planMoney(r);
            raise.ask = topUp ? QString(pickText(pet::kFillAsk) + QString::number(r / 100))
                              : pickText(pet::kAddAsk) + op.w + pickText(pet::kAskBudget) + QString::number(r / 100);
            s.steps.append(raise);
        } else {
            s.changes.append(thing + pickText(pet::kOverCapA) + planName(k.marketHashName) + pickText(pet::kFor) +
                             planMoney(u) + pickText(pet::kOverCapB) + planMoney(frame.capMinor) +
                             pickText(pet::kOverCapC));
        }
    }
    if (budgetLine) s.changes.append(pickText(pet::kBudgetNow) + planMoney(budget));
    co_return s;
}

QCoro::Task<PlanState> planReplaceEdit(PlanState state, PlanOp op, std::shared_ptr<PlanCache> cache) {
    const PlanFrame& prev = state.frame;
    const QList<BudgetPick>& picks = state.plan.picks;
    const QList<int> targets = planTargets(op.t, picks, prev.touched);
    if (targets.isEmpty())
        co_return refusedState(state,
                               {pickText(pet::kNoneInPlan) + targetWords(op.t) + pickText(pet::kNothingToReplace)});
    QList<BudgetPick> old;
    for (int i : targets) old.append(picks.at(i));
    const bool paced = pacedEditable(prev);
    QList<BudgetPick> kept;
    {
        QList<BudgetPick> others;
        for (int i = 0; i < picks.size(); ++i) {
            if (!targets.contains(i)) others.append(picks.at(i));
        }
        // The replaced picks are taken out before pacedCore runs, so none of them can return as
        // part of the core.
        kept = paced ? pacedCore(others, coverOf(prev)) : others;
    }
    std::optional<qint64> beat;
    if (op.c) {
        // The cheapest of the replaced picks sets the bar, so a new skin has to cost less than
        // each of them.
        for (const BudgetPick& p : old) beat = beat ? std::min(*beat, pickPrice(p)) : pickPrice(p);
    }
    PlanFrame::Changes c;
    QStringList out = prev.namesOut;
    for (const BudgetPick& p : old) {
        // Names already out are not listed twice. Without this step the plan could choose the
        // replaced skin again, now or in the refill.
        if (!out.contains(p.row.marketHashName)) out.append(p.row.marketHashName);
    }
    c.namesOut = out;
    PlanFrame frame = prev.copyWith(c);

    QString words = op.w;
    // In a set, a replacement asked without words looks for the slot of the first replaced pick,
    // not for just any skin on the list.
    if (words.isEmpty() && prev.setAsk) words = setSlotWordsOf(old.first().row.marketHashName);
    DealQuery query;
    if (!words.isEmpty()) {
        query = addQueryOf(words, frame, cache->live(), frame.budget - outlayOf(kept), beat).first;
    } else {
        query = frame.listQuery();
        if (beat) {
            DealQuery q;
            q.words = query.words;
            q.kind = query.kind;
            q.minPrice = query.minPrice;
            q.sort = query.sort;
            q.count = query.count;
            q.label = query.label;
            q.venues = query.venues;
            // One minor unit below the bar keeps the limit strict: a bar of 12,500 gives 124.99.
            q.maxPrice = double(*beat - 1) / 100.0;
            query = q;
        }
    }
    const QList<BuyRecommendation> rows = co_await cache->rows(query, false, 500);
    const std::optional<QString> kind = words.isEmpty() ? std::nullopt : kindNamed(words);
    const PlanRowTest fits = [query, beat, kind, prev](const BuyRecommendation& row) {
        if (!query.keeps(row.marketHashName)) return false;
        if (beat && row.unitCostMinor.value_or(1'073'741'824) >= *beat) return false;
        if (kind && *kind != u"knife"_s && *kind != u"gloves"_s && !nameIsKind(row.marketHashName, *kind)) return false;
        if (prev.setAsk && !setAllows(*prev.setAsk, row.marketHashName)) return false;
        return true;
    };
    PlanWithOptions named;
    named.fixed = kept;
    named.keep = fits;
    // Allows at most as many new picks as were replaced; fewer may come back.
    named.maxPicks = int(kept.size() + old.size());
    const BudgetPlan q = co_await planWith(frame, rows, cache, std::move(named));
    const QList<BudgetPick> fresh = q.picks.mid(kept.size());
    if (fresh.isEmpty()) {
        // The refusal is built from the untouched state, so the names added to namesOut are not
        // kept.
        co_return refusedState(state,
                               {pickText(pet::kNoSwapHead) + (beat ? pickText(pet::kNoSwapCheaper) : QString()) +
                                pickText(pet::kNoSwapFor) + pickNames(old).join(u", "_s) + pickText(pet::kNoSwapTail) +
                                (old.size() == 1 ? pickText(pet::kKeptIt) : pickText(pet::kKeptThem))});
    }
    // The new picks go where the first target stood. pacedCore may have shortened kept, so the
    // index is clamped: target 3 with 2 picks kept becomes 2, the end of the list.
    const qsizetype k = std::clamp<qsizetype>(targets.first(), 0, kept.size());
    QList<BudgetPick> placed = kept.mid(0, k) + fresh + kept.mid(k);
    PlanState s;
    // A paced plan is filled again around the placed picks. Otherwise q already holds the right
    // picks and only their order is changed to placed.
    if (paced) {
        const QList<BuyRecommendation> all = co_await cache->rows(frame.listQuery(), false, frame.rowsLimit());
        PlanWithOptions again;
        again.fixed = placed;
        s.plan = co_await planWith(frame, all, cache, std::move(again));
    } else {
        s.plan = q.withWhy(std::nullopt, std::nullopt, placed, q.concentrated || state.plan.concentrated);
    }
    PlanFrame::Changes touched;
    touched.touched = fresh.last().row.marketHashName;
    s.frame = frame.copyWith(touched);
    s.changes = {pickNames(old).join(u", "_s) + u" → "_s + picksSaid(fresh)};
    QSet<QString> replaced;
    for (const BudgetPick& p : old) replaced.insert(p.row.marketHashName);
    s.slots = setSlotsReplaced(state.slots, replaced, fresh);
    co_return s;
}

PlanState planCopiesEdit(const PlanState& state, const PlanOp& op) {
    const qint64 n = op.n.value_or(1);
    const bool each = op.t && op.t->a;
    const QList<BudgetPick>& picks = state.plan.picks;
    std::optional<PlanTarget> target = op.t;
    if (!target) {
        PlanTarget t;
        t.t = true;
        target = t;
    }
    QList<int> targets = planTargets(target, picks, state.frame.touched);
    // When nothing was matched and the edit named no particular pick, the first pick in the plan
    // is used.
    if (targets.isEmpty() && (!op.t || op.t->t) && !picks.isEmpty()) targets = {0};
    if (targets.isEmpty()) return refusedState(state, {pickText(pet::kNoneInPlan) + targetWords(op.t)});

    // This is one purse for all targets: each changed pick adds to it or takes from it, so the
    // order of the targets decides who gets the money first.
    qint64 free = state.frame.budget - state.plan.spentMinor();
    QList<BudgetPick> next = picks;
    QStringList lines;
    const qint64 oldTotal = state.plan.copies();
    for (int index : targets) {
        const BudgetPick& p = picks.at(index);
        const qint64 c = p.copies;
        // A negative n is a step down from the present count and never goes below 1: 3 copies with
        // -1 gives 2, with -5 gives 1. Otherwise n is the new count itself, capped at kAllCopies.
        const qint64 wanted = n < 0 ? std::clamp<qint64>(c + n, 1, std::max<qint64>(c, 1)) : std::min<qint64>(n, kAllCopies);
        const QList<PlanCopy> candidates = planCopies(p.buys, wanted, state.frame.capMinor);
        qint64 taken = 0;
        qint64 run = 0;
        for (const PlanCopy& copy : candidates) {
            if (taken >= wanted) break;
            // Only copies beyond the present count are checked against the free money. With 2
            // copies for 10,000 and 6,000 free, a third at 5,500 fits, and a fourth at 5,600 would
            // need 11,100 more and stops the loop.
            if (taken >= c && planAdd(run, copy.outlayMinor) - p.outlayMinor > free) break;
            run = planAdd(run, copy.outlayMinor);
            ++taken;
        }
        const QString name = planName(p.row.marketHashName);
        if (taken > 0 && taken != c) {
            const BudgetPick cut = cutPick(p, taken, candidates);
            free += p.outlayMinor - cut.outlayMinor;
            next[index] = cut;
            if (!each) {
                lines.append(name + u": "_s + countPhrase(taken) + pickText(pet::kInsteadOf) + QString::number(c) +
                             (taken < wanted ? pickText(pet::kNoMoreNote) : QString()));
            }
        } else if (!each) {
            if (taken == c) {
                lines.append(name + u": "_s + countPhrase(c) + u" — "_s +
                             (c < wanted ? pickText(pet::kNoMore) : pickText(pet::kAsBefore)));
            } else {
                lines.append(name + pickText(pet::kNoCopiesWithin));
            }
        }
    }
    PlanState s;
    s.plan = state.plan.withWhy(std::nullopt, std::nullopt, next);
    const qint64 newTotal = s.plan.copies();
    if (each) {
        lines = {
            n == 1 ? QString(pickText(pet::kEachOne) + QString::number(oldTotal) + u" → "_s + QString::number(newTotal))
                   : pickText(pet::kEachA) + QString::number(n) + pickText(pet::kEachB) + QString::number(oldTotal) +
                         u" → "_s + QString::number(newTotal)};
    }
    PlanFrame::Changes c;
    // The count is cut to 1,000,000 before the cast to int. Once copiesEach is set, pacedEditable
    // turns false, so later edits keep all picks instead of only a core.
    if (each && n > 0) c.copiesEach = int(std::min<qint64>(n, 1'000'000));
    else c.touched = picks.at(targets.last()).row.marketHashName;
    s.frame = state.frame.copyWith(c);
    s.changes = lines;
    const qint64 left = s.plan.budget - s.plan.spentMinor();
    // Topping up is offered only after copies were cut and more than 3% of the budget is left:
    // over 30,000 from a budget of 1,000,000.
    if (double(left) > 0.03 * double(state.frame.budget) && newTotal < oldTotal) s.steps = {topUpStep(left)};
    s.refused = !each && newTotal == oldTotal;
    s.slots = state.slots;
    return s;
}

}  // namespace quandrel
