#pragma once
// The signed-in user's market accounts for the whole app: every account list, bot switch and
// account count reads this one holder and acts through it. It shows the kept list at once,
// loads from the server when asked, follows the live "status" events, and changes accounts
// through the server. A new controller is made for each signed-in user id.
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "models/item_records.h"
#include "models/market_account.h"
#include "platform/state_scope.h"
#include "models/account_records.h"
#include "state/live_events.h"
#include "state/user_holder.h"

namespace quandrel {

class AccountsReadShare;

struct AccountsState {
    std::vector<MarketAccount> accounts;  // in the server's order; a created account is appended
    bool loading = false;
    std::optional<QString> error;  // the failure text of the last read
    // The list held is the answer of a read that succeeded, and no read has failed since. A copy
    // kept from an earlier run is not; a failed read ends it, and neither the next read's start
    // (which clears the error) nor any other change brings it back: only a read that succeeds.
    bool listRead = false;

    // Who may act on which account, from the list held; none before a read succeeded and after
    // one failed, until one succeeds again (the rule fails closed). A re-read after a successful
    // read keeps the rights of that read while it runs.
    [[nodiscard]] AccountRights rights() const { return listRead ? AccountRights::of(accounts) : AccountRights{}; }

    // The error always takes the value given: every change that names none clears it. listRead
    // changes only when given.
    [[nodiscard]] AccountsState copyWith(std::optional<std::vector<MarketAccount>> accounts,
                                         std::optional<bool> loading, std::optional<QString> error,
                                         std::optional<bool> listRead = std::nullopt) const;
};

// The rights of the installed scope's accounts holder; none without a scope. For the views and
// answers that reach state through the installed scope.
[[nodiscard]] AccountRights heldAccountRights();

// Asked again when a form opened earlier sends on an account, since the user's rights may have
// changed meanwhile: why he may not act on it now (noListingText), none when he may. The form
// shows the reason in place and sends nothing.
[[nodiscard]] std::optional<QString> actRefusalAtSend(const AccountsState& accounts, const QString& accountId);
// The same for a money move, asked of every account it moves from or to: why no money moves
// on it now (noMovesText), none when it may.
[[nodiscard]] std::optional<QString> moveRefusalAtSend(const AccountsState& accounts, const QString& accountId);
// The first refusal among the accounts of one move, in the order given (an empty one, a key's
// recipient, is not asked).
[[nodiscard]] std::optional<QString> moveRefusalAtSend(const AccountsState& accounts,
                                                       std::initializer_list<std::optional<QString>> accountIds);
// The installed scope's accounts state; an empty one (no list read) without a scope.
[[nodiscard]] const AccountsState& heldAccountsState();
// The same for a tracked item: on its own account; a policy kept for all of the user's accounts
// has none and is his to change while his accounts list is read.
[[nodiscard]] std::optional<QString> itemActRefusalAtSend(const AccountsState& accounts, const TrackedItem& item);

class AccountsController final : public QObject, public std::enable_shared_from_this<AccountsController> {
    Q_OBJECT
public:
    explicit AccountsController(StateScope& scope);
    ~AccountsController() override;

    [[nodiscard]] const AccountsState& state() const { return _state; }
    [[nodiscard]] bool isDisposed() const { return _disposed; }

    // Without maxAge always a new read. With it: joins the read in flight, or returns at once
    // after a successful read younger than maxAge. Server failures go into the state's error.
    QCoro::Task<> load(std::optional<std::chrono::milliseconds> maxAge = std::nullopt);
    // Optimistic, rolled back when the server refuses; the failure reaches the caller.
    QCoro::Task<> toggleBot(QString accountId, bool running);
    QCoro::Task<CountedResult> setAllRunning(bool running);
    QCoro::Task<CountedResult> setAllAutoMode(bool enabled);
    QCoro::Task<> setAutoMode(QString accountId, bool value);
    QCoro::Task<> setAutoTrackNewItems(QString accountId, bool value);
    QCoro::Task<> setAutoListUnlistedItems(QString accountId, bool value);
    QCoro::Task<MarketAccount> createAccount(QString apiKey, QString currency, QString label);
    QCoro::Task<> deleteAccount(QString accountId);
    // Ends the controller: no state change afterwards.
    void dispose();

    // The wall clock the age check reads; tests replace it.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

Q_SIGNALS:
    void changed();

private:
    void setState(AccountsState state);
    void onEvent(const Json& event);
    QCoro::Task<> read();
    // The held account with that id replaced by edit's copy.
    void replaceAccount(const QString& accountId, const std::function<void(MarketAccount&)>& edit);

    StateScope& _scope;
    AccountsState _state;
    std::optional<QDateTime> _lastReadAt;
    std::shared_ptr<AccountsReadShare> _inFlight;
    LiveEvents _events;
    bool _disposed = false;
};

class AccountsHolder final : public UserHolder<AccountsController> {
    Q_OBJECT
public:
    using UserHolder::UserHolder;
};

}  // namespace quandrel
