// What a plan tells about Tradeit: the batch rule, the notes under a pick, the skins whose unread
// copies may be cheaper and the line once Tradeit was read.
#include <QtTest>

#include "shell/answers/plans/tradeit_notes.h"
#include "test_registry.h"
#include "utils/json.h"
#include "venue_fixture.h"

using namespace quandrel;
using namespace quandrel::test::venues;

namespace {

using MaybeText = std::optional<QString>;

// A buy without a reading keeps tradeitRead unset, which the notes treat differently from a
// reading with zero values.
DealBuy tradeitBuy(qint64 costMinor, std::optional<TradeitRead> read = std::nullopt) {
    DealBuy b = buyOn(QStringLiteral("tradeit"), QStringLiteral("Tradeit"), costMinor);
    b.tradeitRead = read;
    return b;
}

// perBatch left unset means the reading knows no batch size of its own, so the general rule
// applies. The default risk of 0 gives no price note.
TradeitRead readingOf(qint64 read, qint64 total, std::optional<qint64> perBatch = std::nullopt, double risk = 0,
                      qint64 ageMin = 0) {
    TradeitRead r;
    r.read = read;
    r.total = total;
    r.perBatch = perBatch;
    r.priceRiskPercent = risk;
    r.priceAgeMin = ageMin;
    return r;
}

// A pick of n Tradeit copies (buy 1) after one Avan copy (buy 0).
BudgetPick tradeitPick(qint64 n, std::optional<TradeitRead> read = std::nullopt,
                       const QString& name = QStringLiteral("AK-47 | Redline (Field-Tested)")) {
    // Each pair is the index of a buy and a price in hundredths of a ruble, so the indices must
    // match the order of the buys below: 0 is Avan at 900 ₽, 1 is Tradeit at 1,000 ₽. With n at 0
    // the Tradeit buy is still there, but no copy uses it.
    QList<std::pair<int, qint64>> copies{{0, 90'000}};
    for (qint64 i = 0; i < n; ++i) copies.append({1, 100'000});
    return pickOf({buyOn(QStringLiteral("avan"), QStringLiteral("Avan"), 90'000), tradeitBuy(100'000, read)}, copies, name);
}

}  // namespace

class TstTradeitNotes final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void batchRule_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<std::optional<TradeitBatches>>("rule");
        QTest::newRow("no copies per skin") << R"({"perSkin": 0, "cooldownMinutes": 10})" << std::optional<TradeitBatches>();
        // A missing pause makes the whole rule unusable, whereas a pause given as 0 in the next
        // row is a valid value and is kept.
        QTest::newRow("no pause") << R"({"perSkin": 3})" << std::optional<TradeitBatches>();
        QTest::newRow("zero pause") << R"({"perSkin": 3, "cooldownMinutes": 0})" << std::optional<TradeitBatches>({3, 0});
        // Fractions are cut, not rounded: 4.7 gives 4 copies and 15.2 gives 15 minutes.
        QTest::newRow("fractions cut") << R"({"perSkin": 4.7, "cooldownMinutes": 15.2})"
                                       << std::optional<TradeitBatches>({4, 15});
        // JSON of the wrong kind gives no rule instead of an exception.
        QTest::newRow("not a map") << R"([5, 10])" << std::optional<TradeitBatches>();
    }
    void batchRule() {
        QFETCH(QString, json);
        QFETCH(std::optional<TradeitBatches>, rule);
        QCOMPARE(TradeitBatches::from(Json::parse(json.toStdString())), rule);
    }

    void copiesCountOnlyTradeitBuys() {
        BudgetPick p = tradeitPick(3);
        // The pick has two buys, so index 9 points at none of them. Such a copy has to be skipped
        // before its venue is looked up, and the count stays at 3.
        p.planned.append(PlanCopy{9, 100'000, 100'000});  // past the buys
        QCOMPARE(tradeitCopiesOf(p), 3);
        const BudgetPlan plan = planOf({p, tradeitPick(2, std::nullopt, QStringLiteral("AWP | Asiimov (Field-Tested)"))});
        QCOMPARE(tradeitCopiesIn(plan, {QStringLiteral("AWP | Asiimov (Field-Tested)")}), 2);
        // Naming both skins adds 3 and 2 copies; the Avan copy in each pick is left out of the
        // sum.
        QCOMPARE(tradeitCopiesIn(plan, {QStringLiteral("AK-47 | Redline (Field-Tested)"), QStringLiteral("AWP | Asiimov (Field-Tested)")}),
                 5);
        // An empty list of names means no skins, not all of them.
        QCOMPARE(tradeitCopiesIn(plan, {}), 0);
    }

    void batchesNote_data() {
        QTest::addColumn<qint64>("copies");
        QTest::addColumn<qint64>("per");
        QTest::addColumn<qint64>("cooldown");
        QTest::addColumn<MaybeText>("note");
        const QString tail = QStringLiteral(" (или сразу с другого аккаунта) — один скин сайт продаёт партиями.");
        QTest::newRow("one batch") << qint64(5) << qint64(5) << qint64(10) << MaybeText();
        QTest::newRow("two batches")
            << qint64(6) << qint64(5) << qint64(10) << MaybeText(QStringLiteral("Tradeit: 5 шт. сейчас, ещё 1 через 10 мин") + tail);
        // 12 copies in batches of 5 split into 5, 5 and 2. The waits count from now and not from
        // the batch before, hence 10 and then 20 minutes.
        QTest::newRow("three batches")
            << qint64(12) << qint64(5) << qint64(10)
            << MaybeText(QStringLiteral("Tradeit: 5 шт. сейчас, ещё 5 через 10 мин, ещё 2 через 20 мин") + tail);
        // A pause of 0 still splits 7 copies into 3, 3 and 1 and prints both waits as 0 minutes.
        QTest::newRow("no pause")
            << qint64(7) << qint64(3) << qint64(0)
            << MaybeText(QStringLiteral("Tradeit: 3 шт. сейчас, ещё 3 через 0 мин, ещё 1 через 0 мин") + tail);
        // A batch size of 0 could never use up the copies, so it has to be turned away before any
        // splitting.
        QTest::newRow("no copies per batch") << qint64(7) << qint64(0) << qint64(10) << MaybeText();
    }
    void batchesNote() {
        QFETCH(qint64, copies);
        QFETCH(qint64, per);
        QFETCH(qint64, cooldown);
        QFETCH(MaybeText, note);
        // The pick also holds an Avan copy, so the "one batch" row has 6 copies in all. It gives
        // no note only because just the 5 Tradeit copies are counted.
        QCOMPARE(tradeitBatchesNote(tradeitPick(copies), per, cooldown), note);
    }

    void roundsNoteTakesTheReadingsBatch() {
        const TradeitBatches rule{5, 10};
        // The reading's batch of 2 goes before the rule's 5, so 3 copies split into 2 and 1, while
        // the 10 minute pause still comes from the rule.
        QCOMPARE(tradeitRoundsNote(tradeitPick(3, readingOf(3, 3, 2)), rule),
                 MaybeText(QStringLiteral("Tradeit: 2 шт. сейчас, ещё 1 через 10 мин (или сразу с другого аккаунта) — один "
                                          "скин сайт продаёт партиями.")));
        // Without a reading the rule's 5 applies, and 3 copies fit into one batch.
        QCOMPARE(tradeitRoundsNote(tradeitPick(3), rule), MaybeText());
        QCOMPARE(tradeitRoundsNote(tradeitPick(0), rule), MaybeText());
    }

    void priceNote_data() {
        QTest::addColumn<double>("risk");
        QTest::addColumn<MaybeText>("note");
        QTest::newRow("no risk") << 0.0 << MaybeText();
        QTest::newRow("not a number") << std::nan("") << MaybeText();
        // The cap is the top price plus the risk: 120,000 × 1.005 is 120,600, shown as 1 206 ₽. At
        // 3 percent it is 123,600, or 1 236 ₽. The escapes are the no-break spaces between
        // thousands and before the ruble sign, so an ordinary space in their place would fail the
        // comparison.
        QTest::newRow("half a percent")
            << 0.5
            << MaybeText(QStringLiteral("Tradeit: цена прочитана 7 мин назад и уточнится на сайте; план считает до ~1\u202f206\u00a0₽ за "
                                        "копию (+0,50%)."));
        QTest::newRow("three percent")
            << 3.0
            << MaybeText(QStringLiteral("Tradeit: цена прочитана 7 мин назад и уточнится на сайте; план считает до ~1\u202f236\u00a0₽ за "
                                        "копию (+3,0%)."));
    }
    void priceNote() {
        QFETCH(double, risk);
        QFETCH(MaybeText, note);
        const DealBuy t = tradeitBuy(100'000, readingOf(5, 5, std::nullopt, risk, 7));
        // the top price of the Tradeit copies sets the cap
        const BudgetPick p = pickOf({t}, {{0, 100'000}, {0, 120'000}});
        QCOMPARE(tradeitPriceNote(p), note);
    }

    void priceNoteNeedsTradeitCopies() {
        // The reading carries a 3 percent risk, but none of the pick's copies come from Tradeit,
        // so there is no price to warn about.
        BudgetPick p = tradeitPick(0, readingOf(1, 1, std::nullopt, 3.0));
        QCOMPARE(tradeitPriceNote(p), MaybeText());
        // The reverse case: there is a Tradeit copy, but without a reading neither the risk nor
        // the age of the price is known.
        const BudgetPick noReading = pickOf({tradeitBuy(100'000)}, {{0, 100'000}});
        QCOMPARE(tradeitPriceNote(noReading), MaybeText());
    }

    void paceNote_data() {
        QTest::addColumn<qint64>("tradeit");
        QTest::addColumn<std::optional<qint64>>("suggested");
        QTest::addColumn<std::optional<TradeitRead>>("read");
        QTest::addColumn<std::optional<qint64>>("tierCopies");
        QTest::addColumn<MaybeText>("note");
        // the pick holds one Avan copy and the Tradeit copies
        QTest::newRow("read in full")
            << qint64(3) << std::optional<qint64>(4) << std::optional<TradeitRead>(readingOf(8, 8)) << std::optional<qint64>(2)
            << MaybeText(QStringLiteral("Tradeit: 3 из 8 — рынок продаст ~4 за 10 дней, столько и советует список."));
        // Just 2 of 8 are read, so the total is not used and the 6 lots at the tier stand in for
        // it. In the row before, a full reading of 8 goes ahead of a tier count of 2.
        QTest::newRow("still reading: lots at the tier")
            << qint64(3) << std::optional<qint64>(4) << std::optional<TradeitRead>(readingOf(2, 8)) << std::optional<qint64>(6)
            << MaybeText(QStringLiteral("Tradeit: 3 из 6 — рынок продаст ~4 за 10 дней, столько и советует список."));
        // The pick holds 3 Tradeit copies and one from Avan. Those 4 fall short of the 5
        // suggested, so the suggestion is not what held the number down.
        QTest::newRow("fewer copies than suggested")
            << qint64(3) << std::optional<qint64>(5) << std::optional<TradeitRead>(readingOf(8, 8)) << std::optional<qint64>()
            << MaybeText();
        // All 3 copies at the tier are taken, so there are no copies left whose absence needs
        // explaining.
        QTest::newRow("took all there is")
            << qint64(3) << std::optional<qint64>(4) << std::optional<TradeitRead>() << std::optional<qint64>(3) << MaybeText();
        QTest::newRow("no suggestion")
            << qint64(3) << std::optional<qint64>() << std::optional<TradeitRead>(readingOf(8, 8)) << std::optional<qint64>()
            << MaybeText();
    }
    void paceNote() {
        QFETCH(qint64, tradeit);
        QFETCH(std::optional<qint64>, suggested);
        QFETCH(std::optional<TradeitRead>, read);
        QFETCH(std::optional<qint64>, tierCopies);
        QFETCH(MaybeText, note);
        BudgetPick p = tradeitPick(tradeit, read);
        p.row.suggestedCopies = suggested;
        // Index 1 is the Tradeit buy in the picks tradeitPick makes; the tier count has to go
        // there and not on the Avan buy.
        p.buys[1].tierCopies = tierCopies;
        QCOMPARE(tradeitPaceNote(p), note);
    }

    void unreadCheaper() {
        // Tradeit with unread copies, within its limit and tier; another venue's copy costs more
        DealBuy t = tradeitBuy(100'000);
        // This buy is the base for the copies below, each of which changes one condition. Its tier
        // of 1,050 ₽ lies under the 1,200 ₽ paid at Avan, so its unread copies could lower the
        // price.
        t.ladderUnpriced = 4;
        t.tierMinor = 105'000;
        const DealBuy dear = buyOn(QStringLiteral("avan"), QStringLiteral("Avan"), 120'000);
        const BudgetPick cheaperThere = pickOf({dear, t}, {{0, 120'000}}, QStringLiteral("A"));
        // The copy here costs 800 ₽, less than anything Tradeit offers, so B must not be listed.
        const BudgetPick cheaperHere = pickOf({buyOn(QStringLiteral("avan"), QStringLiteral("Avan"), 80'000), t},
                                              {{0, 80'000}}, QStringLiteral("B"));
        // C repeats B's prices, yet it is listed: once all known copies are taken, unread ones
        // matter whatever the price.
        BudgetPick allTaken = cheaperHere;
        allTaken.row.marketHashName = QStringLiteral("C");
        allTaken.allKnownTaken = true;
        DealBuy read = t;
        read.ladderUnpriced = 0;
        const BudgetPick allRead = pickOf({dear, read}, {{0, 120'000}}, QStringLiteral("D"));
        DealBuy noTier = t;
        noTier.tierMinor.reset();
        const BudgetPick withoutTier = pickOf({dear, noTier}, {{0, 120'000}}, QStringLiteral("E"));
        DealBuy over = t;
        // A limit of 900 ₽ is below both the buy's cost and its tier, so F is left out although
        // its unread copies are cheaper than Avan's.
        over.limitMinor = 90'000;
        const BudgetPick overLimit = pickOf({dear, over}, {{0, 120'000}}, QStringLiteral("F"));
        const BudgetPick noTradeit = pickOf({dear}, {{0, 120'000}}, QStringLiteral("G"));
        QCOMPARE(tradeitUnreadCheaper(planOf({cheaperThere, cheaperHere, allTaken, allRead, withoutTier, overLimit, noTradeit})),
                 (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
    }

    void readLine_data() {
        QTest::addColumn<qint64>("before");
        QTest::addColumn<QList<qint64>>("afterPrices");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<QString>("line");
        // The number of Tradeit copies decides here: 2 before and 2 after keep the plan as it was,
        // although their prices went from 990 ₽ to 900 and 950.
        QTest::newRow("same count, new prices")
            << qint64(2) << QList<qint64>{90'000, 95'000} << true
            << QStringLiteral("Tradeit дочитан: дешевле, чем в плане, копий там нет — план прежний.");
        QTest::newRow("one new price")
            << qint64(1) << QList<qint64>{90'000, 90'000, 90'000} << true
            << QStringLiteral("Tradeit дочитан: 3 шт. по 900\u00a0₽ — план пересчитан.");
        // The line quotes the lowest price and not the first, so 90,050 gives "от 900,50". An
        // unfinished reading adds "частично".
        QTest::newRow("several prices, partly read")
            << qint64(0) << QList<qint64>{95'000, 90'050} << false
            << QStringLiteral("Tradeit дочитан частично: 2 шт. от 900,50\u00a0₽ — план пересчитан.");
    }
    void readLine() {
        QFETCH(qint64, before);
        QFETCH(QList<qint64>, afterPrices);
        QFETCH(bool, complete);
        QFETCH(QString, line);
        const QList<DealBuy> buys{buyOn(QStringLiteral("avan"), QStringLiteral("Avan"), 90'000), tradeitBuy(90'000)};
        QList<std::pair<int, qint64>> was{{0, 99'000}};
        for (qint64 i = 0; i < before; ++i) was.append({1, 99'000});
        // At 700 ₽ the Avan copy is cheaper than the Tradeit copies in the table, so counting it
        // would show up at once as a wrong lowest price.
        QList<std::pair<int, qint64>> now{{0, 70'000}};  // the Avan copy's price is not counted
        for (const qint64 p : afterPrices) now.append({1, p});
        const QStringList names{QStringLiteral("AK-47 | Redline (Field-Tested)")};
        QCOMPARE(tradeitReadLine(planOf({pickOf(buys, was)}), planOf({pickOf(buys, now)}), names, complete), line);
    }
};

QUANDREL_TEST(TstTradeitNotes);
#include "tst_tradeit_notes.moc"
