/*
 * Checks how a free-text request becomes a DealQuery and how that query then filters item names.
 * The readings table runs parseDeal and compares the result as one line of text, so price,
 * percent, kind, wording and label are checked together for each request. Later tests read single
 * fields, pass names to keeps, and make changed copies through the with methods. The last ones
 * feed it sums and text at the edge of what can be read.
 */
#include <QtTest>

#include "shell/words/intent_query.h"
#include "test_registry.h"
#include "word_readings.h"

using namespace quandrel;
using quandrel::test::dealReading;

class DealQueryTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readings_data() {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("reading");
        const auto row = [](const char* request, const char* reading) {
            QTest::newRow(request) << QString::fromUtf8(request) << QString::fromUtf8(reading);
        };
        // The percent sign decides where a number goes: 20к becomes the price limit and 10% the
        // lowest percent, though both follow a preposition.
        row("ножи до 20к от 10%", "kind:knife min%:10 to:20000 label:ножи");
        // Two kinds joined in one request become the single kind starred, not a list.
        row("ножи и перчатки до 50к", "kind:starred to:50000 label:ножи и перчатки");
        row("керамбит", "words:karambit kind:knife label:Karambit");
        // A nickname expands to the words of the full item name, and the label shows that name.
        row("флип", "words:flip,knife kind:knife label:Flip Knife");
        row("тычки", "words:shadow,daggers kind:knife label:Shadow Daggers");
        row("перчатки спорт", "words:sport,gloves kind:gloves label:Sport Gloves");
        row("перчатки", "kind:gloves label:перчатки");
        // An excluded kind goes to out and adds a "без" part to the label; it never joins the
        // search words.
        row("ак 47 без стикеров", "words:ak,47 out:sticker label:AK-47 · без наклеек");
        row("awp без стикеров дешевле 500", "words:awp to:500 sort:cheap out:sticker label:AWP · без наклеек");
        row("немного поношенный awp", "words:awp,minimal,wear label:AWP · MW");
        row("поношенный awp", "words:awp,well,worn label:AWP · WW");
        // One percent sign at the end covers both numbers, so 10 is a percent here and not a
        // price.
        row("от 10 до 20%", "min%:10 max%:20");
        row("10-20%", "min%:10 max%:20");
        row("до 20%", "max%:20");
        row("не больше 15%", "max%:15");
        row("максимум 30 процентов", "max%:30");
        row("от 20%", "min%:20");
        // With no preposition, a percent is taken as the lower bound.
        row("выгода 12%", "min%:12");
        // Risky deals bring their own defaults: 50 to 100 percent, sorted by percent, 15 results.
        // The next row shows a spoken sort replacing the default one while the rest stays.
        row("рискованные", "min%:50 max%:100 risky sort:percent count:15 label:рискованные");
        row("рискованные дешевые", "min%:50 max%:100 risky sort:cheap count:15 label:рискованные");
        // The count is held between 1 and 15, so 30 becomes 15 and 0 becomes 1.
        row("топ 30", "count:15");
        row("топ 0", "count:1");
        row("3 штуки", "count:3");
        // Negation turns the comparison round: "дешевле 500" sets an upper limit and a cheap sort,
        // while "не дешевле 500" sets a lower limit and no sort.
        row("не дешевле 500", "from:500");
        row("не дороже 2к", "to:2000");
        row("до сотки", "to:100 sort:cheap");
        // A stated price replaces the dear sort; without one, as in the next row, the word only
        // sorts.
        row("дорогие ножи от 5000", "kind:knife from:5000 label:ножи");
        row("дорогие ножи", "kind:knife sort:dear label:ножи");
        row("по 500 р за штуку", "to:500");
        // A dot before three digits separates thousands, so 1.500 is 1500. The comma in 1,5к is a
        // decimal point, and 1.5 times 1000 gives the same sum.
        row("до 1.500", "to:1500");
        row("до 1,5к", "to:1500");
        row("от 1000 до 2000", "from:1000 to:2000");
        row("1000-2000", "from:1000 to:2000");
        row("от 2 тыс до 5 тыс руб", "from:2000 to:5000");
        row("до 3000₽", "to:3000");
        row("до 1 500 руб", "to:1500");
        row("нож без стат трека", "kind:knife out:stattrak label:ножи · без StatTrak");
        // The refusal may also follow the kind it excludes.
        row("ножи не надо", "out:knife label:без ножей");
        row("без ножей и перчаток", "out:knife,gloves label:без ножей и перчаток");
        row("скины без кейсов и наклеек", "out:case,sticker label:без кейсов и наклеек");
        row("кейсы", "words:case kind:case label:кейсы");
        // The English "under" sets no limit here, so no to: is expected. ForeignWordsTest shows
        // fromForeign turning that word into "до", which parseDeal does read.
        row("cases under 300", "words:case kind:case label:кейсы");
        row("стикеры до 100", "words:sticker to:100 label:стикеры");
        row("граффити", "words:graffiti label:граффити");
        row("наборы музыки", "words:music,kit label:наборы музыки");
        row("калаш ft", "words:ak,47,field,tested label:AK-47 · FT");
        row("m4a4 fn", "words:m4a4,factory,new label:M4A4 · FN");
        row("эмка с глушаком", "words:m4a1 label:M4A1");
        row("дигл", "words:desert,eagle label:DESERT EAGLE");
        row("мак 10", "words:mac,10 label:MAC-10");
        row("муха", "words:ssg,08 label:SSG 08");
        row("stattrak ak", "words:ak,47,stattrak label:AK-47 · StatTrak");
        row("сувенирные awp", "words:awp,souvenir label:AWP · сувенир");
        row("оружие до 1000", "kind:weapon to:1000 label:оружие");
        row("weapons", "kind:weapon label:оружие");
        row("популярные скины", "sort:popular");
        row("по проценту", "sort:percent");
        // Asking for the cheapest with no kind also sets a limit of 100; "cheap knives" below
        // names a kind and gets only the sort.
        row("самые дешевые", "to:100 sort:cheap");
        row("cheap knives", "kind:knife sort:cheap label:ножи");
        row("knives under 20k", "kind:knife label:ножи");
        row("ножі до 10к", "kind:knife to:10000 label:ножи");
        row("только на лисе ножи", "kind:knife venues:lis-skins label:ножи");
        // Leaving out one venue is stored as the list of those that remain, so this row depends on
        // the full set of venues.
        row("awp без трейдита", "words:awp venues:lis-skins,waxpeer,aim-market,avan label:AWP");
        // A gem colour is searched as a doppler word, because the reading is matched against item
        // names.
        row("рубиновый керамбит", "words:karambit,doppler kind:knife label:Karambit");
        row("изумрудный нож", "words:doppler,gamma kind:knife label:ножи");
        row("топ 10 сделок", "count:10");
        row("сделки", "");
        row("", "");
    }
    void readings() {
        QFETCH(QString, request);
        QFETCH(QString, reading);
        QCOMPARE(dealReading(parseDeal(request)), reading);
    }

    void qualityAndVenuesRideAlong() {
        const DealQuery q = parseDeal(QStringLiteral("красные ножи только на лисе"));
        QCOMPARE(q.quality.colours, QStringList{QStringLiteral("red")});
        // The venue is worded with its canonical name, not the nickname that was typed.
        QCOMPARE(q.venuesSaid, QStringLiteral("на lis-skins"));
        const DealQuery c = parseDeal(QStringLiteral("ножи из коллекции «gamma» до 5к"));
        QCOMPARE(c.quality.collection, std::optional<QString>(QStringLiteral("gamma")));
        // The price after the closing quote must still be read and not swallowed by the collection
        // name.
        QCOMPARE(c.maxPrice, std::optional<double>(5000));
    }

    void keeps_data() {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("passes");
        // Knives and gloves both carry the star in their names, so the star alone cannot tell one
        // kind from the other.
        QTest::newRow("knife drops gloves") << QStringLiteral("ножи") << QStringLiteral("★ Sport Gloves | Vice (Field-Tested)") << false;
        QTest::newRow("gloves keep gloves") << QStringLiteral("перчатки") << QStringLiteral("★ Sport Gloves | Vice (Field-Tested)") << true;
        QTest::newRow("knife keeps knives") << QStringLiteral("ножи") << QStringLiteral("★ Karambit | Fade (Factory New)") << true;
        QTest::newRow("stickers out") << QStringLiteral("без наклеек") << QStringLiteral("Sticker | Natus Vincere (Holo)") << false;
        QTest::newRow("stickers out keeps guns") << QStringLiteral("без наклеек") << QStringLiteral("AK-47 | Redline (Field-Tested)") << true;
        QTest::newRow("weapon drops charms") << QStringLiteral("оружие") << QStringLiteral("Charm | Lil' Squirt") << false;
        QTest::newRow("weapon keeps rifles") << QStringLiteral("оружие") << QStringLiteral("AK-47 | Redline (Field-Tested)") << true;
        QTest::newRow("case") << QStringLiteral("кейсы") << QStringLiteral("Recoil Case") << true;
        // "Case Hardened" holds the word case but names a finish, so finding the word is not
        // enough to make the item a case.
        QTest::newRow("case drops skins") << QStringLiteral("кейсы") << QStringLiteral("AK-47 | Case Hardened (Field-Tested)") << false;
        QTest::newRow("stattrak out") << QStringLiteral("без статтрека") << QStringLiteral("StatTrak™ AK-47 | Redline (Field-Tested)") << false;
        // An agent's name has no marker to match, so excluding agents drops nothing.
        QTest::newRow("agents out removes none") << QStringLiteral("без агентов") << QStringLiteral("Sir Bloody Miami Darryl | The Professionals") << true;
    }
    void keeps() {
        QFETCH(QString, request);
        QFETCH(QString, name);
        QFETCH(bool, passes);
        QCOMPARE(parseDeal(request).keeps(name), passes);
    }

    void narrowedAndCopies() {
        // A percent bar alone does not narrow the query, and neither does beauty below; a price
        // limit or a colour does.
        QVERIFY(!parseDeal(QStringLiteral("от 10%")).narrowed());
        QVERIFY(parseDeal(QStringLiteral("до 500")).narrowed());
        QVERIFY(parseDeal(QStringLiteral("красные скины")).narrowed());
        QVERIFY(!parseDeal(QStringLiteral("красивые скины")).narrowed());
        const DealQuery q = parseDeal(QStringLiteral("ножи"));
        const DealQuery boxed = q.withContainer(QStringLiteral("Gamma Case"));
        QCOMPARE(boxed.container, std::optional<QString>(QStringLiteral("Gamma Case")));
        // The container is stored twice, on the query and as the collection of its quality, and
        // the two have to agree.
        QCOMPARE(boxed.quality.collection, std::optional<QString>(QStringLiteral("Gamma Case")));
        // Replacing the quality this way also drops the container set just before.
        QVERIFY(!boxed.withQuality(ItemQuality::empty(), true).container);
        QCOMPARE(q.withBar(7).minPercent, std::optional<double>(7));
        // An empty bar clears the minimum instead of keeping the old one.
        QVERIFY(!q.withBar(std::nullopt).minPercent);
        QCOMPARE(DealQuery::empty().sort, QStringLiteral("best"));
    }

    void kindsOut() {
        const auto [kinds, rest] = kindsOutIn(QStringLiteral(" стикеры не надо "));
        QCOMPARE(kinds, QStringList{QStringLiteral("sticker")});
        // The phrase is cut from the returned text, so a later reader of the rest cannot take the
        // excluded kind for a wanted one.
        QVERIFY(!rest.contains(QStringLiteral("стикеры")));
        QCOMPARE(kindsOutIn(QStringLiteral("без music kit")).first, QStringList{QStringLiteral("music")});
    }

    void things() {
        QVERIFY(mentionsThings(QStringLiteral("глок")));
        QVERIFY(mentionsThings(QStringLiteral("оружие")));
        QVERIFY(mentionsThings(QStringLiteral("кейсы")));
        // A question about money names no item and must not count as one.
        QVERIFY(!mentionsThings(QStringLiteral("сколько денег")));
        QVERIFY(kRiskyDeals().match(QStringLiteral("рискованные")).hasMatch());
        QCOMPARE(venueLabel(QStringLiteral("waxpeer")), QStringLiteral("Waxpeer"));
    }

    void hugeSumsAreNoSums() {
        QVERIFY(!parseDeal(QStringLiteral("до 99999999999999999999")).maxPrice);
        // The limit applies after the suffix is multiplied out: 20000000000к is 2e13 and is
        // refused, while 1e13 below is accepted. A refused sum leaves the limit empty.
        QVERIFY(!parseDeal(QStringLiteral("до 20000000000к")).maxPrice);
        QCOMPARE(parseDeal(QStringLiteral("до 10000000000000")).maxPrice, std::optional<double>(1e13));
    }

    void badInput_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("long paste") << QString(100000, QLatin1Char('9'));
        QTest::newRow("brackets") << QStringLiteral("((( [a- \\ $^ *+?");
        QTest::newRow("surrogate") << (QStringLiteral("ножи до ") + QChar(0xD800) + QStringLiteral("500"));
        // The explicit length keeps the text after the NUL: 8 bytes, the NUL, then 8 more make 17.
        // Without it the conversion would stop at the NUL.
        QTest::newRow("nul") << QString::fromUtf8("ножи\0до 500", 17);
        // Four hundred ranges in a row give the range patterns many places to start and backtrack.
        QTest::newRow("digits and from-to") << QStringLiteral("от 1 до 2 ").repeated(400);
    }
    void badInput() {
        QFETCH(QString, text);
        (void)parseDeal(text);
        (void)mentionsThings(text);
        QCOMPARE(quandrel::test::failedPatterns(), QString());
    }
};

QUANDREL_TEST(DealQueryTest);
#include "tst_deal_query.moc"
