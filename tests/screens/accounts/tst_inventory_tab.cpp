// An account's inventory tab against the loopback server: the search and the four sorts, the
// body each load state gives, the float check (in place for one copy, the copies screen for
// more, nothing to ask without a copy), the list dialog's reading of prices and its two
// reloads, who sees the List buttons, and an inventory of 50,000 groups made row by row.
#include <QtTest>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>

#include "accounts_test_support.h"
#include "fake_server.h"
#include "screens/accounts/inventory_tab.h"
#include "screens/accounts/item_copies_screen.h"
#include "state/account_detail_controller.h"
#include "state/skin_caches.h"
#include "test_registry.h"
#include "timer_wait.h"
#include "typed_price_rows.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/lazy_rows.h"
#include "widgets/kit/status_views.h"
#include "widgets/kit/switch_row.h"

using namespace quandrel;
using namespace quandrel::test;
using namespace quandrel::test::acct;
using Body = InventoryTab::Body;

namespace inventoryTabTest {

// The name ends in a wear grade in brackets, and the tests expect a float button on its card,
// unlike on the sticker's card. Tests look cards up by this exact text, so a group served under
// another spelling would not be found.
const char* const kRedline = "AK-47 | Redline (Field-Tested)";
// The id a1 in this path has to agree with the account that account() holds and with the id given
// to InventoryTab. Otherwise the tab would read a path with no scripted answer and shownTab()
// would give up.
const char* const kInventoryPath = "/accounts/a1/inventory";

// Builds one group in the shape the server sends, so the same helper feeds both the scripted reply
// and InventoryGroup::fromJson. The id list starts as Json::array(), so a group without ids
// carries [] and not null. The total is independent of the number of ids: a test may state 3
// copies and name one.
Json group(const QString& name, qint64 total, qint64 unlisted, QStringList ids = {}) {
    Json list = Json::array();
    for (const QString& id : ids) list.push_back(id.toStdString());
    return Json{{"marketHashName", name.toStdString()}, {"total", total}, {"unlisted", unlisted}, {"assetIds", list}};
}

// Goes through fromJson so that the sort tests use groups read the way a reply is. A spec needs
// all three parts, since p[1] and p[2] are taken unchecked, and a name must hold no colon. The
// groups get no asset ids.
std::vector<InventoryGroup> groupsOf(const QStringList& specs) {
    // "name:total:unlisted"
    std::vector<InventoryGroup> out;
    for (const QString& spec : specs) {
        const QStringList p = spec.split(QLatin1Char(':'));
        out.push_back(InventoryGroup::fromJson(group(p[0], p[1].toLongLong(), p[2].toLongLong())));
    }
    return out;
}

// Replaces the narrow no-break space (U+202F) and the no-break space (U+00A0) with plain ones, so
// that expected texts such as "2 314 ₽" can be written with ordinary spaces. It works on its own
// copy, leaving the caller's string as it was.
QString spaced(QString s) {
    s.replace(QChar(0x202F), QLatin1Char(' ')).replace(QChar(0x00A0), QLatin1Char(' '));
    return s;
}

}  // namespace inventoryTabTest

using namespace inventoryTabTest;

// Each test gets a fresh world from init(). It then scripts the account and the replies it needs,
// and after that makes the tab. That order matters because the tab reads its inventory once it is
// shown, and a reply scripted later would miss that first read.
class TstInventoryTab final : public QObject {
    Q_OBJECT

    std::unique_ptr<AccountsWorld> _w;

    FakeServer& server() { return _w->server(); }
    // Replaces the held accounts with the single account a1. Calling it again while a tab is open
    // is how a test changes the mode under live cards, as listButtonFollowsTheRight does.
    void account(bool autoMode, const char* currency = "RUB") {
        _w->hold(Json::array({with(accountJson("a1", "Основной"), Json{{"autoMode", autoMode}, {"currency", currency}})}));
    }
    // Sets the answer for reads from now on. A later call, or a later answerJson for the same
    // path, takes its place, which is how a test lets one read succeed and the next fail.
    void inventory(const Json& groups) { server().answerJson("GET", kInventoryPath, Json{{"items", groups}}); }
    // Shows the tab and waits up to 10 s for its first read to finish. Both halves of the
    // condition are needed: before the load begins inventoryLoading can already be false, and a
    // recorded request alone does not mean the reply has been taken in. On a timeout the result is
    // null, so callers check it before use.
    InventoryTab* shownTab(int width = 900) {
        auto* tab = new InventoryTab(_w->world.context(), QStringLiteral("a1"));
        _w->world.show(tab, QStringLiteral("inventory"));
        _w->world.navigator->resize(width, 720);
        const bool read = QTest::qWaitFor(
            [this] { return !holderState().inventoryLoading && server().count("GET", kInventoryPath) >= 1; }, 10'000);
        return read ? tab : nullptr;
    }
    const AccountDetailState& holderState() {
        return _w->world.fixture->scope->get<AccountDetailHolder>().controller(QStringLiteral("a1"))->state();
    }
    // Counts the reads of one kind by comparing two booleans. A request without "force", or with a
    // value other than 1, counts as not forced, so inventoryReads(true) and inventoryReads(false)
    // together cover each recorded read of this path.
    int inventoryReads(bool forced) {
        int n = 0;
        for (const RecordedRequest& r : server().requests())
            if (r.path == kInventoryPath && (r.queryValue("force") == std::optional<QString>("1")) == forced) ++n;
        return n;
    }
    // Walks the requests in the order recorded and overwrites the body each time, so the latest
    // one for the path wins. It compares the path alone, not the method. Without any match the
    // result is a null Json, so callers first wait for a sign that the request was made.
    Json lastBody(const QString& path) {
        Json body;
        for (const RecordedRequest& r : server().requests())
            if (r.path == path) body = r.json();
        return body;
    }

private Q_SLOTS:
    void initTestCase() { clientErrorsQuiet(); }
    // The icon, price and item lookups get empty answers here, so a test scripts just the account,
    // the inventory and the replies it examines. An answer set in the test itself is added to
    // these.
    void init() {
        _w = std::make_unique<AccountsWorld>();
        server().answerJson("GET", "/items/icons", Json{{"icons", Json::object()}});
        server().answerJson("POST", "/items/external-prices", Json{{"prices", Json::object()}});
        server().answerJson("GET", "/items", Json{{"items", Json::array()}});
    }
    // QtTest runs this after a failed check too, so the server, its recorded requests and the
    // shown widgets do not reach the next test, whose request counts start from nothing.
    void cleanup() { _w.reset(); }

    // The rows share the four groups built in the test: Zeus 3 copies and 1 unlisted, the Redline
    // 4 and 0, awp 1 and 9, Case 10 and 2. A change to those numbers changes the expected order in
    // nearly every row.
    void visibleGroupsFollowQueryAndSort_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("sort");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QStringList>("shown");
        const QStringList none;
        QTest::newRow("blanks show all") << "   " << int(InventorySort::quantityDesc) << true
                                         << QStringList{"Case", "AK-47 | Redline (Field-Tested)", "Zeus x27", "awp"};
        QTest::newRow("ak finds the Redline") << "ak" << int(InventorySort::quantityDesc) << true
                                              << QStringList{"AK-47 | Redline (Field-Tested)"};
        // The blanks around the query are dropped and case is ignored, so " AK " gives the same
        // single match as "ak".
        QTest::newRow("AK finds it too") << " AK " << int(InventorySort::quantityDesc) << true
                                         << QStringList{"AK-47 | Redline (Field-Tested)"};
        QTest::newRow("most copies first") << "" << int(InventorySort::quantityDesc) << true
                                           << QStringList{"Case", "AK-47 | Redline (Field-Tested)", "Zeus x27", "awp"};
        // The unlisted counts are 9, 2, 1 and 0, which puts awp first although it has the fewest
        // copies. This tells the sort apart from the one by quantity.
        QTest::newRow("most unlisted first") << "" << int(InventorySort::unlistedDesc) << true
                                             << QStringList{"awp", "Case", "Zeus x27", "AK-47 | Redline (Field-Tested)"};
        // Capital letters have lower code units than small ones (Z is 90, a is 97), so "awp" comes
        // after "Zeus x27". A locale-aware or case-blind comparison would put it near the AK and
        // fail this row.
        QTest::newRow("names by code unit") << "" << int(InventorySort::nameAsc) << true
                                            << QStringList{"AK-47 | Redline (Field-Tested)", "Case", "Zeus x27", "awp"};
        // Known prices run 90.5, then 12.25. Zeus and Case both answer -1, fall below any real
        // price and stay in the order served, Zeus first.
        QTest::newRow("price, highest first, unknown last")
            << "" << int(InventorySort::price) << true
            << QStringList{"awp", "AK-47 | Redline (Field-Tested)", "Zeus x27", "Case"};
        // The unknown -1 now counts as the lowest value, so Zeus and Case lead. They still stand
        // Zeus before Case: the ascending order is not the descending list turned round, which
        // would swap them.
        QTest::newRow("price, lowest first, unknown first")
            << "" << int(InventorySort::price) << false
            << QStringList{"Zeus x27", "Case", "AK-47 | Redline (Field-Tested)", "awp"};
        QTest::newRow("nothing matches") << "m4a4" << int(InventorySort::quantityDesc) << true << none;
    }
    void visibleGroupsFollowQueryAndSort() {
        QFETCH(QString, typed);
        QFETCH(int, sort);
        QFETCH(bool, descending);
        QFETCH(QStringList, shown);
        // Zeus and Case have no price; the sort then keeps the server's order between them.
        const auto groups = groupsOf({"Zeus x27:3:1", "AK-47 | Redline (Field-Tested):4:0", "awp:1:9", "Case:10:2"});
        // A negative value means that no price is known. The fractions are deliberate test values:
        // the sort compares doubles, not whole units.
        const auto price = [](const QString& name) -> double {
            if (name == QLatin1String("awp")) return 90.5;
            if (name.startsWith(QLatin1String("AK-47"))) return 12.25;
            return -1;
        };
        QStringList got;
        // visibleInventory returns positions in the group list, not groups, so the names are
        // looked up here. The typed text passes through inventoryQuery first, which is where
        // blanks and case are dealt with.
        for (int i : visibleInventory(groups, inventoryQuery(typed), {InventorySort(sort), descending}, price))
            got << groups[size_t(i)].marketHashName;
        QCOMPARE(got, shown);
    }

    // With all prices equal at -1 the sort has nothing to tell the groups apart by, and both
    // directions must give 0, 1, 2. An unstable sort, or a descending order made by reversing,
    // would break this.
    void noPriceKnownLeavesTheServersOrder() {
        const auto groups = groupsOf({"b:1:1", "a:5:1", "c:2:2"});
        const auto none = [](const QString&) { return -1.0; };
        for (bool desc : {true, false}) {
            const auto order = visibleInventory(groups, {}, {InventorySort::price, desc}, none);
            QCOMPARE(order, (std::vector<int>{0, 1, 2}));
        }
    }

    // By price twice flips the arrow; another sort and back keeps the direction chosen before.
    void choosingPriceAgainFlipsOnlyItsDirection() {
        account(true);
        inventory(Json::array({group(kRedline, 1, 1, {"x1"})}));
        InventoryTab* tab = shownTab();
        QVERIFY(tab);
        QCOMPARE(tab->order().sort, InventorySort::quantityDesc);
        QCOMPARE(tab->sortLabel(InventorySort::price), QString("По цене"));
        // The first choice of price starts with the highest first, shown by the down arrow. The
        // arrow appears just while price is the current sort: the label checked before this line
        // has none.
        tab->chooseSort(InventorySort::price);
        QCOMPARE(tab->sortLabel(InventorySort::price), QString("По цене ↓"));
        tab->chooseSort(InventorySort::price);
        QVERIFY(!tab->order().descending);
        QCOMPARE(tab->sortLabel(InventorySort::price), QString("По цене ↑"));
        // Leaving for the name sort hides the arrow but keeps the ascending direction, so coming
        // back to price does not count as a second choice and does not flip it.
        tab->chooseSort(InventorySort::nameAsc);
        QCOMPARE(tab->sortLabel(InventorySort::price), QString("По цене"));
        tab->chooseSort(InventorySort::price);
        // The actions are read straight after the click, so the click has to return while the menu
        // stays open. The price entry must carry the arrow of the current direction, and the check
        // is compared by text.
        QVERIFY(!tab->order().descending);
        // The menu lists the four with a check on the current one.
        QTest::mouseClick(tab->findChild<QAbstractButton*>("inventory-sort"), Qt::LeftButton);
        QStringList labels;
        QString checked;
        for (QAction* a : tab->sortMenu()->actions()) {
            labels << a->text();
            if (a->isChecked()) checked = a->text();
        }
        QCOMPARE(labels, (QStringList{"По количеству", "Сначала невыставленные", "По цене ↑", "По названию (А-Я)"}));
        QCOMPARE(checked, QString("По цене ↑"));
        // An open popup takes mouse and key input, so it is closed before the test ends.
        tab->sortMenu()->close();
    }

    // With 5 copies against 2 the AWP leads at first, under the default sort by quantity. The
    // filter ignores case and acts as keys arrive, with no confirming step.
    void typingFiltersTheCards() {
        account(true);
        inventory(Json::array({group(kRedline, 2, 1, {"a", "b"}), group("AWP | Asiimov (Field-Tested)", 5, 0, {"c"})}));
        InventoryTab* tab = shownTab();
        QVERIFY(tab);
        QCOMPARE(tab->shownNames(), (QStringList{"AWP | Asiimov (Field-Tested)", kRedline}));
        QTest::keyClicks(tab->searchField(), "redLINE");
        QCOMPARE(tab->shownNames(), QStringList{kRedline});
        // shownNames() is right at once, but cards are made lazily for the rows in view, so a card
        // has to be waited for even when its name is already listed.
        QTRY_VERIFY(tab->card(kRedline) != nullptr);
        QCOMPARE(spaced(tab->card(kRedline)->countLine()), QString("2 шт. · не выставлено: 1"));
        // An inventory that has groups but no match gives nothingFound, which is a different body
        // from empty, the one for an inventory without groups. A query of blanks counts as no
        // query and brings both groups back.
        tab->searchField()->setText("m4a4");
        QCOMPARE(tab->body(), Body::nothingFound);
        tab->searchField()->setText("   ");
        QCOMPARE(tab->shownNames().size(), 2);
    }

    // The first reply is held back so that the loading body can be seen. shownTab() cannot be used
    // here, because it waits for the very read that is being held.
    void bodyFollowsTheLoad() {
        account(true);
        server().answer("GET", kInventoryPath, heldReply("inv", Json{{"items", Json::array()}}));
        auto* tab = new InventoryTab(_w->world.context(), QStringLiteral("a1"));
        _w->world.show(tab, QStringLiteral("inventory"));
        QTRY_COMPARE(tab->body(), Body::placeholders);
        QVERIFY(!tab->refreshButton()->isEnabled());
        releaseWhenHeld(server(), "inv");
        QTRY_COMPARE(tab->body(), Body::empty);
        QVERIFY(tab->refreshButton()->isEnabled());
        // A failure without an inventory shows in place; its retry reads again, not forced.
        server().answerJson("GET", kInventoryPath, Json{{"message", "Steam не ответил"}}, 502);
        tab->refresh();
        QTRY_COMPARE(tab->body(), Body::failed);
        inventory(Json::array({group(kRedline, 1, 1, {"x"})}));
        // Taken before the click, so the later check asks for exactly one more plain read, however
        // many came before. A forced retry would leave this count unchanged and fail.
        const int plain = inventoryReads(false);
        auto* failed = visibleWidget<EmptyState>("inventory-body");
        QVERIFY(failed && failed->action());
        QTest::mouseClick(failed->action(), Qt::LeftButton);
        QTRY_COMPARE(tab->body(), Body::cards);
        QCOMPARE(inventoryReads(false), plain + 1);
        // With cards shown a failed refresh changes nothing visible.
        server().answerJson("GET", kInventoryPath, Json{{"message", "Steam не ответил"}}, 502);
        tab->refresh();
        // The body is meant to stay the same here, so it gives nothing to wait for. The recorded
        // error is the sign that the failed read has been handled; checking the cards sooner would
        // prove nothing.
        QTRY_VERIFY(holderState().inventoryError.has_value());
        QCOMPARE(tab->body(), Body::cards);
        QCOMPARE(tab->shownNames(), QStringList{kRedline});
    }

    // One copy is checked here; the result names the float with six decimals and the price
    // from similar listings, which an operator in manual mode may list at.
    void oneCopyIsCheckedInPlace() {
        _w->signIn(true);
        account(false);
        inventory(Json::array({group(kRedline, 1, 1, {"38571940021"})}));
        // Held so that the progress sheet stays up long enough to be read. With an immediate reply
        // the result could replace it before the check.
        server().answer("GET", "/accounts/a1/items/38571940021/float",
                        heldReply("float", Json{{"available", true}, {"paintWear", 0.1572}, {"paintSeed", 661},
                                                {"statTrakKills", 12}, {"paintIndex", 282}, {"defIndex", 7}}));
        // The suggestion comes in minor units: 231400 kopecks are 2314 roubles. The result shows
        // this as "2 314 ₽", and the list dialog later starts from it as "2314.00".
        server().answerJson("GET", "/items/float-price-suggestion",
                            Json{{"configured", true}, {"suggestion", {{"suggestedPriceMinor", 231400}}}});
        InventoryTab* tab = shownTab();
        QVERIFY(tab);
        QTRY_VERIFY(tab->card(kRedline));
        QTest::mouseClick(tab->card(kRedline)->floatButton(), Qt::LeftButton);
        QTRY_VERIFY(visibleWidget("float-progress"));
        QStringList progress;
        for (QLabel* l : visibleWidget("float-progress")->findChildren<QLabel*>()) progress << l->text();
        QVERIFY(progress.contains("Запрашиваем у Game Coordinator…"));
        releaseWhenHeld(server(), "float");
        QTRY_VERIFY(visibleWidget("float-result"));
        QCOMPARE(visibleWidget<QLabel>("float-wear")->text(), QString("Float: 0.157200"));
        QCOMPARE(visibleWidget<QLabel>("float-seed")->text(), QString("Паттерн (seed): 661"));
        QCOMPARE(visibleWidget<QLabel>("float-kills")->text(), QString("StatTrak™ убийств: 12"));
        QCOMPARE(spaced(visibleWidget<QLabel>("float-suggestion")->text()),
                 QString("Цена по похожим лотам на CSFloat: 2 314 ₽"));
        // Stays empty if no suggestion was asked for, which makes the comparison fail. The float
        // goes out as "0.1572", as read from the reply; the padding to six decimals, "0.157200",
        // belongs to the label alone.
        std::optional<QString> sentFloat;
        for (const RecordedRequest& r : server().requests())
            if (r.path == "/items/float-price-suggestion") sentFloat = r.queryValue("floatValue");
        QCOMPARE(sentFloat, std::optional<QString>("0.1572"));
        clickVisible("float-list-at-price");
        QTRY_VERIFY(visibleWidget<InventoryListDialog>("inventory-list-dialog"));
        QCOMPARE(visibleWidget<InventoryListDialog>("inventory-list-dialog")->startField()->text(), QString("2314.00"));
    }

    // All three rows must end in the same "unavailable" result. They differ in how they get there:
    // no id to ask about, a 504 reply, and a good reply that says available is false.
    void floatResultsWithoutAnAnswer_data() {
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("asked");
        QTest::newRow("no copy to ask") << QStringList{} << 200 << false;
        QTest::newRow("server failure") << QStringList{"s1"} << 504 << true;
        QTest::newRow("not available") << QStringList{"s1"} << 200 << true;
    }
    void floatResultsWithoutAnAnswer() {
        QFETCH(QStringList, ids);
        QFETCH(int, status);
        QFETCH(bool, asked);
        _w->signIn(true);
        account(false);
        inventory(Json::array({group(kRedline, 1, 1, ids)}));
        server().answerJson("GET", "/accounts/a1/items/s1/float", Json{{"available", false}}, status);
        InventoryTab* tab = shownTab();
        QVERIFY(tab);
        InventoryGroup g = InventoryGroup::fromJson(group(kRedline, 1, 1, ids));
        // Calls the check directly, past the card's button. The result sheet stays up until it is
        // confirmed, so the call is launched and the test goes on to look at the sheet.
        launch(tab->checkFloat(g));
        QTRY_VERIFY(visibleWidget("float-result"));
        QVERIFY(visibleWidget<QLabel>("float-unavailable")->text().startsWith("Недоступно — либо"));
        QVERIFY(!visibleWidget("float-list-at-price"));
        // Without an asset id no float request may go out; with one there is a single request, and
        // no repeat after the 504. With no float known, the price suggestion is not asked for
        // either.
        QTRY_COMPARE(server().count("GET", "/accounts/a1/items/s1/float"), asked ? 1 : 0);
        QCOMPARE(server().count("GET", "/items/float-price-suggestion"), 0);
        clickVisible("float-confirm");
        QTRY_VERIFY(!visibleWidget("float-result"));
    }

    // Two copies leave it open which one to check, so the click leads to the copies screen, and no
    // float is requested for the first id on the way.
    void twoCopiesOpenTheCopiesScreen() {
        account(true);
        inventory(Json::array({group(kRedline, 2, 2, {"a", "b"})}));
        server().answerJson("POST", "/accounts/a1/items/copies-info", Json{{"items", Json::object()}});
        InventoryTab* tab = shownTab();
        QVERIFY(tab);
        QTRY_VERIFY(tab->card(kRedline));
        QTest::mouseClick(tab->card(kRedline)->floatButton(), Qt::LeftButton);
        QTRY_COMPARE(_w->world.topName(), QString("ItemCopiesScreen"));
        QCOMPARE(server().count("GET", "/accounts/a1/items/a/float"), 0);
    }

    // "List at this price" is manual work: none for a viewer of the result without the right.
    void listAtPriceOnlyWithTheRight() {
        _w->signIn(false);
        account(false);
        inventory(Json::array({group(kRedline, 1, 1, {"s1"})}));
        server().answerJson("GET", "/accounts/a1/items/s1/float", Json{{"available", true}, {"paintWear", 0.2}});
        server().answerJson("GET", "/items/float-price-suggestion",
                            Json{{"configured", true}, {"suggestion", {{"suggestedPriceMinor", 1000}}}});
        InventoryTab* tab = shownTab();
        QVERIFY(tab);
        launch(tab->checkFloat(InventoryGroup::fromJson(group(kRedline, 1, 1, {"s1"}))));
        QTRY_VERIFY(visibleWidget("float-result"));
        QVERIFY(visibleWidget("float-suggestion"));
        QVERIFY(!visibleWidget("float-list-at-price"));
    }

    // Visibility and the enabled state are separate. Rights and mode decide whether the button
    // shows, while the unlisted count decides whether it is enabled, so the hidden buttons in the
    // last two rows still report enabled with 2 unlisted.
    void listButtonFollowsTheRight_data() {
        QTest::addColumn<bool>("isOperator");
        QTest::addColumn<bool>("autoMode");
        QTest::addColumn<int>("unlisted");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("operator, manual") << true << false << 2 << true << true;
        QTest::newRow("operator, manual, all listed") << true << false << 0 << true << false;
        QTest::newRow("operator, automatic") << true << true << 2 << false << true;
        QTest::newRow("not an operator") << false << false << 2 << false << true;
    }
    void listButtonFollowsTheRight() {
        QFETCH(bool, isOperator);
        QFETCH(bool, autoMode);
        QFETCH(int, unlisted);
        QFETCH(bool, shown);
        QFETCH(bool, enabled);
        _w->signIn(isOperator);
        account(autoMode);
        inventory(Json::array({group(kRedline, 2, unlisted, {"a", "b"}), group("Sticker | Crown (Foil)", 1, 1, {"s"})}));
        InventoryTab* tab = shownTab();
        QVERIFY(tab);
        QTRY_VERIFY(tab->card(kRedline) && tab->card("Sticker | Crown (Foil)"));
        AccountInventoryCard* card = tab->card(kRedline);
        QCOMPARE(card->listButton()->isVisible(), shown);
        QCOMPARE(card->listButton()->isEnabled(), enabled);
        QVERIFY(card->floatButton() && card->foldButton());
        // A sticker has no float: neither the check nor the copies line.
        QVERIFY(!tab->card("Sticker | Crown (Foil)")->floatButton());
        QVERIFY(!tab->card("Sticker | Crown (Foil)")->foldButton());
        // The right follows the account at once.
        account(!autoMode);
        QCOMPARE(card->listButton()->isVisible(), isOperator && autoMode);
    }

    // A row with a message expects a refusal, and its sentStart is a filler that is not compared.
    // In the "letters" row the floor is empty as well, yet the message names the starting price:
    // that field is judged first.
    void listDialogReadsThePrices_data() {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("floor");
        QTest::addColumn<QString>("message");
        QTest::addColumn<qint64>("sentStart");
        QTest::newRow("comma as point, roubles") << "RUB" << " 130,50 " << "120" << "" << qint64(13050);
        // The dollar price is sent in thousandths, so 130.50 becomes 130500, while the same price
        // in roubles is sent in hundredths as 13050.
        QTest::newRow("dollars in thousandths") << "USD" << "130,50" << "1" << "" << qint64(130500);
        QTest::newRow("below the floor is sent") << "RUB" << "10" << "120" << "" << qint64(1000);
        QTest::newRow("zero") << "RUB" << "0" << "120" << "Начальная цена: введите число, например 130.50" << qint64(0);
        QTest::newRow("negative") << "RUB" << "-5" << "120" << "Начальная цена: введите число, например 130.50" << qint64(0);
        QTest::newRow("letters") << "RUB" << "abc" << "" << "Начальная цена: введите число, например 130.50" << qint64(0);
        // The blank inside the number is read as a group separator: "1 500" is 1500 roubles, sent
        // as 150000.
        QTest::newRow("blanks between groups") << "RUB" << "1 500" << "1" << "" << qint64(150000);
        QTest::newRow("no floor") << "RUB" << "130" << "" << "Минимальная цена (пол): введите число, например 130.50" << qint64(0);
    }
    void listDialogReadsThePrices() {
        QFETCH(QString, currency);
        QFETCH(QString, start);
        QFETCH(QString, floor);
        QFETCH(QString, message);
        QFETCH(qint64, sentStart);
        _w->signIn(true);
        // The temporary byte array lives until this call returns, and account() copies the text
        // into its Json, so the pointer does not have to last longer.
        account(false, currency.toUtf8().constData());
        inventory(Json::array({group(kRedline, 3, 2, {"a", "b", "c"})}));
        server().answerJson("POST", "/items/bulk-list", Json{{"accountsTargeted", 1}});
        InventoryTab* tab = shownTab();
        QVERIFY(tab);
        launch(tab->openListDialog(InventoryGroup::fromJson(group(kRedline, 3, 2, {"a", "b", "c"}))));
        InventoryListDialog* dialog = nullptr;
        // The assignment sits inside the macro on purpose: QTRY_VERIFY evaluates it again on every
        // attempt, so the pointer is filled as soon as the dialog is visible.
        QTRY_VERIFY((dialog = visibleWidget<InventoryListDialog>("inventory-list-dialog")) != nullptr);
        dialog->startField()->setText(start);
        dialog->floorField()->setText(floor);
        dialog->submit();
        // A refusal is decided within submit(), before any request, so the message can be compared
        // at once without waiting.
        if (!message.isEmpty()) {
            QCOMPARE(dialog->message(), message);
            QCOMPARE(server().count("POST", "/items/bulk-list"), 0);
            return;
        }
        // The dialog closes after the listing has succeeded, so its going away shows that the
        // request has been recorded and lastBody() has something to return.
        QTRY_VERIFY(!visibleWidget("inventory-list-dialog"));
        const Json body = lastBody("/items/bulk-list");
        QCOMPARE(body["initialPrice"], Json(sentStart));
        // The step is 1 in the unit of the currency sent, for dollars as well as roubles. The
        // scope names this one account because the row for all accounts was not switched on.
        QCOMPARE(body["undercutStep"], Json(1));
        QCOMPARE(body["currency"], Json(currency.toStdString()));
        QCOMPARE(body["scope"], Json({{"type", "account"}, {"accountId", "a1"}}));
    }

    // Each price field reads exactly: a refused price says why under its field and nothing is
    // listed; a read one is sent as read.
    void listDialogPriceFields_data() {
        addTypedPriceColumns();
        addTypedPriceRows(QStringLiteral("start"));
        addTypedPriceRows(QStringLiteral("floor"));
    }
    void listDialogPriceFields() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(qint64, sent);
        QFETCH(QString, why);
        _w->signIn(true);
        account(false);
        inventory(Json::array({group(kRedline, 3, 2, {"a", "b", "c"})}));
        server().answerJson("POST", "/items/bulk-list", Json{{"accountsTargeted", 1}});
        InventoryTab* tab = shownTab();
        QVERIFY(tab);
        launch(tab->openListDialog(InventoryGroup::fromJson(group(kRedline, 3, 2, {"a", "b", "c"}))));
        InventoryListDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = visibleWidget<InventoryListDialog>("inventory-list-dialog")) != nullptr);
        // The field not under test gets a good price, 130 for the start or 120 for the floor, so a
        // refusal can come from the tested field alone.
        const bool start = field == QLatin1String("start");
        dialog->startField()->setText(start ? typed : QStringLiteral("130"));
        dialog->floorField()->setText(start ? QStringLiteral("120") : typed);
        dialog->submit();
        // Each field has its own refusal line, found by a name built from the field, such as
        // "inventory-list-start-refusal". It is read right after submit(), before the event loop
        // can bring the reply that closes the dialog.
        auto* line = dialog->findChild<QLabel*>(QStringLiteral("inventory-list-") + field + QStringLiteral("-refusal"));
        QVERIFY(line);
        // A hidden line counts as no refusal whatever text it still holds, so the comparison
        // covers both the wording and whether it is shown.
        QCOMPARE(line->isHidden() ? QString() : line->text(), why);
        if (sent == kPriceRefused) {
            QCOMPARE(dialog->message(), start ? QString("Начальная цена: введите число, например 130.50")
                                              : QString("Минимальная цена (пол): введите число, например 130.50"));
            QVERIFY(!dialog->busy());
            QCOMPARE(server().count("POST", "/items/bulk-list"), 0);
            return;
        }
        QTRY_VERIFY(!visibleWidget("inventory-list-dialog"));
        const Json body = lastBody("/items/bulk-list");
        QCOMPARE(body[start ? "initialPrice" : "minPrice"], Json(sent));
    }

    // A watched account offers no listing; neither does any account before the accounts are read
    // or after their read failed: the List button is absent, asking straight opens nothing, and
    // the tab says why.
    void watchedOrUnreadListsNothing_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("why");
        QTest::newRow("watched") << "watched" << "Аккаунт открыт вам только для просмотра — выставлять и менять предметы нельзя";
        QTest::newRow("accounts not read") << "unread"
                                           << "Список аккаунтов ещё не прочитан — действия с деньгами и выставление недоступны";
        QTest::newRow("accounts read failed") << "failed"
                                              << "Список аккаунтов ещё не прочитан — действия с деньгами и выставление недоступны";
        QTest::newRow("own account") << "own" << "";
    }
    // The "unread" state matches none of the branches below, so no accounts are held when the tab
    // opens. The user is an operator throughout, which leaves the account's state as the one thing
    // that can bar listing.
    void watchedOrUnreadListsNothing() {
        QFETCH(QString, state);
        QFETCH(QString, why);
        _w->signIn(true);
        if (state == QLatin1String("watched"))
            _w->hold(Json::array({with(accountJson("a1", "Основной"), Json{{"autoMode", false}, {"role", "viewer"}})}));
        else if (state == QLatin1String("own") || state == QLatin1String("failed"))
            account(false);
        // The account is held first and the reload fails after that, so a manual account known
        // from before must not keep the right to list. load() itself still settles as ok; the
        // failure is found in the state's error.
        if (state == QLatin1String("failed")) {
            server().answerJson("GET", "/accounts", Json{{"message", "down"}}, 500);
            QVERIFY(settle(_w->accounts().controller().load()).ok());
            QVERIFY(_w->accounts().state().error.has_value());
        }
        inventory(Json::array({group(kRedline, 3, 2, {"a", "b", "c"})}));
        InventoryTab* tab = shownTab();
        QVERIFY(tab);
        QTRY_VERIFY(tab->card(kRedline));
        // An empty reason stands for "allowed", so one value decides the button, the barred text
        // and whether the dialog may open.
        QCOMPARE(tab->card(kRedline)->listButton()->isVisible(), why.isEmpty());
        QCOMPARE(tab->barredText(), why);
        launch(tab->openListDialog(InventoryGroup::fromJson(group(kRedline, 3, 2, {"a", "b", "c"}))));
        // A barred ask ends before any sheet is made; an allowed one shows the dialog.
        if (why.isEmpty()) QTRY_VERIFY(visibleWidget("inventory-list-dialog"));
        else QVERIFY(!visibleWidget("inventory-list-dialog"));
    }

    // After a listing the inventory is read, forced, at once and once more 5 s later.
    void listingReloadsNowAndLater() {
        _w->signIn(true);
        account(false);
        inventory(Json::array({group(kRedline, 3, 2, {"a", "b", "c"})}));
        server().answerJson("POST", "/items/bulk-list", Json{{"accountsTargeted", 2}});
        InventoryTab* tab = shownTab();
        QVERIFY(tab);
        QTRY_VERIFY(tab->card(kRedline));
        QTest::mouseClick(tab->card(kRedline)->listButton(), Qt::LeftButton);
        InventoryListDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = visibleWidget<InventoryListDialog>("inventory-list-dialog")) != nullptr);
        // Opened from the card, the dialog has no suggested price to start from, unlike when it is
        // opened from a float result.
        QVERIFY(dialog->startField()->text().isEmpty());
        dialog->startField()->setText("150");
        dialog->floorField()->setText("130.5");
        // Switching this row on changes the scope from the single account to "shared", with no
        // account id in it.
        QTest::mouseClick(dialog->allAccountsRow(), Qt::LeftButton);
        dialog->submit();
        QTRY_COMPARE(Notices::currentText(), QString("Выставляется — прогресс смотрите во вкладке «Логи»"));
        QCOMPARE(lastBody("/items/bulk-list")["scope"], Json({{"type", "shared"}}));
        QCOMPARE(lastBody("/items/bulk-list")["minPrice"], Json(13050));
        // The read made on opening was not forced, so the forced count starts at 0 and the 1 here
        // comes from the listing.
        QTRY_COMPARE(inventoryReads(true), 1);
        QVERIFY(tab->relistTimer()->isActive());
        QCOMPARE(tab->relistTimer()->interval(), InventoryTab::kRelistReloadMs);
        QCOMPARE(InventoryTab::kRelistReloadMs, 5000);
        // The clock moves on: the timer falls due.
        tab->relistTimer()->start(0);
        QTRY_COMPARE(inventoryReads(true), 2);
    }

    // A rejected listing must leave the user able to correct and resend: the server's message is
    // shown, the dialog is no longer busy and the typed price remains. No later reload is
    // scheduled, since nothing was listed.
    void listingFailureStaysInTheDialog() {
        _w->signIn(true);
        account(false);
        inventory(Json::array({group(kRedline, 3, 2, {"a", "b", "c"})}));
        server().answerJson("POST", "/items/bulk-list", Json{{"error", "bad"}, {"message", "Маркет отклонил цену"}}, 400);
        InventoryTab* tab = shownTab();
        QVERIFY(tab);
        launch(tab->openListDialog(InventoryGroup::fromJson(group(kRedline, 3, 2, {"a"}))));
        InventoryListDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = visibleWidget<InventoryListDialog>("inventory-list-dialog")) != nullptr);
        dialog->startField()->setText("150");
        dialog->floorField()->setText("100");
        dialog->submit();
        QTRY_COMPARE(dialog->message(), QString("Маркет отклонил цену"));
        QVERIFY(!dialog->busy());
        QCOMPARE(dialog->startField()->text(), QString("150"));
        QVERIFY(!tab->relistTimer()->isActive());
    }

    void leavingTheTabForgetsQueryAndSort() {
        account(true);
        inventory(Json::array({group(kRedline, 1, 1, {"x"})}));
        auto* holder = new QWidget;
        // Switching pages hides and shows the tab without destroying it, as a tab bar would. A
        // rebuilt tab would start out clean and prove nothing about the reset.
        auto* stack = new QStackedWidget(holder);
        auto* tab = new InventoryTab(_w->world.context(), QStringLiteral("a1"));
        stack->addWidget(tab);
        stack->addWidget(new QWidget);
        _w->world.show(holder, QStringLiteral("tabs"));
        QTRY_COMPARE(server().count("GET", kInventoryPath), 1);
        tab->searchField()->setText("zzz");
        tab->chooseSort(InventorySort::nameAsc);
        stack->setCurrentIndex(1);
        stack->setCurrentIndex(0);
        QCOMPARE(tab->searchField()->text(), QString());
        QCOMPARE(tab->order().sort, InventorySort::quantityDesc);
        // Coming back also reads the inventory again, so the count rises from 1 to 2.
        QTRY_COMPARE(server().count("GET", kInventoryPath), 2);
    }

    // A sort shows other groups where cards stood, in the cards already made: each shows its
    // new group whole, its buttons act on that group, and the copies of the old one fold away.
    void aCardShownAgainShowsItsNewGroup() {
        account(true);
        Json groups = Json::array();
        for (int i = 0; i < 60; ++i)
            groups.push_back(group(QStringLiteral("Skin %1 | Test (Field-Tested)").arg(i, 2, 10, QLatin1Char('0')), i + 2,
                                   i % 3, {QStringLiteral("x%1").arg(i), QStringLiteral("y%1").arg(i)}));
        inventory(groups);
        InventoryTab* tab = shownTab();
        QVERIFY(tab);
        const QString top = QStringLiteral("Skin 59 | Test (Field-Tested)");
        QTRY_VERIFY(tab->card(top));
        tab->card(top)->setOpen(true);
        QVERIFY(tab->card(top)->expansion());
        // QPointer becomes null when its card is deleted. With plain pointers, a new card made at
        // a freed address would be mistaken for a reused one.
        QList<QPointer<AccountInventoryCard>> before;
        for (const QString& name : tab->shownNames())
            if (AccountInventoryCard* c = tab->card(name)) before << c;
        QVERIFY(before.size() >= 3);

        tab->chooseSort(InventorySort::nameAsc);
        QCOMPARE(tab->shownNames().first(), QString("Skin 00 | Test (Field-Tested)"));
        int reused = 0;
        for (int i = 0; i < 60; ++i) {
            const QString name = QStringLiteral("Skin %1 | Test (Field-Tested)").arg(i, 2, 10, QLatin1Char('0'));
            AccountInventoryCard* c = tab->card(name);
            if (!c) continue;
            if (before.contains(c)) ++reused;
            QCOMPARE(c->group().marketHashName, name);
            QCOMPARE(c->findChild<QLabel*>("account-inventory-name")->text(), name);
            // For i = 4 this expects 6 copies and 4 % 3 = 1 unlisted. Where i is a multiple of 3
            // nothing is unlisted and the List button must be disabled, so a state left over from
            // the old group shows up.
            QCOMPARE(spaced(c->countLine()), QStringLiteral("%1 шт. · не выставлено: %2").arg(i + 2).arg(i % 3));
            QCOMPARE(c->listButton()->isEnabled(), i % 3 != 0);
            QVERIFY(!c->expansion());
        }
        // Guards the loop itself: had the cards all been made anew, the checks above would pass
        // without testing reuse.
        QVERIFY(reused > 0);

        // The float button of a card shown again opens the copies of its new group.
        AccountInventoryCard* first = tab->card("Skin 00 | Test (Field-Tested)");
        QVERIFY(first);
        QString asked;
        // The signal carries the group the card believes it shows. Catching it tells a card with a
        // new label but an old group apart from one that was changed completely.
        connect(first, &AccountInventoryCard::floatAsked, this, [&asked](const InventoryGroup& g) { asked = g.marketHashName; });
        QTest::mouseClick(first->floatButton(), Qt::LeftButton);
        QCOMPARE(asked, QString("Skin 00 | Test (Field-Tested)"));
        QTRY_COMPARE(_w->world.topName(), QString("ItemCopiesScreen"));
    }

    // A card made for a skin with a float is not shown again for a sticker, nor the other way.
    void aStickerGetsACardOfItsOwnKind() {
        account(true);
        const QString sticker = QStringLiteral("Sticker | Crown (Foil)");
        // With 100 copies the sticker leads by quantity, as the skins reach 41 at most. With 0
        // unlisted it comes last in the other sort, where each skin has at least 1.
        Json groups = Json::array({group(sticker, 100, 0, {"s"})});
        for (int i = 0; i < 40; ++i)
            groups.push_back(group(QStringLiteral("Skin %1 | Test (Field-Tested)").arg(i, 2, 10, QLatin1Char('0')), i + 2, i + 1,
                                   {QStringLiteral("x%1").arg(i)}));
        inventory(groups);
        InventoryTab* tab = shownTab();
        QVERIFY(tab);
        // Going there and back puts a skin where the sticker's card stood and then a sticker where
        // a skin's card stood, so reuse across the two kinds would show in either direction.
        for (InventorySort sort : {InventorySort::quantityDesc, InventorySort::unlistedDesc, InventorySort::quantityDesc}) {
            tab->chooseSort(sort);
            const QString first = tab->shownNames().first();
            QCOMPARE(first == sticker, sort == InventorySort::quantityDesc);
            QTRY_VERIFY(tab->card(first));
            for (const QString& name : tab->shownNames())
                if (AccountInventoryCard* c = tab->card(name)) {
                    QCOMPARE(c->group().marketHashName, name);
                    QCOMPARE(c->floatButton() == nullptr, name == sticker);
                    QCOMPARE(c->foldButton() == nullptr, name == sticker);
                }
        }
    }

    // 50,000 groups: a few cards are made, names are asked only for them, and a keystroke
    // filters without making the rest.
    void hugeInventoryMakesOnlyTheCardsInView() {
        account(true);
        Json groups = Json::array();
        for (int i = 0; i < 50'000; ++i)
            groups.push_back(group(QStringLiteral("Skin %1 | Test (Field-Tested)").arg(i, 5, 10, QLatin1Char('0')), 1, 1,
                                   {QStringLiteral("id%1").arg(i)}));
        inventory(groups);
        InventoryTab* tab = shownTab();
        QVERIFY(tab);
        // The list of names covers the whole inventory at once, while the number of cards made
        // stays under 100. The two must not be tied together, or opening the tab would build
        // 50,000 widgets.
        QCOMPARE(tab->shownNames().size(), 50'000);
        QTRY_VERIFY(tab->rows()->madeCount() > 0);
        QVERIFY(tab->rows()->madeCount() < 100);
        QTRY_VERIFY(server().count("POST", "/items/external-prices") >= 1);
        for (const RecordedRequest& r : server().requests())
            if (r.path == "/items/external-prices") QVERIFY(r.json()["hashNames"].size() < 100);
        // Fifteen names hold "4999": the five from 04999 to 44999 in steps of 10,000, and the ten
        // from 49990 to 49999. The loop below counts them from the served data instead of fixing
        // the number.
        QTest::keyClicks(tab->searchField(), "4999");
        int matching = 0;
        for (const Json& g : groups)
            if (QString::fromStdString(g["marketHashName"].get<std::string>()).contains("4999")) ++matching;
        QCOMPARE(tab->shownNames().size(), matching);
        // With 15 matches at most 15 cards may remain counted, so cards from the unfiltered view
        // must not add to the total.
        QVERIFY(tab->rows()->madeCount() <= matching);
    }
};

// Registers the class under the shared test registry. The .moc include after it is needed because
// a class with Q_OBJECT is defined in a .cpp file, and its generated code must be compiled along
// with it.
QUANDREL_TEST(TstInventoryTab);
#include "tst_inventory_tab.moc"
