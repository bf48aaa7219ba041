/*
 * Checks the offer to turn economy on, the switch that sets it, and the wall's radius and centre
 * arithmetic. ShellPerf holds its state statically, so init() and cleanup() reset it around each
 * test, along with a new ScopeFixture. The offer and switch tests first call raiseOffer(), then
 * click real widgets and read the result back from ShellPerf. The wall tests call static functions
 * and need no widget.
 */
#include <QtTest>

#include "platform/frame_governor.h"
#include "platform/preferences.h"
#include "scope_fixture.h"
#include "shell/desktop/frame/economy_views.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

class TstEconomyViews final : public QObject {
    Q_OBJECT
    std::unique_ptr<ScopeFixture> _f;

    // Raises the offer the way the governor does: six strained batches at the top level.
    void raiseOffer() {
        ShellPerf::setOfferWindowMsForTests(30);
        // The id given here ends the preference key that the decline test reads.
        ShellPerf::start(QStringLiteral("u1"));
        ShellPerf::setLevel(2);
        for (int i = 0; i < 6; ++i) ShellPerf::_judge(QList<double>(6, 90.0));
        QTRY_VERIFY(ShellPerf::suggestEconomy());
    }

private Q_SLOTS:
    void init() {
        _f = std::make_unique<ScopeFixture>();
        ShellPerf::resetForTests();
    }
    void cleanup() {
        // Reset comes before the scope goes, so nothing raised under this scope outlives it.
        ShellPerf::resetForTests();
        _f.reset();
    }

    void offerShowsOnlyWhileEconomyIsOff() {
        QWidget host;
        auto* offer = new EconomyOffer(&host);
        host.show();
        // Showing a parent also shows children that were not explicitly hidden, so this proves the
        // offer keeps itself hidden.
        QVERIFY(!offer->isVisible());
        raiseOffer();
        // There is no wait here: the offer must already be visible once suggestEconomy() reads
        // true.
        QVERIFY(offer->isVisible());
        auto* accept = offer->findChild<QWidget*>(QStringLiteral("economy-offer-accept"));
        QVERIFY(accept);
        QTest::mouseClick(accept, Qt::LeftButton);
        QVERIFY(ShellPerf::economy());
        QVERIFY(!ShellPerf::suggestEconomy());
        QVERIFY(!offer->isVisible());
    }

    void declineHidesTheOfferAndRestsIt() {
        QWidget host;
        auto* offer = new EconomyOffer(&host);
        host.show();
        raiseOffer();
        auto* decline = offer->findChild<QWidget*>(QStringLiteral("economy-offer-decline"));
        QVERIFY(decline);
        QTest::mouseClick(decline, Qt::LeftButton);
        QVERIFY(!offer->isVisible());
        QVERIFY(!ShellPerf::economy());
        QVERIFY(_f->scope->get<Preferences>().intValue("perf.economy.offered.at.u1"));
    }

    void switchFollowsAndSetsEconomy() {
        raiseOffer();
        EconomyModeSwitch sw;
        QCOMPARE(sw.objectName(), QString("economy-mode"));
        QVERIFY(!sw.isOn());
        sw.show();
        QTest::mouseClick(&sw, Qt::LeftButton);
        QVERIFY(ShellPerf::economy());
        QVERIFY(!ShellPerf::suggestEconomy());  // a pending offer goes too
        // Still the level raiseOffer() set: turning economy on leaves it alone.
        QCOMPARE(ShellPerf::level(), 2);
        QTest::mouseClick(&sw, Qt::LeftButton);
        QVERIFY(!ShellPerf::economy());
        QVERIFY(!ShellPerf::suggestEconomy());  // and does not come back
        // Set from outside, without a click, to show that the switch follows ShellPerf too.
        ShellPerf::setEconomy(true);
        QVERIFY(sw.isOn());
    }

    void wallRadiusAndCentre_data() {
        QTest::addColumn<qreal>("radius");
        QTest::addColumn<qreal>("width");
        QTest::addColumn<qreal>("height");
        QTest::addColumn<qreal>("fraction");
        // The rows fit four times the radius over the 1280 side, held between 0.3 and 1.4: 200
        // gives 800 / 1280 = 0.625, 46 gives about 0.14 and is raised to 0.3, 900 gives about 2.8
        // and is cut to 1.4.
        const qreal inf = std::numeric_limits<qreal>::infinity();
        QTest::newRow("92 px dorudod on 1280 x 720") << 46.0 << 1280.0 << 720.0 << 0.3;
        QTest::newRow("within the bounds") << 200.0 << 1280.0 << 720.0 << 0.625;
        QTest::newRow("capped") << 900.0 << 1280.0 << 720.0 << 1.4;
        QTest::newRow("unbounded counts as 1 x 1") << 0.2 << inf << inf << 0.8;
        QTest::newRow("empty box") << 0.1 << 0.0 << 0.0 << 0.4;
    }
    void wallRadiusAndCentre() {
        QFETCH(qreal, radius);
        QFETCH(qreal, width);
        QFETCH(qreal, height);
        QFETCH(qreal, fraction);
        QCOMPARE(EconomyWall::radiusFraction(radius, width, height), fraction);
    }

    void wallCentreIsAnAlignment() {
        // Each axis runs from -1 to 1 across the box: x 640 of 1280 is 0, x 0 is -1 and y 720 of
        // 720 is 1.
        QCOMPARE(EconomyWall::alignment({640, 360}, 1280, 720), QPointF(0, 0));
        QCOMPARE(EconomyWall::alignment({0, 720}, 1280, 720), QPointF(-1, 1));
        // An empty box has no side to divide by and yields the centre.
        QCOMPARE(EconomyWall::alignment({50, 50}, 0, 0), QPointF(0, 0));
        QCOMPARE(EconomyWall::innerColor(), QColor(0x0E, 0x1F, 0x29));
        QCOMPARE(EconomyWall::outerColor(), QColor(0x05, 0x07, 0x0B));
    }
};

QUANDREL_TEST(TstEconomyViews);
#include "tst_economy_views.moc"
