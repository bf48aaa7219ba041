/*
 * Checks that a key is shown in blocks of four characters with single blanks between them, and
 * that the blanks are the only thing added.
 */
#include <QtTest>

#include "test_registry.h"
#include "utils/key_groups.h"

using namespace quandrel;

class KeyGroupsTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void grouped_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("shorter than a group") << "abc" << "abc";
        QTest::newRow("one group") << "abcd" << "abcd";
        QTest::newRow("ten: two groups and a pair") << "abcdefghij" << "abcd efgh ij";
        // The last block may be short, and no blank follows it even when the length divides
        // evenly.
        QTest::newRow("thirty-two: eight groups")
            << "JBSWY3DPEHPK3PXPJBSWY3DPEHPK3PXP" << "JBSW Y3DP EHPK 3PXP JBSW Y3DP EHPK 3PXP";
    }
    void grouped() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        // Qualified because the slot of the same name hides the free function inside this class.
        QCOMPARE(quandrel::grouped(text), shown);
        // Taking the blanks out gives the key back.
        QCOMPARE(quandrel::grouped(text).remove(QLatin1Char(' ')), text);
    }
};

QUANDREL_TEST(KeyGroupsTest);
#include "tst_key_groups.moc"
