// The selling-health object: the weekday-by-hour grid (Sunday moved last, equal cells added,
// buckets off the grid skipped), the best times, cell sizes and tones; and the panel over the
// fake server: each tab loaded once and cached, the benchmark pair asked in order, an unknown
// tab drawn as the gaps, failures with and without an earlier answer, the tab views' edge
// cases, answers of the wrong types and the panel's opening arguments.
#include <QLabel>
#include <QtTest>

#include "async_test.h"
#include "fake_server.h"
#include "panel_fixture.h"
#include "panel_texts.h"
#include "objects/framework/hub_pieces.h"
#include "objects/framework/object_clock.h"
#include "objects/overview/selling_health_object.h"
#include "platform/launcher.h"
#include "platform/navigator.h"
#include "rest_fixture.h"
#include "scope_fixture.h"
#include "shell/core/object_panel_args.h"
#include "shell/core/object_panels.h"
#include "sign_in.h"
#include "state/session_holders.h"
#include "l10n/app_localizations.h"
#include "test_registry.h"

using namespace quandrel;
using quandrel::test::FakeServer;
using quandrel::test::Reply;

namespace {

// The expected texts are UTF-8 bytes in the source, so they are decoded here before being compared
// with what the panel's widgets hold.
QString shU8(const char* text) { return QString::fromUtf8(text); }

// Margin and score are the same in every bucket, and englishTexts() relies on that when it looks
// for "Score: 70". Without users the distinctUserCount key is left out altogether, not sent as
// null; the user's own insights are built that way, the platform's buckets carry a count.
Json shBucket(const char* label, int policies, int sales, double pace, std::optional<int> users = std::nullopt) {
    Json b = Json::object();
    b["label"] = label;
    b["policyCount"] = policies;
    b["salesCount"] = sales;
    b["salesPerPolicyPerDay"] = pace;
    b["avgMarginPercent"] = 9.5;
    b["score"] = 70;
    if (users) b["distinctUserCount"] = *users;
    return b;
}

// A side given as nullopt leaves its key out of the object, which is how the tests describe a
// dimension with data on one side or on neither. The decoy flag travels as protectedDimension.
Json shDimension(const char* key, const char* label, std::optional<Json> a, std::optional<Json> b, bool decoy = false) {
    Json d = Json::object();
    d["key"] = key;
    d["label"] = label;
    d["protectedDimension"] = decoy;
    if (a) d["a"] = *a;
    if (b) d["b"] = *b;
    return d;
}

// The list is assigned as an empty array before the loop, so no dimensions at all still gives
// "dimensions": [] and not a missing key. The 30 days come back in the panel's text about the
// sales of the last 30 days.
Json shInsights(std::vector<Json> dims) {
    Json a = Json::object();
    a["windowDays"] = 30;
    a["dimensions"] = Json::array();
    for (Json& d : dims) a["dimensions"].push_back(std::move(d));
    return a;
}

// The same shape as the insights plus the seller minimum, which benchmarkSides() expects to read
// back as a minimum of 5 different sellers.
Json shBenchmark(std::vector<Json> dims) {
    Json a = shInsights(std::move(dims));
    a["minDistinctUsers"] = 5;
    return a;
}

Json shHeatBucket(int day, int hour, int count) {
    Json b = Json::object();
    b["dayOfWeek"] = day;
    b["hour"] = hour;
    b["count"] = count;
    b["currency"] = "RUB";
    b["revenue"] = 1000 * count;
    return b;
}

Json shHeatmap(std::vector<Json> buckets) {
    Json a = Json::object();
    a["windowDays"] = 30;
    a["buckets"] = Json::array();
    for (Json& b : buckets) a["buckets"].push_back(std::move(b));
    return a;
}

// The two optional values are absent in different ways: without a floor floorMinor is sent as
// null, without a reference price externalReferenceUsd is not sent at all. The views have to cope
// with both, so keep the difference when changing this.
Json shStale(std::optional<qint64> floor, std::optional<double> lis) {
    Json g = Json::object();
    g["accountId"] = "a1";
    g["accountLabel"] = "Основной";
    g["marketHashName"] = "AK-47 | Redline (Field-Tested)";
    g["staleCount"] = 3;
    g["oldestDays"] = 24;
    g["floorMinor"] = floor ? Json(*floor) : Json();
    g["currency"] = "RUB";
    if (lis) g["externalReferenceUsd"] = *lis;
    Json a = Json::object();
    a["items"] = Json::array({g});
    return a;
}

// The percent is free of the prices beside it: 100 against 140 would be 40%, yet the tests pass 5,
// 8 and 37.6 and expect the panel to show those. The panel's figure therefore has to come from
// gapPercent.
Json shGaps(double percent) {
    Json g = Json::object();
    g["marketHashName"] = "Glock-18 | Vogue (Field-Tested)";
    g["cheapestAccountLabel"] = "A";
    g["cheapestCurrency"] = "RUB";
    g["cheapestPriceMinor"] = 100;
    g["priciestAccountLabel"] = "B";
    g["priciestCurrency"] = "RUB";
    g["priciestPriceMinor"] = 140;
    g["gapPercent"] = percent;
    g["message"] = "На «B» дороже";
    Json a = Json::object();
    a["thresholdPercent"] = 5;
    a["gaps"] = Json::array({g});
    return a;
}

// Makes the parsed type directly, past JSON and the server, for the tests of the plain grid
// functions. The 64-bit arguments let grid() pass days such as -1 or 1000000 unchanged.
SalesHeatmapBucket shCell(qint64 day, qint64 hour, qint64 count) {
    SalesHeatmapBucket b;
    b.dayOfWeek = day;
    b.hour = hour;
    b.count = count;
    return b;
}

}  // namespace

// Each test starts from a fresh scope, server state and sign-in made in init(), changes the answer
// it cares about, and then builds the object. That order matters, since the object starts loading
// when it is shown. The methods ending in _data feed the test of the same name row by row.
class TstSellingHealth final : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ScopeFixture> _scope;
    test::RestFixture _rest;

    FakeServer& server() { return *_rest.server; }
    // The analytics requests asked since the last clear, in order (sign-in's own are left out).
    QStringList shItemsAsked() {
        QStringList paths;
        for (const test::RecordedRequest& r : server().requests())
            if (r.path.startsWith(QLatin1String("/items/"))) paths << r.path;
        return paths;
    }

    // A shown object once its first tab has settled.
    std::unique_ptr<SellingHealthObject> shown(std::optional<QString> tab = std::nullopt) {
        auto o = std::make_unique<SellingHealthObject>(tab);
        // The spy has to exist before show(), because a tab found in the cache may settle while
        // show() is still running.
        QSignalSpy settled(o.get(), &SellingHealthObject::settled);
        o->resize(900, 700);
        o->show();
        // QSignalSpy::wait() counts only signals that come after it is called, so one already
        // caught is looked for first; otherwise a cached tab could run into the ten-second limit.
        // Null means the tab did not settle in time, which is why callers check the pointer before
        // using it.
        if (settled.isEmpty() && !settled.wait(10000)) return nullptr;
        return o;
    }
    // For tabs that have to be asked from the server. There is no check for a signal sent inside
    // pick(), so a tab that can be drawn from the cache is picked directly in the tests instead.
    bool pickAndSettle(SellingHealthObject& o, const QString& tab) {
        QSignalSpy settled(&o, &SellingHealthObject::settled);
        o.pick(tab);
        return settled.wait(10000);
    }

private Q_SLOTS:
    void initTestCase() { test::RestFixture::prepareOnce(); }
    // The steps build on each other: the scope holds the ServerUrlHolder, the fresh server
    // supplies its address, and signing in makes requests of its own, so it comes after the
    // address is set.
    void init() {
        _scope = std::make_unique<test::ScopeFixture>();
        _rest.fresh();
        _scope->scope->get<ServerUrlHolder>().set(server().baseUrl());
        test::signInAs(QStringLiteral("u1"));
        // The object's clock is held at a fixed noon in UTC, so nothing it works out from the
        // current time can differ between runs.
        setObjectClock([] { return QDateTime(QDate(2026, 12, 19), QTime(12, 0), Qt::UTC); });
        // Every tab has a valid answer from the start, so a test replaces just the path it is
        // about. Insights, benchmark and heatmap are empty lists, while stale and gaps hold one
        // row each; lateAnswerOfALeftTab() and unknownTabIsTheGaps() count on those rows. A later
        // answer for the same path takes the place of this one.
        server().answerJson("GET", "/items/strategy-insights", shInsights({}));
        server().answerJson("GET", "/items/strategy-benchmark", shBenchmark({}));
        server().answerJson("GET", "/items/stale", shStale(std::nullopt, std::nullopt));
        server().answerJson("GET", "/items/sales-heatmap", shHeatmap({}));
        server().answerJson("GET", "/items/cross-account-arbitrage", shGaps(5));
    }
    // The clock is set for the whole process, not for one object, so it is handed back an empty
    // function here. The scope goes last, after the server fixture that was started inside it.
    void cleanup() {
        setObjectClock({});
        _rest.done();
        _scope.reset();
    }

    // Days run from 0 for Sunday, rows from 0 for Monday: 1 gives row 0, 6 gives row 5, and both 0
    // and 7 give row 6. Folding with (day + 6) % 7 alone would put day 8 on Monday and day -1 on
    // Saturday, so the range has to be checked before the fold.
    void grid_data() {
        QTest::addColumn<qint64>("day");
        QTest::addColumn<qint64>("hour");
        QTest::addColumn<int>("row");  // -1: no cell
        QTest::newRow("Sunday goes last") << qint64(0) << qint64(9) << 6;
        QTest::newRow("Monday first") << qint64(1) << qint64(9) << 0;
        QTest::newRow("Saturday") << qint64(6) << qint64(23) << 5;
        QTest::newRow("Sunday written 7") << qint64(7) << qint64(9) << 6;
        QTest::newRow("day 8 has no row") << qint64(8) << qint64(9) << -1;
        QTest::newRow("negative day") << qint64(-1) << qint64(9) << -1;
        QTest::newRow("far day") << qint64(1000000) << qint64(9) << -1;
        QTest::newRow("hour 24") << qint64(3) << qint64(24) << -1;
        QTest::newRow("negative hour") << qint64(3) << qint64(-1) << -1;
    }
    void grid() {
        QFETCH(qint64, day);
        QFETCH(qint64, hour);
        QFETCH(int, row);
        // The second bucket, Tuesday 00:00 with one sale, is valid in every row of the table. It
        // shows that a skipped neighbour does not spoil the rest: the total is 4 + 1 = 5 when the
        // tested bucket fits and 1 when it does not, and the largest cell is 4 or 1.
        const HeatGrid g = heatGridOf({shCell(day, hour, 4), shCell(2, 0, 1)});
        QCOMPARE(g.skipped, row < 0 ? 1 : 0);
        qint64 total = 0;
        for (const auto& r : g.cells)
            for (qint64 v : r) total += v;
        QCOMPARE(total, row < 0 ? qint64(1) : qint64(5));
        // The cell is read only for a real row; -1 cast to size_t would index far outside the
        // array.
        if (row >= 0) QCOMPARE(g.cells[size_t(row)][size_t(hour)], qint64(4));
        QCOMPARE(g.max, row < 0 ? qint64(1) : qint64(4));
    }

    // Two buckets for Sunday 09:00 end up as 4 + 3 = 7 in one cell, so the best times name that
    // hour once and not twice.
    void sameCellAddsUp() {
        const HeatGrid g = heatGridOf({shCell(0, 9, 4), shCell(0, 9, 3)});
        QCOMPARE(g.cells[6][9], qint64(7));
        QCOMPARE(bestSaleTimes(g), QStringList{shU8("Вс 09:00")});
    }

    // The cells are a flat list in threes: day, hour, count. In the second row the counts are 2,
    // 5, 3 and 1, so Tuesday 14:00 leads, Sunday 20:00 and Monday 09:00 follow, and Friday 01:00
    // is dropped as the fourth. A count of 0 earns no place even when fewer than three hours are
    // left.
    void bestTimes_data() {
        QTest::addColumn<QList<int>>("cells");  // day, hour, count …
        QTest::addColumn<QStringList>("best");
        QTest::newRow("nothing sold") << QList<int>{1, 9, 0, 2, 10, 0} << QStringList{};
        QTest::newRow("largest first, at most three")
            << QList<int>{1, 9, 2, 2, 14, 5, 0, 20, 3, 5, 1, 1} << QStringList{shU8("Вт 14:00"), shU8("Вс 20:00"), shU8("Пн 09:00")};
        QTest::newRow("cells with sales only") << QList<int>{3, 7, 1} << QStringList{shU8("Ср 07:00")};
    }
    void bestTimes() {
        QFETCH(QList<int>, cells);
        QFETCH(QStringList, best);
        std::vector<SalesHeatmapBucket> buckets;
        // Steps through whole threes; the i + 2 bound keeps a list with a leftover value from
        // being read past its end.
        for (int i = 0; i + 2 < cells.size(); i += 3) buckets.push_back(shCell(cells[i], cells[i + 1], cells[i + 2]));
        QCOMPARE(bestSaleTimes(heatGridOf(buckets)), best);
    }

    // A width of 320 leaves 12 for each of 24 hours once 32 is taken off, and the side is 10. At
    // 100 the same sum leaves under 3 per hour, yet the side stays at 9, and at 4000 it stops at
    // 30, so the size is held between limits.
    void cellSizeAndTone() {
        QCOMPARE(heatCellSide(32 + 24 * 12), 10);
        QCOMPARE(heatCellSide(100), 9);
        QCOMPARE(heatCellSide(4000), 30);
        // A largest count of 0 is a case of its own: it has to give a faint tone without dividing
        // by zero. It differs from an empty cell in a grid with sales, which is 0.08 against 0.05
        // here. Alphas are compared with a tolerance because QColor stores them as integers.
        QVERIFY(qAbs(heatCellColour(0, 0).alphaF() - 0.05) < 0.001);
        // rgb() leaves the alpha out, so this compares the base colour alone.
        QCOMPARE(heatCellColour(0, 0).rgb(), QColor(Qt::white).rgb());
        QVERIFY(qAbs(heatCellColour(4, 4).alphaF() - 0.90) < 0.01);
        QVERIFY(qAbs(heatCellColour(0, 4).alphaF() - 0.08) < 0.01);
    }

    // Each tab is asked once; the benchmark asks the insights first, then the platform.
    void tabsLoadOnce() {
        auto o = shown();
        QVERIFY(o);
        QCOMPARE(o->tab(), QStringLiteral("strategies"));
        QTRY_COMPARE(server().count("GET", "/items/strategy-insights"), 1);
        QCOMPARE(server().count("GET", "/items/strategy-benchmark"), 0);
        auto* chip = o->findChild<ObjectChip*>(QStringLiteral("health-tab-strategies"));
        QVERIFY(chip && chip->selected());

        server().clearRequests();
        QVERIFY(pickAndSettle(*o, QStringLiteral("benchmark")));
        // The insights are asked again although the strategies tab has just loaded them. The
        // benchmark keeps its own pair of answers and does not borrow from that tab, and comparing
        // the whole list pins the order as well.
        QCOMPARE(shItemsAsked(), (QStringList{QStringLiteral("/items/strategy-insights"),
                                              QStringLiteral("/items/strategy-benchmark")}));

        server().clearRequests();
        // Picked without waiting, since the answer is already held. The list checked after the
        // next pick contains the stale path alone, which proves that this return asked nothing.
        o->pick(QStringLiteral("strategies"));
        QVERIFY(o->hasAnswer(QStringLiteral("strategies")));
        QVERIFY(pickAndSettle(*o, QStringLiteral("stale")));
        QCOMPARE(shItemsAsked(), QStringList{QStringLiteral("/items/stale")});
        for (const test::RecordedRequest& r : server().requests()) {
            if (r.path == QLatin1String("/items/stale")) {
                QCOMPARE(r.queryValue(QStringLiteral("days")), std::optional<QString>(QStringLiteral("14")));
            }
        }

        // A second panel finds every tab in the cache.
        server().clearRequests();
        // The first panel is still alive here, and the second one asks nothing, so the answers are
        // kept outside the object and shared between panels.
        auto again = shown(QStringLiteral("benchmark"));
        QVERIFY(again);
        QCOMPARE(shItemsAsked(), QStringList{});
        // The head's refresh asks the current tab anew.
        QSignalSpy settled(again.get(), &SellingHealthObject::settled);
        // The true makes load() ask the server even though an answer is held. The requests were
        // cleared before this panel was made, so a count of 1 is this refresh.
        launch(again->load(QStringLiteral("benchmark"), true));
        QVERIFY(settled.wait(10000));
        QTRY_COMPARE(server().count("GET", "/items/strategy-benchmark"), 1);
    }

    // A tab left before its answer came: the answer goes into the cache, never over the tab
    // shown, and the tab shows it at once when picked again.
    void lateAnswerOfALeftTab() {
        // The delay keeps the stale answer under way while the heatmap is picked and settles,
        // which is the overlap this test needs. A shorter delay could let it arrive first.
        server().answer("GET", "/items/stale", Reply::json(shStale(std::nullopt, std::nullopt)).after(300));
        server().answerJson("GET", "/items/sales-heatmap", shHeatmap({shHeatBucket(1, 9, 2)}));
        auto o = shown();
        QVERIFY(o);
        o->pick(QStringLiteral("stale"));
        QVERIFY(pickAndSettle(*o, QStringLiteral("heatmap")));
        // Made after the heatmap has settled, so whatever it catches would come from the late
        // stale answer. It must stay empty: an answer for a tab that is not shown goes into the
        // cache without a settled signal.
        QSignalSpy settled(o.get(), &SellingHealthObject::settled);
        QTRY_VERIFY_WITH_TIMEOUT(o->hasAnswer(QStringLiteral("stale")), 10000);
        QCOMPARE(o->tab(), QStringLiteral("heatmap"));
        QVERIFY(settled.isEmpty());
        QVERIFY(test::panelShows(o.get(), shU8("Лучшее время: Пн 09:00")));
        QVERIFY(!test::shownChild<QWidget>(o.get(), QStringLiteral("health-stale-row")));
        server().clearRequests();
        o->pick(QStringLiteral("stale"));
        // Checked straight after pick() with no wait between, so the cached answer has to be drawn
        // inside that call.
        QVERIFY(test::shownChild<QWidget>(o.get(), QStringLiteral("health-stale-row")));
        QCOMPARE(server().count("GET", "/items/stale"), 0);
    }

    void unknownTabIsTheGaps() {
        auto o = shown(QStringLiteral("nonsense"));
        QVERIFY(o);
        QTRY_COMPARE(server().count("GET", "/items/cross-account-arbitrage"), 1);
        QVERIFY(test::panelShows(o.get(), shU8("дороже на 5%")));
        // No chip bears the unknown name, so none is selected, not even the one for the gaps whose
        // content is shown. The row of five chips is still there.
        for (ObjectChip* c : o->findChildren<ObjectChip*>()) QVERIFY(!c->selected());
        QCOMPARE(o->findChildren<ObjectChip*>().size(), 5);
    }

    // A refresh refills the tab in place: the same answer keeps its view and the chips, a changed
    // one makes the view anew and keeps the chips.
    void refreshKeepsUnchangedParts_data() {
        QTest::addColumn<double>("percent");
        QTest::addColumn<bool>("remade");
        QTest::newRow("the same answer") << 5.0 << false;
        QTest::newRow("a wider gap") << 8.0 << true;
    }
    void refreshKeepsUnchangedParts() {
        QFETCH(double, percent);
        QFETCH(bool, remade);
        auto o = shown(QStringLiteral("gaps"));
        QVERIFY(o);
        // A QPointer turns null once its widget is destroyed. If the chips were made anew, the
        // comparison below would set a new chip against null and fail.
        const QPointer<QWidget> chip = o->findChild<ObjectChip*>(QStringLiteral("health-tab-gaps"));
        const QPointer<QWidget> view = o->findChild<QWidget*>(QStringLiteral("health-content"));
        QVERIFY(chip && view);
        server().answerJson("GET", "/items/cross-account-arbitrage", shGaps(percent));
        QSignalSpy settled(o.get(), &SellingHealthObject::settled);
        launch(o->load(QStringLiteral("gaps"), true));
        QVERIFY(settled.wait(10000));
        // Widgets given to deleteLater() stay in the tree until this event is delivered.
        // Delivering it here makes sure that findChild() cannot return a view that was already
        // replaced.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(o->findChild<ObjectChip*>(QStringLiteral("health-tab-gaps")), chip.data());
        QWidget* now = o->findChild<QWidget*>(QStringLiteral("health-content"));
        QVERIFY(now);
        QCOMPARE(now != view.data(), remade);
    }

    void failures() {
        // A failed load also emits settled; otherwise shown() would wait out its time and return
        // null.
        server().answerJson("GET", "/items/sales-heatmap", Json::object({{"message", "Сервер занят"}}), 503);
        auto o = shown(QStringLiteral("heatmap"));
        QVERIFY(o);
        QVERIFY(o->hasFailure(QStringLiteral("heatmap")));
        QVERIFY(test::panelShows(o.get(), shU8("Не удалось загрузить")));
        // The failed tab is asked again when picked again; another tab's failure never shows.
        QVERIFY(pickAndSettle(*o, QStringLiteral("gaps")));
        QVERIFY(!test::panelShows(o.get(), shU8("Не удалось загрузить")));
        server().answerJson("GET", "/items/sales-heatmap", shHeatmap({shHeatBucket(1, 9, 2)}));
        QVERIFY(pickAndSettle(*o, QStringLiteral("heatmap")));
        QVERIFY(test::panelShows(o.get(), shU8("Лучшее время: Пн 09:00")));
        // A refresh that fails keeps the answer and shows no error.
        server().answerJson("GET", "/items/sales-heatmap", Json::object(), 500);
        QSignalSpy settled(o.get(), &SellingHealthObject::settled);
        launch(o->load(QStringLiteral("heatmap"), true));
        QVERIFY(settled.wait(10000));
        QVERIFY(test::panelShows(o.get(), shU8("Лучшее время: Пн 09:00")));
        QVERIFY(!test::panelShows(o.get(), shU8("Не удалось загрузить")));
    }

    // The insights still answer well from init(), and only the second request fails. The tab
    // counts as failed as a whole, and the half that did arrive is not kept as an answer.
    void benchmarkFailsWithEither() {
        server().answerJson("GET", "/items/strategy-benchmark", Json::object(), 500);
        auto o = shown(QStringLiteral("benchmark"));
        QVERIFY(o);
        QVERIFY(o->hasFailure(QStringLiteral("benchmark")));
        QVERIFY(!o->hasAnswer(QStringLiteral("benchmark")));
    }

    void views_data() {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("answer");  // JSON
        QTest::addColumn<QStringList>("shows");
        QTest::addColumn<QStringList>("hides");
        QTest::addColumn<int>("buckets");  // side blocks drawn; -1: not counted
        // Answers travel through the test table as JSON text and are parsed again in views().
        const auto j = [](const Json& v) { return QString::fromStdString(v.dump()); };
        // The pace 0.078 is shown with two decimals and a comma as 0,08. The missing side a draws
        // no block on this tab, so one is counted, whereas the benchmark tab draws a block for a
        // missing side too.
        QTest::newRow("only side b")
            << "strategies" << "/items/strategy-insights"
            << j(shInsights({shDimension("step", "Шаг", std::nullopt, shBucket("1 %", 3, 7, 0.078))}))
            << QStringList{shU8("Шаг"), shU8("Продаж/политику/день: 0,08"), shU8("Политик: 3, продаж: 7"),
                           shU8("На основе ваших продаж за последние 30 дн.")}
            << QStringList{shU8("Decoy")} << 1;
        QTest::newRow("decoy line")
            << "strategies" << "/items/strategy-insights"
            << j(shInsights({shDimension("aggressive", "Быстрая продажа", std::nullopt, std::nullopt, true)}))
            << QStringList{shU8("Decoy-выставление — осознанный выбор")} << QStringList{} << 0;
        QTest::newRow("no dimensions") << "strategies" << "/items/strategy-insights" << j(shInsights({}))
                                       << QStringList{shU8("Пока недостаточно данных. Появится, когда накопится")}
                                       << QStringList{} << 0;
        QTest::newRow("no stale copies") << "stale" << "/items/stale" << j(Json::object({{"items", Json::array()}}))
                                         << QStringList{shU8("Залежавшихся копий нет")} << QStringList{} << -1;
        // With a null floor that part of the line is left out, not written as zero, and the
        // reference price 12.5 is shown with two decimals.
        QTest::newRow("stale without floor, with lis-skins")
            << "stale" << "/items/stale" << j(shStale(std::nullopt, 12.5))
            << QStringList{shU8("Основной · копий: 3 · висит 24 дн. · lis-skins: $12.50")} << QStringList{shU8("пол ")}
            << -1;
        // The floor is in minor units: 745288 is 7452.88 in roubles. The check stops after the
        // first digit, so it does not depend on how thousands are separated.
        QTest::newRow("stale with floor") << "stale" << "/items/stale" << j(shStale(745288, std::nullopt))
                                          << QStringList{shU8("пол 7")} << QStringList{shU8("lis-skins")} << -1;
        // 37.6 has to be rounded to 38; cutting it off would show 37.
        QTest::newRow("gap rounds") << "gaps" << "/items/cross-account-arbitrage" << j(shGaps(37.6))
                                    << QStringList{shU8("дороже на 38%"), shU8("На «B» дороже"),
                                                   shU8("(расхождение 5%+)")}
                                    << QStringList{} << -1;
        QTest::newRow("no heat buckets") << "heatmap" << "/items/sales-heatmap" << j(shHeatmap({}))
                                         << QStringList{shU8("Пока нет данных")} << QStringList{shU8("Лучшее время")}
                                         << -1;
        // A bucket with no sales is not the same as no buckets: the grid's note on Moscow time is
        // shown, but no best time is named. An empty list gives the "no data yet" text instead.
        QTest::newRow("heat all zero") << "heatmap" << "/items/sales-heatmap" << j(shHeatmap({shHeatBucket(1, 2, 0)}))
                                       << QStringList{shU8("время московское")} << QStringList{shU8("Лучшее время")}
                                       << -1;
        // The three buckets off the grid have the larger counts, 50, 40 and 9, and still the
        // single sale on Sunday 23:00 is the best time. Day 8 folded onto Monday would show up as
        // Monday 09:00, the text that must be absent.
        QTest::newRow("heat off the grid is skipped")
            << "heatmap" << "/items/sales-heatmap"
            << j(shHeatmap({shHeatBucket(8, 9, 50), shHeatBucket(2, 30, 40), shHeatBucket(-3, 1, 9), shHeatBucket(0, 23, 1)}))
            << QStringList{shU8("Лучшее время: Вс 23:00")} << QStringList{shU8("Пн 09:00")} << -1;
    }
    void views() {
        QFETCH(QString, tab);
        QFETCH(QString, path);
        QFETCH(QString, answer);
        QFETCH(QStringList, shows);
        QFETCH(QStringList, hides);
        QFETCH(int, buckets);
        server().answerJson("GET", path, Json::parse(answer.toStdString()));
        auto o = shown(tab);
        QVERIFY(o);
        QVERIFY(o->hasAnswer(tab));
        // On failure the message carries all of the panel's texts beside the missing one.
        for (const QString& s : shows) QVERIFY2(test::panelShows(o.get(), s), qPrintable(s + " | " + test::panelTexts(o.get()).join(" | ")));
        for (const QString& h : hides) QVERIFY2(!test::panelShows(o.get(), h), qPrintable(h));
        if (buckets >= 0) QCOMPARE(o->findChildren<QWidget*>(QStringLiteral("health-bucket")).size(), qsizetype(buckets));
    }

    // The user has sales for one key, step, and the platform has step and front. That gives a
    // dimension known to both and one known to the platform alone, each with the gaps to be filled
    // by a note.
    void benchmarkSides() {
        server().answerJson(
            "GET", "/items/strategy-insights",
            shInsights({shDimension("step", "Шаг", shBucket("1 коп.", 9, 41, 0.152), std::nullopt)}));
        server().answerJson("GET", "/items/strategy-benchmark",
                            shBenchmark({shDimension("front", "Копий на витрине", shBucket("одна", 388, 1502, 0.129, 7),
                                                     shBucket("две", 191, 915, 0.16, 22), true),
                                         shDimension("step", "Шаг всех", shBucket("1 коп.", 1, 2, 0.1, 38), std::nullopt)}));
        auto o = shown(QStringLiteral("benchmark"));
        QVERIFY(o);
        QWidget* own = o->findChild<QWidget*>(QStringLiteral("health-dimension-step"));
        QWidget* platformOnly = o->findChild<QWidget*>(QStringLiteral("health-dimension-front"));
        QVERIFY(own && platformOnly);
        // The user's own key first with his label; the platform's key after it with its own.
        QVERIFY(test::panelTexts(own).contains(shU8("Шаг")));
        // contains() on a string list matches whole entries, so the shorter label is not found
        // inside the longer one, and this line really tells the two labels apart.
        QVERIFY(!test::panelTexts(own).contains(shU8("Шаг всех")));
        QVERIFY(test::panelTexts(platformOnly).contains(shU8("Копий на витрине")));
        // The user has nothing for this key, so the note appears once for each of his two sides.
        QCOMPARE(test::panelTexts(platformOnly).count(shU8("Пока недостаточно данных")), 2);
        QVERIFY(test::panelTexts(platformOnly).contains(shU8("Продавцов: 7")));
        QVERIFY(test::panelShows(platformOnly, shU8("Decoy")));
        QVERIFY(test::panelTexts(own).contains(shU8("Недостаточно продавцов, чтобы показать обезличенно")));
        // Two sides for the user and two for the platform. Each has a side without data, and those
        // blocks are drawn with a note instead of being left out.
        QCOMPARE(own->findChildren<QWidget*>(QStringLiteral("health-bucket")).size(), qsizetype(4));
        QVERIFY(test::panelShows(o.get(), shU8("минимум 5 разных продавцов")));
        // The merge by itself: the user has b, the platform a and b. The user's keys come first
        // and the platform adds those not yet listed, so b stands once and the result is b, a.
        const QStringList keys = benchmarkKeys({StrategyInsights::fromJson(shInsights({shDimension("b", "B", {}, {})})),
                                                StrategyBenchmark::fromJson(shBenchmark(
                                                    {shDimension("a", "A", {}, {}), shDimension("b", "B", {}, {})}))});
        QCOMPARE(keys, (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
    }

    // Answers of the wrong shape fail the tab's load: a panel with its retry, never a crash.
    void wrongTypes_data() {
        // Every answer here is well-formed JSON sent with status 200, so the failure has to come
        // from reading the types. The hour "9" is not turned into a number, and such a bucket
        // fails the whole tab, unlike one that is merely off the grid and gets skipped.
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("answer");
        QTest::newRow("buckets a text") << "heatmap" << "/items/sales-heatmap" << R"({"windowDays":30,"buckets":"x"})";
        QTest::newRow("hour a text") << "heatmap" << "/items/sales-heatmap"
                                     << R"({"windowDays":30,"buckets":[{"dayOfWeek":1,"hour":"9","count":1}]})";
        QTest::newRow("items an object") << "stale" << "/items/stale" << R"({"items":{}})";
        QTest::newRow("dimension a number") << "strategies" << "/items/strategy-insights"
                                            << R"({"windowDays":30,"dimensions":[5]})";
        QTest::newRow("gaps null") << "gaps" << "/items/cross-account-arbitrage" << R"({"thresholdPercent":5,"gaps":null})";
        QTest::newRow("not an object") << "benchmark" << "/items/strategy-benchmark" << R"([1,2])";
    }
    void wrongTypes() {
        QFETCH(QString, tab);
        QFETCH(QString, path);
        QFETCH(QString, answer);
        server().answer("GET", path, Reply::raw(answer.toUtf8(), 200, "application/json"));
        auto o = shown(tab);
        QVERIFY(o);
        QVERIFY(!o->hasAnswer(tab));
        QVERIFY(o->hasFailure(tab));
        QVERIFY(test::panelShows(o.get(), shU8("Не удалось загрузить")));
    }

    // A panel can be given its tab as a named argument or as a typed record, and without either it
    // opens on strategies. The number 42 could be converted to text by QVariant, so the type has
    // to be checked for it to be ignored as it is here.
    void openedFromItsKind_data() {
        QTest::addColumn<QVariant>("tabArg");
        QTest::addColumn<bool>("record");
        QTest::addColumn<QString>("tab");
        QTest::newRow("the line's tab") << QVariant(QStringLiteral("stale")) << false << "stale";
        QTest::newRow("a typed record") << QVariant() << true << "heatmap";
        QTest::newRow("nothing given") << QVariant() << false << "strategies";
        QTest::newRow("a tab of the wrong type") << QVariant(42) << false << "strategies";
    }
    void openedFromItsKind() {
        QFETCH(QVariant, tabArg);
        QFETCH(bool, record);
        QFETCH(QString, tab);
        QVERIFY(ObjectPanels::has(QStringLiteral("selling-health")));
        // The ask holds a pointer to this context, so it has to be a named variable that lives on;
        // declared before the panel, it is also destroyed after it.
        const AppContext context = _scope->context();
        ObjectPanelAsk ask{QStringLiteral("selling-health"), &context, nullptr, {}, {}};
        // An invalid QVariant means that no argument is given, so the key is not inserted at all.
        if (tabArg.isValid()) ask.args.insert(QStringLiteral("tab"), tabArg);
        if (record) ask.record = SellingHealthPanelArgs{QStringLiteral("heatmap")};
        std::unique_ptr<QWidget> panel(ObjectPanels::build(ask));
        auto* o = qobject_cast<SellingHealthObject*>(panel.get());
        QVERIFY(o);
        QCOMPARE(o->tab(), tab);
    }

    // Outside Russian the English halves are shown; the chips and day names stay as they are.
    void englishTexts() {
        // The language is set for the whole process, and cleanup() does not put it back.
        AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
        server().answerJson("GET", "/items/strategy-insights",
                            shInsights({shDimension("step", "Step", shBucket("1 kopeck", 3, 7, 0.078), std::nullopt)}));
        auto o = shown();
        // Put back before the first check, because a failing QVERIFY returns at once and would
        // leave the following tests in English. The panel is already drawn by now, so the texts
        // read below are still the English ones. The decimal comma stays the same in both
        // languages.
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        QVERIFY(o);
        const QStringList texts = test::panelTexts(o.get());
        QVERIFY2(texts.contains(QStringLiteral("Score: 70")), qPrintable(texts.join(" | ")));
        QVERIFY(texts.contains(QStringLiteral("Sales/policy/day: 0,08")));
        QVERIFY(texts.contains(QStringLiteral("Policies: 3, sales: 7")));
        QVERIFY(test::panelShows(o.get(), QStringLiteral("Based on your sales over the last 30 days.")));
        QVERIFY(texts.contains(shU8("Стратегии")));
    }

    // Without a tab of its own the object opens on the one its focus names.
    void focusNamesTheTab() {
        // The object is built before its focus exists, so the constructor cannot know the tab yet;
        // the name has to be taken up later, by the time the focus is shown and the first load
        // starts.
        auto* o = new SellingHealthObject;
        ObjectFocus focus(QStringLiteral("stale"), o);
        QSignalSpy settled(o, &SellingHealthObject::settled);
        focus.show();
        QVERIFY(settled.wait(10000));
        QCOMPARE(o->tab(), QStringLiteral("stale"));
        QTRY_COMPARE(server().count("GET", "/items/stale"), 1);
    }
};

QUANDREL_TEST(TstSellingHealth);
#include "tst_selling_health.moc"
