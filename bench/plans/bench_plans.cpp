// The buying plans' cost: planBudget over 500 and 1,000 deal rows in four ways (best, cheap, the
// past-pace fill, stretch), the set picker for both sides over the slots' rows, and typed requests
// through the plan readers (budget, mix, copies cap, set, step task). Prints each figure's p50 beside
// its aim, and what each run planned so a plan that went empty shows.
#include <QElapsedTimer>
#include <QTest>
#include <algorithm>
#include <functional>
#include <vector>

#include "models/buy_recommendation.h"
#include "models/inventory_room.h"
#include "shell/answers/plans/budget_planner.h"
#include "shell/answers/plans/budget_readers.h"
#include "shell/answers/plans/plan_mix.h"
#include "shell/answers/plans/plan_records.h"
#include "shell/answers/plans/plan_set.h"
#include "shell/answers/plans/set_builder.h"
#include "shell/answers/plans/set_layout.h"
#include "shell/answers/plans/task_plan.h"
#include "utils/json.h"

using namespace quandrel;

namespace {

// Measures three separate stages of planning on made-up data, one test slot for each: filling a
// budget, picking a set, and reading typed requests. A seeded generator makes server-like JSON
// rows, which go through the same fromJson parsing and score order as real ones before a stage
// sees them. The slots share no state and can run alone. The times are medians of repeated calls
// after an untimed first one, printed beside their aims without being checked against them.
QString u8(const char* s) { return QString::fromUtf8(s); }

// Takes its own copy to sort, so the caller's order stays. The position is rounded to the nearest:
// nine times at p = 0.5 give 8 × 0.5 + 0.5 = 4.5, cut to index 4, the fifth smallest; fifty give
// index 25. The list must not be empty, since size() - 1 is unsigned and would wrap.
double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

// Prints only: aim is text, shown as it stands, and "-" marks a figure without one.
void report(const char* figure, double value, const char* unit, const char* aim) {
    qInfo("%-58s %10.3f %s   (aim %s)", figure, value, unit, aim);
}

// The p50 in milliseconds of `runs` calls.
double p50Ms(int runs, const std::function<void()>& work) {
    // Each call is timed on its own rather than the batch as a whole, so a single interrupted run
    // becomes an outlier that the median leaves out.
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    return percentile(times, 0.5);
}

// A small deterministic generator, so every run plans the same rows.
struct Lcg {
    // The sequence follows from this value alone. Each draw moves it on, so adding, removing or
    // reordering draws in the row makers changes all rows after that point, and with them the
    // figures.
    quint64 state;
    quint32 next() {
        // The unsigned product wraps modulo 2^64, which is part of the generator and not an
        // accident.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The upper bits are used because the low bits of such a generator repeat after short
        // periods. A shift by 33 leaves 31 bits.
        return quint32(state >> 33);
    }
    // Gives 0 to n - 1; n must be above zero.
    int below(int n) { return int(next() % quint32(n)); }
};

const char* const kWeapons[] = {"AK-47", "AWP", "M4A4", "M4A1-S", "Desert Eagle", "Glock-18", "USP-S", "P250",
                                "MAC-10", "MP9", "FAMAS", "Galil AR", "SG 553", "AUG", "SSG 08", "P90",
                                "UMP-45", "Nova", "XM1014", "MAG-7", "Five-SeveN", "CZ75-Auto", "Tec-9", "MP7"};
const char* const kFinishes[] = {"Redline", "Asiimov", "Vulcan", "Hyper Beast", "Neo-Noir", "Printstream", "Slate",
                                 "Bloodsport", "Fire Serpent", "Safari Mesh", "Boreal Forest", "Blue Laminate",
                                 "Case Hardened", "Crimson Web", "Fade", "Doppler", "Night", "Urban Masked",
                                 "Cyrex", "Point Disarray", "Phantom Disruptor", "Elite Build", "Wasteland Rebel"};
const char* const kWears[] = {"Factory New", "Minimal Wear", "Field-Tested", "Well-Worn", "Battle-Scarred"};
const char* const kVenues[] = {"lis-skins", "waxpeer", "tradeit", "avan", "aim-market"};

// One deal row as the server sends it: a price, an expected sale, pace, and two or three venues
// with ladders of copies.
Json benchRow(Lcg& g, const QString& name) {
    // 3,000 to 402,999 in minor units, that is about 30 to 4,030 ₽.
    const qint64 cost = 3'000 + qint64(g.below(400'000));
    const double percent = 2.0 + double(g.below(350)) / 10.0;
    // The profit percent plus a flat tenth of the cost. A cost of 100,000 at 12.5 % gives 100,000
    // + 12,500 + 10,000 = 122,500, while the net profit set below is the 12,500 alone. The percent
    // goes in as whole tenths to keep the money in integers.
    const qint64 sale = cost + cost * qint64(percent * 10) / 1000 + cost / 10;
    Json r = Json::object();
    r["marketHashName"] = fromQString(name);
    r["salesPerWeek"] = 1.0 + double(g.below(400)) / 10.0;
    r["salesSampleCount"] = 40;
    r["risingDemand"] = false;
    r["marketPriceUsd"] = double(cost) / 9000.0;
    r["currency"] = "RUB";
    r["unitCostMinor"] = cost;
    r["expectedSaleMinor"] = sale;
    r["saleTodayMinor"] = sale;
    r["lisSkinsNetProfitPercent"] = percent;
    r["netProfitMinor"] = cost * qint64(percent * 10) / 1000;
    r["buyVenue"] = "lis-skins";
    r["best"] = Json{{"kind", "arbitrage"}, {"score", percent * (1.0 + double(g.below(10)) / 10.0)}};
    // The draws inside the braces run from left to right by the language's rule for braced lists,
    // so these three values are the same with any compiler.
    r["velocity"] = Json{{"sellDays", 2 + g.below(40)}, {"queueCopies", g.below(4)}, {"clearShare", 0.6}};
    r["suggestedQuantity"] = Json{{"copies", 1 + g.below(12)}, {"why", "pace"}};
    r["paceCopies"] = 1 + g.below(12);
    r["beyondCopies"] = g.below(30);
    r["beyondDays"] = 20 + g.below(40);
    Json venues = Json::array();
    // Two or three venues.
    const int count = 2 + g.below(2);
    for (int v = 0; v < count; ++v) {
        // Each venue starts two points above the one before and adds 0 to 2 points: the first asks
        // 0 to 2 % over the cost, the second 2 to 4 %, the third 4 to 6 %. With a cost of 100,000
        // and a draw of 1, the second asks 103,000.
        const qint64 price = cost + cost * qint64(v * 2 + g.below(3)) / 100;
        Json ladder = Json::array();
        qint64 step = price;
        // The limit is drawn again at each check, which yields four to eight steps. Taking the
        // draw out of the condition would change the lengths and the rows that follow.
        for (int s = 0; s < 4 + g.below(5); ++s) {
            ladder.push_back(Json::array({step, 1 + g.below(20)}));
            // About 2 % dearer each time: 100,000 is followed by 102,001. The added 1 keeps the
            // ladder rising even where step / 50 rounds down to 0.
            step += 1 + step / 50;
        }
        Json o = Json::object();
        o["venue"] = kVenues[(v + g.below(5)) % 5];
        o["costMinor"] = price;
        o["netProfitMinor"] = sale - price;
        // One point less for each further venue, in line with its higher price.
        o["percent"] = percent - v;
        o["url"] = "https://venue.example/item/" + std::to_string(g.next());
        o["ladder"] = ladder;
        venues.push_back(o);
    }
    r["venues"] = venues;
    return r;
}

// Distinct names: weapon, finish and wear walked in turn, a number past the first round.
QString benchName(int i) {
    // Weapon and finish pairs are distinct for the first 24 × 23 = 552 rows; after that the number
    // of full rounds is added. Row 600 takes weapon 0, finish 25 % 23 = 2, wear 85 % 5 = 0 and
    // round 1: "AK-47 | Vulcan 1 (Factory New)". Names must not repeat, because the links are
    // looked up by name.
    constexpr int w = std::size(kWeapons), f = std::size(kFinishes), e = std::size(kWears);
    QString name = u8(kWeapons[i % w]) + u8(" | ") + u8(kFinishes[(i / w) % f]);
    if (i >= w * f) name += u8(" ") + QString::number(i / (w * f));
    return name + u8(" (") + u8(kWears[(i / 7) % e]) + u8(")");
}

// Rows best first, as the plan cache hands them on.
QList<BuyRecommendation> benchRows(int n) {
    // Seeded by the row count: 500 rows are the same in each run, but they are not the first half
    // of the 1,000.
    Lcg g{quint64(n) * 7919};
    QList<BuyRecommendation> rows;
    for (int i = 0; i < n; ++i) rows << BuyRecommendation::fromJson(benchRow(g, benchName(i)));
    // Higher scores first; the sort is stable, so rows with equal scores keep the order they were
    // made in.
    return stableSorted(rows, [](const BuyRecommendation& a, const BuyRecommendation& b) { return planScore(a) > planScore(b); });
}

// Gathers the offers' addresses by item name and then venue. Offers without one are left out, and
// if a name and venue come twice the later address stays.
DealLinks linksOf(const QList<BuyRecommendation>& rows) {
    DealLinks links;
    for (const BuyRecommendation& r : rows)
        for (const VenueOffer& o : r.venues)
            if (o.url) links[r.marketHashName][o.venue] = *o.url;
    return links;
}

// The rows the searches of one slot would bring: up to 40 per search, best first when the slot
// has more than one search, as the set builder hands them to the picker.
QList<BuyRecommendation> slotRows(Lcg& g, const SetSlot& slot, int& serial) {
    // Each head or faction stands for one search, and it is their number that decides below
    // whether the rows get sorted.
    QStringList heads;
    QStringList factions;
    if (slot.kind == u8("knife")) heads = {u8("★ Karambit"), u8("★ Bayonet"), u8("★ Butterfly Knife"), u8("★ Shadow Daggers")};
    else if (slot.kind == u8("gloves")) heads = {u8("★ Sport Gloves"), u8("★ Hand Wraps")};
    else if (slot.kind == u8("agent")) {
        // Both tests can hold: an agent slot for both sides gets 4 + 5 = 9 factions and so 360
        // rows, one for a single side 160 or 200.
        if (slot.sides.contains(CsSide::ct)) factions << u8("SWAT") << u8("FBI") << u8("NSWC SEAL") << u8("Gendarmerie Nationale");
        if (slot.sides.contains(CsSide::t)) factions << u8("The Professionals") << u8("Sabre") << u8("Phoenix") << u8("Elite Crew") << u8("Guerrilla Warfare");
    } else {
        // Any other slot searches its own weapons; with an empty list it brings no rows.
        heads = slot.weapons;
    }
    QList<BuyRecommendation> rows;
    const auto add = [&](const QString& name) {
        Json row = benchRow(g, name);
        // Knives and gloves cost 4,000 to just under 44,000 ₽ here, far above the usual row, so
        // they press on the set's budget.
        if (slot.kind == u8("knife") || slot.kind == u8("gloves")) row["unitCostMinor"] = 400'000 + g.below(4'000'000);
        rows << BuyRecommendation::fromJson(row);
    };
    // serial belongs to the caller and runs on across heads and slots. That keeps names unique
    // over the whole set, which the merged links in sets() depend on.
    for (const QString& head : heads)
        for (int i = 0; i < 40; ++i, ++serial)
            add(head + u8(" | ") + u8(kFinishes[serial % std::size(kFinishes)]) + u8(" ") + QString::number(serial) + u8(" (") +
                u8(kWears[i % std::size(kWears)]) + u8(")"));
    for (const QString& faction : factions)
        for (int i = 0; i < 40; ++i, ++serial) add(u8("Agent ") + QString::number(serial) + u8(" | ") + faction);
    const int searches = int(heads.size() + factions.size());
    // With one search the rows stay in the order they were made.
    if (searches > 1)
        rows = stableSorted(rows, [](const BuyRecommendation& a, const BuyRecommendation& b) { return planScore(a) > planScore(b); });
    return rows;
}

// Typed requests: plans with mixes and caps, sets, step tasks and plain questions, in three languages.
QStringList readerRequests() {
    // Plain questions stand among the plans on purpose of the mix: a reader has to turn those down
    // as well, and that costs time too.
    QStringList list;
    for (const char* r :
         {"хочу закупиться на 10 000 ₽", "половину на ножи, остальное на твой вкус на 50к", "купи на 30к без повторов",
          "собери сет на КТ за 20к в красном цвете", "сет", "сет стикеров",
          "найди 4 ножа до 20к, сравни их и выбери лучший", "найди ножи, купи", "закупись на 100к, пару перчаток и 2-3 ножа",
          "30% на наклейки, остальное дешёвые на 15000", "потрать 20000 на скины", "бюджет 5000 на ходовые",
          "что купить на 3000", "собери сет на обе стороны за 50к", "сет на т за 15к без ножа",
          "покажи пару AWP, потом скажи какой лучше", "find three gloves and then pick the best",
          "spend 5000 on skins, a couple of knives and the rest up to you", "buy skins for 20k, make it diverse",
          "витрати 10000 на скіни, решту на твій смак", "зберіть сет на КТ за 30к", "лучшие сделки", "сколько денег",
          "продажи за сутки", "что с аккаунтами", "сделки от 20%", "дешёвые сделки до 1000", "вывести 5000",
          "сколько стоит AWP Asiimov", "почему продажи упали", "купи на 40к побольше разных скинов",
          "разнообразнее, повторы можно, на 25к", "две трети на перчатки, треть на ножи, бюджет 90к",
          "купи 3 керамбита и перчатки на 200к", "у меня 50к лежат без дела", "найди 10 AWP, сравни",
          "zirudorа покажи пару перчаток потом сравни", "сет на кт в синем за 10к", "собери сет из одной коллекции на 40к",
          "купи на 10к, только на lis-skins", "на 60к: половину на агентов", "купи наклейки на 5000",
          "подбери кейсы, сравни", "хочу 2 ножа и пару перчаток", "без повторов, на 12 000 руб",
          "закупка на 1 000 000 ₽", "купи на 1 копейку", "потрать всё на ножи, 80к", "на 7к что-нибудь выгодное",
          "дай 5 кейсов. назови лучший"})
        list.append(u8(r));
    return list;
}

// Every reader a typed request meets on its way to a plan.
int readAll(const QString& r) {
    // No early return: each reader sees the whole request whatever the others found, so the time
    // covers the full set. The count gives the results a use, and the callers drop it.
    int seen = 0;
    if (budgetIn(r)) ++seen;
    const std::optional<PlanMix> mix = planMixOf(r);
    if (mix) ++seen;
    const std::optional<int> cap = copiesMaxIn(r);
    // The mix may be empty here; it is handed on as an optional together with the copies cap.
    seen += int(mixUnderstood(mix, u8("best"), cap).size() > 0);
    if (setAskOf(r)) ++seen;
    if (taskPlanOf(r)) ++seen;
    return seen;
}

}  // namespace

class BenchPlans final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void planner() {
        // One account with 400 items and 600 free places is the only storage the planner gets.
        QList<InventoryRoom> room{InventoryRoom::fromJson(Json{{"accountId", "a1"}, {"count", 400}, {"free", 600}})};
        const PlanRowTest keepAll;
        struct Way {
            const char* name;
            const char* how;
            bool unpaced;
            bool stretch;
        };
        const Way ways[] = {{"best", "best", false, false},
                            {"cheap", "cheap", false, false},
                            {"fill past pace", "best", true, false},
                            {"stretch", "best", false, true}};
        // Twice the rows with the other settings unchanged, so the pairs of figures show how the
        // cost grows.
        for (const int n : {500, 1000}) {
            const QList<BuyRecommendation> rows = benchRows(n);
            const DealLinks links = linksOf(rows);
            for (const Way& way : ways) {
                // In minor units; a fifth of it, 20 000 ₽, goes in as the second argument.
                const qint64 budget = 10'000'000;  // 100 000 ₽
                PlanBudgetOptions named;
                named.stretch = way.stretch;
                // Lives outside the lambda so that the picks and sums printed below come from the
                // last timed run.
                BudgetPlan plan;
                const auto once = [&] {
                    plan = planBudget(budget, budget / 5, std::nullopt, std::nullopt, std::nullopt, {}, way.unpaced, keepAll,
                                      links, room, rows, u8(way.how), named);
                };
                once();  // warm
                const double ms = p50Ms(9, once);
                // Needs a name of its own: report gets a bare pointer into it, which must stay
                // valid during the call.
                const QByteArray figure = "planBudget, " + QByteArray::number(n) + " rows, " + way.name;
                qInfo("    %d picks, %lld copies, spent %lld of %lld", int(plan.picks.size()), plan.copies(), plan.spentMinor(), budget);
                report(figure.constData(), ms, "ms", "<= 20 ms");
            }
        }
    }

    void sets() {
        const std::optional<SetAsk> ask = setAskOf(u8("собери сет на обе стороны за 50к"));
        // QVERIFY returns from the slot when it fails, so the dereferences of ask below are
        // reached only with a value.
        QVERIFY(ask);
        // The variable's name compiles only with Qt's lowercase keyword macros switched off, so
        // the section above has to be written as Q_SLOTS.
        const QList<SetSlot> slots = ask->layout().slots;
        // A fixed seed, and one generator for the slots in turn: a slot's rows depend on the slots
        // before it.
        Lcg g{2024};
        int serial = 0;
        SetPickInputs in;
        qsizetype rowCount = 0;
        for (const SetSlot& slot : slots) {
            in.rows.insert(slot.key, slotRows(g, slot, serial));
            rowCount += in.rows.value(slot.key).size();
        }
        // as_const keeps the loop from detaching the shared container. insert replaces an entry of
        // the same name, and the unique serials keep one slot's links from overwriting another's.
        for (const auto& rows : std::as_const(in.rows)) {
            const DealLinks links = linksOf(rows);
            for (auto it = links.cbegin(); it != links.cend(); ++it) in.links.insert(it.key(), it.value());
        }
        SetPicking picked;
        const auto once = [&] { picked = pickSet(*ask, slots, in); };
        once();
        const double ms = p50Ms(9, once);
        qsizetype filled = 0;
        // A slot left empty has no name in the result, so this counts the filled ones.
        for (const SetSlotPick& p : picked.slots) filled += p.name ? 1 : 0;
        qInfo("    %d slots over %d rows: %d filled, %d picks", int(slots.size()), int(rowCount), int(filled),
              int(picked.picks.size()));
        report("pickSet, both sides, budget 50 000 ₽", ms, "ms", "<= 10 ms");
        // The share of that spent making the one-copy picks of the rows.
        const double picks = p50Ms(9, [&] {
            int made = 0;
            for (const auto& rows : std::as_const(in.rows))
                for (const BuyRecommendation& r : rows) made += setPickOf(r, in.links, in.venues) ? 1 : 0;
            // made counts up from 0, so the branch is never taken; it only gives the count a use.
            if (made < 0) qInfo("unreachable");
        });
        report("  of it: one-copy picks of every row (setPickOf)", picks, "ms", "-");
    }

    void readers() {
        const QStringList asks = readerRequests();
        for (const QString& r : asks) (void)readAll(r);  // patterns compiled, words known
        std::vector<double> each;
        // One median per request, each from 15 runs, so the two figures below compare requests and
        // not single calls.
        for (const QString& r : asks) each.push_back(p50Ms(15, [&] { (void)readAll(r); }));
        report("the plan readers, per typed request (p50 over 50)", percentile(each, 0.5), "ms", "<= 1 ms");
        // The slowest request by its median. max_element needs at least one entry, so the request
        // list must not be empty.
        report("the plan readers, slowest typed request", *std::max_element(each.begin(), each.end()), "ms", "-");
    }
};

// Supplies main with a core application only, as nothing here opens a window.
QTEST_GUILESS_MAIN(BenchPlans)
#include "bench_plans.moc"
