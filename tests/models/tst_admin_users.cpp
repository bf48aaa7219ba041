/*
 * Checks how admin user records, their board and the service fee settings are read from JSON, with
 * the emphasis on which odd values are tolerated and which throw JsonReadError. Most user cases go
 * through a helper that adds keys to a minimal valid user, so a case shows just the part it is
 * about. The tolerant reads are checked field by field in their own slots, and the rejected ones
 * are gathered in one table whose kind column picks the reader. The slots share no state.
 */
#include <QtTest>

#include "models/admin_users.h"
#include "record_test_types.h"
#include "test_registry.h"

using namespace quandrel;

namespace {
Json adminJson(const QString& text) { return Json::parse(text.toStdString()); }

// A user with the required keys and the given others.
Json adminUserWith(const QString& keys) {
    // The comma is added only when keys follow, since JSON allows none before the closing brace.
    // The keys come as the inside of an object, without braces of their own.
    return adminJson(QStringLiteral(R"({"id":"u-4c19","email":"marina.k@mail.ru","createdAt":"2026-08-02T09:41:00Z")") +
                     (keys.isEmpty() ? QString() : QStringLiteral(",") + keys) + QStringLiteral("}"));
}
using quandrel::test::OptText;
}  // namespace

class AdminUsersTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void userDefaults() {
        const AdminUser u = AdminUser::fromJson(adminUserWith(QString()));
        QCOMPARE(u.id, QStringLiteral("u-4c19"));
        QVERIFY(!u.displayName && !u.teamRole && !u.teamLogin && !u.board);
        // Without the key, approved is false here, whereas AppUser reads a missing approved as
        // true.
        QVERIFY(!u.approved && !u.isOperator && !u.commissionExempt && !u.credentialsComplete);
        QCOMPARE(u.feeEvasionCount, 0);
        QVERIFY(u.accounts.empty() && u.fees.empty());
        QCOMPARE(u.createdAt.toUTC(), QDateTime(QDate(2026, 8, 2), QTime(9, 41), QTimeZone::utc()));
        // The count is cut from 2.9 to 2, and a null approved is accepted as missing. The text
        // "true" in its place throws, as strictKeysFail shows.
        QCOMPARE(AdminUser::fromJson(adminUserWith(R"("feeEvasionCount":2.9,"approved":null)")).feeEvasionCount, 2);
    }

    void teamRole_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<OptText>("role");
        QTest::newRow("member") << R"("teamRole":"member")" << OptText("member");
        // When teamRole is present it decides alone, so the developer flag of false beside it
        // changes nothing.
        QTest::newRow("developer") << R"("teamRole":"developer","developer":false)" << OptText("developer");
        // The developer flag is consulted only when the teamRole key is absent, and then only the
        // boolean true gives a role. The text "true" gives none and does not throw.
        QTest::newRow("older answer: developer true") << R"("developer":true)" << OptText("developer");
        QTest::newRow("older answer: developer false") << R"("developer":false)" << OptText();
        QTest::newRow("older answer: developer as text") << R"("developer":"true")" << OptText();
        // A null teamRole still counts as present, so it blocks the fallback to the developer
        // flag.
        QTest::newRow("null beside developer true") << R"("teamRole":null,"developer":true)" << OptText();
        // Of the words tried, member and developer are accepted. Others, "owner" among them, read
        // as no role without an error, but a number throws.
        QTest::newRow("owner") << R"("teamRole":"owner")" << OptText();
        QTest::newRow("another word") << R"("teamRole":"admin","developer":true)" << OptText();
        QTest::newRow("neither key") << "" << OptText();
    }
    void teamRole() {
        QFETCH(QString, keys);
        QFETCH(OptText, role);
        QCOMPARE(AdminUser::fromJson(adminUserWith(keys)).teamRole, role);
    }

    void accounts() {
        // The four accounts cover an empty object, a filled one and the two special values of
        // serviceFeeBlockedAt. An account needs no key of its own, so {} is valid.
        const AdminUser u = AdminUser::fromJson(adminUserWith(R"("accounts":[{},
            {"label":"Склад кейсов","currency":"USD","running":true,"payPasswordRejected":true,
             "payPasswordNote":"не принят","serviceFeeBlockedAt":"2026-12-10T03:00:00Z"},
            {"serviceFeeBlockedAt":false},{"serviceFeeBlockedAt":null}])"));
        QCOMPARE(u.accounts.size(), size_t(4));
        const AdminAccount& plain = u.accounts[0];
        QCOMPARE(plain.label, QString());
        // A missing currency reads as RUB; the fees and the board's sales use the same default.
        QCOMPARE(plain.currency, QStringLiteral("RUB"));
        QVERIFY(!plain.running && !plain.hasPayPassword && !plain.serviceFeeBlocked && !plain.payPasswordNote);
        QCOMPARE(u.accounts[1].currency, QStringLiteral("USD"));
        // The stop is derived from serviceFeeBlockedAt being present and not null. The time itself
        // is not looked at, which is why false blocks in the third account and null does not in
        // the fourth.
        QVERIFY(u.accounts[1].payPasswordRejected && u.accounts[1].serviceFeeBlocked);
        QCOMPARE(u.accounts[1].payPasswordNote, OptText("не принят"));
        QVERIFY(u.accounts[2].serviceFeeBlocked);  // even false marks the stop
        QVERIFY(!u.accounts[3].serviceFeeBlocked);
    }

    void board() {
        const AdminUser u = AdminUser::fromJson(adminUserWith(R"("board":{"lastSeenAt":"soon",
            "sales":[{"d7":{"revenueMinor":1184500,"profitMinor":96200.9,"count":23}}],
            "fees":[{"currency":"USD","owedMinor":489}],
            "accounts":{"total":4,"running":2,"issues":[{"accountLabel":"Склад кейсов","message":"пароль"},{"gate":false}]},
            "sortProfitMinor":351800})"));
        QVERIFY(u.board);
        const CustomerBoard& b = *u.board;
        // Text that is no time leaves lastSeenAt empty, whereas a number there throws, as
        // strictKeysFail shows.
        QVERIFY(!b.lastSeenAt);
        QCOMPARE(b.sales.at(0).currency, QStringLiteral("RUB"));
        QCOMPARE(b.sales[0].d7.profitMinor, 96200);
        // The sale has no d30 window, so its figures read as zeros. A d30 that is present but not
        // an object throws instead.
        QCOMPARE(b.sales[0].d30.revenueMinor, 0);
        QCOMPARE(b.sales[0].d30.count, 0);
        QCOMPARE(b.fees.at(0).owedMinor, 489);
        QCOMPARE(b.fees[0].settledMinor, 0);
        // total, stalled and issues sit under "accounts" in the JSON but directly on the board in
        // the record.
        QCOMPARE(b.total, 4);
        // stalled is taken from its own key and not worked out: with total 4 and running 2 it
        // still reads 0 when the key is missing.
        QCOMPARE(b.stalled, 0);
        QCOMPARE(b.issues.size(), size_t(2));
        QVERIFY(b.issues[0].gate);  // blocks unless told otherwise
        QVERIFY(!b.issues[1].gate);
        QCOMPARE(b.sortProfitMinor, 351800);

        const CustomerBoard bare = CustomerBoard::fromJson(Json::object());
        QVERIFY(!bare.lastSeenAt && bare.sales.empty() && bare.issues.empty());
        QCOMPARE(bare.total, 0);
        // A board of the wrong kind counts as no board and the user is still read. Once it is an
        // object, wrong kinds inside it throw.
        for (const char* other : {R"("board":[1])", R"("board":"computing")", R"("board":null)"})
            QVERIFY(!AdminUser::fromJson(adminUserWith(other)).board);
        const auto seen = CustomerBoard::fromJson(adminJson(R"({"lastSeenAt":"2026-12-15T06:02:00+03:00"})")).lastSeenAt;
        QVERIFY(seen);
        // The offset is applied: 06:02 at +03:00 is 03:02 UTC.
        QCOMPARE(seen->toUTC(), QDateTime(QDate(2026, 12, 15), QTime(3, 2), QTimeZone::utc()));
    }

    void fees() {
        // The second fee also carries profitMinor and count, and the fee is read without
        // complaint. The first is empty and shows the defaults.
        const AdminUser u = AdminUser::fromJson(
            adminUserWith(R"("fees":[{},{"currency":"USD","status":"waived","amountMinor":15230.7,"profitMinor":1,"count":9}])"));
        QCOMPARE(u.fees.size(), size_t(2));
        QCOMPARE(u.fees[0].currency, QStringLiteral("RUB"));
        QCOMPARE(u.fees[0].status, QStringLiteral("accrued"));
        QCOMPARE(u.fees[0].amountMinor, 0);
        QCOMPARE(u.fees[1].status, QStringLiteral("waived"));
        // Minor units are cut, not rounded: 15230.7 gives 15230.
        QCOMPARE(u.fees[1].amountMinor, 15230);
    }

    void strictKeysFail_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("json");
        // Wraps the keys in a valid user and dumps it back to text, because the column holds text
        // for all three readers. The rows about id, email and createdAt spell out the whole
        // object, since they break the keys this helper supplies.
        const auto user = [](const char* keys) { return QString::fromUtf8(adminUserWith(keys).dump()); };
        QTest::newRow("no id") << "user" << R"({"email":"a@b","createdAt":"2026-08-02T09:41:00Z"})";
        QTest::newRow("email null") << "user" << R"({"id":"u","email":null,"createdAt":"2026-08-02T09:41:00Z"})";
        QTest::newRow("no createdAt") << "user" << R"({"id":"u","email":"a@b"})";
        QTest::newRow("createdAt no time") << "user" << R"({"id":"u","email":"a@b","createdAt":"вчера"})";
        QTest::newRow("createdAt number") << "user" << R"({"id":"u","email":"a@b","createdAt":1765000000})";
        QTest::newRow("approved as text") << "user" << user(R"("approved":"true")");
        QTest::newRow("display name number") << "user" << user(R"("displayName":5)");
        QTest::newRow("team role number") << "user" << user(R"("teamRole":5)");
        QTest::newRow("fee evasions as text") << "user" << user(R"("feeEvasionCount":"2")");
        // 1e300 is far above the 64-bit maximum of about 9.2e18, and converting such a number to
        // an integer is undefined in C++. The reader has to refuse it before cutting the fraction.
        QTest::newRow("fee evasions beyond 64 bits") << "user" << user(R"("feeEvasionCount":1e300)");
        QTest::newRow("fees an object") << "user" << user(R"("fees":{"currency":"RUB"})");
        QTest::newRow("fee element a text") << "user" << user(R"("fees":["RUB"])");
        QTest::newRow("fee amount as text") << "user" << user(R"("fees":[{"amountMinor":"10"}])");
        QTest::newRow("account label number") << "user" << user(R"("accounts":[{"label":5}])");
        QTest::newRow("account running as text") << "user" << user(R"("accounts":[{"running":"yes"}])");
        // Inside a board "accounts" is an object with counters, while directly on the user the
        // same key is a list.
        QTest::newRow("board accounts a list") << "user" << user(R"("board":{"accounts":[]})");
        QTest::newRow("board window a number") << "user" << user(R"("board":{"sales":[{"d30":0}]})");
        QTest::newRow("board seen as number") << "user" << user(R"("board":{"lastSeenAt":5})");
        QTest::newRow("issue gate as text") << "user" << user(R"("board":{"accounts":{"issues":[{"gate":"no"}]}})");
        QTest::newRow("users missing") << "users" << R"({})";
        QTest::newRow("users an object") << "users" << R"({"users":{}})";
        QTest::newRow("user element a text") << "users" << R"({"users":["u"]})";
        // An operator account must have an id, but a recipient may lack its accountId, as
        // serviceFeeConfig shows. The next row fails for its kind, not for a missing key.
        QTest::newRow("operator account without id") << "config" << R"({"operatorAccounts":[{"label":"Касса"}]})";
        QTest::newRow("recipient account number") << "config" << R"({"recipients":[{"accountId":5}]})";
        QTest::newRow("minimum as text") << "config" << R"({"minCollectionMinor":"5000"})";
        QTest::newRow("totals an object") << "config" << R"({"totals":{}})";
    }
    void strictKeysFail() {
        QFETCH(QString, kind);
        QFETCH(QString, json);
        // Parsed outside the throwing checks, so a row with malformed JSON cannot pass for a
        // JsonReadError.
        const Json j = adminJson(json);
        if (kind == "user") QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)AdminUser::fromJson(j));
        else if (kind == "users") QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)AdminUsers::fromJson(j));
        else QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)ServiceFeeConfig::fromJson(j));
    }

    void serviceFeeConfig() {
        const ServiceFeeConfig empty = ServiceFeeConfig::fromJson(Json::object());
        QCOMPARE(empty.minCollectionMinor, 5000);
        QVERIFY(empty.operatorAccounts.empty() && empty.recipients.empty() && empty.totals.empty());
        // Null and a missing key both give the default of 5000, but the text "5000" throws.
        QCOMPARE(ServiceFeeConfig::fromJson(adminJson(R"({"minCollectionMinor":null})")).minCollectionMinor, 5000);

        const ServiceFeeConfig c = ServiceFeeConfig::fromJson(adminJson(R"({"minCollectionMinor":10000.5,
            "operatorAccounts":[{"id":"acc-op-rub"},{"id":"acc-op-usd","label":"Касса USD","currency":"USD"}],
            "recipients":[{},{"currency":"USD","accountId":"acc-op-usd","label":"Касса USD","source":"env"}],
            "totals":[{"currency":"USD","amountMinor":489}]})"));
        // The fraction is cut here too: 10000.5 gives 10000.
        QCOMPARE(c.minCollectionMinor, 10000);
        QCOMPARE(c.operatorAccounts.at(0).label, QString());
        QCOMPARE(c.operatorAccounts[0].currency, QStringLiteral("RUB"));
        QCOMPARE(c.recipients.at(0).currency, QStringLiteral("RUB"));
        // accountId and source stay unset when missing, while label and currency of an operator
        // account fall back to plain texts.
        QVERIFY(!c.recipients[0].accountId && !c.recipients[0].source);
        QCOMPARE(c.recipients[1].source, OptText("env"));
        QCOMPARE(c.totals.at(0).amountMinor, 489);
    }
};

// The class must be complete before the moc include that follows, as the generated code refers to
// its members.
QUANDREL_TEST(AdminUsersTest);
#include "tst_admin_users.moc"
