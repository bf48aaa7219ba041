// Follow-ups said while a plan is open, read into plan edits: the words of three languages, sums
// and counts, targets, clauses and the flags the follow-up entry decides with.
#include <QtTest>

#include "shell/answers/plans/plan_edit_reader.h"
#include "shell/answers/plans/plan_readers.h"
#include "shell/answers/plans/plan_words.h"
#include "test_registry.h"

using namespace quandrel;
using namespace Qt::StringLiterals;

namespace {

// The reading's text form, or "-" for no edit.
QString editReadOf(const QString& text, qint64 budget, const PlanResolver& resolve = {}) {
    // A negative budget becomes nullopt, the reader's form of an unknown budget, while 0 is passed
    // on as a known budget of nothing.
    const std::optional<qint64> now = budget < 0 ? std::nullopt : std::optional<qint64>(budget);
    // An empty optional means no edit was read. A value can still hold no ops, as marketOnly()
    // shows, so the "-" below stands only for the empty optional.
    const std::optional<PlanEditRead> read = readPlanEdit(text, now, resolve);
    return read ? read->toString() : u"-"_s;
}

}  // namespace

// The table in edits() pins the exact text form of each reading, without a resolver. The three
// slots after it cover what that table can't show: a flag without ops, a resolver, and extreme
// input.
class TstPlanEditReader final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before edits() and then calls edits() once for each row. The leading "!"
    // is part of the compared text: "убери наклейки" has it and "без сувениров" doesn't, so a
    // wording moved from one form to the other fails even if its op stays the same.
    void edits_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("budget");  // −1: the plan's budget is not known
        QTest::addColumn<QString>("read");
        // Sums are in hundredths of a rouble, so this plan has 30 000 roubles, and "20к" in a row
        // comes out as 2000000. Several rows depend on their sum being below or above this budget.
        const qint64 b = 3'000'000;
        // Picks.
        QTest::newRow("remove second") << u"убери второй"_s << b << uR"(!{"k":"remove","t":{"i":1}})"_s;
        // People count picks from 1 and the op counts from 0, so №3 becomes i 2.
        QTest::newRow("remove №3") << u"убери №3"_s << b << uR"(!{"k":"remove","t":{"i":2}})"_s;
        QTest::newRow("remove 3-й") << u"убери 3-й"_s << b << uR"(!{"k":"remove","t":{"i":2}})"_s;
        // The last pick is -1, so the reader needs no count of the plan's picks to name it.
        QTest::newRow("remove last") << u"убери последний"_s << b << uR"(!{"k":"remove","t":{"i":-1}})"_s;
        QTest::newRow("remove knives") << u"убери ножи"_s << b << uR"(!{"k":"remove","t":{"k":"knife"}})"_s;
        QTest::newRow("remove stickers") << u"убери наклейки"_s << b << uR"(!{"k":"remove","t":{"k":"sticker"}})"_s;
        QTest::newRow("without souvenirs") << u"без сувениров"_s << b << uR"({"k":"remove","t":{"k":"souvenir"}})"_s;
        QTest::newRow("remove such") << u"убери таких"_s << b << uR"(!{"k":"remove","t":{"t":1}})"_s;
        // The second clause has no verb of its own and takes "убери" from the first. The ops stay
        // in the order said, parted by a space.
        QTest::newRow("remove two clauses") << u"убери второй, и нож"_s << b
                                            << uR"(!{"k":"remove","t":{"i":1}} {"k":"remove","t":{"k":"knife"}})"_s;
        QTest::newRow("add a pair of knives") << u"добавь пару ножей"_s << b << uR"(!{"k":"add","w":"ножей","n":2})"_s;
        // A plural without a number asks for 3, the singular in the next row for 1, and "пару" in
        // the row above for 2.
        QTest::newRow("add knives") << u"добавь ножи"_s << b << uR"(!{"k":"add","w":"ножи","n":3})"_s;
        QTest::newRow("add a knife") << u"добавь нож"_s << b << uR"(!{"k":"add","w":"нож","n":1})"_s;
        // No item is named, so there is no word to add, and the wish reads as filling the plan.
        QTest::newRow("add something") << u"добавь что-нибудь"_s << b << uR"(!{"k":"fill"})"_s;
        // The budget decides what a sum after an add means. Here 20к is under the plan's 30к and
        // goes on top as x; in the next row 50к is over it and becomes the new total b.
        QTest::newRow("add knife on top") << u"добавь нож на 20к"_s << b << uR"(!{"k":"add","w":"нож","n":1,"x":2000000})"_s;
        QTest::newRow("add knife new total") << u"добавь нож на 50к"_s << b
                                             << uR"(!{"k":"add","w":"нож","n":1,"b":5000000})"_s;
        // Adding "таких" gives no edit, though "возьми 3 таких" further down sets a number of
        // copies.
        QTest::newRow("add two such") << u"добавь два таких"_s << b << u"-"_s;
        QTest::newRow("replace second by knife") << u"замени второй на нож"_s << b
                                                 << uR"(!{"k":"replace","w":"нож","t":{"i":1}})"_s;
        QTest::newRow("replace last cheaper") << u"замени последний на что-нибудь подешевле"_s << b
                                              << uR"(!{"k":"replace","t":{"i":-1},"c":1})"_s;
        // A budget said after a replace stays an op of its own. After an add it is folded into the
        // add as b, as the rows with "добавь нож" and a sum show.
        QTest::newRow("replace, then budget") << u"замени второй на нож, бюджет 40к"_s << b
                                              << uR"(!{"k":"replace","w":"нож","t":{"i":1}} {"k":"budget","b":4000000})"_s;
        // The new item comes before the old one here, yet the op must equal that of "замени второй
        // на нож".
        QTest::newRow("knife instead of second") << u"нож вместо второго"_s << b
                                                 << uR"(!{"k":"replace","w":"нож","t":{"i":1}})"_s;
        // Copies.
        QTest::newRow("two copies each") << u"по 2 копии"_s << b << uR"({"k":"copies","n":2,"t":{"a":1}})"_s;
        QTest::newRow("two each in words") << u"по две"_s << b << uR"({"k":"copies","n":2,"t":{"a":1}})"_s;
        // The digit alone is not enough: "по 2" needs "копии" after it, while the word form "по
        // две" reads as copies by itself.
        QTest::newRow("by two alone") << u"по 2"_s << b << u"-"_s;
        // The number belongs to the copies, so this takes two copies off the second pick with n -2
        // and does not remove the pick.
        QTest::newRow("two fewer copies of second") << u"убери 2 копии второго"_s << b
                                                    << uR"(!{"k":"copies","n":-2,"t":{"i":1}})"_s;
        QTest::newRow("take three such") << u"возьми 3 таких"_s << b << uR"({"k":"copies","n":3,"t":{"t":1}})"_s;
        // Money.
        QTest::newRow("cut to 20k") << u"урежь до 20к"_s << b << uR"(!{"k":"budget","b":2000000})"_s;
        QTest::newRow("cut to 5k") << u"урежь до 5к"_s << b << uR"(!{"k":"budget","b":500000})"_s;
        // The preposition picks the field: "до 5к" sets the total b to 500000, while "на 5к"
        // changes it by x, negative for a cut and positive for a raise.
        QTest::newRow("cut by 5k") << u"урежь на 5к"_s << b << uR"(!{"k":"budget","x":-500000})"_s;
        QTest::newRow("raise by 10k") << u"подними на 10к"_s << b << uR"(!{"k":"budget","x":1000000})"_s;
        // A bare number is scaled by the plan it is said about. With 30 000 roubles open, 50 means
        // 50 thousand and gives 5000000, but 150 in the next row is taken as plain roubles and
        // gives 15000.
        QTest::newRow("make it 50 thousand") << u"давай на 50"_s << b << uR"({"k":"budget","b":5000000})"_s;
        QTest::newRow("make it 150 roubles") << u"давай на 150"_s << b << uR"({"k":"budget","b":15000})"_s;
        // The same words on a plan of 500 roubles give no edit, so the budget passed in matters to
        // the reading.
        QTest::newRow("50 on a small plan") << u"давай на 50"_s << qint64(50'000) << u"-"_s;
        QTest::newRow("cheaper than is no budget") << u"дешевле 5к"_s << b << u"-"_s;
        // A bound without a verb does not touch the budget. The next row has the same 3000 after
        // "урежь" and does set it.
        QTest::newRow("up to is no budget") << u"до 3000"_s << b << u"-"_s;
        QTest::newRow("cut to 3000") << u"урежь до 3000"_s << b << uR"(!{"k":"budget","b":300000})"_s;
        QTest::newRow("two knives is a count") << u"добавь 2 ножа"_s << b << uR"(!{"k":"add","w":"нож","n":2})"_s;
        QTest::newRow("a percent is no sum") << u"урежь на 20%"_s << b << u"-"_s;
        // A comma between two digits is a decimal comma, never the end of a clause.
        QTest::newRow("cut to 1,5k") << u"урежь до 1,5к"_s << b << uR"(!{"k":"budget","b":150000})"_s;
        QTest::newRow("en cut to 1,5k") << u"cut it to 1,5k"_s << b << uR"(!{"k":"budget","b":150000})"_s;
        QTest::newRow("uk cut to 1,5k") << u"скороти до 1,5к"_s << b << uR"(!{"k":"budget","b":150000})"_s;
        // Both uses of the comma meet here: the one after "нож" ends a clause, the one inside 2,5
        // does not. 2,5к is 2500 roubles, hence b 250000, folded into the add.
        QTest::newRow("decimal sum after a clause") << u"добавь нож, урежь до 2,5к"_s << b
                                                    << uR"(!{"k":"add","w":"нож","n":1,"b":250000})"_s;
        QTest::newRow("decimal sum before a clause") << u"урежь до 1,5к, добавь нож"_s << b
                                                     << uR"(!{"k":"add","w":"нож","n":1,"b":150000})"_s;
        // The comma has a digit on its right only, so it splits even without a space, and 2
        // becomes the count of the second add.
        QTest::newRow("comma before a digit still splits") << u"добавь нож,2 перчатки"_s << b
                                                           << uR"(!{"k":"add","w":"нож","n":1} {"k":"add","w":"перчатки","n":2})"_s;
        // 2,5 must not be cut down to 2 or 5. It is passed over as a count, and the add falls back
        // to one.
        QTest::newRow("a decimal is no count") << u"добавь 2,5 ножа"_s << b << uR"(!{"k":"add","w":"нож","n":1})"_s;
        QTest::newRow("a fraction is no count") << u"добавь 1/2 ножа"_s << b << uR"(!{"k":"add","w":"нож","n":1})"_s;
        // The same text counts as a re-split of the budget in the reSplits() table of
        // tst_plan_facts.cpp, so it must give no edit here.
        QTest::newRow("a share is no edit") << u"1/2 на ножи"_s << b << u"-"_s;
        QTest::newRow("cheaper whole") << u"сделай дешевле"_s << b << uR"({"k":"budget","c":1})"_s;
        QTest::newRow("cheaper question") << u"а подешевле?"_s << b << uR"({"k":"budget","c":1})"_s;
        QTest::newRow("cheaper plan please") << u"давай бюджетнее план"_s << b << uR"({"k":"budget","c":1})"_s;
        QTest::newRow("fill the rest") << u"добери на остаток"_s << b << uR"(!{"k":"fill"})"_s;
        // A sum turns "добери" from a fill into a stretch with b as its goal. The two rows below
        // stretch with no sum said, so b is left out.
        QTest::newRow("stretch to 50k") << u"добери до 50к"_s << b << uR"(!{"k":"stretch","b":5000000})"_s;
        QTest::newRow("spend it all") << u"потрать все"_s << b << uR"({"k":"stretch"})"_s;
        QTest::newRow("spend the whole sum") << u"на всю сумму"_s << b << uR"({"k":"stretch"})"_s;
        QTest::newRow("budget said") << u"бюджет 40к"_s << b << uR"({"k":"budget","b":4000000})"_s;
        QTest::newRow("more on top") << u"еще 10к сверху"_s << b << uR"(!{"k":"budget","x":1000000})"_s;
        // Venues.
        QTest::newRow("only lis-skins") << u"только lis-skins"_s << b << uR"({"k":"venues","v":["lis-skins"]})"_s;
        // "без" is shared with "без сувениров": a venue name after it gives a venues op, a kind of
        // item gives a remove.
        QTest::newRow("without waxpeer") << u"без waxpeer"_s << b << uR"({"k":"venues","vo":["waxpeer"]})"_s;
        // Style.
        QTest::newRow("faster") << u"побыстрее"_s << b << uR"({"k":"fast"})"_s;
        // The wish is about the reply and not about selling, so the word "побыстрее" alone must
        // not decide.
        QTest::newRow("answer faster") << u"побыстрее ответь"_s << b << u"-"_s;
        QTest::newRow("no spikes") << u"без всплесков"_s << b << uR"({"k":"calm"})"_s;
        QTest::newRow("careful") << u"осторожнее"_s << b << uR"({"k":"risk","n":5})"_s;
        // The risk value grows with boldness: 5 for careful, 10 for normal, 14 for bolder.
        QTest::newRow("bolder") << u"смелее"_s << b << uR"({"k":"risk","n":14})"_s;
        QTest::newRow("normal risk") << u"обычный риск"_s << b << uR"({"k":"risk","n":10})"_s;
        QTest::newRow("no pace limit") << u"без ограничения скорости продаж"_s << b << uR"({"k":"unpaced"})"_s;
        QTest::newRow("only at the pace") << u"только в темпе рынка"_s << b << uR"({"k":"paced"})"_s;
        // The op keeps the whole phrase as typed, verb included, and not just the quality.
        QTest::newRow("factory new only") << u"оставь только фн"_s << b << uR"(!{"k":"quality","w":"оставь только фн"})"_s;
        // Undo and new plans.
        QTest::newRow("undo") << u"верни как было"_s << b << u"undo"_s;
        QTest::newRow("cancel") << u"отмени"_s << b << u"undo"_s;
        // A venue name after "верни" wins over undo and goes to vb.
        QTest::newRow("bring a venue back is no undo") << u"верни обратно tradeit"_s << b
                                                       << uR"({"k":"venues","vb":["tradeit"]})"_s;
        // A request for a new plan must not change the open one, even though it carries a sum.
        QTest::newRow("new plan") << u"новый план на 50к"_s << b << u"-"_s;
        QTest::newRow("past plan prefix") << u"в прошлый план: нож"_s << b << uR"(!{"k":"add","w":"нож","n":1})"_s;
        // English.
        QTest::newRow("en replace second") << u"replace the second with a knife"_s << b
                                           << uR"(!{"k":"replace","w":"нож","t":{"i":1}})"_s;
        QTest::newRow("en remove the second") << u"remove the second"_s << b << uR"(!{"k":"remove","t":{"i":1}})"_s;
        QTest::newRow("en cut to") << u"cut it to 20k"_s << b << uR"(!{"k":"budget","b":2000000})"_s;
        QTest::newRow("en raise the budget") << u"raise the budget to 50k"_s << b << uR"(!{"k":"budget","b":5000000})"_s;
        QTest::newRow("en undo") << u"undo"_s << b << u"undo"_s;
        QTest::newRow("en only on") << u"only on lis-skins"_s << b << uR"({"k":"venues","v":["lis-skins"]})"_s;
        QTest::newRow("en faster selling") << u"faster selling"_s << b << uR"({"k":"fast"})"_s;
        QTest::newRow("en no spikes") << u"no spikes"_s << b << uR"({"k":"calm"})"_s;
        QTest::newRow("en one copy each") << u"one copy each"_s << b << uR"({"k":"copies","n":1,"t":{"a":1}})"_s;
        QTest::newRow("en fill the rest") << u"fill the rest"_s << b << uR"(!{"k":"fill"})"_s;
        QTest::newRow("en new plan") << u"new plan for 50k"_s << b << u"-"_s;
        // Ukrainian.
        QTest::newRow("uk replace second") << u"заміни другий на ніж"_s << b
                                           << uR"(!{"k":"replace","w":"нож","t":{"i":1}})"_s;
        // Ukrainian and English names of an item end up as the same Russian word, so the op does
        // not depend on the language used.
        QTest::newRow("uk add a knife") << u"додай ніж"_s << b << uR"(!{"k":"add","w":"нож","n":1})"_s;
        QTest::newRow("uk remove second") << u"прибери другий"_s << b << uR"(!{"k":"remove","t":{"i":1}})"_s;
        QTest::newRow("uk undo") << u"поверни як було"_s << b << u"undo"_s;
        QTest::newRow("uk only") << u"тільки lis-skins"_s << b << uR"({"k":"venues","v":["lis-skins"]})"_s;
        QTest::newRow("uk faster") << u"швидше"_s << b << uR"({"k":"fast"})"_s;
        QTest::newRow("uk cut") << u"скороти до 20к"_s << b << uR"(!{"k":"budget","b":2000000})"_s;
        // What the card's buttons ask.
        QTest::newRow("button stretch") << u"добери до 10000"_s << b << uR"(!{"k":"stretch","b":1000000})"_s;
        QTest::newRow("button top-up") << u"добери план на остаток"_s << b << uR"(!{"k":"fill"})"_s;
        // The add and the budget are one op here: 12000 roubles become b 1200000 on the add.
        QTest::newRow("button raise") << u"добавь в план нож, бюджет 12000"_s << b
                                      << uR"(!{"k":"add","w":"нож","n":1,"b":1200000})"_s;
        QTest::newRow("button other venues") << u"добавь другие площадки"_s << b << uR"(!{"k":"venues","va":1})"_s;
        // Nothing to read.
        QTest::newRow("empty") << QString() << b << u"-"_s;
        QTest::newRow("blanks") << u"   "_s << b << u"-"_s;
        QTest::newRow("emoji") << u"🔥🔥🔥"_s << b << u"-"_s;
        QTest::newRow("question") << u"почему только 3 скина?"_s << b << u"-"_s;
        QTest::newRow("own money") << u"сколько у меня денег"_s << b << u"-"_s;
        // No position, so a name that no pick has: the edit is refused when applied.
        QTest::newRow("number zero") << u"убери №0"_s << b << uR"(!{"k":"remove","t":{"w":"№"}})"_s;
    }
    void edits() {
        QFETCH(QString, text);
        QFETCH(qint64, budget);
        QFETCH(QString, read);
        QCOMPARE(editReadOf(text, budget), read);
    }

    // Only the selling market named: no edit, but the flag.
    void marketOnly() {
        const std::optional<PlanEditRead> read = readPlanEdit(u"а на маркете?"_s, 3'000'000, {});
        QVERIFY(read);
        QVERIFY(read->ops.isEmpty());
        QVERIFY(read->marketOnly);
    }

    // A catalogue name targets the pick by its weapon and finish.
    void resolvedNames() {
        const PlanResolver resolve = [](const QString& words) -> std::optional<SkinMatch> {
            if (!words.contains(u"азимов"_s)) return std::nullopt;
            SkinMatch m;
            m.weapon = u"AWP"_s;
            m.finish = u"Asiimov"_s;
            return m;
        };
        // The target joins the match's weapon and finish with " | ", so it holds the catalogue
        // spelling and not the word typed.
        QCOMPARE(editReadOf(u"убери азимов"_s, 3'000'000, resolve), uR"(!{"k":"remove","t":{"w":"AWP | Asiimov"}})"_s);
    }

    // A long paste reads without hanging and without a sum past what money can be.
    void longAndHuge() {
        QString paste;
        while (paste.size() < 4000) paste += u"добавь нож и убери второй, "_s;
        // The 27-character phrase is repeated 149 times, to 4023 characters. Only the presence of
        // a reading is checked, not its ops.
        QVERIFY(readPlanEdit(paste, 3'000'000, {}).has_value());
        // The number does not fit in qint64. It must be dropped whole, neither wrapped round nor
        // clamped to some large budget.
        QCOMPARE(editReadOf(u"бюджет 99999999999999999999"_s, 3'000'000), u"-"_s);
    }
};

// The .moc include after this is needed because the Q_OBJECT class is defined in a .cpp and not in
// a header.
QUANDREL_TEST(TstPlanEditReader);
#include "tst_plan_edit_reader.moc"
