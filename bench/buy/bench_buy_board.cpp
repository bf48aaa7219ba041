// The «Арбитраж» board over 500 and 3,000 rows (the full fixture's rows under new names) at 1280
// (the table with the filter column) and 420 px (the compact panels): the first answer opened
// (aim ≤ 40 ms for 500, ≤ 80 ms for 3,000), a keystroke in «Цена от», an ask's order and a sort
// chip (≤ 8 ms for 500, ≤ 16 ms for 3,000), a row opened and the minute's refresh while scrolled
// (≤ 16 ms, the scroll kept), every row scrolled 120 px a frame (≤ 8 ms a frame), and the rows
// alive (at most three screens of them). Prints each p50; exits 1 when a figure misses its aim.
#include <QApplication>
#include <QFile>
#include <QScrollBar>
#include <QTest>

#include "../objects/bench_frame.h"
#include "../signed_in_bench.h"
#include "fake_server.h"
#include "platform/paced_animation.h"
#include "platform/state_scope.h"
#include "scope_fixture.h"
#include "screens/buy/buy_board_state.h"
#include "screens/buy/buy_board_view.h"
#include "services/client_errors_hook.h"
#include "theme/app_theme.h"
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

// The fixture's rows again and again under names of their own.
Json benchAnswerJson(int rows) {
    QFile file(QStringLiteral(QUANDREL_SOURCE_DIR "/tests/models/fixtures/buy_recommendations_full.json"));
    if (!file.open(QIODevice::ReadOnly)) qFatal("no fixture");
    Json answer = Json::parse(file.readAll().toStdString());
    const Json base = answer["recommendations"];
    Json list = Json::array();
    for (int i = 0; i < rows; ++i) {
        Json r = base[size_t(i) % base.size()];
        r["marketHashName"] = QStringLiteral("Skin %1 | Bench (Field-Tested)").arg(i).toStdString();
        list.push_back(r);
    }
    answer["recommendations"] = list;
    answer["matched"] = rows;
    return answer;
}

// BUY_BENCH_ROWS and BUY_BENCH_WIDTH, when set, keep one size or one width (a quicker look while
// working); unset, every case runs.
bool benchKept(const char* variable, int value) {
    const QByteArray only = qgetenv(variable);
    return only.isEmpty() || only.toInt() == value;
}

}  // namespace

class BenchBuyBoard final : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ScopeFixture> _f;
    std::unique_ptr<test::FakeServer> _server;

private Q_SLOTS:
    void initTestCase() {
        bench::startSignedIn(_f, _server);
        // No pause in typing ends within a measured frame.
        BuyBoardState::setIntervalsForTests(BuyBoardState::Intervals{600'000, 600'000, 600'000});
        _server->answerJson("GET", "/items/forecast-score", {{"scored", 0}, {"pumpShown", false}});
        _server->answerJson("GET", "/items/venue-scorecard", {{"enabled", false}});
    }
    void cleanupTestCase() {
        _f.reset();
        _server.reset();
    }

    void board() {
        for (int rows : {500, 3000}) {
            if (!benchKept("BUY_BENCH_ROWS", rows)) continue;
            const Json json = benchAnswerJson(rows);
            // The board's own loads (a sort, a pause in typing) bring the same rows back.
            _server->answerJson("GET", "/items/buy-recommendations", json);
            const auto answer = std::make_shared<const BuyRecommendationsResult>(BuyRecommendationsResult::fromJson(json));
            const double quick = rows == 500 ? 8 : 16;
            for (int width : {1280, 420}) {
                if (!benchKept("BUY_BENCH_WIDTH", width)) continue;
                const QString at = QStringLiteral("%1 rows, %2 px").arg(rows).arg(width);
                std::vector<double> opened, keys, orders, sorts, opens, refreshes, scrolls;
                int alive = 0, screens = 0;
                bool kept = true;
                for (int run = 0; run < 5; ++run) {
                    BuyingOpportunitiesScreen screen(_f->context());
                    // In the look and style the app's window gives it (its scroll bars, palette, font).
                    AppTheme::current().applyTo(&screen);
                    screen.resize(width, 900);
                    screen.show();
                    waitExposed(screen);
                    BuyBoardState& state = screen.state();
                    QSignalSpy ended(&state, &BuyBoardState::loadEnded);
                    if (ended.isEmpty()) ended.wait(5000);
                    const auto give = [&] { state.change([&](BuyBoardFields& f) { f.result = answer; }); };
                    opened.push_back(timedFrame(screen, give));
                    keys.push_back(timedFrame(screen, [&] { state.typeNumber(&BuyBoardFields::minPriceText, "1"); }));
                    state.typeNumber(&BuyBoardFields::minPriceText, QString());
                    orders.push_back(timedFrame(screen, [&] { state.change([](BuyBoardFields& f) { f.askOrder = "cheap"; }); }));
                    state.change([](BuyBoardFields& f) { f.askOrder.reset(); });
                    sorts.push_back(timedFrame(screen, [&] { state.tapSort("percent", true); }));
                    give();
                    frame(screen);
                    settle();
                    LazyRows* list = screen.rows();
                    if (!list) QFAIL("no list");
                    QScrollBar* bar = list->scroll()->verticalScrollBar();
                    for (int v = 0; v < bar->maximum(); v += 120)
                        scrolls.push_back(timedFrame(screen, [&] { bar->setValue(v + 120); }));
                    bar->setValue(bar->maximum() / 2);
                    frame(screen);
                    const int before = bar->value();
                    opens.push_back(timedFrame(screen, [&] { state.toggleOpen(screen.shownRows()[rows / 2].marketHashName); }));
                    // The minute's reload: the same figures in a new answer.
                    const auto again = std::make_shared<const BuyRecommendationsResult>(*answer);
                    refreshes.push_back(timedFrame(screen, [&] { state.change([&](BuyBoardFields& f) { f.result = again; }); }));
                    kept = kept && bar->value() == before;
                    alive = std::max(alive, list->madeCount());
                    int madeHeight = 0;
                    for (const BuyRecommendation& r : screen.shownRows())
                        if (QWidget* w = list->rowWidget(r.marketHashName)) madeHeight += w->height();
                    screens = std::max(screens, madeHeight);
                    screen.hide();
                }
                const double view = 900;
                report(at + " opened", p50(opened), rows == 500 ? 40 : 80);
                report(at + " keystroke in «Цена от»", p50(keys), quick);
                report(at + " ask order «cheap»", p50(orders), quick);
                report(at + " sort chip", p50(sorts), quick);
                report(at + " row opened", p50(opens), 16);
                report(at + " refresh while scrolled", p50(refreshes), 16);
                report(at + " scroll 120 px a frame", p50(scrolls), 8);
                report(at + " scroll kept by the refresh", kept ? 0 : 1, 0, "");
                qInfo("%-58s %9d rows (%.1f screens)", qPrintable(at + " rows alive"), alive, double(screens) / view);
                report(at + " screens of rows alive", double(screens) / view, 3, "");
            }
        }
    }
};

int main(int argc, char** argv) { return bench::runBench<BenchBuyBoard>(argc, argv); }
#include "bench_buy_board.moc"
