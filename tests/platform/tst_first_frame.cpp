// Work kept until the first frame is out: nothing runs before a widget paints, everything waiting
// runs once, in order, after that paint; work asked for later runs on the next turn of the loop.
#include <QTest>
#include <QWidget>

#include "platform/first_frame.h"
#include "test_registry.h"

using namespace quandrel;

class FirstFrameTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { first_frame::resetForTests(); }
    void cleanupTestCase() { first_frame::resetForTests(); }

    void waitsForTheFirstPaint() {
        QStringList ran;
        first_frame::after([&ran] { ran << QStringLiteral("first"); });
        first_frame::after([&ran] { ran << QStringLiteral("second"); });
        QObject other;
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QVERIFY(ran.isEmpty());
        QVERIFY(!first_frame::out());

        QWidget window;
        window.resize(200, 100);
        window.show();
        QTRY_COMPARE(ran, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
        QVERIFY(first_frame::out());
        // Another paint runs nothing again.
        window.repaint();
        QCoreApplication::processEvents();
        QCOMPARE(ran.size(), 2);

        // Asked for once the frame is out: not in the caller's stack, on the next turn.
        first_frame::after([&ran] { ran << QStringLiteral("late"); });
        QCOMPARE(ran.size(), 2);
        QTRY_COMPARE(ran.size(), 3);
        QCOMPARE(ran.last(), QStringLiteral("late"));
    }
};

QUANDREL_TEST(FirstFrameTest);
#include "tst_first_frame.moc"
