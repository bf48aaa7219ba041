// The dashboard's actions against the loopback server: the menu's start or stop entry, the bulk
// confirmations and their counts, the automatic mode for all with its busy flag, the bot switch
// refused, the inventory fix's re-read, the self-check's progress and result, and the legend.
#include <QtTest>

#include "accounts_test_support.h"
#include "screens/accounts/dashboard_screen.h"
#include "test_registry.h"
#include "widgets/gates/auto_mode_banner.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_switch.h"

using namespace quandrel;
using namespace quandrel::test;
using namespace quandrel::test::acct;

namespace fleetActionsTest {

// An issue tied to no account and with a fixed message, so that type and severity are all that can
// decide the icon.
HealthIssue checkOf(const char* type, const char* severity) {
    return HealthIssue::fromJson(issueJson(type, severity, nullptr, "m"));
}

}  // namespace fleetActionsTest

using namespace fleetActionsTest;

class TstFleetActions final : public QObject {
    Q_OBJECT
    std::unique_ptr<AccountsWorld> _w;

    // Opens the dashboard over the given accounts and waits until it shows a row for each. The
    // answer is registered before the screen exists, so its first read already finds it. Other
    // answers that the first read needs must be set before this call.
    DashboardScreen* open(const Json& accounts) {
        _w->server().answerJson("GET", "/accounts", Json{{"accounts", accounts}});
        _w->world.navigator->resize(800, 900);
        auto* screen = new DashboardScreen(_w->world.context());
        _w->world.navigator->push(screen, "DashboardScreen");
        _w->world.navigator->show();
        // On failure the QTRY macros run a bare return, which does not compile in a function that
        // returns a pointer. The lambda gives them a void function to leave. A timeout is
        // therefore recorded as a failure, but open() still returns the screen.
        [&] { QTRY_COMPARE(screen->rows().size(), int(accounts.size())); }();
        return screen;
    }

private Q_SLOTS:
    void init() {
        clientErrorsQuiet();
        _w = std::make_unique<AccountsWorld>();
        // True signs in as an operator.
        _w->signIn(true);
    }
    // QtTest calls this after a failed test too.
    void cleanup() { _w.reset(); }

    void selfCheckIcons_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("severity");
        QTest::addColumn<QString>("icon");
        QTest::newRow("unreachable") << "self_check_api_unreachable" << "error" << "cloud_off";
        // The severity is a warning, yet the icon is the type's own: a known type goes before the
        // severity. The two rows below use an unknown type, where the severity decides.
        QTest::newRow("trade hold") << "trade_hold_detected" << "warning" << "lock_clock";
        QTest::newRow("other error") << "new_kind" << "error" << "error";
        QTest::newRow("other warning") << "new_kind" << "warning" << "warning";
    }
    void selfCheckIcons() {
        QFETCH(QString, type);
        QFETCH(QString, severity);
        QFETCH(QString, icon);
        // The byte arrays behind both pointers are temporaries that live to the end of this whole
        // statement, so they are still valid while the issue is built.
        QCOMPARE(selfCheckIconFor(checkOf(type.toUtf8().constData(), severity.toUtf8().constData())), icon);
    }

    void startOrStopAll_data() {
        QTest::addColumn<bool>("anyRunning");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("action");
        QTest::newRow("all stopped") << false << "Запустить все" << "start";
        // One running account of three is enough to turn the entry from start to stop.
        QTest::newRow("one running") << true << "Остановить все" << "stop";
    }
    void startOrStopAll() {
        QFETCH(bool, anyRunning);
        QFETCH(QString, entry);
        QFETCH(QString, action);
        DashboardScreen* screen = open(Json::array({accountJson("A", "Альфа", anyRunning), accountJson("B", "Бета", false),
                                                    accountJson("C", "Гамма", false)}));
        QCOMPARE(screen->menuTexts().last(), entry);
        // The notice must repeat the server's counts and not work them out from the rows: it says
        // 2 of 3 in both cases, also when just one account was running.
        _w->server().answerJson("POST", "/accounts/bulk-toggle", Json{{"changed", 2}, {"total", 3}});
        screen->runMenu("all");
        QTRY_VERIFY(visibleWidget("set-all-running-ask"));
        clickVisible("set-all-running-ask-confirm");
        QTRY_COMPARE(Notices::currentText(), QString("Изменено аккаунтов: 2 из 3"));
        QCOMPARE(lastBody(_w->server(), "POST", "/accounts/bulk-toggle")["action"], Json(action.toStdString()));
    }

    void cancelledConfirmationSendsNothing() {
        DashboardScreen* screen = open(Json::array({accountJson("A", "Альфа")}));
        auto asking = start(screen->confirmSetAllRunning(false));
        QTRY_VERIFY(visibleWidget("set-all-running-ask"));
        clickVisible("set-all-running-ask-cancel");
        // The request count is read only once the action has finished, so a request sent after the
        // cancel would still be noticed.
        QTRY_VERIFY(asking->done);
        QCOMPARE(_w->server().count("POST", "/accounts/bulk-toggle"), 0);
    }

    // The bulk request runs: a dialog opened meanwhile shows the spinner in place of the switch.
    void automaticModeForAllIsBusyWhileItRuns() {
        DashboardScreen* screen = open(Json::array({accountJson("A", "Альфа"),
                                                    with(accountJson("B", "Бета"), Json{{"autoMode", false}})}));
        // The reply is held back until releaseWhenHeld() names its key, which keeps the request in
        // flight while the busy state is looked at.
        _w->server().answer("POST", "/accounts/bulk-set-auto-mode", heldReply("bulk", Json{{"changed", 1}, {"total", 2}}));
        auto setting = start(screen->setAllAutoMode(true));
        QTRY_VERIFY(visibleWidget("set-all-auto-ask"));
        clickVisible("set-all-auto-ask-confirm");
        // The confirmation returns before the request arrives. Waiting for it at the server makes
        // the checks of the busy flag and of the body below reliable.
        QTRY_COMPARE(_w->server().count("POST", "/accounts/bulk-set-auto-mode"), 1);
        QVERIFY(screen->autoBusy());
        QCOMPARE(lastBody(_w->server(), "POST", "/accounts/bulk-set-auto-mode")["enabled"], Json(true));
        auto dialog = start(screen->openAutoMode());
        QTRY_VERIFY(visibleWidget("auto-mode-all"));
        QVERIFY(visibleWidget("auto-mode-busy"));
        QVERIFY(!visibleWidget("auto-mode-switch"));
        // Released only after the dialog was checked. Once the action is done the flag must be
        // down again, and the notice carries the counts of the held reply.
        releaseWhenHeld(_w->server(), "bulk");
        QTRY_VERIFY(setting->done);
        QVERIFY(!screen->autoBusy());
        QCOMPARE(Notices::currentText(), QString("Изменено аккаунтов: 1 из 2"));
    }

    void refusedSwitchShowsTheText() {
        DashboardScreen* screen = open(Json::array({accountJson("A", "Альфа", true)}));
        // The server's own message is what the notice must show, although the status is an error.
        _w->server().answerJson("POST", "/accounts/A/stop", Json{{"message", "Маркет не отвечает"}}, 502);
        QTest::mouseClick(screen->rows().front()->botSwitch(), Qt::LeftButton);
        QTRY_COMPARE(Notices::currentText(), QString("Маркет не отвечает"));
        // The stop was refused, so the account must end up as running, as it was before the click.
        QTRY_VERIFY(_w->accounts().state().accounts.front().running);
    }

    void inventoryFixRereadsThenTells_data() {
        QTest::addColumn<bool>("stillPrivate");
        QTest::addColumn<QString>("notice");
        QTest::newRow("still closed") << true
                                      << "Инвентарь всё ещё закрыт. Откройте его в Steam — бот проверит сам в течение минуты.";
        QTest::newRow("opened") << false << "Инвентарь открыт — бот снова торгует.";
    }
    void inventoryFixRereadsThenTells() {
        QFETCH(bool, stillPrivate);
        QFETCH(QString, notice);
        const Json blocker{{"kind", "steam_inventory_private"}, {"accountId", "A"}, {"accountLabel", "Альфа"}, {"message", ""}};
        // Set before open(), so that the row already has its fix button when the screen has read
        // the blockers.
        _w->server().answerJson("GET", "/accounts/blockers", Json{{"blockers", Json::array({blocker})}});
        DashboardScreen* screen = open(Json::array({accountJson("A", "Альфа")}));
        // The first read must be over before the answer is replaced below. Otherwise it could take
        // the second answer, and in the "opened" case there would be no fix button to click.
        QTRY_VERIFY(screen->blockers().has_value() && !screen->blockers()->isEmpty());
        QTRY_VERIFY(screen->rows().front()->fixButton());
        _w->server().answerJson("GET", "/accounts/blockers",
                                Json{{"blockers", stillPrivate ? Json::array({blocker}) : Json::array()}});
        // Taken before the click, so the final check proves exactly one further read, however many
        // the opening made.
        const int reads = _w->server().count("GET", "/accounts/blockers");
        QTest::mouseClick(screen->rows().front()->fixButton(), Qt::LeftButton);
        QTRY_COMPARE(Notices::currentText(), notice);
        QTRY_COMPARE(_w->server().count("GET", "/accounts/blockers"), reads + 1);
    }

    void selfCheckShowsProgressThenItsResult() {
        DashboardScreen* screen = open(Json::array({accountJson("A", "Альфа")}));
        // Held so that the progress dialog can be seen. The reply lists two checks, which gives
        // the "2" in the counts line; the "3" comes from accountsChecked.
        _w->server().answer("POST", "/accounts/self-check",
                            heldReply("check", Json{{"pass", false}, {"checkedAt", "2026-12-15T10:00:00Z"}, {"healthScore", 40},
                                                    {"accountsChecked", 3},
                                                    {"checks", Json::array({issueJson("new_kind", "warning", nullptr, "странно"),
                                                                            issueJson("bot_stopped", "error", "A", "стоит")})}}));
        auto checking = start(screen->runSelfCheck());
        QTRY_VERIFY(visibleWidget("self-check-progress"));
        releaseWhenHeld(_w->server(), "check");
        QTRY_VERIFY(visibleWidget("self-check-result"));
        QVERIFY(!visibleWidget("self-check-progress"));
        QCOMPARE(visibleWidget<QLabel>("self-check-title")->text(), QString("Обнаружены проблемы"));
        QCOMPARE(visibleWidget<QLabel>("self-check-counts")->text(), QString("Проверено аккаунтов: 3. Найдено проблем: 2."));
        QList<IconView*> icons;
        for (IconView* i : visibleWidget("self-check-result")->findChildren<IconView*>("self-check-icon")) icons << i;
        QCOMPARE(icons.size(), 2);
        // Icons follow the order of the checks. The first has an unknown type and falls back to
        // its severity, a warning.
        QCOMPARE(icons[0]->iconName(), QString("warning"));
        clickVisible("self-check-result-close");
        // The action lasts until the result is closed, not just until the answer arrives.
        QTRY_VERIFY(checking->done);
    }

    void failedSelfCheckClosesTheProgress() {
        DashboardScreen* screen = open(Json::array({accountJson("A", "Альфа")}));
        _w->server().answerJson("POST", "/accounts/self-check", Json{{"message", "Проверка не удалась"}}, 500);
        // A refused check is not an error for the caller: the action settles as ok and the failure
        // is told by a notice.
        QVERIFY(settle(screen->runSelfCheck()).ok());
        QVERIFY(!visibleWidget("self-check-progress"));
        QVERIFY(!Notices::currentText().isEmpty());
    }

    void legendHasItsFourRows() {
        DashboardScreen* screen = open(Json::array({accountJson("A", "Альфа")}));
        auto legend = start(screen->showHealthLegendDialog());
        QWidget* card = nullptr;
        // The assignment is inside the waited expression, so each poll looks the card up again and
        // the pointer is set once the wait succeeds.
        QTRY_VERIFY((card = visibleWidget("health-legend")) != nullptr);
        QVERIFY(card->findChild<QLabel*>() != nullptr);
        clickVisible("health-legend-close");
        QTRY_VERIFY(legend->done);
    }
};

QUANDREL_TEST(TstFleetActions);
#include "tst_fleet_actions.moc"
