// Release days read from the skin origins file.
#include <QTest>

#include "models/skin_releases.h"
#include "test_registry.h"
#include "test_values.h"

using namespace quandrel;

namespace {
using quandrel::test::utcDay;
}  // namespace

class TestSkinReleases final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void days_data() {
        QTest::addColumn<QString>("day");
        QTest::addColumn<QDateTime>("expected");  // invalid: does not read
        QTest::newRow("a day") << "2019-11-18" << utcDay(2019, 11, 18);
        QTest::newRow("leap day") << "2024-02-29" << utcDay(2024, 2, 29);
        // 2023 is not a leap year, so the day does not exist and must not roll over to 1 March.
        QTest::newRow("no such day") << "2023-02-29" << QDateTime();
        // The whole text must be the day. A time after it makes the text unreadable rather than
        // being cut off.
        QTest::newRow("with a time") << "2019-11-18T10:00:00Z" << QDateTime();
        QTest::newRow("day first") << "18.11.2019" << QDateTime();
        QTest::newRow("empty") << "" << QDateTime();
    }

    void days() {
        QFETCH(QString, day);
        QFETCH(QDateTime, expected);
        const auto got = releaseDay(fromQString(day));
        QCOMPARE(got.has_value(), expected.isValid());
        if (got) {
            QCOMPARE(*got, expected);
            // QDateTime compares moments, so a local time for the same moment would pass the line
            // above. The spec is checked on its own to hold the result to UTC.
            QCOMPARE(got->timeSpec(), Qt::UTC);
        }
    }

    void pairsUpToTheShorterList() {
        const Json file = parseJson(R"({
            "c":["The Phoenix Collection","The Dust Collection",5,"The Recoil Collection"],
            "cd":["2014-02-20","not a day","2013-08-14"],
            "k":["Operation Phoenix Weapon Case","Recoil Case","Souvenir Thing","Recoil Case"],
            "kd":["2014-02-20",null,"2015-01-01","2022-07-01","2030-01-01"],
            "kt":["Case","Case","Souvenir Package"]})");
        // A name pairs with the day at the same index. For the cases, index 0 reads, 1 has null, 2
        // and 3 read, and the fifth day has no name, which gives 3 dates.
        const SkinReleases releases = parseSkinReleases(file);
        QCOMPARE(releases.collectionDates.size(), 1);  // the dust day does not read, 5 is no name
        QCOMPARE(releases.collectionDates.value("The Phoenix Collection"), utcDay(2014, 2, 20));
        QVERIFY(!releases.collectionDates.contains("The Recoil Collection"));  // no day beside it
        QCOMPARE(releases.caseDates.size(), 3);
        QCOMPARE(releases.caseDates.value("Recoil Case"), utcDay(2022, 7, 1));  // a repeated name keeps the last
        // Types pair up by index, apart from the days. Three types cover the first three cases, so
        // the null day of Recoil Case does not cost it its type.
        QCOMPARE(releases.caseTypes.size(), 3);
        QCOMPARE(releases.caseTypes.value("Souvenir Thing"), QStringLiteral("Souvenir Package"));
        // of() takes a collection name or a case name, and gives nothing for a name with no day.
        QCOMPARE(releases.of("The Phoenix Collection"), std::optional(utcDay(2014, 2, 20)));
        QCOMPARE(releases.of("Souvenir Thing"), std::optional(utcDay(2015, 1, 1)));
        QVERIFY(!releases.of("The Dust Collection"));
    }

    void releasedOf() {
        SkinReleases releases;
        releases.collectionDates.insert("Old Collection", utcDay(2013, 8, 14));
        releases.collectionDates.insert("New Collection", utcDay(2020, 1, 1));
        releases.caseDates.insert("Case A", utcDay(2018, 5, 1));
        releases.caseDates.insert("Case B", utcDay(2016, 3, 1));

        SkinOrigin origin;
        origin.collections = {"New Collection", "Old Collection"};
        origin.cases = {"Case B"};
        // The earliest dated collection wins, 2013 over 2020, and the case is not used.
        QCOMPARE(releases.releasedOf(origin), std::optional(utcDay(2013, 8, 14)));  // collections first

        // A collection with no known day counts as none, so the cases take over. 2016 wins over
        // 2018 although Case A comes first in the list.
        origin.collections = {"Undated Collection"};
        origin.cases = {"Case A", "Case B"};
        QCOMPARE(releases.releasedOf(origin), std::optional(utcDay(2016, 3, 1)));  // else the earliest case

        origin.cases = {"Undated Case"};
        QVERIFY(!releases.releasedOf(origin));
    }

    void missingKeysGiveNothing() {
        // A name without a list of days or types makes no entry, and the missing lists do not fail
        // the read.
        const SkinReleases releases = parseSkinReleases(parseJson(R"({"c":["A"],"k":["K"]})"));
        QVERIFY(releases.collectionDates.isEmpty() && releases.caseDates.isEmpty() && releases.caseTypes.isEmpty());
    }

    void wrongKindsFail_data() {
        QTest::addColumn<QString>("file");
        // The loop puts text where a list belongs, one key at a time, for example
        // {"c":"2019-11-18"}. The other keys are missing, which is allowed, so the failure comes
        // from that key.
        for (const char* key : {"c", "cd", "k", "kd", "kt"}) {
            QTest::newRow(key) << QStringLiteral(R"({"%1":"2019-11-18"})").arg(QLatin1String(key));
        }
        QTest::newRow("not an object") << "[]";
    }

    void wrongKindsFail() {
        QFETCH(QString, file);
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)parseSkinReleases(parseJson(file.toUtf8())));
    }
};

QUANDREL_TEST(TestSkinReleases);
#include "tst_skin_releases.moc"
