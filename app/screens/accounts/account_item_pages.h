#pragma once
// The least pages of one account that open the item dialogs: the items tab (a card per tracked
// skin with its floor, cost chip, cost button and, for operators, the floor editor), the copies of one skin (selected copies can be listed).
#include <QMap>
#include <QSet>
#include <QWidget>

#include "models/item_records.h"
#include "models/log_entry.h"
#include "platform/app_context.h"
#include "utils/json.h"

class QCheckBox;
class QLabel;
class QVBoxLayout;

namespace quandrel {

class KitButton;

// The account's currency ("RUB" when the account is not known) and whether the signed-in user
// may edit its selling settings by hand (an operator, the account not in automatic mode).
[[nodiscard]] QString accountCurrencyOf(const AppContext& context, const QString& accountId);
[[nodiscard]] bool accountEditable(const AppContext& context, const QString& accountId);

class AccountItemCard final : public QWidget {
    Q_OBJECT
public:
    AccountItemCard(const AppContext& context, TrackedItem item, QString currency, QString accountId, bool editable,
                    QWidget* parent = nullptr);
    [[nodiscard]] QString floorLine() const;
    [[nodiscard]] QString scopeText() const;
    [[nodiscard]] KitButton* costButton() const { return _cost; }
    [[nodiscard]] KitButton* changeButton() const { return _change; }

private:
    QCoro::Task<> editCost();
    QCoro::Task<> editFloor();
    AppContext _ctx;
    TrackedItem _item;
    QString _currency;
    QLabel* _floor = nullptr;
    QLabel* _scope = nullptr;
    KitButton* _cost = nullptr;
    KitButton* _change = nullptr;
};

class AccountItemsTab final : public QWidget {
    Q_OBJECT
public:
    AccountItemsTab(const AppContext& context, QString accountId, QWidget* parent = nullptr);
    [[nodiscard]] QList<AccountItemCard*> cards() const;
    [[nodiscard]] QString emptyText() const;

private:
    void rebuild();
    AppContext _ctx;
    QString _accountId;
    QVBoxLayout* _list = nullptr;
    QLabel* _empty = nullptr;
};

class AccountCopiesPage final : public QWidget {
    Q_OBJECT
public:
    AccountCopiesPage(const AppContext& context, QString accountId, InventoryGroup group, QWidget* parent = nullptr);
    void toggle(const QString& assetId);
    void selectAll();
    [[nodiscard]] int selectedCount() const { return int(_selected.size()); }
    [[nodiscard]] KitButton* listButton() const { return _listButton; }
    QCoro::Task<> listSelected();

private:
    void rebuild();
    AppContext _ctx;
    QString _accountId;
    InventoryGroup _group;
    QSet<QString> _selected;
    QList<QCheckBox*> _boxes;
    KitButton* _listButton = nullptr;
};

class InlineCopiesExpansion;

// One skin of the account's inventory, least form: its counts, outside price and the fold that
// shows its copies one by one (read again at every opening).
class AccountInventoryCard final : public QWidget {
    Q_OBJECT
public:
    AccountInventoryCard(const AppContext& context, QString accountId, InventoryGroup group, QWidget* parent = nullptr);
    [[nodiscard]] KitButton* foldButton() const { return _fold; }
    [[nodiscard]] InlineCopiesExpansion* expansion() const { return _expansion; }
    void setOpen(bool open);

private:
    AppContext _ctx;
    QString _accountId;
    InventoryGroup _group;
    KitButton* _fold = nullptr;
    InlineCopiesExpansion* _expansion = nullptr;
    QVBoxLayout* _column = nullptr;
};

// The missed-sales lines of the dashboard's rows: account id to line; entries that are no
// object or whose id or line is no text are skipped.
[[nodiscard]] QMap<QString, QString> missedSalesLinesOf(const Json& answer);

}  // namespace quandrel
