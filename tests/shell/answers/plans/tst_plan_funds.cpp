// The money around a plan: per-venue needs, balances already on the venues, why the budget was not
// spent in full, and whether free money and the money leaving hold cover the plan.
#include <QtTest>

#include "shell/answers/plans/plan_capital.h"
#include "test_registry.h"
#include "venue_fixture.h"

using namespace quandrel;
using namespace quandrel::test::venues;

namespace {

using MaybeText = std::optional<QString>;
using CapitalDays = QList<SettlementDay>;

// A fixed moment, because the expected texts hold dates counted from it. It is 09:30 on purpose to
// the settlement days' midnight: money dated 10.05 lies before this time of day and still counts
// as today's.
const QDateTime kNow(QDate(2026, 5, 10), QTime(9, 30), QTimeZone::utc());

// Puts the money at midnight UTC so many days from kNow; a negative number gives a day already
// past.
SettlementDay dayIn(int daysFromNow, qint64 amountMinor) {
    SettlementDay d;
    d.date = QDateTime(kNow.date().addDays(daysFromNow), QTime(0, 0), QTimeZone::utc());
    d.amountMinor = amountMinor;
    d.count = 1;
    return d;
}

// These dollar balances are in thousandths of a dollar, not cents: 10'000 is 10 dollars. An empty
// optional stands for a balance that is not known, which is different from zero.
MarketAccount ownerWith(std::optional<qint64> lisUsdMinor, std::optional<qint64> waxUsdMinor = std::nullopt) {
    MarketAccount a;
    a.id = QStringLiteral("a1");
    a.label = QStringLiteral("main");
    a.lisSkinsBalanceUsdMinor = lisUsdMinor;
    a.lisSkinsKeyRef = QStringLiteral("key-1");
    a.waxpeerBalanceUsdMinor = waxUsdMinor;
    return a;
}

// A rouble pick on Lis-skins whose row shows Lis-skins offers at the given roubles per dollar.
BudgetPick lisPickAtRates(const QList<double>& rates) {
    // Each offer costs 10 dollars, and its rouble price is chosen to give the wanted rate: 95
    // becomes 95'000 kopecks, or 950 ₽, and 950 / 10 is 95. An empty list leaves a pick with no
    // offers to take a rate from.
    BudgetPick p = pickOf({buyOn(QStringLiteral("lis-skins"), QStringLiteral("lis-skins"), 100'000)}, {{0, 100'000}});
    for (const double rate : rates) p.row.venues << offerOn(QStringLiteral("lis-skins"), qint64(rate * 1000), 10.0);
    return p;
}

// Four pairs of a sum and a number of skins, in the order pace, dearer, share, held. All eight
// arguments have one type, so a swapped pair compiles and shows only in the text.
LeftBreakdown breakdownOf(qint64 pace, qint64 paceSkins, qint64 dearer, qint64 dearerSkins, qint64 share,
                          qint64 shareSkins, qint64 held, qint64 heldSkins) {
    LeftBreakdown b;
    b.beyondPaceMinor = pace;
    b.beyondPaceSkins = paceSkins;
    b.dearerMinor = dearer;
    b.dearerSkins = dearerSkins;
    b.overShareMinor = share;
    b.overShareSkins = shareSkins;
    b.heldMinor = held;
    b.heldSkins = heldSkins;
    return b;
}

}  // namespace


// Needs no server and no setup: the tests hand built plans, accounts and days to the functions and
// compare the result, and for the sentences the whole text, down to the narrow spaces between
// digit groups. Rewording a line therefore means changing the expected strings here.
class TstPlanFunds final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void perVenueFundsSumsAndOrders() {
        // The last argument of the first buy, 1.1, makes the money needed on the venue larger than
        // the price: a copy for 1'000 needs 1'100 there. A buy without it needs just its price.
        const QList<DealBuy> buys{buyOn(QStringLiteral("tradeit"), QStringLiteral("Tradeit"), 1'000, 1.1),
                                  buyOn(QStringLiteral("avan"), QStringLiteral("Avan"), 1'000)};
        // a copy pointing past the buys is left out
        const BudgetPick first = pickOf(buys, {{1, 1'000}, {0, 1'000}, {7, 50'000}, {-1, 50'000}});
        const BudgetPick second = pickOf({buyOn(QStringLiteral("waxpeer"), QStringLiteral("Waxpeer"), 3'000)}, {{0, 3'000}},
                                         QStringLiteral("AWP | Asiimov (Field-Tested)"));
        const QList<VenueFunds> funds = perVenueFunds(planOf({first, second}));
        QCOMPARE(funds.size(), 3);
        // Venues come by the money needed, largest first: 3'000, 1'100, 1'000. Avan is the first
        // copy in the plan and still ends last. The two stray copies of 50'000 would have topped
        // the list had they been counted.
        QCOMPARE(funds[0], (VenueFunds{QStringLiteral("waxpeer"), QStringLiteral("Waxpeer"), 3'000, 3'000}));
        QCOMPARE(funds[1], (VenueFunds{QStringLiteral("tradeit"), QStringLiteral("Tradeit"), 1'100, 1'000}));
        QCOMPARE(funds[2], (VenueFunds{QStringLiteral("avan"), QStringLiteral("Avan"), 1'000, 1'000}));
    }

    void perVenueFundsEqualSumsKeepFirstAppearance() {
        const QList<DealBuy> buys{buyOn(QStringLiteral("avan"), QStringLiteral("Avan"), 500),
                                  buyOn(QStringLiteral("tradeit"), QStringLiteral("Tradeit"), 500)};
        // With equal sums the order must not depend on the sort, so the venue whose copy comes
        // first in the plan stays first.
        const QList<VenueFunds> funds = perVenueFunds(planOf({pickOf(buys, {{0, 500}, {1, 500}})}));
        QCOMPARE(funds.size(), 2);
        QCOMPARE(funds[0].id, QStringLiteral("avan"));
        QCOMPARE(funds[1].id, QStringLiteral("tradeit"));
        // A plan without picks needs no money anywhere and gives an empty list.
        QVERIFY(perVenueFunds(planOf({})).isEmpty());
    }

    void planVenueRate_data() {
        QTest::addColumn<QList<double>>("rates");
        QTest::addColumn<std::optional<double>>("rate");
        // The rates are given unsorted: 95, 90, 92 sort to 90, 92, 95 and the middle is 92. With
        // two there is no middle, and the higher one is taken.
        QTest::newRow("three: the middle") << QList<double>{95, 90, 92} << std::optional<double>(92);
        QTest::newRow("two: the upper middle") << QList<double>{92, 90} << std::optional<double>(92);
        QTest::newRow("none") << QList<double>{} << std::optional<double>();
    }
    void planVenueRate() {
        QFETCH(QList<double>, rates);
        QFETCH(std::optional<double>, rate);
        // The test method has the name of the function it tests and hides it inside the class, so
        // the call must name the namespace.
        const auto got = quandrel::planVenueRate(planOf({lisPickAtRates(rates)}), QStringLiteral("lis-skins"));
        // Presence is compared first, because the value may be read only when there is one.
        QCOMPARE(got.has_value(), rate.has_value());
        if (rate) QVERIFY(qFuzzyCompare(*got, *rate));
    }

    void planVenueRateSkipsOffersWithoutDollars() {
        BudgetPick p = lisPickAtRates({90});
        // None of the added offers may count: no dollars, no roubles, no dollar price at all, or
        // another venue. The Tradeit offer would give 100 ₽ per dollar, and with two rates the
        // higher wins, so counting it would turn the 90 into 100.
        p.row.venues << offerOn(QStringLiteral("lis-skins"), 50'000, 0.0) << offerOn(QStringLiteral("lis-skins"), 0, 5.0)
                     << offerOn(QStringLiteral("lis-skins"), 50'000) << offerOn(QStringLiteral("tradeit"), 10'000, 1.0);
        QCOMPARE(quandrel::planVenueRate(planOf({p}), QStringLiteral("lis-skins")), std::optional<double>(90));
    }

    void fundsOnVenuesConverts() {
        const QList<MarketAccount> accounts{ownerWith(10'000, 20'000)};  // 10 and 20 dollars
        BudgetPick lis = lisPickAtRates({90, 92, 95});
        BudgetPick wax = pickOf({buyOn(QStringLiteral("waxpeer"), QStringLiteral("Waxpeer"), 1'000)}, {{0, 1'000}});
        const BudgetPlan plan = planOf({lis, wax});
        // Lis-skins from the plan's own offers; Waxpeer from the server's rate
        const QMap<QString, qint64> withRate = fundsOnVenues(plan, accounts, {{QStringLiteral("waxpeer"), 80.5}});
        // 10 dollars at 92, the middle of the pick's three rates, are 920 ₽, or 92'000 kopecks.
        QCOMPARE(withRate.value(QStringLiteral("lis-skins")), 92'000);
        // The Waxpeer pick shows no offers with a dollar price, so the passed rate is used: 20
        // dollars at 80.5 are 1 610 ₽, or 161'000 kopecks.
        QCOMPARE(withRate.value(QStringLiteral("waxpeer")), 161'000);
        // no rate for Waxpeer: its balance is not seen
        const QMap<QString, qint64> without = fundsOnVenues(plan, accounts, {});
        // The venue is missing from the map rather than put there with 0, so an unknown balance is
        // not read as an empty one. Lis-skins keeps its figure, since its rate comes from the
        // plan.
        QVERIFY(!without.contains(QStringLiteral("waxpeer")));
        QCOMPARE(without.value(QStringLiteral("lis-skins")), 92'000);
        // a venue with no balance gets no entry
        QVERIFY(fundsOnVenues(plan, {ownerWith(std::nullopt)}, {}).isEmpty());
        // A rate that is not a number must be dropped before the conversion, since turning such a
        // product into a whole number has no defined result.
        QVERIFY(!fundsOnVenues(plan, accounts, {{QStringLiteral("waxpeer"), std::nan("")}}).contains(QStringLiteral("waxpeer")));
        // a rate that is not above 0 converts nothing
        QVERIFY(!fundsOnVenues(plan, accounts, {{QStringLiteral("waxpeer"), 0.0}}).contains(QStringLiteral("waxpeer")));
    }

    void fundsOnVenuesInThePlansCurrency() {
        MarketAccount a;
        a.aimMarketBalanceMinor = 12'345;
        a.aimMarketBalanceCurrency = QStringLiteral("RUB");
        const BudgetPick p = pickOf({buyOn(QStringLiteral("aim-market"), QStringLiteral("Aim Market"), 1'000)}, {{0, 1'000}});
        // The balance is already in the plan's currency, so it passes through unchanged and no
        // rate is needed.
        QCOMPARE(fundsOnVenues(planOf({p}), {a}, {}).value(QStringLiteral("aim-market")), 12'345);
        // a third currency cannot be converted
        a.aimMarketBalanceCurrency = QStringLiteral("EUR");
        QVERIFY(fundsOnVenues(planOf({p}), {a}, {}).isEmpty());
        // a dollar plan takes dollars as they are
        a.aimMarketBalanceCurrency = QStringLiteral("USD");
        // This venue's dollars are in the plan's own minor units, so 12'345 stays 12'345, unlike
        // the thousandths that ownerWith fills in.
        QCOMPARE(fundsOnVenues(planOf({p}, QStringLiteral("USD")), {a}, {}).value(QStringLiteral("aim-market")), 12'345);
    }

    void fundsNeedRates() {
        const QList<MarketAccount> accounts{ownerWith(10'000, 20'000)};
        const BudgetPick wax = pickOf({buyOn(QStringLiteral("waxpeer"), QStringLiteral("Waxpeer"), 1'000)}, {{0, 1'000}});
        // A rate has to be asked for when a rouble plan buys on a venue that has a dollar balance
        // and the plan's own offers give no rate for it. Each line below takes one of these
        // conditions away.
        QVERIFY(quandrel::fundsNeedRates(planOf({wax}), accounts));
        QVERIFY(!quandrel::fundsNeedRates(planOf({wax}, QStringLiteral("USD")), accounts));
        // The account still has dollars on Waxpeer, but this plan does not buy there, and
        // Lis-skins has a rate from its own offers.
        QVERIFY(!quandrel::fundsNeedRates(planOf({lisPickAtRates({90})}), accounts));
        // Without a known Waxpeer balance there is nothing to convert, so no rate is needed.
        QVERIFY(!quandrel::fundsNeedRates(planOf({wax}), {ownerWith(10'000)}));
    }

    void whyNotMore_data() {
        QTest::addColumn<std::optional<LeftBreakdown>>("breakdown");
        QTest::addColumn<qint64>("days");
        QTest::addColumn<MaybeText>("line");
        QTest::newRow("no breakdown") << std::optional<LeftBreakdown>() << qint64(10) << MaybeText();
        // A reason counts by its money, not by its skins: a sum of 0 with 3 skins and a negative
        // sum are both left out, and with no reason left there is no line.
        QTest::newRow("nothing above zero")
            << std::optional<LeftBreakdown>(breakdownOf(0, 3, -5, 1, 0, 0, 0, 0)) << qint64(10) << MaybeText();
        // 21 takes the singular "скин", as numbers ending in 1 do in Russian, apart from those
        // ending in 11.
        QTest::newRow("only the cap, 21 skins")
            << std::optional<LeftBreakdown>(breakdownOf(0, 0, 0, 0, 500'000, 21, 0, 0)) << qint64(10)
            << MaybeText(QStringLiteral("Почему не больше: один скин — не больше пятой части бюджета (21 скин, ~5\u202f000\u00a0₽)."));
        // The pace comes first in the breakdown but stands second in the text, because 1 000 ₽ is
        // less than 3 000 ₽. The row also covers "1 день" and the teens, where 12 takes "скинов".
        QTest::newRow("largest first, one day, 12 and 3 skins")
            << std::optional<LeftBreakdown>(breakdownOf(100'000, 12, 300'000, 3, 0, 0, 0, 0)) << qint64(1)
            << MaybeText(QStringLiteral("Почему не больше: дальше по стакану дороже +5% от самой дешёвой копии (3 скина, "
                                        "~3\u202f000\u00a0₽); рынок не продаст больше за 1 день (12 скинов, ~1\u202f000\u00a0₽)."));
        // Both sums are 200 ₽, so the order of the breakdown decides and the share comes before
        // what users hold. The days are not written, as neither reason speaks of them.
        QTest::newRow("equal sums keep their order, 11 days")
            << std::optional<LeftBreakdown>(breakdownOf(0, 0, 0, 0, 20'000, 1, 20'000, 2)) << qint64(11)
            << MaybeText(QStringLiteral("Почему не больше: один скин — не больше пятой части бюджета (1 скин, ~200\u00a0₽); у "
                                        "пользователей бота уже лежит (2 скина, ~200\u00a0₽)."));
        QTest::newRow("pace in eleven days")
            << std::optional<LeftBreakdown>(breakdownOf(30'000, 1, 0, 0, 0, 0, 0, 0)) << qint64(11)
            << MaybeText(QStringLiteral("Почему не больше: рынок не продаст больше за 11 дней (1 скин, ~300\u00a0₽)."));
    }
    void whyNotMore() {
        QFETCH(std::optional<LeftBreakdown>, breakdown);
        QFETCH(qint64, days);
        QFETCH(MaybeText, line);
        QCOMPARE(whyNotMoreLine(breakdown, QStringLiteral("RUB"), days), line);
    }
    // Beside a pick whose one copy already takes more than a fifth, the cap reason says what was
    // done with such a skin instead of a cap that pick is past.
    void whyNotMoreBesideOneCopyPastTheCap() {
        const std::optional<LeftBreakdown> capped = breakdownOf(0, 0, 0, 0, 5'956'500, 1, 0, 0);
        QCOMPARE(whyNotMoreLine(capped, QStringLiteral("RUB"), 10, true),
                 MaybeText(QStringLiteral("Почему не больше: один скин — не больше пятой части бюджета, а дороже — только "
                                          "одна его копия (1 скин, ~59\u202f565\u00a0₽).")));
        // The flag touches the share reason alone. A breakdown that has only the pace must read
        // the same with it and without it.
        const std::optional<LeftBreakdown> paced = breakdownOf(30'000, 1, 0, 0, 0, 0, 0, 0);
        QCOMPARE(whyNotMoreLine(paced, QStringLiteral("RUB"), 11, true), whyNotMoreLine(paced, QStringLiteral("RUB"), 11));
    }

    void capitalLine_data() {
        QTest::addColumn<CapitalDays>("days");
        QTest::addColumn<std::optional<qint64>>("free");
        QTest::addColumn<qint64>("hold");
        QTest::addColumn<qint64>("cost");
        QTest::addColumn<MaybeText>("line");
        // The closing words shared by the rows where free money falls short. Rows where the plan
        // fits have only the short note about the 5%.
        const QString close = QStringLiteral(
            " Чтобы закупиться на них, деньги выводят с маркета на карту (минус 5%) и пополняют площадку. План посчитан на всю сумму.");
        // Without a known free sum nothing can be compared, and a plan that costs nothing needs no
        // money: both give no line instead of one with zeros.
        QTest::newRow("free unknown") << CapitalDays{} << std::optional<qint64>() << qint64(0) << qint64(100) << MaybeText();
        QTest::newRow("costs nothing") << CapitalDays{} << std::optional<qint64>(100) << qint64(0) << qint64(0) << MaybeText();
        // The days come in the wrong order and must be sorted first. 5 000 ₽ free plus 4 000 ₽ on
        // 11.05 make 9 000 ₽, short of 12 000 ₽; the 5 000 ₽ of 12.05 bring it to 14 000 ₽, so
        // that day is named. The hold passed is 0, and the text takes the 9 000 ₽ from the days.
        QTest::newRow("enough on the second day")
            << CapitalDays{dayIn(2, 500'000), dayIn(1, 400'000)} << std::optional<qint64>(500'000) << qint64(0) << qint64(1'200'000)
            << MaybeText(QStringLiteral("Деньги: на маркете сейчас свободно 5\u202f000\u00a0₽, а план стоит 12\u202f000\u00a0₽ — не "
                                        "хватает 7\u202f000\u00a0₽. Ещё 9\u202f000\u00a0₽ от продаж ждут конца холда: 11.05 выйдет "
                                        "4\u202f000\u00a0₽, 12.05 выйдет 5\u202f000\u00a0₽. 12.05 денег хватит на весь план.") +
                         close);
        // Today's money counts and yesterday's 9 000 ₽ does not, or the plan would look covered.
        // Three days give 3 000 ₽ of the 3 500 ₽ needed, so the covering day is the fourth, 13.05.
        // It is named although the list stops after three: the sum runs over all the days, not
        // just the written ones.
        QTest::newRow("four days: three written, yesterday left out")
            << CapitalDays{dayIn(-1, 900'000), dayIn(0, 100'000), dayIn(1, 100'000), dayIn(2, 100'000), dayIn(3, 100'000)}
            << std::optional<qint64>(0) << qint64(0) << qint64(350'000)
            << MaybeText(QStringLiteral("Деньги: на маркете сейчас свободно 0\u00a0₽, а план стоит 3\u202f500\u00a0₽ — не хватает "
                                        "3\u202f500\u00a0₽. Ещё 4\u202f000\u00a0₽ от продаж ждут конца холда: 10.05 выйдет "
                                        "1\u202f000\u00a0₽, 11.05 выйдет 1\u202f000\u00a0₽, 12.05 выйдет 1\u202f000\u00a0₽. 13.05 "
                                        "денег хватит на весь план.") +
                         close);
        // A day that brings 0 is no hold, so the text says there is none instead of listing an
        // empty day.
        QTest::newRow("no hold")
            << CapitalDays{dayIn(1, 0)} << std::optional<qint64>(100'000) << qint64(0) << qint64(300'000)
            << MaybeText(QStringLiteral("Деньги: на маркете сейчас свободно 1\u202f000\u00a0₽, а план стоит 3\u202f000\u00a0₽ — не "
                                        "хватает 2\u202f000\u00a0₽. Денег в холде нет.") +
                         close);
        // 1 000 ₽ free and the whole 1 500 ₽ of hold make 2 500 ₽ against 3 000 ₽, hence the last
        // 500 ₽. The hold total is larger than the dated 500 ₽, and the larger figure is the one
        // used.
        QTest::newRow("even the whole hold is short")
            << CapitalDays{dayIn(1, 50'000)} << std::optional<qint64>(100'000) << qint64(150'000) << qint64(300'000)
            << MaybeText(QStringLiteral("Деньги: на маркете сейчас свободно 1\u202f000\u00a0₽, а план стоит 3\u202f000\u00a0₽ — не "
                                        "хватает 2\u202f000\u00a0₽. Ещё 1\u202f500\u00a0₽ от продаж ждут конца холда: 11.05 выйдет "
                                        "500\u00a0₽. Даже когда весь холд выйдет, не хватит 500\u00a0₽.") +
                         close);
        // The whole hold would cover the plan, 3 500 ₽ against 3 000 ₽, but the dated part reaches
        // only 1 500 ₽. So the text names no covering day and does not say that money will be
        // short.
        QTest::newRow("the hold covers more than the days date")
            << CapitalDays{dayIn(1, 50'000)} << std::optional<qint64>(100'000) << qint64(250'000) << qint64(300'000)
            << MaybeText(QStringLiteral("Деньги: на маркете сейчас свободно 1\u202f000\u00a0₽, а план стоит 3\u202f000\u00a0₽ — не "
                                        "хватает 2\u202f000\u00a0₽. Ещё 2\u202f500\u00a0₽ от продаж ждут конца холда: 11.05 выйдет "
                                        "500\u00a0₽.") +
                         close);
        // The date given is that of the earliest money, 11.05 with 300 ₽, though it is second in
        // the list. The 1 000 ₽ in hold is the sum of both days.
        QTest::newRow("fits, with hold")
            << CapitalDays{dayIn(3, 70'000), dayIn(1, 30'000)} << std::optional<qint64>(500'000) << qint64(0) << qint64(300'000)
            << MaybeText(QStringLiteral("Деньги: на маркете свободно 5\u202f000\u00a0₽ — план в них укладывается; ещё "
                                        "1\u202f000\u00a0₽ в холде (первые 300\u00a0₽ выйдут 11.05) (с маркета на карту — минус "
                                        "5%)."));
        // A hold known only as a total is still told, but without a date, since no day is known
        // for it.
        QTest::newRow("fits, hold without days")
            << CapitalDays{} << std::optional<qint64>(500'000) << qint64(80'000) << qint64(300'000)
            << MaybeText(QStringLiteral("Деньги: на маркете свободно 5\u202f000\u00a0₽ — план в них укладывается; ещё 800\u00a0₽ в "
                                        "холде (с маркета на карту — минус 5%)."));
        // sums past 64 bits are held at the end instead of wrapping to a negative figure
        QTest::newRow("huge settlement days")
            << CapitalDays{dayIn(1, std::numeric_limits<qint64>::max() / 2 + 1), dayIn(2, std::numeric_limits<qint64>::max() / 2 + 1)}
            << std::optional<qint64>(1) << qint64(0) << qint64(10'000'000'000'000)
            << MaybeText(QStringLiteral("Деньги: на маркете сейчас свободно 0,01\u00a0₽, а план стоит 100\u202f000\u202f000\u202f000\u00a0₽ — "
                                        "не хватает 100\u202f000\u202f000\u202f000\u00a0₽. Ещё 92\u202f233\u202f720\u202f368\u202f547\u202f758\u00a0₽ от продаж ждут конца "
                                        "холда: 11.05 выйдет 46\u202f116\u202f860\u202f184\u202f273\u202f879\u00a0₽, 12.05 выйдет "
                                        "46\u202f116\u202f860\u202f184\u202f273\u202f879\u00a0₽. 11.05 денег хватит на весь план.") +
                         close);
        // When the money is enough and nothing is in hold there is nothing to tell, so no line
        // comes back.
        QTest::newRow("fits, no hold") << CapitalDays{} << std::optional<qint64>(500'000) << qint64(0) << qint64(300'000) << MaybeText();
    }
    void capitalLine() {
        QFETCH(CapitalDays, days);
        QFETCH(std::optional<qint64>, free);
        QFETCH(qint64, hold);
        QFETCH(qint64, cost);
        QFETCH(MaybeText, line);
        const MaybeText got = planCapitalLine(QStringLiteral("RUB"), days, free, hold, kNow, cost);
        QCOMPARE(got.value_or(QStringLiteral("<none>")), line.value_or(QStringLiteral("<none>")));
    }

    void coverProfile_data() {
        QTest::addColumn<qint64>("days");
        QTest::addColumn<QString>("name");
        // The rows sit on both sides of each border: up to 5 days is careful, 6 to 13 normal, and
        // from 14 bold.
        QTest::newRow("5") << qint64(5) << QStringLiteral("осторожно");
        QTest::newRow("6") << qint64(6) << QStringLiteral("обычно");
        QTest::newRow("13") << qint64(13) << QStringLiteral("обычно");
        QTest::newRow("14") << qint64(14) << QStringLiteral("смело");
    }
    void coverProfile() {
        QFETCH(qint64, days);
        QFETCH(QString, name);
        QCOMPARE(coverProfileName(days), name);
    }
};

QUANDREL_TEST(TstPlanFunds);
#include "tst_plan_funds.moc"
