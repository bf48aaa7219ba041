// The balances screen over 200 accounts in three currencies, over the fake server on loopback, at
// 1280 and 420 px: opened and painted, and reloaded with its list held (p50 of the UI thread's
// time, aim ≤ 16 ms each). Exits 1 when a figure misses its aim.
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <time.h>

#include "../objects/bench_frame.h"
#include "../signed_in_bench.h"
#include "fake_server.h"
#include "platform/launcher.h"
#include "platform/overlay_host.h"
#include "platform/paced_animation.h"
#include "scope_fixture.h"
#include "screens/funds/balances_screen.h"
#include "services/client_errors_hook.h"
#include "sign_in.h"
#include "state/session_holders.h"

using namespace quandrel;
using bench::BenchPage;
using bench::frame;
using bench::p50;
using bench::report;
using bench::threadMs;

namespace {

Json balances200() {
    const char* const currencies[] = {"RUB", "USD", "EUR"};
    Json rows = Json::array();
    for (int i = 0; i < 200; ++i) {
        Json b{{"accountId", "acc-" + std::to_string(i)},
               {"label", "Аккаунт " + std::to_string(i)},
               {"money", 10'000 + (i * 7919) % 5'000'000},
               {"currency", currencies[i % 3]},
               {"hasPayPassword", i % 7 != 0}};
        if (i % 4 == 0) {
            b["hold"] = 1'000 + i * 37;
            b["holdCount"] = 1 + i % 5;
            b["nextSettlementAt"] = "2026-12-16T09:00:00Z";
        }
        if (i % 9 == 0) b["pendingKnown"] = false;
        if (i % 5 == 0) b["awaitingDelivery"] = 2'500, b["awaitingDeliveryCount"] = 2;
        if (i % 11 == 0) b["ageMs"] = 600'000;
        rows.push_back(b);
    }
    return Json{{"balances", rows}, {"failedAccounts", Json::array()}};
}

}  // namespace

class BenchFunds final : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ScopeFixture> _f;
    std::unique_ptr<test::FakeServer> _server;

private Q_SLOTS:
    void initTestCase() {
        bench::startSignedIn(_f, _server);
        _server->answerJson("GET", "/accounts/balances", balances200());
    }
    void cleanupTestCase() {
        _server.reset();
        _f.reset();
    }

    void balances() {
        for (int width : {1280, 420}) {
            BenchPage page(width);
            QScrollArea& area = page.area;
            OverlayHost::set(&area);
            std::vector<double> open, reload;
            for (int i = 0; i < 11; ++i) {
                delete area.takeWidget();
                QCoreApplication::processEvents();
                const double start = threadMs();
                auto* screen = new BalancesScreen(_f->context());
                QSignalSpy loaded(screen, &BalancesScreen::loaded);
                area.setWidget(screen);
                QVERIFY(loaded.wait(20000));
                frame(area);
                open.push_back(threadMs() - start);
                QCOMPARE(screen->balances().size(), std::size_t(200));
                const double again = threadMs();
                launch(screen->load(false));
                QVERIFY(loaded.wait(20000));
                frame(area);
                reload.push_back(threadMs() - again);
            }
            report(QStringLiteral("balances of 200, opened, UI thread, %1 px").arg(width), p50(open), 16);
            report(QStringLiteral("balances of 200, reloaded, UI thread, %1 px").arg(width), p50(reload), 16);
            OverlayHost::set(nullptr);
        }
    }
};

int main(int argc, char** argv) { return quandrel::bench::runBench<BenchFunds>(argc, argv); }
#include "bench_funds.moc"
