// From the sign-in screen to the home through the real gate and root view.
#include <QtTest>

#include "auth_gate.h"
#include "entry_test_support.h"
#include "platform/preferences.h"
#include "quandrel_app.h"
#include "platform/state_scope.h"
#include "screens/entry/login_screen.h"
#include "screens/entry/terms_screen.h"
#include "test_registry.h"

using namespace quandrel;
using test::button;
using test::field;

// Runs the whole app root against a fake server and walks it from page to page as a person would.
// init() stores the fake server's address in the preferences and only then does each test call
// start(), which builds the root and waits for the sign-in. The tests register replies by method
// and path, press widgets found by name, and poll the root's currentScreen property, since replies
// arrive through the event loop.
class TstEntryFlow final : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ScopeFixture> _f;
    std::unique_ptr<test::FakeServer> _server;
    std::unique_ptr<QuandrelApp> _root;

    QString screen() const { return _root->property("currentScreen").toString(); }
    QWidget* page() const { return _root->gate()->currentPage(); }
    QWidget* top() const { return _root->navigator()->top()->page; }
    void start() {
        _root = std::make_unique<QuandrelApp>();
        _root->resize(1280, 720);
        _root->show();
        QTRY_COMPARE(screen(), QString("LoginScreen"));
    }

private Q_SLOTS:
    void initTestCase() { test::FakeServer::trustTestRoot(); }
    void init() {
        Demo::resetForTests();
        _f = std::make_unique<test::ScopeFixture>();
        _server = std::make_unique<test::FakeServer>();
        holder<Preferences>().setString("server_url", _server->baseUrl());
    }
    void cleanup() {
        // Torn down in the reverse of the order of creation, so that the root's widgets go while
        // the server and the scope they use still exist.
        _root.reset();
        _server.reset();
        _f.reset();
        Demo::resetForTests();
    }

    void newUserSignsUpAcceptsTermsAndWaits() {
        start();
        // The two flags steer the gate: false, false leads to TermsScreen, and the true, false in
        // the accept reply below leads to PendingApprovalScreen.
        _server->answerJson("POST", "/auth/register", test::signedInJson("tok-new", "ann", false, false));
        Json terms = Json::object();
        terms["version"] = "2026-09";
        terms["text"] = "Коротко: ключи храните сами.";
        _server->answerJson("GET", "/auth/terms", terms);
        Json accepted = Json::object();
        accepted["user"] = test::userJson("ann", true, false);
        _server->answerJson("POST", "/auth/accept-terms", accepted);

        test::click(button(page(), "login-register"));
        // Taken once, because top() changes when the sign-up closes; the pointer is not used after
        // that.
        QWidget* signup = top();
        test::type(signup, "register-email", "ann@example.test");
        test::type(signup, "register-password", "correct-horse");
        test::type(signup, "register-repeat", "correct-horse");
        test::click(button(signup, "register-submit"));
        QTRY_COMPARE(screen(), QString("TermsScreen"));
        QTRY_COMPARE(_root->navigator()->routes().size(), std::size_t(1));  // the sign-up closed itself

        auto* termsScreen = qobject_cast<TermsScreen*>(page());
        QVERIFY(termsScreen);
        // A click on a disabled button does nothing, so the test waits until the button can take
        // it.
        QTRY_VERIFY(button(termsScreen, "terms-accept")->isEnabled());
        test::click(button(termsScreen, "terms-accept"));
        QTRY_COMPARE(screen(), QString("PendingApprovalScreen"));
        // The version posted back must be the one the GET served, so the acceptance is tied to the
        // text that was shown.
        QCOMPARE(QString::fromStdString(test::lastBody(*_server, "POST", "/auth/accept-terms")["version"].get<std::string>()), QString("2026-09"));
    }

    void approvedUserWithAuthenticatorReachesHome() {
        start();
        // The password alone gives no token here: this reply only opens the code step, and the
        // token comes with the reply to the verify call.
        Json challenge = Json::object();
        challenge["status"] = "second_factor";
        challenge["challenge"] = "ch-7";
        challenge["method"] = "totp";
        _server->answerJson("POST", "/auth/login", challenge);
        _server->answerJson("POST", "/auth/login/verify", test::signedInJson("tok-ok", "bob"));
        test::type(page(), "login-email", "bob@example.test");
        test::type(page(), "login-password", "correct-horse");
        QTest::keyClick(field(page(), "login-password")->edit(), Qt::Key_Return);
        QTRY_VERIFY(field(page(), "login-code")->isVisibleTo(page()));
        test::type(page(), "login-code", "123456");
        QTest::keyClick(field(page(), "login-code")->edit(), Qt::Key_Return);
        QTRY_COMPARE(screen(), QString("HomeShell"));
        // The token must also reach the fixture's store, not just the controller's memory.
        QCOMPARE(_f->store->values().value("auth_token"), QString("tok-ok"));
    }

    void demoButtonOpensTheDemoFrame() {
        start();
        test::click(button(page(), "login-demo"));
        QTRY_COMPARE(screen(), QString("DemoFrame"));
    }
};

QUANDREL_TEST(TstEntryFlow);
#include "tst_entry_flow.moc"
