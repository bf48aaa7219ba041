// The least hosts of the insight and operator panels: each section's page holds its panels
// under its title, asks what they need and nothing else, and the operators' panels stay away
// from everyone else.
#include <QtTest>
#include <QLabel>

#include "navigation/deferred_sections.h"
#include "panel_fixture.h"
#include "platform/navigator.h"
#include "screens/analytics/my_results_screen.h"
#include "screens/analytics/sales_stats_screen.h"
#include "screens/buy/buy_queue_dock.h"
#include "screens/common/settings_screen.h"
#include "screens/settings/admin_users_screen.h"
#include "screens/skins/portfolio_screen.h"
#include "shell/core/page_registry.h"
#include "test_registry.h"
#include "widgets/insights/account_pnl_panel.h"
#include "widgets/insights/customer_lines.h"
#include "widgets/insights/loss_causes_panel.h"
#include "widgets/insights/market_intel_cards.h"
#include "widgets/insights/stuck_stock_panel.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/operator/challenger_shadow_panel.h"
#include "widgets/operator/heartbeat_line.h"
#include "widgets/operator/investor_showcase_tile.h"
#include "widgets/operator/win_back_panel.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {
// Leaves the currency key out altogether when the flag is false, so a test row meets an absent key
// and not an empty text. Outlay and lists stay the same for each call, so rows differ in copies
// and currency alone.
Json stuckReport(int copies, bool currency) {
    Json r{{"copies", copies}, {"outlayMinor", 100000}, {"byCause", Json::array()}, {"skins", Json::array()}};
    if (currency) r["currency"] = "RUB";
    return r;
}
// One complete recommendation, enough for the buying page to make a BuyBoardRow from it. The raw
// text needs its j delimiter: the item name ends in a bracket followed by a quote, which would
// close a plain raw string early.
Json recommendation() {
    return Json::parse(R"j({"marketHashName":"AK-47 | Redline (Field-Tested)","salesPerWeek":12.0,
        "salesSampleCount":40,"risingDemand":false,"marketPriceUsd":15.2,"currency":"RUB","unitCostMinor":125000,
        "netProfitMinor":18000})j");
}
}  // namespace

// QObject has to stay the first base, as moc demands. The fixture base brings the session, with _f
// for the screens' context and _rest for the fake server. Each test sets its answers before it
// builds a page, because a page may send its requests as soon as it is built or shown.
class TstInsightHosts final : public QObject, SignedInPanels {
    Q_OBJECT

    void signInRole(bool asOperator) {
        // init() has already started a session in the default role, so that one is stopped before
        // the wanted role starts. Both callers do this before they set any answer, so the answers
        // go to the server of the new session.
        signedInStop();
        signedInStart(asOperator);
    }
    // The caller owns the page. A local page is destroyed when the test function returns, which is
    // before cleanup() stops the session the page works with. The context here carries no
    // navigator, so tests that open further pages build theirs with one.
    std::unique_ptr<QWidget> page(const char* section) {
        return std::unique_ptr<QWidget>(buildSectionPage(QString::fromLatin1(section), _f->context()));
    }

    // The results page asks its goal, standing and vacation with the report.
    void answerResultsBesideTheReport() {
        // Each of the three answers is the empty case: no goal, no standing available, no
        // vacation. What the tests then look for can come from the report alone.
        _rest.server->answerJson("GET", "/accounts/goal", Json{{"goal", nullptr}});
        _rest.server->answerJson("GET", "/accounts/standing", Json{{"standing", Json{{"available", false}}}});
        _rest.server->answerJson("GET", "/accounts/vacation", Json{{"active", false}});
    }

private Q_SLOTS:
    void initTestCase() { prepareOnce(); }
    // QtTest runs init and cleanup around each data row and not just around each function. The
    // exact request counts below rely on that new start: a count left over from the row before
    // would break them.
    void init() { signedInStart(); }
    void cleanup() { signedInStop(); }

    // Walks from the sales page to its two reports, and checks that each one is asked for on
    // opening and that the losses follow the period chosen on the sales page.
    void salesOpensProfitByAccountAndLossesForItsPeriod() {
        // This answer says 1 day whatever period is asked for, even after setDays(7). That is why
        // the last check reads the query that was sent and not the page's content.
        _rest.server->answerJson("GET", "/accounts/sales/stats", Json{{"days", 1}, {"totals", Json::array()}, {"topSkins", Json::array()}, {"recent", Json::array()}});
        _rest.server->answerJson("GET", "/accounts/sales/history", Json{{"total", 0}, {"sales", Json::array()}});
        _rest.server->answerJson("GET", "/accounts/pnl-by-account", Json{{"accounts", Json::array()}});
        _rest.server->answerJson("GET", "/accounts/loss-causes", Json{{"totals", Json::array()}});
        Navigator nav;
        nav.push(new QWidget, QStringLiteral("AuthGate"));
        // The same navigator goes into the context and receives the page, so the reports the page
        // opens land on this stack and can be found with nav.top().
        auto* sales = qobject_cast<SalesStatsScreen*>(buildSectionPage(QStringLiteral("sales"), _f->context(&nav)));
        QVERIFY(sales);
        nav.push(sales, QStringLiteral("SalesStatsScreen"));
        // The zero count below means something only after the page's own load has ended; checked
        // earlier, it would hold simply because nothing had been sent yet.
        QTRY_VERIFY(!sales->loading());
        // The panels are the reports' own pages, asked only when opened.
        QCOMPARE(_rest.server->count("GET", "/accounts/pnl-by-account"), 0);
        sales->openAccounts();
        QVERIFY(nav.top()->page->findChild<AccountPnlPanel*>());
        QTRY_COMPARE(_rest.server->count("GET", "/accounts/pnl-by-account"), 1);
        // The period changes while the accounts report is still on top of the stack, and the
        // second load is waited for. The losses page opened after it has to send days=7.
        sales->setDays(7);
        QTRY_VERIFY(!sales->loading());
        sales->openLosses();
        QVERIFY(nav.top()->page->findChild<LossCausesPanel*>());
        // Waits until the request exists, since the next check reads through the result of
        // lastRequest.
        QTRY_VERIFY(lastRequest(*_rest.server, "GET", "/accounts/loss-causes"));
        // A missing days parameter turns into empty text, so it shows up as a failed comparison
        // with 7.
        QCOMPARE(lastRequest(*_rest.server, "GET", "/accounts/loss-causes")->queryValue("days").value_or(QString()),
                 QStringLiteral("7"));
    }

    // The first row meets both conditions, and each other row takes away just one: 0 copies with a
    // currency, then 3 copies without one. A failing row so tells which condition is no longer
    // kept.
    void portfolioShowsStuckStockOnlyWithCopiesAndCurrency_data() {
        QTest::addColumn<Json>("report");
        QTest::addColumn<bool>("shown");
        QTest::newRow("copies and a currency") << stuckReport(3, true) << true;
        QTest::newRow("no copies") << stuckReport(0, true) << false;
        QTest::newRow("no currency") << stuckReport(3, false) << false;
    }
    void portfolioShowsStuckStockOnlyWithCopiesAndCurrency() {
        QFETCH(Json, report);
        QFETCH(bool, shown);
        // The stuck stock follows the portfolio's answer, beside the what-if estimate.
        _rest.server->answerJson("GET", "/accounts/portfolio",
                                 Json{{"totals", Json::array({Json{{"currency", "RUB"}, {"value", 500000}}})},
                                      {"byAccount", Json::array()}, {"allSkins", Json::array()},
                                      {"failedAccounts", Json::array()}});
        _rest.server->answerJson("GET", "/accounts/what-if-sell", Json{{"totals", Json::array()}});
        _rest.server->answerJson("GET", "/sell-channels/stuck-stock", report);
        auto p = page("portfolio");
        QCOMPARE(p->objectName(), QStringLiteral("PortfolioScreen"));
        auto* screen = qobject_cast<PortfolioScreen*>(p.get());
        QVERIFY(screen);
        // The spy has to be in place before the event loop runs again, or a side answer that ended
        // early would go uncounted.
        QSignalSpy sides(screen, &PortfolioScreen::sideEnded);
        // Two sides end: the what-if estimate and the stuck stock. Waiting for both matters most
        // for the rows that expect no panel, as before the answers the panel would be absent in
        // any case.
        QTRY_COMPARE(sides.count(), 2);
        QTRY_COMPARE(_rest.server->count("GET", "/sell-channels/stuck-stock"), 1);
        QCOMPARE(p->findChild<StuckStockPanel*>() != nullptr, shown);
        // A widget without a limit of its own reports Qt's default maximum of 16777215, so this
        // fails unless the panel's width is really capped at 620 or less.
        if (shown) QVERIFY(p->findChild<StuckStockPanel*>()->maximumWidth() <= 620);
    }

    // The four cards are looked up by type, then the windows they were asked for by query, then
    // the titles by visible text. The DecisionsCard is the one waited for; the other three must be
    // there by then.
    void performanceAsksItsWindowsAndShowsFourSections() {
        _rest.server->answerJson("GET", "/accounts/performance", Json{{"skins", Json::array()}});
        _rest.server->answerJson("GET", "/accounts/restock", Json{{"suggestions", Json::array()}});
        _rest.server->answerJson("GET", "/accounts/elasticity", Json{{"daysAbovePremiumShare", 0.5}});
        _rest.server->answerJson("GET", "/accounts/capital",
                                 Json{{"idle", Json{{"deadCopies", 2}, {"frozenMinor", 5000}}}});
        _rest.server->answerJson("GET", "/accounts/decisions", Json{{"pending", 1}});
        auto p = page("performance");
        QCOMPARE(p->objectName(), QStringLiteral("PerformanceScreen"));
        QTRY_VERIFY(p->findChild<DecisionsCard*>());
        QVERIFY(p->findChild<ElasticityCard*>());
        QVERIFY(p->findChild<ForecastCard*>());
        QVERIFY(p->findChild<IdleCapitalCard*>());
        // Reads the last request for a path directly, so that request must already have reached
        // the server. A query without days reads as empty text and fails the comparison.
        const auto days = [&](const char* path) {
            return lastRequest(*_rest.server, "GET", QString::fromLatin1(path))->queryValue("days").value_or(QString());
        };
        QCOMPARE(days("/accounts/performance"), QStringLiteral("30"));
        QCOMPARE(days("/accounts/restock"), QStringLiteral("30"));
        QCOMPARE(days("/accounts/elasticity"), QStringLiteral("30"));
        QCOMPARE(days("/accounts/capital"), QStringLiteral("30"));
        // The decisions look back 60 days, twice the 30 of the other four requests, so one shared
        // window for the whole page would fail here.
        QCOMPARE(days("/accounts/decisions"), QStringLiteral("60"));
        // The titles are UTF-8 bytes in a plain char array, hence fromUtf8; the same bytes serve
        // as the failure message, which names the title that was not found.
        for (const char* title : {"Цена и спрос", "Следующая неделя", "Замороженные деньги", "Решения бота"})
            QVERIFY2(showsText(p.get(), QString::fromUtf8(title)), title);
    }

    void operatorPanelsAreForOperators_data() {
        QTest::addColumn<bool>("asOperator");
        QTest::newRow("operator") << true;
        QTest::newRow("customer") << false;
    }
    // Builds the same pages for both roles and uses asOperator itself as the expected value. The
    // customer row so proves that the panels are absent, and the request counts at the end prove
    // that the customer's pages did not ask for the operators' data either.
    void operatorPanelsAreForOperators() {
        QFETCH(bool, asOperator);
        // Has to come first, as it replaces the session that init() began.
        signInRole(asOperator);
        _rest.server->answerJson("GET", "/admin/heartbeats", Json{{"rows", Json::array()}});
        _rest.server->answerJson("GET", "/admin/win-back", Json{{"quiet", Json::array()}});
        _rest.server->answerJson("GET", "/items/buy-recommendations",
                                 Json{{"recommendations", Json::array({recommendation()})}, {"candidatesSwept", 1},
                                      {"totalCraftDatasetSize", 0}});
        auto health = page("health");
        QCOMPARE(health->objectName(), QStringLiteral("HealthIssuesScreen"));
        QCOMPARE(health->findChild<HeartbeatLine*>() != nullptr, asOperator);
        // The operators' panel stands in the filter row of the medium width.
        _rest.server->answerJson("GET", "/items/forecast-score", Json{{"scored", 0}, {"pumpShown", false}});
        _rest.server->answerJson("GET", "/items/venue-scorecard", Json{{"enabled", false}});
        auto buying = page("buying");
        // The size is set before the page is shown, so the first visible layout already has the
        // width this check is about.
        buying->resize(800, 900);
        buying->show();
        // A row on the board shows that the recommendations have arrived and been laid out, so a
        // missing panel is not just a page still loading.
        QTRY_VERIFY(buying->findChild<BuyBoardRow*>());
        QCOMPARE(buying->findChild<ChallengerShadowPanel*>() != nullptr, asOperator);
        // The server lets only an operator read the customers; the quiet customers come with them.
        _rest.server->answerJson("GET", "/admin/service-fee", Json::object());
        if (asOperator) _rest.server->answerJson("GET", "/admin/users", Json{{"users", Json::array()}});
        else _rest.server->answerJson("GET", "/admin/users", Json{{"message", "forbidden"}}, 403);
        auto admin = page("admin");
        QTRY_VERIFY(admin->findChild<AdminUsersScreen*>());
        // For the customer this waits until the 403 has been dealt with. While the state is still
        // loading, the quiet customers would be missing for an operator too.
        QTRY_VERIFY(admin->findChild<AdminUsersScreen*>()->shownState() != QLatin1String("loading"));
        QCOMPARE(admin->findChild<WinBackPanel*>() != nullptr, asOperator);
        SettingsScreen settings(_f->context(), true, false);
        // The tile exists for both roles and is merely hidden from the customer, so its visibility
        // is checked and not its presence. isVisibleTo gives the answer although the settings
        // window itself is never shown.
        QCOMPARE(settings.findChild<InvestorShowcaseTile*>()->isVisibleTo(&settings), asOperator);
        QTRY_COMPARE(_rest.server->count("GET", "/items/buy-recommendations"), 1);
        // The health page's object asks for the heartbeats once it is shown, on a later turn.
        QTRY_COMPARE(_rest.server->count("GET", "/admin/heartbeats"), asOperator ? 1 : 0);
        // A customer's expected 0 is met at once, while an operator's 1 may need some turns of the
        // event loop.
        QTRY_COMPARE(_rest.server->count("GET", "/admin/win-back"), asOperator ? 1 : 0);
        QCOMPARE(_rest.server->count("GET", "/admin/challenger/shadow"), 0);  // the fold is closed
    }

    // The panel's object name carries a build number, which tells a rebuilt panel from one that
    // only loaded its data again.
    void aRefreshBuildsTheQuietCustomersAfresh() {
        signInRole(true);
        _rest.server->answerJson("GET", "/admin/win-back", Json{{"quiet", Json::array()}});
        _rest.server->answerJson("GET", "/admin/users", Json{{"users", Json::array()}});
        _rest.server->answerJson("GET", "/admin/service-fee", Json::object());
        AdminUsersScreen screen(_f->context());
        QTRY_VERIFY(screen.winBack());
        QCOMPARE(screen.winBack()->objectName(), QStringLiteral("win-back-0"));
        QTRY_COMPARE(_rest.server->count("GET", "/admin/win-back"), 1);
        // The click replaces the panel before it returns, so the new name is checked without
        // waiting. Its request goes out later: the name moves from win-back-0 to win-back-1 and
        // the count from 1 to 2.
        QTest::mouseClick(screen.findChild<QWidget*>("admin-users-refresh"), Qt::LeftButton);
        QCOMPARE(screen.winBack()->objectName(), QStringLiteral("win-back-1"));
        QTRY_COMPARE(_rest.server->count("GET", "/admin/win-back"), 2);
    }

    // Checks that a closed row costs no request: the answer line and its request come only once
    // the row is opened.
    void anOpenedBuyRowAsksWhyNotBought() {
        _rest.server->answerJson("GET", "/items/buy-recommendations",
                                 Json{{"recommendations", Json::array({recommendation()})}, {"candidatesSwept", 1},
                                      {"totalCraftDatasetSize", 0}});
        // An empty set of answers is enough, as the line has to appear even when nothing is known
        // about the item.
        _rest.server->answerJson("GET", "/items/buy-row-answers", Json{{"answers", Json::object()}});
        auto buying = page("buying");
        buying->resize(800, 900);
        buying->show();
        QTRY_VERIFY(buying->findChild<BuyBoardRow*>());
        auto* row = buying->findChild<BuyBoardRow*>();
        QVERIFY(!row->findChild<BuyRowAnswerLine*>());
        QCOMPARE(_rest.server->count("GET", "/items/buy-row-answers"), 0);
        QTest::mouseClick(row->findChild<KitButton*>("buy-board-row-more"), Qt::LeftButton);
        // The board holds the open rows: the row comes back made anew, opened.
        QTRY_VERIFY(buying->findChild<BuyBoardRow*>() && buying->findChild<BuyBoardRow*>()->isOpened());
        // The pointer from before the click must not be used any more, because the opened row is a
        // different widget.
        row = buying->findChild<BuyBoardRow*>();
        QTRY_VERIFY(shownChild<BuyRowAnswerLine>(row, "buy-row-answer"));
        QTRY_COMPARE(_rest.server->count("GET", "/items/buy-row-answers"), 1);
    }

    // Goes the whole way from the settings button to a filled results page, so the navigator has
    // to be in the settings' context.
    void settingsOpensMyResults() {
        answerResultsBesideTheReport();
        // The lines mix a text with a bare number on purpose. Both have to become labels, which
        // gives the count of 2 below, with the number 7 shown as the text "7".
        _rest.server->answerJson("GET", "/accounts/monthly-report",
                                 Json{{"report", Json{{"month", "2026-11"}, {"title", "Ноябрь"}, {"lines", Json::array({"Продано 5", 7})}}},
                                      {"ratingChoices", Json{{"reasons", Json{{"late", "Пришёл поздно"}}}}}});
        Navigator nav;
        nav.push(new QWidget, QStringLiteral("AuthGate"));
        auto* settings = new SettingsScreen(_f->context(&nav), true, false);
        nav.push(settings, QStringLiteral("SettingsScreen"));
        QTest::mouseClick(settings->findChild<KitButton*>("settings-my-results"), Qt::LeftButton);
        QCOMPARE(nav.top()->name, QStringLiteral("MyResultsScreen"));
        QWidget* results = nav.top()->page;
        QTRY_VERIFY(shownChild<MonthRatingLine>(results, "month-rating"));
        QCOMPARE(shownChild<QLabel>(results, "results-report-title")->text(), QStringLiteral("Ноябрь"));
        QCOMPARE(shownChildren<QLabel>(results, "results-report-line").size(), 2);
        QVERIFY(showsText(results, QStringLiteral("7")));
        // The first load names no month in its query; the title on the page comes from the answer.
        QVERIFY(!lastRequest(*_rest.server, "GET", "/accounts/monthly-report")->queryValue("month"));
    }

    // Each row breaks one of the two needs. The first has a proper month but no rating choices.
    // The second has the choices, though with no reasons in them, and a month given as the number
    // 11 where a text is expected.
    void theRatingLineNeedsChoicesAndAMonth_data() {
        QTest::addColumn<Json>("answer");
        QTest::newRow("no choices") << Json{{"report", Json{{"month", "2026-11"}, {"title", "Ноябрь"}}}};
        QTest::newRow("no text month") << Json{{"report", Json{{"month", 11}, {"title", "Ноябрь"}}},
                                                {"ratingChoices", Json{{"reasons", Json::object()}}}};
    }
    void theRatingLineNeedsChoicesAndAMonth() {
        QFETCH(Json, answer);
        answerResultsBesideTheReport();
        _rest.server->answerJson("GET", "/accounts/monthly-report", answer);
        MyResultsScreen screen(_f->context());
        // The report's title shows that the answer has been laid out. Only after that does the
        // missing rating line say anything.
        QTRY_VERIFY(shownChild<QLabel>(&screen, "results-report-title"));
        QVERIFY(!shownChild<MonthRatingLine>(&screen, "month-rating"));
    }
};

QUANDREL_TEST(TstInsightHosts);
#include "tst_insight_hosts.moc"
