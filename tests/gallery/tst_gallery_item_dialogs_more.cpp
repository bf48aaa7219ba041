// Builds the purchase price dialog, the line explanation, the listing dialog, the buy-queue bar
// and an account's item cards with sample data in both looks at 1280 and 420 px, and saves each
// as a PNG under the build folder (gallery/), for people to look at.
#include <QtTest>
#include <QVBoxLayout>

#include "async_test.h"
#include "fake_server.h"
#include "gallery_support.h"
#include "platform/launcher.h"
#include "platform/overlay_host.h"
#include "platform/preferences.h"
#include "scope_fixture.h"
#include "screens/accounts/items_tab.h"
#include "services/client_errors_hook.h"
#include "services/server_reach.h"
#include "state/account_detail_controller.h"
#include "state/accounts_controller.h"
#include "state/auth_controller.h"
#include "state/buy_queue_controller.h"
#include "state/items_controller.h"
#include "state/session_holders.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "utils/json.h"
#include "widgets/items/buy_queue_bar.h"
#include "widgets/items/explain_line.h"
#include "widgets/items/list_item_dialog.h"
#include "widgets/items/purchase_price.h"

using namespace quandrel;

namespace itemDialogsMoreGallery {

const char* const kSkin = "AK-47 | Redline (Field-Tested)";

// Without an account the key is present with a null, while without a cost `effectiveCost` is left
// out altogether. Amounts are in hundredths: the floor of 95000 used below is the 950 RUB named in
// the explained line.
Json sampleItem(const char* id, const char* name, const char* accountId, qint64 floor, Json cost) {
    Json item{{"id", id}, {"marketHashName", name}, {"minPrice", floor}, {"undercutStep", 100}, {"enabled", true},
              {"version", 4}, {"purchasePrice", 118000}};
    item["marketAccountId"] = accountId ? Json(accountId) : Json(nullptr);
    if (!cost.is_null()) item["effectiveCost"] = cost;
    return item;
}

// All queued items share the same figures, so only name and status tell them apart.
BuyQueueItem sampleQueued(const char* name, const char* status) {
    BuyQueueItem item;
    item.name = QString::fromUtf8(name);
    item.cost = 125000;
    item.profit = 18000;
    item.count = 3;
    item.status = QString::fromUtf8(status);
    item.expectedSale = 150000;
    item.buyMultiplier = 1.0;
    return item;
}

}  // namespace itemDialogsMoreGallery

using namespace itemDialogsMoreGallery;

// For each row prepare() fills the holders through a new server, pictures() builds the page on top
// of them, and both members are reset at the end. The page name alone chooses what is built.
class GalleryItemDialogsMoreTest final : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ScopeFixture> _f;
    std::unique_ptr<test::FakeServer> _server;

    // Sets up in order: the server's address, the stored queue, the signed-in user, then the reads
    // of accounts, items and inventory. Each answer is registered before the load that asks for
    // it.
    void prepare(bool finishedRun) {
        _f = std::make_unique<test::ScopeFixture>();
        _server = std::make_unique<test::FakeServer>();
        holder<ServerReach>().resetForTests();
        holder<ServerUrlHolder>().set(_server->baseUrl());
        BuyQueueState run;
        // An unfinished run has its last item still to do and `running` set. A finished one has
        // bought, skipped and bought, with `running` off.
        run.items = {sampleQueued("AWP | Asiimov (Field-Tested)", "bought"), sampleQueued("Kilowatt Case", "skipped"),
                     sampleQueued(kSkin, finishedRun ? "bought" : "todo")};
        run.running = !finishedRun;
        run.since = QDateTime(QDate(2026, 12, 17), QTime(12, 0), Qt::UTC);
        // The key ends in the user's id, so it has to match the `u1` given to the user below. The
        // run is stored before that user is signed in.
        holder<Preferences>().setString(BuyQueueController::kBase + QStringLiteral(".u1"),
                                        QString::fromUtf8(dumpJson(run.toJson())));
        AppUser u;
        u.id = QStringLiteral("u1");
        u.email = QStringLiteral("alexey@example.test");
        u.isOperator = true;
        AuthState s;
        s.token = QStringLiteral("tok-u1");
        s.user = u;
        // The state is set directly, so no sign-in answer has to be registered on the server.
        holder<AuthController>().setState(s);
        Json account = Json::parse(R"({"id":"acc-1","label":"Основной RUB","currency":"RUB","useLegacyPing":false,
            "createdAt":"2026-09-14T12:40:00Z","running":true,"autoMode":false})");
        _server->answerJson("GET", "/accounts", Json{{"accounts", Json::array({account})}});
        // A failed check here returns from prepare() only, with the later answers unregistered.
        // The caller notices through currentTestFailed().
        QVERIFY(test::settle(holder<AccountsHolder>().controller().load()).ok());
        // The two items cover both cases of sampleItem(): the first belongs to acc-1 and has an
        // estimated cost of 121000 beside its purchase price of 118000, the second has neither an
        // account nor an effective cost.
        _server->answerJson("GET", "/items",
                            Json{{"items", Json::array({sampleItem("it-1", kSkin, "acc-1", 95000, Json{{"minor", 121000}, {"estimated", true}}),
                                                        sampleItem("it-2", "Kilowatt Case", nullptr, 12050, Json())})}});
        QVERIFY(test::settle(holder<ItemsHolder>().controller().load()).ok());
        // The first skin has one of its two copies unlisted, the second all nine, so the account's
        // cards show a partly listed and a wholly unlisted group.
        Json groups = Json::array({Json{{"marketHashName", kSkin}, {"total", 2}, {"unlisted", 1}, {"assetIds", {"a1", "a2"}}},
                                   Json{{"marketHashName", "Kilowatt Case"}, {"total", 9}, {"unlisted", 9}, {"assetIds", {"c1"}}}});
        _server->answerJson("GET", "/accounts/acc-1/inventory", Json{{"items", groups}});
        QVERIFY(test::settle(holder<AccountDetailHolder>().controller("acc-1")->loadInventory(true)).ok());
        // The answers from here on are not read in prepare(). They wait for the widgets that
        // pictures() builds. The empty ones let such a request succeed with nothing to show.
        _server->answerJson("GET", "/items/market-price",
                            Json{{"lowestPrice", 123456}, {"listingsCount", 2}, {"currency", "RUB"},
                                 {"serverListings", Json::array()},
                                 {"listings", Json::array({Json{{"price", 124000}, {"mine", true}, {"personaName", "rivud_main"}}})}});
        _server->answerJson("POST", "/items/external-prices", Json{{"prices", Json::object()}});
        _server->answerJson("GET", "/items/liquidity-forecast",
                            Json{{"forecast", Json{{"medianDaysToSell", 3.4}, {"sampleSize", 41}, {"windowDays", 30}}}});
        _server->answerJson("GET", "/oracle/explain-line",
                            Json{{"explanation", Json{{"title", "Бот держит цену на полу"},
                                                      {"what", "Конкуренты продают дешевле вашего порога, бот не опускается ниже него."},
                                                      {"action", "person"},
                                                      {"todo", "Проверьте порог в «Изменить», если хотите продавать быстрее."}}}});
        _server->answerJson("GET", "/items/lis-purchases", Json{{"purchases", Json::array()}});
        _server->answerJson("POST", "/items/venue-links", Json{{"links", Json::object()}});
    }

private Q_SLOTS:
    void initTestCase() {
        test::FakeServer::trustTestRoot();
        clientErrors::setReporterForTests([](std::exception_ptr) {});
    }

    void pictures_data() {
        // Each name must have a branch in pictures(), or the picture is a bare frame.
        // "queue-finished" also decides the state of the stored run.
        test::galleryRows({.pages = {"purchase-price", "explain-line", "listing", "queue-bar", "queue-finished", "account-items"}});
    }
    void pictures() {
        QFETCH(QString, page);
        QFETCH(QString, look);
        QFETCH(int, width);
        const AppTheme& theme = look == QLatin1String("light") ? AppTheme::light() : AppTheme::dark();
        AppTheme::setCurrent(theme);
        prepare(page == QLatin1String("queue-finished"));
        // A read that failed in the setting-up fails the row there, not on an empty list below.
        if (QTest::currentTestFailed()) return;
        QWidget frame;
        theme.applyTo(&frame);
        frame.setAutoFillBackground(true);
        auto* l = new QVBoxLayout(&frame);
        l->setContentsMargins(0, 0, 0, 0);
        OverlayHost::set(&frame);
        // A copy of the first item, which the purchase price dialog opens on. front() needs a list
        // that isn't empty, and the check after prepare() stops the row if the read failed.
        const TrackedItem item = holder<ItemsHolder>().state().items.front();
        if (page == QLatin1String("queue-bar") || page == QLatin1String("queue-finished")) {
            // The stretch takes the free height and pushes the bar to the bottom edge.
            l->addStretch(1);
            // The callback for opening a link does nothing, so the test never leaves its own
            // window.
            l->addWidget(new BuyQueueBar(_f->context(), [](const QString&, const QUrl&) {}));
        } else if (page == QLatin1String("account-items")) {
            l->addWidget(new AccountItemsTab(_f->context(), "acc-1"));
        } else {
            l->addStretch(1);
        }
        frame.resize(width, 800);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        if (page == QLatin1String("purchase-price")) {
            // Context and item are passed as parameters and not captured. A coroutine copies its
            // parameters into its own frame, but captures live in the lambda object, a temporary
            // that is gone after this statement while the dialog is still open.
            launch([](AppContext c, TrackedItem i) -> QCoro::Task<> {
                (void)co_await showPurchasePriceDialog(c, QStringLiteral("RUB"), i);
            }(_f->context(), item));
        } else if (page == QLatin1String("explain-line")) {
            launch(showLineExplanation(apiExplainLine(_f->context()),
                                       QStringLiteral("Holding at floor 950 RUB: 3 rivals list AK-47 | Redline (Field-Tested) "
                                                      "below the floor, undercut skipped")));
        } else if (page == QLatin1String("listing")) {
            // The quantity has to agree with the two copies named in the subtitle, which is plain
            // text and not worked out from it. `submit` ends at once, so a listing would send
            // nothing.
            ListItemArgs args;
            args.subtitle = QStringLiteral("Будет выставлено: 2 шт.");
            args.currencyOf = [](const std::optional<QString>&) { return QStringLiteral("RUB"); };
            args.quantity = 2;
            args.targetAccountId = QStringLiteral("acc-1");
            args.marketHashName = QString::fromUtf8(kSkin);
            args.submit = [](ListingValues) -> QCoro::Task<> { co_return; };
            args.accountId = QStringLiteral("acc-1");
            args.excludedAccountIds = {QStringLiteral("acc-1")};
            // Parameters again in place of captures, for the same reason as with the purchase
            // price. The arguments are moved in, so `args` must not be used after this.
            launch([](AppContext c, ListItemArgs a) -> QCoro::Task<> {
                (void)co_await showListItemDialog(c, std::move(a));
            }(_f->context(), std::move(args)));
        }
        // No condition is awaited before the picture, so this longer settling is all the time that
        // the dialogs and the tab get to open and read their answers.
        test::settleForShot(&frame, 600);
        const QImage img = frame.grab().toImage();
        // The prefix is shared with the floor editor's and history's pictures in the same folder,
        // so a page name used there would overwrite them.
        const QString file = test::galleryDir() + QStringLiteral("/item-dialogs-%1-%2-%3.png").arg(page, look).arg(width);
        QVERIFY(test::savePng(img, file));
        QVERIFY2(test::hasContent(img), qPrintable(file));
        frame.hide();
        // The frame is a local, so the overlay must not keep pointing to it after the row.
        OverlayHost::set(nullptr);
        _f.reset();
        _server.reset();
    }
};

QUANDREL_TEST(GalleryItemDialogsMoreTest);
#include "tst_gallery_item_dialogs_more.moc"
