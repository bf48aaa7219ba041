// An account's items tab against the loopback server: which tracked items show (the account's
// own over a shared one, only skins in the inventory), the controls each user gets, the add
// dialog's reading of the floor and the undercut step, the floor lookup 700 ms after typing,
// switching and dropping an item, and taking its listings back into the inventory.
#include <QtTest>
#include <QLineEdit>

#include "accounts_test_support.h"
#include "fake_server.h"
#include "screens/accounts/items_tab.h"
#include "state/account_detail_controller.h"
#include "state/items_controller.h"
#include "test_registry.h"
#include "typed_price_rows.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_switch.h"
#include "widgets/kit/switch_row.h"

using namespace quandrel;
using namespace quandrel::test;
using namespace quandrel::test::acct;

namespace itemsTabTest {

const char* const kItRedline = "AK-47 | Redline (Field-Tested)";
const char* const kItAwp = "AWP | Asiimov (Field-Tested)";

// A null accountId makes the item shared by all accounts. floor and the step are in minor units,
// so 90000 is 900 roubles and the fixed step of 100 is one rouble.
Json itTracked(const char* id, const char* name, const char* accountId, qint64 floor, bool enabled = true) {
    Json item{{"id", id}, {"marketHashName", name}, {"minPrice", floor}, {"undercutStep", 100}, {"enabled", enabled},
              {"version", 2}};
    // Both branches are Json, so a null pointer becomes a JSON null and is never read as a string.
    item["marketAccountId"] = accountId ? Json(accountId) : Json(nullptr);
    return item;
}

// Each group has the same single copy x1. These tests care about which names are in the inventory,
// not about the copies.
Json itGroup(const char* name) {
    return Json{{"marketHashName", name}, {"total", 1}, {"unlisted", 1}, {"assetIds", Json::array({"x1"})}};
}

// Replaces the narrow no-break space (U+202F) and the no-break space (U+00A0) with plain ones, so
// the expected texts can be typed with ordinary spaces.
QString itSpaced(QString s) {
    s.replace(QChar(0x202F), QLatin1Char(' ')).replace(QChar(0x00A0), QLatin1Char(' '));
    return s;
}

}  // namespace itemsTabTest

using namespace itemsTabTest;

class TstItemsTab final : public QObject {
    Q_OBJECT

    std::unique_ptr<AccountsWorld> _w;

    FakeServer& server() { return _w->server(); }
    StateScope& scope() { return *_w->world.fixture->scope; }
    void account(bool autoMode, const char* currency = "RUB") {
        _w->hold(Json::array({with(accountJson("a1", "Основной"), Json{{"autoMode", autoMode}, {"currency", currency}})}));
    }
    // Sets the reply and reloads the shared items holder from it. The reply stays in place for
    // later reloads, so a test that changes an item must also change what GET /items answers, or a
    // reload brings the old state back.
    void items(const Json& list) {
        server().answerJson("GET", "/items", Json{{"items", list}});
        QVERIFY(settle(scope().get<ItemsHolder>().controller().load()).ok());
    }
    // Loads the inventory through the same controller of a1 that the tab reads. The request is
    // counted by the server, which is why tests that expect a re-read take the count first and
    // compare against it.
    void inventory(const Json& groups) {
        server().answerJson("GET", "/accounts/a1/inventory", Json{{"items", groups}});
        QVERIFY(settle(scope().get<AccountDetailHolder>().controller("a1")->loadInventory()).ok());
    }
    AccountItemsTab* shownTab() {
        auto* tab = new AccountItemsTab(_w->world.context(), QStringLiteral("a1"));
        _w->world.show(tab, QStringLiteral("items"));
        return tab;
    }
    // The opener's task is started and not awaited here; the dialog is polled for instead, for up
    // to five seconds. The result is null if it never appears, so callers check it before use.
    AddItemDialog* openAdd(AccountItemsTab* tab) {
        launch(tab->openAddItemDialog());
        AddItemDialog* dialog = nullptr;
        QTest::qWaitFor([&] { return (dialog = visibleWidget<AddItemDialog>("add-item-dialog")) != nullptr; }, 5000);
        return dialog;
    }
    // Gives the body of the latest matching request, or a null Json when there was none.
    Json lastBody(const QByteArray& method, const QString& path) {
        Json body;
        for (const RecordedRequest& r : server().requests())
            if (r.method == method && r.path == path) body = r.json();
        return body;
    }

private Q_SLOTS:
    void initTestCase() { clientErrorsQuiet(); }
    void init() {
        _w = std::make_unique<AccountsWorld>();
        server().answerJson("GET", "/items/icons", Json{{"icons", Json::object()}});
    }
    void cleanup() { _w.reset(); }

    // The account's own item wins over a shared one; a skin not in the inventory never shows.
    void showsTheAccountsItemsOfItsInventory() {
        // Neither an operator nor manual pricing is needed to see the items.
        _w->signIn(false);
        account(true);
        // Of the five, shared-ak gives way to own-ak although it comes first in the list, own-awp
        // goes because the inventory has no AWP, and other belongs to a2. That leaves own-ak and
        // the shared case, in this order.
        items(Json::array({itTracked("shared-ak", kItRedline, nullptr, 90000), itTracked("own-ak", kItRedline, "a1", 95000),
                           itTracked("own-awp", kItAwp, "a1", 500000), itTracked("case", "Kilowatt Case", nullptr, 12050),
                           itTracked("other", "Kilowatt Case", "a2", 1)}));
        inventory(Json::array({itGroup(kItRedline), itGroup("Kilowatt Case")}));
        AccountItemsTab* tab = shownTab();
        const auto cards = tab->cards();
        QCOMPARE(cards.size(), 2);
        QCOMPARE(cards[0]->item().id, QString("own-ak"));
        QCOMPARE(cards[0]->scopeText(), QString("Только этот аккаунт"));
        // The floor of 95000 reads as 950 ₽, while the step of 100 keeps its decimals as 1,00 ₽.
        QCOMPARE(itSpaced(cards[0]->floorLine()), QString("Пол: 950 ₽  ·  шаг: 1,00 ₽"));
        QCOMPARE(cards[1]->item().id, QString("case"));
        QCOMPARE(cards[1]->scopeText(), QString("На всех аккаунтах"));
        QCOMPARE(tab->emptyText(), QString());
    }

    // Editing needs both an operator and manual pricing; each of the other rows lacks at least one
    // of them.
    void controlsFollowTheRight_data() {
        QTest::addColumn<bool>("isOperator");
        QTest::addColumn<bool>("autoMode");
        QTest::addColumn<bool>("editing");
        QTest::newRow("operator, manual") << true << false << true;
        QTest::newRow("operator, automatic") << true << true << false;
        QTest::newRow("not an operator") << false << false << false;
    }
    void controlsFollowTheRight() {
        QFETCH(bool, isOperator);
        QFETCH(bool, autoMode);
        QFETCH(bool, editing);
        _w->signIn(isOperator);
        account(autoMode);
        items(Json::array({itTracked("it-1", kItRedline, nullptr, 90000)}));
        inventory(Json::array({itGroup(kItRedline)}));
        AccountItemsTab* tab = shownTab();
        QCOMPARE(tab->cards().size(), 1);
        AccountItemCard* card = tab->cards()[0];
        // The purchase cost stays open to every user in this table, unlike the editing controls
        // below.
        QVERIFY(card->costButton()->isVisible());
        // Controls on the card that the user may not use are not created, so they are checked for
        // null. The tab's add button exists either way and is checked for visibility.
        QCOMPARE(card->changeButton() != nullptr, editing);
        QCOMPARE(card->unlistButton() != nullptr, editing);
        QCOMPARE(card->enabledSwitch() != nullptr, editing);
        QCOMPARE(card->deleteButton() != nullptr, editing);
        QCOMPARE(tab->addButton()->isVisible(), editing);
        // The empty view tells the same right.
        items(Json::array());
        // The reload above emptied the list, so card may no longer exist from here on and only the
        // tab is asked.
        QCOMPARE(tab->emptyText(), QString("Нет отслеживаемых предметов"));
        QCOMPARE(tab->emptyAddButton() != nullptr, editing);
    }

    void spinsWhileTheFirstInventoryLoads() {
        account(true);
        // The inventory() helper is not called in this test: the tab makes the first read by
        // itself. Its reply must be registered before the tab is shown, and holding it keeps the
        // spinner up long enough to be seen.
        server().answer("GET", "/accounts/a1/inventory", heldReply("inv", Json{{"items", Json::array({itGroup(kItRedline)})}}));
        items(Json::array({itTracked("it-1", kItRedline, nullptr, 90000)}));
        AccountItemsTab* tab = shownTab();
        QTRY_VERIFY(tab->spinning());
        releaseWhenHeld(server(), "inv");
        QTRY_COMPARE(tab->cards().size(), 1);
        QVERIFY(!tab->spinning());
    }

    // Empty, blank and zero input all give the default of 100 in either currency. A typed number
    // is scaled by its currency: 1 is 100 in roubles but 1000 in dollars, and 0,5 roubles is 50.
    // Input that is no plain positive number is refused.
    void undercutStepReading_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<qint64>("step");  // -1: refused
        QTest::newRow("empty") << "" << "RUB" << qint64(100);
        QTest::newRow("blanks") << "  " << "USD" << qint64(100);
        QTest::newRow("zero") << "0" << "RUB" << qint64(100);
        QTest::newRow("zero with comma") << "0,00" << "USD" << qint64(100);
        QTest::newRow("one rouble") << "1" << "RUB" << qint64(100);
        QTest::newRow("one dollar") << "1" << "USD" << qint64(1000);
        QTest::newRow("comma as point") << "0,5" << "RUB" << qint64(50);
        QTest::newRow("mistyped") << "1,2,3" << "RUB" << qint64(-1);
        QTest::newRow("negative") << "-1" << "RUB" << qint64(-1);
        QTest::newRow("letters") << "шаг" << "RUB" << qint64(-1);
    }
    void undercutStepReading() {
        QFETCH(QString, typed);
        QFETCH(QString, currency);
        QFETCH(qint64, step);
        const auto got = undercutStepOf(typed, currency);
        // A refusal is an empty optional. -1 can mark it in the table because negative steps are
        // refused and so can't be a real result.
        QCOMPARE(got.value_or(-1), step);
    }

    void addDialogSendsTheItem_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("floor");
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("shared");
        QTest::addColumn<QString>("message");
        QTest::addColumn<qint64>("sentStep");
        // The blanks around the name must be trimmed and the decimal comma accepted. An empty
        // message means that the item is sent; in the rows with a message sentStep is not looked
        // at.
        QTest::newRow("own item") << " " + QString(kItRedline) + " " << "130,50" << "1" << false << "" << qint64(100);
        QTest::newRow("shared, step emptied") << QString(kItAwp) << "10" << "" << true << "" << qint64(100);
        QTest::newRow("no name") << "   " << "10" << "1" << false << "Укажите market hash name" << qint64(0);
        QTest::newRow("no floor") << QString(kItAwp) << "ноль" << "1" << false
                                  << "Укажите минимальную цену числом, например 130.50" << qint64(0);
        QTest::newRow("mistyped step") << QString(kItAwp) << "10" << "1,2,3" << false
                                       << "Шаг перебивания: введите число больше нуля" << qint64(0);
    }
    void addDialogSendsTheItem() {
        QFETCH(QString, name);
        QFETCH(QString, floor);
        QFETCH(QString, step);
        QFETCH(bool, shared);
        QFETCH(QString, message);
        QFETCH(qint64, sentStep);
        _w->signIn(true);
        account(false);
        items(Json::array());
        inventory(Json::array({itGroup(kItRedline)}));
        // The reply is the same item for every row, whatever was typed. What the dialog read from
        // its fields must therefore be checked in the request body, not in the resulting item.
        server().answerJson("POST", "/items", Json{{"item", itTracked("new", kItRedline, "a1", 13050)}});
        // Typing a name can start a floor lookup. A null suggestion fills nothing, so it can't
        // disturb the floor the row types.
        server().answerJson("GET", "/items/suggested-floor", Json{{"suggestedFloorMinor", nullptr}, {"basis", "none"}});
        AccountItemsTab* tab = shownTab();
        AddItemDialog* dialog = openAdd(tab);
        QVERIFY(dialog);
        // The default step is shown in whole currency, so 1 here stands for the 100 that is sent.
        QCOMPARE(dialog->stepField()->text(), QString("1"));
        dialog->nameField()->setText(name);
        dialog->minField()->setText(floor);
        dialog->stepField()->setText(step);
        if (shared) QTest::mouseClick(dialog->sharedRow(), Qt::LeftButton);
        // Counted just before the submit, so the reads that opening the tab and the dialog may
        // have made are left out of the comparison.
        const int inventoryReads = server().count("GET", "/accounts/a1/inventory");
        dialog->submit();
        if (!message.isEmpty()) {
            // The refusal is shown by the time submit() returns, so neither the message nor the
            // zero count needs a wait.
            QCOMPARE(dialog->message(), message);
            QCOMPARE(server().count("POST", "/items"), 0);
            return;
        }
        QTRY_COMPARE(Notices::currentText(), QString("Предмет добавлен"));
        const Json body = lastBody("POST", "/items");
        QCOMPARE(body["marketHashName"], Json(name.trimmed().toStdString()));
        QCOMPARE(body["undercutStep"], Json(sentStep));
        // A shared item is sent with a null accountId. The request calls this field accountId,
        // while the item in the server's replies has marketAccountId.
        QCOMPARE(body["accountId"], shared ? Json(nullptr) : Json("a1"));
        QTRY_COMPARE(server().count("GET", "/accounts/a1/inventory"), inventoryReads + 1);
        // GET /items still answers with an empty list, so the one item in the holder comes from
        // the reply to the POST.
        QCOMPARE(scope().get<ItemsHolder>().state().items.size(), size_t(1));
    }

    // The floor and the step read exactly: a refused one says why under its field and nothing
    // is sent; a step of 0 keeps the default.
    void addDialogPriceFields_data() {
        addTypedPriceColumns();
        // The same rows run once for each field, and the first column says which one. They bring
        // the typed text, the amount to be sent and the refusal text.
        addTypedPriceRows(QStringLiteral("min"));
        addTypedPriceRows(QStringLiteral("step"));
    }
    void addDialogPriceFields() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(qint64, sent);
        QFETCH(QString, why);
        const bool min = field == QLatin1String("min");
        // Zero is the one input the two fields treat differently. For the step it means the
        // default, so the row's expectation becomes 100 with no refusal; for the floor the row
        // stays as it is.
        if (!min && typed == QLatin1String("0")) {
            sent = 100;
            why.clear();
        }
        _w->signIn(true);
        account(false);
        items(Json::array());
        inventory(Json::array({itGroup(kItRedline)}));
        server().answerJson("POST", "/items", Json{{"item", itTracked("new", kItRedline, "a1", 13050)}});
        server().answerJson("GET", "/items/suggested-floor", Json{{"suggestedFloorMinor", nullptr}, {"basis", "none"}});
        AddItemDialog* dialog = openAdd(shownTab());
        QVERIFY(dialog);
        dialog->nameField()->setText(kItRedline);
        // The field not under test gets a valid value, 130 for the floor or 1 for the step, so a
        // refusal can come only from the typed one.
        dialog->minField()->setText(min ? typed : QStringLiteral("130"));
        dialog->stepField()->setText(min ? QStringLiteral("1") : typed);
        dialog->submit();
        // The column's value is part of the label's object name: "min" leads to
        // add-item-min-refusal and "step" to add-item-step-refusal.
        auto* line = dialog->findChild<QLabel*>(QStringLiteral("add-item-") + field + QStringLiteral("-refusal"));
        QVERIFY(line);
        // Checked for accepted rows too, where why is empty and the label must be hidden or blank.
        QCOMPARE(line->isHidden() ? QString() : line->text(), why);
        if (sent == kPriceRefused) {
            QCOMPARE(dialog->message(), min ? QString("Укажите минимальную цену числом, например 130.50")
                                            : QString("Шаг перебивания: введите число больше нуля"));
            // After a refusal the dialog must not stay busy, or the user couldn't correct the
            // field and send again.
            QVERIFY(!dialog->busy());
            QCOMPARE(server().count("POST", "/items"), 0);
            return;
        }
        QTRY_COMPARE(server().count("POST", "/items"), 1);
        // The floor field is sent as minPrice and the step field as undercutStep, both in minor
        // units.
        QCOMPARE(lastBody("POST", "/items")[min ? "minPrice" : "undercutStep"], Json(sent));
    }

    // A watched account's items are shown only: no add, change, switch, bin, take-down or cost,
    // and the tab says why; the same before the accounts are read and after their read failed.
    void watchedOrUnreadChangesNothing_data() {
        // The state column picks the setup in the test. "unread" matches neither branch there, so
        // the accounts are simply never held.
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("why");
        QTest::newRow("watched") << "watched" << "Аккаунт открыт вам только для просмотра — выставлять и менять предметы нельзя";
        QTest::newRow("accounts not read") << "unread"
                                           << "Список аккаунтов ещё не прочитан — действия с деньгами и выставление недоступны";
        QTest::newRow("accounts read failed") << "failed"
                                              << "Список аккаунтов ещё не прочитан — действия с деньгами и выставление недоступны";
    }
    void watchedOrUnreadChangesNothing() {
        QFETCH(QString, state);
        QFETCH(QString, why);
        _w->signIn(true);
        if (state == QLatin1String("watched"))
            _w->hold(Json::array({with(accountJson("a1", "Основной"), Json{{"autoMode", false}, {"role", "viewer"}})}));
        if (state == QLatin1String("failed")) {
            // a1 is first held as the user's own account, then the re-read fails. Having known the
            // account before must not keep the edits open once the list has an error.
            account(false);
            server().answerJson("GET", "/accounts", Json{{"message", "down"}}, 500);
            QVERIFY(settle(_w->accounts().controller().load()).ok());
            QVERIFY(_w->accounts().state().error.has_value());
        }
        items(Json::array({itTracked("it-1", kItRedline, nullptr, 90000)}));
        inventory(Json::array({itGroup(kItRedline)}));
        AccountItemsTab* tab = shownTab();
        QCOMPARE(tab->cards().size(), 1);
        AccountItemCard* card = tab->cards()[0];
        // Stricter than for a user who is not an operator, who keeps the cost button: here even
        // that one isn't created.
        QVERIFY(!card->costButton());
        QVERIFY(!card->changeButton() && !card->unlistButton() && !card->enabledSwitch() && !card->deleteButton());
        QVERIFY(!tab->addButton()->isVisible());
        QCOMPARE(tab->barredText(), why);
        // The add button is hidden, so the opener is called directly to show that it makes its own
        // check and opens no dialog.
        launch(tab->openAddItemDialog());
        QVERIFY(!visibleWidget("add-item-dialog"));
        // Read again, the own account's edits come back and the words go.
        account(false);
        // The tab is not rebuilt by the test; it has to follow the accounts' state itself. The
        // cards are fetched from it again, since the earlier card pointer may be gone.
        QTRY_COMPARE(tab->cards().size(), 1);
        QVERIFY(tab->cards()[0]->costButton() && tab->cards()[0]->changeButton());
        QCOMPARE(tab->barredText(), QString());
    }

    // One lookup for a name held 700 ms; typing back to the looked-up name asks nothing, a
    // late answer for a name no longer typed fills nothing, a typed floor is never replaced.
    void floorLookupWaitsForTheName() {
        _w->signIn(true);
        account(false);
        items(Json::array());
        inventory(Json::array({itGroup(kItRedline)}));
        server().answerJson("GET", "/items/suggested-floor", Json{{"suggestedFloorMinor", 219500}, {"basis", "sale_history"}});
        AccountItemsTab* tab = shownTab();
        AddItemDialog* dialog = openAdd(tab);
        QVERIFY(dialog);
        // Setting the text counts as typing and starts the timer. The interval must be read before
        // the start(0) below, which overwrites it.
        dialog->nameField()->setText("AK-47");
        QVERIFY(dialog->lookupTimer()->isActive());
        QCOMPARE(dialog->lookupTimer()->interval(), 700);
        dialog->nameField()->setText(kItRedline);
        // The second name came within the delay, so nothing has been asked yet, for "AK-47" or for
        // the full name.
        QCOMPARE(server().count("GET", "/items/suggested-floor"), 0);
        // Restarting the timer with 0 fires it on the next pass of the event loop, so the test
        // takes the real path without waiting 700 ms.
        dialog->lookupTimer()->start(0);
        // The suggestion is in minor units: 219500 fills the field as 2195.00, with a point, while
        // the hint below shows the same sum as 2 195 ₽.
        QTRY_COMPARE(dialog->minField()->text(), QString("2195.00"));
        QTRY_COMPARE(server().count("GET", "/items/suggested-floor"), 1);
        std::optional<QString> asked;
        for (const RecordedRequest& r : server().requests())
            if (r.path == "/items/suggested-floor") asked = r.queryValue("marketHashName");
        // The query carries the finished name and not the "AK-47" typed first.
        QCOMPARE(asked, std::optional<QString>(kItRedline));
        QCOMPARE(itSpaced(dialog->floorHint()),
                 QString("На основе истории ваших продаж: 2 195 ₽ — подставлено автоматически, можно изменить."));
        // The same name again asks nothing.
        dialog->nameField()->setText(QString(kItRedline) + " ");
        // The trailing blank is ignored when the name is compared with the one already looked up,
        // so the timer isn't started.
        QVERIFY(!dialog->lookupTimer()->isActive());
        // A typed floor stays; the other basis reads as the reference price.
        server().answerJson("GET", "/items/suggested-floor", Json{{"suggestedFloorMinor", 5000}, {"basis", "lis_skins"}});
        // The floor is typed before the name changes, so it is already there when the new
        // suggestion of 50 roubles arrives. The hint still shows that suggestion while the field
        // keeps 77.
        dialog->minField()->setText("77");
        dialog->nameField()->setText(kItAwp);
        dialog->lookupTimer()->start(0);
        // This wait works because changing the name clears the earlier hint. If the old text
        // stayed, the loop would end at once and the comparison below would see the sales-history
        // wording.
        QTRY_VERIFY(!dialog->floorHint().isEmpty());
        QCOMPARE(itSpaced(dialog->floorHint()),
                 QString("По справочной цене lis-skins: 50,00 ₽ — подставлено автоматически, можно изменить."));
        QCOMPARE(dialog->minField()->text(), QString("77"));
        // An answer that comes after the name changed fills nothing.
        server().answer("GET", "/items/suggested-floor",
                        heldReply("floor", Json{{"suggestedFloorMinor", 9900}, {"basis", "sale_history"}}));
        // With the floor empty again, a late answer that was accepted would show up as 99.00. A
        // field still holding 77 would hide it.
        dialog->minField()->clear();
        dialog->nameField()->setText("Glock-18 | Vogue (Field-Tested)");
        dialog->lookupTimer()->start(0);
        // The request has to be at the server before the name changes, otherwise there would be no
        // late answer to drop.
        QTRY_VERIFY(server().heldCount("floor") >= 1);
        dialog->nameField()->setText("Glock-18");
        // The spy is made before the release so the signal can't be missed. lookedUp also comes
        // for an answer that is dropped, which gives the test a moment after which an empty field
        // really means it was ignored.
        QSignalSpy looked(dialog, &AddItemDialog::lookedUp);
        server().release("floor");
        QVERIFY(looked.wait());
        QVERIFY(dialog->minField()->text().isEmpty());
        QVERIFY(dialog->floorHint().isEmpty());
    }

    void switchAndDeleteGoStraightToTheServer() {
        _w->signIn(true);
        account(false);
        items(Json::array({itTracked("it-1", kItRedline, nullptr, 90000, true)}));
        inventory(Json::array({itGroup(kItRedline)}));
        server().answerJson("PUT", "/items/it-1", Json{{"item", itTracked("it-1", kItRedline, nullptr, 90000, false)}});
        server().answerJson("DELETE", "/items/it-1", Json::object());
        AccountItemsTab* tab = shownTab();
        // The quiet reload after the change reads what the server now holds.
        server().answerJson("GET", "/items", Json{{"items", Json::array({itTracked("it-1", kItRedline, nullptr, 90000, false)})}});
        QTest::mouseClick(tab->cards()[0]->enabledSwitch(), Qt::LeftButton);
        // The switch sends without asking first.
        QTRY_COMPARE(server().count("PUT", "/items/it-1"), 1);
        // Just the changed field goes out; floor, step and version are not in the body.
        QCOMPARE(lastBody("PUT", "/items/it-1"), Json({{"enabled", false}}));
        // The cards are fetched anew on each try because the reload may rebuild them, and the
        // emptiness check protects the index while the list changes.
        QTRY_VERIFY(!tab->cards().isEmpty() && !tab->cards()[0]->enabledSwitch()->shownOn());
        // Stopping tracking asks nothing first.
        QTest::mouseClick(tab->cards()[0]->deleteButton(), Qt::LeftButton);
        QTRY_COMPARE(server().count("DELETE", "/items/it-1"), 1);
        // GET /items still answers with it-1 here, so the card goes because of the DELETE itself
        // and not because of a re-read.
        QTRY_VERIFY(tab->cards().isEmpty());
        QVERIFY(!visibleWidget("unlist-ask"));
    }

    void moveToInventoryConfirmsTakesDownAndReloads() {
        _w->signIn(true);
        account(false);
        items(Json::array({itTracked("it-1", kItRedline, "a1", 90000)}));
        inventory(Json::array({itGroup(kItRedline)}));
        // The number in the final notice comes from this reply: it says 2 although the inventory
        // group holds one copy.
        server().answerJson("POST", "/accounts/listings/unlist", Json{{"unlisted", 2}});
        server().answerJson("GET", "/accounts/a1/logs", Json{{"logs", Json::array()}});
        AccountItemsTab* tab = shownTab();
        const int reads = server().count("GET", "/accounts/a1/inventory");
        QTest::mouseClick(tab->cards()[0]->unlistButton(), Qt::LeftButton);
        QTRY_VERIFY(visibleWidget("unlist-ask"));
        QStringList texts;
        // The question's wording is spread over several labels, so all of them are collected and
        // searched. The text names the account by its label, not by its id.
        for (QLabel* l : visibleWidget("unlist-ask")->findChildren<QLabel*>()) texts << l->text();
        QVERIFY(texts.contains("Убрать в инвентарь?"));
        QVERIFY(texts.contains(QString("«%1» будет снят с продажи на «Основной» и вернётся в инвентарь.").arg(kItRedline)));
        clickVisible("unlist-ask-confirm");
        QTRY_COMPARE(Notices::currentText(), QString("Снято с продажи: 2 шт."));
        // The request names the skin and the account only. The tracked item's id plays no part in
        // taking down its listings.
        QCOMPARE(lastBody("POST", "/accounts/listings/unlist"),
                 Json({{"marketHashName", kItRedline}, {"accountId", "a1"}}));
        // A successful take-down re-reads both the log and the inventory of the account. The log
        // had not been read before, so its count is exactly 1, while the inventory is compared
        // with the earlier count.
        QTRY_COMPARE(server().count("GET", "/accounts/a1/logs"), 1);
        QTRY_COMPARE(server().count("GET", "/accounts/a1/inventory"), reads + 1);
        // Taking the listings down doesn't stop the tracking: the item is still held.
        QCOMPARE(scope().get<ItemsHolder>().state().items.size(), size_t(1));
    }

    void moveToInventoryCancelledOrRefused() {
        _w->signIn(true);
        account(false);
        server().answerJson("POST", "/accounts/listings/unlist", Json{{"message", "Маркет недоступен"}}, 400);
        // The function is called directly with a bare widget, so no tab, items or inventory need
        // to be loaded.
        QWidget view;
        // Cancelled: nothing is sent.
        launch(unlistOnThisAccount(_w->world.context(), &view, kItRedline, "a1"));
        QTRY_VERIFY(visibleWidget("unlist-ask"));
        clickVisible("unlist-ask-cancel");
        // The first question must be gone before the second is opened, or the next lookup by the
        // same name could find the old one.
        QTRY_VERIFY(!visibleWidget("unlist-ask"));
        QCOMPARE(server().count("POST", "/accounts/listings/unlist"), 0);
        // An account the holder lacks has an empty label; a refusal shows as a notice and reloads nothing.
        launch(unlistOnThisAccount(_w->world.context(), &view, kItRedline, "gone"));
        QTRY_VERIFY(visibleWidget("unlist-ask"));
        QStringList texts;
        for (QLabel* l : visibleWidget("unlist-ask")->findChildren<QLabel*>()) texts << l->text();
        QVERIFY(texts.contains(QString("«%1» будет снят с продажи на «» и вернётся в инвентарь.").arg(kItRedline)));
        clickVisible("unlist-ask-confirm");
        // The server's own message is shown as it came. Waiting for it also means that the answer
        // was handled before the missing re-reads are counted.
        QTRY_COMPARE(Notices::currentText(), QString("Маркет недоступен"));
        QCOMPARE(server().count("GET", "/accounts/gone/logs"), 0);
        QCOMPARE(server().count("GET", "/accounts/gone/inventory"), 0);
    }
};

QUANDREL_TEST(TstItemsTab);
#include "tst_items_tab.moc"
