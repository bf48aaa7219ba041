// The emergency sale: the confirmation's words by the discount and the switch, and the result.
#include <QtTest>

#include "money_fixture.h"
#include "objects/money/emergency_sell.h"
#include "test_registry.h"

using namespace quandrel;

class TstEmergencySell final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void confirmBody_data() {
        QTest::addColumn<double>("discount");
        QTest::addColumn<bool>("allow");
        QTest::addColumn<QString>("body");
        // A discount of -1 is this table's mark for "do not call setDiscount", so the row checks
        // the 15% that a new EmergencySell starts with.
        QTest::newRow("untouched") << -1.0 << false
                                   << QString::fromUtf8("Всё невыставленное будет выставлено на 15% дешевле самого "
                                                        "дешёвого конкурента, но не ниже безубытка копии.");
        // The switch changes the ending of the sentence as well: "not below break-even" becomes
        // "including below break-even".
        QTest::newRow("all the way") << 50.0 << true
                                     << QString::fromUtf8("Всё невыставленное будет выставлено на 50% дешевле самого "
                                                          "дешёвого конкурента, в том числе ниже безубытка.");
    }
    void confirmBody() {
        QFETCH(double, discount);
        QFETCH(bool, allow);
        QFETCH(QString, body);
        EmergencySell sell(test::balanceOf("a", 0));
        // The discount is set just for rows that carry one; the switch is set in both, to false in
        // the untouched row.
        if (discount >= 0) sell.setDiscount(discount);
        sell.setAllowUnderBreakEven(allow);
        QCOMPARE(sell.confirmBody(), body);
    }

    // Listed and failed counts stay at 3 and 1. With 0 skipped below break-even the last part of
    // the text is left out instead of being shown as a zero.
    void resultText_data() {
        QTest::addColumn<qint64>("under");
        QTest::addColumn<QString>("text");
        QTest::newRow("none below") << qint64(0) << QString::fromUtf8("Выставлено 3, не вышло 1");
        QTest::newRow("two below") << qint64(2) << QString::fromUtf8("Выставлено 3, не вышло 1, пропущено ниже безубытка 2");
    }
    void resultText() {
        QFETCH(qint64, under);
        QFETCH(QString, text);
        QCOMPARE(emergencyResultText(3, 1, under), text);
    }
};

QUANDREL_TEST(TstEmergencySell);
#include "tst_emergency_sell.moc"
