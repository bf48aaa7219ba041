#include "screens/accounts/account_item_pages.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "l10n/item_hosts_texts.h"
#include "models/item_operations.h"
#include "platform/launcher.h"
#include "platform/notices.h"
#include "services/api_client.h"
#include "state/api_client_holder.h"
#include "state/accounts_controller.h"
#include "state/account_detail_controller.h"
#include "state/auth_controller.h"
#include "state/items_controller.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "utils/money_text.h"
#include "widgets/items/edit_floor_dialog.h"
#include "widgets/items/explain_line.h"
#include "widgets/items/list_item_dialog.h"
#include "widgets/items/purchase_price.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/plain_label.h"
#include "widgets/item_icon.h"
#include "widgets/skin_actions.h"
#include "widgets/skin_story/skin_copies.h"

namespace quandrel {

namespace htx = itemHostsTexts;

namespace {

const MarketAccount* accountById(const AppContext& context, const QString& accountId) {
    for (const MarketAccount& a : context.get<AccountsHolder>().state().accounts)
        if (a.id == accountId) return &a;
    return nullptr;
}

void clearBox(QVBoxLayout* box) {
    while (QLayoutItem* item = box->takeAt(0)) {
        if (QWidget* w = item->widget()) w->deleteLater();
        delete item;
    }
}

}  // namespace

QString accountCurrencyOf(const AppContext& context, const QString& accountId) {
    const MarketAccount* a = accountById(context, accountId);
    return a && !a->currency.isEmpty() ? a->currency : QStringLiteral("RUB");
}

bool accountEditable(const AppContext& context, const QString& accountId) {
    const MarketAccount* a = accountById(context, accountId);
    const auto& user = context.get<AuthController>().state().user;
    return a && user && user->isOperator && !a->autoMode;
}

// ---- a card ----

AccountItemCard::AccountItemCard(const AppContext& context, TrackedItem item, QString currency, QString accountId,
                                 bool editable, QWidget* parent)
    : QWidget(parent), _ctx(context), _item(std::move(item)), _currency(std::move(currency)) {
    Q_UNUSED(accountId);
    setObjectName(QStringLiteral("account-item-card"));
    const AppTheme& t = AppTheme::current();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(inset::compactPanel);
    auto* text = new QVBoxLayout;
    text->setSpacing(space::xxs);
    SkinNameOptions nameLook;
    nameLook.lineLimit = 2;
    text->addWidget(new CopyableSkinName(_ctx, _item.marketHashName, nameLook, this));
    _floor = plainLabel(tx(htx::kFloorLine).arg(priceText(_item.minPrice, _currency), priceText(_item.undercutStep, _currency)),
                        AppTheme::textFont(textSize::small), t.role(t.mutedText), this);
    _floor->setObjectName(QStringLiteral("account-item-floor"));
    text->addWidget(_floor);
    const bool shared = !_item.marketAccountId;
    _scope = plainLabel(tx(shared ? htx::kScopeShared : htx::kScopeOwn), AppTheme::textFont(textSize::tiny, QFont::DemiBold),
                        t.shown(shared ? tone::blue : tone::violet), this);
    _scope->setObjectName(QStringLiteral("account-item-scope"));
    text->addWidget(_scope);
    text->addWidget(new PurchasePriceChip(_item, _currency, this));
    row->addLayout(text, 1);

    _cost = new KitButton(ButtonKind::text, QString(), this);
    _cost->setObjectName(QStringLiteral("account-item-cost"));
    _cost->setIconName(QStringLiteral("shopping_bag"));
    _cost->setToolTip(tx(htx::kCostTip));
    if (_item.purchasePrice || _item.effectiveCostMinor) _cost->setAccent(t.role(t.accent));
    connect(_cost, &QPushButton::clicked, this, [this] { launch(editCost()); });
    row->addWidget(_cost);
    if (editable) {
        _change = new KitButton(ButtonKind::text, htx::kChange, this);
        _change->setObjectName(QStringLiteral("account-item-change"));
        _change->setIconName(QStringLiteral("tune"));
        connect(_change, &QPushButton::clicked, this, [this] { launch(editFloor()); });
        row->addWidget(_change);
    }
}

QString AccountItemCard::floorLine() const { return _floor->text(); }
QString AccountItemCard::scopeText() const { return _scope->text(); }

// A save replaces the item and the tab rebuilds its cards: the tab is the opener that tells it.
QCoro::Task<> AccountItemCard::editCost() {
    QPointer<QWidget> opener(parentWidget() ? parentWidget() : this);
    const bool saved = co_await showPurchasePriceDialog(_ctx, _currency, _item);
    if (saved && opener) Notices::show(tx(htx::kCostSaved));
}

QCoro::Task<> AccountItemCard::editFloor() {
    co_await showEditFloorDialog(parentWidget() ? parentWidget() : this, _ctx, _currency, _item, _item.marketHashName);
}

// ---- the items tab ----

AccountItemsTab::AccountItemsTab(const AppContext& context, QString accountId, QWidget* parent)
    : QWidget(parent), _ctx(context), _accountId(std::move(accountId)) {
    setObjectName(QStringLiteral("account-items-tab"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(inset::page);
    _list = new QVBoxLayout;
    _list->setSpacing(10);
    column->addLayout(_list);
    const AppTheme& t = AppTheme::current();
    _empty = plainLabel(QString(), AppTheme::textFont(textSize::body), t.role(t.mutedText), this);
    _empty->setObjectName(QStringLiteral("account-items-empty"));
    column->addWidget(_empty);
    column->addStretch(1);
    auto detail = _ctx.get<AccountDetailHolder>().controller(_accountId);
    connect(detail.get(), &AccountDetailController::changed, this, &AccountItemsTab::rebuild);
    connect(&_ctx.get<ItemsHolder>(), &Holder::changed, this, &AccountItemsTab::rebuild);
    connect(&_ctx.get<AccountsHolder>(), &Holder::changed, this, &AccountItemsTab::rebuild);
    rebuild();
    if (detail->state().inventory.empty() && !detail->state().inventoryLoading) launch(detail->loadInventory());
}

QList<AccountItemCard*> AccountItemsTab::cards() const {
    QList<AccountItemCard*> out;
    for (int i = 0; i < _list->count(); ++i)
        if (auto* card = qobject_cast<AccountItemCard*>(_list->itemAt(i)->widget())) out << card;
    return out;
}

QString AccountItemsTab::emptyText() const { return _empty->isHidden() ? QString() : _empty->text(); }

void AccountItemsTab::rebuild() {
    clearBox(_list);
    auto detail = _ctx.get<AccountDetailHolder>().controller(_accountId);
    QSet<QString> names;
    for (const InventoryGroup& g : detail->state().inventory) names.insert(g.marketHashName);
    const QString currency = accountCurrencyOf(_ctx, _accountId);
    const bool editable = accountEditable(_ctx, _accountId);
    int shown = 0;
    for (const TrackedItem& item : ItemsController::itemsForAccount(_ctx.get<ItemsHolder>().state().items, _accountId)) {
        if (!names.contains(item.marketHashName)) continue;
        _list->addWidget(new AccountItemCard(_ctx, item, currency, _accountId, editable, this));
        ++shown;
    }
    _empty->setText(tx(htx::kNoItems) + QStringLiteral("\n") + tx(htx::kNoItemsAuto));
    _empty->setVisible(shown == 0);
}

// ---- the copies of one skin ----

AccountCopiesPage::AccountCopiesPage(const AppContext& context, QString accountId, InventoryGroup group, QWidget* parent)
    : QWidget(parent), _ctx(context), _accountId(std::move(accountId)), _group(std::move(group)) {
    setObjectName(QStringLiteral("account-copies-page"));
    const AppTheme& t = AppTheme::current();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(inset::page);
    column->addWidget(plainLabel(tx(htx::kCopiesTitle).arg(_group.marketHashName),
                                 AppTheme::textFont(textSize::title, QFont::Bold), t.role(t.text), this));
    for (int i = 0; i < _group.assetIds.size(); ++i) {
        const QString id = _group.assetIds.at(i);
        auto* box = new QCheckBox(tx(htx::kCopy).arg(QString::number(i + 1)), this);
        box->setObjectName(QStringLiteral("copy-") + id);
        connect(box, &QCheckBox::clicked, this, [this, id] { toggle(id); });
        _boxes << box;
        column->addWidget(box);
    }
    column->addStretch(1);
    _listButton = new KitButton(ButtonKind::filled, QString(), this);
    _listButton->setObjectName(QStringLiteral("copies-list-selected"));
    _listButton->setIconName(QStringLiteral("storefront"));
    connect(_listButton, &QPushButton::clicked, this, [this] { launch(listSelected()); });
    column->addWidget(_listButton);
    connect(&_ctx.get<AccountsHolder>(), &Holder::changed, this, &AccountCopiesPage::rebuild);
    rebuild();
}

void AccountCopiesPage::toggle(const QString& assetId) {
    if (_selected.contains(assetId))
        _selected.remove(assetId);
    else
        _selected.insert(assetId);
    rebuild();
}

void AccountCopiesPage::selectAll() {
    if (_selected.size() == _group.assetIds.size())
        _selected.clear();
    else
        _selected = QSet<QString>(_group.assetIds.begin(), _group.assetIds.end());
    rebuild();
}

void AccountCopiesPage::rebuild() {
    for (int i = 0; i < _boxes.size(); ++i) _boxes[i]->setChecked(_selected.contains(_group.assetIds.at(i)));
    _listButton->setPlainText(tx(htx::kListSelected).arg(QString::number(_selected.size())));
    _listButton->setVisible(!_selected.isEmpty() && accountEditable(_ctx, _accountId));
}

QCoro::Task<> AccountCopiesPage::listSelected() {
    if (_selected.isEmpty()) co_return;
    QPointer<AccountCopiesPage> self(this);
    const qint64 count = _selected.size();
    const QString currency = accountCurrencyOf(_ctx, _accountId);
    const AppContext ctx = _ctx;
    const QString accountId = _accountId;
    const QString name = _group.marketHashName;
    ListItemArgs args;
    args.subtitle = tx(htx::kWillList).arg(QString::number(count));
    args.currencyOf = [currency](const std::optional<QString>&) { return currency; };
    args.quantity = count;
    args.targetAccountId = accountId;
    args.marketHashName = name;
    args.accountId = accountId;
    args.excludedAccountIds = {accountId};
    // The bulk listing asks for that many copies of the skin on the account, not for these ids.
    args.submit = [ctx, currency, name, accountId](ListingValues v) -> QCoro::Task<> {
        const std::optional<qint64> front = v.decoyPricing ? std::optional<qint64>(3) : std::nullopt;
        co_await ctx.get<ItemsHolder>().controller().bulkList(currency, v.price, name, v.floor,
                                                              accountListingScope(accountId), v.quantity, front,
                                                              v.purchasePrice);
    };
    const bool listed = co_await showListItemDialog(_ctx, std::move(args));
    if (!listed || !self) co_return;
    Notices::show(tx(htx::kListingNow));
    _selected.clear();
    rebuild();
}


AccountInventoryCard::AccountInventoryCard(const AppContext& context, QString accountId, InventoryGroup group,
                                           QWidget* parent)
    : QWidget(parent), _ctx(context), _accountId(std::move(accountId)), _group(std::move(group)) {
    setObjectName(QStringLiteral("account-inventory-card"));
    const AppTheme& t = AppTheme::current();
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(inset::compactPanel);
    _column->setSpacing(space::xxs);
    _column->addWidget(new CopyableSkinName(_ctx, _group.marketHashName, {}, this));
    _column->addWidget(plainLabel(
        tx(htx::kCopiesCount).arg(QString::number(_group.total), QString::number(_group.unlisted)),
        AppTheme::textFont(textSize::small), t.role(t.mutedText), this));
    _column->addWidget(new ExternalPriceHint(_ctx, _group.marketHashName, this));
    _fold = new KitButton(ButtonKind::text, htx::kSeeCopies, this);
    _fold->setObjectName(QStringLiteral("account-inventory-fold"));
    _fold->setIconName(QStringLiteral("expand_more"));
    connect(_fold, &QPushButton::clicked, this, [this] { setOpen(_expansion == nullptr); });
    _column->addWidget(_fold, 0, Qt::AlignLeft);
}

void AccountInventoryCard::setOpen(bool open) {
    if (_expansion) {
        _expansion->deleteLater();
        _expansion = nullptr;
    }
    _fold->setIconName(open ? QStringLiteral("expand_less") : QStringLiteral("expand_more"));
    if (!open) return;
    // A new expansion each time: the copies are read again at every opening.
    _expansion = new InlineCopiesExpansion(_ctx, _accountId, _group.marketHashName, _group.assetIds, _group.total, this);
    connect(_expansion, &InlineCopiesExpansion::openFullCopies, this,
            [this](const QString& accountId, const InventoryGroup& group) {
                if (Navigator* navigator = _ctx.navigator())
                    navigator->push(new AccountCopiesPage(_ctx, accountId, group), QStringLiteral("ItemCopiesScreen"));
            });
    _column->addWidget(_expansion);
}

QMap<QString, QString> missedSalesLinesOf(const Json& answer) {
    QMap<QString, QString> out;
    if (!answer.is_object()) return out;
    const auto accounts = answer.find("accounts");
    if (accounts == answer.end() || !accounts->is_array()) return out;
    for (const Json& entry : *accounts) {
        if (!entry.is_object()) continue;
        const auto id = entry.find("accountId");
        const auto line = entry.find("line");
        if (id == entry.end() || line == entry.end() || !id->is_string() || !line->is_string()) continue;
        out.insert(toQString(*id), toQString(*line));
    }
    return out;
}

}  // namespace quandrel
