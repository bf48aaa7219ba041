/*
 * Checks the pages of one trading account against a fake server: its items, logs, inventory and
 * copies, and the list of accounts with their missed sales. Most tests sign a user in by setting
 * the state, fill the shared holders through real loads, and only then build the page. Rights come
 * from two things, whether the user is an operator and whether the account runs by itself. Dialogs
 * are looked for under the host widget that init registers for overlays. What a page sent is read
 * back from the requests the server recorded.
 */
#include <QtTest>
#include <QCheckBox>
#include <QLineEdit>

#include "async_test.h"
#include "fake_server.h"
#include "l10n/app_localizations.h"
#include "platform/notices.h"
#include "platform/overlay_host.h"
#include "scope_fixture.h"
#include "screens/accounts/account_item_pages.h"
#include "screens/accounts/inventory_tab.h"
#include "screens/accounts/item_copies_screen.h"
#include "screens/accounts/items_tab.h"
#include "screens/accounts/dashboard_screen.h"
#include "screens/accounts/logs_tab.h"
#include "shell/core/page_registry.h"
#include "services/client_errors_hook.h"
#include "services/server_reach.h"
#include "state/account_detail_controller.h"
#include "state/accounts_controller.h"
#include "state/auth_controller.h"
#include "state/items_controller.h"
#include "state/session_holders.h"
#include "server_scope_fixture.h"
#include "test_registry.h"
#include "widgets/items/edit_floor_dialog.h"
#include "widgets/items/explain_line.h"
#include "widgets/items/list_item_dialog.h"
#include "widgets/items/purchase_price.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/skin_story/skin_copies.h"

using namespace quandrel;
using namespace quandrel::test;

namespace accountPagesTest {

// Items and inventory groups are matched by this name, so both sides of a test must use the same
// one.
const char* const kRedline = "AK-47 | Redline (Field-Tested)";

// An account with no role. Tests that depend on the role add it themselves.
Json account(const char* id, bool autoMode, const char* currency = "RUB") {
    Json a = Json::parse(R"({"label":"Основной","useLegacyPing":true,"createdAt":"2026-09-14T12:40:00Z",
        "running":true,"autoTrackNewItems":false,"autoListUnlistedItems":true})");
    a["id"] = id;
    a["autoMode"] = autoMode;
    a["currency"] = currency;
    return a;
}

// Money is in hundredths: a floor of 90000 is 900 ₽ and the step of 100 is 1 ₽. A null accountId
// makes an item shared by all accounts.
Json tracked(const char* id, const char* name, const char* accountId, qint64 floor) {
    Json item{{"id", id}, {"marketHashName", name}, {"minPrice", floor}, {"undercutStep", 100}, {"enabled", true},
              {"version", 2}};
    // The null pointer is turned into a JSON null by hand, because no string can be built from it.
    item["marketAccountId"] = accountId ? Json(accountId) : Json(nullptr);
    return item;
}

// All copies count as unlisted: both numbers are simply the number of ids.
Json group(const char* name, std::initializer_list<const char*> ids) {
    Json list = Json::array();
    for (const char* id : ids) list.push_back(id);
    return Json{{"marketHashName", name}, {"total", list.size()}, {"unlisted", list.size()}, {"assetIds", list}};
}

// Prices are written with no-break spaces, narrow or normal, which look like plain ones in a
// failed check. Turning them into plain spaces lets the expected texts be typed as usual.
QString spaced(QString s) {
    s.replace(QChar(0x202F), QLatin1Char(' ')).replace(QChar(0x00A0), QLatin1Char(' '));
    return s;
}

}  // namespace accountPagesTest

using namespace accountPagesTest;

// The server and the scope come from ServerScope. The helpers below fill the holders that the
// pages read, so they must run before a page is built.
class TstAccountPages final : public QObject, ServerScope {
    Q_OBJECT
    std::unique_ptr<QWidget> _host;

    // Puts the signed-in state in place directly, with no request to the server.
    void signIn(bool isOperator) {
        AppUser u;
        u.id = QStringLiteral("u1");
        u.email = QStringLiteral("u1@example.test");
        u.isOperator = isOperator;
        AuthState s;
        s.token = QStringLiteral("tok-u1");
        s.user = u;
        holder<AuthController>().setState(s);
    }
    void holdAccount(bool autoMode) {
        // The answer must be set before the load, which settle runs to its end, so the account is
        // held when the helper returns.
        _server->answerJson("GET", "/accounts", Json{{"accounts", Json::array({account("acc-1", autoMode)})}});
        QVERIFY(settle(holder<AccountsHolder>().controller().load()).ok());
    }
    void holdItems(Json items) {
        _server->answerJson("GET", "/items", Json{{"items", items}});
        QVERIFY(settle(holder<ItemsHolder>().controller().load()).ok());
    }
    void holdInventory(Json groups) {
        // The path names acc-1, the account that holdAccount loads and the tabs are built for.
        _server->answerJson("GET", "/accounts/acc-1/inventory", Json{{"items", groups}});
        QVERIFY(settle(holder<AccountDetailHolder>().controller("acc-1")->loadInventory(true)).ok());
    }

private Q_SLOTS:
    void initTestCase() { prepareServerOnce(); }
    void init() {
        openServerScope();
        _host = std::make_unique<QWidget>();
        _host->resize(1100, 900);
        _host->show();
        // From here on overlays have a parent, which is why tests find their dialogs through
        // _host. It comes after openServerScope, and cleanup undoes the steps in reverse.
        OverlayHost::set(_host.get());
    }
    void cleanup() {
        // Taken away first, so that no pointer to a deleted widget is left. The host and the
        // dialogs in it then go before the scope they may still use.
        OverlayHost::set(nullptr);
        _host.reset();
        closeServerScope();
    }

    // One card per skin in the inventory; the account's own item wins over a shared one.
    void itemsTabShowsTheAccountsItemsInItsInventory() {
        signIn(true);
        holdAccount(false);
        // Four items, but only two skins lie in the inventory. The AWP gets no card, the case gets
        // its shared item, and for the AK the account's own floor of 95000 wins over the shared
        // 90000.
        holdItems(Json::array({tracked("shared-ak", kRedline, nullptr, 90000), tracked("own-ak", kRedline, "acc-1", 95000),
                               tracked("awp", "AWP | Asiimov (Field-Tested)", "acc-1", 500000),
                               tracked("case", "Kilowatt Case", nullptr, 12050)}));
        holdInventory(Json::array({group(kRedline, {"a1"}), group("Kilowatt Case", {"c1", "c2"})}));
        AccountItemsTab tab(_f->context(), "acc-1");
        const auto cards = tab.cards();
        QCOMPARE(cards.size(), 2);
        // A whole sum drops its kopecks in the floor but keeps them in the step, while 12050 reads
        // as 120,50 below.
        QCOMPARE(spaced(cards[0]->floorLine()), QString("Пол: 950 ₽  ·  шаг: 1,00 ₽"));
        QCOMPARE(cards[0]->scopeText(), QString("Только этот аккаунт"));
        QCOMPARE(spaced(cards[1]->floorLine()), QString("Пол: 120,50 ₽  ·  шаг: 1,00 ₽"));
        QCOMPARE(cards[1]->scopeText(), QString("На всех аккаунтах"));
        QCOMPARE(tab.emptyText(), QString());
    }

    // The change button needs both an operator and an account run by hand. Each refusing row
    // breaks just one of the two conditions, so either is proved to be enough.
    void changeIsOnlyForOperatorsByHand_data() {
        QTest::addColumn<bool>("isOperator");
        QTest::addColumn<bool>("autoMode");
        QTest::addColumn<bool>("change");
        QTest::newRow("operator, by hand") << true << false << true;
        QTest::newRow("operator, automatic mode") << true << true << false;
        QTest::newRow("not an operator") << false << false << false;
    }
    void changeIsOnlyForOperatorsByHand() {
        QFETCH(bool, isOperator);
        QFETCH(bool, autoMode);
        QFETCH(bool, change);
        signIn(isOperator);
        holdAccount(autoMode);
        holdItems(Json::array({tracked("it-1", kRedline, nullptr, 90000)}));
        holdInventory(Json::array({group(kRedline, {"a1"})}));
        AccountItemsTab tab(_f->context(), "acc-1");
        QCOMPARE(tab.cards().size(), 1);
        QCOMPARE(tab.cards()[0]->changeButton() != nullptr, change);
        // The purchase price can be set in all three rows, whatever the rights.
        QVERIFY(tab.cards()[0]->costButton());
    }

    void costButtonSavesAndTellsIt() {
        // Not an operator, and an automatic account: the case where the change button is missing,
        // yet the price must still be saved.
        signIn(false);
        holdAccount(true);
        holdItems(Json::array({tracked("it-1", kRedline, nullptr, 90000)}));
        holdInventory(Json::array({group(kRedline, {"a1"})}));
        _server->answerJson("PUT", "/items/it-1", Json{{"item", tracked("it-1", kRedline, nullptr, 90000)}});
        AccountItemsTab tab(_f->context(), "acc-1");
        QTest::mouseClick(tab.cards()[0]->costButton(), Qt::LeftButton);
        PurchasePriceDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = _host->findChild<PurchasePriceDialog*>()) != nullptr);
        // A comma is taken as the decimal sign: 130,5 becomes 13050 hundredths.
        dialog->field()->setText("130,5");
        dialog->save();
        QTRY_COMPARE(Notices::currentText(), QString("Цена закупки сохранена"));
        Json body;
        for (const RecordedRequest& r : _server->requests())
            if (r.method == "PUT") body = r.json();
        // The whole body is compared, so sending the floor or any other field along would fail
        // here.
        QCOMPARE(body, Json({{"purchasePrice", 13050}}));
    }

    void changeOpensTheFloorEditor() {
        signIn(true);
        holdAccount(false);
        holdItems(Json::array({tracked("it-1", kRedline, nullptr, 90000)}));
        holdInventory(Json::array({group(kRedline, {"a1"})}));
        // The answer for a skin with nothing to suggest: a null count and no sales.
        _server->answerJson("GET", "/items/suggested-decoy-count",
                            Json{{"suggestedFrontVisibleCount", nullptr}, {"basis", "none"}, {"distinctCompetitorPrices", 0},
                                 {"recentSaleCount", 0}});
        AccountItemsTab tab(_f->context(), "acc-1");
        tab.show();
        QTest::mouseClick(tab.cards()[0]->changeButton(), Qt::LeftButton);
        // Searches all widgets and not just those under _host, so the editor is found wherever its
        // window hangs.
        const auto editorShown = [] {
            for (QWidget* w : QApplication::allWidgets())
                if (qobject_cast<EditFloorDialog*>(w)) return true;
            return false;
        };
        QTRY_VERIFY(editorShown());
    }

    void logLineIsExplainedOnRequest() {
        signIn(false);
        _server->answerJson("GET", "/accounts/acc-1/logs",
                            Json{{"logs", Json::array({Json{{"id", "l1"}, {"type", "undercut"},
                                                            {"message", "Holding at floor 950 RUB"},
                                                            {"createdAt", "2026-12-17T10:00:00Z"}}})}});
        _server->answerJson("GET", "/oracle/explain-line", Json{{"explanation", Json{{"title", "Цена на полу"}}}});
        // The log has to be held already, because the row count is checked without waiting.
        QVERIFY(settle(holder<AccountDetailHolder>().controller("acc-1")->load()).ok());
        AccountLogsTab tab(_f->context(), "acc-1");
        QCOMPARE(tab.rowCount(), 1);
        tab.explain(0);
        ExplainLineDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = _host->findChild<ExplainLineDialog*>()) != nullptr);
        // The request is read only after this stage is reached, so it has surely been sent.
        QTRY_COMPARE(dialog->stage(), ExplainLineDialog::Stage::explained);
        std::optional<QString> sent;
        for (const RecordedRequest& r : _server->requests())
            if (r.path == "/oracle/explain-line") sent = r.queryValue("text");
        // The log message goes out word for word. Had nothing been asked, the optional would be
        // empty and the check would fail.
        QCOMPARE(sent, std::optional<QString>("Holding at floor 950 RUB"));
    }

    // The same two conditions as for the change button, here for putting copies up for sale.
    void listButtonShowsOnlyForOperatorsByHand_data() {
        QTest::addColumn<bool>("isOperator");
        QTest::addColumn<bool>("autoMode");
        QTest::addColumn<bool>("shown");
        QTest::newRow("operator, by hand") << true << false << true;
        QTest::newRow("operator, automatic mode") << true << true << false;
        QTest::newRow("not an operator") << false << false << false;
    }
    void listButtonShowsOnlyForOperatorsByHand() {
        QFETCH(bool, isOperator);
        QFETCH(bool, autoMode);
        QFETCH(bool, shown);
        signIn(isOperator);
        holdAccount(autoMode);
        ItemCopiesScreen page(_f->context(), "acc-1", InventoryGroup::fromJson(group(kRedline, {"a1", "a2", "a3"})));
        page.show();
        // Nothing is selected yet, so the button is hidden even from an operator.
        QVERIFY(!page.listButton()->isVisible());
        page.toggle("a2");
        QCOMPARE(page.listButton()->isVisible(), shown);
        // With one copy already chosen, this adds the rest. Called again when all are chosen, it
        // clears the selection.
        page.selectAll();
        QCOMPARE(page.selectedCount(), 3);
        QCOMPARE(page.listButton()->text(), QString("Выставить выбранное (3)"));
        page.selectAll();
        QCOMPARE(page.selectedCount(), 0);
    }

    // Three selected copies ask for three copies of the skin on the account, not for those ids.
    void listingSelectedCopiesSendsABulkListing() {
        signIn(true);
        holdAccount(false);
        // The lowest price on the market, from which the dialog fills its own: it leads to the
        // initial price of 123455, one kopeck less, and the floor of 123000 checked below.
        _server->answerJson("GET", "/items/market-price",
                            Json{{"lowestPrice", 123456}, {"listingsCount", 0}, {"currency", "RUB"},
                                 {"serverListings", Json::array()}, {"listings", Json::array()}});
        _server->answerJson("POST", "/items/external-prices", Json{{"prices", Json::object()}});
        _server->answerJson("GET", "/items/liquidity-forecast", Json{{"forecast", nullptr}});
        _server->answerJson("POST", "/items/bulk-list", Json{{"accountsTargeted", 1}});
        _server->answerJson("GET", "/items", Json{{"items", Json::array()}});
        ItemCopiesScreen page(_f->context(), "acc-1", InventoryGroup::fromJson(group(kRedline, {"a1", "a2", "a3"})));
        page.selectAll();
        // Started but not awaited: listSelected waits for the dialog, and the test has to fill
        // that in meanwhile.
        auto listing = start(page.listSelected());
        ListItemDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = _host->findChild<ListItemDialog*>()) != nullptr);
        // Submitting waits until the dialog has finished its checks, as the prices it sends are
        // not typed in by the test.
        QTRY_VERIFY(!dialog->checking());
        dialog->hideBox()->setChecked(true);
        dialog->submit();
        QTRY_VERIFY(listing->done);
        QCOMPARE(Notices::currentText(), QString("Выставляется — прогресс смотрите во вкладке «Логи»"));
        // A listing that went through clears the selection.
        QCOMPARE(page.selectedCount(), 0);
        Json body;
        for (const RecordedRequest& r : _server->requests())
            if (r.path == "/items/bulk-list") body = r.json();
        QCOMPARE(body["quantity"], Json(3));
        QCOMPARE(body["frontVisibleCount"], Json(3));
        QCOMPARE(body["initialPrice"], Json(123455));
        QCOMPARE(body["minPrice"], Json(123000));
        QCOMPARE(body["scope"], Json({{"type", "account"}, {"accountId", "acc-1"}}));
        QVERIFY(!body.contains("assetIds"));
    }

    // An entry counts only if it is an object with a text accountId and a line. In the second row
    // 5 is no object, 7 is no text and b has no line, so only c is left. A bad entry does not
    // spoil its neighbours, and a list that is missing or of another type gives an empty map.
    void missedSalesLinesSkipWhatDoesNotRead_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("lines");  // "id=line"
        QTest::newRow("two good entries") << QByteArray(R"({"accounts":[{"accountId":"a","line":"x"},{"accountId":"b","line":"y"}]})")
                                          << QStringList{"a=x", "b=y"};
        QTest::newRow("bad entries skipped")
            << QByteArray(R"({"accounts":[5,{"accountId":7,"line":"x"},{"accountId":"b"},{"accountId":"c","line":"z"}]})")
            << QStringList{"c=z"};
        QTest::newRow("no list") << QByteArray(R"({"accounts":{"a":"x"}})") << QStringList{};
        QTest::newRow("absent") << QByteArray("{}") << QStringList{};
    }
    void missedSalesLinesSkipWhatDoesNotRead() {
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, lines);
        QStringList got;
        const auto map = missedSalesLinesOf(Json::parse(answer.toStdString()));
        for (auto it = map.begin(); it != map.end(); ++it) got << it.key() + "=" + it.value();
        QCOMPARE(got, lines);
    }

    void missedLineShowsOnlyOnOwnedAccounts() {
        signIn(false);
        // The server sends a line for both accounts, but the user only views this one. Its line is
        // held with the other, which makes two, and is not drawn, which leaves one label.
        Json viewer = account("acc-2", true);
        viewer["role"] = "viewer";
        Json owner = account("acc-1", true);
        owner["role"] = "owner";
        _server->answerJson("GET", "/accounts", Json{{"accounts", Json::array({owner, viewer})}});
        QVERIFY(settle(holder<AccountsHolder>().controller().load()).ok());
        _server->answerJson("GET", "/accounts/missed-sales",
                            Json{{"accounts", Json::array({Json{{"accountId", "acc-1"}, {"line", "3 продажи упущены"}},
                                                           Json{{"accountId", "acc-2"}, {"line", "1 продажа упущена"}}})}});
        DashboardScreen screen(_f->context());
        // Rows are made as they come into view: the screen stands shown.
        screen.resize(800, 900);
        screen.show();
        // The screen reads the lines itself once it has been built.
        QTRY_COMPARE(screen.missedLines().size(), 2);
        QTRY_COMPARE(screen.findChildren<AccountMissedLine*>().size(), 1);
        std::optional<QString> days;
        for (const RecordedRequest& r : _server->requests())
            if (r.path == "/accounts/missed-sales") days = r.queryValue("days");
        QCOMPARE(days, std::optional<QString>("7"));
    }

    // Opening builds the list of copies and asks the server; closing throws the list away. The
    // second opening must therefore ask again, which brings the count to 2, so copies read earlier
    // are never shown as if still current.
    void foldReadsTheCopiesAtEveryOpening() {
        signIn(false);
        _server->answerJson("POST", "/accounts/acc-1/items/copies-info", Json{{"items", Json::object()}});
        AccountInventoryCard card(_f->context(), "acc-1", InventoryGroup::fromJson(group(kRedline, {"a1", "a2"})));
        card.show();
        QVERIFY(!card.expansion());
        QTest::mouseClick(card.foldButton(), Qt::LeftButton);
        QVERIFY(card.expansion());
        // Waits for the first request before closing, so that the two openings are counted apart.
        QTRY_COMPARE(_server->count("POST", "/accounts/acc-1/items/copies-info"), 1);
        QTest::mouseClick(card.foldButton(), Qt::LeftButton);
        QVERIFY(!card.expansion());
        QTest::mouseClick(card.foldButton(), Qt::LeftButton);
        QTRY_COMPARE(_server->count("POST", "/accounts/acc-1/items/copies-info"), 2);
    }

    void accountsWindowLoadsItsRowsAndLines() {
        signIn(false);
        // No role is given, and the missed line still shows: an account without one is treated as
        // owned.
        Json owner = account("acc-1", true);
        _server->answerJson("GET", "/accounts", Json{{"accounts", Json::array({owner})}});
        _server->answerJson("GET", "/items", Json{{"items", Json::array()}});
        _server->answerJson("GET", "/accounts/missed-sales",
                            Json{{"accounts", Json::array({Json{{"accountId", "acc-1"}, {"line", "3 продажи упущены"}}})}});
        // Built by its section name, as the shell does it. The page comes without a parent, so the
        // pointer here owns it.
        std::unique_ptr<QWidget> page(buildSectionPage("accounts", _f->context()));
        QVERIFY(page);
        QCOMPARE(page->objectName(), QString("DashboardScreen"));
        page->resize(800, 900);
        page->show();
        QTRY_COMPARE(page->findChildren<AccountMissedLine*>().size(), 1);
        // Nothing was loaded beforehand, so this single request comes from the page itself.
        QTRY_COMPARE(_server->count("GET", "/items"), 1);
    }
};

QUANDREL_TEST(TstAccountPages);
#include "tst_account_pages.moc"
