// The transfer form: the checks in their order, when the payment password is asked, and the
// idempotency key across outcomes: the same transfer after an unconfirmed outcome (also a 5xx,
// also from a form opened anew) carries the same key, any other change or a refusal a new one.
#include <QtTest>

#include "models/money_rules.h"
#include "money_fixture.h"
#include "objects/framework/obj_pieces.h"
#include "objects/money/transfer_form.h"
#include "services/money_transfers.h"
#include "shell/answers/account/transfer_plan.h"
#include "shell/cards/plan_runner.h"
#include "shell/live/shell_live.h"
#include "state/api_client_holder.h"
#include "state/transfer_keys.h"
#include "account_rights.h"
#include "test_registry.h"
#include "utils/money_text.h"

using namespace quandrel;

namespace {

QString tfU8(const char* text) { return QString::fromUtf8(text); }

// The first balance becomes the source, so the list must not be empty. The full list is passed as
// well, source included, and the form itself leaves the source out when it picks a recipient.
TransferFormInputs inputsFor(std::vector<AccountBalance> all, AddedTimes added = {}) {
    return TransferFormInputs{all.front(), all, std::move(added), std::nullopt, std::nullopt, [] {}, {}, nullptr};
}

// Amounts are in minor units: A holds 1000 roubles and B 50. Several expectations below depend on
// these figures, such as 1000 passing and 1000,01 being too much.
std::vector<AccountBalance> twoAccounts() {
    return {test::balanceOf("A", 100000), test::balanceOf("B", 5000)};
}

// A request without the header reads as an empty key, so two of them would compare as equal. Tests
// that compare keys for equality need a check that the key is there.
QString keyOf(const test::RecordedRequest& r) { return QString::fromLatin1(r.header("Idempotency-Key").value_or(QByteArray())); }

// The key of every transfer sent, in order.
QStringList sentKeys(const test::FakeServer& server) {
    // Requests count from their arrival, whatever became of the answer, so one that was refused or
    // cut off has its place in the list too.
    QStringList out;
    for (const test::RecordedRequest& r : server.requests())
        if (r.path == QLatin1String("/accounts/transfer")) out << keyOf(r);
    return out;
}

// The signature under which TransferKeys holds the key for 10 roubles from A to B: the typed 10 is
// 1000 kopecks. It has to match what the form builds for the same move, or the lookups below find
// nothing.
const QString kAToB = transferSignature(QStringLiteral("A"), accountRecipient(QStringLiteral("B")), 1000);

}  // namespace

// Most tests queue answers on the fixture's fake server, press send(), then compare the form's
// texts with the requests recorded. Keys live in TransferKeys of the fixture's scope and not in
// the form, so a test can destroy a form and check what the next one finds. init() and cleanup()
// bring the fixture up and down around each test row.
class TstTransferForm final : public QObject {
    Q_OBJECT
    test::MoneyFixture _f;

private Q_SLOTS:
    void init() {
        _f.up();
        // send() asks for the rights anew, so the accounts a test sends between have to be held
        // here; one absent from the list is refused as source.
        QVERIFY(_f.holdOwnAccounts({"A", "B", "C", "U"}));
    }
    void cleanup() { _f.down(); }

    void keys_data() {
        QTest::addColumn<int>("firstStatus");   // 202: not confirmed
        QTest::addColumn<QString>("secondAmount");
        QTest::addColumn<bool>("reopen");
        QTest::addColumn<bool>("sameKey");
        QTest::addColumn<bool>("unconfirmed");
        QTest::newRow("unknown, resent") << 202 << "10" << false << true << true;
        // One kopeck more, 1001 instead of 1000, is another transfer: it gets its own key, while
        // the unconfirmed one of the first amount stays on record.
        QTest::newRow("amount +1") << 202 << "10,01" << false << false << true;
        // A 400 is a definite no: nothing can have gone through, so the key is dropped and the
        // next press starts afresh. A 503 in the next row leaves that open and is treated like the
        // 202.
        QTest::newRow("refusal") << 400 << "10" << false << false << false;
        QTest::newRow("503") << 503 << "10" << false << true << true;
        QTest::newRow("unknown, form opened anew") << 202 << "10" << true << true << true;
    }
    void keys() {
        QFETCH(int, firstStatus);
        QFETCH(QString, secondAmount);
        QFETCH(bool, reopen);
        QFETCH(bool, sameKey);
        QFETCH(bool, unconfirmed);
        Json refused = Json::object();
        refused["error"] = "daily_limit";
        refused["message"] = "Дневной лимит исчерпан";
        _f.server().answerSequence("POST", "/accounts/transfer",
                                   {test::Reply::json(firstStatus == 400 ? refused : Json::object(), firstStatus),
                                    test::Reply::json(Json::object(), 200)});
        auto form = std::make_unique<TransferForm>(inputsFor(twoAccounts()));
        form->amountField()->setText(QStringLiteral("10"));
        QVERIFY(test::settle(form->send()).ok());
        QCOMPARE(form->unconfirmedText().has_value(), unconfirmed);
        if (unconfirmed) QVERIFY(form->unconfirmedText()->endsWith(tfU8("а не второй.")));
        // The new form is built before the old one is destroyed. It starts without the amount, so
        // the text is typed again below, and the equal key can come from the shared TransferKeys
        // alone.
        if (reopen) form = std::make_unique<TransferForm>(inputsFor(twoAccounts()));
        form->amountField()->setText(secondAmount);
        QVERIFY(test::settle(form->send()).ok());
        QTRY_COMPARE(_f.server().count("POST", "/accounts/transfer"), 2);
        const auto& sent = _f.server().requests();
        std::vector<QString> keys;
        for (const test::RecordedRequest& r : sent)
            if (r.path == QLatin1String("/accounts/transfer")) keys.push_back(keyOf(r));
        QCOMPARE(keys.size(), std::size_t(2));
        // Without this check two missing headers would pass as the same key.
        QVERIFY(!keys[0].isEmpty());
        QCOMPARE(keys[0] == keys[1], sameKey);
        // A success forgets the kept key.
        QCOMPARE(_f.scope->scope->get<TransferKeys>().size(), secondAmount == QLatin1String("10") ? 0 : 1);
        QVERIFY(form->successText().has_value());
        QVERIFY(form->amountField()->text().isEmpty());
    }

    // The form goes while a resend under a fresh key is on its way and its answer is lost: the
    // next form for the same transfer repeats the fresh key, not the first one.
    void closedFormLeavesTheFreshKey() {
        // Here the first send itself meets the reused key, with no unconfirmed send before it, so
        // the form resends at once under a fresh key. That second request is the one cut off.
        _f.server().answerSequence("POST", "/accounts/transfer",
                                   {test::Reply::json(Json{{"error", "idempotency_key_reused"}}, 409),
                                    test::Reply::hangUp(), test::Reply::json(Json::object())});
        auto form = std::make_unique<TransferForm>(inputsFor(twoAccounts()));
        form->amountField()->setText(QStringLiteral("10"));
        // Started and not settled, because the form has to be destroyed while the send is still
        // under way.
        const auto sending = test::start(form->send());
        QTRY_COMPARE(_f.server().count("POST", "/accounts/transfer"), 2);
        // The count of 2 before this line makes sure that the resend has reached the server.
        // Destroying the form earlier would test another moment, before the fresh key was used.
        form.reset();
        _f.server().setDown(true);
        QTRY_VERIFY(sending->done);
        _f.server().setDown(false);
        const QStringList first = sentKeys(_f.server());
        QVERIFY(first[0] != first[1]);
        // The form is gone by now, so the code that finishes the send may not depend on it to
        // record the key. Were the first key kept, the next form would repeat one the market has
        // already refused.
        QCOMPARE(_f.scope->scope->get<TransferKeys>().unconfirmed(kAToB), std::optional<QString>(first[1]));

        TransferForm again(inputsFor(twoAccounts()));
        again.amountField()->setText(QStringLiteral("10"));
        QVERIFY(test::settle(again.send()).ok());
        QVERIFY(again.successText().has_value());
        // value(2) gives an empty string if no third request was made, so the comparison fails
        // instead of reading past the end of the list.
        QCOMPARE(sentKeys(_f.server()).value(2), first[1]);
        QVERIFY(!_f.scope->scope->get<TransferKeys>().unconfirmed(kAToB));
    }

    // After an unconfirmed send, the market refuses the key as reused (the body changed): nothing
    // goes out under a new key until the user, who now sees the balances, presses again.
    void reusedKeyAfterAnUnconfirmedSend() {
        // The order of the answers is the point: the same 409 that leads to an immediate resend on
        // a first send must not do so after a 202, because the first transfer may have gone
        // through and a new key would move the money twice.
        _f.server().answerSequence("POST", "/accounts/transfer",
                                   {test::Reply::json(Json::object(), 202),
                                    test::Reply::json(Json{{"error", "idempotency_key_reused"}}, 409),
                                    test::Reply::json(Json::object())});
        int reloads = 0;
        TransferFormInputs in = inputsFor(twoAccounts());
        // The callback counts by reference, so the counter is declared before the form and
        // outlives it.
        in.done = [&reloads]() -> QCoro::Task<> {
            ++reloads;
            co_return;
        };
        TransferForm form(in);
        form.amountField()->setText(QStringLiteral("10"));
        QVERIFY(test::settle(form.send()).ok());
        QVERIFY(form.unconfirmedText().has_value());
        QVERIFY(test::settle(form.send()).ok());
        QTRY_COMPARE(_f.server().count("POST", "/accounts/transfer"), 2);
        QVERIFY(!form.successText());
        QCOMPARE(form.unconfirmedText().value_or(QString()),
                 tfU8("Маркет уже получал этот перевод с другими данными, и тот мог пройти — проверьте баланс. "
                      "Повторное нажатие отправит новый перевод."));
        // Once for the 202 and once for the 409: each doubtful outcome triggers the callback,
        // which gives the user a current view before the next press.
        QCOMPARE(reloads, 2);
        const QStringList keys = sentKeys(_f.server());
        QCOMPARE(keys[0], keys[1]);
        const std::optional<QString> fresh = _f.scope->scope->get<TransferKeys>().unconfirmed(kAToB);
        // The fresh key is stored although no request has used it yet. The third press takes this
        // very key, so if its answer were lost too, a repeat would still be recognised.
        QVERIFY(fresh && *fresh != keys[0]);

        QVERIFY(test::settle(form.send()).ok());
        QVERIFY(form.successText().has_value());
        QCOMPARE(sentKeys(_f.server()).value(2), *fresh);
    }

    // A transfer the conversation sent without a known outcome: the money panel's form, filled
    // in for the same move, sends it under the same key.
    void conversationKeyReachesTheForm_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("500") << 500;
        QTest::newRow("502") << 502;
        QTest::newRow("202") << 202;
    }
    void conversationKeyReachesTheForm() {
        QFETCH(int, status);
        _f.server().answerJson("GET", "/accounts/balances",
                               test::balancesAnswer({test::balanceJson("A", 1000), test::balanceJson("B", 0)}));
        _f.server().answerSequence("POST", "/accounts/transfer",
                                   {test::Reply::json(Json::object(), status), test::Reply::json(Json::object())});
        const std::shared_ptr<ApiClient> api = StateScope::current().get<ApiClientHolder>().get();
        ShellLive live(api, [api] { return api; });
        // B lacks money and A has 1000 kopecks, so the plan has a leg of 1000 from A to B, the
        // same move as kAToB. Its key is fixed in the plan, before anything is sent.
        const TransferPlan plan = test::planOwnTransfer({test::balanceOf("B", 0), test::balanceOf("A", 1000)}, std::nullopt,
                                               std::nullopt, {}, false, "B", "B");
        // The run ends without an error although the outcome is unknown; what it leaves behind is
        // the plan's key under the signature of the transfer.
        QVERIFY(test::settle(runTransfer(plan, live, PlanRunner{})).ok());
        QCOMPARE(_f.scope->scope->get<TransferKeys>().unconfirmed(kAToB),
                 std::optional<QString>(plan.legs.at(0).idempotencyKey));

        TransferFormInputs in = inputsFor(twoAccounts());
        // Source, recipient and amount must all equal those of the plan's leg. A difference in one
        // of them would give another signature and so another key.
        in.source = test::balanceOf("A", 1000);
        in.presetRecipient = QStringLiteral("B");
        in.presetAmount = 1000;
        TransferForm form(in);
        QVERIFY(test::settle(form.send()).ok());
        QVERIFY(form.successText().has_value());
        const QStringList keys = sentKeys(_f.server());
        QCOMPARE(keys.size(), 2);
        QCOMPARE(keys[1], keys[0]);
    }

    // The form was filled in while both accounts were his; the press asks again: the recipient
    // or the source now watched, the list's re-read failed, or the source dropped from the list
    // refuse the move with the reason, and nothing is sent.
    void sendAsksRightsAgain_data() {
        QTest::addColumn<QString>("turn");
        QTest::addColumn<QString>("why");
        QTest::newRow("recipient now watched") << "watched B" << viewerNoMovesText();
        QTest::newRow("source now watched") << "watched A" << viewerNoMovesText();
        QTest::newRow("the re-read failed") << "failed" << accountsUnreadText();
        QTest::newRow("source dropped") << "dropped A"
                                        << tfU8("Этого аккаунта нет в вашем списке аккаунтов — действия с ним недоступны");
        // The control row: with no change of rights the same steps do send, so the zeros in the
        // other rows are due to the refusal.
        QTest::newRow("still his") << "stays" << QString();
    }
    void sendAsksRightsAgain() {
        QFETCH(QString, turn);
        QFETCH(QString, why);
        _f.server().answerJson("POST", "/accounts/transfer", Json::object());
        TransferForm form(inputsFor(twoAccounts()));
        form.amountField()->setText(QStringLiteral("10"));
        // The form is already filled in when the rights change, so whatever it learned at
        // construction is out of date. A turn that matches none of these lines leaves the rights
        // as init() set them.
        if (turn == QLatin1String("watched B")) QVERIFY(_f.holdOwnAccounts({"A", "B"}, {"B"}));
        if (turn == QLatin1String("watched A")) QVERIFY(_f.holdOwnAccounts({"A", "B"}, {"A"}));
        if (turn == QLatin1String("failed")) QVERIFY(_f.failAccountsRead());
        if (turn == QLatin1String("dropped A")) QVERIFY(_f.holdOwnAccounts({"B"}));
        QVERIFY(test::settle(form.send()).ok());
        QCOMPARE(form.errorText().value_or(QString()), why);
        QTRY_COMPARE(_f.server().count("POST", "/accounts/transfer"), why.isEmpty() ? 1 : 0);
        // A refusal has to release the form as well, or the user could not press again.
        QVERIFY(!form.busy());
    }

    void checksInOrder_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("error");
        QTest::newRow("no amount") << "abc" << false << "" << tfU8("Введите сумму");
        // The limit is inclusive: 1000 is 100000 kopecks, exactly what A holds. The next row asks
        // for 100001 and is refused with the balance in the text.
        QTest::newRow("all the money passes") << "1000" << false << "" << "";
        QTest::newRow("a kopeck more") << "1000,01" << false << "" << tfU8("На «A» только ") + moneyText(100000, "RUB");
        // The blanks are trimmed before the length is checked, which leaves 9 characters, one too
        // few. With 10 in the next row the key passes and the password check is reached, so the
        // key is checked before the password.
        QTest::newRow("key of 9") << "10" << true << " 123456789 " << tfU8("Вставьте API-ключ получателя целиком");
        QTest::newRow("key of 10, no password") << "10" << true << "1234567890" << tfU8("Введите платёжный пароль «A»");
    }
    void checksInOrder() {
        QFETCH(QString, amount);
        QFETCH(bool, byKey);
        QFETCH(QString, key);
        QFETCH(QString, error);
        _f.server().answerJson("POST", "/accounts/transfer", Json::object());
        TransferForm form(inputsFor(twoAccounts()));
        if (byKey) form.chooseByKey(true);
        form.amountField()->setText(amount);
        form.keyField()->setText(key);
        QVERIFY(test::settle(form.send()).ok());
        QCOMPARE(form.errorText().value_or(QString()), error);
        QTRY_COMPARE(_f.server().count("POST", "/accounts/transfer"), error.isEmpty() ? 1 : 0);
        QVERIFY(!form.busy());
    }

    // The amount is read exactly: a number that is no amount of the currency is refused under
    // the field and sends nothing; group marks read whole.
    void typedAmounts_data() {
        // A text that reads as a number but is no valid amount is explained under the field; one
        // that does not read as an amount gives the general error of the form. No row expects
        // both.
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("sent");  // 0: nothing sent
        QTest::addColumn<QString>("underField");
        QTest::addColumn<QString>("error");
        const QString rubDecimals = tfU8("После запятой — не больше 2 знаков для этой валюты");
        const QString zero = tfU8("Сумма должна быть больше нуля");
        QTest::newRow("a tenth of a kopeck") << "RUB" << tfU8("0,001") << qint64(0) << rubDecimals << "";
        // Never rounded: 1,005 would be 100.5 kopecks, and either neighbour would be a sum the
        // user did not type.
        QTest::newRow("half a kopeck more") << "RUB" << "1,005" << qint64(0) << rubDecimals << "";
        QTest::newRow("three decimals in roubles") << "RUB" << "1,500" << qint64(0) << rubDecimals << "";
        QTest::newRow("zero with decimals") << "RUB" << "0,00" << qint64(0) << zero << "";
        QTest::newRow("exponent") << "RUB" << "1e3" << qint64(0) << "" << tfU8("Введите сумму");
        QTest::newRow("sign") << "RUB" << "+5" << qint64(0) << "" << tfU8("Введите сумму");
        // Twenty digits exceed what a qint64 can hold, so the amount has to be caught before it is
        // converted and wraps round.
        QTest::newRow("huge") << "RUB" << "99999999999999999999" << qint64(0)
                              << tfU8("Такой суммы не бывает — проверьте цифры") << "";
        // both marks read as none: which is the decimal mark is not guessed
        const QString mixed = tfU8("Одна запятая или точка, без разделителей разрядов: например, 1234,56");
        QTest::newRow("comma groups, point decimals") << "RUB" << "1,500.50" << qint64(0) << mixed << "";
        QTest::newRow("point groups, comma decimals") << "RUB" << "1.500,50" << qint64(0) << mixed << "";
        // The narrow no-break space is dropped as a group mark: 1500,5 roubles are 150050 kopecks.
        // A comma or point in the same role is refused in the rows around this one.
        QTest::newRow("blank groups") << "RUB" << tfU8("1\u202F500,5") << qint64(150050) << "" << "";
        QTest::newRow("repeated groups") << "RUB" << "1,000,000" << qint64(0) << "" << tfU8("Введите сумму");
        QTest::newRow("broken groups") << "RUB" << "1,50,000" << qint64(0) << "" << tfU8("Введите сумму");
        // fifteen hundred dollars or one and a half: refused, never sent as 1.5 $
        QTest::newRow("dollars, 1,500") << "USD" << "1,500" << qint64(0)
                                        << tfU8("«1,500» читается и как 1,5, и как 1500 — напишите 1,5 или 1500") << "";
        // Dollars take three decimals here, so 1.500 is 1500 thousandths. The point is read as the
        // decimal mark, while the comma in the row above could mean either.
        QTest::newRow("dollars keep thousandths") << "USD" << "1.500" << qint64(1500) << "" << "";
        // Four digits before the comma cannot be the first group of a grouped number, so there is
        // no second reading and 1500,250 becomes 1500250.
        QTest::newRow("dollars, whole and thousandths") << "USD" << "1500,250" << qint64(1500250) << "" << "";
        QTest::newRow("dollars, four decimals") << "USD" << "0,0001" << qint64(0)
                                                << tfU8("После запятой — не больше 3 знаков для этой валюты") << "";
    }
    void typedAmounts() {
        QFETCH(QString, currency);
        QFETCH(QString, typed);
        QFETCH(qint64, sent);
        QFETCH(QString, underField);
        QFETCH(QString, error);
        _f.server().answerJson("POST", "/accounts/transfer", Json::object());
        // The bytes are kept in a local so that the pointers from constData() stay valid while the
        // balances are built.
        const QByteArray code = currency.toLatin1();
        // The balance is far above the largest amount sent here, 1500250, so no row can fail for
        // lack of money.
        TransferForm form(inputsFor({test::balanceOf("A", 1'000'000'000, code.constData()),
                                     test::balanceOf("B", 5000, code.constData())}));
        form.amountField()->setText(typed);
        QVERIFY(test::settle(form.send()).ok());
        QCOMPARE(form.amountField()->error().value_or(QString()), underField);
        QCOMPARE(form.errorText().value_or(QString()), error);
        QTRY_COMPARE(_f.server().count("POST", "/accounts/transfer"), sent > 0 ? 1 : 0);
        // The body must carry the amount in minor units. A missing field reads as 0 and so differs
        // from the expected value in the rows that send.
        for (const test::RecordedRequest& r : _f.server().requests())
            if (r.path == QLatin1String("/accounts/transfer")) QCOMPARE(r.json().value("amount", qint64(0)), sent);
    }

    void passwordForRecentRecipients_data() {
        QTest::addColumn<int>("ageMinutes");  // -1: no added time
        QTest::addColumn<bool>("needs");
        // The bound is exact: at 4259 minutes the password is still asked, at 4320 no longer.
        QTest::newRow("71 h 59 min") << 71 * 60 + 59 << true;
        QTest::newRow("72 h") << 72 * 60 << false;
        QTest::newRow("no time") << -1 << false;
    }
    void passwordForRecentRecipients() {
        QFETCH(int, ageMinutes);
        QFETCH(bool, needs);
        AddedTimes added;
        // With -1 the map stays empty: a recipient whose added time is not known counts as an old
        // one.
        if (ageMinutes >= 0) added.insert(QStringLiteral("B"), test::kMoneyNow.addSecs(-qint64(ageMinutes) * 60));
        TransferForm form(inputsFor(twoAccounts(), added));
        // B is the recipient without being chosen, so the age set above belongs to the account the
        // form is checking.
        QCOMPARE(form.to().value_or(QString()), QStringLiteral("B"));
        QCOMPARE(form.needsPassword(), needs);
    }

    // The server asks for the password on a new destination: asked from then on, until another
    // recipient is picked.
    void passwordDemandedByTheServer() {
        Json demand = Json::object();
        demand["error"] = "pay_password_required_new_destination";
        demand["message"] = "Нужен платёжный пароль";
        _f.server().answerJson("POST", "/accounts/transfer", demand, 403);
        // No added times are given, so the form has no reason of its own to ask for a password;
        // the need seen below comes from the 403 alone. C is there to have another recipient to
        // switch to.
        std::vector<AccountBalance> three = twoAccounts();
        three.push_back(test::balanceOf("C", 0));
        TransferForm form(inputsFor(three));
        form.amountField()->setText(QStringLiteral("5"));
        QVERIFY(test::settle(form.send()).ok());
        QVERIFY(form.needsPassword());
        QCOMPARE(form.errorText().value_or(QString()), tfU8("Нужен платёжный пароль"));
        form.chooseRecipient(QStringLiteral("C"));
        QVERIFY(!form.needsPassword());
    }

    void presetsAndAll() {
        TransferFormInputs in = inputsFor({test::balanceOf("A", 700), test::balanceOf("B", 5000)});
        in.presetAmount = 505;
        // A preset recipient that is not among the accounts is passed over, and the form falls
        // back to its usual choice, B. The amount is still taken: 505 kopecks show as 5,05.
        in.presetRecipient = QStringLiteral("nobody");
        TransferForm form(in);
        QCOMPARE(form.amountField()->text(), QStringLiteral("5,05"));
        QCOMPARE(form.to().value_or(QString()), QStringLiteral("B"));
        // fillAll() replaces the preset by the whole balance of the source. 700 kopecks show as 7,
        // with no empty decimals.
        form.fillAll();
        QCOMPARE(form.amountField()->text(), QStringLiteral("7"));
    }

    // Without another account of the currency the form sends by key, with no mode choice.
    void onlyByKeyWithoutOwnRecipients() {
        // U has money but in dollars, so A has no recipient among the user's own accounts. byKey()
        // is then true without chooseByKey().
        TransferForm form(inputsFor({test::balanceOf("A", 700), test::balanceOf("U", 5000, "USD")}));
        QVERIFY(form.byKey());
        QVERIFY(!form.findChild<QWidget*>(QStringLiteral("transfer-mode")));
    }
};

QUANDREL_TEST(TstTransferForm);
#include "tst_transfer_form.moc"
