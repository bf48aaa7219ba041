/*
 * Drives the two-step password reset screen with clicks and typing against a fake server, and
 * checks both what the screen shows and what it posts. The first press of the submit button asks
 * for a code at /auth/forgot-password; once that succeeds, the same button posts the code and the
 * new password to /auth/reset-password. init() builds a new world for each test, with a sign-in
 * screen in it, and open() pushes the reset screen above that. Server answers are set before the
 * click that needs them, and the tests then poll until the screen has caught up.
 */
#include <QtTest>

#include "entry_test_support.h"
#include "screens/entry/forgot_password_screen.h"
#include "screens/entry/login_screen.h"
#include "test_registry.h"

using namespace quandrel;
using test::button;
using test::EntryWorld;
using test::field;
using test::Reply;

class TstForgotPasswordScreen final : public QObject {
    Q_OBJECT
    std::unique_ptr<EntryWorld> _w;
    LoginScreen* _login = nullptr;
    // Becomes null when the screen is deleted, which is how the tests see that the page has
    // closed; a raw pointer would dangle there.
    QPointer<ForgotPasswordScreen> _screen;

    void open(const QString& email) {
        _screen = new ForgotPasswordScreen(_w->context(), email);
        _w->navigator->push(_screen, "ForgotPasswordScreen");
        // Clicks are hit-tested: wait until the pushed page has been laid out.
        QTRY_VERIFY(button(_screen, "reset-submit")->height() > 0);
    }
    // Asks whether the field would show if the screen itself did, so the answer depends on what
    // the screen hides and not on the window's state.
    bool shown(const char* name) const { return field(_screen, name)->isVisibleTo(_screen); }
    // Runs the first step to its end. An empty JSON object is enough of an answer for success, and
    // codeSent() is awaited so that callers can type into the second step's fields at once.
    void toSecondStep(const QString& email = "ann@example.test") {
        open(email);
        _w->server->answerJson("POST", "/auth/forgot-password", Json::object());
        test::click(button(_screen, "reset-submit"));
        QTRY_VERIFY(_screen->codeSent());
    }
    QString error() const { return test::labelText(_screen, "reset-error"); }

private Q_SLOTS:
    void initTestCase() { test::FakeServer::trustTestRoot(); }
    void init() {
        _w = std::make_unique<EntryWorld>();
        _login = _w->show(new LoginScreen(_w->context()), "LoginScreen");
    }
    void cleanup() { _w.reset(); }

    void requestCodeChecksTheAddress_data() {
        QTest::addColumn<QString>("email");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks") << "   ";
        QTest::newRow("no @") << "ann.example.test";
    }
    void requestCodeChecksTheAddress() {
        QFETCH(QString, email);
        open(email);
        test::click(button(_screen, "reset-submit"));
        // Compared without waiting: the address is checked inside the click, before any network
        // work.
        QCOMPARE(error(), QString("Проверьте адрес почты"));
        // Gives a request started by the click a chance to show up before the count is read as
        // zero.
        QCoreApplication::processEvents();
        QCOMPARE(_w->server->count("POST", "/auth/forgot-password"), 0);
        QVERIFY(!_screen->codeSent());
    }

    void requestCodeSendsTrimmedAndMovesOn() {
        toSecondStep("  ann@example.test ");
        QCOMPARE(QString::fromStdString(test::lastBody(*_w->server, "POST", "/auth/forgot-password")["email"].get<std::string>()),
                 QString("ann@example.test"));
        // Only the request is trimmed; the field keeps the blanks the user typed.
        QCOMPARE(field(_screen, "reset-email")->text(), QString("  ann@example.test "));
        // The address is locked in the second step, so it cannot drift from the one the code was
        // asked for.
        QVERIFY(field(_screen, "reset-email")->edit()->isReadOnly());
        QVERIFY(shown("reset-code"));
        QVERIFY(shown("reset-password"));
        QVERIFY(!shown("reset-totp"));
        QVERIFY(test::labelText(_screen, "reset-explanation").startsWith("Если такой аккаунт есть"));
        QCOMPARE(button(_screen, "reset-submit")->text(), QString("Сменить пароль и войти"));
    }

    void requestCodeFailureShowsTheServerText() {
        open("ann@example.test");
        // The message "x" must not appear: the text expected below is chosen from the error code
        // mail_unavailable.
        _w->server->answerJson("POST", "/auth/forgot-password", test::errorJson("mail_unavailable", "x"), 503);
        test::click(button(_screen, "reset-submit"));
        QTRY_COMPARE(error(), QString("Почта сейчас не настроена — смена пароля временно недоступна"));
        QVERIFY(!_screen->codeSent());
        QVERIFY(!_screen->busy());
        QVERIFY(button(_screen, "reset-submit")->isEnabled());
    }

    void submitChecks_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("sent");
        // The code is trimmed before it is judged and the password is not. Two blanks are
        // therefore no code, " 123456 " passes, and eight blanks count as a password of 8
        // characters, while "1234567" is one short.
        QTest::newRow("empty code") << "  " << "new-password" << false;
        QTest::newRow("7 characters") << "123456" << "1234567" << false;
        QTest::newRow("8 blanks pass") << " 123456 " << "        " << true;
    }
    void submitChecks() {
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(bool, sent);
        toSecondStep();
        // The refusal keeps the screen open in the row that does send, so its fields can still be
        // read afterwards.
        _w->server->answerJson("POST", "/auth/reset-password", test::errorJson("reset_code_invalid", "x"), 400);
        test::type(_screen, "reset-code", code);
        test::type(_screen, "reset-password", password);
        test::click(button(_screen, "reset-submit"));
        if (!sent) {
            QCOMPARE(error(), QString("Введите код из письма и новый пароль не короче 8 символов"));
            QCoreApplication::processEvents();
            QCOMPARE(_w->server->count("POST", "/auth/reset-password"), 0);
            return;
        }
        QTRY_COMPARE(error(), QString("Код неверный или устарел"));
        const Json body = test::lastBody(*_w->server, "POST", "/auth/reset-password");
        QCOMPARE(QString::fromStdString(body["code"].get<std::string>()), QString("123456"));
        QCOMPARE(QString::fromStdString(body["password"].get<std::string>()), password);
        // The key is left out altogether, not sent as an empty string, until a code has been
        // typed.
        QVERIFY(!body.contains("totpCode"));
        QVERIFY(!_w->auth().state().signedIn());
        // What was typed stays; the sign-in screen shows the same failure when the user goes back.
        QCOMPARE(field(_screen, "reset-code")->text(), code);
        QCOMPARE(test::labelText(_login, "login-error"), QString("Код неверный или устарел"));
    }

    void authenticatorAskedThenSent() {
        toSecondStep();
        // One answer for each of the three presses below: two demands for the authenticator code,
        // then a session.
        _w->server->answerSequence(
            "POST", "/auth/reset-password",
            {Reply::json(test::errorJson("totp_required", "Нужен код из приложения-аутентификатора"), 400),
             Reply::json(test::errorJson("totp_required", "Нужен код из приложения-аутентификатора"), 400),
             Reply::json(test::signedInJson("tok-reset", "ann"))});
        test::type(_screen, "reset-code", "123456");
        test::type(_screen, "reset-password", "new-password");
        test::click(button(_screen, "reset-submit"));
        QTRY_VERIFY(_screen->authenticatorRequired());
        QVERIFY(shown("reset-totp"));
        QCOMPARE(error(), QString("Нужен код из приложения-аутентификатора"));
        QVERIFY(field(_screen, "reset-totp")->edit()->hasFocus());

        // An empty authenticator field sends no code even while it is shown.
        test::click(button(_screen, "reset-submit"));
        QTRY_COMPARE(_w->server->count("POST", "/auth/reset-password"), 2);
        QVERIFY(!test::lastBody(*_w->server, "POST", "/auth/reset-password").contains("totpCode"));
        // The count rises when the request arrives, before its answer is handled. Without this
        // wait the next click could fall into a submit that is still under way.
        QTRY_VERIFY(!_screen->busy());

        test::type(_screen, "reset-totp", " 246810 ");
        test::click(button(_screen, "reset-submit"));
        QTRY_VERIFY(_w->auth().state().signedIn());
        QCOMPARE(QString::fromStdString(test::lastBody(*_w->server, "POST", "/auth/reset-password")["totpCode"].get<std::string>()), QString("246810"));
        QTRY_VERIFY(!_screen);  // closed itself
        QCOMPARE(_w->topName(), QString("LoginScreen"));
    }

    // Going back hides the second step and clears the error, but the typed code and the knowledge
    // that an authenticator is needed both survive.
    void otherAddressGoesBackKeepingEverything() {
        toSecondStep();
        _w->server->answerJson("POST", "/auth/reset-password", test::errorJson("totp_required", "Нужен код"), 400);
        test::type(_screen, "reset-code", "123456");
        test::type(_screen, "reset-password", "new-password");
        test::click(button(_screen, "reset-submit"));
        QTRY_VERIFY(_screen->authenticatorRequired());
        test::click(button(_screen, "reset-other-address"));
        QVERIFY(!_screen->codeSent());
        QCOMPARE(error(), QString());
        QVERIFY(!field(_screen, "reset-email")->edit()->isReadOnly());
        QVERIFY(!shown("reset-code"));
        QCOMPARE(field(_screen, "reset-code")->text(), QString("123456"));
        // Asking again brings the authenticator field straight back.
        test::click(button(_screen, "reset-submit"));
        QTRY_VERIFY(_screen->codeSent());
        QVERIFY(shown("reset-totp"));
    }

    void backArrowSendsNothing() {
        open("ann@example.test");
        _w->navigator->pop();
        QTRY_VERIFY(!_screen);
        // Counts requests to all paths, so merely opening and leaving the screen must stay off the
        // network.
        QTRY_COMPARE(_w->server->requests().size(), std::size_t(0));
    }
};

QUANDREL_TEST(TstForgotPasswordScreen);
#include "tst_forgot_password_screen.moc"
