/*
 * Checks how price labels from a marketplace page turn into whole kopecks, how a link is matched
 * to a venue, and how the two combine into one observation. The table-driven slots take their rows
 * from the _data slot of the same name, which Qt Test runs first. The last two slots pass built
 * page results to observationFromPage, so a broken label or link rule shows up there as well as in
 * its own table. The slots share no fixture.
 */
#include <QtTest>

#include "services/rouble_prices.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

// Labels stay an array even when the list is empty, and h1 and title are written in any case, so a
// test that needs a missing key has to erase it afterwards.
Json pageResult(const QString& href, const QStringList& labels, const QString& h1 = {}, const QString& title = {}) {
    Json o = Json::object();
    o["href"] = fromQString(href);
    o["h1"] = fromQString(h1);
    o["title"] = fromQString(title);
    o["labels"] = Json::array();
    for (const QString& label : labels) o["labels"].push_back(fromQString(label));
    return o;
}

// The page result as the script hands it over: its JSON text.
Json asScriptText(const Json& value) { return Json(value.dump()); }

// Carries the /ru/ language prefix, so each test built on it also relies on that prefix being
// accepted before /market/csgo/.
const QString kLisItem = QStringLiteral("https://lis-skins.com/ru/market/csgo/ak-47-redline-field-tested/");
const QString kWaxpeerItem = QStringLiteral("https://waxpeer.com/ak-47-redline-field-tested");

}  // namespace

class TstRoublePrices final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void prices_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QList<qint64>>("prices");
        // Expected values are kopecks: 1234 * 100 + 56 = 123456.
        QTest::newRow("groups and kopecks") << "1 234,56 ₽" << QList<qint64>{123456};
        QTest::newRow("narrow no-break group") << "1\u202F234,56 ₽" << QList<qint64>{123456};
        QTest::newRow("sign before") << "₽ 99" << QList<qint64>{9900};
        // Three digits after a single mark make a group, so this is 1234 roubles, while the one
        // digit in 12,5 below makes 12 roubles 50 kopecks.
        QTest::newRow("point as group separator") << "1.234 руб." << QList<qint64>{123400};
        QTest::newRow("one decimal") << "12,5 RUB" << QList<qint64>{1250};
        // The 7 stands between two signs and is reported for both, once as "₽ 7" and once as "7
        // ₽". The parser keeps the repeat; merging equal prices is left to the observation.
        QTest::newRow("sign between two numbers") << "5 ₽ 7 ₽" << QList<qint64>{500, 700, 700};
        QTest::newRow("zero") << "0 ₽" << QList<qint64>{};
        QTest::newRow("two groups") << "1,234,567 ₽" << QList<qint64>{123456700};
        QTest::newRow("no rouble sign") << "12.345" << QList<qint64>{};
        // Twenty nines exceed the qint64 maximum of about 9.2e18 even before the step to kopecks.
        // The label must give no price, not a wrapped number.
        QTest::newRow("too large for minor units") << "99999999999999999999 ₽" << QList<qint64>{};
    }
    void prices() {
        QFETCH(QString, label);
        QFETCH(QList<qint64>, prices);
        const auto found = parseRoublePrices(label);
        // Copied into a QList because QCOMPARE wants the same type on both sides. Order and
        // repeats count.
        QCOMPARE(QList<qint64>(found.begin(), found.end()), prices);
    }

    void numberToMinor_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<qint64>("minor");  // 0: none
        QTest::newRow("whole") << "250" << qint64(25000);
        QTest::newRow("blanks removed") << "1 000" << qint64(100000);
        QTest::newRow("comma decimal") << "3,07" << qint64(307);
        QTest::newRow("three after the mark is a group") << "2,500" << qint64(250000);
        QTest::newRow("empty") << "" << qint64(0);
        QTest::newRow("letters") << "12a" << qint64(0);
        QTest::newRow("just a mark") << "," << qint64(0);
    }
    void numberToMinor() {
        QFETCH(QString, number);
        QFETCH(qint64, minor);
        const auto value = roubleNumberToMinor(number);
        // Zero can stand for "no value" only because no row expects a real amount of 0.
        if (minor == 0) QVERIFY(!value);
        else QCOMPARE(value, std::optional<qint64>(minor));
    }

    void pages_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("venue");  // empty: not a rate page
        QTest::newRow("lis-skins item") << "https://lis-skins.com/market/csgo/awp-asiimov/" << "lis-skins";
        QTest::newRow("lis-skins item, language prefix") << kLisItem << "lis-skins";
        QTest::newRow("lis-skins second domain, subdomain") << "https://www.LIS-SKINS.ru/market/csgo/awp-asiimov"
                                                            << "lis-skins";
        // Same path as an item page up to the last segment, so it is the item name after
        // /market/csgo/ that makes a page count.
        QTest::newRow("lis-skins list") << "https://lis-skins.com/market/csgo/" << "";
        QTest::newRow("lis-skins over http") << "http://lis-skins.com/market/csgo/awp-asiimov/" << "";
        QTest::newRow("waxpeer") << kWaxpeerItem << "waxpeer";
        QTest::newRow("avan subdomain") << "https://ru.avan.market/item/1" << "avan";
        // The host ends in "waxpeer.com", so a plain suffix test would let it in. A subdomain has
        // to be set off by a dot, as in ru.avan.market.
        QTest::newRow("look-alike host") << "https://fakewaxpeer.com/x" << "";
    }
    void pages() {
        QFETCH(QString, link);
        QFETCH(QString, venue);
        const auto found = rateVenueOfPage(QUrl(link));
        if (venue.isEmpty()) QVERIFY(!found);
        else QCOMPARE(found, std::optional<QString>(venue));
        QVERIFY(!rateVenueOfPage(std::nullopt));
    }

    void observationFromScriptText() {
        // UTC keeps the expected text independent of the machine's time zone, and 42 ms checks the
        // padding to .042Z.
        const QDateTime at(QDate(2026, 12, 16), QTime(9, 30, 5, 42), Qt::UTC);
        // The first two labels both give 123456 and are merged, the third has no price, and the
        // last gives 9900, which leaves [123456,9900].
        const Json result = pageResult(kWaxpeerItem, {QStringLiteral("1 234,56 ₽"), QStringLiteral("Итого 1 234,56 ₽"),
                                                      QStringLiteral("Скидка"), QStringLiteral("99 руб")},
                                       QStringLiteral("AK-47 | Redline (Field-Tested)"), QStringLiteral("Waxpeer"));
        const auto observation = observationFromPage(asScriptText(result), at);
        QVERIFY(observation);
        // Comparing the dumped text pins down the key order too. The heading becomes
        // marketHashName, the title goes into names.
        QCOMPARE(QString::fromStdString(observation->toJson().dump()),
                 QStringLiteral("{\"venue\":\"waxpeer\",\"currency\":\"RUB\",\"pageUrl\":\"%1\","
                                "\"marketHashName\":\"AK-47 | Redline (Field-Tested)\",\"names\":[\"Waxpeer\"],"
                                "\"shownMinors\":[123456,9900],\"at\":\"2026-12-16T09:30:05.042Z\"}")
                     .arg(kWaxpeerItem));
    }

    void observationEdges() {
        QStringList hundred;
        for (int i = 1; i <= 100; ++i) hundred << QStringLiteral("%1 ₽").arg(i);
        const auto capped = observationFromPage(pageResult(kLisItem, hundred));
        QVERIFY(capped);
        QCOMPARE(capped->shownMinors.size(), size_t(kMostShownPrices));
        // The first prices are kept: the labels run from 1 ₽ upwards, so the 40th and last one
        // kept is 40 * 100 = 4000.
        QCOMPARE(capped->shownMinors.back(), qint64(4000));

        // Lis-skins without heading or title still counts; Waxpeer does not.
        const auto bare = observationFromPage(pageResult(kLisItem, {QStringLiteral("500 ₽")}));
        QVERIFY(bare);
        // A missing name is written as null, while an empty list of names leaves its key out.
        QVERIFY(bare->toJson()["marketHashName"].is_null());
        QVERIFY(!bare->toJson().contains("names"));
        QVERIFY(!observationFromPage(pageResult(kWaxpeerItem, {QStringLiteral("500 ₽")})));

        // Two levels of text decode; three do not.
        const Json once = asScriptText(pageResult(kLisItem, {QStringLiteral("500 ₽")}));
        QVERIFY(observationFromPage(once));
        // Json built from a string wraps it without parsing, so each dump adds one more level of
        // text to undo.
        QVERIFY(observationFromPage(Json(once.dump())));
        QVERIFY(!observationFromPage(Json(Json(once.dump()).dump())));

        // One price too large spoils the whole reading.
        QVERIFY(!observationFromPage(pageResult(kLisItem, {QStringLiteral("500 ₽"), QStringLiteral("99999999999999999999 ₽")})));
        // Unexpected results.
        QVERIFY(!observationFromPage(Json("")));
        QVERIFY(!observationFromPage(Json("not json")));
        QVERIFY(!observationFromPage(Json::array()));
        // The price here is good, so the host alone causes the refusal. The next check turns this
        // round: a good page without a price.
        QVERIFY(!observationFromPage(pageResult(QStringLiteral("https://example.org/"), {QStringLiteral("500 ₽")})));
        QVERIFY(!observationFromPage(pageResult(kLisItem, {QStringLiteral("без цены")})));
        Json noHref = pageResult(kLisItem, {QStringLiteral("500 ₽")});
        noHref.erase("href");
        QVERIFY(!observationFromPage(noHref));
    }
};

QUANDREL_TEST(TstRoublePrices);
#include "tst_rouble_prices.moc"
