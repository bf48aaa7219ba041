#include <QtTest>

#include <QLineEdit>

#include "async_test.h"
#include "auth_gate.h"
#include "network_wait.h"
#include "screens/home/home_shell.h"
#include "shell/chat/kit/chat_kit_views.h"
#include "fake_server.h"
#include "platform/launcher.h"
#include "platform/navigator.h"
#include "quandrel_app.h"
#include "scope_fixture.h"
#include "services/token_storage.h"
#include "state/auth_controller.h"
#include "state/session_holders.h"
#include "theme/app_theme.h"
#include "test_registry.h"

using namespace quandrel;

namespace {
std::optional<AppUser> userFrom(const char* json) {
    if (!json) return std::nullopt;
    return AppUser::fromJson(Json::parse(json));
}
}  // namespace

class TstAuthGate final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { test::FakeServer::trustTestRoot(); }

    void table_data() {
        QTest::addColumn<bool>("restoring");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("userJson");
        QTest::addColumn<QString>("screen");
        const QString ok = R"({"id":"u","email":"e","termsAcceptedAt":"2026-01-01T00:00:00Z"})";
        QTest::newRow("restoring wins") << true << "t" << ok << "SplashScreen";
        QTest::newRow("no token") << false << "" << ok << "LoginScreen";
        QTest::newRow("token, no user") << false << "t" << "" << "LoginScreen";
        QTest::newRow("approved, no terms") << false << "t" << R"({"id":"u","email":"e","approved":true})" << "TermsScreen";
        QTest::newRow("terms, not approved")
            << false << "t" << R"({"id":"u","email":"e","termsAcceptedAt":"2026-01-01T00:00:00Z","approved":false})"
            << "PendingApprovalScreen";
        QTest::newRow("no terms, not approved") << false << "t" << R"({"id":"u","email":"e","approved":false})" << "TermsScreen";
        QTest::newRow("approved missing counts as approved") << false << "t" << ok << "HomeShell";
        QTest::newRow("demo marker") << false << "guvr-xdla-qfib" << ok << "DemoFrame";
    }
    void table() {
        QFETCH(bool, restoring);
        QFETCH(QString, token);
        QFETCH(QString, userJson);
        QFETCH(QString, screen);
        AuthState s;
        if (!token.isEmpty()) s.token = token;
        if (!userJson.isEmpty()) s.user = AppUser::fromJson(Json::parse(userJson.toStdString()));
        QCOMPARE(AuthGate::screenName(gateScreenFor(restoring, s)), screen);
    }

    void rootFollowsSessionAndKeepsScreenAcrossThemeAndLanguage() {
        test::ScopeFixture f;
        QuandrelApp root;
        root.resize(1280, 720);
        root.show();
        QTRY_COMPARE(root.property("currentScreen").toString(), QString("LoginScreen"));
        QCOMPARE(root.windowTitle(), QString("Vovuzuro"));

        auto& auth = f.scope->get<AuthController>();
        AuthState s;
        s.token = "tok";
        s.user = userFrom(R"({"id":"u","email":"e@x","termsAcceptedAt":"2026-01-01T00:00:00Z"})");
        auth.setState(s);
        QCOMPARE(root.property("currentScreen").toString(), QString("HomeShell"));
        QWidget* page = root.gate()->currentPage();

        f.scope->get<ThemeModeHolder>().set(ThemeMode::light);
        f.scope->get<LocaleHolder>().set("en");
        QCoreApplication::processEvents();
        QCOMPARE(root.gate()->currentPage(), page);
        QCOMPARE(root.palette().color(QPalette::Window), AppTheme::light().background);
        // The home's own words, inside the blocker gate's strip and lock panel: the desk's ask field.
        auto* home = qobject_cast<HomeShell*>(page);
        QVERIFY(home && home->content());
        auto* ask = home->content()->findChild<ChatField*>("oracle-ask");
        QVERIFY(ask != nullptr);
        QCOMPARE(ask->shownHint(), QString("Ask anything…"));

        auth.setState(AuthState{});
        QCOMPARE(root.property("currentScreen").toString(), QString("LoginScreen"));
        f.scope->get<LocaleHolder>().set("ru");
    }

    void pagesAboveTheOldScreenGoWithIt() {
        test::ScopeFixture f;
        Navigator nav;
        auto* gate = new AuthGate(f.context(&nav));
        nav.push(gate, QStringLiteral("AuthGate"));
        nav.resize(1280, 720);
        nav.show();
        QTRY_COMPARE(gate->screen(), AuthGate::Screen::login);
        auto& auth = f.scope->get<AuthController>();
        AuthState s;
        s.token = "tok";
        s.user = userFrom(R"({"id":"u","email":"e@x","displayName":"E","termsAcceptedAt":"2026-01-01T00:00:00Z"})");
        auth.setState(s);
        QPointer<QWidget> above = new QLabel(QStringLiteral("settings"));
        nav.push(above, QStringLiteral("SettingsScreen"));
        QCOMPARE(nav.routes().size(), std::size_t(2));
        auth.setState(AuthState{});
        QCOMPARE(gate->screen(), AuthGate::Screen::login);
        QCOMPARE(nav.routes().size(), std::size_t(1));
        QTRY_VERIFY(above.isNull());
    }

    // The splash stays until the kept session is renewed; a gate gone meanwhile is left alone.
    void restoreEndsTheSplash_data() {
        QTest::addColumn<bool>("gateGoes");
        QTest::newRow("gate stays") << false;
        QTest::newRow("gate goes during the restore") << true;
    }
    void restoreEndsTheSplash() {
        QFETCH(bool, gateGoes);
        test::ScopeFixture f;
        test::FakeServer server;
        f.scope->get<Preferences>().setString("server_url", server.baseUrl());
        QVERIFY(test::settle(f.store->write(TokenStorage::kTokenKey, "tok")).ok());
        Json renewed = Json::object();
        renewed["token"] = "tok2";
        renewed["user"] = Json::parse(R"({"id":"u","email":"e@x","displayName":"E","termsAcceptedAt":"2026-01-01T00:00:00Z"})");
        server.answer("POST", "/auth/renew", test::Reply::json(renewed).after(150));
        int reported = 0;
        setFailureSink([&reported](std::exception_ptr, const QString&) { ++reported; });

        Navigator nav;
        QPointer<AuthGate> gate = new AuthGate(f.context(&nav));
        nav.push(gate, QStringLiteral("AuthGate"));
        QVERIFY(gate->restoring());
        QCOMPARE(gate->screen(), AuthGate::Screen::splash);
        if (gateGoes) delete gate.data();
        auto& auth = f.scope->get<AuthController>();
        QTRY_COMPARE(auth.state().token.value_or(""), QString("tok2"));
        if (gateGoes) {
            QVERIFY(test::passRequestsUnderWay());
            QCOMPARE(reported, 0);  // the gate's end is not a failure
        } else {
            QTRY_VERIFY(!gate->restoring());
            QCOMPARE(gate->screen(), AuthGate::Screen::home);
        }
        setFailureSink({});
    }
};

QUANDREL_TEST(TstAuthGate);
#include "tst_auth_gate.moc"
