/*
 * Shows the accounts as a list and opens a tabbed page for the one chosen. The window builds its
 * rows first and leaves the loads to start(), run from the event loop; a row's opened signal leads
 * to openAccount(), which pushes the detail page. That page draws its inventory from the account's
 * detail controller and fills the tab anew at each change.
 */
#include "screens/accounts/accounts_window.h"

#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "l10n/confirmation_texts.h"
#include "l10n/item_hosts_texts.h"
#include "l10n/section_texts.h"
#include "platform/launcher.h"
#include "screens/accounts/account_item_pages.h"
#include "screens/accounts/steam_guard_tab.h"
#include "shell/core/page_registry.h"
#include "state/account_detail_controller.h"
#include "state/accounts_controller.h"
#include "state/items_controller.h"
#include "widgets/kit/app_bar.h"

namespace quandrel {

namespace htx = itemHostsTexts;

namespace {

QWidget* scrolled(QWidget* content) {
    auto* area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(content);
    return area;
}

}  // namespace

AccountsWindowScreen::AccountsWindowScreen(const AppContext& context, QWidget* parent) : QWidget(parent), _ctx(context) {
    // The screen trail knows the accounts window by this name.
    setObjectName(QStringLiteral("DashboardScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The window frame shows the title; a pushed page shows its bar.
    auto* bar = new AppBar(section_texts::accountsTitle, this);
    bar->hide();
    column->addWidget(bar);
    _rows = new AccountRowsList(_ctx);
    connect(_rows, &AccountRowsList::opened, this, &AccountsWindowScreen::openAccount);
    column->addWidget(scrolled(_rows));
    // Right after the window is built, not inside it: the loads' changes rebuild their watchers.
    QTimer::singleShot(0, this, [this] { launch(start()); });
}

QCoro::Task<> AccountsWindowScreen::start() {
    // The screen may be gone before the coroutine ends, so it works from a guarded pointer and its
    // own copy of the context, both taken before the first load starts.
    QPointer<AccountRowsList> rows(_rows);
    const AppContext ctx = _ctx;
    // A list read within the last 30 s is enough; windows opened together share one read.
    launch(ctx.get<AccountsHolder>().controller().load(std::chrono::seconds(30)));
    const ItemsState& items = ctx.get<ItemsHolder>().state();
    // Items are fetched only when none are held and no read is under way. Neither this load nor
    // the one above is awaited, so the missed-sales lines do not wait for them.
    if (items.items.empty() && !items.loading) launch(ctx.get<ItemsHolder>().controller().load());
    if (rows) co_await rows->loadMissed();
}

void AccountsWindowScreen::openAccount(const QString& accountId) {
    // Without a navigator the tap does nothing.
    if (Navigator* navigator = _ctx.navigator())
        navigator->push(new AccountDetailLeastScreen(_ctx, accountId), QStringLiteral("AccountDetailScreen"),
                        {{QStringLiteral("accountId"), accountId}});
}

AccountDetailLeastScreen::AccountDetailLeastScreen(const AppContext& context, QString accountId, QWidget* parent)
    : QWidget(parent), _ctx(context), _accountId(std::move(accountId)) {
    setObjectName(QStringLiteral("AccountDetailScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* tabs = new QTabWidget(this);
    _inventory = new QWidget;
    // The layout attaches itself to its parent widget; rebuildInventory() casts it back, so it
    // must stay a QVBoxLayout.
    new QVBoxLayout(_inventory);
    tabs->addTab(scrolled(_inventory), tx(htx::kTabInventory));
    tabs->addTab(scrolled(new AccountItemsTab(_ctx, _accountId)), tx(htx::kTabItems));
    tabs->addTab(scrolled(new AccountLogsTab(_ctx, _accountId)), tx(htx::kTabLogs));
    tabs->addTab(scrolled(new SteamGuardTab(_ctx, _accountId)), tx(confirmationTexts::steamGuardTab));
    column->addWidget(tabs);
    auto detail = _ctx.get<AccountDetailHolder>().controller(_accountId);
    // Connected before the loads start, so none of their changes is missed; the direct call after
    // it shows what the controller already holds.
    connect(detail.get(), &AccountDetailController::changed, this, &AccountDetailLeastScreen::rebuildInventory);
    rebuildInventory();
    launch(detail->load());
    launch(detail->loadInventory());
}

void AccountDetailLeastScreen::rebuildInventory() {
    auto* box = static_cast<QVBoxLayout*>(_inventory->layout());
    // takeAt() only detaches an item, so the item and its widget are each deleted here. The
    // closing stretch is an item without a widget, hence the check.
    while (QLayoutItem* item = box->takeAt(0)) {
        if (QWidget* w = item->widget()) w->deleteLater();
        delete item;
    }
    for (const InventoryGroup& group : _ctx.get<AccountDetailHolder>().controller(_accountId)->state().inventory)
        box->addWidget(new AccountInventoryCard(_ctx, _accountId, group, _inventory));
    // The loop above removed the old stretch as well; a new one at the end keeps the cards at the
    // top.
    box->addStretch(1);
}

QUANDREL_SECTION_PAGE(accounts, [](const AppContext& c) -> QWidget* { return new AccountsWindowScreen(c); });

}  // namespace quandrel
