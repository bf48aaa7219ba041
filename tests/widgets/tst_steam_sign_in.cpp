#include <QtTest>
#include <QLabel>
#include <QLineEdit>

#include "fake_server.h"
#include "l10n/app_localizations.h"
#include "network_wait.h"
#include "scope_fixture.h"
#include "services/client_errors_hook.h"
#include "state/session_holders.h"
#include "test_registry.h"
#include "timer_wait.h"
#include "widgets/gates/steam_sign_in.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/text_field.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

using Stage = WebSteamLogin::Stage;

QString pathOf(bool setup, const char* step) {
    return setup ? QStringLiteral("/steam-setup/login/") + step
                 : QStringLiteral("/accounts/acc-1/steam-guard/web-login/") + step;
}

template <class W>
W* child(QWidget* root, const char* name) {
    return root->findChild<W*>(QString::fromLatin1(name));
}

const RecordedRequest* lastSent(const FakeServer& server, const QByteArray& method, const QString& path) {
    const RecordedRequest* found = nullptr;
    for (const auto& r : server.requests())
        if (r.method == method && r.path == path) found = &r;
    return found;
}

bool shown(QWidget* root, const char* name) {
    auto* w = root->findChild<QWidget*>(QString::fromLatin1(name));
    return w && w->isVisible();
}

}  // namespace

class TstSteamSignIn final : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopeFixture> _f;
    std::unique_ptr<FakeServer> _server;
    int _done = 0;

    // A view of the flow, shown, with the login and the password typed and sent.
    std::unique_ptr<WebSteamLogin> signIn(bool setup, const Json& passwordAnswer, int status = 200) {
        _server->answerJson("POST", pathOf(setup, "password"), passwordAnswer, status);
        auto view = std::make_unique<WebSteamLogin>(_f->context(), setup ? QString() : QStringLiteral("acc-1"),
                                                    [this] { ++_done; }, setup);
        view->resize(420, 700);
        view->show();
        child<TextField>(view.get(), "steam-login-name")->setText(QStringLiteral("  alexey_cases "));
        child<TextField>(view.get(), "steam-login-password")->setText(QStringLiteral(" pa ss "));
        QTest::mouseClick(child<KitButton>(view.get(), "steam-login-next"), Qt::LeftButton);
        return view;
    }

private Q_SLOTS:
    void initTestCase() {
        FakeServer::trustTestRoot();
        clientErrors::setReporterForTests([](std::exception_ptr) {});
    }
    void init() {
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        _f = std::make_unique<ScopeFixture>();
        _server = std::make_unique<FakeServer>();
        holder<ServerUrlHolder>().set(_server->baseUrl());
        WebSteamLogin::setPollMsForTests(15);
        _done = 0;
    }
    void cleanup() {
        WebSteamLogin::setPollMsForTests(WebSteamLogin::kPollMs);
        _f.reset();
        _server.reset();
    }

    void passwordStep_data() {
        QTest::addColumn<bool>("setup");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("stage");
        QTest::addColumn<bool>("codeInput");
        QTest::addColumn<bool>("approvalSteps");  // the steps without a code input, or beside it
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<bool>("polls");
        const QString app = QStringLiteral("Введите код из приложения Steam Guard.");
        for (bool setup : {false, true}) {
            const char* flow = setup ? "setup" : "account";
            QTest::addRow("%s app code", flow) << setup << QByteArray(R"({"token":"t1","acceptsDeviceCode":true})")
                                              << int(Stage::code) << true << false << app << true;
            QTest::addRow("%s approval only", flow)
                << setup << QByteArray(R"({"token":"t1","acceptsDeviceConfirmation":true,"acceptsDeviceCode":null})")
                << int(Stage::code) << false << true << QString() << true;
            QTest::addRow("%s approval or code", flow)
                << setup << QByteArray(R"({"token":"t1","acceptsDeviceConfirmation":true,"acceptsDeviceCode":true})")
                << int(Stage::code) << true << true << app << true;
            QTest::addRow("%s e-mail with hint", flow)
                << setup << QByteArray(R"({"token":"t1","acceptsEmailCode":true,"emailHint":"a***@mail.ru"})")
                << int(Stage::code) << true << false
                << QStringLiteral("Steam отправил код на почту a***@mail.ru. Введите его.") << true;
            QTest::addRow("%s e-mail without hint", flow)
                << setup << QByteArray(R"({"token":"t1","acceptsEmailCode":true})") << int(Stage::code) << true << false
                << QStringLiteral("Steam отправил код на почту . Введите его.") << true;
        }
        QTest::newRow("both codes ask the app's") << false
                                                   << QByteArray(R"({"token":"t1","acceptsDeviceCode":true,"acceptsEmailCode":true})")
                                                   << int(Stage::code) << true << false << app << true;
        QTest::newRow("code submitted waits") << true << QByteArray(R"({"token":"t1","codeSubmitted":true,"acceptsDeviceCode":true})")
                                              << int(Stage::waiting) << false << false << QString() << true;
        QTest::newRow("codeSubmitted not true") << true << QByteArray(R"({"token":"t1","codeSubmitted":"yes"})")
                                                << int(Stage::code) << true << false << app << true;
        QTest::newRow("no token, no poll") << false << QByteArray(R"({"acceptsDeviceCode":true})") << int(Stage::code) << true
                                           << false << app << false;
    }
    void passwordStep() {
        QFETCH(bool, setup);
        QFETCH(QByteArray, answer);
        QFETCH(int, stage);
        QFETCH(bool, codeInput);
        QFETCH(bool, approvalSteps);
        QFETCH(QString, prompt);
        QFETCH(bool, polls);
        _server->answerJson("GET", pathOf(setup, "status"), Json{{"status", "pending"}});
        auto view = signIn(setup, parseJson(answer));
        QTRY_COMPARE(int(view->stage()), stage);

        const RecordedRequest* password = lastSent(*_server, "POST", pathOf(setup, "password"));
        QVERIFY(password);
        const Json sent = password->json();
        QCOMPARE(QString::fromStdString(sent.at("accountName").get<std::string>()), QString("alexey_cases"));
        QCOMPARE(QString::fromStdString(sent.at("password").get<std::string>()), QString(" pa ss "));
        // the password is gone from the form once the step went through
        QCOMPARE(child<TextField>(view.get(), "steam-login-password")->text(), QString());
        QCOMPARE(child<TextField>(view.get(), "steam-login-name")->text(), QString("  alexey_cases "));

        QCOMPARE(shown(view.get(), "steam-login-code"), codeInput);
        QCOMPARE(shown(view.get(), "steam-approve-steps-only") || shown(view.get(), "steam-approve-steps"), approvalSteps);
        QCOMPARE(shown(view.get(), "steam-login-waiting"), !codeInput);
        if (!prompt.isEmpty()) QCOMPARE(child<QLabel>(view.get(), "steam-login-prompt")->text(), prompt);
        QCOMPARE(shown(view.get(), "steam-login-notice"), stage == int(Stage::code));
        if (polls) {
            QTRY_VERIFY(_server->count("GET", pathOf(setup, "status")) >= 2);
            QCOMPARE(*lastSent(*_server, "GET", pathOf(setup, "status"))->queryValue("token"), QString("t1"));
        } else {
            QVERIFY(test::passTimersDueWithin(100));  // polls would have fallen due
            QCOMPARE(_server->count("GET", pathOf(setup, "status")), 0);
            // without a token the code step has nothing to send the code with
            child<TextField>(view.get(), "steam-login-code")->setText(QStringLiteral("ABCDE"));
            QTest::mouseClick(child<KitButton>(view.get(), "steam-login-code-next"), Qt::LeftButton);
            QVERIFY(test::passRequestsUnderWay());
            QCOMPARE(_server->count("POST", pathOf(setup, "code")), 0);
        }
    }

    void nothingIsSentWithoutBoth_data() {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::newRow("blank login") << "   " << "secret";
        QTest::newRow("empty password") << "alexey" << "";
    }
    void nothingIsSentWithoutBoth() {
        QFETCH(QString, login);
        QFETCH(QString, password);
        WebSteamLogin view(_f->context(), QStringLiteral("acc-1"), [] {}, false);
        view.show();
        child<TextField>(&view, "steam-login-name")->setText(login);
        child<TextField>(&view, "steam-login-password")->setText(password);
        QTest::mouseClick(child<KitButton>(&view, "steam-login-next"), Qt::LeftButton);
        QVERIFY(test::passRequestsUnderWay());
        QCOMPARE(_server->count("POST", pathOf(false, "password")), 0);
        QCOMPARE(view.stage(), Stage::credentials);
    }

    void aRefusedPasswordKeepsWhatWasTyped() {
        auto view = signIn(false, Json{{"message", "Steam: неверный пароль"}}, 401);
        QTRY_COMPARE(view->error().value_or(""), QString("Steam: неверный пароль"));
        QCOMPARE(view->stage(), Stage::credentials);
        QVERIFY(!view->busy());
        QCOMPARE(child<TextField>(view.get(), "steam-login-password")->text(), QString(" pa ss "));
        QVERIFY(shown(view.get(), "steam-login-error"));
    }

    void codeStep_data() {
        QTest::addColumn<bool>("setup");
        QTest::addColumn<bool>("email");
        QTest::newRow("account app code") << false << false;
        QTest::newRow("account e-mail code") << false << true;
        QTest::newRow("setup app code") << true << false;
        QTest::newRow("setup e-mail code") << true << true;
    }
    void codeStep() {
        QFETCH(bool, setup);
        QFETCH(bool, email);
        _server->answerJson("GET", pathOf(setup, "status"), Json{{"status", "pending"}});
        _server->answer("POST", pathOf(setup, "code"), Reply::empty(204));
        const Json answer = email ? Json{{"token", "t9"}, {"acceptsEmailCode", true}} : Json{{"token", "t9"}, {"acceptsDeviceCode", true}};
        auto view = signIn(setup, answer);
        QTRY_COMPARE(view->stage(), Stage::code);
        child<TextField>(view.get(), "steam-login-code")->setText(QStringLiteral(" K7V2Q "));
        QTest::mouseClick(child<KitButton>(view.get(), "steam-login-code-next"), Qt::LeftButton);
        QTRY_COMPARE(view->stage(), Stage::waiting);
        const RecordedRequest* sent = lastSent(*_server, "POST", pathOf(setup, "code"));
        QVERIFY(sent);
        const Json body = sent->json();
        QCOMPARE(QString::fromStdString(body.at("token").get<std::string>()), QString("t9"));
        QCOMPARE(QString::fromStdString(body.at("code").get<std::string>()), QString("K7V2Q"));
        QCOMPARE(body.contains("codeType"), email);
        if (email) QCOMPARE(body.at("codeType").get<int>(), 2);
        QVERIFY(view->polling());
        QVERIFY(shown(view.get(), "steam-login-waiting"));
        QVERIFY(!shown(view.get(), "steam-login-notice"));
    }

    void aRefusedCodeKeepsThePollGoing() {
        _server->answerJson("GET", pathOf(false, "status"), Json{{"status", "pending"}});
        _server->answerJson("POST", pathOf(false, "code"), Json{{"message", "Код не подошёл"}}, 400);
        auto view = signIn(false, Json{{"token", "t1"}, {"acceptsDeviceCode", true}});
        QTRY_COMPARE(view->stage(), Stage::code);
        child<TextField>(view.get(), "steam-login-code")->setText(QStringLiteral("AAAAA"));
        QTest::mouseClick(child<KitButton>(view.get(), "steam-login-code-next"), Qt::LeftButton);
        QTRY_COMPARE(view->error().value_or(""), QString("Код не подошёл"));
        QCOMPARE(view->stage(), Stage::code);
        QVERIFY(view->polling());
        // an approval in the Steam app still finishes the sign-in
        _server->answerJson("GET", pathOf(false, "status"), Json{{"status", "confirmed"}});
        QTRY_COMPARE(_done, 1);
    }

    void pollStops_data() {
        QTest::addColumn<bool>("setup");
        QTest::addColumn<int>("failures");   // failed polls before the last reply
        QTest::addColumn<int>("failStatus");
        QTest::addColumn<QByteArray>("then");  // the reply after them: a status, or "" for one more failure
        QTest::addColumn<bool>("keepsPolling");
        QTest::addColumn<int>("done");
        for (bool setup : {false, true}) {
            const char* flow = setup ? "setup" : "account";
            QTest::addRow("%s 23 failures then pending", flow) << setup << 23 << 500 << QByteArray(R"({"status":"pending"})") << true << 0;
            QTest::addRow("%s 24th failure stops", flow) << setup << 23 << 500 << QByteArray() << false << 0;
            QTest::addRow("%s 410 at once", flow) << setup << 0 << 410 << QByteArray() << false << 0;
            QTest::addRow("%s 409 at once", flow) << setup << 0 << 409 << QByteArray() << false << 0;
            QTest::addRow("%s confirmed", flow) << setup << 0 << 500 << QByteArray(R"({"status":"confirmed"})") << false << 1;
            QTest::addRow("%s failures then confirmed", flow) << setup << 5 << 500 << QByteArray(R"({"status":"confirmed"})") << false << 1;
        }
    }
    void pollStops() {
        QFETCH(bool, setup);
        QFETCH(int, failures);
        QFETCH(int, failStatus);
        QFETCH(QByteArray, then);
        QFETCH(bool, keepsPolling);
        QFETCH(int, done);
        const Json failBody{{"message", "Вход в Steam истёк, начните заново"}};
        std::vector<Reply> replies(std::size_t(failures), Reply::json(failBody, failStatus));
        if (then.isEmpty()) {
            replies.push_back(Reply::json(failBody, failStatus));
            // what would come after the stop: a poll that went on would be confirmed here
            replies.push_back(Reply::json(Json{{"status", "confirmed"}}));
        } else {
            replies.push_back(Reply::json(parseJson(then)));
            if (keepsPolling) {
                // the count starts again: 23 more failures still do not stop it
                for (int i = 0; i < 23; ++i) replies.push_back(Reply::json(failBody, 500));
                replies.push_back(Reply::json(Json{{"status", "pending"}}));
            }
        }
        _server->answerSequence("GET", pathOf(setup, "status"), replies);
        auto view = signIn(setup, Json{{"token", "t1"}, {"acceptsDeviceConfirmation", true}});
        const int expected = failures + 1 + (keepsPolling ? 24 : 0);
        QTRY_VERIFY_WITH_TIMEOUT(_server->count("GET", pathOf(setup, "status")) >= expected, 20000);
        QTRY_COMPARE(view->polling(), keepsPolling);  // the last answer has been read
        QTRY_COMPARE(_done, done);
        if (keepsPolling) {
            QCOMPARE(view->stage(), Stage::code);
            QVERIFY(!view->error());
        } else if (done == 0) {
            QTRY_COMPARE(_server->count("GET", pathOf(setup, "status")), expected);
            QCOMPARE(view->stage(), Stage::credentials);
            QCOMPARE(view->error().value_or(""), QString("Вход в Steam истёк, начните заново"));
            // back at the start with the password field empty
            QVERIFY(shown(view.get(), "steam-login-password"));
            QCOMPARE(child<TextField>(view.get(), "steam-login-password")->text(), QString());
        } else {
            QCOMPARE(view->stage(), Stage::code);  // the owner decides what follows
        }
    }

    void doneRunsOnceAndNotAfterClose() {
        _server->answer("GET", pathOf(false, "status"), Reply::json(Json{{"status", "confirmed"}}).after(150));
        auto view = signIn(false, Json{{"token", "t1"}, {"codeSubmitted", true}});
        QTRY_VERIFY(_server->count("GET", pathOf(false, "status")) >= 1);
        view.reset();  // closed while the answer is out
        QVERIFY(test::passRequestsUnderWay());  // the answer has come meanwhile
        QCOMPARE(_done, 0);

        _server->answerJson("GET", pathOf(false, "status"), Json{{"status", "confirmed"}});
        auto again = signIn(false, Json{{"token", "t2"}, {"codeSubmitted", true}});
        QTRY_COMPARE(_done, 1);
        QVERIFY(test::passRequestsUnderWay());
        QCOMPARE(_done, 1);
    }

    void englishTexts() {
        AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
        auto view = signIn(true, Json{{"token", "t1"}, {"acceptsEmailCode", true}, {"emailHint", "a***@mail.ru"}});
        QTRY_COMPARE(view->stage(), Stage::code);
        QCOMPARE(child<QLabel>(view.get(), "steam-login-prompt")->text(), QString("Steam sent a code to a***@mail.ru. Enter it."));
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
    }
};

QUANDREL_TEST(TstSteamSignIn);
#include "tst_steam_sign_in.moc"
