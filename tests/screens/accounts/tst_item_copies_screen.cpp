// The copies screen of one skin against the loopback server: what each copy's card says, the
// load states (a failed reload keeps what was shown, an earlier load's late answer is dropped), selecting one, all and none, who may
// list, the price-quality colours, and a listing of the selected count, not of their ids.
#include <QtTest>
#include <QCheckBox>

#include "accounts_test_support.h"
#include "fake_server.h"
#include "screens/accounts/item_copies_screen.h"
#include "test_registry.h"
#include "widgets/items/list_item_dialog.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/status_views.h"

using namespace quandrel;
using namespace quandrel::test;
using namespace quandrel::test::acct;
using CopiesBody = ItemCopiesScreen::Body;

namespace itemCopiesTest {

const char* const kCpRedline = "AK-47 | Redline (Field-Tested)";
const char* const kCpInfoPath = "/accounts/a1/items/copies-info";

// Every id counts as both total and unlisted, so three ids make a group of three free copies. The
// list starts as an array, so an empty id list still goes out as [] and not as null.
InventoryGroup cpGroup(const QStringList& ids) {
    Json list = Json::array();
    for (const QString& id : ids) list.push_back(id.toStdString());
    return InventoryGroup::fromJson(
        Json{{"marketHashName", kCpRedline}, {"total", ids.size()}, {"unlisted", ids.size()}, {"assetIds", list}});
}

// Copies are keyed by asset id. a1 has everything, a2 is unavailable, a4 has a float but no seed,
// stickers or quality, and a3 has no entry at all, so a screen opened with a3 meets an id the
// answer doesn't mention. The J in the raw string's delimiter is needed: the text holds (Foil)",
// and a plain raw string would end at that bracket and quote.
Json cpCopies() {
    return Json::parse(R"J({"items":{
        "a1":{"available":true,"paintWear":0.0712,"paintSeed":7,"stickers":[{"name":"Crown (Foil)"},{"name":"Titan | Katowice 2014"}],
              "priceQuality":{"label":"Дешевле рынка","premiumPercent":-3.5}},
        "a2":{"available":false},
        "a4":{"available":true,"paintWear":0.25}}})J");
}

}  // namespace itemCopiesTest

using namespace itemCopiesTest;

class TstItemCopiesScreen final : public QObject {
    Q_OBJECT

    std::unique_ptr<AccountsWorld> _w;

    FakeServer& server() { return _w->server(); }
    // Replaces the whole held list with the single account a1. Tests that need an operator sign in
    // before this.
    void account(bool autoMode) {
        _w->hold(Json::array({with(accountJson("a1", "Основной"), Json{{"autoMode", autoMode}})}));
    }
    // The tests never ask for the first load themselves: showing the screen starts it. The reply
    // for kCpInfoPath must therefore be set before this call.
    ItemCopiesScreen* shownScreen(const QStringList& ids) {
        auto* screen = new ItemCopiesScreen(_w->world.context(), QStringLiteral("a1"), cpGroup(ids));
        _w->world.show(screen, QStringLiteral("ItemCopiesScreen"));
        return screen;
    }

private Q_SLOTS:
    void initTestCase() { clientErrorsQuiet(); }
    // Each test and each data row gets its own world, so request counts and prepared replies start
    // from nothing.
    void init() { _w = std::make_unique<AccountsWorld>(); }
    void cleanup() { _w.reset(); }

    void cardsTellWhatIsKnownOfEachCopy() {
        account(true);
        // The held reply keeps the first load in flight, which is what lets the progress body be
        // checked before the release.
        server().answer("POST", kCpInfoPath, heldReply("copies", cpCopies()));
        ItemCopiesScreen* screen = shownScreen({"a1", "a2", "a3", "a4"});
        QCOMPARE(screen->bar()->titleText(), QString("Копии «AK-47 | Redline (Field-Tested)»"));
        QCOMPARE(screen->body(), CopiesBody::progress);
        releaseWhenHeld(server(), "copies");
        QTRY_COMPARE(screen->body(), CopiesBody::list);
        // The float is printed with six decimals, so 0.0712 reads 0.071200. The sticker names
        // aren't among the lines, only their heading; they are chips on the card.
        QCOMPARE(screen->copyLines("a1"), (QStringList{"Float: 0.071200", "Паттерн (seed): 7", "Наклейки"}));
        QCOMPARE(int(screen->copyCard("a1")->findChildren<KitChip*>().size()), 3);  // quality and two stickers
        QCOMPARE(screen->copyLines("a2"), QStringList{"Недоступно"});
        QCOMPARE(screen->copyLines("a3"), QStringList{"Недоступно"});  // not in the answer
        QCOMPARE(screen->copyLines("a4"), QStringList{"Float: 0.250000"});
        // The ids go out in the group's order, a3 included. back() is the last request the server
        // saw, so this holds as long as the screen sends nothing after the copies request.
        QCOMPARE(server().requests().back().json(), Json({{"assetIds", {"a1", "a2", "a3", "a4"}}}));
    }

    void failedLoadShowsInPlaceUnlessCopiesAreShown() {
        account(true);
        server().answerJson("POST", kCpInfoPath, Json{{"message", "Инспектор не подключён"}}, 503);
        ItemCopiesScreen* screen = shownScreen({"a1", "a2"});
        QTRY_COMPARE(screen->body(), CopiesBody::failed);
        auto* failed = visibleWidget<EmptyState>("copies-failed");
        QVERIFY(failed);
        QCOMPARE(failed->title(), QString("Не удалось загрузить"));
        // The good reply has to be in place before the click, because the failed view's button
        // starts the next load at once.
        server().answerJson("POST", kCpInfoPath, cpCopies());
        QTest::mouseClick(failed->action(), Qt::LeftButton);
        QTRY_COMPARE(screen->body(), CopiesBody::list);
        // value(0) gives an empty string when the card has no lines, so a missing line fails the
        // comparison instead of stopping the run on an index out of range.
        QCOMPARE(screen->copyLines("a1").value(0), QString("Float: 0.071200"));
        // A reload that fails keeps the copies on screen.
        server().answerJson("POST", kCpInfoPath, Json{{"message", "Инспектор не подключён"}}, 503);
        // load() finishes normally even when the server answers 503, so ok() says only that it
        // ended. Whether the copies survived has to be read from the body and the lines below.
        QVERIFY(settle(screen->load()).ok());
        QCOMPARE(screen->body(), CopiesBody::list);
        QCOMPARE(screen->copyLines("a1").value(0), QString("Float: 0.071200"));
    }

    void anEarlierLoadsLateAnswerIsDropped() {
        account(true);
        const Json newer = Json::parse(R"J({"items":{"a1":{"available":true,"paintWear":0.5}}})J");
        // Replies are handed out in request order: the first to the load on show, the held one to
        // the older reload, the 0.5 one to the latest. An extra request on the way would shift
        // them.
        server().answerSequence("POST", kCpInfoPath, {Reply::json(cpCopies()), heldReply("older", cpCopies()), Reply::json(newer)});
        ItemCopiesScreen* screen = shownScreen({"a1"});
        QTRY_COMPARE(screen->copyLines("a1").value(0), QString("Float: 0.071200"));
        auto older = start(screen->load());
        // Waiting for the second request makes sure the older load has taken the held reply before
        // the latest starts. Without it the two could swap replies.
        QTRY_COMPARE(server().count("POST", kCpInfoPath), 2);
        auto latest = start(screen->load());
        QTRY_VERIFY(latest->done);
        QCOMPARE(screen->copyLines("a1").value(0), QString("Float: 0.500000"));
        // The older reply carries 0.0712, so a screen that took it would fall back from 0.500000
        // to 0.071200. It is released after the latest load is done, which makes it the late one.
        releaseWhenHeld(server(), "older");
        QTRY_VERIFY(older->done);
        QCOMPARE(screen->copyLines("a1").value(0), QString("Float: 0.500000"));
        // The dropped answer must not leave the screen marked as loading either.
        QVERIFY(!screen->loading());
    }

    void selectionToggles() {
        account(true);
        server().answerJson("POST", kCpInfoPath, cpCopies());
        ItemCopiesScreen* screen = shownScreen({"a1", "a2", "a3"});
        QTRY_COMPARE(screen->body(), CopiesBody::list);
        QCOMPARE(screen->selectAllButton()->toolTip(), QString("Выбрать всё"));
        // An unavailable copy can be chosen too; a tap on the card toggles it.
        QTest::mouseClick(screen->copyCard("a2"), Qt::LeftButton);
        QVERIFY(screen->isSelected("a2"));
        QVERIFY(screen->copyCard("a2")->findChild<QCheckBox*>()->isChecked());
        // One of three is selected at this point and the button still selects: the count goes from
        // 1 to 3. Only with all three chosen does its tooltip change and the next click clear
        // them.
        QTest::mouseClick(screen->selectAllButton(), Qt::LeftButton);
        QCOMPARE(screen->selectedCount(), 3);
        QCOMPARE(screen->selectAllButton()->toolTip(), QString("Снять выбор"));
        QTest::mouseClick(screen->selectAllButton(), Qt::LeftButton);
        QCOMPARE(screen->selectedCount(), 0);
        screen->toggle("a3");
        screen->toggle("a3");
        QCOMPARE(screen->selectedCount(), 0);
    }

    void noCopiesNoSelectAll() {
        account(true);
        server().answerJson("POST", kCpInfoPath, Json{{"items", Json::object()}});
        ItemCopiesScreen* screen = shownScreen({});
        QTRY_COMPARE(screen->body(), CopiesBody::list);
        // Nothing selected out of nothing must not count as "all selected": the button is disabled
        // and keeps its selecting tooltip. copyCard() gives null for an id the screen doesn't
        // have.
        QVERIFY(!screen->selectAllButton()->isEnabled());
        QCOMPARE(screen->selectAllButton()->toolTip(), QString("Выбрать всё"));
        QVERIFY(!screen->copyCard("a1"));
    }

    // Qt Test pairs this with the slot of the same name without _data and runs that slot once per
    // row, so the two must be renamed together.
    void listButtonOnlyForManualPricing_data() {
        QTest::addColumn<bool>("isOperator");
        QTest::addColumn<bool>("autoMode");
        QTest::addColumn<bool>("shown");
        QTest::newRow("operator, manual") << true << false << true;
        QTest::newRow("operator, automatic") << true << true << false;
        QTest::newRow("not an operator") << false << false << false;
    }
    void listButtonOnlyForManualPricing() {
        QFETCH(bool, isOperator);
        QFETCH(bool, autoMode);
        QFETCH(bool, shown);
        _w->signIn(isOperator);
        account(autoMode);
        server().answerJson("POST", kCpInfoPath, cpCopies());
        ItemCopiesScreen* screen = shownScreen({"a1", "a2", "a3"});
        // With nothing selected the button is hidden even from an operator with manual pricing.
        QVERIFY(!screen->listButton()->isVisible());
        // The count of 3 includes a3, which the answer leaves out, so the selection covers the
        // group's ids and not just the copies the server described.
        screen->selectAll();
        QCOMPARE(screen->listButton()->isVisible(), shown);
        // The label follows the selection even in the rows where the button stays hidden.
        QCOMPARE(screen->listButton()->text(), QString("Выставить выбранное (3)"));
        QCOMPARE(screen->manualPricing(), shown);
    }

    // Half a percent either way is still muted, since both bounds are exclusive: 0.5 is muted and
    // 0.51 cyan, -0.5 is muted and -0.51 red. The -3.5 in cpCopies() would be red.
    void priceQualityColours_data() {
        QTest::addColumn<double>("premium");
        QTest::addColumn<bool>("absent");
        QTest::addColumn<QString>("colour");  // "cyan", "red" or "muted"
        QTest::newRow("0.51") << 0.51 << false << "cyan";
        QTest::newRow("0.5") << 0.5 << false << "muted";
        QTest::newRow("-0.5") << -0.5 << false << "muted";
        QTest::newRow("-0.51") << -0.51 << false << "red";
        QTest::newRow("absent") << 0.0 << true << "muted";
    }
    void priceQualityColours() {
        QFETCH(double, premium);
        QFETCH(bool, absent);
        QFETCH(QString, colour);
        const AppTheme& t = AppTheme::current();
        const QColor want = colour == "cyan" ? t.shown(tone::cyan) : colour == "red" ? t.shown(tone::red) : t.role(t.mutedText);
        // In the absent row the 0.0 is ignored and nullopt is passed, so a missing premium is
        // checked apart from a premium of zero.
        QCOMPARE(priceQualityColour(absent ? std::nullopt : std::optional<double>(premium)), want);
    }

    // Three selected copies ask the server for three copies of the skin, not for their ids.
    void listingSendsTheCount() {
        _w->signIn(true);
        account(false);
        server().answerJson("POST", kCpInfoPath, cpCopies());
        // The replies for the dialog's reads are set before the screen is shown, so none of them
        // can be asked for too early.
        server().answerJson("GET", "/items/market-price",
                            Json{{"lowestPrice", 123456}, {"listingsCount", 0}, {"currency", "RUB"},
                                 {"serverListings", Json::array()}, {"listings", Json::array()}});
        server().answerJson("POST", "/items/external-prices", Json{{"prices", Json::object()}});
        server().answerJson("GET", "/items/liquidity-forecast", Json{{"forecast", nullptr}});
        server().answerJson("POST", "/items/bulk-list", Json{{"accountsTargeted", 1}});
        server().answerJson("GET", "/items", Json{{"items", Json::array()}});
        ItemCopiesScreen* screen = shownScreen({"a1", "a2", "a3", "a4"});
        QTRY_COMPARE(screen->body(), CopiesBody::list);
        // a2 is left out, so the selection is 3 while the group holds 4. A quantity of 3 can't
        // come from the group's total.
        for (const char* id : {"a1", "a3", "a4"}) screen->toggle(id);
        QTest::mouseClick(screen->listButton(), Qt::LeftButton);
        ListItemDialog* dialog = nullptr;
        // The dialog is looked for first by its name among the visible widgets, then below the
        // navigator. The assignments inside the condition are intended: the attempt that succeeds
        // leaves dialog set for the lines after.
        QTRY_VERIFY((dialog = visibleWidget<ListItemDialog>(QStringLiteral("list-item-dialog"))) != nullptr ||
                    (dialog = _w->world.navigator->findChild<ListItemDialog*>()) != nullptr);
        // submit() has to wait until the dialog has finished checking.
        QTRY_VERIFY(!dialog->checking());
        dialog->submit();
        // The notice marks the end of the sending, so the cleared selection and the recorded body
        // can be read without further waiting.
        QTRY_COMPARE(Notices::currentText(), QString("Выставляется — прогресс смотрите во вкладке «Логи»"));
        QCOMPARE(screen->selectedCount(), 0);
        Json body;
        // The loop keeps the last matching body. If no listing was sent, body stays null and the
        // quantity comparison fails.
        for (const RecordedRequest& r : server().requests())
            if (r.path == "/items/bulk-list") body = r.json();
        QCOMPARE(body["quantity"], Json(3));
        QCOMPARE(body["scope"], Json({{"type", "account"}, {"accountId", "a1"}}));
        QVERIFY(!body.contains("assetIds"));
        QVERIFY(!body.contains("frontVisibleCount"));
    }
};

// The class with Q_OBJECT lives in a .cpp, so the .moc include below must stay and keep this
// file's name, or the meta-object won't link.
QUANDREL_TEST(TstItemCopiesScreen);
#include "tst_item_copies_screen.moc"
