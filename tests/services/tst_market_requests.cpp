// The market data operations: what each sends, the buy recommendations' query in its order,
// how answers read, the Lis-skins purchases read outside the runner, and the demo's answers.
#include <QFile>
#include <QtTest>
#include <cmath>
#include <limits>

#include "async_test.h"
#include "demo_answers.h"
#include "fake_server.h"
#include "operation_rows.h"
#include "rest_fixture.h"
#include "services/api_client.h"
#include "services/demo_server.h"
#include "services/demo_transport_slot.h"
#include "test_registry.h"
#include "test_values.h"

using namespace quandrel;
using namespace quandrel::test;

// Checks the market data calls against a fake local server and against the demo's stored answers.
// Most tests go through runMarket(), which turns an operation number into a client call and sums
// up the result as a string that a table can hold. The server's fallback decides the answer: the
// demo's for the request tests, a fixed body for the reading tests, a refusal or a dropped
// connection for the failures. The purchases call has its own tests because its failures have
// other types. The declaration here lets BuyFilters serve as a table column, and it has to stand
// outside any namespace.
Q_DECLARE_METATYPE(quandrel::ApiClient::BuyFilters)

namespace {

// Every GET gets the demo's answer for its path.
Reply marketDemoReply(const RecordedRequest& r) {
    // The demo answers are keyed by method and decoded path, such as "GET /items/board". The query
    // takes no part, so one stored answer serves every set of filters.
    const std::string key = "GET " + QUrl::fromPercentEncoding(r.path.toUtf8()).toStdString();
    const auto it = demoAnswers().find(key);
    // A path the demo does not know gets a 404 instead of an empty success, so a wrong path makes
    // the call itself fail and not just the later path comparison.
    if (r.method != "GET" || it == demoAnswers().end()) return Reply::json(Json{{"error", "not_found"}}, 404);
    return Reply::json(*it);
}

const QString kRedline = QStringLiteral("AK-47 | Redline (Field-Tested)");

// The gaps answer around one gap.
QByteArray gapsAnswer(const QByteArray& gap) { return "{\"thresholdPercent\":5,\"gaps\":[" + gap + "]}"; }

// A dash marks an absent text, so a missing label can be told from an empty one in the summary.
QString optText(const std::optional<QString>& v) { return v.value_or(QStringLiteral("-")); }

// Gives "101 mine Основной RUB/alexey/b1" for a named listing and "100 other -/-/-" for one
// without names. The five texts go into a single arg() call, which fills them in one pass, so a
// percent sign in a player's name is not taken for a place marker.
QString listingText(const MarketListingRow& r) {
    const QString whose = r.mine ? QStringLiteral("mine") : QStringLiteral("other");
    return QString("%1 %2 %3/%4/%5")
        .arg(QString::number(r.price), whose, optText(r.accountLabel), optText(r.personaName), optText(r.botUserId));
}

// The tables carry these values as int, which Qt Test can store without a metatype declaration. A
// new operation needs a value here, a case in runMarket() and a row in the request table.
enum MarketOp {
    buyDefault, board, copies, priceHistory, marketPrice, marketPriceExcluding, trends, steamPrice, steamArbitrage,
    priceWars, crossAccount, scorecard, lisBought,
};

// Runs one operation and sums up what it returned, for the tables to compare.
QCoro::Task<QString> runMarket(std::shared_ptr<ApiClient> c, int op, QString name = kRedline) {
    switch (MarketOp(op)) {
    // The value is dropped and an empty text returned. Success still means something, because an
    // answer that cannot be read throws before this point.
    case buyDefault: (void)co_await c->getBuyRecommendations(40); co_return "";
    case board: co_return QString::number((co_await c->getSkinBoard()).rows.size());
    // The answer comes back as plain JSON and is dumped whole, so the summary shows whatever the
    // client kept.
    case copies: co_return QString::fromUtf8(dumpJson(co_await c->getSkinCopies(name)));
    case priceHistory: {
        const PriceHistory h = co_await c->getPriceHistory(name, 30);
        co_return QString("%1 %2 %3").arg(h.snapshots().size()).arg(h.sales().size()).arg(h.ownPrices().size());
    }
    case marketPrice:
    case marketPriceExcluding: {
        // The plain variant passes an empty list, which leaves excludeAccountIds out of the query.
        // The other passes two ids, the second with a comma inside; decoded, they read
        // "acc-7f3a-usd,acc,2".
        const QStringList excluded = op == marketPrice ? QStringList()
                                                       : QStringList{QStringLiteral("acc-7f3a-usd"), QStringLiteral("acc,2")};
        const MarketPrice p = co_await c->getMarketPrice(QStringLiteral("acc-7f3a-main"), excluded, name);
        QStringList rows;
        for (const auto& l : p.listings) rows << listingText(l);
        // The count the server states and the number of own listings are shown separately, since
        // the client does not derive one from the other. The joined rows go in last because they
        // hold free text, and a later arg() would search that text for place markers. Example: "90
        // 7 USD 2 []".
        co_return QString("%1 %2 %3 %4 [%5]")
            .arg(p.lowestPrice ? QString::number(*p.lowestPrice) : QStringLiteral("none"))
            .arg(p.listingsCount)
            .arg(p.currency)
            .arg(p.serverListings.size())
            .arg(rows.join("; "));
    }
    case trends: {
        const MarketTrends t = co_await c->getMarketTrends();
        QStringList movers;
        // Gives "M RUB 100>107 7": the name, the currency, the old and new price, then the percent
        // change.
        for (const auto& m : t.movers)
            movers << QString("%1 %2 %3>%4 %5").arg(m.marketHashName, m.currency).arg(m.oldPrice).arg(m.newPrice).arg(m.percentChange);
        co_return QString("%1 [%2]").arg(t.trackedSkinsCount).arg(movers.join("; "));
    }
    case steamPrice: {
        const SteamMarketPrice s = co_await c->getSteamMarketPrice(name);
        // Price and time are shown independently, each with its own "none". The time is turned to
        // UTC first, so an answer with another offset gives the same text on any machine.
        co_return QString("%1 @ %2")
            .arg(s.price ? QString::number(*s.price) : QStringLiteral("none"),
                 s.fetchedAt ? s.fetchedAt->toUTC().toString(Qt::ISODate) : QStringLiteral("none"));
    }
    case steamArbitrage: co_return QString::fromUtf8(dumpJson(co_await c->getSteamArbitrage()));
    case priceWars: co_return QString::fromUtf8(dumpJson(co_await c->getPriceWars()));
    case crossAccount: {
        const CrossAccountArbitrage a = co_await c->getCrossAccountArbitrage();
        QStringList gaps;
        // The message goes in last, so the percent sign it may hold is not searched for place
        // markers by a later arg().
        for (const auto& g : a.gaps) gaps << QString("%1 %2 %3").arg(g.marketHashName).arg(g.gapPercent).arg(g.message);
        co_return QString("%1 [%2]").arg(a.thresholdPercent).arg(gaps.join("; "));
    }
    case scorecard: (void)co_await c->getVenueScorecard(); co_return "";
    case lisBought: {
        // The offset is given in seconds: 10800 is three hours east of UTC. The time 09:30:15.250
        // there has to leave as 06:30:15.250Z, which tests both the conversion and the
        // milliseconds.
        const QDateTime since(QDate(2026, 12, 15), QTime(9, 30, 15, 250), QTimeZone(10800));
        co_return (co_await c->lisPurchasesSince(since)).join(",");
    }
    }
    // Reached for a number outside the enum alone, since each case above returns. The text matches
    // no expected summary, so a wrong number shows up as a failed comparison.
    co_return "?";
}

}  // namespace

class TstMarketRequests final : public QObject {
    Q_OBJECT

    RestFixture _rest;
    FakeServer& server() { return *_rest.server; }
    std::shared_ptr<ApiClient> client() { return ApiClient::create(server().baseUrl(), "ru", QStringLiteral("t0k")); }

    // Sets one answer for whatever is asked next. An empty answer is sent as a reply without a
    // body, which is a different case from a body holding an empty object. The handler copies both
    // arguments, as it outlives this call.
    void answerWith(int status, const QByteArray& answer) {
        server().setFallback([answer, status](const RecordedRequest&) {
            return answer.isEmpty() ? Reply::empty(status) : Reply::raw(answer, status, "application/json");
        });
    }

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    // Runs before each data row, so the request count and last() speak of the current row.
    void init() { _rest.fresh(); }
    void cleanup() { _rest.done(); }

    // One row per operation: what goes on the wire. The answers are the demo's, so each demo
    // answer is proven to read as well.
    void operationsOnTheWire_data() {
        QTest::addColumn<int>("op");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        // The copies and the Steam price name the skin with marketHashName, while the price
        // history and the market price use hashName. The rows keep the two apart on purpose.
        const QString name = "marketHashName=" + kRedline;
        QTest::newRow("buy recommendations") << int(buyDefault) << "/items/buy-recommendations" << "sort=percent&limit=40";
        QTest::newRow("board") << int(board) << "/items/board" << "";
        QTest::newRow("copies") << int(copies) << "/items/board/copies" << name;
        QTest::newRow("price history") << int(priceHistory) << "/items/price-history"
                                       << "hashName=" + kRedline + "&days=30";
        QTest::newRow("market price") << int(marketPrice) << "/items/market-price"
                                      << "accountId=acc-7f3a-main&hashName=" + kRedline;
        QTest::newRow("market price, excluding")
            << int(marketPriceExcluding) << "/items/market-price"
            << "accountId=acc-7f3a-main&hashName=" + kRedline + "&excludeAccountIds=acc-7f3a-usd,acc,2";
        QTest::newRow("market trends") << int(trends) << "/items/market-trends" << "";
        // The caller passes no currency; the client adds RUB itself.
        QTest::newRow("steam market price") << int(steamPrice) << "/items/steam-market-price" << name + "&currency=RUB";
        QTest::newRow("steam arbitrage") << int(steamArbitrage) << "/items/steam-arbitrage" << "";
        QTest::newRow("price wars") << int(priceWars) << "/items/price-wars" << "";
        QTest::newRow("cross-account arbitrage") << int(crossAccount) << "/items/cross-account-arbitrage" << "";
        QTest::newRow("venue scorecard") << int(scorecard) << "/items/venue-scorecard" << "";
        QTest::newRow("lis purchases, since in UTC") << int(lisBought) << "/items/lis-purchases"
                                                     << "since=2026-12-15T06:30:15.250Z";
    }
    void operationsOnTheWire() {
        QFETCH(int, op);
        QFETCH(QString, path);
        QFETCH(QString, query);
        server().setFallback(marketDemoReply);
        const auto out = settle(runMarket(client(), op));
        // The failure is tested before its message is read, because a success has none and the
        // purchases call fails with types other than ApiException. Those show as "failed".
        QVERIFY2(out.ok(), out.failure<ApiException>() ? qPrintable(out.failure<ApiException>()->message()) : "failed");
        QTRY_COMPARE(server().requests().size(), size_t(1));
        const RecordedRequest& r = server().last();
        QCOMPARE(r.method, QByteArray("GET"));
        QCOMPARE(r.path, path);
        QCOMPARE(queryText(r.query), query);
        QVERIFY(!r.hasBody());
        // The token given to create() has to arrive on each of these requests, the purchases call
        // included, although that one is read differently.
        QCOMPARE(r.header("authorization").value_or(""), QByteArray("Bearer t0k"));
    }

    // The buy recommendations' query: each key in its place, only under its condition.
    void buyQuery_data() {
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<ApiClient::BuyFilters>("filters");
        QTest::addColumn<QString>("query");
        // Filters left at their defaults send nothing but the sort and the limit.
        QTest::newRow("defaults") << qint64(40) << ApiClient::BuyFilters() << "sort=percent&limit=40";
        // Each field is set, and the lists are given out of order, so the row shows both the place
        // of each key and the sorting inside the values. The limit sits in the middle: after
        // noSweep and before kinds.
        ApiClient::BuyFilters all;
        all.sort = "best,percent,weekly";
        // These filters are real numbers, so a whole value leaves with a decimal part: 150 is sent
        // as 150.0.
        all.minProfitPerCopy = 150;
        all.minUnitCost = 0.5;
        all.maxUnitCost = 2500;
        all.minSalesPerWeek = 3;
        all.minProfitPercent = 5;
        all.rarities = QStringList{"Covert", "Classified", "Mil-Spec"};
        all.venues = QStringList{"waxpeer", "avan", "lis-skins"};
        all.kinds = QStringList{"swap", "flip", "cycle"};
        // Blanks around the search and the collection are trimmed before sending, while those
        // inside stay: this leaves as "AK-47 | Redline".
        all.search = "  AK-47 | Redline ";
        all.collection = " The Phoenix Collection";
        all.onlyRising = all.excludeTracked = all.excludeSpiked = all.onlyPump = all.onlySwap = true;
        all.onlyFlip = all.onlyCycle = all.noSweep = all.onlyWatched = all.verify = true;
        QTest::newRow("every filter, in its order")
            << qint64(20) << all
            << "sort=best,percent,weekly&minProfitPerCopy=150.0&minUnitCost=0.5&maxUnitCost=2500.0&minSalesPerWeek=3.0"
               "&minProfitPercent=5.0&rarities=Classified,Covert,Mil-Spec&venues=avan,lis-skins,waxpeer&onlyRising=1"
               "&excludeTracked=1&excludeSpiked=1&onlyPump=1&onlySwap=1&onlyFlip=1&onlyCycle=1&noSweep=1&limit=20"
               "&kinds=cycle,flip,swap&search=AK-47 | Redline&onlyWatched=1&collection=The Phoenix Collection&verify=1";
        // Sort and the free texts treat emptiness differently. A cleared sort is still sent, as
        // "sort=", while a search or collection with nothing left after trimming loses its key.
        ApiClient::BuyFilters blank;
        blank.sort.clear();
        blank.search = "   ";
        blank.collection = "\t";
        QTest::newRow("empty sort kept, blank texts left out") << qint64(10) << blank << "sort=&limit=10";
        ApiClient::BuyFilters repeated;
        // Four entries become three: the second waxpeer is dropped, but Avan and avan are
        // different names. Capital letters have lower code units, so Avan comes first.
        repeated.venues = QStringList{"waxpeer", "avan", "waxpeer", "Avan"};
        QTest::newRow("a set sends each name once, by code unit")
            << qint64(5) << repeated << "sort=percent&venues=Avan,avan,waxpeer&limit=5";
        ApiClient::BuyFilters reals;
        reals.minProfitPerCopy = 0.1;
        // Very small values must not leave in exponent form: 1e-7 is sent as 0.0000001.
        reals.minUnitCost = 1e-7;
        reals.maxUnitCost = 1234567.25;
        // A negative bound is sent as it is; the client does no range check here.
        reals.minSalesPerWeek = -2;
        // NaN has no decimal form, so the whole key is left out and the request still goes.
        reals.minProfitPercent = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("reals in their shortest decimal form; no number left out")
            << qint64(40) << reals
            << "sort=percent&minProfitPerCopy=0.1&minUnitCost=0.0000001&maxUnitCost=1234567.25&minSalesPerWeek=-2.0&limit=40";
        ApiClient::BuyFilters odd;
        // These characters have a meaning of their own in a URL, so they arrive intact only if the
        // client escapes them inside the value.
        odd.search = "a&b=c#d+e%f";
        odd.collection = "Коллекция «Феникс»";
        QTest::newRow("texts stay inside their value")
            << qint64(1) << odd << "sort=percent&limit=1&search=a&b=c#d+e%f&collection=Коллекция «Феникс»";
    }
    void buyQuery() {
        QFETCH(qint64, limit);
        QFETCH(ApiClient::BuyFilters, filters);
        QFETCH(QString, query);
        server().setFallback(marketDemoReply);
        const auto out = settle(client()->getBuyRecommendations(limit, filters));
        QVERIFY(out.ok());
        const RecordedRequest& r = server().last();
        QCOMPARE(r.path, QStringLiteral("/items/buy-recommendations"));
        QCOMPARE(queryText(r.query), query);
        // The decoded text alone cannot prove the escaping: "search=a&b=c" looks the same when the
        // ampersand splits it into two keys. Asking for the value of search by its key settles it.
        if (query.contains("search=a&b")) QCOMPARE(r.queryValue("search").value_or(""), QStringLiteral("a&b=c#d+e%f"));
    }

    // summary "!unexpected": the unexpected-answer failure, no status.
    void answersRead_data() {
        QTest::addColumn<int>("op");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("summary");
        // Sales and own prices are optional, and the next row shows that null counts as absent.
        // Snapshots are required: without them the answer fails, even when sales are there.
        QTest::newRow("history without sales and own prices")
            << int(priceHistory)
            << QByteArray(R"({"snapshots":[{"price":1,"currency":"RUB","capturedAt":"2026-12-01T00:00:00Z"}]})") << "1 0 0";
        QTest::newRow("history with null lists") << int(priceHistory)
                                                 << QByteArray(R"({"snapshots":[],"sales":null,"ownPrices":null})") << "0 0 0";
        QTest::newRow("history without snapshots") << int(priceHistory) << QByteArray(R"({"sales":[]})") << "!unexpected";
        // One element that cannot be read fails the whole answer; the sale is not skipped.
        QTest::newRow("history, a sale at no time")
            << int(priceHistory) << QByteArray(R"({"snapshots":[],"sales":[{"soldAt":"вчера","priceMinor":1,"currency":"RUB"}]})")
            << "!unexpected";
        // A null lowest price is a valid answer, shown as "none". In the listings, the price and
        // the mine flag are enough; the level and the three names may be missing or null.
        QTest::newRow("listing without names, price unknown")
            << int(marketPrice)
            << QByteArray(R"({"lowestPrice":null,"listingsCount":0,"currency":"RUB","serverListings":[],)"
                          R"("listings":[{"price":100,"mine":false},{"price":101,"mine":true,"sellerSteamLevel":null,)"
                          R"("accountLabel":"Основной RUB","personaName":"alexey","botUserId":"b1"}]})")
            << "none 0 RUB 0 [100 other -/-/-; 101 mine Основной RUB/alexey/b1]";
        QTest::newRow("listing without mine")
            << int(marketPrice)
            << QByteArray(R"({"listingsCount":1,"currency":"RUB","serverListings":[],"listings":[{"price":100}]})")
            << "!unexpected";
        // The level does not appear in the summary, yet it is still read: an optional field may be
        // absent, but when present it must have the right form.
        QTest::newRow("seller level not whole")
            << int(marketPrice)
            << QByteArray(R"({"listingsCount":1,"currency":"RUB","serverListings":[],)"
                          R"("listings":[{"price":100,"mine":false,"sellerSteamLevel":2.5}]})")
            << "!unexpected";
        QTest::newRow("own listing without currency")
            << int(marketPrice)
            << QByteArray(R"({"listingsCount":1,"currency":"RUB","serverListings":[{"price":100}],"listings":[]})")
            << "!unexpected";
        // The server states seven listings and sends two of its own and none in the other list.
        // The stated seven is kept as it came, not recounted.
        QTest::newRow("own listings counted")
            << int(marketPrice)
            << QByteArray(R"({"lowestPrice":90,"listingsCount":7,"currency":"USD","serverListings":[)"
                          R"({"price":90,"currency":"USD"},{"price":95,"currency":"USD"}],"listings":[]})")
            << "90 7 USD 2 []";
        // An empty listings array is accepted above, but a missing one fails.
        QTest::newRow("market price without listings")
            << int(marketPrice) << QByteArray(R"({"listingsCount":0,"currency":"RUB","serverListings":[]})") << "!unexpected";
        QTest::newRow("movers, a whole percent")
            << int(trends)
            << QByteArray(R"({"trackedSkinsCount":12,"topMovers":[{"marketHashName":"M","currency":"RUB",)"
                          R"("oldPrice":100,"newPrice":107,"percentChange":7}]})")
            << "12 [M RUB 100>107 7]";
        // Prices of movers are whole numbers, so 100.5 is refused and not rounded.
        QTest::newRow("mover with a fractional price")
            << int(trends)
            << QByteArray(R"({"trackedSkinsCount":1,"topMovers":[{"marketHashName":"M","currency":"RUB",)"
                          R"("oldPrice":100.5,"newPrice":107,"percentChange":7}]})")
            << "!unexpected";
        QTest::newRow("movers without count") << int(trends) << QByteArray(R"({"topMovers":[]})") << "!unexpected";
        QTest::newRow("movers, an element that is no object")
            << int(trends) << QByteArray(R"({"trackedSkinsCount":1,"topMovers":[5]})") << "!unexpected";
        QTest::newRow("steam price null") << int(steamPrice) << QByteArray(R"({"price":null})") << "none @ none";
        QTest::newRow("steam price missing") << int(steamPrice) << QByteArray("{}") << "none @ none";
        // A null inner price already means that no price is known, so fetchedAt is not looked at:
        // even the 7, which is no time, does no harm. With a real price, as in the next row, the
        // time becomes required.
        QTest::newRow("steam price without its price")
            << int(steamPrice) << QByteArray(R"({"price":{"price":null,"fetchedAt":7}})") << "none @ none";
        QTest::newRow("steam price without fetchedAt") << int(steamPrice) << QByteArray(R"({"price":{"price":18.5}})")
                                                       << "!unexpected";
        QTest::newRow("steam price not an object") << int(steamPrice) << QByteArray(R"({"price":18.5})") << "!unexpected";
        // The answer's offset is honoured: 08:40 at +03:00 is 05:40 UTC.
        QTest::newRow("steam price, whole")
            << int(steamPrice) << QByteArray(R"({"price":{"price":1856,"fetchedAt":"2026-12-15T08:40:00+03:00"}})")
            << "1856 @ 2026-12-15T05:40:00Z";
        // The keys are out of alphabetical order and 1.0 has a decimal part, so sorting the keys
        // or rewriting the number would change the text.
        QTest::newRow("raw answer kept as it came")
            << int(steamArbitrage) << QByteArray(R"({"z":1,"a":[1.0,null],"m":{"k":"v"}})")
            << R"({"z":1,"a":[1.0,null],"m":{"k":"v"}})";
        QTest::newRow("raw answer must be an object") << int(priceWars) << QByteArray("[]") << "!unexpected";
        const QByteArray gap = R"({"marketHashName":"G","cheapestAccountLabel":"A","cheapestCurrency":"RUB",)"
                               R"("cheapestPriceMinor":100,"priciestAccountLabel":"B","priciestCurrency":"RUB",)"
                               R"("priciestPriceMinor":110,"gapPercent":10,"message":"Разница 10 %"})";
        QTest::newRow("gaps") << int(crossAccount) << gapsAnswer(gap)
                              << "5 [G 10 Разница 10 %]";
        QByteArray noLabel = gap;
        // The removed piece includes its trailing comma, so the rest stays valid JSON and the
        // failure comes from the missing field, not from a syntax error. The summary does not show
        // this label, but the answer must still have it.
        noLabel.replace(R"("priciestAccountLabel":"B",)", "");
        QTest::newRow("gap without a label it does not keep")
            << int(crossAccount) << gapsAnswer(noLabel) << "!unexpected";
        QTest::newRow("threshold not whole") << int(crossAccount) << QByteArray(R"({"thresholdPercent":5.5,"gaps":[]})")
                                             << "!unexpected";
        QTest::newRow("board not an object") << int(board) << QByteArray("[1]") << "!unexpected";
        // An empty answer here stands for a 204 reply, which is a success without a body. The
        // board needs an object, so this still counts as unexpected.
        QTest::newRow("board answered empty") << int(board) << QByteArray() << "!unexpected";
    }
    void answersRead() {
        QFETCH(int, op);
        QFETCH(QByteArray, answer);
        QFETCH(QString, summary);
        answerWith(answer.isEmpty() ? 204 : 200, answer);
        const auto out = settle(runMarket(client(), op));
        // Checked first, so that a call which did not finish is reported as such and not as a
        // missing failure.
        QVERIFY(out.done);
        if (summary == "!unexpected") {
            QVERIFY(out.failure<ApiException>());
            // The client was made for "ru", so the message is expected in Russian. The status is
            // absent although the server did reply; this is how a caller can tell an unreadable
            // answer from a refusal.
            QCOMPARE(out.failure<ApiException>()->message(), kUnexpectedRu);
            QVERIFY(!out.failure<ApiException>()->statusCode());
        } else {
            QVERIFY2(out.ok(), out.failure<ApiException>() ? qPrintable(out.failure<ApiException>()->message()) : "");
            QCOMPARE(*out.value, summary);
        }
    }

    // Refusals arrive as the failure type, with the server's code.
    void refusalsAreApiFailures() {
        server().setFallback([](const RecordedRequest&) {
            return Reply::json(Json{{"error", "market_api_error"}, {"message", "upstream 502"}}, 502);
        });
        // Which operation runs does not matter much here; the 502 with an error code in its body
        // is what is tested.
        const auto out = settle(runMarket(client(), marketPrice));
        QVERIFY(out.failure<ApiCodedException>());
        QCOMPARE(out.failure<ApiCodedException>()->errorCode(), QStringLiteral("market_api_error"));
        // The same failure answers to both types, so code that handles ApiException also receives
        // the coded refusals, with their status.
        QCOMPARE(out.failure<ApiException>()->statusCode(), std::optional<int>(502));
    }

    // Read outside the runner: failures are the HTTP client's own or a plain reading failure.
    // summary "!http N": an HttpFailure with status N (0: none); "!reading": a JsonReadError.
    void lisPurchasesRead_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("summary");
        // The second and third elements have no priceUsd and are still accepted: the name is what
        // is required. A bought twice stays listed twice.
        QTest::newRow("names in order, repeats kept")
            << 200
            << QByteArray(R"({"purchases":[{"marketHashName":"A","priceUsd":1.5},{"marketHashName":"B"},{"marketHashName":"A"}]})")
            << "A,B,A";
        // Here a missing list means nothing was bought, and so does null. A list that is present
        // but malformed is a failure, as the rows below show.
        QTest::newRow("none bought") << 200 << QByteArray("{}") << "";
        QTest::newRow("purchases null") << 200 << QByteArray(R"({"purchases":null})") << "";
        QTest::newRow("an element without a name")
            << 200 << QByteArray(R"({"purchases":[{"marketHashName":"A"},{"priceUsd":1}]})") << "!reading";
        QTest::newRow("a name that is no text") << 200 << QByteArray(R"({"purchases":[{"marketHashName":5}]})")
                                                << "!reading";
        QTest::newRow("an element that is no object") << 200 << QByteArray(R"({"purchases":["A"]})") << "!reading";
        QTest::newRow("purchases not a list") << 200 << QByteArray(R"({"purchases":"A"})") << "!reading";
        QTest::newRow("answer not an object") << 200 << QByteArray(R"(["A"])") << "!reading";
        // Even without a body the reply counts as an answer, so this is a reading failure and not
        // an HTTP one.
        QTest::newRow("answer empty") << 204 << QByteArray() << "!reading";
        // The error code in the body is not turned into a coded failure as it is for the other
        // operations; the HTTP status is what this table checks.
        QTest::newRow("server error") << 500 << QByteArray(R"({"error":"lis_unreachable","message":"Lis не ответил"})")
                                      << "!http 500";
        QTest::newRow("refused token") << 401 << QByteArray(R"({"error":"unauthorized"})") << "!http 401";
    }
    void lisPurchasesRead() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, summary);
        answerWith(status, answer);
        const auto out = settle(runMarket(client(), lisBought));
        QVERIFY(out.done);
        // Holds for the successes too. It matters to callers: a handler for ApiException alone
        // would miss each failure of this operation listed here.
        QVERIFY(!out.failure<ApiException>());
        if (summary.startsWith("!http")) {
            QVERIFY(out.failure<HttpFailure>());
            // The number after the blank is the expected status: "!http 500" gives 500. A failure
            // without a status would compare as 0.
            QCOMPARE(out.failure<HttpFailure>()->status().value_or(0), summary.section(' ', 1).toInt());
        } else if (summary == "!reading") {
            QVERIFY(out.failure<JsonReadError>());
        } else {
            QVERIFY(out.ok());
            QCOMPARE(*out.value, summary);
        }
    }
    void lisPurchasesWithoutAnswer() {
        // No reply at all: the failure has the same type as for a 500, but carries no status,
        // which is how the two cases are told apart.
        server().setFallback([](const RecordedRequest&) { return Reply::dropConnection(); });
        const auto out = settle(runMarket(client(), lisBought));
        QVERIFY(out.failure<HttpFailure>());
        QVERIFY(!out.failure<HttpFailure>()->status());
    }

    // Every GET reads its answer on a demo-mode client, and nothing reaches the network.
    void demoAnswersRead_data() {
        QTest::addColumn<TextCall>("call");
        QTest::addColumn<QString>("shown");
        // The bool is printed as a number, so "1" means the condition held. Where a row gives a
        // count instead, changing the demo data means changing that count here.
        QTest::newRow("buy recommendations")
            << OP_TEXT(c.getBuyRecommendations(40), QString::number(!v.recommendations.empty())) << "1";
        QTest::newRow("board") << OP_TEXT(c.getSkinBoard(), QString::number(v.rows.size() > 3)) << "1";
        QTest::newRow("copies") << OP_TEXT(c.getSkinCopies(QString::fromUtf8("AK-47 | Redline (Field-Tested)")),
                                           QString::number(v.at("copies").size()))
                                << "6";
        QTest::newRow("price history")
            << OP_TEXT(c.getPriceHistory(QString::fromUtf8("AK-47 | Redline (Field-Tested)"), 7),
                       QString::number(!v.snapshots().empty()))
            << "1";
        QTest::newRow("market price")
            << OP_TEXT(c.getMarketPrice("acc-7f3a-main", QStringList(), QString::fromUtf8("AK-47 | Redline (Field-Tested)")),
                       QString::number(v.listings.size()))
            << "5";
        QTest::newRow("market trends") << OP_TEXT(c.getMarketTrends(), QString::number(v.movers.size())) << "11";
        // A missing price would show as 0, so this row also proves that there is one: 289100
        // stands for a price of 2891.
        QTest::newRow("steam market price")
            << OP_TEXT(c.getSteamMarketPrice(QString::fromUtf8("AK-47 | Redline (Field-Tested)")),
                       QString::number(v.price.value_or(0) * 100))
            << "289100";
        QTest::newRow("steam arbitrage") << OP_TEXT(c.getSteamArbitrage(), QString::number(v.at("cycle").size())) << "2";
        QTest::newRow("price wars") << OP_TEXT(c.getPriceWars(), QString::number(v.at("wars").size())) << "2";
        QTest::newRow("cross-account arbitrage")
            << OP_TEXT(c.getCrossAccountArbitrage(), QString::number(v.gaps.size())) << "2";
        // The value is not looked at; the row passes if the answer can be read.
        QTest::newRow("venue scorecard") << OP_TEXT(c.getVenueScorecard(), QString()) << "";
        // The moment asked from is the present, and a purchase still comes back, so callers in the
        // demo should not expect an empty list for a recent time.
        QTest::newRow("lis purchases")
            << OP_TEXT(c.lisPurchasesSince(QDateTime::currentDateTimeUtc()), v.join(","))
            << "Glock-18 | Vogue (Field-Tested)";
    }
    void demoAnswersRead() {
        QFETCH(TextCall, call);
        QFETCH(QString, shown);
        auto demo = demoClient(server().baseUrl());
        const auto out = settle(call(*demo));
        // Fails with the reason in the text, and returns before the next line reads a value that
        // is not there.
        if (!out.ok()) QFAIL(qPrintable(failureSaid(out)));
        QCOMPARE(*out.value, shown);
        // The client was given the server's real address, so a call that slipped past the demo
        // would be counted here.
        QCOMPARE(int(server().requests().size()), 0);
    }
};

// The moc include has to follow the class, because the generated code needs its full definition.
QUANDREL_TEST(TstMarketRequests);
#include "tst_market_requests.moc"
