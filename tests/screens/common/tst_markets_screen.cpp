// The venue sites screen: the profile chips (the shared one, then own accounts), the remembered
// profile read at the start and stored only when a site opens, and the site opened under it.
#include <QtTest>

#include "async_test.h"
#include "fake_web_views.h"
#include "platform/launcher.h"
#include "platform/navigator.h"
#include "platform/system_browser.h"
#include "screens/common/markets_screen.h"
#include "screens/server_scope_fixture.h"
#include "services/last_figures.h"
#include "state/accounts_controller.h"
#include "state/auth_controller.h"
#include "state/venue_profiles.h"
#include "test_registry.h"
#include "widgets/kit/kit_buttons.h"

using namespace quandrel;
using namespace quandrel::test;

class TstMarketsScreen final : public QObject, ServerScope {
    Q_OBJECT

    std::unique_ptr<FakeBrowserScope> _browser;

    void signIn() { signInForProfiles(QStringLiteral("u1")); }
    void answerAccounts() {
        _server->answerJson("GET", "/accounts",
                            Json{{"accounts", Json::array({venueTestAccount("acc-1", "Основной"),
                                                           venueTestAccount("acc2", QString(300, QChar(u'д')).toStdString()),
                                                           venueTestAccount("acc-3", "Чужой", "viewer")})}});
    }
    static QStringList chipProfiles(const MarketsScreen& s) {
        QStringList out;
        for (QPushButton* c : s.chips()) out << c->property("quandrel.profile").toString() + (c->isChecked() ? "*" : "");
        return out;
    }

private Q_SLOTS:
    void initTestCase() { prepareServerOnce(); }
    void init() {
        openServerScope();
        _browser = std::make_unique<FakeBrowserScope>();
        SystemBrowser::setOpener([](const QUrl&) { return true; });
    }
    void cleanup() {
        SystemBrowser::setOpener({});
        _browser.reset();
        closeServerScope();
    }

    void chipsFollowTheAccountsAndTheRememberedProfile() {
        signIn();
        answerAccounts();
        VenueProfiles::remember(QStringLiteral("acc-1"));
        MarketsScreen screen(_f->context());
        QCOMPARE(chipProfiles(screen), QStringList{"*"});  // nothing listed yet: the shared one shows
        QSignalSpy started(&screen, &MarketsScreen::started);
        QVERIFY(started.wait());
        QTRY_COMPARE(_server->count("GET", "/accounts"), 1);
        QCOMPARE(screen.chosen().value_or(""), QStringLiteral("acc-1"));
        // Viewers' accounts get no chip; a long label is cut on one line.
        QCOMPARE(chipProfiles(screen), (QStringList{"", "acc-1*", "acc2"}));
        QVERIFY(screen.chips().last()->text().endsWith(QChar(0x2026)));
        QCOMPARE(screen.sitePanels().size(), 7);
        QCOMPARE(screen.sitePanels().first()->property("quandrel.site").toString(), QStringLiteral("market.csgo.com"));
        QCOMPARE(screen.sitePanels().last()->property("quandrel.site").toString(), QStringLiteral("Steam"));
    }

    // A choice is stored only when a site opens; the site opens under the profile as held.
    void aSiteOpensUnderTheChosenProfile() {
        signIn();
        answerAccounts();
        Navigator navigator;
        auto* screen = new MarketsScreen(_f->context(&navigator));
        navigator.push(screen, QStringLiteral("MarketsScreen"));
        QSignalSpy started(screen, &MarketsScreen::started);
        QVERIFY(started.wait());
        screen->choose(QStringLiteral("acc2"));
        QVERIFY(!VenueProfiles::lastUsed());
        screen->chips().first()->click();  // «Общий»
        QVERIFY(!screen->chosen());
        screen->choose(QStringLiteral("acc2"));
        launch(screen->open(venueSites().at(1)));
        QTRY_COMPARE(navigator.routes().size(), size_t(2));
        auto* browser = qobject_cast<VenueBrowserScreen*>(navigator.top()->page);
        QVERIFY(browser);
        QCOMPARE(VenueProfiles::lastUsed().value_or(""), QStringLiteral("acc2"));
        QTRY_VERIFY(browser->ready());
        // The signed-in person's own profile of that account.
        QCOMPARE(_browser->engine->profiles, QStringList{VenueProfiles::folderFor(QStringLiteral("acc2"))});
        QVERIFY(_browser->engine->profiles.value(0).startsWith(QLatin1Char('p')));
        QVERIFY(_browser->engine->profiles.value(0).endsWith(QLatin1String("_acc_acc2")));
        QCOMPARE(browser->page().title, QStringLiteral("lis-skins"));
        QCOMPARE(_browser->engine->newest()->loads.value(0).path(), QStringLiteral("/ru/market/csgo/"));
        navigator.pop();
        QCOMPARE(screen->chosen().value_or(""), QStringLiteral("acc2"));  // the same choice on return
    }
};

QUANDREL_TEST(TstMarketsScreen);
#include "tst_markets_screen.moc"
