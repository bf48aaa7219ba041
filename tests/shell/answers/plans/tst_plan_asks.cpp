// Buying requests typed into the conversation: the router's answer over the fake server, its
// waiting title, its plan session and the card its later builder gives.
#include <QtTest>

#include "l10n/app_localizations.h"
#include "plan_served_rows.h"
#include "shell/answers/answer_fixture.h"
#include "shell/answers/plans/plan_edits.h"
#include "shell/answers/plans/plan_state.h"
#include "shell/cards/plan_session.h"
#include "shell/core/shell_app.h"
#include "shell/router/understand.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;
using namespace Qt::StringLiterals;

namespace {

// A row the planner takes: bought on two venues for `cost`, sold for about a third more.
Json planRow(const char* name, qint64 cost, double perWeek = 20) { return servedPlanRow(name, cost, perWeek, 3, 4); }

// Costs are in kopecks, so 110'000 is 1 100 ₽. One copy of each of the six comes to 1'893'000,
// nearly twice the 10 000 ₽ most tests ask for, and the knife at 1'150'000 does not fit that
// budget even once.
Json planRows() {
    return liveRecs({planRow("AK-47 | Redline (Field-Tested)", 110'000), planRow("AWP | Asiimov (Field-Tested)", 240'000),
                     planRow("★ Gut Knife | Doppler (Factory New)", 1'150'000, 6),
                     planRow("M4A1-S | Printstream (Field-Tested)", 310'000), planRow("USP-S | Cortex (Field-Tested)", 45'000),
                     planRow("Glock-18 | Vogue (Field-Tested)", 38'000)});
}

// Runs the builder of a waiting answer to its end and gives the finished card; an answer without a
// builder is already the card and comes back as it is. QVERIFY returns nothing and cannot be used
// in a function that gives a value, so a failure stops the run through qFatal.
IntentAnswer settled(const IntentAnswer& waiting) {
    if (!waiting.later) return waiting;
    auto out = settle(waiting.later());
    if (!out.ok()) {
        // The stored exception is thrown again only to reach its text. With no exception stored
        // nothing is thrown, and the message after the handler tells that the builder did not end.
        try {
            if (out.error) std::rethrow_exception(out.error);
        } catch (const std::exception& e) {
            qFatal("the plan failed: %s", e.what());
        }
        qFatal("the plan did not finish");
    }
    return *out.value;
}

}  // namespace

// Each slot starts from a fresh fixture whose deal list is planRows(); a test that needs another
// list answers the same path again before it asks. Most tests go through two stages: ask() gives
// the waiting answer at once, and settled() runs its builder over the fake server.
class TstPlanAsks final : public QObject {
    Q_OBJECT
    LiveFixture _f;

    // Goes through the whole router, so a request that another answer takes first shows up here.
    // Tests that call newPlanCard directly check the plan's own match alone.
    IntentAnswer ask(const QString& text) {
        return understand(text, _f.live.get(), shellApps(l10n(), false, std::nullopt));
    }

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    // Qt Test calls this before each test function and again before each data row, so an answer
    // that one row puts on the server does not reach the next.
    void init() {
        _f.fresh();
        _f.server().answerJson("GET", "/items/buy-recommendations", planRows());
    }
    void cleanup() { _f.done(); }

    // The waiting answer carries the topic and the session but no lines yet; the lines come only
    // with the builder.
    void firstPlan() {
        const IntentAnswer waiting = ask(u"хочу закупиться на 10 000 ₽"_s);
        QCOMPARE(waiting.title, u"Подбираю, что купить на "_s + rub(1'000'000) + u"…"_s);
        QCOMPARE(waiting.topic, std::optional<QString>(u"plan"_s));
        QVERIFY(waiting.plan);
        QVERIFY(waiting.lines.isEmpty());

        const IntentAnswer card = settled(waiting);
        // The rows leave a few per cent of the budget unspent, which the title says.
        QVERIFY2(card.title.startsWith(u"Выгодного (от +5% после комиссий) нашлось на "_s), qPrintable(card.title));
        QVERIFY(card.title.endsWith(u" из "_s + rub(1'000'000)));
        // The finished card must carry the session of the waiting answer. The checks below read
        // the built plan through waiting.plan, which works only if the builder fills that session
        // and not a new one.
        QCOMPARE(card.plan, waiting.plan);
        QCOMPARE(card.topic, std::optional<QString>(u"plan"_s));
        QVERIFY(waiting.plan->built);
        QVERIFY(!waiting.plan->built->plan.picks.isEmpty());
        bool summary = false;
        for (const AnswerLine& l : card.lines) summary = summary || std::holds_alternative<PlanSummaryLine>(l);
        QVERIFY(summary);
        const QStringList steps = stepsOf(card);
        // stepsOf writes a step as one string: the label, then > and the app it opens, or ? and
        // the text it asks. A leading * marks the primary step, which this one is not.
        QVERIFY(steps.contains(u"Открыть в арбитраже>buying"_s));
        // How it was counted, then the other ways of a first plan.
        const qsizetype counted = steps.indexOf(u"Как посчитано"_s);
        // indexOf gives -1 for a missing step, so this fails both when the step is absent and when
        // it comes first. The next check also fails if the cheaper way is missing, as no index is
        // below -1.
        QVERIFY(counted > 0);
        QVERIFY(counted < steps.indexOf(u"Дёшево?новый план: дёшево закупиться на 10000"_s));
        // The loop would pass with no such step at all; the index check above has already shown
        // that there is one.
        for (const IntentStep& s : card.steps) {
            if (s.label == u"Как посчитано"_s) QVERIFY(s.answer && !s.answer->title.isEmpty());
        }
        // The other ways of a first plan.
        QVERIFY(steps.contains(u"Дёшево?новый план: дёшево закупиться на 10000"_s));
        QVERIFY(steps.contains(u"Ходовые?новый план: ходовые закупиться на 10000"_s));
        QVERIFY(!steps.join(u'\n').contains(u"Лучшее?"_s));
    }

    // The sums are typed in thousands of roubles and shown from kopecks: 50к is 50 × 1000 × 100 =
    // 5'000'000. The "line" column is a piece of the card's text, and for the split only its
    // opening word is fixed.
    void planRequests_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("waiting");
        QTest::addColumn<QString>("line");
        QTest::newRow("a split in one ask") << u"половину на ножи, остальное на твой вкус на 50к"_s
                                            << u"Подбираю, что купить на "_s + rub(5'000'000) + u"…"_s << u"Поняла: "_s;
        QTest::newRow("no repeats") << u"купи на 30к без повторов"_s << u"Подбираю, что купить на "_s + rub(3'000'000) + u"…"_s
                                    << u"Поняла: портфель разнообразнее — не больше одной копии одного скина."_s;
    }
    void planRequests() {
        QFETCH(QString, text);
        QFETCH(QString, waiting);
        QFETCH(QString, line);
        const IntentAnswer first = ask(text);
        QCOMPARE(first.title, waiting);
        QVERIFY(first.plan);
        const IntentAnswer card = settled(first);
        QVERIFY2(linesOf(card).join(u'\n').contains(line), qPrintable(linesOf(card).join(u'\n')));
    }

    // With the market's free money known and short of the plan, the card warns with the capital line.
    void capitalShortWarns() {
        // The tick's answers go in first and the three below after them, so the test's own
        // balance, deal list and settlements are the ones read. The balance of 100'000 is 1 000 ₽,
        // a tenth of the plan asked for.
        _f.answerTick();
        _f.server().answerJson("GET", "/accounts/balances", liveBalances({liveBalance("a1", "RUB", 100'000, 0)}));
        _f.server().answerJson("GET", "/items/buy-recommendations", planRows());
        _f.server().answerJson("GET", "/accounts/settlements", Json{{"currency", "RUB"}, {"days", Json::array()}});
        (void)settle(_f.live->refresh());
        // The refresh has to end before the request, since the warning compares the plan with this
        // figure. Checking it here tells a refresh that loaded nothing from a card that forgot to
        // warn.
        QCOMPARE(_f.live->marketMinor, std::optional<qint64>(100'000));
        const IntentAnswer card = settled(ask(u"хочу закупиться на 10 000 ₽"_s));
        QStringList warns;
        for (const AnswerLine& l : card.lines) {
            if (const auto* n = std::get_if<NoteLine>(&l); n && n->tone == NoteTone::warn) warns.append(n->text);
        }
        // Beside the unspent-money and pace notes, one warning is the capital line.
        const auto capital = std::count_if(warns.cbegin(), warns.cend(), [](const QString& w) {
            return w.startsWith(u"Деньги: на маркете сейчас свободно "_s + rub(100'000));
        });
        // Exactly one: a missing line and a line said twice both fail.
        QVERIFY2(capital == 1, qPrintable(warns.join(u'\n')));
    }

    // The buying templates of the desk, filled in, each give a plan card with its session.
    void buyingTemplates_data() {
        // Only the start of the waiting title is given: the buying titles go on with the sum,
        // while the set's title names the side and not its limit.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("waiting");
        QTest::newRow("buy") << u"хочу закупиться на 10000 ₽"_s << u"Подбираю, что купить на "_s;
        QTest::newRow("one venue") << u"хочу закупиться на 10000 ₽ только на lis-skins"_s << u"Подбираю, что купить на "_s;
        QTest::newRow("one kind") << u"хочу закупиться на 10000 ₽ на ножи"_s << u"Подбираю, что купить на "_s;
        QTest::newRow("set") << u"собери сет на КТ до 50000 ₽"_s << u"Собираю сет на КТ…"_s;
        QTest::newRow("fast") << u"что купить быстро продающееся на 10000 ₽"_s << u"Подбираю, что купить на "_s;
    }
    void buyingTemplates() {
        QFETCH(QString, text);
        QFETCH(QString, waiting);
        const IntentAnswer first = ask(text);
        QVERIFY2(first.title.startsWith(waiting), qPrintable(first.title));
        QVERIFY(first.plan);
        const IntentAnswer card = settled(first);
        QCOMPARE(card.topic, std::optional<QString>(u"plan"_s));
        QCOMPARE(card.plan, first.plan);
    }

    // An empty list is a good answer with nothing in it, so the builder succeeds and gives a card
    // with a title and a step. Compare failedListFails, where the list itself does not come.
    void nothingProfitable() {
        _f.server().answerJson("GET", "/items/buy-recommendations", liveRecs({}));
        const IntentAnswer card = settled(ask(u"хочу закупиться на 10 000 ₽"_s));
        QCOMPARE(card.title, u"На "_s + rub(1'000'000) + u" выгодного сейчас нет"_s);
        QCOMPARE(stepsOf(card).first(), u"*Открыть арбитраж>buying"_s);
    }

    // A failed deal list fails the builder, which the conversation shows as its failure card.
    void failedListFails() {
        // This takes the place of the rows set in init(). The request is still recognised and the
        // waiting answer still given, because the list is read only by the builder.
        _f.server().answerJson("GET", "/items/buy-recommendations", Json{{"message", "boom"}}, 500);
        const IntentAnswer waiting = ask(u"хочу закупиться на 10 000 ₽"_s);
        QVERIFY(waiting.later);
        // settle is called directly here: settled() would stop the whole run on the very failure
        // this test expects.
        auto out = settle(waiting.later());
        QVERIFY(!out.ok());
        // The session outlives the failed builder but must hold no plan.
        QVERIFY(!waiting.plan->built);
    }

    // A plain purchase needs a sum to become a plan. A set does not: setPlans takes the bare word
    // for one, which is why the sticker row is needed to show where that match ends.
    void notAPlan_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("no budget") << u"что купить"_s;
        QTest::newRow("sticker set") << u"сет стикеров"_s;
    }
    void notAPlan() {
        QFETCH(QString, text);
        QVERIFY(!newPlanCard(text, _f.live.get()));
    }

    // Reads the waiting answer alone, without the router and without running the builder; setPlans
    // takes the same text the whole way.
    void setWaitingTitle() {
        const std::optional<IntentAnswer> a = newPlanCard(u"собери сет на КТ за 20к в красном цвете"_s, _f.live.get());
        QVERIFY(a);
        QCOMPARE(a->title, u"Собираю сет на КТ…"_s);
        QVERIFY(a->plan);
    }

    // "title" is the start of the finished title and "line" a piece of the card's text. Without a
    // side named the set is built for both, and the card has to say that it chose so.
    void setPlans_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("waiting");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("line");
        QTest::newRow("CT side in red") << u"собери сет на КТ за 20к в красном цвете"_s << u"Собираю сет на КТ…"_s
                                        << u"Сет на КТ: "_s << u"Тема: цвет: красный (цвет — по названию скина)."_s;
        QTest::newRow("no side named") << u"сет"_s << u"Собираю сет на обе стороны…"_s << u"Сет "_s
                                       << u"Сторона не названа — собрал на обе. "_s;
    }
    void setPlans() {
        QFETCH(QString, text);
        QFETCH(QString, waiting);
        QFETCH(QString, title);
        QFETCH(QString, line);
        const IntentAnswer first = ask(text);
        QCOMPARE(first.title, waiting);
        QVERIFY(first.plan);
        const IntentAnswer card = settled(first);
        QVERIFY2(card.title.startsWith(title), qPrintable(card.title));
        QVERIFY2(linesOf(card).join(u'\n').contains(line), qPrintable(linesOf(card).join(u'\n')));
        QCOMPARE(card.plan, first.plan);
        // A set offers no other ways of a budget plan.
        QVERIFY(!stepsOf(card).join(u'\n').contains(u"Дёшево"_s));
    }

    // The rest of the typed table: no set for stickers, a step task and its winner, no task for find-and-buy.
    void otherTypedAsks_data() {
        // The rows are of two kinds. With notStart filled the row only says what the answer must
        // not be, and the other columns stay empty; otherwise the first title and the start of the
        // finished one are both checked.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("waiting");  // the start of the first title; empty: not this
        QTest::addColumn<QString>("settledTitle");
        QTest::addColumn<QString>("notStart");
        QTest::newRow("sticker set") << u"сет стикеров"_s << QString() << QString() << u"Собираю сет"_s;
        QTest::newRow("step task") << u"найди 4 ножа до 20к, сравни их и выбери лучший"_s
                                   << u"Делаю по шагам: найти, сравнить, выбрать лучший…"_s << u"Лучший из "_s << QString();
        QTest::newRow("find and buy") << u"найди ножи, купи"_s << QString() << QString() << u"Делаю по шагам"_s;
    }
    void otherTypedAsks() {
        QFETCH(QString, text);
        QFETCH(QString, waiting);
        QFETCH(QString, settledTitle);
        QFETCH(QString, notStart);
        const IntentAnswer first = ask(text);
        // What such a request does get is left open, so the test ends here and no builder is run.
        if (!notStart.isEmpty()) {
            QVERIFY2(!first.title.startsWith(notStart), qPrintable(first.title));
            QVERIFY(!first.plan);
            return;
        }
        QCOMPARE(first.title, waiting);
        const IntentAnswer card = settled(first);
        QVERIFY2(card.title.startsWith(settledTitle), qPrintable(card.title));
    }

    // A thousand rows, rows without prices or with negative costs, and a set whose every slot stays
    // empty: a card, never a hang.
    void badRows_data() {
        // "shape" picks the rows built in badRows(); "none" matches no branch there and leaves the
        // list empty.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shape");
        QTest::newRow("a thousand rows") << u"купи на 500000"_s << "many";
        QTest::newRow("no prices, negative costs") << u"хочу закупиться на 10 000 ₽"_s << "broken";
        QTest::newRow("every set slot empty") << u"собери сет на т за 20к"_s << "none";
    }
    void badRows() {
        QFETCH(QString, text);
        QFETCH(QString, shape);
        std::vector<Json> rows;
        if (shape == u"many") {
            // Costs run from 10'000 to 10'000 + 999 × 37 = 46'963. One copy of each comes to
            // 28'481'500, below the 50'000'000 asked for, so the planner cannot stop early for
            // want of money.
            for (int i = 0; i < 1000; ++i) {
                const std::string name = "AK-47 | Test " + std::to_string(i) + " (Field-Tested)";
                Json r = planRow("AK-47 | Redline (Field-Tested)", 10'000 + i * 37);
                // The name is replaced after the row is made, so that the planner sees a thousand
                // different skins and not one skin repeated.
                r["marketHashName"] = name;
                rows.push_back(r);
            }
        } else if (shape == u"broken") {
            Json noPrice = liveRec("AWP | Asiimov (Field-Tested)", std::nullopt);
            Json negative = planRow("AK-47 | Redline (Field-Tested)", 110'000);
            // Both the row's own cost and the first venue's are made negative, and the second
            // venue loses its price steps, so no venue of this row is left untouched.
            negative["unitCostMinor"] = -5000;
            negative["venues"][0]["costMinor"] = -5000;
            negative["venues"][1]["ladder"] = Json::array();
            rows = {noPrice, negative};
        }
        _f.server().answerJson("GET", "/items/buy-recommendations", liveRecs(rows));
        const IntentAnswer first = ask(text);
        QVERIFY(first.plan);
        const IntentAnswer card = settled(first);
        QVERIFY(!card.title.isEmpty());
        QCOMPARE(card.topic, std::optional<QString>(u"plan"_s));
    }

    // The sums at both ends are 1 kopeck and 10'000'000'000'000 kopecks; the second is far past 32
    // bits but fits qint64.
    void badBudgets_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("one kopeck") << u"купи на 0,01 ₽"_s;
        QTest::newRow("a hundred billion") << u"купи на 100000000000 ₽"_s;
        QTest::newRow("emoji in a mix") << u"половину на ножи 🔪🔪, остальное на 50к 😀"_s;
    }
    void badBudgets() {
        QFETCH(QString, text);
        const std::optional<IntentAnswer> a = newPlanCard(text, _f.live.get());
        // Refusing such a request is as good as planning it. Only a request that was taken must
        // also end in a card with a title.
        if (!a) return;
        const IntentAnswer card = settled(*a);
        QVERIFY(!card.title.isEmpty());
    }
};

// The .moc include has to stay at the end of the file: the class with Q_OBJECT is defined in a
// .cpp, and its generated code must see the whole definition.
QUANDREL_TEST(TstPlanAsks);
#include "tst_plan_asks.moc"
