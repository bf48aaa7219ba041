// The business report of 90 days (the demo's) built and painted at 1280 and 420 px, and its
// heatmap repainted; the users administration over 500 customers opened, a search keystroke and a
// scroll frame, over the fake server on loopback. Aims (p50 of the UI thread's time): ≤ 33 ms to
// build or open, ≤ 4 ms the heatmap, ≤ 8 ms a keystroke or a scroll frame. Exits 1 when a figure
// misses its aim.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "../objects/bench_frame.h"
#include "../signed_in_bench.h"
#include "demo_answers.h"
#include "fake_server.h"
#include "platform/launcher.h"
#include "platform/overlay_host.h"
#include "platform/paced_animation.h"
#include "scope_fixture.h"
#include "screens/analytics/business_calendar.h"
#include "screens/analytics/business_screen.h"
#include "screens/settings/admin_users_screen.h"
#include "services/client_errors_hook.h"
#include "state/auth_controller.h"
#include "state/session_holders.h"
#include "widgets/kit/lazy_rows.h"
#include "widgets/kit/pull_refresh_scroll.h"

using namespace quandrel;
using bench::BenchPage;
using bench::frame;
using bench::p50;
using bench::report;
using bench::settle;
using bench::threadMs;
using bench::timedFrame;

namespace {

// Builds the state from an empty AuthState and sets it whole, so the token and the user have to be
// filled in together; nothing of the state before it carries over.
void signInOperator() {
    AppUser u;
    u.id = QStringLiteral("op");
    u.email = QStringLiteral("op@example.test");
    u.isOperator = true;
    AuthState s;
    s.token = QStringLiteral("tok-op");
    s.user = u;
    holder<AuthController>().setState(s);
}

// The answer's shape varies by index, so the rows are not all alike: customer i has 1 + i % 3
// accounts, 999 over the 500. The statuses repeat every four customers, which gives 250 approved,
// 125 waiting and 125 revoked. "approved" is true for everyone but the waiting, so customer 3 is
// both approved and revoked.
Json customers500() {
    const char* const statuses[] = {"approved", "waiting", "approved", "revoked"};
    Json users = Json::array();
    for (int i = 0; i < 500; ++i) {
        Json accounts = Json::array();
        // Even accounts trade in roubles and run, odd ones hold dollars and stand still: customer
        // 2 gets RUB, USD, RUB.
        for (int a = 0; a < 1 + i % 3; ++a)
            accounts.push_back(Json{{"label", "Аккаунт " + std::to_string(i) + "-" + std::to_string(a)},
                                    {"currency", a % 2 ? "USD" : "RUB"},
                                    {"running", a % 2 == 0},
                                    {"hasPayPassword", true},
                                    {"payPasswordVerified", i % 5 != 0},
                                    {"payPasswordRejected", false},
                                    {"hasSteamGuard", true}});
        // Held as std::string so that the comparisons below compare the text, not the addresses of
        // two literals.
        const std::string status = statuses[i % 4];
        users.push_back(Json{{"id", "u" + std::to_string(i)},
                             {"email", "customer" + std::to_string(i) + "@example.test"},
                             {"name", "Клиент " + std::to_string(i)},
                             {"createdAt", "2026-09-14T10:20:00Z"},
                             {"isOperator", false},
                             {"approved", status != "waiting"},
                             {"revoked", status == "revoked"},
                             {"commissionExempt", i % 7 == 0},
                             {"credentialsComplete", true},
                             {"accounts", accounts}});
    }
    return Json{{"users", users}};
}

}  // namespace

// Both benches share one signed-in fixture and one fake server: QTest runs initTestCase once
// before the first of them and cleanupTestCase once after the last, so an answer set up there
// holds for both.
class BenchReports final : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ScopeFixture> _f;
    // Declared after the fixture, so destruction in reverse order would also take the server
    // first, as cleanupTestCase does.
    std::unique_ptr<test::FakeServer> _server;

private Q_SLOTS:
    void initTestCase() {
        // Has to come first: it is handed both pointers still empty, and the lines below use
        // _server at once.
        bench::startSignedIn(_f, _server);
        signInOperator();
        // The fake server answers by path: every period gets the demo's 90 days.
        _server->answerJson("GET", "/accounts/business", test::demoAnswers().at("GET /accounts/business?days=90"));
        _server->answerJson("GET", "/admin/users", customers500());
        // Nested braces whose pairs start with a string make a JSON object, here {"recipients":
        // []}. The side lists stay empty, so the weight of the opening is in the 500 customers.
        _server->answerJson("GET", "/admin/service-fee", Json{{"recipients", Json::array()}});
        _server->answerJson("GET", "/admin/win-back", Json{{"quiet", Json::array()}, {"approvedWithAccount", 0}});
    }
    void cleanupTestCase() {
        _server.reset();
        _f.reset();
    }

    // Each width gives 11 builds and, with five repaints after each build, 55 heatmap samples.
    void business() {
        for (int width : {1280, 420}) {
            BenchPage page(width);
            QScrollArea& area = page.area;
            OverlayHost::set(&area);
            std::vector<double> built, heat;
            for (int i = 0; i < 11; ++i) {
                // takeWidget gives the old screen back to the caller, who must delete it; with no
                // widget it returns null and the delete does nothing. Deleting and settling before
                // the clock is read keeps the teardown out of the next build's figure.
                delete area.takeWidget();
                settle();
                const double start = threadMs();
                auto* screen = new BusinessScreen(_f->context());
                // The scroll area owns the screen from here on, so the raw pointer is good only
                // until the next takeWidget.
                area.setWidget(screen);
                // The wait runs the event loop so that the answer can arrive. Both conditions
                // count: loading that ended without a report is no build to measure.
                if (!QTest::qWaitFor([screen] { return !screen->loading() && screen->report().has_value(); }, 20000))
                    QFAIL("the report did not arrive");
                frame(area);
                built.push_back(threadMs() - start);
                settle();
                auto* heatmap = screen->findChild<BusinessHeatmap*>();
                if (!heatmap) QFAIL("no heatmap");
                for (int r = 0; r < 5; ++r) {
                    const double t = threadMs();
                    // repaint() paints before it returns, where update() would only queue a paint,
                    // so the clock holds the whole painting.
                    heatmap->repaint();
                    heat.push_back(threadMs() - t);
                }
            }
            report(QStringLiteral("business report of 90 days, built and painted at %1 px").arg(width), p50(built), 33);
            report(QStringLiteral("business heatmap of 90 days repainted at %1 px").arg(width), p50(heat), 4);
            // Cleared while the page still lives, because the area goes away with it at the end of
            // this pass.
            OverlayHost::set(nullptr);
        }
    }

    void adminUsers() {
        for (int width : {1280, 420}) {
            std::vector<double> opened, keys, scrolls;
            for (int run = 0; run < 5; ++run) {
                const double start = threadMs();
                AdminUsersScreen screen(_f->context());
                // The spy is attached before the screen is shown, so a load that ends early is
                // still recorded. wait() only notices a further signal, which is why the list is
                // checked for emptiness before waiting.
                QSignalSpy ended(&screen, &AdminUsersScreen::loadEnded);
                screen.resize(width, 900);
                screen.show();
                bench::waitExposed(screen);
                if (ended.isEmpty() && !ended.wait(20000)) QFAIL("the users did not arrive");
                frame(screen);
                opened.push_back(threadMs() - start);
                // Fewer rows would make each figure below look better than it is, so the run fails
                // instead.
                if (!screen.users() || screen.users()->size() != 500) QFAIL("not 500 users");
                settle();
                const QString typed = QStringLiteral("customer1");
                // Nine frames, from "c" to "customer1". The first eight prefixes occur in all 500
                // addresses; the ninth occurs in 111 of them (1, 10 to 19, 100 to 199).
                for (int k = 1; k <= typed.size(); ++k)
                    keys.push_back(timedFrame(screen, [&] { screen.searchField()->setText(typed.left(k)); }));
                // Emptied and settled first, so that the scrolling goes over the whole list and
                // not over the search's remainder.
                screen.searchField()->clear();
                settle();
                QScrollBar* bar = screen.rows()->scroll()->verticalScrollBar();
                // At most 100 frames a run: v goes from 0 to 11880 and the last step lands on
                // 12000. On a shorter list the bar clamps the last step to its maximum.
                for (int v = 0; v < std::min(bar->maximum(), 12000); v += 120)
                    scrolls.push_back(timedFrame(screen, [&] { bar->setValue(v + 120); }));
            }
            report(QStringLiteral("users administration over 500 customers, opened at %1 px").arg(width), p50(opened), 33);
            report(QStringLiteral("users administration, a search keystroke at %1 px").arg(width), p50(keys), 8);
            report(QStringLiteral("users administration, scrolled 120 px a frame at %1 px").arg(width), p50(scrolls), 8);
        }
    }
};

int main(int argc, char** argv) { return quandrel::bench::runBench<BenchReports>(argc, argv); }
#include "bench_reports.moc"
