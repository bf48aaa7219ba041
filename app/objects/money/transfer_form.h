#pragma once
// The transfer form of the money object: from one account to another of the user's accounts of
// the same currency, or to an outside account by its API key. Every distinct transfer carries its
// own idempotency key, a retry of the same one carries the same key (kept for the session while
// its outcome is not confirmed), an unusual amount asks first, and the payment password is asked
// only when the transfer needs it.
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "models/balance_records.h"
#include "objects/money/money_math.h"
#include "shell/live/shell_live.h"

namespace quandrel {

class ObjField;
class ObjPanel;
class ShellLive;

struct TransferFormInputs final {
    AccountBalance source;
    std::vector<AccountBalance> balances;
    AddedTimes added;
    std::optional<QString> presetRecipient;
    std::optional<qint64> presetAmount;
    std::function<void()> close;
    std::function<QCoro::Task<>()> done;
    QPointer<ShellLive> live;
};

class TransferForm final : public QWidget {
    Q_OBJECT
public:
    explicit TransferForm(TransferFormInputs inputs, QWidget* parent = nullptr);

    // New balances after a reload; the recipients stay those of the first use.
    void setBalances(const AccountBalance& source, std::vector<AccountBalance> balances, AddedTimes added);
    QCoro::Task<> send();

    [[nodiscard]] bool byKey() const { return _byKey; }
    [[nodiscard]] std::optional<QString> to() const { return _to; }
    [[nodiscard]] const QString& idempotencyKey() const { return _key; }
    [[nodiscard]] std::optional<QString> errorText() const { return _error; }
    [[nodiscard]] std::optional<QString> unconfirmedText() const { return _unconfirmed; }
    [[nodiscard]] std::optional<QString> successText() const { return _success; }
    [[nodiscard]] bool busy() const { return _busy; }
    [[nodiscard]] bool needsPassword() const;
    [[nodiscard]] ObjField* amountField() const { return _amount; }
    [[nodiscard]] ObjField* keyField() const { return _keyField; }
    [[nodiscard]] ObjField* payField() const { return _payField; }
    void chooseByKey(bool byKey);
    void chooseRecipient(const QString& accountId);
    void fillAll();

Q_SIGNALS:
    void settled();

private:
    void render();
    [[nodiscard]] bool recipientRecent() const;
    [[nodiscard]] QString recipientForm() const;
    [[nodiscard]] std::optional<AccountBalance> balanceOf(const QString& id) const;

    TransferFormInputs _in;
    std::vector<AccountBalance> _others;
    bool _byKey = false;
    std::optional<QString> _to;
    ObjPanel* _panel = nullptr;
    ObjField* _amount = nullptr;
    ObjField* _keyField = nullptr;
    ObjField* _payField = nullptr;
    bool _busy = false;
    bool _preparing = false;
    bool _passwordDemanded = false;
    QString _key;
    std::optional<QString> _lastSignature;
    std::optional<QString> _error;
    std::optional<QString> _unconfirmed;
    std::optional<QString> _success;
};

}  // namespace quandrel
