#include <QtTest>

#include "test_registry.h"
#include "utils/json.h"

using namespace quandrel;

namespace {
// A record read by the lenient rule: nothing unless "n" rounds to a positive whole number.
struct Part {
    qint64 n = 0;
    [[nodiscard]] static std::optional<Part> fromJson(const Json& o) {
        const auto n = jr::lenRounded(o, "n");
        if (!n || *n <= 0) return std::nullopt;
        return Part{*n};
    }
};
}  // namespace

class JsonTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lenientWholeNumbers_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<qint64>("rounded");  // -1: nothing
        QTest::addColumn<qint64>("cut");
        QTest::newRow("integer") << "7" << qint64(7) << qint64(7);
        QTest::newRow("half away from zero") << "2.5" << qint64(3) << qint64(2);
        QTest::newRow("negative half") << "-2.5" << qint64(-3) << qint64(-2);
        QTest::newRow("fraction under half") << "-0.4" << qint64(0) << qint64(0);
        QTest::newRow("beyond the range") << "1e19" << qint64(-1) << qint64(-1);
        QTest::newRow("text") << "\"5\"" << qint64(-1) << qint64(-1);
        QTest::newRow("null") << "null" << qint64(-1) << qint64(-1);
        QTest::newRow("bool") << "true" << qint64(-1) << qint64(-1);
    }
    void lenientWholeNumbers() {
        QFETCH(QString, value);
        QFETCH(qint64, rounded);
        QFETCH(qint64, cut);
        const Json o = parseJson(("{\"v\":" + value + "}").toUtf8());
        QCOMPARE(jr::lenRounded(o, "v").value_or(-1), rounded);
        QCOMPARE(jr::lenCut(o, "v").value_or(-1), cut);
        QVERIFY(!jr::lenRounded(o, "missing"));
    }

    void lenientTextsAndParts() {
        const Json o = parseJson(R"({"empty":"","name":"x","list":["a","",3,"b"],"notList":"a",
            "part":{"n":2.4},"zero":{"n":0},"flat":5,"obj":{},"arr":[]})");
        QCOMPARE(jr::lenNonEmptyString(o, "name"), std::optional<QString>(QStringLiteral("x")));
        QVERIFY(!jr::lenNonEmptyString(o, "empty"));
        QVERIFY(jr::lenString(o, "empty"));
        QCOMPARE(jr::lenStrings(o, "list"), QStringList({"a", "b"}));
        QVERIFY(jr::lenStrings(o, "notList").isEmpty());
        QVERIFY(jr::lenObject(o, "obj") && !jr::lenObject(o, "arr") && !jr::lenObject(o, "flat"));
        QVERIFY(jr::lenArray(o, "arr") && !jr::lenArray(o, "obj"));
        QCOMPARE(jr::lenRecord<Part>(o, "part").value_or(Part{}).n, 2);
        QVERIFY(!jr::lenRecord<Part>(o, "zero"));   // the record itself says nothing
        QVERIFY(!jr::lenRecord<Part>(o, "flat"));   // not an object: never handed over
        QVERIFY(!jr::lenRecord<Part>(o, "missing"));
    }
};

QUANDREL_TEST(JsonTest);
#include "tst_json.moc"
