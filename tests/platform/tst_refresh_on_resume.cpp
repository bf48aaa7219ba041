// Refresh on resume: one reload per return to resumed, none after the host went, and a failing
// reload reaches nobody.
#include <QCoro/QCoroTimer>
#include <QtTest>
#include <stdexcept>

#include "platform/app_lifecycle.h"
#include "lifecycle_steps.h"
#include "platform/launcher.h"
#include "platform/refresh_on_resume.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

// Counts reloads that got past their wait, failed ones included. It lives outside the tests
// because a reload may resume after the locals of the test that started it are gone.
int reloadsEnded = 0;

// The calls pointer is used only before the first suspension, while the test's local surely
// exists. After the 20 ms only the file-level counter is touched, and it is raised before the
// throw so that a failing reload counts too.
QCoro::Task<> slowReload(int* calls, bool fail) {
    ++*calls;
    QTimer wait;
    wait.setSingleShot(true);
    wait.start(20);
    co_await wait;
    ++reloadsEnded;
    if (fail) throw std::runtime_error("reload failed");
}

}  // namespace

class TstRefreshOnResume final : public QObject {
    Q_OBJECT

    int _reported = 0;

private Q_SLOTS:
    // Each test starts from resumed, so the first other state it reports is a real change,
    // whatever the previous test left behind.
    void init() {
        _reported = 0;
        reloadsEnded = 0;
        setFailureSink([this](std::exception_ptr, const QString&) { ++_reported; });
        AppLifecycle::instance().report(LifecycleState::resumed);
    }
    void cleanup() {
        setFailureSink({});
        AppLifecycle::instance().report(LifecycleState::resumed);
    }

    void oneRefreshPerReturn_data() {
        QTest::addColumn<QString>("states");
        QTest::addColumn<int>("refreshes");
        QTest::newRow("other program and back") << "ir" << 1;
        QTest::newRow("minimised and back") << "hr" << 1;
        QTest::newRow("hidden, inactive, resumed") << "hir" << 1;
        QTest::newRow("away without return") << "ih" << 0;
        // Each r after another state is one return, so "irhrpr" gives 3, while "ih" has none and
        // gives 0.
        QTest::newRow("three returns") << "irhrpr" << 3;
    }
    void oneRefreshPerReturn() {
        QFETCH(QString, states);
        QFETCH(int, refreshes);
        QObject host;
        int calls = 0;
        auto* refresh = new RefreshOnResume(&host, [&calls] { return slowReload(&calls, false); });
        test::reportLifecycle(states);
        // Checked without running the event loop: the reload starts inside the lifecycle report
        // itself.
        QCOMPARE(calls, refreshes);
        QCOMPARE(refresh->refreshesStarted(), refreshes);
        QTRY_COMPARE(reloadsEnded, refreshes);
        // Asked again after the wait, to catch a reload that started late.
        QCOMPARE(calls, refreshes);
    }

    void noRefreshAfterTheHostWent() {
        int calls = 0;
        {
            QObject host;
            new RefreshOnResume(&host, [&calls] { return slowReload(&calls, false); });
            // The host sees the app go away but not come back, so the refresh is due at the moment
            // the host is destroyed.
            AppLifecycle::instance().report(LifecycleState::hidden);
        }
        AppLifecycle::instance().report(LifecycleState::resumed);
        QCOMPARE(calls, 0);
    }

    void disposedStopsWatching() {
        QObject host;
        int calls = 0;
        auto* refresh = new RefreshOnResume(&host, [&calls] { return slowReload(&calls, false); });
        // The host stays alive here, so it is dispose alone that stops the refresh.
        refresh->dispose();
        AppLifecycle::instance().report(LifecycleState::inactive);
        AppLifecycle::instance().report(LifecycleState::resumed);
        QCOMPARE(calls, 0);
    }

    void failingRefreshIsSwallowed() {
        QObject host;
        int calls = 0;
        new RefreshOnResume(&host, [&calls] { return slowReload(&calls, true); });
        AppLifecycle::instance().report(LifecycleState::inactive);
        AppLifecycle::instance().report(LifecycleState::resumed);
        QCOMPARE(calls, 1);
        QTRY_COMPARE(reloadsEnded, 1);  // the reload has failed by now
        QCOMPARE(_reported, 0);
    }
};

QUANDREL_TEST(TstRefreshOnResume);
#include "tst_refresh_on_resume.moc"
