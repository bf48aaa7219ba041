// The shared read piece of panels and screens: the first show starts one read, the request asked
// last wins, a failure stays until a retry, a closed owner ends the read quietly, and a read
// through the trade cache honours its age.
#include <QtTest>
#include <QWidget>
#include <memory>
#include <stdexcept>

#include "async_test.h"
#include "objects/framework/trade_cache.h"
#include "platform/reading.h"
#include "scope_fixture.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

// An answer that lands when the test says so.
class ReadGate final : public QObject {
    Q_OBJECT
public:
    void open() { Q_EMIT opened(); }
Q_SIGNALS:
    void opened();
};

// Plain coroutine reads: each call counts and, unless told otherwise, waits for its gate.
struct ReadCalls {
    int count = 0;
    bool wait = true;
    bool fail = false;
    ReadGate gate;
    ReadSource<int> of(int value) {
        ReadSource<int> s;
        s.get = [this, value](bool) -> QCoro::Task<int> {
            ++count;
            const bool failing = fail;
            if (wait) co_await qCoro(&gate, &ReadGate::opened);
            if (failing) throw std::runtime_error("read failed");
            co_return value;
        };
        return s;
    }
};

// Reads that each wait for a gate of their own, in the order they are asked: the test opens
// them in any order to land the answers out of turn. The n-th read answers base + n.
struct GatedReads {
    int asked = 0;
    bool failing = false;
    ReadGate gates[3];
    ReadSource<int> from(int base) {
        ReadSource<int> s;
        s.get = [this, base](bool) -> QCoro::Task<int> {
            const int mine = asked++;
            const bool fails = failing;
            co_await qCoro(&gates[mine], &ReadGate::opened);
            if (fails) throw std::runtime_error("read failed");
            co_return base + mine;
        };
        return s;
    }
};

// A panel in miniature: the piece as a member, and what it was told to show.
class ReadOwner final : public QWidget {
public:
    explicit ReadOwner(ReadSource<int> source) : read(this, std::move(source)) {
        read.onShow = [this] { ++shows; };
        read.onSettled = [this] { ++settled; };
    }
    Reading<int> read;
    int shows = 0;
    int settled = 0;
};

}  // namespace

class TstReading final : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ScopeFixture> _scope;
    QDateTime _now = QDateTime(QDate(2026, 12, 30), QTime(12, 0), Qt::UTC);

    TradeCache& cache() { return _scope->scope->get<TradeCache>(); }

private Q_SLOTS:
    void init() {
        _scope = std::make_unique<test::ScopeFixture>();
        cache().now = [this] { return _now; };
    }
    void cleanup() { _scope.reset(); }

    void firstShowStartsOneRead_data() {
        QTest::addColumn<int>("shows");
        QTest::addColumn<bool>("landed");
        QTest::newRow("one show") << 1 << true;
        QTest::newRow("hidden and shown again") << 3 << true;
        QTest::newRow("shown again while reading") << 3 << false;
    }
    void firstShowStartsOneRead() {
        QFETCH(int, shows);
        QFETCH(bool, landed);
        ReadCalls calls;
        ReadOwner owner(calls.of(4));
        owner.read.startAtFirstShow();
        QCOMPARE(calls.count, 0);
        owner.show();
        QCOMPARE(calls.count, 1);
        QVERIFY(owner.read.busy());
        if (landed) {
            calls.gate.open();
            QTRY_COMPARE(owner.settled, 1);
        }
        for (int i = 1; i < shows; ++i) {
            owner.hide();
            owner.show();
        }
        QCOMPARE(calls.count, 1);
        if (!landed) calls.gate.open();
        QTRY_COMPARE(owner.settled, 1);
        QCOMPARE(owner.read.value(), std::optional<int>(4));
        QVERIFY(!owner.read.busy());
    }

    void startedAtOnceWhenShownAlready() {
        ReadCalls calls;
        calls.wait = false;
        ReadOwner owner(calls.of(2));
        owner.show();
        owner.read.startAtFirstShow();
        QCOMPARE(calls.count, 1);
        QCOMPARE(owner.read.value(), std::optional<int>(2));
    }

    // An owner whose first read is its own: the start it passes runs once at the first show (at
    // once when it stands shown already), and the piece starts no read of its own beside it.
    void anOwnStartRunsInsteadOfTheRead_data() {
        QTest::addColumn<bool>("shownBefore");
        QTest::newRow("shown later") << false;
        QTest::newRow("shown already") << true;
    }
    void anOwnStartRunsInsteadOfTheRead() {
        QFETCH(bool, shownBefore);
        ReadCalls calls;
        calls.wait = false;
        ReadOwner owner(calls.of(6));
        int started = 0;
        if (shownBefore) owner.show();
        owner.read.startAtFirstShow([&] { ++started; });
        QCOMPARE(started, shownBefore ? 1 : 0);
        owner.show();
        owner.hide();
        owner.show();
        QCOMPARE(started, 1);
        QCOMPARE(calls.count, 0);
        QVERIFY(!owner.read.value());
    }

    // Two choices read at once; whichever lands first, the one chosen last is shown.
    void lateAnswerOfAnEarlierChoiceIsDropped_data() {
        QTest::addColumn<bool>("earlierLandsFirst");
        QTest::addColumn<bool>("earlierFails");
        QTest::newRow("earlier answer lands last") << false << false;
        QTest::newRow("earlier answer lands first") << true << false;
        QTest::newRow("earlier failure lands last") << false << true;
    }
    void lateAnswerOfAnEarlierChoiceIsDropped() {
        QFETCH(bool, earlierLandsFirst);
        QFETCH(bool, earlierFails);
        ReadCalls earlier;
        earlier.fail = earlierFails;
        ReadCalls later;
        ReadOwner owner(earlier.of(1));
        auto first = test::start(owner.read.read(false));
        owner.read.choose(later.of(2));
        QCOMPARE(later.count, 1);
        if (earlierLandsFirst) {
            earlier.gate.open();
            QTRY_VERIFY(first->done);
            QVERIFY(!owner.read.value());
            QVERIFY(owner.read.busy());
            later.gate.open();
        } else {
            later.gate.open();
            QTRY_COMPARE(owner.read.value(), std::optional<int>(2));
            const int shows = owner.shows;
            earlier.gate.open();
            QTRY_VERIFY(first->done);
            QCOMPARE(owner.shows, shows);
        }
        QTRY_COMPARE(owner.settled, 2);
        QVERIFY(first->ok());
        QCOMPARE(owner.read.value(), std::optional<int>(2));
        QVERIFY(!owner.read.failed());
        QVERIFY(!owner.read.busy());
    }

    // A refresh asked while another read runs is the one that speaks, in either order of landing.
    void newestRefreshWins() {
        GatedReads reads;
        auto& gates = reads.gates;
        ReadOwner owner(reads.from(10));
        auto older = test::start(owner.read.read(false));
        auto newer = test::start(owner.read.read(true));
        gates[1].open();
        QTRY_VERIFY(newer->done);
        gates[0].open();
        QTRY_VERIFY(older->done);
        QCOMPARE(owner.read.value(), std::optional<int>(11));
    }

    // A read overtaken by a later read, or forgotten by drop(), is told as dropped and changes
    // nothing; the newest is told as landed only.
    void droppedReadsAreTold_data() {
        QTest::addColumn<bool>("byDrop");
        QTest::newRow("overtaken by a later read") << false;
        QTest::newRow("forgotten by drop") << true;
    }
    void droppedReadsAreTold() {
        QFETCH(bool, byDrop);
        GatedReads reads;
        auto& gates = reads.gates;
        ReadOwner owner(reads.from(20));
        owner.read.setValue(7);
        int dropped = 0;
        int landed = 0;
        owner.read.onDropped = [&] { ++dropped; };
        owner.read.onLanded = [&] { ++landed; };
        auto older = test::start(owner.read.read(false));
        if (byDrop) {
            owner.read.drop();
            QVERIFY(!owner.read.busy());
        } else {
            auto newer = test::start(owner.read.read(true));
            gates[1].open();
            QTRY_VERIFY(newer->done);
            QCOMPARE(landed, 1);
        }
        const std::optional<int> kept = owner.read.value();
        gates[0].open();
        QTRY_VERIFY(older->done);
        QCOMPARE(dropped, 1);
        QCOMPARE(landed, byDrop ? 0 : 1);
        QCOMPARE(owner.read.value(), kept);
        QCOMPARE(owner.read.value(), std::optional<int>(byDrop ? 7 : 21));
        QCOMPARE(owner.settled, byDrop ? 1 : 2);
    }

    void failureIsKeptAndARetryClearsIt() {
        ReadCalls calls;
        calls.wait = false;
        ReadOwner owner(calls.of(3));
        QVERIFY(test::settle(owner.read.read(false)).ok());
        calls.fail = true;
        calls.wait = true;
        auto failing = test::start(owner.read.read(true));
        calls.gate.open();
        QTRY_VERIFY(failing->done);
        QVERIFY(failing->ok());
        QVERIFY(owner.read.failed());
        // The last answer stays beside the failure.
        QCOMPARE(owner.read.value(), std::optional<int>(3));
        calls.fail = false;
        auto retry = test::start(owner.read.read(true));
        QVERIFY(!owner.read.failed());
        QVERIFY(owner.read.busy());
        calls.gate.open();
        QTRY_VERIFY(retry->done);
        QVERIFY(!owner.read.failed());
        QCOMPARE(calls.count, 3);
    }

    // Only an answer that is taken counts, and only it is told as an answer (before it is told as
    // landed): a failure, a dropped answer, the owner's own edit and a new source's kept answer
    // are not.
    void answersCountsTheAnswersTaken() {
        GatedReads reads;
        auto& gates = reads.gates;
        ReadOwner owner(reads.from(0));
        QString told;
        owner.read.onAnswer = [&] { told += QString::number(*owner.read.value()); };
        owner.read.onLanded = [&] { told += owner.read.failed() ? QStringLiteral("F") : QStringLiteral("L"); };
        QCOMPARE(owner.read.answers(), quint64(0));
        auto first = test::start(owner.read.read(false));
        gates[0].open();
        QTRY_VERIFY(first->done);
        QCOMPARE(owner.read.answers(), quint64(1));
        auto older = test::start(owner.read.read(true));
        reads.failing = true;
        auto newer = test::start(owner.read.read(true));
        gates[2].open();
        QTRY_VERIFY(newer->done);
        gates[1].open();
        QTRY_VERIFY(older->done);
        QVERIFY(owner.read.failed());
        // The owner's dismissal forgets the failure and keeps the answer.
        owner.read.clearFailure();
        QVERIFY(!owner.read.failed());
        QCOMPARE(owner.read.value(), std::optional<int>(0));
        owner.read.setValue(5);
        ReadSource<int> kept;
        kept.peek = [] { return std::optional<int>(8); };
        owner.read.setSource(std::move(kept));
        QCOMPARE(owner.read.answers(), quint64(1));
        QCOMPARE(told, QStringLiteral("0LF"));
    }

    // Every read asked counts as started, a dropped or failed one too; one without a source does not.
    void startedCountsTheReadsAsked() {
        GatedReads reads;
        auto& gates = reads.gates;
        Reading<int> none(nullptr);
        QVERIFY(test::settle(none.read(false)).ok());
        QCOMPARE(none.started(), quint64(0));
        ReadOwner owner(reads.from(0));
        QCOMPARE(owner.read.started(), quint64(0));
        auto older = test::start(owner.read.read(false));
        reads.failing = true;
        auto newer = test::start(owner.read.read(true));
        QCOMPARE(owner.read.started(), quint64(2));
        gates[0].open();
        gates[1].open();
        QTRY_VERIFY(older->done && newer->done);
        QVERIFY(owner.read.failed());
        QCOMPARE(owner.read.started(), quint64(2));
        QCOMPARE(owner.read.answers(), quint64(0));
    }

    // A new choice forgets the failure of the last one and shows its own kept answer.
    void aChoiceForgetsTheFailure() {
        ReadCalls calls;
        calls.wait = false;
        calls.fail = true;
        ReadOwner owner(calls.of(1));
        QVERIFY(test::settle(owner.read.read(false)).ok());
        QVERIFY(owner.read.failed());
        ReadSource<int> kept;
        kept.peek = [] { return std::optional<int>(8); };
        owner.read.setSource(std::move(kept));
        QVERIFY(!owner.read.failed());
        QCOMPARE(owner.read.value(), std::optional<int>(8));
    }

    void ownerClosedMidReadEndsQuietly_data() {
        QTest::addColumn<bool>("fails");
        QTest::newRow("answer after the close") << false;
        QTest::newRow("failure after the close") << true;
    }
    void ownerClosedMidReadEndsQuietly() {
        QFETCH(bool, fails);
        ReadCalls calls;
        calls.fail = fails;
        auto shows = std::make_shared<int>(0);
        auto* owner = new ReadOwner(calls.of(5));
        owner->read.onShow = [shows] { ++*shows; };
        owner->read.onSettled = [shows] { ++*shows; };
        auto reading = test::start(owner->read.read(false));
        const int before = *shows;
        delete owner;
        calls.gate.open();
        QTRY_VERIFY(reading->done);
        QVERIFY(reading->ok());
        QCOMPARE(*shows, before);
    }

    // Through the trade cache: a second owner within the age shows the answer at once and reads
    // nothing; past the age, or on a refresh, it reads again.
    void cacheAgeIsHonoured_data() {
        QTest::addColumn<int>("ageSeconds");
        QTest::addColumn<bool>("force");
        QTest::addColumn<int>("reads");
        QTest::newRow("within the age") << 29 << false << 1;
        QTest::newRow("at the age") << 30 << false << 2;
        QTest::newRow("a refresh within the age") << 1 << true << 2;
    }
    void cacheAgeIsHonoured() {
        QFETCH(int, ageSeconds);
        QFETCH(bool, force);
        QFETCH(int, reads);
        int count = 0;
        const auto source = [&] {
            std::function<QCoro::Task<int>(bool)> load = [&count](bool) -> QCoro::Task<int> { co_return ++count * 100; };
            return cache().source<int>(QStringLiteral("reading-test"), std::move(load), std::chrono::seconds(30));
        };
        ReadOwner first(source());
        QVERIFY(!first.read.value());
        QVERIFY(test::settle(first.read.read(false)).ok());
        QCOMPARE(first.read.value(), std::optional<int>(100));
        _now = _now.addSecs(ageSeconds);
        ReadOwner second(source());
        QCOMPARE(second.read.value(), std::optional<int>(100));
        QVERIFY(test::settle(second.read.read(force)).ok());
        QCOMPARE(count, reads);
        QCOMPARE(second.read.value(), std::optional<int>(reads * 100));
    }
};

QUANDREL_TEST(TstReading);
#include "tst_reading.moc"
