// What one purchase costs on each buying venue: the most to pay for a profit bar, the price tier
// within 5 % of the cheapest venue, the copies counted up to each, the venue multipliers and the
// choices kept.
#include <QUrlQuery>
#include <QtTest>

#include "optional_types.h"
#include "shell/answers/account/venue_buys.h"
#include "shell/answers/answer_fixture.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

// Turns a lis-skins listed price into the outlay for it: 800 times this is 808.08, which counts as
// 808.
constexpr double kVbLis = 1 / 0.99;
const QString kVbName = QStringLiteral("AK-47 | Redline (Field-Tested)");

// Amounts are in hundredths of a rouble. With no outlay given, the code under test has to work it
// out from the cost and the venue multiplier.
VenueOffer vbOffer(const char* venue, qint64 cost, std::optional<qint64> outlay = std::nullopt) {
    VenueOffer o;
    o.venue = QString::fromLatin1(venue);
    o.costMinor = cost;
    o.outlayMinor = outlay;
    return o;
}

// The unit figures and the buying venue are left at their defaults, so tests of a row without
// offers fill them in themselves.
BuyRecommendation vbRow(std::optional<qint64> sale, QList<VenueOffer> offers = {}) {
    BuyRecommendation r;
    r.marketHashName = kVbName;
    r.expectedSaleMinor = sale;
    r.venues = std::move(offers);
    return r;
}

// A sale of 10 roubles: lis-skins at 8 with a ladder, Tradeit at 7,80 with its own outlay, Waxpeer
// above its limit.
BuyRecommendation vbThreeVenues() {
    VenueOffer lis = vbOffer("lis-skins", 800);
    lis.ladder = PriceLadder{{800, 2}, {845, 3}, {860, 5}};
    lis.url = QStringLiteral("https://venue.example/lis/1");
    // The outlay matches the Tradeit multiplier: 780 × 1.06 = 826.8, so 827. A figure that
    // disagreed would make the multiplier outlay over cost instead of 1.06. Tradeit has the lowest
    // listed price here but not the lowest outlay, as lis-skins comes to 808.
    VenueOffer tradeit = vbOffer("tradeit", 780, 827);
    tradeit.poolCopies = 7;
    tradeit.rateSource = QStringLiteral("estimate");
    return vbRow(1000, {lis, tradeit, vbOffer("waxpeer", 900)});
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data feeds rows to the
// slot of the same name without it. Renaming one of a pair means renaming the other.
class TstVenueBuys final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void mostToPay_data() {
        // Qt Test checks the type of every cell against its column, so the rows below wrap their
        // integers in qint64; a bare 1000 is an int and would stop the test.
        QTest::addColumn<qint64>("sale");
        QTest::addColumn<double>("bar");
        QTest::addColumn<double>("mult");
        QTest::addColumn<qint64>("most");
        // card 902: 850 costs 859 and clears 5 %, 851 would cost 860 and miss it
        QTest::newRow("lis-skins") << qint64(1000) << 5.0 << kVbLis << qint64(850);
        // The card stays 902 whatever the venue, so only the multiplier moves the answer: 810 ×
        // 1.06 = 858.6 costs 859 and clears 5 %, while 811 costs 860 and does not.
        QTest::newRow("tradeit") << qint64(1000) << 5.0 << 1.06 << qint64(810);
        // With no profit asked for, the outlay may equal the card: 893 comes to 902.02, so 902,
        // and 894 would come to 903.
        QTest::newRow("bar 0") << qint64(1000) << 0.0 << kVbLis << qint64(893);
        QTest::newRow("avan") << qint64(1000) << 5.0 << 1.023 << qint64(840);
        QTest::newRow("sale of 1 reaches the card as 0") << qint64(1) << 5.0 << kVbLis << qint64(0);
        QTest::newRow("no sale") << qint64(0) << 5.0 << kVbLis << qint64(0);
        // Multiplying by 0 would make every price look free and so within the limit. Multipliers
        // of zero and below must give 0 instead.
        QTest::newRow("no multiplier") << qint64(1000) << 5.0 << 0.0 << qint64(0);
        QTest::newRow("negative multiplier") << qint64(1000) << 5.0 << -1.0 << qint64(0);
    }
    void mostToPay() {
        QFETCH(qint64, sale);
        QFETCH(double, bar);
        QFETCH(double, mult);
        QFETCH(qint64, most);
        QCOMPARE(maxBuyMinor(sale, bar, mult), most);
    }

    void priceForAnOutlay_data() {
        QTest::addColumn<qint64>("outlay");
        QTest::addColumn<double>("mult");
        QTest::addColumn<qint64>("price");
        // Outlays round to the nearest unit: 208 comes to 210.10 and still counts as 210. Rounding
        // up would lower this answer to 207.
        QTest::newRow("210 on lis-skins") << qint64(210) << kVbLis << qint64(208);  // 209 would cost 211
        QTest::newRow("849 on tradeit") << qint64(849) << 1.06 << qint64(801);
        QTest::newRow("no price fits") << qint64(0) << kVbLis << qint64(0);
        // Unlike maxBuyMinor, which answers 0 without a multiplier, this hands the outlay back as
        // the price.
        QTest::newRow("no multiplier keeps the outlay") << qint64(300) << 0.0 << qint64(300);
    }
    void priceForAnOutlay() {
        QFETCH(qint64, outlay);
        QFETCH(double, mult);
        QFETCH(qint64, price);
        QCOMPARE(tierCostAt(outlay, mult), price);
    }

    void netProfitIsTheCardLessTheOutlay() {
        QCOMPARE(netProfitMinor(850, 1000, kVbLis), qint64(902 - 859));
        QCOMPARE(netProfitMinor(0, 1000, kVbLis), qint64(902));
        // A loss comes back as a negative number, here -158, and is not cut off at 0.
        QCOMPARE(netProfitMinor(1000, 1000, 1.06), qint64(902 - 1060));
    }

    void multipliers_data() {
        QTest::addColumn<std::optional<double>>("given");
        QTest::addColumn<qint64>("cost");
        QTest::addColumn<std::optional<qint64>>("pay");
        QTest::addColumn<QString>("venue");
        QTest::addColumn<double>("mult");
        // The offer's own multiplier comes first: 1.2 wins although both the pay and the table say
        // 1.06.
        QTest::newRow("the offer's own") << std::optional<double>(1.2) << qint64(1000) << std::optional<qint64>(1060)
                                         << QStringLiteral("tradeit") << 1.2;
        QTest::newRow("zero is not given") << std::optional<double>(0.0) << qint64(1000) << std::optional<qint64>()
                                           << QStringLiteral("avan") << 1.023;
        // 1000 × 1.06 is exactly the pay of 1060, so the table figure stands. In the next row 1070
        // contradicts it, and the multiplier becomes 1070 / 1000.
        QTest::newRow("table when the pay agrees") << std::optional<double>() << qint64(1000)
                                                   << std::optional<qint64>(1060) << QStringLiteral("tradeit") << 1.06;
        QTest::newRow("pay over cost when it does not") << std::optional<double>() << qint64(1000)
                                                        << std::optional<qint64>(1070) << QStringLiteral("tradeit")
                                                        << 1.07;
        QTest::newRow("a pay of 0 says nothing") << std::optional<double>() << qint64(1000) << std::optional<qint64>(0)
                                                 << QStringLiteral("tradeit") << 1.06;
        QTest::newRow("table without a pay") << std::optional<double>() << qint64(1000) << std::optional<qint64>()
                                             << QStringLiteral("waxpeer") << 1.0790348276508375;
        // The id need not equal a known venue; containing its name is enough to get that venue's
        // multiplier.
        QTest::newRow("venue word in an unknown id") << std::optional<double>() << qint64(1000)
                                                     << std::optional<qint64>() << QStringLiteral("waxpeer-eu")
                                                     << 1.0790348276508375;
        QTest::newRow("unknown venue is lis-skins") << std::optional<double>() << qint64(1000)
                                                    << std::optional<qint64>() << QStringLiteral("skinbaron") << kVbLis;
    }
    void multipliers() {
        QFETCH(std::optional<double>, given);
        QFETCH(qint64, cost);
        QFETCH(std::optional<qint64>, pay);
        QFETCH(QString, venue);
        QFETCH(double, mult);
        // The "x" is only a placeholder, replaced on the next line, because vbOffer takes a
        // character pointer and the fetched venue is a QString.
        VenueOffer o = vbOffer("x", cost, pay);
        o.venue = venue;
        o.buyMultiplier = given;
        QCOMPARE(multOf(vbRow(1000), o, venue), mult);
        // without an offer the row's own unit figures stand in
        BuyRecommendation r = vbRow(1000);
        r.unitCostMinor = cost;
        r.unitOutlayMinor = pay;
        r.unitBuyMultiplier = given;
        // The same expected value must come out of both routes, so each data row checks the order
        // of precedence twice: once on an offer, once on the row's unit figures.
        QCOMPARE(multOf(r, std::nullopt, venue), mult);
    }

    void cheapestOutlay() {
        // The lowest outlay counts, not the lowest price: lis-skins at 800 costs 808, while
        // Tradeit at 780 costs 827.
        QCOMPARE(cheapestOutlayOf(vbThreeVenues()), std::optional<qint64>(808));
        BuyRecommendation own = vbRow(1000);
        // With neither offers nor a unit cost the answer is empty rather than 0, so a missing
        // price cannot pass for the cheapest.
        QCOMPARE(cheapestOutlayOf(own), std::optional<qint64>());
        own.unitCostMinor = 1000;
        own.buyVenue = QStringLiteral("tradeit");
        QCOMPARE(cheapestOutlayOf(own), std::optional<qint64>(1060));
        own.unitOutlayMinor = 1070;
        // A recorded unit outlay replaces the 1060 worked out from the cost.
        QCOMPARE(cheapestOutlayOf(own), std::optional<qint64>(1070));
        // offers priced at nothing do not count
        BuyRecommendation free = vbRow(1000, {vbOffer("lis-skins", 0), vbOffer("avan", 600)});
        // 600 × 1.023 = 613.8, so 614. If the offer at 0 counted, the cheapest outlay would be 0
        // and the 5 % tier would have no room.
        QCOMPARE(cheapestOutlayOf(free), std::optional<qint64>(614));
    }

    void eachVenueOfARow() {
        const BuyRecommendation row = vbThreeVenues();
        const DealBuy lis = buyAt(row, row.venues[0], QStringLiteral("lis-skins"), {});
        QCOMPARE(lis.venueLabel, QStringLiteral("lis-skins"));
        QCOMPARE(lis.currency, QStringLiteral("RUB"));
        QCOMPARE(lis.url, std::optional<QString>(QStringLiteral("https://venue.example/lis/1")));
        QCOMPARE(lis.costMinor, qint64(800));
        QCOMPARE(lis.outlayMinor, std::optional<qint64>(808));
        QCOMPARE(lis.limitMinor, std::optional<qint64>(850));
        QVERIFY(!lis.overLimit);
        // the cheapest outlay 808 allows 849: 841 on lis-skins
        QCOMPARE(lis.tierMinor, std::optional<qint64>(841));
        // Rungs up to the limit of 850 add up: 2 at 800 and 3 at 845. The rung at 860 lies beyond
        // the limit, which shows that nothing was left uncounted, so the count is exact.
        QCOMPARE(lis.limitCopies, std::optional<qint64>(5));
        QVERIFY(lis.limitExact);
        // The tier price of 841 stops short of the rung at 845, leaving the 2 copies at 800.
        QCOMPARE(lis.tierCopies, std::optional<qint64>(2));
        QVERIFY(lis.tierExact);
        QCOMPARE(lis.netProfitMinor, std::optional<qint64>(902 - 808));
        QCOMPARE(lis.ladder, row.venues[0].ladder);
        QVERIFY(!lis.rateEstimate);

        const DealBuy tradeit = buyAt(row, row.venues[1], QStringLiteral("tradeit"), {});
        QCOMPARE(tradeit.venueLabel, QStringLiteral("Tradeit"));
        QCOMPARE(tradeit.buyMultiplier, 1.06);
        QCOMPARE(tradeit.limitMinor, std::optional<qint64>(810));
        QCOMPARE(tradeit.tierMinor, std::optional<qint64>(801));
        // the pool counts only from 5 % above the listed price (819): below it, the one copy in view
        QCOMPARE(tradeit.limitCopies, std::optional<qint64>(1));
        // One copy is a lower bound here: there is no ladder to show what else is on sale up to
        // 810.
        QVERIFY(!tradeit.limitExact);
        QCOMPARE(tradeit.netProfitMinor, std::optional<qint64>(902 - 827));
        QVERIFY(tradeit.rateEstimate);
        // no offer url, no venue url: the item's lis-skins search
        QCOMPARE(tradeit.url, std::optional<QString>(lisSearchUrl(kVbName)));

        const DealBuy waxpeer = buyAt(row, row.venues[2], QStringLiteral("waxpeer"), {});
        QVERIFY(waxpeer.overLimit);
        // 900 comes to 971, more than the card of 902. Over the limit, this field holds the listed
        // price itself, not the most to pay, so read overLimit before using it.
        QCOMPARE(waxpeer.limitMinor, std::optional<qint64>(900));
        // Over the limit the copy counts are empty, meaning not counted, which differs from a
        // count of 0.
        QCOMPARE(waxpeer.limitCopies, std::optional<qint64>());
        QCOMPARE(waxpeer.tierCopies, std::optional<qint64>());
        QCOMPARE(waxpeer.tierMinor, std::optional<qint64>());

        const QList<DealBuy> kept = buyChoices(row, {});
        // Waxpeer is over its limit and drops out. The two kept venues stand in the order of the
        // offers, which here is also the order of outlay, 808 before 827.
        QCOMPARE(kept.size(), 2);
        QCOMPARE(kept[0].venue, QStringLiteral("lis-skins"));
        QCOMPARE(kept[1].venue, QStringLiteral("tradeit"));
    }

    void dearerThanTheTier() {
        // avan's 573 is more than 5 % above lis-skins' 505: no tier price there, no copies in it
        const BuyRecommendation row = vbRow(1000, {vbOffer("lis-skins", 500, 505), vbOffer("avan", 560)});
        const DealBuy avan = buyAt(row, row.venues[1], QStringLiteral("avan"), {});
        QCOMPARE(avan.outlayMinor, std::optional<qint64>(573));
        QCOMPARE(avan.limitMinor, std::optional<qint64>(840));
        QCOMPARE(avan.tierMinor, std::optional<qint64>());
        // Zero copies is a known answer here: the venue is within its limit of 840, but the tier
        // ends near 530 and its only price costs 573. The count is therefore exact, unlike the
        // empty one for a venue over its limit.
        QCOMPARE(avan.tierCopies, std::optional<qint64>(0));
        QVERIFY(avan.tierExact);
        // With neither a ladder nor a pool, the listed copy itself is counted.
        QCOMPARE(avan.limitCopies, std::optional<qint64>(1));
    }

    void copiesUpToAPrice_data() {
        QTest::addColumn<bool>("capped");
        QTest::addColumn<std::optional<qint64>>("pool");
        QTest::addColumn<qint64>("sale");
        QTest::addColumn<std::optional<qint64>>("copies");
        QTest::addColumn<bool>("exact");
        // a price of 4 roubles against a limit of 8,50: the whole ladder lies under it
        QTest::newRow("whole ladder") << false << std::optional<qint64>() << qint64(1000) << std::optional<qint64>(6)
                                      << true;
        // The ladder was cut off at 600, below the limit of 850, so more copies may lie between
        // them. The count is still 1 + 2 + 3 = 6 but no longer exact.
        QTest::newRow("capped ladder at its top") << true << std::optional<qint64>() << qint64(1000)
                                                  << std::optional<qint64>(6) << false;
        // The pool of 20 may count because the limit of 850 is past 420, which is 5 % above the
        // listed 400. It beats the 6 on the ladder but stays inexact.
        QTest::newRow("capped ladder gives way to a larger pool")
            << true << std::optional<qint64>(20) << qint64(1000) << std::optional<qint64>(20) << false;
        QTest::newRow("a whole ladder keeps its count over the pool")
            << false << std::optional<qint64>(20) << qint64(1000) << std::optional<qint64>(6) << true;
    }
    void copiesUpToAPrice() {
        QFETCH(bool, capped);
        QFETCH(std::optional<qint64>, pool);
        QFETCH(qint64, sale);
        QFETCH(std::optional<qint64>, copies);
        QFETCH(bool, exact);
        VenueOffer o = vbOffer("lis-skins", 400);
        o.ladder = PriceLadder{{400, 1}, {500, 2}, {600, 3}};
        o.ladderCapped = capped;
        o.poolCopies = pool;
        const BuyRecommendation row = vbRow(sale, {o});
        const DealBuy b = buyOf(row, {});
        QCOMPARE(b.limitCopies, copies);
        QCOMPARE(b.limitExact, exact);
    }

    void ownVenueWithoutOffers() {
        // The sale is 2000 because a sale of 1000 reaches the card as 902, less than the outlay of
        // 1070; the venue would be over its limit and buyChoices would return nothing.
        BuyRecommendation row = vbRow(2000);
        row.buyVenue = QStringLiteral("tradeit");
        row.buyVenueUrl = QStringLiteral("https://venue.example/tradeit/7");
        row.unitCostMinor = 1000;
        row.unitOutlayMinor = 1070;
        row.copiesAtPrice = 4;
        row.unitRateSource = QStringLiteral("estimate");
        const QList<DealBuy> choices = buyChoices(row, {});
        QCOMPARE(choices.size(), 1);
        const DealBuy& b = choices[0];
        QCOMPARE(b.venue, QStringLiteral("tradeit"));
        QCOMPARE(b.costMinor, qint64(1000));
        QCOMPARE(b.outlayMinor, std::optional<qint64>(1070));
        // The outlay of 1070 disagrees with 1.06 on a cost of 1000, so the multiplier is taken
        // from the two figures.
        QCOMPARE(b.buyMultiplier, 1.07);
        QCOMPARE(b.url, row.buyVenueUrl);
        QCOMPARE(b.copiesAtPrice, qint64(1));  // the row's count is for lis-skins only
        QVERIFY(b.rateEstimate);
        QCOMPARE(b.ladder, std::optional<PriceLadder>());

        // on lis-skins at the row's own price, the row's count of copies at that price
        row.buyVenue = QStringLiteral("lis-skins");
        // The 1070 belonged to Tradeit. Left in place, it would also set the lis-skins multiplier
        // to 1.07.
        row.unitOutlayMinor.reset();
        const DealBuy lis = buyOf(row, {});
        QCOMPARE(lis.copiesAtPrice, qint64(4));
        QCOMPARE(lis.limitCopies, std::optional<qint64>(4));
        // The row still holds the Tradeit link in buyVenueUrl, and it must not be given out as the
        // lis-skins page.
        QCOMPARE(lis.url, std::optional<QString>(lisSearchUrl(kVbName)));
        // a link the caller knows wins over the search page
        DealLinks links;
        // Links are keyed by item name and then by "lis", not by the venue id "lis-skins".
        links[kVbName][QStringLiteral("lis")] = QStringLiteral("https://lis.example/item/1");
        QCOMPARE(buyOf(row, links).url, std::optional<QString>(QStringLiteral("https://lis.example/item/1")));
    }

    void lisOnlyTakesTheLisOffer() {
        const BuyRecommendation row = vbRow(1000, {vbOffer("tradeit", 700), vbOffer("lis-skins", 750)});
        // Tradeit wins the open choice, 700 coming to 742 against 758 for lis-skins at 750. The
        // call with true as its last argument passes over it.
        QCOMPARE(buyOf(row, {}).venue, QStringLiteral("tradeit"));
        const DealBuy lis = buyOf(row, {}, 5, true);
        QCOMPARE(lis.venue, QStringLiteral("lis-skins"));
        QCOMPARE(lis.costMinor, qint64(750));
        const DealBuy none = buyOf(vbRow(1000, {vbOffer("tradeit", 700)}), {}, 5, true);
        // With no lis-skins offer the result still names lis-skins, at a cost of 0, and does not
        // fall back to Tradeit. Callers have to check the cost before treating it as a purchase.
        QCOMPARE(none.venue, QStringLiteral("lis-skins"));
        QCOMPARE(none.costMinor, qint64(0));
    }

    void choicesDropped() {
        // no expected sale: no limit
        QVERIFY(buyChoices(vbRow(std::nullopt, {vbOffer("lis-skins", 800)}), {}).isEmpty());
        // a price of nothing
        QVERIFY(buyChoices(vbRow(1000, {vbOffer("lis-skins", 0)}), {}).isEmpty());
        // a sale of 1 reaches the card as 0: every price is over the limit
        const DealBuy b = buyOf(vbRow(1, {vbOffer("lis-skins", 1)}), {});
        // buyOf still returns a purchase that is over its limit and only flags it; buyChoices is
        // what leaves it out.
        QVERIFY(b.overLimit);
        QCOMPARE(b.limitMinor, std::optional<qint64>(1));
        QVERIFY(buyChoices(vbRow(1, {vbOffer("lis-skins", 1)}), {}).isEmpty());
        // a price of nothing has no outlay and no profit
        const DealBuy free = buyOf(vbRow(1000, {vbOffer("lis-skins", 0)}), {});
        // The outlay is empty, not 0. Passing a price of 0 to netProfitMinor directly gives the
        // whole card as profit, so the empty profit here keeps an unpriced offer from looking like
        // the best one.
        QCOMPARE(free.outlayMinor, std::optional<qint64>());
        QCOMPARE(free.netProfitMinor, std::optional<qint64>());
    }

    void venueLabels_data() {
        QTest::addColumn<QString>("venue");
        QTest::addColumn<QString>("label");
        QTest::newRow("lis") << QStringLiteral("lis-skins") << QStringLiteral("lis-skins");
        QTest::newRow("tradeit") << QStringLiteral("tradeit") << QStringLiteral("Tradeit");
        QTest::newRow("waxpeer") << QStringLiteral("waxpeer") << QStringLiteral("Waxpeer");
        QTest::newRow("avan") << QStringLiteral("avan") << QStringLiteral("Avan");
        // A venue without a label of its own shows its id unchanged.
        QTest::newRow("other") << QStringLiteral("skinbaron") << QStringLiteral("skinbaron");
    }
    void venueLabels() {
        QFETCH(QString, venue);
        QFETCH(QString, label);
        QCOMPARE(buyAt(vbRow(1000), std::nullopt, venue, {}).venueLabel, label);
    }

    void outlaysOfADealBuy() {
        DealBuy b;
        b.costMinor = 400;
        b.buyMultiplier = 1.06;
        b.outlayMinor = 425;
        QCOMPARE(b.payMinor(), qint64(425));
        // At the purchase's own cost the recorded 425 wins over the computed 424. At any other
        // price the multiplier applies, as in 500 × 1.06 = 530.
        QCOMPARE(b.outlayAt(400), qint64(425));
        QCOMPARE(b.outlayAt(500), qint64(530));
        b.outlayMinor.reset();
        QCOMPARE(b.payMinor(), qint64(424));
        b.buyMultiplier = 1;
        // A multiplier of 1 leaves the price as it is, so the differences below come from the
        // price risk alone.
        QCOMPARE(b.planOutlayAt(400), qint64(400));
        TradeitRead read;
        read.total = 3;
        read.priceRiskPercent = 2.5;
        b.tradeitRead = read;
        QCOMPARE(b.planOutlayAt(400), qint64(410));
        // The risk is rounded up: 401 × 1.025 = 411.025 gives 412, where rounding to the nearest
        // unit would give 411.
        QCOMPARE(b.planOutlayAt(401), qint64(412));
    }

    void searchPage() {
        const QUrl url(lisSearchUrl(kVbName));
        QCOMPARE(url.scheme(), QStringLiteral("https"));
        QCOMPARE(url.path(), QStringLiteral("/market/csgo/"));
        // FullyDecoded undoes all percent-encoding, so the value can be compared with the plain
        // name, spaces and bar included.
        QCOMPARE(QUrlQuery(url).queryItemValue(QStringLiteral("query"), QUrl::FullyDecoded), kVbName);
        // a name with "&" and "#" stays one query value
        const QString odd = QStringLiteral("Sticker | A&B #1");
        // Left unescaped, "&" would start a second query item and "#" would start the fragment,
        // cutting the name short.
        QCOMPARE(QUrlQuery(QUrl(lisSearchUrl(odd))).queryItemValue(QStringLiteral("query"), QUrl::FullyDecoded), odd);
    }

    void sellableAWeekOn_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("day");
        // Seven days on from 28 February is 7 March; in the leap year below, 29 February takes up
        // one of them and the answer is 6 March.
        QTest::newRow("common year") << QDate(2027, 2, 28) << QStringLiteral("07.03");
        QTest::newRow("leap year") << QDate(2028, 2, 28) << QStringLiteral("06.03");
        QTest::newRow("year end") << QDate(2026, 12, 28) << QStringLiteral("04.01");
    }
    void sellableAWeekOn() {
        QFETCH(QDate, today);
        QFETCH(QString, day);
        // The result is day and month without the year, so 28 December 2026 gives 04.01 with no
        // sign that the year has changed.
        QCOMPARE(sellableFrom(QDateTime(today, QTime(12, 0))), day);
    }
};

// The .moc include has to stay below the class: the class carries Q_OBJECT inside a .cpp file, and
// the generated code needs its full definition.
QUANDREL_TEST(TstVenueBuys);
#include "tst_venue_buys.moc"
