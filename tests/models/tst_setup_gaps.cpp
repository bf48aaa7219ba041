/*
 * Checks the gaps in an account's setup, both as read from a server answer and as derived from the
 * accounts themselves. The first half feeds JSON to SetupGap and looks at the key, the defaults
 * and the members whose wrong kind makes a gap unreadable. The second half starts from a fully set
 * up account, overwrites a few members and passes the result through MarketAccount to
 * setupGapsFromAccounts. Lists are mostly compared by their keys in order, since the key is what
 * identifies a gap.
 */
#include <QSet>
#include <QtTest>
#include <unordered_set>

#include "models/setup_gaps.h"
#include "record_test_types.h"
#include "test_registry.h"
#include "test_values.h"

using namespace quandrel;
using quandrel::test::jsonOf;
using quandrel::test::OptInt;

namespace {

// Turns a failed read into nullopt so that a table can expect failure as a plain value. Tests that
// dereference the result at once rely on their JSON being readable.
std::optional<SetupGap> gapOf(const QByteArray& text) {
    try {
        return SetupGap::fromJson(jsonOf(text));
    } catch (const JsonReadError&) {
        return std::nullopt;
    }
}

// An own account with everything set up; each case takes away what it needs.
Json completeAccount(const char* id, const char* label) {
    // No role is given, and that makes the account count as the user's own; a role such as viewer
    // or editor added by a case removes its gaps.
    Json a = jsonOf(R"({"currency":"RUB","useLegacyPing":true,"createdAt":"2026-09-14T12:40:00.000Z","running":true,
        "steamGuardEnabled":true,"hasSteamSession":true,"hasPayPassword":true,
        "lisSkinsKey":{"configured":true,"working":true}})");
    a["id"] = id;
    a["label"] = label;
    return a;
}

// Accounts go through the real reader, so these tests also depend on how MarketAccount treats null
// and missing members.
std::vector<MarketAccount> accountsOf(const std::vector<Json>& objects) {
    std::vector<MarketAccount> out;
    for (const Json& o : objects) out.push_back(MarketAccount::fromJson(o));
    return out;
}

// Keeps the order and any duplicates, so comparing the result checks the sequence as well as the
// contents.
QStringList keysOf(const std::vector<SetupGap>& gaps) {
    QStringList keys;
    for (const SetupGap& g : gaps) keys << g.key();
    return keys;
}

}  // namespace

class TstSetupGaps final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void gapFromAnEmptyObject() {
        const auto g = gapOf("{}");
        QVERIFY(g);
        // No member is required: missing texts read as empty and the rest as absent.
        QVERIFY(g->id().isEmpty() && g->cost().isEmpty() && g->message().isEmpty());
        // A key that was not sent is built as id, colon, account id, with a dash for a missing
        // account. Here the id is empty too, which leaves the colon and the dash.
        QCOMPARE(g->key(), QString(":-"));
        QVERIFY(!g->accountId() && !g->accountLabel() && !g->purchases());
        // A gap with no level counts as not optional.
        QVERIFY(g->notOptional());
        QVERIFY(!g->required() && !g->isVenueKey());
    }

    void gapKeys_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("key");
        // A key that was sent wins over the built one, even with an id and an account at hand.
        // Null is treated like a missing member, for the key and for the account.
        QTest::newRow("sent") << QByteArray(R"({"id":"pay_password_missing","key":"k-1","accountId":"a"})") << "k-1";
        QTest::newRow("kind and account") << QByteArray(R"({"id":"pay_password_missing","accountId":"acc-1"})")
                                          << "pay_password_missing:acc-1";
        QTest::newRow("no account") << QByteArray(R"({"id":"telegram_not_linked"})") << "telegram_not_linked:-";
        QTest::newRow("null key and account") << QByteArray(R"({"id":"x","key":null,"accountId":null})") << "x:-";
    }
    void gapKeys() {
        QFETCH(QByteArray, json);
        QFETCH(QString, key);
        QCOMPARE(gapOf(json)->key(), key);
    }

    // Required by kind for the venue keys that cost purchases; the server's own word wins.
    void gapRequired_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("required");
        QTest::addColumn<bool>("venueKey");
        QTest::newRow("lis missing") << QByteArray(R"({"id":"lis_skins_key_missing"})") << true << true;
        QTest::newRow("lis failing") << QByteArray(R"({"id":"lis_skins_key_failing"})") << true << true;
        QTest::newRow("aim missing") << QByteArray(R"({"id":"aim_market_key_missing"})") << true << true;
        QTest::newRow("waxpeer missing") << QByteArray(R"({"id":"waxpeer_key_missing"})") << true << true;
        // The required flag from the server changes just that answer; isVenueKey goes by the kind
        // alone and stays true.
        QTest::newRow("waxpeer said not required") << QByteArray(R"({"id":"waxpeer_key_missing","required":false})")
                                                   << false << true;
        QTest::newRow("pay password") << QByteArray(R"({"id":"pay_password_missing"})") << false << false;
        // The two answers are separate: this kind belongs to a venue but is not required.
        QTest::newRow("another lis kind") << QByteArray(R"({"id":"lis_skins_key_expiring"})") << false << true;
        QTest::newRow("unknown kind said required") << QByteArray(R"({"id":"telegram_not_linked","required":true})")
                                                    << true << false;
        // The failing form is known for lis-skins but not for waxpeer, so this kind is neither
        // required nor a venue key.
        QTest::newRow("waxpeer failing is no venue kind") << QByteArray(R"({"id":"waxpeer_key_failing"})") << false
                                                          << false;
    }
    void gapRequired() {
        QFETCH(QByteArray, json);
        QFETCH(bool, required);
        QFETCH(bool, venueKey);
        const auto g = gapOf(json);
        QCOMPARE(g->required(), required);
        QCOMPARE(g->isVenueKey(), venueKey);
    }

    // A wrong kind of account id, required flag, message or purchases makes the whole gap
    // unreadable. The level is the exception: anything other than the exact text optional, even a
    // number, reads and leaves the gap not optional.
    void gapKinds_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<bool>("notOptional");
        QTest::addColumn<OptInt>("purchases");
        QTest::newRow("account id a number") << QByteArray(R"({"accountId":5})") << false << true << OptInt();
        QTest::newRow("required a text") << QByteArray(R"({"required":"yes"})") << false << true << OptInt();
        QTest::newRow("message a list") << QByteArray(R"({"message":[]})") << false << true << OptInt();
        QTest::newRow("purchases a text") << QByteArray(R"({"purchases":"3"})") << false << true << OptInt();
        // The number is valid JSON but far beyond 64 bits, so it is refused before it could be cut
        // to a whole number.
        QTest::newRow("purchases too large to cut") << QByteArray(R"({"purchases":1e308})") << false << true << OptInt();
        QTest::newRow("purchases cut") << QByteArray(R"({"purchases":3.9})") << true << true << OptInt(3);
        // Cutting goes toward zero, so -2.5 gives -2 and not -3; negative figures are let through.
        QTest::newRow("purchases cut toward zero") << QByteArray(R"({"purchases":-2.5})") << true << true << OptInt(-2);
        QTest::newRow("level optional") << QByteArray(R"({"level":"optional"})") << true << false << OptInt();
        QTest::newRow("level another text") << QByteArray(R"({"level":"Optional"})") << true << true << OptInt();
        QTest::newRow("level of any kind") << QByteArray(R"({"level":7})") << true << true << OptInt();
    }
    void gapKinds() {
        QFETCH(QByteArray, json);
        QFETCH(bool, readable);
        QFETCH(bool, notOptional);
        QFETCH(OptInt, purchases);
        const auto g = gapOf(json);
        QCOMPARE(g.has_value(), readable);
        // Unreadable rows end here; their other two columns are fillers.
        if (!g) return;
        QCOMPARE(g->notOptional(), notOptional);
        QCOMPARE(g->purchases(), purchases);
    }

    // One gap per key: equal and hashed alike whatever else differs.
    void gapIdentity() {
        // The key built for a is the very key sent for b, so they are equal despite different ids
        // and messages. The third shares the id with a but belongs to another account.
        const auto a = *gapOf(R"({"id":"pay_password_missing","accountId":"acc-1","message":"one"})");
        const auto b = *gapOf(R"({"id":"other","key":"pay_password_missing:acc-1","message":"two"})");
        const auto c = *gapOf(R"({"id":"pay_password_missing","accountId":"acc-2"})");
        QVERIFY(a == b);
        QVERIFY(!(a == c));
        // Equal gaps must hash alike, or a hashed set could keep both. QSet uses qHash and
        // unordered_set uses std::hash, so both are tried: three gaps go in and two remain.
        QCOMPARE(qHash(a), qHash(b));
        QCOMPARE(QSet<SetupGap>({a, b, c}).size(), 2);
        QCOMPARE((std::unordered_set<SetupGap>{a, b, c}.size()), size_t(2));
    }

    void answerList() {
        // A missing or null list means no gaps, but a value of another kind is an error. One bad
        // item, whether a number or a gap with a numeric id, fails the whole list and the good
        // items with it.
        QCOMPARE(SetupGap::listFromAnswer(jsonOf("{}")).size(), size_t(0));
        QCOMPARE(SetupGap::listFromAnswer(jsonOf(R"({"gaps":null})")).size(), size_t(0));
        QCOMPARE(keysOf(SetupGap::listFromAnswer(jsonOf(R"({"gaps":[{"id":"a"},{"key":"b"}]})"))),
                 QStringList({"a:-", "b"}));
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)SetupGap::listFromAnswer(jsonOf(R"({"gaps":{}})")));
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)SetupGap::listFromAnswer(jsonOf(R"({"gaps":[{"id":"a"},5]})")));
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)SetupGap::listFromAnswer(jsonOf(R"({"gaps":[{"id":1}]})")));
    }

    void derivedFromAccounts_data() {
        QTest::addColumn<QByteArray>("change");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("all set up") << QByteArray("{}") << QStringList();
        // Gaps of one account come in a fixed order: the lis-skins key, the pay password, then
        // Steam. The same state under a viewer role gives none, and neither does an editor's
        // missing password.
        QTest::newRow("nothing set up")
            << QByteArray(R"({"lisSkinsKey":null,"hasPayPassword":false,"steamGuardEnabled":false,"hasSteamSession":false})")
            << QStringList{"lis_skins_key_missing:a1", "pay_password_missing:a1", "steam_guard_missing:a1"};
        QTest::newRow("nothing set up, viewer")
            << QByteArray(R"({"role":"viewer","lisSkinsKey":null,"hasPayPassword":false,"steamGuardEnabled":false,
                             "hasSteamSession":false})")
            << QStringList();
        QTest::newRow("shared with rights to change")
            << QByteArray(R"({"role":"editor","hasPayPassword":false})") << QStringList();
        // The key counts as failing when working is false, not when it is merely unknown.
        QTest::newRow("lis working unknown") << QByteArray(R"({"lisSkinsKey":{"configured":true}})") << QStringList();
        QTest::newRow("lis failing") << QByteArray(R"({"lisSkinsKey":{"configured":true,"working":false}})")
                                     << QStringList{"lis_skins_key_failing:a1"};
        // Being configured is looked at first, so a key that is not configured is missing whatever
        // its working flag says.
        QTest::newRow("lis not configured but working")
            << QByteArray(R"({"lisSkinsKey":{"configured":false,"working":true}})")
            << QStringList{"lis_skins_key_missing:a1"};
        // Steam counts as missing when the guard and the session are both absent and no new
        // sign-in is needed. Having either one, or a session waiting for a new sign-in, gives no
        // gap.
        QTest::newRow("session needs a new sign-in")
            << QByteArray(R"({"steamGuardEnabled":false,"hasSteamSession":false,"steamSessionNeedsRelogin":true})")
            << QStringList();
        QTest::newRow("session only") << QByteArray(R"({"steamGuardEnabled":false})") << QStringList();
        QTest::newRow("guard only") << QByteArray(R"({"hasSteamSession":false})") << QStringList();
    }
    void derivedFromAccounts() {
        QFETCH(QByteArray, change);
        QFETCH(QStringList, keys);
        Json account = completeAccount("a1", "Основной RUB");
        // The update replaces top-level members whole. A new lisSkinsKey object therefore drops
        // the working flag of the complete account unless the change repeats it, which is how the
        // row with an unknown state comes about.
        account.update(jsonOf(change));
        QCOMPARE(keysOf(setupGapsFromAccounts(accountsOf({account}))), keys);
    }

    void derivedGapsInFull() {
        // The viewer account stands between the two own ones to show that it is passed over
        // without disturbing the order: gaps follow the accounts, and within an account the order
        // of kinds.
        Json first = completeAccount("acc-7f3a-cases", "Склад кейсов");
        first.update(jsonOf(R"({"lisSkinsKey":{"configured":false},"hasPayPassword":false})"));
        Json viewer = completeAccount("acc-dn", "Аккаунт Дениса");
        viewer.update(jsonOf(R"({"role":"viewer","lisSkinsKey":null})"));
        Json second = completeAccount("acc-7f3a-new", "Новый");
        second.update(jsonOf(R"({"lisSkinsKey":{"configured":true,"working":false},"steamGuardEnabled":false,
                                 "hasSteamSession":false})"));
        const auto gaps = setupGapsFromAccounts(accountsOf({first, viewer, second}));
        // Comes before the loop because it also fixes the number of gaps at four; a mismatch ends
        // the slot, so the index below can't run past the expected table.
        QCOMPARE(keysOf(gaps), QStringList({"lis_skins_key_missing:acc-7f3a-cases", "pay_password_missing:acc-7f3a-cases",
                                             "lis_skins_key_failing:acc-7f3a-new", "steam_guard_missing:acc-7f3a-new"}));
        struct Expected {
            const char* id;
            const char* cost;
            bool required;
            const char* message;
        };
        // Rows stand in the order of the keys above. The lis-skins gaps are required and the other
        // two are not, in line with the rule by kind that gapRequired checks for answers without a
        // flag.
        const Expected expected[] = {
            {"lis_skins_key_missing", "costs_estimated", true,
             "Нет ключа lis-skins у «Склад кейсов»: цена закупки и прибыль считаются по оценке рынка."},
            {"pay_password_missing", "fee_and_transfers", false, "Нет платёжного пароля у «Склад кейсов»."},
            {"lis_skins_key_failing", "costs_estimated", true,
             "Ключ lis-skins у «Новый» перестал работать: новые покупки считаются по оценке."},
            {"steam_guard_missing", "manual_delivery", false, "Steam не подключён у «Новый»."},
        };
        for (size_t i = 0; i < gaps.size(); ++i) {
            const SetupGap& g = gaps[i];
            QCOMPARE(g.id(), QString::fromLatin1(expected[i].id));
            QCOMPARE(g.cost(), QString::fromLatin1(expected[i].cost));
            QCOMPARE(g.required(), expected[i].required);
            QCOMPARE(g.message(), QString::fromUtf8(expected[i].message));
            QVERIFY(g.notOptional());
            // Purchases can't be known from the accounts, so a derived gap leaves them without a
            // value and not at zero.
            QVERIFY(!g.purchases());
            // Takes what follows the first colon of the key, which ties the account id to the key.
            // The ids used here contain no colon themselves.
            QCOMPARE(g.accountId(), std::optional(g.key().section(QLatin1Char(':'), 1)));
        }
        QCOMPARE(gaps[0].accountLabel(), std::optional(QStringLiteral("Склад кейсов")));
        QCOMPARE(gaps[3].accountLabel(), std::optional(QStringLiteral("Новый")));
    }

    // A label is put in as it stands, even one that looks like a place for a figure.
    void derivedMessageKeepsTheLabel() {
        // The label holds a percent sign, a %1 and its own quotation marks. Filling the text with
        // chained QString::arg calls could take that %1 for a place to fill, so the message must
        // carry the label unchanged.
        Json account = completeAccount("a1", "100% %1 «x»");
        account["hasPayPassword"] = false;
        // at() throws on an empty list, so a gap that was not derived shows up as a failure
        // instead of a read out of bounds.
        QCOMPARE(setupGapsFromAccounts(accountsOf({account})).at(0).message(),
                 QStringLiteral("Нет платёжного пароля у «100% %1 «x»»."));
    }
};

QUANDREL_TEST(TstSetupGaps);
#include "tst_setup_gaps.moc"
