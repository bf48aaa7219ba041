/*
 * Pins the texts and the arithmetic of money: how amounts, percentages, counts and rates are
 * shown, how fees are rounded, and how typed or received amounts become integers. Amounts are
 * whole minor units: hundredths for "RUB", thousandths for the other codes tried here, the empty
 * one included, while usdText and centsOf work in hundredths. Halves go away from zero in the
 * formatters and converters. The extreme 64-bit values recur because negating, multiplying or
 * going through double goes wrong there first.
 */
#include <QtTest>
#include <cmath>
#include <limits>

#include "test_registry.h"
#include "utils/money_text.h"

using namespace quandrel;

namespace {
// The tables write U+00A0 as "␣" and U+202F as "·" so the expected texts stay readable.
QString real(QString s) {
    // Applied to expected texts only, so the tables can be typed with plain characters. The last
    // replacement turns each hyphen into the real minus sign U+2212, so a text that should keep
    // its hyphen needs the detour used in the count rows.
    s.replace(QStringLiteral("␣"), QString(QChar(0x00A0)));
    s.replace(QStringLiteral("·"), QString(QChar(0x202F)));
    s.replace(QStringLiteral("-"), QString(QChar(0x2212)));
    return s;
}
// Its magnitude is one more than kMax, so it cannot be negated in 64 bits; the rows using it catch
// a formatter that tries.
constexpr qint64 kMin = std::numeric_limits<qint64>::min();
constexpr qint64 kMax = std::numeric_limits<qint64>::max();
}  // namespace

class MoneyTextTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The formatters run here, while the table is being built, and texts() merely compares two
    // finished strings. A breakpoint for one row therefore belongs in this function.
    void texts_data() {
        QTest::addColumn<QString>("got");
        QTest::addColumn<QString>("want");
        auto row = [](const char* name, const QString& got, const char* want) {
            QTest::newRow(name) << got << real(QString::fromUtf8(want));
        };
        row("rub zero", moneyText(0, "RUB"), "0␣₽");
        row("rub zero signed", moneyText(0, "RUB", {.showSign = true}), "0␣₽");
        // Roubles show kopecks below 100 and round to whole roubles from there on: 9999 gives
        // 99,99, 10000 gives 100 and 123456 gives 1 235. Zero is the exception, with neither
        // decimals nor sign.
        row("rub 5", moneyText(5, "RUB"), "0,05␣₽");
        row("rub 9999", moneyText(9999, "RUB"), "99,99␣₽");
        row("rub 5000", moneyText(5000, "RUB"), "50,00␣₽");
        row("rub 10000", moneyText(10000, "RUB"), "100␣₽");
        row("rub 123456", moneyText(123456, "RUB"), "1·235␣₽");
        // The exact option keeps the kopecks of large amounts, yet still drops them when they are
        // 00, as the next row shows.
        row("rub 123456 exact", moneyText(123456, "RUB", {.exact = true}), "1·234,56␣₽");
        row("rub 123400 exact", moneyText(123400, "RUB", {.exact = true}), "1·234␣₽");
        row("rub price", priceText(123456, "RUB"), "1·234,56␣₽");
        row("rub -250075", moneyText(-250075, "RUB"), "-2·501␣₽");
        row("rub half up", moneyText(123450, "RUB"), "1·235␣₽");
        // Halves move away from zero on both sides: -1234.50 becomes -1235, not -1234.
        row("rub half negative", moneyText(-123450, "RUB"), "-1·235␣₽");
        row("rub 150 signed", moneyText(150, "RUB", {.showSign = true}), "+1,50␣₽");
        row("rub negative small signed", moneyText(-150, "RUB", {.showSign = true}), "-1,50␣₽");
        row("rub huge", moneyText(kMax, "RUB"), "92·233·720·368·547·758␣₽");
        row("rub most negative", moneyText(kMin, "RUB"), "-92·233·720·368·547·758␣₽");
        // 12345 thousandths are 12.345, shown with two decimals as 12,35. These currencies keep
        // two decimals at any size, zero included, and the exact option changes nothing.
        row("usd 12345", moneyText(12345, "USD"), "12,35␣$");
        row("usd 4", moneyText(4, "USD"), "0,00␣$");
        row("usd zero", moneyText(0, "USD", {.showSign = true}), "0,00␣$");
        row("usd exact ignored", moneyText(12345, "USD", {.exact = true}), "12,35␣$");
        row("usd negative", moneyText(-12345, "USD"), "-12,35␣$");
        row("usd signed", moneyText(12345, "USD", {.showSign = true}), "+12,35␣$");
        row("eur big", moneyText(1234567895, "EUR"), "1·234·567,90␣€");
        row("usd most negative", moneyText(kMin, "USD"), "-9·223·372·036·854·775,81␣$");
        // A currency without a symbol of its own shows its code; with an empty code the blank
        // before it goes too.
        row("cny code", moneyText(12345, "CNY"), "12,35␣CNY");
        row("no code", moneyText(12345, ""), "12,35");
        // Codes are case-sensitive: "usd" gets no dollar sign and is printed as given.
        row("unknown lower code", moneyText(1000, "usd"), "1,00␣usd");
        row("wide sum fits", wideMoneyText(wide::Int(kMax) - 1, "RUB"), "92·233·720·368·547·758␣₽");
        row("wide most negative", wideMoneyText(wide::Int(kMin), "USD"), "-9·223·372·036·854·775,81␣$");
        // The sum is formed in the wider type, where 10^19 is still correct, but it is above the
        // 64-bit limit of about 9.22 * 10^18, so a dash appears instead of a wrapped amount.
        row("wide two big balances", wideMoneyText(wide::Int(5'000'000'000'000'000'000) * 2, "RUB"), "—");
        row("wide below the range", wideMoneyText(wide::Int(kMin) - 1, "RUB", {.showSign = true}), "—");

        row("pct 12.345", percentText(12.345), "+12,3%");
        // Whatever rounds to zero is plain "0%", with no sign and no decimals, even when two
        // digits are asked for.
        row("pct -0.04", percentText(-0.04), "0%");
        row("pct 0 two digits", percentText(0, 2), "0%");
        row("pct 0.05", percentText(0.05), "+0,1%");
        row("pct -12.5 d0", percentText(-12.5, 0), "-13%");
        row("pct 7 unsigned", percentText(7, 0, false), "7%");
        // Switching the sign off removes the plus only; a minus stays.
        row("pct negative unsigned", percentText(-7.25, 1, false), "-7,3%");
        row("pct not grouped", percentText(1234.5), "+1234,5%");
        row("pct nan", percentText(std::nan("")), "—");
        row("pct inf", percentText(std::numeric_limits<double>::infinity()), "—");
        row("pct tear-off", percentTextOf(3.0), "+3,0%");

        row("dec 1234.56", decimalText(1234.56), "1·234,6");
        row("dec -1234.5 d2", decimalText(-1234.5, 2), "-1·234,50");
        row("dec 12345 d0", decimalText(12345, 0), "12·345");
        // The minus goes once the value rounds to zero, but unlike percentages the decimals stay.
        row("dec -0.04", decimalText(-0.04), "0,0");
        row("dec zero", decimalText(0), "0,0");
        row("dec nan", decimalText(std::nan("")), "—");

        // Counts are grouped from five digits on, so 9999 stays in one piece.
        row("count 9999", countText(9999), "9999");
        row("count 10000", countText(10000), "10·000");
        row("count -12345", countText(-12345), "-12·345");
        // Ungrouped negative counts carry an ordinary hyphen, grouped ones the minus sign. The
        // hyphen is swapped for "h" because real() would otherwise change the expected side and
        // hide the difference.
        row("count -5 keeps hyphen", countText(-5).replace(QLatin1Char('-'), QStringLiteral("h")), "h5");
        row("count -9999 keeps hyphen", countText(-9999).replace(QLatin1Char('-'), QStringLiteral("h")), "h9999");
        row("count min", countText(kMin), "-9·223·372·036·854·775·808");

        // usdText takes cents, not thousandths: 12345 is 123,45 here but 12,35 in moneyText.
        row("usd 12345 cents", usdText(12345), "123,45 $");
        row("usd 5 cents", usdText(5), "0,05 $");
        row("usd grouped", usdText(123456789), "1·234·567,89 $");
        row("usd negative cents", usdText(-250), "-2,50 $");
        row("usd most cents", usdText(kMax), "92·233·720·368·547·758,07 $");
        row("usd least cents", usdText(kMin), "-92·233·720·368·547·758,08 $");
        row("rate two decimals kept", rateText(92.5), "92,50");
        // Rates keep two to four decimals: the value is rounded to four, then zeros beyond the
        // second are dropped. So 81.123 keeps three, and 89.99999 becomes 90.0000 and then 90,00.
        row("rate rounded to four", rateText(95.1234567), "95,1235");
        row("rate three decimals", rateText(81.123), "81,123");
        row("rate whole", rateText(90), "90,00");
        row("rate rounds up into zeros", rateText(89.99999), "90,00");
        row("rate not grouped", rateText(1234.5), "1234,50");

        row("approx estimated", approxMark(5, 5, 1), "~");
        // The mark appears when the first two counts differ or the third is above zero; absent
        // counts on their own cause none.
        row("approx partly costed", approxMark(5, 4, std::nullopt), "~");
        row("approx all costed", approxMark(5, 5, 0), "");
        row("approx nothing known", approxMark(std::nullopt, std::nullopt, std::nullopt), "");
    }
    void texts() {
        QFETCH(QString, got);
        QFETCH(QString, want);
        QCOMPARE(got, want);
    }

    void costNotes() {
        QCOMPARE(costNote(10, 7, std::nullopt),
                 QStringLiteral("посчитано по 7 из 10 продаж: у остальных закупка неизвестна"));
        // 21 takes the singular genitive after "из", where 10 takes the plural, so the noun
        // depends on the number.
        QCOMPARE(costNote(21, 20, 2), QStringLiteral("посчитано по 20 из 21 продажи: у остальных закупка "
                                                     "неизвестна, у 2 закупка по оценке"));
        // Without the first count the "N of M" part cannot be stated, so the note is about the
        // estimates alone.
        QCOMPARE(costNote(std::nullopt, 3, 4), QStringLiteral("у 4 закупка по оценке"));
        QVERIFY(!costNote(5, 5, 0).has_value());
        QVERIFY(!costNote(std::nullopt, std::nullopt, std::nullopt).has_value());
        // A second count above the first makes no sense as "6 of 5", so no note is given.
        QVERIFY(!costNote(5, 6, std::nullopt).has_value());
    }

    void fees_data() {
        QTest::addColumn<qint64>("v");
        QTest::addColumn<qint64>("fee");
        QTest::addColumn<qint64>("kept");
        QTest::addColumn<qint64>("toCard");
        QTest::newRow("10000") << qint64(10000) << qint64(500) << qint64(9500) << qint64(9025);
        // The fee is 5% rounded up: 617.25 becomes 618, leaving 11727. The card amount takes 95%
        // of that, 11140.65, rounded to nearest: 11141.
        QTest::newRow("12345") << qint64(12345) << qint64(618) << qint64(11727) << qint64(11141);
        // Rounding up makes the fee on a single unit the whole unit, so nothing is kept.
        QTest::newRow("1") << qint64(1) << qint64(1) << qint64(0) << qint64(0);
        QTest::newRow("21") << qint64(21) << qint64(2) << qint64(19) << qint64(18);
        QTest::newRow("0") << qint64(0) << qint64(0) << qint64(0) << qint64(0);
        QTest::newRow("negative") << qint64(-500) << qint64(0) << qint64(0) << qint64(0);
        // Multiplying this value by 5 before dividing would overflow 64 bits.
        QTest::newRow("huge") << kMax << qint64(461168601842738791) << kMax - 461168601842738791
                              << qint64(0);  // toCard checked below, only for staying positive
    }
    void fees() {
        QFETCH(qint64, v);
        QFETCH(qint64, fee);
        QFETCH(qint64, kept);
        QFETCH(qint64, toCard);
        QCOMPARE(marketSaleFeeMinor(v), fee);
        QCOMPARE(saleKeptMinor(v), kept);
        // For the largest value only bounds are checked, so the table's zero is a filler; a
        // product that wrapped to a negative would still be caught.
        if (v == kMax) QVERIFY(saleToCardMinor(v) > 0 && saleToCardMinor(v) < kept);
        else QCOMPARE(saleToCardMinor(v), toCard);
    }

    void outlay() {
        QCOMPARE(outlayFromShelfCost(10000), qint64(10101));
        // The results fit division by 0.99, rounded to nearest: 12345 / 0.99 is 12469.7, hence
        // 12470. Adding 1% instead would give 12468.
        QCOMPARE(outlayFromShelfCost(12345), qint64(12470));
        QCOMPARE(outlayFromShelfCost(0), qint64(0));
        QCOMPARE(outlayFromShelfCost(-10000), qint64(-10101));
    }

    void minorUnits() {
        QCOMPARE(minorUnitDivisor("RUB"), qint64(100));
        QCOMPARE(minorUnitDivisor("USD"), qint64(1000));
        QCOMPARE(minorUnitDivisor(""), qint64(1000));
        QCOMPARE(minorToPlain(12345, "RUB"), QStringLiteral("123.45"));
        QCOMPARE(minorToPlain(-5, "RUB"), QStringLiteral("-0.05"));
        // Plain text has a point, no grouping and two decimals even for thousandths, so 12.345 is
        // rounded to 12.35.
        QCOMPARE(minorToPlain(12345, "USD"), QStringLiteral("12.35"));
        QCOMPARE(minorToPlain(4, "USD"), QStringLiteral("0.00"));
        QCOMPARE(minorToPlain(5, "USD"), QStringLiteral("0.01"));
    }

    // Field text loses nothing: the third decimal of a thousandths currency is written when it is
    // not zero and left off otherwise, so 345 is 0.345 and 340 is 0.34.
    void fieldTexts_data() {
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("text");
        QTest::newRow("thousandths matter") << qint64(345) << "USD" << "0.345";
        QTest::newRow("whole hundredths") << qint64(340) << "USD" << "0.34";
        QTest::newRow("one thousandth") << qint64(5) << "USD" << "0.005";
        QTest::newRow("negative euro") << qint64(-7) << "EUR" << "-0.007";
        QTest::newRow("roubles") << qint64(105) << "RUB" << "1.05";
        QTest::newRow("lower-case rub in thousandths") << qint64(105) << "rub" << "0.105";
        QTest::newRow("no currency") << qint64(1234567) << "" << "1234.567";
        // The digits have to be split off without negating the amount, which has no positive
        // counterpart in 64 bits.
        QTest::newRow("most negative") << std::numeric_limits<qint64>::min() << "USD" << "-9223372036854775.808";
        QTest::newRow("most negative, whole tens") << qint64(-9223372036854775800) << "USD" << "-9223372036854775.80";
    }
    void fieldTexts() {
        QFETCH(qint64, amount);
        QFETCH(QString, currency);
        QFETCH(QString, text);
        QCOMPARE(minorToField(amount, currency), text);
    }

    void majorUnits() {
        QCOMPARE(minorToMajor(199, "RUB"), 1.99);
        QCOMPARE(minorToMajor(199, "USD"), 0.199);
        QCOMPARE(minorToMajor(-5, "EUR"), -0.005);
        QCOMPARE(minorToMajor(199, ""), 0.199);
    }

    // Zero in "want" is no amount: zero is never one.
    void parseServerAmount_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<qint64>("want");
        QTest::newRow("comma, blanks") << " 12,5 " << "RUB" << qint64(1250);
        // 1.0005 is 1000.5 thousandths and must round to 1001, although the decimal has no exact
        // binary form.
        QTest::newRow("thousandth rounds up") << "1.0005" << "USD" << qint64(1001);
        QTest::newRow("half a kopeck") << "0,005" << "RUB" << qint64(1);
        QTest::newRow("half a thousandth") << "0,0005" << "USD" << qint64(1);
        QTest::newRow("zero") << "0" << "RUB" << qint64(0);
        QTest::newRow("zero with decimals") << "0,00" << "RUB" << qint64(0);
        // The check for zero comes after rounding: 0.05 of a kopeck is positive as typed but
        // rounds to nothing, so no amount results.
        QTest::newRow("under half a kopeck") << ".0005" << "RUB" << qint64(0);
        QTest::newRow("under half a kopeck, comma") << "0,004" << "RUB" << qint64(0);
        QTest::newRow("under half a thousandth") << "0.0004" << "USD" << qint64(0);
        QTest::newRow("tiny exponent") << "1e-9" << "USD" << qint64(0);
        QTest::newRow("negative") << "-3" << "RUB" << qint64(0);
        QTest::newRow("letters") << "abc" << "RUB" << qint64(0);
        QTest::newRow("empty") << "" << "RUB" << qint64(0);
    }
    void parseServerAmount() {
        QFETCH(QString, text);
        QFETCH(QString, currency);
        QFETCH(qint64, want);
        const auto got = parseServerAmountToMinorUnits(text, currency);
        QCOMPARE(got.value_or(0), want);
        // The comparison above cannot tell an empty result from a stored zero; this one can, and
        // it rejects a stored zero.
        QCOMPARE(got.has_value(), want != 0);
    }

    // Typed top-up amounts: blanks of any kind between the thousands, a comma as the point.
    void typedCents_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("want");  // 0: none
        QTest::newRow("blank") << QString::fromUtf8("1 000,50") << qint64(100050);
        QTest::newRow("no-break space") << QString::fromUtf8("1\u00A0000,50") << qint64(100050);
        QTest::newRow("narrow no-break space") << QString::fromUtf8("1\u202F000,50") << qint64(100050);
        QTest::newRow("outer blanks and a tab") << QString::fromUtf8(" \t12,34 ") << qint64(1234);
        QTest::newRow("one decimal") << QStringLiteral("12,3") << qint64(1230);
        QTest::newRow("point") << QStringLiteral("7.5") << qint64(750);
        QTest::newRow("half a cent rounds up") << QStringLiteral("0,005") << qint64(1);
        QTest::newRow("under half a cent") << QStringLiteral("0,004") << qint64(0);
        QTest::newRow("zero") << QStringLiteral("0") << qint64(0);
        QTest::newRow("negative") << QStringLiteral("-5") << qint64(0);
        QTest::newRow("letters") << QStringLiteral("abc") << qint64(0);
        QTest::newRow("empty") << QString() << qint64(0);
        QTest::newRow("two commas") << QStringLiteral("1,000,50") << qint64(0);
        // Qt's own number reading accepts "inf", so the text has to be refused by a separate
        // check.
        QTest::newRow("infinity") << QStringLiteral("inf") << qint64(0);
        QTest::newRow("huge exponent") << QStringLiteral("1e300") << qint64(0);
        // 2^53 is 9007199254740992, and beyond it doubles skip whole numbers. This amount makes
        // 9007199254740900 hundredths and is still exact; the next row makes 9007199254741000 and
        // is refused.
        QTest::newRow("just under 2^53 hundredths") << QStringLiteral("90071992547409") << qint64(9007199254740900);
        QTest::newRow("above 2^53 hundredths") << QStringLiteral("90071992547410") << qint64(0);
    }
    void typedCents() {
        QFETCH(QString, text);
        QFETCH(qint64, want);
        const std::optional<qint64> got = centsOf(text);
        QCOMPARE(got.value_or(0), want);
        QCOMPARE(got.has_value(), want != 0);
    }

    void majorToMinor() {
        // Server amounts in major units: negative ones too, halves away from zero.
        QCOMPARE(majorToMinorUnits(25.0045, "USD"), std::optional<qint64>(25005));
        QCOMPARE(majorToMinorUnits(-12.345, "RUB"), std::optional<qint64>(-1235));
        // Zero is a valid result here, unlike in the two parsers of typed text above.
        QCOMPARE(majorToMinorUnits(0, "RUB"), std::optional<qint64>(0));
        // 10^17 major units are 10^20 thousandths, more than 64 bits hold, so there is no result.
        QVERIFY(!majorToMinorUnits(1e17, "USD"));
        QVERIFY(!majorToMinorUnits(std::numeric_limits<double>::quiet_NaN(), "USD"));
    }

    // Checked against the rule as grammars state it: "one" for numbers ending in 1 except 11,
    // "few" for endings 2–4 except 12–14, "many" for the rest.
    void pluralRule() {
        const QString one = QStringLiteral("рубль"), few = QStringLiteral("рубля"), many = QStringLiteral("рублей");
        QList<qint64> numbers;
        for (qint64 n = 0; n <= 200; ++n) numbers << n;
        // Adds large numbers and negative ones, which follow the same endings: -21 goes with 21,
        // and -12 with 12.
        numbers << 1001 << 1011 << 1012 << 1111 << 100000001 << 1000000004 << kMax << -1 << -21 << -12 << kMin;
        for (qint64 n : numbers) {
            // The endings come from the decimal text, so even kMin needs no absolute value. A
            // single digit yields a one-character last2, which never falls between "12" and "14"
            // as text, so 2 to 4 still count as few.
            const QString last2 = QString::number(n).right(2);
            const QString last1 = QString::number(n).right(1);
            QString want;
            if (last1 == QLatin1String("1") && last2 != QLatin1String("11")) want = one;
            else if (last1 >= QLatin1String("2") && last1 <= QLatin1String("4") &&
                     !(last2 >= QLatin1String("12") && last2 <= QLatin1String("14")))
                want = few;
            else want = many;
            QVERIFY2(ruPlural(n, one, few, many) == want, qPrintable(QString::number(n)));
        }
        // Fixed answers as a check on the rule written above: 104 ends in 4, 111 falls under the
        // exception for 11, and 25 is in neither group.
        QCOMPARE(ruPlural(104, one, few, many), few);
        QCOMPARE(ruPlural(111, one, few, many), many);
        QCOMPARE(ruPlural(25, one, few, many), many);
    }
};

QUANDREL_TEST(MoneyTextTest);
#include "tst_money_text.moc"
