/*
 * Keeps the log and inventory of single accounts and hands out one shared controller per account
 * id. Each change builds a whole new state with copyWith and goes through setState, which stores
 * it and emits changed(). Log lines arrive in two ways: onEvent puts one live line in front, and
 * load() merges the server's lines with those held. Inventory reads run through _inventory, whose
 * callbacks write their outcome into the same state. After dispose() setState does nothing, so a
 * coroutine still waiting ends without effect.
 */
#include "state/account_detail_controller.h"

#include <QSet>
#include <algorithm>

#include "services/api_client.h"
#include "services/api_exception.h"
#include "services/api_refusal.h"
#include "state/accounts_controller.h"
#include "state/api_client_holder.h"
#include "state/auth_controller.h"
#include "state/session_holders.h"
#include "state/ws_client_holder.h"

namespace quandrel {

AccountDetailState AccountDetailState::copyWith(std::optional<std::vector<LogEntry>> logsGiven,
                                                std::optional<std::vector<InventoryGroup>> inventoryGiven,
                                                std::optional<bool> loadingGiven,
                                                std::optional<bool> inventoryLoadingGiven,
                                                std::optional<QString> errorGiven,
                                                std::optional<QString> inventoryErrorGiven) const {
    AccountDetailState next;
    next.logs = logsGiven ? std::move(*logsGiven) : logs;
    next.inventory = inventoryGiven ? std::move(*inventoryGiven) : inventory;
    next.loading = loadingGiven.value_or(loading);
    next.inventoryLoading = inventoryLoadingGiven.value_or(inventoryLoading);
    next.error = std::move(errorGiven);
    next.inventoryError = std::move(inventoryErrorGiven);
    return next;
}

AccountDetailController::AccountDetailController(StateScope& scope, QString accountId)
    : _scope(scope), _accountId(std::move(accountId)) {
    ReadSource<std::vector<InventoryGroup>> inventory;
    // The client is looked up as each read starts, so a read uses the session of that moment.
    // Client and id are copied into the coroutine's frame before the wait, and nothing after it
    // touches the controller.
    inventory.get = [this](bool force) -> QCoro::Task<std::vector<InventoryGroup>> {
        const auto client = _scope.get<ApiClientHolder>().get();
        const QString id = _accountId;
        co_return co_await client->getInventory(id, force);
    };
    _inventory.setSource(std::move(inventory));
    _inventory.onShow = [this] {
        if (_inventory.busy()) setState(_state.copyWith(std::nullopt, std::nullopt, std::nullopt, true));
    };
    // An answer that a newer read overtook is dropped, a failure too.
    _inventory.onLanded = [this] {
        // The failure branch names no inventory, so the old one stays in the state beside the
        // error text.
        if (_inventory.failed())
            setState(_state.copyWith(std::nullopt, std::nullopt, std::nullopt, false, std::nullopt,
                                     errorTextFor(_inventory.failure())));
        else
            setState(_state.copyWith(std::nullopt, _inventory.value(), std::nullopt, false));
    };
    _events.follow(scope.get<WsClientHolder>(), [this](const Json& event) { onEvent(event); });
}

AccountDetailController::~AccountDetailController() { dispose(); }

// Runs twice for a member of the holder, from disposeAll() and from the destructor; the flag makes
// the second call a no-op. disconnect() drops the listeners of changed().
void AccountDetailController::dispose() {
    if (_disposed) return;
    _disposed = true;
    _events.stop();
    disconnect();
}

void AccountDetailController::setState(AccountDetailState state) {
    if (_disposed) return;
    _state = std::move(state);
    Q_EMIT changed();
}

void AccountDetailController::onEvent(const Json& event) {
    try {
        if (_disposed || !event.is_object()) return;
        const auto id = event.find("accountId");
        if (id == event.end() || !id->is_string() || toQString(*id) != _accountId) return;
        // "status" belongs to the accounts holder.
        const auto type = event.find("type");
        if (type != event.end() && type->is_string() && toQString(*type) == QLatin1String("status")) return;
        // Used when the account is not in the held accounts list, for example before any list has
        // been read.
        QString currency = QStringLiteral("RUB");
        for (const MarketAccount& a : _scope.get<AccountsHolder>().state().accounts) {
            if (a.id == _accountId) {
                currency = a.currency;
                break;
            }
        }
        const auto line = LogEntry::fromLiveEvent(event, currency, _scope.get<LocaleHolder>().get());
        if (!line) return;
        std::vector<LogEntry> logs;
        // With 300 lines held, the new line goes in first, 299 old ones follow and the oldest
        // drops out. A log that load() left at 400 lines is also cut back to 300 here.
        logs.reserve(std::min<size_t>(_state.logs.size() + 1, kLiveLinesCap));
        logs.push_back(*line);
        for (const LogEntry& e : _state.logs) {
            if (logs.size() >= size_t(kLiveLinesCap)) break;
            logs.push_back(e);
        }
        setState(_state.copyWith(std::move(logs), std::nullopt, std::nullopt, std::nullopt));
    } catch (...) {
        // a malformed event changes nothing
    }
}

QCoro::Task<> AccountDetailController::load() {
    // Keeps the controller alive across the wait even if the holder lets go of it. This needs an
    // owning shared_ptr, which the holder provides through make_shared.
    auto self = shared_from_this();
    if (_disposed) co_return;
    setState(_state.copyWith(std::nullopt, std::nullopt, true, std::nullopt));
    auto client = _scope.get<ApiClientHolder>().get();
    QCoro::Task<std::vector<LogEntry>> asking = client->getLogs(_accountId, kLogLimit);
    std::optional<std::vector<LogEntry>> fetched;
    const std::optional<QString> failure = co_await refusalOf(std::move(asking), fetched);
    if (_disposed) co_return;
    if (failure) {
        setState(_state.copyWith(std::nullopt, std::nullopt, false, std::nullopt, failure));
        co_return;
    }
    // The server's copy of a line wins; held live lines it does not know stay, uncut.
    QSet<QString> fetchedIds;
    // The ids are collected before the next line moves the list away.
    for (const LogEntry& e : *fetched) fetchedIds.insert(e.id);
    std::vector<LogEntry> merged = std::move(*fetched);
    // _state.logs is read after the wait, so live lines that came in meanwhile are merged too.
    // Fetched a, b and held c, b give a, b, c before sorting.
    for (const LogEntry& e : _state.logs) {
        if (!fetchedIds.contains(e.id)) merged.push_back(e);
    }
    // Stable, so among lines of equal time the server's stay ahead of the held ones.
    std::stable_sort(merged.begin(), merged.end(),
                     [](const LogEntry& a, const LogEntry& b) { return a.createdAt > b.createdAt; });
    setState(_state.copyWith(std::move(merged), std::nullopt, false, std::nullopt));
}

QCoro::Task<> AccountDetailController::loadInventory(bool force) {
    if (_disposed) co_return;
    co_await _inventory.read(force);
}

// ---------------------------------------------------------------- holder

AccountDetailHolder::AccountDetailHolder(StateScope& scope) : _scope(scope) {
    // Members go before the signal, so a view that calls controller() in its slot gets a new one.
    connect(&scope.get<SessionUserIdHolder>(), &Holder::changed, this, [this] {
        disposeAll();
        Q_EMIT changed();
    });
}

AccountDetailHolder::~AccountDetailHolder() { disposeAll(); }

void AccountDetailHolder::disposeAll() {
    // Views or a running load() may still share a member, so dropping it from the map alone would
    // not stop it.
    for (const auto& member : std::as_const(_members)) member->dispose();
    _members.clear();
}

std::shared_ptr<AccountDetailController> AccountDetailHolder::controller(const QString& accountId) {
    auto it = _members.find(accountId);
    if (it == _members.end()) it = _members.insert(accountId, std::make_shared<AccountDetailController>(_scope, accountId));
    return *it;
}

}  // namespace quandrel
