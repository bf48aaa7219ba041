// Step tasks: which requests name their own steps, the card over the fake server, the compare and
// winner lines, and the pick of the best row.
#include <QtTest>

#include "shell/answers/answer_fixture.h"
#include "l10n/app_localizations.h"
#include "shell/answers/plans/task_plan.h"
#include "shell/core/shell_app.h"
#include "shell/router/understand.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;
using namespace Qt::StringLiterals;

namespace {

// "" for none, else "query|count|c|b" with "-" for an unset flag.
QString taskShape(const QString& text) {
    // An empty string can't be mistaken for a plan, since a plan's shape holds three bars even
    // when its flags are unset.
    const std::optional<TaskPlan> t = taskPlanOf(text);
    if (!t) return QString();
    return t->query + u'|' + QString::number(t->count) + u'|' + (t->compare ? u"c"_s : u"-"_s) + u'|' +
           (t->best ? u"b"_s : u"-"_s);
}

// The velocity key is set only when given, because a row without it and a row with an empty object
// are different inputs: the compare line reads "срок не известен" for the first and "продастся
// дольше 4 мес." for the second.
Json taskRow(const char* name, std::optional<double> percent, std::optional<qint64> cost, double perWeek,
             std::optional<Json> velocity) {
    Json r = liveRec(name, percent, cost, perWeek);
    if (velocity) r["velocity"] = *velocity;
    return r;
}

// Builds three kinds of row for the pick: a speed with days, a speed without days, and no speed at
// all. With withSpeed false, sellDays is ignored.
BuyRecommendation rowOf(const char* name, std::optional<double> percent, std::optional<qint64> sellDays,
                        bool withSpeed = true) {
    BuyRecommendation r;
    r.marketHashName = QString::fromUtf8(name);
    r.lisSkinsNetProfitPercent = percent;
    if (withSpeed) {
        BuyVelocity v;
        v.sellDays = sellDays;
        r.velocity = v;
    }
    return r;
}

// Runs the waiting card's later() to its end and returns the finished card, so the waiting card
// must have later set. A failure here goes through qFatal, which aborts the whole test program and
// not just the current case; a test that expects a failure has to call settle itself.
IntentAnswer settledTask(const IntentAnswer& waiting) {
    auto out = settle(waiting.later());
    if (!out.ok()) {
        // The stored exception is rethrown just to reach its text. When there is no stored error
        // the try block does nothing, and the second qFatal reports a task that did not finish.
        try {
            if (out.error) std::rethrow_exception(out.error);
        } catch (const std::exception& e) {
            qFatal("the step task failed: %s", e.what());
        }
        qFatal("the step task did not finish");
    }
    return *out.value;
}

}  // namespace

// Slots named like the functions they test, taskPlanOf and bestOf, hide those functions inside the
// class. Calls from the slots therefore need the quandrel:: prefix, while the helpers above the
// class can do without it.
class TstStepTasks final : public QObject {
    Q_OBJECT

    LiveFixture _f;

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    // Qt Test calls init and cleanup around every data row, not once per slot, so each row of a
    // table starts from its own fresh() call.
    void init() { _f.fresh(); }
    void cleanup() { _f.done(); }

    void taskPlanOf_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shape");
        // The count word leaves the query but the price stays in it: "4 ножа до 20к" gives count 4
        // and query "ножа до 20к".
        QTest::newRow("find, compare, pick") << "найди 4 ножа до 20к, сравни их и выбери лучший" << "ножа до 20к|4|c|b";
        QTest::newRow("one part") << "найди ножи" << "";
        QTest::newRow("no compare or best") << "найди ножи, купи" << "";
        QTest::newRow("another verb first") << "купи ножи, сравни их" << "";
        QTest::newRow("address word skipped") << "zirudorа покажи пару перчаток потом сравни" << "перчаток|2|c|-";
        // The comma cuts the address word off as a part of its own, so the first part holds no
        // find verb and there is no plan. Without the comma, in the row before, the same words
        // give one.
        QTest::newRow("comma after the address word") << "zirudorа, покажи пару перчаток потом сравни" << "";
        // With nothing after the count word, it serves both as the count and as the query, so the
        // query does not end up empty.
        QTest::newRow("count word alone") << "найди три, сравни" << "три|3|c|-";
        // Counts are held between 2 and 6: 10 becomes 6 here, and 1 and 0 both become 2 in the
        // next two rows. The query is also lower-cased, AWP to awp.
        QTest::newRow("count clamped up") << "Найди 10 AWP, сравни" << "awp|6|c|-";
        QTest::newRow("count clamped down") << "найди 1 awp, сравни" << "awp|2|c|-";
        QTest::newRow("zero count") << "найди 0 awp, сравни" << "awp|2|c|-";
        QTest::newRow("eight by word") << "найди восемь ножей, сравни" << "ножей|6|c|-";
        // A three-digit number stays in the query, and the count falls back to 3, the same value a
        // request without a number gets.
        QTest::newRow("three digits are no count") << "найди 100 наклеек, сравни" << "100 наклеек|3|c|-";
        QTest::newRow("then and which is better") << "покажи пару AWP, потом скажи какой лучше" << "awp|2|-|b";
        QTest::newRow("English") << "find three gloves and then pick the best" << "gloves|3|-|b";
        QTest::newRow("and before a compare word") << "подбери ножи и сравни" << "ножи|3|c|-";
        QTest::newRow("full stop then pick") << "дай 5 кейсов. назови лучший" << "кейсов|5|-|b";
        QTest::newRow("yo read as e") << "найди ещё ножи, сравни" << "еще ножи|3|c|-";
        QTest::newRow("blank") << "   " << "";
    }
    void taskPlanOf() {
        QFETCH(QString, text);
        QFETCH(QString, shape);
        QCOMPARE(taskShape(text), shape);
    }

    // Typed into the conversation, a step task is the router's answer; a find without a compare or
    // pick step goes on to the other rules.
    void typedThroughTheRouter_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("task");
        QTest::newRow("find, compare, pick") << "найди 4 ножа до 20к, сравни их и выбери лучший" << true;
        QTest::newRow("English") << "find three gloves and then pick the best" << true;
        QTest::newRow("find and buy") << "найди ножи, купи" << false;
    }
    void typedThroughTheRouter() {
        QFETCH(QString, text);
        QFETCH(bool, task);
        const QList<ShellApp> sections = shellApps(l10n(), false, std::nullopt);
        // No server answer is set up here: only the title of the card that understand returns at
        // once is checked, and its later step is not run.
        const IntentAnswer a = understand(text, _f.live.get(), sections);
        // Comparing the prefix test with the flag checks both directions, so the "find and buy"
        // row fails if a step card does appear. The prefix stops at the find step, which the title
        // has whatever steps follow.
        QCOMPARE(a.title.startsWith(u"Делаю по шагам: найти"_s), task);
    }

    // A paste of 4,000 characters and more is read only as far as a request is, without a hang.
    void longTask() {
        // The start is 20 characters and each round adds 8, so the loop stops after 623 rounds at
        // 5,004 characters. The repeated compare words still set a single flag, and the query and
        // count come from the first part.
        QString text = u"найди 4 ножа, сравни"_s;
        while (text.size() < 5000) text += u", сравни"_s;
        QCOMPARE(taskShape(text), u"ножа|4|c|-"_s);
    }

    void waitingTitle_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::newRow("all steps") << "найди 4 ножа, сравни их и выбери лучший" << "Делаю по шагам: найти, сравнить, выбрать лучший…";
        QTest::newRow("compare only") << "найди ножи, сравни" << "Делаю по шагам: найти, сравнить…";
        QTest::newRow("best only") << "найди ножи, выбери лучший" << "Делаю по шагам: найти, выбрать лучший…";
    }
    void waitingTitle() {
        QFETCH(QString, text);
        QFETCH(QString, title);
        // Dereferencing the plan needs a text that parses to one, so each row must name a find and
        // at least one further step. The card is checked before later runs, which is why its lines
        // and steps are still empty.
        const IntentAnswer a = taskPlanCard(*quandrel::taskPlanOf(text), _f.live.get());
        QCOMPARE(a.title, title);
        QCOMPARE(a.glyph, u"buying"_s);
        QCOMPARE(a.accent, QRgb(0xFF2EE6F0));
        QCOMPARE(a.topic, std::optional<QString>(u"deals"_s));
        QVERIFY(a.lines.isEmpty());
        QVERIFY(a.steps.isEmpty());
        QVERIFY(a.later);
    }

    // Four asked, two found: both listed and compared, the month seller wins, the board opens on them.
    void foundAndCompared() {
        // The first knife has the higher percent, 25.0 against 12.25, but needs 45 days to sell.
        // The second sells in 9 days, so it must win although it is listed last.
        _f.server().answerJson(
            "GET", "/items/buy-recommendations",
            liveRecs({taskRow("★ Flip Knife | Doppler (Factory New)", 25.0, 1'800'000, 2.4, Json{{"sellDays", 45}}),
                      taskRow("★ Gut Knife | Fade (Factory New)", 12.25, 1'200'000, 3.6, Json{{"sellDays", 9}})}));
        const TaskPlan task = *quandrel::taskPlanOf(u"найди 4 ножа до 20к, сравни их и выбери лучший"_s);
        const IntentAnswer a = settledTask(taskPlanCard(task, _f.live.get()));

        const RecordedRequest& asked = _f.server().last();
        QCOMPARE(asked.path, u"/items/buy-recommendations"_s);
        // The query is walked as key and value pairs, and only the presence of the price cap is
        // checked, not its amount.
        bool capped = false;
        for (const auto& [key, value] : asked.query) capped = capped || key == u"maxUnitCost"_s;
        QVERIFY(capped);

        QCOMPARE(a.title, u"Лучший из 2: ★ Gut Knife | Fade (Factory New)"_s);
        QCOMPARE(a.accent, QRgb(0xFF2EE6F0));
        QCOMPARE(a.topic, std::optional<QString>(u"deals"_s));
        // The figures are rounded for display: 12.25 shows as 12,3, and weekly sales of 2.4 and
        // 3.6 show as 2 and 4. Step 1 keeps both numbers, two found of four asked, while the title
        // counts just the rows found.
        QCOMPARE(linesOf(a),
                 (QStringList{
                     u"Шаг 1 — нашла: 2 из 4"_s,
                     u"★ Flip Knife | Doppler (Factory New) — "_s + rub(1'800'000),
                     u"★ Gut Knife | Fade (Factory New) — "_s + rub(1'200'000),
                     u"Шаг 2 — сравнение: ожидаемый % за две недели · продаж в неделю · срок продажи"_s,
                     u"• ★ Flip Knife | Doppler (Factory New) — +25,0% · 2/нед · продастся за ~45 дн."_s,
                     u"• ★ Gut Knife | Fade (Factory New) — +12,3% · 4/нед · продастся за ~9 дн."_s,
                     u"Шаг 3 — лучший: ★ Gut Knife | Fade (Factory New) — +12,3%"_s,
                     u"Почему: больше ожидаемый процент среди тех, что продаются в течение месяца. Бот сам не покупает — решаете вы."_s,
                 }));
        QCOMPARE(stepsOf(a), (QStringList{u"*Открыть в «Арбитраже»>buying"_s, u"График: ★ Gut Knife | Fade (Factory New)"_s}));
        const DealQuery& board = *a.steps[0].deal;
        // The board gets the exact names of both rows, the loser included, in the server's order.
        QCOMPARE(board.names, (QStringList{u"★ Flip Knife | Doppler (Factory New)"_s, u"★ Gut Knife | Fade (Factory New)"_s}));
        QCOMPARE(board.sort, u"best"_s);
        QCOMPARE(board.count, 5);
        QCOMPARE(board.label, u"ножа до 20к"_s);
        // The names alone define the board. Search words, kind, price cap and venues stay unset,
        // even though the request itself carried a price cap, which survives only in the label.
        QVERIFY(board.words.isEmpty() && !board.kind && !board.maxPrice && board.venues.isEmpty() && !board.risky);
        QCOMPARE(a.steps[1].chart, std::optional<QString>(u"★ Gut Knife | Fade (Factory New)"_s));
    }

    // More rows than asked: the first `count` in the server's order; without a pick no winner and no chart.
    void compareOnlyKeepsOrder() {
        // D has the highest percent but comes fourth, so it falls away with a count of 3; this
        // shows that rows are cut before any ranking. A, B and C each lack something different: A
        // the speed, B percent and cost, C the fields inside its speed.
        _f.server().answerJson("GET", "/items/buy-recommendations",
                               liveRecs({taskRow("A", 5.0, 10'000, 1, std::nullopt), taskRow("B", std::nullopt, std::nullopt, 0.4,
                                                                                             Json{{"clearShare", 0}}),
                                         taskRow("C", -3.0, 30'000, 7.5, Json::object()), taskRow("D", 50.0, 40'000, 1, std::nullopt)}));
        const IntentAnswer a = settledTask(taskPlanCard(*quandrel::taskPlanOf(u"покажи три awp, потом сравни"_s), _f.live.get()));
        QCOMPARE(a.title, u"Нашла и сравнила: 3"_s);
        // B has no cost, so its line in step 1 is the bare name, and its missing percent shows as
        // a dash. A clearShare of 0 gives "по нашей цене не продаётся". Weekly sales of 0.4 round
        // to 0 and 7.5 to 8.
        QCOMPARE(linesOf(a), (QStringList{
                                 u"Шаг 1 — нашла: 3 из 3"_s,
                                 u"A — "_s + rub(10'000),
                                 u"B"_s,
                                 u"C — "_s + rub(30'000),
                                 u"Шаг 2 — сравнение: ожидаемый % за две недели · продаж в неделю · срок продажи"_s,
                                 u"• A — +5,0% · 1/нед · срок не известен"_s,
                                 u"• B — — · 0/нед · по нашей цене не продаётся"_s,
                                 u"• C — −3,0% · 8/нед · продастся дольше 4 мес."_s,
                             }));
        QCOMPARE(stepsOf(a), QStringList{u"*Открыть в «Арбитраже»>buying"_s});
        QCOMPARE(a.steps[0].deal->names, (QStringList{u"A"_s, u"B"_s, u"C"_s}));
    }

    // One row with compare and best: no compare block, the winner still on step 3; a slow winner's reason.
    void singleSlowRow() {
        // 60 days is over the month limit, so no row qualifies as a month seller and the pick
        // falls back to the highest percent among all rows. The "Почему" line must then give the
        // other reason.
        _f.server().answerJson("GET", "/items/buy-recommendations",
                               liveRecs({taskRow("★ Slow Knife", 8.0, 5'000, 1, Json{{"sellDays", 60}})}));
        const IntentAnswer a = settledTask(
            taskPlanCard(*quandrel::taskPlanOf(u"найди 4 ножа, сравни и выбери лучший"_s), _f.live.get()));
        QCOMPARE(a.title, u"Лучший из 1: ★ Slow Knife"_s);
        QCOMPARE(linesOf(a), (QStringList{
                                 u"Шаг 1 — нашла: 1 из 4"_s,
                                 u"★ Slow Knife — "_s + rub(5'000),
                                 u"Шаг 3 — лучший: ★ Slow Knife — +8,0%"_s,
                                 u"Почему: больше ожидаемый процент (быстрее месяца не продаётся ни один). Бот сам не покупает — решаете вы."_s,
                             }));
    }

    void nothingFound() {
        // An empty list is a successful answer, so the builder returns a card with another accent
        // and no topic instead of failing.
        _f.server().answerJson("GET", "/items/buy-recommendations", liveRecs({}));
        const IntentAnswer a = settledTask(taskPlanCard(*quandrel::taskPlanOf(u"найди ножи, сравни"_s), _f.live.get()));
        QCOMPARE(a.title, u"По «ножи» сделок сейчас нет"_s);
        QCOMPARE(a.accent, QRgb(0xFFA3B0C2));
        QCOMPARE(a.glyph, u"buying"_s);
        QVERIFY(!a.topic);
        QCOMPARE(linesOf(a), QStringList{u"Попробуйте шире: другую цену или вид."_s});
        QCOMPARE(stepsOf(a), QStringList{u"*Лучшие сделки?лучшие сделки"_s});
    }

    // A failed fetch fails the builder, so the conversation shows its own failure card.
    void failedFetch() {
        _f.server().answerJson("GET", "/items/buy-recommendations", Json{{"message", "boom"}}, 500);
        const auto out = settle(taskPlanCard(*quandrel::taskPlanOf(u"найди ножи, сравни"_s), _f.live.get()).later());
        // Checking done as well as ok tells a builder that failed from one that is still waiting.
        QVERIFY(out.done);
        QVERIFY(!out.ok());
    }

    // Rows as "name percent days": "-" for a missing figure, days "x" for a row without a selling speed.
    void bestOf_data() {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("winner");
        QTest::newRow("empty") << QStringList{} << "";
        // 45 days puts the 40 percent row out, while 30 days still counts as within the month.
        // That leaves 10 and 12 percent, and 12 wins.
        QTest::newRow("month sellers first") << QStringList{"slow 40 45", "fast 10 5", "month 12 30"} << "month";
        // A speed without days and a row without a speed both count as not selling within a month,
        // so percent alone decides: 9 beats 4 and 1.
        QTest::newRow("none within a month") << QStringList{"a 4 40", "b 9 -", "c 1 x"} << "b";
        QTest::newRow("missing percent is lowest") << QStringList{"none - 3", "minus -2 3"} << "minus";
        QTest::newRow("ties keep their order") << QStringList{"first 7 3", "second 7 2"} << "first";
        // NaN compares false with every number, so a plain "greater than" scan would keep it when
        // it stands first. Treating it as lowest lets 1 percent win.
        QTest::newRow("NaN percent is lowest") << QStringList{"nan nan 3", "one 1 3"} << "one";
    }
    void bestOf() {
        QFETCH(QStringList, rows);
        QFETCH(QString, winner);
        QList<BuyRecommendation> list;
        for (const QString& row : rows) {
            // The fields are split on single spaces, so a row's name must not contain one.
            const QStringList f = row.split(u' ');
            const std::optional<double> percent = f[1] == u"-"_s ? std::nullopt : std::optional<double>(f[1].toDouble());
            // Both marks leave the days unset; what tells them apart is the last argument of rowOf
            // below, which drops the whole speed for "x".
            const std::optional<qint64> days = f[2] == u"-"_s || f[2] == u"x"_s ? std::nullopt : std::optional<qint64>(f[2].toLongLong());
            list << rowOf(f[0].toUtf8().constData(), f[1] == u"nan"_s ? std::nan("") : percent, days, f[2] != u"x"_s);
        }
        const std::optional<BuyRecommendation> w = quandrel::bestOf(list);
        QCOMPARE(w ? w->marketHashName : QString(), winner);
    }

    // The percent as "" for none, "nan", or a number.
    void pct_data() {
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << "" << "—";
        QTest::newRow("one decimal") << "12.5" << "+12,5%";
        QTest::newRow("whole negative") << "-3" << "−3,0%";
        QTest::newRow("zero") << "0" << "+0,0%";
        // 0.25 is exact in binary, so this is a true tie: rounding half to even would print 0,2.
        // The expected 0,3 pins rounding up, as with 12.25 in the compare card.
        QTest::newRow("half a tenth goes up") << "0.25" << "+0,3%";
        QTest::newRow("NaN") << "nan" << "—";
    }
    void pct() {
        QFETCH(QString, percent);
        QFETCH(QString, text);
        std::optional<double> p;
        if (percent == u"nan"_s) p = std::nan("");
        else if (!percent.isEmpty()) p = percent.toDouble();
        QCOMPARE(_pct(p), text);
    }
};

// The class carries Q_OBJECT inside a .cpp file, so the generated .moc include after this line has
// to stay for its slots to be found.
QUANDREL_TEST(TstStepTasks);
#include "tst_step_tasks.moc"
