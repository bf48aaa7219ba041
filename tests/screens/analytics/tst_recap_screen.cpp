// The period recap: which slides a period's figures make and what they say, the empty period,
// the period menu's loads, the page kept by the screen and its dots, a history answer without
// its list, and a slow answer of an earlier period dropped.
#include <QMenu>
#include <QtTest>

#include "report_screen_support.h"
#include "screens/analytics/recap_screen.h"
#include "screens/analytics/recap_slides.h"
#include "shell/core/page_registry.h"
#include "utils/money_text.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/status_views.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

const QString kStatsPath = QStringLiteral("/accounts/sales/stats");
const QString kHistoryPath = QStringLiteral("/accounts/portfolio/history");

// Starts from the first total of the demo answer, so the fields a test does not care about keep
// valid values.
Json totalJson(const char* currency, qint64 count, qint64 revenue) {
    Json t = demoAnswer("GET /accounts/sales/stats")["totals"][0];
    t["currency"] = currency;
    t["count"] = count;
    t["totalRevenue"] = revenue;
    return t;
}

// An absent price or buyer's payment, or a null currency, removes the key altogether instead of
// sending a null or a zero, which is how a sale with a missing field is made.
Json saleJson(const char* name, std::optional<qint64> price, const char* currency, std::optional<qint64> paid = {}) {
    Json s = demoAnswer("GET /accounts/sales/stats")["recent"][0];
    s["marketHashName"] = name;
    if (price) s["price"] = *price; else s.erase("price");
    if (currency) s["currency"] = currency; else s.erase("currency");
    if (paid) s["buyerPaidMinor"] = *paid; else s.erase("buyerPaidMinor");
    return s;
}

Json skinJson(const char* name, qint64 count) {
    Json s = demoAnswer("GET /accounts/sales/stats")["topSkins"][0];
    s["marketHashName"] = name;
    s["count"] = count;
    return s;
}

// The best sellers and recent sales are empty unless given. The demo's own lists would otherwise
// bring in slides that a test did not ask for.
Json statsJson(Json totals, Json topSkins = Json::array(), Json recent = Json::array()) {
    Json s = demoAnswer("GET /accounts/sales/stats");
    s["totals"] = std::move(totals);
    s["topSkins"] = std::move(topSkins);
    s["recent"] = std::move(recent);
    return s;
}

// Both accounts are counted in every point, so no point here stands for a partly read portfolio.
Json pointJson(qint64 value, const char* currency, const char* at) {
    return Json{{"totalValue", value}, {"currency", currency}, {"capturedAt", at}, {"accountsCounted", 2}, {"accountsTotal", 2}};
}

// Wraps the list under "snapshots" and sends it through the same parser as a server answer, so the
// timestamps are read as they would be in use.
std::vector<PortfolioSnapshotPoint> pointsOf(Json list) {
    return PortfolioSnapshotPoint::listFromAnswer(Json{{"snapshots", std::move(list)}});
}

// The result points into the caller's vector and is valid only until that vector is assigned again
// or destroyed. It is null when no slide has the key.
const RecapSlide* slideOf(const std::vector<RecapSlide>& slides, const char* key) {
    for (const RecapSlide& s : slides)
        if (s.key == QLatin1String(key)) return &s;
    return nullptr;
}

// Keeps the order of the slides, so comparing the result checks both which slides there are and
// how they follow each other.
QStringList keysOf(const std::vector<RecapSlide>& slides) {
    QStringList out;
    for (const RecapSlide& s : slides) out << s.key;
    return out;
}

}  // namespace

// Works on two levels. The first tests call recapSlidesOf directly with parsed answers and check
// the slides' texts; from emptyPeriod() on, the tests open the screen against the test server and
// check its loads, pages and failures.
class TstRecapScreen final : public QObject {
    Q_OBJECT

    std::unique_ptr<EntryWorld> _world;
    QPointer<RecapScreen> _screen;

    // Sets both answers together, as the screen needs both for one load. A second call replaces
    // them, which is how a test makes the server recover.
    void serve(Json stats = demoAnswer("GET /accounts/sales/stats"),
               Json history = demoAnswer("GET /accounts/portfolio/history")) {
        _world->server->answerJson("GET", kStatsPath, stats);
        _world->server->answerJson("GET", kHistoryPath, history);
    }
    // Waits only for the loading to end, whatever its outcome, so the tests of empty and failed
    // pages can use it too. Each test then checks for itself what the page shows.
    void open() {
        _screen = new RecapScreen(_world->context());
        _world->show(_screen.data(), QStringLiteral("RecapScreen"));
        QTRY_VERIFY(!_screen->loading());
    }

private Q_SLOTS:
    void initTestCase() { prepareReportsOnce(); }
    void init() { _world = reportWorld(); }
    // The reset of the language matters after lastFifty(), whose last row switches to English; it
    // runs even if that row fails.
    void cleanup() {
        _world.reset();
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
    }

    // Every currency counts for the items sold; the rest is the currency with the most sales
    // (the first listed on a tie).
    void mainCurrency_data() {
        QTest::addColumn<qint64>("rub");
        QTest::addColumn<qint64>("usd");
        QTest::addColumn<QString>("main");
        QTest::newRow("more in roubles") << qint64(30) << qint64(12) << "RUB";
        // With 12 sales each, the slides show 24 items sold and the roubles' revenue of 500000, as
        // roubles are listed first.
        QTest::newRow("a tie: the first") << qint64(12) << qint64(12) << "RUB";
        QTest::newRow("more in dollars") << qint64(3) << qint64(12) << "USD";
    }
    void mainCurrency() {
        QFETCH(qint64, rub);
        QFETCH(qint64, usd);
        QFETCH(QString, main);
        // The dollar revenue is the larger in every row, so picking the main currency by revenue
        // instead of by sales would fail the two rouble rows.
        const SalesStats stats = SalesStats::fromJson(statsJson(Json::array({totalJson("RUB", rub, 500000),
                                                                              totalJson("USD", usd, 700000)})));
        const auto slides = recapSlidesOf(stats, {}, 30);
        QCOMPARE(slideOf(slides, "sold")->main, QString::number(rub + usd));
        QCOMPARE(slideOf(slides, "revenue")->main, moneyText(main == "RUB" ? 500000 : 700000, main));
        QCOMPARE(slideOf(slides, "period")->under, QString::fromUtf8("30 дн."));
    }

    // The best seller and the biggest sale come and go with their figures.
    void optionalSlides() {
        const Json totals = Json::array({totalJson("RUB", 5, 100000)});
        // No best sellers, recent sales or history points are given here. The portfolio slide
        // still stands, as it has a text of its own for too little history.
        auto slides = recapSlidesOf(SalesStats::fromJson(statsJson(totals)), {}, 7);
        QCOMPARE(keysOf(slides), (QStringList{"period", "sold", "revenue", "portfolio"}));
        // A sale in another currency is no biggest sale; a sale with no currency counts as the main one.
        slides = recapSlidesOf(SalesStats::fromJson(statsJson(totals, Json::array({skinJson("A", 2), skinJson("B", 4), skinJson("C", 4)}),
                                                              Json::array({saleJson("D", 9000, "USD"), saleJson("E", 5000, nullptr, 5300),
                                                                           saleJson("F", 5000, "RUB")}))),
                               {}, 7);
        // The sale of 9000 dollars is passed over. Of the other two, E counts with the 5300 its
        // buyer paid and not with its price of 5000, so it beats F at 5000.
        QCOMPARE(keysOf(slides), (QStringList{"period", "sold", "revenue", "best", "biggest", "portfolio"}));
        // B and C both sold 4, and the first listed wins the tie.
        QCOMPARE(slideOf(slides, "best")->main, QString("B"));
        QCOMPARE(slideOf(slides, "best")->under, QString::fromUtf8("4 шт. продано"));
        QCOMPARE(slideOf(slides, "biggest")->main, moneyText(5300, "RUB"));
        QCOMPARE(slideOf(slides, "biggest")->under, QString("E"));
        QCOMPARE(*slideOf(slides, "biggest")->caption, QString::fromUtf8("Самая крупная продажа"));
    }

    void lastFifty_data() {
        QTest::addColumn<int>("sales");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("caption");
        // The remark about the last 50 starts at exactly 50 recent sales; 49 means the list was
        // not cut off there.
        QTest::newRow("49") << 49 << "ru" << QString::fromUtf8("Самая крупная продажа");
        QTest::newRow("50") << 50 << "ru" << QString::fromUtf8("Самая крупная продажа (из последних 50)");
        QTest::newRow("50 in English") << 50 << "en" << QString::fromUtf8("Biggest single sale (из последних 50)");
    }
    void lastFifty() {
        QFETCH(int, sales);
        QFETCH(QString, language);
        QFETCH(QString, caption);
        // Has to come before recapSlidesOf, which puts the finished texts into the slides.
        AppLocalizations::setCurrentLanguage(language);
        Json recent = Json::array();
        // The total's count stays at 5 in every row, so the caption can depend only on the length
        // of this list.
        for (int i = 0; i < sales; ++i) recent.push_back(saleJson("S", 1000 + i, "RUB"));
        const auto slides =
            recapSlidesOf(SalesStats::fromJson(statsJson(Json::array({totalJson("RUB", 5, 100000)}), Json::array(), recent)), {}, 30);
        QCOMPARE(*slideOf(slides, "biggest")->caption, caption);
    }

    // The portfolio change: newest minus oldest of the main currency's points, by time.
    void portfolioChange() {
        const SalesStats stats = SalesStats::fromJson(statsJson(Json::array({totalJson("RUB", 5, 100000)})));
        // A single point has nothing to be compared with, so the slide shows a sentence instead of
        // an amount.
        auto slides = recapSlidesOf(stats, pointsOf(Json::array({pointJson(100000, "RUB", "2026-12-01T00:00:00Z")})), 30);
        const RecapSlide* change = slideOf(slides, "portfolio");
        QCOMPARE(change->main, QString::fromUtf8("Пока недостаточно истории портфеля, чтобы посчитать изменение."));
        // The smaller text size marks the sentence; the last check of this test relies on it to
        // recognise the same state.
        QCOMPARE(change->mainSize, 18.0);
        QCOMPARE(change->icon, QString("trending_up"));
        // The points are out of order on purpose. By time the change is 90000 - 100000 = -10000;
        // taken in the order listed it would be +10000. The dollar point is the oldest of all and
        // must not be used as the start.
        slides = recapSlidesOf(stats, pointsOf(Json::array({pointJson(90000, "RUB", "2026-12-09T00:00:00Z"),
                                                            pointJson(5, "USD", "2026-11-01T00:00:00Z"),
                                                            pointJson(100000, "RUB", "2026-12-01T00:00:00Z")})),
                               30);
        // Looked up again because assigning the slides has ended the life of what the earlier
        // pointer led to.
        change = slideOf(slides, "portfolio");
        QCOMPARE(change->main, moneyText(-10000, "RUB", {.showSign = true}));
        QCOMPARE(change->icon, QString("trending_down"));
        QCOMPARE(change->colour, tone::red);
        // Points of another currency alone are not enough history.
        slides = recapSlidesOf(stats, pointsOf(Json::array({pointJson(1, "USD", "2026-12-01T00:00:00Z"),
                                                            pointJson(2, "USD", "2026-12-02T00:00:00Z")})),
                               30);
        QCOMPARE(slideOf(slides, "portfolio")->mainSize, 18.0);
    }

    // No sales: nothing to show and no slides, whatever the history holds.
    void emptyPeriod() {
        // Only the sales are empty; the history stays the demo's, so the empty page cannot come
        // from a lack of points.
        serve(statsJson(Json::array()));
        open();
        QVERIFY(!_screen->slides());
        auto* empty = qobject_cast<EmptyState*>(_screen->body());
        QVERIFY(empty);
        QCOMPARE(empty->title(), QString::fromUtf8("Пока нечего показать"));
        // An empty period is not a failure, so there is no button to try again, unlike the page in
        // historyWithoutSnapshots().
        QVERIFY(!empty->action());
    }

    // The menu asks both at once for its period; the period shown loads again; the page goes back
    // to the first slide; a swipe moves the page and its dots.
    void periodsAndPages() {
        serve();
        open();
        // The first load asks for 30 days without any choice being made, and the button and the
        // checked menu entry below agree with it.
        QCOMPARE(getsOf(*_world->server, kStatsPath).at(0).queryValue("days"), QString("30"));
        QCOMPARE(_screen->periodButton()->text(), QString::fromUtf8("30 дн."));
        RecapSlides* slides = _screen->slides();
        QVERIFY(slides);
        // Leaves the first slide so that the page of 0 after the reload shows a real reset.
        slides->goTo(2);
        QCOMPARE(_screen->page(), 2);
        QMenu* menu = _screen->openPeriodMenu();
        QCOMPARE(menu->actions().size(), 4);
        QVERIFY(menu->actions().at(1)->isChecked());
        menu->actions().at(3)->trigger();
        QTRY_VERIFY(!_screen->loading());
        // The latest request is read with back(), as the opening load's request still stands first
        // in the record.
        QCOMPARE(getsOf(*_world->server, kStatsPath).back().queryValue("days"), QString("365"));
        QCOMPARE(getsOf(*_world->server, kHistoryPath).back().queryValue("days"), QString("365"));
        QCOMPARE(_screen->page(), 0);
        QCOMPARE(_screen->periodButton()->text(), QString::fromUtf8("365 дн."));
        // The same period again still reloads and starts from the first slide.
        _screen->slides()->goTo(1);
        // Choosing the period already shown must not be skipped as no change.
        _screen->choosePeriod(365);
        QTRY_VERIFY(!_screen->loading());
        // Three requests: the opening one, the one from the menu and the repeated choice of 365.
        QCOMPARE(getsOf(*_world->server, kStatsPath).size(), std::size_t(3));
        QCOMPARE(_screen->page(), 0);
        // The screen keeps its own page number beside the slides', so both are checked for the
        // return to the start.
        QCOMPARE(_screen->slides()->page(), 0);
        // Two swipes to the left reach the third slide.
        slides = _screen->slides();
        // Each round moves the pointer 150 pixels to the left, from 300 to 150, and turns one
        // page: 0 to 1, then 1 to 2.
        for (int i = 0; i < 2; ++i) {
            QTest::mousePress(slides, Qt::LeftButton, {}, QPoint(300, 200));
            QTest::mouseRelease(slides, Qt::LeftButton, {}, QPoint(150, 200));
        }
        QCOMPARE(_screen->page(), 2);
        QCOMPARE(slides->page(), 2);
    }

    // A history answer without its list fails the load like any broken answer.
    void historyWithoutSnapshots() {
        // The answer is valid JSON with a list, but under "points" and not "snapshots". It must
        // count as broken and not as an empty history.
        serve(demoAnswer("GET /accounts/sales/stats"), Json{{"points", Json::array()}});
        open();
        auto* failed = qobject_cast<EmptyState*>(_screen->body());
        QVERIFY(failed);
        QCOMPARE(failed->title(), QString::fromUtf8("Не удалось загрузить итоги"));
        // The server must recover before the click, since the button loads again straight away.
        serve();
        QTest::mouseClick(failed->action(), Qt::LeftButton);
        QTRY_VERIFY(_screen->slides());
    }

    // A slow answer of the period left behind is dropped.
    void newestPeriodWins() {
        serve();
        // The answer depends on the period asked for: 7 days gives a count of 7 and is held, and
        // any other period gives 90 at once. The count on the page therefore tells whether the
        // slow answer got through.
        _world->server->on("GET", kStatsPath, [](const RecordedRequest& r) {
            const qint64 count = r.queryValue("days") == QString("7") ? 7 : 90;
            Reply reply = Reply::json(statsJson(Json::array({totalJson("RUB", count, 100000)})));
            return count == 7 ? reply.held("slow") : reply;
        });
        _screen = new RecapScreen(_world->context());
        _world->show(_screen.data(), QStringLiteral("RecapScreen"));
        QTRY_VERIFY(!_screen->loading());
        _screen->choosePeriod(7);
        // Waits until the 7-day request is held at the server, so that the next choice really
        // overtakes a request under way.
        QTRY_COMPARE(_world->server->heldCount("slow"), 1);
        _screen->choosePeriod(90);
        // The loading ends with the newest period's answer, although the older request is still
        // waiting.
        QTRY_VERIFY(!_screen->loading());
        QCOMPARE(_screen->stats()->totals.at(0).count, 90);
        // The dropped answer leaves the page as the marked period's once it has come.
        const int ended = _screen->loadsEnded();
        _world->server->release("slow");
        // loadsEnded() counts dropped loads as well. Waiting for one more makes sure the late
        // answer has been handled; without the wait the checks below could pass before it arrived.
        QTRY_COMPARE(_screen->loadsEnded(), ended + 1);
        QCOMPARE(_screen->days(), 90);
        QCOMPARE(_screen->stats()->totals.at(0).count, 90);
    }
};

QUANDREL_TEST(TstRecapScreen);
#include "tst_recap_screen.moc"
