// What the model is told of the open plan, which questions are about it, and which messages
// re-split its budget.
#include <QtTest>

#include "plan_card_fixture.h"
#include "shell/answers/plans/plan_facts.h"
#include "shell/answers/plans/plan_state.h"
#include "shell/cards/plan_session.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;
using namespace Qt::StringLiterals;

namespace {

// Each copy costs 10'000 at a single venue, so a pick's sum is 10'000 times its copies.
BudgetPick factPick(const QString& name, qint64 copies = 1) {
    return planPick(name, {VenueCopies{u"tradeit"_s, u"Tradeit"_s, 10'000, copies}}, 15'000);
}

// The default budget of 1'000'000 is the 10к of the query in hundredths. The state is copied into
// a shared const object, so a test that needs another state has to build a new one.
std::shared_ptr<PlanSession> factSession(const QList<BudgetPick>& picks, qint64 budget = 1'000'000) {
    auto s = std::make_shared<PlanSession>();
    s->spec.q = u"купи на 10к"_s;
    PlanState state;
    state.frame.budget = budget;
    state.plan = planOf(budget, picks);
    s->built = std::make_shared<const PlanState>(state);
    return s;
}

// With topic false the plan is still in memory but is not what the talk is about, a difference
// that questions() relies on.
PlanMemoryView factMemory(std::shared_ptr<PlanSession> s, bool topic = true) {
    PlanMemoryView v;
    v.plan = std::move(s);
    if (topic) v.topic = u"plan"_s;
    return v;
}

}  // namespace

class TstPlanFacts final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void shape() {
        const std::optional<Json> facts = planFactsFor(factMemory(factSession({factPick(u"AK-47 | Redline (Field-Tested)"_s, 2)})));
        QVERIFY(facts);
        QStringList keys;
        for (auto it = facts->begin(); it != facts->end(); ++it) keys.append(QString::fromStdString(it.key()));
        // The lists are compared in order, so the facts must keep their keys in the order they
        // were written. Sorted keys would fail here.
        QCOMPARE(keys, (QStringList{u"v"_s, u"cur"_s, u"budget"_s, u"sellFrom"_s, u"last"_s, u"ask"_s, u"short"_s, u"picks"_s}));
        const Json& pick = facts->at("picks").at(0);
        QCOMPARE(pick.at("n").get<std::string>(), std::string("AK-47 | Redline (Field-Tested)"));
        QCOMPARE(pick.at("c").get<qint64>(), 2);
        QCOMPARE(pick.at("v"), Json::array({"tradeit"}));
        // Two copies at 10'000 each: s is the sum of the pick, not the price of one copy.
        QCOMPARE(pick.at("s").get<qint64>(), 20'000);
        QVERIFY(!facts->contains("more"));
        // A built plan without picks gives no facts at all, the same as having no plan in memory.
        QVERIFY(!planFactsFor(factMemory(factSession({}))));
        QVERIFY(!planFactsFor(PlanMemoryView{}));
    }

    void leftOut() {
        QList<BudgetPick> picks;
        // These 45 picks alone pass the limit of 40. With the three below there are 48, so "more"
        // must be 8; it would be 5 if the odd ones were dropped uncounted.
        for (int i = 0; i < 45; ++i) picks.append(factPick(u"AK-47 | Skin %1 (Field-Tested)"_s.arg(i)));
        picks.append(factPick(u"AK-47 | Fire 🔥 (Field-Tested)"_s));
        picks.append(factPick(QString(121, u'a')));
        // The larger budget leaves room for this pick, whose 2001 copies alone come to 20'010'000.
        picks.append(factPick(u"AK-47 | Many (Field-Tested)"_s, 2001));
        const std::optional<Json> facts = planFactsFor(factMemory(factSession(picks, 100'000'000)));
        QCOMPARE(facts->at("picks").size(), std::size_t(40));
        QCOMPARE(facts->at("more").get<qint64>(), 8);
    }

    void notes() {
        auto s = factSession({factPick(u"AK-47 | Redline (Field-Tested)"_s)});
        s->spec.q = u"купи на 50к ножи 🔥"_s;
        // The emoji goes and so does the space it leaves at the end.
        QCOMPARE(planFactsFor(factMemory(s))->at("ask").get<std::string>(), std::string("купи на 50к ножи"));
        // The control character turns into a space and the run of three spaces shrinks to one. The
        // next check shows the second argument as a limit in characters.
        QCOMPARE(planNote(u"a\u0001b   c"_s, 100), u"a b c"_s);
        QCOMPARE(planNote(u"абвгд"_s, 3), u"абв"_s);
    }

    void refusedEdit() {
        auto parent = factSession({factPick(u"AK-47 | Redline (Field-Tested)"_s)});
        auto child = std::make_shared<PlanSession>();
        child->parent = parent;
        child->spec = parent->spec;
        // The refused child starts from a copy of its parent's state, so it has the same picks and
        // the parent's built state stays as it was.
        PlanState state = *parent->built;
        state.refused = true;
        state.changes = {u"в плане нет ножей — убирать нечего"_s};
        child->built = std::make_shared<const PlanState>(state);
        const std::optional<Json> facts = planFactsFor(factMemory(child));
        QCOMPARE(facts->at("edit").get<std::string>(), std::string("не получилось: в плане нет ножей — убирать нечего"));
        // "prev" is read through the parent link and counts the parent's single pick.
        QCOMPARE(facts->at("prev").at("skins").get<qint64>(), 1);
    }

    void shortFacts() {
        PlanState state;
        state.frame.budget = 1'000'000;
        // 980'000 of 1'000'000 leaves 2% unspent, which is too little to explain. The 970'000
        // below leaves 3% and does give facts, so the limit lies between them.
        state.plan = planOf(1'000'000, {planPick(u"A | B (Field-Tested)"_s, {VenueCopies{u"lis-skins"_s, u"L"_s, 980'000, 1}})});
        QVERIFY(!planShortFacts(state, std::nullopt));
        state.plan = planOf(1'000'000, {planPick(u"A | B (Field-Tested)"_s, {VenueCopies{u"lis-skins"_s, u"L"_s, 970'000, 1}})});
        LeftBreakdown b;
        b.beyondPaceMinor = 20'000;
        b.beyondPaceSkins = 2;
        state.plan.breakdown = b;
        // The order in the pair matters: the first number comes out as "all" and the second as
        // "now".
        const std::optional<Json> brief = planShortFacts(state, std::pair<qint64, qint64>{900'000, 400'000});
        QVERIFY(brief);
        QCOMPARE(brief->at("days").get<int>(), 10);
        QCOMPARE(brief->at("why").at(0).at("k").get<std::string>(), std::string("pace"));
        QCOMPARE(brief->at("now").get<qint64>(), 400'000);
        QCOMPARE(brief->at("all").get<qint64>(), 900'000);
    }

    void questions_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("topic");
        QTest::addColumn<bool>("about");
        QTest::newRow("why so few") << u"почему только 12 скинов?"_s << true << true;
        QTest::newRow("a wish as a question") << u"а можешь сделать что-нибудь побыстрее?"_s << true << false;
        QTest::newRow("own money") << u"сколько у меня денег"_s << true << false;
        QTest::newRow("no question word") << u"добавь нож"_s << true << false;
        QTest::newRow("pointer on the plan") << u"когда это продастся?"_s << true << true;
        // Same words as the row above, but "это" points at the plan only while the plan is the
        // topic. "из них" in the next row needs no topic.
        QTest::newRow("pointer elsewhere") << u"когда это продастся?"_s << false << false;
        QTest::newRow("of them") << u"а какой из них продастся быстрее?"_s << false << true;
        // The session in questions() holds a Karambit, so "нож" names one of its picks, and that
        // is enough without the topic.
        QTest::newRow("names a pick") << u"а когда нож продастся?"_s << false << true;
        QTest::newRow("empty") << QString() << true << false;
        QTest::newRow("re-split") << u"а что если половину на ножи, остальное на лучшее"_s << true << false;
    }
    void questions() {
        QFETCH(QString, text);
        QFETCH(bool, topic);
        QFETCH(bool, about);
        auto s = factSession({factPick(u"★ Karambit | Doppler (Factory New)"_s)});
        QCOMPARE(asksAboutPlan(text, factMemory(s, topic), {}), about);
        // A session whose plan is not built yet can't be asked about, whatever the row's text and
        // topic.
        auto unbuilt = std::make_shared<PlanSession>();
        QVERIFY(!asksAboutPlan(text, factMemory(unbuilt, topic), {}));
    }

    void reSplits_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("remix");
        QTest::newRow("half and the rest") << u"половину на ножи, остальное на лучшее"_s << true;
        // A half alone does not make a re-split: with "убери" it is about the picks, and in the
        // next row it belongs to a new plan.
        QTest::newRow("a pick verb") << u"убери половину ножей"_s << false;
        QTest::newRow("a new plan") << u"новый план: половину на ножи"_s << false;
        QTest::newRow("no split") << u"добавь нож"_s << false;
        QTest::newRow("a half written as a fraction") << u"1/2 на ножи"_s << true;
        QTest::newRow("en a third as a fraction") << u"1/3 on gloves, the rest on the best"_s << true;
    }
    void reSplits() {
        QFETCH(QString, text);
        QFETCH(bool, remix);
        QCOMPARE(remixesPlan(text), remix);
    }

    void keptSpecs() {
        IntentAnswer card;
        card.plan = std::make_shared<PlanSession>();
        card.plan->spec.q = QString(1'500 - 14, u'a');
        // The key adds 14 characters to this query, so 1486 letters reach exactly 1500, the
        // longest key kept. Checking the length first makes a changed key format fail here and not
        // look like a moved limit.
        QCOMPARE(card.plan->spec.key().size(), 1500);
        QVERIFY(planSpecForTurn(card));
        card.plan->spec.q += u'a';
        QCOMPARE(card.plan->spec.key().size(), 1501);
        QVERIFY(!planSpecForTurn(card));
        QVERIFY(!planSpecForTurn(IntentAnswer{}));
    }
};

QUANDREL_TEST(TstPlanFacts);
#include "tst_plan_facts.moc"
