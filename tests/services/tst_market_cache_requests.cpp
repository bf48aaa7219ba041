// The operations behind the skin caches and the venue pages: what each sends, how its answer
// reads, which malformed answers fail, and how the demo answers them.
#include <QFile>
#include <cmath>
#include <QtTest>

#include "async_test.h"
#include "fake_server.h"
#include "operation_rows.h"
#include "rest_fixture.h"
#include "services/api_client.h"
#include "services/demo_server.h"
#include "services/demo_transport_slot.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Checks the skin cache and venue page calls against a fake local server, from the request that
// leaves to the value that comes back. Table rows carry a call as a function, which the test body
// runs on a fresh client and waits for with settle(). One table compares the recorded request;
// another feeds a fixed answer and compares a text summary of the value, or expects a failure. The
// last test swaps the network for the demo transport and requires that the server saw nothing. The
// helpers below flatten maps into one line so that a row can state its whole result as a string.
const QString kRedlineName = QStringLiteral("AK-47 | Redline (Field-Tested)");
const QString kAsiimovName = QStringLiteral("AWP | Asiimov (Field-Tested)");

QString iconsShown(const QMap<QString, std::optional<QString>>& icons) {
    QStringList parts;
    for (auto it = icons.cbegin(); it != icons.cend(); ++it) parts << it.key() + "=" + orNone(it.value());
    return parts.join("; ");
}

// Shows the dollar price alone; fetchedAt and any converted figure are left out, so a row on this
// text proves nothing about them. A price of 4.25 reads "a=4.25".
QString pricesShown(const QMap<QString, std::optional<ExternalPrice>>& prices) {
    QStringList parts;
    for (auto it = prices.cbegin(); it != prices.cend(); ++it)
        parts << it.key() + "=" + (it.value() ? QString::number(it.value()->priceUsd()) : QStringLiteral("<none>"));
    return parts.join("; ");
}

// Two levels, two separators: a comma between the links of one name, a semicolon between names. A
// name with no links still shows, as "a=", which keeps it apart from a name that is absent.
QString linksShown(const QMap<QString, QMap<QString, QString>>& links) {
    QStringList parts;
    for (auto it = links.cbegin(); it != links.cend(); ++it) {
        QStringList kinds;
        for (auto k = it->cbegin(); k != it->cend(); ++k) kinds << k.key() + ":" + k.value();
        parts << it.key() + "=" + kinds.join(",");
    }
    return parts.join("; ");
}

// Fixed values, with a time that has milliseconds and is stated in UTC, so two calls give equal
// observations. The request table relies on this: it calls once to send and once more for the
// expected body.
VenueRateObservation sampleObservation() {
    VenueRateObservation o;
    o.venue = QStringLiteral("waxpeer");
    o.pageUrl = QStringLiteral("https://waxpeer.com/item/ak-47-redline");
    o.marketHashName = kRedlineName;
    o.title = QStringLiteral("AK-47 | Redline");
    o.shownMinors = {185600, 190000};
    o.at = QDateTime(QDate(2026, 12, 15), QTime(9, 30, 15, 250), Qt::UTC);
    return o;
}

}  // namespace

class TstMarketCacheRequests final : public QObject {
    Q_OBJECT

    RestFixture _rest;
    FakeServer& server() { return *_rest.server; }
    // Each call makes a new client for the current server's address. In the tests the temporary
    // pointer lives until the end of the full expression, so the client outlasts the settle()
    // around it; storing the task first and settling it in a second statement would let go of the
    // client too early.
    std::shared_ptr<ApiClient> client() { return ApiClient::create(server().baseUrl(), "ru", QStringLiteral("t0k")); }

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    // Qt Test runs this before each data row, not once per table. The rows depend on it, since
    // each expects exactly one recorded request.
    void init() { _rest.fresh(); }
    void cleanup() { _rest.done(); }

    // What goes on the wire: method, path, query and body.
    void requestsAsSent_data() {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("icons: names joined with a comma")
            << OP_CALL(c.getIcons({kRedlineName, kAsiimovName})) << QByteArray("GET") << "/items/icons"
            << "hashNames=" + kRedlineName + "," + kAsiimovName << QByteArray();
        // Without a currency the key is absent from the body, not sent as null or as an empty
        // text.
        QTest::newRow("external prices: no currency unless given")
            << OP_CALL(c.getExternalPrices({kRedlineName})) << QByteArray("POST") << "/items/external-prices"
            << "" << dumpJson(Json{{"hashNames", Json::array({kRedlineName.toStdString()})}});
        QTest::newRow("external prices: the currency after the names")
            << OP_CALL(c.getExternalPrices({kRedlineName}, QStringLiteral("USD"))) << QByteArray("POST")
            << "/items/external-prices" << ""
            << dumpJson(Json{{"hashNames", Json::array({kRedlineName.toStdString()})}, {"currency", "USD"}});
        // The list goes under "names" here, while external prices use "hashNames"; the two bodies
        // are not interchangeable.
        QTest::newRow("venue links") << OP_CALL(c.getVenueLinks({kAsiimovName})) << QByteArray("POST")
                                     << "/items/venue-links" << ""
                                     << dumpJson(Json{{"names", Json::array({kAsiimovName.toStdString()})}});
        // The expected body comes from the same toJson() the observation offers, so this row
        // proves that the client adds and drops nothing. It does not pin down the field names or
        // the time format.
        QTest::newRow("rate observation: the observation unchanged")
            << OP_CALL(c.postVenueRateObservation(sampleObservation())) << QByteArray("POST")
            << "/items/venue-rate-observations" << "" << dumpJson(sampleObservation().toJson());
        QTest::newRow("venue partners") << OP_CALL(c.getVenuePartners()) << QByteArray("GET")
                                        << "/public/venue-partners" << "" << QByteArray();
    }
    void requestsAsSent() {
        QFETCH(Call, call);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QString, query);
        QFETCH(QByteArray, body);
        // An empty object is not a readable answer for some of these calls, such as the icons, so
        // they fail after sending. That is why the outcome is discarded and the request alone is
        // judged.
        server().setFallback([](const RecordedRequest&) { return Reply::json(Json::object()); });
        (void)settle(call(*client()));
        QTRY_COMPARE(int(server().requests().size()), 1);
        const RecordedRequest& r = server().last();
        QCOMPARE(r.method, method);
        QCOMPARE(r.path, path);
        QCOMPARE(queryText(r.query), query);
        // An empty expected body means that none may be sent at all. Otherwise the sent body is
        // parsed and dumped again before the comparison, so its spacing does not count.
        if (body.isEmpty()) QVERIFY(!r.hasBody());
        else QCOMPARE(dumpJson(r.json()), body);
    }

    // How each answer reads; a malformed one is the unexpected-answer failure.
    void answersRead_data() {
        QTest::addColumn<TextCall>("call");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("shown");  // "fails" for the unexpected-answer failure
        // In these rows c is the client and v the value returned; the second argument turns v into
        // the text to compare. It is not reached when the reading fails.
        const TextCall icons = OP_TEXT(c.getIcons({kRedlineName}), iconsShown(v));
        const TextCall prices = OP_TEXT(c.getExternalPrices({kRedlineName}), pricesShown(v));
        const TextCall links = OP_TEXT(c.getVenueLinks({kRedlineName}), linksShown(v));
        const TextCall accepted = OP_TEXT(c.postVenueRateObservation(sampleObservation()), v ? "true" : "false");
        QTest::newRow("icon: address and null") << icons << QByteArray("{\"icons\":{\"a\":\"https://i.example/a.png\",\"b\":null}}")
                                                << "a=https://i.example/a.png; b=<none>";
        QTest::newRow("icon: a number fails") << icons << QByteArray("{\"icons\":{\"a\":5}}") << "fails";
        // The wrapping key is required: an answer without "icons" fails and is not taken for an
        // empty map.
        QTest::newRow("icon: no icons fails") << icons << QByteArray("{\"prices\":{}}") << "fails";
        QTest::newRow("price: a null price stays none")
            << prices << QByteArray("{\"prices\":{\"a\":{\"priceUsd\":4.25,\"fetchedAt\":\"2026-12-15T09:00:00Z\"},\"b\":null}}")
            << "a=4.25; b=<none>";
        QTest::newRow("price: a text in place of a price fails") << prices << QByteArray("{\"prices\":{\"a\":\"4.25\"}}")
                                                                  << "fails";
        QTest::newRow("links: kinds by name")
            << links << QByteArray("{\"links\":{\"a\":{\"lis\":\"https://lis-skins.com/x\",\"steam\":\"https://steamcommunity.com/y\"}}}")
            << "a=lis:https://lis-skins.com/x,steam:https://steamcommunity.com/y";
        QTest::newRow("links: a name without an object fails") << links << QByteArray("{\"links\":{\"a\":\"x\"}}") << "fails";
        QTest::newRow("links: a link that is no text fails") << links << QByteArray("{\"links\":{\"a\":{\"lis\":1}}}")
                                                             << "fails";
        QTest::newRow("links: no links fails") << links << QByteArray("{}") << "fails";
        QTest::newRow("accepted: true") << accepted << QByteArray("{\"accepted\":true}") << "true";
        // This answer is read leniently, unlike the maps above: anything but a JSON true counts as
        // not accepted, and the call still succeeds.
        QTest::newRow("accepted: missing") << accepted << QByteArray("{}") << "false";
        QTest::newRow("accepted: a text is not true") << accepted << QByteArray("{\"accepted\":\"true\"}") << "false";
    }
    void answersRead() {
        QFETCH(TextCall, call);
        QFETCH(QByteArray, answer);
        QFETCH(QString, shown);
        // The answer is captured by value, so the handler owns its bytes for as long as the server
        // keeps it.
        server().setFallback([answer](const RecordedRequest&) { return Reply::raw(answer, 200, "application/json"); });
        const auto out = settle(call(*client()));
        QVERIFY(out.done);
        if (shown == "fails") {
            QVERIFY(out.failure<ApiException>().has_value());
        } else {
            QVERIFY(out.ok());
            QCOMPARE(*out.value, shown);
        }
    }

    // In the demo the caches' reads are answered from the file, their POSTs that only read from
    // the boards (Lis-skins' figure the skin board shows, else the buy board's Lis-skins offer;
    // the link of that offer, none for a skin Lis-skins does not offer); nothing reaches the network.
    void demoAnswers() {
        QFile file(QString::fromUtf8(QUANDREL_TEST_DATA_DIR) + "/assets/demo/demo.json");
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The order matters: the client takes up the demo transport when it is created, so the
        // slot is filled before create() and emptied right after it. The client goes on answering
        // from the demo, while clients made later are not affected.
        DemoTransportSlot::install(DemoServer::fromJson(parseJson(file.readAll())));
        auto demo = ApiClient::create(server().baseUrl(), "ru", QStringLiteral("demo"));
        DemoTransportSlot::clear();

        const auto icons = settle(demo->getIcons({kRedlineName}));
        QVERIFY(icons.ok());
        QVERIFY(icons.value->contains(kRedlineName));
        const auto partners = settle(demo->getVenuePartners());
        QVERIFY(partners.ok());
        QVERIFY(partners.value->at("partners").is_object());

        const QString printstream = QStringLiteral("Desert Eagle | Printstream (Field-Tested)");
        const QString neonRider = QStringLiteral("MAC-10 | Neon Rider (Field-Tested)");
        // Four names, one of them unknown to the demo. The size check below shows that the unknown
        // name keeps an entry; without it, a missing key would look the same as an entry without a
        // price.
        const auto prices = settle(demo->getExternalPrices({printstream, kRedlineName, neonRider, "nothing of ours"}, QStringLiteral("RUB")));
        QVERIFY(prices.ok());
        QCOMPARE(prices.value->size(), 4);
        // Minor units of the currency asked for: 266600 is 2666.00 roubles.
        QCOMPARE(prices.value->value(printstream)->convertedMinor(), std::optional<qint64>(266600));
        QCOMPARE(prices.value->value(kRedlineName)->convertedMinor(), std::optional<qint64>(194250));
        QCOMPARE(prices.value->value(neonRider)->convertedMinor(), std::optional<qint64>(19357));
        // Dollars at one rate: the figures' ratio holds.
        QVERIFY(std::fabs(prices.value->value(printstream)->priceUsd() / prices.value->value(kRedlineName)->priceUsd() - 266600.0 / 194250.0) < 0.001);
        QVERIFY(!prices.value->value("nothing of ours").has_value());
        const auto links = settle(demo->getVenueLinks({printstream, kRedlineName}));
        QVERIFY(links.ok());
        QCOMPARE(links.value->value(printstream).value(QStringLiteral("lis")),
                 QStringLiteral("https://lis-skins.com/market/csgo/desert-eagle-printstream-field-tested"));
        // value() returns an empty map for a missing key too, so contains() has to come first to
        // prove that the name was answered, with no links.
        QVERIFY(links.value->contains(kRedlineName));
        QVERIFY(links.value->value(kRedlineName).isEmpty());
        QCOMPARE(int(server().requests().size()), 0);
    }
};

// A Q_OBJECT class defined in a .cpp needs its moc output included after the class, or its
// meta-object is not built.
QUANDREL_TEST(TstMarketCacheRequests);
#include "tst_market_cache_requests.moc"
