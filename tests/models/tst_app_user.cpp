/*
 * Checks that the app's own user record is read from JSON with the right defaults and fallbacks,
 * and that writing it back loses nothing. One table drives the reading rules through a field name
 * and an expected text; the other slots cover the smallest valid object, the round trip and the
 * order of the written keys. The round trip relies on the derived values, such as the team role,
 * being written out explicitly.
 */
#include <QtTest>

#include "models/app_user.h"
#include "test_registry.h"

using namespace quandrel;

namespace {
// Holds the same 16 keys that toJson writes. The terms time has milliseconds and an offset, so the
// round trip also covers a moment not given in UTC, here 06:05:00.123Z.
const char* const kFullUser =
    "{\"id\":\"u3\",\"email\":\"e@f.g\",\"displayName\":\"Иван\",\"referralCode\":\"REF\","
    "\"isAmbassador\":true,\"isOperator\":true,\"emailVerified\":true,\"twoFactorEnabled\":true,"
    "\"termsAcceptedAt\":\"2026-03-01T09:05:00.123+03:00\",\"approved\":false,\"approvedAt\":\"2026-04-01T00:00:00Z\","
    "\"feeEvasionCount\":3,\"developer\":false,\"teamUrl\":\"https://team\",\"teamName\":\"Core\",\"teamRole\":\"owner\"}";
}  // namespace

class TstAppUser final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void minimalObjectDefaults() {
        const AppUser u = AppUser::fromJson(Json::parse(R"({"id":"u1","email":"a@b.c"})"));
        QCOMPARE(u.id, QString("u1"));
        // Without a referral code of its own the user gets the id as the code.
        QCOMPARE(u.referralCode, QString("u1"));
        // Approval defaults to true, so a user is held back only when the JSON says false.
        QVERIFY(u.approved);
        QCOMPARE(u.teamName, QString("Rivud"));
        QCOMPARE(u.feeEvasionCount, 0);
        QVERIFY(!u.isAmbassador && !u.isOperator && !u.emailVerified && !u.twoFactorEnabled && !u.developer);
        QVERIFY(!u.displayName && !u.termsAcceptedAt && !u.approvedAt && !u.teamUrl && !u.teamRole);
    }

    void reading_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        // Ends in a marker after a comma, so each row that uses it must supply at least one key.
        // arg() returns a new text and leaves base as it was for the next row.
        const QString base = R"({"id":"u1","email":"a@b.c",%1})";
        // The name is trimmed first and the default is chosen afterwards, so blanks alone end up
        // as the default, just like null.
        QTest::newRow("teamName blanks") << base.arg(R"("teamName":"   ")") << false << "teamName" << "Rivud";
        QTest::newRow("teamName trimmed") << base.arg(R"("teamName":"  Core  ")") << false << "teamName" << "Core";
        QTest::newRow("teamName number fails") << base.arg(R"("teamName":5)") << true << "" << "";
        QTest::newRow("teamName null") << base.arg(R"("teamName":null)") << false << "teamName" << "Rivud";
        QTest::newRow("fee cut") << base.arg(R"("feeEvasionCount":2.9)") << false << "fee" << "2";
        // Cutting goes toward zero: -2.9 gives -2, where rounding down would give -3.
        QTest::newRow("fee negative cut") << base.arg(R"("feeEvasionCount":-2.9)") << false << "fee" << "-2";
        QTest::newRow("fee text fails") << base.arg(R"("feeEvasionCount":"2")") << true << "" << "";
        // Text that is no time reads as unset, but a value of another kind, as in the next row,
        // throws.
        QTest::newRow("terms not a time") << base.arg(R"("termsAcceptedAt":"soon")") << false << "terms" << "";
        QTest::newRow("terms number fails") << base.arg(R"("termsAcceptedAt":17)") << true << "" << "";
        // The expected text has .000 because writeIsoTime puts out milliseconds even when the
        // input had none.
        QTest::newRow("terms time") << base.arg(R"("termsAcceptedAt":"2026-03-01T09:05:00Z")") << false << "terms" << "2026-03-01T09:05:00.000Z";
        QTest::newRow("role member") << base.arg(R"("teamRole":"member")") << false << "role" << "member";
        QTest::newRow("role viewer") << base.arg(R"("teamRole":"viewer")") << false << "role" << "";
        // The fallbacks below apply only when teamRole is absent. A null one is present and means
        // no role.
        QTest::newRow("role null beats developer") << base.arg(R"("teamRole":null,"developer":true)") << false << "role" << "";
        QTest::newRow("no role developer") << base.arg(R"("developer":true)") << false << "role" << "developer";
        QTest::newRow("no role operator with url") << base.arg(R"("isOperator":true,"teamUrl":"https:\/\/t")") << false << "role" << "owner";
        QTest::newRow("no role operator no url") << base.arg(R"("isOperator":true)") << false << "role" << "";
        QTest::newRow("approved false") << base.arg(R"("approved":false)") << false << "approved" << "false";
        QTest::newRow("approved text fails") << base.arg(R"("approved":"yes")") << true << "" << "";
        QTest::newRow("email missing fails") << R"({"id":"u1"})" << true << "" << "";
        QTest::newRow("id null fails") << R"({"id":null,"email":"e"})" << true << "" << "";
        QTest::newRow("displayName number fails") << base.arg(R"("displayName":1)") << true << "" << "";
        QTest::newRow("unknown keys ignored") << base.arg(R"("whatever":[1,2])") << false << "teamName" << "Rivud";
    }
    void reading() {
        QFETCH(QString, json);
        QFETCH(bool, fails);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        const Json o = Json::parse(json.toStdString());
        // A failing row gives no user to look at, so the slot stops here and the row's field and
        // expected stay blank.
        if (fails) {
            QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)AppUser::fromJson(o));
            return;
        }
        const AppUser u = AppUser::fromJson(o);
        QString actual;
        // A field name not listed here leaves actual empty, which equals the expected text of the
        // rows that want no value. Keep these names in step with reading_data.
        if (field == "teamName") actual = u.teamName;
        else if (field == "fee") actual = QString::number(u.feeEvasionCount);
        else if (field == "terms") actual = u.termsAcceptedAt ? writeIsoTime(*u.termsAcceptedAt) : QString();
        else if (field == "role") actual = u.teamRole.value_or(QString());
        else if (field == "approved") actual = u.approved ? "true" : "false";
        QCOMPARE(actual, expected);
    }

    void writingAndReadingAreInverses_data() {
        QTest::addColumn<QString>("json");
        QTest::newRow("minimal") << R"({"id":"u1","email":"a@b.c"})";
        // The first read trims the name to T and derives the role developer from the flag, so the
        // written JSON differs from this input but must read back to the same user.
        QTest::newRow("derived role") << R"({"id":"u2","email":"x@y.z","developer":true,"teamName":" T "})";
        QTest::newRow("full") << QString::fromUtf8(kFullUser);
    }
    void writingAndReadingAreInverses() {
        QFETCH(QString, json);
        const AppUser u = AppUser::fromJson(Json::parse(json.toStdString()));
        const Json written = u.toJson();
        // Compares from the written form on, not with the input, which may lack keys or hold
        // untrimmed text. The first check covers the record and the second the JSON, so a second
        // pass must change nothing.
        QCOMPARE(AppUser::fromJson(written), u);
        QCOMPARE(AppUser::fromJson(written).toJson(), written);
    }

    void toJsonKeysInOrder() {
        const Json j = AppUser::fromJson(Json::parse(R"({"id":"u1","email":"a@b.c"})")).toJson();
        QStringList keys;
        for (auto it = j.begin(); it != j.end(); ++it) keys << QString::fromStdString(it.key());
        // Fixes the order too, so toJson has to add its keys in this sequence and Json has to keep
        // it; sorted by name, "approved" would come first.
        QCOMPARE(keys, QStringList({"id", "email", "isOperator", "emailVerified", "twoFactorEnabled", "displayName",
                                    "referralCode", "isAmbassador", "termsAcceptedAt", "approved", "approvedAt",
                                    "feeEvasionCount", "developer", "teamUrl", "teamName", "teamRole"}));
        // Unset values are written as null and not left out. For teamRole this matters on reading
        // back, because a present null keeps the role from being derived again.
        QVERIFY(j["displayName"].is_null());
        QVERIFY(j["teamRole"].is_null());
    }
};

// The moc include comes last because the code generated for Q_OBJECT needs the class defined above
// it.
QUANDREL_TEST(TstAppUser);
#include "tst_app_user.moc"
