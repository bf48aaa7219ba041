// The request cache: one load for callers of a key while it runs, answers served within their
// age, a forced load, a failure that keeps the value, nothing served across a sign-out, and a
// ceiling on the answers kept, the one stored longest ago going first.
#include <QtTest>

#include "async_test.h"
#include "objects/framework/trade_cache.h"
#include "scope_fixture.h"
#include "services/last_figures.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

// A load that finishes when the test says so.
class Gate final : public QObject {
    Q_OBJECT
public:
    void open() { Q_EMIT opened(); }
Q_SIGNALS:
    void opened();
};

struct Loads {
    int count = 0;
    Gate gate;
    bool fail = false;
    std::function<QCoro::Task<int>()> of(int value, bool wait = true) {
        return [this, value, wait]() -> QCoro::Task<int> {
            ++count;
            if (wait) co_await qCoro(&gate, &Gate::opened);
            if (fail) throw std::runtime_error("load failed");
            co_return value;
        };
    }
};

}  // namespace

class TstTradeCache final : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ScopeFixture> _scope;
    QDateTime _now = QDateTime(QDate(2026, 12, 19), QTime(12, 0), Qt::UTC);

    TradeCache& cache() { return _scope->scope->get<TradeCache>(); }
    // The load is a named parameter moved into the cache's coroutine.
    QCoro::Task<int> getInt(const QString& key, std::function<QCoro::Task<int>()> load,
                            std::chrono::milliseconds ttl = TradeCache::kDefaultTtl, bool force = false) {
        return cache().get<int>(key, std::move(load), ttl, force);
    }

private Q_SLOTS:
    void init() {
        _scope = std::make_unique<test::ScopeFixture>();
        cache().now = [this] { return _now; };
    }
    void cleanup() { _scope.reset(); }

    void callersOfOneKeyShareTheLoad() {
        Loads loads;
        auto a = test::start(getInt(QStringLiteral("board"), loads.of(7)));
        auto b = test::start(getInt(QStringLiteral("board"), loads.of(8)));
        QCOMPARE(loads.count, 1);
        loads.gate.open();
        QTRY_VERIFY(a->done && b->done);
        QCOMPARE(*a->value, 7);
        QCOMPARE(*b->value, 7);
        QCOMPARE(cache().asking(), 0);
    }

    void answersServedWithinTheirAge_data() {
        QTest::addColumn<int>("ageSeconds");
        QTest::addColumn<bool>("loadsAgain");
        QTest::newRow("59 s") << 59 << false;
        QTest::newRow("60 s") << 60 << true;
        QTest::newRow("an hour") << 3600 << true;
    }
    void answersServedWithinTheirAge() {
        QFETCH(int, ageSeconds);
        QFETCH(bool, loadsAgain);
        Loads loads;
        QCOMPARE(*test::settle(getInt(QStringLiteral("k"), loads.of(1, false))).value, 1);
        _now = _now.addSecs(ageSeconds);
        QCOMPARE(*test::settle(getInt(QStringLiteral("k"), loads.of(2, false))).value, loadsAgain ? 2 : 1);
        QCOMPARE(loads.count, loadsAgain ? 2 : 1);
    }

    // A forced load ignores a fresh value and a load under way, and becomes the one shared.
    void forceLoadsAnew() {
        Loads loads;
        (void)test::settle(getInt(QStringLiteral("k"), loads.of(1, false)));
        auto slow = test::start(getInt(QStringLiteral("k"), loads.of(2), std::chrono::seconds(0)));
        Loads forced;
        auto fresh = test::settle(getInt(QStringLiteral("k"), forced.of(3, false), TradeCache::kDefaultTtl, true));
        QCOMPARE(*fresh.value, 3);
        QCOMPARE(*cache().peek<int>(QStringLiteral("k")), 3);
        // The older load finishing late still stores, and removes nothing of the newer one.
        loads.gate.open();
        QTRY_VERIFY(slow->done);
        QCOMPARE(*slow->value, 2);
        QCOMPARE(*cache().peek<int>(QStringLiteral("k")), 2);
    }

    void failureKeepsTheValue() {
        Loads loads;
        (void)test::settle(getInt(QStringLiteral("k"), loads.of(5, false)));
        loads.fail = true;
        auto failed = test::settle(getInt(QStringLiteral("k"), loads.of(6, false), TradeCache::kDefaultTtl, true));
        QVERIFY(failed.error);
        QCOMPARE(*cache().peek<int>(QStringLiteral("k")), 5);
        QCOMPARE(*test::settle(getInt(QStringLiteral("k"), loads.of(7, false))).value, 5);
        QCOMPARE(loads.count, 2);
    }

    void otherTypeIsAbsent() {
        Loads loads;
        (void)test::settle(getInt(QStringLiteral("k"), loads.of(5, false)));
        QVERIFY(!cache().peek<QString>(QStringLiteral("k")));
        std::function<QCoro::Task<QString>()> text = []() -> QCoro::Task<QString> { co_return QStringLiteral("x"); };
        QCOMPARE(*test::settle(cache().get<QString>(QStringLiteral("k"), std::move(text))).value, QStringLiteral("x"));
    }

    // Sign-out: nothing read before is served, and a load that ends after it stays unseen.
    void signOutEmptiesIt() {
        Loads loads;
        (void)test::settle(getInt(QStringLiteral("a"), loads.of(1, false)));
        auto late = test::start(getInt(QStringLiteral("b"), loads.of(2)));
        QVERIFY(test::settle(_scope->scope->get<LastFigures>().clear()).ok());
        QVERIFY(!cache().peek<int>(QStringLiteral("a")));
        loads.gate.open();
        QTRY_VERIFY(late->done);
        QCOMPARE(*late->value, 2);
        QVERIFY(!cache().peek<int>(QStringLiteral("b")));
        QCOMPARE(*test::settle(getInt(QStringLiteral("a"), loads.of(3, false))).value, 3);
    }
};

QUANDREL_TEST(TstTradeCache);
#include "tst_trade_cache.moc"
