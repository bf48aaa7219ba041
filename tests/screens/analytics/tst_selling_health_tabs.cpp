// The selling-health screen: five tabs in order, each made and loaded when shown and dropped when
// left; the tabs' states in their order (failure, placeholder, empty, list); the benchmark's rows;
// the heat map with Sunday written as 0 or 7; the stale and gap rows.
#include <QTabBar>
#include <QtTest>

#include "report_test_support.h"
#include "screens/analytics/selling_health_screen.h"
#include "screens/analytics/selling_health_frames.h"
#include "shell/core/page_registry.h"
#include "widgets/kit/pull_refresh_scroll.h"
#include "widgets/kit/status_views.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// These paths serve both as keys for the canned answers and as the names under which requests are
// counted. The benchmark tab asks for the insights path as well as its own, so a count on
// kInsights can include requests from two tabs.
const QString kInsights = QStringLiteral("/items/strategy-insights");
const QString kBenchmark = QStringLiteral("/items/strategy-benchmark");
const QString kStale = QStringLiteral("/items/stale");
const QString kHeatmap = QStringLiteral("/items/sales-heatmap");
const QString kGaps = QStringLiteral("/items/cross-account-arbitrage");

// One side of a dimension, with fixed figures picked so that rounding shows: 1.257 has to read as
// 1,26 and 12.34 as 12,3%. score and sellers stay out of the object altogether when not given,
// rather than being written as null.
Json bucketJson(const char* label, std::optional<int> score = std::nullopt, std::optional<int> sellers = std::nullopt) {
    Json b{{"label", label}, {"policyCount", 3}, {"salesCount", 40}, {"salesPerPolicyPerDay", 1.257},
           {"avgMarginPercent", 12.34}};
    if (score) b["score"] = *score;
    if (sellers) b["distinctUserCount"] = *sellers;
    return b;
}

// A null Json passed for a side leaves its key out, so Json() is how a test says that the side is
// missing. guarded fills protectedDimension, which is what makes the decoy label appear.
Json dimensionJson(const char* key, const char* label, Json a, Json b, bool guarded = false) {
    Json d{{"key", key}, {"label", label}, {"protectedDimension", guarded}};
    if (!a.is_null()) d["a"] = std::move(a);
    if (!b.is_null()) d["b"] = std::move(b);
    return d;
}

// The day goes in as given, with no range check, because heatMap_data() sends 0 and 7 for Sunday
// and also days and hours outside the grid.
Json cellJson(int day, int hour, int count) {
    return Json{{"dayOfWeek", day}, {"hour", hour}, {"count", count}, {"currency", "RUB"}, {"revenue", 1000 * count}};
}

// Only the name, percent and message vary. The two prices stay at 100 and 140, which is 40% apart,
// so a row reading 13% for a percent of 12.6 shows that the view takes gapPercent and does not
// work it out from the prices.
Json gapJson(const char* name, double percent, const char* message) {
    return Json{{"marketHashName", name},       {"cheapestAccountLabel", "A"}, {"cheapestCurrency", "RUB"},
                {"cheapestPriceMinor", 100},    {"priciestAccountLabel", "B"}, {"priciestCurrency", "RUB"},
                {"priciestPriceMinor", 140},    {"gapPercent", percent},       {"message", message}};
}

// The two optional values are missing in different ways: an absent floor is written as an explicit
// null, while an absent outside price leaves its key out. The row has to cope with both.
Json staleJson(const char* account, const char* name, int copies, int days, std::optional<qint64> floor,
               std::optional<double> lis) {
    Json g{{"accountId", "a1"}, {"accountLabel", account}, {"marketHashName", name}, {"staleCount", copies},
           {"oldestDays", days}, {"floorMinor", floor ? Json(*floor) : Json()}, {"currency", "RUB"}};
    if (lis) g["externalReferenceUsd"] = *lis;
    return g;
}

}  // namespace

// A test first sets the server's answers, then calls open(), then settle() for the tab it reads.
// The answers come first because a tab asks as soon as it is made.
class TstSellingHealthTabs final : public QObject {
    Q_OBJECT

    std::unique_ptr<EntryWorld> _world;
    // A QPointer turns null by itself when the screen is destroyed, which is what the check in
    // shown() relies on.
    QPointer<SellingHealthScreen> _screen;

    // Builds the page by its registered name, as the first file does, and shows it in the test
    // world. It does not wait for an answer; that is left to settle(), so a test can look at the
    // placeholder first.
    void open(int tab = 0) {
        _screen = qobject_cast<SellingHealthScreen*>(buildNamedPage(QStringLiteral("selling-health"), _world->context()));
        QVERIFY(_screen);
        _world->show(_screen.data(), QStringLiteral("SellingHealthScreen"));
        // The screen starts on tab 0, so only another index needs a switch. The switch comes after
        // the screen is shown, which means tab 0 is made first even for open(4).
        if (tab != 0) _screen->tabs()->setCurrentIndex(tab);
    }
    // Null means the tab is not made yet or has been dropped. Tests wait on that null to see a
    // left tab go, and must not keep the raw pointer across a tab change.
    HealthTab* shown(int index) { return _screen ? _screen->tab(index) : nullptr; }
    // Waits for the tab's first outcome, be it an answer or an error. If the outcome is already
    // there it returns at once, since the signal has passed and waiting for another would time
    // out. For the same reason it cannot wait for a reload; the tests that need that set up their
    // own spy before calling load().
    void settle(int index) {
        QVERIFY(shown(index));
        QSignalSpy spy(shown(index), &HealthTab::settled);
        if (!shown(index)->answered() && !shown(index)->errorText()) QVERIFY(spy.wait());
    }
    // Failure and empty report share the EmptyState type, so tests tell them apart by title and by
    // action(): the failure has a retry button, the empty view has none. The result is null while
    // the list is shown. The tab itself must exist, as it is dereferenced unchecked.
    EmptyState* stateView(int index) { return shown(index)->findChild<EmptyState*>(); }

private Q_SLOTS:
    void initTestCase() { prepareFundsOnce(); }
    // Qt Test runs this before each test function and also before each data row, so every row of
    // heatMap() gets its own world.
    void init() { _world = fundsWorld(); }
    void cleanup() { _world.reset(); }

    // The tabs read in order; only the shown tab asks; a tab left behind loads afresh.
    void tabsInOrderMadeWhenShown() {
        _world->server->answerJson("GET", kInsights, Json{{"windowDays", 30}, {"dimensions", Json::array()}});
        _world->server->answerJson("GET", kHeatmap, Json{{"windowDays", 30}, {"buckets", Json::array()}});
        open();
        QStringList names;
        for (int i = 0; i < _screen->tabs()->count(); ++i) names << _screen->tabs()->tabText(i);
        QCOMPARE(names, (QStringList{u8("Стратегии"), u8("Бенчмарк"), u8("Залежалось"), u8("Когда продаём"),
                                     u8("Разница цен")}));
        settle(0);
        QTRY_COMPARE(_world->server->count("GET", kInsights), 1);
        // Checked once tab 0 has settled, so zero here means the tabs not yet shown have sent
        // nothing, not merely that they are slow.
        QCOMPARE(_world->server->count("GET", kHeatmap), 0);
        QCOMPARE(_world->server->count("GET", kStale), 0);
        _screen->tabs()->setCurrentIndex(3);
        settle(3);
        QTRY_COMPARE(_world->server->count("GET", kHeatmap), 1);
        // The tab left behind outlives the index change for a while, hence the wait. Going back
        // before it is gone would not prove that it is made anew.
        QTRY_VERIFY(!shown(0));
        _screen->tabs()->setCurrentIndex(0);
        // One request from the first visit and one from the remade tab.
        QTRY_COMPARE(_world->server->count("GET", kInsights), 2);
        // The jump from tab 0 to tab 3 and back passes over the benchmark without loading it.
        QCOMPARE(_world->server->count("GET", kBenchmark), 0);
    }

    void englishTabNames() {
        AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
        _world->server->answerJson("GET", kInsights, Json{{"windowDays", 30}, {"dimensions", Json::array()}});
        open();
        QCOMPARE(_screen->tabs()->tabText(3), QStringLiteral("When we sell"));
        QCOMPARE(_screen->tabs()->tabText(4), QStringLiteral("Price gaps"));
        settle(0);
        QCOMPARE(stateView(0)->title(), QStringLiteral("Not enough data yet"));
        // The language is set through a static call, and neither init() nor cleanup() touches it.
        // Other tests compare Russian texts, so it is put back here.
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
    }

    // Placeholder before the first answer; a failed refresh replaces the report; the retry brings
    // it back; the empty view takes no pull.
    void statesInTheirOrder() {
        const Json report{{"windowDays", 21},
                          {"dimensions", Json::array({dimensionJson("decoy", "Decoy", bucketJson("вкл", 71), Json(), true),
                                                      dimensionJson("bare", "Пусто", Json(), Json())})}};
        // The held reply keeps the first load unfinished until release("first"), which gives the
        // test time to find the placeholder.
        _world->server->answer("GET", kInsights, Reply::json(report).held("first"));
        open();
        QVERIFY(shown(0)->findChild<SkeletonCardList*>());
        // Releases only after the request has reached the server and is being held.
        QTRY_COMPARE(_world->server->heldCount("first"), 1);
        _world->server->release("first");
        settle(0);
        QVERIFY(shown(0)->showsList());
        QCOMPARE(labelTexts(shown(0), "health-intro"),
                 QStringList{u8("На основе ваших продаж за последние 21 дн. Только рекомендации — бот ничего не "
                                "переключает сам")});
        QCOMPARE(labelTexts(shown(0), "health-score"), QStringList{u8("Оценка: 71")});
        QVERIFY(readsText(shown(0), u8("Продаж/политику/день: 1,26")));
        QVERIFY(readsText(shown(0), u8("Средняя маржа (до комиссий): 12,3%")));
        QVERIFY(readsText(shown(0), u8("Политик: 3, продаж: 40")));
        // Only the first dimension is protected, so the second adds no such label.
        QCOMPARE(labelTexts(shown(0), "health-decoy").size(), 1);
        // A dimension with neither side shows only its label.
        auto* bare = shown(0)->findChild<QWidget*>("health-dimension-bare");
        QVERIFY(bare);
        QCOMPARE(bare->findChildren<QLabel*>().size(), 1);

        // The replies are used up in order: the refresh below gets the 502, and the retry click
        // gets the report.
        _world->server->answerSequence("GET", kInsights,
                                       {Reply::json(errorJson("down", "Нет связи"), 502), Reply::json(report)});
        // Emits the pull's signal directly, without playing the gesture.
        Q_EMIT shown(0)->scroll()->refreshRequested();
        QTRY_VERIFY(stateView(0));
        QCOMPARE(stateView(0)->title(), u8("Не удалось загрузить"));
        QVERIFY(!shown(0)->showsList());
        QTest::mouseClick(stateView(0)->action(), Qt::LeftButton);
        QTRY_VERIFY(shown(0)->showsList());
        QVERIFY(!stateView(0));

        _world->server->answerJson("GET", kInsights, Json{{"windowDays", 21}, {"dimensions", Json::array()}});
        launch(shown(0)->load());
        QTRY_VERIFY(stateView(0));
        QCOMPARE(stateView(0)->title(), u8("Пока недостаточно данных"));
        QVERIFY(!stateView(0)->action());
        // The count is taken before the pull so that any further request would show. QTRY_COMPARE
        // passes at its first match, so processEvents() runs first to let queued work send a
        // request if there is one.
        const int asked = _world->server->count("GET", kInsights);
        Q_EMIT shown(0)->scroll()->refreshRequested();
        QCoreApplication::processEvents();
        QTRY_COMPARE(_world->server->count("GET", kInsights), asked);
    }

    // The platform-only key comes after the user's keys, titled by the platform; missing sides
    // read their own texts; a failure of either request fails the tab.
    void benchmarkRows() {
        // The keys cover the three cases of the merge: m1 is only the user's, p1 only the
        // platform's, and "both" is in the two answers.
        _world->server->answerJson(
            "GET", kInsights,
            Json{{"windowDays", 30},
                 {"dimensions", Json::array({dimensionJson("m1", "Мой первый", bucketJson("A"), bucketJson("B")),
                                             dimensionJson("both", "Общий", bucketJson("A"), Json())})}});
        _world->server->answerJson(
            "GET", kBenchmark,
            Json{{"windowDays", 90},
                 {"minDistinctUsers", 5},
                 {"dimensions", Json::array({dimensionJson("p1", "Только площадка", bucketJson("A", 60, 12), Json()),
                                             dimensionJson("both", "Общий у всех", bucketJson("A", std::nullopt, 8),
                                                           Json())})}});
        open(1);
        settle(1);
        auto* tab = static_cast<StrategyBenchmarkTab*>(shown(1));
        // Rows are merged by key: the user's m1 and "both" keep their order, "both" appears once,
        // and p1 follows.
        QCOMPARE(tab->rowKeys(), (QStringList{"m1", "both", "p1"}));
        auto* platformOnly = tab->findChild<QWidget*>("health-dimension-p1");
        QVERIFY(platformOnly);
        QVERIFY(readsText(platformOnly, u8("Только площадка")));
        // The user has no data for p1, which gives the first two texts, one for each side. The
        // platform has side A with 12 sellers but no side B, which gives the third, differently
        // worded text.
        QCOMPARE(labelTexts(platformOnly, "health-missing"),
                 (QStringList{u8("Пока недостаточно данных"), u8("Пока недостаточно данных"),
                              u8("Недостаточно продавцов, чтобы показать обезличенно")}));
        QVERIFY(readsText(platformOnly, u8("Продавцов: 12")));
        // The buckets do carry 3 policies and 40 sales, but the benchmark leaves that line out.
        QVERIFY(!readsText(tab, u8("Политик: 3, продаж: 40")));
        QVERIFY(readsText(tab, u8("Общий")));
        QVERIFY(labelTexts(tab, "health-intro").front().contains(u8("минимум 5 разных продавцов")));

        // Only the platform's answer changes. The insights request still succeeds, yet the whole
        // tab must go to the failure view.
        _world->server->answerJson("GET", kBenchmark, errorJson("down", "Площадка молчит"), 502);
        launch(tab->load());
        QTRY_VERIFY(stateView(1));
        QCOMPARE(stateView(1)->title(), u8("Не удалось загрузить"));
    }

    void heatMap_data() {
        QTest::addColumn<Json>("buckets");
        QTest::addColumn<QStringList>("best");
        QTest::addColumn<int>("sundayTen");
        // Both spellings of Sunday add up in one cell: 2 + 3 = 5, which puts Sunday 10:00 ahead of
        // Monday's single sale.
        QTest::newRow("Sunday as 0 and 7") << Json::array({cellJson(0, 10, 2), cellJson(7, 10, 3), cellJson(1, 9, 1)})
                                           << QStringList{u8("Лучшее время: Вс 10:00, Пн 09:00")} << 5;
        // A cell with no sales is not a best time, so the label is missing altogether rather than
        // empty.
        QTest::newRow("all zero") << Json::array({cellJson(3, 4, 0)}) << QStringList{} << 0;
        // The smaller count is sent first, so the order 4 then 1 has to come from sorting.
        QTest::newRow("two hours, larger first") << Json::array({cellJson(2, 8, 1), cellJson(5, 21, 4)})
                                                 << QStringList{u8("Лучшее время: Пт 21:00, Вт 08:00")} << 0;
        // Day 8, hour 24 and day -1 each carry a count of 9 and would lead the list if kept. Only
        // Saturday at hour 0, the lowest valid hour, is left with its count of 1.
        QTest::newRow("days and hours off the grid") << Json::array({cellJson(8, 1, 9), cellJson(1, 24, 9), cellJson(-1, 3, 9),
                                                                     cellJson(6, 0, 1)})
                                                     << QStringList{u8("Лучшее время: Сб 00:00")} << 0;
    }
    void heatMap() {
        QFETCH(Json, buckets);
        QFETCH(QStringList, best);
        QFETCH(int, sundayTen);
        _world->server->answerJson("GET", kHeatmap, Json{{"windowDays", 30}, {"buckets", buckets}});
        open(3);
        settle(3);
        QCOMPARE(labelTexts(shown(3), "health-best-times"), best);
        auto* grid = shown(3)->findChild<HealthHeatGrid*>();
        QVERIFY(grid);
        // Grid rows start on Monday, so Sunday is row 6; the column is the hour.
        QCOMPARE(grid->grid().cells[6][10], qint64(sundayTen));
        QVERIFY(readsText(shown(3), u8("Когда за последние 30 дней проходили ваши продажи (время московское)")));
    }

    // Arguments are the cell's count and the largest count. With a largest count of 0 there is no
    // value, which also avoids a division by zero. Otherwise opacity runs in a straight line from
    // 0.08 to 0.90: for 4 of 8 it is 0.08 + 0.82 × 0.5 = 0.49.
    void cellOpacity() {
        QVERIFY(!HealthHeatGrid::cellOpacity(0, 0));
        QCOMPARE(*HealthHeatGrid::cellOpacity(0, 8), 0.08);
        QCOMPARE(*HealthHeatGrid::cellOpacity(8, 8), 0.90);
        QVERIFY(qFuzzyCompare(*HealthHeatGrid::cellOpacity(4, 8), 0.49));
    }

    // The floor and the outside price only when given; the gap to the whole percent.
    void staleAndGapRows() {
        // The first item has both optional values and the second has neither, so each optional
        // text is seen present and absent.
        _world->server->answerJson(
            "GET", kStale,
            Json{{"items", Json::array({staleJson("Основной", "AK-47 | Redline (Field-Tested)", 3, 21, 125000, 12.5),
                                        staleJson("Второй", "P250 | Sand Dune (Field-Tested)", 1, 40, std::nullopt,
                                                  std::nullopt)})}});
        _world->server->answerJson(
            "GET", kGaps,
            Json{{"thresholdPercent", 8},
                 {"gaps", Json::array({gapJson("AWP | Asiimov (Field-Tested)", 12.6, "На «Основном» дешевле")})}});
        open(2);
        settle(2);
        QCOMPARE(labelTexts(shown(2), "health-subtitle"),
                 (QStringList{u8("Основной · копий: 3 · висит 21 дн. · lis-skins: $12.50"),
                              u8("Второй · копий: 1 · висит 40 дн.")}));
        // One label for two rows: the item with a null floor gets no trailing text at all.
        QCOMPARE(labelTexts(shown(2), "health-trailing"), QStringList{u8("пол ") + moneyText(125000, "RUB")});
        _screen->tabs()->setCurrentIndex(4);
        settle(4);
        QCOMPARE(labelTexts(shown(4), "health-trailing"), QStringList{u8("дороже на 13%")});
        QCOMPARE(labelTexts(shown(4), "health-subtitle"), QStringList{u8("На «Основном» дешевле")});
        QVERIFY(labelTexts(shown(4), "health-intro").front().contains(u8("(расхождение 8%+)")));
    }

    // A resize keeps the rows of the answer shown, only the insets follow; a reread with
    // another answer makes them anew.
    void resizeKeepsTheRows() {
        _world->server->answerJson(
            "GET", kGaps, Json{{"thresholdPercent", 8}, {"gaps", Json::array({gapJson("AWP | Asiimov (Field-Tested)", 12.6, "первый")})}});
        open(4);
        settle(4);
        QTRY_COMPARE(labelTexts(shown(4), "health-subtitle"), QStringList{u8("первый")});
        // These pointers turn null if the label or the body is deleted, which is how the test
        // tells kept widgets from rebuilt ones with the same text.
        const QPointer<QLabel> row = shown(4)->findChild<QLabel*>("health-subtitle");
        const QPointer<QWidget> body = shown(4)->scroll()->widget();
        const QMargins before = body->layout()->contentsMargins();
        _screen->window()->resize(_screen->window()->width() + 400, _screen->window()->height());
        // The margins show that the resize has been handled. The check for a null body comes first
        // because the body could be deleted while polling; the next line then reports it.
        QTRY_VERIFY(!body || body->layout()->contentsMargins() != before);
        QVERIFY(body);
        // What was retired is gone: a widget found now is one that stands.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(row);
        // Comparing the pointers, not the texts, shows that the same label still stands.
        QCOMPARE(shown(4)->findChild<QLabel*>("health-subtitle"), row.data());
        QCOMPARE(shown(4)->scroll()->widget(), body.data());
        _world->server->answerJson(
            "GET", kGaps, Json{{"thresholdPercent", 8}, {"gaps", Json::array({gapJson("AWP | Asiimov (Field-Tested)", 12.6, "второй")})}});
        // Set up before the load starts so that its signal cannot be missed; settle() would return
        // at once for a tab that already has its answer.
        QSignalSpy spy(shown(4), &HealthTab::settled);
        launch(shown(4)->load());
        QVERIFY(spy.wait());
        QTRY_VERIFY(!row);
        QTRY_COMPARE(labelTexts(shown(4), "health-subtitle"), QStringList{u8("второй")});
    }

    // A refresh answered after a newer one is dropped.
    void newestLoadWins() {
        // A first, empty answer lets the tab settle, so the two competing loads below are both
        // refreshes.
        _world->server->answerJson("GET", kGaps, Json{{"thresholdPercent", 8}, {"gaps", Json::array()}});
        open(4);
        settle(4);
        _world->server->answer("GET", kGaps,
                               Reply::json(Json{{"thresholdPercent", 5},
                                                {"gaps", Json::array({gapJson("Old", 9, "старый")})}})
                                   .held("old"));
        launch(shown(4)->load());
        // The older load must be at the server before the canned answer is replaced, or it could
        // be given the newer one.
        QTRY_COMPARE(_world->server->heldCount("old"), 1);
        _world->server->answerJson(
            "GET", kGaps,
            Json{{"thresholdPercent", 7},
                 {"gaps", Json::array({gapJson("New", 10, "новый")})}});
        launch(shown(4)->load());
        // The newer answer is shown while the older is still held, so loads do not queue behind
        // one another.
        QTRY_COMPARE(labelTexts(shown(4), "health-subtitle"), QStringList{u8("новый")});
        _world->server->release("old");
        // This shows only that the server has let the reply go, not that the tab has received it,
        // which is why one more load follows.
        QTRY_COMPARE(_world->server->heldCount("old"), 0);
        // A later load settles with its own answer; the old one never shows.
        _world->server->answerJson(
            "GET", kGaps,
            Json{{"thresholdPercent", 9},
                 {"gaps", Json::array({gapJson("New", 10, "новый")})}});
        QSignalSpy spy(shown(4), &HealthTab::settled);
        launch(shown(4)->load());
        QVERIFY(spy.wait());
        // The three answers carry thresholds 5, 7 and 9, so the intro tells which one is on
        // screen.
        QVERIFY(labelTexts(shown(4), "health-intro").front().contains(u8("(расхождение 9%+)")));
        QCOMPARE(labelTexts(shown(4), "health-subtitle"), QStringList{u8("новый")});
    }
};

QUANDREL_TEST(TstSellingHealthTabs);
#include "tst_selling_health_tabs.moc"
