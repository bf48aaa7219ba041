#include <QtTest>

#include "shell/words/skin_releases.h"
#include "test_registry.h"
#include "utils/json.h"

using namespace quandrel;

namespace {
QDateTime day(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0), Qt::UTC); }
}  // namespace

class ShellSkinReleasesTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ages_data() {
        QTest::addColumn<QDateTime>("released");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("age");
        QTest::newRow("a year and a month") << day(2024, 1, 15) << day(2025, 2, 20) << QStringLiteral("1 год 1 мес. назад");
        QTest::newRow("no months from five years") << day(2018, 5, 1) << day(2025, 3, 20) << QStringLiteral("6 лет назад");
        QTest::newRow("eleven months") << day(2024, 3, 10) << day(2025, 3, 5) << QStringLiteral("11 мес. назад");
        QTest::newRow("44 days") << day(2025, 1, 1) << day(2025, 2, 14) << QStringLiteral("44 дн. назад");
        QTest::newRow("45 days") << day(2025, 1, 20) << day(2025, 3, 6) << QStringLiteral("1 мес. назад");
        QTest::newRow("twelve months") << day(2024, 3, 5) << day(2025, 3, 5) << QStringLiteral("1 год назад");
        QTest::newRow("21 years") << day(2000, 1, 1) << day(2021, 1, 2) << QStringLiteral("21 год назад");
        QTest::newRow("22 years") << day(2000, 1, 1) << day(2022, 1, 2) << QStringLiteral("22 года назад");
        QTest::newRow("12 years") << day(2000, 1, 1) << day(2012, 1, 2) << QStringLiteral("12 лет назад");
        QTest::newRow("11 years") << day(2000, 1, 1) << day(2011, 1, 2) << QStringLiteral("11 лет назад");
        QTest::newRow("today") << day(2025, 1, 1) << day(2025, 1, 1).addSecs(3600) << QStringLiteral("сегодня");
        QTest::newRow("less than a day ahead") << day(2025, 1, 2) << day(2025, 1, 1).addSecs(3600) << QStringLiteral("сегодня");
        QTest::newRow("ahead") << day(2025, 1, 3) << day(2025, 1, 1) << QStringLiteral("ещё не вышел");
    }
    void ages() {
        QFETCH(QDateTime, released);
        QFETCH(QDateTime, now);
        QFETCH(QString, age);
        QCOMPARE(releaseAge(released, now), age);
    }

    void listsAndTexts() {
        const SkinReleases releases = parseSkinReleases(parseJson(QByteArrayLiteral(
            R"({"c":["B Collection","A Collection","Old Collection","Unused"],"cd":["2024-05-01","2024-05-01","2015-01-01","2025-01-01"],)"
            R"("k":["Box","Weapon Case 1","Weapon Case 2"],"kd":["2023-01-01","2020-01-01","2022-01-01"],"kt":["Package","Case","Case"]})")));
        SkinOriginMap origins;
        SkinOrigin o;
        o.collections = {QStringLiteral("B Collection"), QStringLiteral("A Collection"), QStringLiteral("Old Collection")};
        origins.insert(QStringLiteral("AK-47 | Redline"), o);
        const auto newest = newestCollections(releases, origins, 5);
        QCOMPARE(newest.size(), 3);
        QCOMPARE(newest[0].first, QStringLiteral("A Collection"));  // equal dates in name order
        QCOMPARE(newest[1].first, QStringLiteral("B Collection"));
        QCOMPARE(newestCollections(releases, origins, 1).size(), 1);
        const auto cases = weaponCases(releases, 5);
        QCOMPARE(cases.size(), 2);  // the package is found by `of` but is no weapon case
        QCOMPARE(cases[0].first, QStringLiteral("Weapon Case 2"));
        QCOMPARE(weaponCases(releases, 5, true)[0].first, QStringLiteral("Weapon Case 1"));
        QVERIFY(releases.of(QStringLiteral("Box")));
        QCOMPARE(releaseDate(day(2019, 11, 18)), QStringLiteral("18.11.2019"));
    }

    void wearsAndFloats() {
        QCOMPARE(missingWears(31), QString());
        QCOMPARE(missingWears(0), QString());
        QCOMPARE(missingWears(5), QStringLiteral("MW · WW · BS"));
        QVERIFY(!wearsShort(0));
        QCOMPARE(wearsShort(5), std::optional<QString>(QStringLiteral("FN · FT")));
        SkinOrigin o;
        o.floatMax = 0.07;
        QVERIFY(!floatRange(o));
        o.floatMin = 0.0;
        QCOMPARE(floatRange(o), std::optional<QString>(QStringLiteral("0,00–0,07")));
    }
};

QUANDREL_TEST(ShellSkinReleasesTest);
#include "tst_skin_releases.moc"
