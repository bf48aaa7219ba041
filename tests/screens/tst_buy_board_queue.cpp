/*
 * Drives the buy queue from its widgets down to its state. A row's toggle puts a deal into the
 * controller that BuyQueueHolder gives out, and the dock follows that same controller to show
 * itself, count what is left and start the run. The venue page takes its bar from a flag alone.
 * The tests act on a widget or on the controller and then check the other end. Each test signs in
 * within a server scope of its own, opened in init and closed in cleanup.
 */
#include <QtTest>
#include <QClipboard>
#include <QGuiApplication>

#include "async_test.h"
#include "fake_server.h"
#include "l10n/app_localizations.h"
#include "models/buy_recommendation.h"
#include "scope_fixture.h"
#include "screens/buy/buy_queue_dock.h"
#include "shell/core/page_registry.h"
#include "screens/common/venue_browser_screen.h"
#include "widgets/items/buy_queue_bar.h"
#include "services/client_errors_hook.h"
#include "services/server_reach.h"
#include "sign_in.h"
#include "state/buy_queue_controller.h"
#include "state/session_holders.h"
#include "server_scope_fixture.h"
#include "test_registry.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/skin_actions.h"
#include "widgets/skin_story/sales_chart_sheet.h"

using namespace quandrel;
using namespace quandrel::test;

namespace buyBoardQueueTest {

// Goes through fromJson, so a test deal is read from the same kind of JSON as a server's answer.
// The figures are fixed samples; the tests that use this compare names and queue state, not
// amounts.
BuyRecommendation deal(const char* name, bool withCost = true) {
    Json o{{"marketHashName", name},     {"salesPerWeek", 12.0},      {"salesSampleCount", 40},
           {"risingDemand", false},      {"marketPriceUsd", 15.2},    {"currency", "RUB"},
           {"lisSkinsNetProfitPercent", 14.0}, {"expectedSaleMinor", 150000}, {"netProfitMinor", 18000}};
    // Without a cost the key is absent rather than zero; that is the deal the toggle refuses.
    if (withCost) o["unitCostMinor"] = 125000;
    return BuyRecommendation::fromJson(o);
}

}  // namespace buyBoardQueueTest

using namespace buyBoardQueueTest;

// QObject has to be the first base, as moc requires. ServerScope supplies _f and _server along
// with the calls that open and close them.
class TstBuyBoardQueue final : public QObject, ServerScope {
    Q_OBJECT

    BuyQueueController& run() { return holder<BuyQueueHolder>().controller(); }

private Q_SLOTS:
    void initTestCase() { prepareServerOnce(); }
    void init() {
        openServerScope();
        signInAs(QStringLiteral("u1"));
    }
    void cleanup() {
        closeServerScope();
    }

    void rowCarriesNameChartAndToggle() {
        BuyBoardRow row(_f->context(), deal("AK-47 | Redline (Field-Tested)"));
        QCOMPARE(row.findChild<CopyableSkinName*>()->marketName(), QString("AK-47 | Redline (Field-Tested)"));
        QCOMPARE(row.findChild<SalesChartButton*>()->marketName(), QString("AK-47 | Redline (Field-Tested)"));
        // Asks usable() and not isVisible(): the row is never shown, and a child of an unshown
        // widget is not visible whatever its deal.
        QVERIFY(row.findChild<BuyQueueToggle*>()->usable());
    }

    void toggleAddsAndRemovesTheDeal() {
        const BuyRecommendation rec = deal("AK-47 | Redline (Field-Tested)");
        BuyQueueToggle toggle(_f->context(), rec);
        // The tooltip names what the next click will do, not the present state, so it flips
        // together with queued().
        QCOMPARE(toggle.toolTip(), QString("В закупку"));
        toggle.click();
        QVERIFY(toggle.queued());
        QCOMPARE(toggle.toolTip(), QString("Убрать из закупки"));
        // The cast keeps both sides of QCOMPARE the same type, which its template needs.
        QCOMPARE(run().state().items.size(), size_t(1));
        toggle.click();
        QVERIFY(!toggle.queued());
        QVERIFY(run().state().items.empty());
    }

    void toggleHidesForADealWithoutACost() {
        BuyQueueToggle toggle(_f->context(), deal("Kilowatt Case", false));
        QVERIFY(!toggle.usable());
        QVERIFY(toggle.isHidden());
    }

    // The dock counts what is left, starts the run and opens the first page with its name copied.
    void dockStartsTheRunAndOpensTheFirstPage() {
        BuyQueueItem first;
        first.name = QStringLiteral("First");
        first.cost = 1000;
        first.profit = 100;
        // The copy differs from the first item in its name alone, so the count of 2 below shows
        // that equal cost and profit don't merge two deals.
        BuyQueueItem second = first;
        second.name = QStringLiteral("Second");
        QList<QUrl> opened;
        // Declared before the dock, its child: locals are destroyed in reverse order, so the dock
        // detaches itself before the board would delete its children.
        QWidget board;
        // Stands in for opening a browser: it records the address and answers true, so the run
        // goes on as if the page had opened.
        BuyQueueDock dock(_f->context(), [&opened](const QUrl& page) {
            opened << page;
            return true;
        }, &board);
        // The board is shown first, because a child of a hidden parent is invisible anyway; only
        // now does the next check say that an empty queue hides the dock.
        board.show();
        QVERIFY(!dock.isVisible());
        run().toggle(first);
        run().toggle(second);
        QVERIFY(dock.isVisible());
        QCOMPARE(dock.lineText(), QString("В закупке: осталось 2 из 2"));
        QCOMPARE(dock.startButton()->text(), QString("Начать закупку"));
        QTest::mouseClick(dock.startButton(), Qt::LeftButton);
        QVERIFY(run().state().running);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened[0].toString(QUrl::FullyEncoded), QString("https://lis-skins.com/market/csgo/?query=First"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("First"));
        QCOMPARE(dock.startButton()->text(), QString("Продолжить"));
        // A bought item leaves the first number but stays in the total: 2 of 2 becomes 1 of 2.
        run().markBought();
        QCOMPARE(dock.lineText(), QString("В закупке: осталось 1 из 2"));
        QTest::mouseClick(dock.clearButton(), Qt::LeftButton);
        QVERIFY(!dock.isVisible());
    }

    void buyingWindowShowsTheDealsWithTheirToggles() {
        Json d = Json::parse(R"j({"marketHashName":"AK-47 | Redline (Field-Tested)","salesPerWeek":12.0,
            "salesSampleCount":40,"risingDemand":false,"marketPriceUsd":15.2,"currency":"RUB","unitCostMinor":125000,
            "netProfitMinor":18000})j");
        // The answer is set before the page is built, so that it is ready whenever the page asks
        // for its deals.
        _server->answerJson("GET", "/items/buy-recommendations",
                            Json{{"recommendations", Json::array({d})}, {"candidatesSwept", 1}, {"totalCraftDatasetSize", 0}});
        std::unique_ptr<QWidget> page(buildSectionPage("buying", _f->context()));
        QVERIFY(page);
        QCOMPARE(page->objectName(), QString("BuyingOpportunitiesScreen"));
        page->resize(800, 900);
        page->show();
        // The row appears only after the reply has come through the event loop, hence the wait;
        // the checks after it rely on the row being there.
        QTRY_COMPARE(page->findChildren<BuyBoardRow*>().size(), qsizetype(1));
        QVERIFY(page->findChild<BuyQueueToggle*>()->usable());
        QVERIFY(page->findChild<BuyQueueDock*>());
    }

    void venueBrowserCarriesTheBarOnlyInQueueMode_data() {
        QTest::addColumn<bool>("queue");
        QTest::newRow("queue mode") << true;
        QTest::newRow("plain page") << false;
    }
    void venueBrowserCarriesTheBarOnlyInQueueMode() {
        QFETCH(bool, queue);
        VenueBrowserPage page;
        page.address = QUrl("https://lis-skins.com/market/csgo/");
        page.title = "lis-skins";
        page.queue = queue;
        VenueBrowserScreen screen(_f->context(), page);
        // Comparing the bar's presence with the flag covers both rows: it must be there for true
        // and absent for false.
        QCOMPARE(screen.findChild<BuyQueueBar*>() != nullptr, queue);
    }
};

QUANDREL_TEST(TstBuyBoardQueue);
#include "tst_buy_board_queue.moc"
