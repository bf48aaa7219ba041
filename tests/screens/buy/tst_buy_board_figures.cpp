// The buy board's per-day pace and the summary of the money held on one venue.
#include <QtTest>

#include "screens/buy/buy_board_figures.h"
#include "test_registry.h"
#include "utils/money_text.h"

using namespace quandrel;

// Each case feeds plain values to a free function and compares the returned text, so no widget or
// server is involved. The texts are compared whole, which makes separators, currency signs and
// order part of the contract.
class TstBuyBoardFigures final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void perDay_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole from 10") << 10.0 << "10";
        // From 10 upwards the pace is rounded to a whole number, not cut: 10.6 gives 11.
        QTest::newRow("10.6 rounds") << 10.6 << "11";
        // Below 10 one decimal stays, behind a comma: 9.94 gives 9,9, and zero still shows its
        // decimal.
        QTest::newRow("one decimal under 10") << 9.94 << QString::fromUtf8("9,9");
        QTest::newRow("zero") << 0.0 << QString::fromUtf8("0,0");
    }
    void perDay() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(buyPerDayText(value), text);
    }

    void balances() {
        // With no balances there is no summary at all, rather than a summary of zero.
        QVERIFY(!summariseVenueBalances({}));

        // Amounts are in thousandths of the currency unit: 12500 is $12.50. With a single account
        // its label joins the total in brackets.
        const auto one = summariseVenueBalances({{12500, QStringLiteral("USD"), std::nullopt, QStringLiteral("Основной")}});
        QVERIFY(one);
        QCOMPARE(one->total, QString::fromUtf8("$12.50 (Основной)"));
        QCOMPARE(one->lines, QStringList{QString::fromUtf8("Основной: $12.50")});

        // Amounts are summed per currency and never converted: the rubles make 150000 + 300000 =
        // 450000, while euros and dollars stay separate terms. The expected lines run from the
        // largest raw amount to the smallest: 300000, 150000, 7250, 2000.
        const auto many = summariseVenueBalances({{150000, QStringLiteral("RUB"), std::nullopt, QStringLiteral("Первый")},
                                                  {2000, QStringLiteral("USD"), std::nullopt, QStringLiteral("Второй")},
                                                  {300000, QStringLiteral("RUB"), std::nullopt, QStringLiteral("Третий")},
                                                  {7250, QStringLiteral("EUR"), std::nullopt, QStringLiteral("Четвёртый")}});
        QVERIFY(many);
        const QString rub = moneyText(450000, QStringLiteral("RUB"));
        QCOMPARE(many->total, rub + QString::fromUtf8(" + 7.25 EUR + $2.00"));
        QCOMPARE(many->lines, (QStringList{QString::fromUtf8("Третий: ") + moneyText(300000, QStringLiteral("RUB")),
                                           QString::fromUtf8("Первый: ") + moneyText(150000, QStringLiteral("RUB")),
                                           QString::fromUtf8("Четвёртый: 7.25 EUR"), QString::fromUtf8("Второй: $2.00")}));
    }

    // Accounts that share one venue key hold one balance: both listed, summed once.
    void sharedKeyCountsOnce() {
        // key-1 counts 300000 once and key-2 adds 100000, giving 400000 and not 700000.
        const auto sum = summariseVenueBalances({{300000, QStringLiteral("RUB"), QStringLiteral("key-1"), QStringLiteral("A")},
                                                 {300000, QStringLiteral("RUB"), QStringLiteral("key-1"), QStringLiteral("B")},
                                                 {100000, QStringLiteral("RUB"), QStringLiteral("key-2"), QStringLiteral("C")}});
        QVERIFY(sum);
        QCOMPARE(sum->total, moneyText(400000, QStringLiteral("RUB")));
        QCOMPARE(sum->lines.size(), 3);
    }

    void balancesBeyondRange() {
        // Two maximal amounts overflow qint64 when added. The summary must still exist, with the
        // no-amount text in place of a wrapped figure.
        const qint64 huge = std::numeric_limits<qint64>::max();
        const auto sum = summariseVenueBalances({{huge, QStringLiteral("RUB"), std::nullopt, QStringLiteral("A")},
                                                 {huge, QStringLiteral("RUB"), std::nullopt, QStringLiteral("B")}});
        QVERIFY(sum);
        QCOMPARE(sum->total, noAmountText());
    }
};

QUANDREL_TEST(TstBuyBoardFigures);
#include "tst_buy_board_figures.moc"
