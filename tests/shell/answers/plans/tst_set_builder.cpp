// The set plan: searches per slot over the fake server, one pick per slot without a skin twice,
// the budget steps, a common colour, venues and the slot edits.
#include <QtTest>
#include <map>

#include "shell/answers/plans/plan_cache.h"
#include "shell/answers/plans/set_builder.h"
#include "shell/live/live_fixture.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// The sale is set to twice the cost, so a row with a positive cost shows a gain unless a test
// gives a negative percent. The venue is written after liveRec has filled the record, so the
// argument wins.
Json setTestRowJson(const QString& name, qint64 costMinor, double percent, const char* venue = "lis-skins") {
    Json r = liveRec(name.toUtf8().constData(), percent, costMinor, 5);
    r["expectedSaleMinor"] = costMinor * 2;
    r["buyVenue"] = venue;
    return r;
}

// Goes through fromJson, so rows handed straight to pickSet are parsed the same way as rows made
// from a server answer.
BuyRecommendation setTestRow(const QString& name, qint64 costMinor, double percent, const char* venue = "lis-skins") {
    return BuyRecommendation::fromJson(setTestRowJson(name, costMinor, percent, venue));
}

// Returns a reference into the caller's list, so that list must be a named variable that outlives
// the use; passing ask.layout().slots directly would leave the reference dangling. An unknown key
// gives an empty slot, not a failure.
const SetSlot& setSlotKeyed(const QList<SetSlot>& slots, const QString& key) {
    for (const SetSlot& s : slots) {
        if (s.key == key) return s;
    }
    // Static, because a reference to it leaves the function.
    static const SetSlot none;
    return none;
}

// The pointer is into the caller's list and is null when no slot has the key. Several tests
// dereference it at once, so they may ask only for keys their layout has; slotEdits uses the null
// to show that a slot is gone.
const SetSlotPick* setSlotPickOf(const QList<SetSlotPick>& picks, const QString& key) {
    for (const SetSlotPick& p : picks) {
        if (p.slot.key == key) return &p;
    }
    return nullptr;
}

// What a pick costs the plan is taken from setPickOf and not from the row's cost, so sums in the
// tests hold whatever the pick adds on top. The row must be one that gives a pick, since the
// result is dereferenced unchecked.
qint64 setOutlayOf(const BuyRecommendation& row) { return setPickOf(row, {}, {})->outlayMinor; }

// The text has to read as a set request: an empty result would be dereferenced here.
SetAsk setAskFor(const char* text) { return *setAskOf(QString::fromUtf8(text)); }

// Filler pick for the slot edits, which are checked by name. The cost and percent carry no
// meaning, and outlayMinor is not filled in.
BudgetPick setPickNamed(const QString& name) {
    BudgetPick p;
    p.row = setTestRow(name, 10000, 10);
    p.copies = 1;
    return p;
}

}  // namespace

// Tests the set plan at two levels. Most slots hand rows to pickSet through SetPickInputs and
// check the choice alone; the later ones run the whole build against the fake server, where the
// handler answers from _bySearch. The fixture and that map are shared by all slots, so init()
// resets both before every test and every data row.
class TstSetBuilder final : public QObject {
    Q_OBJECT

    LiveFixture _fx;
    // Keys must be in lower case, the form in which the build sends its search words; "AK-47" as a
    // key would match no request and the slot would stay empty.
    std::map<QString, std::vector<Json>> _bySearch;  // search words → rows the server gives

    // The handler looks into _bySearch when a request arrives, not when it is registered, so a
    // test may fill the map after init(). Search words with no entry get an empty list with a good
    // status, which means "nothing to buy" and not a failure.
    void answerBySearch() {
        _fx.server().on("GET", QStringLiteral("/items/buy-recommendations"), [this](const RecordedRequest& r) {
            const QString search = r.queryValue(QStringLiteral("search")).value_or(QString());
            const auto it = _bySearch.find(search);
            return Reply::json(liveRecs(it == _bySearch.end() ? std::vector<Json>{} : it->second));
        });
    }

    // Returns the search words in order of arrival and skips requests to other paths, so calls the
    // build makes for other data do not disturb the counts.
    QStringList searchesSent() {
        QStringList out;
        for (const RecordedRequest& r : _fx.server().requests()) {
            if (r.path == QLatin1String("/items/buy-recommendations"))
                out.append(r.queryValue(QStringLiteral("search")).value_or(QString()));
        }
        return out;
    }

    // Each build gets a new cache, so no answer from an earlier build can stand in for a request.
    // A failed build ends the run with qFatal because QVERIFY expands to a bare return, which
    // cannot compile in a function that returns a SetPlan.
    SetPlan build(const SetAsk& ask) {
        auto cache = std::make_shared<PlanCache>(_fx.live.get());
        auto outcome = settle(buildSetPlan(ask, cache));
        if (!outcome.ok()) qFatal("the set build failed");
        return *outcome.value;
    }

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    // Runs before every test and data row. The handler is registered after fresh() so that it
    // belongs to the fixture state the test will use, and the map is cleared so that rows of one
    // test do not reach the next.
    void init() {
        _fx.fresh();
        _bySearch.clear();
        answerBySearch();
    }
    void cleanup() { _fx.done(); }

    // A slot can need several searches. Knives, gloves and agents have no single word that finds
    // them all, so they are searched by type or by group; a slot with two weapons searches for
    // both; a StatTrak request puts the word in front of the weapon. A weapon the request leaves
    // out is not searched at all.
    void searchesPerSlot_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("slotKey");
        QTest::addColumn<QStringList>("searches");
        QTest::newRow("knife") << "сет на кт" << "knife" << QStringList{"knife", "karambit", "bayonet", "daggers"};
        QTest::newRow("gloves") << "сет на кт" << "gloves" << QStringList{"gloves", "wraps"};
        QTest::newRow("ct agent") << "сет на кт" << "agent-ct" << QStringList{"SWAT", "FBI", "SEAL", "Gendarmerie"};
        QTest::newRow("t agent") << "сет на т" << "agent-t"
                                 << QStringList{"Professionals", "Sabre", "Phoenix", "Elite Crew", "Guerrilla"};
        QTest::newRow("two weapons") << "сет на кт" << "m4" << QStringList{"M4A4", "M4A1-S"};
        QTest::newRow("stattrak") << "сет на т статтрек" << "ak" << QStringList{"stattrak AK-47"};
        QTest::newRow("dropped") << "сет на кт без awp" << "awp" << QStringList{};
    }
    void searchesPerSlot() {
        QFETCH(QString, text);
        QFETCH(QString, slotKey);
        QFETCH(QStringList, searches);
        const SetAsk ask = *setAskOf(text);
        // Kept in a variable because setSlotKeyed returns a reference into it.
        const QList<SetSlot> slots = ask.layout().slots;
        QCOMPARE(slotSearches(setSlotKeyed(slots, slotKey), ask), searches);
    }

    void slotQuery() {
        const SetAsk ask = setAskFor("сет на кт за 20к");
        const QList<SetSlot> slots = ask.layout().slots;
        // The price is in roubles, while the budget in the request is in minor units. Price,
        // search words and venues all come from the arguments.
        const DealQuery knife = setSlotQuery(setSlotKeyed(slots, QStringLiteral("knife")), 20000.0,
                                             QStringLiteral("Karambit"), {QStringLiteral("lis-skins")});
        QCOMPARE(knife.words, QStringList{QStringLiteral("karambit")});
        QCOMPARE(knife.kind, std::optional<QString>(QStringLiteral("knife")));
        QCOMPARE(knife.maxPrice, std::optional<double>(20000.0));
        QCOMPARE(knife.count, 8);
        QCOMPARE(knife.sort, QStringLiteral("best"));
        QCOMPARE(knife.venues, QStringList{QStringLiteral("lis-skins")});
        // A weapon slot sets no kind, since its words already name the weapon, and a missing price
        // leaves the query without a limit. The search text is lowered and split at the blank,
        // giving two words.
        const DealQuery ak = setSlotQuery(setSlotKeyed(slots, QStringLiteral("m4")), std::nullopt, QStringLiteral("stattrak M4A4"), {});
        QCOMPARE(ak.words, (QStringList{QStringLiteral("stattrak"), QStringLiteral("m4a4")}));
        QVERIFY(!ak.kind);
        QVERIFY(!ak.maxPrice);
    }

    // With no budget the cost does not hold a pick back: the AK at 300000 with 12 percent beats
    // the one at 50000 with 8.
    void noBudgetTakesEachBest() {
        const SetAsk ask = setAskFor("сет на т");
        const QList<SetSlot> slots = ask.layout().slots;
        SetPickInputs in;
        in.rows[QStringLiteral("ak")] = {setTestRow("AK-47 | Redline (Field-Tested)", 300000, 12),
                                         setTestRow("AK-47 | Slate (Field-Tested)", 50000, 8)};
        in.rows[QStringLiteral("t-pistol")] = {setTestRow("Glock-18 | Vogue (Field-Tested)", 20000, 6)};
        const SetPicking p = pickSet(ask, slots, in);
        QCOMPARE(p.picks.size(), 2);
        QCOMPARE(setSlotPickOf(p.slots, QStringLiteral("ak"))->name, std::optional<QString>("AK-47 | Redline (Field-Tested)"));
        // Slots without rows still get an entry, with a reason in place of a name, so the result
        // has as many slots as the layout.
        QCOMPARE(setSlotPickOf(p.slots, QStringLiteral("awp"))->reason, std::optional<QString>("сейчас нет выгодной покупки"));
        QCOMPARE(p.picks.front().copies, 1);
        QCOMPARE(p.picks.front().row.marketHashName, QStringLiteral("Glock-18 | Vogue (Field-Tested)"));  // slot order
        QCOMPARE(p.slots.size(), slots.size());
    }

    // The four first choices cost 80000 + 90000 + 5000000 + 20000 against a budget of 100000, so
    // something has to give. The slots differ in how many candidates they have: the AK has three
    // to step through, the AWP, the knife and the pistol one each.
    void budgetStepsDown() {
        const SetAsk ask = setAskFor("сет на т до 1000 р");
        QCOMPARE(ask.budgetMinor, std::optional<qint64>(100000));
        const QList<SetSlot> slots = ask.layout().slots;
        SetPickInputs in;
        const BuyRecommendation dearAk = setTestRow("AK-47 | Redline (Field-Tested)", 80000, 12);
        const BuyRecommendation midAk = setTestRow("AK-47 | Slate (Field-Tested)", 60000, 10);
        const BuyRecommendation cheapAk = setTestRow("AK-47 | Elite Build (Field-Tested)", 30000, 9);
        in.rows[QStringLiteral("ak")] = {dearAk, midAk, cheapAk};
        in.rows[QStringLiteral("awp")] = {setTestRow("AWP | Asiimov (Field-Tested)", 90000, 10)};
        in.rows[QStringLiteral("knife")] = {setTestRow("★ Karambit | Doppler (Factory New)", 5000000, 10)};
        in.rows[QStringLiteral("t-pistol")] = {setTestRow("Glock-18 | Vogue (Field-Tested)", 20000, 6)};
        const SetPicking p = pickSet(ask, slots, in);
        qint64 spent = 0;
        for (const BudgetPick& b : p.picks) spent += b.outlayMinor;
        QVERIFY(spent <= 100000);
        // A slot whose only candidate is too dear is left empty with its own reason, so the reader
        // can tell it from a slot for which nothing was found.
        QCOMPARE(setSlotPickOf(p.slots, QStringLiteral("knife"))->reason, std::optional<QString>("не влез в бюджет"));
        QCOMPARE(setSlotPickOf(p.slots, QStringLiteral("awp"))->reason, std::optional<QString>("не влез в бюджет"));
        // The dearest pick steps down one candidate at a time, and stops once the set fits.
        QCOMPARE(setSlotPickOf(p.slots, QStringLiteral("ak"))->name, std::optional<QString>(midAk.marketHashName));
        QCOMPARE(setSlotPickOf(p.slots, QStringLiteral("t-pistol"))->name,
                 std::optional<QString>("Glock-18 | Vogue (Field-Tested)"));
        // Compared by outlay, so the check does not depend on cost and outlay being equal. By cost
        // the set ends at 60000 + 20000, and the AK at 30000 is never reached.
        QVERIFY(setOutlayOf(midAk) + setOutlayOf(setTestRow("Glock-18 | Vogue (Field-Tested)", 20000, 6)) == spent);
    }

    // Guards the limit on stepping down. Candidate i costs 5'000'000 − 100 × i, so even the last
    // one, at 4'900'100, is far above the budget of 100000 and no step can make the set fit. After
    // 400 steps the pick stands at number 400, which costs 4'960'000, and the walk ends there.
    void budgetStepsStopAt400() {
        const SetAsk ask = setAskFor("сет на т до 1000 р");
        SetPickInputs in;
        QList<BuyRecommendation> aks;
        for (int i = 0; i < 1000; ++i)
            aks.append(setTestRow(QStringLiteral("AK-47 | Finish %1 (Field-Tested)").arg(i), 5'000'000 - i * 100, 10));
        in.rows[QStringLiteral("ak")] = aks;
        const SetPicking p = pickSet(ask, ask.layout().slots, in);
        QCOMPARE(p.picks.size(), 1);
        QCOMPARE(p.picks.front().row.marketHashName, QStringLiteral("AK-47 | Finish 400 (Field-Tested)"));
        QVERIFY(p.picks.front().outlayMinor > 100000);  // the picks stand above the budget
        // Running out of steps is not the same as not fitting: the slot keeps its name and gets no
        // reason.
        QVERIFY(!setSlotPickOf(p.slots, QStringLiteral("ak"))->reason);
    }

    // The knife slot comes before the gloves slot in the layout. The Karambit is listed first in
    // both, so the gloves slot has to pass over it and take its second row, although that one has
    // the lower percent.
    void oneSkinFillsOneSlot() {
        const SetAsk ask = setAskFor("сет");
        const QList<SetSlot> slots = ask.layout().slots;
        SetPickInputs in;
        const BuyRecommendation shared = setTestRow("MP7 | Bloodsport (Field-Tested)", 40000, 15);
        // The same skin reaches a slot twice only through repeated rows; the earlier slot keeps it.
        in.rows[QStringLiteral("mp7")] = {shared, setTestRow("MP5-SD | Lab Rats (Field-Tested)", 20000, 5)};
        in.rows[QStringLiteral("knife")] = {setTestRow("★ Karambit | Doppler (Factory New)", 100000, 20),
                                            setTestRow("★ Bayonet | Doppler (Factory New)", 90000, 10)};
        in.rows[QStringLiteral("gloves")] = {setTestRow("★ Karambit | Doppler (Factory New)", 100000, 20),
                                             setTestRow("★ Sport Gloves | Vice (Field-Tested)", 200000, 15)};
        const SetPicking p = pickSet(ask, slots, in);
        QCOMPARE(setSlotPickOf(p.slots, QStringLiteral("knife"))->name, std::optional<QString>("★ Karambit | Doppler (Factory New)"));
        QCOMPARE(setSlotPickOf(p.slots, QStringLiteral("gloves"))->name, std::optional<QString>("★ Sport Gloves | Vice (Field-Tested)"));
        QCOMPARE(setSlotPickOf(p.slots, QStringLiteral("mp7"))->name, std::optional<QString>(shared.marketHashName));
        QSet<QString> names;
        for (const BudgetPick& b : p.picks) names.insert(b.row.marketHashName);
        // The set of names drops repeats, so equal sizes mean that no skin was picked twice.
        QCOMPARE(names.size(), p.picks.size());
    }

    // The reasons must not be mixed up. "Removed on request" wins even when a good row is there,
    // as for the AWP and the knife; "nothing now" means there were no rows, as for the FAMAS;
    // "nothing in the theme" means there were rows but the colour refused them, as for the Asiimov
    // in a red set.
    void emptyReasons_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("slotKey");
        QTest::addColumn<QString>("reason");
        QTest::newRow("dropped awp") << "сет на кт без awp" << "awp" << "убран по просьбе";
        QTest::newRow("no knife asked") << "сет на кт без ножа" << "knife" << "убран по просьбе";
        QTest::newRow("nothing now") << "сет на кт" << "famas" << "сейчас нет выгодной покупки";
        QTest::newRow("nothing in theme") << "красный сет на кт" << "awp" << "нет выгодной покупки в теме";
    }
    void emptyReasons() {
        QFETCH(QString, text);
        QFETCH(QString, slotKey);
        QFETCH(QString, reason);
        const SetAsk ask = *setAskOf(text);
        SetPickInputs in;
        // Kinds left out by the request are handed over with the inputs. Without this line the
        // knife row below would be free to fill its slot in the "без ножа" case.
        in.kindsOut = ask.kindsOut;
        in.rows[QStringLiteral("knife")] = {setTestRow("★ Karambit | Doppler (Factory New)", 100000, 20)};
        in.rows[QStringLiteral("awp")] = {setTestRow("AWP | Asiimov (Field-Tested)", 90000, 10)};
        const SetPicking p = pickSet(ask, ask.layout().slots, in);
        const SetSlotPick* sp = setSlotPickOf(p.slots, slotKey);
        QVERIFY(sp);
        QVERIFY(!sp->name);
        QCOMPARE(sp->reason, std::optional<QString>(reason));
    }

    // Four rows, each in its own slot and each with one thing against it: a venue outside the
    // request, a negative percent, a currency other than roubles and a negative cost. Keeping them
    // apart means that a rule that stops working shows up as a pick.
    void rowsThatGiveNoPick() {
        const SetAsk ask = setAskFor("сет на т только lis-skins");
        QCOMPARE(ask.venues, QStringList{QStringLiteral("lis-skins")});
        SetPickInputs in;
        in.venues = ask.venues;
        in.rows[QStringLiteral("ak")] = {setTestRow("AK-47 | Redline (Field-Tested)", 80000, 12, "tradeit")};
        in.rows[QStringLiteral("awp")] = {setTestRow("AWP | Asiimov (Field-Tested)", 90000, -3)};
        // Built as JSON first, since the currency has to be changed before the row is parsed.
        Json usd = setTestRowJson(QStringLiteral("SG 553 | Integrale (Field-Tested)"), 80000, 12);
        usd["currency"] = "USD";
        in.rows[QStringLiteral("sg")] = {BuyRecommendation::fromJson(usd)};
        in.rows[QStringLiteral("galil")] = {setTestRow("Galil AR | Chatterbox (Field-Tested)", -5000, 12)};
        const SetPicking p = pickSet(ask, ask.layout().slots, in);
        QVERIFY(p.picks.isEmpty());
        for (const SetSlotPick& sp : p.slots) QVERIFY(sp.reason);
    }

    // The common colour is chosen by how many slots it can fill, not by the best single row.
    // Redline is on offer for both the AK and the AWP, so red wins; the AK then gives up its 20
    // percent row for one with 12, and the Glock with 30 percent leaves its slot empty.
    void oneColourPicksTheWidest() {
        const SetAsk ask = setAskFor("сет на т в одном цвете");
        QVERIFY(ask.theme.oneColour);
        SetPickInputs in;
        in.rows[QStringLiteral("ak")] = {setTestRow("AK-47 | Frontside Misty (Field-Tested)", 80000, 20),
                                         setTestRow("AK-47 | Redline (Field-Tested)", 80000, 12)};
        in.rows[QStringLiteral("awp")] = {setTestRow("AWP | Redline (Field-Tested)", 90000, 10),
                                          setTestRow("AWP | Atheris (Field-Tested)", 90000, 9)};
        in.rows[QStringLiteral("t-pistol")] = {setTestRow("Glock-18 | Water Elemental (Field-Tested)", 20000, 30)};
        const SetPicking p = pickSet(ask, ask.layout().slots, in);
        QCOMPARE(p.colour, std::optional<QString>(QStringLiteral("red")));
        QCOMPARE(setSlotPickOf(p.slots, QStringLiteral("ak"))->name, std::optional<QString>("AK-47 | Redline (Field-Tested)"));
        QCOMPARE(setSlotPickOf(p.slots, QStringLiteral("t-pistol"))->reason, std::optional<QString>("нет выгодной покупки в теме"));
    }

    // The same rule by collection: Phoenix covers the AK and the AWP, Safehouse only the AK, so
    // the AK takes the 12 percent Redline over the 20 percent Safari Mesh. The map is keyed by the
    // name without wear, while the rows carry the wear.
    void oneCollectionPicksTheWidest() {
        const SetAsk ask = setAskFor("сет на т из одной коллекции");
        SetPickInputs in;
        in.rows[QStringLiteral("ak")] = {setTestRow("AK-47 | Safari Mesh (Field-Tested)", 80000, 20),
                                         setTestRow("AK-47 | Redline (Field-Tested)", 80000, 12)};
        in.rows[QStringLiteral("awp")] = {setTestRow("AWP | Asiimov (Field-Tested)", 90000, 10)};
        in.collections = {{QStringLiteral("AK-47 | Safari Mesh"), {QStringLiteral("The Safehouse Collection")}},
                          {QStringLiteral("AK-47 | Redline"), {QStringLiteral("The Phoenix Collection")}},
                          {QStringLiteral("AWP | Asiimov"), {QStringLiteral("The Phoenix Collection")}}};
        const SetPicking p = pickSet(ask, ask.layout().slots, in);
        QCOMPARE(p.collection, std::optional<QString>(QStringLiteral("The Phoenix Collection")));
        QCOMPARE(setSlotPickOf(p.slots, QStringLiteral("ak"))->name, std::optional<QString>("AK-47 | Redline (Field-Tested)"));
    }

    // The whole path from request to plan: searches go out slot by slot, the rows return to their
    // slots, the picks are made and the frame for later follow-ups is filled.
    void buildsOverTheServer() {
        _bySearch[QStringLiteral("ak-47")] = {setTestRowJson(QStringLiteral("AK-47 | Redline (Field-Tested)"), 300000, 12)};
        _bySearch[QStringLiteral("karambit")] = {setTestRowJson(QStringLiteral("★ Karambit | Doppler (Factory New)"), 900000, 9)};
        _bySearch[QStringLiteral("knife")] = {setTestRowJson(QStringLiteral("★ Bayonet | Doppler (Factory New)"), 800000, 15)};
        _bySearch[QStringLiteral("sabre")] = {setTestRowJson(QStringLiteral("Dragomir | Sabre"), 50000, 7)};
        const SetPlan plan = build(setAskFor("сет на т без awp"));
        // The size check that follows also protects the batch checks, which step six entries into
        // the list: QCOMPARE leaves the test when the count is wrong.
        const QStringList sent = searchesSent();
        // 14 weapon slots with the mp7's two weapons, 4 knife, 2 gloves and 5 agent searches.
        QCOMPARE(sent.size(), 15 + 4 + 2 + 5);
        QVERIFY(!sent.contains(QStringLiteral("awp")));
        // Batches of three: the first three searches arrive before any later one, in any order.
        QCOMPARE(QSet<QString>(sent.cbegin(), sent.cbegin() + 3),
                 (QSet<QString>{QStringLiteral("glock-18"), QStringLiteral("dual berettas"), QStringLiteral("p250")}));
        QCOMPARE(QSet<QString>(sent.cbegin() + 3, sent.cbegin() + 6),
                 (QSet<QString>{QStringLiteral("tec-9"), QStringLiteral("desert eagle"), QStringLiteral("nova")}));
        QCOMPARE(sent.count(QStringLiteral("ak-47")), 1);
        // The four rows served make three picks, since two of them are knives and there is one
        // knife slot.
        QCOMPARE(plan.plan.picks.size(), 3);
        // Two knife searches: the rows meet and the higher score leads.
        QCOMPARE(setSlotPickOf(plan.slots, QStringLiteral("knife"))->name, std::optional<QString>("★ Bayonet | Doppler (Factory New)"));
        QCOMPARE(setSlotPickOf(plan.slots, QStringLiteral("agent-t"))->name, std::optional<QString>("Dragomir | Sabre"));
        QCOMPARE(setSlotPickOf(plan.slots, QStringLiteral("awp"))->reason, std::optional<QString>("убран по просьбе"));
        // With no budget asked, the frame holds the special value for "no limit", while the plan
        // itself reports what was spent as its budget.
        QCOMPARE(plan.frame.budget, kSetNoBudget);
        QCOMPARE(plan.frame.capMinor, kSetNoBudget);
        QCOMPARE(plan.frame.copiesEach, std::optional<int>(1));
        QCOMPARE(plan.frame.query.count, 5);
        QVERIFY(plan.frame.setAsk);
        QCOMPARE(plan.plan.budget, plan.plan.spentMinor());
        QCOMPARE(plan.plan.currency, QStringLiteral("RUB"));
    }

    void failedSearchesLeaveSlotsEmpty() {
        // Takes the place of the handler from init(): only the AK search succeeds, and the other
        // searches get status 500.
        _fx.server().on("GET", QStringLiteral("/items/buy-recommendations"), [](const RecordedRequest& r) {
            if (r.queryValue(QStringLiteral("search")) == QStringLiteral("ak-47"))
                return Reply::json(liveRecs({setTestRowJson(QStringLiteral("AK-47 | Redline (Field-Tested)"), 300000, 12)}));
            return Reply::empty(500);
        });
        // A failed search costs its slot and not the set; otherwise build() would stop the run
        // here.
        const SetPlan plan = build(setAskFor("сет на т за 20к"));
        QCOMPARE(plan.plan.picks.size(), 1);
        // With a budget in the request the plan reports the amount asked for, 20к = 2'000'000
        // minor units, although the one pick costs far less.
        QCOMPARE(plan.plan.budget, 2'000'000);
        QCOMPARE(plan.frame.budget, 2'000'000);
        for (const RecordedRequest& r : _fx.server().requests()) {
            // The budget also caps the searches, so rows that could never fit are not asked for.
            if (r.path == QLatin1String("/items/buy-recommendations"))
                QCOMPARE(r.queryValue(QStringLiteral("maxUnitCost")).has_value(), true);
        }
    }

    // With the map left empty every search succeeds and finds nothing. That is still a valid plan:
    // its budget equals the spending, which is 0, and all 25 slots of a set for both sides are
    // listed with their reason.
    void everySlotEmpty() {
        const SetPlan plan = build(setAskFor("сет"));
        QVERIFY(plan.plan.picks.isEmpty());
        QCOMPARE(plan.plan.budget, 0);
        QCOMPARE(plan.slots.size(), 25);
        for (const SetSlotPick& sp : plan.slots) QCOMPARE(sp.reason, std::optional<QString>("сейчас нет выгодной покупки"));
    }

    // Once a colour is chosen, the request kept in the frame names it and the "one colour" wish is
    // cleared, so the stored request says red and no longer asks for a choice.
    void oneColourWrittenIntoTheRequest() {
        _bySearch[QStringLiteral("ak-47")] = {setTestRowJson(QStringLiteral("AK-47 | Redline (Field-Tested)"), 300000, 12)};
        const SetPlan plan = build(setAskFor("сет на т в одном цвете"));
        QCOMPARE(plan.frame.setAsk->theme.colour, std::optional<QString>(QStringLiteral("red")));
        QVERIFY(!plan.frame.setAsk->theme.oneColour);
    }

    // The edit functions return a new list and leave their argument alone, so the three edits
    // further down all start from the same two named slots.
    void slotEdits() {
        const SetAsk ask = setAskFor("сет на т");
        QList<SetSlotPick> slots;
        for (const SetSlot& s : ask.layout().slots) slots.append({s, std::nullopt, QStringLiteral("сейчас нет выгодной покупки")});
        const QString ak = QStringLiteral("AK-47 | Redline (Field-Tested)");
        // An added pick looks for an empty slot it fits. Both knives fit the one knife slot, so
        // the first takes it and the second changes nothing.
        slots = setSlotsAdded(slots, {setPickNamed(ak), setPickNamed(QStringLiteral("★ Karambit | Doppler (Factory New)")),
                                      setPickNamed(QStringLiteral("★ Bayonet | Doppler (Factory New)"))});
        QCOMPARE(setSlotPickOf(slots, QStringLiteral("ak"))->name, std::optional<QString>(ak));
        QVERIFY(!setSlotPickOf(slots, QStringLiteral("ak"))->reason);
        QCOMPARE(setSlotPickOf(slots, QStringLiteral("knife"))->name, std::optional<QString>("★ Karambit | Doppler (Factory New)"));
        int named = 0;
        for (const SetSlotPick& sp : slots) named += sp.name ? 1 : 0;
        QCOMPARE(named, 2);  // the second knife finds no empty slot

        // A rifle can take the AK's place, so the slot itself changes its key and label.
        const QList<SetSlotPick> bySg = setSlotsReplaced(slots, {ak}, {setPickNamed(QStringLiteral("SG 553 | Integrale (Field-Tested)"))});
        QVERIFY(!setSlotPickOf(bySg, QStringLiteral("ak")));
        // Looked up by name and not by key, because the layout for T already has an "sg" slot of
        // its own and a search by key could stop at that empty one.
        const SetSlotPick* sg = nullptr;
        for (const SetSlotPick& sp : bySg) {
            if (sp.name == QStringLiteral("SG 553 | Integrale (Field-Tested)")) sg = &sp;
        }
        QVERIFY(sg);
        QCOMPARE(sg->slot.key, QStringLiteral("sg"));
        QCOMPARE(sg->slot.label, QStringLiteral("SG 553"));
        // A pistol cannot stand in a rifle's place, so the AK slot keeps its key and is emptied as
        // if the AK had been removed.
        const QList<SetSlotPick> byPistol = setSlotsReplaced(slots, {ak}, {setPickNamed(QStringLiteral("Tec-9 | Fuel Injector (Field-Tested)"))});
        QCOMPARE(setSlotPickOf(byPistol, QStringLiteral("ak"))->reason, std::optional<QString>("убран по просьбе"));
        QVERIFY(!setSlotPickOf(byPistol, QStringLiteral("ak"))->name);

        const QList<SetSlotPick> without = setSlotsWithout(slots, {ak});
        QCOMPARE(setSlotPickOf(without, QStringLiteral("ak"))->reason, std::optional<QString>("убран по просьбе"));
        // Adding fills slots and does not create them: an empty list stays empty.
        QCOMPARE(setSlotsAdded({}, {setPickNamed(ak)}), QList<SetSlotPick>{});
    }

    // Gives the words that name a pick's slot. Weapons lose the StatTrak mark and come in lower
    // case, and an item that no slot takes, such as a sticker, gives an empty string.
    void slotWords_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("words");
        QTest::newRow("knife") << "★ Karambit | Doppler (Factory New)" << "нож";
        QTest::newRow("gloves") << "★ Sport Gloves | Vice (Field-Tested)" << "перчатки";
        QTest::newRow("agent") << "Dragomir | Sabre" << "агент";
        QTest::newRow("weapon") << "StatTrak™ AK-47 | Redline (Field-Tested)" << "ak-47";
        QTest::newRow("sticker") << "Sticker | Titan (Holo) | Katowice 2014" << "";
    }
    void slotWords() {
        QFETCH(QString, name);
        QFETCH(QString, words);
        QCOMPARE(setSlotWordsOf(name), words);
    }
};

QUANDREL_TEST(TstSetBuilder);
#include "tst_set_builder.moc"
