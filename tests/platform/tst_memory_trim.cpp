#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <memory>
#include <QTest>
#include <QThreadPool>
#include <QWidget>

#include "platform/memory_trim.h"
#include "test_registry.h"
#include "timer_wait.h"

using namespace quandrel;

class MemoryTrimTest final : public QObject {
    Q_OBJECT

    static constexpr int kRestMs = 20;
    MemoryTrim* _trim = nullptr;

    void press(QWidget& target) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(&target, &down);
    }

    void frame(QWidget& target) {
        QEvent update(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(&target, &update);
    }

    // Trims until lone frames ask for no more: the state an app left alone reaches.
    bool quiet(QWidget& target) {
        const int before = _trim->trims();
        if (!test::passTimersDueWithin(kRestMs * 2)) return false;
        frame(target);
        return test::passTimersDueWithin(kRestMs * 2) && _trim->trims() == before;
    }

private Q_SLOTS:
    void initTestCase() {
        MemoryTrim::install();
        MemoryTrim::install();  // a second call keeps the first
        _trim = MemoryTrim::instance();
        QVERIFY(_trim != nullptr);
        _trim->setRestForTests(kRestMs);
        // Idle pool threads end after the same rest, not the toolkit's half minute.
        QCOMPARE(QThreadPool::globalInstance()->expiryTimeout(), MemoryTrim::kRestMs);
    }

    void restingAppNeverTrims() {
        const int before = _trim->trims();
        QVERIFY(test::passTimersDueWithin(kRestMs * 6));
        QCOMPARE(_trim->trims(), before);
    }

    void oneTrimAfterEachPause_data() {
        QTest::addColumn<int>("presses");
        QTest::newRow("one press") << 1;
        QTest::newRow("a burst of presses") << 12;
    }
    void oneTrimAfterEachPause() {
        QFETCH(int, presses);
        QWidget target;
        const int before = _trim->trims();
        for (int i = 0; i < presses; ++i) press(target);
        QTRY_COMPARE(_trim->trims(), before + 1);
        QVERIFY(test::passTimersDueWithin(kRestMs * 6));
        QCOMPARE(_trim->trims(), before + 1);
    }

    // Input and frames are work that frees memory after it; anything else leaves the heap be.
    void whatCountsAsWork_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("trims");
        QTest::newRow("a frame") << int(QEvent::UpdateRequest) << true;
        QTest::newRow("a wheel turn") << int(QEvent::Wheel) << true;
        QTest::newRow("a pointer move") << int(QEvent::MouseMove) << false;
        QTest::newRow("a focus change") << int(QEvent::FocusIn) << false;
    }
    void whatCountsAsWork() {
        QFETCH(int, type);
        QFETCH(bool, trims);
        QWidget target;
        const int before = _trim->trims();
        const QPointF at(4, 4);
        std::unique_ptr<QEvent> event;
        switch (QEvent::Type(type)) {
        case QEvent::Wheel:
            event = std::make_unique<QWheelEvent>(at, at, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                                                  Qt::NoScrollPhase, false);
            break;
        case QEvent::MouseMove:
            event = std::make_unique<QMouseEvent>(QEvent::MouseMove, at, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            break;
        case QEvent::FocusIn:
            event = std::make_unique<QFocusEvent>(QEvent::FocusIn);
            break;
        default:
            event = std::make_unique<QEvent>(QEvent::Type(type));
        }
        QCoreApplication::sendEvent(&target, event.get());
        if (trims) {
            QTRY_COMPARE(_trim->trims(), before + 1);
        } else {
            QVERIFY(test::passTimersDueWithin(kRestMs * 6));
            QCOMPARE(_trim->trims(), before);
        }
    }

    // Frames that come alone, a caret's blink apart, keep coming while the app rests: they never put
    // off a trim that input asked for, and once a trim gave back what they freed they ask for no more.
    void loneFramesNeitherPutOffNorRepeat() {
        QWidget target;
        press(target);
        const int before = _trim->trims();
        // Each frame comes once the gap after the one before has passed; the rest ends among them.
        for (int i = 0; i < 40 && _trim->trims() == before; ++i) {
            frame(target);
            QVERIFY(test::passTimersDueWithin(kRestMs / 2));
        }
        QCOMPARE(_trim->trims(), before + 1);
        frame(target);  // the first lone frame after work may still have freed something
        QTRY_COMPARE(_trim->trims(), before + 2);
        for (int i = 0; i < 6; ++i) {
            frame(target);
            QVERIFY(test::passTimersDueWithin(kRestMs));
        }
        QCOMPARE(_trim->trims(), before + 2);
        press(target);
        QTRY_COMPARE(_trim->trims(), before + 3);
    }

    // Frames in a run are an animation: work going on, which asks for a trim after it as input does.
    void anAnimationCountsAsWork() {
        QWidget target;
        frame(target);
        QTRY_VERIFY(quiet(target));
        const int before = _trim->trims();
        frame(target);
        frame(target);
        QTRY_COMPARE(_trim->trims(), before + 1);
        QVERIFY(test::passTimersDueWithin(kRestMs));
        frame(target);
        QTRY_COMPARE(_trim->trims(), before + 2);
    }

    // An animation that never ends (a pulsing dot) puts a trim off only for a while.
    void endlessAnimationPutsOffForAWhile() {
        QWidget target;
        press(target);
        const int before = _trim->trims();
        for (int i = 0; i < 5000 && _trim->trims() == before; ++i) {
            frame(target);
            QVERIFY(test::passTimersDueWithin(1));
        }
        QCOMPARE(_trim->trims(), before + 1);
    }
};

QUANDREL_TEST(MemoryTrimTest);
#include "tst_memory_trim.moc"
