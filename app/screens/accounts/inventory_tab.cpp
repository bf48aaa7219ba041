/*
 * Lists one account's items grouped by market name, with search, sorting, a float check and a
 * dialog that puts copies up for sale. The account's controller holds the data: its change signal
 * runs rebuild(), which takes the groups, works out which indexes are visible, picks the body and
 * hands row entries to the lazy list, which calls back for cards. A card reports a click by
 * emitting a copy of its group, and the tab answers with a sheet or the copies screen. The right
 * to edit the account is checked when a card shows its button, when the dialog opens and again
 * when it sends. Work that outlives a suspension is tied to the tab, since the tab can be gone by
 * then.
 */
#include "screens/accounts/inventory_tab.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "l10n/account_items_texts.h"
#include "l10n/item_hosts_texts.h"
#include "platform/launcher.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/sheets.h"
#include "platform/tied_to.h"
#include "screens/accounts/account_item_pages.h"
#include "screens/accounts/item_dialog_rows.h"
#include "screens/accounts/item_copies_screen.h"
#include "services/api_client.h"
#include "services/api_refusal.h"
#include "state/account_detail_controller.h"
#include "state/accounts_controller.h"
#include "state/api_client_holder.h"
#include "state/auth_controller.h"
#include "state/items_controller.h"
#include "state/skin_caches.h"
#include "theme/account_items_style.h"
#include "theme/app_theme.h"
#include "theme/icons.h"
#include "theme/kit_style.h"
#include "theme/metrics.h"
#include "utils/money_text.h"
#include "utils/skin_name.h"
#include "widgets/item_icon.h"
#include "widgets/items/amount_field.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/lazy_rows.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/status_views.h"
#include "widgets/kit/switch_row.h"
#include "widgets/skin_badges.h"
#include "widgets/skin_story/skin_copies.h"

namespace quandrel {

namespace ait = accountItemsTexts;
namespace htx = itemHostsTexts;

namespace {

const AccountItemsStyle& invSt() { return style::accountItems; }

// The row's stamp in rebuild(): it mixes the name, both counts, the number of copies and each
// copy's id in order. Selling one copy and gaining another leaves the counts alone but still
// changes the stamp through the ids.
quint64 invGroupStamp(const InventoryGroup& g) {
    size_t h = qHash(g.marketHashName);
    h = qHashMulti(h, g.total, g.unlisted, g.assetIds.size());
    for (const QString& id : g.assetIds) h = qHashMulti(h, id);
    return quint64(h);
}

// Only the maximum width is set, so a card can shrink in a narrow window. The object name is how
// the sheets' contents are told apart.
QWidget* invDialogCard(const QString& name, QWidget* parent = nullptr) {
    auto* card = new QWidget(parent);
    card->setObjectName(name);
    card->setMaximumWidth(invSt().dialogWidth);
    return card;
}

}  // namespace

// Choosing price while already sorted by price flips the direction; any other choice leaves the
// direction as it was. From price descending, choosing price gives ascending; going to name and
// back to price then still gives ascending, because the flag is carried along.
InventoryOrder chooseInventorySort(InventoryOrder now, InventorySort chosen) {
    if (chosen == InventorySort::price && now.sort == InventorySort::price) now.descending = !now.descending;
    now.sort = chosen;
    return now;
}

// Text of nothing but spaces becomes an empty query, which visibleInventory() takes as no filter.
// Lower case here has to match the lower-casing of the names there.
QString inventoryQuery(const QString& typed) { return typed.trimmed().toLower(); }

// Returns indexes into groups, not groups, so the result holds only for the very vector it was
// made from; rebuild() replaces both together. The sorts are stable, so groups that compare equal
// keep their order from the input.
std::vector<int> visibleInventory(const std::vector<InventoryGroup>& groups, const QString& query, InventoryOrder order,
                                  const std::function<double(const QString&)>& priceOf) {
    std::vector<int> out;
    out.reserve(groups.size());
    // The query is expected in the form inventoryQuery() gives: only the name is lower-cased here,
    // so a query with a capital letter would match nothing.
    for (int i = 0; i < int(groups.size()); ++i)
        if (query.isEmpty() || groups[size_t(i)].marketHashName.toLower().contains(query)) out.push_back(i);
    const auto at = [&groups](int i) -> const InventoryGroup& { return groups[size_t(i)]; };
    switch (order.sort) {
    case InventorySort::quantityDesc:
        std::stable_sort(out.begin(), out.end(), [&](int a, int b) { return at(a).total > at(b).total; });
        break;
    case InventorySort::unlistedDesc:
        std::stable_sort(out.begin(), out.end(), [&](int a, int b) { return at(a).unlisted > at(b).unlisted; });
        break;
    case InventorySort::nameAsc:
        // The comparison is case-sensitive by code unit, so "Zeus" sorts before "ak".
        std::stable_sort(out.begin(), out.end(),
                         [&](int a, int b) { return QString::compare(at(a).marketHashName, at(b).marketHashName) < 0; });
        break;
    case InventorySort::price: {
        // Indexed by group, not by position in out, hence sized for all the groups although only
        // visible ones are filled. Looking prices up once beforehand keeps them fixed during the
        // sort and saves a lookup for each comparison.
        std::vector<double> price(groups.size(), -1);
        // An unknown price counts as -1, below any real price. With prices 5, unknown and 2,
        // descending gives 5, 2, unknown and ascending gives unknown, 2, 5.
        for (int i : out) price[size_t(i)] = priceOf ? priceOf(at(i).marketHashName) : -1;
        if (order.descending)
            std::stable_sort(out.begin(), out.end(), [&](int a, int b) { return price[size_t(a)] > price[size_t(b)]; });
        else
            std::stable_sort(out.begin(), out.end(), [&](int a, int b) { return price[size_t(a)] < price[size_t(b)]; });
        break;
    }
    }
    return out;
}

// ---- a card ----

AccountInventoryCard::AccountInventoryCard(const AppContext& context, QString accountId, InventoryGroup group,
                                           QWidget* parent)
    : QWidget(parent), _ctx(context), _accountId(std::move(accountId)), _group(std::move(group)) {
    // Builds the widgets once; setGroup() later refills them for another group without touching
    // the layout. What depends on the kind of item, the float button and the fold, is therefore
    // settled here for the card's whole life.
    setObjectName(QStringLiteral("account-inventory-card"));
    const AppTheme& t = AppTheme::current();
    auto* outer = flushColumn(this);
    auto* inner = new QWidget;
    _column = new QVBoxLayout(inner);
    _column->setContentsMargins(inset::compactPanel);
    _column->setSpacing(space::xxs);
    outer->addWidget(new PremiumCard(inner, false));

    auto* row = flushRow(nullptr, space::m);
    _icon = new ItemIcon(_ctx, _group.marketHashName, invSt().iconSize);
    _icon->setFixedSize(invSt().iconSize, invSt().iconSize);
    row->addWidget(_icon, 0, Qt::AlignTop);
    auto* text = flushColumn(nullptr, space::xxs);
    _name = plainLabel(_group.marketHashName, t.bodyMedium.withWeight(QFont::Bold));
    _name->setObjectName(QStringLiteral("account-inventory-name"));
    _name->setWordWrap(true);
    text->addWidget(_name);
    _badges = new SkinBadges(_ctx, _group.marketHashName, invSt().badgeSize);
    text->addWidget(_badges);
    _counts = plainLabel(tx(htx::kCopiesCount).arg(QString::number(_group.total), QString::number(_group.unlisted)),
                         t.bodySmall, t.role(t.mutedText));
    _counts->setObjectName(QStringLiteral("account-inventory-counts"));
    text->addWidget(_counts);
    // Aligned: the hint's fixed width must not cap the column's.
    _price = new ExternalPriceHint(_ctx, _group.marketHashName);
    text->addWidget(_price, 0, Qt::AlignLeft);
    row->addLayout(text, 1);
    // Decides whether the float button and the fold exist at all. canShow() later reads the answer
    // back from whether _float is null, so the two must stay in step.
    const bool withFloat = !hasNoFloat(_group.marketHashName);
    if (withFloat) {
        _float = new IconButton(QStringLiteral("blur_on"), ait::kFloatTip);
        _float->setObjectName(QStringLiteral("account-inventory-float"));
        _float->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // a copy: what the signal leads to may show another group in this card
        connect(_float, &QAbstractButton::clicked, this, [this] {
            const InventoryGroup group = _group;
            Q_EMIT floatAsked(group);
        });
        row->addWidget(_float, 0, Qt::AlignTop);
    }
    _list = new KitButton(ButtonKind::raised, ait::kList);
    _list->setObjectName(QStringLiteral("account-inventory-list"));
    _list->setIconName(QStringLiteral("sell"));
    // A group whose copies are all listed already leaves the button visible but disabled;
    // followRights() governs visibility separately.
    _list->setEnabled(_group.unlisted != 0);
    _list->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(_list, &QPushButton::clicked, this, [this] {
        // Copied for the same reason as in the float button's handler: the slot's work may lead to
        // setGroup() on this card while the group is still being used.
        const InventoryGroup group = _group;
        Q_EMIT listAsked(group);
    });
    row->addWidget(_list, 0, Qt::AlignTop);
    _column->addLayout(row);

    if (withFloat) {
        _fold = new KitButton(ButtonKind::text, htx::kSeeCopies);
        _fold->setObjectName(QStringLiteral("account-inventory-fold"));
        _fold->setIconName(QStringLiteral("expand_more"));
        // Toggles: no expansion means closed, so the click opens it, and otherwise closes it.
        connect(_fold, &QPushButton::clicked, this, [this] { setOpen(_expansion == nullptr); });
        _column->addWidget(_fold, 0, Qt::AlignLeft);
    }
    // The right to edit is worked out afresh when either the accounts or the sign-in state
    // changes; the direct call below sets the first state, before any signal has come.
    connect(&_ctx.get<AccountsHolder>(), &Holder::changed, this, &AccountInventoryCard::followRights);
    connect(&_ctx.get<AuthController>(), &Holder::changed, this, &AccountInventoryCard::followRights);
    followRights();
}

QString AccountInventoryCard::countLine() const { return _counts->text(); }

// A card with a float button can show only groups that have a float, and one without it only
// groups that have none. A false answer makes the list build a new card instead of reusing this
// one.
bool AccountInventoryCard::canShow(const InventoryGroup& group) const {
    return hasNoFloat(group.marketHashName) == (_float == nullptr);
}

// Call only after canShow() has agreed, because the float button and the fold are neither added
// nor removed here. Every widget that shows something of the group has to be refreshed here, or a
// reused card would mix two groups.
void AccountInventoryCard::setGroup(InventoryGroup group) {
    // The open expansion was made from the old group's name and asset ids, so it is closed rather
    // than carried over to the new one.
    if (_expansion) setOpen(false);
    _group = std::move(group);
    _icon->setMarketName(_group.marketHashName);
    _name->setText(_group.marketHashName);
    _badges->setMarketName(_group.marketHashName);
    _counts->setText(tx(htx::kCopiesCount).arg(QString::number(_group.total), QString::number(_group.unlisted)));
    _price->setMarketName(_group.marketHashName);
    _list->setEnabled(_group.unlisted != 0);
}

// Hides List instead of disabling it when the account can't be edited, so the enabled state stays
// free to mean that something is left to list.
void AccountInventoryCard::followRights() { _list->setVisible(accountEditable(_ctx, _accountId)); }

// Does nothing on a card without a fold. Opening an already open card drops the old expansion and
// makes a new one.
void AccountInventoryCard::setOpen(bool open) {
    if (!_fold) return;
    if (_expansion) {
        // Deletion waits for the event loop, but the pointer is cleared at once, because a null
        // _expansion is what the fold button and setGroup() take as closed.
        _expansion->deleteLater();
        _expansion = nullptr;
    }
    _fold->setIconName(open ? QStringLiteral("expand_less") : QStringLiteral("expand_more"));
    if (!open) return;
    // A new expansion each time: the copies are read again at every opening.
    _expansion = new InlineCopiesExpansion(_ctx, _accountId, _group.marketHashName, _group.assetIds, _group.total, this);
    connect(_expansion, &InlineCopiesExpansion::openFullCopies, this,
            [this](const QString& accountId, const InventoryGroup& group) {
                // Without a navigator the request is dropped, and no screen is made that nobody
                // would own.
                if (Navigator* navigator = _ctx.navigator())
                    navigator->push(new ItemCopiesScreen(_ctx, accountId, group), QStringLiteral("ItemCopiesScreen"));
            });
    _column->addWidget(_expansion);
}

// ---- the list dialog ----

InventoryListDialog::InventoryListDialog(const AppContext& context, QString accountId, InventoryGroup group,
                                         std::optional<qint64> initialPriceMinor, QWidget* parent)
    : QWidget(parent), _ctx(context), _accountId(std::move(accountId)), _group(std::move(group)),
      _currency(accountCurrencyOf(_ctx, _accountId)) {
    setObjectName(QStringLiteral("inventory-list-dialog"));
    const AppTheme& t = AppTheme::current();
    auto* column = columnLayout(this, inset::dialog, space::m);
    QLabel* title = plainLabel(tx(ait::kListTitle).arg(_group.marketHashName), t.titleMedium);
    column->addWidget(title);
    column->addWidget(plainLabel(tx(ait::kNotListedOf).arg(QString::number(_group.unlisted), QString::number(_group.total)),
                                 t.bodySmall, t.role(t.onSurfaceVariant)));
    // Makes one price field: a labelled edit in the account's currency, Enter wired to submit(),
    // and its own refusal line below. The line goes back through the reference, so the member
    // passed in is the one submit() hands to readPriceField().
    const auto field = [&](const Text& label, const QString& name, QLabel*& refusal) {
        QLineEdit* edit = addItemDialogField(column, tx(label).arg(_currency), name);
        edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        connect(edit, &QLineEdit::returnPressed, this, &InventoryListDialog::submit);
        refusal = amountRefusalLine(edit, name + QStringLiteral("-refusal"));
        column->addWidget(refusal);
        return edit;
    };
    _start = field(ait::kStartField, QStringLiteral("inventory-list-start"), _startRefusal);
    // The price arrives in minor units, as when the float check passes its suggestion, and is only
    // a starting value that the user can edit. Without it the field starts empty.
    if (initialPriceMinor) _start->setText(minorToField(*initialPriceMinor, _currency));
    _floor = field(ait::kFloorField, QStringLiteral("inventory-list-floor"), _floorRefusal);
    _all = itemDialogSwitch(ait::kAllAccounts, ait::kAllAccountsNote, QStringLiteral("inventory-list-all"));
    column->addWidget(_all);
    _foot = new ItemDialogFoot(QStringLiteral("inventory-list"), ait::kList, column->spacing());
    connect(_foot, &ItemDialogFoot::cancelled, this, &InventoryListDialog::cancel);
    connect(_foot, &ItemDialogFoot::confirmed, this, &InventoryListDialog::submit);
    column->addWidget(_foot);
    _start->setFocus();
}

// The width is fixed by the style, so long item names don't widen the sheet; the height still
// follows the content.
QSize InventoryListDialog::sizeHint() const { return {invSt().dialogWidth, QWidget::sizeHint().height()}; }

QString InventoryListDialog::message() const { return _foot->message(); }

// The flag is what makes submit() and cancel() ignore input; the read-only fields keep the prices
// on screen the same as those being sent.
void InventoryListDialog::setBusy(bool busy) {
    _busy = busy;
    _foot->setBusy(busy);
    _start->setReadOnly(busy);
    _floor->setReadOnly(busy);
}

void InventoryListDialog::cancel() {
    // While a request is under way there is no cancelling, so the dialog doesn't report false for
    // a listing the server may yet accept.
    if (_busy) return;
    Q_EMIT finished(false);
}

// Reached from Enter in either field and from the confirm button, so the busy check belongs here:
// disabling the button alone would not stop a second Enter from sending twice.
void InventoryListDialog::submit() {
    if (_busy) return;
    // Both fields are read before either is judged, so each gets the chance to update its own
    // refusal line. With both wrong, the message below names the start price.
    const auto start = readPriceField(_start->text(), _currency, _startRefusal);
    const auto floor = readPriceField(_floor->text(), _currency, _floorRefusal);
    if (!start || !floor) {
        _foot->setMessage(tx(!start ? ait::kBadStart : ait::kBadFloor));
        return;
    }
    // Asked again at the moment of sending, since the accounts may have changed while the dialog
    // stood open.
    if (const auto barred = actRefusalAtSend(_ctx.get<AccountsHolder>().state(), _accountId)) {
        _foot->setMessage(*barred);
        return;
    }
    // Clears the message of an earlier failed try before the new request starts.
    _foot->setMessage(std::nullopt);
    launch(send(*start, *floor, _all->isOn()));
}

QCoro::Task<> InventoryListDialog::send(qint64 start, qint64 floor, bool everywhere) {
    // A QCoro task runs at once up to its first suspension, so the dialog is already busy when
    // submit() returns.
    setBusy(true);
    // The switch chooses between the scope shared by the accounts and one limited to this account;
    // the prices and the item name are the same either way.
    const Json scope = everywhere ? sharedListingScope() : accountListingScope(_accountId);
    QCoro::Task<qint64> listing =
        _ctx.get<ItemsHolder>().controller().bulkList(_currency, start, _group.marketHashName, floor, scope);
    const std::optional<QString> refused = co_await refusalOf(this, std::move(listing));
    setBusy(false);
    // A refusal keeps the dialog open with the typed prices, ready for another try; finished(true)
    // is emitted only when there was none.
    if (refused) {
        _foot->setMessage(*refused);
        co_return;
    }
    Q_EMIT finished(true);
}

// ---- the tab ----

InventoryTab::InventoryTab(const AppContext& context, QString accountId, QWidget* parent)
    : QWidget(parent), _ctx(context), _accountId(std::move(accountId)) {
    setObjectName(QStringLiteral("inventory-tab"));
    auto* column = flushColumn(this);

    _head = new QWidget;
    auto* headRow = rowLayout(_head, QMargins(space::l, space::m, space::l, space::m), space::s);
    _search = new QLineEdit;
    _search->setObjectName(QStringLiteral("inventory-search"));
    _search->setClearButtonEnabled(true);
    KitStyle::markField(_search);
    _search->setPlaceholderText(tx(ait::kSearchHint));
    _search->addAction(glyphIcon(QStringLiteral("search"), AppTheme::current().role(AppTheme::current().mutedText), 18,
                                 devicePixelRatioF()),
                       QLineEdit::LeadingPosition);
    _search->setMinimumHeight(style::defaultField.height);
    connect(_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Compares the normalised query, so typing a space after "AK" or changing it to "ak"
        // causes no rebuild.
        const QString query = inventoryQuery(text);
        if (query == _query) return;
        _query = query;
        rebuild();
    });
    headRow->addWidget(_search, 1);
    _sortButton = new IconButton(QStringLiteral("sort"), ait::kSortTip);
    _sortButton->setObjectName(QStringLiteral("inventory-sort"));
    _sortButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    _menu = new QMenu(this);
    _menu->setObjectName(QStringLiteral("inventory-sort-menu"));
    KitStyle::markMenu(_menu);
    connect(_sortButton, &QAbstractButton::clicked, this, [this] {
        // Filled at each opening because the tick and the arrow beside the price depend on the
        // current order.
        fillMenu();
        _menu->popup(_sortButton->mapToGlobal(QPoint(0, _sortButton->height())));
    });
    headRow->addWidget(_sortButton);
    _refresh = new KitButton(ButtonKind::raised, ait::kRefresh);
    _refresh->setObjectName(QStringLiteral("inventory-refresh"));
    _refresh->setIconName(QStringLiteral("refresh"));
    connect(_refresh, &QPushButton::clicked, this, &InventoryTab::refresh);
    headRow->addWidget(_refresh);
    _refreshIcon = new IconButton(QStringLiteral("refresh"), ait::kRefresh);
    _refreshIcon->setObjectName(QStringLiteral("inventory-refresh-icon"));
    _refreshIcon->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(_refreshIcon, &QAbstractButton::clicked, this, &InventoryTab::refresh);
    headRow->addWidget(_refreshIcon);
    _refreshSpin = new Spinner(18, 2);
    // Takes the icon's size, so the header doesn't shift when placeRefresh() swaps one for the
    // other.
    _refreshSpin->setFixedSize(_refreshIcon->sizeHint());
    headRow->addWidget(_refreshSpin);

    // The rows may ask for a card while the tab is being taken down: none is made then.
    _rows = new LazyRows(
        tiedTo(this,
               [this](int index) -> QWidget* {
                   // A row index goes through _shown to reach its group: with _shown = {4, 0}, row
                   // 1 shows _groups[0]. An index beyond the current list gives no row.
                   if (index < 0 || index >= int(_shown.size())) return nullptr;
                   const InventoryGroup& group = _groups[size_t(_shown[size_t(index)])];
                   auto* wrap = new QWidget;
                   auto* pad = columnLayout(wrap, QMargins(space::l, 0, space::l, invSt().cardGap));
                   auto* card = new AccountInventoryCard(_ctx, _accountId, group);
                   connect(card, &AccountInventoryCard::floatAsked, this, &InventoryTab::checkFloatPressed);
                   // The group is passed by reference here, but openListDialog() takes it by
                   // value, so its coroutine doesn't depend on the card living on.
                   connect(card, &AccountInventoryCard::listAsked, this,
                           [this](const InventoryGroup& g) { launch(openListDialog(g)); });
                   pad->addWidget(card);
                   // Only notes the name; askNamesInView() later asks for the whole batch, so
                   // names without a card cost no request.
                   _unasked.insert(group.marketHashName);
                   return wrap;
               }),
        this);
    // A sort or a search shows other groups where cards stood: those cards show them in place.
    _rows->setReuse(tiedTo(this, [this](QWidget* view, int index) {
        // False means that the view can't be reused for this index: the index is out of range,
        // there is no card in it, or the card is of the other kind.
        if (index < 0 || index >= int(_shown.size())) return false;
        auto* card = view->findChild<AccountInventoryCard*>(QString(), Qt::FindDirectChildrenOnly);
        const InventoryGroup& group = _groups[size_t(_shown[size_t(index)])];
        if (!card || !card->canShow(group)) return false;
        card->setGroup(group);
        // A reused card shows a name that may not have been asked for yet, just like a new one.
        _unasked.insert(group.marketHashName);
        return true;
    }));
    // Why nothing is listed here, while the user may not act on the account.
    _barred = plainLabel(QString(), AppTheme::textFont(textSize::small), AppTheme::current().role(AppTheme::current().mutedText));
    _barred->setObjectName(QStringLiteral("inventory-barred"));
    _barred->setWordWrap(true);
    _barred->setContentsMargins(space::l, space::s, space::l, 0);
    column->addWidget(_barred);
    connect(&_ctx.get<AccountsHolder>(), &Holder::changed, this, &InventoryTab::showRights);
    showRights();
    _rows->setObjectName(QStringLiteral("inventory-list"));
    _rows->setHeader(_head);
    connect(_rows, &LazyRows::refreshRequested, this, &InventoryTab::refresh);
    // Names are asked after the frame, for the cards that were made.
    connect(_rows, &LazyRows::rowsMade, this, [this] { QTimer::singleShot(0, this, &InventoryTab::askNamesInView); });
    column->addWidget(_rows, 1);

    // A second reload some time after a listing, besides the immediate one in openListDialog().
    // Being single-shot and restarted by start(), it fires once after the last of several quick
    // listings.
    _relist = new QTimer(this);
    _relist->setSingleShot(true);
    _relist->setInterval(kRelistReloadMs);
    connect(_relist, &QTimer::timeout, this, [this] {
        launch(_ctx.get<AccountDetailHolder>().controller(_accountId)->loadInventory(true));
    });

    auto detail = _ctx.get<AccountDetailHolder>().controller(_accountId);
    connect(detail.get(), &AccountDetailController::changed, this, &InventoryTab::rebuild);
    // Prices affect the order of rows only when sorting by price, so under other sorts their
    // arrival needs no rebuild here.
    connect(&_ctx.get<ExternalPriceController>(), &Holder::changed, this, [this] {
        if (_order.sort == InventorySort::price) rebuild();
    });
    // Run once by hand so that the tab has a body before the first change signal arrives.
    rebuild();
    placeRefresh();
    // The first load waits for the event loop, after the constructor has finished; with the tab as
    // context, it is dropped if the tab is destroyed before then.
    QTimer::singleShot(0, this, [this] { launch(_ctx.get<AccountDetailHolder>().controller(_accountId)->loadInventory()); });
}

// Asks isHidden(), not isVisible(): the latter is also false while the tab itself is off screen,
// which would lose the text.
QString InventoryTab::barredText() const { return _barred->isHidden() ? QString() : _barred->text(); }

void InventoryTab::showRights() {
    const std::optional<QString> barred = accountBarredText(_ctx, _accountId);
    _barred->setText(barred.value_or(QString()));
    _barred->setVisible(barred.has_value());
}

QStringList InventoryTab::shownNames() const {
    QStringList out;
    for (int i : _shown) out << _groups[size_t(i)].marketHashName;
    return out;
}

// Finds the row by the key rebuild() gave its entry, the market name. Null means that the list has
// no widget for that name at the moment, as for a row not made yet.
AccountInventoryCard* InventoryTab::card(const QString& marketHashName) const {
    QWidget* row = _rows->rowWidget(marketHashName);
    return row ? row->findChild<AccountInventoryCard*>() : nullptr;
}

QString InventoryTab::sortLabel(InventorySort sort) const {
    switch (sort) {
    case InventorySort::quantityDesc: return tx(ait::kSortQuantity);
    case InventorySort::unlistedDesc: return tx(ait::kSortUnlisted);
    case InventorySort::nameAsc: return tx(ait::kSortName);
    case InventorySort::price:
        // The arrow appears only while price is the active sort, since the kept direction has no
        // effect under the others.
        if (_order.sort != InventorySort::price) return tx(ait::kSortPrice);
        return tx(ait::kSortPrice) + (_order.descending ? QStringLiteral(" ↓") : QStringLiteral(" ↑"));
    }
    return {};
}

void InventoryTab::fillMenu() {
    // The menu owns the actions it made, so clearing it also deletes them along with their
    // connections.
    _menu->clear();
    for (InventorySort sort :
         {InventorySort::quantityDesc, InventorySort::unlistedDesc, InventorySort::price, InventorySort::nameAsc}) {
        QAction* a = _menu->addAction(sortLabel(sort));
        a->setCheckable(true);
        a->setChecked(_order.sort == sort);
        connect(a, &QAction::triggered, this, [this, sort] { chooseSort(sort); });
    }
}

void InventoryTab::chooseSort(InventorySort sort) {
    _order = chooseInventorySort(_order, sort);
    rebuild();
}

// The button, the narrow icon and the pull gesture all end here. The load is started first and its
// task handed to finishPull(), which ties the pull's end to it.
void InventoryTab::refresh() {
    auto detail = _ctx.get<AccountDetailHolder>().controller(_accountId);
    QCoro::Task<> loading = detail->loadInventory(true);
    launch(_rows->scroll()->finishPull(this, std::move(loading)));
}

void InventoryTab::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeRefresh();
}

void InventoryTab::placeRefresh() {
    // Narrow, an icon with the label as its tooltip; a spinner stands in its place while reading.
    const bool wide = width() >= invSt().wideRefreshFrom;
    const bool reading = _ctx.get<AccountDetailHolder>().controller(_accountId)->state().inventoryLoading;
    // Of the three widgets exactly one is shown: wide, the button, which carries its own busy
    // look; narrow, the icon when idle and the spinner while reading.
    _refresh->setVisible(wide);
    _refreshIcon->setVisible(!wide && !reading);
    _refreshSpin->setVisible(!wide && reading);
}

// Leaving the tab for another forgets the query and the sort, and coming back reads again; a
// page pushed over the screen is no leaving.
void InventoryTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Looked up on showing rather than in the constructor, because the tab may not have been put
    // into its stack yet. The walk stops at the nearest stacked widget above.
    if (!_tabStack) {
        for (QWidget* w = parentWidget(); w && !_tabStack; w = w->parentWidget())
            if (auto* stack = qobject_cast<QStackedWidget*>(w)) {
                _tabStack = stack;
                connect(stack, &QStackedWidget::currentChanged, this, [this] {
                    QWidget* current = _tabStack ? _tabStack->currentWidget() : nullptr;
                    // The page in front may be the tab itself or a container around it; only when
                    // it is neither has the tab been left. This just sets the flag, and the reset
                    // waits for the next showing.
                    if (current && current != this && !current->isAncestorOf(this)) _left = true;
                });
            }
    }
    // On the first showing the flag is unset, and the load queued by the constructor does the
    // work.
    if (!_left) return;
    _left = false;
    _order = {};
    // Cleared before the search field, so the field's textChanged handler finds the query
    // unchanged and returns; the single rebuild() below then covers both query and sort.
    _query.clear();
    _search->clear();
    rebuild();
    launch(_ctx.get<AccountDetailHolder>().controller(_accountId)->loadInventory());
}

// Brings the whole tab in line with the controller's state, and runs on each of its changes as
// well as on a new query or sort. _groups and _shown must both be replaced before setEntries(),
// because the row callbacks read the two together.
void InventoryTab::rebuild() {
    const AccountDetailState& s = _ctx.get<AccountDetailHolder>().controller(_accountId)->state();
    _groups = s.inventory;
    _refresh->setEnabled(!s.inventoryLoading);
    _refresh->setBusy(s.inventoryLoading, true);
    _refreshIcon->setEnabled(!s.inventoryLoading);
    placeRefresh();
    const auto& prices = _ctx.get<ExternalPriceController>().state();
    const auto priceOf = [&prices](const QString& name) -> double {
        const auto it = prices.find(name);
        // A name not in the map and a name whose entry holds no price are treated alike, as -1,
        // the value visibleInventory() also uses for unknown.
        return it != prices.end() && it->has_value() ? (*it)->priceUsd() : -1.0;
    };
    _shown = visibleInventory(_groups, _query, _order, priceOf);
    Body body;
    // Loading and failure take over the body only when there are no groups, so a failed refresh
    // keeps the cards already there. With 12 groups and a query matching none, the result is
    // nothingFound, even during a reload.
    if (s.inventoryLoading && _groups.empty())
        body = Body::placeholders;
    else if (s.inventoryError && _groups.empty())
        body = Body::failed;
    else if (!_shown.empty())
        body = Body::cards;
    else if (_groups.empty())
        body = Body::empty;
    else
        body = Body::nothingFound;
    _body = body;
    std::vector<LazyRows::Entry> entries;
    entries.reserve(_shown.size());
    for (int i : _shown) {
        const InventoryGroup& g = _groups[size_t(i)];
        entries.push_back({g.marketHashName, invGroupStamp(g), invSt().cardGuess});
    }
    _rows->setEntries(std::move(entries));
    // The trailer is kept while the body stays the same, so repeated changes don't restart the
    // placeholders. A failure is the exception: its text comes from the state and may differ from
    // the last one.
    if (_trailerFor != body || body == Body::failed) {
        _trailerFor = body;
        _rows->setTrailer(body == Body::cards ? nullptr : bodyView(body));
    }
}

// Builds the view that stands in for the cards; for Body::cards it returns null, as there is
// nothing to replace.
QWidget* InventoryTab::bodyView(Body body) {
    const AccountDetailState& s = _ctx.get<AccountDetailHolder>().controller(_accountId)->state();
    QWidget* view = nullptr;
    switch (body) {
    case Body::placeholders: {
        view = new QWidget;
        auto* column = columnLayout(view, QMargins(space::l, 0, space::l, space::l), invSt().cardGap);
        for (int i = 0; i < invSt().placeholderCount; ++i) column->addWidget(new ShimmerBox(invSt().placeholderHeight));
        break;
    }
    case Body::failed: {
        // Tied to the tab because the view holding the callback is handed to the list, and a retry
        // after the tab is gone must not touch it.
        const auto retry = tiedTo(this, [this] { launch(_ctx.get<AccountDetailHolder>().controller(_accountId)->loadInventory()); });
        view = EmptyState::failed(s.inventoryError.value_or(QString()), retry, tx(ait::kLoadFailed));
        break;
    }
    case Body::empty:
        view = new EmptyState(QStringLiteral("inventory_2"), tx(ait::kInventoryEmpty), tx(ait::kInventoryEmptyText));
        break;
    case Body::nothingFound:
        view = new EmptyState(QStringLiteral("search_off"), tx(ait::kNothingFound), tx(ait::kNothingFoundText));
        break;
    case Body::cards:
        break;
    }
    if (view) view->setObjectName(QStringLiteral("inventory-body"));
    return view;
}

void InventoryTab::askNamesInView() {
    // Several rowsMade signals can queue several calls; the first takes the whole batch and the
    // rest find the set empty.
    if (_unasked.isEmpty()) return;
    QStringList names(_unasked.begin(), _unasked.end());
    // A set has no fixed order, so sorting makes the same batch always go out in the same order.
    names.sort();
    // Emptied before the requests start, so names added as a result of them stay for the next
    // batch.
    _unasked.clear();
    launch(_ctx.get<IconCacheController>().ensureLoaded(names));
    launch(_ctx.get<ExternalPriceController>().ensureLoaded(names));
}

void InventoryTab::checkFloatPressed(const InventoryGroup& group) {
    // One copy can be checked on the spot, while two or more need the copies screen to choose
    // from. A group without ids also goes to checkFloat(), which then sends no request and shows
    // the float as unavailable.
    if (group.assetIds.size() <= 1) {
        launch(checkFloat(group));
        return;
    }
    if (Navigator* navigator = _ctx.navigator())
        navigator->push(new ItemCopiesScreen(_ctx, _accountId, group), QStringLiteral("ItemCopiesScreen"));
}

// Runs in two stages: a progress sheet over up to two requests, then a result sheet that may lead
// on to the list dialog. The group is taken by value because it must last through every
// suspension.
QCoro::Task<> InventoryTab::checkFloat(InventoryGroup group) {
    // The progress sheet is taken down even when the tab went meanwhile; the result is not shown then.
    const auto tabHere = tiedTo(this, [] { return true; });
    const AppTheme& t = AppTheme::current();
    // What the requests need is copied into locals before the first suspension, because the
    // members can't be read once the tab is gone.
    const QString currency = accountCurrencyOf(_ctx, _accountId);
    const QString accountId = _accountId;
    const AppContext ctx = _ctx;

    QWidget* progress = invDialogCard(QStringLiteral("float-progress"));
    {
        auto* column = columnLayout(progress, inset::dialog, space::m);
        QLabel* title = plainLabel(group.marketHashName, t.titleMedium);
        column->addWidget(title);
        auto* row = new QHBoxLayout;
        row->addWidget(new Spinner(18, 2));
        row->addWidget(plainLabel(tx(ait::kAskingCoordinator), t.bodyMedium, t.role(t.onSurfaceVariant)), 1);
        column->addLayout(row);
    }
    // A guarded pointer, as the sheet can be destroyed while the requests run; the check before
    // finish() relies on it.
    QPointer<ModalSheet> progressSheet = new ModalSheet(progress);
    progressSheet->setDismissible(false);
    // Presented but not awaited yet: the sheet stands while the requests below run, and the task
    // is awaited only after finish().
    QCoro::Task<QVariant> progressShown = ModalSheet::present(progressSheet);

    std::optional<ItemFloatInfo> info;
    std::optional<qint64> suggestion;
    if (!group.assetIds.isEmpty()) {
        try {
            // Holding the shared pointer keeps this client alive until the answer, even if the
            // holder is given another meanwhile.
            const std::shared_ptr<ApiClient> client = ctx.get<ApiClientHolder>().get();
            QCoro::Task<ItemFloatInfo> asking = client->getItemFloat(accountId, group.assetIds.first());
            info = co_await std::move(asking);
        } catch (...) {
            // A failed check reads as no answer.
        }
    }
    // A suggestion is worked out from the wear, so without a wear value the second request is
    // skipped.
    if (info && info->available && info->paintWear) {
        try {
            const std::shared_ptr<ApiClient> client = ctx.get<ApiClientHolder>().get();
            QCoro::Task<std::optional<qint64>> pricing =
                client->getFloatPriceSuggestionMinor(group.marketHashName, *info->paintWear, currency);
            suggestion = co_await std::move(pricing);
        } catch (...) {
            // Without a suggestion the result has no price line.
        }
    }
    // The progress sheet is finished and its task awaited before the tab is checked and the result
    // sheet made, so the two never overlap.
    if (progressSheet) progressSheet->finish();
    (void)co_await std::move(progressShown);
    if (!tabHere()) co_return;

    QWidget* result = invDialogCard(QStringLiteral("float-result"));
    auto* column = columnLayout(result, inset::dialog, space::s);
    QLabel* title = plainLabel(group.marketHashName, t.titleMedium);
    column->addWidget(title);
    const auto line = [&](const QString& text, const QString& name, bool bold = false) {
        QLabel* l = plainLabel(text, bold ? t.bodyMedium.withWeight(QFont::Bold) : t.bodyMedium);
        l->setObjectName(name);
        column->addWidget(l);
    };
    // No answer, a failed request and an answer marked unavailable all show the same single line.
    const bool known = info && info->available;
    if (!known) {
        line(tx(ait::kFloatUnavailable), QStringLiteral("float-unavailable"));
    } else {
        // Each value has its own check, since an available answer can still lack some of them. Six
        // fixed decimals keep trailing zeros: 0.07 reads 0.070000.
        if (info->paintWear) line(tx(ait::kFloatLine).arg(QString::number(*info->paintWear, 'f', 6)), QStringLiteral("float-wear"));
        if (info->floatRarity) column->addWidget(new FloatRarityBadge(*info->floatRarity), 0, Qt::AlignLeft);
        if (info->paintSeed) line(tx(ait::kSeedLine).arg(*info->paintSeed), QStringLiteral("float-seed"));
        if (info->statTrakKills) line(tx(ait::kKillsLine).arg(*info->statTrakKills), QStringLiteral("float-kills"));
        if (suggestion) line(tx(ait::kSuggestionLine).arg(moneyText(*suggestion, currency)), QStringLiteral("float-suggestion"), true);
    }
    // Listing at the suggested price is manual work: only where the card's own List stands.
    const bool mayList = suggestion && known && accountEditable(_ctx, _accountId);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    // Made before the buttons because their clicks finish this sheet, with true for listing at the
    // price and false for confirm.
    auto* sheet = new ModalSheet(result);
    if (mayList) {
        auto* listAt = new KitButton(ButtonKind::text, ait::kListAtPrice);
        listAt->setObjectName(QStringLiteral("float-list-at-price"));
        connect(listAt, &QPushButton::clicked, sheet, [sheet] { sheet->finish(true); });
        actions->addWidget(listAt);
    }
    auto* confirm = new KitButton(ButtonKind::filled, ait::kConfirm);
    confirm->setObjectName(QStringLiteral("float-confirm"));
    connect(confirm, &QPushButton::clicked, sheet, [sheet] { sheet->finish(false); });
    actions->addWidget(confirm);
    column->addLayout(actions);
    const QVariant chosen = co_await ModalSheet::present(sheet);
    // A sheet closed without a button gives a value that isn't true, and so ends here like confirm
    // does.
    if (!tabHere() || !chosen.toBool() || !mayList) co_return;
    // The suggestion becomes the dialog's starting price. The group is moved, as this is its last
    // use; the right to edit is checked once more inside, since the result sheet may have stood
    // open for long.
    QCoro::Task<> listing = openListDialog(std::move(group), suggestion);
    co_await std::move(listing);
}

QCoro::Task<> InventoryTab::openListDialog(InventoryGroup group, std::optional<qint64> initialPriceMinor) {
    // Nothing is listed on an account the user may only watch, nor before the accounts are read.
    if (!accountEditable(_ctx, _accountId)) co_return;
    auto* dialog = new InventoryListDialog(_ctx, _accountId, std::move(group), initialPriceMinor);
    auto* sheet = new ModalSheet(dialog);
    // The dialog knows nothing of the sheet around it: its finished signal is turned into the
    // sheet's result, which the awaiting code below reads.
    connect(dialog, &InventoryListDialog::finished, sheet, [sheet](bool listed) { sheet->finish(listed); });
    QCoro::Task<QVariant> shown = ModalSheet::present(sheet);
    // The wait is tied to the tab because what follows uses its members.
    const QVariant listed = co_await tiedTo(this, std::move(shown));
    // Cancelling gives false and a sheet dismissed in another way gives no true either, so the
    // notice and the reloads follow only an accepted listing.
    if (!listed.toBool()) co_return;
    Notices::show(tx(htx::kListingNow));
    // Reads the inventory now, and again when the timer fires, so a change that the first read
    // comes too early for can still show up.
    launch(_ctx.get<AccountDetailHolder>().controller(_accountId)->loadInventory(true));
    _relist->start();
}

}  // namespace quandrel
