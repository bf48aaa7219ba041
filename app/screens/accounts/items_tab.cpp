/*
 * Shows the tracked items of one account as cards, limited to skins its inventory holds, and runs
 * the changes made from them. The tab redraws fully whenever the account's detail, the items, the
 * accounts or the login change, so the actions send their request through a controller and leave
 * the redraw to those signals. A card may therefore be deleted while its own request is under way,
 * which is why its coroutines copy what they need before they wait. The add dialog looks up a
 * suggested floor while a name is typed, checks its fields and reports its end through finished().
 */
#include "screens/accounts/items_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>

#include "l10n/account_items_texts.h"
#include "l10n/item_hosts_texts.h"
#include "models/money_rules.h"
#include "platform/launcher.h"
#include "platform/notices.h"
#include "platform/sheets.h"
#include "platform/tied_to.h"
#include "screens/accounts/account_item_pages.h"
#include "screens/accounts/item_dialog_rows.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "services/api_refusal.h"
#include "state/account_detail_controller.h"
#include "state/accounts_controller.h"
#include "state/api_client_holder.h"
#include "state/auth_controller.h"
#include "state/items_controller.h"
#include "theme/account_items_style.h"
#include "theme/app_theme.h"
#include "theme/kit_style.h"
#include "theme/metrics.h"
#include "utils/money_text.h"
#include "widgets/gates/banner_pieces.h"
#include "widgets/items/amount_field.h"
#include "widgets/items/edit_floor_dialog.h"
#include "widgets/items/purchase_price.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_switch.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/status_views.h"
#include "widgets/kit/switch_row.h"
#include "widgets/skin_actions.h"
#include "widgets/skin_badges.h"

namespace quandrel {

namespace ait = accountItemsTexts;
namespace htx = itemHostsTexts;

namespace {

// In minor units: 100 is 1.00 in a currency with two decimals, in line with the 1 that the add
// dialog puts in its step field.
constexpr qint64 kItemsDefaultStepMinor = 100;

}  // namespace

// A blank field and a zero both mean the default step, so "" and "0" give 100. An amount that
// reads well is returned in minor units, and no value means the text was refused for another
// reason, which the caller has to report.
std::optional<qint64> undercutStepOf(const QString& typed, const QString& currency) {
    if (typed.trimmed().isEmpty()) return kItemsDefaultStepMinor;
    const TypedAmount read = readTypedAmount(typed, currency);
    if (read.minor) return read.minor;
    if (read.refusal == TypedRefusal::zero) return kItemsDefaultStepMinor;
    return std::nullopt;
}

QCoro::Task<> unlistOnThisAccount(AppContext context, QWidget* view, QString marketHashName, QString accountId) {
    // Once the view that asked went, the take-down runs on but says nothing.
    const auto viewHere = tiedTo(view, [] { return true; });
    // The account may no longer be held; the question then goes out with an empty label.
    const std::optional<MarketAccount> held = heldAccount(context, accountId);
    ConfirmAsk ask;
    ask.title = tx(ait::kUnlistTitle);
    ask.text = tx(ait::kUnlistText).arg(marketHashName, held ? held->label : QString());
    ask.cancel = tx(ait::kCancel);
    ask.action = tx(ait::kUnlistAction);
    ask.name = QStringLiteral("unlist-ask");
    QCoro::Task<bool> asking = confirmSheet(std::move(ask));
    const bool yes = co_await std::move(asking);
    // The view is checked again after the question, since it may have gone while the sheet was
    // open. In that case nothing is sent, even after a yes.
    if (!yes || !viewHere()) co_return;
    const std::shared_ptr<ApiClient> client = context.get<ApiClientHolder>().get();
    QCoro::Task<qint64> unlisting = client->unlistItems(accountId, marketHashName);
    std::optional<qint64> count;
    // On success refusalOf() gives no text and fills count. The count may be read below only
    // because the refused case has returned by then.
    if (const std::optional<QString> refused = co_await refusalOf(std::move(unlisting), count)) {
        if (viewHere()) Notices::show(*refused);
        co_return;
    }
    // Without the view both the notice and the two reloads are left out.
    if (!viewHere()) co_return;
    Notices::show(tx(ait::kUnlisted).arg(*count));
    // Taking the skin off the market changes the account's figures as well as its inventory
    // counts, so both are read again.
    auto detail = context.get<AccountDetailHolder>().controller(accountId);
    launch(detail->load());
    launch(detail->loadInventory(true));
}

// ---- a card ----

AccountItemCard::AccountItemCard(const AppContext& context, TrackedItem item, QString currency, QString accountId,
                                 bool editable, QWidget* parent)
    : QWidget(parent), _ctx(context), _item(std::move(item)), _currency(std::move(currency)),
      _accountId(std::move(accountId)) {
    // Built in three stages: the texts for everyone, the cost button for those who may act on the
    // account, then the switch, the bin and the two actions if the account is editable. The early
    // returns leave the later buttons unmade, so code that uses them must allow for that.
    setObjectName(QStringLiteral("account-item-card"));
    const AppTheme& t = AppTheme::current();
    auto* outer = flushColumn(this);
    auto* inner = new QWidget;
    auto* column = columnLayout(inner, inset::compactPanel, space::xxs);
    auto* row = flushRow(nullptr, space::s);
    column->addLayout(row);
    outer->addWidget(new PremiumCard(inner, false));
    auto* text = flushColumn(nullptr, space::xxs);
    SkinNameOptions nameLook;
    nameLook.lineLimit = 2;
    nameLook.style = t.bodyMedium.withWeight(QFont::Bold);
    text->addWidget(new CopyableSkinName(_ctx, _item.marketHashName, nameLook));
    text->addWidget(new SkinBadges(_ctx, _item.marketHashName, style::accountItems.badgeSize));
    _floor = plainLabel(tx(htx::kFloorLine).arg(priceText(_item.minPrice, _currency), priceText(_item.undercutStep, _currency)),
                        AppTheme::textFont(textSize::small), t.role(t.mutedText));
    _floor->setObjectName(QStringLiteral("account-item-floor"));
    _floor->setWordWrap(true);
    text->addWidget(_floor);
    // An item without an account id belongs to the policy shared by all accounts; one with an id
    // is this account's own.
    const bool shared = !_item.marketAccountId;
    _scope = plainLabel(tx(shared ? htx::kScopeShared : htx::kScopeOwn), AppTheme::textFont(textSize::tiny, QFont::DemiBold),
                        t.shown(shared ? tone::blue : tone::violet));
    _scope->setObjectName(QStringLiteral("account-item-scope"));
    text->addWidget(_scope);
    text->addWidget(new PurchasePriceChip(_item, _currency), 0, Qt::AlignLeft);
    row->addLayout(text, 1);

    // The cost, the switch and the bin at the card's top right; the two manual actions under it.
    // On an account the user may not act on (watched, or the accounts not read) the card is
    // only shown: not even the cost is set from it.
    if (!accountActable(_ctx, _accountId)) return;
    _cost = new KitButton(ButtonKind::text, QString());
    _cost->setObjectName(QStringLiteral("account-item-cost"));
    _cost->setIconName(QStringLiteral("shopping_bag"));
    _cost->setToolTip(tx(htx::kCostTip));
    _cost->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The accent marks that a cost is known, either set on the item itself or given as its
    // effective cost.
    if (_item.purchasePrice || _item.effectiveCostMinor) _cost->setAccent(t.role(t.accent));
    connect(_cost, &QPushButton::clicked, this, [this] { launch(editCost()); });
    row->addWidget(_cost, 0, Qt::AlignTop);
    // Setting a cost needs only the right to act, whereas everything below also needs the account
    // to be editable.
    if (!editable) return;
    _switch = new KitSwitch(_item.enabled, t.shown(tone::cyan));
    _switch->setObjectName(QStringLiteral("account-item-enabled"));
    connect(_switch, &QAbstractButton::clicked, this, [this] { launch(switchEnabled()); });
    row->addWidget(_switch, 0, Qt::AlignTop);
    _delete = new IconButton(QStringLiteral("delete_outline"), ait::kStopTracking);
    _delete->setObjectName(QStringLiteral("account-item-delete"));
    _delete->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(_delete, &QAbstractButton::clicked, this, [this] { launch(stopTracking()); });
    row->addWidget(_delete, 0, Qt::AlignTop);
    auto* actions = flushRow(nullptr, space::xxs);
    _change = new KitButton(ButtonKind::text, htx::kChange);
    _change->setObjectName(QStringLiteral("account-item-change"));
    _change->setIconName(QStringLiteral("tune"));
    connect(_change, &QPushButton::clicked, this, [this] { launch(editFloor()); });
    actions->addWidget(_change);
    _unlist = new KitButton(ButtonKind::text, ait::kMoveToInventory);
    _unlist->setObjectName(QStringLiteral("account-item-unlist"));
    _unlist->setIconName(QStringLiteral("undo"));
    // The card passes itself as the view that asked, so if a rebuild replaces it during the wait,
    // the take-down ends without a notice.
    connect(_unlist, &QPushButton::clicked, this, [this] {
        launch(unlistOnThisAccount(_ctx, this, _item.marketHashName, _accountId));
    });
    actions->addWidget(_unlist);
    actions->addStretch(1);
    column->addLayout(actions);
}

QString AccountItemCard::floorLine() const { return _floor->text(); }
QString AccountItemCard::scopeText() const { return _scope->text(); }

// A save replaces the item and the tab rebuilds its cards: the tab is the opener that tells it.
QCoro::Task<> AccountItemCard::editCost() {
    // Made before the wait, while the card surely exists. After the wait only locals are used,
    // because the save may already have replaced the card.
    const auto tellSaved = tiedTo(parentWidget() ? parentWidget() : this, [] { Notices::show(tx(htx::kCostSaved)); });
    QCoro::Task<bool> editing = showPurchasePriceDialog(_ctx, _currency, _item);
    const bool saved = co_await std::move(editing);
    if (saved) tellSaved();
}

QCoro::Task<> AccountItemCard::editFloor() {
    // The dialog is hung on the tab rather than on the card, which a rebuild can delete while the
    // dialog is open. Nothing of the card is used after the wait.
    QCoro::Task<bool> editing =
        showEditFloorDialog(parentWidget() ? parentWidget() : this, _ctx, _currency, _item, _item.marketHashName);
    co_await std::move(editing);
}

// The card was built when the user could act on the account; its buttons ask again as they
// send and tell why not; nothing goes out.
bool AccountItemCard::refusedAtSend() {
    // Reads the accounts as they are at this moment, not the rights the card was built with. True
    // tells the caller to stop, and the reason has then been shown.
    const std::optional<QString> barred = actRefusalAtSend(_ctx.get<AccountsHolder>().state(), _accountId);
    if (!barred) return false;
    Notices::show(*barred);
    return true;
}

// A refused change keeps the held item, so the switch shows what the server holds.
QCoro::Task<> AccountItemCard::switchEnabled() {
    if (refusedAtSend()) co_return;
    ItemSettingsChange change;
    // The new value is the opposite of the held item's, not what the switch shows after the click:
    // an item held as enabled sends false.
    change.enabled = !_item.enabled;
    // Context and id are copied because a successful update replaces the items, and the rebuild
    // that follows may delete this card before the wait ends.
    const AppContext ctx = _ctx;
    const QString id = _item.id;
    try {
        QCoro::Task<> updating = ctx.get<ItemsHolder>().controller().updateItem(id, change);
        co_await std::move(updating);
    } catch (const ApiException&) {
    }
}

QCoro::Task<> AccountItemCard::stopTracking() {
    if (refusedAtSend()) co_return;
    // Copied for the same reason as in switchEnabled(): the deletion takes this very card off the
    // tab.
    const AppContext ctx = _ctx;
    const QString id = _item.id;
    try {
        QCoro::Task<> deleting = ctx.get<ItemsHolder>().controller().deleteItem(id);
        co_await std::move(deleting);
    } catch (const ApiException&) {
    }
}

// ---- the add dialog ----

AddItemDialog::AddItemDialog(const AppContext& context, QString accountId, QWidget* parent)
    : QWidget(parent), _ctx(context), _accountId(std::move(accountId)), _currency(accountCurrencyOf(_ctx, _accountId)) {
    // The currency is worked out in the initialiser list from the context and the account id, so
    // those two members have to stay declared before it.
    setObjectName(QStringLiteral("add-item-dialog"));
    const AppTheme& t = AppTheme::current();
    auto* column = columnLayout(this, inset::dialog, space::s);
    column->addWidget(plainLabel(tx(ait::kTrackTitle), t.titleMedium));
    // Return in any of the three fields submits the dialog, just as the confirm button does.
    const auto field = [&](const QString& label, const QString& name) {
        QLineEdit* edit = addItemDialogField(column, label, name);
        connect(edit, &QLineEdit::returnPressed, this, &AddItemDialog::submit);
        return edit;
    };
    _name = field(tx(ait::kNameField), QStringLiteral("add-item-name"));
    _name->setPlaceholderText(tx(ait::kNameHint));
    _min = field(tx(ait::kMinField).arg(_currency), QStringLiteral("add-item-min"));
    _min->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    _minRefusal = amountRefusalLine(_min, QStringLiteral("add-item-min-refusal"));
    column->addWidget(_minRefusal);
    _hint = plainLabel(QString(), t.bodySmall, t.role(t.accent));
    _hint->setObjectName(QStringLiteral("add-item-hint"));
    _hint->setWordWrap(true);
    _hint->hide();
    column->addWidget(_hint);
    _step = field(tx(ait::kStepField).arg(_currency), QStringLiteral("add-item-step"));
    _step->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    _step->setText(QStringLiteral("1"));
    _stepRefusal = amountRefusalLine(_step, QStringLiteral("add-item-step-refusal"));
    column->addWidget(_stepRefusal);
    _shared = itemDialogSwitch(ait::kSharedPolicy, ait::kSharedPolicyNote, QStringLiteral("add-item-shared"));
    column->addWidget(_shared);
    // Gets this column's own spacing, so the error line and the buttons keep the same distance as
    // the rows above.
    _foot = new ItemDialogFoot(QStringLiteral("add-item"), ait::kAdd, column->spacing());
    connect(_foot, &ItemDialogFoot::cancelled, this, &AddItemDialog::cancel);
    connect(_foot, &ItemDialogFoot::confirmed, this, &AddItemDialog::submit);
    column->addWidget(_foot);

    // The timer is the dialog's child: closing the dialog ends a pending lookup.
    _lookup = new QTimer(this);
    _lookup->setSingleShot(true);
    _lookup->setInterval(kLookupMs);
    connect(_lookup, &QTimer::timeout, this, [this] {
        // Noted as the lookup goes out, not as the answer lands: showFloor() compares the field
        // with this name to tell whether the answer still fits.
        _lastLooked = _pending;
        lookUp(_pending);
    });
    _floorRead.onLanded = [this] { showFloor(); };
    _floorRead.onSettled = [this] { Q_EMIT lookedUp(); };
    // The hint belongs to the name it was found for, so it goes at the first change, before the
    // new lookup is even scheduled.
    connect(_name, &QLineEdit::textChanged, this, [this](const QString& text) {
        _hint->clear();
        _hint->hide();
        scheduleFloorLookup(text);
    });
    _name->setFocus();
}

QSize AddItemDialog::sizeHint() const { return {style::accountItems.dialogWidth, QWidget::sizeHint().height()}; }

QString AddItemDialog::message() const { return _foot->message(); }
QString AddItemDialog::floorHint() const { return _hint->isHidden() ? QString() : _hint->text(); }

void AddItemDialog::scheduleFloorLookup(const QString& text) {
    // Each keystroke starts the wait over. Typing "AK" and then "AK-47" within the interval sends
    // one lookup, for "AK-47". A blank name, or the one looked up last, sends none.
    _lookup->stop();
    const QString name = text.trimmed();
    if (name.isEmpty() || name == _lastLooked) return;
    _pending = name;
    _lookup->start();
}

// The newest lookup wins; its answer fills nothing once the name changed since.
void AddItemDialog::lookUp(const QString& name) {
    // The request takes the name and the currency by value, so it doesn't depend on the dialog's
    // fields while it runs.
    _floorRead.choose(clientRead<SuggestedFloor>(
        _ctx, [name, currency = _currency](ApiClient& c) { return c.getSuggestedFloor(name, currency); }));
}

// A failed lookup only leaves the floor to the user.
void AddItemDialog::showFloor() {
    const std::optional<SuggestedFloor>& found = _floorRead.value();
    // Nothing is shown for a failed read, an absent answer, an answer without a floor, or a name
    // edited since the lookup went out.
    if (_floorRead.failed() || !found || _name->text().trimmed() != _lastLooked || !found->floorMinor) return;
    const QString amount = moneyText(*found->floorMinor, _currency);
    _hint->setText(tx(found->basis == QLatin1String("sale_history") ? ait::kFloorFromSales : ait::kFloorFromLis).arg(amount));
    _hint->show();
    // A price the user has typed is never overwritten; the suggestion then shows in the hint
    // alone. The field gets the amount in its editable form, the hint the form for display.
    if (_min->text().trimmed().isEmpty()) _min->setText(minorToField(*found->floorMinor, _currency));
}

void AddItemDialog::setMessage(const std::optional<QString>& text) { _foot->setMessage(text); }

void AddItemDialog::setBusy(bool busy) {
    _busy = busy;
    _foot->setBusy(busy);
}

void AddItemDialog::cancel() {
    // While a request is out the dialog stays open, so that its result can still be told here.
    if (_busy) return;
    _lookup->stop();
    Q_EMIT finished(false);
}

void AddItemDialog::submit() {
    if (_busy) return;
    const QString name = _name->text().trimmed();
    if (name.isEmpty()) return setMessage(tx(ait::kNeedName));
    // Both amounts are read before either one ends the method, so the refusal lines under both
    // fields are up to date even when only one message shows in the foot.
    const auto floor = readPriceField(_min->text(), _currency, _minRefusal);
    const auto step = undercutStepOf(_step->text(), _currency);
    // A blank or zero step passes as the default and so shows no refusal. Only a step that gave no
    // value has its reason looked up.
    _stepRefusal->setText(step ? QString() : priceRefusalOf(_step->text(), _currency).value_or(QString()));
    _stepRefusal->setVisible(!_stepRefusal->text().isEmpty());
    if (!floor) return setMessage(tx(ait::kNeedMin));
    if (!step) return setMessage(tx(ait::kBadStep));
    // The rights are asked last, just before sending, as they may have changed since the dialog
    // opened.
    if (const auto barred = actRefusalAtSend(_ctx.get<AccountsHolder>().state(), _accountId)) return setMessage(*barred);
    setMessage(std::nullopt);
    // With the shared switch on no account id goes out, which makes the item part of the policy
    // for all accounts; otherwise it is bound to this one.
    launch(send(_shared->isOn() ? std::nullopt : std::optional<QString>(_accountId), name, *floor, *step));
}

QCoro::Task<> AddItemDialog::send(std::optional<QString> accountId, QString name, qint64 floor, qint64 step) {
    setBusy(true);
    QCoro::Task<> adding = _ctx.get<ItemsHolder>().controller().addItem(std::move(accountId), name, floor, step);
    // Tied to the dialog, since the lines below use its members. A refusal keeps the dialog open
    // with the typed values, ready for another try.
    const std::optional<QString> refused = co_await refusalOf(this, std::move(adding));
    setBusy(false);
    if (refused) {
        setMessage(*refused);
        co_return;
    }
    // A name edited just before the confirm may still have a lookup waiting; it is dropped before
    // the dialog reports its end.
    _lookup->stop();
    Q_EMIT finished(true);
}

// ---- the tab ----

AccountItemsTab::AccountItemsTab(const AppContext& context, QString accountId, QWidget* parent)
    : QWidget(parent), _ctx(context), _accountId(std::move(accountId)) {
    setObjectName(QStringLiteral("account-items-tab"));
    auto* outer = flushColumn(this);
    _scroll = new QScrollArea;
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    // The extra room at the bottom lets the last card scroll clear of the add button, which floats
    // over the list.
    column->setContentsMargins(inset::page.left(), inset::page.top(), inset::page.right(),
                               inset::page.bottom() + style::accountItems.addButtonRoom);
    // Why nothing is changed here, while the user may not act on the account.
    _barred = plainLabel(QString(), AppTheme::textFont(textSize::small), AppTheme::current().role(AppTheme::current().mutedText));
    _barred->setObjectName(QStringLiteral("account-items-barred"));
    _barred->setWordWrap(true);
    _barred->hide();
    column->addWidget(_barred);
    _list = new QVBoxLayout;
    _list->setSpacing(style::accountItems.cardGap);
    column->addLayout(_list);
    _spinner = new QWidget;
    auto* spin = new QVBoxLayout(_spinner);
    spin->addWidget(new Spinner(28, 3), 0, Qt::AlignCenter);
    column->addWidget(_spinner);
    _empty = new QWidget;
    _emptyBox = new QVBoxLayout(_empty);
    _emptyBox->setContentsMargins(0, 0, 0, 0);
    column->addWidget(_empty);
    column->addStretch(1);
    _scroll->setWidget(content);
    outer->addWidget(_scroll);
    // A child of the tab itself and in no layout, so its place has to be set by hand in
    // placeFab().
    _fab = new KitButton(ButtonKind::filled, QString(), this);
    _fab->setObjectName(QStringLiteral("account-items-add"));
    _fab->setIconName(QStringLiteral("add"));
    _fab->setToolTip(tx(ait::kAddItem));
    connect(_fab, &QPushButton::clicked, this, [this] { launch(openAddItemDialog()); });

    auto detail = _ctx.get<AccountDetailHolder>().controller(_accountId);
    // Cards depend on all four sources: the inventory, the tracked items, the account's state and
    // the user's rights. Each change leads to the same full rebuild.
    connect(detail.get(), &AccountDetailController::changed, this, &AccountItemsTab::rebuild);
    connect(&_ctx.get<ItemsHolder>(), &Holder::changed, this, &AccountItemsTab::rebuild);
    connect(&_ctx.get<AccountsHolder>(), &Holder::changed, this, &AccountItemsTab::rebuild);
    connect(&_ctx.get<AuthController>(), &Holder::changed, this, &AccountItemsTab::rebuild);
    rebuild();
    // The shown items are those of the inventory's names: the inventory is read when none is held.
    QTimer::singleShot(0, this, [this] {
        // Runs from the event loop once the constructor is done, and not at all if the tab has
        // gone by then. The loading check keeps it from asking twice when another view has already
        // started the read.
        auto d = _ctx.get<AccountDetailHolder>().controller(_accountId);
        if (d->state().inventory.empty() && !d->state().inventoryLoading) launch(d->loadInventory());
    });
}

QList<AccountItemCard*> AccountItemsTab::cards() const {
    QList<AccountItemCard*> out;
    for (int i = 0; i < _list->count(); ++i)
        if (auto* card = qobject_cast<AccountItemCard*>(_list->itemAt(i)->widget())) out << card;
    return out;
}

QString AccountItemsTab::emptyText() const {
    // Goes by the explicit hidden flag, so the answer also holds while the whole tab isn't on
    // screen.
    if (_empty->isHidden()) return {};
    auto* view = _empty->findChild<EmptyState*>();
    return view ? view->title() : QString();
}

bool AccountItemsTab::spinning() const { return !_spinner->isHidden(); }

QString AccountItemsTab::barredText() const { return _barred->isHidden() ? QString() : _barred->text(); }

QPushButton* AccountItemsTab::emptyAddButton() const {
    auto* view = _empty->findChild<EmptyState*>();
    // Null without an empty view, and also when that view was built without a button because the
    // account isn't editable.
    return view ? view->action() : nullptr;
}

void AccountItemsTab::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeFab();
}

void AccountItemsTab::placeFab() {
    const QSize hint = _fab->sizeHint();
    // Keeps the button square and at least 48 pixels a side: a height hint of 40 gives 48 by 48,
    // one of 56 gives 56 by 56.
    const int side = std::max(hint.height(), 48);
    _fab->setGeometry(width() - side - space::xl, height() - side - space::xl, side, side);
    // Without this the scroll area could cover the button, as the two overlap.
    _fab->raise();
}

void AccountItemsTab::rebuild() {
    // The old widgets go later, not at once, because a rebuild can start while one of their own
    // click handlers is still running.
    emptyBox(_list, Emptied::later);
    emptyBox(_emptyBox, Emptied::later);
    // Kept in a local for the whole method, since s below refers into this controller's state.
    auto detail = _ctx.get<AccountDetailHolder>().controller(_accountId);
    const AccountDetailState& s = detail->state();
    const bool editable = accountEditable(_ctx, _accountId);
    const std::optional<QString> barred = accountBarredText(_ctx, _accountId);
    _barred->setText(barred.value_or(QString()));
    _barred->setVisible(barred.has_value());
    _fab->setVisible(editable);
    placeFab();
    // The spinner shows only for a first read. A reload with an inventory in hand keeps the cards,
    // and a known error falls through to whatever can be shown.
    if (s.inventoryLoading && s.inventory.empty() && !s.inventoryError) {
        _spinner->show();
        _empty->hide();
        return;
    }
    _spinner->hide();
    // A set, so that each tracked item is checked against the inventory without walking through
    // all groups again.
    QSet<QString> names;
    for (const InventoryGroup& g : s.inventory) names.insert(g.marketHashName);
    const QString currency = accountCurrencyOf(_ctx, _accountId);
    int shown = 0;
    for (const TrackedItem& item : ItemsController::itemsForAccount(_ctx.get<ItemsHolder>().state().items, _accountId)) {
        // A tracked skin that the inventory lacks gets no card: with A, B and C tracked and only A
        // and C held, two cards are made.
        if (!names.contains(item.marketHashName)) continue;
        _list->addWidget(new AccountItemCard(_ctx, item, currency, _accountId, editable));
        ++shown;
    }
    _empty->setVisible(shown == 0);
    // The empty view below is built only when no item passed; its text and its add button depend
    // on whether the account is editable.
    if (shown > 0) return;
    QPushButton* add = nullptr;
    if (editable) {
        auto* button = new KitButton(ButtonKind::filled, ait::kAddItem);
        button->setObjectName(QStringLiteral("account-items-empty-add"));
        button->setIconName(QStringLiteral("add"));
        connect(button, &QPushButton::clicked, this, [this] { launch(openAddItemDialog()); });
        add = button;
    }
    auto* view = new EmptyState(QStringLiteral("inventory_2"), tx(htx::kNoItems),
                                tx(editable ? ait::kNoItemsManual : htx::kNoItemsAuto), add);
    view->setObjectName(QStringLiteral("account-items-empty"));
    _emptyBox->addWidget(view);
}

QCoro::Task<> AccountItemsTab::openAddItemDialog() {
    // Asked again here because both add buttons, and any other caller, come through this method.
    if (!accountEditable(_ctx, _accountId)) co_return;
    auto* dialog = new AddItemDialog(_ctx, _accountId);
    auto* sheet = new ModalSheet(dialog);
    // The sheet is the receiver, so the connection ends with it. The dialog's result becomes the
    // value that the wait below gives back.
    connect(dialog, &AddItemDialog::finished, sheet, [sheet](bool added) { sheet->finish(added); });
    QCoro::Task<QVariant> shown = ModalSheet::present(sheet);
    const QVariant added = co_await tiedTo(this, std::move(shown));
    // A sheet closed without a result reads as false here, so neither the notice nor the reload
    // follows.
    if (!added.toBool()) co_return;
    Notices::show(tx(ait::kItemAdded));
    // The new card needs its skin's name in the inventory, so that is read again; the item itself
    // arrives through the items holder.
    launch(_ctx.get<AccountDetailHolder>().controller(_accountId)->loadInventory(true));
}

}  // namespace quandrel
