// The accounts and settings panels on the UI thread, over the fake server on loopback. The
// accounts panel over 60 accounts with 200 blockers and 200 health issues at 1280 and 420 px:
// opened and painted (p50, aim ≤ 40 ms) and the rebuild after a live "status" change of the list
// (≤ 16 ms); the settings object opened (≤ 30 ms) and a fold opened (≤ 10 ms) at 1280 and 420 px,
// and the setup object hidden for 10 ticks sending no request. Exits 1 when a figure misses its aim.
#include <QApplication>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <time.h>

#include "bench_frame.h"
#include "bench_settings_cases.h"
#include "objects/accounts/account_fixture.h"
#include "objects/accounts/accounts_object.h"
#include "platform/paced_animation.h"
#include "platform/state_scope.h"
#include "services/ws_client.h"
#include "state/accounts_controller.h"
#include "state/ws_client_holder.h"

using namespace quandrel;
using bench::BenchPage;
using bench::frame;
using bench::p50;
using bench::report;
using bench::threadMs;
using bench::waitExposed;

namespace {

// The one spelling of an account id. Accounts, blockers, issues, profit rows and the live event
// are joined on it, so a second spelling anywhere would give rows that match no account.
std::string basId(int i) { return "acc-" + std::to_string(i); }

// The flags turn on different remainders of i, so the accounts show many mixes in a fixed,
// repeatable order. Account 21, for one, is running (21 % 4 = 1), in USD (21 % 3 = 0), without
// Steam Guard or a session, and a viewer's (21 % 7 = 0).
std::vector<Json> basAccounts60() {
    std::vector<Json> out;
    for (int i = 0; i < 60; ++i) {
        const std::string id = basId(i), label = "Аккаунт " + std::to_string(i);
        Json extra{{"running", i % 4 != 0}, {"currency", i % 3 ? "RUB" : "USD"}, {"steamGuardEnabled", i % 2 == 0},
                   {"hasSteamSession", i % 5 == 0}, {"lastCycleAt", "2026-12-19T11:40:00Z"}};
        // Nine of the 60 (0, 7, … 56) are seen as a viewer and name an owner; the rest carry
        // neither key.
        if (i % 7 == 0) {
            extra["role"] = "viewer";
            extra["ownerLabel"] = "Иван";
        }
        out.push_back(test::accountJson(id.c_str(), label.c_str(), extra));
    }
    return out;
}

Json basBlockers200() {
    const char* const kinds[] = {"market_key", "trade_restricted", "pay_password", "steam_relogin", "other"};
    Json list = Json::array();
    // 200 over 60 accounts gives the first 20 four blockers each and the other 40 three. As 60
    // divides by 5, the blockers of one account share a kind: account 7 gets i = 7, 67, 127 and
    // 187, each "pay_password", told apart by the message alone.
    for (int i = 0; i < 200; ++i)
        list.push_back(Json{{"accountId", basId(i % 60)}, {"kind", kinds[i % 5]}, {"message", "блокер " + std::to_string(i)}});
    return Json{{"blockers", list}};
}

Json basIssues200() {
    Json list = Json::array();
    // As with the blockers, 60 divides by both 2 and 3, so an account's issues agree in type and
    // severity: account 3 has four errors of "stale_listing". The number in the message keeps them
    // distinct.
    for (int i = 0; i < 200; ++i)
        list.push_back(Json{{"type", i % 2 ? "stale_listing" : "inventory_nearly_full"},
                            {"severity", i % 3 ? "warning" : "error"},
                            {"accountId", basId(i % 60)},
                            {"message", "Замечание " + std::to_string(i)},
                            {"detectedAt", "2026-12-19T08:00:00Z"}});
    return Json{{"issues", list}, {"healthScore", 71}};
}

Json basPnl60() {
    Json list = Json::array();
    // The currency follows the same i % 3 rule as the accounts, and the two must change together.
    // Profits run from -37035 (i % 9 = 0) through 0 (i % 9 = 3) to 61725 (i % 9 = 8), so losses,
    // zero and gains are all drawn.
    for (int i = 0; i < 60; ++i)
        list.push_back(Json{{"accountId", basId(i)},
                            {"currency", i % 3 ? "RUB" : "USD"},
                            {"windows", Json::array({Json{{"days", 7}, {"profitMinor", (i % 9 - 3) * 12345}}})}});
    return Json{{"accounts", list}};
}

Json basMissed() {
    Json list = Json::array();
    // Ten accounts, 0, 6, … 54, have a line; the others are absent from the answer rather than
    // present with an empty line.
    for (int i = 0; i < 60; i += 6)
        list.push_back(Json{{"accountId", basId(i)}, {"line", "За неделю упущено 2 продажи"}});
    return Json{{"accounts", list}};
}

}  // namespace

// QtTest runs the slots in the order declared, over one fixture and one fake server. Answers set
// by one case are still there for the next, so each case that needs certain accounts sets and
// loads them itself.
class BenchAccountsSettings final : public QObject {
    Q_OBJECT
    test::AccountPanels _f;

    // The account list is answered before it is loaded, and the other answers are in place before
    // the first panel is built.
    void accountsUp() {
        _f.answerAccounts(basAccounts60());
        _f.loadAccounts();
        _f.server().answerJson("GET", "/accounts/blockers", basBlockers200());
        _f.server().answerJson("GET", "/accounts/health", basIssues200());
        _f.server().answerJson("GET", "/accounts/pnl-by-account", basPnl60());
        _f.server().answerJson("GET", "/accounts/missed-sales", basMissed());
        _f.server().answerJson("GET", "/steam-setup/list", Json{{"setups", Json::array()}});
    }

private Q_SLOTS:
    void initTestCase() {
        // Set before any panel is built, so that every figure is taken under the same motion
        // setting.
        PacedAnimation::setMotionReduced(true);
        _f.up();
    }
    void cleanupTestCase() { _f.down(); }

    void accountsObject() {
        accountsUp();
        for (int width : {1280, 420}) {
            BenchPage page(width);
            QScrollArea& area = page.area;
            std::vector<double> open;
            // Eleven openings, of which p50 takes the sixth smallest, so a slow first one does not
            // set the figure.
            for (int i = 0; i < 11; ++i) {
                // takeWidget() hands the old panel over to the caller, who must delete it; on the
                // first round it gives null, which delete accepts. This and the turn of the loop
                // come before the clock starts, so the teardown is not counted.
                delete area.takeWidget();
                QCoreApplication::processEvents();
                // The thread's CPU time, not the wall clock: the open waits for answers below, and
                // time asleep in that wait must not count.
                const double start = threadMs();
                auto* o = new AccountsObject(nullptr);
                // wait() returns on an emission that comes after it is called, so settled has to
                // arrive from the event loop, not from within the constructor or setWidget().
                QSignalSpy settled(o, &AccountsObject::settled);
                area.setWidget(o);
                QVERIFY(settled.wait(20000));
                frame(area);
                open.push_back(threadMs() - start);
            }
            report(QStringLiteral("accounts, 60 with 200 blockers and issues, opened, UI thread, %1 px").arg(width),
                   p50(open), 40);

            // The panel of the eleventh opening is still in the area, which makes the cast sound;
            // the rebuilds are measured on it.
            auto* o = static_cast<AccountsObject*>(area.widget());
            QVERIFY(o->shownAccounts().size() == 60);
            WsClient* ws = holder<WsClientHolder>().get();
            QVERIFY(ws);
            std::vector<double> rebuilds;
            for (int i = 0; i < 21; ++i) {
                // The wall clock will do here, since nothing between the event and its frame
                // waits.
                QElapsedTimer t;
                t.start();
                // A live "status" event flips one account's bot, through the accounts controller.
                Q_EMIT ws->event(Json{{"type", "status"}, {"accountId", basId(1)}, {"running", i % 2 == 0}});
                frame(area);
                rebuilds.push_back(double(t.nsecsElapsed()) / 1e6);
            }
            // Proves that the events reached the controller. Index 1 is acc-1 as long as the list
            // keeps the order of basAccounts60().
            QVERIFY(holder<AccountsHolder>().state().accounts[1].running);
            report(QStringLiteral("accounts, a live \"status\" rebuild, %1 px").arg(width), p50(rebuilds), 16);
        }
    }

    // One account takes the place of the 60, so the settings figures do not carry the long list.
    void settings() {
        _f.answerAccounts({test::accountJson("a1", "Main")});
        _f.loadAccounts();
        bench::serveSettingsCases(_f.server());
        bench::settingsOpenedAndFold();
    }
    void setupHidden() { bench::setupHiddenTicks(_f.server()); }
};

int main(int argc, char** argv) { return quandrel::bench::runBench<BenchAccountsSettings>(argc, argv); }
#include "bench_accounts_settings.moc"
