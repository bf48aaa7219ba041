// The security object: what it asks at start, the refusals that send nothing, connecting an
// authenticator through to its recovery codes, which key addresses go to the system, dropping a
// set-up, and turning the second factor off only after a confirmation.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QtTest>
#include <algorithm>

#include "../accounts/account_fixture.h"
#include "../overview/object_confirm.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/settings/security_object.h"
#include "platform/notices.h"
#include "platform/system_browser.h"
#include "test_registry.h"
#include "state/secret_clipboard.h"

using namespace quandrel;

namespace {

// Runs the security panel with a signed-in user against scripted answers, calling its actions
// directly or clicking its buttons, and then compares the bodies sent, the fields, the notices and
// the session. The user's flags are set in the session before the panel is built, as they decide
// which rows, fields and primary action it offers. Answers for an action are laid down before that
// action starts. The opener of system addresses is replaced for each test, so an address is
// recorded instead of launched, and is put back afterwards.
QString seU8(const char* text) { return QString::fromUtf8(text); }

// The user as the server returns it after a change. Tests put it into an action's answer and then
// look at the session, so the flags given here must differ from those the test started with to
// prove that the session was updated.
Json securityUserJson(bool twoFactor, bool emailVerified = true) {
    return Json{{"id", "u1"}, {"email", "u1@example.test"}, {"emailVerified", emailVerified},
                {"twoFactorEnabled", twoFactor}};
}

// Every message the app writes while a test runs, to prove no secret reaches a log.
QStringList& securityLogged() {
    // A Qt message handler is a plain function and can't capture a test object, so the lines are
    // kept in a static list. It outlives a single test, which is why the test that reads it clears
    // it first.
    static QStringList lines;
    return lines;
}
// While this handler is installed it takes the place of the former one, so messages are collected
// and not printed.
void securityLogHandler(QtMsgType, const QMessageLogContext&, const QString& text) { securityLogged() << text; }

}  // namespace

class TstSecurityObject final : public QObject {
    Q_OBJECT
    test::AccountPanels _f;
    // Filled by the opener installed in init(), in the order in which addresses are handed over.
    QList<QUrl> _opened;
    // What the opener answers: false plays a system where no application accepts the address. The
    // address is recorded either way.
    bool _openerTakes = true;

    // Changes a copy of the session state and sets it back whole, so the controller gets the
    // change through its own setter. The session must already hold a user, because the flags are
    // written through it without a check.
    void setUser(bool twoFactor, bool emailVerified = true) {
        AuthState s = holder<AuthController>().state();
        s.user->twoFactorEnabled = twoFactor;
        s.user->emailVerified = emailVerified;
        holder<AuthController>().setState(s);
    }
    // Sets the user first, so the panel is built for the flags asked for.
    std::unique_ptr<SecurityObject> open(bool twoFactor, bool emailVerified = true) {
        setUser(twoFactor, emailVerified);
        auto o = std::make_unique<SecurityObject>();
        QSignalSpy settled(o.get(), &SecurityObject::settled);
        o->resize(700, 900);
        o->show();
        // Only a user with the second factor has a count of recovery codes to read, so only then
        // is there a settling to wait for. With it off no read is made, and a wait would run to
        // its time limit.
        if (twoFactor) settled.wait();
        return o;
    }
    // Gives null when the field is not shown, and tests use that as the check that a field is
    // gone. Fields are looked up afresh on each call, so a pointer from before a rebuild of the
    // panel is not kept.
    QLineEdit* edit(const SecurityObject& o, const char* key) {
        return test::shownChild<QLineEdit>(&o, QString::fromLatin1(key));
    }
    // Counts POSTs to any path, so a refusal test also notices a request sent to the wrong
    // address.
    int posts() {
        int n = 0;
        for (const auto& r : _f.server().requests())
            if (r.method == "POST") ++n;
        return n;
    }
    // The last body posted to the path, parsed and written again with dumpJson. Expected bodies go
    // through the same writer, so the comparison doesn't depend on spacing. No request gives an
    // empty string, which matches no expected body.
    QString sentBody(const char* path) {
        const test::RecordedRequest* r = test::lastRequest(_f.server(), "POST", QString::fromLatin1(path));
        return r ? QString::fromUtf8(dumpJson(r->json())) : QString();
    }
    // Gives an empty string while the row or its detail is absent, so it can be polled with
    // QTRY_COMPARE.
    QString twoFactorRow(const SecurityObject& o) {
        auto* row = test::shownChild<ObjRow>(&o, QStringLiteral("security-2fa"));
        return row && row->detail() ? row->detail()->text() : QString();
    }
    // Starts connecting with the answer given for the key and its address.
    std::unique_ptr<SecurityObject> settingUp(const QString& secret, const QString& uri) {
        auto o = open(false);
        _f.server().answerJson("POST", "/auth/totp/setup",
                               Json{{"secret", secret.toStdString()}, {"uri", uri.toStdString()}});
        // The inner and trailing blanks are deliberate test data: a password must be sent as
        // typed, and the body compared later still has the last blank.
        edit(*o, "security-password")->setText(QStringLiteral("pass word "));
        if (!test::settle(o->beginSetup(false)).ok()) return nullptr;
        return o;
    }

private Q_SLOTS:
    void init() {
        _f.up();
        _opened.clear();
        _openerTakes = true;
        // The opener captures this test object, so cleanup() has to take it away again.
        SystemBrowser::setOpener([this](const QUrl& url) {
            _opened << url;
            return _openerTakes;
        });
        // The default count of 7 is what the start test expects to see in the row; a test that
        // needs a failure replaces this answer before opening the panel.
        _f.server().answerJson("GET", "/auth/totp/recovery-codes", Json{{"left", 7}});
    }
    void cleanup() {
        SystemBrowser::setOpener({});
        Notices::hide();
        _f.down();
    }

    void start_data() {
        QTest::addColumn<bool>("twoFactor");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("row");
        const QString on = seU8("Вход подтверждается кодом из приложения.");
        QTest::newRow("off: nothing asked") << false << 200
                                           << seU8("Сейчас вход только по паролю. Подключите приложение-аутентификатор "
                                                   "(Google Authenticator, Aegis и т. п.).");
        QTest::newRow("on: the count") << true << 200 << on + seU8(" Кодов восстановления: 7 из 10.");
        // A failed count is no error for the user: the sentence about the codes is dropped and the
        // rest of the row stays.
        QTest::newRow("on, count failed: left out") << true << 500 << on;
    }
    void start() {
        QFETCH(bool, twoFactor);
        QFETCH(int, status);
        QFETCH(QString, row);
        if (status != 200)
            _f.server().answer("GET", "/auth/totp/recovery-codes", test::Reply::json(Json{{"message", "нет"}}, status));
        const auto o = open(twoFactor);
        QTRY_COMPARE(twoFactorRow(*o), row);
        // With the second factor off the count must not be asked for at all; with it on, exactly
        // once.
        QTRY_COMPARE(_f.server().count("GET", "/auth/totp/recovery-codes"), twoFactor ? 1 : 0);
        QCOMPARE(o->frame()->object().primary->key,
                 twoFactor ? QStringLiteral("security-replace") : QStringLiteral("security-setup"));
    }

    // Each refusal stands as the error and nothing is sent.
    void refusals_data() {
        // Each row leaves out or blanks one thing the action needs. A code of three blanks counts
        // as missing, so codes are trimmed before the check.
        QTest::addColumn<bool>("twoFactor");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("error");
        QTest::newRow("connect without a password")
            << false << "setup" << "" << "" << seU8("Введите пароль от аккаунта");
        QTest::newRow("replace with a blank code")
            << true << "replace" << "pw" << "   " << seU8("Введите код из нынешнего аутентификатора");
        QTest::newRow("replace without a password")
            << true << "replace" << "" << "123456" << seU8("Введите пароль от аккаунта");
        QTest::newRow("new codes with the password only")
            << true << "renew" << "pw" << "" << seU8("Для новых кодов нужны пароль и код из аутентификатора");
        QTest::newRow("disable without a password")
            << true << "disable" << "" << "123456" << seU8("Введите пароль от аккаунта, чтобы отключить");
        QTest::newRow("e-mail without a code") << false << "email" << "" << "" << seU8("Введите код из письма");
    }
    void refusals() {
        QFETCH(bool, twoFactor);
        QFETCH(QString, action);
        QFETCH(QString, password);
        QFETCH(QString, current);
        QFETCH(QString, error);
        // The e-mail code can be entered only while the address is unconfirmed, so that one action
        // opens the panel with an unverified user.
        const auto o = open(twoFactor, action != QLatin1String("email"));
        edit(*o, "security-password")->setText(password);
        // The field for the current code exists only with the second factor on; otherwise edit()
        // would give null here.
        if (twoFactor) edit(*o, "security-current-code")->setText(current);
        // The task itself ends well even when the action is refused: the refusal is told through
        // error(), not through the task's result. That is why ok() is expected in all five cases.
        if (action == QLatin1String("setup")) QVERIFY(test::settle(o->beginSetup(false)).ok());
        if (action == QLatin1String("replace")) QVERIFY(test::settle(o->beginSetup(true)).ok());
        if (action == QLatin1String("renew")) QVERIFY(test::settle(o->renewCodes()).ok());
        if (action == QLatin1String("disable")) QVERIFY(test::settle(o->disable()).ok());
        if (action == QLatin1String("email")) QVERIFY(test::settle(o->confirmEmail()).ok());
        QCOMPARE(o->error().value_or(QString()), error);
        QVERIFY(test::showsText(o.get(), error));
        QCOMPARE(posts(), 0);
        // Turning off without a password must be refused before the confirmation question, so no
        // dialog may be standing.
        QVERIFY(test::confirmTitle().isEmpty());
        // A refusal clears nothing typed.
        QCOMPARE(edit(*o, "security-password")->text(), password);
        if (twoFactor) QCOMPARE(edit(*o, "security-current-code")->text(), current);
    }

    void connectsThroughToCodes() {
        securityLogged().clear();
        // Installed before the set-up begins, so messages written around the first request, which
        // carries the password, are collected too.
        const QtMessageHandler before = qInstallMessageHandler(securityLogHandler);
        const auto o = settingUp(QStringLiteral("abcdefghij"),
                                 QStringLiteral("otpauth://totp/Vovuzuro:u1?secret=abcdefghij&issuer=Vovuzuro"));
        QVERIFY(o);
        QCOMPARE(sentBody("/auth/totp/setup"), QString::fromUtf8(dumpJson(Json({{"password", "pass word "}}))));
        QVERIFY(o->settingUp());
        // The key in groups of four, copied without the blanks; the password field is not shown.
        auto* secret = test::shownChild<QLabel>(o.get(), QStringLiteral("security-secret"));
        QVERIFY(secret);
        // Ten characters split as 4 + 4 + 2; the last group may be short. The grouping is for
        // display only, and the copy below must give the ten characters unbroken.
        QCOMPARE(secret->text(), QStringLiteral("abcd efgh ij"));
        QVERIFY(!edit(*o, "security-password"));
        test::shownChild<QAbstractButton>(o.get(), QStringLiteral("security-secret-copy"))->click();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("abcdefghij"));
        // The clipboard data must also carry the mark that SecretClipboard recognises, not just
        // the right text.
        QVERIFY(SecretClipboard::markedSecret(QApplication::clipboard()->mimeData()));
        QCOMPARE(Notices::currentText(), seU8("Ключ скопирован"));
        QCOMPARE(o->frame()->object().primary->key, QStringLiteral("security-enable"));
        QCOMPARE(o->frame()->object().more.size(), 1);  // only «Не подключать сейчас»

        Json enabled = Json::object();
        enabled["user"] = securityUserJson(true);
        // The number among the strings shows that a code which is not a JSON string is still kept
        // and shown as text. It counts as well, so the row below reads 3 codes.
        enabled["recoveryCodes"] = Json::array({"r-1", "r-2", 3});
        _f.server().answerJson("POST", "/auth/totp/enable", enabled);
        edit(*o, "security-new-code")->setText(QStringLiteral("123456"));
        QVERIFY(test::settle(o->enable()).ok());
        // The password is no longer on screen at this step, yet it goes out with the code, so the
        // panel has to hold it from the first step until this request.
        QCOMPARE(sentBody("/auth/totp/enable"), QString::fromUtf8(dumpJson(Json({{"code", "123456"}, {"password", "pass word "}}))));
        // The session carries the changed user; the key is gone, the codes stand until saved.
        QVERIFY(holder<AuthController>().state().user->twoFactorEnabled);
        QVERIFY(!o->settingUp());
        QVERIFY(!o->newKey());
        QCOMPARE(twoFactorRow(*o), seU8("Вход подтверждается кодом из приложения. Кодов восстановления: 3 из 10."));
        QCOMPARE(test::shownChild<QLabel>(o.get(), QStringLiteral("security-codes"))->text(),
                 QStringLiteral("r-1\nr-2\n3"));
        QVERIFY(test::showsText(o.get(), seU8("Аутентификатор подключён")));
        // The password field is back once the set-up ends, and it must come back empty.
        QCOMPARE(edit(*o, "security-password")->text(), QString());
        test::shownChild<QAbstractButton>(o.get(), QStringLiteral("security-recovery-saved"))->click();
        QVERIFY(!test::shownChild<QWidget>(o.get(), QStringLiteral("security-recovery-codes")));
        // Confirming that the codes are saved hides them but doesn't forget how many there are.
        QCOMPARE(o->codesLeft().value_or(-1), 3);
        // The former handler returns before the checks, so a failure reported by them is printed
        // in the usual way.
        qInstallMessageHandler(before);
        for (const QString& line : securityLogged()) {
            // One sample of each secret is sought: the key, a recovery code and the password. The
            // password is sought without its last blank, so a trimmed copy would be found too.
            QVERIFY2(!line.contains(QLatin1String("abcdefghij")), qPrintable(line));
            QVERIFY2(!line.contains(QLatin1String("r-2")), qPrintable(line));
            QVERIFY2(!line.contains(QLatin1String("pass word")), qPrintable(line));
        }
    }

    // Only an otpauth://totp/ address carrying the key shown goes to the system.
    void keyAddress_data() {
        QTest::addColumn<QString>("uri");
        QTest::addColumn<bool>("takes");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<QString>("notice");
        const QString unclear = seU8("Адрес ключа непонятен — добавьте ключ вручную");
        QTest::newRow("otpauth totp") << "otpauth://totp/V:u1?secret=KEYKEY22&issuer=V" << true << true << QString();
        QTest::newRow("any case") << "OTPAUTH://TOTP/V:u1?secret=KEYKEY22" << true << true << QString();
        // The address is fine and is handed over, so it is recorded, but the opener says no and
        // the user gets a notice about adding the key by hand.
        QTest::newRow("no app takes it") << "otpauth://totp/V:u1?secret=KEYKEY22" << false << true
                                         << seU8("Приложение-аутентификатор не открылось — добавьте ключ вручную");
        // The key in this address is the right one, so the refusal rests on the scheme alone; the
        // next two rows work the same way.
        QTest::newRow("https") << "https://evil.example/?secret=KEYKEY22" << true << false << unclear;
        QTest::newRow("file") << "file:///etc/passwd?secret=KEYKEY22" << true << false << unclear;
        QTest::newRow("app protocol") << "steam://run/730?secret=KEYKEY22" << true << false << unclear;
        // Scheme and key are right here, but the type of code is not totp.
        QTest::newRow("hotp") << "otpauth://hotp/V:u1?secret=KEYKEY22&counter=1" << true << false << unclear;
        QTest::newRow("another key") << "otpauth://totp/V:u1?secret=OTHERKEY" << true << false << unclear;
        // The first key matches and the second doesn't: finding the shown key once is not enough
        // when the address names another as well.
        QTest::newRow("two keys") << "otpauth://totp/V:u1?secret=KEYKEY22&secret=OTHERKEY" << true << false
                                  << unclear;
        QTest::newRow("no key") << "otpauth://totp/V:u1?issuer=V" << true << false << unclear;
    }
    void keyAddress() {
        QFETCH(QString, uri);
        QFETCH(bool, takes);
        QFETCH(bool, opened);
        QFETCH(QString, notice);
        _openerTakes = takes;
        const auto o = settingUp(QStringLiteral("KEYKEY22"), uri);
        QVERIFY(o);
        test::shownChild<QAbstractButton>(o.get(), QStringLiteral("security-open-app"))->click();
        QCOMPARE(_opened.size(), opened ? 1 : 0);
        if (opened) QCOMPARE(_opened.first().scheme().toLower(), QStringLiteral("otpauth"));
        // QCOMPARE and QVERIFY expand to a single do-while statement, so this if and else pair
        // without braces binds as it reads.
        if (!notice.isEmpty()) QCOMPARE(Notices::currentText(), notice);
        else QVERIFY(Notices::currentText().isEmpty());
        // The address never shows in the panel.
        QVERIFY(!test::showsPart(o.get(), QStringLiteral("://")));
    }

    void dropsSetup() {
        const auto o = settingUp(QStringLiteral("abcdefghij"), QStringLiteral("otpauth://totp/V?secret=abcdefghij"));
        QVERIFY(o);
        edit(*o, "security-new-code")->setText(QStringLiteral("111"));
        // Reads of the panel may still come in; dropping the setup itself sends nothing.
        const auto changes = [this] {
            return std::count_if(_f.server().requests().begin(), _f.server().requests().end(),
                                 [](const test::RecordedRequest& r) { return r.method != "GET"; });
        };
        const auto before = changes();
        o->cancelSetup();
        QVERIFY(!o->settingUp());
        QVERIFY(!o->newKey());
        QVERIFY(!test::shownChild<QLabel>(o.get(), QStringLiteral("security-secret")));
        QCOMPARE(edit(*o, "security-password")->text(), QString());
        // Gives queued events a turn, so a request posted for later by the cancelling would have a
        // chance to show up in the count.
        QCoreApplication::processEvents();
        QCOMPARE(changes(), before);
        QCOMPARE(o->frame()->object().primary->key, QStringLiteral("security-setup"));
    }

    // During a replacement the only further action is to cancel. The comparison is with the full
    // list of keys, so any extra action fails it.
    void replacingOffersNoRenewOrDisable() {
        const auto o = open(true);
        _f.server().answerJson("POST", "/auth/totp/setup", Json{{"secret", "NEWKEY"}, {"uri", "otpauth://totp/x?secret=NEWKEY"}});
        edit(*o, "security-password")->setText(QStringLiteral("pw"));
        edit(*o, "security-current-code")->setText(QStringLiteral("654321"));
        QVERIFY(test::settle(o->beginSetup(true)).ok());
        // Replacing sends the current code next to the password, unlike a first connection, which
        // sends the password alone.
        QCOMPARE(sentBody("/auth/totp/setup"), QString::fromUtf8(dumpJson(Json({{"password", "pw"}, {"code", "654321"}}))));
        QStringList keys;
        for (const ObjAct& a : o->frame()->object().more) keys << a.key;
        QCOMPARE(keys, QStringList{QStringLiteral("security-cancel")});
        // The current code was cleared after the request; it is typed again for the next one.
        o->cancelSetup();
        QCOMPARE(edit(*o, "security-current-code")->text(), QString());
    }

    // A wrong password turned down by the server is kept in the field for correction, whereas a
    // successful or cancelled set-up empties it. The panel must also stop being busy, or no
    // further action could start.
    void failedSetupKeepsPassword() {
        const auto o = open(false);
        _f.server().answer("POST", "/auth/totp/setup", test::Reply::json(Json{{"message", "Неверный пароль"}}, 403));
        edit(*o, "security-password")->setText(QStringLiteral("wrong"));
        QVERIFY(test::settle(o->beginSetup(false)).ok());
        QCOMPARE(o->error().value_or(QString()), seU8("Неверный пароль"));
        QVERIFY(!o->settingUp());
        QCOMPARE(edit(*o, "security-password")->text(), QStringLiteral("wrong"));
        QVERIFY(!o->busy());
    }

    void disableAsksFirst_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("declined") << false;
        QTest::newRow("confirmed") << true;
    }
    void disableAsksFirst() {
        QFETCH(bool, yes);
        const auto o = open(true);
        // Waiting for the count first gives the later check its meaning: after the turning off
        // codesLeft() is empty because it was cleared, not because it had not been read yet.
        QTRY_VERIFY(o->codesLeft().has_value());
        _f.server().answerJson("POST", "/auth/totp/disable", Json{{"user", securityUserJson(false)}});
        edit(*o, "security-password")->setText(QStringLiteral("pw"));
        // Started without waiting, because disable() stays pending until the question is answered;
        // waiting for its end here would never reach the answer below.
        auto disabling = test::start(o->disable());
        QTRY_COMPARE(test::confirmTitle(), seU8("Отключить аутентификатор?"));
        QVERIFY(test::answerConfirm(yes));
        QTRY_VERIFY(disabling->done);
        // The action has ended by now, so a count of 0 after declining is final and not merely
        // early.
        QTRY_COMPARE(_f.server().count("POST", "/auth/totp/disable"), yes ? 1 : 0);
        if (yes) {
            QCOMPARE(sentBody("/auth/totp/disable"), QString::fromUtf8(dumpJson(Json({{"password", "pw"}}))));
            QVERIFY(!holder<AuthController>().state().user->twoFactorEnabled);
            QVERIFY(!o->codesLeft());
            QCOMPARE(o->note().value_or(QString()), seU8("Аутентификатор отключён"));
            QCOMPARE(o->frame()->object().primary->key, QStringLiteral("security-setup"));
        } else {
            // Declining leaves the typed password in place, so the user can go on without entering
            // it again.
            QCOMPARE(edit(*o, "security-password")->text(), QStringLiteral("pw"));
        }
    }

    void confirmsEmail() {
        const auto o = open(false, false);
        _f.server().answerJson("POST", "/auth/email/verify/send", Json::object());
        QVERIFY(test::settle(o->sendEmailCode()).ok());
        QCOMPARE(o->note().value_or(QString()), seU8("Код отправлен на почту"));
        _f.server().answerJson("POST", "/auth/email/verify", Json{{"user", securityUserJson(false, true)}});
        // The blanks around the code are dropped before sending, so 4242 goes out; passwords are
        // not trimmed this way.
        edit(*o, "security-email-code")->setText(QStringLiteral(" 4242 "));
        QVERIFY(test::settle(o->confirmEmail()).ok());
        QCOMPARE(sentBody("/auth/email/verify"), QString::fromUtf8(dumpJson(Json({{"code", "4242"}}))));
        QVERIFY(holder<AuthController>().state().user->emailVerified);
        auto* row = test::shownChild<ObjRow>(o.get(), QStringLiteral("security-email"));
        QVERIFY(test::showsText(row, seU8("Почта подтверждена")));
        // Once the address is confirmed its code field is no longer shown.
        QVERIFY(!edit(*o, "security-email-code"));
    }

    // While one action runs a second is ignored.
    void oneAtATime() {
        const auto o = open(false);
        // The answer is held back by 150 ms so that the first action is still running when the
        // second is tried.
        _f.server().answer("POST", "/auth/totp/setup",
                           test::Reply::json(Json{{"secret", "K"}, {"uri", "otpauth://totp/x?secret=K"}}).after(150));
        edit(*o, "security-password")->setText(QStringLiteral("pw"));
        auto first = test::start(o->beginSetup(false));
        QVERIFY(o->busy());
        QVERIFY(!o->frame()->object().primary->enabled());
        // The second call ends at once without an error and without a request. The count is
        // compared only after the first has finished, so a late second request from it would be
        // seen.
        QVERIFY(test::settle(o->beginSetup(false)).ok());
        QTRY_VERIFY(first->done);
        QTRY_COMPARE(_f.server().count("POST", "/auth/totp/setup"), 1);
    }
};

QUANDREL_TEST(TstSecurityObject);
#include "tst_security_object.moc"
