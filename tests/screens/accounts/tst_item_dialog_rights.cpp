// The item dialogs ask again, as they send, whether the user may still act on the account: a
// dialog opened on his own account that sends after the account became watched, after the list's
// re-read failed, or after the list dropped it, is refused with the reason and nothing goes out.
// The items tab's cards do the same with their switch and their delete.
#include <QtTest>
#include <QLabel>
#include <QLineEdit>
#include <functional>

#include "accounts_test_support.h"
#include "fake_server.h"
#include "l10n/money_rule_texts.h"
#include "models/item_operations.h"
#include "platform/notices.h"
#include "screens/accounts/inventory_tab.h"
#include "screens/accounts/items_tab.h"
#include "state/items_controller.h"
#include "test_registry.h"
#include "widgets/items/edit_floor_dialog.h"
#include "widgets/items/list_item_dialog.h"
#include "widgets/items/purchase_price.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_switch.h"

using namespace quandrel;
using namespace quandrel::test;
using namespace quandrel::test::acct;

namespace itemDialogRights {

// openDialog() has one case for each value and no default. A value added here without a case there
// gives an OpenDialog with a null widget and empty functions, which the test then dereferences.
enum class Dialog { inventoryListing, copiesListing, addItem, floorEditor, purchasePrice };
// What happens to the rights on a1 between building the dialog or card and pressing its button.
enum class Turn { stays, watched, readFailed, dropped };
enum class CardButton { enabledSwitch, stopTracking };

const char* const kRightsSkin = "AK-47 | Redline (Field-Tested)";

// One open dialog: its press of the send button and the words it shows.
struct OpenDialog {
    // The widget is owned here, while press and message capture a raw pointer to it, so neither
    // may be called once it is gone. Moving the struct is fine, because the widget itself stays at
    // its address.
    std::unique_ptr<QWidget> widget;
    std::function<void()> press;
    // Gives an empty string when the dialog shows no refusal.
    std::function<QString()> message;
};

// The item belongs to a1, the account whose rights the tests change. The floor is in minor units:
// 100000 is 1000 roubles. The same JSON also serves as the server's reply to the PUT.
Json rightsItemJson() {
    return Json{{"id", "it-1"}, {"marketAccountId", "a1"}, {"marketHashName", kRightsSkin},
                {"minPrice", 100000}, {"undercutStep", 100}, {"enabled", true}, {"version", 4}};
}

TrackedItem rightsItem() { return TrackedItem::fromJson(rightsItemJson()); }

// Each dialog is filled with values it accepts, such as a start price of 1500 over a floor of
// 1000. A refusal after the press then comes from the account's rights and not from a field.
OpenDialog openDialog(Dialog kind, const AppContext& ctx) {
    OpenDialog out;
    switch (kind) {
        case Dialog::inventoryListing: {
            InventoryGroup group{QString::fromLatin1(kRightsSkin), 1, 1, {QStringLiteral("x1")}};
            auto* d = new InventoryListDialog(ctx, QStringLiteral("a1"), group, std::nullopt);
            d->startField()->setText(QStringLiteral("1500"));
            d->floorField()->setText(QStringLiteral("1000"));
            out.widget.reset(d);
            out.press = [d] { d->submit(); };
            out.message = [d] { return d->message(); };
            break;
        }
        case Dialog::copiesListing: {
            ListItemArgs args;
            args.currencyOf = [](const std::optional<QString>&) { return QStringLiteral("RUB"); };
            args.quantity = 1;
            args.targetAccountId = QStringLiteral("a1");
            args.marketHashName = QString::fromLatin1(kRightsSkin);
            args.accountId = QStringLiteral("a1");
            // This dialog sends through a callback given by its caller. ctx is captured by value
            // because the callback lives on in the dialog after openDialog() has returned.
            args.submit = [ctx](ListingValues v) -> QCoro::Task<> {
                QCoro::Task<qint64> listing = ctx.get<ItemsHolder>().controller().bulkList(
                    QStringLiteral("RUB"), v.price, QString::fromLatin1(kRightsSkin), v.floor,
                    accountListingScope(QStringLiteral("a1")), v.quantity);
                co_await std::move(listing);
            };
            auto* d = new ListItemDialog(ctx, std::move(args));
            d->startField()->setText(QStringLiteral("1500"));
            d->floorField()->setText(QStringLiteral("1000"));
            out.widget.reset(d);
            out.press = [d] { d->submit(); };
            out.message = [d] { return d->message(); };
            break;
        }
        case Dialog::addItem: {
            auto* d = new AddItemDialog(ctx, QStringLiteral("a1"));
            d->nameField()->setText(QString::fromLatin1(kRightsSkin));
            d->minField()->setText(QStringLiteral("1000"));
            out.widget.reset(d);
            out.press = [d] { d->submit(); };
            out.message = [d] { return d->message(); };
            break;
        }
        // No field is typed into: the editor is saved with what it took from the item. The row
        // where the rights stay shows that this still sends a request.
        case Dialog::floorEditor: {
            auto* d = new EditFloorDialog(ctx, QStringLiteral("RUB"), rightsItem(), QString::fromLatin1(kRightsSkin));
            out.widget.reset(d);
            out.press = [d] { d->save(); };
            // The editor's error is read from its label. A hidden label counts as no message,
            // whatever text it still holds.
            out.message = [d] {
                auto* error = d->findChild<QLabel*>(QStringLiteral("edit-floor-error"));
                return error && !error->isHidden() ? error->text() : QString();
            };
            break;
        }
        case Dialog::purchasePrice: {
            auto* d = new PurchasePriceDialog(ctx, QStringLiteral("RUB"), rightsItem());
            d->field()->setText(QStringLiteral("1500"));
            out.widget.reset(d);
            out.press = [d] { d->save(); };
            out.message = [d] { return d->error(); };
            break;
        }
    }
    return out;
}

}  // namespace itemDialogRights

using namespace itemDialogRights;

// The enums travel through test data columns, which need them as metatypes. The macro must stand
// at global scope, hence the qualified names and its place after the namespace.
Q_DECLARE_METATYPE(itemDialogRights::Dialog)
Q_DECLARE_METATYPE(itemDialogRights::Turn)
Q_DECLARE_METATYPE(itemDialogRights::CardButton)

class TstItemDialogRights final : public QObject {
    Q_OBJECT

    std::unique_ptr<AccountsWorld> _w;

    // What the dialogs and cards send: a listing, a new tracked item, an item's settings, its end.
    QStringList sends() const {
        // Matching is on method and exact path, so the account reads the tests make themselves are
        // never counted as sends, and "POST /items" doesn't match the bulk listing.
        static const QStringList writes{"POST /items/bulk-list", "POST /items", "PUT /items/it-1", "DELETE /items/it-1"};
        QStringList out;
        for (const RecordedRequest& r : _w->server().requests()) {
            const QString call = QString::fromLatin1(r.method) + QLatin1Char(' ') + r.path;
            if (writes.contains(call)) out << call;
        }
        return out;
    }

    // The user's rights on a1 change after the dialog or card was made.
    void turn(Turn turn) {
        switch (turn) {
            case Turn::stays:
                break;
            case Turn::watched:
                // autoMode stays false as in init(), so the viewer role is the difference that
                // takes the right away.
                _w->hold(Json::array({with(accountJson("a1", "Основной"), Json{{"autoMode", false}, {"role", "viewer"}})}));
                break;
            case Turn::readFailed:
                _w->server().answerJson("GET", "/accounts", Json{{"error", "internal"}, {"message", "Сервер прилёг"}}, 500);
                // load() ends normally although the server answers 500; the failure is kept in the
                // accounts' state. A QVERIFY that fails here leaves turn() alone, and the calling
                // test goes on.
                QVERIFY(settle(_w->accounts().controller().load()).ok());
                break;
            case Turn::dropped:
                // The new list holds just a2, so a1 can no longer be found.
                _w->hold(Json::array({accountJson("a2", "Другой")}));
                break;
        }
    }

private Q_SLOTS:
    void initTestCase() { clientErrorsQuiet(); }
    void init() {
        _w = std::make_unique<AccountsWorld>();
        // An operator with a manually priced account of his own may edit, so each test starts with
        // the right in place and loses it only through turn().
        _w->signIn(true);
        _w->server().answerJson("GET", "/items", Json{{"items", Json::array()}});
        _w->hold(Json::array({with(accountJson("a1", "Основной"), Json{{"autoMode", false}})}));
    }
    void cleanup() { _w.reset(); }

    void sendAsksAgain_data() {
        QTest::addColumn<Dialog>("dialog");
        QTest::addColumn<Turn>("turn");
        QTest::addColumn<QString>("why");  // empty: it sends
        const QString watched = tx(moneyRuleTexts::viewerNoListing);
        const QString unread = tx(moneyRuleTexts::accountsUnread);
        const QString dropped = tx(moneyRuleTexts::accountNotInList);
        const struct {
            const char* name;
            Dialog dialog;
        } dialogs[] = {{"inventory listing", Dialog::inventoryListing},
                       {"copies listing", Dialog::copiesListing},
                       {"items tab's add", Dialog::addItem},
                       {"floor editor", Dialog::floorEditor},
                       {"purchase price", Dialog::purchasePrice}};
        // Five dialogs with four turns each make twenty rows. An empty reason marks the row in
        // which the request must go out, which also proves that the dialog was filled well enough
        // to send.
        for (const auto& d : dialogs) {
            const QString name = QString::fromLatin1(d.name);
            QTest::newRow(qPrintable(name + QStringLiteral(": still his"))) << d.dialog << Turn::stays << QString();
            QTest::newRow(qPrintable(name + QStringLiteral(": now watched"))) << d.dialog << Turn::watched << watched;
            QTest::newRow(qPrintable(name + QStringLiteral(": the re-read failed"))) << d.dialog << Turn::readFailed << unread;
            QTest::newRow(qPrintable(name + QStringLiteral(": dropped from the list"))) << d.dialog << Turn::dropped << dropped;
        }
    }
    // The items tab's card was built while the account was his: its switch and its delete ask
    // again as they send.
    void cardButtonsAskAgain_data() {
        QTest::addColumn<CardButton>("button");
        QTest::addColumn<Turn>("turn");
        QTest::addColumn<QString>("why");  // empty: it sends
        const struct {
            const char* name;
            CardButton button;
        } buttons[] = {{"switch", CardButton::enabledSwitch}, {"delete", CardButton::stopTracking}};
        // Two buttons with four turns each make eight rows.
        for (const auto& b : buttons) {
            const QString name = QString::fromLatin1(b.name);
            QTest::newRow(qPrintable(name + QStringLiteral(": still his"))) << b.button << Turn::stays << QString();
            QTest::newRow(qPrintable(name + QStringLiteral(": now watched")))
                << b.button << Turn::watched << tx(moneyRuleTexts::viewerNoListing);
            QTest::newRow(qPrintable(name + QStringLiteral(": the re-read failed")))
                << b.button << Turn::readFailed << tx(moneyRuleTexts::accountsUnread);
            QTest::newRow(qPrintable(name + QStringLiteral(": dropped from the list")))
                << b.button << Turn::dropped << tx(moneyRuleTexts::accountNotInList);
        }
    }
    void cardButtonsAskAgain() {
        QFETCH(CardButton, button);
        QFETCH(Turn, turn);
        QFETCH(QString, why);
        // Notices are reached through static calls and can outlast a row. Several rows expect the
        // same words, so a notice left from the row before could pass for this one's.
        Notices::hide();
        _w->server().answerJson("PUT", "/items/it-1", Json{{"item", rightsItemJson()}});
        _w->server().answerJson("DELETE", "/items/it-1", Json::object());
        // The card is built directly, with no tab around it to rebuild it when the accounts
        // change. It keeps the buttons it got while the account was his.
        AccountItemCard card(_w->world.context(), rightsItem(), QStringLiteral("RUB"), QStringLiteral("a1"), true);
        card.show();
        // The conditional operator needs one common type, so both accessors are cast to the base
        // class.
        QAbstractButton* pressed = button == CardButton::enabledSwitch ? static_cast<QAbstractButton*>(card.enabledSwitch())
                                                                      : static_cast<QAbstractButton*>(card.deleteButton());
        QVERIFY(pressed);
        // QFETCH has declared a local variable named turn that hides the method, so this-> is
        // needed to call it.
        this->turn(turn);
        QTest::mouseClick(pressed, Qt::LeftButton);
        if (why.isEmpty()) {
            QTRY_VERIFY(!sends().isEmpty());
            return;
        }
        // The notice is compared without waiting: the refusal has to be there as soon as the click
        // returns.
        QCOMPARE(Notices::currentText(), why);
        // This read gives a wrongly started request time to reach the server before sends() is
        // checked. In the failed-read rows it is answered with the 500 again and still ends
        // normally.
        QVERIFY(settle(_w->accounts().controller().load()).ok());
        QVERIFY2(sends().isEmpty(), qPrintable(sends().join(QStringLiteral(", "))));
        // The item is enabled, so a refused press must leave the switch showing on.
        if (button == CardButton::enabledSwitch) QVERIFY(card.enabledSwitch()->shownOn());
    }

    void sendAsksAgain() {
        QFETCH(Dialog, dialog);
        QFETCH(Turn, turn);
        QFETCH(QString, why);
        OpenDialog open = openDialog(dialog, _w->world.context());
        // The dialog is opened and shown before the rights change. With the order reversed, a
        // check made only at opening would be enough to pass.
        open.widget->show();
        this->turn(turn);
        open.press();
        if (why.isEmpty()) {
            QTRY_VERIFY(!sends().isEmpty());
            return;
        }
        QCOMPARE(open.message(), why);
        // a send would have started at the press: a read answered after it stands behind it
        QVERIFY(settle(_w->accounts().controller().load()).ok());
        // On failure the message lists the calls that went out, such as "PUT /items/it-1".
        QVERIFY2(sends().isEmpty(), qPrintable(sends().join(QStringLiteral(", "))));
    }
};

QUANDREL_TEST(TstItemDialogRights);
#include "tst_item_dialog_rights.moc"
