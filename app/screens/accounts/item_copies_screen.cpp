/*
 * Shows a group's copies as tappable cards and sends a bulk listing for as many copies as are
 * selected. The answers about the copies come through _read, whose onShow runs rebuild(); that
 * picks the progress, failed or list page and makes the cards anew from _group, _selected and the
 * held answer. A tap or the select-all button changes _selected and runs the same rebuild(), while
 * a change of accounts or login touches the bar and the list button alone. Listing goes through a
 * shared dialog, and the selection is dropped once that dialog reports a listing.
 */
#include "screens/accounts/item_copies_screen.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "l10n/account_items_texts.h"
#include "l10n/item_hosts_texts.h"
#include "models/item_operations.h"
#include "platform/launcher.h"
#include "platform/notices.h"
#include "platform/tied_to.h"
#include "screens/accounts/account_item_pages.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "state/accounts_controller.h"
#include "state/api_client_holder.h"
#include "state/auth_controller.h"
#include "state/items_controller.h"
#include "theme/account_items_style.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "widgets/items/list_item_dialog.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/glow_background.h"
#include "widgets/kit/glow_ink_well.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/pull_refresh_scroll.h"
#include "widgets/kit/status_views.h"
#include "widgets/kit/wrap_layout.h"
#include "widgets/skin_badges.h"

namespace quandrel {

namespace ait = accountItemsTexts;
namespace htx = itemHostsTexts;

// An unknown premium counts as 0 and so comes out muted. Both bounds are strict: 0.5 and -0.5 are
// still muted, 0.6 is cyan and -0.6 is red.
QColor priceQualityColour(std::optional<double> premiumPercent) {
    const double p = premiumPercent.value_or(0);
    const AppTheme& t = AppTheme::current();
    if (p > 0.5) return t.shown(tone::cyan);
    if (p < -0.5) return t.shown(tone::red);
    return t.role(t.mutedText);
}

ItemCopiesScreen::ItemCopiesScreen(const AppContext& context, QString accountId, InventoryGroup group, QWidget* parent)
    : QWidget(parent), _ctx(context), _accountId(std::move(accountId)), _group(std::move(group)) {
    setObjectName(QStringLiteral("ItemCopiesScreen"));
    auto* column = flushColumn(this, 0);
    _bar = new AppBar;
    _bar->setPlainTitle(tx(htx::kCopiesTitle).arg(_group.marketHashName));
    _selectAll = new IconButton(QStringLiteral("select_all"), ait::kSelectAll);
    _selectAll->setObjectName(QStringLiteral("copies-select-all"));
    connect(_selectAll, &QAbstractButton::clicked, this, &ItemCopiesScreen::selectAll);
    _bar->addAction(_selectAll);
    column->addWidget(_bar);

    auto* body = new QWidget;
    auto* bodyColumn = flushColumn(body, 0);
    _pages = new QStackedWidget;
    _progress = new QWidget;
    auto* progressColumn = new QVBoxLayout(_progress);
    progressColumn->addWidget(new Spinner(28, 3), 0, Qt::AlignCenter);
    _pages->addWidget(_progress);
    auto* listBody = new QWidget;
    _list = new QVBoxLayout(listBody);
    _list->setContentsMargins(inset::page);
    _list->setSpacing(style::accountItems.cardGap);
    _scroll = new PullRefreshScroll(listBody);
    _scroll->setObjectName(QStringLiteral("copies-list"));
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    // The scroll area fills what it holds; the cards stand on the screen's glow.
    listBody->setAutoFillBackground(false);
    // The pull indicator is tied to the read it started: the load begins first, and its task is
    // handed to finishPull() together with this screen.
    connect(_scroll, &PullRefreshScroll::refreshRequested, this, [this] {
        QCoro::Task<> loading = load();
        launch(_scroll->finishPull(this, std::move(loading)));
    });
    _pages->addWidget(_scroll);
    bodyColumn->addWidget(_pages, 1);
    _listButton = new KitButton(ButtonKind::filled, QString());
    _listButton->setObjectName(QStringLiteral("copies-list-selected"));
    _listButton->setIconName(QStringLiteral("storefront"));
    connect(_listButton, &QPushButton::clicked, this, [this] { launch(listSelected()); });
    auto* foot = rowLayout(nullptr, QMargins(space::l, space::s, space::l, space::l));
    foot->addWidget(_listButton, 1);
    bodyColumn->addLayout(foot);
    column->addWidget(new GlowBackground(body), 1);

    // Rights can change while the screen is open. Only the bar and the list button depend on them,
    // so the cards are left standing and the scroll position with them.
    connect(&_ctx.get<AccountsHolder>(), &Holder::changed, this, &ItemCopiesScreen::rebuildBar);
    connect(&_ctx.get<AuthController>(), &Holder::changed, this, &ItemCopiesScreen::rebuildBar);
    ReadSource<QMap<QString, AssetCopyInfo>> source;
    // The flag is ignored, as each read asks the server for all ids of the group. The client is
    // held by a shared pointer in the coroutine, so it lives until the answer is in even if the
    // holder takes another one meanwhile.
    source.get = [this](bool) -> QCoro::Task<QMap<QString, AssetCopyInfo>> {
        const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
        co_return co_await client->getCopiesInfo(_accountId, _group.assetIds);
    };
    _read.setSource(std::move(source));
    // Set before load() is launched below, so that no state of the first read passes without being
    // drawn.
    _read.onShow = [this] { rebuild(); };
    rebuild();
    launch(load());
}

QCoro::Task<> ItemCopiesScreen::load() { return _read.read(true); }

// Flips one id and makes all cards again, because a card takes its checked look when it is built
// and has no setter for it here.
void ItemCopiesScreen::toggle(const QString& assetId) {
    if (_selected.contains(assetId))
        _selected.remove(assetId);
    else
        _selected.insert(assetId);
    rebuild();
}

void ItemCopiesScreen::selectAll() {
    // Comparing the sizes is enough because the cards pass in only ids of this group. With 3 of 5
    // selected a press selects all 5, and the next press clears them.
    if (_selected.size() == _group.assetIds.size())
        _selected.clear();
    else
        _selected = QSet<QString>(_group.assetIds.begin(), _group.assetIds.end());
    rebuild();
}

bool ItemCopiesScreen::manualPricing() const { return accountEditable(_ctx, _accountId); }

void ItemCopiesScreen::rebuildBar() {
    // The empty group is ruled out first: 0 selected of 0 would otherwise count as all selected
    // and show the deselect icon.
    const bool all = !_group.assetIds.isEmpty() && _selected.size() == _group.assetIds.size();
    _selectAll->setIconName(all ? QStringLiteral("deselect") : QStringLiteral("select_all"));
    _selectAll->setToolTip(tx(all ? ait::kDeselectAll : ait::kSelectAll));
    _selectAll->setEnabled(!_group.assetIds.isEmpty());
    _listButton->setPlainText(tx(htx::kListSelected).arg(QString::number(_selected.size())));
    // Both conditions can change on their own: the selection through a tap, the rights through the
    // holders watched in the constructor. That is why both paths end in this method.
    _listButton->setVisible(!_selected.isEmpty() && manualPricing());
}

void ItemCopiesScreen::rebuild() {
    rebuildBar();
    const std::optional<QMap<QString, AssetCopyInfo>>& copies = _read.value();
    // Progress and failure take the whole page only while no answer is held. During a later
    // refresh, or after one that failed, the cards of the earlier answer stay in view.
    if (_read.busy() && !copies) {
        _body = Body::progress;
        _pages->setCurrentWidget(_progress);
        return;
    }
    if (_read.failed() && !copies) {
        _body = Body::failed;
        // The failed view is made anew for each failure because it carries that failure's text.
        // Taking a page out of the stack doesn't delete it, and its own retry button may have led
        // here, so the old one is deleted later.
        if (_failed) {
            _pages->removeWidget(_failed);
            _failed->deleteLater();
        }
        _failed = EmptyState::failed(errorTextFor(_read.failure()), tiedTo(this, [this] { launch(load()); }),
                                     tx(ait::kCopiesFailed));
        _failed->setObjectName(QStringLiteral("copies-failed"));
        _pages->addWidget(_failed);
        _pages->setCurrentWidget(_failed);
        return;
    }
    _body = Body::list;
    // The old cards go later, not at once: a tap reaches this line through the signal of one of
    // those cards, which is still being handled.
    emptyBox(_list, Emptied::later);
    // The map holds plain pointers to the cards just let go, so it must be emptied before
    // makeCard() fills it again.
    _cards.clear();
    for (int i = 0; i < _group.assetIds.size(); ++i) _list->addWidget(makeCard(i));
    // Takes up the spare height, so that a few cards stay at the top and aren't spread over the
    // page.
    _list->addStretch(1);
    _pages->setCurrentWidget(_scroll);
}

QWidget* ItemCopiesScreen::makeCard(int index) {
    const AppTheme& t = AppTheme::current();
    const QString id = _group.assetIds.at(index);
    const bool selected = _selected.contains(id);
    auto* content = new QWidget;
    auto* row = rowLayout(content, inset::compactPanel, space::m);
    auto* box = new QCheckBox;
    box->setObjectName(QStringLiteral("copy-box"));
    box->setChecked(selected);
    // The box only mirrors the selection. Without focus and mouse events it can't change by
    // itself, and a press on it falls through to the card's ink well, which calls toggle().
    box->setFocusPolicy(Qt::NoFocus);
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(box, 0, Qt::AlignTop);
    auto* text = flushColumn(nullptr, space::xxs);
    auto* titleRow = flushRow(nullptr, space::s);
    titleRow->addWidget(plainLabel(tx(htx::kCopy).arg(QString::number(index + 1)), t.bodyMedium.withWeight(QFont::DemiBold)));
    // Points into the answer held by _read, so it is good only while this card is being built and
    // must not be captured by a handler.
    const AssetCopyInfo* info = nullptr;
    if (const std::optional<QMap<QString, AssetCopyInfo>>& copies = _read.value()) {
        const auto it = copies->constFind(id);
        if (it != copies->constEnd()) info = &it.value();
    }
    if (info && info->label) {
        auto* chip = new KitChip(*info->label, priceQualityColour(info->premiumPercent), 2, false);
        chip->setObjectName(QStringLiteral("copy-quality"));
        titleRow->addWidget(chip);
    }
    titleRow->addStretch(1);
    text->addLayout(titleRow);
    const auto line = [&](const QString& s) {
        QLabel* l = plainLabel(s, t.bodySmall, t.role(t.onSurfaceVariant));
        l->setObjectName(QStringLiteral("copy-line"));
        return l;
    };
    // An id absent from the answer is treated like one the server marks as not available: a single
    // muted line takes the place of the details.
    if (!info || !info->available) {
        QLabel* l = line(tx(ait::kNotAvailable));
        inkLabel(l, t.role(t.mutedText));
        text->addWidget(l);
    } else {
        // Wear, seed and stickers are each optional, and a missing one leaves no gap. Wear is
        // written with six decimals, so 0.07 reads 0.070000.
        if (info->paintWear) {
            auto* wearRow = flushRow(nullptr, space::s);
            wearRow->addWidget(line(tx(ait::kFloatLine).arg(QString::number(*info->paintWear, 'f', 6))));
            if (info->floatRarity) wearRow->addWidget(new FloatRarityBadge(*info->floatRarity));
            wearRow->addStretch(1);
            text->addLayout(wearRow);
        }
        if (info->paintSeed) text->addWidget(line(tx(ait::kSeedLine).arg(*info->paintSeed)));
        if (!info->stickers.empty()) {
            text->addWidget(line(tx(ait::kStickers)));
            auto* chips = new QWidget;
            auto* wrap = new WrapLayout(space::xs, space::xs, chips);
            for (const StickerInfo& s : info->stickers) wrap->addWidget(new KitChip(s.name, t.role(t.onSurfaceVariant), 2, false));
            text->addWidget(chips);
        }
    }
    row->addLayout(text, 1);
    auto* card = new PremiumCard(content, selected);
    auto* well = new GlowInkWell(card);
    well->setObjectName(QStringLiteral("copy-") + id);
    // The id is captured by value, not the index or the info pointer, so the handler doesn't
    // depend on data that a new read replaces.
    connect(well, &GlowInkWell::tapped, this, [this, id] { toggle(id); });
    _cards.insert(id, well);
    return well;
}

QWidget* ItemCopiesScreen::copyCard(const QString& assetId) const { return _cards.value(assetId); }

QStringList ItemCopiesScreen::copyLines(const QString& assetId) const {
    QStringList out;
    // Finds the labels by the object name that makeCard() gives its detail lines. An id without a
    // card yields an empty list.
    if (QWidget* card = _cards.value(assetId))
        for (QLabel* l : card->findChildren<QLabel*>(QStringLiteral("copy-line"))) out << l->text();
    return out;
}

QCoro::Task<> ItemCopiesScreen::listSelected() {
    if (_selected.isEmpty()) co_return;
    const qint64 count = _selected.size();
    const QString currency = accountCurrencyOf(_ctx, _accountId);
    // Copies for the submit function below, which runs inside the dialog and so mustn't reach back
    // into this screen's members.
    const AppContext ctx = _ctx;
    const QString accountId = _accountId;
    const QString name = _group.marketHashName;
    ListItemArgs args;
    args.subtitle = tx(htx::kWillList).arg(QString::number(count));
    // The same currency comes back whatever account is asked about, since the listing is bound to
    // this one.
    args.currencyOf = [currency](const std::optional<QString>&) { return currency; };
    args.quantity = count;
    args.targetAccountId = accountId;
    args.marketHashName = name;
    args.accountId = accountId;
    args.excludedAccountIds = {accountId};
    // The bulk listing asks for that many copies of the skin on the account, not for these ids.
    args.submit = [ctx, currency, name, accountId](ListingValues v) -> QCoro::Task<> {
        // The optional argument is 3 with decoy pricing on and stays unset otherwise.
        const std::optional<qint64> front = v.decoyPricing ? std::optional<qint64>(3) : std::nullopt;
        // The quantity comes from the dialog's values; the number of selected copies went in as
        // args.quantity.
        QCoro::Task<qint64> listing = ctx.get<ItemsHolder>().controller().bulkList(
            currency, v.price, name, v.floor, accountListingScope(accountId), v.quantity, front, v.purchasePrice);
        co_await std::move(listing);
    };
    QCoro::Task<bool> showing = showListItemDialog(_ctx, std::move(args));
    // The lines after the wait use this screen's members, so the wait is tied to the screen's
    // life.
    const bool listed = co_await tiedTo(this, std::move(showing));
    if (!listed) co_return;
    Notices::show(tx(htx::kListingNow));
    // Reached only after a listing; a cancelled dialog leaves the selection as it was. The cards
    // are redrawn from the held answer, without a new read.
    _selected.clear();
    rebuild();
}

}  // namespace quandrel
