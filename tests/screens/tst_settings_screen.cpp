/*
 * Drives the settings screen with clicks and typed text, then checks the session's holders, the
 * stored preferences, the notices, the navigator and the requests a fake server recorded. A fresh
 * test world is built before a test or data row and dropped after it. Signed-out cases build the
 * screen with open(), while most signed-in ones call signIn() and then openSettings(). A canned
 * server answer has to be registered before the click that sends its request. Process-wide state,
 * such as the notices and ShellPerf, is put back by hand because it does not live in the world.
 */
#include <QtTest>

#include "entry_test_support.h"
#include "settings/settings_test_world.h"
#include "screens/settings/settings_pieces.h"
#include "widgets/kit/kit_buttons.h"
#include "platform/frame_governor.h"
#include "platform/notices.h"
#include "platform/preferences.h"
#include "platform/state_scope.h"
#include "screens/common/settings_screen.h"
#include "state/auth_controller.h"
#include "theme/outdoor_mode.h"
#include "test_registry.h"

using namespace quandrel;
using test::button;
using test::EntryWorld;
using test::field;

class TstSettingsScreen final : public QObject {
    Q_OBJECT
    std::unique_ptr<test::SettingsWorld> _w;

    // The false passed to the constructor makes this the signed-out form; showServer is the flag
    // that brings up the server address without an operator being signed in.
    SettingsScreen* open(bool showServer) {
        return _w->show(new SettingsScreen(_w->context(), false, showServer), "SettingsScreen");
    }
    // isVisibleTo(s) asks whether the field would show if the screen did, so the answer does not
    // depend on the window itself being on screen.
    static bool serverShown(SettingsScreen* s) { return field(s, "settings-server-url")->isVisibleTo(s); }
    // The segments are reached by rectangle in the control's own coordinates, so the click goes to
    // the whole control at the middle of segment i, counted from 0.
    static void clickSegment(SegmentedChoice* c, int i) {
        QTest::mouseClick(c, Qt::LeftButton, {}, c->segmentRect(i).center());
    }

private Q_SLOTS:
    void initTestCase() { test::FakeServer::trustTestRoot(); }
    // QtTest runs init() and cleanup() around each data row too, so the rows of serverAddress or
    // dataWays do not see one another's saved values.
    void init() { _w = std::make_unique<test::SettingsWorld>(); }
    void cleanup() {
        // Notices are read through static calls, so a text left standing could be taken for the
        // next test's own. It is hidden before the world goes.
        Notices::hide();
        _w.reset();
    }

    void signedOutFormHidesTheServer() {
        SettingsScreen* s = open(false);
        QVERIFY(!serverShown(s));
        QVERIFY(s->findChild<SegmentedChoice*>("settings-theme")->isVisibleTo(s));
        QVERIFY(s->findChild<SegmentedChoice*>("settings-language")->isVisibleTo(s));
        QVERIFY(s->findChild<SwitchRow*>("settings-haptics")->isVisibleTo(s));
        // An operator sees it without the flag.
        AuthState op;
        // The operator's state is built by hand and set on the controller while the screen is
        // already open. The check follows at once, with no waiting, so the field has to appear as
        // a direct reaction to the state change.
        op.token = "tok";
        Json u = test::userJson("op");
        u["isOperator"] = true;
        op.user = AppUser::fromJson(u);
        _w->auth().setState(op);
        QVERIFY(serverShown(s));
    }

    // An empty error marks an address that must be accepted; any other text is the exact refusal
    // expected under the field. The same column picks the branch in the test body.
    void serverAddress_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("error");
        QTest::newRow("not an address") << "api example" << "Адрес непонятен. Нужен полный адрес вида https://api.example.com";
        // A bare host gets the "not understood" text, not the https one: the address must first
        // read as a full one before its scheme is judged.
        QTest::newRow("no scheme") << "api.example.test" << "Адрес непонятен. Нужен полный адрес вида https://api.example.com";
        QTest::newRow("plain http elsewhere")
            << "http://api.example.test" << "Только https. По http пароль и токен уходят по сети открытым текстом.";
        QTest::newRow("ftp") << "ftp://api.example.test" << "Только https. По http пароль и токен уходят по сети открытым текстом.";
        QTest::newRow("https with blanks") << "  https://api.example.test:8443 " << "";
        // Plain http is accepted for the local machine, by name here and as a bracketed IPv6
        // address in the next row, while the same scheme on another host is refused above.
        QTest::newRow("http localhost") << "http://localhost:8080" << "";
        QTest::newRow("http ::1") << "http://[::1]:8080" << "";
    }
    void serverAddress() {
        QFETCH(QString, typed);
        QFETCH(QString, error);
        SettingsScreen* s = open(true);
        QCOMPARE(field(s, "settings-server-url")->text(), _w->server->baseUrl());  // filled once
        test::type(s, "settings-server-url", typed);
        test::click(button(s, "settings-server-save"));
        if (error.isEmpty()) {
            // Saving is waited for on the holder; the preference, the notice and the empty field
            // error are then read without waiting, so they must be in place by the time the new
            // address is seen.
            QTRY_COMPARE(_w->fixture->scope->get<ServerUrlHolder>().get(), typed.trimmed());
            QCOMPARE(holder<Preferences>().string("server_url").value_or(""), typed.trimmed());
            QCOMPARE(Notices::currentText(), QString("Адрес сервера сохранён"));
            QCOMPARE(test::fieldError(s, "settings-server-url"), QString());
        } else {
            QTRY_COMPARE(test::fieldError(s, "settings-server-url"), error);
            QCOMPARE(field(s, "settings-server-url")->text(), typed);  // kept as typed
            // A refused address must not reach the session: the holder still has the fake server's
            // own address.
            QCOMPARE(_w->fixture->scope->get<ServerUrlHolder>().get(), _w->server->baseUrl());
        }
    }

    void themeLanguageAndHaptics() {
        SettingsScreen* s = open(false);
        auto* theme = s->findChild<SegmentedChoice*>("settings-theme");
        auto* language = s->findChild<SegmentedChoice*>("settings-language");
        auto* haptics = s->findChild<SwitchRow*>("settings-haptics");
        QCOMPARE(theme->chosen(), 0);  // dark
        // Segments map by position: 0 is dark, 1 is light, 2 is system. Reordering them on the
        // screen breaks these clicks without any compile error.
        clickSegment(theme, 1);
        QTRY_COMPARE(_w->fixture->scope->get<ThemeModeHolder>().get(), ThemeMode::light);
        QCOMPARE(holder<Preferences>().string("theme_mode").value_or(""), QString("light"));
        clickSegment(theme, 2);
        QTRY_COMPARE(_w->fixture->scope->get<ThemeModeHolder>().get(), ThemeMode::system);

        QCOMPARE(language->chosen(), 0);
        clickSegment(language, 1);
        QTRY_COMPARE(_w->fixture->scope->get<LocaleHolder>().get(), QString("en"));
        // The holder is changed behind the control's back, and the control must move to segment 0
        // by itself, because no click follows and the next line does not wait.
        _w->fixture->scope->get<LocaleHolder>().set("ru");
        QCOMPARE(language->chosen(), 0);  // follows the session

        QVERIFY(haptics->isOn());
        QTest::mouseClick(haptics, Qt::LeftButton);
        // Haptics starts switched on, so one click must turn the holder to false; the row's own
        // look is checked after that.
        QTRY_COMPARE(_w->fixture->scope->get<HapticsHolder>().get(), false);
        QVERIFY(!haptics->isOn());
    }

    // Signed in, «Вид приложения» holds the classic view switch, then economy, chat-only and
    // outdoor mode; each switch acts on its own state. Signed out the block is not there.
    void appLookBlock() {
        // Economy mode is held in static state. It is reset here so the later check that it starts
        // off holds whatever ran before, and again at the end for the tests that follow.
        ShellPerf::resetForTests();
        SettingsScreen* out = open(false);
        QVERIFY(!out->findChild<SwitchRow*>("settings-classic"));
        QVERIFY(!out->findChild<SwitchRow*>("economy-mode"));

        auto* s = _w->show(new SettingsScreen(_w->context(), true, false), "SettingsScreen");
        // The indices used below follow this list: 0 classic, 1 economy, 2 chat-only, 3 outdoor.
        const QStringList names{"settings-classic", "economy-mode", "chat-only-switch", "outdoor-mode"};
        QList<QWidget*> rows;
        for (const QString& name : names) {
            QWidget* row = s->findChild<QWidget*>(name);
            QVERIFY2(row, qPrintable(name));
            rows.append(row);
        }
        // Under the desk look chat-only mode has no switch, and its box takes no room.
        QCOMPARE(rows[2]->height(), 0);
        // Positions are mapped into the screen's coordinates, so rows compare correctly even when
        // they sit in different parents.
        const auto top = [s](QWidget* w) { return w->mapTo(s, QPoint(0, 0)).y(); };
        QVERIFY(top(rows[0]) < top(rows[1]));
        QVERIFY(top(rows[1]) < top(rows[3]));
        // Index 2 is left out because the chat-only row is the one expected to take no height
        // here.
        for (int i : {0, 1, 3}) QVERIFY2(rows[i]->isVisibleTo(s), qPrintable(names[i]));

        auto& classic = _w->fixture->scope->get<ClassicShellNotifier>();
        QVERIFY(!classic.get());
        QTest::mouseClick(rows[0], Qt::LeftButton);
        // The click is followed from the notifier to the stored preference and back to the switch,
        // which may catch up later than the notifier and is therefore waited for.
        QTRY_VERIFY(classic.get());
        QCOMPARE(holder<Preferences>().boolValue("ui.classicShell", false), true);
        QTRY_VERIFY(static_cast<SwitchRow*>(rows[0])->isOn());

        QVERIFY(!ShellPerf::economy());
        QTest::mouseClick(rows[1], Qt::LeftButton);
        QTRY_VERIFY(ShellPerf::economy());

        auto& outdoor = _w->fixture->scope->get<OutdoorMode>();
        // The starting value of outdoor mode is not assumed: the test checks that the click flips
        // it, then writes the old value back.
        const bool was = outdoor.isOn();
        QTest::mouseClick(rows[3], Qt::LeftButton);
        QTRY_COMPARE(outdoor.isOn(), !was);
        outdoor.set(was);
        ShellPerf::resetForTests();
    }

    // Signed out the page asks the server nothing.
    void signedOutAsksNothing() {
        open(true);
        // Requests started on opening are given a turn of the event loop first. The comparison
        // below passes on its first look if the count is 0, so without this line it would look
        // before queued work had run.
        QCoreApplication::processEvents();
        QTRY_COMPARE(_w->server->requests().size(), qsizetype(0));
    }

    // Signed in, the blocks stand in their order; the protection tile says how sign-in is
    // guarded and opens its page.
    void signedInBlocks_data() {
        QTest::addColumn<bool>("twoFactor");
        QTest::addColumn<QString>("subtitle");
        QTest::newRow("password only") << false << "Сейчас вход только по паролю";
        QTest::newRow("code from the app") << true << "Вход подтверждается кодом из приложения";
    }
    void signedInBlocks() {
        QFETCH(bool, twoFactor);
        QFETCH(QString, subtitle);
        // Signing in comes before opening, so the screen is built with the session and its
        // two-factor state already known.
        _w->signIn(true, twoFactor);
        SettingsScreen* s = _w->openSettings();
        const QStringList order{"settings-server-url", "settings-security", "settings-theme", "settings-language",
                                "settings-haptics", "settings-classic", "settings-telegram", "settings-lis-skins",
                                "settings-csfloat", "settings-collaborators", "settings-api-key", "settings-webhook",
                                "settings-data", "settings-backups", "settings-account"};
        // Starting from -1 lets the first block stand at y = 0. The comparison is strict, so two
        // blocks on the same line fail as well as two in the wrong order.
        int last = -1;
        for (const QString& name : order) {
            QWidget* w = s->findChild<QWidget*>(name);
            QVERIFY2(w && w->isVisibleTo(s), qPrintable(name));
            const int top = w->mapTo(s, QPoint(0, 0)).y();
            QVERIFY2(top > last, qPrintable(name));
            last = top;
        }
        auto* tile = s->findChild<SettingsLinkTile*>("settings-security");
        QCOMPARE(tile->subtitle(), subtitle);
        QTest::mouseClick(tile, Qt::LeftButton);
        QTRY_COMPARE(_w->topName(), QString("SecurityScreen"));
    }

    // The data block's ways open their pages by name; a page this build lacks stands as its
    // placeholder under the screen's class name.
    void dataWays_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("page");
        QTest::newRow("audit log") << "settings-audit-log" << "AuditLogScreen";
        QTest::newRow("blocked buyers") << "settings-blacklist" << "BlacklistedBuyersScreen";
        QTest::newRow("consolidation") << "settings-consolidation" << "ConsolidationSettingsScreen";
        QTest::newRow("risk limit") << "settings-risk-limit" << "RiskLimitSettingsScreen";
        QTest::newRow("support") << "settings-support" << "SupportScreen";
        QTest::newRow("collaborators") << "settings-collaborators" << "CollaboratorsScreen";
    }
    void dataWays() {
        // This local string hides the imported test::button helper inside the slot, which is why
        // the button is looked up with findChild below.
        QFETCH(QString, button);
        QFETCH(QString, page);
        _w->signIn(true);
        SettingsScreen* s = _w->openSettings();
        test::click(s->findChild<KitButton*>(button));
        // The route's name and the widget's object name are both checked, so a placeholder has to
        // carry the expected name in both places.
        QTRY_COMPARE(_w->topName(), page);
        QCOMPARE(_w->top()->objectName(), page);
    }

    // The password dialog: a wrong current password keeps it open with its own text and the
    // typed texts; a change with a warning shows it after the success text.
    void changePassword() {
        _w->signIn();
        // The answers are used up in order: the first save gets the 400 refusal, the second gets
        // the new token with a warning.
        _w->server->answerSequence(
            "POST", "/auth/change-password",
            {test::Reply::json(test::errorJson("invalid_current_password", "wrong"), 400),
             test::Reply::json(Json{{"token", "tok-2"},
                                    {"user", test::userJson("u1")},
                                    {"passwordWarning", "Пароль встречался в утечках"}})});
        SettingsScreen* s = _w->openSettings();
        test::click(s->findChild<KitButton*>("settings-change-password"));
        QTRY_VERIFY(_w->over("password-dialog"));
        QWidget* dialog = _w->over("password-dialog");
        // The trailing blank matters: "old " must reach the server unchanged and still be in the
        // field after the refusal, so passwords are not trimmed.
        test::type(dialog, "password-current", QStringLiteral("old "));
        test::type(dialog, "password-new", QStringLiteral(""));
        test::click(button(dialog, "password-save"));
        QTRY_COMPARE(dialog->findChild<QLabel*>("password-error")->text(), QString("Неверный текущий пароль"));
        QVERIFY(dialog->findChild<QLabel*>("password-error")->isVisibleTo(dialog));
        QCOMPARE(field(dialog, "password-current")->text(), QString("old "));
        // The body is read before the second save, because lastBody looks at the latest request
        // and the next click would replace it.
        const Json first = test::lastBody(*_w->server, "POST", "/auth/change-password");
        QCOMPARE(first["currentPassword"], Json("old "));
        QCOMPARE(first["newPassword"], Json(""));
        test::type(dialog, "password-new", QStringLiteral("n3w"));
        test::click(button(dialog, "password-save"));
        QTRY_VERIFY(!_w->over("password-dialog"));
        QTRY_COMPARE(Notices::currentText(),
                     QString("Пароль изменён. Все другие сеансы входа отключены. Пароль встречался в утечках"));
        // The session must go on with the token from the answer, since changing the password ends
        // the other sign-ins.
        QCOMPARE(_w->auth().state().token, QString("tok-2"));
    }

    // «Выйти на всех устройствах?»: «Отмена» sends nothing, «Выйти везде» closes the others.
    void logoutEverywhere() {
        _w->signIn();
        _w->server->answerJson("POST", "/auth/logout-all", Json{{"token", "tok-3"}, {"user", test::userJson("u1")}});
        SettingsScreen* s = _w->openSettings();
        test::click(s->findChild<KitButton*>("settings-logout-all"));
        QTRY_VERIFY(_w->over("logout-all-ask"));
        test::click(_w->over<KitButton>("logout-all-ask-cancel"));
        QTRY_VERIFY(!_w->over("logout-all-ask"));
        // The count is taken once the question has gone, so it shows that cancelling closed the
        // dialog without sending anything. The same button must then be able to ask again.
        QCOMPARE(_w->count("POST", "/auth/logout-all"), 0);
        test::click(s->findChild<KitButton*>("settings-logout-all"));
        QTRY_VERIFY(_w->over("logout-all-ask"));
        test::click(_w->over<KitButton>("logout-all-ask-confirm"));
        QTRY_COMPARE(Notices::currentText(),
                     QString("Готово: остальные входы закрыты. Смените пароль, если вход был не ваш."));
        QCOMPARE(_w->auth().state().token, QString("tok-3"));
    }

    // «Выйти» asks nothing, ends the session and goes back to the first page.
    void logout() {
        _w->signIn();
        // A plain page is put underneath first, so there is something to go back to: two routes
        // before the click, one after it.
        _w->show(new QWidget, QStringLiteral("First"));
        auto* s = new SettingsScreen(_w->context(), true, false);
        _w->navigator->push(s, QStringLiteral("SettingsScreen"));
        QCOMPARE(_w->navigator->routes().size(), std::size_t(2));
        test::click(s->findChild<KitButton*>("settings-logout"));
        QTRY_COMPARE(_w->navigator->routes().size(), std::size_t(1));
        QVERIFY(!_w->auth().state().user);
    }

    void segmentDetailsFollowTheWindowWidth() {
        SettingsScreen* s = open(false);
        auto* theme = s->findChild<SegmentedChoice*>("settings-theme");
        QVERIFY(theme->showsIcons() && theme->showsCheck());
        // Narrowing drops details in steps: at the opening width both icons and check mark show,
        // at 420 the icons go, at 340 the check mark goes too. The checks do not wait, so the
        // change has to happen within the resize.
        _w->navigator->resize(420, 700);
        QVERIFY(!theme->showsIcons() && theme->showsCheck());
        _w->navigator->resize(340, 700);
        QVERIFY(!theme->showsIcons() && !theme->showsCheck());
    }
};

QUANDREL_TEST(TstSettingsScreen);
#include "tst_settings_screen.moc"
