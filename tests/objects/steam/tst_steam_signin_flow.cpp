// The Steam sign-in flow against the fake server, which also plays Steam on loopback: the step
// lines, the inputs emptied after each attempt, an approval in the Steam app picked up by the
// poll, the 180 s limit that code submissions never move, the SMS step and its retry, the
// recovery code's switch, a cancel that leaves a late answer changing nothing, and demo mode
// sending nothing to Steam. Timers run at short test intervals.
#include <QtTest>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include "async_test.h"
#include "objects/framework/obj_pieces.h"
#include "objects/steam/sign_in_flow.h"
#include "panel_fixture.h"
#include "platform/launcher.h"
#include "services/demo_mode.h"
#include "services/http_client.h"
#include "services/pinned_tls.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Drives SignInFlow from its credentials step onward, with the fake server answering both as Steam
// and as the bot's own API. Before each test, init points the flow's Steam client at that server
// and sets short times, and cleanup undoes both. A test sets the answers with steamOffers, signs
// in through signIn, then lets the flow's poll find what steamApproves has put in place. Finished
// and cancelled flows report through the two callbacks given in flow(), which write to _done and
// _cancelled. Answers must be set before the step that asks for them, because the poll runs by
// itself.
QString flowU8(const char* text) { return QString::fromUtf8(text); }

const QString kFlowKey = QStringLiteral("/IAuthenticationService/GetPasswordRSAPublicKey/v1");
const QString kFlowBegin = QStringLiteral("/IAuthenticationService/BeginAuthSessionViaCredentials/v1");
const QString kFlowPoll = QStringLiteral("/IAuthenticationService/PollAuthSessionStatus/v1");
const QString kFlowCode = QStringLiteral("/IAuthenticationService/UpdateAuthSessionWithSteamGuardCode/v1");
const QString kQrSession = QStringLiteral("/accounts/a1/steam-guard/qr-session");
const QString kAddBegin = QStringLiteral("/accounts/a1/steam-guard/add-authenticator/begin");
const QString kAddFinal = QStringLiteral("/accounts/a1/steam-guard/add-authenticator/finalize");

// A fresh RSA key for the flow to encrypt the password with. The struct owns the raw pointer and
// frees it in its destructor, so a copy would free the key twice.
struct FlowKey {
    EVP_PKEY* key = EVP_RSA_gen(1024);
    ~FlowKey() { EVP_PKEY_free(key); }
    std::string hex(const char* name) const {
        // Must start as null: OpenSSL then allocates the number itself, and the caller has to free
        // it.
        BIGNUM* bn = nullptr;
        EVP_PKEY_get_bn_param(key, name, &bn);
        char* text = BN_bn2hex(bn);
        // The text is copied out before OPENSSL_free releases the buffer that BN_bn2hex allocated.
        std::string out(text);
        OPENSSL_free(text);
        BN_free(bn);
        return out;
    }
};

// Steam wraps each answer of these methods in a "response" object, so the fake ones need the same
// envelope.
Json flowSteam(const Json& response) { return Json{{"response", response}}; }

// Confirmation types Steam offers: 2 e-mail, 3 app code, 4 approval.
Json offered(std::initializer_list<int> types) {
    Json list = Json::array();
    // For example, {2, 3} becomes [{"confirmation_type": 2}, {"confirmation_type": 3}].
    for (int t : types) list.push_back(Json{{"confirmation_type", t}});
    return list;
}

}  // namespace

class TstSteamSigninFlow final : public QObject {
    Q_OBJECT
    SignedInPanels _p;
    // Generated once with the test object and shared by its tests, as only the public half is ever
    // sent.
    FlowKey _key;
    int _cancelled = 0;
    QStringList _done;

    FakeServer& server() { return *_p._rest.server; }
    // Sets up a sign-in that Steam accepts but has not confirmed: a key, an opened session
    // offering the given confirmation types, and a poll that answers with no tokens. Calling it
    // again after a failure answer replaces that answer.
    void steamOffers(std::initializer_list<int> types) {
        server().answerJson("GET", kFlowKey,
                            flowSteam({{"publickey_mod", _key.hex(OSSL_PKEY_PARAM_RSA_N)},
                                       {"publickey_exp", _key.hex(OSSL_PKEY_PARAM_RSA_E)},
                                       {"timestamp", "1"}}));
        server().answerJson("POST", kFlowBegin,
                            flowSteam({{"client_id", "77"},
                                       {"request_id", "cmVx"},
                                       {"steamid", "76561198000000001"},
                                       {"allowed_confirmations", offered(types)}}));
        // An empty response means "still waiting", so the flow stays on its code step however
        // often it polls.
        server().answerJson("POST", kFlowPoll, flowSteam(Json::object()));
    }
    // Replaces the waiting poll answer with one that carries tokens; the flow learns of it at its
    // next poll.
    void steamApproves() {
        server().answerJson("POST", kFlowPoll,
                            flowSteam({{"refresh_token", "rt"}, {"access_token", "at"}, {"steamid", "76561198000000001"}}));
    }
    std::unique_ptr<SignInFlow> flow(SteamFlow kind) {
        // Both callbacks hold this, so the flow must not outlive the test object. Each test keeps
        // its flow in a local, which is gone before cleanup runs.
        auto f = std::make_unique<SignInFlow>(QStringLiteral("a1"), kind, [this] { ++_cancelled; },
                                              [this](const QString& said) { _done << said; });
        // Reparenting hides a widget, so show() has to come after it; shownChild and showsText
        // look at shown widgets.
        f->setParent(_p._host.get());
        f->show();
        return f;
    }
    // True means that begin() ran to its end, not that Steam let the user in: a refused attempt
    // returns true as well, and callers check step() and error() for the outcome.
    static bool signIn(SignInFlow& f) {
        f.loginField()->setText(QStringLiteral("  trader_1 "));
        // Not ASCII on purpose, so the password passes through encoding to bytes before it is
        // encrypted.
        f.passwordField()->setText(QStringLiteral("секрет"));
        return settle(f.begin()).ok();
    }

private Q_SLOTS:
    void initTestCase() { SignedInPanels::prepareOnce(); }
    void init() {
        // Has to come first, since the address read on the next line belongs to the server it
        // starts.
        _p.signedInStart();
        const QString steam = server().baseUrl();
        // The address is captured by value because the factory is called long after init has
        // returned.
        SignInFlow::setSteamFactoryForTests([steam] {
            HttpClientOptions options;
            options.baseUrl = steam;
            return SteamAuthClient(HttpClient::create(options, PinnedTls::makeTransport()));
        });
        // Poll interval first, then the deadline, in milliseconds: a poll every 20 ms keeps the
        // tests quick, and an hour keeps the deadline from firing in the middle of one.
        SignInFlow::setTimesForTests(20, 3'600'000);
        // QtTest runs all the tests on one object, so what an earlier test recorded has to be
        // cleared.
        _cancelled = 0;
        _done.clear();
    }
    // Runs after a failed test too, so demo mode, the factory and the times cannot leak into the
    // next test.
    void cleanup() {
        DemoMode::setOn(false);
        SignInFlow::setSteamFactoryForTests({});
        SignInFlow::setTimesForTests(0, 0);
        _p.signedInStop();
    }

    void stepLines_data() {
        QTest::addColumn<int>("flow");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("session") << int(SteamFlow::session) << flowU8("Шаг 1 из 2 · Вход в Steam")
                                 << flowU8("Шаг 2 из 2 · Код Steam Guard");
        QTest::newRow("guard") << int(SteamFlow::guard) << flowU8("Шаг 1 из 4 · Вход в Steam")
                               << flowU8("Шаг 2 из 4 · Код Steam Guard");
        // The second text is not used in this row, because stepLines returns before signing in.
        QTest::newRow("relogin shows none") << int(SteamFlow::relogin) << QString() << QString();
    }
    void stepLines() {
        QFETCH(int, flow);
        QFETCH(QString, first);
        QFETCH(QString, second);
        // QFETCH has declared a local named flow that hides the helper, hence this->.
        auto f = this->flow(SteamFlow(flow));
        QCOMPARE(stepLineText(f->index(), f->steps()), first);
        if (SteamFlow(flow) == SteamFlow::relogin) {
            QVERIFY(!shownChild<QWidget>(f.get(), QStringLiteral("steam-step-line")));
            return;
        }
        QVERIFY(showsText(f.get(), first));
        // With only the app code on offer and a poll that keeps waiting, the flow stops at its
        // second step.
        steamOffers({3});
        QVERIFY(signIn(*f));
        QCOMPARE(f->step(), SignInStep::code);
        QVERIFY(showsText(f.get(), second));
    }

    // Each refusal keeps no password or code in its input.
    void inputsEmptiedAfterEachAttempt() {
        auto f = flow(SteamFlow::session);
        f->loginField()->setText(QStringLiteral("trader_1"));
        // With no password the attempt still ends normally: the refusal is a text in error(), and
        // it is made before anything is sent.
        QVERIFY(settle(f->begin()).ok());
        QCOMPARE(f->error().value_or(QString()), flowU8("Введите логин и пароль от Steam"));
        QCOMPARE(server().requests().size(), size_t(0));

        // The key request is the first one of a sign-in, so the attempt fails before there is
        // anything to encrypt the password with.
        server().answerJson("GET", kFlowKey, flowSteam(Json::object()), 500);
        QVERIFY(signIn(*f));
        QCOMPARE(f->step(), SignInStep::credentials);
        QVERIFY(f->passwordField()->text().isEmpty());
        QVERIFY(f->error().has_value());

        // The same flow is used again after the failure. The password must be emptied after a
        // successful sign-in as well, not just after a refusal.
        steamOffers({3});
        QVERIFY(signIn(*f));
        QVERIFY(f->passwordField()->text().isEmpty());
        server().answerJson("POST", kFlowCode, flowSteam(Json::object()), 400);
        f->codeField()->setText(QStringLiteral("QW3RT"));
        QVERIFY(settle(f->submitCode()).ok());
        QCOMPARE(f->step(), SignInStep::code);
        QVERIFY(f->codeField()->text().isEmpty());
        QCOMPARE(f->error().value_or(QString()), flowU8("Steam не принял код — введите свежий."));
        // A flow left busy would keep the user from entering another code.
        QVERIFY(!f->busy());
    }

    void approvalInAppFinishesSession() {
        auto f = flow(SteamFlow::session);
        steamOffers({4});
        QVERIFY(signIn(*f));
        QVERIFY(!shownChild<QWidget>(f.get(), QStringLiteral("steam-code-field-a1")));
        QVERIFY(showsText(f.get(), flowU8("Жду подтверждения в приложении Steam…")));
        // Set before steamApproves, because with a 20 ms poll the tokens can be picked up and sent
        // on at once.
        server().answerJson("POST", kQrSession, Json::object());
        steamApproves();
        QTRY_COMPARE(_done.size(), 1);
        QCOMPARE(_done.first(), flowU8("Сессия Steam подключена: продажи подтверждайте в приложении Steam"));
        const RecordedRequest* stored = lastRequest(server(), "POST", kQrSession);
        QVERIFY(stored);
        QCOMPARE(stored->json().value("refreshToken", std::string()), std::string("rt"));
        // Searches the raw body, so the password would be found under any field name.
        QVERIFY(!stored->body.contains(QByteArray("секрет")));
        // Both timers have to stop with the flow, or a finished session would be polled again or
        // reported as timed out.
        QVERIFY(!f->pollRunning());
        QVERIFY(!f->deadlineRunning());
    }

    void deadlineIgnoresCodes() {
        // An hour for both, so that neither timer fires by itself and the test decides when the
        // deadline comes.
        SignInFlow::setTimesForTests(3'600'000, 3'600'000);
        auto f = flow(SteamFlow::session);
        steamOffers({3});
        QVERIFY(signIn(*f));
        QVERIFY(f->deadlineRunning());
        server().answerJson("POST", kFlowCode, flowSteam(Json::object()));
        f->codeField()->setText(QStringLiteral("AB12C"));
        // Steam accepts the code, yet the step does not change: an accepted code brings no tokens,
        // these come from the poll, which still answers "waiting".
        QVERIFY(settle(f->submitCode()).ok());
        QCOMPARE(f->step(), SignInStep::code);
        // The deadline comes now, however long a loaded machine took to get here.
        auto* deadline = f->findChild<QTimer*>(QStringLiteral("steam-flow-deadline"));
        QVERIFY(deadline && deadline->isActive());
        // Restarting the flow's own timer at 0 fires it on the next pass of the event loop, so the
        // real timeout handler runs without the wait.
        deadline->start(0);
        QTRY_COMPARE(f->step(), SignInStep::credentials);
        QCOMPARE(f->error().value_or(QString()), flowU8("Steam не дождался кода или подтверждения — войдите снова."));
        // The old session must go too, so that a new sign-in cannot continue the expired one.
        QVERIFY(!f->session());
        QVERIFY(!f->pollRunning());
    }

    void guardFlowSmsAndRecovery() {
        auto f = flow(SteamFlow::guard);
        steamOffers({2});
        server().answerJson("POST", kQrSession, Json::object());
        // The first request for an SMS fails. The second succeeds after 150 ms, long enough to see
        // the "sending" text in between.
        server().answerSequence("POST", kAddBegin,
                                {Reply::json({{"message", "Steam не отправил SMS"}}, 502),
                                 Reply::json({{"phoneNumberHint", "+7 *** ** 12"}}).after(150)});
        QVERIFY(signIn(*f));
        QVERIFY(showsText(f.get(), flowU8("Код из письма Steam")));
        steamApproves();
        // The SMS step is entered although its first request fails, so that the retry button has a
        // place to appear.
        QTRY_COMPARE(f->step(), SignInStep::sms);
        QTRY_VERIFY(!f->busy());
        QVERIFY(f->error().has_value());
        ObjButton* again = shownChild<ObjButton>(f.get(), QStringLiteral("steam-sms-again-a1"));
        QVERIFY(again);
        // Launched without waiting for its end, because the text checked next is there only while
        // the request is under way.
        launch(f->restartSms());
        QVERIFY(showsText(f.get(), flowU8("Steam отправляет SMS…")));
        QTRY_COMPARE(f->phoneHint().value_or(QString()), QStringLiteral("+7 *** ** 12"));
        QVERIFY(showsText(f.get(), flowU8("Код отправлен по SMS на номер +7 *** ** 12. Введите его ниже.")));

        // The field is still empty, so this is refused with a prompt and the flow stays on the SMS
        // step.
        QVERIFY(settle(f->submitSms()).ok());
        QCOMPARE(f->error().value_or(QString()), flowU8("Введите код из SMS"));
        server().answerJson("POST", kAddFinal, Json{{"revocationCode", "R12345"}});
        server().answerJson("GET", QStringLiteral("/accounts"), Json{{"accounts", Json::array()}});
        f->smsField()->setText(QStringLiteral("55555"));
        QVERIFY(settle(f->submitSms()).ok());
        QCOMPARE(f->step(), SignInStep::revocation);
        QVERIFY(f->smsField()->text().isEmpty());
        QCOMPARE(lastRequest(server(), "POST", kAddFinal)->json().value("smsCode", std::string()), std::string("55555"));
        QCOMPARE(f->revocationCode().value_or(QString()), QStringLiteral("R12345"));
        f->finish();  // the switch is off
        QCOMPARE(f->step(), SignInStep::revocation);
        ObjButton* done = shownChild<ObjButton>(f.get(), QStringLiteral("steam-guard-done-a1"));
        // The button is shown but does not react until the code is marked as saved; finish() keeps
        // the same rule when called directly.
        QVERIFY(done && !done->reacts());
        f->setSaved(true);
        f->finish();
        // Comparing the whole list also proves that the earlier finish(), with the switch off,
        // reported nothing.
        QCOMPARE(_done, QStringList{flowU8("Steam Guard у бота — он сам подтверждает продажи")});
        QCOMPARE(f->step(), SignInStep::done);
    }

    void cancelDuringCodeDropsLateAnswer() {
        // No poll comes by itself here: the one to catch is a poll the late answer would start.
        SignInFlow::setTimesForTests(3'600'000, 3'600'000);
        auto f = flow(SteamFlow::session);
        steamOffers({3});
        QVERIFY(signIn(*f));
        // The 200 ms delay keeps the answer on its way while cancel() is called.
        server().answer("POST", kFlowCode, Reply::json(flowSteam(Json::object())).after(200));
        f->codeField()->setText(QStringLiteral("AB12C"));
        // Started but not awaited, so the cancel lands between the request and its answer. The
        // handle tells later when the submission has ended.
        auto sending = start(f->submitCode());
        f->cancel();
        QCOMPARE(_cancelled, 1);
        // Waits until the late answer has been dealt with; checked any sooner, the lines below
        // would prove nothing.
        QTRY_VERIFY(sending->done);
        QVERIFY(f->busy());  // nothing after the cancel touched it
        // The count catches a poll that reached the server, and the next check one that is merely
        // scheduled.
        QCOMPARE(server().count("POST", kFlowPoll), 0);
        QVERIFY(!f->pollRunning());
        QVERIFY(_done.isEmpty());
    }

    void demoSendsNothingToSteam() {
        DemoMode::setOn(true);
        auto f = flow(SteamFlow::guard);
        // The client factory still leads to the fake server here, so a request made in spite of
        // demo mode would be counted below.
        QVERIFY(signIn(*f));
        QCOMPARE(f->step(), SignInStep::credentials);
        QVERIFY(f->error().has_value());
        QVERIFY(f->passwordField()->text().isEmpty());
        QCOMPARE(server().requests().size(), size_t(0));
    }
};

QUANDREL_TEST(TstSteamSigninFlow);
#include "tst_steam_signin_flow.moc"
