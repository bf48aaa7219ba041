// The skins board over 500 and 3,000 rows at 1280 (the table) and 420 px (the rows): the board
// opened (aim ≤ 40 ms for 500, ≤ 80 ms for 3,000), a search keystroke, a pill and a head sort
// (≤ 8 ms for 500, ≤ 16 ms for 3,000), every line scrolled 120 px a frame (≤ 8 ms a frame), and
// the venue links asked only for the lines made. Prints each p50; exits 1 when a figure misses
// its aim. SKINS_BENCH_ROWS=500 and SKINS_BENCH_WIDTH=420 keep one case; SKINS_BENCH_RUNS sets the runs per case (5).
#include <QApplication>
#include <QScrollBar>
#include <QSet>
#include <QTest>

#include "../objects/bench_frame.h"
#include "../signed_in_bench.h"
#include "fake_server.h"
#include "platform/paced_animation.h"
#include "platform/state_scope.h"
#include "scope_fixture.h"
#include "screens/common/app_skin_services.h"
#include "screens/skins/skin_rows.h"
#include "screens/skins/skins_screen.h"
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

const char* const kBenchStates[] = {"leading", "undercut", "stuck", "paused", "blocked", "unknown", "no_stock"};
const char* const kBenchWears[] = {"Factory New", "Minimal Wear", "Field-Tested", "Well-Worn", "Battle-Scarred"};

SkinBoard benchBoard(int rows) {
    Json list = Json::array();
    for (int i = 0; i < rows; ++i) {
        Json r = Json::object();
        r["marketHashName"] = QStringLiteral("AK-47 | Bench %1 (%2)").arg(i).arg(QString::fromLatin1(kBenchWears[i % 5])).toStdString();
        r["selling"] = i % 9 != 0;
        r["aggressive"] = i % 13 == 0;
        r["listed"] = i % 4;
        r["held"] = 3 + i % 5;
        r["locked"] = i % 3;
        r["state"] = kBenchStates[i % 7];
        if (i % 6 != 0) r["ourPriceMinor"] = 10000 + (i * 7919) % 900000;
        r["rivalPriceMinor"] = 9000 + (i * 104729) % 900000;
        r["lisPriceMinor"] = 8000 + (i * 31) % 700000;
        r["steamPriceMinor"] = 12000 + (i * 17) % 900000;
        r["floorMinor"] = i % 5 == 0 ? 0 : 7000 + i;
        r["soldMonth"] = i % 11;
        r["profitPerSaleMinor"] = (i % 7) * 1000 - 2000;
        r["note"] = i % 3 == 0 ? "конкурент на 1 ₽ ниже, ждём разблокировки порога" : "";
        r["nextUnlockAt"] = "2026-12-16T10:00:00Z";
        list.push_back(r);
    }
    Json answer = Json::object();
    answer["currency"] = "RUB";
    answer["rows"] = list;
    return SkinBoard::fromJson(answer);
}

}  // namespace

class BenchSkinsBoard final : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ScopeFixture> _f;
    std::unique_ptr<test::FakeServer> _server;

private Q_SLOTS:
    void initTestCase() {
        bench::startSignedIn(_f, _server);
        // The app's own skin services, so the lines ask for their venue links as in the app.
        _f->scope->get<SkinServicesSlot>().install(&_f->scope->get<AppSkinServices>());
        _server->answerJson("POST", "/items/venue-links", Json{{"links", Json::object()}});
        setSkinsClock([] { return QDateTime(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC); });
    }
    void cleanupTestCase() {
        _f->scope->get<SkinServicesSlot>().install(nullptr);
        setSkinsClock({});
        _f.reset();
        _server.reset();
    }

    void board() {
        const int onlyRows = qEnvironmentVariableIntValue("SKINS_BENCH_ROWS");
        const int onlyWidth = qEnvironmentVariableIntValue("SKINS_BENCH_WIDTH");
        const int runs = qEnvironmentVariableIsSet("SKINS_BENCH_RUNS") ? std::max(1, qEnvironmentVariableIntValue("SKINS_BENCH_RUNS")) : 5;
        for (int rows : {500, 3000}) {
            if (onlyRows && rows != onlyRows) continue;
            const SkinBoard board = benchBoard(rows);
            const double quick = rows == 500 ? 8 : 16;
            // The screen's own first load finds nothing to answer it: the board is handed over.
            _server->answer("GET", "/items/board", test::Reply::hangUp());
            for (int width : {1280, 420}) {
                if (onlyWidth && width != onlyWidth) continue;
                const QString at = QStringLiteral("%1 rows, %2 px").arg(rows).arg(width);
                std::vector<double> opened, keys, pills, sorts, scrolls;
                int made = 0;
                qsizetype asked = 0, strays = 0;
                for (int run = 0; run < runs; ++run) {
                    SkinsScreen screen(_f->context());
                    screen.resize(width, 900);
                    screen.show();
                    waitExposed(screen);
                    const size_t requestsBefore = _server->requests().size();
                    opened.push_back(timedFrame(screen, [&] { screen.showBoard(board); }));
                    keys.push_back(timedFrame(screen, [&] { screen.setQuery(QStringLiteral("b")); }));
                    screen.setQuery(QString());
                    pills.push_back(timedFrame(screen, [&] { screen.pick(SkinsTab::selling, SkinsQuick::attention); }));
                    screen.pick(SkinsTab::selling, SkinsQuick::all);
                    sorts.push_back(timedFrame(screen, [&] { screen.sortBy(SkinSortCol::ours); }));
                    frame(screen);
                    settle();
                    LazyRows* list = screen.table() ? screen.table()->lines() : screen.rowList();
                    if (!list) QFAIL("no list");
                    // Which lines were made at some point of the run, read between the frames.
                    QStringList shownNames;
                    for (const SkinBoardRow& r : screen.visibleRows()) shownNames << r.marketHashName;
                    QSet<QString> madeNames;
                    const auto gather = [&] {
                        for (const QString& n : std::as_const(shownNames))
                            if (list->rowWidget(n)) madeNames.insert(n);
                    };
                    gather();
                    QScrollBar* bar = list->scroll()->verticalScrollBar();
                    for (int v = 0; v < bar->maximum(); v += 120) {
                        scrolls.push_back(timedFrame(screen, [&] { bar->setValue(v + 120); }));
                        gather();
                    }
                    made = std::max(made, list->madeCount());
                    // The link batches go out 60 ms after the first ask.
                    QTest::qWait(120);
                    const auto& requests = _server->requests();
                    for (size_t i = requestsBefore; i < requests.size(); ++i) {
                        if (requests[i].method != "POST" || requests[i].path != QLatin1String("/items/venue-links")) continue;
                        const Json names = requests[i].json().value("names", Json::array());
                        for (const Json& n : names) {
                            ++asked;
                            if (!n.is_string() || !madeNames.contains(QString::fromStdString(n.get<std::string>()))) ++strays;
                        }
                    }
                    screen.hide();
                }
                report(at + " opened", p50(opened), rows == 500 ? 40 : 80);
                report(at + " search keystroke", p50(keys), quick);
                report(at + " pill", p50(pills), quick);
                report(at + " head sort", p50(sorts), quick);
                report(at + " scroll 120 px a frame", p50(scrolls), 8);
                // Links are asked only for lines that were made: any other name asked is a miss.
                qInfo("%-58s %9lld (lines made at most %d at once)", qPrintable(at + " venue-link names asked"),
                      qlonglong(asked), made);
                report(at + " venue-link names of lines never made", double(strays), 0, "names");
            }
        }
    }
};

int main(int argc, char** argv) { return bench::runBench<BenchSkinsBoard>(argc, argv); }
#include "bench_skins_board.moc"
