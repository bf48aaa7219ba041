/*
 * Checks the JSON layer in two steps: parseJson against nlohmann's own parser, then the jr readers
 * on objects that parseJson produced. The readers fall into families that the cases keep apart:
 * the strict ones throw JsonReadError on a value of the wrong kind, while the lenient ones, with
 * the len prefix, give an empty result instead. Part and Counted are small records that carry one
 * rule each into the record and list readers.
 */
#include <QtTest>
#include <optional>

#include "test_registry.h"
#include "utils/json.h"

using namespace quandrel;

namespace {
// A record read by the lenient rule: nothing unless "n" rounds to a positive whole number.
struct Part {
    qint64 n = 0;
    [[nodiscard]] static std::optional<Part> fromJson(const Json& o) {
        // An absent or unusable "n" leaves the optional empty, so it is tested before being read.
        // The sign is checked after rounding: 2.4 is kept as 2, and 0 gives no record.
        const auto n = jr::lenRounded(o, "n");
        if (!n || *n <= 0) return std::nullopt;
        return Part{*n};
    }
};
// A record read strictly, for the list readers.
struct Counted {
    qint64 n = 0;
    // reqInt throws rather than returning nothing, so one bad element makes the whole list fail.
    [[nodiscard]] static Counted fromJson(const Json& o) { return Counted{jr::reqInt(o, "n")}; }
};
}  // namespace

class JsonTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The app's own parse gives what nlohmann's gives, document for document, and refuses what
    // it refuses with its message.
    void parsesAsNlohmannDoes_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("scalar") << QByteArray("42");
        // The C++ literal doubles each backslash; the JSON itself holds a two-byte letter and a
        // surrogate pair that must join into one character.
        QTest::newRow("text with escapes") << QByteArray("\"a\\\"b\\\\c\\u00e9\\ud83d\\ude00\\n\"");
        QTest::newRow("nested") << QByteArray("{\"a\":[1,-2,3.5,{\"b\":null,\"c\":[true,false,[]]}],\"d\":{}}");
        QTest::newRow("duplicate key: the later wins") << QByteArray("{\"k\":1,\"x\":[1],\"k\":{\"y\":2}}");
        // In turn: the largest unsigned 64-bit value, the smallest signed one, a real near the top
        // of double, a negative zero, an exponent, and an integer too long for 64 bits, which has
        // to become a real.
        QTest::newRow("numbers at the edges")
            << QByteArray("[18446744073709551615,-9223372036854775808,1e308,-0.0,1.5e-7,123456789012345678901234]");
        QTest::newRow("keys kept in order") << QByteArray("{\"z\":1,\"a\":2,\"m\":[{\"q\":1,\"b\":2}]}");
        QTest::newRow("white space around") << QByteArray(" \n\t[ 1 , { \"a\" : \"b\" } ]\r\n ");
        // 2000 nested arrays: depth that nlohmann accepts must not be refused or exhaust the stack
        // here.
        QTest::newRow("deep") << QByteArray(2000, '[') + QByteArray(2000, ']');
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("cut") << QByteArray("{\"a\":[1,2");
        QTest::newRow("trailing comma") << QByteArray("[1,2,]");
        QTest::newRow("two documents") << QByteArray("{} {}");
        QTest::newRow("comment") << QByteArray("[1 /* two */]");
        QTest::newRow("bad escape") << QByteArray("\"\\x\"");
        QTest::newRow("lone surrogate") << QByteArray("\"\\ud83d\"");
    }
    void parsesAsNlohmannDoes() {
        QFETCH(QByteArray, text);
        // Stays empty when nlohmann refuses the text, and that decides which outcome parseJson
        // must have. For "[1,2,]" the first try stores the message, and parseJson must then throw
        // one with the same words; for "42" it must return, and the two dumps must match.
        std::optional<Json> expected;
        std::string refusal;
        try {
            expected = Json::parse(text.constBegin(), text.constEnd());
        } catch (const Json::exception& e) {
            refusal = e.what();
        }
        try {
            const Json got = parseJson(text);
            QVERIFY2(expected, qPrintable(QStringLiteral("read, but nlohmann refuses: ") + QString::fromStdString(refusal)));
            // Comparing the dumped text checks the order of keys and the form of numbers as well
            // as the values.
            QCOMPARE(QString::fromStdString(got.dump()), QString::fromStdString(expected->dump()));
        } catch (const JsonReadError& e) {
            QVERIFY2(!expected, e.what());
            QCOMPARE(QString::fromUtf8(e.what()), QString::fromStdString(refusal));
        }
    }

    // lenRounded goes to the nearest whole number with halves away from zero, lenCut drops the
    // fraction: -2.5 gives -3 and -2. The marker -1 for "nothing" works because no row has -1 as a
    // real result.
    void lenientWholeNumbers_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<qint64>("rounded");  // -1: nothing
        QTest::addColumn<qint64>("cut");
        QTest::newRow("integer") << "7" << qint64(7) << qint64(7);
        QTest::newRow("half away from zero") << "2.5" << qint64(3) << qint64(2);
        QTest::newRow("negative half") << "-2.5" << qint64(-3) << qint64(-2);
        QTest::newRow("fraction under half") << "-0.4" << qint64(0) << qint64(0);
        // 1e19 is above the signed 64-bit limit of about 9.22e18, so it must give nothing rather
        // than a wrapped number.
        QTest::newRow("beyond the range") << "1e19" << qint64(-1) << qint64(-1);
        QTest::newRow("text") << "\"5\"" << qint64(-1) << qint64(-1);
        QTest::newRow("null") << "null" << qint64(-1) << qint64(-1);
        QTest::newRow("bool") << "true" << qint64(-1) << qint64(-1);
    }
    void lenientWholeNumbers() {
        QFETCH(QString, value);
        QFETCH(qint64, rounded);
        QFETCH(qint64, cut);
        // The value is pasted in as raw JSON, which is why the text row carries its own quotes.
        const Json o = parseJson(("{\"v\":" + value + "}").toUtf8());
        QCOMPARE(jr::lenRounded(o, "v").value_or(-1), rounded);
        QCOMPARE(jr::lenCut(o, "v").value_or(-1), cut);
        QVERIFY(!jr::lenRounded(o, "missing"));
    }

    // nlohmann keeps non-negative integers unsigned: one above the signed range must not wrap.
    void integersBeyondSixtyFourBits_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("fits");  // strict keys read it, lenient keys keep it exactly
        QTest::addColumn<qint64>("whole");
        QTest::newRow("largest signed") << "9223372036854775807" << true << std::numeric_limits<qint64>::max();
        QTest::newRow("most negative") << "-9223372036854775808" << true << std::numeric_limits<qint64>::min();
        // 2^63 fits unsigned but not signed; a plain cast would turn it into the most negative
        // number.
        QTest::newRow("one above") << "9223372036854775808" << false << qint64(0);
        QTest::newRow("largest unsigned") << "18446744073709551615" << false << qint64(0);
        QTest::newRow("beyond unsigned, a real") << "18446744073709551616" << false << qint64(0);
    }
    void integersBeyondSixtyFourBits() {
        QFETCH(QString, value);
        QFETCH(bool, fits);
        QFETCH(qint64, whole);
        const Json o = parseJson(("{\"v\":" + value + "}").toUtf8());
        // Turns a throw into an empty optional, so strict readers can be compared with the same
        // expected value as the lenient ones. A reader that returns nothing and one that throws
        // count alike here.
        auto strict = [&](auto read) -> std::optional<qint64> {
            try {
                return read();
            } catch (const JsonReadError&) {
                return std::nullopt;
            }
        };
        const std::optional<qint64> want = fits ? std::optional(whole) : std::nullopt;
        QCOMPARE(strict([&] { return std::optional(jr::reqInt(o, "v")); }), want);
        QCOMPARE(strict([&] { return jr::optInt(o, "v"); }), want);
        QCOMPARE(strict([&] { return std::optional(jr::reqCut(o, "v")); }), want);
        QCOMPARE(strict([&] { return jr::optCut(o, "v"); }), want);
        // The rounding and cutting readers must hand integers through untouched:
        // 9223372036854775807 has no exact double, so a detour through one would change it.
        QCOMPARE(strict([&] { return jr::optRounded(o, "v"); }), want);
        // Under a lenient key it counts as missing.
        QCOMPARE(jr::lenInt(o, "v"), want);
        QCOMPARE(jr::lenCut(o, "v"), want);
        QCOMPARE(jr::lenRounded(o, "v"), want);
    }

    void readersOfTheRecords() {
        const Json o = parseJson(R"({"t":true,"f":false,"n":1,"s":"2026-03-05T09:00:00Z","bad":"soon",
            "nums":[1,2.5],"mixed":["a",1,null,"b",""],"texts":["a","b"],"objs":[{"n":1},{"n":2}],"deep":[[[[1]]]]})");
        // The number 1 does not pass for true, and a missing key counts as false.
        QVERIFY(jr::trueOnly(o, "t") && !jr::trueOnly(o, "f") && !jr::trueOnly(o, "n") && !jr::trueOnly(o, "none"));
        QVERIFY(jr::lenTime(o, "s") && !jr::lenTime(o, "bad") && !jr::lenTime(o, "n") && !jr::lenTime(o, "none"));
        QCOMPARE(jr::optNumberList(o, "nums"), (QList<double>{1, 2.5}));
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)jr::optNumberList(o, "mixed"));
        // Elements that are not text are skipped, but the empty text stays and the order holds.
        // The leniency covers elements only: a value that is no list at all still throws, as "s"
        // does below.
        QCOMPARE(jr::optTextsKept(o, "mixed"), (QStringList{"a", "b", ""}));
        QCOMPARE(jr::optTextList(o, "texts"), (QStringList{"a", "b"}));
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)jr::optTextList(o, "mixed"));
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)jr::optTextsKept(o, "s"));
        QCOMPARE(jr::objectList<Counted>(o, "objs").size(), 2);
        QCOMPARE(jr::objectList<Counted>(o, "objs").at(1).n, 2);
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)jr::objectList<Counted>(o, "nums"));
        QVERIFY(jr::objectList<Counted>(o, "none").isEmpty());
        QVERIFY(jr::raw(o, "none").is_null());
        // Depth counts the arrays around the innermost value: [[[[1]]]] is four deep, and a bare
        // number is zero deep.
        QVERIFY(jr::nestsAtMost(o["deep"], 4) && !jr::nestsAtMost(o["deep"], 3));
        QVERIFY(jr::nestsAtMost(o["n"], 0));
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)jr::reqNumber(o, "s"));
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)jr::reqArray(o, "t"));
    }

    void lenientTextsAndParts() {
        const Json o = parseJson(R"({"empty":"","name":"x","list":["a","",3,"b"],"notList":"a",
            "part":{"n":2.4},"zero":{"n":0},"flat":5,"obj":{},"arr":[]})");
        QCOMPARE(jr::lenNonEmptyString(o, "name"), std::optional<QString>(QStringLiteral("x")));
        QVERIFY(!jr::lenNonEmptyString(o, "empty"));
        QVERIFY(jr::lenString(o, "empty"));
        // Drops the empty text as well as the number, whereas optTextsKept keeps empty texts.
        QCOMPARE(jr::lenStrings(o, "list"), QStringList({"a", "b"}));
        QVERIFY(jr::lenStrings(o, "notList").isEmpty());
        QVERIFY(jr::lenObject(o, "obj") && !jr::lenObject(o, "arr") && !jr::lenObject(o, "flat"));
        QVERIFY(jr::lenArray(o, "arr") && !jr::lenArray(o, "obj"));
        // The fallback Part has n = 0, so a record that was not read fails the comparison with 2.
        QCOMPARE(jr::lenRecord<Part>(o, "part").value_or(Part{}).n, 2);
        QVERIFY(!jr::lenRecord<Part>(o, "zero"));   // the record itself says nothing
        QVERIFY(!jr::lenRecord<Part>(o, "flat"));   // not an object: never handed over
        QVERIFY(!jr::lenRecord<Part>(o, "missing"));
    }
};

QUANDREL_TEST(JsonTest);
#include "tst_json.moc"
