// The buy recommendations answer and its recommendation record: one answer holding every key,
// read once and checked field by field; the defaults; strict keys against lenient ones.
#include <QFile>
#include <QtTest>

#include "models/buy_recommendations.h"
#include "test_registry.h"

using namespace quandrel;

// The tests named full…, the second recommendation and the first sentence checks read one shared
// parsed answer and leave it unchanged, so their order does not matter. The two key tables work
// the other way: a row starts from a fresh small answer and alters a single key, so a refusal can
// be put down to that key.
class BuyRecommendationsTest final : public QObject {
    Q_OBJECT

    // The smallest recommendation that reads.
    static Json bareRec() {
        // The j delimiter is needed because the name ends in (Field-Tested)" and the characters )"
        // would close a plain raw string early. The second key table takes risingDemand and
        // marketPriceUsd away in turn and expects a refusal, so these keys cannot be trimmed from
        // the record.
        return Json::parse(R"j({"marketHashName":"AK-47 | Redline (Field-Tested)","marketPriceUsd":16.1,
            "salesPerWeek":14,"salesSampleCount":60,"risingDemand":false})j");
    }
    // Wraps one recommendation in an answer with just the two counts it cannot do without. As this
    // wrapper reads without complaint, a failure in the recommendation table comes from the
    // recommendation put into it.
    static Json answerWith(Json rec) {
        Json a = Json::parse(R"({"candidatesSwept":5,"totalCraftDatasetSize":9})");
        a["recommendations"] = Json::array({std::move(rec)});
        return a;
    }
    // Turns the reader's exception into a plain yes or no for the tables. JsonReadError alone
    // counts as a refusal; another exception type passes through, so a row expecting false cannot
    // pass on an unrelated error.
    static bool answerReads(const Json& a) {
        try {
            (void)BuyRecommendationsResult::fromJson(a);
            return true;
        } catch (const JsonReadError&) {
            return false;
        }
    }
    // The texts passed in end in Z, which makes the result UTC. QDateTime equality compares
    // moments and not zones, so these values can be compared with times the reader holds in local
    // time.
    static QDateTime utc(const char* text) { return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate); }

    // Filled once by initTestCase and then shared by the tests that need the full answer. A test
    // that changed it would alter what the later ones see.
    BuyRecommendationsResult _full;

private Q_SLOTS:
    // Qt Test runs this before the first test, and when a check in it fails the remaining tests do
    // not run. That keeps a missing fixture from showing up as hundreds of wrong fields.
    void initTestCase() {
        // QUANDREL_SOURCE_DIR must be defined as a string literal, since it is joined to the path
        // at compile time. The fixture is thus found through the source directory and not through
        // the directory the test is started from.
        QFile file(QStringLiteral(QUANDREL_SOURCE_DIR "/tests/models/fixtures/buy_recommendations_full.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        _full = BuyRecommendationsResult::fromJson(parseJson(file.readAll()));
    }

    void fullAnswerTopLevel() {
        const auto& a = _full;
        QCOMPARE(a.recommendations.size(), 2);
        QCOMPARE(a.candidatesSwept, 5400);
        QCOMPARE(a.totalCraftDatasetSize, 21000);
        // Comparing whole optionals checks presence and value in one step. An absent key then
        // fails as a mismatch, with no dereference of an empty optional.
        QCOMPARE(a.matched, std::optional<qint64>(12));
        QCOMPARE(a.totalCandidates, std::optional<qint64>(340));
        QCOMPARE(a.hiddenSpiked, 4);
        QCOMPARE(a.marketPricesAt, std::optional(utc("2026-03-05T09:29:00Z")));
        // The comparison above would pass in whatever zone the time is held, so the change to
        // local time needs a check of its own. The time of a venue check is treated differently:
        // it keeps the offset it was sent with, as fullRecommendationOffers verifies.
        QCOMPARE(a.marketPricesAt->timeSpec(), Qt::LocalTime);
        QCOMPARE(a.lisSkinsPricesAt, std::optional(utc("2026-03-05T09:25:00Z")));
        // "tradeit" is no time and "avan" no text: no entries.
        QCOMPARE(a.venuePricesAt.keys(), (QStringList{"aim-market", "lis-skins", "waxpeer"}));
        // value() gives an invalid time for a key that is not there, so a lost entry fails the
        // comparison and does no harm beyond that.
        QCOMPARE(a.venuePricesAt.value("waxpeer"), utc("2026-03-05T08:30:00Z"));
        QCOMPARE(a.venuePricesAt.value("aim-market"), utc("2026-03-04T09:30:00Z"));

        // Sizes are checked before elements throughout these tests. A failed QCOMPARE leaves the
        // function, so the indexing below is not reached when the list is too short.
        QCOMPARE(a.venueTotals.size(), 2);
        QCOMPARE(a.venueTotals[0].venue, QStringLiteral("lis-skins"));
        QCOMPARE(a.venueTotals[0].copies, 31);
        QCOMPARE(a.venueTotals[0].depthRead, 9);
        QCOMPARE(a.venueTotals[1].profitMinor, -5000);
        QCOMPARE(a.venueTotals[1].depthRead, 0);
        // QVERIFY returns from the test function on failure, which is what makes the dereferences
        // after it valid. A new check on an optional part belongs below such a line, not above it.
        QVERIFY(a.venueGrandTotal);
        QCOMPARE(a.venueGrandTotal->venue, QStringLiteral("all"));
        QCOMPARE(a.venueGrandTotal->skins, 3);
        QCOMPARE(a.venueGrandTotal->outlayMinor, 1000);
        QCOMPARE(a.venueGrandTotal->profitMinor, -50);
        QCOMPARE(a.venueGrandTotal->depthRead, 0);

        QCOMPARE(a.swapTakes.size(), 1);
        QCOMPARE(a.swapTakes[0].marketMinor, 158000);
        QCOMPARE(a.swapTakes[0].salesPerWeek, 27.5);
        QCOMPARE(a.swapOwned.size(), 1);
        const auto& owned = a.swapOwned[0];
        QCOMPARE(owned.marketHashName, QStringLiteral("AWP | Asiimov (Field-Tested)"));
        QCOMPARE(owned.lockedCopies, 1);
        QCOMPARE(owned.costMinor, std::optional<qint64>(610000));
        QCOMPARE(owned.viaTradeMinor, 640000);
        // The fixture's figures agree with each other: going from a cost of 610000 to 640000 is a
        // gain of 30000, or 4.9 percent. Changing one of the three calls for changing the others.
        QCOMPARE(owned.percentOverCost, std::optional(4.9));
        QCOMPARE(owned.takeName, QStringLiteral("AK-47 | Vulcan (Field-Tested)"));
        QCOMPARE(owned.takeSalesPerWeek, 12.5);

        QCOMPARE(a.inventoryRoom.size(), 2);
        QCOMPARE(a.inventoryRoom[0].accountId(), std::optional(QStringLiteral("acc-7f3a-main")));
        QCOMPARE(a.inventoryRoom[0].free(), 88);
        // A room can be nearly full without being full: 88 places are still free here. The two
        // flags are read apart, and the value behind full() is text, which must not pass for a
        // true flag.
        QVERIFY(a.inventoryRoom[0].nearlyFull());
        QVERIFY(!a.inventoryRoom[0].full());  // "yes" is not true
        QCOMPARE(a.inventoryRoom[0].source(), QStringLiteral("steam"));
        QCOMPARE(a.inventoryRoom[1].label(), QStringLiteral("Склад кейсов"));
        QCOMPARE(a.inventoryRoom[1].cap(), 1000);
        QCOMPARE(a.inventoryRoom[1].source(), QStringLiteral("records"));
        // The account id is optional, and a room without one is still kept with its label,
        // capacity and source.
        QVERIFY(!a.inventoryRoom[1].accountId());

        QVERIFY(a.receiveOn);
        QCOMPARE(a.receiveOn->byVenue.size(), 2);
        const auto wax = a.receiveOn->byVenue.value("waxpeer");
        // The test of wax itself stands first, because value() returns an empty entry for an
        // unknown venue and the two members may be read only once it is known to hold something.
        QVERIFY(wax && wax->maFile && wax->venueKey == true);
        QCOMPARE(wax->free, 88);
        // Both halves are needed. A venue can be listed with no account to receive on, and value()
        // alone would look the same for that venue and for one missing from the answer. The
        // contains() call proves that the key was kept with an empty value.
        QVERIFY(a.receiveOn->byVenue.contains("avan") && !a.receiveOn->byVenue.value("avan"));
        QCOMPARE(a.receiveOn->any->label, QStringLiteral("Долларовый"));
        QVERIFY(!a.receiveOn->any->maFile && !a.receiveOn->any->venueKey);
        QCOMPARE(a.receiveOn->eligible, 2);

        QCOMPARE(a.venueChecks.keys(), QStringList{"waxpeer"});
        QCOMPARE(a.venueChecks.value("waxpeer").still, std::optional<qint64>(35));
        QCOMPARE(a.venueChecks.value("waxpeer").phantomPercent, std::optional(12.5));

        QCOMPARE(a.departed.size(), 1);
        const auto& gone = a.departed[0];
        QCOMPARE(gone.marketHashName, QStringLiteral("AWP | Neo-Noir (Field-Tested)"));
        QCOMPARE(gone.pressedAt, utc("2026-03-05T07:40:00Z"));
        QCOMPARE(gone.costMinorNow, std::optional<qint64>(229000));
        QCOMPARE(gone.percentThen, 15.5);
        QCOMPARE(gone.reason, std::optional(QStringLiteral("price_up")));
        QCOMPARE(gone.venue, std::optional(QStringLiteral("lis-skins")));

        QVERIFY(a.tradeitEtaByName);
        QCOMPARE(a.tradeitEtaByName->size(), 2);
        QCOMPARE(a.tradeitEtaByName->value("AK-47 | Redline (Field-Tested)"), 15);  // the later one wins
        // The fallback of -1 tells a stored 0 from a missing name. With the usual default of 0
        // this line would pass even if the entry had been lost.
        QCOMPARE(a.tradeitEtaByName->value("M4A4 | Desolate Space (Field-Tested)", -1), 0);
        // The batches are kept as a JSON value and compared as such, so spacing in the sent text
        // makes no difference.
        QCOMPARE(a.tradeitBatches, std::optional(Json::parse(R"({"done":3,"total":8})")));
        QVERIFY(a.pumpRecord);
        QCOMPARE(a.pumpRecord->cleared, 14);
        QCOMPARE(a.pumpRecord->placeboHigh, std::optional<qint64>(22));
        // The missing figure shows up again in texts(): the sentence for high confidence quotes
        // 22% for ordinary days, while the part on medium confidence has no such comparison.
        QVERIFY(!a.pumpRecord->placeboMedium);
        // The second recommendation names no currency, and the answer as a whole still shows the
        // one that the first recommendation carries.
        QCOMPARE(a.displayCurrency(), QStringLiteral("RUB"));
    }

    void fullRecommendationIdentityAndPrices() {
        const auto& r = _full.recommendations[0];
        QCOMPARE(r.marketHashName, QStringLiteral("AK-47 | Redline (Field-Tested)"));
        QCOMPARE(r.salesPerWeek, 42.5);
        QCOMPARE(r.salesSampleCount, 180);
        // An optional double is compared exactly, without the tolerance QCOMPARE gives plain
        // doubles. That works here because the value is read and not calculated: the same decimal
        // text yields the same double on both sides.
        QCOMPARE(r.salesWindowDays, std::optional(30.5));
        QCOMPARE(r.salesLast7d, std::optional<qint64>(44));
        QCOMPARE(r.historyAgeHours, std::optional(1.25));
        // The demand differs on purpose of the check from the 42.5 sales a week above. A reader
        // that fell back on sales although demandPerWeek was sent would be caught here; the
        // fallback itself is checked on the second recommendation.
        QCOMPARE(r.demandPerWeek, 38.0);
        QVERIFY(r.risingDemand);
        QCOMPARE(r.holdingDays, std::optional<qint64>(9));
        QCOMPARE(r.holdingChangePercent, std::optional(-2.5));
        QCOMPARE(r.paidMedianMinor, std::optional<qint64>(145000));
        QCOMPARE(r.floorSaleMinor, std::optional<qint64>(139900));
        // A present false is not the same as no answer. QVERIFY(!r.clearsFloorAtUnlock) would test
        // for absence, so the expected value is spelled out as an optional holding false.
        QCOMPARE(r.clearsFloorAtUnlock, std::optional(false));
        QVERIFY(r.valuationCapped);
        QCOMPARE(r.listAgeDays, std::optional<qint64>(3));
        QCOMPARE(r.currency, std::optional(QStringLiteral("RUB")));
        QCOMPARE(r.expectedSaleMinor, std::optional<qint64>(141000));
        QCOMPARE(r.saleTodayMinor, std::optional<qint64>(148500));
        QCOMPARE(r.marketAskMinor, std::optional<qint64>(149000));
        QCOMPARE(r.steamPriceMinor, std::optional<qint64>(182000));
        QCOMPARE(r.buyVenue, QStringLiteral("waxpeer"));
        QCOMPARE(r.buyVenueUrl, std::optional(QStringLiteral("https://waxpeer.com/item/ak-47-redline")));
        QCOMPARE(r.unitCostMinor, std::optional<qint64>(112050));
        QCOMPARE(r.unitPriceUsd, std::optional(12.3));
        QCOMPARE(r.unitOutlayMinor, std::optional<qint64>(113170));
        QCOMPARE(r.buyFeePercent, std::optional(1.0));
        QCOMPARE(r.unitBuyMultiplier, std::optional(1.01));
        QVERIFY(!r.unitSiteShowsRoubles);
        QCOMPARE(r.unitRateSource, std::optional(QStringLiteral("deposit")));
        QCOMPARE(r.unitRateDepositAt, std::optional(utc("2026-03-04T22:30:00Z")));
        QCOMPARE(r.unitRateLabel, std::optional(QStringLiteral("курс пополнения")));
        QCOMPARE(r.rateEdgeText, std::optional(QStringLiteral("курс Waxpeer дешевле BestChange на 2%")));
        QCOMPARE(r.fxText, std::optional(QStringLiteral("половина прибыли — от курса")));
    }

    void fullRecommendationProfitAndPace() {
        const auto& r = _full.recommendations[0];
        QCOMPARE(r.netProfitMinor, std::optional<qint64>(18700));
        QCOMPARE(r.weeklyProfitMinor, std::optional<qint64>(93500));
        // This amount is a plain double while the two above are optional whole numbers. The
        // difference shows at the limits: 1e308 is accepted for weeklyProfitUsd and refused for
        // netProfitMinor.
        QCOMPARE(r.weeklyProfitUsd, 10.2);
        QCOMPARE(r.lisSkinsNetProfitPercent, std::optional(14.6));
        QCOMPARE(r.ourRounds, 6);
        QCOMPARE(r.ourDays, std::optional(11.5));
        // Order and sign have to survive, and whole numbers stand beside fractions in one list.
        // Elements are strict all the same: the key table expects a true or a null among them to
        // refuse the whole answer.
        QCOMPARE(r.ourRecentRoi, (QList<double>{12.5, -3, 8}));
        QCOMPARE(r.ownHistoryCopies, 21);
        // A loss must stay negative; the amount is signed and is not cut off at zero.
        QCOMPARE(r.ownHistoryNetMinor, std::optional<qint64>(-123456));

        QVERIFY(r.velocity);
        const auto& v = *r.velocity;
        QCOMPARE(v.demandWeekly, std::optional(38.5));
        QCOMPARE(v.baselineWeekly, std::optional(30.0));
        QCOMPARE(v.demandMark, std::optional(QStringLiteral("spike")));
        QCOMPARE(v.clearShare, std::optional(0.62));
        QCOMPARE(v.clearShareAtBreakEven, std::optional(0.81));
        QCOMPARE(v.creditedWeekly, std::optional(4.5));
        QCOMPARE(v.queueCopies, 14);
        QCOMPARE(v.ownQueueCopies, std::optional<qint64>(3));
        QCOMPARE(v.sellDays, std::optional<qint64>(7));
        QCOMPARE(v.cashDays, std::optional<qint64>(14));
        QCOMPARE(v.percentPerDay, std::optional(0.456));
        QCOMPARE(v.ownListed, std::optional<qint64>(2));
        QCOMPARE(v.ownBookShare, std::optional(0.07));

        QCOMPARE(r.positionCopies, 3.5);
        QCOMPARE(r.cycleDays, std::optional(12.4));
        QCOMPARE(r.ourWeeklySales, std::optional(4.5));
        QCOMPARE(r.rateBasis, QStringLiteral("own_sales"));
        QCOMPARE(r.ownedCopies, 2);
        // The two flags are independent, and neither may be derived from the other: here the
        // second is set while the first is not.
        QVERIFY(!r.saturated && r.saturatedBySilence);
        QCOMPARE(r.weeksToClearHeld, std::optional(0.8));
        QCOMPARE(r.copiesWorthBuying, 2.5);
        QCOMPARE(r.suggestedCopies, std::optional<qint64>(3));
        QCOMPARE(r.suggestedWhy, std::optional(QStringLiteral("не больше недели продаж бота")));
        QCOMPARE(r.paceCopies, std::optional<qint64>(4));
        QCOMPARE(r.beyondCopies, std::optional<qint64>(6));
        QCOMPARE(r.beyondDays, std::optional<qint64>(19));
        QVERIFY(r.profitableExact);
        QCOMPARE(r.fellowCopies, 9);
        QCOMPARE(r.watchMinPercent, std::optional(8.5));
        QCOMPARE(r.sellersInBook, std::optional<qint64>(31));
        QCOMPARE(r.copiesAtPrice, std::optional<qint64>(5));
        QCOMPARE(r.offersWithinBand, std::optional<qint64>(7));
        QCOMPARE(r.takeVerdict, std::optional(QStringLiteral("take")));
        QCOMPARE(r.takeWhy, (QStringList{"below_bar", "stock"}));
        QCOMPARE(r.takeBarPercent, 6.5);

        QCOMPARE(r.marketOffers, std::optional<qint64>(3));
        QCOMPARE(r.askMinor, std::optional<qint64>(149000));
        // No percentage was given for the ask over the sale price, yet the ceiling flag below is
        // set. The absence of one must not clear the other.
        QVERIFY(!r.askOverSalePercent);
        QVERIFY(r.askOverCeiling);
        // This is a method and not a stored field: it turns ceilingMultiple into whole percents,
        // so a multiple of 1.5 gives 150. recommendationEdges checks how it rounds and what
        // happens when the result does not fit.
        QCOMPARE(r.ceilingPercent(), std::optional<qint64>(123));
        QCOMPARE(r.askReachMinor, std::optional<qint64>(160000));
        QCOMPARE(r.askProfitMinor, std::optional<qint64>(24000));
        QCOMPARE(r.askProfitPercent, std::optional(21.4));
        QCOMPARE(r.priceLevelKind, std::optional(QStringLiteral("elevated")));
        QCOMPARE(r.priceLevelPercent, std::optional(14.2));
    }

    void fullRecommendationOffers() {
        const auto& r = _full.recommendations[0];
        QCOMPARE(r.venues.size(), 2);
        const auto& o = r.venues[0];
        QCOMPARE(o.venue, QStringLiteral("waxpeer"));
        // label() gives the venue key a display form with a capital letter. The freshness line
        // writes the same venue in small letters, so the two wordings are not interchangeable and
        // are checked separately.
        QCOMPARE(o.label(), QStringLiteral("Waxpeer"));
        QCOMPARE(o.costMinor, 112050);
        QCOMPARE(o.priceUsd, std::optional(12.3));
        QVERIFY(!o.siteShowsRoubles);
        QCOMPARE(o.rateSource, std::optional(QStringLiteral("deposit")));
        QCOMPARE(o.rateDepositAt, std::optional(utc("2026-03-04T22:30:00Z")));
        QCOMPARE(o.rateLabel, std::optional(QStringLiteral("курс пополнения")));
        QCOMPARE(o.outlayMinor, std::optional<qint64>(113170));
        QCOMPARE(o.feePercent, std::optional(1.0));
        QCOMPARE(o.buyMultiplier, std::optional(1.01));
        QCOMPARE(o.netProfitMinor, 18700);
        // The profit of 18700 over the outlay of 113170 makes 16.5 percent. Measured against the
        // cost of 112050 it would come to 16.7, so the outlay is the base to use when these
        // fixture figures are changed.
        QCOMPARE(o.percent, 16.5);
        QCOMPARE(o.url, std::optional(QStringLiteral("https://waxpeer.com/item/ak-47-redline")));
        QCOMPARE(o.poolCopies, std::optional<qint64>(4));
        QVERIFY(o.poolCapped);
        // Four copies at an outlay of 113170 each make exactly this sum.
        QCOMPARE(o.poolOutlayMinor, std::optional<qint64>(452680));
        QCOMPARE(o.poolProfitMinor, std::optional<qint64>(70100));
        QCOMPARE(o.ladder, std::optional(PriceLadder{{112050, 2}, {118000, 5}}));
        QVERIFY(o.ladderCapped);
        QCOMPARE(o.ladderUnpriced, std::optional<qint64>(3));
        QVERIFY(o.hold);
        QCOMPARE(o.hold->priceUsd, 11.4);
        QCOMPARE(o.hold->days, std::optional<qint64>(7));
        QCOMPARE(o.hold->daysMax, std::optional<qint64>(8));
        QCOMPARE(o.hold->copies, std::optional<qint64>(2));
        QVERIFY(o.hold->uncertain);
        QCOMPARE(o.hold->costMinor, std::optional<qint64>(103800));
        QCOMPARE(o.hold->outlayMinor, std::optional<qint64>(104840));
        QCOMPARE(o.hold->netProfitMinor, std::optional<qint64>(26000));
        // As for the offer itself, the percentage belongs to the outlay: 26000 over 104840 is
        // 24.8.
        QCOMPARE(o.hold->percent, std::optional(24.8));
        QVERIFY(o.check);
        // This compares the moment alone: 09:15 at three hours ahead of UTC equals 06:15 UTC. The
        // offset would go unnoticed here, which is why it gets the next line to itself.
        QCOMPARE(o.check->at, utc("2026-03-05T06:15:00Z"));
        QCOMPARE(o.check->at.offsetFromUtc(), 3 * 3600);  // kept as sent
        QCOMPARE(o.check->before, 3);
        QCOMPARE(o.check->still, 2);
        QCOMPARE(o.check->now, std::optional<qint64>(2));
        QCOMPARE(o.check->priceBeforeMinor, std::optional<qint64>(112050));
        QCOMPARE(o.check->priceNowMinor, std::optional<qint64>(113500));
        QCOMPARE(o.check->reserved, 1);
        // Two of the three copies were still there at the check, so the offer does not count as
        // gone. The vanished entry further down is the opposite case, where gone() has to hold.
        QVERIFY(!o.goneAtCheck());
        QCOMPARE(o.phantomPercent, std::optional(12.5));
        QCOMPARE(o.dearerPercent, std::optional(1.8));
        // The gap is signed, and a negative one goes together with rateCheaper being set. Dropping
        // the sign would turn a better rate into a worse one.
        QCOMPARE(o.rateGapPercent, std::optional(-2.1));
        QVERIFY(o.rateCheaper);
        QVERIFY(o.record);
        QCOMPARE(o.record->perThousand, -12.5);
        QCOMPARE(o.record->copies, 40);
        QCOMPARE(o.record->venue, QStringLiteral("waxpeer"));
        QCOMPARE(o.record->soldCopies, std::optional<qint64>(31));
        QCOMPARE(o.record->judgedCopies, std::optional<qint64>(36));
        QCOMPARE(o.record->unsoldAfter14Share, std::optional(0.25));
        QCOMPARE(o.record->costOverQuote, std::optional(1.03));
        QCOMPARE(o.record->costOverQuoteWeeks.size(), 1);
        QCOMPARE(o.record->costOverQuoteWeeks[0].week, QStringLiteral("2026-W09"));
        QCOMPARE(o.record->costOverQuoteWeeks[0].costOverQuote, 1.02);
        QCOMPARE(o.record->costOverQuoteWeeks[0].pairs, 5);
        QVERIFY(o.record->shown);
        QVERIFY(o.delivery);
        QCOMPARE(o.delivery->medianMinutes, 90.0);
        QCOMPARE(o.delivery->pairs, 9);
        QCOMPARE(o.delivery->p90Hours, 4.04);
        QCOMPARE(o.delivery->lateShare, 0.05);
        QVERIFY(o.tradeitRead);
        QCOMPARE(o.tradeitRead->read, 40);
        QCOMPARE(o.tradeitRead->perBatch, std::optional<qint64>(20));
        QCOMPARE(o.tradeitRead->priceAgeMin, 3);
        QCOMPARE(o.tradeitRead->priceRiskPercent, 0.4);
        // The total of 100 copies is compared nowhere else in this test, so this sentence also
        // stands in for a check of that field.
        QCOMPARE(o.tradeitRead->text(), std::optional(QStringLiteral("прочитано 40 из 100 копий, остальные ~2 мин")));

        const auto& plain = r.venues[1];
        QCOMPARE(plain.label(), QStringLiteral("Lis-skins"));
        // An offer without the optional parts must leave them empty. Filling them with default
        // objects would make later code believe that a hold, a check or a record had been sent.
        QVERIFY(!plain.ladder && !plain.hold && !plain.check && !plain.record && !plain.delivery && !plain.tradeitRead);

        QCOMPARE(r.vanished.size(), 1);
        QCOMPARE(r.vanished[0].venue, QStringLiteral("tradeit"));
        QCOMPARE(r.vanished[0].check.before, 4);
        QVERIFY(r.vanished[0].check.gone());
        QVERIFY(r.poolTotal);
        QCOMPARE(r.poolTotal->copies, 9);
        QCOMPARE(r.poolTotal->outlayMinor, 1020000);
        QCOMPARE(r.poolTotal->profitMinor, 150000);
        QCOMPARE(r.poolTotal->venues, 2);
        QVERIFY(r.poolTotal->capped);
    }

    void fullRecommendationDealKinds() {
        const auto& r = _full.recommendations[0];
        // The deal kinds are independent optional parts of one recommendation, and the fixture
        // fills them together so that a mix-up between their equally named fields, such as
        // percentNow or targetMinor, shows as a wrong number.
        QVERIFY(r.spike);
        QCOMPARE(r.spike->overMonthPercent, std::optional<qint64>(18));
        QCOMPARE(r.spike->overSteamPercent, std::optional<qint64>(4));
        QCOMPARE(r.spike->thinSales, std::optional<qint64>(3));
        QCOMPARE(r.spike->overBaselinePercent, std::optional<qint64>(22));
        QCOMPARE(r.spike->pullbackSaleMinor, std::optional<qint64>(128000));
        QCOMPARE(r.spike->pullbackProfitMinor, std::optional<qint64>(4100));
        QCOMPARE(r.spike->pullbackPercent, std::optional(3.6));

        // The left side guards the right: high() must not be called on an empty optional.
        QVERIFY(r.pump && r.pump->high());
        QCOMPARE(r.pump->bottomMinor, std::optional<qint64>(139000));
        QCOMPARE(r.pump->targetMinor, 165000);
        QCOMPARE(r.pump->wallCopies, 6);
        QCOMPARE(r.pump->sweepMinor, 870000);
        QCOMPARE(r.pump->nextMinor, std::optional<qint64>(168000));
        QCOMPARE(r.pump->daysToClear, 2.5);
        QCOMPARE(r.pump->salesPerWeek, 40.0);
        QCOMPARE(r.pump->paidSales, 11);
        QCOMPARE(r.pump->monthSales, 160);
        // Of 160 sales in the month 11 were paid ones, which is 6.875 percent and stands here as
        // the whole number 7.
        QCOMPARE(r.pump->paidSharePercent, std::optional<qint64>(7));
        QCOMPARE(r.pump->percentNow, std::optional(1.5));
        QCOMPARE(r.pump->profitAfterMinor, 21000);
        QCOMPARE(r.pump->percentAfter, 18.5);

        QVERIFY(r.cycle);
        QCOMPARE(r.cycle->rises, 3);
        QCOMPARE(r.cycle->peakMinor, 172000);
        QCOMPARE(r.cycle->peakPercent, 16.0);
        QCOMPARE(r.cycle->peakSales, 25);
        QCOMPARE(r.cycle->peakDays, 4);
        QCOMPARE(r.cycle->lastRiseDaysAgo, 40);
        QCOMPARE(r.cycle->periodDays, std::optional<qint64>(45));
        QCOMPARE(r.cycle->historyDays, 180);
        QCOMPARE(r.cycle->percentNow, 2.5);
        QCOMPARE(r.cycle->percentAtPeak, 25.1);
        QCOMPARE(r.cycle->profitAtPeakMinor, 30000);
        QCOMPARE(r.cycle->targetMinor, 168000);
        QCOMPARE(r.cycle->chancePercent, 61);
        QCOMPARE(r.cycle->baseChancePercent, 22);
        QCOMPARE(r.cycle->waitDays, 12.5);

        QVERIFY(r.swap);
        QCOMPARE(r.swap->tradeUsd, 16.2);
        QCOMPARE(r.swap->multiple, std::optional(1.32));
        QCOMPARE(r.swap->breakEvenPercent, 74.5);
        QCOMPARE(r.swap->percentAtFullCredit, std::optional(31.2));
        QCOMPARE(r.swap->percentMeasured, 9.4);
        QCOMPARE(r.swap->profitMeasuredMinor, std::optional<qint64>(10500));
        QCOMPARE(r.swap->takeName, QStringLiteral("M4A1-S | Decimator (Field-Tested)"));
        QCOMPARE(r.swap->takeTradeUsd, 15.9);
        QCOMPARE(r.swap->takeMarketMinor, 158000);
        QCOMPARE(r.swap->takeSalesPerWeek, 27.5);

        QVERIFY(r.flip);
        QCOMPARE(r.flip->copies, 2);
        // The cost covers both copies: twice the bottom price of 149000. The profit of 9900 over
        // that sum gives the 3.3 percent checked below.
        QCOMPARE(r.flip->costMinor, 298000);
        QCOMPARE(r.flip->resaleMinor, 162000);
        QCOMPARE(r.flip->profitMinor, 9900);
        QCOMPARE(r.flip->percent, 3.3);
        QCOMPARE(r.flip->bottomMinor, 149000);
        QCOMPARE(r.flip->daysToSell, 3.5);
        QCOMPARE(r.flip->salesPerWeek, 40.0);
        QCOMPARE(r.flip->paidSales, 9);
        QCOMPARE(r.flip->monthSales, 160);

        // Sending a bare text under "best" yields no kind at all, as the last check in
        // recommendationEdges shows, so the value here has to come from a richer form of that key.
        QCOMPARE(r.bestKind, std::optional(QStringLiteral("sweep")));
        QCOMPARE(r.bestScore, std::optional(22.5));
    }

    void fullRecommendationMarks() {
        const auto& r = _full.recommendations[0];
        // Both directions are asked, because a trend must not count as draining and filling at
        // once.
        QVERIFY(r.supplyFlow && r.supplyFlow->draining() && !r.supplyFlow->filling());
        QCOMPARE(r.supplyFlow->offersThen, 14);  // a strict whole number is cut
        QCOMPARE(r.supplyFlow->offersNow, 3);
        QCOMPARE(r.supplyFlow->days, 2.6);
        QCOMPARE(r.supplyFlow->boughtPerDay, 5.5);
        QCOMPARE(r.supplyFlow->listedPerDay, 1.5);
        // Copies bought per day over copies listed per day: 5.5 over 1.5 is 3.67.
        QCOMPARE(r.supplyFlow->ratio, std::optional(3.67));
        QCOMPARE(r.supplyFlow->daysOfStock, std::optional(0.6));

        QVERIFY(r.family);
        QCOMPARE(r.family->reasons, (QStringList{"siblings", "inversion"}));
        QCOMPARE(r.family->ownPercent, std::optional(-9.5));
        QCOMPARE(r.family->siblingsUp, 2);
        QCOMPARE(r.family->leaderName, std::optional(QStringLiteral("Minimal Wear")));
        QCOMPARE(r.family->leaderPercent, std::optional(12.0));
        QCOMPARE(r.family->inversionName, std::optional(QStringLiteral("Battle-Scarred")));
        QCOMPARE(r.family->inversionPercent, std::optional(4.5));
        QCOMPARE(r.family->chancePercent, 7);  // 7.5 cut, not rounded
        QCOMPARE(r.family->baseChancePercent, 31);

        QVERIFY(r.skinport);
        QCOMPARE(r.skinport->olderAvgMinor, std::optional<qint64>(90000));
        QCOMPARE(r.skinport->olderSales, 14);
        QCOMPARE(r.skinport->median30dMinor, std::optional<qint64>(99000));
        QCOMPARE(r.skinport->volume30d, 37);
        QCOMPARE(r.skinport->ratio, 1.46);
        QVERIFY(r.skinport->over);

        QVERIFY(r.demand && r.demand->burst());
        QCOMPARE(r.demand->text, QStringLiteral("выкуп втрое выше обычного"));
        QCOMPARE(r.fleetCrowd->copies, 12);  // a lenient whole number is rounded
        QCOMPARE(r.fleetCrowd->days, 2.5);
        QCOMPARE(r.unlockWave->copies, 7);
        QCOMPARE(r.unlockWave->days, 1.5);
        QVERIFY(r.orderSupport && r.orderSupport->covers);
        QCOMPARE(r.orderSupport->shortText, QStringLiteral("ордер 1 380 ₽"));
        QCOMPARE(r.gapSource->source, QStringLiteral("venue"));
        QCOMPARE(r.gapSource->costPercent, -8.5);
        QCOMPARE(r.gapSource->days, 2);
        QCOMPARE(r.statTrakPair->pairName, QStringLiteral("StatTrak™ AK-47 | Redline (Field-Tested)"));
        QCOMPARE(r.statTrakPair->ratioUsual, 2.05);
        QCOMPARE(r.statTrakPair->devPercent, -12.4);
        QCOMPARE(r.storePaid->medianMinor, 143501);
        QCOMPARE(r.storePaid->alfaSales, 6);
        QCOMPARE(r.storePaid->days, 14);
        QCOMPARE(r.oddSales->days, 2);
        QCOMPARE(r.oddSales->overPercent, 35.5);
        // Shares are fractions of one and not percentages: 11 of 44 sales give 0.25. Fields with
        // Percent in their name hold points of a hundred, as with the 35.5 just above.
        QCOMPARE(r.alfaWeek->share, 0.25);
        QCOMPARE(r.alfaWeek->sales, 44);
        QCOMPARE(r.alfaWeek->alfaSales, 11);
        QCOMPARE(r.sweepEcho->daysToEcho, 4);
        QCOMPARE(r.cyclePhase->phase, QStringLiteral("low"));
        QCOMPARE(r.cyclePhase->shortText, QStringLiteral("дно цикла"));
        QCOMPARE(r.casePresence->sites, (QStringList{"a", "b"}));
        QCOMPARE(r.casePresence->enteredSites, QStringList{"Hellcase"});
        QVERIFY(r.casePresence->leftSites.isEmpty());
        QVERIFY(!r.casePresence->changeText);
        QCOMPARE(r.pressedAgo->hours, 5);
        QCOMPARE(r.pressedAgo->changePercent, std::optional(-1.5));
        // The float is an optional of its own inside the pick, so its presence has to be checked
        // along with its value.
        QCOMPARE(r.lisPick->bestFloat, std::optional(0.151));
        QCOMPARE(r.lisPick->stickered, 1);
        QCOMPARE(r.lisPick->shortText, QStringLiteral("лучше float"));
        QCOMPARE(r.promiseRange->rows, 1234);
        QCOMPARE(r.promiseRange->per1000, std::optional(-35.2));
        QVERIFY(!r.promiseRange->soldPercent);  // 120 lies outside 0…100
        QCOMPARE(r.promiseMisses->misses, 3);
        QCOMPARE(r.promiseMisses->of, 3);
        QCOMPARE(r.gem->venue, QStringLiteral("avan"));
        QCOMPARE(r.gem->phaseLabel, QStringLiteral("gem"));
        QVERIFY(r.priceWar);
        QVERIFY(r.intent && r.intent->pastFilter());
        QCOMPARE(r.intent->at, utc("2026-03-05T08:00:00Z"));
        QCOMPARE(r.intent->filter, std::optional(QStringLiteral("minProfitPercent")));
        QCOMPARE(r.intent->note, std::optional(QStringLiteral("скрыт фильтром")));
    }

    void secondRecommendationTakesTheDefaults() {
        const auto& r = _full.recommendations[1];
        QVERIFY(!r.currency);
        QCOMPARE(r.buyVenue, QStringLiteral("lis-skins"));
        QCOMPARE(r.rateBasis, QStringLiteral("fleet_share"));
        QCOMPARE(r.takeBarPercent, 5.0);
        QCOMPARE(r.copiesWorthBuying, 0.0);
        QCOMPARE(r.demandPerWeek, 14.0);  // "demandPerWeek" null falls back on the sales
        QVERIFY(r.venues.isEmpty() && r.vanished.isEmpty() && r.takeWhy.isEmpty() && r.ourRecentRoi.isEmpty());
        QVERIFY(!r.spike && !r.pump && !r.cycle && !r.swap && !r.flip && !r.velocity && !r.poolTotal);
        QVERIFY(!r.supplyFlow && !r.family && !r.skinport && !r.demand && !r.gem && !r.intent && !r.priceWar);
        QVERIFY(!r.ceilingPercent());
        QCOMPARE(r.ownHistoryCopies, 0);
    }

    void texts() {
        // A fixed clock keeps the ages in the sentence constant. Against 09:30 the prices of
        // 09:29, 09:25 and 08:30 are one minute, five minutes and one hour old.
        const QDateTime now = utc("2026-03-05T09:30:00Z");
        // The answer also holds a price time for aim-market, but the sentence leaves it out, since
        // neither recommendation buys there. Only the market and the venues used in the list are
        // named.
        QCOMPARE(_full.freshnessText(now),
                 QStringLiteral("Цены обновлены: маркет 1 мин назад · lis-skins 5 мин назад · waxpeer 1 ч назад. "
                                "Список пересчитывается каждую минуту."));
        // The count of 20 is cleared plus held, and 14 of them are cleared. The leading space
        // belongs to the result, so the text can be put straight after another sentence.
        QCOMPARE(_full.pumpRecord->learntText(),
                 QStringLiteral(" По прошлым случаям, по медиане того, что платили покупатели, а не по одному касанию "
                                "дна: при высокой уверенности цена продаж доходила до цели в 64% (в обычные дни тех "
                                "же скинов — в 22%), при средней уверенности цена продаж доходила до цели в 41% "
                                "(оценено 20)."));
    }

    void freshnessLine_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("line");
        const QString tail = QStringLiteral(". Список пересчитывается каждую минуту.");
        // With nothing recommended there is no venue to take from the list, so lis-skins is named
        // by itself. A time that was not sent shows as a dash, and the line keeps its shape.
        QTest::newRow("empty list names lis-skins")
            << R"({"recommendations":[],"candidatesSwept":0,"totalCraftDatasetSize":0})"
            << QStringLiteral("Цены обновлены: маркет — · lis-skins —") + tail;
        // The list gives waxpeer, skinport, lis-skins and aim-market; the line must come out as
        // lis-skins, waxpeer, Aim Market. Order therefore follows a fixed table and not the
        // answer, and skinport, which has no entry there, drops out. The row also covers ages in
        // seconds and in days.
        QTest::newRow("venues in the fixed order, unknown left out")
            << R"({"recommendations":[%1"waxpeer"},%1"skinport"},%1"lis-skins"},%1"aim-market"}],
                  "candidatesSwept":0,"totalCraftDatasetSize":0,
                  "pricesUpdatedAt":{"market":"2026-03-05T09:29:30Z","aimMarket":"2026-03-03T09:30:00Z"}})"
            << QStringLiteral("Цены обновлены: маркет 30 с назад · lis-skins — · waxpeer — · Aim Market 2 дн. назад") + tail;
        // Two rules in one row: a text that is no time counts as no time and leaves a dash, and a
        // valid lisSkins time is not shown because no recommendation buys there.
        QTest::newRow("tradeit no time")
            << R"({"recommendations":[%1"tradeit"}],"candidatesSwept":0,"totalCraftDatasetSize":0,
                  "pricesUpdatedAt":{"tradeit":"soon","lisSkins":"2026-03-05T09:00:00Z"}})"
            << QStringLiteral("Цены обновлены: маркет — · tradeit —") + tail;
        // The venue's time comes from the separate lisSkins key here, as there is no other source
        // for it in this answer. At 09:30 the price of 09:00 is thirty minutes old.
        QTest::newRow("lis-skins falls back on its own key")
            << R"({"recommendations":[%1"lis-skins"}],"candidatesSwept":0,"totalCraftDatasetSize":0,
                  "pricesUpdatedAt":{"lisSkins":"2026-03-05T09:00:00Z"}})"
            << QStringLiteral("Цены обновлены: маркет — · lis-skins 30 мин назад") + tail;
    }
    void freshnessLine() {
        QFETCH(QString, answer);
        QFETCH(QString, line);
        // Cutting the last character removes the closing brace, leaving an open record that ends
        // in "buyVenue":. A row then writes %1"waxpeer"} to complete it with its own venue. This
        // depends on dumpJson ending with the brace, without a trailing newline.
        const QString rec = QString::fromUtf8(dumpJson(bareRec())).chopped(1) + QStringLiteral(",\"buyVenue\":");
        // arg() replaces all occurrences of %1 in one call, so a row can list several
        // recommendations. The row with an empty list has no %1 and comes out unchanged.
        const auto a = BuyRecommendationsResult::fromJson(parseJson(answer.arg(rec).toUtf8()));
        QCOMPARE(a.freshnessText(utc("2026-03-05T09:30:00Z")), line);
    }

    void pumpSentences_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("sentence");
        // Cleared and held add up to the outcomes already judged, 3 + 4 = 7; the pending ones are
        // reported apart and not added in.
        QTest::newRow("learning")
            << R"({"cleared":3,"held":4,"pending":9})"
            << QStringLiteral(" Бот ещё учится: оценено исходов 7, ждут исхода 9 — процент появится после 20.");
        // A chance that is not an object counts as no chance, and placebo figures alone are not
        // enough to leave the learning sentence. The counts that were not sent are shown as 0.
        QTest::newRow("chance not an object")
            << R"({"chance":5,"placebo":{"high":3}})"
            << QStringLiteral(" Бот ещё учится: оценено исходов 0, ждут исхода 0 — процент появится после 20.");
        // One known chance is enough for the long sentence, and the missing high one is replaced
        // by a remark that there is too little data. The judged count is 10 + 12 = 22.
        QTest::newRow("medium only")
            << R"({"cleared":10,"held":12,"chance":{"medium":41}})"
            << QStringLiteral(" По прошлым случаям, по медиане того, что платили покупатели, а не по одному касанию "
                              "дна: по высокой данных мало, при средней уверенности цена продаж доходила до цели в 41% "
                              "(оценено 22).");
        // Both counts are the largest signed 64-bit number, and their sum of 18446744073709551614
        // fits only an unsigned one. Adding them as signed values would overflow, which C++ leaves
        // undefined. The huge count still gives the learning sentence, so it is the missing chance
        // that decides, not the number of outcomes.
        QTest::newRow("sum beyond 64 bits stays exact")
            << R"({"cleared":9223372036854775807,"held":9223372036854775807})"
            << QStringLiteral(" Бот ещё учится: оценено исходов 18446744073709551614, ждут исхода 0 — процент "
                              "появится после 20.");
    }
    void pumpSentences() {
        QFETCH(QString, record);
        QFETCH(QString, sentence);
        QCOMPARE(PumpRecord::fromJson(parseJson(record.toUtf8())).learntText(), sentence);
    }

    void answerKeys_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");  // JSON; empty: the key removed
        QTest::addColumn<bool>("reads");
        // The written form matters for this key: 12.0 is a floating-point number in JSON although
        // its value is whole, and it is refused. The row for matched shows the lenient
        // counterpart, which takes even 12.7.
        QTest::newRow("candidatesSwept 12.0") << "candidatesSwept" << "12.0" << false;
        QTest::newRow("candidatesSwept missing") << "candidatesSwept" << "" << false;
        // This is 2 to the power of 63, one more than a signed 64-bit number can hold. It has to
        // be refused and not wrap round to a negative count.
        QTest::newRow("candidatesSwept above 64 bits") << "candidatesSwept" << "9223372036854775808" << false;
        QTest::newRow("totalCraftDatasetSize text") << "totalCraftDatasetSize" << R"("9")" << false;
        QTest::newRow("recommendations missing") << "recommendations" << "" << false;
        QTest::newRow("recommendations object") << "recommendations" << "{}" << false;
        QTest::newRow("recommendation not an object") << "recommendations" << "[5]" << false;
        QTest::newRow("recommendation null") << "recommendations" << "[null]" << false;
        QTest::newRow("matched 12.7") << "matched" << "12.7" << true;
        QTest::newRow("matched text") << "matched" << R"("12")" << false;
        // Lenient does not mean unlimited: 1e308 is a valid double but far beyond 64 bits, and
        // converting it to a whole number without a range check would be undefined behaviour.
        QTest::newRow("matched 1e308") << "matched" << "1e308" << false;
        QTest::newRow("hiddenSpiked null") << "hiddenSpiked" << "null" << true;
        QTest::newRow("pricesUpdatedAt list") << "pricesUpdatedAt" << "[]" << false;
        // The container is strict and its contents are not. A list in place of the object refuses
        // the answer, as the row above says, while single values that are no times are passed
        // over.
        QTest::newRow("pricesUpdatedAt odd values") << "pricesUpdatedAt" << R"({"market":7,"tradeit":"x"})" << true;
        QTest::newRow("venueTotals element text") << "venueTotals" << R"(["lis"])" << false;
        QTest::newRow("venueTotal without skins")
            << "venueTotals" << R"([{"venue":"lis-skins","copies":1,"outlayMinor":1,"profitMinor":1}])" << false;
        QTest::newRow("grand total without skins")
            << "venueGrandTotal" << R"({"copies":9,"outlayMinor":1000,"profitMinor":-50})" << false;
        // A grand total that is not an object is treated as absent and does no harm. Once it is an
        // object, its fields are checked strictly, so leaving out skins refuses the whole answer.
        QTest::newRow("grand total a number") << "venueGrandTotal" << "5" << true;
        // A null is not the same as a missing key: it does not fall back on the default name, and
        // as it is no text the answer is refused.
        QTest::newRow("grand total venue null")
            << "venueGrandTotal" << R"({"venue":null,"skins":3,"copies":9,"outlayMinor":1000,"profitMinor":-50})" << false;
        QTest::newRow("swapTakes object") << "swapTakes" << "{}" << false;
        QTest::newRow("swapOwned name number") << "swapOwned" << R"([{"marketHashName":5}])" << false;
        QTest::newRow("inventoryRoom text") << "inventoryRoom" << R"("full")" << false;
        QTest::newRow("inventoryRoom element list") << "inventoryRoom" << "[[]]" << false;
        QTest::newRow("inventoryRoom free text") << "inventoryRoom" << R"([{"free":"2"}])" << false;
        QTest::newRow("receiveOn list") << "receiveOn" << "[]" << true;
        QTest::newRow("receiveOn eligible text") << "receiveOn" << R"({"eligible":"2"})" << false;
        QTest::newRow("venueChecks list") << "venueChecks" << "[1]" << true;
        QTest::newRow("venueChecks shown text") << "venueChecks" << R"({"avan":{"shown":"3"}})" << false;
        // Lists differ in strictness. An object in place of this list is tolerated, whereas the
        // same mistake under swapTakes or recommendations refuses the answer, so the readers of
        // these keys cannot simply be merged.
        QTest::newRow("departed object") << "departed" << "{}" << true;
        QTest::newRow("departed pressedAt number")
            << "departed" << R"([{"marketHashName":"a","text":"b","pressedAt":5}])" << false;
        // A wrong type and an unreadable text are told apart: the number in the row above refuses
        // the answer, while text that is no time lets it read.
        QTest::newRow("departed pressedAt not a time")
            << "departed" << R"([{"marketHashName":"a","text":"b","pressedAt":"x"}])" << true;
        // With a valid time the entry is kept, and from then on its costs are checked, so an
        // amount sent as text refuses the answer.
        QTest::newRow("departed kept entry bad cost")
            << "departed" << R"([{"marketHashName":"a","text":"b","pressedAt":"2026-03-05T07:40:00Z","costMinorThen":"1"}])"
            << false;
        QTest::newRow("tradeitReading names text") << "tradeitReading" << R"({"names":"x"})" << true;
        QTest::newRow("tradeitBatches list") << "tradeitBatches" << "[1]" << true;
        QTest::newRow("pumpRecord text") << "pumpRecord" << R"("x")" << true;
        QTest::newRow("pumpRecord cleared text") << "pumpRecord" << R"({"cleared":"3"})" << false;
    }
    void answerKeys() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(bool, reads);
        Json a = answerWith(bareRec());
        // An empty value stands for removing the key, which is a different case from setting it to
        // null; a null is written out as the text null and goes through parseJson like other
        // values.
        if (value.isEmpty()) a.erase(key.toStdString());
        else a[key.toStdString()] = parseJson(value.toUtf8());
        QCOMPARE(answerReads(a), reads);
    }

    void answerEdges() {
        Json a = answerWith(bareRec());
        a["tradeitReading"] = Json::parse(R"({"names":[]})");
        // The room is given only its free places. The 2.5 must round to 3, where rounding halves
        // to the even number would give 2, and the capacity that was not sent must become 1000.
        a["inventoryRoom"] = Json::parse(R"([{"free":2.5}])");
        a["venueGrandTotal"] = Json::parse(R"({"skins":3,"copies":9,"outlayMinor":1000,"profitMinor":-50,"venue":"x"})");
        const auto r = BuyRecommendationsResult::fromJson(a);
        QVERIFY(r.tradeitEtaByName && r.tradeitEtaByName->isEmpty());  // empty, not none
        QCOMPARE(r.inventoryRoom[0].free(), 3);
        QCOMPARE(r.inventoryRoom[0].cap(), 1000);
        QCOMPARE(r.venueGrandTotal->venue, QStringLiteral("x"));  // the server's key wins over the default
        // The bare answer shows the other side: without their keys the optional parts stay empty,
        // the lists and maps have no entries, and the hidden count is 0.
        const auto bare = BuyRecommendationsResult::fromJson(answerWith(bareRec()));
        QVERIFY(!bare.tradeitEtaByName && !bare.receiveOn && !bare.pumpRecord && !bare.venueGrandTotal);
        QVERIFY(!bare.matched && !bare.marketPricesAt && bare.venuePricesAt.isEmpty() && bare.departed.isEmpty());
        QCOMPARE(bare.hiddenSpiked, 0);
    }

    void recommendationKeys_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");  // JSON; empty: the key removed
        QTest::addColumn<bool>("reads");
        QTest::newRow("risingDemand missing") << "risingDemand" << "" << false;
        // A flag has to be a JSON boolean; 1 is not taken for true. Here that refuses the answer,
        // because the flag is required.
        QTest::newRow("risingDemand 1") << "risingDemand" << "1" << false;
        QTest::newRow("marketHashName number") << "marketHashName" << "5" << false;
        QTest::newRow("marketPriceUsd missing") << "marketPriceUsd" << "" << false;
        QTest::newRow("salesSampleCount 60.0") << "salesSampleCount" << "60.0" << false;
        QTest::newRow("salesPerWeek text") << "salesPerWeek" << R"("14")" << false;
        // The same 1 is harmless for an optional flag. The answer reads, and recommendationEdges
        // shows that the flag is then left empty and does not become true.
        QTest::newRow("clearsFloorAtUnlock 1") << "clearsFloorAtUnlock" << "1" << true;
        QTest::newRow("listAge 7") << "listAge" << "7" << true;
        QTest::newRow("listAge days text") << "listAge" << R"({"days":"2"})" << false;
        // These three counts are optional and yet strict when sent: the written form 3.0 is
        // refused, as for the required counts. The row with a plain 3 shows that the key itself is
        // accepted, so the refusals are due to the form.
        QTest::newRow("sellersInBook 3.0") << "sellersInBook" << "3.0" << false;
        QTest::newRow("copiesAtPrice 3.0") << "copiesAtPrice" << "3.0" << false;
        QTest::newRow("offersWithinBand 3.0") << "offersWithinBand" << "3.0" << false;
        QTest::newRow("offersWithinBand 3") << "offersWithinBand" << "3" << true;
        // C++ would turn true into 1 without a word, and the list would gain a false return of one
        // percent. The element has to be refused as no number.
        QTest::newRow("ourRecentRoi bool") << "ourRecentRoi" << "[5, true]" << false;
        QTest::newRow("ourRecentRoi null element") << "ourRecentRoi" << "[5, null]" << false;
        QTest::newRow("takeWhy text") << "takeWhy" << R"("below_bar")" << false;
        // Unlike the list of returns, this one skips what it cannot use. The value must be a list,
        // but elements that are no text are dropped and the rest is kept.
        QTest::newRow("takeWhy mixed") << "takeWhy" << R"(["below_bar", 3, null])" << true;
        QTest::newRow("vanished object") << "vanished" << "{}" << false;
        // None of these elements has a venue given as text, so they are passed over. The row below
        // has one, and from then on its check is read strictly, so "before" sent as text refuses
        // the answer.
        QTest::newRow("vanished odd elements") << "vanished" << R"([5, {"before":1}, {"venue":3}])" << true;
        QTest::newRow("vanished bad check") << "vanished" << R"([{"venue":"tradeit","before":"4"}])" << false;
        QTest::newRow("venues object") << "venues" << "{}" << false;
        // An offer needs venue, costMinor, netProfitMinor and percent. The later rows on offers
        // send these four with good values and spoil one thing more, so that the nested part alone
        // decides the outcome.
        QTest::newRow("venue without percent")
            << "venues" << R"([{"venue":"tradeit","costMinor":1,"netProfitMinor":1}])" << false;
        QTest::newRow("venue costMinor text")
            << "venues" << R"([{"venue":"tradeit","costMinor":"1","netProfitMinor":1,"percent":1}])" << false;
        QTest::newRow("hold without priceUsd")
            << "venues" << R"([{"venue":"tradeit","costMinor":1,"netProfitMinor":1,"percent":1,"hold":{"days":7}}])"
            << false;
        // A hold that is not an object is ignored, whereas the object without a price in the row
        // above is refused. Other nested parts, such as poolTotal, follow the same rule.
        QTest::newRow("hold a number")
            << "venues" << R"([{"venue":"tradeit","costMinor":1,"netProfitMinor":1,"percent":1,"hold":7}])" << true;
        QTest::newRow("tradeitRead read text")
            << "venues" << R"([{"venue":"tradeit","costMinor":1,"netProfitMinor":1,"percent":1,"tradeitRead":{"read":"5","total":9}}])"
            << false;
        QTest::newRow("record venue number")
            << "venues" << R"([{"venue":"tradeit","costMinor":1,"netProfitMinor":1,"percent":1,"record":{"perThousand":1,"copies":2,"venue":5}}])"
            << false;
        // The raw string runs over two source lines; the line break and the indent fall between
        // JSON tokens, where white space has no meaning.
        QTest::newRow("record weeks pairs text")
            << "venues" << R"([{"venue":"tradeit","costMinor":1,"netProfitMinor":1,"percent":1,"record":{"perThousand":1,"copies":2,
                "costOverQuoteWeeks":[{"week":"w","costOverQuote":1,"pairs":"2"}]}}])"
            << false;
        QTest::newRow("poolTotal without venues")
            << "poolTotal" << R"({"copies":9,"outlayMinor":1,"profitMinor":1})" << false;
        QTest::newRow("poolTotal a list") << "poolTotal" << "[1]" << true;
        QTest::newRow("swap takeName number") << "swap" << R"({"takeName":7})" << false;
        QTest::newRow("pump confidence number") << "pump" << R"({"confidence":1})" << false;
        QTest::newRow("velocity sellDays text") << "velocity" << R"({"sellDays":"6"})" << false;
        QTest::newRow("spike a flag") << "spike" << "true" << true;
        QTest::newRow("gem venue number") << "gem" << R"({"text":"гем","costMinor":1,"venue":5})" << false;
        // The order of reading shows here. The cost is looked for before the venue, and without it
        // the gem is given up without an error, so the number under venue goes unnoticed. With a
        // cost, as in the row above, the same number refuses the answer.
        QTest::newRow("gem without cost, venue not looked at") << "gem" << R"({"text":"гем","venue":5})" << true;
        QTest::newRow("demand group number") << "demand" << R"({"regime":"burst","text":"t","group":1})" << false;
        QTest::newRow("supplyFlow a list") << "supplyFlow" << "[1]" << true;
        QTest::newRow("supplyFlow trend number") << "supplyFlow" << R"({"trend":1})" << false;
        QTest::newRow("family reasons number") << "family" << R"({"reasons":[1]})" << false;
        QTest::newRow("family reason number") << "family" << R"({"reason":1})" << false;
        QTest::newRow("skinport ratio text") << "skinport" << R"({"ratio":"1"})" << false;
        // The time is valid here, so reading goes on to kept and meets a number. Were the time
        // unusable, the intent would be dropped as a whole, as recommendationEdges checks.
        QTest::newRow("intent kept number") << "intent" << R"({"at":"2026-03-05T08:00:00Z","kept":1})" << false;
        QTest::newRow("alreadyTracked text") << "alreadyTracked" << R"("no")" << false;
        QTest::newRow("nextPriceMinor text") << "nextPriceMinor" << R"("1")" << false;
        QTest::newRow("unitRateDepositAt number") << "unitRateDepositAt" << "5" << true;
        // This is the largest unsigned 64-bit number. A plain cast to the signed type would turn
        // it into -1, a believable small loss, so it has to be refused.
        QTest::newRow("netProfitMinor above 64 bits") << "netProfitMinor" << "18446744073709551615" << false;
        QTest::newRow("netProfitMinor 1e308") << "netProfitMinor" << "1e308" << false;
        // The field is a double, and 1e308 is still within its range; the 64-bit limit applies to
        // whole numbers alone.
        QTest::newRow("weeklyProfitUsd 1e308") << "weeklyProfitUsd" << "1e308" << true;
    }
    void recommendationKeys() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(bool, reads);
        Json rec = bareRec();
        if (value.isEmpty()) rec.erase(key.toStdString());
        else rec[key.toStdString()] = parseJson(value.toUtf8());
        // The altered record goes through the whole answer, so the row also proves that an error
        // deep in one recommendation is passed up and does not merely drop that recommendation.
        QCOMPARE(answerReads(answerWith(rec)), reads);
    }

    void recommendationEdges() {
        // Lays the given keys over the bare record, replacing those it already has, and reads the
        // recommendation directly without an answer around it. The key tables say whether
        // something reads; this helper lets a test see what came out.
        auto read = [](const char* extra) {
            Json rec = bareRec();
            const Json more = Json::parse(extra);
            for (auto it = more.begin(); it != more.end(); ++it) rec[it.key()] = it.value();
            return BuyRecommendation::fromJson(rec);
        };
        // Halves round up here: 2.5 days become 3. The strict whole numbers of the supply and
        // family marks are cut instead, so 7.5 becomes 7 there.
        QCOMPARE(read(R"({"listAge":{"days":2.5}})").listAgeDays, std::optional<qint64>(3));
        QVERIFY(!read(R"({"listAge":7})").listAgeDays);
        QVERIFY(!read(R"({"clearsFloorAtUnlock":1})").clearsFloorAtUnlock);
        QCOMPARE(read(R"({"ceilingMultiple":1.5})").ceilingPercent(), std::optional<qint64>(150));
        // As a double 1.005 is slightly less than written, so multiplied by 100 it comes to just
        // under 100.5 and rounds to 100. Someone working in decimals would expect 101; the value
        // here records what binary arithmetic gives.
        QCOMPARE(read(R"({"ceilingMultiple":1.005})").ceilingPercent(), std::optional<qint64>(100));
        // The multiple itself is a valid double and reads well, but a hundred times 1e300 does not
        // fit a whole number. The method answers with no value and does not throw.
        QVERIFY(!read(R"({"ceilingMultiple":1e300})").ceilingPercent());
        QCOMPARE(read(R"({"takeWhy":["below_bar",3,null]})").takeWhy, QStringList{"below_bar"});
        // Three elements go in and one comes out: the number and the object without a venue are
        // skipped, and the position in the result no longer matches that in the answer.
        const auto vanished = read(R"({"vanished":[{"venue":"tradeit","before":4,"still":0},5,{"before":1}]})").vanished;
        QCOMPARE(vanished.size(), 1);
        QCOMPARE(vanished[0].check.before, 4);
        // An intent depends on its time. Text that is no time, a number in its place and an intent
        // that is no object end alike, with no intent and no error.
        QVERIFY(!read(R"({"intent":{"at":"вчера","kept":"filtered"}})").intent);
        QVERIFY(!read(R"({"intent":{"at":5}})").intent);
        QVERIFY(!read(R"({"intent":"x"})").intent);
        // The counterpart of the full answer's intent, which went past a filter: with "kept" the
        // intent is there but pastFilter() must be false. Its presence is tested first so that the
        // method is not called on an empty optional.
        const auto intent = read(R"({"intent":{"at":"2026-03-05T08:00:00Z","kept":"kept"}})").intent;
        QVERIFY(intent && !intent->pastFilter());
        // A deal kind or a mark that is not an object is simply absent.
        const auto odd = read(R"({"velocity":[],"cycle":"x","family":3,"best":"sweep","rateEdge":"x","demand":"burst"})");
        QVERIFY(!odd.velocity && !odd.cycle && !odd.family && !odd.bestKind && !odd.rateEdgeText && !odd.demand);
    }
};

QUANDREL_TEST(BuyRecommendationsTest);
#include "tst_buy_recommendations.moc"
