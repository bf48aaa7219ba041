/*
 * Drives the sign-up form through simulated typing and clicks, then checks the labels, the session
 * state and the requests that reached a fake server. Each run starts on the sign-in screen and
 * opens the form from there, so the tests also cover what passes between the two screens through
 * the shared session. Replies are queued on the server before the form is submitted, and results
 * that arrive through the event loop are polled with the QTRY macros.
 */
#include <QtTest>

#include "entry_test_support.h"
#include "platform/notices.h"
#include "screens/entry/forgot_password_screen.h"
#include "screens/entry/login_screen.h"
#include "screens/entry/signup_screen.h"
#include "test_registry.h"

using namespace quandrel;
using test::button;
using test::EntryWorld;
using test::field;
using test::Reply;

// Qt Test runs the private slots; a slot with a _data partner runs once per row, and init() and
// cleanup() surround every row, so no row sees the session or server of another.
class TstSignupScreen final : public QObject {
    Q_OBJECT
    std::unique_ptr<EntryWorld> _w;
    LoginScreen* _login = nullptr;
    SignupScreen* _screen = nullptr;

    // Leaving out the referral types an empty string into that field.
    void fill(const QString& email, const QString& password, const QString& repeat, const QString& referral = {}) {
        test::type(_screen, "register-email", email);
        test::type(_screen, "register-password", password);
        test::type(_screen, "register-repeat", repeat);
        test::type(_screen, "register-referral", referral);
    }
    // True only when both buttons show, so a negated check proves just that at least one is
    // hidden. isVisibleTo() asks about visibility relative to the form, whether or not the window
    // itself is on screen.
    bool takenButtonsShown() const {
        return button(_screen, "register-sign-in-instead")->isVisibleTo(_screen) &&
               button(_screen, "register-forgot")->isVisibleTo(_screen);
    }

private Q_SLOTS:
    void initTestCase() { test::FakeServer::trustTestRoot(); }
    void init() {
        _w = std::make_unique<EntryWorld>();
        _login = _w->show(new LoginScreen(_w->context()), "LoginScreen");
        test::click(button(_login, "login-register"));
        // The cast gives null if the click led to any other screen, which the next line turns into
        // a failure.
        _screen = qobject_cast<SignupScreen*>(_w->top());
        QVERIFY(_screen);
        // Clicks are hit-tested: wait until the pushed page has been laid out.
        QTRY_VERIFY(button(_screen, "register-submit")->height() > 0);
    }
    void cleanup() {
        _screen = nullptr;
        _w.reset();
    }

    void localChecks_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("repeat");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message");
        QTest::newRow("no @") << "ann" << "correct-horse" << "correct-horse" << "register-email"
                              << "Введите корректный email";
        // "a@b" gets past the email check, so the password is what fails: 7 characters, one below
        // the minimum of 8.
        QTest::newRow("short") << "a@b" << "1234567" << "1234567" << "register-password" << "Минимум 8 символов";
        // The repeat field is compared untrimmed: 13 characters against 14 is a mismatch.
        QTest::newRow("trailing blank differs") << "a@b" << "correct-horse" << "correct-horse " << "register-repeat"
                                                << "Пароли не совпадают";
    }
    void localChecks() {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, repeat);
        QFETCH(QString, field);
        QFETCH(QString, message);
        fill(email, password, repeat);
        test::click(button(_screen, "register-submit"));
        QCOMPARE(test::fieldError(_screen, field.toLatin1().constData()), message);
        // Gives a request queued by the click a chance to go out before zero requests are counted.
        QCoreApplication::processEvents();
        QCOMPARE(_w->server->count("POST", "/auth/register"), 0);
    }

    void referral_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");  // "-" for none
        QTest::newRow("blanks only are not sent") << "   " << "-";
        QTest::newRow("trimmed") << "  FRIEND-42 " << "FRIEND-42";
    }
    void referral() {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        _w->server->answerJson("POST", "/auth/register", test::signedInJson("tok-new", "ann", false));
        fill("  ann@example.test ", "correct-horse", "correct-horse", typed);
        // Return in the referral field has to submit the form just as the button does.
        QTest::keyClick(field(_screen, "register-referral")->edit(), Qt::Key_Return);
        QTRY_COMPARE(_w->server->count("POST", "/auth/register"), 1);
        const Json body = test::lastBody(*_w->server, "POST", "/auth/register");
        QCOMPARE(QString::fromStdString(body["email"].get<std::string>()), QString("ann@example.test"));
        QCOMPARE(QString::fromStdString(body["password"].get<std::string>()), QString("correct-horse"));
        // Blank input must leave the key out of the body altogether, not send it as an empty
        // string.
        if (sent == "-") QVERIFY(!body.contains("referralCode"));
        else QCOMPARE(QString::fromStdString(body["referralCode"].get<std::string>()), sent);

        // Success: the screen closes itself and says so.
        QTRY_COMPARE(_w->topName(), QString("LoginScreen"));
        QVERIFY(_w->auth().state().signedIn());
        QCOMPARE(Notices::currentText(), QString("Регистрация прошла успешно"));
    }

    void takenEmailOffersSignInInstead() {
        _w->server->answerJson("POST", "/auth/register", test::errorJson("email_taken", "taken"), 409);
        fill("ann@example.test", "correct-horse", "correct-horse");
        QVERIFY(!takenButtonsShown());
        test::click(button(_screen, "register-submit"));
        QTRY_VERIFY(takenButtonsShown());
        // Kept for the end of the test, where the sign-in screen must show exactly the same text.
        const QString text = test::labelText(_screen, "register-error");
        QVERIFY(text.startsWith("Этот email уже зарегистрирован"));
        // value_or(0) makes a missing status fail the comparison, since 0 never equals 409.
        QCOMPARE(_w->auth().state().errorStatus.value_or(0), 409);
        QVERIFY(!_w->auth().state().signedIn());

        // A new attempt clears the buttons while it runs.
        _w->server->answer("POST", "/auth/register", Reply::json(test::errorJson("email_taken"), 409).after(500));
        // The fields are not retyped. The delayed reply keeps the request open long enough to
        // observe the loading state.
        test::click(button(_screen, "register-submit"));
        QTRY_VERIFY(_w->auth().state().loading);
        QVERIFY(!takenButtonsShown());
        QVERIFY(!button(_screen, "register-submit")->isEnabled());
        QTRY_VERIFY(takenButtonsShown());

        test::click(button(_screen, "register-sign-in-instead"));
        QTRY_COMPARE(_w->topName(), QString("LoginScreen"));
        // The shared failure line still shows on the sign-in screen.
        QCOMPARE(test::labelText(_login, "login-error"), text);
    }

    void takenEmailForgotHandsOverThisEmail() {
        // A different address on the sign-in screen shows which one is handed over: the reset form
        // must get the sign-up's, trimmed.
        test::type(_login, "login-email", "other@example.test");
        _w->server->answerJson("POST", "/auth/register", test::errorJson("email_taken"), 409);
        fill("  ann@example.test ", "correct-horse", "correct-horse");
        test::click(button(_screen, "register-submit"));
        QTRY_VERIFY(takenButtonsShown());
        // QPointer turns null when the screen is destroyed, which may happen only after control
        // returns to the event loop, hence the polling below.
        QPointer<SignupScreen> gone(_screen);
        test::click(button(_screen, "register-forgot"));
        QCOMPARE(_w->topName(), QString("ForgotPasswordScreen"));
        QCOMPARE(field(_w->top(), "reset-email")->text(), QString("ann@example.test"));
        // Sign-in and reset remain; a sign-up left in the stack would make it three.
        QCOMPARE(_w->navigator->routes().size(), std::size_t(2));  // the sign-up is gone
        QTRY_VERIFY(!gone);
        _screen = nullptr;
    }

    // A failure the sign-in screen left in the session is not this form's: the empty form opens
    // clean, and the next failure shown is the form's own.
    void showsOnlyItsOwnErrors_data() {
        QTest::addColumn<QString>("left");
        QTest::addColumn<int>("status");
        QTest::newRow("no connection") << "Нет связи с сервером" << 0;
        QTest::newRow("wrong password") << "Неверный email или пароль" << 401;
        QTest::newRow("taken") << "Этот email уже зарегистрирован" << 409;
    }
    void showsOnlyItsOwnErrors() {
        QFETCH(QString, left);
        QFETCH(int, status);
        AuthState failed;
        failed.error = left;
        // Status 0 stands for a failure without a reply, so errorStatus stays empty.
        if (status) failed.errorStatus = status;
        // Sets the session directly, with no request, while the form is already open.
        _w->auth().setState(failed);
        QCOMPARE(test::labelText(_screen, "register-error"), QString());
        QVERIFY(!takenButtonsShown());
        // A screen opened over a session that already holds the error starts clean too.
        _w->navigator->push(new SignupScreen(_w->context()), QStringLiteral("SignupScreen"));
        auto* fresh = qobject_cast<SignupScreen*>(_w->top());
        // Both screens have the same type, so only comparing pointers shows that a second one was
        // pushed.
        QVERIFY(fresh && fresh != _screen);
        QCOMPARE(test::labelText(fresh, "register-error"), QString());
        Navigator::close(fresh);
        QTRY_COMPARE(_w->top(), static_cast<QWidget*>(_screen));

        _w->server->answerJson("POST", "/auth/register", test::errorJson("email_taken", "taken"), 409);
        fill("ann@example.test", "correct-horse", "correct-horse");
        test::click(button(_screen, "register-submit"));
        QTRY_VERIFY(!_w->auth().state().loading && _w->auth().state().errorStatus == 409);
        // In the "taken" row the status was 409 even before the click, so the wait above can't
        // tell the failures apart. This label was empty until now, so text in it comes from the
        // form's own attempt.
        QTRY_VERIFY(!test::labelText(_screen, "register-error").isEmpty());
        // In the "taken" row the form's message begins with the same words, so it passes only by
        // saying more than them.
        QVERIFY(test::labelText(_screen, "register-error") != left);
        QVERIFY(takenButtonsShown());
    }
};

// Q_OBJECT is used in a .cpp here, so the moc output must be included after the class definition.
QUANDREL_TEST(TstSignupScreen);
#include "tst_signup_screen.moc"
