/*
 * Feeds typed Russian, Ukrainian and English requests to readVenueWish and checks which buying
 * venues they keep, drop, bring back or open up. The table compares two renderings of each result,
 * the compact toString form and the said phrase. The later slots take the same records further:
 * the order of venues, the effect of a wish on a given list, the note on fees, and text written by
 * the wish and read again. The helpers that find venue names in a text and cut them out are
 * checked on their own. The last pair of slots runs awkward input through the readers and looks
 * for patterns that failed to compile.
 */
#include <QtTest>

#include "shell/words/venue_wish.h"
#include "test_registry.h"
#include "word_readings.h"

using namespace quandrel;

class VenueWishTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readings_data() {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("wish");
        QTest::addColumn<QString>("said");
        // The request serves as the row's name too, so a failing row is reported by its own text.
        // Keep the requests distinct, or the report no longer points at one row.
        const auto row = [](const char* request, const char* wish, const char* said) {
            QTest::newRow(request) << QString::fromUtf8(request) << QString::fromUtf8(wish) << QString::fromUtf8(said);
        };
        row("только на лисе и вакспире", "only:lis-skins,waxpeer", "на lis-skins и Waxpeer");
        row("тільки на лісі", "only:lis-skins", "на lis-skins");
        // The wish keeps the order in which the venues were typed, while the phrase uses the fixed
        // order, so Waxpeer comes first in one and second in the other.
        row("вакс или трейдит", "only:waxpeer,tradeit", "на Tradeit и Waxpeer");
        row("без трейдита", "out:tradeit", "без Tradeit");
        row("without tradeit", "out:tradeit", "без Tradeit");
        row("не хочу брать с лиса", "out:lis-skins", "без lis-skins");
        row("я не хочу покупать на ваксе", "out:waxpeer", "без Waxpeer");
        // A bare short name after "хочу" is no venue, but the preposition in the next row makes it
        // one.
        row("хочу лис", "", "");
        row("хочу на лисе", "only:lis-skins", "на lis-skins");
        row("купи на 5000 на лисе", "only:lis-skins", "на lis-skins");
        row("купи ножи лис", "only:lis-skins", "на lis-skins");
        // "Also" and "bring back" words give a wish of their own kind, back, which lifts an
        // earlier limit and does not narrow the choice to the named venue.
        row("можно и на трейдите", "back:tradeit", "на любой площадке");
        row("верни вакс", "back:waxpeer", "на любой площадке");
        row("лис тоже", "back:lis-skins", "на любой площадке");
        row("лис-скинс, tradeit", "only:lis-skins,tradeit", "на lis-skins и Tradeit");
        row("на лисе, с вакса", "only:lis-skins,waxpeer", "на lis-skins и Waxpeer");
        row("кроме лис скинс и waxpeer", "out:lis-skins,waxpeer", "без lis-skins и Waxpeer");
        row("купи на маркете", "market", "");
        row("продам на маркете", "", "");
        row("не на маркете", "market", "");
        row("только маркет", "market", "");
        row("купи на маркете.", "", "");
        row("на любой площадке", "any", "на любой площадке");
        row("везде", "any", "на любой площадке");
        row("anywhere", "any", "на любой площадке");
        // A named venue outweighs a word for everywhere in the same request.
        row("на лисе и везде", "only:lis-skins", "на lis-skins");
        row("с минимальной комиссией", "only:lis-skins,aim-market", "на lis-skins и Aim Market");
        // A limit in per cent is turned into venues by their fees: below 2,3% leaves two, up to 3%
        // lets Avan in as well. These rows depend on the fees the reader holds, so a changed fee
        // can move a venue from one row's answer to another's.
        row("комиссия меньше 2,3%", "only:lis-skins,aim-market", "на lis-skins и Aim Market");
        row("комиссия до 3%", "only:lis-skins,aim-market,avan", "на lis-skins и Aim Market и Avan");
        // Fees can exclude too: "big" drops Tradeit and Waxpeer, while the 6% limit in the next
        // row drops just Waxpeer. The phrase then states the reason before the names.
        row("без большой комиссии", "out:tradeit,waxpeer", "без площадок с большой комиссией: Tradeit, Waxpeer");
        row("без комиссии больше 6%", "out:waxpeer", "без площадок с комиссией больше 6%: Waxpeer");
        row("low fees", "only:lis-skins,aim-market,avan", "на lis-skins и Aim Market и Avan");
        row("только avan", "only:avan", "на Avan");
        row("only aim market", "only:aim-market", "на Aim Market");
        row("на аиме", "only:aim-market", "на Aim Market");
        row("через эйм маркет", "only:aim-market", "на Aim Market");
        row("tradeit.gg only", "only:tradeit", "на Tradeit");
        row("исключи вакспир", "out:waxpeer", "без Waxpeer");
        row("waxpeer не надо", "out:waxpeer", "без Waxpeer");
        row("вакспир мимо", "out:waxpeer", "без Waxpeer");
        row("убери трейдит и авана", "out:tradeit,avan", "без Tradeit и Avan");
        row("крім вакспіру", "out:waxpeer", "без Waxpeer");
        row("на лиске", "only:lis-skins", "на lis-skins");
        row("на лиссе", "", "");  // no row spells it
        row("lis-skins.com", "only:lis-skins", "на lis-skins");
        row("на трейдике", "only:tradeit", "на Tradeit");
        row("на лиcе", "only:lis-skins", "на lis-skins");  // a Latin c among Cyrillic letters
        row("сколько стоит awp", "", "");
        row("", "", "");
    }
    // Both renderings are needed, since different wishes can share a phrase: "верни вакс" and
    // "везде" are both said as "на любой площадке", and toString alone tells back:waxpeer from
    // any.
    void readings() {
        QFETCH(QString, request);
        QFETCH(QString, wish);
        QFETCH(QString, said);
        const VenueWish w = readVenueWish(request);
        QCOMPARE(w.toString(), wish);
        QCOMPARE(w.said(), said);
    }

    // Callers get venues in a fixed order whatever order was typed, and an exclusion is answered
    // with the venues that remain.
    void venuesFollowTheFixedOrder() {
        const VenueWish either = readVenueWish(QStringLiteral("вакс или трейдит"));
        QCOMPARE(either.venues(), (QStringList{QStringLiteral("tradeit"), QStringLiteral("waxpeer")}));
        const VenueWish without = readVenueWish(QStringLiteral("без трейдита"));
        QCOMPARE(without.venues(), (QStringList{QStringLiteral("lis-skins"), QStringLiteral("waxpeer"),
                                                 QStringLiteral("aim-market"), QStringLiteral("avan")}));
        // A wish for any venue is a real wish: applied to a list holding waxpeer, it returns an
        // empty list, so the earlier limit goes.
        const VenueWish any = readVenueWish(QStringLiteral("на любой площадке"));
        QVERIFY(!any.isEmpty());
        QCOMPARE(any.applyTo({QStringLiteral("waxpeer")}), QStringList());
        // The market wish counts as empty here, although toString writes it as "market" in the
        // table; isEmpty therefore does not mean that nothing was read.
        QVERIFY(readVenueWish(QStringLiteral("купи на маркете")).isEmpty());
    }

    // When a wish would strike out every given venue, applyTo hands the list back unchanged. The
    // result alone cannot show this, so a caller has to ask emptiesFrom.
    void aWishThatLeavesNothing() {
        VenueWish all;
        all.out = buyingVenues();
        const QStringList given = {QStringLiteral("waxpeer")};
        QVERIFY(all.emptiesFrom(given));
        QCOMPARE(all.applyTo(given), given);
        QVERIFY(readVenueWish(QStringLiteral("без вакса")).emptiesFrom(given));  // the only venue given goes
        // An empty starting list is not reported as emptied, even for the wish that empties the
        // list of one above.
        QVERIFY(!readVenueWish(QStringLiteral("без вакса")).emptiesFrom({}));
    }

    // The note names the venues by their display names and puts "до 3%" as "меньше 3%". Comparing
    // with a wrapped optional makes an unset note a plain failure.
    void feeNote() {
        const VenueWish low = readVenueWish(QStringLiteral("с минимальной комиссией"));
        QCOMPARE(low.feeNote, std::optional<QString>(QStringLiteral("с комиссией минимальной: lis-skins, Aim Market")));
        const VenueWish upTo = readVenueWish(QStringLiteral("комиссия до 3%"));
        QCOMPARE(upTo.feeNote, std::optional<QString>(QStringLiteral("с комиссией меньше 3%: lis-skins, Aim Market, Avan")));
    }

    void wordsReadBack() {
        QCOMPARE(VenueWish::wordsFor({QStringLiteral("tradeit"), QStringLiteral("avan")}), QStringLiteral("только tradeit и avan"));
        QCOMPARE(VenueWish::wordsFor({}), QString());
        // Going through buyingVenues covers a newly added venue without a new row: the words
        // written for its id must be read back as that id alone.
        for (const QString& id : buyingVenues()) {
            QCOMPARE(readVenueWish(VenueWish::wordsFor({id})).only, QStringList{id});
        }
    }

    void places() {
        const auto two = placesIn(QStringLiteral("на лисе и вакс"));
        // QCOMPARE leaves the slot when it fails, so the indexing below is reached with two places
        // present.
        QCOMPARE(two.size(), 2);
        QCOMPARE(two[0].id, QStringLiteral("lis-skins"));
        QCOMPARE(two[1].id, QStringLiteral("waxpeer"));
        QVERIFY(two[0].weak && two[1].weak);
        QVERIFY(two[0].start < two[1].start);
        const auto market = placesIn(QStringLiteral("купи на маркете."));
        QCOMPARE(market.size(), 1);
        QCOMPARE(market[0].id, QStringLiteral("market"));
        // A name written as two words is one place, not two.
        QCOMPARE(placesIn(QStringLiteral("кроме лис скинс")).size(), 1);
    }

    void phrases() {
        // The words around the names go with them, yet the price limit "до 5к" stays, though "до"
        // also opens a fee limit.
        QCOMPARE(withoutVenueWords(QStringLiteral("ножи только на лисе и вакспире до 5к")), QStringLiteral("ножи до 5к"));
        QCOMPARE(withoutVenueWords(QStringLiteral("awp без большой комиссии")), QStringLiteral("awp"));
        QVERIFY(kVenuePhraseRx().match(QStringLiteral("а на маркете")).hasMatch());
        QVERIFY(kVenuePhraseRx().match(QStringLiteral("и без трейдита")).hasMatch());
        QVERIFY(!kVenuePhraseRx().match(QStringLiteral("сколько стоит")).hasMatch());
        // Text is lowered, and a Latin look-alike inside a Cyrillic word becomes Cyrillic, while a
        // wholly Latin word keeps its letters.
        QCOMPARE(normalVenueText(QStringLiteral("Лиcе lis")), QStringLiteral("лисе lis"));
    }

    void badInput_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("long paste") << QString(100000, QLatin1Char('x'));
        QTest::newRow("brackets") << QStringLiteral("((( [a- \\ $^ *+?");
        QTest::newRow("surrogate") << (QStringLiteral("на лисе ") + QChar(0xDBFF));
        // The length is given because the literal holds a NUL at which fromUtf8 would otherwise
        // stop: 4 bytes, the NUL and 8 more make 13.
        QTest::newRow("nul") << QString::fromUtf8("на\0лисе", 13);
        QTest::newRow("emoji") << QString::fromUtf8("на 🦊 лисе 💸");
    }
    // The results are dropped on purpose. What counts is that each call returns and that no
    // pattern failed on the way; comparing texts puts a failed pattern into the report.
    void badInput() {
        QFETCH(QString, text);
        (void)readVenueWish(text);
        (void)placesIn(text);
        (void)withoutVenueWords(text);
        QCOMPARE(quandrel::test::failedPatterns(), QString());
    }
};

// The .moc include that follows is needed because a class with Q_OBJECT is defined in a .cpp file;
// without it the class has no meta-object code to link with.
QUANDREL_TEST(VenueWishTest);
#include "tst_venue_wish.moc"
