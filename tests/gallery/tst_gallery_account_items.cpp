// One account's inventory and items tabs and the copies screen over the demo's answers, with
// the float result, the list dialog and the add dialog over them; in the light and dark looks,
// at 1280 and 420 px, in Russian and English; saved as
// gallery/account-tabs-<page>-<look>-<width>.png for people to look at.
#include <QtTest>
#include <QLineEdit>
#include <QTimer>

#include "async_test.h"
#include "l10n/app_localizations.h"
#include "object_gallery.h"
#include "platform/launcher.h"
#include "platform/overlay_host.h"
#include "screens/accounts/inventory_tab.h"
#include "screens/accounts/item_copies_screen.h"
#include "screens/accounts/items_tab.h"
#include "state/account_detail_controller.h"
#include "state/accounts_controller.h"
#include "state/auth_controller.h"
#include "state/items_controller.h"
#include "test_registry.h"
#include "theme/kit_style.h"
#include "widgets/kit/lazy_rows.h"
#include "widgets/kit/page_glass.h"

using namespace quandrel;

namespace accountItemsGallery {

// Searches every widget of the application, so a dialog is found wherever it hangs in the tree.
// Null means "not shown yet": callers poll this in QTRY_VERIFY until the dialog is up. Hidden
// widgets of the same name are passed over.
QWidget* galShown(const QString& name) {
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

// The ids are only placeholders: pages() drops them and hands the values out by position. They
// stand in ascending order, so the position is the same whether an object keeps its insertion
// order or sorts its keys, and the unavailable entry lands on the group's third copy.
Json galCopies() {
    return Json::parse(R"J({"items":{
        "38571940021":{"available":true,"paintWear":0.1572,"paintSeed":661,
            "floatRarity":{"rangePosition":0.08,"nearestExtreme":"min","extremePercent":7.9,"tier":"notable"},
            "priceQuality":{"label":"Дороже рынка","premiumPercent":4.2}},
        "38571940388":{"available":true,"paintWear":0.2841,"paintSeed":12,
            "stickers":[{"name":"Crown (Foil)"},{"name":"Natus Vincere | Katowice 2019"}],
            "priceQuality":{"label":"Как рынок","premiumPercent":0.3}},
        "38571941107":{"available":false},
        "38571941562":{"available":true,"paintWear":0.3712,"paintSeed":904,
            "priceQuality":{"label":"Дешевле рынка","premiumPercent":-2.6}}}})J");
}

}  // namespace accountItemsGallery

using namespace accountItemsGallery;

class GalleryAccountItemsTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        test::RestFixture::prepareOnce();
        // Sheets and fields drawn as the app draws them.
        KitStyle::install();
    }
    // Runs after a failed row too, where a QVERIFY has left pages() before its own reset of the
    // host. Look and language are set for the whole process, so without this they would carry over
    // into the next test.
    void cleanup() {
        OverlayHost::set(nullptr);
        AppTheme::setCurrent(AppTheme::dark());
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
    }

    // The names are switches that pages() reads: the start picks the screen, "operator" the
    // operator's view, and the ending "-en" English, with Russian for any other ending. A name
    // whose start is not recognised gets the copies screen.
    void pages_data() {
        test::GalleryGrid g;
        g.pages = {"inventory-ru", "inventory-operator-en", "float-ru", "list-en",
                   "items-ru",     "items-operator-en",     "items-controls-ru", "add-ru",   "copies-ru", "copies-operator-en"};
        test::galleryRows(g);
    }
    void pages() {
        QFETCH(QString, page);
        QFETCH(QString, look);
        QFETCH(int, width);
        test::ObjectGalleryScope gallery(look, QDateTime(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC));
        gallery.serveEveryDemoGet();
        gallery.server().answerJson("POST", "/items/external-prices",
                                    Json::parse(R"J({"prices":{
                                        "AK-47 | Redline (Field-Tested)":{"priceUsd":24.8,"fetchedAt":"2026-12-15T06:00:00Z"},
                                        "AWP | Asiimov (Field-Tested)":{"priceUsd":96.1,"fetchedAt":"2026-12-15T06:00:00Z"},
                                        "AK-47 | Slate (Field-Tested)":{"priceUsd":3.42,"fetchedAt":"2026-12-15T06:00:00Z"}}})J"));
        // Set before any widget is built, so that texts read in a constructor are already in the
        // page's language.
        AppLocalizations::setCurrentLanguage(page.endsWith(QLatin1String("-en")) ? QStringLiteral("en") : QStringLiteral("ru"));
        const bool controls = page.startsWith(QLatin1String("items-controls"));
        // The list and add pages need the operator although their names do not say so.
        // "items-controls-ru" makes both flags true, "float-ru" neither.
        const bool op = controls || page.contains(QLatin1String("operator")) || page.startsWith(QLatin1String("list")) ||
                        page.startsWith(QLatin1String("add"));
        if (op) {
            auto& auth = gallery.scope.scope->get<AuthController>();
            AuthState s = auth.state();
            s.user->isOperator = true;
            auth.setState(s);
        }
        // The operator's pages stand on the demo's account in manual mode.
        const QString account = op && !controls ? QStringLiteral("acc-7f3a-cases") : QStringLiteral("acc-7f3a-main");
        if (controls) {
            // The main account taken into manual mode, so its tracked items show their controls.
            Json accounts = test::demoAnswers().at("GET /accounts");
            // Changes this row's own copy of the answer, so the shared demo answers keep the
            // account's mode for the other rows.
            for (Json& a : accounts["accounts"])
                if (a["id"] == "acc-7f3a-main") a["autoMode"] = false;
            // Has to stand before the accounts are loaded below, or the load would still get the
            // demo's answer.
            gallery.server().answerJson("GET", "/accounts", accounts);
        }
        QVERIFY(test::settle(gallery.scope.scope->get<AccountsHolder>().controller().load()).ok());
        QVERIFY(test::settle(gallery.scope.scope->get<ItemsHolder>().controller().load()).ok());
        const AppContext ctx = gallery.scope.context();
        // Kept to see when the inventory has arrived and to pick from it the items the dialogs
        // open on.
        auto detail = gallery.scope.scope->get<AccountDetailHolder>().controller(account);

        QWidget* screen = nullptr;
        InventoryTab* inventory = nullptr;
        AccountItemsTab* items = nullptr;
        ItemCopiesScreen* copies = nullptr;
        QStringList copyIds;
        if (page.startsWith(QLatin1String("inventory")) || page.startsWith(QLatin1String("float")) ||
            page.startsWith(QLatin1String("list")))
            screen = inventory = new InventoryTab(ctx, account);
        else if (page.startsWith(QLatin1String("items")) || page.startsWith(QLatin1String("add")))
            screen = items = new AccountItemsTab(ctx, account);
        else {
            const std::string key = "GET /accounts/" + account.toStdString() + "/inventory";
            // The operator's page takes the second inventory group, the plain one the first. The
            // operator's group needs at least four copies, since the first and the fourth are
            // toggled below.
            const auto group = InventoryGroup::fromJson(test::demoAnswers().at(key)["items"][op ? 1 : 0]);
            // The copies' data of the demo's Redline, laid on this group's first copies.
            Json known = Json::object();
            int i = 0;
            const Json made = galCopies();
            // The size is tested before the index moves, so a short group is no problem: one with
            // two copies takes the first two entries and the rest are left out.
            for (const auto& [id, copy] : made["items"].items())
                if (i < group.assetIds.size()) known[group.assetIds.at(i++).toStdString()] = copy;
            gallery.server().answerJson("POST", "/accounts/" + account + "/items/copies-info", Json{{"items", known}});
            screen = copies = new ItemCopiesScreen(ctx, account, group);
            copyIds = group.assetIds;
        }
        PageGlass glass(screen);
        // Set before any dialog opens: the picture is a grab of the glass, which paints the glass
        // and its children only, so a dialog must be hosted there to appear in it.
        OverlayHost::set(&glass);
        glass.resize(width, 900);
        glass.show();
        QVERIFY(QTest::qWaitForWindowExposed(&glass));
        if (copies) {
            QTRY_COMPARE(copies->body(), ItemCopiesScreen::Body::list);
            if (op) {
                copies->toggle(copyIds.at(0));
                copies->toggle(copyIds.at(3));
            }
        } else {
            // The loading flag may also be down before a load has begun, so an inventory that is
            // not empty is asked for as well.
            QTRY_VERIFY(!detail->state().inventoryLoading && !detail->state().inventory.empty());
        }
        if (inventory) {
            QTRY_VERIFY(inventory->rows()->madeCount() > 0);
            // Counts requests that reached the server, not prices already drawn; the event rounds
            // before the grab give those time to show.
            QTRY_VERIFY(gallery.server().count("POST", "/items/external-prices") >= 1);
        }
        if (page.startsWith(QLatin1String("float"))) {
            // Launched rather than settled, because the picture is taken while the result is open;
            // the poll below tells when it is up.
            launch(inventory->checkFloat(detail->state().inventory.back()));
            QTRY_VERIFY(galShown(QStringLiteral("float-result")));
        }
        if (page.startsWith(QLatin1String("list"))) {
            launch(inventory->openListDialog(detail->state().inventory.at(1), 34200));
            QTRY_VERIFY(galShown(QStringLiteral("inventory-list-dialog")));
        }
        if (page.startsWith(QLatin1String("add"))) {
            launch(items->openAddItemDialog());
            QTRY_VERIFY(galShown(QStringLiteral("add-item-dialog")));
            auto* dialog = qobject_cast<AddItemDialog*>(galShown(QStringLiteral("add-item-dialog")));
            dialog->nameField()->setText(QStringLiteral("AK-47 | Slate (Field-Tested)"));
            // Started by hand once the text is in: a zero interval fires on the next turn of the
            // event loop, so the row does not wait out the timer's usual delay.
            dialog->lookupTimer()->start(0);
            QTRY_VERIFY(!dialog->floorHint().isEmpty());
        }
        // Icons and prices asked after the frame have come in.
        for (int round = 0; round < 6; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        const QImage shot = glass.grab().toImage();
        QVERIFY(test::hasContent(shot));
        // The page "float-ru" in the dark look at 420 px gives account-tabs-float-ru-dark-420.png.
        QVERIFY(test::savePng(shot, test::galleryDir() + QStringLiteral("/account-tabs-%1-%2-%3.png").arg(page, look).arg(width)));
        // The glass is a local, so the host lets go of it here, before it is destroyed on return.
        OverlayHost::set(nullptr);
    }
};

QUANDREL_TEST(GalleryAccountItemsTest);
#include "tst_gallery_account_items.moc"
