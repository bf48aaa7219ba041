// The accounts dashboard against the loopback server: its first loads and their order, the rows
// in problem order with what each shows, the wide layout with the detail of the most urgent or
// chosen account, the narrow list, the empty and failed lists, a failed reload keeping the rows,
// the pull waiting for its four reads, a health alert reloading the health list, and the rows made
// only near the view and kept while their records stand.
#include <QScrollBar>
#include <QtTest>

#include "accounts_test_support.h"
#include "platform/haptics.h"
#include "screens/accounts/account_detail_screen.h"
#include "screens/accounts/dashboard_screen.h"
#include "screens/accounts/dashboard_summary.h"
#include "test_registry.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_switch.h"
#include "widgets/kit/lazy_rows.h"
#include "widgets/kit/pull_refresh_scroll.h"
#include "theme/app_theme.h"
#include "widgets/kit/status_views.h"
#include "widgets/skin_story/skin_copies.h"

using namespace quandrel;
using namespace quandrel::test;
using namespace quandrel::test::acct;

namespace dashboardScreenTest {

// Four accounts: A fine, B a red blocker, C a trade ban with a failed check, D a refused key.
Json fourAccounts() {
    return Json::array({accountJson("A", "Альфа"), accountJson("B", "Бета"),
                        with(accountJson("C", "Гамма"), Json{{"hasPayPassword", true}, {"payPasswordCheckStatus", "failed"}}),
                        with(accountJson("D", "Дельта"), Json{{"marketKey", {{"working", false}}}})});
}

// Entries go in one by one and unchecked, so the result is an array whatever their number, and a
// test can slip in an entry that is not an object.
Json blockersOf(std::initializer_list<Json> list) {
    Json all = Json::array();
    for (const Json& b : list) all.push_back(b);
    return Json{{"blockers", all}};
}

// Lists the accounts in the order of the row widgets that exist at the moment. In a long list
// these are just the rows near the view, so the result is the full order only when everything
// fits.
QStringList order(const DashboardScreen& s) {
    QStringList out;
    for (DashboardAccountRow* r : s.rows()) out << r->input().account.id;
    return out;
}

// Null means that no widget stands for that account now, not that the account is unknown; the long
// list test uses this to see whether a row has been made yet.
DashboardAccountRow* rowOf(const DashboardScreen& s, const QString& id) {
    for (DashboardAccountRow* r : s.rows())
        if (r->input().account.id == id) return r;
    return nullptr;
}

Json healthOf(std::initializer_list<Json> issues) {
    Json all = Json::array();
    for (const Json& i : issues) all.push_back(i);
    return Json{{"issues", all}, {"healthScore", 70}};
}

}  // namespace dashboardScreenTest

using namespace dashboardScreenTest;

// Most tests set the server's answers first, then call open, since the screen begins its reads on
// its own, and wait with QTRY checks because the answers come separately and in no fixed order.
// Whether a row was remade is read from QPointers taken earlier: null means that its widget was
// destroyed.
class TstDashboardScreen final : public QObject {
    Q_OBJECT
    std::unique_ptr<AccountsWorld> _w;
    QList<HapticImpact> _felt;

    // The window gets its size before the screen is made, so the first layout is already the
    // narrow or the wide one. In these tests 420 and 800 give the narrow list, 1200 and 1600 the
    // wide layout.
    DashboardScreen* open(int width) {
        _w->world.navigator->resize(width, 900);
        auto* screen = new DashboardScreen(_w->world.context());
        _w->world.navigator->push(screen, "DashboardScreen");
        _w->world.navigator->show();
        QCoreApplication::processEvents();
        return screen;
    }

private Q_SLOTS:
    void init() {
        clientErrorsQuiet();
        _w = std::make_unique<AccountsWorld>();
        _w->signIn(false);
        _felt.clear();
        // The sink records impacts in place of the device and captures this test object, so
        // cleanup takes it out again before the world goes.
        Haptics::setSink([this](HapticImpact i) { _felt << i; });
    }
    void cleanup() {
        Haptics::setSink({});
        _w.reset();
    }

    void firstLoadsReadEverythingOnce() {
        _w->server().answerJson("GET", "/accounts", Json{{"accounts", fourAccounts()}});
        DashboardScreen* screen = open(800);
        // The count is of requests received, so a read passes here even where the test gave it no
        // answer. The longer limit leaves room for reads that start after others.
        for (const char* path : {"/accounts", "/items", "/accounts/health", "/accounts/blockers", "/accounts/pnl-by-account",
                                 "/accounts/missed-sales", "/accounts/portfolio", "/accounts/sales/stats",
                                 "/accounts/portfolio/history", "/items/buy-recommendations", "/items/market-trends"})
            QTRY_COMPARE_WITH_TIMEOUT(_w->server().count("GET", path), 1, 10000);
        QTRY_COMPARE(screen->rows().size(), 4);
    }

    void rowsStandInProblemOrder() {
        _w->server().answerJson("GET", "/accounts", Json{{"accounts", fourAccounts()}});
        // B's blocker needs a new login, C's is a trade ban that passes by itself, and D has no
        // blocker at all: its refused key comes from the account record. The last entry, 7, is not
        // an object and must not spoil the ones beside it.
        _w->server().answerJson("GET", "/accounts/blockers",
                                blockersOf({Json{{"kind", "steam_relogin"}, {"accountId", "B"}, {"accountLabel", "Бета"}, {"message", ""}},
                                            Json{{"kind", "trade_restricted"}, {"accountId", "C"}, {"accountLabel", "Гамма"},
                                                 {"message", "бан до 5.11.26"}},
                                            7}));
        DashboardScreen* screen = open(800);
        // The order settles only when both the accounts and the blockers have arrived, so it is
        // waited for.
        QTRY_COMPARE(order(*screen), (QStringList{"B", "D", "C", "A"}));
        DashboardAccountRow* c = rowOf(*screen, "C");
        // C also has a failed pay password check, but the ban is what its status tells. There is
        // nothing for the user to do about a ban, so the row is yellow and has no fix button.
        QCOMPARE(c->statusText(), QString("Steam ограничил обмен — бот вернёт аккаунт в работу сам"));
        QCOMPARE(c->statusColour(), tone::yellow);
        QVERIFY(!c->fixButton());
        DashboardAccountRow* b = rowOf(*screen, "B");
        QCOMPARE(b->statusColour(), tone::lightText);
        QVERIFY(b->fixButton());
        QCOMPARE(b->fixButton()->text(), QString("Войти в Steam"));
        QCOMPARE(rowOf(*screen, "A")->dotTip(), QString("Торгует"));
        QVERIFY(!screen->isWide());
        QVERIFY(!screen->detail());
        QVERIFY(screen->listPane()->width() <= DashboardScreen::kListMost);
    }

    void viewersAndSharedAccounts() {
        // The viewer's account has a refused key, which gives other rows a fix button; here the
        // role must suppress it.
        Json viewer = with(accountJson("V", "Чужой"), Json{{"role", "viewer"}, {"marketKey", {{"working", false}}}});
        Json shared = with(accountJson("S", "Общий"), Json{{"role", "editor"}, {"ownerLabel", "Денис"}});
        _w->server().answerJson("GET", "/accounts", Json{{"accounts", Json::array({viewer, shared})}});
        _w->server().answerJson("GET", "/accounts/missed-sales",
                                Json{{"accounts", Json::array({Json{{"accountId", "V"}, {"line", "упущено"}}})}});
        DashboardScreen* screen = open(800);
        QTRY_COMPARE(screen->rows().size(), 2);
        // Waiting until the missed line has been read gives the later hasMissedLine check its
        // meaning: the line is held, and the viewer's row still does not show it.
        QTRY_COMPARE(screen->missedLines().size(), 1);
        DashboardAccountRow* v = rowOf(*screen, "V");
        QCOMPARE(v->chipText(), QString("Только просмотр"));
        QVERIFY(!v->botSwitch()->isEnabled());
        QVERIFY(!v->fixButton());
        QVERIFY(!v->hasMissedLine());
        QCOMPARE(rowOf(*screen, "S")->chipText(), QString("Общий: Денис"));
        QVERIFY(rowOf(*screen, "S")->botSwitch()->isEnabled());
    }

    // Profit is in minor units: -12000 reads as −120 ₽ and 5000 as +50,00 ₽. The colour follows
    // the sign only where some sale has a known cost, and the tip ends with how many sales were
    // costed unless all of them were.
    void weekFigures_data() {
        QTest::addColumn<qint64>("sold");
        QTest::addColumn<qint64>("costed");
        QTest::addColumn<qint64>("profit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<uint>("colour");
        QTest::addColumn<QString>("tipEnd");
        QTest::newRow("1 of 4 costed, loss") << qint64(4) << qint64(1) << qint64(-12000) << "−120 ₽ / 7 дн." << 0xFFFF7591u
                                             << " — по 1 из 4 продаж";
        QTest::newRow("all costed, gain") << qint64(2) << qint64(2) << qint64(5000) << "+50,00 ₽ / 7 дн." << uint(tone::green)
                                          << "после всех комиссий";
        // A profit of 900 would be a gain, but none of the 3 sales is costed, so the figure is
        // muted instead of green.
        QTest::newRow("none costed") << qint64(3) << qint64(0) << qint64(900) << "+9,00 ₽ / 7 дн." << uint(tone::muted)
                                     << " — по 0 из 3 продаж";
        // With no sales and no profit there is no text at all. The test returns before the colour
        // and the tip are compared, so the values in those two columns are fillers.
        QTest::newRow("no sales, no profit") << qint64(0) << qint64(0) << qint64(0) << "" << 0u << "";
    }
    void weekFigures() {
        QFETCH(qint64, sold);
        QFETCH(qint64, costed);
        QFETCH(qint64, profit);
        QFETCH(QString, text);
        QFETCH(uint, colour);
        QFETCH(QString, tipEnd);
        PnlWindow w;
        w.days = 7;
        w.soldCount = sold;
        w.costedCount = costed;
        w.profitMinor = profit;
        const auto shown = weekProfitText(w, "RUB");
        QString flat = shown.value_or(QString());
        // The formatted amount may contain no-break spaces, narrow or full width; they become
        // plain ones so that the expected texts can be typed and read.
        flat.replace(QChar(0x202F), QLatin1Char(' ')).replace(QChar(0x00A0), QLatin1Char(' '));
        QCOMPARE(flat, text);
        if (!shown) return;
        QCOMPARE(uint(weekProfitColour(w)), colour);
        QVERIFY(weekProfitTip(w).endsWith(tipEnd));
    }

    void secondaryIssueOnlyWhileRunning_data() {
        QTest::addColumn<bool>("running");
        QTest::newRow("running") << true;
        QTest::newRow("stopped") << false;
    }
    void secondaryIssueOnlyWhileRunning() {
        QFETCH(bool, running);
        _w->server().answerJson("GET", "/accounts", Json{{"accounts", Json::array({accountJson("A", "Альфа", running)})}});
        _w->server().answerJson("GET", "/accounts/health",
                                Json{{"issues", Json::array({issueJson("bot_stopped", "warning", "A", "Бот стоит")})}, {"healthScore", 90}});
        DashboardScreen* screen = open(800);
        // The stopped case expects an empty text, which would also be true before the health
        // answer came, so the issues are waited for first.
        QTRY_VERIFY(screen->issues().has_value());
        QTRY_COMPARE(screen->rows().size(), 1);
        QCOMPARE(screen->rows().front()->secondaryText(), running ? QString("Бот стоит") : QString());
    }

    // On a wide window the most urgent account's detail stands beside the list until a row is chosen.
    void wideLayoutShowsTheChosenAccount() {
        // B alone has a refused key, which makes it the most urgent although it is second in the
        // answer. The detail shown before any tap must therefore be B's and not the first
        // account's.
        _w->server().answerJson("GET", "/accounts",
                                Json{{"accounts", Json::array({accountJson("A", "Альфа"),
                                                               with(accountJson("B", "Бета"), Json{{"marketKey", {{"working", false}}}}),
                                                               accountJson("C", "Гамма")})}});
        DashboardScreen* screen = open(1200);
        QTRY_VERIFY(screen->detail());
        QVERIFY(screen->isWide());
        QCOMPARE(screen->detail()->accountId(), QString("B"));
        QVERIFY(screen->detail()->embedded());
        QCOMPARE(screen->listPane()->width(), DashboardScreen::kListNarrow);
        QTRY_VERIFY(screen->fleetLine());
        // The last pill uses its short text beside the detail; the narrow list, tested below at
        // 800, has room for the full one.
        QCOMPARE(screen->fleetLine()->pills().back()->text(), QString("Авто"));
        rowOf(*screen, "C")->tap();
        QTRY_COMPARE(screen->detail()->accountId(), QString("C"));
        QVERIFY(rowOf(*screen, "C")->input().selected);
        // In the wide layout a tap changes the detail in place. The dashboard is still the top
        // page, so nothing was pushed.
        QCOMPARE(_w->world.topName(), QString("DashboardScreen"));
        _w->world.navigator->resize(1600, 900);
        QTRY_COMPARE(screen->listPane()->width(), DashboardScreen::kListWide);
    }

    void narrowRowPushesTheDetail() {
        _w->server().answerJson("GET", "/accounts", Json{{"accounts", Json::array({accountJson("A", "Альфа")})}});
        DashboardScreen* screen = open(800);
        QTRY_COMPARE(screen->rows().size(), 1);
        QCOMPARE(screen->fleetLine()->pills().back()->text(), QString("Автоматический режим"));
        screen->rows().front()->tap();
        // The same tap that selects a row in the wide layout pushes a page here, and that page
        // must not count itself as embedded, since only a pushed detail closes itself after a
        // delete.
        QCOMPARE(_w->world.topName(), QString("AccountDetailScreen"));
        auto* detail = qobject_cast<AccountDetailScreen*>(_w->world.top());
        QVERIFY(detail && !detail->embedded());
        QCOMPARE(detail->currentTab(), 0);
    }

    void emptyAndFailedLists() {
        _w->server().answerJson("GET", "/accounts", Json{{"accounts", Json::array()}});
        DashboardScreen* screen = open(1200);
        QTRY_VERIFY(screen->findChild<EmptyState*>("dashboard-empty"));
        // The window is wide enough for two panes, but with no accounts there is no detail to
        // show, so the layout stays single and the menu button is hidden.
        QVERIFY(!screen->isWide());
        QVERIFY(!screen->menuButton()->isVisibleTo(screen));
        _w->server().answerJson("GET", "/accounts", Json{{"message", "Сервер недоступен"}}, 503);
        // The load task itself ends without an error on a 503; the failure is kept in the held
        // state, and the screen shows the failed view from there, having no rows to keep.
        QVERIFY(settle(_w->accounts().controller().load()).ok());
        QTRY_VERIFY(screen->findChild<EmptyState*>("dashboard-failed"));
    }

    void aFailedReloadKeepsTheRows() {
        _w->server().answerJson("GET", "/accounts", Json{{"accounts", fourAccounts()}});
        DashboardScreen* screen = open(800);
        QTRY_COMPARE(screen->rows().size(), 4);
        // From here every request fails, yet the reload must finish and leave the earlier rows in
        // place. This is the counterpart of the failed list above, where there was nothing to
        // keep.
        _w->server().setDown(true);
        QVERIFY(settle(screen->reloadAll()).ok());
        QTRY_COMPARE(screen->rows().size(), 4);
        QVERIFY(!screen->findChild<EmptyState*>("dashboard-failed"));
        _w->server().setDown(false);
    }

    void pullWaitsForItsFourReads() {
        _w->server().answerJson("GET", "/accounts", Json{{"accounts", fourAccounts()}});
        DashboardScreen* screen = open(800);
        QTRY_COMPARE(screen->rows().size(), 4);
        // Holding one of the four answers is enough to show that the pull waits: the other three
        // can finish and it must still not be done.
        _w->server().answer("GET", "/accounts/pnl-by-account", heldReply("pnl", Json{{"accounts", Json::array()}}));
        const int missed = _w->server().count("GET", "/accounts/missed-sales");
        auto pull = start(screen->reloadAll());
        // Two means the first load's read and the pull's own.
        QTRY_COMPARE(_w->server().count("GET", "/accounts/pnl-by-account"), 2);
        QTRY_COMPARE(_w->server().count("GET", "/accounts/blockers"), 2);
        QVERIFY(!pull->done);
        releaseWhenHeld(_w->server(), "pnl");
        QTRY_VERIFY(pull->done);
        // Missed sales are read at the first load but are not part of the pull, so the count taken
        // before it stays the same.
        QTRY_COMPARE(_w->server().count("GET", "/accounts/missed-sales"), missed);
    }

    // A health answer remakes only the rows whose record it changed; the others keep their
    // widgets, and an answer that changes nothing remakes none.
    void aHealthAnswerRemakesOnlyTheRowsItChanged() {
        _w->server().answerJson("GET", "/accounts",
                                Json{{"accounts", Json::array({accountJson("A", "Альфа"), accountJson("B", "Бета"),
                                                               accountJson("C", "Гамма")})}});
        // C has its issue from the start, so the second, identical answer has something to compare
        // equal with, not merely an empty list.
        const Json quiet = healthOf({issueJson("stale_listing", "warning", "C", "висит")});
        _w->server().answerJson("GET", "/accounts/health", quiet);
        DashboardScreen* screen = open(800);
        QTRY_COMPARE(screen->rows().size(), 3);
        QTRY_COMPARE(rowOf(*screen, "C")->secondaryText(), QString("висит"));
        const QPointer<DashboardAccountRow> a = rowOf(*screen, "A");
        const QPointer<DashboardAccountRow> b = rowOf(*screen, "B");
        const QPointer<DashboardAccountRow> c = rowOf(*screen, "C");
        const int rebuilds = screen->rebuilds();
        QVERIFY(settle(screen->loadHealth()).ok());
        // The rebuild counter must rise before the widgets are compared. Otherwise the same
        // pointers could just mean that the screen had not yet taken the new answer.
        QTRY_VERIFY(screen->rebuilds() > rebuilds);
        // Comparing the pointers, in order, proves that the same widgets were used again, where
        // equal ids would not.
        QCOMPARE(screen->rows(), (QList<DashboardAccountRow*>{a.data(), b.data(), c.data()}));

        _w->server().answerJson("GET", "/accounts/health",
                                healthOf({issueJson("stale_listing", "warning", "C", "висит"),
                                          issueJson("api_key_revoked", "error", "B", "ключ отозван")}));
        QVERIFY(settle(screen->loadHealth()).ok());
        // The revoked key turns B from a quiet row into one with a problem, so its record differs
        // and its old widget is destroyed.
        QTRY_VERIFY(b.isNull());
        QTRY_COMPARE(order(*screen), (QStringList{"B", "A", "C"}));
        QCOMPARE(rowOf(*screen, "B")->statusText(), QString("Маркет не принимает API-ключ"));
        QVERIFY(rowOf(*screen, "B")->fixButton());
        // A has moved from first to second place behind B, but its own record is unchanged, so its
        // widget is moved and not made anew. The same holds for C.
        QCOMPARE(rowOf(*screen, "A"), a.data());
        QCOMPARE(rowOf(*screen, "C"), c.data());
        // The pending setup card reads its status once, however often the list is rebuilt.
        int setupReads = 0;
        for (const RecordedRequest& r : _w->server().requests())
            if (r.method == "GET" && r.path == "/steam-setup") ++setupReads;
        QCOMPARE(setupReads, 1);
    }

    // Selecting another account in the wide layout remakes the two rows whose mark changed.
    void selectionRemakesTheTwoRowsItMoves() {
        _w->server().answerJson("GET", "/accounts",
                                Json{{"accounts", Json::array({accountJson("A", "Альфа"), accountJson("B", "Бета"),
                                                               accountJson("C", "Гамма")})}});
        DashboardScreen* screen = open(1200);
        QTRY_COMPARE(screen->rows().size(), 3);
        QTRY_VERIFY(screen->detail());
        const QPointer<DashboardAccountRow> a = rowOf(*screen, "A");
        const QPointer<DashboardAccountRow> b = rowOf(*screen, "B");
        const QPointer<DashboardAccountRow> c = rowOf(*screen, "C");
        // None of the three accounts has a problem, so the first one, A, is the one selected
        // without a tap.
        QVERIFY(a->input().selected);
        // The tapped row is itself replaced as a result of its tap, since the selected mark is
        // part of its input. After this line b must not be used, and the new row is found by id.
        b->tap();
        QTRY_VERIFY(a.isNull());
        QTRY_VERIFY(b.isNull());
        // C was not selected before or after, so it keeps its widget.
        QCOMPARE(rowOf(*screen, "C"), c.data());
        QTRY_VERIFY(rowOf(*screen, "B") && rowOf(*screen, "B")->input().selected);
        QVERIFY(!rowOf(*screen, "A")->input().selected);
        QCOMPARE(screen->detail()->accountId(), QString("B"));
    }

    // Sixty accounts on a narrow window: only the rows near the view are made, the others as
    // the list scrolls to them, and every row is made again after a change of look.
    void longListMakesRowsAsTheyComeIntoView() {
        Json accounts = Json::array();
        for (int i = 0; i < 60; ++i) {
            // The id lives in a named string because accountJson takes a bare pointer, which must
            // stay valid until the call has copied it.
            const std::string id = "acc-" + std::to_string(i);
            accounts.push_back(accountJson(id.c_str(), ("Аккаунт " + std::to_string(i)).c_str()));
        }
        _w->server().answerJson("GET", "/accounts", Json{{"accounts", accounts}});
        DashboardScreen* screen = open(420);
        // rowCount counts all the accounts in the list, while rows holds just the widgets made so
        // far; 60 against fewer than 40 is the difference this test is about.
        QTRY_COMPARE(screen->rowCount(), 60);
        QTRY_VERIFY(rowOf(*screen, "acc-0"));
        QVERIFY(screen->rows().size() < 40);
        QVERIFY(!rowOf(*screen, "acc-59"));
        QScrollBar* bar = screen->scroll()->verticalScrollBar();
        const QPointer<DashboardAccountRow> first = rowOf(*screen, "acc-0");
        // Rows made on the way can change the height of the content and so move the end of the
        // bar, which is why the maximum is read afresh at each step. The cap of 200 steps ends the
        // loop if the last row never comes.
        for (int step = 0; step < 200 && !rowOf(*screen, "acc-59"); ++step) {
            bar->setValue(bar->maximum());
            QCoreApplication::processEvents();
        }
        QTRY_VERIFY(rowOf(*screen, "acc-59"));
        // Rows far from the view are dropped as well as made late: acc-0 is gone once the list
        // stands at its end.
        QTRY_VERIFY(first.isNull());
        QCOMPARE(rowOf(*screen, "acc-59")->input().account.label, QString("Аккаунт 59"));
        QVERIFY(screen->pillTexts().size() >= 2);

        const QPointer<DashboardAccountRow> last = rowOf(*screen, "acc-59");
        QCOMPARE(last->botSwitch()->accent(), AppTheme::dark().shown(tone::green));
        // Setting the current theme changes what new widgets will read, and applying it to the
        // navigator tells the widgets already there. The row is replaced because its colours were
        // taken when it was made.
        AppTheme::setCurrent(AppTheme::light());
        AppTheme::current().applyTo(_w->world.navigator.get());
        QTRY_VERIFY(last.isNull());
        QTRY_VERIFY(rowOf(*screen, "acc-59"));
        // The remade row takes the new look's colours.
        QVERIFY(AppTheme::light().shown(tone::green) != AppTheme::dark().shown(tone::green));
        QCOMPARE(rowOf(*screen, "acc-59")->botSwitch()->accent(), AppTheme::light().shown(tone::green));
        // The current theme is shared by the whole process, so the dark one is put back for the
        // tests that follow, which expect its colours.
        AppTheme::setCurrent(AppTheme::dark());
        AppTheme::current().applyTo(_w->world.navigator.get());
    }

    void healthAlertReloadsTheHealth() {
        _w->server().answerJson("GET", "/accounts", Json{{"accounts", Json::array({accountJson("A", "Альфа")})}});
        // The first read finds no issue and the second finds one, so the single issue seen at the
        // end can come only from a read made after the alert.
        _w->server().answerSequence(
            "GET", "/accounts/health",
            {Reply::json(Json{{"issues", Json::array()}, {"healthScore", 90}}),
             Reply::json(Json{{"issues", Json::array({issueJson("stale_listing", "warning", "A", "висит")})}, {"healthScore", 80}})});
        DashboardScreen* screen = open(800);
        QTRY_VERIFY(screen->issues().has_value());
        // The socket has to be connected before anything is sent, or the messages would reach
        // nobody.
        QTRY_COMPARE_WITH_TIMEOUT(_w->server().wsConnections().size(), 1, 10000);
        // A message of another type must cause no read: with both messages sent, the count is 2,
        // one from the first load and one from the alert.
        _w->server().sendText(QStringLiteral(R"({"type":"somethingElse"})"));
        _w->server().sendText(QStringLiteral(R"({"type":"healthAlert"})"));
        QTRY_COMPARE(_w->server().count("GET", "/accounts/health"), 2);
        QTRY_COMPARE(screen->issues()->size(), std::size_t(1));
        // The impacts are looked up by kind, so neither their order nor any further ones matter
        // here.
        QVERIFY(_felt.contains(HapticImpact::heavy));
        QVERIFY(_felt.contains(HapticImpact::medium));
    }
};

QUANDREL_TEST(TstDashboardScreen);
#include "tst_dashboard_screen.moc"
