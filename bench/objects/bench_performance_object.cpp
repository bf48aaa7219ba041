// The performance object on the UI thread, over the fake server on loopback: a 90-day report of
// 400 skins (every fold open: 15 earning rows, 40 restock rows, 15 dead rows, pricing power,
// price and demand, next week, frozen capital, decisions and 24 hours) opened and painted at 1280
// and 420 px; p50 beside its aim of 40 ms. Exits 1 when a figure misses its aim.
#include <QApplication>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

#include <time.h>

#include "bench_frame.h"
#include "demo_answers.h"
#include "objects/analytics/performance_object.h"
#include "objects/overview/report_fixture.h"
#include "platform/paced_animation.h"
#include "shell/cards/object_focus.h"

using namespace quandrel;
using bench::BenchPage;
using bench::frame;
using bench::p50;
using bench::report;
using bench::threadMs;
using bench::waitExposed;

namespace {

// The index is the whole identity of a skin: pricing power reuses 0 to 39 and so names skins of
// the report, while restock starts at 1000 and never meets the report's 0 to 399.
std::string perfBenchName(int i) { return "AK-47 | Bench " + std::to_string(i) + " (Field-Tested)"; }

Json perfBenchReport() {
    Json skins = Json::array();
    for (int i = 0; i < 400; ++i) {
        Json s{{"marketHashName", perfBenchName(i)}, {"currency", i % 10 == 0 ? "USD" : "RUB"}, {"sales", i % 7},
               {"salesPerWeek", 0.5 * (i % 9)}, {"listed", i % 5}, {"verdict", i % 4 == 0 ? "stop" : "hold"}};
        // A third of the skins leave this key out altogether, which is different from a zero
        // profit. Where present it runs from -3,000 to 7,000: skin 1 gets -2,000, skin 14 gets
        // exactly 0 and skin 3 has no key.
        if (i % 3 != 0) s["profitPerWeek"] = (i % 11 - 3) * 1000;
        // Odd skins have no stock figure. Even ones cycle through 0, 7, 14 and 21 days, so skin 8
        // has a present value of zero.
        if (i % 2 == 0) s["daysOfStock"] = 3.5 * (i % 8);
        // Eighty skins carry a buying offer and half of them, those divisible by ten, are worth
        // buying. That gives 40, the same number as buyMore in the summary; keep the two in step
        // when changing either.
        if (i % 5 == 0) s["buyNow"] = Json{{"saleMinor", 90000}, {"bestVenue", "waxpeer"}, {"bestPercent", 11.0},
                                           {"lisCeilingMinor", 70000}, {"worthBuying", i % 10 == 0}};
        skins.push_back(s);
    }
    Json power = Json::array();
    // Premiums climb from 0 to 3.9 percent and the share from 0 to 0.78, so the share stays below
    // one.
    for (int i = 0; i < 40; ++i)
        power.push_back(Json{{"marketHashName", perfBenchName(i)}, {"matchedSales", 10 + i}, {"medianPremiumPct", 0.1 * i},
                             {"aboveMarketShare", 0.02 * (i % 40)}});
    Json hours = Json::array();
    // Multiplying by 7 modulo 23 scatters the hours instead of drawing a ramp: 0, 7, 14, 21, 5 and
    // so on. Hour 23 comes back to 0, so two hours have no sales.
    for (int h = 0; h < 24; ++h) hours.push_back((h * 7) % 23);
    return Json{{"windowDays", 90}, {"skins", skins}, {"pricingPower", power}, {"salesByHour", hours},
                {"summary", {{"totalProfitPerWeek", 1250000}, {"skinsEarning", 120}, {"skinsDead", 100},
                             {"deadCopies", 240}, {"buyMore", 40}}}};
}

Json perfBenchRestock() {
    Json sugs = Json::array();
    for (int i = 0; i < 40; ++i)
        sugs.push_back(Json{{"marketHashName", perfBenchName(1000 + i)}, {"currency", "RUB"}, {"avgSaleAsk", 90000},
                            {"maxBuyPrice", 70000}, {"salesPerWeek", 2.5}, {"lisCeilingMinor", 68000}});
    return Json{{"suggestions", sugs}, {"note", "Докупайте то, что расходится быстрее недели."}};
}

}  // namespace

class BenchPerformanceObject final : public QObject {
    Q_OBJECT
    test::ReportFixture _f;

private Q_SLOTS:
    // The server is reached through the fixture, so up comes first. Report and restock are built
    // here to hold their sizes fixed, while capital, elasticity and decisions come from the shared
    // demo answers, looked up by method and path.
    void initTestCase() {
        PacedAnimation::setMotionReduced(true);
        _f.up();
        const Json& demo = test::demoAnswers();
        _f.server().answerJson("GET", "/accounts/performance", perfBenchReport());
        _f.server().answerJson("GET", "/accounts/restock", perfBenchRestock());
        _f.server().answerJson("GET", "/accounts/capital", demo.at("GET /accounts/capital"));
        _f.server().answerJson("GET", "/accounts/elasticity", demo.at("GET /accounts/elasticity"));
        _f.server().answerJson("GET", "/accounts/decisions", demo.at("GET /accounts/decisions"));
    }
    void cleanupTestCase() { _f.down(); }

    void opened() {
        for (int width : {1280, 420}) {
            BenchPage page(width);
            QScrollArea& area = page.area;
            std::vector<double> open;
            for (int i = 0; i < 11; ++i) {
                // The previous panel goes before the clock starts, so its destruction is not
                // charged to the next opening. The first pass has nothing to take and deletes
                // null.
                delete area.takeWidget();
                QCoreApplication::processEvents();
                // A fresh report each time: the cache would otherwise answer the later ones.
                _f.cache().clear();
                const double start = threadMs();
                // The pointer is kept because the scroll area receives the ObjectFocus wrapper, so
                // area.widget() would not give the panel itself. The spy and the check after the
                // timing both need it.
                auto* o = new PerformanceObject(_f.context(), nullptr, 90);
                QSignalSpy loaded(o, &PerformanceObject::loaded);
                area.setWidget(new ObjectFocus(QStringLiteral("perf-"), o));
                QVERIFY(loaded.wait(20000));
                frame(area);
                open.push_back(threadMs() - start);
                // Checked after the sample is taken, so the check costs nothing in the figure. A
                // missing report or one without 400 skins ends the slot at once, before this width
                // is reported and before a later width is tried.
                QVERIFY(o->report() && o->report()->performance.skins.size() == 400);
            }
            report(QStringLiteral("performance object, 90 days, every fold open, %1 px, p50").arg(width), p50(open),
                   40);
        }
    }
};

int main(int argc, char** argv) { return bench::runBench<BenchPerformanceObject>(argc, argv); }
#include "bench_performance_object.moc"
