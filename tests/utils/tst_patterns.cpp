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
        QTest::newRow("\\S refuses thin space") << "a\\Sb" << false << "a" + thin + "b" << false;
        QTest::newRow("\\d is ASCII") << "^\\d+$" << false << QString::fromUtf8("١٢٣") << false;
        QTest::newRow("\\w is ASCII") << "^\\w+$" << false << QString::fromUtf8("нож") << false;
        QTest::newRow("$ is the end only") << "^abc$" << false << "abc\n" << false;
        QTest::newRow("$ at the end") << "abc$" << false << "xabc" << true;
        QTest::newRow("escaped $ stays literal") << "\\$5" << false << "$5" << true;
        QTest::newRow("$ in a class stays literal") << "[$]" << false << "$" << true;
        QTest::newRow("] first in a class") << "[]a]" << false << "]" << true;
        QTest::newRow("cyrillic case") << "нож" << true << QString::fromUtf8("НОЖ") << true;
        QTest::newRow("cyrillic case sensitive") << "нож" << false << QString::fromUtf8("НОЖ") << false;
        QTest::newRow("ё case") << "ёлка" << true << QString::fromUtf8("ЁЛКА") << true;
    }
    void dialect() {
        QFETCH(QString, pattern);
        QFETCH(bool, insensitive);
        QFETCH(QString, subject);
        QFETCH(bool, matches);
        const auto re = Patterns::compile(pattern, insensitive ? PatternCase::insensitive : PatternCase::sensitive);
        QVERIFY2(re.isValid(), qPrintable(re.errorString()));
        QCOMPARE(re.match(subject).hasMatch(), matches);
    }

    void keywordBoundaries() {
        const auto re = Patterns::keyword(QStringLiteral("нож"));
        QVERIFY(re.match(QStringLiteral("купи нож!")).hasMatch());
        QVERIFY(re.match(QStringLiteral("НОЖ")).hasMatch());
        QVERIFY(!re.match(QStringLiteral("ножи")).hasMatch());
        QVERIFY(!re.match(QStringLiteral("подножка")).hasMatch());
        QVERIFY(re.match(QStringLiteral("1нож2")).hasMatch());  // digits are no letters
    }

    void cacheIsBounded() {
        for (int i = 0; i < Patterns::kCacheLimit + 10; ++i) (void)Patterns::compile(QStringLiteral("x%1").arg(i));
        QVERIFY(Patterns::cacheSize() <= Patterns::kCacheLimit);
        QVERIFY(Patterns::cacheSize() > 0);
    }
};

QUANDREL_TEST(PatternsTest);
#include "tst_patterns.moc"
