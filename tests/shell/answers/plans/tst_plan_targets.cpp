// The picks an edit points at, said back in Russian, and the name test of a skin.
#include <QtTest>

#include "plan_rows.h"
#include "shell/answers/plans/plan_frame.h"
#include "shell/answers/plans/plan_targets.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;
using namespace Qt::StringLiterals;

namespace {

// The tests address these names by index, so new names belong at the end. Index 0 is the knife, 1
// and 2 are gloves, 3 is a case and 5 a souvenir. Index 4 has "Case" in its skin name without
// being a case, which catches a kind test that merely looks for the word.
const QStringList kTargetNames = {u"★ Karambit | Doppler (Factory New)"_s, u"★ Sport Gloves | Vice (Field-Tested)"_s,
                            u"★ Hand Wraps | Slaughter (Minimal Wear)"_s, u"Chroma 2 Case"_s,
                            u"AK-47 | Case Hardened (Field-Tested)"_s, u"Souvenir AWP | Dragon Lore (Factory New)"_s};

// Keeps the order of the names, so pick i carries name i and the expected indexes can be read
// straight off kTargetNames.
QList<BudgetPick> targetPicks(const QStringList& names) {
    QList<BudgetPick> out;
    for (const QString& n : names) {
        BudgetPick p;
        p.row = plannerRow({n});
        out.append(p);
    }
    return out;
}

// A dash stands for no target; it cannot be mistaken for a real result, which is printed as a JSON
// object.
QString targetRead(const QString& words) {
    const std::optional<PlanTarget> t = targetOf(planWords(words), {});
    return t ? t->toString() : u"-"_s;
}

}  // namespace

// Qt Test runs a slot once per row of the table its _data twin fills. QFETCH finds a column by
// name and type, so the two have to be changed together.
class TstPlanTargets final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void reads_data() {
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("target");
        // Spoken positions count from one and the stored index from zero, so "second" becomes 1
        // and "№3" becomes 2.
        QTest::newRow("second") << u"убери второй"_s << uR"({"i":1})"_s;
        QTest::newRow("№3") << u"убери №3"_s << uR"({"i":2})"_s;
        QTest::newRow("3-й") << u"убери 3-й"_s << uR"({"i":2})"_s;
        // Zero is not a spoken position, so no index comes out and the word "номер" is kept as a
        // name to search for.
        QTest::newRow("number 0 is no position") << u"убери номер 0"_s << uR"({"w":"номер"})"_s;
        QTest::newRow("last") << u"убери последний"_s << uR"({"i":-1})"_s;
        QTest::newRow("such") << u"убери таких"_s << uR"({"t":1})"_s;
        QTest::newRow("knives") << u"убери ножи"_s << uR"({"k":"knife"})"_s;
        QTest::newRow("a name") << u"убери азимов"_s << uR"({"w":"азимов"})"_s;
        QTest::newRow("nothing") << u"убери"_s << u"-"_s;
    }
    void reads() {
        QFETCH(QString, words);
        QFETCH(QString, target);
        QCOMPARE(targetRead(words), target);
    }

    void selects_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("picks");
        QTest::addColumn<QList<int>>("selected");
        QTest::newRow("last of three") << uR"({"i":-1})"_s << 3 << QList<int>{2};
        QTest::newRow("last of none") << uR"({"i":-1})"_s << 0 << QList<int>{};
        // An index beyond the picks selects nothing; it is not clamped to the last one.
        QTest::newRow("past the picks") << uR"({"i":7})"_s << 3 << QList<int>{};
        QTest::newRow("knives") << uR"({"k":"knife"})"_s << 6 << QList<int>{0};
        QTest::newRow("gloves") << uR"({"k":"gloves"})"_s << 6 << QList<int>{1, 2};
        QTest::newRow("cases") << uR"({"k":"case"})"_s << 6 << QList<int>{3};
        QTest::newRow("souvenirs") << uR"({"k":"souvenir"})"_s << 6 << QList<int>{5};
        QTest::newRow("every pick") << uR"({"a":1})"_s << 3 << QList<int>{0, 1, 2};
        // The touched name passed by selects() is in none of the six picks, so the result is
        // empty. touched() covers the opposite case.
        QTest::newRow("touched not there") << uR"({"t":1})"_s << 6 << QList<int>{};
        QTest::newRow("a name") << uR"({"w":"доплер"})"_s << 6 << QList<int>{0};
    }
    void selects() {
        QFETCH(QString, target);
        QFETCH(int, picks);
        QFETCH(QList<int>, selected);
        const std::optional<PlanTarget> t = PlanTarget::fromJson(parseJson(target.toUtf8()));
        // mid(0, picks) cuts the list to its first names, so the same table serves rows with none,
        // three or six picks.
        QCOMPARE(planTargets(t, targetPicks(kTargetNames.mid(0, picks)), u"AWP | Asiimov (Field-Tested)"_s), selected);
    }

    void touched() {
        PlanTarget t;
        t.t = true;
        QCOMPARE(planTargets(t, targetPicks(kTargetNames), kTargetNames.at(3)), QList<int>{3});
    }

    void said_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("words");
        QTest::newRow("first") << uR"({"i":0})"_s << u"1-го скина"_s;
        QTest::newRow("last") << uR"({"i":-1})"_s << u"последнего"_s;
        QTest::newRow("weapon kind") << uR"({"k":"ak47"})"_s << u"AK47"_s;
        QTest::newRow("knives") << uR"({"k":"knife"})"_s << u"ножей"_s;
        QTest::newRow("words") << uR"({"w":"азимов"})"_s << u"«азимов»"_s;
        QTest::newRow("touched") << uR"({"t":1})"_s << u"такого"_s;
    }
    void said() {
        QFETCH(QString, target);
        QFETCH(QString, words);
        QCOMPARE(targetWords(PlanTarget::fromJson(parseJson(target.toUtf8()))), words);
        // No target at all reads the same as the touched one, so a caller can put the words in a
        // sentence without testing for null first.
        QCOMPARE(targetWords(std::nullopt), u"такого"_s);
    }

    void distances() {
        QCOMPARE(lev(u"redline"_s, u"redlne"_s), 1);
        QCOMPARE(lev(u"asiimov"_s, u"azimov"_s), 2);
        // Four insertions would make a plain edit distance of 4. The expected 9 shows that words
        // so unequal in length get a larger value, well beyond a typo.
        QCOMPARE(lev(u"ab"_s, u"abcdef"_s), 9);
    }

    void names_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("words");
        QTest::addColumn<bool>("matches");
        QTest::newRow("Cyrillic sound") << u"AWP | Asiimov (Field-Tested)"_s << u"азимов"_s << true;
        QTest::newRow("typo of seven") << u"AK-47 | Redline (Field-Tested)"_s << u"redlne"_s << true;
        QTest::newRow("short word only begins") << u"AK-47 | Redline (Field-Tested)"_s << u"red"_s << true;
        // "rad" is one letter from "red", yet fails: a three-letter word has to begin a word of
        // the name exactly, while the six-letter "redlne" is allowed its missing letter.
        QTest::newRow("short word off by one") << u"AK-47 | Redline (Field-Tested)"_s << u"rad"_s << false;
        QTest::newRow("whole text inside") << u"AK-47 | Case Hardened (Field-Tested)"_s << u"case hardened"_s << true;
        QTest::newRow("no sound words") << u"AK-47 | Redline (Field-Tested)"_s << u"ак"_s << false;
    }
    void names() {
        QFETCH(QString, name);
        QFETCH(QString, words);
        QFETCH(bool, matches);
        QCOMPARE(nameMatches(name, words), matches);
    }

    void kindsOfNames() {
        QVERIFY(nameIsKind(kTargetNames.at(0), u"knife"_s));
        QVERIFY(!nameIsKind(kTargetNames.at(1), u"knife"_s));
        QVERIFY(!nameIsKind(kTargetNames.at(2), u"knife"_s));
        QVERIFY(nameIsKind(kTargetNames.at(2), u"gloves"_s));
        QVERIFY(nameIsKind(kTargetNames.at(3), u"case"_s));
        QVERIFY(!nameIsKind(kTargetNames.at(4), u"case"_s));
        // An empty kind matches nothing, rather than everything.
        QVERIFY(!nameIsKind(kTargetNames.at(4), QString()));
    }

    void namedInQuestions() {
        QCOMPARE(picksNamedIn(u"а какой нож продастся быстрее?"_s, targetPicks(kTargetNames), {}), QList<int>{0});
        // A question that names no kind or skin yields an empty list, not the whole plan.
        QVERIFY(picksNamedIn(u"когда это продастся?"_s, targetPicks(kTargetNames), {}).isEmpty());
    }
};

QUANDREL_TEST(TstPlanTargets);
#include "tst_plan_targets.moc"
