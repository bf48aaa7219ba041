// The accounts dashboard against the loopback server: its first loads and their order, the rows
// in problem order with what each shows, the wide layout with the detail of the most urgent or
// chosen account, the narrow list, the empty and failed lists, a failed reload keeping the rows,
// the pull waiting for its four reads, and a health alert reloading the health list.
#include <QtTest>

#include "accounts_test_support.h"
#include "platform/haptics.h"
#include "screens/accounts/account_detail_screen.h"
#include "screens/accounts/dashboard_screen.h"
#include "screens/accounts/dashboard_summary.h"
#include "test_registry.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_switch.h"
#include "widgets/kit/pull_refresh_scroll.h"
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

Json blockersOf(std::initializer_list<Json> list) {
    Json all = Json::array();
    for (const Json& b : list) all.push_back(b);
    return Json{{"blockers", all}};
}

QStringList order(const DashboardScreen& s) {
    QStringList out;
    for (DashboardAccountRow* r : s.rows()) out << r->input().account.id;
    return out;
}

DashboardAccountRow* rowOf(const DashboardScreen& s, const QString& id) {
    for (DashboardAccountRow* r : s.rows())
        if (r->input().account.id == id) return r;
    return nullptr;
}

}  // namespace dashboardScreenTest

using namespace dashboardScreenTest;

class TstDashboardScreen final : public QObject {
    Q_OBJECT
    std::unique_ptr<AccountsWorld> _w;
    QList<HapticImpact> _felt;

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
        Haptics::setSink([this](HapticImpact i) { _felt << i; });
    }
    void cleanup() {
        Haptics::setSink({});
        _w.reset();
    }

    void firstLoadsReadEverythingOnce() {
        _w->server().answerJson("GET", "/accounts", Json{{"accounts", fourAccounts()}});
        DashboardScreen* screen = open(800);
        for (const char* path : {"/accounts", "/items", "/accounts/health", "/accounts/blockers", "/accounts/pnl-by-account",
                                 "/accounts/missed-sales", "/accounts/portfolio", "/accounts/sales/stats",
                                 "/accounts/portfolio/history", "/items/buy-recommendations", "/items/market-trends"})
            QTRY_COMPARE_WITH_TIMEOUT(_w->server().count("GET", path), 1, 10000);
        QTRY_COMPARE(screen->rows().size(), 4);
    }

    void rowsStandInProblemOrder() {
        _w->server().answerJson("GET", "/accounts", Json{{"accounts", fourAccounts()}});
        _w->server().answerJson("GET", "/accounts/blockers",
                                blockersOf({Json{{"kind", "steam_relogin"}, {"accountId", "B"}, {"accountLabel", "Бета"}, {"message", ""}},
                                            Json{{"kind", "trade_restricted"}, {"accountId", "C"}, {"accountLabel", "Гамма"},
                                                 {"message", "бан до 5.11.26"}},
                                            7}));
        DashboardScreen* screen = open(800);
        QTRY_COMPARE(order(*screen), (QStringList{"B", "D", "C", "A"}));
        DashboardAccountRow* c = rowOf(*screen, "C");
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
        Json viewer = with(accountJson("V", "Чужой"), Json{{"role", "viewer"}, {"marketKey", {{"working", false}}}});
        Json shared = with(accountJson("S", "Общий"), Json{{"role", "editor"}, {"ownerLabel", "Денис"}});
        _w->server().answerJson("GET", "/accounts", Json{{"accounts", Json::array({viewer, shared})}});
        _w->server().answerJson("GET", "/accounts/missed-sales",
                                Json{{"accounts", Json::array({Json{{"accountId", "V"}, {"line", "упущено"}}})}});
        DashboardScreen* screen = open(800);
        QTRY_COMPARE(screen->rows().size(), 2);
        QTRY_COMPARE(screen->missedLines().size(), 1);
        DashboardAccountRow* v = rowOf(*screen, "V");
        QCOMPARE(v->chipText(), QString("Только просмотр"));
        QVERIFY(!v->botSwitch()->isEnabled());
        QVERIFY(!v->fixButton());
        QVERIFY(!v->hasMissedLine());
        QCOMPARE(rowOf(*screen, "S")->chipText(), QString("Общий: Денис"));
        QVERIFY(rowOf(*screen, "S")->botSwitch()->isEnabled());
    }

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
        QTest::newRow("none costed") << qint64(3) << qint64(0) << qint64(900) << "+9,00 ₽ / 7 дн." << uint(tone::muted)
                                     << " — по 0 из 3 продаж";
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
        QTRY_VERIFY(screen->issues().has_value());
        QTRY_COMPARE(screen->rows().size(), 1);
        QCOMPARE(screen->rows().front()->secondaryText(), running ? QString("Бот стоит") : QString());
    }

    // On a wide window the most urgent account's detail stands beside the list until a row is chosen.
    void wideLayoutShowsTheChosenAccount() {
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
        QCOMPARE(screen->fleetLine()->pills().back()->text(), QString("Авто"));
        rowOf(*screen, "C")->tap();
        QTRY_COMPARE(screen->detail()->accountId(), QString("C"));
        QVERIFY(rowOf(*screen, "C")->input().selected);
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
        QCOMPARE(_w->world.topName(), QString("AccountDetailScreen"));
        auto* detail = qobject_cast<AccountDetailScreen*>(_w->world.top());
        QVERIFY(detail && !detail->embedded());
        QCOMPARE(detail->currentTab(), 0);
    }

    void emptyAndFailedLists() {
        _w->server().answerJson("GET", "/accounts", Json{{"accounts", Json::array()}});
        DashboardScreen* screen = open(1200);
        QTRY_VERIFY(screen->findChild<EmptyState*>("dashboard-empty"));
        QVERIFY(!screen->isWide());
        QVERIFY(!screen->menuButton()->isVisibleTo(screen));
        _w->server().answerJson("GET", "/accounts", Json{{"message", "Сервер недоступен"}}, 503);
        QVERIFY(settle(_w->accounts().controller().load()).ok());
        QTRY_VERIFY(screen->findChild<EmptyState*>("dashboard-failed"));
    }

    void aFailedReloadKeepsTheRows() {
        _w->server().answerJson("GET", "/accounts", Json{{"accounts", fourAccounts()}});
        DashboardScreen* screen = open(800);
        QTRY_COMPARE(screen->rows().size(), 4);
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
        _w->server().answer("GET", "/accounts/pnl-by-account", heldReply("pnl", Json{{"accounts", Json::array()}}));
        const int missed = _w->server().count("GET", "/accounts/missed-sales");
        auto pull = start(screen->reloadAll());
        QTRY_COMPARE(_w->server().count("GET", "/accounts/pnl-by-account"), 2);
        QTRY_COMPARE(_w->server().count("GET", "/accounts/blockers"), 2);
        QVERIFY(!pull->done);
        releaseWhenHeld(_w->server(), "pnl");
        QTRY_VERIFY(pull->done);
        QCOMPARE(_w->server().count("GET", "/accounts/missed-sales"), missed);
    }

    void healthAlertReloadsTheHealth() {
        _w->server().answerJson("GET", "/accounts", Json{{"accounts", Json::array({accountJson("A", "Альфа")})}});
        _w->server().answerSequence(
            "GET", "/accounts/health",
            {Reply::json(Json{{"issues", Json::array()}, {"healthScore", 90}}),
             Reply::json(Json{{"issues", Json::array({issueJson("stale_listing", "warning", "A", "висит")})}, {"healthScore", 80}})});
        DashboardScreen* screen = open(800);
        QTRY_VERIFY(screen->issues().has_value());
        QTRY_COMPARE_WITH_TIMEOUT(_w->server().wsConnections().size(), 1, 10000);
        _w->server().sendText(QStringLiteral(R"({"type":"somethingElse"})"));
        _w->server().sendText(QStringLiteral(R"({"type":"healthAlert"})"));
        QTRY_COMPARE(_w->server().count("GET", "/accounts/health"), 2);
        QTRY_COMPARE(screen->issues()->size(), std::size_t(1));
        QVERIFY(_felt.contains(HapticImpact::heavy));
        QVERIFY(_felt.contains(HapticImpact::medium));
    }
};

QUANDREL_TEST(TstDashboardScreen);
#include "tst_dashboard_screen.moc"
