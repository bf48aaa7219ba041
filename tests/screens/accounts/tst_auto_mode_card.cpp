// The automatic mode card against the loopback server: key rows for the owner only, the manual
// panel only in manual mode, what a viewer may touch, a busy switch while its change runs, and
// the account the server returns replacing the held one.
#include <QtTest>

#include "accounts_test_support.h"
#include "screens/accounts/auto_mode_card.h"
#include "test_registry.h"
#include "widgets/gates/auto_mode_banner.h"
#include "widgets/kit/switch_row.h"

using namespace quandrel;
using namespace quandrel::test;
using namespace quandrel::test::acct;

// Each test holds one account, builds a card for it by id and then drives the card's own toggle
// tasks or reads its parts. Changes travel as a PUT, and the account in the answer goes into the
// shared AccountsHolder, from which the card shows its new state.
class TstAutoModeCard final : public QObject {
    Q_OBJECT
    std::unique_ptr<AccountsWorld> _w;

private Q_SLOTS:
    // The user is signed in as an operator here, yet the key rows still follow the account's role:
    // the viewer and editor rows of the table expect none.
    void init() {
        clientErrorsQuiet();
        _w = std::make_unique<AccountsWorld>();
        _w->signIn(true);
    }
    void cleanup() { _w.reset(); }

    // Key rows need the owner role, the manual panel needs automatic mode off, and the switches
    // need any role but viewer. An editor therefore has working switches without seeing the keys.
    void whatEachRoleAndModeShows_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("autoMode");
        QTest::addColumn<bool>("keys");
        QTest::addColumn<bool>("manual");
        QTest::addColumn<bool>("switchesEnabled");
        QTest::newRow("owner, automatic") << "owner" << true << true << false << true;
        QTest::newRow("owner, manual") << "owner" << false << true << true << true;
        QTest::newRow("viewer, manual") << "viewer" << false << false << true << false;
        QTest::newRow("editor, manual") << "editor" << false << false << true << true;
    }
    void whatEachRoleAndModeShows() {
        QFETCH(QString, role);
        QFETCH(bool, autoMode);
        QFETCH(bool, keys);
        QFETCH(bool, manual);
        QFETCH(bool, switchesEnabled);
        // The two switches are given opposite values, so a card that mixed them up would fail.
        _w->hold(Json::array({with(accountJson("acc-1", "Основной"),
                                   Json{{"role", role.toStdString()}, {"autoMode", autoMode}, {"autoTrackNewItems", true},
                                        {"autoListUnlistedItems", false}})}));
        AutoModeCard card(_w->world.context(), "acc-1");
        // A child widget counts as visible only when its parent is shown, so the card must be
        // shown before isVisible says anything.
        card.show();
        QCOMPARE(card.keyRows()->isVisible(), keys);
        QCOMPARE(card.manualPanel()->isVisible(), manual);
        QCOMPARE(card.trackSwitch()->isOn(), true);
        QCOMPARE(card.listSwitch()->isOn(), false);
        QCOMPARE(card.trackSwitch()->isEnabled(), switchesEnabled);
        QCOMPARE(card.listSwitch()->isEnabled(), switchesEnabled);
    }

    void aSwitchIsBusyWhileItsChangeRuns() {
        _w->hold(Json::array({with(accountJson("acc-1", "Основной"), Json{{"autoMode", false}})}));
        // The answer is held to keep the change under way long enough to look at the card in the
        // middle of it.
        _w->server().answer("PUT", "/accounts/acc-1",
                            heldReply("put", Json{{"account", with(accountJson("acc-1", "Основной"),
                                                                   Json{{"autoMode", false}, {"autoTrackNewItems", true}})}}));
        AutoModeCard card(_w->world.context(), "acc-1");
        card.show();
        auto change = start(card.toggleTrack(true));
        QTRY_COMPARE(_w->server().count("PUT", "/accounts/acc-1"), 1);
        QVERIFY(!card.trackSwitch()->isEnabled());
        // Busy is kept per switch: the other one can still be used while this change runs.
        QVERIFY(card.listSwitch()->isEnabled());
        // The body carries the changed field alone, so a change does not send back older values of
        // the other settings.
        QCOMPARE(lastBody(_w->server(), "PUT", "/accounts/acc-1"), Json({{"autoTrackNewItems", true}}));
        releaseWhenHeld(_w->server(), "put");
        QTRY_VERIFY(change->done);
        QVERIFY(card.trackSwitch()->isEnabled());
        QVERIFY(card.trackSwitch()->isOn());
    }

    void refusedModeChangeNoticesAndKeepsTheMode() {
        _w->hold(Json::array({accountJson("acc-1", "Основной")}));
        _w->server().answerJson("PUT", "/accounts/acc-1", Json{{"message", "Нельзя сейчас"}}, 409);
        AutoModeCard card(_w->world.context(), "acc-1");
        card.show();
        // The task ends without an error although the server answers 409: the card handles the
        // refusal itself, shows the message, clears its busy mark and leaves the mode on.
        QVERIFY(settle(card.toggleMode(false)).ok());
        QCOMPARE(Notices::currentText(), QString("Нельзя сейчас"));
        QVERIFY(!card.modeBusy());
        QVERIFY(card.banner()->isOn());
        QVERIFY(!card.manualPanel()->isVisible());
    }

    void turningAutomaticBackOnHidesTheManualPanel() {
        _w->hold(Json::array({with(accountJson("acc-1", "Основной"), Json{{"autoMode", false}})}));
        // The answered account has autoMode true from accountJson's defaults, and it is this
        // record, put in place of the held one, that hides the panel.
        _w->server().answerJson("PUT", "/accounts/acc-1", Json{{"account", accountJson("acc-1", "Основной")}});
        AutoModeCard card(_w->world.context(), "acc-1");
        card.show();
        QVERIFY(card.manualPanel()->isVisible());
        QVERIFY(settle(card.toggleMode(true)).ok());
        QVERIFY(!card.manualPanel()->isVisible());
        QVERIFY(_w->accounts().state().accounts.front().autoMode);
    }
};

QUANDREL_TEST(TstAutoModeCard);
#include "tst_auto_mode_card.moc"
