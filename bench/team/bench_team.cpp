// The team room's screens: an overview of 300 tasks and 60 proposals applied by a silent poll (as
// it comes over loopback; and read from its bytes and applied, unchanged or with one task
// changed), the wide board at 1400 px painted, `parseDiff` of a 200 KB patch, and a 20,000-line diff scrolled
// (p50 of the UI thread's time; aims: 33 ms a poll answer, 10 ms the parse, 8 ms a frame). Exits
// 1 when a figure misses its aim.
#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include "../objects/bench_frame.h"
#include "fake_server.h"
#include "platform/launcher.h"
#include "platform/navigator.h"
#include "platform/overlay_host.h"
#include "scope_fixture.h"
#include "screens/team/board_tab.h"
#include "screens/team/diff_reader.h"
#include "screens/team/diff_screen.h"
#include "screens/team/team_screen.h"
#include "services/client_errors_hook.h"
#include "sign_in.h"
#include "state/session_holders.h"

using namespace quandrel;
using bench::frame;
using bench::p50;
using bench::report;
using bench::threadMs;

namespace {

// Builds one answer with five columns of 60 tasks and 60 proposals. Task numbers run through the
// columns, n = c * 60 + i + 1, so column 1 starts at 61, the task that pollAndPaint later
// retitles. Links stay within the proposals that exist: n % 60 + 1 gives 60 for task 59 and 1 for
// task 60.
Json teamOverview300() {
    const char* const keys[] = {"обсуждение", "в работе", "на ревью", "принято", "отклонено"};
    const char* const kinds[] = {"баг", "идея", "оптимизация", "интерфейс", "zirudorа"};
    Json columns = Json::array();
    for (int c = 0; c < 5; ++c) {
        Json tasks = Json::array();
        for (int i = 0; i < 60; ++i) {
            const int n = c * 60 + i + 1;
            tasks.push_back(Json{{"number", n},
                                 {"title", "Задача " + std::to_string(n) + ": поправить расчёт стены заказов"},
                                 {"state", keys[c]},
                                 {"kind", kinds[n % 5]},
                                 {"comments", n % 7},
                                 {"assignees", Json::array({Json{{"login", "dev"}, {"name", "Марина"}}})},
                                 {"linkedProposals", Json::array({n % 60 + 1})}});
        }
        columns.push_back(Json{{"key", keys[c]}, {"tasks", tasks}});
    }
    Json proposals = Json::array();
    // Every fourth proposal is merged, which leaves 45 open and 15 merged.
    for (int p = 1; p <= 60; ++p)
        proposals.push_back(Json{{"number", p},
                                 {"title", "Предложение " + std::to_string(p)},
                                 {"state", p % 4 == 0 ? "merged" : "open"},
                                 {"author", Json{{"login", "dev"}, {"name", "Марина"}}},
                                 {"comments", p % 9},
                                 {"updatedAt", "2026-12-15T10:00:00Z"}});
    return Json{{"teamName", "Rivud"},
                {"me", Json{{"login", "owner"}, {"role", "owner"}}},
                {"counts", Json{{"awaitingDecision", 3}, {"tasksOpen", 180}, {"inWork", 60}}},
                {"proposals", proposals},
                {"board", Json{{"columns", columns}}},
                {"activity", Json::array()},
                {"people", Json::array()}};
}

// Makes a single hunk whose lines cycle through added, removed and context by i % 3. Both %1 marks
// take the same number, so i = 4 gives "-    const value4 = compute(row.price, row.volume, 4);".
QString patchOf(int lines) {
    QString out = QStringLiteral("@@ -1,%1 +1,%1 @@\n").arg(lines);
    for (int i = 0; i < lines; ++i) {
        const char sign = i % 3 == 0 ? '+' : i % 3 == 1 ? '-' : ' ';
        out += QLatin1Char(sign) + QStringLiteral("    const value%1 = compute(row.price, row.volume, %1);\n").arg(i);
    }
    return out;
}

}  // namespace

// QtTest runs the slots in the order they are declared. The fixture, server and navigator serve
// pollAndPaint; the two diff benches build their own input and touch none of them.
class BenchTeam final : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ScopeFixture> _f;
    std::unique_ptr<test::FakeServer> _server;
    std::unique_ptr<Navigator> _nav;

private Q_SLOTS:
    void initTestCase() {
        test::FakeServer::trustTestRoot();
        // Exceptions handed to the reporter are dropped here for the whole run.
        clientErrors::setReporterForTests([](std::exception_ptr) {});
        _f = std::make_unique<test::ScopeFixture>();
        _server = std::make_unique<test::FakeServer>();
        // The holder must point at the loopback server before a screen loads, and the overview
        // answer has to be registered by then too.
        _f->scope->get<ServerUrlHolder>().set(_server->baseUrl());
        test::signInAs(QStringLiteral("u1"));
        _server->answerJson("GET", QStringLiteral("/team/overview"), teamOverview300());
        _nav = std::make_unique<Navigator>();
        Navigator::setRoot(_nav.get());
        OverlayHost::set(_nav.get());
    }
    void cleanupTestCase() {
        // Teardown runs against the order of setup: the overlay host lets go of the raw navigator
        // pointer first, then the navigator goes while the fixture whose context its screens were
        // given still exists.
        OverlayHost::set(nullptr);
        _nav.reset();
        _server.reset();
        _f.reset();
    }

    // A silent poll's answer applied to the board tab at 1400 px, and the board painted.
    void pollAndPaint() {
        _nav->resize(1400, 900);
        auto* screen = new TeamScreen(_f->context(_nav.get()));
        _nav->push(screen, QStringLiteral("TeamScreen"));
        _nav->show();
        bench::waitExposed(*_nav);
        // The first load has to finish before the timing starts, so that the polls below land on a
        // screen that already holds an overview.
        QTRY_VERIFY_WITH_TIMEOUT(screen->overview(), 20000);
        screen->setTab(TeamTab::board);
        // Draws the switch to the board now; otherwise the first sample would pay for it.
        frame(*_nav);
        std::vector<double> polls, paints;
        for (int i = 0; i < 15; ++i) {
            // The spy is connected before the load is launched, so a loadEnded that comes early is
            // still caught.
            QSignalSpy ended(screen, &TeamScreen::loadEnded);
            double spent = 0;
            const double t0 = threadMs();
            launch(screen->load(true));
            // The sum takes in the launch and the frame after the answer. The wait between them is
            // left out, with whatever this thread does during it.
            spent += threadMs() - t0;
            QVERIFY(ended.wait(20000));
            const double t1 = threadMs();
            frame(*_nav);
            spent += threadMs() - t1;
            polls.push_back(spent);
            const double t2 = threadMs();
            // repaint() paints at once instead of queueing an update, so the clock covers the
            // whole paint.
            _nav->repaint();
            paints.push_back(threadMs() - t2);
        }
        report(QStringLiteral("team: poll answer applied, 300 tasks, 60 proposals"), p50(polls), 33);
        report(QStringLiteral("team: wide board at 1400 px painted"), p50(paints), 8);
        // The answer's whole share of the UI thread, without the loopback server's: read from its
        // bytes, applied and the next frame; the same answer, then one whose task changes each time.
        const QByteArray same = dumpJson(teamOverview300());
        // Both series parse bytes that were dumped before the clock started, so building the JSON
        // is not counted.
        std::vector<double> unchanged, oneTask;
        for (int i = 0; i < 15; ++i) {
            const double t0 = threadMs();
            (void)screen->takeOverview(TeamOverview::fromJson(parseJson(same)));
            frame(*_nav);
            unchanged.push_back(threadMs() - t0);
        }
        for (int i = 0; i < 15; ++i) {
            Json next = teamOverview300();
            // Column 1, task 0 is number 61. The title carries i, so it differs from the answer
            // applied just before, in the first round too; takeOverview must then return true, or
            // the bench fails instead of timing a poll that changed nothing.
            next["board"]["columns"][1]["tasks"][0]["title"] = "Задача 61: стенка " + std::to_string(i);
            const QByteArray bytes = dumpJson(next);
            const double t0 = threadMs();
            if (!screen->takeOverview(TeamOverview::fromJson(parseJson(bytes)))) QFAIL("the change was not taken");
            frame(*_nav);
            oneTask.push_back(threadMs() - t0);
        }
        report(QStringLiteral("team: poll answer read and applied, unchanged"), p50(unchanged), 33);
        report(QStringLiteral("team: poll answer read and applied, one task changed"), p50(oneTask), 33);
        _nav->popToFirst();
    }

    // Grows the patch by 500 lines until it reaches 204,800 bytes: 3,000 lines give about 181,000
    // and 3,500 about 211,000, so 3,500 are parsed. diffHunkPattern() is called ahead of the loop
    // to keep its first-call cost out of the runs.
    void parse200Kb() {
        QString patch;
        int lines = 1000;
        do {
            patch = patchOf(lines);
            lines += 500;
        } while (patch.toUtf8().size() < 200 * 1024);
        (void)diffHunkPattern();
        std::vector<double> runs;
        std::size_t rows = 0;
        for (int i = 0; i < 21; ++i) {
            const double t0 = threadMs();
            rows = parseDiff(patch).size();
            runs.push_back(threadMs() - t0);
        }
        // Guards the figure: a parse that yielded almost no rows would look fast.
        QVERIFY(rows > 1000);
        report(QStringLiteral("team: parseDiff of a 200 KB patch"), p50(runs), 10);
    }

    void scroll20000Lines() {
        DiffView view(parseDiff(patchOf(20000)));
        view.resize(1280, 900);
        view.show();
        bench::waitExposed(view);
        std::vector<double> frames;
        QScrollBar* bar = view.verticalScrollBar();
        for (int step = 0; step < 120; ++step) {
            // Multiplying before dividing keeps the integer steps even, from 0 up to 119/120 of
            // the range. The move comes before the clock starts, so a sample holds the viewport's
            // repaint alone.
            bar->setValue(bar->maximum() * step / 120);
            const double t0 = threadMs();
            view.viewport()->repaint();
            frames.push_back(threadMs() - t0);
        }
        report(QStringLiteral("team: a 20,000-line diff scrolled, per frame"), p50(frames), 8);
    }
};

int main(int argc, char** argv) { return bench::runBench<BenchTeam>(argc, argv); }
#include "bench_team.moc"
