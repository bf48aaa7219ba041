/*
 * Holds the user's account list, answers from it who may act or move money, and sends account
 * changes to the server. The constructor fills the list from a kept copy, which grants no rights
 * until read() succeeds and sets listRead. load() wraps read() in a share object that callers with
 * a maximum age can wait on. The methods that change one account edit the held list after the
 * server answers, toggleBot also before, while the two bulk ones load the whole list again.
 * Coroutines check _disposed after a wait before they touch the state.
 */
#include "state/accounts_controller.h"

#include <QCoro/QCoroSignal>

#include "models/money_rules.h"
#include "services/api_client.h"
#include "services/api_refusal.h"
#include "services/last_figures.h"
#include "state/api_client_holder.h"
#include "state/auth_controller.h"
#include "state/ws_client_holder.h"
#include "platform/state_scope.h"

namespace quandrel {

// A caller that wants to keep the error must pass it again, as read() does with _state.error when
// a read throws.
AccountsState AccountsState::copyWith(std::optional<std::vector<MarketAccount>> accountsGiven,
                                      std::optional<bool> loadingGiven, std::optional<QString> errorGiven,
                                      std::optional<bool> listReadGiven) const {
    AccountsState next;
    next.accounts = accountsGiven ? std::move(*accountsGiven) : accounts;
    next.loading = loadingGiven.value_or(loading);
    next.error = std::move(errorGiven);
    next.listRead = listReadGiven.value_or(listRead);
    return next;
}

AccountRights heldAccountRights() { return heldAccountsState().rights(); }

std::optional<QString> actRefusalAtSend(const AccountsState& accounts, const QString& accountId) {
    // One rights value serves both the check and the text, so the reason given fits the decision.
    const AccountRights rights = accounts.rights();
    if (rights.mayAct(accountId)) return std::nullopt;
    return noListingText(accountId, rights);
}

std::optional<QString> moveRefusalAtSend(const AccountsState& accounts, const QString& accountId) {
    const AccountRights rights = accounts.rights();
    if (mayMoveMoney(accountId, rights)) return std::nullopt;
    return noMovesText(accountId, rights);
}

std::optional<QString> moveRefusalAtSend(const AccountsState& accounts,
                                         std::initializer_list<std::optional<QString>> accountIds) {
    // *id is a plain QString, so the inner call picks the single-account overload. A list with
    // only empty entries gives no refusal.
    for (const std::optional<QString>& id : accountIds)
        if (id)
            if (std::optional<QString> why = moveRefusalAtSend(accounts, *id)) return why;
    return std::nullopt;
}

const AccountsState& heldAccountsState() {
    // The function returns a reference, so the case without a scope needs an object that outlives
    // the call.
    static const AccountsState none;
    StateScope* scope = StateScope::installed();
    return scope ? scope->get<AccountsHolder>().state() : none;
}

std::optional<QString> itemActRefusalAtSend(const AccountsState& accounts, const TrackedItem& item) {
    if (item.marketAccountId) return actRefusalAtSend(accounts, *item.marketAccountId);
    if (accounts.rights().listHeld()) return std::nullopt;
    return accountsUnreadText();
}

// One read that callers with a maximum age may wait for together.
class AccountsReadShare final : public QObject {
    Q_OBJECT
public:
    // Set before ended() is emitted. A joiner checks it first, because a signal already sent would
    // never wake it.
    bool done = false;
    // Kept here so that each joiner rethrows the same exception as the caller that started the
    // read.
    std::exception_ptr failure;
Q_SIGNALS:
    void ended();
};

AccountsController::AccountsController(StateScope& scope) : _scope(scope) {
    try {
        if (const auto kept = holder<LastFigures>().peek(QStringLiteral("accounts"))) {
            const Json& answer = kept->second;
            // Filled apart from _state, so a record that throws halfway leaves no partial list. An
            // answer that is not an object gives an empty list.
            std::vector<MarketAccount> accounts;
            if (answer.is_object()) {
                if (const Json* list = jr::optArray(answer, "accounts")) {
                    for (const Json& item : *list) accounts.push_back(MarketAccount::fromJson(item));
                }
            }
            // listRead stays false: the accounts can be shown, but rights() gives none for them.
            _state.accounts = std::move(accounts);
        }
    } catch (...) {
        _state = AccountsState{};  // an unreadable kept copy counts as none
    }
    _events.follow(scope.get<WsClientHolder>(), [this](const Json& event) { onEvent(event); });
}

AccountsController::~AccountsController() { dispose(); }

void AccountsController::dispose() {
    if (_disposed) return;
    _disposed = true;
    _events.stop();
    disconnect();
}

void AccountsController::setState(AccountsState state) {
    if (_disposed) return;
    _state = std::move(state);
    Q_EMIT changed();
}

void AccountsController::onEvent(const Json& event) {
    try {
        if (!event.is_object()) return;
        const auto type = event.find("type");
        // Each field's type is checked before use. An event with type "status", accountId "a1" and
        // running false switches a1 to not running; one whose running is the text "false" is
        // ignored.
        if (type == event.end() || !type->is_string() || toQString(*type) != QLatin1String("status")) return;
        const auto id = event.find("accountId");
        const auto running = event.find("running");
        if (id == event.end() || !id->is_string() || running == event.end() || !running->is_boolean()) return;
        const bool value = running->get<bool>();
        replaceAccount(toQString(*id), [value](MarketAccount& a) { a.running = value; });
    } catch (...) {
        // a malformed event changes nothing
    }
}

// Edits a copy of the list and stores it whole, so listeners never see a half-made change. An
// unknown id changes no account but still clears the error and emits changed().
void AccountsController::replaceAccount(const QString& accountId, const std::function<void(MarketAccount&)>& edit) {
    std::vector<MarketAccount> accounts = _state.accounts;
    for (MarketAccount& a : accounts) {
        if (a.id == accountId) {
            edit(a);
            break;
        }
    }
    setState(_state.copyWith(std::move(accounts), std::nullopt, std::nullopt));
}

QCoro::Task<> AccountsController::load(std::optional<std::chrono::milliseconds> maxAge) {
    auto self = shared_from_this();
    if (maxAge) {
        // A local copy keeps the share alive while waiting, since the read's owner resets
        // _inFlight before it emits ended().
        std::shared_ptr<AccountsReadShare> shared = _inFlight;
        if (shared) {
            if (!shared->done) co_await qCoro(shared.get(), &AccountsReadShare::ended);
            if (shared->failure) std::rethrow_exception(shared->failure);
            co_return;
        }
        if (_lastReadAt && !_state.error) {
            // With a maxAge of 30000 ms, a read made 12000 ms ago is reused, while one exactly
            // 30000 ms old is read again.
            const qint64 ageMs = _lastReadAt->msecsTo(now());
            if (ageMs < maxAge->count()) co_return;
        }
    }
    auto share = std::make_shared<AccountsReadShare>();
    // A call without maxAge replaces the share of a read still running, so later joiners wait for
    // the newest read.
    _inFlight = share;
    try {
        co_await read();
    } catch (...) {
        // Stored rather than thrown at once, so that the steps below still run and wake the
        // joiners.
        share->failure = std::current_exception();
    }
    share->done = true;
    // If read B started while A was running, _inFlight is B's share when A ends and must stay.
    // Resetting before the signal keeps a woken caller from joining a read that is over.
    if (_inFlight == share) _inFlight.reset();
    Q_EMIT share->ended();
    if (share->failure) std::rethrow_exception(share->failure);
}

QCoro::Task<> AccountsController::read() {
    if (_disposed) co_return;
    // Clears the old error but leaves listRead alone, so rights from an earlier good read hold
    // during this one.
    setState(_state.copyWith(std::nullopt, true, std::nullopt));
    auto client = _scope.get<ApiClientHolder>().get();
    QCoro::Task<std::vector<MarketAccount>> asking = client->getAccounts();
    std::optional<std::vector<MarketAccount>> accounts;
    std::optional<QString> failure;
    try {
        failure = co_await refusalOf(std::move(asking), accounts);
    } catch (...) {
        // a read that failed otherwise grants nothing either
        if (!_disposed) setState(_state.copyWith(std::nullopt, false, _state.error, false));
        // load() catches this and hands it to everyone waiting on the share.
        throw;
    }
    if (_disposed) co_return;
    if (failure) {
        // The accounts stay on show, but listRead false takes their rights away.
        setState(_state.copyWith(std::nullopt, false, failure, false));
        co_return;
    }
    // Set on success only; a failed read leaves the time of the last good one.
    _lastReadAt = now();
    setState(_state.copyWith(std::move(*accounts), false, std::nullopt, true));
}

QCoro::Task<> AccountsController::toggleBot(QString accountId, bool running) {
    auto self = shared_from_this();
    // Stays empty when the account is not held; then there is neither an early switch nor a
    // rollback.
    std::optional<bool> previous;
    for (const MarketAccount& a : _state.accounts) {
        if (a.id == accountId) {
            previous = a.running;
            break;
        }
    }
    if (previous && *previous != running) replaceAccount(accountId, [running](MarketAccount& a) { a.running = running; });
    auto client = _scope.get<ApiClientHolder>().get();
    std::optional<BotStatus> status;
    std::exception_ptr failure;
    try {
        if (running) status = co_await client->startBot(accountId);
        else status = co_await client->stopBot(accountId);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // Puts back only the running flag, so other fields that changed during the call survive.
        // With false held and true asked, a refusal leads back to false.
        if (previous && !_disposed) {
            const bool back = *previous;
            replaceAccount(accountId, [back](MarketAccount& a) { a.running = back; });
        }
        std::rethrow_exception(failure);
    }
    if (_disposed) co_return;
    const bool nowRunning = status->running();
    const auto lastCycle = status->lastCycleAt();
    // The status in the answer wins over the value asked for, and an answer without a last cycle
    // time keeps the one held.
    replaceAccount(accountId, [nowRunning, lastCycle](MarketAccount& a) {
        a.running = nowRunning;
        if (lastCycle) a.lastCycleAt = lastCycle;
    });
}

QCoro::Task<CountedResult> AccountsController::setAllRunning(bool running) {
    auto self = shared_from_this();
    auto client = _scope.get<ApiClientHolder>().get();
    const CountedResult result = co_await client->bulkToggleBots(running);
    // Called without maxAge on purpose: joining a read begun before the bulk change could bring
    // back old flags. If this load throws, the caller gets the exception instead of the counts.
    if (!_disposed) co_await load();
    co_return result;
}

QCoro::Task<CountedResult> AccountsController::setAllAutoMode(bool enabled) {
    auto self = shared_from_this();
    auto client = _scope.get<ApiClientHolder>().get();
    // The bulk call sets auto-tracking of new items; as in setAllRunning, the list is then read
    // afresh.
    const CountedResult result = co_await client->bulkSetAutoTrackNewItems(enabled);
    if (!_disposed) co_await load();
    co_return result;
}

QCoro::Task<> AccountsController::setAutoMode(QString accountId, bool value) {
    auto self = shared_from_this();
    auto client = _scope.get<ApiClientHolder>().get();
    const MarketAccount answer = co_await client->setAutoMode(accountId, value);
    if (_disposed) co_return;
    // the server may change the listing flags together with the mode
    replaceAccount(accountId, [answer](MarketAccount& a) {
        a.autoMode = answer.autoMode;
        a.autoTrackNewItems = answer.autoTrackNewItems;
        a.autoListUnlistedItems = answer.autoListUnlistedItems;
    });
}

QCoro::Task<> AccountsController::setAutoTrackNewItems(QString accountId, bool value) {
    auto self = shared_from_this();
    auto client = _scope.get<ApiClientHolder>().get();
    const MarketAccount answer = co_await client->setAutoTrackNewItems(accountId, value);
    if (_disposed) co_return;
    // Copies just this one flag from the answer, so a slower answer to another setting cannot undo
    // it.
    replaceAccount(accountId, [answer](MarketAccount& a) { a.autoTrackNewItems = answer.autoTrackNewItems; });
}

QCoro::Task<> AccountsController::setAutoListUnlistedItems(QString accountId, bool value) {
    auto self = shared_from_this();
    auto client = _scope.get<ApiClientHolder>().get();
    const MarketAccount answer = co_await client->setAutoListUnlistedItems(accountId, value);
    if (_disposed) co_return;
    replaceAccount(accountId, [answer](MarketAccount& a) { a.autoListUnlistedItems = answer.autoListUnlistedItems; });
}

QCoro::Task<MarketAccount> AccountsController::createAccount(QString apiKey, QString currency, QString label) {
    auto self = shared_from_this();
    auto client = _scope.get<ApiClientHolder>().get();
    MarketAccount created = co_await client->createAccount(apiKey, currency, label);
    if (!_disposed) {
        // Copied after the server's answer, so changes made to the list during the call are kept.
        std::vector<MarketAccount> accounts = _state.accounts;
        accounts.push_back(created);
        setState(_state.copyWith(std::move(accounts), std::nullopt, std::nullopt));
        // The holder may have no socket client, hence the check. The new account is already in the
        // list when the reconnect is asked for.
        if (WsClient* ws = _scope.get<WsClientHolder>().get()) ws->reconnectNow();
    }
    // Returned even after dispose(), since the server has made the account by then.
    co_return created;
}

QCoro::Task<> AccountsController::deleteAccount(QString accountId) {
    auto self = shared_from_this();
    auto client = _scope.get<ApiClientHolder>().get();
    // A refusal throws here and leaves the held list as it was.
    co_await client->deleteAccount(accountId);
    if (_disposed) co_return;
    // Built from the list as it stands after the wait; if the account is already gone, the same
    // accounts are stored again.
    std::vector<MarketAccount> accounts;
    for (const MarketAccount& a : _state.accounts) {
        if (a.id != accountId) accounts.push_back(a);
    }
    setState(_state.copyWith(std::move(accounts), std::nullopt, std::nullopt));
}

}  // namespace quandrel

#include "accounts_controller.moc"
