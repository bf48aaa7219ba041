// The Steam session and authenticator screen against the loopback server, which plays Steam too:
// what the sign-in sends (the login trimmed, the password only to Steam), the code types, the
// poll that never runs before its tick unless a code went, the 180 s limit and «Повторить», the
// session handed over and the accounts reloaded, the SMS step and the recovery code that back
// cannot leave, and the demo sending nothing to Steam. Timers run at short test intervals.
#include <QtTest>
#include <QCheckBox>

#include "async_test.h"
#include "fake_steam.h"
#include "platform/navigator.h"
#include "screens/entry/enable_steam_guard_screen.h"
#include "screens/server_scope_fixture.h"
#include "services/demo_mode.h"
#include "state/auth_controller.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/text_field.h"

using namespace quandrel;
using namespace quandrel::test;
using Step = EnableSteamGuardScreen::Step;

namespace steamSessionTest {

const QString kKey = kSteamKeyPath;
const QString kBegin = kSteamBeginPath;
const QString kPoll = kSteamPollPath;
const QString kCode = kSteamCodePath;
const QString kQrSession = QStringLiteral("/accounts/a1/steam-guard/qr-session");
const QString kAddBegin = QStringLiteral("/accounts/a1/steam-guard/add-authenticator/begin");
const QString kAddFinal = QStringLiteral("/accounts/a1/steam-guard/add-authenticator/finalize");

}  // namespace steamSessionTest

using namespace steamSessionTest;

class TstSteamSessionScreen final : public QObject, ServerScope {
    Q_OBJECT

    SteamTestKey _key;

    const RecordedRequest* lastOf(const QByteArray& method, const QString& path) const {
        return lastRequest(*_server, method, path);
    }
    // Steam offers these confirmation types: 2 e-mail, 3 app code, 4 approval in the app.
    void steamOffers(std::initializer_list<int> types, const char* message = nullptr) {
        serveSteamSignIn(*_server, _key, types, message);
    }
    void steamApproves() {
        _server->answerJson("POST", kPoll,
                            steamAnswer({{"refresh_token", "rt"}, {"access_token", "at"}, {"steamid", "76561198000000001"}}));
    }
    static bool signIn(EnableSteamGuardScreen& s, const QString& login = QStringLiteral("  trader_1 "),
                       const QString& password = QStringLiteral(" p ")) {
        s.loginField()->setText(login);
        s.passwordField()->setText(password);
        return settle(s.beginPasswordLogin()).ok();
    }

private Q_SLOTS:
    void initTestCase() { prepareServerOnce(); }
    void init() {
        openServerScope();
        AuthState auth;
        auth.token = QStringLiteral("tok");
        auth.user = AppUser::fromJson(Json::parse(R"({"id":"u1","email":"u1@example.test"})"));
        holder<AuthController>().setState(auth);
        const QString steam = _server->baseUrl();
        EnableSteamGuardScreen::setSteamFactoryForTests([steam] { return steamClientOver(steam); });
        // No tick unless a test asks for one; no limit unless a test sets one.
        EnableSteamGuardScreen::setTimesForTests(3'600'000, 3'600'000);
        _server->answerJson("GET", QStringLiteral("/accounts"), Json{{"accounts", Json::array()}});
    }
    void cleanup() {
        DemoMode::setOn(false);
        EnableSteamGuardScreen::setSteamFactoryForTests({});
        EnableSteamGuardScreen::setTimesForTests(0, 0);
        closeServerScope();
    }

    void blankInputSendsNothing_data() {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::newRow("blank login") << "   " << "p";
        QTest::newRow("empty password") << "trader" << "";
    }
    void blankInputSendsNothing() {
        QFETCH(QString, login);
        QFETCH(QString, password);
        steamOffers({3});
        EnableSteamGuardScreen screen(_f->context(), QStringLiteral("a1"), true);
        QVERIFY(signIn(screen, login, password));
        QCOMPARE(screen.step(), Step::passwordForm);
        QVERIFY(!screen.error());
        QCOMPARE(_server->count("GET", kKey), 0);
        QCOMPARE(_server->count("POST", kBegin), 0);
    }

    // The login goes trimmed, the password as typed (encrypted, so it never shows in a body) and
    // leaves the field; no poll runs before the tick, but a code polls at once.
    void signInSendsTheTrimmedLoginAndPollsAfterACode() {
        steamOffers({3}, "+7 *** 12");
        EnableSteamGuardScreen screen(_f->context(), QStringLiteral("a1"), true);
        QVERIFY(signIn(screen));
        QCOMPARE(screen.step(), Step::passwordCode);
        QVERIFY(screen.passwordField()->text().isEmpty());
        const RecordedRequest* begun = lastOf("POST", kBegin);
        QVERIFY(begun);
        QVERIFY(begun->body.contains("account_name=trader_1&") || begun->body.endsWith("account_name=trader_1"));
        QVERIFY(!begun->body.contains(" p "));
        QVERIFY(screen.polling() && screen.limitRunning());
        QCOMPARE(_server->count("POST", kPoll), 0);
        QVERIFY(screen.findChild<QLabel*>() != nullptr);
        _server->answerJson("POST", kCode, steamAnswer(Json::object()));
        screen.codeField()->setText(QStringLiteral("  AB12C "));
        QVERIFY(settle(screen.submitGuardCode()).ok());
        const RecordedRequest* code = lastOf("POST", kCode);
        QVERIFY(code);
        QVERIFY(code->body.contains("code=AB12C"));
        QVERIFY(code->body.contains("code_type=3"));
        QTRY_COMPARE(_server->count("POST", kPoll), 1);
        QVERIFY(screen.codeField()->text().isEmpty());
        QVERIFY(!screen.busy());
    }

    void emailOnlySignInSendsCodeTypeTwo() {
        steamOffers({2});
        EnableSteamGuardScreen screen(_f->context(), QStringLiteral("a1"), true);
        QVERIFY(signIn(screen));
        _server->answerJson("POST", kCode, steamAnswer(Json::object()));
        screen.codeField()->setText(QStringLiteral("XY9"));
        QVERIFY(settle(screen.submitGuardCode()).ok());
        QVERIFY(lastOf("POST", kCode)->body.contains("code_type=2"));
    }

    // Session only: the session goes to the server, the accounts reload, then the done view.
    void approvalHandsTheSessionOverThenReloadsTheAccounts() {
        EnableSteamGuardScreen::setTimesForTests(20, 3'600'000);
        steamOffers({4});
        _server->answerJson("POST", kQrSession, Json::object());
        EnableSteamGuardScreen screen(_f->context(), QStringLiteral("a1"), true);
        QVERIFY(signIn(screen));
        const int accountsBefore = _server->count("GET", QStringLiteral("/accounts"));
        steamApproves();
        QTRY_COMPARE(screen.step(), Step::sessionOnlyDone);
        const RecordedRequest* stored = lastOf("POST", kQrSession);
        QVERIFY(stored);
        QCOMPARE(stored->json().value("refreshToken", std::string()), std::string("rt"));
        QCOMPARE(stored->json().value("accessToken", std::string()), std::string("at"));
        QCOMPARE(stored->json().value("steamId", std::string()), std::string("76561198000000001"));
        QTRY_COMPARE(_server->count("GET", QStringLiteral("/accounts")), accountsBefore + 1);
        QCOMPARE(_server->count("POST", kAddBegin), 0);
        QVERIFY(!screen.polling() && !screen.limitRunning());
    }

    void refusedSessionShowsTheServersText() {
        EnableSteamGuardScreen::setTimesForTests(20, 3'600'000);
        steamOffers({4});
        _server->answerJson("POST", kQrSession, Json{{"message", "Аккаунт не найден"}}, 404);
        EnableSteamGuardScreen screen(_f->context(), QStringLiteral("a1"), true);
        QVERIFY(signIn(screen));
        steamApproves();
        QTRY_VERIFY(screen.error().has_value());
        QCOMPARE(*screen.error(), QStringLiteral("Аккаунт не найден"));
        QCOMPARE(screen.step(), Step::passwordCode);
        QVERIFY(!screen.polling());
    }

    // Nothing within the limit: polling stops, the sign-in-failed error, and «Повторить» leads
    // back to the form; the earlier sign-in's polls act on nothing after it.
    void limitEndsTheWaitAndRetryStartsAfresh() {
        EnableSteamGuardScreen::setTimesForTests(3'600'000, 50);
        steamOffers({3});
        EnableSteamGuardScreen screen(_f->context(), QStringLiteral("a1"), true);
        QVERIFY(signIn(screen));
        QTRY_VERIFY(screen.error().has_value());
        QCOMPARE(*screen.error(), QStringLiteral("Не удалось войти. Проверьте логин, пароль и код."));
        QVERIFY(!screen.polling());
        screen.retry();
        QCOMPARE(screen.step(), Step::passwordForm);
        QVERIFY(!screen.error() && !screen.signIn());
        QCOMPARE(screen.loginField()->text(), QStringLiteral("  trader_1 "));  // the fields keep what they hold
        EnableSteamGuardScreen::setTimesForTests(3'600'000, 3'600'000);
        QVERIFY(signIn(screen));
        QCOMPARE(screen.step(), Step::passwordCode);
        QVERIFY(!screen.error());
    }

    // A look switch with the recovery code open: the code's ink follows the new look.
    void recoveryCodeFollowsTheLook() {
        EnableSteamGuardScreen::setTimesForTests(20, 3'600'000);
        steamOffers({2});
        _server->answerJson("POST", kQrSession, Json::object());
        _server->answerJson("POST", kAddBegin, Json{{"phoneNumberHint", "+7 *** ** 12"}});
        _server->answerJson("POST", kAddFinal, Json{{"revocationCode", "R12345"}});
        const AppTheme& before = AppTheme::current();
        Navigator navigator;
        AppTheme::dark().applyTo(&navigator);
        navigator.push(new QWidget, QStringLiteral("root"));
        auto* screen = new EnableSteamGuardScreen(_f->context(&navigator), QStringLiteral("a1"), false);
        navigator.push(screen, QStringLiteral("EnableSteamGuardScreen"));
        navigator.show();
        QVERIFY(signIn(*screen));
        steamApproves();
        QTRY_COMPARE(screen->step(), Step::awaitingSms);
        screen->smsField()->setText(QStringLiteral("55555"));
        QVERIFY(settle(screen->submitSms()).ok());
        QCOMPARE(screen->step(), Step::showRevocation);
        const auto ink = [screen] {
            auto* code = screen->findChild<QLabel*>(QStringLiteral("steam-session-revocation"));
            return code ? code->palette().color(QPalette::WindowText) : QColor();
        };
        const QColor darkInk = ink();
        QVERIFY(darkInk.isValid());
        AppTheme::light().applyTo(&navigator);
        QTRY_COMPARE(ink(), AppTheme::light().shown(darkInk));
        QVERIFY(ink() != darkInk);
        AppTheme::setCurrent(before);
    }

    // The authenticator: SMS code, accounts reloaded, the code shown once; going back is refused
    // and «Готово» waits for the box.
    void authenticatorShowsTheRecoveryCodeThatBackCannotLeave() {
        EnableSteamGuardScreen::setTimesForTests(20, 3'600'000);
        steamOffers({2});
        _server->answerJson("POST", kQrSession, Json::object());
        _server->answerJson("POST", kAddBegin, Json{{"phoneNumberHint", "+7 *** ** 12"}});
        Navigator navigator;
        navigator.push(new QWidget, QStringLiteral("root"));
        QPointer<EnableSteamGuardScreen> screen = new EnableSteamGuardScreen(_f->context(&navigator), QStringLiteral("a1"), false);
        navigator.push(screen, QStringLiteral("EnableSteamGuardScreen"));
        QVERIFY(signIn(*screen));
        steamApproves();
        QTRY_COMPARE(screen->step(), Step::awaitingSms);
        QCOMPARE(screen->phoneHint().value_or(QString()), QStringLiteral("+7 *** ** 12"));
        auto* said = screen->findChild<QLabel*>(QStringLiteral("steam-session-sms-text"));
        QVERIFY(said);
        QCOMPARE(said->text(), QStringLiteral("Код отправлен по SMS на номер +7 *** ** 12. Введите его ниже."));
        QVERIFY(settle(screen->submitSms()).ok());  // empty: nothing
        QCOMPARE(_server->count("POST", kAddFinal), 0);
        _server->answerJson("POST", kAddFinal, Json{{"revocationCode", "R12345"}});
        screen->smsField()->setText(QStringLiteral(" 55555 "));
        QVERIFY(settle(screen->submitSms()).ok());
        QCOMPARE(screen->step(), Step::showRevocation);
        QCOMPARE(lastOf("POST", kAddFinal)->json().value("smsCode", std::string()), std::string("55555"));
        QCOMPARE(screen->findChild<QLabel*>(QStringLiteral("steam-session-revocation"))->text(), QStringLiteral("R12345"));
        QVERIFY(!navigator.pop());
        QTest::keyClick(&navigator, Qt::Key_Escape);
        QVERIFY(screen);
        auto* done = screen->findChild<QPushButton*>(QStringLiteral("steam-session-done"));
        QVERIFY(done && !done->isEnabled());
        screen->savedBox()->setChecked(true);
        done = screen->findChild<QPushButton*>(QStringLiteral("steam-session-done"));
        QVERIFY(done->isEnabled());
        screen->savedBox()->setChecked(false);
        QVERIFY(!screen->findChild<QPushButton*>(QStringLiteral("steam-session-done"))->isEnabled());
        screen->savedBox()->setChecked(true);
        screen->findChild<QPushButton*>(QStringLiteral("steam-session-done"))->click();
        QTRY_VERIFY(!screen);
    }

    void noCodeWantedWaitsForTheSignInAlone() {
        steamOffers({4});
        EnableSteamGuardScreen screen(_f->context(), QStringLiteral("a1"), true);
        QVERIFY(signIn(screen));
        QVERIFY(!screen.codeField()->isVisibleTo(&screen));
        QVERIFY(screen.polling());
    }

    void demoSendsNothingToSteam() {
        DemoMode::setOn(true);
        steamOffers({3});
        EnableSteamGuardScreen screen(_f->context(), QStringLiteral("a1"), true);
        QVERIFY(signIn(screen));
        QVERIFY(screen.error().has_value());
        QVERIFY(screen.passwordField()->text().isEmpty());
        QCOMPARE(_server->count("GET", kKey), 0);
        QCOMPARE(_server->count("POST", kBegin), 0);
    }
};

QUANDREL_TEST(TstSteamSessionScreen);
#include "tst_steam_session_screen.moc"
