/*
 * Checks how words about an item's look and grade become an ItemQuality, and how that value is
 * merged, queried and cut back out of the text. The readings table runs readItemQuality and
 * compares one line per request; its flag turns on wear, StatTrak and souvenir reading. Later
 * tests cover the getters, the merge of an older quality with a newer one, and the functions that
 * remove quality phrases. Damaged text must still be handled without a failed pattern.
 */
#include <QtTest>

#include "shell/words/item_quality.h"
#include "test_registry.h"
#include "word_readings.h"

using namespace quandrel;
using quandrel::test::qualityReading;

class ItemQualityTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readings_data() {
        QTest::addColumn<QString>("request");
        QTest::addColumn<bool>("wearAndStat");
        QTest::addColumn<QString>("reading");
        const auto row = [](const char* request, const char* reading, bool wearAndStat = false) {
            // The values must follow the column order, so the flag goes second here although the
            // lambda takes it last.
            QTest::newRow(request) << QString::fromUtf8(request) << wearAndStat << QString::fromUtf8(reading);
        };
        // A colour word alone names a grade; with a colour context it is a colour.
        row("красные скины", "rarities:co fromColour:co=red");
        row("скины красного цвета", "colours:red");
        row("нож красный", "colours:red");
        row("red skins", "rarities:co fromColour:co=red");
        row("Красные скины", "rarities:co fromColour:co=red");
        row("червоні скіни", "rarities:co fromColour:co=red");
        // Colours joined by "и" are alternatives, which anyColour marks. A hyphenated pair such as
        // "красно-синий" below asks for both on one item and lacks the mark.
        row("красные и розовые скины", "rarities:co,cl fromColour:co=red,cl=pink anyColour");
        // Green stands for no grade, so the whole list is read as colours, red included.
        row("красные и зелёные скины", "colours:red,green anyColour");
        row("серые скины", "rarities:c");
        row("серый нож", "rarities:c");
        // Light blue and blue are both recorded as blue but lead to different grades, i here and m
        // in the "синие" row below.
        row("голубые скины", "rarities:i fromColour:i=blue");
        row("блакитні скіни", "rarities:i fromColour:i=blue");
        row("синие скины", "rarities:m fromColour:m=blue");
        row("фиолетовые скины", "rarities:r fromColour:r=purple");
        row("white skins", "rarities:c fromColour:c=white");
        row("gold skins", "rarities:star fromColour:star=gold");
        row("golden knives", "colours:gold");
        row("pink and purple skins", "rarities:cl,r fromColour:cl=pink,r=purple anyColour");
        row("оранжевые скины", "colours:orange");
        row("в красном цвете", "colours:red");
        row("красно-синий скин", "colours:red,blue");
        row("бело-синий нож", "colours:white,blue");
        row("не бело-синий нож", "notColours:white,blue");
        row("красные или черные ножи", "colours:red,black anyColour");
        // Grades said in words.
        row("красная редкость", "rarities:co");
        // A rarity word makes this a grade said in words, so no fromColour is expected.
        row("редкие красные", "rarities:co");
        row("тайные, не красная редкость", "rarities:co");
        row("тайные, не красные", "notColours:red rarities:co");
        row("covert skins", "rarities:co");
        row("засекреченные и тайные", "rarities:cl,co");
        row("не армейские", "notRarities:m");
        row("таємні скіни", "rarities:co");
        row("restricted or classified", "rarities:r,cl");
        // Negation carried along a list, and its undoing.
        row("не красные и синие ножи", "notColours:red,blue anyColour");
        row("не красные, а синие ножи", "colours:blue notColours:red");
        row("из кейса «Recoil»", "");  // a quoted name must be followed by a word or a sign
        // Removing what is not red is a double negation and comes out as a plain wish for red.
        row("убери не красные ножи", "colours:red");
        row("без синих", "notColours:blue");
        row("not red knives", "notColours:red");
        row("кроме зеленых", "notColours:green");
        // Idioms switch colour reading off.
        row("красная ошибка", "");
        row("чёрный список", "");
        row("золотая середина", "");
        row("цена красная", "");
        // Float.
        row("флоат до 0,07", "maxFloat:0.07");
        // Only the upper end of a float range is kept; 0.1 is dropped.
        row("флоат 0.1-0.15", "maxFloat:0.15");
        row("float under 0.02", "maxFloat:0.02");
        row("низкий флоат", "lowFloat");
        row("low float awp", "lowFloat");
        row("лоу флоат калаш", "lowFloat");
        // Stickers, phase, weapon class.
        row("с наклейками", "stickers");
        row("awp с четырьмя стикерами", "stickers");
        row("with stickers", "stickers");
        // Once the phase is known, the extra green adds no colour of its own.
        row("изумрудный допплер зелёный", "phase:emerald");
        row("рубиновый допплер", "phase:ruby");
        row("сапфир", "phase:sapphire");
        row("черный жемчуг", "phase:black pearl");
        row("phase 2 karambit", "phase:p2");
        row("фаза 4", "phase:p4");
        row("пистолеты", "weaponKind:pistol");
        // The compound has to be recognised before its first half, or it would be read as a
        // pistol.
        row("пистолет-пулемет", "weaponKind:smg");
        row("снайперки", "weaponKind:sniper");
        row("дробовики", "weaponKind:shotgun");
        row("smgs", "weaponKind:smg");
        row("rifles", "weaponKind:rifle");
        row("пулеметы", "weaponKind:mg");
        // Collections and cases.
        row("из коллекции «Dreams & Nightmares» дешевле 5к", "collection:dreams & nightmares");
        row("из кейса ab", "isCase");
        row("из кейса «Recoil» до 500", "collection:recoil isCase");
        row("from collection \"Anubis\", please", "collection:anubis");
        row("кейс revolution до 500", "collection:revolution isCase");
        row("без кейсов и наклеек", "");  // "з" at the end of "без" is no "from"
        // Age, beauty, one colour.
        row("новые скины", "age:new");
        row("старые ножи", "age:old");
        row("new knives", "age:new");
        row("красивый скин", "beauty");
        row("красивый нож, спасибо", "");
        row("pretty skins", "beauty");
        row("в одном цвете", "oneColour");
        row("one colour skins", "oneColour");
        // Wear, StatTrak and souvenir only for the plan-edit readers.
        row("FN без StatTrak", "");
        // With the flag on, the same words give a wear and an exclusion. The trailing space gives
        // the row a data tag of its own.
        row("FN без StatTrak ", "wear:FN noStatTrak", true);
        row("немного поношенный", "wear:MW", true);
        row("после полевых", "wear:FT", true);
        row("stattrak souvenir", "statTrak souvenir", true);
        row("без сувениров", "noSouvenir", true);
        row("bs", "wear:BS", true);
        // Nothing said.
        row("", "");
        row("сколько денег на балансе", "");
        row("привет", "");
    }
    void readings() {
        QFETCH(QString, request);
        QFETCH(bool, wearAndStat);
        QFETCH(QString, reading);
        QCOMPARE(qualityReading(readItemQuality(request, wearAndStat)), reading);
    }

    void emptyTextIsTheEmptyQuality() {
        const ItemQuality q = readItemQuality(QString());
        QVERIFY(q.isEmpty());
        // allColours is true by default, so a quality with no colours still has it set, and code
        // that builds one by hand must keep that to equal the empty value.
        QVERIFY(q.allColours);
        QCOMPARE(q, ItemQuality::empty());
        QVERIFY(!q.filters());
    }

    void getters() {
        const ItemQuality fromColour = readItemQuality(QStringLiteral("красные скины"));
        QCOMPARE(fromColour.rarity(), std::optional<QString>(QStringLiteral("co")));
        QCOMPARE(fromColour.rarityFromColour(), std::optional<QString>(QStringLiteral("red")));
        const ItemQuality inWords = readItemQuality(QStringLiteral("тайные"));
        QCOMPARE(inWords.rarity(), std::optional<QString>(QStringLiteral("co")));
        // The grade was said in words, so there is no source colour to report.
        QVERIFY(!inWords.rarityFromColour());
        // Beauty alone is not a filter; adding a colour in the next check makes it one.
        QVERIFY(!readItemQuality(QStringLiteral("красивый скин")).filters());
        QVERIFY(readItemQuality(QStringLiteral("красивый красный нож")).filters());
        const ItemQuality copiesOut = readItemQuality(QStringLiteral("без стартрека без сувениров"), true);
        QVERIFY(copiesOut.onlyCopiesOut());
        // onlyCopiesOut holds when excluding StatTrak or souvenir copies is all that was asked;
        // one colour is enough to end it.
        QVERIFY(!readItemQuality(QStringLiteral("красные без сувениров"), true).onlyCopiesOut());
    }

    void mergeLetsTheNewerWin() {
        ItemQuality older;
        older.colours = {QStringLiteral("red")};
        older.notColours = {QStringLiteral("blue")};
        older.beauty = true;
        older.collection = QStringLiteral("recoil");
        older.collectionIsCase = true;
        ItemQuality newer;
        // The newer request wants the very colour the older one refused, so the merge has to
        // settle a contradiction.
        newer.colours = {QStringLiteral("blue")};
        const ItemQuality merged = older.merge(newer);
        QCOMPARE(merged.colours, QStringList{QStringLiteral("blue")});
        // Had the old refusal stayed, blue would be both wanted and refused, and no item could
        // pass.
        QVERIFY(merged.notColours.isEmpty());
        QVERIFY(!merged.beauty);  // beauty is not carried over
        QCOMPARE(merged.collection, older.collection);
        // The case flag travels with the collection name it describes.
        QVERIFY(merged.collectionIsCase);

        const ItemQuality graded = readItemQuality(QStringLiteral("красные скины"));
        const ItemQuality coloured = graded.merge(readItemQuality(QStringLiteral("зеленого цвета")));
        // A newly named colour drops the grade guessed from the old colour, together with the
        // record of that guess; otherwise red's grade would still limit a request for green.
        QVERIFY(coloured.rarities.isEmpty());
        QVERIFY(coloured.colourRarities.isEmpty());
        const ItemQuality kept = graded.merge(readItemQuality(QStringLiteral("с наклейками")));
        // Stickers say nothing about colour or grade, so the older grade survives.
        QCOMPARE(kept.rarities, graded.rarities);
        QVERIFY(kept.withStickers);
    }

    void qualityWordsComeOut_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("left");
        QTest::newRow("colour") << QStringLiteral("красные ножи до 5к") << QStringLiteral("ножи до 5к");
        // The joining "и", the negation and the colour noun leave with the colours. The exact
        // comparison also rules out stray spaces.
        QTest::newRow("negated pair") << QStringLiteral("awp и не бело-синие цвета") << QStringLiteral("awp");
        QTest::newRow("grade") << QStringLiteral("тайные скины") << QStringLiteral("скины");
        QTest::newRow("stickers and float") << QStringLiteral("калаш с наклейками низкий флоат") << QStringLiteral("калаш");
        QTest::newRow("age") << QStringLiteral("новые ножи") << QStringLiteral("ножи");
    }
    void qualityWordsComeOut() {
        QFETCH(QString, text);
        QFETCH(QString, left);
        QCOMPARE(withoutQualityWords(text), left);
    }

    void collectionPhraseAndDetail() {
        // The text is simplified first because cutting a phrase from the middle can leave a double
        // space.
        QCOMPARE(withoutCollectionPhrase(QStringLiteral("ножи из коллекции «gamma» до 5к")).simplified(),
                 QStringLiteral("ножи до 5к"));
        // These are follow-ups that only make sense after an earlier request, hence the leading
        // "а" or "и"; a new question must not match.
        QVERIFY(kQualityDetailRx().match(QStringLiteral("а в красном")).hasMatch());
        QVERIFY(kQualityDetailRx().match(QStringLiteral("и с наклейками")).hasMatch());
        QVERIFY(!kQualityDetailRx().match(QStringLiteral("сколько стоит")).hasMatch());
    }

    void badInputGetsAReading_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("long paste") << QString(100000, QLatin1Char('a'));
        QTest::newRow("brackets") << QStringLiteral("((( [a- \\ $^ *+?");
        QTest::newRow("lone surrogate") << (QStringLiteral("красные ") + QChar(0xD800) + QStringLiteral(" ножи"));
        QTest::newRow("nul") << QString::fromUtf8("красные\0ножи", 21);
        QTest::newRow("emoji") << QString::fromUtf8("🔥 красные 🔪 скины 🔥");
        // Latin letters stand inside Cyrillic words here, so they look right on screen but differ
        // in code points.
        QTest::newRow("mixed scripts") << QString::fromUtf8("рeдлайн крaсный");
    }
    void badInputGetsAReading() {
        QFETCH(QString, text);
        (void)readItemQuality(text, true);
        (void)withoutQualityWords(text);
        (void)withoutCollectionPhrase(text);
        QCOMPARE(quandrel::test::failedPatterns(), QString());
    }

    void surrogateDoesNotHideTheWords() {
        const QString text = QStringLiteral("красные ") + QChar(0xD800) + QStringLiteral(" скины");
        // Unlike the rows above, this checks the result: the reading must equal that of "красные
        // скины" without the stray surrogate.
        QCOMPARE(qualityReading(readItemQuality(text)), QStringLiteral("rarities:co fromColour:co=red"));
    }

    // Qt Test runs slots in the order they are declared, so in a full run this comes last and sees
    // failures from the tests before it. Keep it at the end.
    void noPatternFailed() { QCOMPARE(quandrel::test::failedPatterns(), QString()); }
};

QUANDREL_TEST(ItemQualityTest);
#include "tst_item_quality.moc"
