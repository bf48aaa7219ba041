// The foreground state: reported changes fire once, and the watched window's minimised or
// hidden state reads as hidden whatever the application says.
#include <QSignalSpy>
#include <QWidget>
#include <QtTest>

#include "platform/app_lifecycle.h"
#include "test_registry.h"

using namespace quandrel;

// Drives the shared AppLifecycle instance through report() and a watched QWidget, then reads the
// outcome back from state() and the changed signal. Because the instance outlives each test
// function, cleanup() runs after every one of them and puts back the starting point: no watched
// window, state resumed. The foregroundStates table leaves the instance alone and checks
// inForeground() value by value.
class TstAppLifecycle final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() {
        AppLifecycle::instance().watchWindow(nullptr);
        AppLifecycle::instance().report(LifecycleState::resumed);
    }

    void reportsOnlyChanges() {
        auto& lifecycle = AppLifecycle::instance();
        // Settles the state before the spy connects, so a change made here is not counted below.
        lifecycle.report(LifecycleState::resumed);
        QSignalSpy spy(&lifecycle, &AppLifecycle::changed);
        lifecycle.report(LifecycleState::resumed);
        lifecycle.report(LifecycleState::inactive);
        lifecycle.report(LifecycleState::inactive);
        lifecycle.report(LifecycleState::hidden);
        // Four reports, two signals: the repeated resumed and inactive are silent, so index 1 is
        // the move to hidden.
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(1).at(0).value<LifecycleState>(), LifecycleState::hidden);
        QCOMPARE(lifecycle.state(), LifecycleState::hidden);
    }

    void foregroundStates_data() {
        QTest::addColumn<LifecycleState>("state");
        QTest::addColumn<bool>("foreground");
        QTest::newRow("resumed") << LifecycleState::resumed << true;
        QTest::newRow("inactive") << LifecycleState::inactive << true;
        QTest::newRow("hidden") << LifecycleState::hidden << false;
        QTest::newRow("paused") << LifecycleState::paused << false;
        QTest::newRow("detached") << LifecycleState::detached << false;
    }
    void foregroundStates() {
        QFETCH(LifecycleState, state);
        QFETCH(bool, foreground);
        QCOMPARE(inForeground(state), foreground);
    }

    void theWindowTellsHidden() {
        QWidget window;
        window.resize(300, 200);
        window.show();
        auto& lifecycle = AppLifecycle::instance();
        lifecycle.watchWindow(&window);
        QVERIFY(inForeground(lifecycle.state()));

        window.showMinimized();
        // Window state changes can arrive through the event loop after the call returns, so this
        // polls while events are processed instead of comparing once.
        QTRY_COMPARE(lifecycle.state(), LifecycleState::hidden);
        window.showNormal();
        QTRY_VERIFY(inForeground(lifecycle.state()));
        window.hide();
        QTRY_COMPARE(lifecycle.state(), LifecycleState::hidden);
        window.show();
        QTRY_VERIFY(inForeground(lifecycle.state()));
    }
};

QUANDREL_TEST(TstAppLifecycle);
#include "tst_app_lifecycle.moc"
