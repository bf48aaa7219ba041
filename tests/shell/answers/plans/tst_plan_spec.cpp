// The compact recipe of a plan: written byte for byte, read back, and refused when misshapen.
#include <QtTest>

#include "shell/cards/plan_session.h"
#include "test_registry.h"
#include "utils/json.h"

using namespace quandrel;
using namespace Qt::StringLiterals;

namespace {

// Takes the same path as a stored recipe, text to JSON to spec, and gives nothing when the recipe
// is refused.
std::optional<PlanSpec> specRead(const char* text) { return PlanSpec::fromJson(parseJson(QByteArray(text))); }

}  // namespace

class TstPlanSpec final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void writes() {
        PlanSpec spec;
        spec.q = u"что купить на 20к"_s;
        // The key doubles as the stored text, so the order of members is fixed and an empty list
        // of edits is left out altogether.
        QCOMPARE(spec.key(), uR"({"v":1,"q":"что купить на 20к"})"_s);
        PlanOp remove;
        remove.kind = PlanOpKind::remove;
        PlanTarget second;
        second.i = 1;
        remove.t = second;
        // plus() returns a new spec, so the edit shows up in this key only. Of the target just the
        // field that was set is written.
        QCOMPARE(spec.plus(remove).key(), uR"({"v":1,"q":"что купить на 20к","o":[{"k":"remove","t":{"i":1}}]})"_s);
        PlanOp fast;
        // A PlanOp is "fast" unless its kind is set, and none of its unset fields are written.
        QCOMPARE(fast.toString(), uR"({"k":"fast"})"_s);
        PlanOp full;
        full.kind = PlanOpKind::venues;
        full.w = u"нож"_s;
        full.n = 2;
        full.b = 100;
        full.x = -5;
        PlanTarget t;
        // Zero is written because the field is set; presence decides, not the value. The same goes
        // for the empty text in w below, while the flags come out as 1 and not as true.
        t.i = 0;
        t.k = u"knife"_s;
        t.w = QString();
        t.t = true;
        t.a = true;
        full.t = t;
        full.v = {u"tradeit"_s};
        full.vo = {u"avan"_s, u"waxpeer"_s};
        full.vb = {u"lis-skins"_s};
        full.va = true;
        full.c = true;
        QCOMPARE(full.toString(),
                 uR"({"k":"venues","w":"нож","n":2,"b":100,"x":-5,"t":{"i":0,"k":"knife","w":"","t":1,"a":1},"v":["tradeit"],"vo":["avan","waxpeer"],"vb":["lis-skins"],"va":1,"c":1})"_s);
        // Read back, it writes the same again.
        const std::optional<PlanOp> again = PlanOp::fromJson(full.toJson());
        // The two are compared as text, which also shows that reading loses no field and keeps the
        // order of the venue lists.
        QVERIFY(again);
        QCOMPARE(again->toString(), full.toString());
    }

    void beforeAndPlus() {
        PlanSpec spec;
        spec.q = u"купи на 10к"_s;
        PlanOp op;
        const PlanSpec one = spec.plus(op);
        QCOMPARE(one.ops.size(), 1);
        QCOMPARE(spec.ops.size(), 0);
        QCOMPARE(one.before().key(), spec.key());
        // Without edits before() returns the same recipe, so stepping back past the root is
        // harmless and does not run off an empty list.
        QCOMPARE(one.before().before().key(), spec.key());
    }

    void reads_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("key");  // empty: unreadable
        QTest::newRow("plain") << QByteArray(R"({"v":1,"q":"купи на 10к"})") << uR"({"v":1,"q":"купи на 10к"})"_s;
        QTest::newRow("null ops") << QByteArray(R"({"v":1,"q":"x","o":null})") << uR"({"v":1,"q":"x"})"_s;
        // The text is kept as it came, spaces included. Trimming serves only to decide whether it
        // is blank, which the "blank q" row refuses.
        QTest::newRow("q kept untrimmed") << QByteArray(R"({"v":1,"q":" x "})") << uR"({"v":1,"q":" x "})"_s;
        // Unknown venue names and entries that are not text are dropped one by one, and the recipe
        // stays readable. A venue field that is not a list refuses the whole recipe, as a row
        // below shows.
        QTest::newRow("venues filtered") << QByteArray(R"({"v":1,"q":"x","o":[{"k":"venues","v":["tradeit","moon",3]}]})")
                                         << uR"({"v":1,"q":"x","o":[{"k":"venues","v":["tradeit"]}]})"_s;
        // Fractions are cut towards zero, so -12.9 becomes -12 and not -13. The key also puts n
        // before b, whatever the order of the input.
        QTest::newRow("reals cut to zero") << QByteArray(R"({"v":1,"q":"x","o":[{"k":"budget","b":-12.9,"n":3.7}]})")
                                           << uR"({"v":1,"q":"x","o":[{"k":"budget","n":3,"b":-12}]})"_s;
        // A flag counts only when it is the number 1. Other values leave it off without refusing
        // the recipe.
        QTest::newRow("true is no flag") << QByteArray(R"({"v":1,"q":"x","o":[{"k":"budget","c":true,"va":2}]})")
                                         << uR"({"v":1,"q":"x","o":[{"k":"budget"}]})"_s;
        QTest::newRow("target not an object") << QByteArray(R"({"v":1,"q":"x","o":[{"k":"remove","t":5}]})")
                                              << uR"({"v":1,"q":"x","o":[{"k":"remove"}]})"_s;
        QTest::newRow("version 2") << QByteArray(R"({"v":2,"q":"x"})") << QString();
        QTest::newRow("blank q") << QByteArray(R"({"v":1,"q":"  "})") << QString();
        QTest::newRow("unknown kind") << QByteArray(R"({"v":1,"q":"x","o":[{"k":"teleport"}]})") << QString();
        QTest::newRow("text as number") << QByteArray(R"({"v":1,"q":"x","o":[{"k":"add","n":"2"}]})") << QString();
        QTest::newRow("venues not a list") << QByteArray(R"({"v":1,"q":"x","o":[{"k":"venues","v":"tradeit"}]})") << QString();
        // A target that is no object is ignored, but one with a field of the wrong type refuses
        // the recipe: removing without the named target would be a different edit.
        QTest::newRow("target field wrong") << QByteArray(R"({"v":1,"q":"x","o":[{"k":"remove","t":{"i":"1"}}]})")
                                            << QString();
        // A number that does not fit in 64 bits is refused, not clamped or wrapped. The next row
        // asks the same of a value written as a real.
        QTest::newRow("beyond 64 bits") << QByteArray(R"({"v":1,"q":"x","o":[{"k":"budget","b":99999999999999999999}]})")
                                        << QString();
        QTest::newRow("real beyond 64 bits") << QByteArray(R"({"v":1,"q":"x","o":[{"k":"budget","b":1e300}]})") << QString();
        // Null stands for no edits, but an object in the same place is refused, even an empty one.
        QTest::newRow("ops not a list") << QByteArray(R"({"v":1,"q":"x","o":{}})") << QString();
        QTest::newRow("not an object") << QByteArray(R"([1])") << QString();
    }
    void reads() {
        QFETCH(QByteArray, json);
        QFETCH(QString, key);
        const std::optional<PlanSpec> spec = PlanSpec::fromJson(parseJson(json));
        // An empty key in the table means that the recipe has to be refused; a readable one never
        // has an empty key.
        if (key.isEmpty()) {
            QVERIFY(!spec);
            return;
        }
        QVERIFY(spec);
        QCOMPARE(spec->key(), key);
    }

    // Member order and an explicit empty list vanish on reading, so both texts lead to the same
    // key and with it to the same session.
    void equalPlansShareKeys() {
        QCOMPARE(specRead(R"({"q":"a","v":1})")->key(), specRead(R"({"v":1,"q":"a","o":[]})")->key());
    }
};

QUANDREL_TEST(TstPlanSpec);
#include "tst_plan_spec.moc"
