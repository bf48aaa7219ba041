#include <QtTest>

#include "auth_gate.h"
#include "platform/navigator.h"
#include "quandrel_app.h"
#include "scope_fixture.h"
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
        QVERIFY(page->findChild<QLabel*>() != nullptr);
        QCOMPARE(page->findChildren<QLabel*>().first()->text(), QString("Home"));

        auth.setState(AuthState{});
        QCOMPARE(root.property("currentScreen").toString(), QString("LoginScreen"));
        f.scope->get<LocaleHolder>().set("ru");
    }

    void pagesAboveTheOldScreenGoWithIt() {
        test::ScopeFixture f;
        QuandrelApp root;
        root.resize(1280, 720);
        root.show();
        QTRY_COMPARE(root.property("currentScreen").toString(), QString("LoginScreen"));
        auto& auth = f.scope->get<AuthController>();
        AuthState s;
        s.token = "tok";
        s.user = userFrom(R"({"id":"u","email":"e@x","displayName":"E","termsAcceptedAt":"2026-01-01T00:00:00Z"})");
        auth.setState(s);
        QPointer<QWidget> above = new QLabel(QStringLiteral("settings"));
        Navigator::root()->push(above, QStringLiteral("SettingsScreen"));
        QCOMPARE(Navigator::root()->routes().size(), std::size_t(2));
        auth.setState(AuthState{});
        QCOMPARE(root.property("currentScreen").toString(), QString("LoginScreen"));
        QCOMPARE(Navigator::root()->routes().size(), std::size_t(1));
        QTRY_VERIFY(above.isNull());
    }
};

QUANDREL_TEST(TstAuthGate);
#include "tst_auth_gate.moc"
