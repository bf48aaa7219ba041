/*
 * Checks how typed text becomes a number: saidReal takes any sign, saidPositive only values above
 * zero, and both give nothing when the text is not one whole number.
 */
#include <QtTest>

#include "shell/words/word_text.h"
#include "test_registry.h"

using namespace quandrel;
using namespace Qt::StringLiterals;

// The one reading of a typed number that the sum, price, percent and float readers share.
class SaidNumbersTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void numbers_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("real");      // empty: no number
        QTest::addColumn<QString>("positive");  // empty: no positive number
        const auto row = [](const char* name, const QString& typed, const char* real, const char* positive) {
            QTest::newRow(name) << typed << QString::fromLatin1(real) << QString::fromLatin1(positive);
        };
        row("whole", u"1500"_s, "1500", "1500");
        row("decimal comma", u"1,5"_s, "1.5", "1.5");
        row("decimal point", u"0.25"_s, "0.25", "0.25");
        row("blank groups", u"1 200 000"_s, "1200000", "1200000");
        // Thousands may be split by a plain, no-break or narrow no-break space; all three are
        // dropped.
        row("narrow no-break groups", u"12\u202F500"_s, "12500", "12500");
        row("no-break space", u"3\u00A0000,5"_s, "3000.5", "3000.5");
        // Zero and negative numbers are the cases where the two readers differ.
        row("zero", u"0"_s, "0", "");
        row("negative", u"-40"_s, "-40", "");
        row("empty", QString(), "", "");
        row("letters", u"пять"_s, "", "");
        // With two commas there is no telling which is the decimal mark, so the text is refused.
        row("two marks", u"1,2,3"_s, "", "");
    }
    void numbers() {
        QFETCH(QString, typed);
        QFETCH(QString, real);
        QFETCH(QString, positive);
        // Twelve digits keep large values plain: with the default six, 1200000 would print as
        // 1.2e+06.
        const auto text = [](std::optional<double> v) { return v ? QString::number(*v, 'g', 12) : QString(); };
        QCOMPARE(text(saidReal(typed)), real);
        QCOMPARE(text(saidPositive(typed)), positive);
    }
};

QUANDREL_TEST(SaidNumbersTest);
#include "tst_said_numbers.moc"
