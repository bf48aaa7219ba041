// The VPN cabinet: the token fetched once the screen draws, written percent-encoded into the
// address's fragment, and the cabinet opened without it when none comes; always the shared profile;
// in the demo the cabinet's offline view, with no engine started.
#include <QtTest>
#include <QLabel>

#include "fake_web_views.h"
#include "platform/system_browser.h"
#include "screens/common/venue_browser_screen.h"
#include "screens/common/vpn_cabinet_screen.h"
#include "screens/server_scope_fixture.h"
#include "services/demo_mode.h"
#include "state/venue_profiles.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

// Qt Test runs init() and cleanup() around every data row, so each row gets its own server scope
// and its own fake browser engine, and the engine's recorded profiles and prepares belong to that
// row alone.
class TstVpnCabinet final : public QObject, ServerScope {
    Q_OBJECT

    std::unique_ptr<FakeBrowserScope> _browser;

private Q_SLOTS:
    void initTestCase() { prepareServerOnce(); }
    void init() {
        openServerScope();
        _browser = std::make_unique<FakeBrowserScope>();
    }
    void cleanup() {
        // A failing QVERIFY or QCOMPARE returns from the test at once, so demo mode is switched
        // off here, where it also runs after a failure, and cannot leak into the next test.
        DemoMode::setOn(false);
        _browser.reset();
        closeServerScope();
    }

    void cabinetOpensWithWhatTheTokenGives_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("fragment");
        // In the fragment + becomes %2B, / becomes %2F and = becomes %3D, so a+b/c= is expected as
        // a%2Bb%2Fc%3D.
        QTest::newRow("a token with signs") << 200 << "a+b/c=" << "go=devices&sso=a%2Bb%2Fc%3D";
        QTest::newRow("an empty token") << 200 << "" << "go=devices";
        // The body still carries the token x, so this row shows that the status decides: on 500 no
        // sso part is added.
        QTest::newRow("a failed request") << 500 << "x" << "go=devices";
    }
    void cabinetOpensWithWhatTheTokenGives() {
        QFETCH(int, status);
        QFETCH(QString, token);
        QFETCH(QString, fragment);
        _server->answerJson("POST", "/auth/vpn-token",
                            Json{{"token", token.toStdString()}, {"expiresAt", "2026-12-28T12:00:00Z"}}, status);
        signInForProfiles(QStringLiteral("u1"));
        // Remembers a choice other than the shared profile, so the profile check below would fail
        // if the screen followed it.
        VenueProfiles::remember(QStringLiteral("acc2"));
        VpnCabinetScreen screen(_f->context());
        QVERIFY(!screen.browser());
        QSignalSpy built(&screen, &VpnCabinetScreen::built);
        screen.resize(900, 700);
        screen.show();
        // wait() counts only emissions that arrive while it runs, so the browser must be built
        // from the event loop after show() has returned.
        QVERIFY(built.wait());
        QTRY_COMPARE(_server->count("POST", "/auth/vpn-token"), 1);
        VenueBrowserScreen* browser = screen.browser();
        QVERIFY(browser);
        // FullyEncoded keeps the percent escapes in the compared text.
        QCOMPARE(browser->page().address.fragment(QUrl::FullyEncoded), fragment);
        QCOMPARE(browser->page().address.host(), QStringLiteral("cabinet.zodorov.app"));
        QCOMPARE(browser->page().title, QStringLiteral("Zodorov"));
        // The engine's profile list is read only once the page is ready; comparing the whole list
        // also proves that exactly one profile was used.
        QTRY_VERIFY(browser->ready());
        // The person's shared profile, whatever was chosen.
        QCOMPARE(_browser->engine->profiles, QStringList{VenueProfiles::folderFor(std::nullopt)});
        QVERIFY(_browser->engine->profiles.value(0).endsWith(QLatin1String("_shared")));
        // The token may travel in the page address but must not show in the visible address line.
        QVERIFY(!browser->addressLine().contains(QStringLiteral("sso")));
        screen.hide();
        screen.show();
        QTRY_COMPARE(_server->count("POST", "/auth/vpn-token"), 1);  // fetched once per opening
    }

    void demoShowsTheCabinetOffline() {
        DemoMode::setOn(true);
        VpnCabinetScreen screen(_f->context());
        QSignalSpy built(&screen, &VpnCabinetScreen::built);
        screen.resize(420, 700);
        screen.show();
        QVERIFY(built.wait());
        VenueBrowserScreen* browser = screen.browser();
        QVERIFY(browser && browser->offline());
        QCoreApplication::processEvents();  // the start that a page outside the demo takes
        auto* address = browser->findChild<QLabel*>(QStringLiteral("venue-offline-address"));
        QVERIFY(address && address->isVisible());
        QCOMPARE(QUrl(address->text()).host(), QStringLiteral("cabinet.zodorov.app"));
        // Checked after the event pass, so a queued engine start would already have been counted.
        QCOMPARE(_browser->engine->prepares, 0);
        QVERIFY(_browser->engine->profiles.isEmpty());
    }
};

// The class is declared with Q_OBJECT in a .cpp, so the .moc include below must stay.
QUANDREL_TEST(TstVpnCabinet);
#include "tst_vpn_cabinet.moc"
