// The sentences under an opened deal, the facts of its table line and the detail lines of one
// venue offer, read off hand-built recommendations.
#include <QtTest>

#include "screens/buy/deal_stories.h"
#include "theme/object_style.h"
#include "test_registry.h"
#include "utils/money_text.h"

using namespace quandrel;

namespace {

// Turns a UTF-8 literal into a QString, so that the Cyrillic parts can be joined with + and
// compared as text.
QString dstU8(const char* text) { return QString::fromUtf8(text); }

// The base of the rows: a name and a currency, the rest at its defaults, so a row shows just the
// fields it sets. Pass std::nullopt for a deal whose currency is not stated.
BuyRecommendation dstRec(std::optional<QString> currency = QStringLiteral("RUB")) {
    BuyRecommendation r;
    r.marketHashName = QStringLiteral("AK-47 | Redline (Field-Tested)");
    r.currency = std::move(currency);
    return r;
}

// Keeps the order of the stories, so one list comparison checks both which are shown and in what
// sequence.
QStringList dstIds(const QList<DealStory>& stories) {
    QStringList ids;
    for (const auto& s : stories) ids << s.id;
    return ids;
}

// Returns a copy, because the callers pass a temporary list that is gone after the statement. A
// missing story gives nullopt, which they verify before reading it.
std::optional<DealStory> dstFind(const QList<DealStory>& stories, const QString& id) {
    for (const auto& s : stories)
        if (s.id == id) return s;
    return std::nullopt;
}

}  // namespace

// Lets a recommendation travel through QTest columns and QFETCH. It has to stand outside any
// namespace and before the first use of the type in a column.
Q_DECLARE_METATYPE(quandrel::BuyRecommendation)

class TstDealStories final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A row stores a copy of r at the moment it is added, so a block can go on changing the same r
    // for its next row without touching the earlier ones. Moving a row therefore changes what it
    // tests.
    void storiesShownAndOrdered_data() {
        QTest::addColumn<BuyRecommendation>("rec");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("nothing to tell") << dstRec() << QStringList{};
        {
            auto r = dstRec();
            r.marketOffers = 1;
            QTest::newRow("one offer left") << r << QStringList{"empty-book"};
            // marketOffers is still 1 here, so both stories qualify and only the ask may show.
            r.askOverSalePercent = 30;
            QTest::newRow("ask wins over the empty book") << r << QStringList{"ask"};
            r.askOverSalePercent.reset();
            // With the ask taken away again, only the count decides: one offer tells of an empty
            // book, two do not.
            r.marketOffers = 2;
            QTest::newRow("two offers: no empty book") << r << QStringList{};
        }
        {
            auto r = dstRec();
            // The mark alone tells nothing; the story appears once its note is filled, as in the
            // next row.
            r.intent = IntentMark{};
            QTest::newRow("intent without a note") << r << QStringList{};
            r.intent->note = QStringLiteral("ждём скидку");
            // The fields are set in another order than the stories are expected in, so the
            // sequence must come from dealStories and not from how the recommendation was filled.
            r.flip = MarketFlip{};
            r.spike = PriceSpike{};
            r.ourRecentRoi = {12.0};
            r.family = FamilyMark{};
            r.supplyFlow = SupplyFlow{};
            r.pump = PumpCase{};
            r.cycle = CycleDeal{};
            r.swap = SwapGive{};
            r.ownHistoryCopies = 2;
            // A negative net over the two own copies is what brings "own-loss" into the expected
            // list.
            r.ownHistoryNetMinor = -500;
            QTest::newRow("every story in its order")
                << r << QStringList{"flip", "swap", "cycle", "pump", "spike", "own-loss", "family", "supply", "rounds",
                                    "intent"};
        }
        {
            // The same two copies and the same loss as above, but with no currency to state the
            // amount in, so the story is left out.
            auto r = dstRec(std::nullopt);
            r.ownHistoryCopies = 2;
            r.ownHistoryNetMinor = -500;
            QTest::newRow("own loss needs a stated currency") << r << QStringList{};
        }
    }
    void storiesShownAndOrdered() {
        QFETCH(BuyRecommendation, rec);
        QFETCH(QStringList, ids);
        QCOMPARE(dstIds(dealStories(rec)), ids);
    }

    void storyColours_data() {
        QTest::addColumn<BuyRecommendation>("rec");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QRgb>("color");
        // Builds a deal whose only story is the swap. The rows stand on both sides of the colour
        // change: 9.9 stays violet and exactly 10 is already green.
        auto swap = [](double percent) {
            auto r = dstRec();
            r.swap = SwapGive{};
            r.swap->percentMeasured = percent;
            return r;
        };
        QTest::newRow("swap 9.9 violet") << swap(9.9) << "swap" << objtone::violet;
        QTest::newRow("swap 10 green") << swap(10) << "swap" << objtone::positive;
        auto pump = [](const char* confidence) {
            auto r = dstRec();
            r.pump = PumpCase{};
            r.pump->confidence = QString::fromLatin1(confidence);
            return r;
        };
        QTest::newRow("pump high green") << pump("high") << "pump" << objtone::positive;
        QTest::newRow("pump medium cyan") << pump("medium") << "pump" << objtone::accent;
    }
    void storyColours() {
        QFETCH(BuyRecommendation, rec);
        QFETCH(QString, id);
        QFETCH(QRgb, color);
        const auto story = dstFind(dealStories(rec), id);
        // Stops the test here when the story is missing, since the next line reads through the
        // optional.
        QVERIFY(story);
        // Compares the alpha too, so a half-transparent version of the right colour would fail.
        QCOMPARE(story->color.rgba(), color);
    }

    // The rows name fragments that must or must not occur, not whole texts, so the wording around
    // them may change without breaking a row.
    void storyTexts_data() {
        QTest::addColumn<BuyRecommendation>("rec");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("has");
        QTest::addColumn<QStringList>("hasNot");
        {
            auto r = dstRec();
            r.cycle = CycleDeal{};
            // A single rise is no repetition: the cycle story must still be there, but without the
            // sentence that counts rises.
            r.cycle->rises = 1;
            QTest::newRow("one rise: no rises sentence") << r << "cycle" << QStringList{} << QStringList{dstU8("Ростов за")};
            r.cycle->rises = 3;
            r.cycle->historyDays = 90;
            QTest::newRow("three rises, no period")
                << r << "cycle" << QStringList{dstU8("Ростов за 90 дн. истории: 3. При повторе")}
                << QStringList{dstU8("между последними")};
            // Only the period is added to the previous row, so it alone brings in the part about
            // the days between the last rises.
            r.cycle->periodDays = 20;
            QTest::newRow("three rises and a period")
                << r << "cycle" << QStringList{dstU8("истории: 3, между последними 20 дн.. ")} << QStringList{};
        }
        {
            auto r = dstRec();
            r.pump = PumpCase{};
            // 0.4 days is put into words as less than a day, not printed as a number; 2.5 below is
            // printed, with a decimal comma.
            r.pump->daysToClear = 0.4;
            // A zero is told as no sales in the data, not as "0 of 0".
            r.pump->monthSales = 0;
            QTest::newRow("pump under a day, no month sales")
                << r << "pump" << QStringList{dstU8("уйдут за меньше суток;"), dstU8("продаж за месяц в данных нет")}
                << QStringList{};
            r.pump->daysToClear = 2.5;
            r.pump->monthSales = 9;
            // Read together with monthSales: 4 paid out of 9 in the month.
            r.pump->paidSales = 4;
            QTest::newRow("pump in days")
                << r << "pump" << QStringList{dstU8("уйдут за ~2,5 дн.;"), dstU8("за месяц купили 4 из 9")} << QStringList{};
        }
        {
            // A dollar deal's amounts read in dollars, never in roubles.
            auto r = dstRec(QStringLiteral("USD"));
            r.flip = MarketFlip{};
            // Amounts are in minor units. The expected text goes through moneyText as well, so the
            // row checks amount and currency and not the money format itself.
            r.flip->costMinor = 12500;
            r.spike = PriceSpike{};
            r.spike->overMonthPercent = 40;
            r.spike->pullbackSaleMinor = 9000;
            // A loss brings its own minus, so the plus put before gains must not come with it; the
            // "+−" in hasNot guards that.
            r.spike->pullbackProfitMinor = -1000;
            QTest::newRow("dollar flip") << r << "flip" << QStringList{moneyText(12500, QStringLiteral("USD"))}
                                         << QStringList{dstU8("₽")};
            QTest::newRow("dollar spike pullback")
                << r << "spike"
                << QStringList{dstU8("на 40% выше основной массы продаж за месяц — цена может откатиться"),
                               dstU8("При откате: продажа ≈ ") + moneyText(9000, QStringLiteral("USD")) + dstU8(", ") +
                                   moneyText(-1000, QStringLiteral("USD")) + dstU8(" с шт.")}
                << QStringList{dstU8("₽"), dstU8("+−")};
        }
        {
            auto r = dstRec();
            // marketOffers is left unset, so the sentence shows "?" where the number of offers
            // would stand.
            r.askOverSalePercent = 25;
            r.askProfitMinor = 3000;
            r.askProfitPercent = 12;
            QTest::newRow("ask at the book price")
                << r << "ask" << QStringList{dstU8("осталось ? предл., самое дешёвое — на 25%"), dstU8("По цене стакана: +")}
                << QStringList{dstU8("Эта цена")};
            // Over the ceiling, the text turns from the profit at the book price to the ceiling
            // itself, and the multiple is shown as a percentage: 1.4 becomes 140%.
            r.askOverCeiling = true;
            r.ceilingMultiple = 1.4;
            QTest::newRow("ask over the ceiling")
                << r << "ask" << QStringList{dstU8("Эта цена выше 140% от закупки"), dstU8("Потолок выкупа ≈ 140% закупки: до +")}
                << QStringList{};
        }
        {
            auto r = dstRec();
            // Each round is rounded to a whole percent and carries its sign, 12.4 giving +12% and
            // -3 giving −3%. The total of 7 comes from ourRounds, not from the length of this
            // list.
            r.ourRecentRoi = {12.4, -3};
            r.ourRounds = 7;
            QTest::newRow("rounds") << r << "rounds"
                                    << QStringList{dstU8("Наши последние круги: +12% · −3%  (всего за 60 дн.: 7)")}
                                    << QStringList{};
        }
    }
    void storyTexts() {
        QFETCH(BuyRecommendation, rec);
        QFETCH(QString, id);
        QFETCH(QStringList, has);
        QFETCH(QStringList, hasNot);
        const auto story = dstFind(dealStories(rec), id);
        QVERIFY(story);
        // The whole story text is the failure message, as the missing fragment alone would not
        // show what was written instead.
        for (const auto& part : has) QVERIFY2(story->text.contains(part), qPrintable(story->text));
        for (const auto& part : hasNot) QVERIFY2(!story->text.contains(part), qPrintable(story->text));
    }

    void supplyFlow_data() {
        QTest::addColumn<double>("days");
        QTest::addColumn<QString>("trend");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QString>("part");
        // Below two days the span is told in hours, 1.5 × 24 = 36; from exactly 2.0 on it is told
        // in days.
        QTest::newRow("36 hours") << 1.5 << "steady" << 1.0 << dstU8("Поток за 36 ч.:");
        QTest::newRow("two days") << 2.0 << "steady" << 1.0 << dstU8("Поток за 2 дн.:");
        // While the book fills, the ratio is below one and is turned over for the reader: 1 / 0.5
        // = 2,0× faster. When it drains, 1.5 is shown as it is.
        QTest::newRow("filling twice as fast") << 3.0 << "filling" << 0.5 << dstU8("выставляют в 2,0× быстрее");
        QTest::newRow("draining") << 3.0 << "draining" << 1.5 << dstU8("скупают в 1,5× быстрее");
        QTest::newRow("no ratio") << 3.0 << "draining" << -1.0 << dstU8("стакан только раскупали");
    }
    void supplyFlow() {
        QFETCH(double, days);
        QFETCH(QString, trend);
        QFETCH(double, ratio);
        QFETCH(QString, part);
        SupplyFlow f;
        f.days = days;
        f.trend = trend;
        // The -1.0 of the last row means no ratio at all; the field stays empty and the line falls
        // back to words without a multiple.
        if (ratio > 0) f.ratio = ratio;
        // The two rates differ in precision: 12.4 is shown as the whole 12, while 3.25 keeps one
        // decimal and rounds up to 3,3.
        f.boughtPerDay = 12.4;
        f.listedPerDay = 3.25;
        const QString line = supplyFlowLine(f);
        QVERIFY2(line.contains(part), qPrintable(line));
        QVERIFY2(line.contains(dstU8("куплено ~12 в день, выставлено ~3,3 в день")), qPrintable(line));
    }

    void family_data() {
        QTest::addColumn<qint64>("siblingsUp");
        QTest::addColumn<QString>("part");
        QTest::newRow("one sibling") << qint64(1) << dstU8("Field-Tested уже на 23% выше своего обычного уровня, а это");
        // The leader is named in the sentence, so it is taken off the count: 3 siblings up leave
        // "2 more". With one sibling the bracket disappears.
        QTest::newRow("three siblings") << qint64(3) << dstU8("уровня (и ещё 2), а это качество ещё нет");
    }
    void family() {
        QFETCH(qint64, siblingsUp);
        QFETCH(QString, part);
        FamilyMark f;
        f.reasons = {QStringLiteral("siblings"), QStringLiteral("dip")};
        f.leaderName = QStringLiteral("AK-47 | Redline (Field-Tested)");
        // Rounded to 23%, half going up.
        f.leaderPercent = 22.5;
        f.siblingsUp = siblingsUp;
        // Shown as 8% below: the word for "lower" carries the direction, so the sign is dropped.
        f.ownPercent = -8.4;
        f.chancePercent = 40;
        f.baseChancePercent = 12;
        const QString line = familyLine(f);
        QVERIFY2(line.startsWith(dstU8("Рост вероятен: ")), qPrintable(line));
        QVERIFY2(line.contains(part), qPrintable(line));
        QVERIFY2(line.contains(dstU8("; продаётся на 8% ниже")), qPrintable(line));
        QVERIFY2(line.contains(dstU8("на 10%+ в 40% случаев против 12% обычно")), qPrintable(line));
    }

    // The wear is the text of the last bracket pair at the end of the name. Where none can be
    // read, as with no brackets, a nested pair or an empty one, the whole name comes back instead
    // of an empty string.
    void wear_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("wear");
        QTest::newRow("quality") << "AK-47 | Redline (Field-Tested)" << "Field-Tested";
        QTest::newRow("no brackets") << "Sticker | Crown" << "Sticker | Crown";
        QTest::newRow("last pair") << "Case (A) (Minimal Wear)" << "Minimal Wear";
        QTest::newRow("nested") << "Odd (a(b))" << "Odd (a(b))";
        QTest::newRow("empty pair") << "Odd ()" << "Odd ()";
    }
    void wear() {
        QFETCH(QString, name);
        QFETCH(QString, wear);
        QCOMPARE(dealWearOf(name), wear);
        // Only a missing name gives an empty result. This does not depend on the row and simply
        // runs again with each.
        QCOMPARE(dealWearOf(std::nullopt), QString());
    }

    void owned_data() {
        QTest::addColumn<BuyRecommendation>("rec");
        QTest::addColumn<QString>("line");
        // This r gathers fields from row to row, so the later rows also test which field wins
        // while the earlier ones are still set.
        auto r = dstRec();
        QTest::newRow("none owned") << r << QString();
        r.ownedCopies = 3;
        QTest::newRow("not our sales") << r << dstU8("Уже есть 3 шт. Сами мы этот скин ещё не продавали — сколько возьмём, по факту неизвестно.");
        // With the rate resting on own sales, the line may say how many more to take; without it
        // the row above says that the number is unknown.
        r.rateBasis = QStringLiteral("own_sales");
        r.copiesWorthBuying = 2.25;
        QTest::newRow("own sales") << r << dstU8("Уже есть 3 шт. Можно взять ещё ~2,3.");
        // From the larger number the decimal is dropped: 2.25 reads 2,3 but 12.5 reads 13.
        r.copiesWorthBuying = 12.5;
        QTest::newRow("own sales, many") << r << dstU8("Уже есть 3 шт. Можно взять ещё ~13.");
        // copiesWorthBuying is still 12.5, yet the advice to take more must give way to the
        // warning.
        r.saturated = true;
        r.weeksToClearHeld = 4.5;
        QTest::newRow("saturated") << r << dstU8("Уже есть 3 шт. — это 4,5 нед. НАШИХ продаж. Брать ещё не нужно.");
        // saturated and its 4.5 weeks are still set; silence goes before them, and the weeks are
        // not mentioned.
        r.saturatedBySilence = true;
        QTest::newRow("silence wins") << r << dstU8("Уже есть 3 шт., стоят неделю и больше — и ни одной нашей продажи. Брать ещё не нужно.");
    }
    void owned() {
        QFETCH(BuyRecommendation, rec);
        QFETCH(QString, line);
        // A deal with no owned copies has no line at all, which the first row writes as an empty
        // string.
        QCOMPARE(ownedLine(rec).value_or(QString()), line);
    }

    void salesLine_data() {
        QTest::addColumn<double>("perWeek");
        QTest::addColumn<double>("window");
        QTest::addColumn<qint64>("last7d");
        QTest::addColumn<double>("ageHours");
        QTest::addColumn<QString>("line");
        // The number of decimals is chosen before rounding: 9.96 is below 10, so it keeps one
        // decimal and reads 10,0, while 10.4 reads 10.
        QTest::newRow("9.96") << 9.96 << -1.0 << qint64(-1) << -1.0 << dstU8("Продаётся ~10,0 в неделю");
        QTest::newRow("10.4") << 10.4 << -1.0 << qint64(-1) << -1.0 << dstU8("Продаётся ~10 в неделю");
        // The 4 in the brackets is the sample count set in the test body. A window of 1.5 days
        // keeps its decimal, 3.2 is shown as 3, and a full week needs no brackets.
        QTest::newRow("window 1.5") << 3.0 << 1.5 << qint64(-1) << -1.0 << dstU8("Продаётся ~3,0 в неделю (4 за 1,5 дн.)");
        QTest::newRow("window 3.2") << 3.0 << 3.2 << qint64(-1) << -1.0 << dstU8("Продаётся ~3,0 в неделю (4 за 3 дн.)");
        QTest::newRow("window 7") << 3.0 << 7.0 << qint64(-1) << -1.0 << dstU8("Продаётся ~3,0 в неделю");
        // A real count for the last 7 days replaces the estimate of 3.0, so the "~" goes too.
        QTest::newRow("last 7 days, fresh") << 3.0 << -1.0 << qint64(6) << 35.9 << dstU8("Продаётся 6 в неделю");
        // The note on age starts at exactly 36 hours, 36 / 24 = 1.5 days, shown as 2; at 35.9
        // nothing is said.
        QTest::newRow("last 7 days, aged") << 3.0 << -1.0 << qint64(6) << 36.0
                                            << dstU8("Продаётся 6 в неделю (данные маркета на 2 дн. назад)");
    }
    void salesLine() {
        QFETCH(double, perWeek);
        QFETCH(double, window);
        QFETCH(qint64, last7d);
        QFETCH(double, ageHours);
        QFETCH(QString, line);
        auto r = dstRec();
        r.salesPerWeek = perWeek;
        r.salesSampleCount = 4;
        // Negative columns mean "not stated": the field stays empty instead of receiving a number.
        if (window >= 0) r.salesWindowDays = window;
        if (last7d >= 0) r.salesLast7d = last7d;
        if (ageHours >= 0) r.historyAgeHours = ageHours;
        QCOMPARE(dealFactsOf(r, true).salesLine, line);
    }

    // One deal grows through the whole test, so each check also relies on the fields set before
    // it.
    void facts() {
        auto r = dstRec();
        r.copiesAtPrice = 1;
        QCOMPARE(dealFactsOf(r, true).poolLine.value_or(QString()), dstU8("На lis-skins: только 1 шт. по этой цене"));
        // The word "only" belongs to a single copy; at zero it goes, but the line itself stays.
        r.copiesAtPrice = 0;
        QCOMPARE(dealFactsOf(r, true).poolLine.value_or(QString()), dstU8("На lis-skins: 0 шт. по этой цене"));
        // Once there is a pool total, its line takes the place of the one about copies at this
        // price, though copiesAtPrice is still 0. The last true is what turns 14 into "14+".
        r.poolTotal = PoolTotal{14, 150000, 22000, 3, true};
        QCOMPARE(dealFactsOf(r, true).poolLine.value_or(QString()),
                 dstU8("До +5% к цене: 14+ шт. на 3 площадках · выкупить всё: ") + moneyText(150000, QStringLiteral("RUB")) +
                     dstU8(" → +") + moneyText(22000, QStringLiteral("RUB")));
        QVERIFY(!dealFactsOf(r, true).fellowLine);
        r.fellowCopies = 2;
        QCOMPARE(dealFactsOf(r, true).fellowLine.value_or(QString()),
                 dstU8("У других пользователей бота: 2 шт. этого скина — они продаются в той же очереди"));
        r.unitOutlayMinor = 10250;
        r.buyFeePercent = 2.5;
        QCOMPARE(dealFactsOf(r, true).priceLines.value_or(QString()),
                 dstU8("К оплате ") + moneyText(10250, QStringLiteral("RUB")) + dstU8(" с комиссией 2.5%"));
        // Outlay and fee are still set, but an amount without a currency is not shown, so the line
        // goes altogether.
        r.currency.reset();
        QVERIFY(!dealFactsOf(r, true).priceLines);
    }

    void whyLine_data() {
        QTest::addColumn<qint64>("sellers");
        QTest::addColumn<bool>("russian");
        QTest::addColumn<QString>("line");
        // No sellers is not the same as few: the reason shows at 1 and at 5 and is gone at 0 and
        // at 6.
        QTest::newRow("no sellers") << qint64(0) << true << dstU8("Почему: быстро продаётся · цена растёт");
        QTest::newRow("one seller") << qint64(1) << true << dstU8("Почему: быстро продаётся · мало продавцов — легче встать первым · цена растёт");
        QTest::newRow("six sellers") << qint64(6) << true << dstU8("Почему: быстро продаётся · цена растёт");
        QTest::newRow("english") << qint64(5) << false << dstU8("Why: sells quickly · few sellers — easier to hold the bottom · price is rising");
    }
    void whyLine() {
        QFETCH(qint64, sellers);
        QFETCH(bool, russian);
        QFETCH(QString, line);
        auto r = dstRec();
        // Together with risingDemand this gives two reasons in every row, so the sellers' reason
        // is the only part that comes and goes, and always between them.
        r.salesPerWeek = 50;
        r.sellersInBook = sellers;
        r.risingDemand = true;
        QCOMPARE(dealFactsOf(r, russian).whyLine.value_or(QString()), line);
        // With no reason to give there is no line, rather than a bare "Why:".
        QVERIFY(!dealFactsOf(dstRec(), russian).whyLine);
    }

    void feePart_data() {
        QTest::addColumn<double>("fee");
        QTest::addColumn<QString>("part");
        // The leading space belongs to the part, so a fee that is not shown leaves no gap behind
        // the amount. The decimal sign here is a point, unlike the comma in the other lines.
        QTest::newRow("5") << 5.0 << dstU8(" с комиссией 5%");
        QTest::newRow("2.5") << 2.5 << dstU8(" с комиссией 2.5%");
        QTest::newRow("0") << 0.0 << QString();
        // Treated like no fee, so that "nan%" can never reach the text.
        QTest::newRow("nan") << qQNaN() << QString();
    }
    void feePart() {
        QFETCH(double, fee);
        QFETCH(QString, part);
        QCOMPARE(dealFeePart(fee), part);
        QCOMPARE(dealFeePart(std::nullopt), QString());
    }

    void venueDetails() {
        auto r = dstRec();
        VenueOffer o;
        o.venue = QStringLiteral("waxpeer");
        // An offer that knows only its venue has nothing to tell, so each line below comes from a
        // field set after this.
        QVERIFY(venueDetailsOf(r, o).isEmpty());
        o.poolCopies = 4;
        o.poolCapped = true;
        o.poolOutlayMinor = 40000;
        o.poolProfitMinor = 5000;
        VenueHoldOffer hold;
        // An uncertain hold is told as possible, with its range of 7–8 days and no money.
        hold.uncertain = true;
        hold.days = 7;
        hold.daysMax = 8;
        // The offer takes a copy, so later changes to hold count only once it is assigned again.
        o.hold = hold;
        OfferCheck check;
        check.before = 5;
        check.still = 2;
        o.check = check;
        VenueRecord record;
        record.perThousand = 12.5;
        // A share, not a percentage: 0.125 is 12.5%, shown as 13%.
        record.unsoldAfter14Share = 0.125;
        o.record = record;
        const QStringList lines = venueDetailsOf(r, o);
        // Compares the full list, so the order pool, hold, check, record is fixed as well. The
        // extra brackets keep the commas of the list from splitting the macro's arguments.
        QCOMPARE(lines, (QStringList{dstU8("4+ шт. до +5% · все за ") + moneyText(40000, QStringLiteral("RUB")) + dstU8(" → +") +
                                         moneyText(5000, QStringLiteral("RUB")),
                                     dstU8("возможен холд 7–8 дн."), dstU8("проверено: было 5 шт., на месте 2"),
                                     dstU8("копии бота: +12,5 на 1 000, не продано 13%")}));
        // A check that found every copy at the same price says nothing.
        o.check->still = 5;
        // Now certain, the hold shows 7 days alone although daysMax is still 8, followed by price,
        // result, percent and copies.
        hold.uncertain = false;
        hold.costMinor = 9900;
        hold.netProfitMinor = -100;
        hold.percent = -1;
        hold.copies = 2;
        o.hold = hold;
        const QStringList again = venueDetailsOf(r, o);
        // One fewer than before, as the check line is gone; the hold therefore keeps index 1,
        // after the pool.
        QCOMPARE(again.size(), 3);
        QCOMPARE(again.at(1), dstU8("с холдом 7 дн.: ") + priceText(9900, QStringLiteral("RUB")) + dstU8(" · ") +
                                  moneyText(-100, QStringLiteral("RUB")) + dstU8(" (−1%) · 2 шт."));
        QVERIFY(!limitLine(r, o));
    }
};

QUANDREL_TEST(TstDealStories);
#include "tst_deal_stories.moc"
