// Which venues a deal is bought on and how they are shown: the split, the best offer, the buy
// line's venue rows, the notes and a deal's page walk.
#include <QtTest>

#include "async_test.h"
#include "shell/answers/plans/plan_venues.h"
#include "shell/cards/plan_runner.h"
#include "test_registry.h"
#include "venue_fixture.h"

using namespace quandrel;
using namespace quandrel::test;
using namespace quandrel::test::venues;

namespace {

using Indexes = QList<int>;
using Runs = QList<PriceRun>;
using MaybeText = std::optional<QString>;

BuyTakes takeOn(int index, Runs runs) { return BuyTakes{index, std::move(runs)}; }

// Stands in for the desktop side: it opens at most room pages and returns how many it opened. The
// counter is shared, so the test can read it after the runner has been handed over, and it counts
// requests, not pages.
PlanRunner pvRunnerOpening(int room, std::shared_ptr<int> asked) {
    PlanRunner r;
    r.progress = [](const QString&, const QList<QString>&) {};
    r.openPages = [room, asked](QList<ActionPage> pages) -> QCoro::Task<int> {
        *asked += 1;
        co_return std::min(int(pages.size()), room);
    };
    return r;
}

// A deal whose three venues all pass the limit, Lis-skins preferred.
BuyRecommendation threeVenueRow() {
    // The preferred venue comes first and is also the dearest, while the cheapest comes last. A
    // test can therefore tell whether a result followed the preference, the list order or the
    // price.
    BuyRecommendation r = rowWith({offerOn(QStringLiteral("lis-skins"), 100'000), offerOn(QStringLiteral("waxpeer"), 95'000),
                                   offerOn(QStringLiteral("tradeit"), 90'000)});
    return r;
}

}  // namespace


// The tests go from small parts to whole answers: index split, best offer, single texts, one venue
// row, the buy line, then a deal's lines with its page step. When several fail at once, the
// earliest is the best place to start. Amounts are in minor units, so 100'000 reads as 1 000 ₽ in
// the expected texts.
class TstPlanVenues final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void splitVenues_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<BuyTakes>>("takes");
        QTest::addColumn<Indexes>("rest");
        QTest::addColumn<Indexes>("used");
        const Runs one{{100, 1}};
        // With nothing taken, the first venue still counts as used, so a deal with offers has a
        // main row to show.
        QTest::newRow("no takes: the first venue") << 3 << QList<BuyTakes>{} << Indexes{1, 2} << Indexes{0};
        QTest::newRow("no venues") << 0 << QList<BuyTakes>{} << Indexes{} << Indexes{};
        // The used list follows the order of the takes, here 2 then 0, and is not sorted by index;
        // the rest stays in ascending order.
        QTest::newRow("take order kept") << 3 << QList<BuyTakes>{takeOn(2, one), takeOn(0, one)} << Indexes{1}
                                         << Indexes{2, 0};
        // Index 5 is past the end, -1 is before the start and venue 1 has no runs. All three takes
        // drop out, which leaves the same fallback to venue 0 as having no takes.
        QTest::newRow("out of range and empty runs ignored")
            << 3 << QList<BuyTakes>{takeOn(5, one), takeOn(-1, one), takeOn(1, {})} << Indexes{1, 2} << Indexes{0};
        QTest::newRow("one index taken once") << 2 << QList<BuyTakes>{takeOn(1, one), takeOn(1, one)} << Indexes{0}
                                              << Indexes{1};
    }
    void splitVenues() {
        QFETCH(int, count);
        QFETCH(QList<BuyTakes>, takes);
        QFETCH(Indexes, rest);
        QFETCH(Indexes, used);
        // The slot has the same name as the function it tests and hides it inside the class, so
        // the namespace has to be spelled out. The same holds for the other slots that call
        // quandrel:: functions.
        QCOMPARE(quandrel::splitVenues(count, takes), (VenueIndexSplit{rest, used}));
    }

    void offerGone_data() {
        QTest::addColumn<std::optional<OfferCheck>>("check");
        QTest::addColumn<bool>("gone");
        QTest::newRow("no check") << std::optional<OfferCheck>() << false;
        QTest::newRow("all copies gone") << std::optional<OfferCheck>(checkOf(3, 0)) << true;
        // The copies seen before are gone, but a current price of 120 means the venue still sells
        // the skin, only at another price, so the offer stays.
        QTest::newRow("gone but a price now") << std::optional<OfferCheck>(checkOf(3, 0, 100, 120)) << false;
        QTest::newRow("some still there") << std::optional<OfferCheck>(checkOf(3, 1)) << false;
        // Zero copies left out of zero shown is no loss; an offer counts as gone only if something
        // was there before.
        QTest::newRow("nothing shown before") << std::optional<OfferCheck>(checkOf(0, 0)) << false;
    }
    void offerGone() {
        QFETCH(std::optional<OfferCheck>, check);
        QFETCH(bool, gone);
        VenueOffer o = offerOn(QStringLiteral("avan"), 100);
        o.check = check;
        QCOMPARE(quandrel::offerGone(o), gone);
    }

    // Figures set on the row win over those of its offer: the cost is the row's 99'000 although
    // the offer asks 100'000. The address goes the other way round and is taken from the row only
    // because the offer has none.
    void bestOfferKeepsThePreferredVenue() {
        BuyRecommendation r = threeVenueRow();
        r.unitCostMinor = 99'000;
        r.netProfitMinor = 7'000;
        r.lisSkinsNetProfitPercent = 7.5;
        r.venues[0].url.reset();
        r.buyVenueUrl = QStringLiteral("https://lis-skins.example/row");
        const BestOffer b = bestOfferOf(r);
        QCOMPARE(b.venue, QStringLiteral("lis-skins"));
        QCOMPARE(b.label, QStringLiteral("Lis-skins"));
        QCOMPARE(b.url, MaybeText(QStringLiteral("https://lis-skins.example/row")));
        QCOMPARE(b.costMinor, std::optional<qint64>(99'000));
        QCOMPARE(b.profitMinor, std::optional<qint64>(7'000));
        QCOMPARE(b.percent, std::optional<double>(7.5));
        QVERIFY(!b.goneVenue);
        QVERIFY(b.offer);
    }

    // The preferred venue is now the second offer and the row brings no figures of its own, so
    // cost, profit and address all come from that offer.
    void bestOfferFromTheOfferWithoutRowFigures() {
        BuyRecommendation r = threeVenueRow();
        r.buyVenue = QStringLiteral("waxpeer");
        const BestOffer b = bestOfferOf(r);
        QCOMPARE(b.venue, QStringLiteral("waxpeer"));
        QCOMPARE(b.costMinor, std::optional<qint64>(95'000));
        QCOMPARE(b.profitMinor, std::optional<qint64>(9'500));
        QCOMPARE(b.url, MaybeText(QStringLiteral("https://waxpeer.example/item")));
    }

    void bestOfferMovesOffAGoneVenue() {
        BuyRecommendation r = threeVenueRow();
        // Three copies were seen and none is left, with no new price, so offerGone() is true for
        // the preferred venue and the choice has to move.
        r.venues[0].check = checkOf(3, 0);
        const BestOffer b = bestOfferOf(r);
        // tradeit is the cheapest copy, so it is the first venue the plan buys on
        QCOMPARE(b.venue, QStringLiteral("tradeit"));
        QCOMPARE(b.label, QStringLiteral("Tradeit"));
        QCOMPARE(b.costMinor, std::optional<qint64>(90'000));
        QCOMPARE(b.url, MaybeText(QStringLiteral("https://tradeit.example/item")));
        QCOMPARE(b.goneVenue, MaybeText(QStringLiteral("lis-skins")));
        // QVERIFY leaves the slot on failure, so the dereference on the next line is reached only
        // when the check exists.
        QVERIFY(b.goneCheck);
        QCOMPARE(b.goneCheck->before, 3);
    }

    // When no venue is left, the preferred one is still named so the answer can say what was lost.
    // Address, cost, profit and percent stay empty, since a figure there would describe a copy
    // that can no longer be bought.
    void bestOfferWithEveryVenueGone() {
        BuyRecommendation r = threeVenueRow();
        for (VenueOffer& o : r.venues) o.check = checkOf(2, 0);
        const BestOffer b = bestOfferOf(r);
        QCOMPARE(b.venue, QStringLiteral("lis-skins"));
        QCOMPARE(b.label, QStringLiteral("Lis-skins"));
        QVERIFY(!b.offer);
        QVERIFY(!b.url);
        QVERIFY(!b.costMinor);
        QVERIFY(!b.profitMinor);
        QVERIFY(!b.percent);
        QCOMPARE(b.goneVenue, MaybeText(QStringLiteral("lis-skins")));
    }

    void bestOfferMovesOffAVanishedOffer() {
        BuyRecommendation r = rowWith({offerOn(QStringLiteral("avan"), 90'000)});
        // Here the preferred venue is missing from the offers and appears only among the vanished
        // ones. That has to be reported just like an offer whose own check failed, with its
        // earlier price kept.
        r.vanished = {VanishedOffer{QStringLiteral("lis-skins"), checkOf(4, 0, 88'000)}};
        const BestOffer b = bestOfferOf(r);
        QCOMPARE(b.venue, QStringLiteral("avan"));
        QCOMPARE(b.goneVenue, MaybeText(QStringLiteral("lis-skins")));
        QCOMPARE(b.goneCheck->priceBeforeMinor, std::optional<qint64>(88'000));
    }

    // Without offers the row's own venue and cost are still used. This differs from having every
    // venue gone, where the cost is cleared: here no check has said that the price is out of date.
    void rowWithoutOffers() {
        BuyRecommendation r = rowWith({});
        r.unitCostMinor = 50'000;
        const VenueOfferSplit split = venueSplitOf(r);
        QVERIFY(split.used.isEmpty());
        QVERIFY(split.others.isEmpty());
        const BestOffer b = bestOfferOf(r);
        QCOMPARE(b.venue, QStringLiteral("lis-skins"));
        QCOMPARE(b.costMinor, std::optional<qint64>(50'000));
        QVERIFY(!b.offer);
    }

    void walkLabel_data() {
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("at");
        QTest::addColumn<QString>("label");
        QTest::newRow("at the start") << 5 << 0 << QStringLiteral("first");
        // A finished walk reads like a fresh one, so the button offers to start over instead of
        // pointing at page 6 of 5.
        QTest::newRow("at the end") << 5 << 5 << QStringLiteral("first");
        // The position counts from zero and the label from one, so a walk at 2 shows page 3.
        QTest::newRow("inside") << 5 << 2 << QStringLiteral("next — 3 из 5");
    }
    void walkLabel() {
        QFETCH(int, pages);
        QFETCH(int, at);
        QFETCH(QString, label);
        QList<ActionPage> list;
        for (int i = 0; i < pages; ++i) list << ActionPage{QStringLiteral("p"), QStringLiteral("https://a.example/%1").arg(i)};
        QCOMPARE(quandrel::walkLabel(PageWalk::of(list).at(at), QStringLiteral("first"), QStringLiteral("next")), label);
    }

    void skinWalkKeepsWebPagesOnce() {
        QList<DealBuy> buys{buyOn(QStringLiteral("tradeit"), QStringLiteral("Tradeit"), 100),
                            buyOn(QStringLiteral("waxpeer"), QStringLiteral("Waxpeer"), 100),
                            buyOn(QStringLiteral("avan"), QStringLiteral("Avan"), 100)};
        // The second buy repeats the first one's address and the third has a scheme that is not a
        // web page. Only one page survives, and it keeps the label of the first buy that had the
        // address.
        buys[1].url = buys[0].url;
        buys[2].url = QStringLiteral("javascript:alert(1)");
        const PageWalk w = skinWalk(buys);
        QCOMPARE(w.pages().size(), 1);
        QCOMPARE(w.pages().first().label, QStringLiteral("Tradeit: AK-47 | Redline (Field-Tested)"));
        QCOMPARE(w.next(), 0);
    }

    void takeText_data() {
        QTest::addColumn<Runs>("runs");
        QTest::addColumn<QString>("text");
        QTest::newRow("three runs in full")
            << Runs{{10'000, 2}, {12'000, 1}, {13'000, 3}}
            << QStringLiteral("2 шт. по 100\u00a0₽ · 1 шт. по 120\u00a0₽ · 3 шт. по 130\u00a0₽");
        // From the fourth run on, the text keeps the first two and the last, then adds the total
        // so the hidden copies still count: 2 + 1 + 3 + 4 = 10. Kopecks appear only when there are
        // some, as in 140,50.
        QTest::newRow("four runs shortened")
            << Runs{{10'000, 2}, {12'000, 1}, {13'000, 3}, {14'050, 4}}
            << QStringLiteral("2 шт. по 100\u00a0₽ · 1 шт. по 120\u00a0₽ · … · 4 шт. по 140,50\u00a0₽ (всего 10 шт.)");
        // No runs give an empty string rather than a total of zero.
        QTest::newRow("none") << Runs{} << QString();
    }
    void takeText() {
        QFETCH(Runs, runs);
        QFETCH(QString, text);
        QCOMPARE(quandrel::takeText(runs, QStringLiteral("RUB")), text);
    }

    void feeText_data() {
        QTest::addColumn<double>("multiplier");
        QTest::addColumn<QString>("text");
        // 1.0004 is a fee of 0.04%, which would round to 0.0 at one decimal, so nothing is said.
        QTest::newRow("below a twentieth") << 1.0004 << QString();
        // The fee is 1.01%, rounded to 1.0 and written without the empty decimal. The text begins
        // with a space because it is appended directly to an amount.
        QTest::newRow("one percent") << 1.0101 << QStringLiteral(" с комиссией 1%");
        QTest::newRow("six") << 1.06 << QStringLiteral(" с комиссией 6%");
        QTest::newRow("two point three") << 1.023 << QStringLiteral(" с комиссией 2,3%");
        QTest::newRow("a discount") << 0.98 << QString();
        // NaN compares false with every number, so a guard that only rejects small values would
        // let it through to the text.
        QTest::newRow("not a number") << std::nan("") << QString();
    }
    void feeText() {
        QFETCH(double, multiplier);
        QFETCH(QString, text);
        QCOMPARE(quandrel::feeText(buyOn(QStringLiteral("avan"), QStringLiteral("Avan"), 100, multiplier)), text);
    }

    void checkNote_data() {
        QTest::addColumn<std::optional<OfferCheck>>("check");
        QTest::addColumn<MaybeText>("note");
        QTest::newRow("no check") << std::optional<OfferCheck>() << MaybeText();
        QTest::newRow("all there, no rise") << std::optional<OfferCheck>(checkOf(3, 3, 10'000, 10'000)) << MaybeText();
        // All three copies are still there, but the price went from 100 to 110 ₽, and the rise
        // alone is enough for a note. With an equal price the row above expects none.
        QTest::newRow("all there, price rose")
            << std::optional<OfferCheck>(checkOf(3, 3, 10'000, 11'000))
            << MaybeText(QStringLiteral("проверено: было 3 шт., на месте 3"));
        // Once nothing is left but a new price is known, the note compares the prices instead of
        // counting copies.
        QTest::newRow("gone, now dearer")
            << std::optional<OfferCheck>(checkOf(3, 0, 10'000, 11'000))
            << MaybeText(QStringLiteral("проверено: по 100\u00a0₽ уже нет, теперь от 110\u00a0₽"));
        QTest::newRow("fewer left") << std::optional<OfferCheck>(checkOf(5, 2)) << MaybeText(QStringLiteral("проверено: было 5 шт., на месте 2"));
    }
    void checkNote() {
        QFETCH(std::optional<OfferCheck>, check);
        QFETCH(MaybeText, note);
        DealBuy b = buyOn(QStringLiteral("avan"), QStringLiteral("Avan"), 100);
        b.check = check;
        QCOMPARE(checkNoteOf(b), note);
    }

    void rateNote_data() {
        QTest::addColumn<bool>("cheaper");
        QTest::addColumn<std::optional<double>>("gap");
        QTest::addColumn<MaybeText>("note");
        // The gap is negative when the venue's rate is lower. The word "ниже" carries the
        // direction, so the number is printed without its sign, and here it keeps its decimal even
        // when that is zero.
        QTest::newRow("one percent below")
            << true << std::optional<double>(-1.0)
            << MaybeText(QStringLiteral("курс площадки на 1,0% ниже BestChange — доллары здесь сейчас дешевле"));
        QTest::newRow("gap zero") << true << std::optional<double>(0.0) << MaybeText();
        // The gap alone does not bring out the note; the cheaper flag has to be set as well.
        QTest::newRow("not cheaper") << false << std::optional<double>(-2.0) << MaybeText();
        QTest::newRow("no gap") << true << std::optional<double>() << MaybeText();
    }
    void rateNote() {
        QFETCH(bool, cheaper);
        QFETCH(std::optional<double>, gap);
        QFETCH(MaybeText, note);
        DealBuy b = buyOn(QStringLiteral("waxpeer"), QStringLiteral("Waxpeer"), 100);
        b.rateCheaper = cheaper;
        b.rateGapPercent = gap;
        QCOMPARE(rateNoteOf(b), note);
    }

    void notesJoin() {
        QCOMPARE(joinNotes(MaybeText(QStringLiteral("a")), MaybeText(QStringLiteral("b"))), MaybeText(QStringLiteral("a · b")));
        QCOMPARE(joinNotes(std::nullopt, MaybeText(QStringLiteral("b"))), MaybeText(QStringLiteral("b")));
        QCOMPARE(joinNotes(MaybeText(QStringLiteral("a")), std::nullopt), MaybeText(QStringLiteral("a")));
        // Two missing notes stay a missing note. An empty string would be a different value and
        // fail the comparison.
        QCOMPARE(joinNotes(std::nullopt, std::nullopt), MaybeText());
    }

    void phantomLineShowsTheFirstOfAVenue() {
        DealBuy a = buyOn(QStringLiteral("tradeit"), QStringLiteral("Tradeit"), 100);
        a.phantomPercent = 12.0;
        DealBuy b = buyOn(QStringLiteral("tradeit"), QStringLiteral("Tradeit"), 110);
        // A second buy on the same venue with a different share: the line names a venue once and
        // keeps the first figure, 12% and not 30%.
        b.phantomPercent = 30;
        DealBuy c = buyOn(QStringLiteral("waxpeer"), QStringLiteral("Waxpeer"), 100);
        c.phantomPercent = 4.25;
        c.dearerPercent = 0.5;
        DealBuy d = buyOn(QStringLiteral("avan"), QStringLiteral("Avan"), 100);
        // A share of 0.9% is too small to mention, so this venue is left out beside the others,
        // and on its own it gives no line at all.
        d.phantomPercent = 0.9;
        QCOMPARE(phantomLine({a, b, c, d}),
                 MaybeText(QStringLiteral("Перепроверка за неделю: не нашлось Tradeit — 12%, Waxpeer — 4,3% (а самая дешёвая "
                                          "дорожала в среднем на 0,5%) показанных копий.")));
        QCOMPARE(phantomLine({d}), MaybeText());
        // The average rise has a lower bound too: 0.5% was shown in brackets above, while 0.4% is
        // dropped and the rest of the line stays.
        a.dearerPercent = 0.4;
        QCOMPARE(phantomLine({a}), MaybeText(QStringLiteral("Перепроверка за неделю: не нашлось Tradeit — 12% показанных копий.")));
    }

    void goneLine_data() {
        QTest::addColumn<OfferCheck>("check");
        QTest::addColumn<QString>("line");
        QTest::newRow("count only") << checkOf(3, 0) << QStringLiteral("lis-skins: пропало при проверке — было 3 шт.");
        // The check holds two copies seen, none left, a former price of 150'000, no current price
        // and one copy in a buyer's basket. Price and basket are optional parts, and the row above
        // shows the line without them.
        QTest::newRow("with price and basket")
            << checkOf(2, 0, 150'000, std::nullopt, 1)
            << QStringLiteral("lis-skins: пропало при проверке — было 2 шт. по 1\u202f500\u00a0₽, 1 шт. в корзине "
                              "покупателя (если в вашей — она ваша)");
    }
    void goneLine() {
        QFETCH(OfferCheck, check);
        QFETCH(QString, line);
        QCOMPARE(quandrel::goneLine(VanishedOffer{QStringLiteral("lis-skins"), check}, QStringLiteral("RUB")), line);
    }

    void venueRowWithATake() {
        DealBuy b = buyOn(QStringLiteral("avan"), QStringLiteral("Avan"), 100'000, 1.06);
        b.limitMinor = 120'050;
        b.tierCopies = 4;
        b.tierExact = true;
        b.limitCopies = 9;
        b.limitExact = false;
        // The row's pay is for a single copy, 1 000 × 1.06 = 1 060 ₽, while takePay covers the
        // whole take across both runs.
        const LadderVenueRow row = venueRow(b, Runs{{100'000, 2}, {102'000, 1}});
        QCOMPARE(row.venue, QStringLiteral("Avan"));
        QCOMPARE(row.limit, QStringLiteral("1\u202f200,50\u00a0₽"));
        QCOMPARE(row.pay, QStringLiteral("1\u202f060\u00a0₽"));
        QCOMPARE(row.lots, std::optional<int>(4));
        QVERIFY(row.lotsExact);
        QCOMPARE(row.upToLimit, std::optional<int>(9));
        QVERIFY(!row.upToLimitExact);
        QCOMPARE(row.take, MaybeText(QStringLiteral("2 шт. по 1\u202f000\u00a0₽ · 1 шт. по 1\u202f020\u00a0₽")));
        // 2 × 1 060 + 1 081,20 with the venue's fee on top of the shelf price
        QCOMPARE(row.takePay, MaybeText(QStringLiteral("3\u202f201,20\u00a0₽ с комиссией 6%")));
        // The shelf price is shown separately because the fee makes it differ from what is paid;
        // without a fee the field stays empty, as the next test checks.
        QCOMPARE(row.shown, MaybeText(QStringLiteral("1\u202f000\u00a0₽")));
        QCOMPARE(row.url, MaybeText(QStringLiteral("https://avan.example/item")));
    }

    void venueRowWithoutATake() {
        DealBuy b = buyOn(QStringLiteral("waxpeer"), QStringLiteral("Waxpeer"), 50'000);
        b.tierCopies = 3;
        b.limitCopies = 3;
        // An estimated rate marks both the limit and the payment with "≈", so neither is read as
        // an exact sum.
        b.rateEstimate = true;
        b.check = checkOf(5, 2);
        b.rateCheaper = true;
        b.rateGapPercent = -2.5;
        const LadderVenueRow row = venueRow(b);
        QCOMPARE(row.limit, QStringLiteral("≈ 1\u202f000\u00a0₽"));
        QCOMPARE(row.pay, QStringLiteral("≈ 500\u00a0₽"));
        QVERIFY(!row.upToLimit);  // the same count as at the tier
        QVERIFY(!row.take);
        QVERIFY(!row.takePay);
        QVERIFY(!row.shown);
        // The check note comes before the rate note, joined the way notesJoin() expects.
        QCOMPARE(row.note, MaybeText(QStringLiteral("проверено: было 5 шт., на месте 2 · курс площадки на 2,5% ниже "
                                                    "BestChange — доллары здесь сейчас дешевле")));
    }

    // While a venue is still being read, the price may turn out higher, so the payment is given as
    // an upper bound: 1 000 ₽ plus the 3% risk is "до 1 030 ₽". The take is a single copy, so its
    // total is the same.
    void venueRowOfAReadingTradeit() {
        DealBuy b = buyOn(QStringLiteral("tradeit"), QStringLiteral("Tradeit"), 100'000);
        TradeitRead read;
        read.read = 3;
        read.total = 10;
        read.priceRiskPercent = 3;
        b.tradeitRead = read;
        const LadderVenueRow row = venueRow(b, Runs{{100'000, 1}});
        QCOMPARE(row.pay, QStringLiteral("до 1\u202f030\u00a0₽"));
        QCOMPARE(row.takePay, MaybeText(QStringLiteral("до 1\u202f030\u00a0₽")));
    }

    void buyLineSplitsUsedAndRest() {
        QList<DealBuy> buys{buyOn(QStringLiteral("lis-skins"), QStringLiteral("lis-skins"), 100'000),
                            buyOn(QStringLiteral("tradeit"), QStringLiteral("Tradeit"), 90'000),
                            buyOn(QStringLiteral("avan"), QStringLiteral("Avan"), 95'000)};
        // Only the first venue the takes name gets these figures, and the line's sale and profit
        // have to come from it, not from the first buy in the list.
        buys[1].expectedSaleMinor = 150'000;
        buys[1].netProfitMinor = 25'000;
        const QList<BuyTakes> takes{takeOn(1, Runs{{90'000, 2}}), takeOn(2, Runs{{95'000, 1}})};
        BuyLineTexts texts;
        texts.copies = 3;
        // A fixed clock keeps the sellable date stable: seven days after 1 March is 08.03.
        texts.now = QDateTime(QDate(2026, 3, 1), QTime(12, 0), QTimeZone::utc());
        const BuyLine line = buyLineOf(buys, {VanishedOffer{QStringLiteral("waxpeer"), checkOf(1, 0)}},
                                       MaybeText(QStringLiteral("note")), takes, texts);
        // Venues named by the takes go to the main list in take order and carry their take. The
        // remaining one goes to dearer without a take, even though it was first among the buys.
        QCOMPARE(line.venues.size(), 2);
        QCOMPARE(venueRowOf(line.venues[0]).venue, QStringLiteral("Tradeit"));
        QCOMPARE(venueRowOf(line.venues[1]).venue, QStringLiteral("Avan"));
        QVERIFY(venueRowOf(line.venues[0]).take);
        QCOMPARE(line.dearer.size(), 1);
        QCOMPARE(venueRowOf(line.dearer[0]).venue, QStringLiteral("lis-skins"));
        QVERIFY(!venueRowOf(line.dearer[0]).take);
        QCOMPARE(line.gone, QStringList{QStringLiteral("Waxpeer: пропало при проверке — было 1 шт.")});
        QCOMPARE(line.sale, MaybeText(QStringLiteral("≈ 1\u202f500\u00a0₽")));
        QCOMPARE(line.profitEach, MaybeText(QStringLiteral("+250\u00a0₽")));
        QCOMPARE(line.copies, std::optional<int>(3));
        QCOMPARE(line.note, MaybeText(QStringLiteral("note")));
        QCOMPARE(line.sellableFrom, QStringLiteral("08.03"));
        QVERIFY(!line.name);
        QVERIFY(!line.outlay);
    }

    void buyLineWithoutBuys() {
        const BuyLine line = buyLineOf({}, {}, std::nullopt, {});
        QVERIFY(line.venues.isEmpty());
        QVERIFY(line.dearer.isEmpty());
    }

    // An offer over the limit is no buy choice, so the deal yields no lines at all instead of an
    // empty buy line.
    void dealVenuesWithoutBuys() {
        BuyRecommendation r = rowWith({offerOn(QStringLiteral("avan"), 300'000)}, 100'000);  // over its limit
        const DealVenueParts parts = dealVenues(r, {}, [](const PageWalk&, const QString&) { return IntentAnswer{}; }, {});
        QVERIFY(parts.lines.isEmpty());
        QVERIFY(!parts.step);
    }

    void dealVenuesLinesAndNote_data() {
        QTest::addColumn<std::optional<qint64>>("suggested");
        QTest::addColumn<bool>("velocity");
        QTest::addColumn<MaybeText>("note");
        QTest::newRow("no suggestion") << std::optional<qint64>() << false << MaybeText();
        // A suggestion of zero copies is treated like a missing one, so the answer never advises
        // taking 0.
        QTest::newRow("below one") << std::optional<qint64>(0) << false << MaybeText();
        QTest::newRow("without velocity")
            << std::optional<qint64>(3) << false
            << MaybeText(QStringLiteral("Список советует взять 3 шт. — столько рынок продаёт за две недели без обвала цены"));
        QTest::newRow("with velocity")
            << std::optional<qint64>(2) << true
            << MaybeText(QStringLiteral("Список советует взять 2 шт. — столько бот продаст за 10 дней по цене не ниже "
                                        "безубытка +5%, за вычетом своей очереди. "));
    }
    void dealVenuesLinesAndNote() {
        QFETCH(std::optional<qint64>, suggested);
        QFETCH(bool, velocity);
        QFETCH(MaybeText, note);
        BuyRecommendation r = threeVenueRow();
        r.suggestedCopies = suggested;
        if (velocity) r.velocity = BuyVelocity{};
        const DealVenueParts parts = dealVenues(r, {}, [](const PageWalk&, const QString&) { return IntentAnswer{}; }, {});
        QCOMPARE(parts.lines.size(), 2);
        const BuyLine& line = std::get<BuyLine>(parts.lines[0]);
        // With a velocity the note goes on after the expected text with further wording, so only
        // its beginning is compared.
        if (velocity) {
            QVERIFY(line.note && line.note->startsWith(*note));
        } else {
            QCOMPARE(line.note, note);
        }
        // The three offers are divided between the main list and the dearer one. The sum checks
        // that none is lost or shown twice, without fixing which goes where.
        QCOMPARE(line.venues.size() + line.dearer.size(), 3);
        const FoldLine& fold = std::get<FoldLine>(parts.lines[1]);
        QCOMPARE(fold.title, QStringLiteral("Как это работает"));
        QCOMPARE(fold.items().size(), 4);
        QCOMPARE(lineText(fold.items()[1]), limitMeaning());
        QVERIFY(!parts.step);  // an empty walk
    }

    // The warning about copies not found goes between the buy line and the explanation, so it
    // takes index 1 and moves the fold to the end.
    void dealVenuesPhantomNote() {
        BuyRecommendation r = rowWith({offerOn(QStringLiteral("tradeit"), 90'000)});
        r.venues[0].phantomPercent = 20;
        const DealVenueParts parts = dealVenues(r, {}, [](const PageWalk&, const QString&) { return IntentAnswer{}; }, {});
        QCOMPARE(parts.lines.size(), 3);
        const NoteLine note = std::get<NoteLine>(parts.lines[1]);
        QCOMPARE(note.tone, NoteTone::info);
        QCOMPARE(note.text, QStringLiteral("Перепроверка за неделю: не нашлось Tradeit — 20% показанных копий."));
    }

    void dealVenuesWalkStep() {
        const BuyRecommendation r = threeVenueRow();
        const PageWalk walk = skinWalk(buyChoices(r, {}));
        QCOMPARE(walk.pages().size(), 3);
        // The callback records each walk and status it is given, which is how the test sees where
        // the step left off. The list is shared because the callback is copied into the step and
        // has to write to the same one.
        auto seen = std::make_shared<QList<std::pair<PageWalk, QString>>>();
        const VenueWalkRebuild rebuild = [seen](const PageWalk& w, const QString& status) {
            seen->append({w, status});
            IntentAnswer a;
            a.title = status;
            return a;
        };
        const DealVenueParts first = dealVenues(r, {}, rebuild, walk);
        QVERIFY(first.step);
        QCOMPARE(first.step->label, QStringLiteral("Открыть все площадки (3)"));
        QVERIFY(first.step->primary);
        QVERIFY(!first.step->danger);
        QVERIFY(first.step->desktopOnly);

        auto asked = std::make_shared<int>(0);
        // There is room for one page, so the walk moves on by what was really opened: next becomes
        // 1 and the status names only the first venue. The pages are requested in one call, hence
        // a count of 1.
        const auto out = settle(first.step->plan(pvRunnerOpening(1, asked)));
        QVERIFY(out.ok());
        QCOMPARE(*asked, 1);
        QCOMPARE(seen->size(), 1);
        QCOMPARE(seen->first().first.next(), 1);
        QCOMPARE(seen->first().second, QStringLiteral("Открыл 1 из 3: lis-skins."));
        QCOMPARE(out.value->title, seen->first().second);

        // A walk is continued by building the deal again with the one the callback received; the
        // label then counts on from it, page 2 of 3.
        const DealVenueParts second = dealVenues(r, {}, rebuild, seen->first().first);
        QCOMPARE(second.step->label, QStringLiteral("Следующая площадка — 2 из 3"));
        // The runner could take five pages, but only two are left. Both open, the walk ends at 3
        // of 3 and the status lists just the venues opened this time.
        const auto rest = settle(second.step->plan(pvRunnerOpening(5, asked)));
        QVERIFY(rest.ok());
        QCOMPARE(seen->last().second, QStringLiteral("Открыл 3 из 3: Waxpeer, Tradeit."));
    }

    // The walk holds one page here, not zero as in the earlier tests, and that is still too few
    // for a step.
    void dealVenuesOnePageHasNoStep() {
        const BuyRecommendation r = rowWith({offerOn(QStringLiteral("tradeit"), 90'000)});
        const DealVenueParts parts =
            dealVenues(r, {}, [](const PageWalk&, const QString&) { return IntentAnswer{}; }, skinWalk(buyChoices(r, {})));
        QVERIFY(!parts.step);
    }

    void limitMeaningNamesBothPercents() {
        // The "+5%" in the text is this tier percent, while the other two 5% are sale and
        // withdrawal fees. If the tier changes, the text has to follow it without touching the
        // fees.
        QCOMPARE(tierPercent(), 5);
        QCOMPARE(limitMeaning(),
                 QStringLiteral("«Предел» — самая дорогая цена, при которой копия ещё даёт +5% после всех комиссий "
                                "(площадки, 5% маркета с продажи и 5% вывода) — цена на витрине площадки, её комиссия "
                                "сверху; план берёт только копии не дороже минимальной цены +5%. «Лотов» — сколько копий "
                                "в этих пределах, «до предела» — сколько всего не дороже предела. На телефоне предел "
                                "помечен «≤»."));
    }

    void offerLabels_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("label");
        // Qt Test stores plain character literals as QString, so these rows fit the QString
        // columns without QStringLiteral.
        QTest::newRow("lis") << "lis-skins" << "Lis-skins";
        QTest::newRow("tradeit") << "tradeit" << "Tradeit";
        // A key with no label of its own comes back unchanged, so a new venue still shows a name.
        QTest::newRow("unknown") << "skinbid" << "skinbid";
    }
    void offerLabels() {
        QFETCH(QString, key);
        QFETCH(QString, label);
        QCOMPARE(offerLabel(key), label);
    }
};

QUANDREL_TEST(TstPlanVenues);
#include "tst_plan_venues.moc"
