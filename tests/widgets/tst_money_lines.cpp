/*
 * Checks when a label and an amount fit on one line, how the amount text is joined, and how a
 * headline shrinks. Whether a line fits is decided in steps, from a cheap width rule through an
 * estimate to measuring the longest word, and a static counter shows which step gave the answer.
 * Lines are asked directly without being shown; only the headline needs a window and a layout.
 */
#include <QtTest>
#include <QVBoxLayout>

#include "test_registry.h"
#include "theme/fonts.h"
#include "utils/money_text.h"
#include "widgets/kit/money_lines.h"
#include "widgets/kit/neon_figures.h"

using namespace quandrel;

class MoneyLinesTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Widths depend on the font, so fixed fonts keep the pixel limits below the same on every
    // machine.
    void initTestCase() { useBundledFontsOnly(); }

    void wideLinesAlwaysFit() {
        // One unbroken word of 80 letters fails at 599 but passes at 600, so from 600 up the text
        // no longer matters.
        const MoneyLine line({.label = QString(80, QLatin1Char('x')), .amount = moneyText(123456789, "RUB")});
        QVERIFY(line.fits(600));
        QVERIFY(line.fits(900));
        QVERIFY(!line.fits(599));
    }

    void blankLabelsFit() {
        // A tab, spaces and a no-break space leave no word to place, so even 10 px is enough.
        const MoneyLine line({.label = QStringLiteral("  \t \u00a0 "), .amount = moneyText(1234567, "RUB")});
        QVERIFY(line.fits(10));
    }

    void narrowLinesStackWithoutMeasuring() {
        // F = 120 − 10 − A is far below 0.35 of the estimated longest word.
        const MoneyLine line({.label = QStringLiteral("Комиссия маркетплейса"), .amount = moneyText(-98765432, "RUB")});
        // The counter is shared by all lines, so only its change tells whether this call measured
        // anything.
        const int measured = MoneyLine::wordMeasures();
        QVERIFY(!line.fits(120));
        QCOMPARE(MoneyLine::wordMeasures(), measured);
        // The stacked form is taller than the single line used at 600.
        QVERIFY(line.heightForWidth(120) > line.heightForWidth(600));
    }

    void fitsByTheLongestWord_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("icon");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("fits");
        // Tells whether the word had to be measured. Clear cases are settled by the estimate; only
        // close ones pay for measuring.
        QTest::addColumn<bool>("measures");
        QTest::newRow("short words, room to spare") << QStringLiteral("На балансе") << false << 300 << true << false;
        // The longest word decides, not the whole label, since the label may wrap between words.
        QTest::newRow("many short words wrap but fit") << QStringLiteral("в холде у маркета до вывода") << false << 200 << true << false;
        QTest::newRow("icon takes 20 px") << QStringLiteral("Выручка") << true << 300 << true << false;
        // The same word is measured in both of these rows; only the width, 210 against 160, turns
        // the result.
        QTest::newRow("measured word fits") << QStringLiteral("Неподтверждённые") << false << 210 << true << true;
        QTest::newRow("measured word does not fit") << QStringLiteral("Неподтверждённые") << false << 160 << false << true;
    }
    void fitsByTheLongestWord() {
        QFETCH(QString, label);
        QFETCH(bool, icon);
        QFETCH(int, width);
        QFETCH(bool, fits);
        QFETCH(bool, measures);
        MoneyLineConfig c{.label = label, .amount = moneyText(1234567, "RUB")};
        if (icon) c.icon = QStringLiteral("receipt_long");
        const MoneyLine line(c);
        // Read after the line is built, so only measuring done inside fits() counts.
        const int before = MoneyLine::wordMeasures();
        QCOMPARE(line.fits(width), fits);
        QCOMPARE(MoneyLine::wordMeasures() > before, measures);
    }

    void extraJoinsWithADot() {
        const MoneyLine plain({.label = QStringLiteral("Прибыль"), .amount = QStringLiteral("1 200 ₽")});
        // The dot is a separator and appears only when there is an extra part to separate.
        QVERIFY(!plain.amountText().contains(QStringLiteral("·")));
        const MoneyLine extra({.label = QStringLiteral("Прибыль"), .amount = QStringLiteral("1 200 ₽"),
                               .extra = QStringLiteral("+12,5 %")});
        QCOMPARE(extra.amountText(), QStringLiteral("1 200 ₽ · +12,5 %"));
    }

    void headlineShrinksToItsWidth() {
        QWidget host;
        auto* l = new QVBoxLayout(&host);
        l->setContentsMargins(0, 0, 0, 0);
        auto* head = new MoneyHeadline(moneyText(987654321012, "RUB"), QStringLiteral("Стоимость портфеля"));
        l->addWidget(head);
        l->addStretch();
        host.resize(140, 200);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QVERIFY(head->figure()->width() <= 140);
        QVERIFY(!head->figure()->haloShown());
        host.resize(900, 200);
        // At 900 px the figure returns to the height of its size hint and stops there, however
        // much room is left.
        QTRY_COMPARE(head->figure()->height(), head->figure()->sizeHint().height());  // never enlarged
    }
};

QUANDREL_TEST(MoneyLinesTest);
#include "tst_money_lines.moc"
