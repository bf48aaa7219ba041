/*
 * Turns a set request into a plan: the ask's layout gives the slots, deal searches bring rows for
 * each slot key, and pickSet settles at most one skin per slot. buildSetPlan drives this and
 * gathers rows, rarities, collections and links into one SetPickInputs first, since pickSet
 * fetches nothing itself. It picks twice, because links fetched for the first picks can change
 * what a copy costs. The fetch helpers turn a failure into empty or already held data, so a lost
 * lookup does not end the build. The functions after it edit the slot list of a finished set and
 * do no searching.
 */
#include "shell/answers/plans/set_builder.h"

#include <QPointer>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <vector>

#include "shell/answers/plans/budget_planner.h"
#include "shell/answers/plans/plan_cache.h"
#include "shell/answers/plans/plan_copies.h"
#include "shell/live/shell_live.h"

namespace quandrel {

using namespace Qt::StringLiterals;

namespace {

// Reasons an empty slot can show. pickSet chooses among the four; the slot edits further down
// write kSetAsked and no other.
const QString kSetOverBudget = u"не влез в бюджет"_s;
const QString kSetAsked = u"убран по просьбе"_s;
const QString kSetNoneInTheme = u"нет выгодной покупки в теме"_s;
const QString kSetNoneNow = u"сейчас нет выгодной покупки"_s;

// The kind a set leaves out; an agent is told by its faction.
bool setKindLeftOut(const QString& name, const QString& kind) {
    if (kind == u"agent"_s) return agentSideOf(name).has_value();
    return nameIsKind(name, kind);
}

// Lets pickSet report a gear slot emptied by its left-out kind as a request and not as a lack of
// offers. A weapon slot has no kind and gives false.
bool gearSlotLeftOut(const SetSlot& slot, const QStringList& kindsOut) {
    return slot.kind && (*slot.kind == u"knife"_s || *slot.kind == u"gloves"_s || *slot.kind == u"agent"_s) &&
           kindsOut.contains(*slot.kind);
}

// A theme with the colour alone makes themeAllows test nothing else; the rest of the asked theme
// was applied when the candidates were gathered.
SetTheme setColourAlone(const QString& key) {
    SetTheme t;
    t.colour = key;
    return t;
}

// Working state of one slot, kept at the slot's own index. Candidates stay in the order of the
// rows, and cursor moves forward only, so a passed candidate is not tried again. As cursor and
// picked are positions in the list, the list must be narrowed before the first pick.
struct SetSlotWork final {
    QList<BudgetPick> candidates;
    qsizetype cursor = 0;
    std::optional<qsizetype> picked;  // index into candidates
    bool overBudget = false;
};

qint64 setOutlaySum(const QList<SetSlotWork>& work) {
    qint64 sum = 0;
    for (const SetSlotWork& w : work) {
        if (w.picked) sum = planAdd(sum, w.candidates[*w.picked].outlayMinor);
    }
    return sum;
}

// The rows of a search that could not be fetched are none; the build goes on.
QCoro::Task<QList<BuyRecommendation>> setSearchRows(std::shared_ptr<PlanCache> cache, DealQuery query) {
    try {
        // Awaited inside the try, so an error that arrives with the result is caught here too and
        // does not reach the batch loop of buildSetPlan.
        co_return co_await cache->rows(std::move(query), false, 40, false);
    } catch (...) {
        co_return QList<BuyRecommendation>{};
    }
}

// Keyed by base name, so the wears and StatTrak versions of a skin share an entry. An empty map
// makes themeAllows skip the collection test.
QCoro::Task<SetCollections> setCollectionsOf(std::shared_ptr<PlanCache> cache) {
    SetCollections out;
    ShellLive* live = cache->live();
    if (!live) co_return out;
    try {
        const SkinOriginMap origins = co_await live->skinOrigins();
        for (const auto& [name, origin] : origins.entries()) out.insert(setBaseName(name), origin.collections);
    } catch (...) {
        // Entries already copied are thrown away: with a half-filled map themeAllows would refuse
        // the names it lacks.
        out.clear();
    }
    co_return out;
}

QCoro::Task<DealLinks> setLinksOf(std::shared_ptr<PlanCache> cache, QStringList names) {
    try {
        co_return co_await cache->linksFor(std::move(names));
    } catch (...) {
        co_return cache->links();
    }
}

QCoro::Task<SetRarities> setRaritiesOf(std::shared_ptr<PlanCache> cache) {
    try {
        co_return co_await cache->rarities();
    } catch (...) {
        // With an empty table themeAllows skips the rarity test instead of refusing the names it
        // cannot find.
        co_return SetRarities{};
    }
}

}  // namespace

std::optional<BudgetPick> setPickOf(const BuyRecommendation& row, const DealLinks& links, const QStringList& venues) {
    const double score = planScore(row);
    // The negated form also refuses a score that is not a number.
    if (!(score > 0)) return std::nullopt;
    QList<DealBuy> buys = buyChoices(row, links);
    if (!venues.isEmpty()) buys.removeIf([&](const DealBuy& b) { return !venues.contains(b.venue); });
    if (buys.isEmpty()) return std::nullopt;
    const QList<PlanCopy> planned = planCopies(buys, 1);
    if (planned.isEmpty()) return std::nullopt;
    // A copy that costs nothing or less is a broken price, not a bargain.
    if (planned.front().outlayMinor <= 0) return std::nullopt;
    BudgetPick pick;
    pick.row = row;
    pick.copies = 1;
    pick.buys = std::move(buys);
    pick.planned = planned.mid(0, 1);
    pick.outlayMinor = planned.front().outlayMinor;
    // buys was moved into the pick, so its first choice has to be read from there.
    pick.expectedMinor = expectedOf(pick.planned, pick.buys.front().payMinor(), score);
    return pick;
}

// The order of the stages matters: gather allowed candidates, narrow them to a common colour and
// collection, give each slot its first unused one, step down to the budget, then write out the
// slots. Narrowing after a pick would leave indices into the old lists.
SetPicking pickSet(const SetAsk& ask, const QList<SetSlot>& slots, const SetPickInputs& in) {
    QList<SetSlotWork> work(slots.size());
    for (qsizetype i = 0; i < slots.size(); ++i) {
        const SetSlot& slot = slots[i];
        if (slot.dropped) continue;
        const QList<BuyRecommendation> rows = in.rows.value(slot.key);
        work[i].candidates.reserve(rows.size());
        for (const BuyRecommendation& row : rows) {
            const QString& name = row.marketHashName;
            // A set is priced in roubles; a row in another currency cannot join its sums.
            if (rowCurrency(row) != u"RUB"_s) continue;
            // Searches go by words and may return another weapon or side, so the name itself
            // decides.
            if (!fillsSlot(slot, name, ask.sides) || in.namesOut.contains(name)) continue;
            if (std::any_of(in.kindsOut.cbegin(), in.kindsOut.cend(), [&](const QString& k) { return setKindLeftOut(name, k); }))
                continue;
            if (!themeAllows(ask.theme, name, in.rarities, in.collections)) continue;
            if (std::optional<BudgetPick> pick = setPickOf(row, in.links, in.venues)) work[i].candidates.append(std::move(*pick));
        }
    }

    SetPicking out;
    // When no colour is named, the one that can fill the most slots wins, then the larger expected
    // sum, then the colour listed first. Blue with 5 slots and 900 loses to red with 5 and 1200,
    // and both lose to green with 6 and 300.
    if (ask.theme.oneColour && !ask.theme.colour) {
        std::optional<QString> best;
        qint64 bestCount = 0;
        qint64 bestSum = 0;
        for (const SetColour& c : setColours()) {
            const SetTheme alone = setColourAlone(c.key);
            qint64 count = 0;
            qint64 sum = 0;
            for (qsizetype i = 0; i < slots.size(); ++i) {
                // Agents pass any theme, so counting them would credit every colour alike, even
                // one without a single matching skin.
                if (slots[i].kind == u"agent"_s) continue;
                for (const BudgetPick& p : work[i].candidates) {
                    if (!themeAllows(alone, p.row.marketHashName)) continue;
                    ++count;
                    sum = planAdd(sum, p.expectedMinor);
                    break;
                }
            }
            if (count > 0 && (!best || count > bestCount || (count == bestCount && sum > bestSum))) {
                best = c.key;
                bestCount = count;
                bestSum = sum;
            }
        }
        // If no colour matches anything, the candidates stay as they are and the set is picked
        // without a common colour.
        if (best) {
            out.colour = best;
            const SetTheme alone = setColourAlone(*best);
            for (qsizetype i = 0; i < slots.size(); ++i) {
                if (slots[i].kind == u"agent"_s) continue;
                QList<BudgetPick> kept;
                for (const BudgetPick& p : work[i].candidates) {
                    if (themeAllows(alone, p.row.marketHashName)) kept.append(p);
                }
                work[i].candidates = kept;
            }
        }
    }

    // Settled like the colour, on candidates the colour has already narrowed. Slots with a kind
    // are passed over; the Zeus slot has none and takes part.
    if (ask.theme.oneCollection && !ask.theme.collection) {
        QStringList met;  // in the order first met
        QHash<QString, qint64> counts;
        QHash<QString, qint64> sums;
        for (qsizetype i = 0; i < slots.size(); ++i) {
            if (slots[i].kind) continue;
            QSet<QString> inSlot;
            for (const BudgetPick& p : work[i].candidates) {
                for (const QString& c : in.collections.value(setBaseName(p.row.marketHashName))) {
                    // A slot counts once per collection: three AK-47 candidates from the same one
                    // add 1 to its count and the expected sum of the first.
                    if (inSlot.contains(c)) continue;
                    inSlot.insert(c);
                    if (!met.contains(c)) met.append(c);
                    counts[c] += 1;
                    sums[c] = planAdd(sums.value(c), p.expectedMinor);
                }
            }
        }
        std::optional<QString> best;
        // Walks the list and not the hash, whose order is not fixed, so a full tie goes to the
        // collection met first.
        for (const QString& c : met) {
            if (!best || counts[c] > counts[*best] || (counts[c] == counts[*best] && sums[c] > sums[*best])) best = c;
        }
        if (best) {
            out.collection = best;
            for (qsizetype i = 0; i < slots.size(); ++i) {
                if (slots[i].kind) continue;
                QList<BudgetPick> kept;
                for (const BudgetPick& p : work[i].candidates) {
                    if (in.collections.value(setBaseName(p.row.marketHashName)).contains(*best)) kept.append(p);
                }
                work[i].candidates = kept;
            }
        }
    }

    // Slots choose in layout order, so an earlier slot has first claim on a name. Names include
    // the wear, so the same finish in another wear is a different name.
    QSet<QString> used;
    for (SetSlotWork& w : work) {
        while (w.cursor < w.candidates.size() && used.contains(w.candidates[w.cursor].row.marketHashName)) ++w.cursor;
        if (w.cursor < w.candidates.size()) {
            w.picked = w.cursor;
            used.insert(w.candidates[w.cursor].row.marketHashName);
        }
    }

    // Each step moves the dearest pick to a cheaper candidate or empties its slot. With a budget
    // of 10000, picks of 6000, 3000 and 2500 make 11500; if the first slot's later candidates cost
    // 6500 and 4000, it takes the 4000 one, and the new sum of 9500 ends the loop.
    if (ask.budgetMinor) {
        for (int step = 0; step < kSetBudgetSteps && setOutlaySum(work) > *ask.budgetMinor; ++step) {
            qsizetype dearest = -1;
            for (qsizetype i = 0; i < work.size(); ++i) {
                if (!work[i].picked) continue;
                if (dearest < 0 || work[i].candidates[*work[i].picked].outlayMinor >
                                       work[dearest].candidates[*work[dearest].picked].outlayMinor)
                    dearest = i;
            }
            // With nothing picked the sum is 0, which exceeds only a negative budget.
            if (dearest < 0) break;
            SetSlotWork& w = work[dearest];
            const BudgetPick& was = w.candidates[*w.picked];
            // Released so that another slot can move to this name in a later step.
            used.remove(was.row.marketHashName);
            const qint64 wasOutlay = was.outlayMinor;
            std::optional<qsizetype> next;
            // Candidates are not sorted by outlay, so dearer ones can come in between; they are
            // skipped for good.
            for (qsizetype j = w.cursor + 1; j < w.candidates.size(); ++j) {
                const BudgetPick& c = w.candidates[j];
                if (c.outlayMinor < wasOutlay && !used.contains(c.row.marketHashName)) {
                    next = j;
                    break;
                }
            }
            if (next) {
                w.picked = next;
                w.cursor = *next;
                used.insert(w.candidates[*next].row.marketHashName);
            } else {
                w.picked.reset();
                w.overBudget = true;
            }
        }
    }

    for (qsizetype i = 0; i < slots.size(); ++i) {
        const SetSlot& slot = slots[i];
        const SetSlotWork& w = work[i];
        SetSlotPick sp{slot, std::nullopt, std::nullopt};
        if (w.picked) {
            const BudgetPick& p = w.candidates[*w.picked];
            sp.name = p.row.marketHashName;
            out.picks.append(p);
        } else if (w.overBudget) {
            sp.reason = kSetOverBudget;
        } else if (slot.dropped || gearSlotLeftOut(slot, in.kindsOut)) {
            sp.reason = kSetAsked;
        } else {
            sp.reason = ask.theme.any() ? kSetNoneInTheme : kSetNoneNow;
        }
        out.slots.append(sp);
    }
    return out;
}

// Each string is a search of its own: the "m4" slot gives "M4A4" and "M4A1-S", each with "stattrak
// " in front for a StatTrak theme.
QStringList slotSearches(const SetSlot& slot, const SetAsk& ask) {
    if (slot.dropped) return {};
    if (const QStringList words = kindSearchWords(slot.kind); !words.isEmpty()) return words;
    // An agent has no weapon to search by, so words from faction names serve, for sides that both
    // the slot and the ask have. fillsSlot later checks the full faction.
    if (slot.kind == u"agent"_s) {
        QStringList out;
        if (slot.sides.contains(CsSide::ct) && ask.sides.contains(CsSide::ct))
            out += {u"SWAT"_s, u"FBI"_s, u"SEAL"_s, u"Gendarmerie"_s};
        if (slot.sides.contains(CsSide::t) && ask.sides.contains(CsSide::t))
            out += {u"Professionals"_s, u"Sabre"_s, u"Phoenix"_s, u"Elite Crew"_s, u"Guerrilla"_s};
        return out;
    }
    if (slot.kind) return {};
    QStringList out;
    for (const QString& w : slot.weapons) out.append(ask.theme.statTrak ? u"stattrak "_s + w : w);
    return out;
}

DealQuery setSlotQuery(const SetSlot& slot, std::optional<double> ceiling, const std::optional<QString>& search,
                       const QStringList& venues) {
    DealQuery q;
    static const QRegularExpression blanks(uR"~(\s+)~"_s);
    if (search) q.words = search->toLower().split(blanks, Qt::SkipEmptyParts);
    if (slot.kind == u"knife"_s || slot.kind == u"gloves"_s) q.kind = slot.kind;
    q.maxPrice = ceiling;
    q.sort = u"best"_s;
    q.count = 8;
    q.venues = venues;
    return q;
}

// The ask and the cache are taken by value, so the coroutine keeps them alive across its awaits. A
// given frame replaces the ask's venues and left-out kinds, and is the one source of left-out
// names.
QCoro::Task<SetPlan> buildSetPlan(SetAsk ask, std::shared_ptr<PlanCache> cache, std::optional<PlanFrame> within) {
    const QList<SetSlot> slots = ask.layout().slots;
    SetPickInputs in;
    in.venues = within ? within->venues : ask.venues;
    in.kindsOut = within ? within->kindsOut : ask.kindsOut;
    if (within) in.namesOut = within->namesOut;

    struct Search final {
        QString slotKey;
        DealQuery query;
    };
    QList<Search> searches;
    // One item may cost up to the whole budget: 1500000 minor units give a ceiling of 15000.0.
    const std::optional<double> ceiling =
        ask.budgetMinor ? std::optional<double>(static_cast<double>(*ask.budgetMinor) / 100.0) : std::nullopt;
    for (const SetSlot& slot : slots) {
        for (const QString& words : slotSearches(slot, ask))
            searches.append({slot.key, setSlotQuery(slot, ceiling, words, in.venues)});
    }
    QList<QList<BuyRecommendation>> found(searches.size());
    // QCoro tasks start when created, so up to three searches run at once and the next batch waits
    // for them. Seven searches go as 3, 3 and 1.
    for (qsizetype from = 0; from < searches.size(); from += 3) {
        std::vector<QCoro::Task<QList<BuyRecommendation>>> batch;
        for (qsizetype i = from; i < std::min<qsizetype>(from + 3, searches.size()); ++i)
            batch.push_back(setSearchRows(cache, searches[i].query));
        for (std::size_t k = 0; k < batch.size(); ++k) found[from + qsizetype(k)] = co_await std::move(batch[k]);
    }

    for (const SetSlot& slot : slots) {
        QList<BuyRecommendation> rows;
        QSet<QString> names;
        int count = 0;
        for (qsizetype i = 0; i < searches.size(); ++i) {
            if (searches[i].slotKey != slot.key) continue;
            ++count;
            for (const BuyRecommendation& r : found[i]) {
                if (names.contains(r.marketHashName)) continue;
                names.insert(r.marketHashName);
                rows.append(r);
            }
        }
        // Lists that are each best first are not so when laid end to end, and pickSet takes the
        // first usable row. The sort is stable, so equal scores keep search order; a single list
        // is left as it came.
        if (count > 1) {
            rows = stableSorted(rows, [](const BuyRecommendation& a, const BuyRecommendation& b) {
                return planScore(a) > planScore(b);
            });
        }
        in.rows.insert(slot.key, rows);
    }

    if (ask.theme.rarity) in.rarities = co_await setRaritiesOf(cache);
    if (ask.theme.collection || ask.theme.oneCollection) in.collections = co_await setCollectionsOf(cache);

    // The first pass uses links asked for without names, and its picks tell which names to ask
    // for. The whole pick is then repeated, since one changed price can shift the budget steps of
    // other slots.
    in.links = co_await setLinksOf(cache, {});
    const SetPicking first = pickSet(ask, slots, in);
    QStringList pickedNames;
    for (const BudgetPick& p : first.picks) pickedNames.append(p.row.marketHashName);
    in.links = co_await setLinksOf(cache, pickedNames);
    const SetPicking second = pickSet(ask, slots, in);

    // A colour or collection settled by pickSet is written into the ask that the frame carries, so
    // its readers find the choice itself.
    SetAsk settled = ask;
    if (second.colour) settled = ask.withTheme(ask.theme.withColour(*second.colour));
    else if (second.collection) settled = ask.withTheme(ask.theme.withCollection(*second.collection));

    SetPlan out;
    out.frame.request = ask.text;
    // Without a named budget the frame and the plan differ: picks of 1000, 2000 and 500 give the
    // frame kSetNoBudget and the plan below 3500.
    out.frame.budget = ask.budgetMinor.value_or(kSetNoBudget);
    out.frame.capMinor = out.frame.budget;
    out.frame.style = u"best"_s;
    out.frame.query = DealQuery{};
    out.frame.query.sort = u"best"_s;
    out.frame.query.count = 5;
    out.frame.venues = in.venues;
    out.frame.kindsOut = in.kindsOut;
    out.frame.namesOut = in.namesOut;
    out.frame.copiesEach = 1;
    out.frame.setAsk = settled;

    out.plan.picks = second.picks;
    qint64 spent = 0;
    for (const BudgetPick& p : second.picks) spent = planAdd(spent, p.outlayMinor);
    out.plan.budget = ask.budgetMinor.value_or(spent);
    out.plan.currency = second.picks.isEmpty() ? u"RUB"_s : rowCurrency(second.picks.front().row);
    out.slots = second.slots;
    co_return out;
}

// A pick goes to the first empty slot it fits, and changes nothing if there is none. Only the name
// is tested, so a slot emptied by request can be filled again.
QList<SetSlotPick> setSlotsAdded(const QList<SetSlotPick>& slots, const QList<BudgetPick>& added) {
    if (slots.isEmpty()) return slots;
    static const QList<CsSide> both = {CsSide::ct, CsSide::t};
    QList<SetSlotPick> out = slots;
    for (const BudgetPick& p : added) {
        for (SetSlotPick& sp : out) {
            if (sp.name || !fillsSlot(sp.slot, p.row.marketHashName, both)) continue;
            sp.name = p.row.marketHashName;
            sp.reason.reset();
            break;
        }
    }
    return out;
}

// Tries an exact fit first, then for a weapon slot another weapon of the same row, and otherwise
// empties the slot. The pool is a copy that shrinks, so one replacement cannot fill two slots.
QList<SetSlotPick> setSlotsReplaced(const QList<SetSlotPick>& slots, const QSet<QString>& replaced,
                                    const QList<BudgetPick>& replacements) {
    static const QList<CsSide> both = {CsSide::ct, CsSide::t};
    QList<BudgetPick> pool = replacements;
    QList<SetSlotPick> out = slots;
    for (SetSlotPick& sp : out) {
        if (!sp.name || !replaced.contains(*sp.name)) continue;
        auto same = std::find_if(pool.begin(), pool.end(),
                                 [&](const BudgetPick& p) { return fillsSlot(sp.slot, p.row.marketHashName, both); });
        if (same != pool.end()) {
            sp.name = same->row.marketHashName;
            sp.reason.reset();
            pool.erase(same);
            continue;
        }
        if (!sp.slot.kind) {
            auto sameRow = std::find_if(pool.begin(), pool.end(), [&](const BudgetPick& p) {
                const std::optional<QString> w = weaponOf(p.row.marketHashName);
                return w && weaponRowOf(*w) == sp.slot.row;
            });
            if (sameRow != pool.end()) {
                const QString weapon = *weaponOf(sameRow->row.marketHashName);
                // The slot itself becomes that of the new weapon but keeps its sides: an "ak" slot
                // given an AWP skin turns into "awp".
                sp.slot = setSlotOfWeapon(weapon, sp.slot.sides);
                sp.name = sameRow->row.marketHashName;
                sp.reason.reset();
                pool.erase(sameRow);
                continue;
            }
        }
        sp.name.reset();
        sp.reason = kSetAsked;
    }
    return out;
}

SetSlot setSlotOfWeapon(const QString& weapon, const QList<CsSide>& sides) {
    SetSlot slot;
    const QString key = weaponKeyOf(weapon);
    // This is the weapon's own key, "m4a4" and not the layout's "m4"; a weapon outside the table
    // is keyed by its lowered name.
    slot.key = key.isEmpty() ? weapon.toLower() : key;
    slot.label = weapon;
    slot.weapons = {weapon};
    slot.sides = sides;
    slot.row = weaponRowOf(weapon).value_or(SetRow::gear);
    return slot;
}

QString setSlotWordsOf(const QString& marketName) {
    if (nameIsKind(marketName, u"knife"_s)) return u"нож"_s;
    if (nameIsKind(marketName, u"gloves"_s)) return u"перчатки"_s;
    if (agentSideOf(marketName)) return u"агент"_s;
    if (const std::optional<QString> w = weaponOf(marketName)) return w->toLower();
    return {};
}

// The slot stays in the list, so the set keeps its shape. One that was already empty keeps its
// earlier reason.
QList<SetSlotPick> setSlotsWithout(const QList<SetSlotPick>& slots, const QSet<QString>& names) {
    QList<SetSlotPick> out = slots;
    for (SetSlotPick& sp : out) {
        if (!sp.name || !names.contains(*sp.name)) continue;
        sp.name.reset();
        sp.reason = kSetAsked;
    }
    return out;
}

}  // namespace quandrel
