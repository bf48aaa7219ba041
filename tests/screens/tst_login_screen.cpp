/*
 * Drives the login screen against a fake server through both steps of signing in, and through its
 * ways out to the password reset, sign-up, settings and demo mode. A test sets the server's
 * answers first, then types and clicks like a user, and waits for the effect, since the answers
 * arrive through the event loop. Results are read in three places: the widgets, the shared sign-in
 * state and the body of the last request. A new world and a new screen are made for each data row,
 * so neither typed text nor sign-in state carries over.
 */
#include <QtTest>

#include "async_test.h"
#include "entry_test_support.h"
#include "screens/entry/forgot_password_screen.h"
#include "screens/entry/login_screen.h"
#include "screens/common/settings_screen.h"
#include "screens/entry/signup_screen.h"
#include "test_registry.h"

using namespace quandrel;
using test::button;
using test::EntryWorld;
using test::field;
using test::Reply;

namespace {
// The server's answer that asks for a second factor in place of signing in. A null hint leaves the
// key out altogether, as for an authenticator app, where there is no mail address to show.
Json challenge(const char* id, const char* method, const char* hint = nullptr) {
    Json a = Json::object();
    a["status"] = "second_factor";
    a["challenge"] = id;
    a["method"] = method;
    if (hint) a["hint"] = hint;
    return a;
}
}  // namespace

class TstLoginScreen final : public QObject {
    Q_OBJECT
    std::unique_ptr<EntryWorld> _w;
    // A plain pointer that is good only as long as the world is; cleanup() clears it before it
    // lets the world go.
    LoginScreen* _screen = nullptr;

    // Only starts the sign-in and returns before an answer can be handled, so callers set the
    // server's answer beforehand and wait afterwards.
    void signInWith(const QString& email, const QString& password) {
        test::type(_screen, "login-email", email);
        test::type(_screen, "login-password", password);
        test::click(button(_screen, "login-submit"));
    }
    // Asks about visibility relative to the screen, so the result does not depend on the window
    // itself being shown. The second step's widget exists from the start and is only hidden.
    bool secondStepShown() const { return _screen->findChild<QWidget*>("login-second-step")->isVisibleTo(_screen); }

private Q_SLOTS:
    // Done once and before init() makes the first world, so that the first request already meets a
    // trusted test certificate.
    void initTestCase() { test::FakeServer::trustTestRoot(); }
    void init() {
        _w = std::make_unique<EntryWorld>();
        _screen = _w->show(new LoginScreen(_w->context()), "LoginScreen");
    }
    void cleanup() {
        _screen = nullptr;
        _w.reset();
    }

    // ---- the first step's own checks, and what reaches the server
    void firstStepChecks_data() {
        // An empty sentEmail means that nothing may reach the server. A filled one is the address
        // expected in the request, which can differ from the typed one by its outer blanks.
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("emailError");
        QTest::addColumn<QString>("passwordError");
        QTest::addColumn<QString>("sentEmail");
        QTest::newRow("blanks around a valid address") << "  ann@example.test " << "correct-horse" << "" << ""
                                                        << "ann@example.test";
        QTest::newRow("no @") << "ann.example.test" << "correct-horse" << "Введите корректный email" << "" << "";
        QTest::newRow("7 characters") << "ann@example.test" << "1234567" << "" << "Минимум 8 символов" << "";
        QTest::newRow("both wrong") << "" << "" << "Введите корректный email" << "Минимум 8 символов" << "";
        // Blanks count as password characters: 8 of them reach the minimum of 8 and are sent as
        // they are, while an e-mail address loses its outer blanks.
        QTest::newRow("8 blanks are a password") << "ann@example.test" << "        " << "" << ""
                                                 << "ann@example.test";
    }
    void firstStepChecks() {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, emailError);
        QFETCH(QString, passwordError);
        QFETCH(QString, sentEmail);
        // Serves the rows that pass the checks and doubles as the wrong password case that the end
        // of the test looks at.
        _w->server->answerJson("POST", "/auth/login", test::errorJson("invalid_credentials", "bad"), 401);
        signInWith(email, password);
        QCOMPARE(test::fieldError(_screen, "login-email"), emailError);
        QCOMPARE(test::fieldError(_screen, "login-password"), passwordError);
        if (sentEmail.isEmpty()) {
            // Gives a request that was queued by mistake the chance to go out before the count is
            // compared with 0.
            QCoreApplication::processEvents();
            QCOMPARE(_w->server->count("POST", "/auth/login"), 0);
            return;
        }
        QTRY_COMPARE(_w->server->count("POST", "/auth/login"), 1);
        const Json body = test::lastBody(*_w->server, "POST", "/auth/login");
        QCOMPARE(QString::fromStdString(body["email"].get<std::string>()), sentEmail);
        QCOMPARE(QString::fromStdString(body["password"].get<std::string>()), password);
        // Wrong password: the text in place, what was typed kept, nobody signed in.
        QTRY_COMPARE(test::labelText(_screen, "login-error"), QString("Неверный email или пароль"));
        QVERIFY(!_w->auth().state().signedIn());
        // Trimming touches only the sent copy: the field still holds the address with its blanks.
        QCOMPARE(field(_screen, "login-email")->text(), email);
        QCOMPARE(field(_screen, "login-password")->text(), password);
        QVERIFY(button(_screen, "login-submit")->isEnabled());
    }

    void serverTroubleShowsInPlace_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        // An empty text stands for a message whose wording is not fixed; that row only asks for
        // some message to appear.
        QTest::newRow("unreachable") << 0 << "";
        QTest::newRow("garbage") << 1 << "Сервер вернул неожиданный ответ — обновите приложение или повторите через минуту";
        QTest::newRow("server error") << 2 << "Ошибка на сервере (500) — повторите через минуту";
    }
    void serverTroubleShowsInPlace() {
        QFETCH(int, kind);
        QFETCH(QString, text);
        // Points the client at a local port where no server is expected to answer. The screen
        // already exists by now, so the address has to be read when the request is made.
        if (kind == 0) _w->fixture->scope->get<ServerUrlHolder>().set("https://127.0.0.1:1");
        // Status 200 with a body that is not JSON: a success code alone must not count as a
        // sign-in.
        if (kind == 1) _w->server->answer("POST", "/auth/login", Reply::raw("<html>ok</html>", 200, "text/html"));
        if (kind == 2) _w->server->answer("POST", "/auth/login", Reply::raw("oops", 500));
        signInWith("ann@example.test", "correct-horse");
        // The limit is raised from the usual 5 seconds to 15, because a connection that fails may
        // take longer to be reported than an answer.
        QTRY_VERIFY_WITH_TIMEOUT(!test::labelText(_screen, "login-error").isEmpty(), 15000);
        if (!text.isEmpty()) QCOMPARE(test::labelText(_screen, "login-error"), text);
        // Whatever the failure, the message must not repeat the password that was sent.
        QVERIFY(!test::labelText(_screen, "login-error").contains("correct-horse"));
        QVERIFY(!_w->auth().state().signedIn());
        // The loading state has to end on failure as well, since the submit and demo buttons stay
        // disabled during it.
        QVERIFY(!_w->auth().state().loading);
        QCOMPARE(field(_screen, "login-password")->text(), QString("correct-horse"));
    }

    void whileSigningInOnlyLoginAndDemoWait() {
        // The answer is held back so that the screen stays in its loading state while the buttons
        // are checked.
        _w->server->answer("POST", "/auth/login", Reply::json(test::errorJson("invalid_credentials"), 401).after(600));
        signInWith("  ann@example.test  ", "correct-horse");
        QTRY_VERIFY(_w->auth().state().loading);
        QVERIFY(!button(_screen, "login-submit")->isEnabled());
        QVERIFY(button(_screen, "login-submit")->isBusy());
        QVERIFY(!button(_screen, "login-demo")->isEnabled());
        QVERIFY(button(_screen, "login-register")->isEnabled());
        QVERIFY(button(_screen, "login-forgot")->isEnabled());
        test::click(button(_screen, "login-forgot"));
        QCOMPARE(_w->topName(), QString("ForgotPasswordScreen"));
        // The reset screen starts with the e-mail typed here, trimmed.
        QCOMPARE(field(_w->top(), "reset-email")->text(), QString("ann@example.test"));
        // Lets the delayed answer arrive while the world still exists, so the sign-in is not cut
        // off by cleanup().
        QTRY_VERIFY(!_w->auth().state().loading);
    }

    void emptyEmailHandsOverEmptyText() {
        test::click(button(_screen, "login-forgot"));
        QCOMPARE(field(_w->top(), "reset-email")->text(), QString());
        // The login screen has to be on top again before its other link is tried.
        Navigator::close(_w->top());
        test::click(button(_screen, "login-register"));
        QCOMPARE(_w->topName(), QString("SignupScreen"));
    }

    // ---- second factor: each kind through the screen
    void secondFactor_data() {
        // The recovery row uses the authenticator method, since the link to recovery codes is
        // offered for that method only.
        QTest::addColumn<QString>("method");
        QTest::addColumn<bool>("recovery");
        QTest::addColumn<QString>("code");
        QTest::newRow("authenticator") << "totp" << false << "123456";
        QTest::newRow("e-mail code") << "email" << false << "654321";
        QTest::newRow("recovery code") << "totp" << true << "ABCD-EFGH-1234";
    }
    // Takes each kind through one rejected and one accepted code. The method decides the
    // explanation and which link shows: resend for mailed codes, recovery for the authenticator.
    void secondFactor() {
        QFETCH(QString, method);
        QFETCH(bool, recovery);
        QFETCH(QString, code);
        const bool totp = method == "totp";
        _w->server->answerJson("POST", "/auth/login",
                               challenge("ch-1", method.toUtf8().constData(), totp ? nullptr : "a***@example.test"));
        signInWith("ann@example.test", "correct-horse");
        QTRY_VERIFY(secondStepShown());
        QVERIFY(!_w->auth().state().signedIn());
        const QString explanation = test::labelText(_screen, "login-code-explanation");
        if (totp) {
            QCOMPARE(explanation, QString("Откройте приложение-аутентификатор и введите код для Vovuzuro"));
        } else {
            // The hint from the challenge follows the fixed sentence on a line of its own.
            QCOMPARE(explanation, QString("Код отправлен на почту. Он действует 10 минут\na***@example.test"));
        }
        QCOMPARE(button(_screen, "login-resend")->isVisibleTo(_screen), !totp);
        QCOMPARE(button(_screen, "login-recovery-code")->isVisibleTo(_screen), totp);
        QVERIFY(field(_screen, "login-code")->edit()->inputMethodHints() & Qt::ImhDigitsOnly);
        if (recovery) {
            test::click(button(_screen, "login-recovery-code"));
            QVERIFY(!button(_screen, "login-recovery-code")->isVisibleTo(_screen));
            // A recovery code such as ABCD-EFGH-1234 holds letters and hyphens, so the digits-only
            // hint has to go when the mode changes.
            QVERIFY(!(field(_screen, "login-code")->edit()->inputMethodHints() & Qt::ImhDigitsOnly));
        }

        // A wrong code first: the field empties, the text shows, the challenge stays.
        _w->server->answerSequence("POST", "/auth/login/verify",
                                   {Reply::json(test::errorJson("invalid_code", "Код не подошёл"), 400),
                                    Reply::json(test::signedInJson("tok-2f", "ann"))});
        test::type(_screen, "login-code", "000000");
        // The first try is sent with the Return key and the second with the button, so both ways
        // of submitting are covered.
        QTest::keyClick(field(_screen, "login-code")->edit(), Qt::Key_Return);
        QTRY_COMPARE(test::labelText(_screen, "login-code-error"), QString("Код не подошёл"));
        QCOMPARE(field(_screen, "login-code")->text(), QString());
        QVERIFY(secondStepShown());
        // The challenge has to outlive the wrong code, because the second try sends the same
        // "ch-1" again.
        QCOMPARE(_w->auth().state().challenge.value_or(""), QString("ch-1"));

        // Outer blanks are dropped, as from a pasted code: "  123456 " is sent as "123456".
        // Hyphens inside a recovery code stay.
        test::type(_screen, "login-code", "  " + code + " ");
        test::click(button(_screen, "login-code-submit"));
        QTRY_VERIFY(_w->auth().state().signedIn());
        const Json body = test::lastBody(*_w->server, "POST", "/auth/login/verify");
        QCOMPARE(QString::fromStdString(body["challenge"].get<std::string>()), QString("ch-1"));
        QCOMPARE(QString::fromStdString(body["code"].get<std::string>()), code);
        QCOMPARE(_w->auth().state().token.value_or(""), QString("tok-2f"));
    }

    void resendAsksForANewMailedCode() {
        _w->server->answerJson("POST", "/auth/login", challenge("ch-9", "email"));
        // The first resend succeeds and the second is refused with 429, in that order.
        _w->server->answerSequence("POST", "/auth/login/resend",
                                   {Reply::json(Json::object()),
                                    Reply::json(test::errorJson("too_many", "Подождите минуту"), 429)});
        signInWith("ann@example.test", "correct-horse");
        QTRY_VERIFY(secondStepShown());
        test::click(button(_screen, "login-resend"));
        QTRY_COMPARE(_w->server->count("POST", "/auth/login/resend"), 1);
        QCOMPARE(QString::fromStdString(test::lastBody(*_w->server, "POST", "/auth/login/resend")["challenge"].get<std::string>()), QString("ch-9"));
        // The count rises when the request reaches the server, which is before its answer is
        // handled. Without this wait the second click could meet a button that is still disabled.
        QTRY_VERIFY(!_w->auth().state().loading);
        test::click(button(_screen, "login-resend"));
        QTRY_COMPARE(test::labelText(_screen, "login-code-error"), QString("Подождите минуту"));
        QVERIFY(secondStepShown());
        // A refusal must not lock the user out: the button works again for a later try.
        QVERIFY(button(_screen, "login-resend")->isEnabled());
    }

    // Going back to the first step keeps address and password but clears the error, so the same
    // sign-in can be sent again without typing.
    void anotherAccountKeepsWhatWasTyped() {
        _w->server->answerJson("POST", "/auth/login", challenge("ch-1", "totp"));
        _w->server->answerJson("POST", "/auth/login/verify", test::errorJson("invalid_code", "Код не подошёл"), 400);
        signInWith("ann@example.test", "correct-horse");
        QTRY_VERIFY(secondStepShown());
        test::click(button(_screen, "login-recovery-code"));
        test::type(_screen, "login-code", "111111");
        test::click(button(_screen, "login-code-submit"));
        QTRY_VERIFY(!test::labelText(_screen, "login-code-error").isEmpty());

        test::click(button(_screen, "login-other-account"));
        QVERIFY(!secondStepShown());
        QCOMPARE(field(_screen, "login-email")->text(), QString("ann@example.test"));
        QCOMPARE(field(_screen, "login-password")->text(), QString("correct-horse"));
        QCOMPARE(test::labelText(_screen, "login-error"), QString());

        // The recovery switch stays on for the screen's life.
        test::click(button(_screen, "login-submit"));
        QTRY_VERIFY(secondStepShown());
        QVERIFY(_screen->recoveryCodeMode());
        QVERIFY(!button(_screen, "login-recovery-code")->isVisibleTo(_screen));
    }

    // Sets the shared state directly, with no request at all. The screen follows it at once, hence
    // no waiting before the check.
    void sessionEndedTextShowsOnTheForm() {
        AuthState ended;
        ended.error = "Сессия закончилась — войдите снова";
        ended.errorStatus = 401;
        _w->auth().setState(ended);
        QCOMPARE(test::labelText(_screen, "login-error"), QString("Сессия закончилась — войдите снова"));
    }

    void gearOpensTheSignedOutSettings() {
        auto* gear = _screen->findChild<QAbstractButton*>("login-settings");
        QVERIFY(gear);
        QCOMPARE(gear->toolTip(), QString("Тема, язык и отклик"));
        test::click(gear);
        QCOMPARE(_w->topName(), QString("SettingsScreen"));
        auto* settings = qobject_cast<SettingsScreen*>(_w->top());
        // The null check comes first, so a page of another type fails the test before its flags
        // are read.
        QVERIFY(settings && !settings->signedIn() && !settings->showServer());
        QCOMPARE(_w->navigator->top()->arguments.value("showServer").toBool(), false);
    }

    // No server answer is set here: the token and the user of demo mode come without one. The user
    // is read only after signedIn() has held.
    void demoButtonStartsDemoMode() {
        test::click(button(_screen, "login-demo"));
        QTRY_COMPARE(_w->auth().state().token.value_or(""), kDemoToken);
        QVERIFY(_w->auth().state().signedIn());
        QCOMPARE(_w->auth().state().user->id, QString("demo-7f3a"));
    }
};

QUANDREL_TEST(TstLoginScreen);
#include "tst_login_screen.moc"
