/*
 * Builds a plan by walking the parts of frame.mix in order, with picks growing from one part to
 * the next. A part asks the cache for rows matching partQuery, then planWith adds to the picks
 * already fixed, so earlier parts are never redone. When a part falls short, the same rows are
 * searched for the cheapest usable item, which is either added after all or named in a note. At
 * the end the remaining budget goes to the ordinary list if mix.rest is set; otherwise a
 * noticeable remainder becomes a top-up step.
 */
#include "shell/answers/plans/plan_mixed.h"

#include <QSet>
#include <algorithm>
#include <cmath>

#include "l10n/plan_edit_texts.h"
#include "shell/answers/plans/plan_build.h"
#include "shell/answers/plans/plan_ops.h"
#include "utils/money_text.h"

namespace quandrel {

namespace {

using namespace Qt::StringLiterals;
namespace pet = planEditTexts;

QString mixedText(const char* text) { return QString::fromUtf8(text); }

QString mixRoubles(qint64 minor) { return moneyText(minor, u"RUB"_s); }

// Rounds to a whole percent, so 0.333 is shown as "33%".
QString percentOf(double share) { return QString::number(std::llround(share * 100)) + u"%"_s; }

}  // namespace

// A knife type or weapon has no plain kind here, so its own search words go through parseDeal. An
// agent part gets neither words nor a kind: its query stays broad, and nameIsKind does the
// narrowing in mixPlan.
DealQuery partQuery(const PlanPart& part, const PlanFrame& frame) {
    QString words = part.kind;
    if (part.kind == u"knife"_s) words = mixedText(pet::kKnives);
    else if (part.kind == u"gloves"_s) words = mixedText(pet::kGloves);
    else if (part.kind == u"sticker"_s) words = mixedText(pet::kStickers);
    else if (part.kind == u"case"_s) words = mixedText(pet::kCases);
    else if (part.kind == u"agent"_s) words.clear();
    DealQuery q;
    if (!words.isEmpty()) q.words = parseDeal(words).words;
    if (part.kind == u"knife"_s || part.kind == u"gloves"_s || part.kind == u"case"_s) q.kind = part.kind;
    q.minPrice = frame.query.minPrice;
    // The cap is held in minor units and the query takes major ones: 150000 becomes 1500.0.
    // Without a stated cap the query has no upper price.
    if (frame.capSaid) q.maxPrice = double(frame.capMinor) / 100.0;
    q.sort = u"best"_s;
    q.count = 8;
    q.venues = frame.venues;
    return q;
}

QCoro::Task<PlanState> mixPlan(PlanFrame frame, std::shared_ptr<PlanCache> cache, QString echo, bool fresh) {
    const qint64 B = frame.budget;
    // The mix is read without a test, so callers must pass a frame whose mix is set.
    const PlanMix mix = *frame.mix;
    QStringList notes;
    if (!echo.isEmpty()) notes.append(echo);
    QList<BudgetPick> picks;
    for (const PlanPart& part : mix.parts) {
        // Picks from index L on belong to this part. This relies on planWith returning the fixed
        // picks first.
        const qsizetype L = picks.size();
        const QList<BuyRecommendation> rows = co_await cache->rows(partQuery(part, frame), fresh, 500);
        QSet<QString> taken;
        for (const BudgetPick& p : picks) taken.insert(p.row.marketHashName);
        const QString kind = part.kind;
        // Skins picked by earlier parts are excluded, so overlapping parts, such as knives and one
        // knife type, cannot choose the same skin twice. The captures are copies and stay valid
        // across the awaits below.
        const PlanRowTest isKind = [kind, taken](const BuyRecommendation& r) {
            return nameIsKind(r.marketHashName, kind) && !taken.contains(r.marketHashName);
        };
        // A share is taken from the whole budget, not from what is left: 0.5 of 30001 gives 15000.
        // A counted part may use everything not yet spent.
        const qint64 m = part.share ? qint64(std::floor(*part.share * double(B))) : B - outlayOf(picks);
        if (m > 0) {
            PlanFrame pf = frame;
            // The fixed picks count against the budget, so their outlay is added back to leave m
            // for this part. With no stated cap, one item may take all of m.
            pf.budget = planAdd(m, outlayOf(picks));
            pf.capMinor = frame.capSaid ? frame.capMinor : m;
            // With a count asked for, one copy per skin makes the number of picks equal the number
            // of items.
            if (part.countTo) pf.copiesEach = 1;
            std::optional<int> e = part.countTo;
            // When a range is followed by "rest", planning starts at the lower end so that the
            // rest keeps some money. "2-3" first aims for 2.
            if (mix.rest && !part.share && part.countFrom && part.countTo && *part.countFrom < *part.countTo) e = part.countFrom;
            PlanWithOptions named;
            named.fixed = picks;
            named.keep = isKind;
            named.fill = false;
            if (e) named.maxPicks = int(L) + *e;
            BudgetPlan p = co_await planWith(pf, rows, cache, std::move(named));
            // The upper end of the range is tried only while the spending is below 75% of the
            // budget. With a budget of 100000 and 60000 spent on two knives, t is 75000, so
            // without a stated cap a third may cost up to 15000.
            if (e && part.countTo && *e < *part.countTo && p.picks.size() - L >= *e) {
                const qint64 t = qint64(std::floor(double(B) * 0.75));
                if (p.spentMinor() < t) {
                    PlanFrame grow = pf;
                    grow.budget = t;
                    grow.capMinor = frame.capSaid ? frame.capMinor : t - p.spentMinor();
                    PlanWithOptions more;
                    more.fixed = p.picks;
                    more.keep = isKind;
                    more.fill = false;
                    more.maxPicks = int(L) + *part.countTo;
                    p = co_await planWith(grow, rows, cache, std::move(more));
                }
            }
            picks = p.picks;
        }
        // Copies are counted, not picks. A share is met by a single copy, a count by its lower
        // end, or by its upper end when that is the only one given.
        qint64 c = 0;
        for (qsizetype i = L; i < picks.size(); ++i) c += picks.at(i).copies;
        const qint64 needed = part.share ? 1 : part.countFrom.value_or(part.countTo.value_or(1));
        const bool addedSome = picks.size() > L;
        if (addedSome && c >= needed) continue;

        const DealLinks links = cache->links();
        QList<QPair<qint64, BuyRecommendation>> candidates;
        QSet<QString> had;
        for (const BudgetPick& p : picks) had.insert(p.row.marketHashName);
        // Candidates pass the frame's own filter, have a positive score and can be bought
        // somewhere, so a note never names an item that the plan would have no way to buy.
        for (const BuyRecommendation& r : rows) {
            if (!nameIsKind(r.marketHashName, kind) || had.contains(r.marketHashName) || !frame.keeps(r)) continue;
            if (!(planScore(r) > 0)) continue;
            const QList<DealBuy> buys = buyChoices(r, links);
            if (buys.isEmpty()) continue;
            candidates.append({unitPayOf(buys), r});
        }
        std::stable_sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        const QString P = kindPlural(part);
        if (candidates.isEmpty()) {
            notes.append(
                addedSome ? QString(mixedText(pet::kMixMoreA) + P + mixedText(pet::kMixMoreB) + countPhrase(c) + u"."_s)
                          : mixedText(pet::kMixNoneA) + P + mixedText(pet::kMixNoneB));
            continue;
        }
        const BuyRecommendation k = candidates.first().second;
        const qint64 u = candidates.first().first;
        const qint64 S = outlayOf(picks);
        // An empty share may be overrun up to twice its size if the whole budget still covers the
        // item. For 20% of 100000, m is 20000, so a knife at 35000 is let in and the note says
        // 35%.
        if (!addedSome && part.share && u <= 2 * m && B - S >= u) {
            PlanFrame one = frame;
            one.budget = planAdd(u, S);
            one.capMinor = buyChoices(k, links).first().costMinor;
            one.copiesEach = 1;
            const QString only = k.marketHashName;
            PlanWithOptions named;
            named.fixed = picks;
            named.keep = [only](const BuyRecommendation& r) { return r.marketHashName == only; };
            named.maxPicks = int(picks.size()) + 1;
            named.fill = false;
            const BudgetPlan p = co_await planWith(one, rows, cache, std::move(named));
            // planWith may still decline the item; then picks stay as they were and one of the
            // notes below explains the gap.
            if (p.picks.size() > picks.size()) {
                picks = p.picks;
                notes.append(mixedText(pet::kMixIn) + percentOf(*part.share) + u" ("_s + mixRoubles(m) +
                             mixedText(pet::kMixCheapestA) + P + mixedText(pet::kMixCheapestB) +
                             planName(k.marketHashName) + mixedText(pet::kFor) + mixRoubles(u) + u" — "_s +
                             QString::number(std::llround(double(u) / double(B) * 100)) + u"%"_s +
                             mixedText(pet::kMixOfBudget));
                continue;
            }
        }
        if (addedSome) {
            notes.append(mixedText(pet::kMixInBudget) +
                         (c == 1 ? mixedText(pet::kEnteredOne) : mixedText(pet::kEnteredMany)) + u' ' + countPhrase(c) +
                         mixedText(pet::kOf) + partCountWords(part) + mixedText(pet::kMixNextA) +
                         planName(k.marketHashName) + mixedText(pet::kFor) + mixRoubles(u) + mixedText(pet::kMixNextB));
        } else if (!part.share) {
            notes.append(mixedText(pet::kMixNoFitA) + P + mixedText(pet::kMixNoFitB) + planName(k.marketHashName) +
                         mixedText(pet::kFor) + mixRoubles(u) + u"."_s);
        } else {
            notes.append(mixedText(pet::kMixIn) + percentOf(*part.share) + mixedText(pet::kMixShareA) + mixRoubles(m) +
                         mixedText(pet::kMixShareB) + P + mixedText(pet::kMixShareC) + planName(k.marketHashName) +
                         mixedText(pet::kFor) + mixRoubles(u) + u"."_s);
        }
    }
    PlanState state;
    // The frame is stored as it came in, so the narrowed budgets and caps of single parts do not
    // leak into later edits.
    state.frame = frame;
    if (mix.rest) {
        const QList<BuyRecommendation> rows = co_await cache->rows(frame.listQuery(), fresh, frame.rowsLimit());
        const PlanFrame rest = frame;
        PlanWithOptions named;
        // The parts' picks stay fixed under the full budget, and restKeeps decides what may join
        // them.
        named.fixed = picks;
        named.keep = [rest](const BuyRecommendation& r) { return rest.restKeeps(r); };
        state.plan = co_await planWith(frame, rows, cache, std::move(named));
    } else {
        BudgetPlan plan;
        plan.budget = B;
        plan.picks = picks;
        plan.currency = picks.isEmpty() ? u"RUB"_s : rowCurrency(picks.first().row);
        const qint64 left = B - outlayOf(picks);
        // Only a remainder of at least 3% is worth mentioning: 3000 of 100000 gives a reason and a
        // top-up step, 2999 gives neither. An empty plan gets neither, since its notes already
        // tell why.
        if (double(left) >= 0.03 * double(B) && !picks.isEmpty()) {
            QStringList parts;
            for (const PlanPart& part : mix.parts) parts.append(partCountWords(part));
            plan.why = mixedText(pet::kMixRestA) + planMoney(left) + mixedText(pet::kMixRestB) +
                       parts.join(mixedText(pet::kAnd)) + mixedText(pet::kMixRestC);
            IntentStep step = topUpStep(left);
            step.label += mixedText(pet::kMixRestLabel);
            state.steps = {step};
        }
        state.plan = plan;
    }
    state.notes = notes;
    co_return state;
}

}  // namespace quandrel
