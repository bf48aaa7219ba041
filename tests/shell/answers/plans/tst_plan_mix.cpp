// Budget mixes: shares and counts read from the words, the copies cap, insults and foreign phrases,
// and the echo of what was understood.
#include <QtTest>

#include "shell/answers/plans/plan_mix.h"
#include "test_registry.h"

using namespace quandrel;
using namespace Qt::StringLiterals;

namespace {

// "" for no mix, else the mix's text form.
QString mixShape(const QString& text) {
    // No mix comes back as an empty optional, which turns into the "" that the data rows use for
    // "no mix".
    const std::optional<PlanMix> mix = planMixOf(text);
    return mix ? mix->text() : QString();
}

// An exact count is given as from equal to to, so one knife is 1, 1, while "2-3" is 2, 3. The
// share stays at its default, as a counted part claims no percentage of the budget.
PlanPart countPart(const QString& kind, int from, int to, const QString& label = {}) {
    PlanPart p;
    p.kind = kind;
    p.label = label;
    p.countFrom = from;
    p.countTo = to;
    return p;
}

// The share is a fraction of the budget, not a percentage: 0.5 is what the text form prints as
// 50%. The counts stay unset, which keeps this part apart from a counted one when parts are
// compared.
PlanPart sharePart(const QString& kind, double share) {
    PlanPart p;
    p.kind = kind;
    p.share = share;
    return p;
}
}  // namespace

// Checks how a budget request is read, from the normalised words through the parsed parts and
// copies cap to the sentence echoed to the user. Most checks are tables: QtTest runs the slot
// ending in _data first, then calls the slot of the same name once per row. Several slots share
// their name with the free function they test, and inside the class that name would find the slot,
// so those calls are written with quandrel:: in front. The helpers above sit outside the class and
// need no prefix.
class TstPlanMix final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // What a request's split reads as, in the mix's text form ("" for none).
    void planMixOf_data() {
        // Column names and types must match the QFETCH lines of the slot below, and each row must
        // fill both columns in this order.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shape");
        QTest::newRow("half on knives, rest to taste") << "половину на ножи, остальное на твой вкус" << "knife 50% + rest";
        // The two numbers add up to 100, so they read as a split: the first goes to the named kind
        // and the other 70% becomes the rest.
        QTest::newRow("fraction of 100") << "30/70 на ножи" << "knife 30% + rest";
        // Here no kind is named for the half, so there is nothing to give a share to.
        QTest::newRow("fraction not of 100") << "1/2 бюджета" << "";
        // A fraction is a share of the budget, and neither of its numbers is a count.
        QTest::newRow("half as a fraction") << "1/2 на ножи" << "knife 50% + rest";
        // 1/3 is 33.3...%, and the text form shows it as a whole percent.
        QTest::newRow("a third as a fraction, en") << "1/3 on gloves" << "gloves 33% + rest";
        QTest::newRow("a quarter as a fraction, uk") << "1/4 на ножі, решту на твій смак" << "knife 25% + rest";
        // 3/2 would be 150% of the budget. The row also proves that a rejected fraction does not
        // fall back to 3 or 2 knives.
        QTest::newRow("improper fraction") << "3/2 на ножи" << "";
        // Without this rule the digit after the comma could be taken for "5 knives".
        QTest::newRow("a decimal is no count") << "2,5 ножа" << "";
        QTest::newRow("a hundred percent") << "100% на ножи" << "";
        // The percentage stands right beside a kind, yet it sets a profit bar, so closeness alone
        // must not make it a share. The yearly percent in the next row is the same trap.
        QTest::newRow("profit bar before") << "ножи от 10% прибыли" << "";
        QTest::newRow("yearly percent") << "10% годовых на ножи" << "";
        // Gloves are counted in pairs, so "пару" here means one pair, while the same word before
        // knives means 2. "Пару пар" in the next row is therefore two.
        QTest::newRow("a pair of gloves") << "пару перчаток" << "gloves 1";
        QTest::newRow("two pairs of gloves") << "пару пар перчаток" << "gloves 2";
        QTest::newRow("a range of knives") << "2-3 ножа" << "knife 2-3";
        QTest::newRow("too many knives") << "20 ножей" << "";
        // The word "за" before the number turns it into a price, even though a kind follows
        // directly.
        QTest::newRow("a price, not a count") << "за 5 ножей" << "";
        QTest::newRow("negated count") << "не два ножа" << "";
        // 60 + 50 = 110% cannot be split from one budget, so the whole mix is dropped instead of
        // being scaled down.
        QTest::newRow("shares over the budget") << "60% на ножи и 50% на перчатки" << "";
        // 50 + 47 = 97%: the remaining 3% is too little to be listed, so no "+ rest" appears. A
        // single share of 40%, as in the next row, does leave a rest.
        QTest::newRow("shares nearly whole") << "50% на ножи и 47% на перчатки" << "knife 50% + gloves 47%";
        QTest::newRow("kind before the share") << "ножи 40%" << "knife 40% + rest";
        // Half of the budget for "anything" names no kind, so it only yields the rest, and the
        // knives keep their count.
        QTest::newRow("share of the budget itself") << "половину бюджета на что угодно, 2 ножа" << "knife 2 + rest";
        // The share and the count name the same kind, so they end up in one part that holds both,
        // with the count printed before the share.
        QTest::newRow("one kind found twice merges")
            << "30% на перчатки, пару перчаток" << "gloves 1 30% + rest";
        // The count is said first but the share is listed first: the order of parts does not
        // simply follow the words.
        QTest::newRow("shares before counts") << "пару ножей и 20% на наклейки" << "sticker 20% + knife 2 + rest";
        QTest::newRow("a few stickers") << "несколько наклеек" << "sticker 2-3";
        QTest::newRow("a pair or three") << "пару-тройку кейсов" << "case 2-3";
        QTest::newRow("a weapon by its words") << "3 awp" << "awp 3";
        QTest::newRow("English couple and rest") << "a couple of knives and the rest up to you" << "knife 2 + rest";
        QTest::newRow("English half") << "half on knives" << "knife 50% + rest";
        QTest::newRow("Ukrainian rest") << "два ножа, решту на твій смак" << "knife 2 + rest";
        // The swear word is cut before counting, otherwise it would separate the count from its
        // kind.
        QTest::newRow("insult between count and kind") << "пару блять ножей" << "knife 2";
        QTest::newRow("sum is no count") << "хочу закупиться на 10 000 ₽" << "";
        // The number follows the kind, but its "к" suffix makes it a sum of thousands and not
        // fifty knives.
        QTest::newRow("thousands are no count") << "купи ножей на 50к" << "";
        QTest::newRow("emoji around") << "🔪 половину на ножи 🔪" << "knife 50% + rest";
        QTest::newRow("nothing") << "покажи лучшие сделки" << "";
        QTest::newRow("empty") << "" << "";
    }
    void planMixOf() {
        QFETCH(QString, text);
        QFETCH(QString, shape);
        QCOMPARE(mixShape(text), shape);
    }

    // The parts themselves: kinds with labels, and what is left of the request.
    void parts() {
        const std::optional<PlanMix> mix = quandrel::planMixOf(u"пару перчаток и 2-3 ножа до 20к"_s);
        QVERIFY(mix);
        // Both parts are counts, so they stay in the order of the words. "Пару перчаток" is one
        // pair, hence 1 to 1.
        QCOMPARE(mix->parts, (QList<PlanPart>{countPart("gloves", 1, 1), countPart("knife", 2, 3)}));
        // Counts alone do not imply a rest; it takes a share below the whole or words such as
        // "остальное".
        QVERIFY(!mix->rest);
        QVERIFY(!mix->hasShare());
        // Only the count words are cut out, while the kinds and the sum "до 20к" stay in the text.
        // The three blanks mark where "2-3" stood between its two spaces, so the comparison
        // depends on that spacing.
        QCOMPARE(mix->leftover, u"перчаток и   ножа до 20к"_s);

        const std::optional<PlanMix> shares = quandrel::planMixOf(u"половину на ножи для перепродажи"_s);
        QVERIFY(shares);
        // 0.5 is exact in binary, so comparing the parts for equality is sound here; a third would
        // need more care.
        QCOMPARE(shares->parts, QList<PlanPart>{sharePart("knife", 0.5)});
        QVERIFY(shares->resale);
        QVERIFY(shares->hasShare());

        const std::optional<PlanMix> typed = quandrel::planMixOf(u"два керамбита"_s);
        QVERIFY(typed);
        // QCOMPARE leaves the slot on a mismatch, so the size check also guards the parts[0] reads
        // below.
        QCOMPARE(typed->parts.size(), 1);
        // A knife named by its model must keep that narrower kind and carry a label, not widen to
        // any knife.
        QVERIFY(typed->parts[0].kind != u"knife"_s);
        QVERIFY(!typed->parts[0].label.isEmpty());
    }

    void mixWords_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("words");
        // The result is lower case and mixed in language: known phrases become Russian, other
        // words stay. A long phrase has to be replaced before a shorter one inside it, or the
        // short match would break it up.
        QTest::newRow("longer phrase first") << "A couple of knives and the rest up to you"
                                             << "пару knives and the остальное на твой вкус";
        // "Ё" is folded to "е", runs of spaces and tabs shrink to one space, and the ends are
        // trimmed.
        QTest::newRow("yo and blanks") << "  Ещё   ёлки\tпалки " << "еще елки палки";
        QTest::newRow("insult cut") << "два тупо ножа" << "два ножа";
        QTest::newRow("insult word inside a word kept") << "поход за ножами" << "поход за ножами";
        // Spoken ranges take the digit form "2-3", so they read the same as a typed range.
        QTest::newRow("two or three") << "two or three gloves" << "2-3 gloves";
        QTest::newRow("percent") << "50 percent on knives" << "50 % on knives";
        QTest::newRow("Ukrainian few") << "кілька ножів" << "несколько ножів";
    }
    void mixWords() {
        QFETCH(QString, text);
        QFETCH(QString, words);
        QCOMPARE(quandrel::mixWords(text), words);
    }

    void copiesMaxIn_data() {
        QTest::addColumn<QString>("text");
        // Zero can stand for "no cap" because the caps expected here start at 1.
        QTest::addColumn<int>("cap");  // 0 for none
        QTest::newRow("no repeats") << "купи на 30к без повторов" << 1;
        QTest::newRow("one of each") << "по одной копии каждого" << 1;
        QTest::newRow("more different skins") << "побольше разных скинов" << 2;
        // Asking for variety alone gives 2, as in the rows around this one; saying that repeats
        // are fine loosens it to 3.
        QTest::newRow("diverse, repeats fine") << "разнообразнее, повторы можно" << 3;
        QTest::newRow("English diverse") << "make it diverse" << 2;
        QTest::newRow("nothing said") << "купи на 30к" << 0;
    }
    void copiesMaxIn() {
        QFETCH(QString, text);
        QFETCH(int, cap);
        QCOMPARE(quandrel::copiesMaxIn(text).value_or(0), cap);
    }

    // The echo by request, way and cap.
    void mixUnderstood_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("echo");
        // The rest is worded from the way: 100 - 50 leaves 50% and "best" supplies the phrase
        // after the dash.
        QTest::newRow("half and the best") << "половину на ножи, остальное на твой вкус" << "best"
                                           << "Поняла: 50% на ножи, 50% — лучшее из списка.";
        QTest::newRow("share and the cheap") << "30% на наклейки" << "cheap" << "Поняла: 30% на наклейки, 70% — дешёвые.";
        // The way is still "best", but the resale flag read from the request changes the wording
        // of the rest.
        QTest::newRow("share for resale") << "половину на перчатки под перепродажу" << "best"
                                          << "Поняла: 50% на перчатки, 50% — лучшее для перепродажи.";
        // A count has no known share of the budget, so the rest is echoed without a percentage.
        QTest::newRow("count plus the bot's choice") << "2-3 ножа, остальное сама подбери" << "best"
                                                     << "Поняла: 2–3 ножа + остальное на выбор бота.";
        QTest::newRow("count plus the popular") << "пару ножей, остальное на твой вкус" << "popular"
                                                << "Поняла: 2 ножа + остальное — ходовые.";
        // No rest was asked for, so the echo says the plan holds only this. The pronoun is
        // singular for one item and plural in the next row.
        QTest::newRow("one pair only") << "пару перчаток" << "best"
                                       << "Поняла: 1 пара перчаток — только он; остаток можно добрать лучшим из списка.";
        QTest::newRow("counts only") << "пару перчаток и 2 агента" << "best"
                                     << "Поняла: 1 пара перчаток, 2 агента — только они; остаток можно добрать лучшим из списка.";
        // There is no mix here, so the cap alone must be enough to produce an echo.
        QTest::newRow("no repeats") << "купи на 30к без повторов" << "best"
                                    << "Поняла: портфель разнообразнее — не больше одной копии одного скина.";
        // Both halves are joined by a semicolon. A cap of 2 also says that repeats are allowed,
        // unlike the cap of 1 above.
        QTest::newRow("mix and cap") << "половину на ножи, разнообразнее" << "dear"
                                     << "Поняла: 50% на ножи, 50% — крупные позиции; портфель разнообразнее — не больше 2 копий одного скина, повторы можно.";
        QTest::newRow("nothing to echo") << "купи на 30к" << "best" << "";
    }
    void mixUnderstood() {
        QFETCH(QString, text);
        QFETCH(QString, way);
        QFETCH(QString, echo);
        QCOMPARE(quandrel::mixUnderstood(quandrel::planMixOf(text), way, quandrel::copiesMaxIn(text)), echo);
    }

    void kindWords_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("word");
        QTest::newRow("one knife") << "knife" << 1 << "нож";
        // Russian number forms go by the last digit, except for 11 to 14: 21 takes the form of 1,
        // while 11 takes the form of many.
        QTest::newRow("21 knives") << "knife" << 21 << "нож";
        QTest::newRow("11 knives") << "knife" << 11 << "ножей";
        QTest::newRow("3 gloves") << "gloves" << 3 << "пары перчаток";
        QTest::newRow("5 gloves") << "gloves" << 5 << "пар перчаток";
        QTest::newRow("12 stickers") << "sticker" << 12 << "наклеек";
        QTest::newRow("2 cases") << "case" << 2 << "кейса";
        // With neither a label nor a word of its own, the kind is shown in upper case.
        QTest::newRow("other kind without a label") << "awp" << 2 << "AWP";
    }
    void kindWords() {
        QFETCH(QString, kind);
        QFETCH(int, number);
        QFETCH(QString, word);
        PlanPart part;
        part.kind = kind;
        QCOMPARE(kindWord(part, number), word);
    }

    void countWordsAndPlural() {
        // The echo uses an en dash in a range, while the mix's text form uses a hyphen.
        QCOMPARE(partCountWords(countPart("knife", 2, 3)), u"2–3 ножа"_s);
        QCOMPARE(partCountWords(countPart("knife", 5, 5)), u"5 ножей"_s);
        // A part with no counts set is worded as one item.
        QCOMPARE(partCountWords(PlanPart{u"case"_s, {}, {}, {}, {}}), u"1 кейс"_s);
        QCOMPARE(kindPlural(countPart("agent", 1, 1)), u"агентов"_s);
        QCOMPARE(kindPlural(countPart("ak 47", 1, 1, "AK-47")), u"AK-47"_s);
        // Merging keeps the label that is filled in, so an unlabelled part does not wipe out a
        // named one.
        QCOMPARE(countPart("knife", 1, 1, "").merged(countPart("knife", 2, 2, "Karambit")).label, u"Karambit"_s);
    }

    // Long or odd input gives a mix or none, never a hang.
    void badInput() {
        // 400 repeats of 16 characters make 6,400 characters full of competing counts and shares.
        // The results are discarded, since only returning at all is being checked.
        QString paste;
        for (int i = 0; i < 400; ++i) paste += u"2 ножа и 50% на "_s;
        (void)quandrel::planMixOf(paste);
        (void)quandrel::copiesMaxIn(paste);
        // A lone high surrogate is invalid UTF-16; it must not spoil the count that stands before
        // it.
        QString surrogate = u"пару ножей "_s;
        surrogate.append(QChar(0xD800));
        QCOMPARE(mixShape(surrogate), u"knife 2"_s);
    }
};

QUANDREL_TEST(TstPlanMix);
#include "tst_plan_mix.moc"
