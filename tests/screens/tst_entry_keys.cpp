// The way in by keyboard and its errors: where the focus goes after an attempt, Escape and
// Alt+Left on every page above the sign-in, errors that go with their screen or follow the
// language, and forms that keep their fields in place when an error line appears.
#include <QtTest>

#include "entry_test_support.h"
#include "l10n/app_localizations.h"
#include "navigation/deferred_sections.h"
#include "platform/launcher.h"
#include "screens/entry/entry_column.h"
#include "screens/entry/forgot_password_screen.h"
#include "screens/entry/login_screen.h"
#include "screens/entry/pending/pending_dialogs.h"
#include "screens/common/settings_screen.h"
#include "screens/entry/signup_screen.h"
#include "screens/settings/support_screen.h"
#include "test_registry.h"
#include "widgets/kit/app_bar.h"

using namespace quandrel;
using test::button;
using test::EntryWorld;
using test::field;
using test::Reply;

// Tests the entry pages in an EntryWorld, which brings a navigator, a scope and a fake server,
// without the app's root. init() shows the sign-in as the first route and waits for an active
// window; the tests then push other pages above it, send keys to the widget that has the focus,
// and check which route is on top, where the focus went and what the error labels say. The sign-in
// and the sign-up share one auth state, which is why leaving a page matters to the one below.
// Checks made with QCOMPARE right after a step require the change to be immediate, while QTRY
// allows for the event loop.
class TstEntryKeys final : public QObject {
    Q_OBJECT
    std::unique_ptr<EntryWorld> _w;
    // Not owned here: the page goes with the world, so cleanup() clears the pointer before it
    // drops the world.
    LoginScreen* _login = nullptr;

    // Only fills in the fields; the caller submits, since the tests differ in whether a button or
    // a key does it.
    void signInWith(const QString& email, const QString& password) {
        test::type(_login, "login-email", email);
        test::type(_login, "login-password", password);
    }
    // Where a widget stands in the window: a field that moves here moves under the pointer.
    static int yInWindow(const QWidget* w) { return w->mapTo(w->window(), QPoint(0, 0)).y(); }

private Q_SLOTS:
    void initTestCase() { test::FakeServer::trustTestRoot(); }
    void init() {
        _w = std::make_unique<EntryWorld>();
        _login = _w->show(new LoginScreen(_w->context()), "LoginScreen");
        // QApplication::focusWidget() is null while no window of the application is active, so the
        // focus checks can't work before this.
        QVERIFY(QTest::qWaitForWindowActive(_w->navigator.get()));
    }
    void cleanup() {
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        _login = nullptr;
        _w.reset();
    }

    // ---- focus after an attempt
    void focusAfterAFailedSignIn_data() {
        QTest::addColumn<QString>("pressedIn");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("focusedAfter");
        // The button is disabled while it waits; the focus must come back to it, not rest on
        // "Forgot password?", where the next Enter would open the reset.
        QTest::newRow("the button, refused by the server") << "login-submit" << "correct-horse" << "login-submit";
        QTest::newRow("Enter in the password, refused by the server") << "login-password" << "correct-horse"
                                                                       << "login-password";
        QTest::newRow("the button, password too short") << "login-submit" << "short" << "login-password";
    }
    void focusAfterAFailedSignIn() {
        QFETCH(QString, pressedIn);
        QFETCH(QString, password);
        QFETCH(QString, focusedAfter);
        // The delay keeps the request under way long enough for the loading state to be seen by
        // the poll below.
        _w->server->answer("POST", "/auth/login", Reply::json(test::errorJson("invalid_credentials"), 401).after(300));
        signInWith("ann@example.test", password);
        // The cast gives both arms of the conditional a common type; a button pointer and a line
        // edit pointer don't convert to each other.
        QWidget* target = pressedIn == "login-submit" ? static_cast<QWidget*>(button(_login, "login-submit"))
                                                      : field(_login, "login-password")->edit();
        target->setFocus(Qt::TabFocusReason);
        // Space presses a focused button, while Return submits from the password field.
        QTest::keyClick(target, pressedIn == "login-submit" ? Qt::Key_Space : Qt::Key_Return);
        // "short" has 5 characters and is stopped by the form's own check, so there is no loading
        // state or server error to wait for; "correct-horse" has 13 and is sent.
        if (password.size() >= 8) {
            QTRY_VERIFY(_w->auth().state().loading);
            QTRY_COMPARE(test::labelText(_login, "login-error"), QString("Неверный email или пароль"));
        }
        QWidget* expected = focusedAfter == "login-submit" ? static_cast<QWidget*>(button(_login, "login-submit"))
                                                          : field(_login, "login-password")->edit();
        QTRY_COMPARE(QApplication::focusWidget(), expected);
    }

    // ---- Escape and Alt+Left go back from every page above the sign-in
    void backKeysCloseThePage_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // Five pages by two ways back make ten rows. The key and modifiers travel as plain
        // integers and are cast back when pressed.
        for (const char* page : {"sign-up", "reset", "settings", "guide", "support"}) {
            QTest::addRow("%s, Escape", page) << QString(page) << int(Qt::Key_Escape) << int(Qt::NoModifier);
            QTest::addRow("%s, Alt+Left", page) << QString(page) << int(Qt::Key_Left) << int(Qt::AltModifier);
        }
    }
    void backKeysCloseThePage() {
        QFETCH(QString, page);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QWidget* opened = nullptr;
        if (page == "sign-up") opened = new SignupScreen(_w->context());
        else if (page == "reset") opened = new ForgotPasswordScreen(_w->context(), "ann@example.test");
        else if (page == "settings") opened = new SettingsScreen(_w->context(), false, false);
        else if (page == "guide") opened = guideSection(_w->context());
        else opened = new SupportScreen(_w->context());
        // Becomes null when the page is deleted, which lets the test tell a page that was
        // destroyed from one that was merely taken off the stack.
        QPointer<QWidget> gone(opened);
        _w->navigator->push(opened, page);
        // The page has the keys at once, whether or not it has a control to focus.
        QTRY_VERIFY(QApplication::focusWidget() && (QApplication::focusWidget() == opened ||
                                                    opened->isAncestorOf(QApplication::focusWidget())));
        // Sent to whatever has the focus, which may be a control inside the page, so the key has
        // to work from there as well.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // The route must be gone as soon as the key is handled; the deletion of the page may come
        // later, so that is polled for.
        QCOMPARE(_w->topName(), QString("LoginScreen"));
        QTRY_VERIFY(!gone);
        // Back on the sign-in, the keys do nothing more: it is the first page.
        QTRY_VERIFY(QApplication::focusWidget() && _login->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // The second press must leave the last route alone: popping it would leave the navigator
        // with no page.
        QCOMPARE(_w->navigator->routes().size(), std::size_t(1));
    }

    void escapeInAFieldGoesBackAndFocusReturns() {
        test::type(_login, "login-email", "ann@example.test");
        QLineEdit* email = field(_login, "login-email")->edit();
        email->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), email);
        _w->navigator->push(new SignupScreen(_w->context()), "SignupScreen");
        QLineEdit* signupEmail = field(_w->top(), "register-email")->edit();
        // Focus is put in a text field on purpose: the line edit receives Escape first and must
        // not keep it from the page.
        signupEmail->setFocus();
        QTest::keyClick(signupEmail, Qt::Key_Escape);
        QCOMPARE(_w->topName(), QString("LoginScreen"));
        // The sign-in's focus is where it was before the page was opened.
        QTRY_COMPARE(QApplication::focusWidget(), email);
    }

    void escapeInADialogLeavesThePageBelow() {
        auto* page = new SupportScreen(_w->context());
        _w->navigator->push(page, "SupportScreen");
        // Starts with a value so that an empty result proves the dialog returned and was
        // dismissed. Started empty, the wait below would pass before any answer came.
        std::optional<QString> typed = QStringLiteral("never");
        // The coroutine writes through a pointer to the local above, which is sound because the
        // test waits for that write before it goes on.
        launch([](std::optional<QString>* out, QWidget* over) -> QCoro::Task<> {
            *out = co_await askPayPassword(over);
        }(&typed, _w->navigator.get()));
        QTRY_VERIFY(_w->navigator->findChild<QWidget*>("pay-password-dialog"));
        QTRY_VERIFY(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!typed.has_value());  // the dialog went, dismissed
        // One Escape closes one layer: the dialog takes it, and the page beneath stays.
        QCOMPARE(_w->topName(), QString("SupportScreen"));
    }

    void placeholderPagesCarryTheirTitleAndBackArrow() {
        QWidget* guide = guideSection(_w->context());
        _w->navigator->push(guide, "GuideScreen");
        // The section fills itself in through the event loop, so its bar is waited for and only
        // then looked up.
        QTRY_VERIFY(guide->findChild<AppBar*>());
        auto* bar = guide->findChild<AppBar*>();
        QTRY_VERIFY(bar->isVisible());
        QVERIFY(!bar->titleText().isEmpty());
        QVERIFY(bar->backButton()->isVisible());
        test::click(bar->backButton());
        QCOMPARE(_w->topName(), QString("LoginScreen"));
    }

    // ---- errors that belong to their screen
    void signUpErrorGoesWithTheSignUp() {
        _w->server->answerJson("POST", "/auth/register", test::errorJson("weak_password", "Пароль слишком простой"), 400);
        test::click(button(_login, "login-register"));
        QWidget* signup = _w->top();
        test::type(signup, "register-email", "ann@example.test");
        test::type(signup, "register-password", "correct-horse");
        test::type(signup, "register-repeat", "correct-horse");
        test::click(button(signup, "register-submit"));
        QTRY_COMPARE(test::labelText(signup, "register-error"), QString("Пароль слишком простой"));
        // Escape is pressed while the refusal is showing, so the page is left with an error still
        // in the shared auth state.
        QTest::keyClick(field(signup, "register-email")->edit(), Qt::Key_Escape);
        QCOMPARE(_w->topName(), QString("LoginScreen"));
        // The sign-in draws its error from the same auth state, so an error left there would
        // appear under a form that never caused it.
        QTRY_VERIFY(!_w->auth().state().error);
        QCOMPARE(test::labelText(_login, "login-error"), QString());
    }

    void fieldChecksGoWhenTheScreenIsLeftOrTheFieldEdited() {
        // Both fields are wrong at once: the address has no @ and the password has 5 characters.
        // No login reply is registered, as the form's own checks answer.
        signInWith("ann.example.test", "short");
        test::click(button(_login, "login-submit"));
        QCOMPARE(test::fieldError(_login, "login-email"), QString("Введите корректный email"));
        QCOMPARE(test::fieldError(_login, "login-password"), QString("Минимум 8 символов"));
        // "shortx" is still only 6 characters, yet its error goes: an edit clears the message and
        // doesn't check again until the next submit. The other field's error has to stay.
        QTest::keyClicks(field(_login, "login-password")->edit(), "x");
        QCOMPARE(test::fieldError(_login, "login-password"), QString());
        QCOMPARE(test::fieldError(_login, "login-email"), QString("Введите корректный email"));
        test::click(button(_login, "login-register"));
        QTest::keyClick(_w->top(), Qt::Key_Escape);
        QCOMPARE(_w->topName(), QString("LoginScreen"));
        // The address wasn't edited, so only leaving the screen can have cleared this error.
        QCOMPARE(test::fieldError(_login, "login-email"), QString());
    }

    void signInErrorFollowsTheLanguage() {
        // The refusal carries just a code and no message, so the screen words it itself and can
        // word it again when the language changes.
        _w->server->answerJson("POST", "/auth/login", test::errorJson("invalid_credentials"), 401);
        signInWith("ann@example.test", "correct-horse");
        test::click(button(_login, "login-submit"));
        QTRY_COMPARE(test::labelText(_login, "login-error"), QString("Неверный email или пароль"));
        _w->fixture->scope->get<LocaleHolder>().set(QStringLiteral("en"));
        // Compared without polling: the label has to follow the holder before set() returns.
        QCOMPARE(test::labelText(_login, "login-error"), QString("Invalid email or password"));
        _w->fixture->scope->get<LocaleHolder>().set(QStringLiteral("ru"));
        QCOMPARE(test::labelText(_login, "login-error"), QString("Неверный email или пароль"));
    }

    void resetCheckFollowsTheLanguageAndGoesOnEdit() {
        auto* reset = new ForgotPasswordScreen(_w->context(), QString());
        _w->navigator->push(reset, "ForgotPasswordScreen");
        test::click(button(reset, "reset-submit"));
        QCOMPARE(test::labelText(reset, "reset-error"), QString("Проверьте адрес почты"));
        AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
        // The event is sent by hand to this one screen, and sendEvent() returns only after it has
        // been handled, so the label can be compared at once.
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(reset, &change);
        QCOMPARE(test::labelText(reset, "reset-error"), QString("Check the email address"));
        // A lone "a" is still no valid address; the error goes because the field was edited, not
        // because it became right.
        QTest::keyClicks(field(reset, "reset-email")->edit(), "a");
        QCOMPARE(test::labelText(reset, "reset-error"), QString());
    }

    void signUpPasswordErrorStandsInPlaceOfItsNote() {
        test::click(button(_login, "login-register"));
        QWidget* signup = _w->top();
        // Counts the visible labels in the password field that have this exact text; each match
        // adds one. The note and the error are worded alike, so the count is what tells them
        // apart: 2 would mean the error was added beside the note.
        auto countShown = [signup](const QString& text) {
            int n = 0;
            for (QLabel* l : field(signup, "register-password")->findChildren<QLabel*>())
                n += l->isVisibleTo(signup) && l->text() == text;
            return n;
        };
        QCOMPARE(countShown("Минимум 8 символов"), 1);  // the note
        test::type(signup, "register-password", "short");
        test::click(button(signup, "register-submit"));
        // Shows that the single label counted next is the error and not the note left standing.
        QCOMPARE(test::fieldError(signup, "register-password"), QString("Минимум 8 символов"));
        QCOMPARE(countShown("Минимум 8 символов"), 1);  // the error, in place of the note
    }

    // ---- feedback
    void resendSaysSoWhenTheCodeWentOut() {
        Json challenge = Json::object();
        challenge["status"] = "second_factor";
        challenge["challenge"] = "ch-1";
        // With the email method the code step offers a resend button, which the wait below needs
        // to find visible.
        challenge["method"] = "email";
        _w->server->answerJson("POST", "/auth/login", challenge);
        _w->server->answerJson("POST", "/auth/login/resend", Json::object());
        signInWith("ann@example.test", "correct-horse");
        test::click(button(_login, "login-submit"));
        QTRY_VERIFY(button(_login, "login-resend")->isVisibleTo(_login));
        test::click(button(_login, "login-resend"));
        // The confirmation is a passing notice, not a label on the form, so it is read from
        // Notices.
        QTRY_COMPARE(Notices::currentText(), QString("Новый код отправлен на почту"));
    }

    // ---- forms keep their fields in place
    void errorLinesGrowTheFormDownward_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("sign-in refused by the server") << "server";
        QTest::newRow("sign-in checks") << "checks";
        QTest::newRow("reset check") << "reset";
    }
    void errorLinesGrowTheFormDownward() {
        QFETCH(QString, how);
        QWidget* screen = _login;
        // The field above the line that appears: what lies above an error never moves.
        QWidget* watched = field(_login, how == "checks" ? "login-email" : "login-password");
        if (how == "reset") {
            screen = new ForgotPasswordScreen(_w->context(), QString());
            _w->navigator->push(screen, "ForgotPasswordScreen");
            watched = field(screen, "reset-email");
        }
        // Lets the first layout finish; a position read before that would be a false starting
        // point.
        QCoreApplication::processEvents();
        QTRY_VERIFY(watched->isVisible());
        const int before = yInWindow(watched);
        if (how == "server") {
            _w->server->answerJson("POST", "/auth/login", test::errorJson("invalid_credentials"), 401);
            signInWith("ann@example.test", "correct-horse");
            test::click(button(_login, "login-submit"));
            QTRY_VERIFY(!test::labelText(_login, "login-error").isEmpty());
        } else if (how == "checks") {
            signInWith("ann.example.test", "short");
            test::click(button(_login, "login-submit"));
        } else {
            test::click(button(screen, "reset-submit"));
        }
        // The new line is laid out through the event loop. Without these passes the old position
        // could be read again and the comparison would prove nothing.
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        QCOMPARE(yInWindow(watched), before);
    }
};

QUANDREL_TEST(TstEntryKeys);
#include "tst_entry_keys.moc"
