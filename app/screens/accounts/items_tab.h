#pragma once
// The second tab of one account: the tracked items that apply to it, for the skins in its
// inventory, one card per skin name. Operators on an account in manual mode add items, change
// a floor policy, switch an item, stop tracking it and take its listings back; everyone sees and
// sets the purchase price. The items live in the items holder, which this tab never loads.
#include <QCoro/QCoroTask>
#include <QWidget>
#include <optional>

#include "models/item_operations.h"
#include "models/item_records.h"
#include "platform/app_context.h"
#include "platform/reading.h"

class QLabel;
class QLineEdit;
class QScrollArea;
class QTimer;
class QVBoxLayout;

namespace quandrel {

class IconButton;
class ItemDialogFoot;
class KitButton;
class KitSwitch;
class Spinner;
class SwitchRow;

// The undercut step as typed, read exactly (readTypedAmount): empty or zero keeps the default of
// 100 minor units; any other text that is no amount is refused (none).
[[nodiscard]] std::optional<qint64> undercutStepOf(const QString& typed, const QString& currency);

// Confirms, then takes the skin's listings on the account down, tells how many and reloads the
// account's log and inventory. The tracked item stays.
QCoro::Task<> unlistOnThisAccount(AppContext context, QWidget* view, QString marketHashName, QString accountId);

class AccountItemCard final : public QWidget {
    Q_OBJECT
public:
    AccountItemCard(const AppContext& context, TrackedItem item, QString currency, QString accountId, bool editable,
                    QWidget* parent = nullptr);
    [[nodiscard]] const TrackedItem& item() const { return _item; }
    [[nodiscard]] QString floorLine() const;
    [[nodiscard]] QString scopeText() const;
    [[nodiscard]] KitButton* costButton() const { return _cost; }
    [[nodiscard]] KitButton* changeButton() const { return _change; }
    [[nodiscard]] KitButton* unlistButton() const { return _unlist; }
    [[nodiscard]] KitSwitch* enabledSwitch() const { return _switch; }
    [[nodiscard]] IconButton* deleteButton() const { return _delete; }

private:
    QCoro::Task<> editCost();
    QCoro::Task<> editFloor();
    QCoro::Task<> switchEnabled();
    QCoro::Task<> stopTracking();
    // True, with the reason shown, when the user may no longer act on the account.
    bool refusedAtSend();
    AppContext _ctx;
    TrackedItem _item;
    QString _currency;
    QString _accountId;
    QLabel* _floor = nullptr;
    QLabel* _scope = nullptr;
    KitButton* _cost = nullptr;
    KitButton* _change = nullptr;
    KitButton* _unlist = nullptr;
    KitSwitch* _switch = nullptr;
    IconButton* _delete = nullptr;
};

// The add dialog's card. The floor is looked up 700 ms after the name was last changed.
class AddItemDialog final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLookupMs = 700;
    AddItemDialog(const AppContext& context, QString accountId, QWidget* parent = nullptr);
    [[nodiscard]] QLineEdit* nameField() const { return _name; }
    [[nodiscard]] QLineEdit* minField() const { return _min; }
    [[nodiscard]] QLineEdit* stepField() const { return _step; }
    [[nodiscard]] SwitchRow* sharedRow() const { return _shared; }
    [[nodiscard]] QString message() const;
    [[nodiscard]] QString floorHint() const;
    [[nodiscard]] bool busy() const { return _busy; }
    [[nodiscard]] QTimer* lookupTimer() const { return _lookup; }
    void scheduleFloorLookup(const QString& text);
    void submit();
    void cancel();
    [[nodiscard]] QSize sizeHint() const override;

Q_SIGNALS:
    void finished(bool added);
    // A floor lookup has ended, whatever it found.
    void lookedUp();

private:
    void lookUp(const QString& name);
    void showFloor();
    QCoro::Task<> send(std::optional<QString> accountId, QString name, qint64 floor, qint64 step);
    void setMessage(const std::optional<QString>& text);
    void setBusy(bool busy);
    AppContext _ctx;
    QString _accountId;
    QString _currency;
    QLineEdit* _name = nullptr;
    QLineEdit* _min = nullptr;
    QLineEdit* _step = nullptr;
    // Why a typed price was refused, under its field.
    QLabel* _minRefusal = nullptr;
    QLabel* _stepRefusal = nullptr;
    QLabel* _hint = nullptr;
    SwitchRow* _shared = nullptr;
    ItemDialogFoot* _foot = nullptr;
    QTimer* _lookup = nullptr;
    QString _pending;
    // The name of the newest lookup.
    QString _lastLooked;
    Reading<SuggestedFloor> _floorRead{this};
    bool _busy = false;
};

class AccountItemsTab final : public QWidget {
    Q_OBJECT
public:
    AccountItemsTab(const AppContext& context, QString accountId, QWidget* parent = nullptr);
    [[nodiscard]] QList<AccountItemCard*> cards() const;
    // The empty view's title and text, empty while cards show.
    [[nodiscard]] QString emptyText() const;
    [[nodiscard]] bool spinning() const;
    // Why nothing is changed here (a watched account, the accounts not read); empty while none.
    [[nodiscard]] QString barredText() const;
    [[nodiscard]] KitButton* addButton() const { return _fab; }
    [[nodiscard]] QPushButton* emptyAddButton() const;
    QCoro::Task<> openAddItemDialog();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void placeFab();
    AppContext _ctx;
    QString _accountId;
    QScrollArea* _scroll = nullptr;
    QLabel* _barred = nullptr;
    QVBoxLayout* _list = nullptr;
    QWidget* _spinner = nullptr;
    QWidget* _empty = nullptr;
    QVBoxLayout* _emptyBox = nullptr;
    KitButton* _fab = nullptr;
};

}  // namespace quandrel
