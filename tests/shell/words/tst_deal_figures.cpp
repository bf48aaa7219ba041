/*
 * Pins the texts and colours a buy recommendation is shown with, from its price down to its
 * verdict, and the words for a sales period. The checks on a recommendation start from bareRow(),
 * set the fields under test and read the result of DealFigureTexts::of. Slots ending in _data
 * supply rows to the slot named without that ending, which runs once for each. A price, sale,
 * percent or verdict the row does not have is expected as nullopt, which is not the same as the
 * text for zero. Expected texts hold special characters, such as a true minus sign and a narrow
 * no-break space, that look like plain ones in an editor.
 */
#include <QtTest>
#include <cmath>
#include <limits>

#include "shell/words/deal_figures.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

QString figU8(const char* text) { return QString::fromUtf8(text); }

// A row with nothing but its venue and demand, which every row has.
BuyRecommendation bareRow() {
    // Fields not set here keep their defaults, so a test sees just the figures it adds.
    BuyRecommendation r;
    r.marketHashName = QStringLiteral("AK-47 | Redline (Field-Tested)");
    r.buyVenue = QStringLiteral("lis-skins");
    // The notes checks rely on this value: their "~12 продаж/нед." comes from here.
    r.demandPerWeek = 12;
    return r;
}

// Joined with U+2011, the non-breaking hyphen, which does not equal an ordinary "-" in a
// comparison.
const QString kNbHyphenLis = QStringLiteral("lis") + QChar(0x2011) + QStringLiteral("skins");

}  // namespace

class DealFiguresTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dollarPrice_data() {
        QTest::addColumn<double>("usd");
        QTest::addColumn<QString>("text");
        // Below a dollar a third decimal is shown when it is needed, but never fewer than two: 0.5
        // gives "$0.50" and 0.123 gives "$0.123".
        QTest::newRow("half a dollar keeps cents") << 0.5 << QStringLiteral("$0.50");
        QTest::newRow("tenths of a cent below a dollar") << 0.123 << QStringLiteral("$0.123");
        QTest::newRow("cents from a dollar up") << 12.3 << QStringLiteral("$12.30");
        QTest::newRow("exactly a dollar") << 1.0 << QStringLiteral("$1.00");
        // Two decimals would round this up to "$1.00"; the third one keeps it below a dollar.
        QTest::newRow("just under a dollar") << 0.999 << QStringLiteral("$0.999");
    }
    void dollarPrice() {
        QFETCH(double, usd);
        QFETCH(QString, text);
        BuyRecommendation r = bareRow();
        r.unitPriceUsd = usd;
        QCOMPARE(DealFigureTexts::of(r).priceText, std::optional<QString>(text));
    }

    // The exact cost in the row's currency wins over the dollar price; kopecks stay.
    void exactCostBeforeDollars() {
        BuyRecommendation r = bareRow();
        r.unitPriceUsd = 3.5;
        // The amount is in hundredths: 1234567 is 12345.67, hence the ",67" looked for below.
        r.unitCostMinor = 1234567;
        r.currency = QStringLiteral("RUB");
        const std::optional<QString> price = DealFigureTexts::of(r).priceText;
        QVERIFY(price);
        QVERIFY2(price->contains(figU8(",67")), qPrintable(*price));
        QVERIFY(!price->contains(QLatin1Char('$')));
        // A cost without a currency is not money we can name: the dollar price stands.
        r.currency.reset();
        QCOMPARE(DealFigureTexts::of(r).priceText, std::optional<QString>(QStringLiteral("$3.50")));
        r.unitPriceUsd.reset();
        // The cost is still set, but without a currency and without a dollar price there is
        // nothing to show.
        QCOMPARE(DealFigureTexts::of(r).priceText, std::nullopt);
    }

    void saleAndProfit() {
        BuyRecommendation r = bareRow();
        QCOMPARE(DealFigureTexts::of(r).saleText, std::nullopt);
        r.currency = QStringLiteral("RUB");
        r.saleTodayMinor = 50000;
        const QString today = *DealFigureTexts::of(r).saleText;
        // Today's sale stays set, so a text that now starts with 700 shows that the expected sale
        // goes first.
        r.expectedSaleMinor = 70000;
        const QString expected = *DealFigureTexts::of(r).saleText;
        QVERIFY2(today.startsWith(figU8("500")), qPrintable(today));
        QVERIFY2(expected.startsWith(figU8("700")), qPrintable(expected));

        r.netProfitMinor = 1500;
        QVERIFY(DealFigureTexts::of(r).profitText->startsWith(QLatin1Char('+')));
        r.netProfitMinor = -1500;
        // A loss is marked with U+2212, the true minus sign, and not with a hyphen.
        QVERIFY(DealFigureTexts::of(r).profitText->startsWith(QChar(0x2212)));
        r.netProfitMinor = 0;
        const QString zero = *DealFigureTexts::of(r).profitText;
        // Zero carries no sign on either side.
        QVERIFY2(!zero.startsWith(QLatin1Char('+')) && !zero.startsWith(QChar(0x2212)), qPrintable(zero));
    }

    void loses_data() {
        // QFETCH has to name the same type as the column, so the optionals are spelled out in both
        // places.
        QTest::addColumn<std::optional<qint64>>("net");
        QTest::addColumn<std::optional<double>>("percent");
        QTest::addColumn<bool>("loses");
        using N = std::optional<qint64>;
        using P = std::optional<double>;
        QTest::newRow("no figures") << N() << P() << false;
        // One figure below zero is enough: a net of 100 with -2 percent loses, and so does a net
        // of -1 with 5 percent.
        QTest::newRow("profit but percent below zero") << N(100) << P(-2) << true;
        QTest::newRow("loss") << N(-1) << P(5) << true;
        QTest::newRow("profit and percent") << N(100) << P(3) << false;
        // A comparison with NaN is false, so it does not count as below zero.
        QTest::newRow("percent not a number") << N() << P(std::nan("")) << false;
        QTest::newRow("zero") << N(0) << P(0) << false;
    }
    void loses() {
        QFETCH(std::optional<qint64>, net);
        QFETCH(std::optional<double>, percent);
        QFETCH(bool, loses);
        BuyRecommendation r = bareRow();
        r.currency = QStringLiteral("RUB");
        r.netProfitMinor = net;
        r.lisSkinsNetProfitPercent = percent;
        QCOMPARE(DealFigureTexts::of(r).loses, loses);
    }

    void profitPercent_data() {
        QTest::addColumn<std::optional<double>>("percent");
        QTest::addColumn<std::optional<QString>>("text");
        using P = std::optional<double>;
        using T = std::optional<QString>;
        QTest::newRow("absent") << P() << T();
        QTest::newRow("gain") << P(12.4) << T(QStringLiteral("+12%"));
        QTest::newRow("loss") << P(-3.6) << T(QString(QChar(0x2212)) + QStringLiteral("4%"));
        // 0.2 rounds to 0 and is shown without a plus, although the value itself is above zero.
        QTest::newRow("zero") << P(0.2) << T(QStringLiteral("0%"));
        // An infinite percent is still a figure that was given, so it shows a dash where an absent
        // one shows nothing.
        QTest::newRow("not finite") << P(std::numeric_limits<double>::infinity()) << T(figU8("—"));
    }
    void profitPercent() {
        QFETCH(std::optional<double>, percent);
        QFETCH(std::optional<QString>, text);
        BuyRecommendation r = bareRow();
        r.lisSkinsNetProfitPercent = percent;
        QCOMPARE(DealFigureTexts::of(r).profitPercentText, text);
    }

    void kinds_data() {
        QTest::addColumn<std::optional<QString>>("kind");
        QTest::addColumn<QString>("label");
        QTest::addColumn<uint>("color");
        QTest::newRow("pump") << std::optional<QString>(QStringLiteral("pump")) << figU8("Перед ростом") << 0xFF2EE6F0u;
        QTest::newRow("cycle") << std::optional<QString>(QStringLiteral("cycle")) << figU8("Цикл роста") << 0xFF45E89Au;
        QTest::newRow("sweep") << std::optional<QString>(QStringLiteral("sweep")) << figU8("Стакан выкупили") << 0xFFFF4F73u;
        QTest::newRow("flip") << std::optional<QString>(QStringLiteral("flip")) << figU8("Выкуп на маркете") << 0xFFF2E35Cu;
        QTest::newRow("swap") << std::optional<QString>(QStringLiteral("swap")) << figU8("Обмен через Tradeit") << 0xFF9D7BFFu;
        // A kind without a name of its own falls back to the general label, in the same colour as
        // "cycle".
        QTest::newRow("another kind") << std::optional<QString>(QStringLiteral("gap")) << figU8("Арбитраж") << 0xFF45E89Au;
        // The label and colour here are fillers: kinds() returns before it reads them when there
        // is no kind.
        QTest::newRow("no kind") << std::optional<QString>() << QString() << 0u;
    }
    void kinds() {
        QFETCH(std::optional<QString>, kind);
        QFETCH(QString, label);
        QFETCH(uint, color);
        BuyRecommendation r = bareRow();
        r.bestKind = kind;
        const auto chip = DealFigureTexts::of(r).kind;
        if (!kind) {
            QVERIFY(!chip);
            return;
        }
        QVERIFY(chip);
        QCOMPARE(chip->first, label);
        QCOMPARE(chip->second, QRgb(color));
    }

    void demand_data() {
        QTest::addColumn<double>("demandPerWeek");
        QTest::addColumn<double>("salesPerWeek");
        QTest::addColumn<QString>("text");
        // The number of decimals is chosen before rounding: 9.96 is below ten, so it keeps one
        // decimal and becomes "10,0", while 10.0 itself gives "10".
        QTest::newRow("below ten, one decimal, rounds up to ten") << 9.96 << 0.0 << figU8("~10,0");
        QTest::newRow("ten, no decimals") << 10.0 << 0.0 << figU8("~10");
        QTest::newRow("small") << 2.34 << 0.0 << figU8("~2,3");
        // Thousands are parted by U+202F, a narrow no-break space.
        QTest::newRow("grouped thousands") << 12345.0 << 0.0 << (figU8("~12") + QChar(0x202F) + figU8("345"));
        // Weekly sales step in when the demand is zero.
        QTest::newRow("weekly sales when no demand") << 0.0 << 4.0 << figU8("~4,0");
        QTest::newRow("neither") << 0.0 << 0.0 << figU8("~0,0");
    }
    void demand() {
        QFETCH(double, demandPerWeek);
        QFETCH(double, salesPerWeek);
        QFETCH(QString, text);
        BuyRecommendation r = bareRow();
        r.demandPerWeek = demandPerWeek;
        r.salesPerWeek = salesPerWeek;
        QCOMPARE(DealFigureTexts::of(r).demandText, text);
    }

    void notes_data() {
        QTest::addColumn<std::optional<double>>("score");
        QTest::addColumn<std::optional<double>>("cycleDays");
        QTest::addColumn<bool>("withVelocity");
        QTest::addColumn<QString>("venue");
        QTest::addColumn<QStringList>("notes");
        using D = std::optional<double>;
        QTest::newRow("demand and venue only") << D() << D() << false << QStringLiteral("lis-skins")
                                               << QStringList{figU8("~12 продаж/нед."), kNbHyphenLis};
        // The score of 8.4 is rounded to 8 and stands ahead of the demand; the venue comes last.
        QTest::newRow("score first") << D(8.4) << D() << false << QStringLiteral("tradeit")
                                     << QStringList{figU8("≈+8% за 2 нед."), figU8("~12 продаж/нед."), figU8("Tradeit")};
        // 2.5 becomes 3; rounding halves to the even number would give 2.
        QTest::newRow("cycle days, halves away from zero") << D() << D(2.5) << false << QStringLiteral("waxpeer")
                                     << QStringList{figU8("~12 продаж/нед."), figU8("деньги через ~3 дн."), figU8("Waxpeer")};
        // The 2.5 cycle days are given here too, yet no note speaks of them once a velocity is
        // present.
        QTest::newRow("velocity takes the place of cycle days")
            << D() << D(2.5) << true << QStringLiteral("lis-skins")
            << QStringList{figU8("~12 продаж/нед."), figU8("≈+0,46% в день"), QStringLiteral("SELL"), figU8("всплеск спроса"),
                           kNbHyphenLis};
    }
    void notes() {
        QFETCH(std::optional<double>, score);
        QFETCH(std::optional<double>, cycleDays);
        QFETCH(bool, withVelocity);
        QFETCH(QString, venue);
        QFETCH(QStringList, notes);
        BuyRecommendation r = bareRow();
        r.bestScore = score;
        r.cycleDays = cycleDays;
        r.buyVenue = venue;
        if (withVelocity) {
            BuyVelocity v;
            v.percentPerDay = 0.456;
            v.sellDays = 4;
            v.demandMark = QStringLiteral("spike");
            r.velocity = v;
            // "SELL" marks the place of the sell note, whose wording is taken from sellText() and
            // not repeated in the table. A row with a velocity must hold that mark, or indexOf
            // would give -1. The change stays in this row's fetched copy.
            notes.replace(notes.indexOf(QStringLiteral("SELL")), v.sellText());
        }
        // Splitting at the separator checks the number and the order of the notes as well as their
        // words.
        QCOMPARE(DealFigureTexts::of(r).notes.split(figU8(" · ")), notes);
    }

    // A venue id is never broken at its hyphen.
    void venueUnbroken() {
        BuyRecommendation r = bareRow();
        r.buyVenue = QStringLiteral("aim-market");
        QVERIFY(!DealFigureTexts::of(r).notes.contains(QLatin1Char('-')));
        // The helper is checked on its own too, with the venue that the notes rows expect.
        QCOMPARE(unbrokenWords(QStringLiteral("lis-skins")), kNbHyphenLis);
    }

    void verdict() {
        BuyRecommendation r = bareRow();
        const DealFigureTexts none = DealFigureTexts::of(r);
        QCOMPARE(none.verdict, std::nullopt);
        QCOMPARE(none.verdictHeadline, std::nullopt);
        // The colour is set even when there is no verdict to show, so it can be read without a
        // check.
        QCOMPARE(none.verdictColor, QRgb(0xFFA3B0C2));
        r.takeVerdict = QStringLiteral("take");
        r.paceCopies = 3;
        const DealFigureTexts take = DealFigureTexts::of(r);
        QVERIFY(take.verdict && !take.verdict->isEmpty());
        // The headline has to fit on one line; its wording is left open here.
        QVERIFY(take.verdictHeadline && !take.verdictHeadline->contains(QLatin1Char('\n')));
        QCOMPARE(take.verdictColor, QRgb(0xFF45E89A));
    }

    void periodWords_data() {
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("words");
        // One day is put as 24 hours and 365 days as a year; neither goes through the day forms
        // below.
        QTest::newRow("1") << 1 << figU8("за 24 часа");
        QTest::newRow("7") << 7 << figU8("за 7 дней");
        QTest::newRow("30") << 30 << figU8("за 30 дней");
        QTest::newRow("365") << 365 << figU8("за год");
        QTest::newRow("2") << 2 << figU8("за 2 дня");
        QTest::newRow("5") << 5 << figU8("за 5 дней");
        QTest::newRow("11") << 11 << figU8("за 11 дней");
        QTest::newRow("12") << 12 << figU8("за 12 дней");
        QTest::newRow("14") << 14 << figU8("за 14 дней");
        // The form follows the last digit, so 21 takes "день" and 22 takes "дня", except that
        // endings from 11 to 14 take "дней".
        QTest::newRow("21") << 21 << figU8("за 21 день");
        QTest::newRow("22") << 22 << figU8("за 22 дня");
        QTest::newRow("90") << 90 << figU8("за 90 дней");
        // 111 ends in 1, but its last two digits are 11, so it takes "дней".
        QTest::newRow("111") << 111 << figU8("за 111 дней");
        QTest::newRow("0") << 0 << figU8("за 0 дней");
        QTest::newRow("-1 counts its remainder from below") << -1 << figU8("за -1 дней");
        // Counted from below, -9 leaves 1 when divided by 10 and 91 when divided by 100, so it
        // takes the form of 1; -1 leaves 9 and takes "дней".
        QTest::newRow("-9") << -9 << figU8("за -9 день");
    }
    void periodWords() {
        QFETCH(int, days);
        QFETCH(QString, words);
        QCOMPARE(salesPeriodWords(days), words);
    }
};

QUANDREL_TEST(DealFiguresTest);
#include "tst_deal_figures.moc"
