/*
 * Builds accounts from short JSON, turns them into balance rows for one venue and checks the
 * totals per currency. The main concern is that money reachable through several accounts is not
 * added twice, which depends on key references, equal amounts and the venue. Dollar totals are in
 * thousandths and rouble ones in hundredths, so 10 USD is expected as 10000.
 */
#include <QtTest>

#include "models/venue_balances.h"
#include "test_registry.h"

using namespace quandrel;
using Totals = QList<QPair<QString, qint64>>;

namespace {
// Accounts from their labels, roles and venue keys; the fields every account needs are filled in.
QList<MarketAccount> accounts(const char* json) {
    QList<MarketAccount> out;
    int n = 0;
    // Taken by value because the required fields are written into each entry before it is read.
    // Ids run a1, a2 and so on, replacing an id given in the JSON.
    for (Json a : Json::parse(json)) {
        a["id"] = "a" + std::to_string(++n);
        a["currency"] = "RUB";
        a["useLegacyPing"] = false;
        a["createdAt"] = "2026-09-14T12:40:00Z";
        a["running"] = false;
        out << MarketAccount::fromJson(a);
    }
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
        QCOMPARE(rows.size(), 2);
        // Both rows stay visible, but the shared reference k1 makes the total 10000 and not 20000.
        QCOMPARE(venueBalanceTotals(rows), (Totals{{"USD", 10000}}));
    }

    void sameAmountWithoutReference() {
        const auto rows = venueBalanceRows(accounts(R"j([
            {"label":"A","lisSkinsKey":{"balanceUsd":25.001}},
            {"label":"B","lisSkinsKey":{"balanceUsd":25.004}},
            {"label":"C","lisSkinsKey":{"balanceUsd":3}}])j"), "lis-skins");
        QCOMPARE(rows.at(0).keyRef, std::optional(kSameAmountRef));
        const auto totals = venueBalanceTotals(rows);
        QCOMPARE(totals.size(), 1);
        // Without references, 25.001 and 25.004 agree to the cent and count once, at the larger
        // figure. The 3 USD of C is added.
        QCOMPARE(totals.at(0).second, 25004 + 3000);
    }

    void waxpeerNeverShares() {
        const auto rows = venueBalanceRows(accounts(R"j([
            {"label":"A","waxpeerKey":{"balanceUsd":5}},{"label":"B","waxpeerKey":{"balanceUsd":5}},
            {"label":"C","waxpeerKey":{"balanceUsd":5}},{"label":"D","waxpeerKey":{}}])j"), "waxpeer");
        // D has a key but no balance and gets no row. The three equal amounts all count, 3 × 5000.
        QCOMPARE(rows.size(), 3);
        QCOMPARE(venueBalanceTotals(rows), (Totals{{"USD", 15000}}));
    }

    void viewersAndUnknownVenues() {
        const auto list = accounts(R"j([{"label":"V","role":"viewer","waxpeerKey":{"balanceUsd":5},
            "lisSkinsKey":{"balanceUsd":9}}])j");
        // A viewer's balances give no rows, whatever the venue.
        QVERIFY(venueBalanceRows(list, "waxpeer").isEmpty());
        QVERIFY(venueBalanceRows(list, "lis-skins").isEmpty());
        QVERIFY(venueBalanceRows(accounts(R"j([{"label":"A","waxpeerKey":{"balanceUsd":5}}])j"), "avan").isEmpty());
        QVERIFY(venueBalanceTotals({}).isEmpty());
    }

    void aimMarketCurrencies() {
        const auto rows = venueBalanceRows(accounts(R"j([
            {"label":"U","aimMarketKey":{"balanceUsd":30}},
            {"label":"R","aimMarketKey":{"balance":1200,"balanceCurrency":"RUB","balanceUsd":14}},
            {"label":"D","aimMarketKey":{"balanceCurrency":"RUB","balanceUsd":14.5}}])j"), "aim-market");
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(0).currency, QStringLiteral("USD"));
        QCOMPARE(rows.at(1).amountMinor, 120000);
        // Without its own figure the dollar one stands in, under the key's currency code.
        QCOMPARE(rows.at(2).amountMinor, 1450);
        // Currencies are never mixed: 120000 + 1450 makes the rouble total, and the 30 USD stay
        // apart.
        QCOMPARE(venueBalanceTotals(rows), (Totals{{"RUB", 121450}, {"USD", 30000}}));
    }
};

QUANDREL_TEST(VenueBalancesTest);
#include "tst_venue_balances.moc"
