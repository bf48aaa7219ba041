#include <QtTest>

#include <QClipboard>
#include <QGuiApplication>

#include "platform/system_browser.h"
#include "screens/settings/security_screen.h"
#include "settings_test_world.h"
#include "test_registry.h"
#include "state/secret_clipboard.h"

using namespace quandrel;
using test::button;
using test::field;

namespace {
QString secLabel(const QWidget* root, const char* name) {
    auto* l = root->findChild<QLabel*>(QString::fromLatin1(name));
    return l && l->isVisibleTo(root) ? l->text() : QString();
}
bool secShown(const QWidget* root, const char* name) {
    auto* w = root->findChild<QWidget*>(QString::fromLatin1(name));
    return w && w->isVisibleTo(root);
}
Json secUser(bool emailVerified, bool twoFactor) {
    Json u = test::userJson("u1");
    u["emailVerified"] = emailVerified;
    u["twoFactorEnabled"] = twoFactor;
    return u;
}
}  // namespace

class TstSecurityScreen final : public QObject {
    Q_OBJECT
    std::unique_ptr<test::SettingsWorld> _w;

    SecurityScreen* open(bool emailVerified, bool twoFactor) {
        AuthState s;
        s.token = "tok-u1";
        s.user = AppUser::fromJson(secUser(emailVerified, twoFactor));
        _w->auth().setState(s);
        return _w->show(new SecurityScreen(_w->context()), QStringLiteral("SecurityScreen"));
    }

private Q_SLOTS:
    void initTestCase() { test::FakeServer::trustTestRoot(); }
    void init() { _w = std::make_unique<test::SettingsWorld>(); }
    void cleanup() {
        SystemBrowser::setOpener({});
        Notices::hide();
        _w.reset();
    }

    // The e-mail block and the factor's four states as the session's user says.
    void states_data() {
        QTest::addColumn<bool>("emailVerified");
        QTest::addColumn<bool>("twoFactor");
        QTest::newRow("nothing yet") << false << false;
        QTest::newRow("all on") << true << true;
    }
    void states() {
        QFETCH(bool, emailVerified);
        QFETCH(bool, twoFactor);
        _w->server->answerJson("GET", "/auth/totp/recovery-codes", Json{{"left", 7}});
        SecurityScreen* s = open(emailVerified, twoFactor);
        QCOMPARE(secShown(s, "security-email-done"), emailVerified);
        QCOMPARE(secShown(s, "security-email-send"), !emailVerified);
        QCOMPARE(secLabel(s, "security-state"), QString(twoFactor ? "Вход подтверждается кодом из приложения"
                                                                  : "Сейчас вход только по паролю"));
        QCOMPARE(secShown(s, "security-setup"), !twoFactor);
        QCOMPARE(secShown(s, "security-replace"), twoFactor);
        QCOMPARE(secShown(s, "security-recovery-renew"), twoFactor);
        QVERIFY(secShown(s, "security-password"));
    }

    // Set-up: an empty password goes out as it is; the refusal shows in the message line; the
    // key shows in groups of four; «Подтвердить» sends the password typed before, then the
    // fresh codes show until saved and the count follows them.
    void setupToCodes() {
        _w->server->answerSequence(
            "POST", "/auth/totp/setup",
            {test::Reply::json(test::errorJson("bad_password", "Неверный пароль"), 400),
             test::Reply::json(Json{{"secret", "ABCDEFGHIJKLMNOPQRSTUVWXYZ2345"},
                                    {"uri", "otpauth://totp/V:u1?secret=ABCDEFGHIJKLMNOPQRSTUVWXYZ2345"}})});
        Json enabled = Json{{"user", secUser(false, true)}, {"recoveryCodes", Json{"c-1", "c-2", "c-3"}}};
        _w->server->answerJson("POST", "/auth/totp/enable", enabled);
        SecurityScreen* s = open(false, false);
        test::click(button(s, "security-setup"));
        QTRY_COMPARE(secLabel(s, "security-message"), QString("Неверный пароль"));
        QCOMPARE(test::lastBody(*_w->server, "POST", "/auth/totp/setup")["password"], Json(""));
        test::type(s, "security-password", QStringLiteral("pw 1"));
        test::click(button(s, "security-setup"));
        QTRY_VERIFY(s->settingUp());
        QVERIFY(!secShown(s, "security-password"));
        QCOMPARE(secLabel(s, "security-message"), QString());
        QCOMPARE(secLabel(s, "security-key"), QString("ABCD EFGH IJKL MNOP QRST UVWX YZ23 45"));
        QList<QUrl> opened;
        SystemBrowser::setOpener([&opened](const QUrl& u) {
            opened.append(u);
            return true;
        });
        test::click(button(s, "security-open"));
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().scheme(), QString("otpauth"));
        test::type(s, "security-new-code", QStringLiteral(" 123456 "));
        test::click(button(s, "security-setup-confirm"));
        QTRY_VERIFY(secShown(s, "security-recovery-codes"));
        const Json body = test::lastBody(*_w->server, "POST", "/auth/totp/enable");
        QCOMPARE(body["code"], Json("123456"));
        QCOMPARE(body["password"], Json("pw 1"));
        QCOMPARE(secLabel(s, "security-codes"), QString("c-1\nc-2\nc-3"));
        QVERIFY(_w->auth().state().user->twoFactorEnabled);
        test::click(button(s, "security-codes-copy"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("c-1\nc-2\nc-3"));
        QVERIFY(SecretClipboard::markedSecret(QGuiApplication::clipboard()->mimeData()));
        QGuiApplication::clipboard()->clear();
        test::click(button(s, "security-recovery-saved"));
        QCOMPARE(secLabel(s, "security-codes-left"),
                 QString("Осталось кодов восстановления: 3 из 10. Каждый действует один раз вместо кода из аутентификатора."));
        QCOMPARE(field(s, "security-password")->text(), QString());
    }

    // A key address of another scheme is not handed to the system.
    void foreignAddress() {
        _w->server->answerJson("POST", "/auth/totp/setup", Json{{"secret", "ABCD"}, {"uri", "file:///etc/passwd"}});
        SecurityScreen* s = open(true, false);
        test::click(button(s, "security-setup"));
        QTRY_VERIFY(s->settingUp());
        int opened = 0;
        SystemBrowser::setOpener([&opened](const QUrl&) { return ++opened > 0; });
        test::click(button(s, "security-open"));
        QCOMPARE(opened, 0);
        QCOMPARE(Notices::currentText(), QString("Эту ссылку приложение не открывает — введите ключ вручную"));
    }

    // «Заменить» empties the current code whatever the answer; «Отключить» sends the password
    // alone; while one runs the others do nothing.
    void replaceAndDisable() {
        _w->server->answer("POST", "/auth/totp/setup",
                           test::Reply::json(test::errorJson("bad_code", "Код не подошёл"), 400).held("setup"));
        _w->server->answerJson("POST", "/auth/totp/disable", Json{{"user", secUser(true, false)}});
        SecurityScreen* s = open(true, true);
        test::type(s, "security-current-code", QStringLiteral("111111"));
        test::type(s, "security-password", QStringLiteral("pw"));
        test::click(button(s, "security-replace"));
        QVERIFY(s->busy());
        QCOMPARE(field(s, "security-current-code")->text(), QString());
        QVERIFY(!button(s, "security-disable")->isEnabled());
        test::click(button(s, "security-disable"));
        QTRY_COMPARE(_w->count("POST", "/auth/totp/setup"), 1);
        _w->server->release("setup");
        QTRY_COMPARE(secLabel(s, "security-message"), QString("Код не подошёл"));
        QCOMPARE(_w->count("POST", "/auth/totp/disable"), 0);
        QCOMPARE(test::lastBody(*_w->server, "POST", "/auth/totp/setup")["code"], Json("111111"));
        test::type(s, "security-current-code", QStringLiteral("222222"));
        test::click(button(s, "security-disable"));
        QTRY_VERIFY(!_w->auth().state().user->twoFactorEnabled);
        const Json body = test::lastBody(*_w->server, "POST", "/auth/totp/disable");
        QCOMPARE(body.size(), std::size_t(1));
        QCOMPARE(body["password"], Json("pw"));
        QCOMPARE(field(s, "security-current-code")->text(), QString());
        QVERIFY(secShown(s, "security-setup"));
    }
};

QUANDREL_TEST(TstSecurityScreen);
#include "tst_security_screen.moc"
