/*
 * Each test gives the loopback server its replies first, then builds a SalesChartView, waits for
 * child widgets by object name and reads their text or the server's recorded requests. Since a
 * view asks for its chart as soon as it is built, the reply must be in place before the
 * constructor runs. init() and cleanup() bracket each test with a signed-in session, while the
 * reduced-motion setting is made once and shared by the whole class. The age, note and demo tests
 * need no view and work on SalesChart values or the demo answers directly.
 */
#include <QtTest>
#include <QLabel>
#include <QPushButton>

#include "demo_answers.h"
#include "fake_server.h"
#include "platform/paced_animation.h"
#include "story_fixture.h"
#include "test_registry.h"
#include "utils/money_text.h"
#include "widgets/kit/neon_figures.h"
#include "widgets/skin_story/sales_chart_graph.h"
#include "widgets/skin_story/sales_chart_view.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// One constant names the item in the mock answer, the view and the demo keys, so they can't drift
// apart. It holds spaces, a bar and parentheses, which have to survive the encoding of the query.
const char* kRedline = "AK-47 | Redline (Field-Tested)";

// Builds a chart answer with one sale and one bucket per index. For i = 2 the sale is at 12:00 on
// 7 March for 120200 and the bucket starts on 3 March. Both dates append a single digit, so keep
// sales at 9 or fewer. With 0 both lists are empty arrays, but the totals still say 12: a caller
// that wants an empty chart must replace them.
Json chartJson(const char* period, int sales = 3) {
    Json j = Json::object();
    j["marketHashName"] = kRedline;
    j["period"] = period;
    j["currency"] = "RUB";
    j["from"] = "2026-03-01T00:00:00Z";
    j["to"] = "2026-03-08T00:00:00Z";
    Json buckets = Json::array(), list = Json::array();
    for (int i = 0; i < sales; ++i) {
        list.push_back(Json{{"at", "2026-03-07T1" + std::to_string(i) + ":00:00Z"}, {"priceMinor", 120000 + i * 100}});
        buckets.push_back(Json{{"at", "2026-03-0" + std::to_string(i + 1) + "T00:00:00Z"},
                               {"ms", 3600000},
                               {"medianMinor", 120000 + i * 100},
                               {"count", 4}});
    }
    j["sales"] = list;
    j["buckets"] = buckets;
    // These agree with the default three buckets: 3 × 4 gives the count of 12, and 120100 is the
    // middle of 120000, 120100 and 120200. They are fixed, so they don't follow the sales
    // argument.
    j["totals"] = Json{{"count", 12}, {"alfaCount", 0}, {"medianMinor", 120100}, {"changePercent", -3.25}};
    j["coverage"] = Json{{"complete", true}, {"storedDays", 0}};
    j["marks"] = Json::object();
    j["source"] = Json{{"kind", "market"}, {"ageSeconds", 120}};
    return j;
}

QString textOf(QWidget& root, const char* name) {
    auto* l = root.findChild<QLabel*>(QString::fromLatin1(name));
    return l ? l->text() : QStringLiteral("<none>");
}

}  // namespace

// The sales chart view against the loopback server: one request per period, kept charts,
// failures and retry, the unknown and empty charts, and the age and note texts.
class TstSalesChartView final : public QObject, SignedInStory {
    Q_OBJECT

    int chartGets(const char* period) const {
        // The periods share one path and differ only in the query, so the count filters on both.
        // It covers requests the server has recorded up to now; let the event loop run before
        // relying on it.
        int n = 0;
        for (const auto& r : _rest.server->requests())
            if (r.path == QLatin1String("/items/sales-chart") && r.queryValue("period") == QLatin1String(period)) ++n;
        return n;
    }
    // The callback is captured by value because the handler runs after serve() has returned. A
    // request without a period reaches it as an empty string.
    void serve(std::function<Reply(const QString& period)> reply) {
        _rest.server->on("GET", "/items/sales-chart", [reply](const RecordedRequest& r) {
            return reply(r.queryValue("period").value_or(QString()));
        });
    }

private Q_SLOTS:
    // Reduced motion lets a pill reach its final state at the click, so tests can compare shown()
    // without waiting. It is set once here, not before each test.
    void initTestCase() {
        RestFixture::prepareOnce();
        PacedAnimation::setMotionReduced(true);
    }
    void init() {
        signedInStart();
    }
    void cleanup() {
        signedInStop();
    }

    void periodsLoadOnceAndStayKept() {
        serve([](const QString& p) { return Reply::json(chartJson(p.toLatin1().constData())); });
        SalesChartView view(_f->context(), QString::fromUtf8(kRedline));
        QCOMPARE(view.period(), ChartPeriod::week);
        // The event loop has not run since the constructor, so no answer can have been handled yet
        // and the loading state can be checked without a wait.
        QVERIFY(view.findChild<QWidget*>("sales-chart-spinner"));
        QCOMPARE(textOf(view, "chart-count"), QStringLiteral("…"));
        QTRY_VERIFY(view.findChild<SalesChartGraph*>("sales-chart-graph-week"));
        QCOMPARE(chartGets("week"), 1);
        for (const auto& r : _rest.server->requests())
            if (r.path == QLatin1String("/items/sales-chart"))
                QCOMPARE(r.queryValue("marketHashName").value_or("<none>"), QString::fromUtf8(kRedline));
        QCOMPARE(textOf(view, "chart-count"), QStringLiteral("12"));
        // The expected texts come from the same helpers as the app's money and percent texts, so
        // these lines check which values reach the labels, not how the values are formatted.
        QCOMPARE(textOf(view, "chart-median"), moneyText(120100, "RUB"));
        QCOMPARE(textOf(view, "chart-change"), percentText(-3.25, 1, true));
        QCOMPARE(textOf(view, "chart-change-label"), QStringLiteral("к прошлой неделе"));
        QCOMPARE(textOf(view, "sales-chart-age"), QStringLiteral("маркет · 2 мин назад"));

        QTest::mouseClick(view.findChild<QPushButton*>("chart-period-month"), Qt::LeftButton);
        QTRY_VERIFY(view.findChild<SalesChartGraph*>("sales-chart-graph-month"));
        QCOMPARE(textOf(view, "chart-change-label"), QStringLiteral("к прошлому месяцу"));
        // The week's chart was loaded before the month was chosen, so going back must show it
        // again without a new request. The counts at the end prove it.
        QTest::mouseClick(view.findChild<QPushButton*>("chart-period-week"), Qt::LeftButton);
        QTRY_VERIFY(view.findChild<SalesChartGraph*>("sales-chart-graph-week"));
        // the selected pill again does nothing
        QTest::mouseClick(view.findChild<QPushButton*>("chart-period-week"), Qt::LeftButton);
        // Gives a request wrongly started by the last clicks a chance to go out before the counts
        // are read. The week was then clicked twice more yet asked for once, and the view's own
        // total is 2: one week, one month.
        QCoreApplication::processEvents();
        QCOMPARE(chartGets("week"), 1);
        QCOMPARE(chartGets("month"), 1);
        QCOMPARE(view.requests(), 2);
    }

    // The running line shows while the selected period loads and has no chart; the pills change
    // at once when motion is left out, else over their transition.
    void theLineRunsWhileThePeriodLoadsAndThePillsChange() {
        // The month never gets a chart, so no month graph can end its loading state during the
        // checks below.
        serve([](const QString& p) {
            return p == QLatin1String("month") ? Reply::hangUp() : Reply::json(chartJson(p.toLatin1().constData()));
        });
        SalesChartView view(_f->context(), QString::fromUtf8(kRedline));
        view.resize(420, 420);
        // isVisible() is true only when the parents are shown too. Without a shown window the
        // checks for a hidden line would pass whatever the view did.
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto* line = view.findChild<QWidget*>("sales-chart-loading");
        auto* week = view.findChild<ChartPeriodPill*>("chart-period-week");
        auto* month = view.findChild<ChartPeriodPill*>("chart-period-month");
        QVERIFY(line && week && month);
        QVERIFY(line->isVisible());
        QTRY_VERIFY(view.findChild<SalesChartGraph*>("sales-chart-graph-week"));
        QVERIFY(!line->isVisible());
        // shown() runs from 0.0 for an unselected pill to 1.0 for the selected one, with values
        // between them during a transition.
        QCOMPARE(week->shown(), 1.0);
        QCOMPARE(month->shown(), 0.0);

        QTest::mouseClick(month, Qt::LeftButton);  // motion left out: at once
        QVERIFY(line->isVisible());
        QCOMPARE(month->shown(), 1.0);
        QCOMPARE(week->shown(), 0.0);
        QVERIFY(!month->isChanging());

        // From here a click starts a transition: the week climbs from 0.0 and the month falls from
        // 1.0. The checks right after the click catch them on the way, and the waiting comparisons
        // then see them arrive.
        PacedAnimation::setMotionReduced(false);
        QTest::mouseClick(week, Qt::LeftButton);
        QVERIFY(!line->isVisible());  // the week is kept, though the month still loads
        QVERIFY(week->isChanging());
        QVERIFY(week->shown() < 1.0);
        QVERIFY(month->shown() > 0.0);
        QTRY_COMPARE(week->shown(), 1.0);
        QTRY_COMPARE(month->shown(), 0.0);
        // The setting outlives this test and initTestCase() won't run again, so later tests depend
        // on it being put back.
        PacedAnimation::setMotionReduced(true);
    }

    // The two replies are used in order: the first request fails with 500 and the retry gets the
    // chart. A final count of 2 shows that the button sent a new request.
    void aFailureShowsItsTextAndRetries() {
        _rest.server->answerSequence("GET", "/items/sales-chart",
                                     {Reply::json(Json{{"message", "boom"}}, 500), Reply::json(chartJson("week"))});
        SalesChartView view(_f->context(), QString::fromUtf8(kRedline));
        QTRY_VERIFY(view.findChild<QWidget*>("sales-chart-error"));
        QVERIFY(textOf(view, "sales-chart-error-text").startsWith(QStringLiteral("Не удалось загрузить график: ")));
        // The prefix alone is 29 characters long, so more than 30 means that at least two
        // characters of a reason follow it.
        QVERIFY(textOf(view, "sales-chart-error-text").size() > 30);
        // After a failure the count keeps the same "…" as during loading, while the median and the
        // change show a dash.
        QCOMPARE(textOf(view, "chart-count"), QStringLiteral("…"));
        QCOMPARE(textOf(view, "chart-median"), QStringLiteral("—"));
        QCOMPARE(textOf(view, "chart-change"), QStringLiteral("—"));
        QCOMPARE(textOf(view, "chart-change-label"), QStringLiteral("не с чем сравнить"));
        QTest::mouseClick(view.findChild<QPushButton*>("sales-chart-retry"), Qt::LeftButton);
        QTRY_VERIFY(view.findChild<SalesChartGraph*>("sales-chart-graph-week"));
        QCOMPARE(chartGets("week"), 2);
    }

    // Neither row has any sales; only the coverage flag differs. Incomplete coverage can't prove
    // that nothing was sold, so the count is a dash, while complete coverage makes it a real 0.
    void unknownIsToldApartFromEmpty_data() {
        QTest::addColumn<bool>("complete");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("count");
        QTest::newRow("not complete: unknown") << false << "sales-chart-unknown" << "—";
        QTest::newRow("complete: none sold") << true << "sales-chart-empty" << "0";
    }
    void unknownIsToldApartFromEmpty() {
        QFETCH(bool, complete);
        QFETCH(QString, box);
        QFETCH(QString, count);
        Json j = chartJson("week", 0);
        // Replaces the fixed totals of chartJson(), which would otherwise still claim 12 sales and
        // a median for an empty chart.
        j["totals"] = Json{{"count", 0}};
        j["coverage"] = Json{{"complete", complete}, {"storedDays", 0}};
        _rest.server->answerJson("GET", "/items/sales-chart", j);
        SalesChartView view(_f->context(), QString::fromUtf8(kRedline));
        QTRY_VERIFY(view.findChild<QWidget*>(box));
        QCOMPARE(textOf(view, "chart-count"), count);
        // Holds for both rows: with no buckets at all the note about gaps is left out even when
        // coverage is incomplete, as the unknown box already says it.
        QVERIFY(!chartNotes(SalesChart::fromJson(j)).contains(QStringLiteral("Не за каждый день есть данные.")));
    }

    // The rows sit on the edges between units. Minutes are rounded to the nearest: 90 s is 1.5 min
    // and reads 2, 3599 s is 59.98 min and reads 60. Hours take over at exactly 3600 s. The kind
    // picks the words before the dot.
    void ageTexts_data() {
        QTest::addColumn<qint64>("age");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("89") << qint64(89) << "market" << "маркет · только что";
        QTest::newRow("90") << qint64(90) << "market" << "маркет · 2 мин назад";
        QTest::newRow("3599") << qint64(3599) << "market" << "маркет · 60 мин назад";
        QTest::newRow("3600") << qint64(3600) << "stored" << "по записям бота · 1 ч назад";
    }
    void ageTexts() {
        QFETCH(qint64, age);
        QFETCH(QString, kind);
        QFETCH(QString, text);
        SalesChart c;
        c.ageSeconds = age;
        c.kind = kind;
        QCOMPARE(chartAgeText(c), text);
    }

    // The day rows cover the Russian plural forms. 1 and 21 take "день" and 2 takes "дня", but 11
    // and 112 take "дней" in spite of their last digits, since 11 to 14 are exceptions at the end
    // of any number.
    void notes_data() {
        QTest::addColumn<qint64>("storedDays");
        QTest::addColumn<qint64>("alfa");
        QTest::addColumn<bool>("dayBucket");
        QTest::addColumn<int>("asks");  // 0 none, 1 own, 2 both
        QTest::addColumn<QStringList>("notes");
        const QString utc = "Дни — по UTC: с 03:00 до 03:00 по Москве.";
        const QString tail = " — по дневной медиане из записей бота (без мин./макс.).";
        QTest::newRow("1 день") << qint64(1) << qint64(0) << false << 0 << QStringList{"1 день" + tail};
        QTest::newRow("2 дня") << qint64(2) << qint64(0) << false << 0 << QStringList{"2 дня" + tail};
        QTest::newRow("5 дней") << qint64(5) << qint64(0) << false << 0 << QStringList{"5 дней" + tail};
        QTest::newRow("11 дней") << qint64(11) << qint64(0) << false << 0 << QStringList{"11 дней" + tail};
        QTest::newRow("21 день") << qint64(21) << qint64(0) << false << 0 << QStringList{"21 день" + tail};
        QTest::newRow("112 дней") << qint64(112) << qint64(0) << false << 0 << QStringList{"112 дней" + tail};
        // The order of the list matters, as the whole list is compared: gaps, then Alfa sales,
        // then the UTC note. The gap note appears here with no stored days, and the rows that have
        // stored days don't expect it.
        QTest::newRow("gaps, alfa, day buckets")
            << qint64(0) << qint64(3) << true << 0
            << QStringList{"Не за каждый день есть данные.",
                           "+3 продажи Alfa Skins — на маркете в общем счёте, в расчётах бота не учитываются.", utc};
        QTest::newRow("own ask alone") << qint64(1) << qint64(0) << false << 1
                                       << QStringList{"1 день" + tail, "наша цена " + priceText(150050, "RUB")};
        // Both asks make one note joined by a dot, not two notes; the stored-days note still comes
        // first.
        QTest::newRow("both asks") << qint64(1) << qint64(0) << false << 2
                                   << QStringList{"1 день" + tail, "наша цена " + priceText(150050, "RUB") +
                                                                       " · дешевле всех у других " +
                                                                       priceText(149900, "RUB")};
    }
    void notes() {
        QFETCH(qint64, storedDays);
        QFETCH(qint64, alfa);
        QFETCH(bool, dayBucket);
        QFETCH(int, asks);
        QFETCH(QStringList, notes);
        SalesChart c;
        c.storedDays = storedDays;
        c.alfaCount = alfa;
        ChartBucket b;
        // 23 hours must already count as a day bucket and bring the UTC note, while a one-hour
        // bucket must not. A check for exactly 24 hours would fail the row.
        b.ms = dayBucket ? 23LL * 3600 * 1000 : 3600 * 1000;
        c.buckets.push_back(b);
        // The steps build on each other: 1 sets our ask alone, 2 sets both. At 0 both stay unset
        // and no price note is expected.
        if (asks >= 1) c.ourAskMinor = 150050;
        if (asks >= 2) c.rivalAskMinor = 149900;
        QCOMPARE(chartNotes(c), notes);
    }

    // The demo answers are looked up by method, path and query as one string, with the item name
    // unescaped. The order of the parameters is part of the key too.
    void theDemoAnswersEveryPeriodOfItsSkin_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("period");
        const QString base = "GET /items/sales-chart";
        const QString q = "?marketHashName=" + QString::fromUtf8(kRedline) + "&period=";
        QTest::newRow("day") << base + q + "day" << int(ChartPeriod::day);
        QTest::newRow("week") << base + q + "week" << int(ChartPeriod::week);
        QTest::newRow("month") << base + q + "month" << int(ChartPeriod::month);
    }
    void theDemoAnswersEveryPeriodOfItsSkin() {
        QFETCH(QString, key);
        QFETCH(int, period);
        const Json& answers = demoAnswers();
        // Comes before at(), so a missing key is reported as a failed check on this row.
        QVERIFY(answers.contains(key.toStdString()));
        const SalesChart c = SalesChart::fromJson(answers.at(key.toStdString()));
        QCOMPARE(int(c.period), period);
        // Parsing alone is not enough: the demo chart must have points to draw and must not fall
        // into the unknown state.
        QVERIFY(!chartPointsOf(c).empty());
        QVERIFY(!c.unknown());
    }

    void figuresAreNeonBlocksOnlyInTheCurrentLook_data() {
        QTest::addColumn<bool>("neon");
        QTest::newRow("current look") << true;
        QTest::newRow("any other look") << false;
    }
    void figuresAreNeonBlocksOnlyInTheCurrentLook() {
        QFETCH(bool, neon);
        _rest.server->answerJson("GET", "/items/sales-chart", chartJson("week"));
        SalesChartView::setNeonFigures(neon);
        SalesChartView view(_f->context(), QString::fromUtf8(kRedline));
        // The switch is shared by all views, so it is put back at once, before a check can leave
        // the test early. The view must keep the look it was built with, though its chart arrives
        // after this line.
        SalesChartView::setNeonFigures(false);
        QTRY_VERIFY(view.findChild<SalesChartGraph*>("sales-chart-graph-week"));
        QCOMPARE(view.findChildren<NeonStat*>().size(), neon ? 3 : 0);
        // The neon look has no "chart-count" label, so textOf() can read that figure only in the
        // plain look.
        QCOMPARE(view.findChild<QLabel*>("chart-count") != nullptr, !neon);
    }

    void theDemoGivesTheMainAccountAMissedSalesLine() {
        const Json& m = demoAnswers().at("GET /accounts/missed-sales");
        bool found = false;
        // The line is read only for the main account, because && stops at the id. Its "line" must
        // be a string, so a null there does not count as found.
        for (const Json& a : m.at("accounts"))
            if (a.value("accountId", "") == "acc-7f3a-main" && a.at("line").is_string()) found = true;
        QVERIFY(found);
    }

    // The first view is held by pointer so that it can be destroyed at a chosen moment, before the
    // event loop delivers its answer. The second view's graph shows that the loop went on working,
    // and the count of 2 that the first request still reached the server.
    void anAnswerAfterTheViewWentChangesNothing() {
        _rest.server->answerJson("GET", "/items/sales-chart", chartJson("week"));
        auto gone = std::make_unique<SalesChartView>(_f->context(), QString::fromUtf8(kRedline));
        gone.reset();  // its request is still in flight
        SalesChartView after(_f->context(), QString::fromUtf8(kRedline));
        QTRY_VERIFY(after.findChild<SalesChartGraph*>("sales-chart-graph-week"));
        QTRY_COMPARE(_rest.server->count("GET", "/items/sales-chart"), 2);
    }
};

// The class has Q_OBJECT inside a .cpp, so the moc output has to be included below, after the full
// class.
QUANDREL_TEST(TstSalesChartView);
#include "tst_sales_chart_view.moc"
