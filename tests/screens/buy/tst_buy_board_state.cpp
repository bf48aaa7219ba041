#include <QtTest>

#include "async_test.h"
#include "fake_server.h"
#include "platform/preferences.h"
#include "screens/buy/buy_board_state.h"
#include "screens/buy/buy_deal_kinds.h"
#include "screens/server_scope_fixture.h"
#include "shell/words/intent_query.h"
#include "shell/words/section_presets.h"
#include "sign_in.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

namespace buyStateTest {

const QString kRecsPath = QStringLiteral("/items/buy-recommendations");

Json recsAnswer(std::initializer_list<const char*> names) {
    Json rows = Json::array();
    for (const char* n : names)
        rows.push_back({{"marketHashName", n}, {"currency", "RUB"}, {"unitCostMinor", 10000}, {"netProfitMinor", 900},
                        {"salesPerWeek", 5}, {"salesSampleCount", 5}, {"risingDemand", false}, {"marketPriceUsd", 1.0}});
    return {{"recommendations", rows}, {"matched", int(names.size())}, {"candidatesSwept", 0}, {"totalCraftDatasetSize", 0}};
}

QString queryText(const RecordedRequest& r) {
    QStringList parts;
    for (const auto& [k, v] : r.query) parts << k + QLatin1Char('=') + v;
    return parts.join(QLatin1Char('&'));
}

}  // namespace buyStateTest

using namespace buyStateTest;

class TstBuyBoardState final : public QObject, ServerScope {
    Q_OBJECT

    bool _shown = true;

    std::unique_ptr<BuyBoardState> board() {
        return std::make_unique<BuyBoardState>(_f->context(), [this] { return _shown; });
    }
    // The last request for the recommendations (the venue partners may come after it).
    const RecordedRequest& lastRecs() const {
        const auto& all = _server->requests();
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (it->path == kRecsPath) return *it;
        static const RecordedRequest none;
        return none;
    }
    // Whether any request for the recommendations carried the value (loads that overlap may
    // reach the server in either order).
    bool askedWith(const QString& key, const QString& value) const {
        for (const auto& r : _server->requests())
            if (r.path == kRecsPath && r.queryValue(key) == value) return true;
        return false;
    }
    int recsAsked() const { return _server->count("GET", kRecsPath); }
    // Starts the board and waits for its first load to end.
    std::unique_ptr<BuyBoardState> started() {
        auto b = board();
        QSignalSpy ended(b.get(), &BuyBoardState::loadEnded);
        b->start();
        if (ended.isEmpty()) ended.wait();
        return b;
    }

private Q_SLOTS:
    void initTestCase() { prepareServerOnce(); }
    void init() {
        openServerScope();
        signInAs(QStringLiteral("u1"));
        _shown = true;
        // The minute's tick never comes on its own in a test, however slow the machine.
        BuyBoardState::setIntervalsForTests(BuyBoardState::Intervals{86'400'000, 20, 20});
        _server->answerJson("GET", kRecsPath, recsAnswer({"AK-47 | Redline (Field-Tested)"}));
        _server->answerJson("GET", "/items/forecast-score", {{"scored", 0}, {"pumpShown", true}});
        _server->answerJson("GET", "/items/venue-scorecard", {{"enabled", false}});
    }
    void cleanup() {
        BuyBoardState::setIntervalsForTests(std::nullopt);
        closeServerScope();
    }

    // What goes out for each state of the controls, keys in their order.
    void querySentForState_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("fresh") << "fresh" << "sort=best&excludeSpiked=1&limit=150&kinds=arbitrage,cycle,sweep";
        QTest::newRow("best + pump") << "pump" << "sort=best&excludeSpiked=1&onlyPump=1&noSweep=1&limit=150";
        QTest::newRow("best + six kinds") << "six" << "sort=best&excludeSpiked=1&limit=150";
        QTest::newRow("percent + weekly") << "percent+weekly" << "sort=percent,weekly&excludeSpiked=1&limit=150";
        QTest::newRow("numbers, sets, texts")
            << "numbers"
            << "sort=best&minProfitPerCopy=5.0&minUnitCost=1.5&maxUnitCost=1500.0&minSalesPerWeek=3.0"
               "&minProfitPercent=12.5&rarities=covert&venues=avan,waxpeer&onlyRising=1&excludeTracked=1"
               "&excludeSpiked=1&noSweep=1&limit=150&kinds=arbitrage,cycle&search=ak fire&onlyWatched=1&collection=Dust 2";
        QTest::newRow("no number past reason") << "bad numbers" << "sort=best&limit=150&kinds=arbitrage,cycle,sweep";
    }
    void querySentForState() {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        auto b = board();
        b->change([&](BuyBoardFields& f) {
            if (name == "pump") f.kinds = {"pump"};
            if (name == "six")
                for (const DealKind& k : dealKinds()) f.kinds.insert(k.id);
            if (name == "percent+weekly") f.sorts = {"percent", "weekly"};
            if (name == "numbers") {
                f.minPerCopy = 5;
                f.minPrice = 1.5;
                f.maxPrice = 1500;
                f.minSales = 3;
                f.minPercent = 12.5;
                f.rarities = {SkinRarity::covert};
                f.venues = {"waxpeer", "avan"};
                f.onlyRising = f.excludeTracked = f.onlyWatched = true;
                f.kinds = {"arbitrage", "cycle"};
                f.search = "ak fire";
                f.collection = " Dust 2 ";
            }
        });
        if (name == "bad numbers") {
            b->change([](BuyBoardFields& f) { f.excludeSpiked = false; });
            for (const char* t : {"1e999", "nan", "1e16", "abc", "1,,5"}) b->typeNumber(&BuyBoardFields::minPriceText, t);
            QVERIFY(!b->fields().minPrice);
        }
        QVERIFY(settle(b->load()).ok());
        QCOMPARE(queryText(lastRecs()), expected);
    }

    // A number typed filters here at once and reaches the server only after the pause; letters
    // set nothing; the search restored within its pause sends nothing.
    void typingWaitsForAPause() {
        auto b = started();
        const int before = recsAsked();
        b->typeNumber(&BuyBoardFields::minPriceText, QStringLiteral("1,5"));
        QCOMPARE(b->fields().minPrice, std::optional<double>(1.5));
        QVERIFY(b->numberDebouncePending());
        QCOMPARE(recsAsked(), before);
        QTRY_COMPARE(recsAsked(), before + 1);
        QCOMPARE(lastRecs().queryValue("minUnitCost"), std::optional<QString>("1.5"));
        QCOMPARE(BuyBoardState::Intervals{}.numberMs, 600);
        QCOMPARE(BuyBoardState::Intervals{}.searchMs, 320);

        b->typeSearch(QStringLiteral("ak"));
        b->typeSearch(QString());
        QVERIFY(b->searchDebouncePending());
        QTRY_VERIFY(!b->searchDebouncePending());
        QCOMPARE(recsAsked(), before + 1);
        b->typeSearch(QStringLiteral("  ak  "));
        QTRY_COMPARE(recsAsked(), before + 2);
        QCOMPARE(b->fields().search, QString("ak"));
    }

    // "best" stands alone, the others combine, the last one stays; a kind tapped under another
    // sort comes in with "best" and is remembered; the last kind stays.
    void sortsAndKinds() {
        auto b = started();
        b->tapSort("best", false);
        QCOMPARE(b->fields().sorts, QSet<QString>{"best"});
        b->tapSort("percent", true);
        QCOMPARE(b->fields().sorts, QSet<QString>{"percent"});
        b->tapSort("weekly", true);
        QCOMPARE(b->fields().sorts, (QSet<QString>{"percent", "weekly"}));
        b->tapSort("weekly", false);
        b->tapSort("percent", false);
        QCOMPARE(b->fields().sorts, QSet<QString>{"percent"});
        b->tapKind("flip", false);
        QCOMPARE(b->fields().sorts, QSet<QString>{"best"});
        QVERIFY(b->fields().kinds.contains("flip"));
        QCOMPARE(holder<Preferences>().stringList(kDealKindsKey),
                 std::optional<QStringList>(QStringList{"arbitrage", "sweep", "cycle", "flip"}));
        b->setKinds({"flip"});
        b->tapKind("flip", false);
        QCOMPARE(b->fields().kinds, QSet<QString>{"flip"});
        b->tapSort("best", true);
        QCOMPARE(b->fields().sorts, QSet<QString>{"best"});
    }

    // Remembered venues and kinds come back, unknown ones dropped; a preset taken at start keeps
    // them from coming back.
    void rememberedChoices_data() {
        QTest::addColumn<bool>("withPreset");
        QTest::newRow("restored") << false;
        QTest::newRow("preset first") << true;
    }
    void rememberedChoices() {
        QFETCH(bool, withPreset);
        holder<Preferences>().setStringList("arbitrage.venues", {"waxpeer", "moon", "avan"});
        holder<Preferences>().setStringList(kDealKindsKey, {"flip", "bogus"});
        if (withPreset) {
            DealQuery q;
            q.minPrice = 1500;
            q.minPercent = 12.5;
            q.venues = {"moon"};
            q.label = "ножи";
            holder<ArbitragePreset>().set(q);
        }
        auto b = started();
        if (withPreset) {
            QVERIFY(b->fields().venues.isEmpty());
            QCOMPARE(b->fields().kinds, BuyBoardFields::initialKinds());
            QCOMPARE(b->fields().minPriceText, QString("1500"));
            QCOMPARE(b->fields().minPercentText, QString("12.5"));
            QVERIFY(b->fields().filtersOpen);
            QVERIFY(b->fields().hasAsk());
            QVERIFY(!holder<ArbitragePreset>().value());
            QCOMPARE(lastRecs().queryValue("minUnitCost"), std::optional<QString>("1500.0"));
        } else {
            QCOMPARE(b->fields().venues, (QSet<QString>{"waxpeer", "avan"}));
            QCOMPARE(b->fields().kinds, QSet<QString>{"flip"});
            QCOMPARE(lastRecs().queryValue("onlyFlip"), std::optional<QString>("1"));
        }
    }

    // A preset left while the board lives applies at once and reloads; a preset without venues
    // keeps the venue choice.
    void presetWhileShown() {
        auto b = started();
        b->setVenues({"tradeit"});
        QTRY_VERIFY(askedWith("venues", "tradeit"));
        const int before = recsAsked();
        DealQuery q;
        q.words = {"ak", "fire"};
        q.sort = "cheap";
        q.kind = "knife";
        holder<ArbitragePreset>().set(q);
        QCOMPARE(b->fields().search, QString("ak fire"));
        QCOMPARE(b->fields().askOrder, std::optional<QString>("cheap"));
        QCOMPARE(b->fields().sorts, QSet<QString>{"percent"});
        QCOMPARE(b->fields().limit, 500);
        QCOMPARE(b->fields().venues, QSet<QString>{"tradeit"});
        QTRY_COMPARE(recsAsked(), before + 1);
        QCOMPARE(lastRecs().queryValue("limit"), std::optional<QString>("500"));
        // dropping an ask without a collection filters here only
        b->dropAsk();
        QVERIFY(!b->fields().hasAsk());
        QCOMPARE(recsAsked(), before + 1);
    }

    // Two loads whose answers come back in reverse: the second one's answer stays.
    void newestLoadWins() {
        auto b = started();
        _server->answerSequence("GET", kRecsPath,
                                {[] {
                                     Reply r = Reply::json(recsAnswer({"Old"}));
                                     r.heldAs = "first";
                                     return r;
                                 }(),
                                 Reply::json(recsAnswer({"New"}))});
        auto first = start(b->load());
        QTRY_COMPARE(_server->heldCount("first"), 1);
        QVERIFY(settle(b->load()).ok());
        QCOMPARE(b->fields().result->recommendations.front().marketHashName, QString("New"));
        _server->release("first");
        QTRY_VERIFY(first->done);
        QCOMPARE(b->fields().result->recommendations.front().marketHashName, QString("New"));
    }

    // A failure before any answer is the board's failure; a later one keeps the rows and is told
    // in the status; the next answer clears both.
    void failuresBeforeAndAfterAnAnswer() {
        _server->answerJson("GET", kRecsPath, {{"message", "нет"}}, 500);
        auto b = started();
        QVERIFY(b->fields().error);
        QVERIFY(!b->fields().result);
        _server->answerJson("GET", kRecsPath, recsAnswer({"A"}));
        QVERIFY(settle(b->load()).ok());
        QVERIFY(!b->fields().error);
        _server->answerJson("GET", kRecsPath, {{"message", "нет"}}, 500);
        QVERIFY(settle(b->load()).ok());
        QVERIFY(b->fields().refreshError);
        QCOMPARE(b->fields().result->recommendations.size(), 1);
        _server->answerJson("GET", kRecsPath, recsAnswer({"A"}));
        QVERIFY(settle(b->load()).ok());
        QVERIFY(!b->fields().refreshError && !b->fields().error);
    }

    // Remembered pump with a forecast that hides pump: the initial kinds and a new load, the
    // remembered choice left as it was.
    void forecastWithoutPumpDropsIt() {
        _server->answerJson("GET", "/items/forecast-score", {{"scored", 0}, {"pumpShown", false}});
        holder<Preferences>().setStringList(kDealKindsKey, {"pump"});
        auto b = board();
        b->start();
        QTRY_VERIFY(b->fields().forecast.has_value());
        QTRY_COMPARE(b->fields().kinds, BuyBoardFields::initialKinds());
        QTRY_VERIFY(askedWith("kinds", "arbitrage,cycle,sweep"));
        QCOMPARE(holder<Preferences>().stringList(kDealKindsKey), std::optional<QStringList>(QStringList{"pump"}));
    }

    // The minute's tick loads only while the board can be seen; the timer runs from the start.
    void tickOnlyWhileShown() {
        auto b = started();
        QVERIFY(b->refreshTimerRunning());
        QCOMPARE(BuyBoardState::Intervals{}.refreshMs, 60'000);
        const int before = recsAsked();
        _shown = false;
        b->refreshTick();
        _shown = true;
        QSignalSpy ended(b.get(), &BuyBoardState::loadEnded);
        b->refreshTick();
        QVERIFY(ended.wait());
        QCOMPARE(recsAsked(), before + 1);
    }

    // Clearing keeps the search and the remembered kinds, sends one request and forgets the venues.
    void clearingKeepsSearch() {
        auto b = started();
        const int asked = recsAsked();
        b->setKinds({"flip"});
        b->setVenues({"avan"});
        b->typeSearch("ak");
        QTRY_COMPARE(b->fields().search, QString("ak"));
        QTRY_VERIFY(askedWith("search", "ak"));
        // The kinds' and the venues' loads may reach the server after the search's.
        QTRY_COMPARE(recsAsked(), asked + 3);
        const int before = recsAsked();
        b->clearFilters();
        QTRY_COMPARE(recsAsked(), before + 1);
        QCOMPARE(b->fields().search, QString("ak"));
        QCOMPARE(b->fields().activeFilters(), 0);
        QCOMPARE(holder<Preferences>().stringList(kDealKindsKey), std::optional<QStringList>(QStringList{"flip"}));
        QCOMPARE(holder<Preferences>().stringList("arbitrage.venues"), std::optional<QStringList>(QStringList{}));
    }
};

QUANDREL_TEST(TstBuyBoardState);
#include "tst_buy_board_state.moc"
