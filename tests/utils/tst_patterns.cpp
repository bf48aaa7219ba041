/*
 * Checks the regular expression layer: which characters the compiled dialect accepts, how compiled
 * patterns are cached and failures recorded, and how replaced text is put together. Qt Test pairs
 * a slot with its `_data` twin by name and runs it once per row, so a new dialect case needs just
 * a new row. The cache and the list of failed texts are static and outlive each slot, so the slots
 * that read them allow for what earlier ones left behind.
 */
#include <QtTest>

#include "test_registry.h"
#include "utils/patterns.h"

using namespace quandrel;

class PatternsTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dialect_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("insensitive");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<bool>("matches");
        const QString nbsp = QString(QChar(0x00A0)), thin = QString(QChar(0x202F));
        QTest::newRow("\\s takes no-break space") << "a\\sb" << false << "a" + nbsp + "b" << true;
        QTest::newRow("\\s takes thin space") << "a\\sb" << false << "a" + thin + "b" << true;
        QTest::newRow("\\s in a class") << "a[\\s,]b" << false << "a" + thin + "b" << true;
        // U+FEFF is not white space by the Unicode property, though JavaScript's \s takes it, so a
        // plain switch to Unicode classes would not satisfy this list. U+2028 and U+2029 are line
        // separators and count as blanks too.
        for (const char16_t space : {u'\u1680', u'\u2000', u'\u200A', u'\u2028', u'\u2029', u'\u205F', u'\u3000', u'\uFEFF'}) {
            QTest::addRow("\\s takes U+%04X", unsigned(space)) << "a\\sb" << false << "a" + QString(QChar(space)) + "b" << true;
        }
        QTest::newRow("\\s in a class takes U+3000") << "^[\\s]$" << false << QString(QChar(0x3000)) << true;
        QTest::newRow("\\S refuses thin space") << "a\\Sb" << false << "a" + thin + "b" << false;
        QTest::newRow("\\d is ASCII") << "^\\d+$" << false << QString::fromUtf8("١٢٣") << false;
        QTest::newRow("\\w is ASCII") << "^\\w+$" << false << QString::fromUtf8("нож") << false;
        // Perl-style engines let $ match before a final line feed as well, which would accept
        // "abc\n"; here that must fail.
        QTest::newRow("$ is the end only") << "^abc$" << false << "abc\n" << false;
        QTest::newRow("$ at the end") << "abc$" << false << "xabc" << true;
        // Only a bare $ outside a class is an anchor. This row and the next two hold the places
        // where characters that look special are plain text: after a backslash, inside brackets,
        // and a ] that comes first in its class.
        QTest::newRow("escaped $ stays literal") << "\\$5" << false << "$5" << true;
        QTest::newRow("$ in a class stays literal") << "[$]" << false << "$" << true;
        QTest::newRow("] first in a class") << "[]a]" << false << "]" << true;
        QTest::newRow("cyrillic case") << "нож" << true << QString::fromUtf8("НОЖ") << true;
        QTest::newRow("cyrillic case sensitive") << "нож" << false << QString::fromUtf8("НОЖ") << false;
        // ё lies outside the а–я block: its capital is 80 code points away (U+0451, U+0401), where
        // the others are 32 apart, so folding by a fixed offset would miss it.
        QTest::newRow("ё case") << "ёлка" << true << QString::fromUtf8("ЁЛКА") << true;
    }
    void dialect() {
        QFETCH(QString, pattern);
        QFETCH(bool, insensitive);
        QFETCH(QString, subject);
        QFETCH(bool, matches);
        const auto re = Patterns::compile(pattern, insensitive ? PatternCase::insensitive : PatternCase::sensitive);
        // Checked first because an invalid pattern matches nothing and would quietly pass the rows
        // that expect false.
        QVERIFY2(re.isValid(), qPrintable(re.errorString()));
        QCOMPARE(re.match(subject).hasMatch(), matches);
    }

    // A keyword ignores case and is bounded by letters of any script. With \w held to ASCII, \b
    // would see no edge around a Cyrillic word.
    void keywordBoundaries() {
        const auto re = Patterns::keyword(QStringLiteral("нож"));
        QVERIFY(re.match(QStringLiteral("купи нож!")).hasMatch());
        QVERIFY(re.match(QStringLiteral("НОЖ")).hasMatch());
        QVERIFY(!re.match(QStringLiteral("ножи")).hasMatch());
        QVERIFY(!re.match(QStringLiteral("подножка")).hasMatch());
        QVERIFY(re.match(QStringLiteral("1нож2")).hasMatch());  // digits are no letters
    }

    void cacheIsEmptiedAboveItsLimit() {
        // The number makes each text new, so the count climbs from wherever earlier slots left it.
        int i = 0;
        while (Patterns::cacheSize() <= Patterns::kCacheLimit) (void)Patterns::compile(QStringLiteral("fill%1").arg(i++));
        QCOMPARE(Patterns::cacheSize(), Patterns::kCacheLimit + 1);
        (void)Patterns::compile(QStringLiteral("the one after"));
        // The limit is tested before the new entry goes in: one entry too many is tolerated, then
        // the next compile drops them all and stores itself, leaving 1.
        QCOMPARE(Patterns::cacheSize(), 1);
    }

    void sameTextSameObjectPerCaseMode() {
        const auto a = rx(QStringLiteral("нож"));
        const auto b = rx(QStringLiteral("нож"));
        const auto ci = rx(QStringLiteral("нож"), true);
        QCOMPARE(a, b);
        QVERIFY(!(a == ci));
        QVERIFY(ci.match(QStringLiteral("НОЖ")).hasMatch());
        QVERIFY(!a.match(QStringLiteral("НОЖ")).hasMatch());
    }

    void failedTextsAreListed() {
        const QString broken = QStringLiteral("(unclosed[");
        QVERIFY(!rx(broken).isValid());
        QVERIFY(Patterns::failedTexts().contains(broken));
        QCOMPARE(Patterns::failedTexts().count(broken), 1);
        (void)rx(broken);
        // A second attempt at the same broken text must not list it again.
        QCOMPARE(Patterns::failedTexts().count(broken), 1);
    }

    void replaceWords_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("result");
        // Group 1 captures the character before the word, and the lookahead only peeks at the one
        // after it.
        const QString stat = QStringLiteral("(^|[^\\p{L}])(стата|стату|статы|стате|статой|статка|статку|статке)(?![\\p{L}])");
        QTest::newRow("blank kept") << QStringLiteral("покажи стата") << stat << QStringLiteral("статистика продаж")
                                    << QStringLiteral("покажи статистика продаж");
        QTest::newRow("at the start") << QStringLiteral("стату за неделю") << stat << QStringLiteral("статистика продаж")
                                      << QStringLiteral("статистика продаж за неделю");
        QTest::newRow("longer word left") << QStringLiteral("какой статус") << stat << QStringLiteral("статистика продаж")
                                          << QStringLiteral("какой статус");
        // An optional group that took no part counts as empty: "b" becomes "c" and "a" stays.
        QTest::newRow("group absent") << QStringLiteral("ab") << QStringLiteral("(x)?b") << QStringLiteral("c")
                                      << QStringLiteral("ac");
        QTest::newRow("every match") << QStringLiteral("a1 b2 c3") << QStringLiteral("(\\s|^)[a-z](?=\\d)")
                                     << QStringLiteral("#") << QStringLiteral("#1 #2 #3");
    }
    void replaceWords() {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(QString, replacement);
        QFETCH(QString, result);
        // Group 1 is put back in front of the replacement: " стата" gives " " plus the new words.
        // Without that the blank would vanish.
        QCOMPARE(quandrel::replaceWords(text, rx(pattern), replacement), result);
    }

    void loneSurrogateStillMatches() {
        // An unpaired surrogate is invalid UTF-16, for which a Unicode-mode engine can refuse the
        // whole subject, so the text goes through matchableText first.
        const QString text = QStringLiteral("нож ") + QChar(0xDC00);
        QVERIFY(rx(QStringLiteral("нож")).match(matchableText(text)).hasMatch());
        QCOMPARE(matchableText(QStringLiteral("a") + QChar(0xD83D) + QChar(0xDE00)).size(), 3);  // a pair stays
    }
};

// The .moc include that follows has to stay, since a Q_OBJECT class defined in a .cpp needs its
// generated code compiled in the same unit.
QUANDREL_TEST(PatternsTest);
#include "tst_patterns.moc"
