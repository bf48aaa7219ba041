/*
 * Checks the buy queue from recommendation to storage: how an item gets its count and break-even
 * cost, how a run moves through the open items, and what is kept for each user. The conversion and
 * break-even tests work on plain values; the others make their own ScopeFixture and reach the
 * controller through queue(). Tests of stored queues write the preference string first and then
 * switch to its user, because the sign-in is what makes the queue come from storage.
 */
#include <QtTest>

#include "models/buy_queue.h"
#include "models/buy_recommendation.h"
#include "platform/preferences.h"
#include "scope_fixture.h"
#include "state/auth_controller.h"
#include "state/buy_queue_controller.h"
#include "sign_in.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

// Cost and profit are fixed, so items differ by name and status unless a test sets more.
BuyQueueItem item(const QString& name, const QString& status = QStringLiteral("todo")) {
    BuyQueueItem i;
    i.name = name;
    i.cost = 10000;
    i.profit = 1500;
    i.status = status;
    return i;
}

void signIn(const QString& id) { test::signInAs(id); }

// Ask again after a sign-in instead of keeping the reference, as the queue belongs to the user.
// The run test can hold on to it because nobody signs in or out there.
BuyQueueController& queue() { return holder<BuyQueueHolder>().controller(); }

}  // namespace

class TstBuyQueue final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fromRecommendation_data() {
        QTest::addColumn<std::optional<qint64>>("suggested");
        QTest::addColumn<double>("worth");
        QTest::addColumn<std::optional<qint64>>("band");
        QTest::addColumn<std::optional<qint64>>("atPrice");
        QTest::addColumn<qint64>("count");
        using N = std::optional<qint64>;
        // A positive suggestion is taken before the worth: 3 stands against 7.0.
        QTest::newRow("suggested wins") << N(3) << 7.0 << N() << N() << qint64(3);
        // A suggestion of 0 counts as none, and the worth is cut to a whole number, 2.7 to 2.
        QTest::newRow("suggested 0: worth cut down") << N(0) << 2.7 << N() << N() << qint64(2);
        // 0.4 would cut down to 0, but the count does not go below 1.
        QTest::newRow("worth below one") << N() << 0.4 << N() << N() << qint64(1);
        QTest::newRow("band caps") << N(5) << 0.0 << N(1) << N() << qint64(1);
        // A band of 0 lifts the cap and still counts as present, so the 2 offers at the price are
        // not consulted and all 5 stay. In the next row the band is missing, and the same 2 does
        // cap the count.
        QTest::newRow("band 0 means no cap, price offers unread") << N(5) << 0.0 << N(0) << N(2) << qint64(5);
        QTest::newRow("offers at price cap when no band") << N(5) << 0.0 << N() << N(2) << qint64(2);
        QTest::newRow("cap above count") << N(2) << 0.0 << N(9) << N() << qint64(2);
    }
    void fromRecommendation() {
        QFETCH(std::optional<qint64>, suggested);
        QFETCH(double, worth);
        QFETCH(std::optional<qint64>, band);
        QFETCH(std::optional<qint64>, atPrice);
        QFETCH(qint64, count);
        BuyRecommendation rec;
        rec.marketHashName = QStringLiteral("AK-47 | Redline (Field-Tested)");
        rec.currency = QStringLiteral("RUB");
        rec.unitCostMinor = 120000;
        rec.netProfitMinor = 15000;
        rec.suggestedCopies = suggested;
        rec.copiesWorthBuying = worth;
        rec.offersWithinBand = band;
        rec.copiesAtPrice = atPrice;
        rec.buyVenueUrl = QStringLiteral("https://lis-skins.com/market/csgo/ak-47-redline-field-tested/");
        const auto made = BuyQueueItem::fromRecommendation(rec);
        // QVERIFY leaves the test on failure, so the dereferences below run only with an item in
        // hand.
        QVERIFY(made);
        QCOMPARE(made->count, count);
        QCOMPARE(made->status, QStringLiteral("todo"));
        QCOMPARE(made->buyUrl, rec.buyVenueUrl);
        // With no expected sale on the item, its break-even cost rests on cost and profit, the
        // first rule in the breakEven table.
        QVERIFY(!made->expectedSale);
    }

    void recommendationWithoutMoneyGivesNoItem() {
        BuyRecommendation rec;
        rec.marketHashName = QStringLiteral("AWP | Asiimov (Field-Tested)");
        rec.currency = QStringLiteral("RUB");
        rec.unitCostMinor = 100;
        QVERIFY(!BuyQueueItem::fromRecommendation(rec));  // no net profit
        rec.netProfitMinor = 10;
        rec.currency.reset();
        QVERIFY(!BuyQueueItem::fromRecommendation(rec));
        // The currency is put back before the cost is taken away, so one field is missing at a
        // time and each refusal has a single cause.
        rec.currency = QStringLiteral("RUB");
        rec.unitCostMinor.reset();
        QVERIFY(!BuyQueueItem::fromRecommendation(rec));
    }

    void breakEven_data() {
        QTest::addColumn<qint64>("cost");
        QTest::addColumn<qint64>("profit");
        QTest::addColumn<std::optional<qint64>>("sale");
        QTest::addColumn<std::optional<double>>("multiplier");
        QTest::addColumn<std::optional<qint64>>("breakEven");
        using N = std::optional<qint64>;
        using R = std::optional<double>;
        // Without a sale the profit is cut by the fee and added to the cost: 1000 becomes 990, and
        // 5000 + 990 = 5990.
        QTest::newRow("profit over the fee divisor") << qint64(5000) << qint64(1000) << N() << R() << N(5990);
        // A loss is not reduced by the fee: 5000 - 100 = 4900, where the divided loss of 99 would
        // give 4901.
        QTest::newRow("loss comes off whole") << qint64(5000) << qint64(-100) << N() << R() << N(4900);
        // With a sale and a multiplier, cost and profit play no part. The sale of 10000 comes down
        // to 9025, and 9025 / 1.0101 = 8934.76, rounded to 8935.
        QTest::newRow("card 9025 at 1.0101") << qint64(0) << qint64(0) << N(10000) << R(1.0101) << N(8935);
        // Rounding is to the nearest whole: 1 / 1.0101 = 0.99 gives 1, where cutting down would
        // give 0.
        QTest::newRow("card 1") << qint64(0) << qint64(0) << N(2) << R(1.0101) << N(1);
        // A sale of 0 is still a sale, so the answer is 0 and not the cost of 7.
        QTest::newRow("sale of 0") << qint64(7) << qint64(0) << N(0) << R(1.0101) << N(0);
        QTest::newRow("multiplier 0 falls back to profit") << qint64(5000) << qint64(1000) << N(10000) << R(0.0)
                                                           << N(5990);
        // Dividing by 1e-300 gives a number far beyond 64 bits, so the result falls back to 5000 +
        // 990.
        QTest::newRow("tiny multiplier: the cost and profit rule") << qint64(5000) << qint64(1000) << N(10000)
                                                                   << R(1e-300) << N(5990);
        // The cost and profit rule has nothing further to fall back on: a sum that does not fit
        // gives no value instead of wrapping round. The next row checks the same at the lower end.
        QTest::newRow("past 64 bits") << std::numeric_limits<qint64>::max() << qint64(1000) << N() << R() << N();
        QTest::newRow("loss past 64 bits") << std::numeric_limits<qint64>::min() << qint64(-1) << N() << R() << N();
    }
    void breakEven() {
        QFETCH(qint64, cost);
        QFETCH(qint64, profit);
        QFETCH(std::optional<qint64>, sale);
        QFETCH(std::optional<double>, multiplier);
        QFETCH(std::optional<qint64>, breakEven);
        BuyQueueItem i = item(QStringLiteral("x"));
        i.cost = cost;
        i.profit = profit;
        i.expectedSale = sale;
        i.buyMultiplier = multiplier;
        QCOMPARE(i.breakEvenCostMinor(), breakEven);
    }

    void runMarksInOrder() {
        test::ScopeFixture f;
        auto& q = queue();
        q.toggle(item(QStringLiteral("A")));
        q.toggle(item(QStringLiteral("B")));
        q.start();
        QVERIFY(q.state().running);
        // Marks A, the first open item, which makes B the current one and leaves one item done.
        q.markBought();
        QCOMPARE(q.state().current()->name, QStringLiteral("B"));
        QCOMPARE(q.state().done(), 1);
        q.skip();  // the last open item ends the run
        QVERIFY(!q.state().running);
        QCOMPARE(q.state().items[1].status, QStringLiteral("skipped"));
        const auto since = q.state().since;
        QVERIFY(since);
        q.skip();  // nothing open: nothing changes, not even the time
        QCOMPARE(q.state().since, since);

        // A and B are both closed by now, so C gives markBought below an open item to act on.
        q.toggle(item(QStringLiteral("C")));
        q.stop();
        q.markBought();  // while not running: still not running, the time moves
        QVERIFY(!q.state().running);
        // Not a strict comparison, because the clock may read the same for two steps this close
        // together.
        QVERIFY(q.state().since >= since);
        q.clear();
        QVERIFY(q.state().items.empty());
        QVERIFY(!q.state().since);
    }

    void toggleRemovesEveryItemOfTheName() {
        test::ScopeFixture f;
        BuyQueueState twice;
        twice.items = {item(QStringLiteral("A")), item(QStringLiteral("B")), item(QStringLiteral("A"), QStringLiteral("bought"))};
        signIn(QStringLiteral("u1"));
        // Written while u1 is signed in, so the queue in memory does not have it yet. Going to u2
        // and back makes it load.
        holder<Preferences>().setString(QStringLiteral("buy_queue_v1.u1"), QString::fromUtf8(dumpJson(twice.toJson())));
        signIn(QStringLiteral("u2"));
        signIn(QStringLiteral("u1"));
        QCOMPARE(queue().state(), twice);
        queue().toggle(item(QStringLiteral("A")));
        QCOMPARE(queue().state().items.size(), size_t(1));
        QCOMPARE(queue().state().items[0].name, QStringLiteral("B"));
    }

    void storedPerUser() {
        test::ScopeFixture f;
        auto& prefs = holder<Preferences>();
        prefs.setString(QStringLiteral("buy_queue_v1"), QStringLiteral("{\"items\":[{\"n\":\"old\",\"cost\":1,\"p\":1}]}"));
        (void)queue();
        signIn(QStringLiteral("u1"));
        QVERIFY(!prefs.contains(QStringLiteral("buy_queue_v1")));  // the old shared copy is dropped unread
        QVERIFY(queue().state().items.empty());
        // The optional fields are filled in so that the comparison after the return to u1 covers
        // them as well.
        BuyQueueItem rich = item(QStringLiteral("M4A4 | Howl (Minimal Wear)"));
        rich.buyUrl = QStringLiteral("https://waxpeer.com/m4a4-howl");
        rich.expectedSale = 2500000;
        rich.buyMultiplier = 1.0101;
        queue().toggle(rich);
        queue().start();

        signIn(QStringLiteral("u2"));
        QVERIFY(queue().state().items.empty());
        queue().toggle(item(QStringLiteral("other")));
        signIn(QStringLiteral("u1"));
        QCOMPARE(queue().state().items, std::vector<BuyQueueItem>{rich});
        QVERIFY(queue().state().running);

        // Signed out: in memory only.
        holder<AuthController>().setState(AuthState{});
        queue().toggle(item(QStringLiteral("memory")));
        // The two keys are those of u1 and u2. The shared one was dropped, and the item added
        // while signed out wrote none.
        QCOMPARE(prefs.keys().filter(QStringLiteral("buy_queue_v1")).size(), 2);
    }

    void storedForms_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("items");  // -1: unreadable, the queue stays empty
        // Fractions are cut towards zero, 10.9 to 10 and -3.7 to -3; rounding down would give -4.
        QTest::newRow("defaults") << R"({"items":[{"n":"A","cost":10.9,"p":-3.7}]})" << 1;
        QTest::newRow("not json") << "{" << -1;
        QTest::newRow("no items list") << R"({"running":true})" << -1;
        QTest::newRow("item without name") << R"({"items":[{"cost":1,"p":1}]})" << -1;
        QTest::newRow("cost as text") << R"({"items":[{"n":"A","cost":"1","p":1}]})" << -1;
        QTest::newRow("item not an object") << R"({"items":[1]})" << -1;
        // A bad time costs only the time: the queue still loads and running stays true. A bad
        // item, by contrast, rejects the whole record.
        QTest::newRow("since not a time") << R"({"items":[],"since":"soon","running":true})" << 0;
    }
    void storedForms() {
        QFETCH(QString, stored);
        QFETCH(int, items);
        test::ScopeFixture f;
        signIn(QStringLiteral("u1"));
        // The text must be in place before u9 signs in, as that is when it is read.
        holder<Preferences>().setString(QStringLiteral("buy_queue_v1.u9"), stored);
        signIn(QStringLiteral("u9"));
        const BuyQueueState& s = queue().state();
        if (items < 0) {
            // The whole state is compared, so the running flag in the row without an items list
            // must not come through either.
            QCOMPARE(s, BuyQueueState{});
            return;
        }
        QCOMPARE(int(s.items.size()), items);
        if (items == 1) {
            QCOMPARE(s.items[0].currency, QStringLiteral("RUB"));
            QCOMPARE(s.items[0].count, qint64(1));
            QCOMPARE(s.items[0].status, QStringLiteral("todo"));
            QCOMPARE(s.items[0].cost, qint64(10));
            QCOMPARE(s.items[0].profit, qint64(-3));
        } else {
            QVERIFY(!s.since);
            QVERIFY(s.running);
        }
    }
};

QUANDREL_TEST(TstBuyQueue);
#include "tst_buy_queue.moc"
