/*
 * Checks how MarketAccount::fromJson turns a JSON object into an account and what the account's
 * predicates then answer. Apart from two raw texts, the cases build on one small readable object
 * and change or add fields on top, so a failure points at the change. Qt Test runs each private
 * slot by itself; a slot ending in _data fills a table, and the slot of the same name runs once
 * per row and takes its values with QFETCH.
 */
#include <QtTest>

#include "models/market_account.h"
#include "test_registry.h"

using namespace quandrel;

namespace {
// Holds enough for fromJson to succeed. minimalObjectTakesTheDefaults relies on the other fields
// being absent, so a field added here is no longer checked for its default.
Json minimal() {
    return Json::parse(R"({"id":"a1","label":"Основной","currency":"RUB","useLegacyPing":true,
        "createdAt":"2026-09-14T12:40:00Z","running":false})");
}
// Overwrites a field minimal() already has and adds it otherwise; nullptr writes a JSON null,
// which is not the same as leaving the field out.
Json with(const char* key, Json value) {
    Json o = minimal();
    o[key] = std::move(value);
    return o;
}
// JsonReadError alone counts as a refusal; another exception type escapes and fails the test.
bool reads(const Json& o) {
    try {
        (void)MarketAccount::fromJson(o);
        return true;
    } catch (const JsonReadError&) {
        return false;
    }
}
}  // namespace

class TstMarketAccount final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void minimalObjectTakesTheDefaults() {
        const auto a = MarketAccount::fromJson(minimal());
        QCOMPARE(a.role, QString("owner"));
        QVERIFY(a.autoListUnlistedItems);
        QVERIFY(a.autoMode);
        QVERIFY(!a.steamGuardEnabled && !a.hasSteamSession && !a.steamIdBound && !a.hasPayPassword);
        QVERIFY(!a.payPasswordVerified && !a.autoTrackNewItems && !a.lisSkinsConfigured && !a.waxpeerConfigured);
        QVERIFY(!a.lastCycleAt && !a.autoBuyDailyCapMinor && !a.payPasswordCheckStatus && !a.lisSkinsWorking);
        QVERIFY(!a.marketKeyWorking && !a.aimMarketBalanceCurrency && !a.ownerLabel);
        QCOMPARE(a.createdAt, QDateTime(QDate(2026, 9, 14), QTime(12, 40), Qt::UTC));
    }

    void unreadableObjects_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("no useLegacyPing") << QByteArray(R"({"id":"a","label":"l","currency":"RUB","createdAt":"2026-01-01T00:00:00Z","running":true})");
        QTest::newRow("running as text") << QByteArray(dumpJson(with("running", "true")));
        QTest::newRow("createdAt not a time") << QByteArray(dumpJson(with("createdAt", "вчера")));
        // Null is refused for this time, while payPasswordStates shows a null lastCycleAt reading
        // as unset.
        QTest::newRow("createdAt null") << QByteArray(dumpJson(with("createdAt", nullptr)));
        QTest::newRow("lastCycleAt not a time") << QByteArray(dumpJson(with("lastCycleAt", "soon")));
        QTest::newRow("hasPayPassword as number") << QByteArray(dumpJson(with("hasPayPassword", 1)));
        QTest::newRow("venue key not an object") << QByteArray(dumpJson(with("lisSkinsKey", "yes")));
        // The cap counts whole minor units, so 10.5 is refused rather than rounded.
        QTest::newRow("cap as real") << QByteArray(dumpJson(with("autoBuyDailyCapMinor", 10.5)));
        QTest::newRow("not an object") << QByteArray("[]");
    }
    void unreadableObjects() {
        QFETCH(QByteArray, json);
        // The text is parsed before reads() is entered, so a row with broken JSON throws outside
        // its try block and cannot pass as a refusal.
        QVERIFY(!reads(Json::parse(json.toStdString())));
    }

    void roles_data() {
        QTest::addColumn<QByteArray>("role");
        QTest::addColumn<bool>("owned");
        QTest::addColumn<bool>("readOnly");
        // A null role reads as the owner's. An editor is neither owner nor read-only, so the two
        // predicates are not opposites.
        QTest::newRow("null") << QByteArray("null") << true << false;
        QTest::newRow("viewer") << QByteArray("\"viewer\"") << false << true;
        QTest::newRow("editor") << QByteArray("\"editor\"") << false << false;
    }
    void roles() {
        QFETCH(QByteArray, role);
        QFETCH(bool, owned);
        QFETCH(bool, readOnly);
        const auto a = MarketAccount::fromJson(with("role", Json::parse(role.toStdString())));
        QCOMPARE(a.isOwnedByMe(), owned);
        QCOMPARE(a.isReadOnlyForMe(), readOnly);
    }

    void lisSkinsKeyNeed_data() {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("needs");
        QTest::newRow("missing, own") << QByteArray() << "owner" << true;
        QTest::newRow("configured, unknown") << QByteArray(R"({"configured":true})") << "owner" << false;
        // A key is needed when it is not configured or is known to fail; an unset working flag is
        // no failure. A viewer needs none in either case.
        QTest::newRow("configured, failing") << QByteArray(R"({"configured":true,"working":false})") << "owner" << true;
        QTest::newRow("missing, viewer") << QByteArray() << "viewer" << false;
        QTest::newRow("failing, viewer") << QByteArray(R"({"configured":true,"working":false})") << "viewer" << false;
    }
    void lisSkinsKeyNeed() {
        QFETCH(QByteArray, key);
        QFETCH(QString, role);
        QFETCH(bool, needs);
        Json o = with("role", fromQString(role));
        // An empty column leaves lisSkinsKey out of the object, since empty text is no JSON to
        // parse.
        if (!key.isEmpty()) o["lisSkinsKey"] = Json::parse(key.toStdString());
        QCOMPARE(MarketAccount::fromJson(o).needsLisSkinsKey(), needs);
    }

    void venueKeysAreRead() {
        Json o = minimal();
        o["lisSkinsKey"] = Json::parse(R"({"configured":true,"working":true,"balanceUsd":12,"keyRef":"k1"})");
        o["aimMarketKey"] = Json::parse(R"({"configured":true,"balance":3.5,"balanceCurrency":"EUR"})");
        o["waxpeerKey"] = nullptr;
        o["marketKey"] = Json::parse(R"({"working":false})");
        const auto a = MarketAccount::fromJson(o);
        // The balance is kept in thousandths: 12 dollars become 12000.
        QCOMPARE(a.lisSkinsBalanceUsdMinor, std::optional<qint64>(12000));
        QCOMPARE(a.lisSkinsKeyRef.value_or(""), QString("k1"));
        QCOMPARE(a.aimMarketBalanceMinor, std::optional<qint64>(3500));  // EUR has mills too
        // aimMarketKey has no working field, so the flag stays unset, unlike marketKey's explicit
        // false below.
        QVERIFY(!a.aimMarketWorking);
        QVERIFY(!a.waxpeerConfigured);
        QCOMPARE(a.marketKeyWorking, std::optional<bool>(false));
    }

    void payPasswordStates() {
        Json o = with("payPasswordCheckStatus", "failed");
        auto a = MarketAccount::fromJson(o);
        QVERIFY(a.payPasswordRejected());  // even without a stored password
        QVERIFY(!a.payPasswordUsable());
        o["hasPayPassword"] = true;
        a = MarketAccount::fromJson(o);
        QVERIFY(!a.payPasswordUsable());
        o["payPasswordCheckStatus"] = nullptr;
        a = MarketAccount::fromJson(o);
        QVERIFY(a.payPasswordUsable());  // saved and not checked yet counts
        QVERIFY(!MarketAccount::fromJson(with("lastCycleAt", nullptr)).lastCycleAt);
    }
};

QUANDREL_TEST(TstMarketAccount);
#include "tst_market_account.moc"
