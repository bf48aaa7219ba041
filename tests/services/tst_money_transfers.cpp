/*
 * Checks how ApiClient moves money: one transfer through transferMoney and many legs at once
 * through collectMoney, against a fake HTTP server that records each request. A test scripts the
 * server's replies, runs the client's coroutine to its end with settle, then compares the outcome
 * and the recorded requests. The thread through most tests is the idempotency key: which key went
 * out, when a fresh one is handed to the caller, and whether anything was sent twice. Outcomes
 * that may have moved money must come back as unknown, apart from plain refusals. The step-up
 * dialog is replaced by coroutines set through ActionConfirm::setOnAsk, a process-wide hook that
 * is cleared after each test.
 */
#include <QtTest>

#include "async_test.h"
#include "fake_server.h"
#include "rest_fixture.h"
#include "services/action_confirm.h"
#include "services/api_client.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// These texts are compared letter for letter with what the client reports, so a change of wording
// in the client has to be made here too. The client's language picks which one applies: "ru" is
// the default of client() below, and the tests that expect the English text ask for "en".
const QString kNoAnswerRu = QStringLiteral("Ответ маркета не пришёл — проверьте баланс перед повтором");
const QString kNoAnswerEn = QStringLiteral("No answer from the market — check the balance before retrying");
const QString kKeyAlphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");

// The shape of a generated key: exactly 32 characters, all from the 62 letters and digits.
// Hand-written keys such as "OLD" or "STEP-KEY" fail this, so a pass also shows that the client
// made the key itself.
bool isMoveKey(const QString& key) {
    if (key.size() != 32) return false;
    for (const QChar c : key)
        if (!kKeyAlphabet.contains(c)) return false;
    return true;
}

// A request without the header gives an empty string, so a missing key fails the comparison
// instead of reading an empty optional.
QString moveKeyOf(const RecordedRequest& r) { return QString::fromLatin1(r.header("Idempotency-Key").value_or("")); }

// Ids, amounts and keys differ in every leg, so a result or key attached to the wrong leg shows up
// in a comparison. Several tests rely on src-b being second with 2500.
std::vector<CollectLeg> threeLegs() {
    return {{"src-a", 150000, "KEYA"}, {"src-b", 2500, "KEYB"}, {"src-c", 99, "KEYC"}};
}

// A null body, the default, leaves the "body" member out altogether, which is how a leg with
// nothing more to say is scripted. Refused legs pass an object with "error" and perhaps "message".
Json legAnswer(const char* id, qint64 amount, const char* outcome, Json body = nullptr) {
    Json leg{{"fromAccountId", id}, {"amount", amount}, {"outcome", outcome}};
    if (!body.is_null()) leg["body"] = std::move(body);
    return leg;
}

// Flattens results to "id:outcome" in their given order, so one list comparison checks the number
// of legs, their order and their outcomes.
QStringList outcomesOf(const std::vector<CollectLegResult>& results) {
    QStringList out;
    for (const auto& r : results) out << r.fromAccountId + ":" + r.outcome;
    return out;
}

// The code typed into the step-up dialog.
QCoro::Task<std::optional<QString>> moneyConfirmCode(ActionConfirmAsk, ActionConfirm::Resend) {
    // The blanks around the code are deliberate: stepUpRepeatCarriesTheSameKey expects the header
    // to hold "424242" without them.
    co_return QStringLiteral(" 424242 ");
}

// The user of the step-up dialog asks for a new code, then cancels; what the resend came to.
std::vector<ResendOutcome>* gMoneyResends = nullptr;
QCoro::Task<std::optional<QString>> resendThenCancel(ActionConfirmAsk, ActionConfirm::Resend resend) {
    // gMoneyResends must point to a live vector before the dialog can open, since it is used here
    // without a null check. The test that installs this coroutine sets the pointer first and
    // clears it afterwards.
    gMoneyResends->push_back(co_await resend());
    co_return std::nullopt;
}

}  // namespace

// QtTest runs initTestCase once, and init and cleanup around every test function and every data
// row, so no row sees the requests or replies of the one before. A function named with the suffix
// _data fills the table for the test of the same name, and each QFETCH must name a column and type
// declared there.
class TstMoneyTransfers final : public QObject {
    Q_OBJECT

    RestFixture _rest;
    FakeServer& server() { return *_rest.server; }
    std::shared_ptr<ApiClient> client(const char* lang = "ru") {
        return ApiClient::create(server().baseUrl(), lang, QStringLiteral("t0k"));
    }
    // A transfer with a key and no callback.
    static QCoro::Task<> keyedTransfer(std::shared_ptr<ApiClient> c, QString key) {
        // The client and the key are parameters by value, so the coroutine frame owns them across
        // the co_await even when the caller passes temporaries, as the tests do with client().
        ApiClient::OnNewKey none;
        co_await c->transferMoney(5000, "src-a", key, std::move(none), QStringLiteral("dst-b"));
    }

    // Runs the three standard legs with no callback for new keys, for tests that look only at the
    // request or the results. The legs come back in the order sent, which lets callers index them:
    // 0 is src-a, 1 is src-b, 2 is src-c.
    static QCoro::Task<std::vector<CollectLegResult>> collectThree(std::shared_ptr<ApiClient> c) {
        ApiClient::OnNewLegKey none;
        co_return co_await c->collectMoney(threeLegs(), "dst", std::move(none));
    }

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    void init() { _rest.fresh(); }
    void cleanup() {
        // The hook is static and would outlive the test that set it. Clearing it here, where
        // QtTest also comes after a failed check, keeps one test's dialog from answering the next
        // one's.
        ActionConfirm::setOnAsk(nullptr);
        _rest.done();
    }

    // ---- keys ----

    void keysAreThirtyTwoUnbiasedCharacters() {
        const QString a = newIdempotencyKey();
        const QString b = newIdempotencyKey();
        QVERIFY(isMoveKey(a));
        QVERIFY(isMoveKey(b));
        QVERIFY(a != b);
        // A modulo draw from bytes would give the first eight characters a quarter more weight.
        QHash<QChar, int> counts;
        // 4000 keys of 32 characters make 128000 draws, about 2065 for each of the 62 characters.
        // That is enough for all of them to turn up and for the averages below to be steady.
        for (int i = 0; i < 4000; ++i)
            for (const QChar c : newIdempotencyKey()) ++counts[c];
        QCOMPARE(counts.size(), 62);
        double head = 0, rest = 0;
        // Adds up the first eight characters apart from the other 54. value() gives 0 for a
        // character that never came up, without inserting it into the hash.
        for (int i = 0; i < 62; ++i) (i < 8 ? head : rest) += counts.value(kKeyAlphabet[i]);
        // Compares the average count per character in the two groups, so an even draw gives about
        // 1. A byte taken modulo 62 would give 1.25, because 256 = 4 * 62 + 8 and the first eight
        // characters get five byte values instead of four. The 7 percent margin lies far outside
        // chance at this sample size and far below 1.25.
        const double ratio = (head / 8) / (rest / 54);
        QVERIFY2(ratio > 0.93 && ratio < 1.07, qPrintable(QString::number(ratio)));
    }

    // ---- one transfer ----

    void transferSendsItsKeysInOrder_data() {
        QTest::addColumn<bool>("byMarketKey");
        QTest::addColumn<bool>("withPassword");
        QTest::addColumn<bool>("withKey");
        QTest::addColumn<QByteArray>("body");
        // The ids hold a blank, a slash and a question mark to show that they travel in the JSON
        // body as they are, with no URL escaping.
        QTest::newRow("to an account") << false << false << true
                                       << QByteArray(R"({"fromAccountId":"src a/1","toAccountId":"dst?b","amount":5000})");
        // With a market key, toApiKey takes the place of toAccountId, and the password comes
        // before the amount.
        QTest::newRow("by market key, with password")
            << true << true << true
            << QByteArray(R"({"fromAccountId":"src a/1","toApiKey":"MKEY-9","payPassword":"pa$$","amount":5000})");
        QTest::newRow("no key") << false << true << false
                                << QByteArray(R"({"fromAccountId":"src a/1","toAccountId":"dst?b","payPassword":"pa$$","amount":5000})");
    }
    void transferSendsItsKeysInOrder() {
        QFETCH(bool, byMarketKey);
        QFETCH(bool, withPassword);
        QFETCH(bool, withKey);
        QFETCH(QByteArray, body);
        server().answerJson("POST", "/accounts/transfer", Json{{"ok", true}});
        ApiClient::OnNewKey none;
        auto task = client()->transferMoney(
            5000, "src a/1", withKey ? std::optional<QString>("K1") : std::nullopt, std::move(none),
            byMarketKey ? std::nullopt : std::optional<QString>("dst?b"),
            withPassword ? std::optional<QString>("pa$$") : std::nullopt,
            byMarketKey ? std::optional<QString>("MKEY-9") : std::nullopt);
        QVERIFY(settle(std::move(task)).ok());
        // Polls until the count is reached rather than reading it once, so the check does not
        // depend on when the server records the request.
        QTRY_COMPARE(server().requests().size(), size_t(1));
        // Compares raw bytes, not parsed JSON, because the order of the members is part of what is
        // tested. It also shows that absent options are left out rather than sent as null.
        QCOMPARE(server().last().body, body);
        QCOMPARE(server().last().header("Idempotency-Key").has_value(), withKey);
        if (withKey) QCOMPARE(moveKeyOf(server().last()), QString("K1"));
    }

    // kind: "" success, "unknown" TransferUnknownException, "coded" ApiCodedException, "plain" ApiException.
    void transferOutcomes_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("expectedStatus");  // -1: none
        QTest::addColumn<QString>("code");
        QTest::newRow("done") << 200 << QByteArray(R"({"status":"done"})") << "" << "" << -1 << "";
        // An empty 200 counts as success, while the empty 202 further down is unknown: here the
        // status decides, not the missing body.
        QTest::newRow("done with an empty body") << 200 << QByteArray() << "" << "" << -1 << "";
        // A 200 can still be an unknown outcome when its body says so. A message of blanks only
        // counts as none and gives way to the standard text, whereas the next row's message is
        // kept with its outer blanks.
        QTest::newRow("unknown, blank message")
            << 200 << QByteArray(R"({"status":"unknown","message":"   "})") << "unknown" << kNoAnswerRu << 200 << "";
        QTest::newRow("unknown, its message as sent")
            << 200 << QByteArray(R"({"status":"unknown","message":" Маркет молчит "})") << "unknown"
            << " Маркет молчит " << 200 << "";
        // The number 7 is not used as a message for an unknown outcome. The 403 row below differs:
        // there the number 12 is shown as "12".
        QTest::newRow("unknown, message not a text")
            << 200 << QByteArray(R"({"status":"unknown","message":7})") << "unknown" << kNoAnswerRu << 200 << "";
        QTest::newRow("202") << 202 << QByteArray("{}") << "unknown" << kNoAnswerRu << 202 << "";
        QTest::newRow("202 without a body") << 202 << QByteArray() << "unknown" << kNoAnswerRu << 202 << "";
        // An earlier send under this key is still running, so the result is open and the kind is
        // unknown, not a refusal. The client's own text replaces the server's "busy".
        QTest::newRow("409 in progress")
            << 409 << QByteArray(R"({"error":"in_progress","message":"busy"})") << "unknown"
            << "Этот перевод ещё выполняется — проверьте баланс через минуту" << 409 << "";
        QTest::newRow("409 other")
            << 409 << QByteArray(R"({"error":"balance_changed"})") << "coded" << "Не удалось выполнить перевод" << 409
            << "balance_changed";
        // This code has a text of its own in the client, used only when the server sends no
        // message, as the next row shows.
        QTest::newRow("no pay password")
            << 400 << QByteArray(R"({"error":"pay_password_not_set"})") << "coded"
            << "Сначала укажите платёжный пароль для этого аккаунта" << 400 << "pay_password_not_set";
        QTest::newRow("server message wins")
            << 400 << QByteArray(R"({"error":"pay_password_not_set","message":"Пароль не задан"})") << "coded"
            << "Пароль не задан" << 400 << "pay_password_not_set";
        QTest::newRow("message not a text") << 403 << QByteArray(R"({"message":12})") << "plain" << "12" << 403 << "";
        // An error code that is not a string is ignored, so the failure is a plain ApiException
        // with the general text.
        QTest::newRow("code not a text")
            << 400 << QByteArray(R"({"error":5})") << "plain" << "Не удалось выполнить перевод" << 400 << "";
        // For a single transfer an empty 500 is a plain failure. In a collection the same class of
        // status makes every leg unknown, see collectAnswers.
        QTest::newRow("500 without a body") << 500 << QByteArray() << "plain" << "Не удалось выполнить перевод" << 500
                                            << "";
    }
    void transferOutcomes() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QFETCH(int, expectedStatus);
        QFETCH(QString, code);
        server().answer("POST", "/accounts/transfer", Reply::raw(body, status, "application/json"));
        ApiClient::OnNewKey none;
        const auto out = settle(client()->transferMoney(100, "src", QStringLiteral("K"), std::move(none),
                                                        QStringLiteral("dst"), QStringLiteral("secret-pass")));
        QVERIFY(out.done);
        if (kind.isEmpty()) {
            QVERIFY(out.ok());
            return;
        }
        // Asking for the base type finds every kind of failure, so message and status are checked
        // in one place. The exact type is pinned down further on.
        const auto failure = out.failure<ApiException>();
        QVERIFY(failure);
        QCOMPARE(failure->message(), message);
        // The pay password was part of the request, and must not reach a text that is shown to the
        // user.
        QVERIFY(!failure->message().contains("secret-pass"));
        QCOMPARE(failure->statusCode().value_or(-1), expectedStatus);
        // Both checks run for every failing row, so "plain" means that neither of the two derived
        // types was thrown.
        QCOMPARE(out.failure<TransferUnknownException>().has_value(), kind == "unknown");
        QCOMPARE(out.failure<ApiCodedException>().has_value(), kind == "coded");
        if (kind == "coded") QCOMPARE(out.failure<ApiCodedException>()->errorCode(), code);
    }

    // A lost answer is an unknown outcome, and nothing is ever sent under another key.
    void noAnswerIsUnknownAndKeepsTheKey_data() {
        QTest::addColumn<bool>("timeOut");
        QTest::newRow("dropped after the request was read") << false;
        QTest::newRow("receive time-out") << true;
    }
    void noAnswerIsUnknownAndKeepsTheKey() {
        QFETCH(bool, timeOut);
        if (timeOut) QtHttpTransport::setTimeScaleForTests(0.02, 1.0);  // receiving 40 s becomes 800 ms; connecting keeps its time
        // Both rows leave the client without an HTTP status, one by a closed connection and one by
        // running out of time. In either case the server had the request, so the money may have
        // moved.
        server().answer("POST", "/accounts/transfer", timeOut ? Reply::hangUp() : Reply::dropConnection());
        int newKeys = 0;
        ApiClient::OnNewKey count = [&newKeys](const QString&) { ++newKeys; };
        const auto out = settle(client("en")->transferMoney(100, "src", QStringLiteral("SAME-KEY"), std::move(count),
                                                            QStringLiteral("dst")));
        const auto unknown = out.failure<TransferUnknownException>();
        QVERIFY(unknown);
        QCOMPARE(unknown->message(), kNoAnswerEn);
        QVERIFY(!unknown->statusCode());
        QCOMPARE(newKeys, 0);
        // The number of requests is left open, since what matters is the key: however often the
        // request was sent, each copy must carry the same one, so the server can tell a repeat
        // from a new transfer.
        QVERIFY(!server().requests().empty());
        for (const auto& r : server().requests()) QCOMPARE(moveKeyOf(r), QString("SAME-KEY"));
    }

    void reusedKeyIsRenewedOnce_data() {
        QTest::addColumn<QByteArray>("secondBody");
        QTest::addColumn<int>("secondStatus");
        QTest::addColumn<bool>("ok");
        QTest::newRow("second goes through") << QByteArray("{}") << 200 << true;
        // The fresh key is refused as well, and the client has to give up with that error. A third
        // request or a second handed-over key would fail the counts in the test.
        QTest::newRow("second refused the same way")
            << QByteArray(R"({"error":"idempotency_key_reused","message":"Ключ уже использован"})") << 409 << false;
    }
    void reusedKeyIsRenewedOnce() {
        QFETCH(QByteArray, secondBody);
        QFETCH(int, secondStatus);
        QFETCH(bool, ok);
        server().answerSequence("POST", "/accounts/transfer",
                                {Reply::json(Json{{"error", "idempotency_key_reused"}}, 409),
                                 Reply::raw(secondBody, secondStatus, "application/json")});
        QStringList handed;
        // 99 is a count that cannot occur here, so a callback that never ran cannot pass for one
        // that ran after the first request.
        size_t sentBeforeHandOver = 99;
        ApiClient::OnNewKey keep = [&](const QString& key) {
            handed << key;
            // Notes how many requests were out when the key was handed over. Exactly one means the
            // caller had the new key before it was used, so it could still repeat under that key
            // if the second answer got lost.
            sentBeforeHandOver = server().requests().size();
        };
        const auto out = settle(client()->transferMoney(100, "src", QStringLiteral("OLD"), std::move(keep),
                                                        QStringLiteral("dst")));
        QCOMPARE(out.ok(), ok);
        QCOMPARE(handed.size(), 1);
        QVERIFY(isMoveKey(handed[0]));
        QCOMPARE(sentBeforeHandOver, size_t(1));
        QTRY_COMPARE(server().requests().size(), size_t(2));
        QCOMPARE(moveKeyOf(server().requests()[0]), QString("OLD"));
        // The key that was sent must be the one handed over. If they differed, the caller's next
        // try would look like a new transfer to the server.
        QCOMPARE(moveKeyOf(server().requests()[1]), handed[0]);
        if (!ok) QCOMPARE(out.failure<ApiCodedException>()->errorCode(), QString("idempotency_key_reused"));
    }

    // The key went out before without a known outcome: a reused-key refusal may mean that first
    // send moved the money, so nothing goes out under the fresh key, which is handed over.
    void reusedUnconfirmedKeyIsNotResent_data() {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("message");
        QTest::newRow("ru") << "ru"
                            << QStringLiteral("Маркет уже получал этот перевод с другими данными, и тот мог пройти — "
                                              "проверьте баланс. Повторное нажатие отправит новый перевод.");
        QTest::newRow("en") << "en"
                            << QStringLiteral("The market already had this transfer with other details, and that one "
                                              "may have gone through — check the balance. Pressing again sends a new "
                                              "transfer.");
    }
    void reusedUnconfirmedKeyIsNotResent() {
        QFETCH(QString, lang);
        QFETCH(QString, message);
        // The second reply would let a resend succeed. It should stay unused, and a resend would
        // show up as a success and as a second request.
        server().answerSequence("POST", "/accounts/transfer",
                                {Reply::json(Json{{"error", "idempotency_key_reused"}}, 409), Reply::json(Json{})});
        QStringList handed;
        ApiClient::OnNewKey keep = [&handed](const QString& key) { handed << key; };
        // The temporary byte array lives until the end of the whole expression, so the language
        // pointer stays valid through settle. The last argument, true, says that "OLD" was sent
        // before without a known outcome. That is the only thing that separates this case from
        // reusedKeyIsRenewedOnce.
        const auto out = settle(client(lang.toLatin1().constData())
                                    ->transferMoney(100, "src", QStringLiteral("OLD"), std::move(keep),
                                                    QStringLiteral("dst"), QStringLiteral("pw2"), std::nullopt, true));
        const auto unknown = out.failure<TransferUnknownException>();
        QVERIFY(unknown);
        // Tells the caller that the key it was just handed has not been sent, so the next press
        // starts a new transfer instead of repeating one.
        QVERIFY(unknown->newKeyUnsent());
        QCOMPARE(unknown->message(), message);
        QCOMPARE(unknown->statusCode(), std::optional<int>(409));
        QTRY_COMPARE(server().requests().size(), size_t(1));
        QCOMPARE(handed.size(), 1);
        QVERIFY(isMoveKey(handed[0]));
        QVERIFY(handed[0] != QLatin1String("OLD"));
    }

    // With no key of its own in the request there is nothing to renew, so the refusal goes
    // straight to the caller: one request, no new key, and the server's code kept.
    void withoutAKeyReuseIsAPlainRefusal() {
        server().answerJson("POST", "/accounts/transfer", Json{{"error", "idempotency_key_reused"}}, 409);
        int newKeys = 0;
        ApiClient::OnNewKey count = [&newKeys](const QString&) { ++newKeys; };
        const auto out =
            settle(client()->transferMoney(100, "src", std::nullopt, std::move(count), QStringLiteral("dst")));
        QCOMPARE(out.failure<ApiCodedException>()->errorCode(), QString("idempotency_key_reused"));
        QCOMPARE(newKeys, 0);
        QTRY_COMPARE(server().requests().size(), size_t(1));
    }

    void stepUpRepeatCarriesTheSameKey() {
        ActionConfirm::setOnAsk(moneyConfirmCode);
        const Json ask{{"error", "confirmation_required"}, {"action", "transfer"}, {"method", "code"},
                       {"message", "Подтвердите перевод"}, {"sentTo", "a***@mail.ru"}};
        // The first reply asks for a confirmation code and the second accepts. The repeat is the
        // same transfer with a code added, so it has to go under the same key.
        server().answerSequence("POST", "/accounts/transfer", {Reply::json(ask, 428), Reply::json(Json::object())});
        QVERIFY(settle(keyedTransfer(client(), "STEP-KEY")).ok());
        QTRY_COMPARE(server().requests().size(), size_t(2));
        for (const auto& r : server().requests()) QCOMPARE(moveKeyOf(r), QString("STEP-KEY"));
        QCOMPARE(server().last().header("X-Confirm-Code").value_or(""), QByteArray("424242"));
    }

    // 428, a press on "new code", then a cancel: asking for the code never sends the move again,
    // whatever the ask is answered, and the transfer's key stays the caller's for the next press.
    void stepUpResendNeverMovesAgain_data() {
        QTest::addColumn<int>("askStatus");
        QTest::addColumn<QByteArray>("askBody");
        QTest::addColumn<int>("outcome");
        // Both 428 rows carry the same error; only "sent":true tells that a new code went out.
        // Anything else counts as notYet.
        QTest::newRow("code sent") << 428 << QByteArray(R"({"error":"confirmation_required","sent":true})")
                                   << int(ResendOutcome::sent);
        QTest::newRow("not yet") << 428 << QByteArray(R"({"error":"confirmation_required"})")
                                 << int(ResendOutcome::notYet);
        QTest::newRow("refused ask") << 400 << QByteArray(R"({"error":"bad_request"})")
                                     << int(ResendOutcome::notYet);
        // An answer to the empty ask is no transfer's: the move still waits for its code.
        QTest::newRow("answered ask") << 200 << QByteArray(R"({"ok":true})") << int(ResendOutcome::notYet);
    }
    void stepUpResendNeverMovesAgain() {
        QFETCH(int, askStatus);
        QFETCH(QByteArray, askBody);
        QFETCH(int, outcome);
        std::vector<ResendOutcome> resends;
        gMoneyResends = &resends;
        ActionConfirm::setOnAsk(resendThenCancel);
        // A server that moves any body with an amount once per key, after the first refusal.
        int moves = 0;
        QSet<QByteArray> movedKeys;
        const Json required{{"error", "confirmation_required"}, {"action", "transfer"}, {"method", "code"}};
        // The handler tells the two kinds of request apart by "amount": a body without it is the
        // ask for a new code and gets the row's reply, a body with it is a transfer. The lambda
        // captures locals by reference, so it must not be called after this test returns.
        server().on("POST", "/accounts/transfer", [&](const RecordedRequest& r) {
            const Json body = r.json();
            if (!body.is_object() || !body.contains("amount"))
                return Reply::raw(askBody, askStatus, "application/json");
            const QByteArray key = r.header("Idempotency-Key").value_or("");
            // The count includes the request being answered, so 1 means the first transfer, which
            // is told to confirm. Any later transfer would be accepted and counted, which is how
            // an unwanted resend would be caught.
            if (server().count("POST", "/accounts/transfer") == 1) return Reply::json(required, 428);
            if (!movedKeys.contains(key)) ++moves;
            movedKeys.insert(key);
            return Reply::json(Json{{"ok", true}});
        });
        int newKeys = 0;
        ApiClient::OnNewKey onNewKey = [&newKeys](const QString&) { ++newKeys; };
        const auto out = settle(client()->transferMoney(5000, "src-a", QStringLiteral("STEP-KEY"), std::move(onNewKey),
                                                        QStringLiteral("dst-b")));
        // The cancel ends the transfer as a failure, not as a silent success.
        QVERIFY(out.failure<ApiException>());
        QCOMPARE(resends.size(), size_t(1));
        QCOMPARE(int(resends[0]), outcome);
        // Two requests in all: the transfer that was refused with 428 and the ask for a new code.
        QTRY_COMPARE(server().requests().size(), size_t(2));
        const RecordedRequest& ask = server().requests()[1];
        // The ask is an empty object without key or code, so the server has nothing in it that
        // could be taken for a transfer or for a confirmed one.
        QCOMPARE(ask.body, QByteArray("{}"));
        QVERIFY(!ask.header("Idempotency-Key"));
        QVERIFY(!ask.header("X-Confirm-Code"));
        QCOMPARE(moves, 0);
        QCOMPARE(newKeys, 0);
        QCOMPARE(moveKeyOf(server().requests()[0]), QString("STEP-KEY"));
        // The vector is a local of this function, so the pointer is dropped as soon as the resends
        // have been checked.
        gMoneyResends = nullptr;
        // The next press goes under the kept key, with a code this time: one move.
        ActionConfirm::setOnAsk(moneyConfirmCode);
        QVERIFY(settle(keyedTransfer(client(), "STEP-KEY")).ok());
        QCOMPARE(moveKeyOf(server().last()), QString("STEP-KEY"));
        // Exactly one move after both presses: the first never went through, and the second went
        // under the key that the caller had kept.
        QCOMPARE(moves, 1);
    }

    // ---- collection ----

    void collectSendsEveryLegWithItsKey() {
        server().answerJson("POST", "/accounts/transfer/collect", Json{{"legs", Json::array()}});
        const auto out = settle(collectThree(client()));
        QVERIFY(out.ok());
        // A collection has no key for the whole request. Each leg carries its own in the body, so
        // single legs can be repeated or renewed.
        QVERIFY(!server().last().header("Idempotency-Key"));
        QCOMPARE(server().last().body,
                 QByteArray(R"({"toAccountId":"dst","legs":[{"fromAccountId":"src-a","amount":150000,"idempotencyKey":"KEYA"},)"
                            R"({"fromAccountId":"src-b","amount":2500,"idempotencyKey":"KEYB"},)"
                            R"({"fromAccountId":"src-c","amount":99,"idempotencyKey":"KEYC"}]})"));
    }

    // outcomes: "id:outcome" per leg in the order sent.
    void collectAnswers_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("outcomes");
        QTest::addColumn<QString>("firstMessage");
        const QStringList allUnknown{"src-a:unknown", "src-b:unknown", "src-c:unknown"};
        // Results follow the order sent, not the order of the answer, and are matched by account
        // id. src-b is not mentioned and so becomes unknown rather than sent or refused.
        QTest::newRow("two of three named, out of order")
            << 200
            << QByteArray(R"({"legs":[{"fromAccountId":"src-c","amount":99,"outcome":"sent"},)"
                          R"({"fromAccountId":"src-a","amount":150000,"outcome":"refused","body":{"error":"low","message":"Мало денег"}}]})")
            << QStringList{"src-a:refused", "src-b:unknown", "src-c:sent"} << "Мало денег";
        // "done" is not an accepted outcome, and the entries "x" and 7 are not objects, so nothing
        // usable is left. The message stays empty because the list itself was readable; the rows
        // with no list at all get the standard text.
        QTest::newRow("an outcome outside the four words")
            << 200 << QByteArray(R"({"legs":[{"fromAccountId":"src-a","amount":1,"outcome":"done"},"x",7]})")
            << allUnknown << "";
        QTest::newRow("a later entry of one account wins")
            << 200
            << QByteArray(R"({"legs":[{"fromAccountId":"src-a","outcome":"refused"},{"fromAccountId":"src-a","outcome":"confirm"}]})")
            << QStringList{"src-a:confirm", "src-b:unknown", "src-c:unknown"} << "";
        QTest::newRow("legs not a list") << 200 << QByteArray(R"({"legs":{"src-a":"sent"}})") << allUnknown
                                         << kNoAnswerRu;
        QTest::newRow("not an object") << 200 << QByteArray("[1,2]") << allUnknown << kNoAnswerRu;
        QTest::newRow("503") << 503 << QByteArray() << allUnknown << kNoAnswerRu;
        // The server's own message is not used here: after a server error any leg may have gone
        // through, so each one says to check the balance.
        QTest::newRow("500 with a message") << 500 << QByteArray(R"({"error":"x","message":"Сбой"})") << allUnknown
                                            << kNoAnswerRu;
    }
    void collectAnswers() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, outcomes);
        QFETCH(QString, firstMessage);
        server().answer("POST", "/accounts/transfer/collect", Reply::raw(body, status, "application/json"));
        const auto out = settle(collectThree(client()));
        QVERIFY(out.ok());
        QCOMPARE(outcomesOf(*out.value), outcomes);
        QCOMPARE(out.value->at(0).message.value_or(""), firstMessage);
        // A leg the server did not mention keeps what was sent.
        QCOMPARE(out.value->at(1).amount, qint64(2500));
        // src-b has no usable entry in any row, so it must carry no error code, and its amount
        // must still be the 2500 that was sent.
        QVERIFY(!out.value->at(1).error);
    }

    void collectWithoutAnAnswerIsAllUnknown() {
        server().answer("POST", "/accounts/transfer/collect", Reply::dropConnection());
        const auto out = settle(collectThree(client("en")));
        // A lost answer is not thrown as it is by transferMoney. The call returns normally and the
        // doubt is written into each leg.
        QVERIFY(out.ok());
        QCOMPARE(outcomesOf(*out.value), QStringList({"src-a:unknown", "src-b:unknown", "src-c:unknown"}));
        QCOMPARE(out.value->at(2).message.value_or(""), kNoAnswerEn);
    }

    // kind: "route" CollectRouteMissing, "coded", "plain".
    void collectRefusals_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("404 without a body") << 404 << QByteArray() << "route" << "";
        // A 404 counts as a missing route unless its code names a missing account. "no_route" is
        // not such a code, so it is treated like the 404 with no body.
        QTest::newRow("404 another code") << 404 << QByteArray(R"({"error":"no_route"})") << "route" << "";
        QTest::newRow("404 target missing")
            << 404 << QByteArray(R"({"error":"to_account_not_found"})") << "coded" << "Не удалось собрать деньги";
        QTest::newRow("404 source missing")
            << 404 << QByteArray(R"({"error":"from_account_not_found","message":"Нет аккаунта"})") << "coded"
            << "Нет аккаунта";
        QTest::newRow("400 message only") << 400 << QByteArray(R"({"message":"Неверная сумма"})") << "plain"
                                          << "Неверная сумма";
        // The message is an object and not a text, so the general text is shown, while the code
        // "bad" still makes it a coded failure.
        QTest::newRow("422 message not a text")
            << 422 << QByteArray(R"({"error":"bad","message":{"ru":"x"}})") << "coded" << "Не удалось собрать деньги";
    }
    void collectRefusals() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, kind);
        QFETCH(QString, message);
        server().answer("POST", "/accounts/transfer/collect", Reply::raw(body, status, "application/json"));
        const auto out = settle(collectThree(client()));
        QVERIFY(out.done);
        QCOMPARE(out.failure<CollectRouteMissing>().has_value(), kind == "route");
        QCOMPARE(out.failure<ApiCodedException>().has_value(), kind == "coded");
        // For a missing route only the type matters, so the message and status checks are skipped.
        if (kind == "route") return;
        QCOMPARE(out.failure<ApiException>()->message(), message);
        QCOMPARE(out.failure<ApiException>()->statusCode().value_or(0), status);
    }

    void reusedLegsAreRekeyedAndHandedOverFirst() {
        // Only a refused leg with this code is sent again. The two sent legs around it must stay
        // out of the second request, or their money could move twice.
        const Json reused{{"error", "idempotency_key_reused"}, {"message", "Ключ уже был"}};
        server().answerSequence(
            "POST", "/accounts/transfer/collect",
            {Reply::json(Json{{"legs", Json::array({legAnswer("src-a", 150000, "sent"),
                                                    legAnswer("src-b", 2500, "refused", reused),
                                                    legAnswer("src-c", 99, "sent")})}}),
             Reply::json(Json{{"legs", Json::array({legAnswer("src-b", 2500, "sent")})}})});
        std::vector<CollectLeg> handed;
        size_t sentBeforeHandOver = 99;
        ApiClient::OnNewLegKey keep = [&](const CollectLeg& leg) {
            handed.push_back(leg);
            sentBeforeHandOver = server().requests().size();
        };
        const auto out = settle(client()->collectMoney(threeLegs(), "dst", std::move(keep)));
        QVERIFY(out.ok());
        // The second answer names src-b alone, and its result is merged into the first round at
        // its old place, so the caller sees one full list.
        QCOMPARE(outcomesOf(*out.value), QStringList({"src-a:sent", "src-b:sent", "src-c:sent"}));
        QCOMPARE(handed.size(), size_t(1));
        QCOMPARE(handed[0].fromAccountId, QString("src-b"));
        QVERIFY(isMoveKey(handed[0].idempotencyKey));
        // As with a single transfer, the new key reaches the caller after the first request and
        // before the second.
        QCOMPARE(sentBeforeHandOver, size_t(1));
        QTRY_COMPARE(server().requests().size(), size_t(2));
        const Json resent = server().last().json();
        QCOMPARE(resent["legs"].size(), size_t(1));
        // The resent leg carries the very key that was handed over, along with its first amount.
        QCOMPARE(QString::fromStdString(resent["legs"][0]["idempotencyKey"].get<std::string>()),
                 handed[0].idempotencyKey);
        QCOMPARE(resent["legs"][0]["amount"].get<qint64>(), qint64(2500));
    }

    // A leg whose key went out before without a known outcome is not resent under its fresh key;
    // the other reused leg is.
    void reusedUnconfirmedLegIsNotResent() {
        const Json reused{{"error", "idempotency_key_reused"}};
        server().answerSequence(
            "POST", "/accounts/transfer/collect",
            {Reply::json(Json{{"legs", Json::array({legAnswer("src-a", 150000, "refused", reused),
                                                    legAnswer("src-b", 2500, "refused", reused),
                                                    legAnswer("src-c", 99, "sent")})}}),
             Reply::json(Json{{"legs", Json::array({legAnswer("src-b", 2500, "sent")})}})});
        QStringList handed;
        ApiClient::OnNewLegKey keep = [&handed](const CollectLeg& leg) { handed << leg.fromAccountId; };
        // The last argument lists the accounts whose key was sent before without a known outcome,
        // here src-a. Both src-a and src-b are refused for a reused key, but only src-b may go out
        // again.
        const auto out = settle(client()->collectMoney(threeLegs(), "dst", std::move(keep), {QStringLiteral("src-a")}));
        QVERIFY(out.ok());
        QCOMPARE(outcomesOf(*out.value), QStringList({"src-a:unknown", "src-b:sent", "src-c:sent"}));
        QVERIFY(out.value->at(0).message.value_or("").startsWith(u"Маркет уже получал этот перевод"));
        // Both legs get a fresh key handed over, in the order sent, though src-a's is not used in
        // this call. It is there for the user's next press.
        QCOMPARE(handed, QStringList({"src-a", "src-b"}));
        QTRY_COMPARE(server().requests().size(), size_t(2));
        const Json resent = server().last().json();
        QCOMPARE(resent["legs"].size(), size_t(1));
        QCOMPARE(resent["legs"][0]["fromAccountId"].get<std::string>(), std::string("src-b"));
    }

    // A failed resend keeps the first round: sent legs stay sent; the resent leg is refused
    // when the server refused it and unknown when no answer came.
    void failedResendKeepsTheFirstRound_data() {
        QTest::addColumn<int>("kind");  // 0 refused 400, 1 dropped, 2 route missing, 3 503
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << 0 << "refused" << "limit" << "Дневной лимит исчерпан";
        QTest::newRow("dropped") << 1 << "unknown" << "" << kNoAnswerRu;
        // A missing route throws when it meets the first request, but on a resend it may not:
        // src-a and src-c have already been sent, and an exception would lose that. It becomes a
        // refusal of the resent leg, with the general text and no code.
        QTest::newRow("route gone") << 2 << "refused" << "" << "Не удалось собрать деньги";
        QTest::newRow("server error") << 3 << "unknown" << "" << kNoAnswerRu;
    }
    void failedResendKeepsTheFirstRound() {
        QFETCH(int, kind);
        QFETCH(QString, outcome);
        QFETCH(QString, error);
        QFETCH(QString, message);
        const Json reused{{"error", "idempotency_key_reused"}};
        const Reply first = Reply::json(Json{{"legs", Json::array({legAnswer("src-a", 150000, "sent"),
                                                                   legAnswer("src-b", 2500, "refused", reused),
                                                                   legAnswer("src-c", 99, "sent")})}});
        const Reply second = kind == 0   ? Reply::json(Json{{"error", "limit"}, {"message", "Дневной лимит исчерпан"}}, 400)
                             : kind == 1 ? Reply::dropConnection()
                             : kind == 2 ? Reply::empty(404)
                                         : Reply::empty(503);
        server().answerSequence("POST", "/accounts/transfer/collect", {first, second});
        ApiClient::OnNewLegKey none;
        const auto out = settle(client()->collectMoney(threeLegs(), "dst", std::move(none)));
        QVERIFY(out.ok());
        // The outer legs hold their first-round result in every row, and only src-b takes the
        // outcome of the failed resend.
        QCOMPARE(outcomesOf(*out.value), QStringList({"src-a:sent", "src-b:" + outcome, "src-c:sent"}));
        const CollectLegResult& b = out.value->at(1);
        QCOMPARE(b.amount, qint64(2500));
        // src-b was first refused with idempotency_key_reused. Where the row expects no error,
        // that old code must be gone and not linger beside the new outcome.
        QCOMPARE(b.error.value_or(""), error);
        QCOMPARE(b.message.value_or(""), message);
    }

    void legResultsReadLeniently_data() {
        QTest::addColumn<QByteArray>("leg");
        QTest::addColumn<QString>("id");
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("error");
        // An amount with a fraction is cut, not rounded: 12.9 becomes 12.
        QTest::newRow("full") << QByteArray(R"({"fromAccountId":"a","amount":12.9,"outcome":"confirm","body":{"error":"c"}})")
                              << "a" << qint64(12) << "confirm" << "c";
        // A numeric id is turned into text, so 17 matches "17", and a missing amount reads as 0.
        QTest::newRow("numeric id, no amount") << QByteArray(R"({"fromAccountId":17,"outcome":"sent"})") << "17"
                                               << qint64(0) << "sent" << "";
        // A leg without an outcome reads as unknown, never as sent, and a body that is not an
        // object is ignored instead of failing the parse.
        QTest::newRow("outcome missing, body not an object")
            << QByteArray(R"({"fromAccountId":"a","body":"x"})") << "a" << qint64(0) << "unknown" << "";
        QTest::newRow("error not a text") << QByteArray(R"({"fromAccountId":"a","outcome":"refused","body":{"error":3}})")
                                          << "a" << qint64(0) << "refused" << "";
    }
    void legResultsReadLeniently() {
        QFETCH(QByteArray, leg);
        QFETCH(QString, id);
        QFETCH(qint64, amount);
        QFETCH(QString, outcome);
        QFETCH(QString, error);
        // Calls the parser directly, without server or client, so what is checked is the reading
        // of one leg and not the merging with the legs sent.
        const CollectLegResult r = CollectLegResult::fromJson(Json::parse(leg.toStdString()));
        QCOMPARE(r.fromAccountId, id);
        QCOMPARE(r.amount, amount);
        QCOMPARE(r.outcome, outcome);
        QCOMPARE(r.error.value_or(""), error);
    }
};

// The class uses Q_OBJECT inside a .cpp file, so its moc output has to be included in this same
// file, after the class. QtTest finds the private slots through that meta-object.
QUANDREL_TEST(TstMoneyTransfers);
#include "tst_money_transfers.moc"
