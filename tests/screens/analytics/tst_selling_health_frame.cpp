// The selling-health frame: a tab slid to and back is made afresh and asks again; a sideways
// swipe over a tab's own list changes the tab, a drag down does not; a button pressed where a
// swipe starts is let go of without running.
#include <QTabBar>
#include <QtTest>

#include "platform/pager.h"
#include "report_test_support.h"
#include "screens/analytics/selling_health_frames.h"
#include "screens/analytics/selling_health_screen.h"
#include "shell/core/page_registry.h"
#include "widgets/kit/pull_refresh_scroll.h"
#include "widgets/kit/status_views.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

const QString kShfInsights = QStringLiteral("/items/strategy-insights");
const QString kShfBenchmark = QStringLiteral("/items/strategy-benchmark");

// One pointer step sent where a real one would land, with its own time stamp.
void shfSend(QWidget* w, QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons buttons, ulong ms) {
    QMouseEvent e(type, QPointF(local), QPointF(w->mapToGlobal(local)), button, buttons, Qt::NoModifier);
    e.setTimestamp(ms);
    QApplication::sendEvent(w, &e);
}

// A drag from the widget's centre by the given steps, 16 ms apart, then the release.
void shfDrag(QWidget* w, const QList<QPoint>& steps) {
    const QPoint from = w->rect().center();
    ulong ms = 1000;
    shfSend(w, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, ms);
    QPoint at = from;
    for (const QPoint& step : steps) {
        at += step;
        ms += 16;
        shfSend(w, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton, ms);
    }
    shfSend(w, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, ms + 16);
}

}  // namespace

class TstSellingHealthFrame final : public QObject {
    Q_OBJECT

    std::unique_ptr<EntryWorld> _world;
    QPointer<SellingHealthScreen> _screen;

    void open() {
        _screen = qobject_cast<SellingHealthScreen*>(buildNamedPage(QStringLiteral("selling-health"), _world->context()));
        QVERIFY(_screen);
        _world->show(_screen.data(), QStringLiteral("SellingHealthScreen"));
        QTRY_VERIFY(_screen->tab(0) && (_screen->tab(0)->answered() || _screen->tab(0)->errorText()));
    }
    void answerBoth(int insightsStatus = 200) {
        if (insightsStatus == 200)
            _world->server->answerJson("GET", kShfInsights, Json{{"windowDays", 30}, {"dimensions", Json::array()}});
        else
            _world->server->answerJson("GET", kShfInsights, errorJson("down", "Нет связи"), insightsStatus);
        _world->server->answerJson("GET", kShfBenchmark,
                                   Json{{"windowDays", 30}, {"minDistinctUsers", 5}, {"dimensions", Json::array()}});
    }

private Q_SLOTS:
    void initTestCase() { prepareFundsOnce(); }
    void init() { _world = fundsWorld(); }
    void cleanup() {
        _screen = nullptr;
        _world.reset();
    }

    // Strategies → benchmark (a slide) → strategies: the strategies tab loads again.
    void slideAndBackReloads() {
        answerBoth();
        open();
        QTRY_COMPARE(_world->server->count("GET", kShfInsights), 1);
        _screen->tabs()->setCurrentIndex(1);
        QVERIFY(_screen->tab(1));  // made with the tap
        QTRY_VERIFY(!_screen->tab(0));
        QTRY_VERIFY(!_screen->pages()->moving());
        QTRY_COMPARE(_world->server->count("GET", kShfBenchmark), 1);
        _screen->tabs()->setCurrentIndex(0);
        QTRY_VERIFY(!_screen->tab(1));
        QTRY_COMPARE(_world->server->count("GET", kShfInsights), 3);  // the benchmark asks it too, once
        QTRY_COMPARE(_world->server->count("GET", kShfBenchmark), 1);
    }

    void swipes_data() {
        QTest::addColumn<QList<QPoint>>("steps");
        QTest::addColumn<int>("tab");
        QTest::newRow("flung left") << QList<QPoint>{{-40, 0}, {-120, 2}, {-140, 0}} << 1;
        QTest::newRow("dragged down") << QList<QPoint>{{6, 60}, {4, 120}, {0, 40}} << 0;
        QTest::newRow("too short") << QList<QPoint>{{-10, 0}, {-8, 0}} << 0;
        QTest::newRow("flung right on the first tab") << QList<QPoint>{{40, 0}, {140, 0}} << 0;
    }
    void swipes() {
        QFETCH(QList<QPoint>, steps);
        QFETCH(int, tab);
        answerBoth();
        open();
        // The first tab's state goes when the pager leaves it.
        QPointer<HealthTab> first = _screen->tab(0);
        shfDrag(first->scroll()->viewport(), steps);
        QTRY_VERIFY(!_screen->pages()->moving());
        QCOMPARE(_screen->tabs()->currentIndex(), tab);
        QCOMPARE(_screen->pages()->nearest(), tab);
        QCOMPARE(_screen->tab(0) != nullptr, tab == 0);
        QVERIFY(_screen->tab(tab));
        QCOMPARE(first.isNull(), tab != 0);
        if (first) QCOMPARE(first->scroll()->pull(), 0);
    }

    // The failure view's retry pressed where a swipe starts does not ask again.
    void swipeFromAButtonLetsItGo() {
        answerBoth(502);
        open();
        auto* failed = _screen->tab(0)->findChild<EmptyState*>();
        QVERIFY(failed && failed->action());
        QPushButton* retry = failed->action();
        shfDrag(retry, {{-40, 0}, {-120, 0}, {-140, 0}});
        QTRY_COMPARE(_screen->tabs()->currentIndex(), 1);
        QTRY_COMPARE(_world->server->count("GET", kShfBenchmark), 1);
        // Only the benchmark's own strategies request followed the first one.
        QTRY_COMPARE(_world->server->count("GET", kShfInsights), 2);
    }
};

QUANDREL_TEST(TstSellingHealthFrame);
#include "tst_selling_health_frame.moc"
