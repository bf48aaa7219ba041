// The classic home's ways out: the section tiles each open above the home, and the settings
// hold the switch back to the desktop, so the classic look never strands.
#include <QtTest>

#include "auth_gate.h"
#include "demo_answers.h"
#include "screens/entry_test_support.h"
#include "l10n/app_localizations.h"
#include "platform/preferences.h"
#include "screens/common/settings_screen.h"
#include "screens/home/home_screen.h"
#include "screens/home/home_shell.h"
#include "shell/core/page_registry.h"
#include "shell/desktop/frame/desktop_shell.h"
#include "test_registry.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/switch_row.h"

using namespace quandrel;
using test::EntryWorld;

// The blocks wait for the home's reads; on a loaded machine a loopback connect was seen to wait
// out the client's 12 s connect time-out before its second try.
constexpr int kHomeShownMs = 30'000;

class TstClassicLeastHome final : public QObject {
    Q_OBJECT
    std::unique_ptr<EntryWorld> _w;

    [[nodiscard]] HomeShell* shell() const { return _w->navigator->findChild<HomeShell*>(); }
    [[nodiscard]] HomeScreen* home() const { return shell() ? qobject_cast<HomeScreen*>(shell()->content()) : nullptr; }

    // Signs a user in with the classic look chosen; the home shows the classic home.
    void signInClassic(bool isOperator = false) {
        holder<Preferences>().setBool("ui.classicShell", true);
        holder<Preferences>().setBool("onboarding_seen", true);
        // The home's reads answered at once: its blocks wait for them.
        for (const char* path : {"/accounts", "/accounts/overview", "/items/board", "/accounts/health"})
            _w->server->answerJson("GET", path, test::demoAnswers().at(std::string("GET ") + path));
        auto* gate = new AuthGate(_w->context());
        _w->show(gate, "AuthGate");
        QTRY_COMPARE(gate->screen(), AuthGate::Screen::login);
        Json u = test::userJson("u1");
        u["displayName"] = "Ваня";
        u["isOperator"] = isOperator;
        AuthState s;
        s.token = "tok-u1";
        s.user = AppUser::fromJson(u);
        _w->auth().setState(s);
        QTRY_VERIFY(home() != nullptr);
        QVERIFY(!home()->embedded());
    }
    // The shown one: rows made again for a new language replace the old ones.
    template <class W>
    [[nodiscard]] W* shown(const QString& name = {}) const {
        for (W* w : home()->findChildren<W*>(name))
            if (w->isVisibleTo(home())) return w;
        return nullptr;
    }
    [[nodiscard]] QStringList rowIds() const {
        QStringList ids;
        for (auto* tile : home()->findChildren<KitPanel*>()) {
            const QString id = tile->property("sectionId").toString();
            if (tile->objectName().startsWith("home-tile-") && !id.isEmpty() && tile->isVisibleTo(home())) ids << id;
        }
        return ids;
    }

private Q_SLOTS:
    void initTestCase() { test::FakeServer::trustTestRoot(); }
    void init() {
        _w = std::make_unique<EntryWorld>();
        // The set-up wizard has its own tests; here it stays shut.
        auto& step = _w->fixture->scope->get<HomeShell::SetupWizardStep>();
        step.accountsEmptyAfterLoad = {};
        step.makeWizard = {};
    }
    void cleanup() {
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        _w.reset();
    }

    // Every tile but the VPN one opens its section's page above the home, whose back arrow or
    // Escape leads back.
    void everySectionOpensAboveTheHomeAndComesBack() {
        signInClassic();
        QTRY_VERIFY_WITH_TIMEOUT(!rowIds().isEmpty(), kHomeShownMs);
        const QStringList ids = rowIds();
        QVERIFY(!ids.contains("overview"));
        for (const char* id : {"accounts", "balances", "withdraw", "buying", "steam", "analytics", "messages", "guide", "fee"})
            QVERIFY2(ids.contains(id), id);
        QVERIFY(!ids.contains("admin"));
        for (const QString& id : ids) {
            auto* row = home()->findChild<KitPanel*>("home-tile-" + id);
            QVERIFY2(row && row->isVisibleTo(home()), qPrintable(id));
            QTRY_VERIFY2(row->isVisible(), qPrintable(id));
            QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
            QTRY_VERIFY2(_w->navigator->routes().size() == 2, qPrintable(id));
            QWidget* page = _w->top();
            QVERIFY2(page && page != home(), qPrintable(id));
            QTRY_VERIFY2(page->isVisible(), qPrintable(id));
            // Half of the pages are left by their back arrow, half by Escape.
            auto* bar = page->findChild<AppBar*>();
            if (bar && bar->isVisible() && ids.indexOf(id) % 2 == 0) {
                QMetaObject::invokeMethod(bar->backButton(), &QAbstractButton::click);
            } else {
                QTest::keyClick(_w->navigator.get(), Qt::Key_Escape);
            }
            QTRY_VERIFY2(_w->navigator->routes().size() == 1, qPrintable(id));
            QTRY_VERIFY2(home() && home()->isVisible(), qPrintable(id));
        }
    }

    void anOperatorListsUsersInPlaceOfTheFee() {
        signInClassic(true);
        QTRY_VERIFY_WITH_TIMEOUT(!rowIds().isEmpty(), kHomeShownMs);
        const QStringList ids = rowIds();
        QVERIFY(ids.contains("admin"));
        QVERIFY(!ids.contains("fee"));
    }

    // The title bar's settings hold the switch back: turned off, the desktop takes the home's
    // place and the settings page goes.
    void settingsLeadBackToTheDesktop() {
        signInClassic();
        auto* gear = home()->findChild<IconButton*>("home-settings");
        QVERIFY(gear && gear->isVisibleTo(home()));
        QCOMPARE(gear->toolTip(), QString("Настройки"));
        QMetaObject::invokeMethod(gear, &QAbstractButton::click);
        QTRY_COMPARE(_w->topName(), QString("SettingsScreen"));
        auto* classic = _w->top()->findChild<SwitchRow*>("settings-classic");
        QVERIFY(classic);
        QTRY_VERIFY(classic->isOn());
        QTest::mouseClick(classic, Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<DesktopShell*>(shell()->content()) != nullptr);
        QTRY_COMPARE(_w->navigator->routes().size(), std::size_t(1));
        QCOMPARE(holder<Preferences>().boolValue("ui.classicShell", true), false);
    }

    void headingRowsAndTooltipFollowTheLanguage() {
        signInClassic();
        const auto heading = [this] { return shown<KitSectionHeader>()->accessibleName(); };
        const auto balances = [this] { return shown<KitPanel>("home-tile-balances")->accessibleName(); };
        QTRY_VERIFY_WITH_TIMEOUT(shown<KitPanel>("home-tile-balances"), kHomeShownMs);
        QCOMPARE(heading(), QString("Разделы"));
        QCOMPARE(balances(), QString("Балансы и вывод"));
        AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
        // As the root view tells every widget.
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(home(), &change);
        for (QWidget* w : home()->findChildren<QWidget*>()) QCoreApplication::sendEvent(w, &change);
        QCOMPARE(heading(), QString("Sections"));
        QCOMPARE(balances(), QString("Balances and payouts"));
        QCOMPARE(home()->findChild<IconButton*>("home-settings")->toolTip(), QString("Settings"));
    }

    // The desktop's overview window holds the embedded form: no title bar, no sections.
    void theOverviewWindowHasNeitherBarNorSections() {
        std::unique_ptr<QWidget> page(buildSectionPage("overview", _w->context()));
        auto* embedded = qobject_cast<HomeScreen*>(page.get());
        QVERIFY(embedded);
        QVERIFY(embedded->embedded());
        QVERIFY(!embedded->findChild<QWidget*>("home-title-bar"));
        QVERIFY(!embedded->findChild<QWidget*>("home-sections"));
    }
};

QUANDREL_TEST(TstClassicLeastHome);
#include "tst_classic_least_home.moc"
