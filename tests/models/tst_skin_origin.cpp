// Reading the entries of the skin origins file.
#include <QTest>

#include "models/skin_origin.h"
#include "test_registry.h"

using namespace quandrel;

// Lets the optional be a QTest column that QFETCH can read. The macro has to stand outside any
// namespace, which is why the type is written in full.
Q_DECLARE_METATYPE(std::optional<quandrel::SkinOrigin>)

class TestSkinOrigin final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // An entry is a list of collection indices, case indices, variant flags, lowest float, highest
    // float and wears. The first two must be there and be lists, and the rest may be missing.
    void entries_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<std::optional<SkinOrigin>>("expected");
        auto origin = [](QStringList collections, QStringList cases, bool st, bool sv,
                         std::optional<double> lo, std::optional<double> hi, int wears) {
            return std::optional<SkinOrigin>(SkinOrigin{std::move(collections), std::move(cases), st, sv, lo, hi, wears});
        };
        // Names: collections "A", "B"; cases "K1", "K2", "Souvenir P".
        QTest::newRow("full") << R"([[1],[0,2],1,0.06,0.8,31])"
                              << origin({"B"}, {"K1", "Souvenir P"}, true, false, 0.06, 0.8, 31);
        // The flags are bits: 1 is StatTrak and 2 is souvenir, so 3 sets both.
        QTest::newRow("both variants, nothing more") << "[[0],[],3]" << origin({"A"}, {}, true, true, {}, {}, 0);
        QTest::newRow("two elements") << "[[0],[1]]" << origin({"A"}, {"K2"}, false, false, {}, {}, 0);
        QTest::newRow("souvenir only") << "[[],[2],2,0,0.7,31]" << origin({}, {"Souvenir P"}, false, true, 0.0, 0.7, 31);
        QTest::newRow("index out of range") << "[[0,99],[1]]" << origin({"A"}, {"K2"}, false, false, {}, {}, 0);
        // Only whole numbers inside the list pick a name. -1, 1.5, text and null are dropped, and
        // so is 3, since the three cases end at index 2. The repeated 1 gives K2 twice, so
        // duplicates stay.
        QTest::newRow("bad indices") << "[[-1,1.5,\"0\",null],[3,1,1]]"
                                     << origin({}, {"K2", "K2"}, false, false, {}, {}, 0);
        QTest::newRow("whole float bounds") << "[[],[],0,0,1]" << origin({}, {}, false, false, 0.0, 1.0, 0);
        // The null holds the place of the lowest bound, so the highest can be known without it.
        QTest::newRow("only a highest float") << "[[],[],0,null,0.4]" << origin({}, {}, false, false, {}, 0.4, 0);
        // A later element of the wrong kind falls back to its default and the entry survives. Even
        // 3.0 does not read as wears, nor 1.0 as flags in the next row.
        QTest::newRow("kinds that do not read") << R"([[0],[0],"1",true,"0.8",3.0])"
                                                << origin({"A"}, {"K1"}, false, false, {}, {}, 0);
        QTest::newRow("flags with a fraction") << "[[0],[0],1.0]" << origin({"A"}, {"K1"}, false, false, {}, {}, 0);
        QTest::newRow("one element") << "[[0]]" << std::optional<SkinOrigin>();
        QTest::newRow("object") << R"({"c":[0],"k":[]})" << std::optional<SkinOrigin>();
        QTest::newRow("first not a list") << "[0,[1]]" << std::optional<SkinOrigin>();
        QTest::newRow("second not a list") << "[[0],1]" << std::optional<SkinOrigin>();
        QTest::newRow("text") << "\"AK-47\"" << std::optional<SkinOrigin>();
    }

    void entries() {
        QFETCH(QString, entry);
        QFETCH(std::optional<SkinOrigin>, expected);
        const QStringList collections{"A", "B"};
        const QStringList cases{"K1", "K2", "Souvenir P"};
        const auto got = skinOriginFrom(parseJson(entry.toUtf8()), collections, cases);
        // Comparing presence first ends the test on a mismatch, so both optionals hold a value
        // when the fields are compared. Separate comparisons show which field differs.
        QCOMPARE(got.has_value(), expected.has_value());
        if (got) {
            QCOMPARE(got->collections, expected->collections);
            QCOMPARE(got->cases, expected->cases);
            QCOMPARE(got->statTrak, expected->statTrak);
            QCOMPARE(got->souvenir, expected->souvenir);
            QCOMPARE(got->floatMin, expected->floatMin);
            QCOMPARE(got->floatMax, expected->floatMax);
            QCOMPARE(got->wears, expected->wears);
        }
    }

    void fileKeepsOrderAndSkipsBadEntries() {
        const Json file = parseJson(R"({"c":["The Phoenix Collection",7],"k":["Operation Phoenix Weapon Case"],
            "s":{"AK-47 | Redline":[[0],[0],1,0.1,0.7,30],"Broken | One":[[0]],"AWP | Asiimov":[[0,1],[0],1],
                 "Odd | Object":{"c":[0]}}})");
        // The Broken entry has one element and the Odd one is an object. Both are skipped without
        // failing the file, which leaves two entries.
        const SkinOriginMap map = parseSkinOrigins(file);
        QCOMPARE(map.size(), 2);
        QCOMPARE(map.entries().at(0).first, QStringLiteral("AK-47 | Redline"));
        QCOMPARE(map.entries().at(1).first, QStringLiteral("AWP | Asiimov"));
        QVERIFY(!map.find(QStringLiteral("Broken | One")));
        // The collection name that is no text keeps its place but names nothing.
        QCOMPARE(map.find(QStringLiteral("AWP | Asiimov"))->collections, QStringList{"The Phoenix Collection"});
        QCOMPARE(map.find(QStringLiteral("AK-47 | Redline"))->wears, 30);
    }

    void missingKeysReadEmpty() {
        QVERIFY(parseSkinOrigins(Json::object()).isEmpty());
        // With no c list, index 0 points past the end, so the entry stays and names no collection.
        const SkinOriginMap noNames = parseSkinOrigins(parseJson(R"({"s":{"AK-47 | Redline":[[0],[0]]}})"));
        QCOMPARE(noNames.size(), 1);
        QVERIFY(noNames.find(QStringLiteral("AK-47 | Redline"))->collections.isEmpty());
    }

    void wrongKindsFail_data() {
        // A wrong kind at the top of the file throws, unlike a bad entry under s, which is
        // skipped.
        QTest::addColumn<QString>("file");
        QTest::newRow("not an object") << "[1,2]";
        QTest::newRow("c not a list") << R"({"c":"The Phoenix Collection","s":{}})";
        QTest::newRow("k not a list") << R"({"k":{},"s":{}})";
        QTest::newRow("s not an object") << R"({"c":[],"k":[],"s":[]})";
    }

    void wrongKindsFail() {
        QFETCH(QString, file);
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)parseSkinOrigins(parseJson(file.toUtf8())));
    }
};

QUANDREL_TEST(TestSkinOrigin);
#include "tst_skin_origin.moc"
