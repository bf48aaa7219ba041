// The demo's way out answers a press anywhere on it, held as a hand holds it (the event loop
// turns between the press and the release), on the desk and in the classic look, wide and
// narrow: nothing over the button, and nothing that takes its focus away mid-press.
#include <QtTest>

#include "demo_desk.h"
#include "platform/paced_animation.h"
#include "screens/home/home_screen.h"
#include "state/session_holders.h"
#include "test_registry.h"

using namespace quandrel;

class TstDemoExitPresses final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        test::FakeServer::trustTestRoot();
        PacedAnimation::setTimeScaleForTests(0.1);
    }
    void cleanupTestCase() { PacedAnimation::setTimeScaleForTests(1); }

    void aPressAnywhereOnTheExitLeaves_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("classic");
        QTest::addColumn<int>("fromTop");  // px below the button's top edge; -1: its last row
        for (const int width : {1600, 420}) {
            for (const bool classic : {false, true}) {
                for (const int y : {0, 3, 6, 10, 20, -1}) {
                    const QString name = QStringLiteral("%1 %2, %3 px below the top")
                                             .arg(classic ? "classic" : "desk")
                                             .arg(width)
                                             .arg(y < 0 ? QStringLiteral("last") : QString::number(y));
                    QTest::newRow(qPrintable(name)) << width << classic << y;
                }
            }
        }
    }
    void aPressAnywhereOnTheExitLeaves() {
        QFETCH(int, width);
        QFETCH(bool, classic);
        QFETCH(int, fromTop);
        test::DemoDesk desk;
        desk.open(QSize(width, 1000));
        if (QTest::currentTestFailed()) return;
        QuandrelApp* root = desk.root.get();
        if (classic) {
            QVERIFY(test::settle(desk.f.scope->get<ClassicShellNotifier>().setClassic(true)).ok());
            QTRY_VERIFY(root->findChild<HomeScreen*>() != nullptr);
            QTRY_VERIFY(root->findChild<HomeScreen*>()->isVisible());
        } else {
            QVERIFY(desk.comesToRest());
            // The keys stand in the ask field, as on entering the desk.
            QTRY_VERIFY(QApplication::focusWidget() && desk.shell->isAncestorOf(QApplication::focusWidget()));
        }
        auto* exit = root->findChild<QAbstractButton*>(QStringLiteral("demo-exit"));
        QVERIFY(exit && exit->isVisible());
        const QPoint inExit(exit->width() / 2, fromTop < 0 ? exit->height() - 1 : fromTop);
        const QPoint at = exit->mapTo(root, inExit);
        QCOMPARE(root->childAt(at), exit);

        QWindow* window = root->windowHandle();
        QTest::mouseMove(window, at);
        QTest::mousePress(window, Qt::LeftButton, {}, at);
        // A hand's press lasts a few turns of the loop: what the press set off runs before the release.
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        QVERIFY(exit->isDown());
        QTest::mouseRelease(window, Qt::LeftButton, {}, at);
        QTRY_COMPARE(root->property("currentScreen").toString(), QString("LoginScreen"));
        QVERIFY(!DemoMode::isOn());
    }
};

QUANDREL_TEST(TstDemoExitPresses);
#include "tst_demo_exit_presses.moc"
