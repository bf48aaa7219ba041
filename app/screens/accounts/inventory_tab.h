#pragma once
// The first tab of one account: the skins of its Steam inventory, one card per skin name, with a
// search, four sorts and a refresh; a float and pattern check that may suggest a price from
// similar listings; the copies of a group; and, for operators while the account is in manual
// mode, listing a group on the market. The inventory lives in the account's detail holder; the
// tab keeps only its query and sort. Only the cards near the view are made, so a huge
// inventory neither freezes the window nor asks the server for every name at once.
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "models/item_records.h"
#include "platform/app_context.h"

class QLabel;
class QLineEdit;
class QMenu;
class QStackedWidget;
class QTimer;
class QVBoxLayout;

namespace quandrel {

class ExternalPriceHint;
class IconButton;
class ItemDialogFoot;
class InlineCopiesExpansion;
class ItemIcon;
class SkinBadges;
class KitButton;
class LazyRows;
class Spinner;
class SwitchRow;

enum class InventorySort { quantityDesc, unlistedDesc, price, nameAsc };

struct InventoryOrder {
    InventorySort sort = InventorySort::quantityDesc;
    bool descending = true;  // only the price sort reads it
};

// Choosing the price sort again flips its direction; any other choice keeps the direction.
[[nodiscard]] InventoryOrder chooseInventorySort(InventoryOrder now, InventorySort chosen);

// The search text as the tab matches it: trimmed and lower-cased.
[[nodiscard]] QString inventoryQuery(const QString& typed);

// The indices of the groups shown, in their order: those whose lower-cased name holds the
// query (all for an empty one), sorted by the one key of the order. Equal keys keep the
// server's order. priceOf gives a name's outside price in dollars, -1 when none is known.
[[nodiscard]] std::vector<int> visibleInventory(const std::vector<InventoryGroup>& groups, const QString& query,
                                                InventoryOrder order, const std::function<double(const QString&)>& priceOf);

// One group: icon, name, badges, counts and outside price; the float button, the list button
// (operators in manual mode) and the fold that shows the copies one by one.
class AccountInventoryCard final : public QWidget {
    Q_OBJECT
public:
    AccountInventoryCard(const AppContext& context, QString accountId, InventoryGroup group, QWidget* parent = nullptr);
    [[nodiscard]] const InventoryGroup& group() const { return _group; }
    // Whether the card can show another group in place: one with a float, or one without.
    [[nodiscard]] bool canShow(const InventoryGroup& group) const;
    // Shows another group in place (a card scrolled or sorted away and shown again); the
    // copies of the old one fold away.
    void setGroup(InventoryGroup group);
    [[nodiscard]] QString countLine() const;
    [[nodiscard]] IconButton* floatButton() const { return _float; }
    [[nodiscard]] KitButton* listButton() const { return _list; }
    [[nodiscard]] KitButton* foldButton() const { return _fold; }
    [[nodiscard]] InlineCopiesExpansion* expansion() const { return _expansion; }
    void setOpen(bool open);

Q_SIGNALS:
    void floatAsked(const InventoryGroup& group);
    void listAsked(const InventoryGroup& group);

private:
    void followRights();
    AppContext _ctx;
    QString _accountId;
    InventoryGroup _group;
    ItemIcon* _icon = nullptr;
    QLabel* _name = nullptr;
    SkinBadges* _badges = nullptr;
    ExternalPriceHint* _price = nullptr;
    QLabel* _counts = nullptr;
    IconButton* _float = nullptr;
    KitButton* _list = nullptr;
    KitButton* _fold = nullptr;
    InlineCopiesExpansion* _expansion = nullptr;
    QVBoxLayout* _column = nullptr;
};

// The list dialog's card: starting price, floor, all accounts or this one.
class InventoryListDialog final : public QWidget {
    Q_OBJECT
public:
    InventoryListDialog(const AppContext& context, QString accountId, InventoryGroup group,
                        std::optional<qint64> initialPriceMinor, QWidget* parent = nullptr);
    [[nodiscard]] QLineEdit* startField() const { return _start; }
    [[nodiscard]] QLineEdit* floorField() const { return _floor; }
    [[nodiscard]] SwitchRow* allAccountsRow() const { return _all; }
    [[nodiscard]] QString message() const;
    [[nodiscard]] bool busy() const { return _busy; }
    void submit();
    void cancel();
    [[nodiscard]] QSize sizeHint() const override;

Q_SIGNALS:
    void finished(bool listed);

private:
    QCoro::Task<> send(qint64 start, qint64 floor, bool everywhere);
    void setBusy(bool busy);
    AppContext _ctx;
    QString _accountId;
    InventoryGroup _group;
    QString _currency;
    QLineEdit* _start = nullptr;
    QLineEdit* _floor = nullptr;
    // Why a typed price was refused, under its field.
    QLabel* _startRefusal = nullptr;
    QLabel* _floorRefusal = nullptr;
    SwitchRow* _all = nullptr;
    ItemDialogFoot* _foot = nullptr;
    bool _busy = false;
};

class InventoryTab final : public QWidget {
    Q_OBJECT
public:
    enum class Body { placeholders, failed, cards, empty, nothingFound };
    // The second reload after a listing, when the market has taken the listings in.
    static constexpr int kRelistReloadMs = 5000;

    InventoryTab(const AppContext& context, QString accountId, QWidget* parent = nullptr);

    [[nodiscard]] Body body() const { return _body; }
    [[nodiscard]] QLineEdit* searchField() const { return _search; }
    [[nodiscard]] InventoryOrder order() const { return _order; }
    [[nodiscard]] QMenu* sortMenu() const { return _menu; }
    [[nodiscard]] KitButton* refreshButton() const { return _refresh; }
    [[nodiscard]] LazyRows* rows() const { return _rows; }
    [[nodiscard]] QStringList shownNames() const;
    // The menu's label of a sort, with the arrow of the price sort while it is chosen.
    [[nodiscard]] QString sortLabel(InventorySort sort) const;
    // The made card of a skin, or null while it is not near the view.
    [[nodiscard]] AccountInventoryCard* card(const QString& marketHashName) const;
    [[nodiscard]] QTimer* relistTimer() const { return _relist; }
    // Why nothing is listed here (a watched account, the accounts not read); empty while none.
    [[nodiscard]] QString barredText() const;

    void chooseSort(InventorySort sort);
    void refresh();
    // The card's float button: one copy or none is checked here, more open the copies screen.
    void checkFloatPressed(const InventoryGroup& group);
    QCoro::Task<> checkFloat(InventoryGroup group);
    QCoro::Task<> openListDialog(InventoryGroup group, std::optional<qint64> initialPriceMinor = std::nullopt);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    void showRights();
    void placeRefresh();
    void fillMenu();
    void askNamesInView();
    [[nodiscard]] QWidget* bodyView(Body body);
    AppContext _ctx;
    QString _accountId;
    QString _query;
    InventoryOrder _order;
    Body _body = Body::placeholders;
    std::vector<int> _shown;
    std::vector<InventoryGroup> _groups;  // the holder's inventory this build showed
    LazyRows* _rows = nullptr;
    QWidget* _head = nullptr;
    QLineEdit* _search = nullptr;
    IconButton* _sortButton = nullptr;
    QMenu* _menu = nullptr;
    KitButton* _refresh = nullptr;
    IconButton* _refreshIcon = nullptr;
    Spinner* _refreshSpin = nullptr;
    QLabel* _barred = nullptr;
    QTimer* _relist = nullptr;
    std::optional<Body> _trailerFor;
    QSet<QString> _unasked;  // names of cards made since the last ask
    QPointer<QStackedWidget> _tabStack;  // the tabs this tab is one of
    bool _left = false;
};

}  // namespace quandrel
