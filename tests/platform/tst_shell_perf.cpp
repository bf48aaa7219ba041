/*
 * Drives the load levels of ShellPerf with made-up frame costs and checks when the level moves,
 * when economy mode pins it and when the user is offered that mode. Most tests pass batches
 * straight to _judge, which classes each as strained, calm or neither; runs of these verdicts move
 * the level, and at the top level they also count towards the offer. Choices and decline times go
 * through the Preferences of a fresh scope per test, while ShellPerf itself is static and has to
 * be reset around each one. Time for the seven-day rest comes from a fake clock, but the offer
 * window runs on a real timer.
 */
#include <QThread>
#include <QWidget>
#include <QtTest>

#include "platform/frame_governor.h"
#include "platform/preferences.h"
#include "scope_fixture.h"
#include "test_registry.h"
#include "timer_wait.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// n frames, the first `heavy` of them costing `heavyMs`, the rest `lightMs`.
QList<double> batch(int n, int heavy, double heavyMs = 25, double lightMs = 4) {
    QList<double> costs;
    for (int i = 0; i < n; ++i) costs << (i < heavy ? heavyMs : lightMs);
    return costs;
}
// Six frames, the fewest that _onTimings accepts. At 80 ms they exceed the limit of every level,
// the highest being 57.6 ms, so the batch is strained whatever the level is.
QList<double> strained() { return batch(6, 6, 80); }
QList<double> calm() { return batch(6, 0); }

// A day in milliseconds: 24 * 3600 * 1000.
constexpr qint64 kDay = 86'400'000;
constexpr qint64 kStart = 1'760'000'000'000;

}  // namespace

class TstShellPerf final : public QObject {
    Q_OBJECT
    std::unique_ptr<ScopeFixture> _f;
    // Read by the clock lambda on every call, so assigning to it moves the time ShellPerf sees.
    qint64 _now = kStart;

    Preferences& prefs() { return _f->scope->get<Preferences>(); }
    // Goes straight to the verdict, past the minimum batch length that _onTimings applies.
    void judge(const QList<double>& costs, int times = 1) {
        for (int i = 0; i < times; ++i) ShellPerf::_judge(costs);
    }
    // At the top level with the offer's window cut to 150 ms.
    void strainedAtTheTop(const char* user = "u1") {
        // The order matters: start settles the level from the stored choice, 0 without economy, so
        // setLevel has to follow it.
        ShellPerf::setOfferWindowMsForTests(150);
        ShellPerf::start(QString::fromLatin1(user));
        ShellPerf::setLevel(2);
    }

private Q_SLOTS:
    void init() {
        _f = std::make_unique<ScopeFixture>();
        ShellPerf::resetForTests();
        _now = kStart;
        ShellPerf::setClock([this] { return _now; });
    }
    void cleanup() {
        // Reset while the scope still exists, since ShellPerf works with the preferences that live
        // in it.
        ShellPerf::resetForTests();
        _f.reset();
    }

    void batchesAreJudged_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<QList<double>>("costs");
        QTest::addColumn<int>("verdict");
        const int strainedV = int(ShellPerf::Batch::strained), calmV = int(ShellPerf::Batch::calm),
                  neitherV = int(ShellPerf::Batch::neither);
        // A third of the frames over the limit makes a batch strained; two of nine do not, yet
        // they are enough to keep it from being calm.
        QTest::newRow("3 of 9 over 20 ms") << 0 << batch(9, 3) << strainedV;
        QTest::newRow("2 of 9 over 20 ms") << 0 << batch(9, 2) << neitherV;
        QTest::newRow("light frames") << 0 << batch(9, 0) << calmV;
        // One frame over the limit rules out calm, even though the median is still 4 ms.
        QTest::newRow("one frame of 21 ms") << 0 << batch(9, 1, 21) << neitherV;
        QTest::newRow("exactly 20 ms is within") << 0 << batch(6, 6, 20, 20) << neitherV;
        // All six frames are far below 20 ms, but a median of 9 ms is too high for calm.
        QTest::newRow("median of 9 ms") << 0 << batch(6, 0, 0, 9) << neitherV;
        QTest::newRow("25 ms within level 1's 28.8") << 1 << batch(9, 9, 25) << neitherV;
        QTest::newRow("30 ms over level 1's 28.8") << 1 << batch(9, 3, 30) << strainedV;
        QTest::newRow("50 ms within level 2's 57.6") << 2 << batch(9, 9, 50) << neitherV;
    }
    void batchesAreJudged() {
        QFETCH(int, level);
        QFETCH(QList<double>, costs);
        QFETCH(int, verdict);
        ShellPerf::setLevel(level);
        QCOMPARE(int(ShellPerf::_judge(costs)), verdict);
    }

    void shortBatchesAreIgnored() {
        // Each of these batches would be strained if judged, and two in a row would already raise
        // the level.
        for (int i = 0; i < 4; ++i) ShellPerf::_onTimings(batch(5, 5, 80));
        QCOMPARE(ShellPerf::level(), 0);
        ShellPerf::_onTimings(batch(6, 6, 80));
        ShellPerf::_onTimings(batch(6, 6, 80));
        QCOMPARE(ShellPerf::level(), 1);
    }

    void levelsRiseByPairsAndFallByThirties() {
        QSignalSpy heard(&ShellPerf::notifier(), &ShellPerf::levelChanged);
        judge(strained());
        judge(calm());  // breaks the run
        judge(strained());
        QCOMPARE(ShellPerf::level(), 0);
        judge(strained());
        QCOMPARE(ShellPerf::level(), 1);
        QCOMPARE(ShellPerf::gapMs(), 32);
        judge(strained(), 2);
        QCOMPARE(ShellPerf::level(), 2);
        // Two is the top: four more strained batches change nothing and send no signal.
        judge(strained(), 4);
        QCOMPARE(ShellPerf::level(), 2);
        // Falling takes 30 calm batches in a row. Here 29, one that is neither and 29 more make 58
        // calm ones without a drop; the next completes the second run.
        judge(calm(), 29);
        judge(batch(9, 2));  // neither: the calm run starts over
        judge(calm(), 29);
        QCOMPARE(ShellPerf::level(), 2);
        judge(calm());
        QCOMPARE(ShellPerf::level(), 1);
        // The moves heard are 0 to 1, 1 to 2 and 2 to 1.
        QCOMPARE(heard.count(), 3);
    }

    void economyPinsTheTopLevel() {
        ShellPerf::start(QStringLiteral("u1"));
        ShellPerf::setLevel(1);
        ShellPerf::setEconomy(true);
        QCOMPARE(ShellPerf::level(), 2);
        QVERIFY(!ShellPerf::mayMove());
        // Thirty calm batches would normally lower the level by one, but not while economy pins
        // it.
        judge(calm(), 30);
        QCOMPARE(ShellPerf::level(), 2);
        // The measured level is 0 although 1 was set before, and 0 is what shows once economy is
        // switched off.
        QCOMPARE(ShellPerf::measured(), 0);
        QVERIFY(prefs().boolValue("perf.economy", false));
        ShellPerf::setEconomy(false);
        QCOMPARE(ShellPerf::level(), 0);
        // The fallback is the opposite of the expected value, here and in the check above, so a
        // missing key would fail.
        QVERIFY(!prefs().boolValue("perf.economy", true));
    }

    void theChoiceIsReadOncePerUser_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("economy");
        QTest::newRow("on") << "true" << true;
        QTest::newRow("off") << "false" << false;
        QTest::newRow("unreadable") << "perhaps" << false;
    }
    void theChoiceIsReadOncePerUser() {
        QFETCH(QString, stored);
        QFETCH(bool, economy);
        // Stored before start, which is where the choice is read.
        prefs().setString("perf.economy", stored);
        ShellPerf::start(QStringLiteral("u1"));
        QCOMPARE(ShellPerf::economy(), economy);
        QCOMPARE(ShellPerf::level(), economy ? 2 : 0);
    }

    void sixStrainedBatchesInTheWindowRaiseTheOffer_data() {
        QTest::addColumn<int>("strainedCount");
        QTest::addColumn<bool>("offered");
        QTest::newRow("five") << 5 << false;
        QTest::newRow("six") << 6 << true;
    }
    void sixStrainedBatchesInTheWindowRaiseTheOffer() {
        QFETCH(int, strainedCount);
        QFETCH(bool, offered);
        strainedAtTheTop();
        QSignalSpy suggested(&ShellPerf::notifier(), &ShellPerf::suggestEconomyChanged);
        judge(strained(), strainedCount);
        QVERIFY(!ShellPerf::suggestEconomy());  // only when the window ends
        QVERIFY(test::passTimersDueWithin(300));  // the 150 ms offer window has ended
        QCOMPARE(ShellPerf::suggestEconomy(), offered);
        QCOMPARE(suggested.count(), offered ? 1 : 0);
    }

    void tenCalmBatchesCloseTheWindowEarly() {
        strainedAtTheTop();
        judge(strained(), 5);
        // Ten calm batches end the window and its five strained ones with it. The three that
        // follow count from zero; in a single window the eight would have passed the six needed.
        // Ten are too few to lower the level, so it stays at the top.
        judge(calm(), 10);
        judge(strained(), 3);  // a new window
        QVERIFY(test::passTimersDueWithin(300));  // the 150 ms offer window has ended
        QVERIFY(!ShellPerf::suggestEconomy());
    }

    void aDeclineRestsTheOfferSevenDays() {
        strainedAtTheTop();
        judge(strained(), 6);
        QTRY_VERIFY(ShellPerf::suggestEconomy());
        ShellPerf::answerSuggestion(false);
        QVERIFY(!ShellPerf::suggestEconomy() && !ShellPerf::economy());
        // The time of the decline is stored under the user's own key, which is why u2 below can
        // still be offered.
        QCOMPARE(prefs().intValue("perf.economy.offered.at.u1").value_or(0), kStart);

        // One millisecond short of seven days, so even eight strained batches raise nothing. At
        // exactly seven days six are enough.
        _now = kStart + 7 * kDay - 1;
        judge(strained(), 8);
        QVERIFY(test::passTimersDueWithin(300));  // the 150 ms offer window has ended
        QVERIFY(!ShellPerf::suggestEconomy());
        _now = kStart + 7 * kDay;
        judge(strained(), 6);
        QTRY_VERIFY(ShellPerf::suggestEconomy());

        // Another user on this device has not declined.
        ShellPerf::answerSuggestion(false);
        strainedAtTheTop("u2");
        judge(strained(), 6);
        QTRY_VERIFY(ShellPerf::suggestEconomy());
        // The paused user again: the stored time is read back.
        ShellPerf::answerSuggestion(true);
        // Accepting switches economy on and stores no decline time for u2.
        QVERIFY(ShellPerf::economy());
        QVERIFY(!ShellPerf::suggestEconomy());
        QVERIFY(!prefs().contains("perf.economy.offered.at.u2"));
    }

    void theOlderFlagCountsAsADeclineAtFirstLoad() {
        prefs().setBool("perf.economy.offered", true);
        _now = kStart + 123;
        strainedAtTheTop("u3");
        // The older flag has no time of its own, so the moment of this first load is stored as the
        // decline and the seven days run from there.
        QCOMPARE(prefs().intValue("perf.economy.offered.at.u3").value_or(0), kStart + 123);
        judge(strained(), 6);
        QVERIFY(test::passTimersDueWithin(300));  // the 150 ms offer window has ended
        QVERIFY(!ShellPerf::suggestEconomy());
        // Without a user the key carries no suffix.
        QCOMPARE(ShellPerf::offeredAtKey(std::nullopt), QString("perf.economy.offered.at"));
    }

    void economyBlocksTheOffer() {
        strainedAtTheTop();
        judge(strained(), 3);
        // Switched on while a window with three strained batches is open: neither that window nor
        // the six batches after it may lead to an offer.
        ShellPerf::setEconomy(true);
        judge(strained(), 6);
        QVERIFY(test::passTimersDueWithin(300));  // the 150 ms offer window has ended
        QVERIFY(!ShellPerf::suggestEconomy());
    }

    // Repaints of a shown window are timed and judged a second at a time.
    void repaintsOfAWindowAreTimed() {
        ShellPerf::start(QStringLiteral("u1"));
        QSignalSpy heard(&ShellPerf::notifier(), &ShellPerf::levelChanged);
        struct Slow final : QWidget {
            // 40 ms is twice the level 0 limit of 20 ms, so the timed frames are strained.
            void paintEvent(QPaintEvent*) override { QThread::msleep(40); }
        } window;
        window.resize(200, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(QTest::qWaitFor(
            [&] {
                // The condition is polled, and each poll asks for another repaint, so frames keep
                // coming until two strained batches in a row have raised the level.
                window.update();
                return ShellPerf::level() >= 1;
            },
            30'000));
    }
};

QUANDREL_TEST(TstShellPerf);
#include "tst_shell_perf.moc"
