#pragma once
// One account's money panel, opened from its row in the money object: what a full withdrawal
// brings, transfer and withdrawal buttons, the withdrawal history, the payment password when it
// is missing, the limits and, while the user steers the bots by hand, the emergency sale.
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "models/balance_records.h"
#include "models/item_records.h"
#include "platform/reading.h"

namespace quandrel {

class KeptColumn;
class ObjKeep;
class ShellLive;

// The withdrawal history of one account, read once per building.
class Withdrawals final : public QWidget {
    Q_OBJECT
public:
    explicit Withdrawals(AccountBalance balance, QWidget* parent = nullptr);
    [[nodiscard]] bool loaded() const { return _read.value().has_value() || _read.failed(); }

Q_SIGNALS:
    void settled();

private:
    void render();
    AccountBalance _balance;
    Reading<std::vector<CheckoutHistoryEntry>> _read;
};

// What the panel reads of the surroundings.
struct AccountMoneyInputs final {
    AccountBalance balance;
    std::function<void()> transfer;
    std::function<QCoro::Task<>()> changed;
    QPointer<ShellLive> live;
    bool isOperator = false;
    bool manualControls = false;
    // Shared with the user for viewing only, or not in a read accounts list (listUnread): no
    // transfer, withdrawal, limit or sale is offered.
    bool readOnly = false;
    bool listUnread = false;
};

class AccountMoney final : public QWidget {
    Q_OBJECT
public:
    explicit AccountMoney(AccountMoneyInputs inputs, QWidget* parent = nullptr);
    void update(AccountMoneyInputs inputs);

private:
    void render();
    AccountMoneyInputs _in;
    ObjKeep* _keep = nullptr;
    KeptColumn* _column = nullptr;
};

// The trade-limit and automatic-buying cap submits, apart from their forms: the success text,
// or ObjFormError with the text shown under the input.
QCoro::Task<std::optional<QString>> saveTradeLimit(QString accountId, QString typed);
QCoro::Task<std::optional<QString>> saveAutoBuyCap(QString accountId, QString currency, QString typed);

}  // namespace quandrel
