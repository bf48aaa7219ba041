// Set requests read from the words: sides, budget, theme, changes, and what is no set at all.
#include <QtTest>

// Declares the optional kopecks column type before any table uses it.
#include "shell/answers/answer_fixture.h"
#include "shell/answers/plans/plan_set.h"
#include "test_registry.h"

using namespace quandrel;

namespace {
using Kopecks = std::optional<qint64>;
using ReqSides = QList<CsSide>;
using MaybeText = std::optional<QString>;
// QCOMPARE on these lists is sensitive to order, so kReqBoth also fixes that CT comes before T in
// a request for both sides.
const ReqSides kReqCt = {CsSide::ct};
const ReqSides kReqT = {CsSide::t};
const ReqSides kReqBoth = {CsSide::ct, CsSide::t};

// The weapon coming in goes first and the one going out second, which is the reverse of how a
// request may say it: «замени SSG на AWP» is swapOf({AWP}, {SSG}).
SetChange swapOf(QStringList in, QStringList out) { return {SetChangeKind::swap, std::move(in), std::move(out)}; }
SetChange addOf(QStringList w) { return {SetChangeKind::add, std::move(w), {}}; }
// A drop keeps the removed weapons in the same field an add uses for its new ones; the last field
// is filled only for a swap.
SetChange dropOf(QStringList w) { return {SetChangeKind::drop, std::move(w), {}}; }
}  // namespace


// Feeds short Russian and English phrases to setAskOf, setChangesOf and setWeaponMentions and
// compares the parsed fields with fixed answers. Qt Test runs a slot once for each row of the slot
// that has the same name plus _data, and QFETCH finds a column by its name and exact type, so the
// column names and the fetched variables must change together. The slots share no state, so their
// order does not matter. Many rows come in near-identical pairs that pin down where a reading
// starts or stops.
class TstSetRequests final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The false rows hold a set word that must not count: it belongs to stickers or a music kit,
    // is the English verb of a price alert, or is only a part of a longer word, as in «settings»
    // and «пересета». The word «набор» is weaker than «сет» and makes a set only when a side is
    // named too.
    void whetherASet_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isSet");
        QTest::newRow("red ct set") << "собери сет на КТ за 20к в красном цвете" << true;
        QTest::newRow("bare word") << "сет" << true;
        QTest::newRow("stickers") << "сет стикеров" << false;
        QTest::newRow("music kit") << "music kit сет" << false;
        QTest::newRow("price alert") << "set price alert" << false;
        QTest::newRow("settings") << "открой settings" << false;
        QTest::newRow("kit word with a side") << "набор скинов на все оружие на кт" << true;
        QTest::newRow("kit word without a side") << "набор скинов на все оружие" << false;
        QTest::newRow("word inside another") << "пересета нет" << false;
        QTest::newRow("loadout") << "loadout for ct" << true;
        QTest::newRow("no set words") << "купи ак на 10к" << false;
    }
    void whetherASet() {
        QFETCH(QString, text);
        QFETCH(bool, isSet);
        QCOMPARE(setAskOf(text).has_value(), isSet);
    }

    // The guessed column tells apart two requests with the same sides: «сет» gives both sides
    // because none was named, «сет на кт и т» gives both because they were asked for.
    void sides_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<ReqSides>("sides");
        QTest::addColumn<bool>("guessed");
        QTest::newRow("ct") << "собери сет на КТ за 20к в красном цвете" << kReqCt << false;
        QTest::newRow("none said") << "сет" << kReqBoth << true;
        QTest::newRow("t full") << "фулл сет на т, замени AK на Galil" << kReqT << false;
        QTest::newRow("ct and t") << "сет на кт и т" << kReqBoth << false;
        QTest::newRow("both sides") << "сет на обе стороны" << kReqBoth << false;
        // Here «т» also stands for thousand in «20 т р», and the expected result gives up the side
        // altogether: «на т» is not kept, and both sides come back as a guess.
        QTest::newRow("thousand roubles cancel t") << "сет на т 20 т р" << kReqBoth << true;
        QTest::newRow("terrorists") << "сет за террористов" << kReqT << false;
        QTest::newRow("t only by words") << "сет на т" << kReqT << false;
        // «добавь» contains the letters «оба», so the word for both has to match as a whole word.
        // Matching it as a substring would turn this CT request into one for both sides.
        QTest::newRow("add is no both") << "сет на кт, добавь зевс" << kReqCt << false;
        QTest::newRow("both as a word") << "сет на оба" << kReqBoth << false;
    }
    void sides() {
        QFETCH(QString, text);
        QFETCH(ReqSides, sides);
        QFETCH(bool, guessed);
        const auto ask = setAskOf(text);
        // A failed QVERIFY returns from the slot, so the lines below dereference the optional only
        // when a request was read.
        QVERIFY(ask);
        QCOMPARE(ask->sides, sides);
        QCOMPARE(ask->sidesGuessed, guessed);
        // The request keeps the user's text unchanged, capitals included, even though the matching
        // ignores case: «КТ» and «кт» both give CT.
        QCOMPARE(ask->text, text);
    }

    void sideWords_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("words");
        QTest::newRow("both") << "сет" << "на обе стороны";
        QTest::newRow("ct") << "сет на кт" << "на КТ";
        QTest::newRow("t") << "сет на т" << "на Т";
    }
    // The optional is dereferenced without a check, so each row here has to be a phrase that
    // setAskOf accepts.
    void sideWords() {
        QFETCH(QString, text);
        QFETCH(QString, words);
        QCOMPARE(setAskOf(text)->sideWords(), words);
    }

    // Budgets are in kopecks: «20к» is 20 000 roubles, times 100 gives 2 000 000. The column type
    // is an optional, so the rows must stream Kopecks(...) and not a plain number, because Qt Test
    // checks the type of each value against its column.
    void budget_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Kopecks>("budget");
        QTest::newRow("20k") << "собери сет на КТ за 20к в красном цвете" << Kopecks(2'000'000);
        QTest::newRow("none") << "сет" << Kopecks();
        // A small number without a unit is not taken for money. 300 alone gives no budget, «300 р»
        // gives 30 000 kopecks, and 600 alone is already enough for 60 000, so the limit for bare
        // numbers lies above 300 and not above 600.
        QTest::newRow("bare 300") << "сет до 300" << Kopecks();
        QTest::newRow("300 roubles") << "сет до 300 р" << Kopecks(30'000);
        // The comma is a decimal separator: 1,5 times 1000 roubles times 100 kopecks is 150 000.
        QTest::newRow("1,5k") << "сет до 1,5к" << Kopecks(150'000);
        QTest::newRow("bare 600") << "сет до 600" << Kopecks(60'000);
        // The search stops at the first number it matches. That is the 2 of «2 стороны», too small
        // to be a budget, and the later «20к» is not tried, so the result is empty.
        QTest::newRow("only the first match") << "сет на 2 стороны за 20к" << Kopecks();
        // Twenty nines do not fit into qint64, which ends near 9.2 × 10^18. Such input must read
        // as no budget rather than as a wrapped or clipped amount.
        QTest::newRow("absurd number") << "сет до 99999999999999999999к" << Kopecks();
    }
    void budget() {
        QFETCH(QString, text);
        QFETCH(Kopecks, budget);
        const auto ask = setAskOf(text);
        QVERIFY(ask);
        QCOMPARE(ask->budgetMinor, budget);
    }

    // The values of a row follow the column order: colour, rarity, collection, wear, then the
    // flags for one collection, one colour and StatTrak. The three flags have the same type, so
    // swapping two of them in a row would compile and run without a type error.
    void theme_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<MaybeText>("colour");
        QTest::addColumn<MaybeText>("rarity");
        QTest::addColumn<MaybeText>("collection");
        QTest::addColumn<MaybeText>("wear");
        QTest::addColumn<bool>("oneCollection");
        QTest::addColumn<bool>("oneColour");
        QTest::addColumn<bool>("statTrak");
        const MaybeText none;
        QTest::newRow("red") << "собери сет на КТ за 20к в красном цвете" << MaybeText("red") << none << none << none << false << false << false;
        QTest::newRow("empty") << "сет" << none << none << none << none << false << false << false;
        // The colour word before «редкость» names the rarity, so «красная» becomes the code co and
        // must not also set the colour.
        QTest::newRow("red rarity") << "сет, красная редкость" << none << MaybeText("co") << none << none << false << false << false;
        // A rarity named by its colour clears the colour of the whole request: even the separate
        // word «синий» is dropped.
        QTest::newRow("blue dropped by rarity") << "синий сет, красная редкость" << none << MaybeText("co") << none << none << false << false << false;
        // The collection name is stored without its quotes and in lower case.
        QTest::newRow("quoted collection") << "сет из коллекции «Dust 2»" << none << none << MaybeText("dust 2") << none << false << false << false;
        // Without quotes, words as short as «ab cd» are not accepted as a collection name, and the
        // request is still a set.
        QTest::newRow("short collection word") << "сет, коллекция ab cd" << none << none << none << none << false << false << false;
        QTest::newRow("one collection") << "сет из одной коллекции" << none << none << none << none << true << false << false;
        QTest::newRow("one colour") << "сет в одном цвете" << none << none << none << none << false << true << false;
        // A named colour wins over «в одном цвете»: the theme keeps red and leaves oneColour
        // false, so the two are not set together.
        QTest::newRow("red and one colour") << "красный сет в одном цвете" << MaybeText("red") << none << none << none << false << false << false;
        QTest::newRow("factory new") << "сет фн" << none << none << none << MaybeText("Factory New") << false << false << false;
        QTest::newRow("stattrak") << "сет статтрек" << none << none << none << none << false << false << true;
        // «статистика» and «статтрек» share the first four letters, so a match on «стат» alone
        // would wrongly turn StatTrak on.
        QTest::newRow("statistics is no stattrak") << "сет статистика" << none << none << none << none << false << false << false;
        // The letter «ё» must match the same colour as «е», since people type both.
        QTest::newRow("yo folded") << "чёрный сет" << MaybeText("black") << none << none << none << false << false << false;
    }
    void theme() {
        QFETCH(QString, text);
        QFETCH(MaybeText, colour);
        QFETCH(MaybeText, rarity);
        QFETCH(MaybeText, collection);
        QFETCH(MaybeText, wear);
        QFETCH(bool, oneCollection);
        QFETCH(bool, oneColour);
        QFETCH(bool, statTrak);
        const auto ask = setAskOf(text);
        QVERIFY(ask);
        QCOMPARE(ask->theme.colour, colour);
        QCOMPARE(ask->theme.rarity, rarity);
        QCOMPARE(ask->theme.collection, collection);
        QCOMPARE(ask->theme.wear, wear);
        QCOMPARE(ask->theme.oneCollection, oneCollection);
        QCOMPARE(ask->theme.oneColour, oneColour);
        QCOMPARE(ask->theme.statTrak, statTrak);
    }

    // These themes are built by hand and not parsed, so the rows test only the wording. The
    // unnamed theme shows the order of the parts: collection, colour, wear, joined by commas.
    void themeWords_data() {
        QTest::addColumn<SetTheme>("theme");
        QTest::addColumn<QString>("words");
        QTest::addColumn<bool>("any");
        SetTheme red;
        red.colour = QStringLiteral("red");
        red.statTrak = true;
        SetTheme covert;
        covert.rarity = QStringLiteral("co");
        SetTheme unnamed;
        unnamed.oneCollection = true;
        unnamed.oneColour = true;
        unnamed.wear = QStringLiteral("Field-Tested");
        QTest::newRow("empty") << SetTheme{} << QString() << false;
        QTest::newRow("red stattrak") << red << "цвет: красный, StatTrak™" << true;
        QTest::newRow("covert") << covert << "редкость: тайное (Covert)" << true;
        QTest::newRow("unnamed") << unnamed << "из одной коллекции, в одном цвете, износ: Field-Tested" << true;
        // Giving the theme a colour replaces «в одном цвете» with «цвет: синий» at the front,
        // while the collection and wear parts stay as in the row above.
        QTest::newRow("named colour hides one colour") << unnamed.withColour(QStringLiteral("blue"))
                                                       << "цвет: синий, из одной коллекции, износ: Field-Tested" << true;
    }
    void themeWords() {
        QFETCH(SetTheme, theme);
        QFETCH(QString, words);
        QFETCH(bool, any);
        QCOMPARE(theme.words(), words);
        QCOMPARE(theme.any(), any);
    }

    // Guards the defaults: the single word «сет» must leave the optional parts empty, or an
    // ordinary request would be narrowed by something the user never said.
    void bareSetReadsNothingElse() {
        const auto ask = setAskOf(QStringLiteral("сет"));
        QVERIFY(ask);
        QVERIFY(!ask->full);
        QVERIFY(ask->venues.isEmpty());
        QVERIFY(ask->kindsOut.isEmpty());
        QVERIFY(ask->changes.isEmpty());
        QVERIFY(!ask->theme.any());
    }

    void fullVenuesAndKindsOut() {
        const auto full = setAskOf(QStringLiteral("фулл сет на т, замени AK на Galil"));
        QVERIFY(full);
        QVERIFY(full->full);
        // Short names in the text are resolved to full weapon names: «AK» to AK-47 and «Galil» to
        // Galil AR.
        QCOMPARE(full->changes, QList<SetChange>{swapOf({QStringLiteral("Galil AR")}, {QStringLiteral("AK-47")})});
        const auto knifeless = setAskOf(QStringLiteral("сет на обе стороны без ножа"));
        QVERIFY(knifeless);
        // Leaving out the knife excludes a whole kind of item, so it goes to kindsOut and must not
        // appear among the weapon changes as well.
        QCOMPARE(knifeless->kindsOut, QStringList{QStringLiteral("knife")});
        QVERIFY(knifeless->changes.isEmpty());
        const auto lis = setAskOf(QStringLiteral("сет на кт только lis-skins"));
        QVERIFY(lis);
        QCOMPARE(lis->venues, QStringList{QStringLiteral("lis-skins")});
    }

    // setChangesOf works on the text alone, so these phrases need no set word. The first three
    // rows say the same swap in different word orders and must give equal results.
    void changes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<SetChange>>("changes");
        const QString awp = QStringLiteral("AWP");
        const QString ssg = QStringLiteral("SSG 08");
        QTest::newRow("instead between") << "AWP вместо SSG" << QList<SetChange>{swapOf({awp}, {ssg})};
        QTest::newRow("instead first") << "вместо SSG возьми AWP" << QList<SetChange>{swapOf({awp}, {ssg})};
        QTest::newRow("swap verb") << "замени SSG на AWP" << QList<SetChange>{swapOf({awp}, {ssg})};
        // Two weapons after one «без» give two separate drops, while in the row for m4 one word
        // that means two weapons gives a single change holding both.
        QTest::newRow("two drops") << "без AWP и SSG" << QList<SetChange>{dropOf({awp}), dropOf({ssg})};
        QTest::newRow("drop after") << "AWP не надо" << QList<SetChange>{dropOf({awp})};
        QTest::newRow("add m4") << "добавь m4" << QList<SetChange>{addOf({QStringLiteral("M4A4"), QStringLiteral("M4A1-S")})};
        // A weapon class with no verb at all counts as an add.
        QTest::newRow("machine gun") << "пулемёт" << QList<SetChange>{addOf({QStringLiteral("Negev"), QStringLiteral("M249")})};
        QTest::newRow("knife is no mention") << "без ножа" << QList<SetChange>{};
        // «m4a1» begins with «m4», which on its own means two rifles. The longer name has to win,
        // leaving only M4A1-S.
        QTest::newRow("m4a1 is one mention") << "добавь m4a1" << QList<SetChange>{addOf({QStringLiteral("M4A1-S")})};
    }
    void changes() {
        QFETCH(QString, text);
        QFETCH(QList<SetChange>, changes);
        QCOMPARE(setChangesOf(text), changes);
    }

    void mentionsAreOrderedAndApart() {
        const QList<WeaponMention> ms = setWeaponMentions(QStringLiteral("без awp и m4a1, добавь ak"));
        // The size is checked first because a failed QCOMPARE leaves the slot before ms[0] to
        // ms[2] are indexed.
        QCOMPARE(ms.size(), 3);
        QCOMPARE(ms[0].weapons, QStringList{QStringLiteral("AWP")});
        // Positions are counted in QString units from 0, with end one past the last letter: «без »
        // takes 0 to 3, «awp» takes 4 to 6, so end is 7.
        QCOMPARE(ms[0].start, 4);
        QCOMPARE(ms[0].end, 7);
        QCOMPARE(ms[1].weapons, QStringList{QStringLiteral("M4A1-S")});
        QCOMPARE(ms[2].weapons, QStringList{QStringLiteral("AK-47")});
        // Mentions come in text order and must not overlap; touching ones, where one end equals
        // the next start, are allowed.
        for (qsizetype i = 1; i < ms.size(); ++i) QVERIFY(ms[i - 1].end <= ms[i].start);
    }

    void oddInputNeverBreaks_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        // The repeated part is 4 characters long, so the text has 4000 characters before the side
        // and budget appear.
        QTest::newRow("long") << QStringLiteral("сет ").repeated(1000) + QStringLiteral("на кт за 20к");
        QTest::newRow("emoji") << QStringLiteral("сет 🔥🔥 на кт 💎");
        // 0xD800 is the first half of a surrogate pair with no second half, so the string is not
        // valid UTF-16. The emoji row has complete pairs.
        QTest::newRow("lone surrogate") << QStringLiteral("сет на кт ") + QChar(0xD800);
    }
    void oddInputNeverBreaks() {
        QFETCH(QString, text);
        const auto ask = setAskOf(text);
        // Whether the odd text counts as a set is left open. If it does, it must name at least one
        // side, and its budget must be absent or above zero.
        if (ask) {
            QVERIFY(!ask->sides.isEmpty());
            QVERIFY(!ask->budgetMinor || *ask->budgetMinor > 0);
        }
        (void)setChangesOf(text);
    }
};

// The class with Q_OBJECT is declared in a .cpp, so the moc output has to be included after it;
// without that the build lacks the meta-object code through which Qt finds the slots.
QUANDREL_TEST(TstSetRequests);
#include "tst_set_requests.moc"
