// The classic home's cost on the UI thread, from a full kept copy (a 500-row board, seven
// issues): built and painted at 1280 (two panes, the live skins page beside) and at 420 px
// (p50 ≤ 40 ms), the blocks made again after a change of the accounts (≤ 8 ms a frame), and the
// guide opened and scrolled a step at a time (≤ 8 ms a frame).
// The server holds every answer, so only the kept copy shows. Exits 1 when a figure misses.
#include <QApplication>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include "../objects/bench_frame.h"
#include "fake_server.h"
#include "platform/preferences.h"
#include "scope_fixture.h"
#include "screens/home/guide_screen.h"
#include "screens/home/home_screen.h"
#include "state/accounts_controller.h"
#include "state/auth_controller.h"
#include "state/session_holders.h"

using namespace quandrel;
using bench::p50;
using bench::report;

namespace {

// The listed count repeats every four rows and the state every five, so all twenty pairs turn up
// and then repeat. Row 7 is listed 3 times and stuck.
Json benchHomeBoard() {
    Json b = Json::object();
    b["currency"] = "RUB";
    b["rows"] = Json::array();
    const char* const states[] = {"leading", "undercut", "stuck", "paused", "blocked"};
    for (int i = 0; i < 500; ++i) {
        Json r = Json::object();
        r["marketHashName"] = "AK-47 | Redline " + std::to_string(i) + " (Field-Tested)";
        r["listed"] = i % 4;
        r["state"] = states[i % 5];
        b["rows"].push_back(r);
    }
    return b;
}

// Even rows are errors and odd ones warnings, which gives four and three. The message is a long
// one, so it has to be laid out as real text would be at the narrow width.
Json benchHomeHealth() {
    Json h = Json::object();
    h["issues"] = Json::array();
    for (int i = 0; i < 7; ++i) {
        Json issue = Json::object();
        issue["type"] = "needs_relogin";
        issue["severity"] = i % 2 ? "warn" : "error";
        issue["accountId"] = std::to_string(i);
        issue["message"] = "Steam просит войти заново: бот не может передавать предметы со склада " + std::to_string(i);
        issue["detectedAt"] = "2026-01-01T00:00:00Z";
        h["issues"].push_back(issue);
    }
    return h;
}

}  // namespace

class BenchHome final : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ScopeFixture> _f;
    std::unique_ptr<test::FakeServer> _server;

private Q_SLOTS:
    void initTestCase() {
        test::FakeServer::trustTestRoot();
        _f = std::make_unique<test::ScopeFixture>();
        _server = std::make_unique<test::FakeServer>();
        // No path is given an answer in this bench, so each request ends in a hang-up and no live
        // figures can replace the kept ones while the clock runs.
        _server->setFallback([](const test::RecordedRequest&) { return test::Reply::hangUp(); });
        // The address is set before the signed-in state, so whatever the sign-in starts goes to
        // the loopback server.
        _f->scope->get<ServerUrlHolder>().set(_server->baseUrl());
        AuthState s;
        s.token = "tok";
        Json u = Json::object();
        // This id is also the ending of the three preference keys below; change one without the
        // others and the home finds no kept copy.
        u["id"] = "u1";
        u["email"] = "u1@example.test";
        u["approved"] = true;
        u["termsAcceptedAt"] = "2026-01-01T00:00:00Z";
        s.user = AppUser::fromJson(u);
        _f->scope->get<AuthController>().setState(s);
        Json overview = Json::object();
        overview["currency"] = "RUB";
        overview["profitPerWeekMinor"] = 214'300;
        overview["inHoldMinor"] = 1'234'500;
        overview["forecastProfitMinor"] = 196'000;
        // The kept copy is JSON text under a key for each part and user. It has to be written
        // before the first home is built, since the home reads it on opening.
        auto& prefs = _f->scope->get<Preferences>();
        prefs.setString("home.overview.u1", QString::fromStdString(overview.dump()));
        prefs.setString("home.board.u1", QString::fromStdString(benchHomeBoard().dump()));
        prefs.setString("home.health.u1", QString::fromStdString(benchHomeHealth().dump()));
    }
    void cleanupTestCase() {
        _server.reset();
        _f.reset();
    }

    // Each run builds a new home, so none gains from blocks made earlier. Fifteen runs give 15
    // openings and 150 rebuilds at each width. The times are wall-clock, so anything the UI thread
    // waits for is in them.
    void openedAndPainted() {
        for (int width : {1280, 420}) {
            std::vector<double> opens, rebuilds;
            for (int run = 0; run < 15; ++run) {
                QElapsedTimer t;
                t.start();
                // The home is owned by the run and destroyed at its end, after the last sample, so
                // tearing it down is not in a figure.
                auto home = std::make_unique<HomeScreen>(_f->context(), false);
                home->resize(width, 800);
                home->show();
                // The kept copy is read right after the current work.
                QCoreApplication::processEvents();
                bench::frame(*home);
                opens.push_back(t.nsecsElapsed() / 1e6);
                // A home still loading would paint fast and pass the aim with nothing on it, so
                // the process is stopped instead of giving a figure.
                if (home->isLoading()) qFatal("the kept copy did not show");
                // Both sides are plain truths compared with each other: a wide window without two
                // panes stops the bench, and so does a narrow one with them.
                if ((width >= HomeScreen::kTwoPaneWidth) != home->isTwoPane()) qFatal("wrong layout");
                for (int i = 0; i < 10; ++i) {
                    QElapsedTimer r;
                    r.start();
                    // The signal is sent by hand with the accounts themselves untouched, so the
                    // time is that of making the blocks again and painting them, with no request
                    // or parsing before it.
                    Q_EMIT _f->scope->get<AccountsHolder>().changed();
                    bench::frame(*home);
                    rebuilds.push_back(r.nsecsElapsed() / 1e6);
                }
            }
            const QString at = QStringLiteral(" at %1 px").arg(width);
            report(QStringLiteral("home from the kept copy, built and painted") + at + ", p50", p50(opens), 40);
            report(QStringLiteral("home after an accounts change, a frame") + at + ", p50", p50(rebuilds), 8);
        }
    }

    void guideScrolled() {
        for (int width : {1280, 420}) {
            GuideScreen guide;
            guide.resize(width, 800);
            guide.show();
            // The window has to be on screen before the frames count, and the first full paint is
            // done before the scroll starts.
            bench::waitExposed(guide);
            bench::frame(guide);
            QScrollBar* bar = guide.scroll()->verticalScrollBar();
            std::vector<double> frames;
            // The end of the range is read on each step, so a page that grows while it is scrolled
            // is still followed to its end. A range of 1,000 px gives 26 frames, the first of them
            // at the top without a move.
            for (int y = 0; y <= bar->maximum(); y += 40) {
                QElapsedTimer t;
                t.start();
                bar->setValue(y);
                bench::frame(guide);
                frames.push_back(t.nsecsElapsed() / 1e6);
            }
            // Fewer than ten frames means a range under 360 px, too short for a p50 of scrolling.
            if (frames.size() < 10) qFatal("the guide does not scroll");
            report(QStringLiteral("guide scrolled 40 px a frame at %1 px, p50").arg(width), p50(frames), 8);
        }
    }
};

int main(int argc, char** argv) { return quandrel::bench::runBench<BenchHome>(argc, argv); }
#include "bench_home.moc"
