/*
 * Checks how per-account venue balances become rows and then totals per currency, above all that
 * money reachable through several accounts is counted once. Each case goes from JSON accounts
 * through venueBalanceRows, which picks one venue's keys, to venueBalanceTotals.
 */
#include <QtTest>

#include "test_registry.h"
#include "utils/venue_balances.h"

using namespace quandrel;
using Totals = QList<QPair<QString, double>>;

namespace {
QList<AccountVenueKeys> accounts(const char* json) {
    QList<AccountVenueKeys> out;
    for (const auto& a : Json::parse(json)) out << AccountVenueKeys::fromJson(a);
    return out;
}
}  // namespace

class VenueBalancesTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sharedKeyCountsOnce() {
        const auto rows = venueBalanceRows(accounts(R"j([
            {"label":"A","lisSkinsKey":{"balanceUsd":10,"keyRef":"k1"}},
            {"label":"B","role":"owner","lisSkinsKey":{"balanceUsd":10,"keyRef":"k1"}}])j"), "lis-skins");
        // Both accounts keep their row; only the total merges them by key reference, giving 10 and
        // not 20.
        QCOMPARE(rows.size(), 2);
        QCOMPARE(venueBalanceTotals(rows), (Totals{{"USD", 10.0}}));
    }

    void sameAmountWithoutReference() {
        const auto rows = venueBalanceRows(accounts(R"j([
            {"label":"A","lisSkinsKey":{"balanceUsd":25.001}},
            {"label":"B","lisSkinsKey":{"balanceUsd":25.004}},
            {"label":"C","lisSkinsKey":{"balanceUsd":3}}])j"), "lis-skins");
        // Without a reference, balances this close (0.003 apart) are marked as one shared balance.
        QCOMPARE(rows.at(0).keyRef, std::optional(kSameAmountRef));
        const auto totals = venueBalanceTotals(rows);
        QCOMPARE(totals.size(), 1);
        // The pair adds 25.004 once, not 50.005, and C's 3 comes on top.
        QCOMPARE(totals.at(0).second, 25.004 + 3);
    }

    void waxpeerNeverShares() {
        const auto rows = venueBalanceRows(accounts(R"j([
            {"label":"A","waxpeerKey":{"balanceUsd":5}},{"label":"B","waxpeerKey":{"balanceUsd":5}},
            {"label":"C","waxpeerKey":{"balanceUsd":5}},{"label":"D","waxpeerKey":{}}])j"), "waxpeer");
        // Equal waxpeer balances stay separate, 3 × 5 = 15. D has a key but no balance, so it gets
        // no row.
        QCOMPARE(rows.size(), 3);
        QCOMPARE(venueBalanceTotals(rows), (Totals{{"USD", 15.0}}));
    }

    void viewersAndUnknownVenues() {
        // A viewer's keys give no rows at any venue.
        const auto list = accounts(R"j([{"label":"V","role":"viewer","waxpeerKey":{"balanceUsd":5},
            "lisSkinsKey":{"balanceUsd":9}}])j");
        QVERIFY(venueBalanceRows(list, "waxpeer").isEmpty());
        QVERIFY(venueBalanceRows(list, "lis-skins").isEmpty());
        QVERIFY(venueBalanceRows(accounts(R"j([{"label":"A","waxpeerKey":{"balanceUsd":5}}])j"), "avan").isEmpty());
        QVERIFY(venueBalanceTotals({}).isEmpty());
    }

    void aimMarketCurrencies() {
        const auto rows = venueBalanceRows(accounts(R"j([
            {"label":"U","aimMarketKey":{"balanceUsd":30}},
            {"label":"R","aimMarketKey":{"balance":1200,"balanceCurrency":"RUB","balanceUsd":14}}])j"), "aim-market");
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).currency, QStringLiteral("USD"));
        QCOMPARE(rows.at(1).amount, 1200.0);
        // A balance in its own currency wins over balanceUsd, so R's 14 appears nowhere.
        // Currencies are not converted into each other, and the list order is compared too.
        QCOMPARE(venueBalanceTotals(rows), (Totals{{"RUB", 1200.0}, {"USD", 30.0}}));
    }
};

QUANDREL_TEST(VenueBalancesTest);
#include "tst_venue_balances.moc"
