// The accounts dashboard's cost on the UI thread over 200 accounts, 600 health issues and 200
// blockers, at 1280 (the detail beside the list) and 420 px: the list made again after a health
// answer (p50 ≤ 16 ms), every account's problem and the order of them (≤ 1 ms), and the logs tab
// at 300 lines taking a live line (≤ 4 ms a frame), and the inventory tab at 1,000 groups taking
// a search keystroke and a sort switch (≤ 8 ms a frame each). Exits 1 when a figure misses.
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include "../objects/bench_frame.h"
#include "fake_server.h"
#include "models/account_problem.h"
#include "scope_fixture.h"
#include "screens/accounts/dashboard_screen.h"
#include "screens/accounts/inventory_tab.h"
#include "screens/accounts/logs_tab.h"
#include "services/client_errors_hook.h"
#include "state/account_detail_controller.h"
#include "state/accounts_controller.h"
#include "state/auth_controller.h"
#include "state/session_holders.h"

using namespace quandrel;
using bench::p50;
using bench::report;

namespace {

// The issue and blocker builders wrap their account numbers at this count, so each record names an
// account that the list holds. The dashboard bench also waits for exactly this many rows.
constexpr int kAccounts = 200;

// The flags follow different strides of the index, so the accounts differ in their mix of states.
// acc-0 is in USD, stopped, with autoMode off and a market key that does not work; acc-1 is in
// RUB, running, with both on. The key fails at multiples of 17, which is 12 of the 200 accounts.
Json benchAccounts() {
    Json list = Json::array();
    for (int i = 0; i < kAccounts; ++i) {
        Json a = Json::object();
        a["id"] = "acc-" + std::to_string(i);
        a["label"] = "Аккаунт " + std::to_string(i);
        a["currency"] = i % 3 ? "RUB" : "USD";
        a["useLegacyPing"] = false;
        a["createdAt"] = "2026-09-14T12:40:00Z";
        a["running"] = i % 4 != 0;
        a["autoMode"] = i % 5 != 0;
        a["steamGuardEnabled"] = i % 2 == 0;
        a["marketKey"] = Json{{"working", i % 17 != 0}};
        list.push_back(a);
    }
    return Json{{"accounts", list}};
}

// 600 issues over 200 accounts give each account three, and since 200 is a multiple of neither 3
// nor 6, the three have different types and exactly one is an error. acc-0 gets issues 0, 200 and
// 400: needs_relogin as an error, then bot_stopped and api_key_revoked as warnings.
Json benchHealth() {
    const char* const types[] = {"needs_relogin", "stale_listing", "bot_stopped", "inventory_nearly_full", "api_key_revoked", "x"};
    Json issues = Json::array();
    for (int i = 0; i < 600; ++i) {
        Json issue = Json::object();
        issue["type"] = types[i % 6];
        issue["severity"] = i % 3 ? "warning" : "error";
        issue["accountId"] = "acc-" + std::to_string(i % kAccounts);
        issue["message"] = "Проблема " + std::to_string(i) + " на аккаунте, которую бот заметил при проверке";
        issue["detectedAt"] = "2026-12-15T08:40:12.000Z";
        issues.push_back(issue);
    }
    return Json{{"issues", issues}, {"healthScore", 61}};
}

// 7 and 200 share no factor, so the step of 7 gives every account exactly one blocker, in an order
// unlike the account list: blocker 1 goes to acc-7, and blocker 29 to acc-3 (203 % 200).
Json benchBlockers() {
    const char* const kinds[] = {"trade_restricted", "steam_relogin", "market_key", "pay_password", "steam_inventory_private", "other"};
    Json list = Json::array();
    for (int i = 0; i < 200; ++i)
        list.push_back(Json{{"kind", kinds[i % 6]}, {"accountId", "acc-" + std::to_string((i * 7) % kAccounts)},
                            {"accountLabel", "Аккаунт"}, {"message", "до 05.11.2026"}});
    return Json{{"blockers", list}};
}

constexpr int kGroups = 1000;

// A group holds one to four copies, 2,500 in all. Ids start at i * 10 past the base and c stays
// below 10, so they never collide: group 7 takes 38571940070 to 38571940073. The base does not fit
// in 32 bits, which makes the sum a 64-bit one.
Json benchInventory() {
    const char* const weapons[] = {"AK-47", "AWP", "M4A1-S", "USP-S", "Glock-18", "Desert Eagle", "MP9", "P250"};
    Json groups = Json::array();
    for (int i = 0; i < kGroups; ++i) {
        Json ids = Json::array();
        for (int c = 0; c <= i % 4; ++c) ids.push_back(std::to_string(38571940000 + i * 10 + c));
        groups.push_back(Json{{"marketHashName", std::string(weapons[i % 8]) + " | Skin " + std::to_string(i) + " (Field-Tested)"},
                              {"total", ids.size()}, {"unlisted", i % 3}, {"assetIds", ids}});
    }
    return Json{{"items", groups}};
}

}  // namespace

// Follows the Qt Test convention: initTestCase runs before the first bench slot and
// cleanupTestCase after the last. The slots between share one signed-in scope and one server, so a
// state change made in one is still there for the next.
class BenchAccounts final : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ScopeFixture> _f;
    std::unique_ptr<test::FakeServer> _server;

private Q_SLOTS:
    // The order matters: the answers are registered and the server's address is set before the
    // signed-in state goes in, so a read that starts on sign-in finds both ready. The error
    // reporter is swapped for one that drops what it gets.
    void initTestCase() {
        test::FakeServer::trustTestRoot();
        clientErrors::setReporterForTests([](std::exception_ptr) {});
        _f = std::make_unique<test::ScopeFixture>();
        _server = std::make_unique<test::FakeServer>();
        // What the bench does not serve is refused at once, so no read waits on it.
        _server->setFallback([](const test::RecordedRequest&) { return test::Reply::empty(404); });
        _server->answerJson("GET", "/accounts", benchAccounts());
        _server->answerJson("GET", "/accounts/health", benchHealth());
        _server->answerJson("GET", "/accounts/blockers", benchBlockers());
        _server->answerJson("GET", "/accounts/acc-1/inventory", benchInventory());
        _f->scope->get<ServerUrlHolder>().set(_server->baseUrl());
        AuthState s;
        s.token = "tok";
        Json u = Json::object();
        u["id"] = "u1";
        u["email"] = "u1@example.test";
        u["approved"] = true;
        u["termsAcceptedAt"] = "2026-01-01T00:00:00Z";
        s.user = AppUser::fromJson(u);
        // The state is put in directly, with no login request, so the server needs no answer for
        // one.
        _f->scope->get<AuthController>().setState(s);
    }
    void cleanupTestCase() {
        _server.reset();
        _f.reset();
    }

    // Measures the two functions alone, with no widget or server. The records are parsed before
    // the clock starts.
    void problemsAndOrder() {
        // Held in named variables so that the arrays looped over below outlive their loops. Before
        // C++23, a temporary inside a range expression can be destroyed before the first pass.
        const Json accountList = benchAccounts();
        const Json blockerList = benchBlockers();
        std::vector<MarketAccount> accounts;
        for (const Json& a : accountList["accounts"]) accounts.push_back(MarketAccount::fromJson(a));
        const HealthSummary health = HealthSummary::fromJson(benchHealth());
        QList<Blocker> blockers;
        for (const Json& b : blockerList["blockers"]) blockers << Blocker::fromJson(b);
        // Records lost in parsing would make the figure look better than it is, so a wrong count
        // ends the run.
        if (accounts.size() != std::size_t(kAccounts) || blockers.size() != 200) qFatal("the records did not read");
        std::vector<double> runs;
        for (int run = 0; run < 50; ++run) {
            QElapsedTimer t;
            t.start();
            QHash<QString, std::optional<AccountProblem>> problems;
            // Each call gets all 200 blockers and 600 issues, not just the account's own. A full
            // scan per call would visit 160,000 records a run, so this is where the cost grows
            // with the data.
            for (const MarketAccount& a : accounts) problems.insert(a.id, accountProblem(a, blockers, health.issues()));
            const auto ordered = orderAccounts(accounts, problems);
            runs.push_back(t.nsecsElapsed() / 1e6);
            if (ordered.size() != accounts.size()) qFatal("lost accounts");
        }
        report(QStringLiteral("accountProblem and orderAccounts over 200 accounts, p50"), p50(runs), 1);
    }

    void dashboardAfterAHealthAnswer() {
        for (int width : {1280, 420}) {
            auto screen = std::make_unique<DashboardScreen>(_f->context());
            screen->resize(width, 900);
            screen->show();
            bench::waitExposed(*screen);
            QElapsedTimer wait;
            wait.start();
            // Answers arrive through the event loop, so it has to turn while waiting. The rows,
            // the issues and the blockers must all be in before timing starts, or a late answer
            // could add its own rebuild to a measured run.
            while ((screen->rowCount() < kAccounts || !screen->issues() || !screen->blockers()) && wait.elapsed() < 20000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            if (screen->rowCount() != kAccounts || screen->rows().isEmpty()) qFatal("the accounts did not show");
            // Makes sure that the two widths really cover the two layouts. If kWideFrom changes,
            // the widths in the loop may need to follow.
            if ((width >= DashboardScreen::kWideFrom) != screen->isWide()) qFatal("wrong layout");
            std::vector<double> frames;
            for (int run = 0; run < 15; ++run) {
                const int before = screen->rebuilds();
                const double start = bench::threadMs();
                // What a health answer does once it is read: the list is made again from what is held.
                Q_EMIT _f->scope->get<AccountsHolder>().changed();
                // Still inside the timed span, so work that the signal put off to the event loop
                // is counted too.
                QCoreApplication::processEvents();
                bench::frame(*screen);
                frames.push_back(bench::threadMs() - start);
                // Without a new rebuild the run would have timed a mere repaint, so it must not
                // pass as a result.
                if (screen->rebuilds() == before) qFatal("no rebuild");
            }
            report(QStringLiteral("dashboard rebuilt after a health answer at %1 px, p50").arg(width), p50(frames), 16);
        }
    }

    void logsTakeALiveLine() {
        std::vector<LogEntry> lines;
        for (int i = 0; i < 300; ++i)
            lines.push_back(LogEntry::fromJson(Json{{"id", "l" + std::to_string(i)}, {"type", "cycle"},
                                                    {"message", "Цикл завершён: " + std::to_string(i) + " лотов проверено, 3 цены изменены, "
                                                                "AWP | Asiimov (Field-Tested): holding at floor 5 310,00 ₽"},
                                                    {"createdAt", "2026-12-15T05:52:40.000Z"}}));
        LogLinesView view;
        view.resize(700, 900);
        view.setEntries(lines);
        view.show();
        bench::waitExposed(view);
        // The first frame is drawn untimed, which keeps the view's first layout out of the
        // figures.
        bench::frame(view);
        std::vector<double> frames;
        for (int i = 0; i < 60; ++i) {
            // The newest line goes in front and the cut to 300 drops the oldest from the end:
            // after the first pass the list is live0, l0 to l298. Both steps happen before the
            // clock starts.
            lines.insert(lines.begin(), LogEntry::fromJson(Json{{"id", "live" + std::to_string(i)}, {"type", "sold"},
                                                                {"message", "Продан AK-47 | Redline (Field-Tested) за 2 345,00 ₽"},
                                                                {"createdAt", "2026-12-15T06:00:00.000Z"}}));
            lines.resize(300);
            QElapsedTimer t;
            t.start();
            // The view gets the whole list again, not just the new line, so finding out what
            // changed is part of the measured cost.
            view.setEntries(lines);
            bench::frame(view);
            frames.push_back(t.nsecsElapsed() / 1e6);
        }
        report(QStringLiteral("logs tab at 300 lines taking a live line, a frame, p50"), p50(frames), 4);
    }


    void inventorySearchAndSort() {
        for (int width : {1280, 420}) {
            auto tab = std::make_unique<InventoryTab>(_f->context(), QStringLiteral("acc-1"));
            tab->resize(width, 900);
            tab->show();
            bench::waitExposed(*tab);
            // The tab has no loading check used here, so the bench follows the load through the
            // controller that the holder gives for the same account id.
            auto detail = _f->scope->get<AccountDetailHolder>().controller(QStringLiteral("acc-1"));
            QElapsedTimer wait;
            wait.start();
            while ((detail->state().inventory.size() < std::size_t(kGroups) || detail->state().inventoryLoading) &&
                   wait.elapsed() < 20000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            if (tab->shownNames().size() != kGroups) qFatal("the inventory did not show");
            bench::frame(*tab);
            std::vector<double> keys;
            const QString typed = QStringLiteral("skin 1");
            for (int run = 0; run < 30; ++run) {
                // A keystroke: the next letter of the query, back to none after the last.
                const QString text = typed.left(run % (typed.size() + 1));
                const double start = bench::threadMs();
                tab->searchField()->setText(text);
                bench::frame(*tab);
                keys.push_back(bench::threadMs() - start);
            }
            // The last run leaves "s" in the field (29 % 7 is 1). Clearing it lets the sorts work
            // on the unfiltered list.
            tab->searchField()->clear();
            std::vector<double> sorts;
            // price stands twice in a row so that choosing the current sort again is timed as
            // well. Over 30 runs each of the five places comes up six times.
            const InventorySort order[] = {InventorySort::unlistedDesc, InventorySort::price, InventorySort::price,
                                           InventorySort::nameAsc, InventorySort::quantityDesc};
            for (int run = 0; run < 30; ++run) {
                const double start = bench::threadMs();
                tab->chooseSort(order[run % 5]);
                bench::frame(*tab);
                sorts.push_back(bench::threadMs() - start);
            }
            report(QStringLiteral("inventory tab at 1,000 groups, a search keystroke at %1 px, a frame, p50").arg(width),
                   p50(keys), 8);
            report(QStringLiteral("inventory tab at 1,000 groups, a sort switch at %1 px, a frame, p50").arg(width),
                   p50(sorts), 8);
        }
    }
};

int main(int argc, char** argv) { return quandrel::bench::runBench<BenchAccounts>(argc, argv); }
#include "bench_accounts.moc"
