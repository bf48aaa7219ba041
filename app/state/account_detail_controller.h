#pragma once
// One market account's bot log and Steam inventory. The log is the server's last lines merged
// with the live lines that arrive while the app runs; the inventory is read when a view asks.
// One controller per account id, all made afresh when the signed-in user changes.
#include <QHash>
#include <QObject>
#include <QString>
#include <QCoro/QCoroTask>
#include <memory>
#include <optional>
#include <vector>

#include "models/item_records.h"
#include "models/log_entry.h"
#include "platform/reading.h"
#include "platform/state_scope.h"
#include "state/live_events.h"

namespace quandrel {

struct AccountDetailState {
    std::vector<LogEntry> logs;  // newest first
    std::vector<InventoryGroup> inventory;
    bool loading = false;
    bool inventoryLoading = false;
    std::optional<QString> error;           // the failure text of the last log read
    std::optional<QString> inventoryError;  // the failure text of the last inventory read

    // Both errors always take the values given: a change clears whichever error it does not name.
    [[nodiscard]] AccountDetailState copyWith(std::optional<std::vector<LogEntry>> logs,
                                              std::optional<std::vector<InventoryGroup>> inventory,
                                              std::optional<bool> loading, std::optional<bool> inventoryLoading,
                                              std::optional<QString> error = std::nullopt,
                                              std::optional<QString> inventoryError = std::nullopt) const;
};

class AccountDetailController final : public QObject, public std::enable_shared_from_this<AccountDetailController> {
    Q_OBJECT
public:
    AccountDetailController(StateScope& scope, QString accountId);
    ~AccountDetailController() override;

    // Live lines kept in front of the held log.
    static constexpr int kLiveLinesCap = 300;
    static constexpr int kLogLimit = 100;

    [[nodiscard]] const AccountDetailState& state() const { return _state; }
    [[nodiscard]] const QString& accountId() const { return _accountId; }
    [[nodiscard]] bool isDisposed() const { return _disposed; }

    // Server failures go into the state's error texts; a failed read keeps what is held.
    QCoro::Task<> load();
    // Only the newest call's answer is applied.
    QCoro::Task<> loadInventory(bool force = false);
    void dispose();

Q_SIGNALS:
    void changed();

private:
    void setState(AccountDetailState state);
    void onEvent(const Json& event);

    StateScope& _scope;
    const QString _accountId;
    AccountDetailState _state;
    LiveEvents _events;
    bool _disposed = false;
    // Its busy flag, answer and failure go into the state as they change.
    Reading<std::vector<InventoryGroup>> _inventory{this};
};

// The scope's family of account detail controllers, keyed by account id. changed() is emitted
// when the signed-in user changes and every member is replaced; views then ask again.
class AccountDetailHolder final : public Holder {
    Q_OBJECT
public:
    explicit AccountDetailHolder(StateScope& scope);
    ~AccountDetailHolder() override;

    // Made on first use for that id.
    [[nodiscard]] std::shared_ptr<AccountDetailController> controller(const QString& accountId);

private:
    void disposeAll();
    StateScope& _scope;
    QHash<QString, std::shared_ptr<AccountDetailController>> _members;
};

}  // namespace quandrel
