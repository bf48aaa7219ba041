/*
 * Checks the reader that finds sums in free text and the arithmetic behind a deal. The sums table
 * passes requests to dealSumsIn and compares a one-line reading, while the other tests call the
 * money functions directly with whole minor units. Break-even prices are checked against the same
 * sale functions that give the kept and to-card sums, so a change to a fee or its rounding shows
 * up in both.
 */
#include <QtTest>

#include "shell/words/deal_math.h"
#include "test_registry.h"
#include "utils/money_text.h"
#include "word_readings.h"

using namespace quandrel;
using quandrel::test::sumsReading;

class DealMathTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sums_data() {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("reading");
        const auto row = [](const char* request, const char* reading) {
            // The request doubles as the data tag, so a failure names the text that broke.
            QTest::newRow(request) << QString::fromUtf8(request) << QString::fromUtf8(reading);
        };
        // Buy and sell are read as a pair. A sale word sets sale as well, which is why the venue
        // and arrow rows below expect sell without sale.
        row("купил за 800 продам за 1000", "buy:800 sell:1000 sale:1000");
        row("продам за 1000", "sale:1000");
        // A buy price with no sell price gives no reading at all.
        row("купил 2 скина за 800", "");
        row("лис 950 маркет 1200", "buy:950 sell:1200");
        row("лис 950 лежит, маркет 1200", "");
        row("1000 → 1250", "buy:1000 sell:1250");
        row("1000 -> 1,25к", "buy:1000 sell:1250");
        row("1000 в 1250", "");
        row("продам за 10 дней", "");
        row("вывести 5000 на карту", "withdraw:5000");
        row("вывести $50", "withdraw:50 USD");
        // A small bare number is not taken as a withdrawal: 50 needs a currency, while 5000 above
        // passes without one.
        row("вывести 50", "");
        row("выведи всё на карту, на балансе 5400", "withdraw:5400 whole");
        row("купил за 1.5к продал за 2к", "buy:1500 sell:2000 sale:2000");
        row("bought for 500 sold for 700", "buy:500 sell:700 sale:700");
        row("купил на lis-skins за 800, продам за 950", "buy:800 sell:950 sale:950");
        row("покупка: 800, продажа 1000", "buy:800 sell:1000 sale:1000");
        row("купив за 700 продам за 900", "buy:700 sell:900 sale:900");
        row("продам за 3 тыс руб", "sale:3000");
        row("продам за 1 200 ₽", "sale:1200");
        row("продам 5 штук за 1000", "");  // a count before the price blocks the sale word
        row("вывести 2000 руб", "withdraw:2000 RUB");
        row("withdraw 300 usd", "withdraw:300 USD");
        row("вивести 1500", "withdraw:1500");
        row("вывести 100 долларов", "withdraw:100 USD");
        row("вывести деньги со стима 5000", "");
        row("вывести? 5000", "");
        // The balance becomes the sum, yet whole stays unset; the rows that expect it say both
        // "всё" and "на карту".
        row("хочу вывести все деньги, баланс 12к", "withdraw:12000");
        row("вывести полностью, 3000 на балансе", "withdraw:3000");
        row("вывести всё что есть на карту, а баланс у меня сейчас 7 000", "withdraw:7000 whole");
        row("выведи на карту, баланс 50", "");
        // A sum this large is dropped, not clamped.
        row("продам за 1000000000000000000", "");
        row("сколько будет если купил за 800", "");
        row("", "");
    }
    void sums() {
        QFETCH(QString, request);
        QFETCH(QString, reading);
        QCOMPARE(sumsReading(dealSumsIn(request)), reading);
    }

    void figures() {
        // The sale fee takes 5000 of 100000 and leaves 95000; the withdrawal fee takes 4750 of
        // that and leaves 90250. Each profit subtracts the outlay of 80808, not the price of
        // 80000: 95000 - 80808 = 14192 and 90250 - 80808 = 9442.
        const DealFigures f = dealFigures(80000, 100000);
        QCOMPARE(f.outlayMinor, std::optional<qint64>(80808));
        QCOMPARE(f.keptMinor, std::optional<qint64>(95000));
        QCOMPARE(f.saleFeeMinor, std::optional<qint64>(5000));
        QCOMPARE(f.withdrawFeeMinor, std::optional<qint64>(4750));
        QCOMPARE(f.cardMinor, std::optional<qint64>(90250));
        QCOMPARE(f.profitKeepMinor, std::optional<qint64>(14192));
        QCOMPARE(f.profitOutMinor, std::optional<qint64>(9442));
        // At 95% kept, 85062 leaves 80808.9 and covers the outlay of 80808, while 85061 leaves
        // 80807.95 and falls short.
        QCOMPARE(f.breakEvenKeepMinor, std::optional<qint64>(85062));
        QCOMPARE(f.breakEvenOutMinor, std::optional<qint64>(89538));
        const Json j = f.toJson();
        QCOMPARE(int(j.size()), 11);
        // Expecting buyMinor first makes the key order part of the check.
        QCOMPARE(j.begin().key(), std::string("buyMinor"));
        QCOMPARE(j["profitOutMinor"].get<qint64>(), qint64(9442));
    }

    void figuresNeedTheirPrices() {
        const DealFigures sellOnly = dealFigures(std::nullopt, 100000);
        // Without a buy price the outlay, profits and break-even prices stay empty, but the sale
        // side is still worked out.
        QVERIFY(!sellOnly.outlayMinor && !sellOnly.profitKeepMinor && !sellOnly.breakEvenOutMinor);
        QCOMPARE(sellOnly.cardMinor, std::optional<qint64>(90250));
        const DealFigures nothing = dealFigures(0, -5);
        // Zero and negative prices count as absent, so the result equals a default one. An absent
        // figure is still written to JSON, as null.
        QCOMPARE(nothing, DealFigures());
        QVERIFY(nothing.toJson()["keptMinor"].is_null());
    }

    void breakEven_data() {
        QTest::addColumn<qint64>("outlay");
        QTest::addColumn<bool>("toCard");
        for (qint64 outlay : {qint64(1), qint64(2), qint64(19), qint64(100), qint64(80808), qint64(123457), qint64(99999999)}) {
            QTest::addRow("%lld kept", outlay) << outlay << false;
            QTest::addRow("%lld to card", outlay) << outlay << true;
        }
    }
    void breakEven() {
        QFETCH(qint64, outlay);
        QFETCH(bool, toCard);
        const auto proceeds = [toCard](qint64 p) { return toCard ? saleToCardMinor(p) : saleKeptMinor(p); };
        const qint64 price = breakEvenSaleMinor(outlay, toCard);
        QVERIFY(proceeds(price) >= outlay);
        // One unit less must fall short, which shows the price is the lowest that works. A price
        // of 1 is exempt because nothing positive lies below it.
        QVERIFY(price == 1 || proceeds(price - 1) < outlay);
    }

    void smallOperations() {
        QCOMPARE(breakEvenSaleMinor(0, false), qint64(0));
        QCOMPARE(breakEvenSaleMinor(-10, true), qint64(0));
        // 5% of 10 is half a unit, and it is charged as a whole one.
        QCOMPARE(withdrawFeeMinor(10), qint64(1));
        QCOMPARE(withdrawFeeMinor(0), qint64(0));
        QCOMPARE(venueOutlayMinor(0, kDefaultBuyMultiplier), qint64(0));
        QCOMPARE(venueOutlayMinor(99, kDefaultBuyMultiplier), qint64(100));
    }

    void badInput() {
        (void)dealSumsIn(QStringLiteral("9 ").repeated(50000));
        (void)dealSumsIn(QStringLiteral("((( [a- \\ $^ *+?"));
        (void)dealSumsIn(QStringLiteral("вывести ") + QChar(0xD800) + QStringLiteral(" 500"));
        // The readings above are discarded; what counts is that the calls return and no pattern is
        // recorded as failed.
        QCOMPARE(quandrel::test::failedPatterns(), QString());
    }
};

QUANDREL_TEST(DealMathTest);
#include "tst_deal_math.moc"
