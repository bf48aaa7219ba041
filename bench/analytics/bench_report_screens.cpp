// The sales statistics screen over 3,000 loaded sales at 1280 px (a sort by a table head, the rows
// scrolled 120 px a frame) and 420 px (the lines scrolled), and the trade rounds screen over 2,000
// rounds scrolled. Aims: a frame of scrolling ≤ 8 ms, a sort ≤ 16 ms. Prints each p50; exits 1
// when a figure misses its aim.
#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>

#include "../objects/bench_frame.h"
#include "../signed_in_bench.h"
#include "fake_server.h"
#include "platform/paced_animation.h"
#include "platform/state_scope.h"
#include "scope_fixture.h"
#include "screens/analytics/sales_stats_screen.h"
#include "screens/analytics/trade_rounds_screen.h"
#include "services/client_errors_hook.h"
#include "sign_in.h"
#include "state/session_holders.h"
#include "widgets/kit/lazy_rows.h"

using namespace quandrel;
using bench::frame;
using bench::settle;
using bench::timedFrame;
using bench::p50;
using bench::report;
using bench::waitExposed;

namespace {

// The figures wrap at different lengths, so a sort has real work to do. % binds like *, so the
// price is 10000 + (i * 7) % 5000: sale 1000 costs 12000, and the buyer paid 500 more. The net
// profit runs from -500 to 1499, with losses among gains; sale 1 has 37 - 500 = -463. Sales lie
// one minute apart, newest first.
Json benchSale(int i) {
    return Json{{"id", "s" + std::to_string(i)},
                {"marketHashName", QStringLiteral("Skin %1 | Bench (Field-Tested)").arg(i).toStdString()},
                {"price", 10000 + i * 7 % 5000},
                {"buyerPaidMinor", 10500 + i * 7 % 5000},
                {"currency", "RUB"},
                {"netProfit", (i * 37 % 2000) - 500},
                {"costMinor", 9000},
                {"accountLabel", "Main"},
                {"confirmedAt", QDateTime::currentDateTimeUtc().addSecs(-60 * i).toString(Qt::ISODate).toStdString()},
                {"buyerSteamId64", "7656"},
                {"buyer", Json{{"salesCount", i % 3}, {"blacklisted", false}}}};
}

// Rounds differ only in their name, so the rows carry nearly the same amount of text and a
// scrolled frame costs about the same anywhere in the list.
Json benchRound(int i) {
    return Json{{"marketHashName", QStringLiteral("Skin %1 | Bench (Field-Tested)").arg(i).toStdString()},
                {"accountLabel", "Main"}, {"boughtAt", "2025-03-01T10:00:00Z"}, {"soldAt", "2025-03-09T10:00:00Z"},
                {"costMinor", 9900}, {"actualNetSaleMinor", 11000}, {"buyerPaidMinor", 11500},
                {"forecastProfitMinor", 900}, {"forecastRoiPercent", 9.0}, {"forecastSource", "seen"},
                {"actualRoiPercent", 8.0}, {"actualProfitMinor", 800}, {"actualDays", 8.0}};
}

// The frame a window paints after a scroll: the layouts, then only what was marked dirty (the
// scrolled viewport and what shows through it), not the whole window.
double timedScrollFrame(QScrollBar* bar, int value) {
    QElapsedTimer t;
    t.start();
    bar->setValue(value);
    // A null receiver means every object. Layouts go first so that the paint sees the final
    // geometry, then widgets given to deleteLater are destroyed, and the update requests paint
    // last. Each kind is sent by type, which keeps other posted events out of the measured time.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    // Runs after the time is taken, so that leftover work is neither counted here nor carried into
    // the next frame.
    settle();
    return ms;
}

// Every row of a list scrolled 120 px a frame.
std::vector<double> scrolled(LazyRows* list) {
    std::vector<double> out;
    QScrollBar* bar = list->scroll()->verticalScrollBar();
    // The scroll bar clamps a value past its end, so the last step may be shorter: with a maximum
    // of 300 the bar goes to 120, 240 and 300, three frames. A list that does not scroll has a
    // maximum of 0 and gives no frames at all.
    for (int v = 0; v < bar->maximum(); v += 120) out.push_back(timedScrollFrame(bar, v + 120));
    return out;
}

}  // namespace

class BenchReportScreens final : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ScopeFixture> _f;
    std::unique_ptr<test::FakeServer> _server;

private Q_SLOTS:
    // startSignedIn has to come first, since the answers below are registered through _server.
    void initTestCase() {
        bench::startSignedIn(_f, _server);
        // Fixed figures, not sums over the generated sales. The counts of 3000 do match the
        // history answer, and need changing along with it.
        Json totals = Json::array({Json{{"currency", "RUB"}, {"totalRevenue", 30000000}, {"totalProfit", 900000},
                                        {"totalSaleFee", 1500000}, {"totalNetProfit", 600000}, {"costedCount", 3000},
                                        {"estimatedCostCount", 0}, {"count", 3000}, {"heldRevenue", 0}, {"heldCount", 0}}});
        _server->answerJson("GET", "/accounts/sales/stats",
                            Json{{"days", 0}, {"totals", totals}, {"topSkins", Json::array()}, {"recent", Json::array()}});
        Json sales = Json::array();
        for (int i = 0; i < 3000; ++i) sales.push_back(benchSale(i));
        // One page holds every sale: the bench measures the views, not the paging.
        _server->answerJson("GET", "/accounts/sales/history", Json{{"total", 3000}, {"sales", sales}});
        Json rounds = Json::array();
        for (int i = 0; i < 2000; ++i) rounds.push_back(benchRound(i));
        _server->answerJson("GET", "/accounts/trade-rounds",
                            Json{{"days", 60}, {"totals", Json::array()}, {"skins", Json::array()}, {"totalRounds", 2000},
                                 {"rounds", rounds}});
    }
    // The scope goes first, while the server is still up. Plain member destruction would run the
    // other way round, as _server is declared last.
    void cleanupTestCase() {
        _f.reset();
        _server.reset();
    }

    void sales() {
        for (int width : {1280, 420}) {
            const QString at = QStringLiteral("3,000 sales, %1 px").arg(width);
            std::vector<double> sorts, scrolls;
            // Each run opens a new screen, so it starts unsorted by the bench and scrolled to the
            // top. The samples of the three runs are pooled before the median is taken.
            for (int run = 0; run < 3; ++run) {
                SalesStatsScreen screen(_f->context());
                screen.resize(width, 900);
                screen.show();
                waitExposed(screen);
                // Both conditions count: the list must be complete and loading over, or the
                // arrival of data would fall into the timed frames. QFAIL returns from the slot,
                // so no figure is reported after a timeout.
                if (!QTest::qWaitFor([&] { return !screen.loading() && screen.sales().size() == 3000; }, 30000))
                    QFAIL("the sales did not arrive");
                settle();
                if (width == 1280) {
                    // Two different keys in turn, so the second call cannot find the list already
                    // in its order. Three runs give six samples.
                    sorts.push_back(timedFrame(screen, [&] { screen.sortBy(SalesSort::profit); }));
                    sorts.push_back(timedFrame(screen, [&] { screen.sortBy(SalesSort::name); }));
                }
                // The two layouts keep their lists under different object names, so the name has
                // to follow the width. A renamed list ends the bench at the check below.
                auto* list = screen.findChild<LazyRows*>(width == 1280 ? QStringLiteral("sales-rows") : QStringLiteral("sales-lines"));
                if (!list) QFAIL("no list");
                const std::vector<double> s = scrolled(list);
                scrolls.insert(scrolls.end(), s.begin(), s.end());
            }
            if (width == 1280) report(at + " head sort", p50(sorts), 16);
            report(at + (width == 1280 ? " rows scrolled 120 px a frame" : " lines scrolled 120 px a frame"), p50(scrolls), 8);
        }
    }

    void rounds() {
        std::vector<double> scrolls;
        for (int run = 0; run < 3; ++run) {
            TradeRoundsScreen screen(_f->context());
            screen.resize(1280, 900);
            screen.show();
            waitExposed(screen);
            if (!QTest::qWaitFor([&] { return screen.report().has_value(); }, 30000)) QFAIL("the rounds did not arrive");
            // The rounds list is on the second tab, which has to be current to be laid out and
            // painted. The settle after it lets the scroll bar get its range; with a maximum still
            // at 0, scrolled would return no samples.
            screen.tabs()->setCurrentIndex(1);
            settle();
            auto* list = screen.findChild<LazyRows*>(QStringLiteral("rounds-list"));
            if (!list) QFAIL("no list");
            const std::vector<double> s = scrolled(list);
            scrolls.insert(scrolls.end(), s.begin(), s.end());
        }
        report(QStringLiteral("2,000 rounds scrolled 120 px a frame"), p50(scrolls), 8);
    }
};

int main(int argc, char** argv) { return bench::runBench<BenchReportScreens>(argc, argv); }
#include "bench_report_screens.moc"
