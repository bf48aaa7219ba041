#include <QtTest>

#include "entry_test_support.h"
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
    std::unique_ptr<EntryWorld> _w;

    SettingsScreen* open(bool showServer) {
        return _w->show(new SettingsScreen(_w->context(), false, showServer), "SettingsScreen");
    }
    static bool serverShown(SettingsScreen* s) { return field(s, "settings-server-url")->isVisibleTo(s); }
    static void clickSegment(SegmentedChoice* c, int i) {
        QTest::mouseClick(c, Qt::LeftButton, {}, c->segmentRect(i).center());
    }

private Q_SLOTS:
    void initTestCase() { test::FakeServer::trustTestRoot(); }
    void init() { _w = std::make_unique<EntryWorld>(); }
    void cleanup() { _w.reset(); }

    void signedOutFormHidesTheServer() {
        SettingsScreen* s = open(false);
        QVERIFY(!serverShown(s));
        QVERIFY(s->findChild<SegmentedChoice*>("settings-theme")->isVisibleTo(s));
        QVERIFY(s->findChild<SegmentedChoice*>("settings-language")->isVisibleTo(s));
        QVERIFY(s->findChild<SwitchRow*>("settings-haptics")->isVisibleTo(s));
        // An operator sees it without the flag.
        AuthState op;
        op.token = "tok";
        Json u = test::userJson("op");
        u["isOperator"] = true;
        op.user = AppUser::fromJson(u);
        _w->auth().setState(op);
        QVERIFY(serverShown(s));
    }

    void serverAddress_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("error");
        QTest::newRow("not an address") << "api example" << "Адрес непонятен. Нужен полный адрес вида https://api.example.com";
        QTest::newRow("no scheme") << "api.example.test" << "Адрес непонятен. Нужен полный адрес вида https://api.example.com";
        QTest::newRow("plain http elsewhere")
            << "http://api.example.test" << "Только https. По http пароль и токен уходят по сети открытым текстом.";
        QTest::newRow("ftp") << "ftp://api.example.test" << "Только https. По http пароль и токен уходят по сети открытым текстом.";
        QTest::newRow("https with blanks") << "  https://api.example.test:8443 " << "";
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
            QTRY_COMPARE(_w->fixture->scope->get<ServerUrlHolder>().get(), typed.trimmed());
            QCOMPARE(holder<Preferences>().string("server_url").value_or(""), typed.trimmed());
            QCOMPARE(Notices::currentText(), QString("Адрес сервера сохранён"));
            QCOMPARE(test::fieldError(s, "settings-server-url"), QString());
        } else {
            QTRY_COMPARE(test::fieldError(s, "settings-server-url"), error);
            QCOMPARE(field(s, "settings-server-url")->text(), typed);  // kept as typed
            QCOMPARE(_w->fixture->scope->get<ServerUrlHolder>().get(), _w->server->baseUrl());
        }
    }

    void themeLanguageAndHaptics() {
        SettingsScreen* s = open(false);
        auto* theme = s->findChild<SegmentedChoice*>("settings-theme");
        auto* language = s->findChild<SegmentedChoice*>("settings-language");
        auto* haptics = s->findChild<SwitchRow*>("settings-haptics");
        QCOMPARE(theme->chosen(), 0);  // dark
        clickSegment(theme, 1);
        QTRY_COMPARE(_w->fixture->scope->get<ThemeModeHolder>().get(), ThemeMode::light);
        QCOMPARE(holder<Preferences>().string("theme_mode").value_or(""), QString("light"));
        clickSegment(theme, 2);
        QTRY_COMPARE(_w->fixture->scope->get<ThemeModeHolder>().get(), ThemeMode::system);

        QCOMPARE(language->chosen(), 0);
        clickSegment(language, 1);
        QTRY_COMPARE(_w->fixture->scope->get<LocaleHolder>().get(), QString("en"));
        _w->fixture->scope->get<LocaleHolder>().set("ru");
        QCOMPARE(language->chosen(), 0);  // follows the session

        QVERIFY(haptics->isOn());
        QTest::mouseClick(haptics, Qt::LeftButton);
        QTRY_COMPARE(_w->fixture->scope->get<HapticsHolder>().get(), false);
        QVERIFY(!haptics->isOn());
    }

    // Signed in, «Вид приложения» holds the classic view switch, then economy, chat-only and
    // outdoor mode; each switch acts on its own state. Signed out the block is not there.
    void appLookBlock() {
        ShellPerf::resetForTests();
        SettingsScreen* out = open(false);
        QVERIFY(!out->findChild<SwitchRow*>("settings-classic"));
        QVERIFY(!out->findChild<SwitchRow*>("economy-mode"));

        auto* s = _w->show(new SettingsScreen(_w->context(), true, false), "SettingsScreen");
        const QStringList names{"settings-classic", "economy-mode", "chat-only-switch", "outdoor-mode"};
        QList<QWidget*> rows;
        for (const QString& name : names) {
            QWidget* row = s->findChild<QWidget*>(name);
            QVERIFY2(row, qPrintable(name));
            rows.append(row);
        }
        // Under the desk look chat-only mode has no switch, and its box takes no room.
        QCOMPARE(rows[2]->height(), 0);
        const auto top = [s](QWidget* w) { return w->mapTo(s, QPoint(0, 0)).y(); };
        QVERIFY(top(rows[0]) < top(rows[1]));
        QVERIFY(top(rows[1]) < top(rows[3]));
        for (int i : {0, 1, 3}) QVERIFY2(rows[i]->isVisibleTo(s), qPrintable(names[i]));

        auto& classic = _w->fixture->scope->get<ClassicShellNotifier>();
        QVERIFY(!classic.get());
        QTest::mouseClick(rows[0], Qt::LeftButton);
        QTRY_VERIFY(classic.get());
        QCOMPARE(holder<Preferences>().boolValue("ui.classicShell", false), true);
        QTRY_VERIFY(static_cast<SwitchRow*>(rows[0])->isOn());

        QVERIFY(!ShellPerf::economy());
        QTest::mouseClick(rows[1], Qt::LeftButton);
        QTRY_VERIFY(ShellPerf::economy());

        auto& outdoor = _w->fixture->scope->get<OutdoorMode>();
        const bool was = outdoor.isOn();
        QTest::mouseClick(rows[3], Qt::LeftButton);
        QTRY_COMPARE(outdoor.isOn(), !was);
        outdoor.set(was);
        ShellPerf::resetForTests();
    }

    void segmentDetailsFollowTheWindowWidth() {
        SettingsScreen* s = open(false);
        auto* theme = s->findChild<SegmentedChoice*>("settings-theme");
        QVERIFY(theme->showsIcons() && theme->showsCheck());
        _w->navigator->resize(420, 700);
        QVERIFY(!theme->showsIcons() && theme->showsCheck());
        _w->navigator->resize(340, 700);
        QVERIFY(!theme->showsIcons() && !theme->showsCheck());
    }
};

QUANDREL_TEST(TstSettingsScreen);
#include "tst_settings_screen.moc"
