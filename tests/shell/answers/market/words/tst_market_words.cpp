// The market answers' shared words: a request's two forms, the price and talk words, the bare
// case name, the same-skin test, name words and the skin left once the talk words are out.
#include <QtTest>

#include "shell/answers/market/market_words.h"
#include "shell/live/shell_live.h"
#include "test_registry.h"

using namespace quandrel;

// Lets QTest store a SkinMatch in the "skin" column of sameSkin_data. The macro has to stand
// outside the namespaces and after the full type is known.
Q_DECLARE_METATYPE(SkinMatch)

namespace {

// Leaving wear out means "no wear asked for", which is not the same as an empty wear: sameSkin
// then accepts the name with or without a wear suffix.
SkinMatch match(const char* weapon, const char* finish, std::optional<QString> wear = std::nullopt, bool statTrak = false) {
    SkinMatch m;
    m.weapon = QString::fromUtf8(weapon);
    m.finish = QString::fromUtf8(finish);
    m.wear = std::move(wear);
    m.statTrak = statTrak;
    return m;
}

}  // namespace

// Qt Test pairs a slot with its "_data" slot by name and runs it once for each row of that table,
// so the two have to be renamed together. Several slots bear the name of the function they test;
// inside the class that name finds the slot first, so those calls must keep their quandrel::
// prefix.
class MarketWordsTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bareCase_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("left");
        QTest::newRow("price words and the mark go") << QStringLiteral("Сколько стоит кейс Гамма 2?") << "кейс гамма 2";
        QTest::newRow("english") << QStringLiteral("How much is the Recoil case?") << "recoil case";
        // The comma, the "!" and the words "цена", "на" and "маркете" go, while the quotes around
        // the case name stay. The result is also in lower case.
        QTest::newRow("marks and market words") << QStringLiteral("цена, кейса «Фальшион» на маркете!") << "кейса «фальшион»";
        QTest::newRow("a word that only starts like one") << QStringLiteral("сколькото стоитт") << "сколькото стоитт";
        // A digit counts as part of the word, so this "на" stays, though the free-standing "на" in
        // the row above is dropped.
        QTest::newRow("digits bound words too") << QStringLiteral("кейс2на") << "кейс2на";
        QTest::newRow("empty") << QString() << "";
    }
    void bareCase() {
        QFETCH(QString, text);
        QFETCH(QString, left);
        // simplified() folds the gaps where words were taken out, so the rows don't fix how
        // bareCase itself leaves blanks.
        QCOMPARE(quandrel::bareCase(text).simplified(), left);
    }

    void talkWordsLeaveTheName_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("left");
        QTest::newRow("history words") << QStringLiteral("как менялась цена азимова за месяц") << "азимова";
        // "на" stays here, unlike in bareCase, so whoever uses the result has to cope with a
        // leading preposition.
        QTest::newRow("why the bot set it") << QStringLiteral("почему бот поставил такую цену на редлайн") << "на редлайн";
        QTest::newRow("sell or hold") << QStringLiteral("продать или держать ак редлайн") << "ак редлайн";
        QTest::newRow("compare") << QStringLiteral("сравни азимов vs dragon lore") << "азимов dragon lore";
        QTest::newRow("case words") << QStringLiteral("из какого кейса выпадает азимов") << "азимов";
        // Both words must come through whole: a match that begins in the middle of a word may not
        // cut it.
        QTest::newRow("word starts only") << QStringLiteral("сон конь") << "сон конь";
    }
    void talkWordsLeaveTheName() {
        QFETCH(QString, text);
        QFETCH(QString, left);
        QCOMPARE(withoutTalkWords(text).simplified(), left);
    }

    void sameSkin_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<SkinMatch>("skin");
        QTest::addColumn<bool>("same");
        const SkinMatch any = match("AWP", "Asiimov");
        const SkinMatch ft = match("AWP", "Asiimov", QStringLiteral("Field-Tested"));
        QTest::newRow("no wear: any wear") << "AWP | Asiimov (Field-Tested)" << any << true;
        QTest::newRow("no wear: the bare name") << "AWP | Asiimov" << any << true;
        // The name begins with "AWP | Asiimov", so a plain prefix test would wrongly take it for
        // the same skin.
        QTest::newRow("no wear: a longer finish is another skin") << "AWP | Asiimov Prime (Field-Tested)" << any << false;
        QTest::newRow("wear: exactly it") << "AWP | Asiimov (Field-Tested)" << ft << true;
        QTest::newRow("wear: another wear") << "AWP | Asiimov (Battle-Scarred)" << ft << false;
        QTest::newRow("wear: the bare name") << "AWP | Asiimov" << ft << false;
        // The {} is an empty wear. The name lacks the StatTrak mark, so it fails even though a
        // missing wear would let the suffix pass.
        QTest::newRow("StatTrak is another name") << "AWP | Asiimov (Field-Tested)" << match("AWP", "Asiimov", {}, true) << false;
        QTest::newRow("StatTrak of StatTrak")
            << QStringLiteral("StatTrak™ AWP | Asiimov (Well-Worn)") << match("AWP", "Asiimov", {}, true) << true;
    }
    void sameSkin() {
        QFETCH(QString, name);
        QFETCH(SkinMatch, skin);
        QFETCH(bool, same);
        QCOMPARE(quandrel::sameSkin(name, skin), same);
    }

    void nameWords_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("weapon and finish") << "AK-47 | Redline" << QStringList{"AK-47", "Redline"};
        // Blanks, bars and the no-break space all split, and the empty piece between the two bars
        // is dropped. Brackets are no separators, so the wear comes out as "(Factory" and "New)".
        QTest::newRow("runs of blanks and bars") << QStringLiteral("  ★ Karambit||Doppler\u00A0 (Factory New) ")
                                                 << QStringList{"★", "Karambit", "Doppler", "(Factory", "New)"};
        QTest::newRow("nothing but separators") << " | " << QStringList{};
    }
    void nameWords() {
        QFETCH(QString, text);
        QFETCH(QStringList, words);
        QCOMPARE(quandrel::nameWords(text), words);
    }

    void patternsHoldInEitherForm() {
        // The clean-up may have rewritten the text; the folded raw text still says "ё" as "е".
        const MarketAsk ask = MarketAsk::of(QStringLiteral("сколько ак"), QStringLiteral("Почём АК? Ёлка"));
        // Folding lowers the case and turns "ё" into "е", but keeps the question mark.
        QCOMPARE(ask.folded, QStringLiteral("почем ак? елка"));
        QVERIFY(ask.holds(marketPattern(QStringLiteral("сколько"))));
        QVERIFY(ask.holds(marketPattern(QStringLiteral("почем ак"))));
        // The first form has "сколько ак" without the mark and the second has "ак?" without
        // "сколько". The forms are searched one by one, so a match can't be pieced together from
        // both.
        QVERIFY(!ask.holds(marketPattern(QStringLiteral("сколько ак\\?"))));
        QVERIFY(ask.holds(marketPattern(QStringLiteral("елка"))));
        QVERIFY(!ask.holds(marketPattern(QStringLiteral("Ёлка"))));  // case-sensitive, as written
        QVERIFY(ask.holds(priceTalk()));
    }

    void skinIsFoundOnceTheTalkIsOut() {
        ShellLive live(nullptr, nullptr);
        // An unset catalogue must give an empty result and not be dereferenced.
        QCOMPARE(skinIn(QStringLiteral("как менялся awp asiimov"), live), std::nullopt);  // no catalogue yet
        live.catalog = std::make_shared<SkinCatalog>(QStringList{"AWP | Asiimov", "AK-47 | Redline"});
        const auto found = skinIn(QStringLiteral("как менялся awp asiimov за месяц"), live);
        // QVERIFY leaves the slot when it fails, so the lines below don't read an empty optional.
        QVERIFY(found);
        QCOMPARE(found->base(), QStringLiteral("AWP | Asiimov"));
        // The catalogue is loaded by now, so the empty result comes from the text, which names no
        // skin.
        QCOMPARE(skinIn(QStringLiteral("почему так"), live), std::nullopt);
    }
};

QUANDREL_TEST(MarketWordsTest);
#include "tst_market_words.moc"
