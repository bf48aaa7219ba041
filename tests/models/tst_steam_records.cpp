/*
 * Checks how Steam set-up records, the status answer and pending confirmations are read from JSON,
 * and which texts are shown for them. A SteamSetupView comes from a set-up object with fromJson(),
 * from an answer's setups list with listFrom(), or from a status answer with fromStatus(), which
 * words the line and the next step itself. The readers differ in strictness: a view refuses a text
 * key of the wrong kind, while SteamSetupStatus takes it as missing. The set-ups inside a status
 * still follow the strict rule, and confirmations also have required keys.
 */
#include <QtTest>

#include "models/steam_records.h"
#include "test_registry.h"
#include "test_values.h"

using namespace quandrel;
using quandrel::test::jsonOf;

namespace {

// Turns a refused read into an empty optional, so the tables can compare it as a bool. Other
// exceptions pass through and fail the test.
std::optional<SteamSetupView> viewOf(const QByteArray& text) {
    try {
        return SteamSetupView::fromJson(jsonOf(text));
    } catch (const JsonReadError&) {
        return std::nullopt;
    }
}

}  // namespace

class TstSteamRecords final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void setupViewFromAnEmptyObject() {
        const auto v = viewOf("{}");
        QVERIFY(v);
        QVERIFY(v->id().isEmpty());
        // The stage of an empty object is the text none, not an empty one, and canForget starts as
        // true where the other flags start as false.
        QCOMPARE(v->stage(), QString("none"));
        QVERIFY(!v->accountName() && !v->next());
        QVERIFY(v->line().isEmpty());
        QVERIFY(v->canForget());
        QVERIFY(!v->guardOn() && !v->attached() && !v->maFile());
        QVERIFY(!v->ready() && !v->pending());
    }

    // Texts must be texts when present; the flags are only compared (with true, or canForget with false).
    void setupViewKinds_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("readable");
        QTest::newRow("id a number") << QByteArray(R"({"id":5})") << false;
        QTest::newRow("stage a number") << QByteArray(R"({"stage":1})") << false;
        QTest::newRow("line a list") << QByteArray(R"({"line":[]})") << false;
        // Keys that the view does not keep are still checked for kind, so a number as steamId
        // fails the read.
        QTest::newRow("steamId a number, not kept") << QByteArray(R"({"steamId":76561198})") << false;
        QTest::newRow("waiting a flag, not kept") << QByteArray(R"({"waiting":true})") << false;
        QTest::newRow("hold a number") << QByteArray(R"({"tradeHoldUntil":5})") << false;
        // The text is of the right kind, so the view reads even though no time comes out of it.
        QTest::newRow("hold a text that is no time") << QByteArray(R"({"tradeHoldUntil":"soon"})") << true;
        QTest::newRow("flags of any kind") << QByteArray(R"({"guardOn":1,"attached":"yes","maFile":{},"sessionOnly":2})")
                                           << true;
        // Null is the same as a missing key.
        QTest::newRow("nulls") << QByteArray(R"({"id":null,"stage":null,"accountName":null,"steamId":null})") << true;
    }
    void setupViewKinds() {
        QFETCH(QByteArray, json);
        QFETCH(bool, readable);
        QCOMPARE(viewOf(json).has_value(), readable);
    }

    void setupViewFlags_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("canForget");
        QTest::addColumn<bool>("guardOn");
        QTest::addColumn<bool>("ready");
        QTest::addColumn<bool>("pending");
        // canForget turns off on a real false and guardOn turns on with a real true. So the text
        // no leaves forgetting allowed, and a guardOn of 1 stays off below.
        QTest::newRow("canForget as text no") << QByteArray(R"({"canForget":"no"})") << true << false << false << false;
        QTest::newRow("canForget false") << QByteArray(R"({"canForget":false})") << false << false << false << false;
        QTest::newRow("guardOn as 1") << QByteArray(R"({"guardOn":1})") << true << false << false << false;
        // ready() follows the stages guard_ready and session_only. pending() is wider: it also
        // takes signed_in and a name that is not blank.
        QTest::newRow("guard ready") << QByteArray(R"({"stage":"guard_ready","guardOn":true})") << true << true << true
                                     << true;
        QTest::newRow("session only") << QByteArray(R"({"stage":"session_only"})") << true << false << true << true;
        QTest::newRow("signed in") << QByteArray(R"({"stage":"signed_in"})") << true << false << false << true;
        QTest::newRow("only a name") << QByteArray(R"({"accountName":" alexey "})") << true << false << false << true;
        QTest::newRow("a blank name") << QByteArray(R"({"accountName":"  "})") << true << false << false << false;
        // Being attached ends both states, even with a ready stage and a name that would each make
        // the view pending.
        QTest::newRow("attached") << QByteArray(R"({"stage":"guard_ready","attached":true,"accountName":"a"})") << true
                                  << false << false << false;
    }
    void setupViewFlags() {
        QFETCH(QByteArray, json);
        QFETCH(bool, canForget);
        QFETCH(bool, guardOn);
        QFETCH(bool, ready);
        QFETCH(bool, pending);
        const auto v = viewOf(json);
        QVERIFY(v);
        QCOMPARE(v->canForget(), canForget);
        QCOMPARE(v->guardOn(), guardOn);
        QCOMPARE(v->ready(), ready);
        QCOMPARE(v->pending(), pending);
    }

    void setupListSkipsWhatIsNoObject_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("ids");
        // A list at the top, a missing setups key and a text under that key give an empty list
        // rather than an error.
        QTest::newRow("a list") << QByteArray(R"([{"id":"a"}])") << QStringList();
        QTest::newRow("no setups") << QByteArray("{}") << QStringList();
        QTest::newRow("setups a text") << QByteArray(R"({"setups":"a"})") << QStringList();
        // 1 and null are skipped and the order of the rest is kept. An object that does not read
        // is another matter and fails the list, as statusFailsOnASetupThatDoesNotRead() checks.
        QTest::newRow("mixed entries") << QByteArray(R"({"setups":[1,{"id":"a"},null,{"id":"b","line":"x"}]})")
                                       << QStringList{"a", "b"};
    }
    void setupListSkipsWhatIsNoObject() {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, ids);
        QStringList read;
        for (const SteamSetupView& v : SteamSetupView::listFrom(jsonOf(json))) read << v.id();
        QCOMPARE(read, ids);
    }

    void setupViewTitle_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("title");
        QTest::newRow("a name") << QByteArray(R"({"accountName":"alexey_trades"})") << "Steam alexey_trades";
        QTest::newRow("blanks around") << QByteArray(R"({"accountName":"  alexey \t"})") << "Steam alexey";
        // A name made of blanks counts as no name and gets the general title.
        QTest::newRow("blank") << QByteArray(R"({"accountName":"   "})") << "Steam-аккаунт";
        QTest::newRow("none") << QByteArray("{}") << "Steam-аккаунт";
    }
    void setupViewTitle() {
        QFETCH(QByteArray, json);
        QFETCH(QString, title);
        // The optional is used without a check, so the rows of this table must hold JSON that
        // reads.
        QCOMPARE(viewOf(json)->title(), title);
    }

    // The older status answer as one view: its line and next step by stage.
    void viewFromStatus_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("next");
        QTest::addColumn<bool>("canForget");
        QTest::addColumn<bool>("guard");
        // The guard is on when guardEnabledAt is present and not null. With the guard on,
        // forgetting is allowed once the stage is attached, so this row gives false and the
        // attached one true.
        QTest::newRow("guard ready, name with blanks")
            << QByteArray(R"({"stage":"guard_ready","accountName":"  alexey_cases ","guardEnabledAt":"2026-12-01T10:00:00Z"})")
            << "Steam alexey_cases подключён, Steam Guard в боте — осталось добавить аккаунт маркета (ключ API и "
               "платёжный пароль)."
            << "add_market_account" << false << true;
        QTest::newRow("guard ready without the guard")
            << QByteArray(R"({"stage":"guard_ready","accountName":"a"})")
            << "Steam a подключён, Steam Guard в боте — осталось добавить аккаунт маркета (ключ API и платёжный пароль)."
            << "add_market_account" << true << false;
        QTest::newRow("attached with the guard")
            << QByteArray(R"({"stage":"attached","accountName":"alexey_trades","guardEnabledAt":"2026-09-14T12:20:00Z",
                             "steamId":"76561198412345678","attachedAccountId":"acc-7f3a-main","tradeHoldUntil":null})")
            << "Steam alexey_trades подключён к аккаунту маркета." << "" << true << true;
        // Without a name the line opens with the same general words that title() falls back to.
        QTest::newRow("signed in, no name")
            << QByteArray(R"({"stage":"signed_in"})")
            << "Steam-аккаунт подключён, но мобильный аутентификатор ещё не создан." << "finish_steam" << true << false;
        QTest::newRow("session only")
            << QByteArray(R"({"stage":"session_only","accountName":"b","guardEnabledAt":null})")
            << "Steam b подключён (только сессия) — осталось добавить аккаунт маркета (ключ API и платёжный пароль)."
            << "add_market_account" << true << false;
        // A stage that is not one of those above gets the same line as attached, but attached()
        // stays false. guardEnabledAt is 5 here and still counts as on.
        QTest::newRow("a stage of its own")
            << QByteArray(R"({"stage":"moving","accountName":"c","guardEnabledAt":5})")
            << "Steam c подключён к аккаунту маркета." << "" << false << true;
    }
    void viewFromStatus() {
        QFETCH(QByteArray, json);
        QFETCH(QString, line);
        QFETCH(QString, next);
        QFETCH(bool, canForget);
        QFETCH(bool, guard);
        const auto v = SteamSetupView::fromStatus(jsonOf(json));
        QVERIFY(v);
        // The status answers in this table carry no id, so the view gets the fixed id status.
        QCOMPARE(v->id(), QString("status"));
        QCOMPARE(v->line(), line);
        QCOMPARE(v->next().value_or(QString()), next);
        QCOMPARE(v->canForget(), canForget);
        QCOMPARE(v->guardOn(), guard);
        // The guard and the maFile flag both follow guardEnabledAt here, so one column serves for
        // the two.
        QCOMPARE(v->maFile(), guard);
        QCOMPARE(v->attached(), v->stage() == QLatin1String("attached"));
        QVERIFY(!v->accountName() || *v->accountName() == v->accountName()->trimmed());
    }

    void noViewFromStatus_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("fails");
        QTest::newRow("no stage") << QByteArray(R"({"accountName":"a"})") << false;
        // With stage none the numeric steamId does not fail, so the stage decides before that key
        // is checked. With a stage such as signed_in the same kind of value throws.
        QTest::newRow("stage none") << QByteArray(R"({"stage":"none","steamId":5})") << false;
        QTest::newRow("stage null") << QByteArray(R"({"stage":null})") << false;
        QTest::newRow("stage a number") << QByteArray(R"({"stage":2})") << true;
        QTest::newRow("name a number") << QByteArray(R"({"stage":"signed_in","accountName":7})") << true;
        QTest::newRow("steam id a number") << QByteArray(R"({"stage":"signed_in","steamId":76561198412345678})") << true;
        QTest::newRow("account id a flag") << QByteArray(R"({"stage":"attached","attachedAccountId":true})") << true;
        QTest::newRow("hold a number") << QByteArray(R"({"stage":"attached","tradeHoldUntil":5})") << true;
    }
    void noViewFromStatus() {
        QFETCH(QByteArray, json);
        QFETCH(bool, fails);
        bool failed = false;
        // Two outcomes must stay apart: an empty result means there is no set-up to show, an
        // exception means the answer does not read. The flag records the exception, and QVERIFY
        // ends the test if a view comes back.
        try {
            QVERIFY(!SteamSetupView::fromStatus(jsonOf(json)));
        } catch (const JsonReadError&) {
            failed = true;
        }
        QCOMPARE(failed, fails);
    }

    void confirmations() {
        const auto list = PendingConfirmation::listFromAnswer(jsonOf(R"({"confirmations":[{"id":"13872445120",
            "nonce":"9148871306612254021","typeName":"Trade Offer","creatorId":"7845512093",
            "headline":"Обмен с skinhunter_ekb"}]})"));
        QCOMPARE(list.size(), size_t(1));
        QCOMPARE(list[0].id(), QString("13872445120"));
        QCOMPARE(list[0].nonce(), QString("9148871306612254021"));
        QCOMPARE(list[0].typeName(), QString("Trade Offer"));
        QCOMPARE(list[0].headline(), QString("Обмен с skinhunter_ekb"));
        // The confirmations key is required, unlike setups in listFrom(), and one bad entry fails
        // the whole list. The fourth input lacks only creatorId, which is enough to fail, and the
        // last has a number as its id.
        for (const char* bad : {R"({})", R"({"confirmations":{}})", R"({"confirmations":["x"]})",
                                R"({"confirmations":[{"id":"1","nonce":"2","typeName":"t","headline":"h"}]})",
                                R"({"confirmations":[{"id":1,"nonce":"2","typeName":"t","creatorId":"c","headline":"h"}]})"})
            QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)PendingConfirmation::listFromAnswer(jsonOf(bad)));
    }

    void statusReadsTheKeysTheViewsUse() {
        const SteamSetupStatus s = SteamSetupStatus::fromJson(jsonOf(R"({"stage":"attached","accountName":"alexey_trades",
            "steamId":"76561198412345678","guardEnabledAt":"2026-09-14T12:20:00.000Z","attachedAccountId":"acc-7f3a-main",
            "tradeHoldUntil":"2026-10-01T09:00:00Z","authenticatorOnSteam":true,
            "setups":[{"id":"s1","stage":"guard_ready"}]})"));
        QCOMPARE(s.stage(), QString("attached"));
        QCOMPARE(s.accountName().value_or(""), QString("alexey_trades"));
        QCOMPARE(s.steamId().value_or(""), QString("76561198412345678"));
        QVERIFY(s.guardEnabled());
        QCOMPARE(s.attachedAccountId().value_or(""), QString("acc-7f3a-main"));
        // The expected time is built in UTC because the text ends in Z. value_or turns a missing
        // hold into an invalid time, so the comparison fails instead of reading an empty optional.
        QCOMPARE(s.tradeHoldUntil().value_or(QDateTime()), QDateTime(QDate(2026, 10, 1), QTime(9, 0), Qt::UTC));
        QVERIFY(s.authenticatorOnSteam());
        QCOMPARE(s.setups().size(), size_t(1));
        QVERIFY(s.setups().front().ready());
    }

    // The status reads whatever object comes: other kinds count as missing.
    void statusIsLenient_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("stage");
        QTest::addColumn<bool>("guardEnabled");
        QTest::addColumn<bool>("hold");
        QTest::newRow("empty") << QByteArray("{}") << "none" << false << false;
        // The text true is not a true flag, and a text under setups gives no set-ups.
        QTest::newRow("other kinds") << QByteArray(R"({"stage":5,"accountName":1,"tradeHoldUntil":7,
                                                   "authenticatorOnSteam":"true","setups":"x"})")
                                     << "none" << false << false;
        QTest::newRow("hold no time") << QByteArray(R"({"stage":"guard_ready","tradeHoldUntil":"soon"})")
                                      << "guard_ready" << false << false;
        QTest::newRow("guard null") << QByteArray(R"({"guardEnabledAt":null})") << "none" << false << false;
        // guardEnabled() asks only whether the key holds something other than null, so 1 counts as
        // on. viewFromStatus() expects the same rule for its guard.
        QTest::newRow("guard of any kind") << QByteArray(R"({"guardEnabledAt":1})") << "none" << true << false;
    }
    void statusIsLenient() {
        QFETCH(QByteArray, json);
        QFETCH(QString, stage);
        QFETCH(bool, guardEnabled);
        QFETCH(bool, hold);
        const SteamSetupStatus s = SteamSetupStatus::fromJson(jsonOf(json));
        QCOMPARE(s.stage(), stage);
        QCOMPARE(s.guardEnabled(), guardEnabled);
        QCOMPARE(s.tradeHoldUntil().has_value(), hold);
        // No row gives a usable value for these, so one expectation serves the whole table.
        QVERIFY(!s.accountName() && !s.authenticatorOnSteam() && s.setups().empty());
    }

    // The set-ups inside follow their own rules: one that does not read fails the whole answer.
    void statusFailsOnASetupThatDoesNotRead() {
        // listFrom() throws by itself, and SteamSetupStatus::fromJson() passes the failure on
        // instead of dropping the set-up. The readable outer stage does not rescue the answer.
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)SteamSetupView::listFrom(jsonOf(R"({"setups":[{"id":1}]})")));
        QVERIFY_THROWS_EXCEPTION(JsonReadError,
                                 (void)SteamSetupStatus::fromJson(jsonOf(R"({"stage":"guard_ready","setups":[{"stage":2}]})")));
    }

    void confirmationTypeInRussian_data() {
        QTest::addColumn<QString>("typeName");
        QTest::addColumn<QString>("shown");
        // The type is matched without the blanks around it and without regard to case. Trade Offer
        // and plain trade give the same text.
        QTest::newRow("trade, spaced and capitalised") << "  Trade Offer " << QString::fromUtf8("Обмен");
        QTest::newRow("trade") << "trade" << QString::fromUtf8("Обмен");
        QTest::newRow("market sell") << "Market Sell Transaction" << QString::fromUtf8("Выставление на продажу");
        QTest::newRow("market listing") << "market listing" << QString::fromUtf8("Выставление на продажу");
        QTest::newRow("phone") << "Phone Number Change" << QString::fromUtf8("Смена номера телефона");
        QTest::newRow("recovery") << "account recovery" << QString::fromUtf8("Восстановление аккаунта");
        QTest::newRow("api key") << "Register API Key" << QString::fromUtf8("Ключ Steam Web API");
        QTest::newRow("purchase") << "Purchase" << QString::fromUtf8("Покупка");
        // An unknown type comes back untouched, blanks included, so trimming serves only the
        // comparison.
        QTest::newRow("unknown stays as sent") << " Gift Card " << " Gift Card ";
    }
    void confirmationTypeInRussian() {
        QFETCH(QString, typeName);
        QFETCH(QString, shown);
        QCOMPARE(confirmationTypeRu(typeName), shown);
    }
};

QUANDREL_TEST(TstSteamRecords);
#include "tst_steam_records.moc"
