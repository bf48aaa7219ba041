// The deal calculator: a sale alone, a purchase's break-even and a buy-and-sell pair worked out
// with the market's fees, in the currency the request names; the whole balance handed to the
// withdrawal card; requests it cannot read give no card.
#include <QtTest>

#include "more_cards_fixture.h"
#include "shell/answers/account/intent_actions.h"
#include "shell/answers/market/more_cards.h"
#include "shell/router/understand.h"
#include "shell/words/deal_math.h"
#include "l10n/app_localizations.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

QString dcText(const char* s) { return QString::fromUtf8(s); }

// The figures on the card leave the service's own fee out, and this note says so. For a sale at
// 1000 the line shows 95000, which is 5% off 100000 and nothing more.
const QString kDcPairNote = dcText(
    "Без комиссии сервиса (1% от того, что продажа принесла на баланс, не больше прибыли; не берётся, если прибыль "
    "меньше 3% от затрат или в минус) и без учёта изменения цены за 7 дней лока.");
const QString kDcBreakEvenNote = dcText(
    "Ниже этой цены бот копию не продаёт: его порог — безубыток с первого дня. Без учёта изменения цены за 7 дней лока.");

QString dcMoney(qint64 minor, const QString& currency) { return moneyText(minor, currency); }
QString dcSignedMoney(qint64 minor, const QString& currency) {
    return moneyText(minor, currency, MoneyStyle{false, true});
}

// The two prices are passed in and the formulas are only text, so a caller has to supply figures
// that fit them. For an outlay of 80808, ÷ 0,95 gives 85061,05 and shows 85062; dividing once more
// gives 89537,95 and shows 89538. Rounding goes up, since a price rounded down would fall just
// short of the outlay.
QList<AnswerLine> dcBreakEvenRows(qint64 outlay, qint64 keep, qint64 out, const QString& cur) {
    return {HeadingLine{dcText("Выйти в ноль")},
            FormulaLine{dcText("Деньги остаются на маркете — продавать от"), dcMoney(outlay, cur) + dcText(" ÷ 0,95"),
                        dcMoney(keep, cur), FigureKind::money},
            FormulaLine{dcText("С выводом — продавать от"), dcMoney(outlay, cur) + dcText(" ÷ 0,95 ÷ 0,95"),
                        dcMoney(out, cur), FigureKind::money}};
}

QStringList dcTextsOf(const QList<AnswerLine>& lines) {
    QStringList out;
    for (const AnswerLine& l : lines) out << lineText(l);
    return out;
}

// Filled by position, and most fields share a type, so swapping two values still compiles. The
// sums are in the smallest unit of the currency: outlay includes the venue's fee, kept and card
// are what remains before and after withdrawal, and keep and out are the matching break-even
// prices.
struct DcPairFigures {
    QString venue, fee;
    qint64 outlay, kept, card;
    QString keptPercent, cardPercent;
    qint64 keep, out;
};

// Works out the change itself but takes the percentages as given, so they check the card's own
// arithmetic. With an outlay of 80808 and 95000 kept, the gain is 14192, or 17,6% of the outlay;
// after withdrawal it is 9442, or 11,7%. Percentages are measured against the outlay, not the
// typed price.
QStringList dcPairLines(const DcPairFigures& f, const QString& cur) {
    QList<AnswerLine> l{
        DetailLine{dcText("Закупка на ") + f.venue + dcText(" с комиссией (") + f.fee + u')', dcMoney(f.outlay, cur)},
        GainLine{dcText("Деньги остаются на маркете (−5%)"), dcMoney(f.kept, cur),
                 dcSignedMoney(f.kept - f.outlay, cur) + dcText(" · ") + f.keptPercent, f.kept < f.outlay},
        GainLine{dcText("Вывести (ещё −5%)"), dcMoney(f.card, cur),
                 dcSignedMoney(f.card - f.outlay, cur) + dcText(" · ") + f.cardPercent, f.card < f.outlay}};
    l << dcBreakEvenRows(f.outlay, f.keep, f.out, cur);
    l << NoteLine{kDcPairNote, NoteTone::info};
    return dcTextsOf(l);
}

}  // namespace

// Most tests call calculatorCard directly with the words a user might type, and the last one sends
// them through understand to show that they reach the calculator at all. Expected figures are in
// hundredths for roubles and in thousandths for dollars and euros.
class TstDealCalculator final : public QObject {
    Q_OBJECT

    LiveFixture _f;

    // An empty result means that the calculator does not take the request, which is an ordinary
    // outcome and is tested in noCard.
    std::optional<IntentAnswer> calc(const QString& heard) { return calculatorCard(heard, *_f.live); }

    // Checks what the calculator's cards have in common. An empty later means the card is complete
    // at once and waits for no server. A failed check returns from this helper only, so the
    // calling test runs on, though it is still marked as failed.
    static void looksLikeTheCalculator(const IntentAnswer& a) {
        QCOMPARE(a.glyph, QStringLiteral("fee"));
        QCOMPARE(a.accent, QRgb(0xFFF2E35C));
        QVERIFY(!a.notUnderstood);
        QVERIFY(!a.later);
        QVERIFY(!a.section);
    }

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    void init() { _f.fresh(); }
    void cleanup() { _f.done(); }

    void buyAndSell_data() {
        QTest::addColumn<QString>("heard");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<qint64>("buy");
        QTest::addColumn<qint64>("sell");
        QTest::addColumn<QStringList>("lines");
        const QString rub = QStringLiteral("RUB");
        // The 1% fee is taken out of the money paid in, so the outlay is 80000 ÷ 0,99 = 80808, not
        // 80000 × 1,01 = 80800.
        QTest::newRow("lis-skins when no venue is named")
            << dcText("купил за 800 продам за 1000") << rub << qint64(80000) << qint64(100000)
            << dcPairLines({QStringLiteral("lis-skins"), QStringLiteral("1%"), 80808, 95000, 90250, dcText("+17,6%"), dcText("+11,7%"), 85062,
                          89538},
                         rub);
        // Here the fee is added on top of the price: 80000 × 1,06 = 84800. Venues differ in how
        // the fee is applied as well as in its size, so one formula cannot serve both rows.
        QTest::newRow("tradeit named")
            << dcText("купил на tradeit за 800 продам за 1000") << rub << qint64(80000) << qint64(100000)
            << dcPairLines({QStringLiteral("Tradeit"), QStringLiteral("6%"), 84800, 95000, 90250, dcText("+12,0%"), dcText("+6,4%"), 89264,
                          93962},
                         rub);
        // dollars are worked in thousandths, not in hundredths
        QTest::newRow("dollars") << dcText("купил за 8$ продам за 10$") << QStringLiteral("USD") << qint64(8000)
                                 << qint64(10000)
                                 << dcPairLines({QStringLiteral("lis-skins"), QStringLiteral("1%"), 8081, 9500, 9025, dcText("+17,6%"),
                                               dcText("+11,7%"), breakEvenSaleMinor(8081, false),
                                               breakEvenSaleMinor(8081, true)},
                                              QStringLiteral("USD"));
        QTest::newRow("euros") << dcText("купил за 8 евро продам за 10 евро") << QStringLiteral("EUR") << qint64(8000)
                               << qint64(10000)
                               << dcPairLines({QStringLiteral("lis-skins"), QStringLiteral("1%"), 8081, 9500, 9025, dcText("+17,6%"),
                                             dcText("+11,7%"), breakEvenSaleMinor(8081, false),
                                             breakEvenSaleMinor(8081, true)},
                                            QStringLiteral("EUR"));
    }
    void buyAndSell() {
        QFETCH(QString, heard);
        QFETCH(QString, currency);
        QFETCH(qint64, buy);
        QFETCH(qint64, sell);
        QFETCH(QStringList, lines);
        const std::optional<IntentAnswer> a = calc(heard);
        QVERIFY(a);
        looksLikeTheCalculator(*a);
        // The title repeats the price as the user typed it. The fee enters only in the lines,
        // which start from the larger outlay.
        QCOMPARE(a->title, dcText("Купить за ") + dcMoney(buy, currency) + dcText(" → продать за ") + dcMoney(sell, currency));
        QCOMPARE(linesOf(*a), lines);
        QCOMPARE(stepsOf(*a), (QStringList{dcText("Что такое безубыток?комиссии"), dcText("Лучшие сделки?лучшие сделки")}));
        QCOMPARE(a->basis, AnswerBasis::figures);
    }

    void theTypedRowTitle() {
        const std::optional<IntentAnswer> a = calc(dcText("купил за 800 продам за 1000"));
        QVERIFY(a);
        // Spells out the separators: a no-break space before the sign and a narrow one between
        // thousands. The other tests build their titles with moneyText and would follow a change
        // in its format without noticing.
        QCOMPARE(a->title, QString::fromUtf8("Купить за 800\u00A0₽ → продать за 1\u202F000\u00A0₽"));
    }

    void aLossFalls() {
        // kept 95 000 and card 90 250 against an outlay of 101 010
        const std::optional<IntentAnswer> a = calc(dcText("купил за 1000 продам за 1000"));
        QVERIFY(a);
        for (int i : {1, 2}) {
            const GainLine& g = std::get<GainLine>(a->lines[i]);
            QVERIFY(g.falling);
            // A loss is written with the real minus sign U+2212, so a plain hyphen would fail
            // here.
            QVERIFY(g.change && g.change->startsWith(QChar(0x2212)));
        }
        // a small gain on the market, a loss after the withdrawal
        const std::optional<IntentAnswer> b = calc(dcText("купил за 900 продам за 1000"));
        QVERIFY(b);
        QVERIFY(!std::get<GainLine>(b->lines[1]).falling);
        QVERIFY(std::get<GainLine>(b->lines[2]).falling);
    }

    void saleAlone_data() {
        QTest::addColumn<QString>("heard");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<qint64>("sale");
        QTest::addColumn<qint64>("kept");
        QTest::addColumn<qint64>("card");
        // The second 5% is taken from what the first one left: 95000 × 0,95 = 90250, and not 10%
        // off the sale, which would give 90000.
        QTest::newRow("roubles") << dcText("продам за 1000, сколько получу") << QStringLiteral("RUB") << qint64(100000)
                                 << qint64(95000) << qint64(90250);
        // "2к" is read as 2000 roubles, so the sale is 200000 in hundredths.
        QTest::newRow("thousands word") << dcText("продам за 2к что мне останется") << QStringLiteral("RUB")
                                        << qint64(200000) << qint64(190000) << qint64(180500);
        QTest::newRow("dollars") << dcText("продам за 10$, сколько получу") << QStringLiteral("USD") << qint64(10000)
                                 << qint64(9500) << qint64(9025);
    }
    void saleAlone() {
        QFETCH(QString, heard);
        QFETCH(QString, currency);
        QFETCH(qint64, sale);
        QFETCH(qint64, kept);
        QFETCH(qint64, card);
        const std::optional<IntentAnswer> a = calc(heard);
        QVERIFY(a);
        looksLikeTheCalculator(*a);
        QCOMPARE(a->title, dcText("Продать за ") + dcMoney(sale, currency) + dcText(": на балансе ") + dcMoney(kept, currency));
        QCOMPARE(linesOf(*a),
                 dcTextsOf({DetailLine{dcText("На балансе маркета (−5%)"), dcMoney(kept, currency)},
                          DetailLine{dcText("Если вывести (ещё −5%)"), dcMoney(card, currency)},
                          NoteLine{dcText("Прибыль — это ещё минус закупка: «купил за 800 продам за 1000»."),
                                   NoteTone::tip}}));
        // Checked apart from the texts because linesOf reduces a note to its words.
        QCOMPARE(std::get<NoteLine>(a->lines[2]).tone, NoteTone::tip);
        QCOMPARE(stepsOf(*a), (QStringList{dcText("Пример с закупкой?купил за 800 продам за 1000"),
                                           dcText("Комиссии?комиссии")}));
    }

    // The last column is the question behind the button that offers to work out a sale. In these
    // rows its price is the break-even with withdrawal plus a tenth, in whole units: 895,38
    // becomes 985 and 2238,45 becomes 2462. The offered example therefore ends in a profit.
    void breakEven_data() {
        QTest::addColumn<QString>("heard");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<qint64>("buy");
        QTest::addColumn<QString>("venue");
        QTest::addColumn<qint64>("outlay");
        QTest::addColumn<QString>("again");
        QTest::newRow("roubles") << dcText("купил за 800, где безубыток") << QStringLiteral("RUB") << qint64(80000)
                                 << dcText("lis-skins с комиссией (1%)") << qint64(80808)
                                 << dcText("купил за 800 продам за 985");
        QTest::newRow("thousands word") << dcText("безубыток если купил за 2к") << QStringLiteral("RUB")
                                        << qint64(200000) << dcText("lis-skins с комиссией (1%)") << qint64(202020)
                                        << dcText("купил за 2000 продам за 2462");
        // Covers a number with a space in it and a venue name in an inflected form. This fee is
        // added on top: 150000 × 1,023 = 153450.
        QTest::newRow("on avan") << dcText("взял за 1 500 на аване, когда выйду в ноль") << QStringLiteral("RUB")
                                 << qint64(150000) << dcText("Avan с комиссией (2,3%)") << qint64(153450)
                                 << dcText("купил за 1500 продам за 1870");
        QTest::newRow("dollars") << dcText("купил за 8$ где безубыток") << QStringLiteral("USD") << qint64(8000)
                                 << dcText("lis-skins с комиссией (1%)") << qint64(8081)
                                 << dcText("купил за 8 $ продам за 10 $");
    }
    void breakEven() {
        QFETCH(QString, heard);
        QFETCH(QString, currency);
        QFETCH(qint64, buy);
        QFETCH(QString, venue);
        QFETCH(qint64, outlay);
        QFETCH(QString, again);
        const std::optional<IntentAnswer> a = calc(heard);
        QVERIFY(a);
        looksLikeTheCalculator(*a);
        QCOMPARE(a->basis, AnswerBasis::reasoned);
        // Both prices start from the outlay, not from the typed price, so the venue's fee is
        // already covered by them. They come from the same function for all rows;
        // breakEvenOfEightHundred holds the one fixed number.
        const qint64 keep = breakEvenSaleMinor(outlay, false);
        const qint64 out = breakEvenSaleMinor(outlay, true);
        QCOMPARE(a->title, dcText("Купил за ") + dcMoney(buy, currency) + dcText(": безубыток ") + dcMoney(out, currency) +
                               dcText(" с выводом"));
        QList<AnswerLine> lines{DetailLine{dcText("Закупка на ") + venue, dcMoney(outlay, currency)}};
        lines << dcBreakEvenRows(outlay, keep, out, currency);
        lines << NoteLine{kDcBreakEvenNote, NoteTone::info};
        QCOMPARE(linesOf(*a), dcTextsOf(lines));
        QCOMPARE(std::get<FormulaLine>(a->lines[2]).kind, FigureKind::money);
        QCOMPARE(stepsOf(*a), (QStringList{dcText("Посчитать продажу?") + again, dcText("Комиссии?комиссии")}));
        // the button's question comes back as a pair in the same currency
        const std::optional<IntentAnswer> pair = calc(again);
        QVERIFY(pair);
        // Checks the purchase half only. It proves that the generated question can be read again
        // and keeps both the sum and the currency, including the "8 $" form with a space.
        QVERIFY(pair->title.startsWith(dcText("Купить за ") + dcMoney(buy, currency)));
    }

    // Pins the break-even as a plain number. The test above takes its expected price from
    // breakEvenSaleMinor, so a change in that function's rounding would pass there and be caught
    // here.
    void breakEvenOfEightHundred() {
        const std::optional<IntentAnswer> a = calc(dcText("купил за 800, где безубыток"));
        QVERIFY(a);
        QCOMPARE(a->title, dcText("Купил за ") + rub(80000) + dcText(": безубыток ") + rub(89538) + dcText(" с выводом"));
    }

    void noCard_data() {
        QTest::addColumn<QString>("heard");
        QTest::newRow("break-even without a purchase") << dcText("где безубыток");
        // The second half alone would be a valid break-even request for 800. The sale is read
        // first, and a sum of 0 ends the attempt instead of letting the calculator try the next
        // form.
        QTest::newRow("a sale of nothing ends the calculator") << dcText("продам за 0 сколько получу, безубыток если купил за 800");
        QTest::newRow("a purchase alone") << dcText("купил за 800");
        // The same words with "сколько получу" do give a card in saleAlone, so a bare sale price
        // is left for other answers.
        QTest::newRow("a sale without receive words") << dcText("продам за 1000");
        QTest::newRow("not about a deal") << dcText("сколько стоит калаш");
        QTest::newRow("a buy of nothing") << dcText("безубыток если купил за 0");
        // 0,001 ₽ is a tenth of a kopeck and rounds to 0. Sums have to be tested after rounding,
        // or the percentages would divide by zero.
        QTest::newRow("sums below a kopeck") << dcText("купил за 0,001 продам за 0,001");
    }
    void noCard() {
        QFETCH(QString, heard);
        QVERIFY(!calc(heard));
    }

    // A request to withdraw everything names a balance, not a deal. The calculator still
    // recognises it but returns the withdrawal card, so the glyph must not be the calculator's.
    void wholeBalanceGoesToTheWithdrawal() {
        const std::optional<IntentAnswer> a = calc(dcText("выведи всё на карту, на балансе 12 000"));
        QVERIFY(a);
        QVERIFY(a->glyph != QStringLiteral("fee"));
        WithdrawAsk whole;
        whole.wholeBalance = true;
        // The amount goes in as whole roubles, 12000, unlike the hundredths used for prices
        // elsewhere in these tests. The expected card is built by the same function, so this
        // checks the hand-over and the wholeBalance flag, not the withdrawal figures.
        const IntentAnswer expected = withdrawCard(12000, *_f.live, whole);
        QCOMPARE(a->title, expected.title);
        QCOMPARE(linesOf(*a), linesOf(expected));
        QCOMPARE(stepsOf(*a), stepsOf(expected));
    }

    void typedToTheAssistant_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("title");
        QTest::newRow("roubles") << dcText("купил за 800 продам за 1000")
                                 << QString::fromUtf8("Купить за 800\u00A0₽ → продать за 1\u202F000\u00A0₽");
        QTest::newRow("dollars") << dcText("купил за 8$ продам за 10$")
                                 << dcText("Купить за ") + dcMoney(8000, QStringLiteral("USD")) + dcText(" → продать за ") +
                                        dcMoney(10000, QStringLiteral("USD"));
    }
    void typedToTheAssistant() {
        QFETCH(QString, typed);
        QFETCH(QString, title);
        // Fixes the clock before the request is read, so the result does not depend on when the
        // test runs.
        _f.live->now = [] { return kMoreCardsNow; };
        // Goes through the whole request reader instead of calling the calculator. The title and
        // the glyph together show that no other rule claimed the words first.
        const IntentAnswer card = understand(typed, _f.live.get(), shellApps(l10n(), false, std::nullopt));
        QCOMPARE(card.title, title);
        QCOMPARE(card.glyph, QStringLiteral("fee"));
    }
};

QUANDREL_TEST(TstDealCalculator);
#include "tst_deal_calculator.moc"
