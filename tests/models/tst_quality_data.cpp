// The quality data built once from the three skin data files, and the readers of the colour
// and rarity files.
#include <QTemporaryDir>
#include <QTest>

#include "platform/app_paths.h"
#include "services/skin_data.h"
#include "task_wait.h"
#include "test_registry.h"
#include "test_values.h"

using namespace quandrel;
using quandrel::test::awaitTask;

namespace {

using quandrel::test::utcDay;

// One of the four values is a number, so a read of this file keeps three names: the tests count on
// P250 | Sand Dune being dropped.
constexpr const char* kRarities = R"({"AK-47 | Redline":"cl","AWP | Asiimov":"co","P250 | Sand Dune":5,
    "Sport Gloves | Vice":"e"})";
// In each "s" entry the first list holds places in "c" and the second places in "k", while "cd"
// and "kd" give the day at the same place. Sport Gloves | Vice has no collection and cases 2 and
// 1, so Revolution Case and Clutch Case. P250 | Sand Dune sits in collection 1, whose day is
// empty, which leaves it without a release day.
constexpr const char* kOrigins = R"({
    "c":["The Phoenix Collection","The Dust Collection"],"cd":["2014-02-20",""],
    "k":["Operation Phoenix Weapon Case","Clutch Case","Revolution Case"],"kd":["2014-02-20","2018-02-15","2023-02-09"],
    "kt":["Case","Case","Case"],
    "s":{"AK-47 | Redline":[[0],[0],1,0.1,0.7,30],"Sport Gloves | Vice":[[],[2,1],0,0.06,0.8,31],
         "P250 | Sand Dune":[[1],[]],"AWP | Asiimov":[[0],[0],1,0.18,1,28]}})";
constexpr const char* kColours = R"({"finishes":{"Vice":["k","pink","blue"],"Redline":["n","red"]}})";

// Three files in a temporary folder, rewritable between requests.
class Fixture final {
public:
    Fixture() {
        write("rarities.json", kRarities);
        write("origins.json", kOrigins);
        write("colours.json", kColours);
    }
    // Truncate matters when a test writes a shorter text over a longer one: no tail of the old
    // text stays. The file closes when the local QFile ends, so the bytes are flushed before a
    // later read.
    void write(const QString& name, const QByteArray& text) {
        QFile file(_dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    void remove(const QString& name) { QFile::remove(_dir.filePath(name)); }
    // The order is rarities, origins, colours. All three are given as plain paths, so a swap would
    // still compile and show only as failing tests.
    [[nodiscard]] SkinData::Files files() const {
        return {_dir.filePath("rarities.json"), _dir.filePath("origins.json"), _dir.filePath("colours.json")};
    }

private:
    // Deletes the folder together with the fixture, so a test declares its Fixture before the
    // SkinData that reads from it.
    QTemporaryDir _dir;
};

}  // namespace

// Each test that reads the three files makes its own Fixture and SkinData, so nothing kept by one
// test reaches the next. A slot ending in _data feeds its rows to the slot of the same name
// without that ending.
class TestQualityData final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void colourEntries() {
        const auto colours = parseSkinColours(parseJson(R"({"finishes":{
            "Vice":["k","pink","blue"],"Redline":["name","red","red"],"Asiimov":[],"Howl":"red","Fade":[5,"gold"],
            "Blaze":["k"]},"other":1})"));
        // Six finishes go in and four come out: Asiimov's list is empty and Howl is a text instead
        // of a list. A leading "k" sets the flag, while "name" and even the number 5 read as
        // false. Blaze is kept with its flag alone.
        QCOMPARE(colours.size(), 4);
        QCOMPARE(colours.value("Vice"), (FinishColours{true, {"pink", "blue"}}));
        QCOMPARE(colours.value("Redline"), (FinishColours{false, {"red"}}));  // a set: red once
        QCOMPARE(colours.value("Fade"), (FinishColours{false, {"gold"}}));
        QCOMPARE(colours.value("Blaze"), (FinishColours{true, {}}));
        QVERIFY(!colours.contains("Asiimov") && !colours.contains("Howl"));
        // A missing "finishes" gives an empty result, while one of the wrong kind is an error, as
        // the next test shows.
        QVERIFY(parseSkinColours(Json::object()).isEmpty());
    }

    void colourFileFails_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("finishes not an object") << R"({"finishes":["Vice"]})";
        // One bad colour refuses the whole file, unlike a bad first element, which just reads as a
        // false flag.
        QTest::newRow("colour not a text") << R"({"finishes":{"Vice":["k","pink",3]}})";
        QTest::newRow("not an object") << "[]";
    }

    void colourFileFails() {
        QFETCH(QString, file);
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)parseSkinColours(parseJson(file.toUtf8())));
    }

    void raritiesIgnoreWhatIsNoText() {
        const SkinRarities rarities = parseSkinRarities(parseJson(R"({"AK-47 | Redline":"cl","X | Y":5,"Z | W":null})"));
        QCOMPARE(rarities, (SkinRarities{{"AK-47 | Redline", "cl"}}));
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)parseSkinRarities(parseJson("[]")));
    }

    void buildsFromTheFiles() {
        Fixture fixture;
        SkinData data(fixture.files());
        // qualityNow() answers with what is there, which before the first build is empty data
        // without a newest day.
        QVERIFY(data.qualityNow().rarityByName.isEmpty() && !data.qualityNow().newest);

        const QualityData quality = awaitTask(data.qualityData());
        QCOMPARE(quality.rarityByName.size(), 3);
        QVERIFY(!quality.rarityByName.contains("P250 | Sand Dune"));
        // Collections come first, then the cases, in the order of the skin's own lists: [2,1]
        // gives Revolution Case before Clutch Case.
        QCOMPARE(quality.containersByName.value("AK-47 | Redline"),
                 (QStringList{"The Phoenix Collection", "Operation Phoenix Weapon Case"}));
        QCOMPARE(quality.containersByName.value("Sport Gloves | Vice"), (QStringList{"Revolution Case", "Clutch Case"}));
        QCOMPARE(quality.releaseByName.value("AK-47 | Redline"), utcDay(2014, 2, 20));
        // No collection: the earlier of its two dated cases.
        QCOMPARE(quality.releaseByName.value("Sport Gloves | Vice"), utcDay(2018, 2, 15));
        QVERIFY(!quality.releaseByName.contains("P250 | Sand Dune"));  // its collection's day is empty
        // The newest day is the latest release among the skins, not among the cases: Revolution
        // Case has a later day, but the one skin in it was already out with Clutch Case.
        QCOMPARE(quality.newest, std::optional(utcDay(2018, 2, 15)));
        QCOMPARE(quality.finishColours.value("Vice"), (FinishColours{true, {"pink", "blue"}}));
        QCOMPARE(data.qualityNow().releaseByName, quality.releaseByName);
    }

    void eachFileIsReadOnce() {
        Fixture fixture;
        SkinData data(fixture.files());
        // Both requests are made before either is awaited. Equal results alone do not prove a
        // single read; the files changed further down do.
        auto first = data.qualityData();
        auto second = data.qualityData();
        const QualityData a = awaitTask(std::move(first));
        const QualityData b = awaitTask(std::move(second));
        QCOMPARE(a.containersByName, b.containersByName);

        // Later requests are served from what was kept, not from the files.
        fixture.write("rarities.json", R"({"AK-47 | Redline":"co"})");
        fixture.remove("origins.json");
        fixture.remove("colours.json");
        // A fresh read would show up here: the rarity would be "co", a missing origins file would
        // fail its request and a missing colours file would leave no finish colours.
        QCOMPARE(awaitTask(data.skinRarities()).value("AK-47 | Redline"), QStringLiteral("cl"));
        QCOMPARE(awaitTask(data.skinOrigins()).size(), 4);
        QCOMPARE(awaitTask(data.skinReleases()).caseDates.size(), 3);
        QCOMPARE(awaitTask(data.qualityData()).finishColours.size(), 2);
    }

    void brokenColoursOnlyEmptyTheColours_data() {
        QTest::addColumn<QByteArray>("colours");  // empty: no file
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("not JSON") << QByteArray("{\"finishes\":");
        QTest::newRow("colour not a text") << QByteArray(R"({"finishes":{"Vice":["k",1]}})");
    }

    void brokenColoursOnlyEmptyTheColours() {
        QFETCH(QByteArray, colours);
        Fixture fixture;
        if (colours.isEmpty()) fixture.remove("colours.json");
        else fixture.write("colours.json", colours);
        SkinData data(fixture.files());
        const QualityData quality = awaitTask(data.qualityData());
        // The colours are the one file a build can do without: it still succeeds and takes the
        // rarities and the newest day from the other two.
        QVERIFY(quality.finishColours.isEmpty());
        QCOMPARE(quality.rarityByName.size(), 3);
        QCOMPARE(quality.newest, std::optional(utcDay(2018, 2, 15)));
    }

    // A file that cannot be read or decoded is read again by the next request; a failed
    // quality build stays failed all the same.
    void failures_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("broken");  // empty: no file
        // False for valid JSON of the wrong form: after the repair such a row tries only the build
        // again, not the single requests.
        QTest::addColumn<bool>("readAgain");
        QTest::newRow("rarities missing") << "rarities.json" << QByteArray() << true;
        QTest::newRow("rarities not an object") << "rarities.json" << QByteArray("[\"AK-47 | Redline\"]") << true;
        QTest::newRow("origins missing") << "origins.json" << QByteArray() << true;
        QTest::newRow("origins not JSON") << "origins.json" << QByteArray("{\"c\":[") << true;
        QTest::newRow("origins wrong form") << "origins.json" << QByteArray(R"({"s":[]})") << false;
        QTest::newRow("release lists wrong form") << "origins.json" << QByteArray(R"({"kd":"2018-02-15","s":{}})")
                                                  << false;
    }

    void failures() {
        QFETCH(QString, file);
        QFETCH(QByteArray, broken);
        QFETCH(bool, readAgain);
        Fixture fixture;
        if (broken.isEmpty()) fixture.remove(file);
        else fixture.write(file, broken);
        SkinData data(fixture.files());

        // The build has to fail before the file is put right, since it is this failure that must
        // last. Nothing half built may be published either.
        QVERIFY_THROWS_EXCEPTION(SkinDataError, awaitTask(data.qualityData()));
        QVERIFY(data.qualityNow().rarityByName.isEmpty());

        fixture.write(file, file == QStringLiteral("rarities.json") ? kRarities : kOrigins);
        if (readAgain) {
            // All three requests are tried whichever file was broken: the repaired one is read
            // again, and the failed build must not have spoilt the other.
            QCOMPARE(awaitTask(data.skinRarities()).size(), 3);
            QCOMPARE(awaitTask(data.skinOrigins()).size(), 4);
            QCOMPARE(awaitTask(data.skinReleases()).caseTypes.size(), 3);
        }
        // By now both files are good, so this is the failure kept from the first build and not a
        // new one.
        QVERIFY_THROWS_EXCEPTION(SkinDataError, awaitTask(data.qualityData()));
        QVERIFY(data.qualityNow().rarityByName.isEmpty());
    }

    void sharedReadsTheBundle() {
        QVERIFY(&SkinData::shared() == &SkinData::shared());
        QVERIFY(QFile::exists(AppPaths::asset(QStringLiteral("data/skin_rarities.json"))));
        QVERIFY(QFile::exists(AppPaths::asset(QStringLiteral("data/LICENSE-cs2-lib.txt"))));
    }
};

QUANDREL_TEST(TestQualityData);
#include "tst_quality_data.moc"
