/*
 * Holds the user's tracked items and changes them through server calls made as coroutines. Each
 * call keeps the controller alive while it waits, then checks for disposal before touching the
 * state. Full reads are numbered by a shared generation counter so that a late answer cannot
 * replace a newer one. Single-item changes edit the held list with what the server returned, and
 * setState is the one place that stores and announces a state.
 */
#include "state/items_controller.h"

#include <QHash>

#include "platform/launcher.h"
#include "services/api_client.h"
#include "services/api_refusal.h"
#include "state/api_client_holder.h"
#include "state/auth_controller.h"

namespace quandrel {

// An empty items or loading argument keeps the held value, while an empty error clears it. Passing
// (nullopt, true, nullopt) therefore keeps the list, raises the busy flag and removes the old
// error text.
ItemsState ItemsState::copyWith(std::optional<std::vector<TrackedItem>> itemsGiven, std::optional<bool> loadingGiven,
                                std::optional<QString> errorGiven) const {
    ItemsState next;
    next.items = itemsGiven ? std::move(*itemsGiven) : items;
    next.loading = loadingGiven.value_or(loading);
    next.error = std::move(errorGiven);
    return next;
}

ItemsController::ItemsController(StateScope& scope) : _scope(scope) {}

ItemsController::~ItemsController() { dispose(); }

void ItemsController::dispose() {
    if (_disposed) return;
    _disposed = true;
    // Without arguments this cuts every connection to this object's signals, so listeners hear
    // nothing more.
    disconnect();
}

void ItemsController::setState(ItemsState state) {
    if (_disposed) return;
    _state = std::move(state);
    Q_EMIT changed();
}

void ItemsController::replaceItem(const QString& itemId, const TrackedItem& item) {
    std::vector<TrackedItem> items = _state.items;
    for (TrackedItem& held : items) {
        if (held.id == itemId) held = item;
    }
    setState(_state.copyWith(std::move(items), std::nullopt, std::nullopt));
}

QCoro::Task<> ItemsController::load() {
    // The copy lives in the coroutine frame and keeps the controller from being destroyed during
    // the wait. It requires that a shared_ptr already owns the controller; otherwise
    // shared_from_this throws.
    auto self = shared_from_this();
    if (_disposed) co_return;
    const quint64 generation = ++_generation;
    // Remembers which generation was a load, because only loads raise the busy flag. Say a load
    // takes 5 and a quiet refresh takes 6: the load's answer is dropped, but 5 is still the newest
    // load, so it lowers the flag. Had a second load taken 6, the first would leave the flag to
    // it.
    _newestLoad = generation;
    setState(_state.copyWith(std::nullopt, true, std::nullopt));
    auto client = _scope.get<ApiClientHolder>().get();
    QCoro::Task<std::vector<TrackedItem>> asking = client->getItems();
    std::optional<std::vector<TrackedItem>> items;
    const std::optional<QString> failure = co_await refusalOf(std::move(asking), items);
    if (_disposed) co_return;
    if (generation != _generation) {
        // Overtaken: the answer (or failure) is dropped. When only a quiet refresh overtook it,
        // no newer load will end the busy flag, so this one does.
        if (generation == _newestLoad) setState(_state.copyWith(std::nullopt, false, _state.error));
        co_return;
    }
    if (failure) {
        setState(_state.copyWith(std::nullopt, false, failure));
        co_return;
    }
    // Reading items here relies on refusalOf having filled it whenever it gives no failure text.
    setState(_state.copyWith(std::move(*items), false, std::nullopt));
}

// Never raises the busy flag, and a success clears an earlier error. Failures are swallowed
// because updateItem launches this without awaiting it.
QCoro::Task<> ItemsController::refreshQuietly() {
    auto self = shared_from_this();
    if (_disposed) co_return;
    const quint64 generation = ++_generation;
    try {
        auto client = _scope.get<ApiClientHolder>().get();
        std::vector<TrackedItem> items = co_await client->getItems();
        if (!_disposed && generation == _generation) setState(_state.copyWith(std::move(items), std::nullopt, std::nullopt));
    } catch (...) {
        // a background read keeps what is held
    }
}

QCoro::Task<> ItemsController::addItem(std::optional<QString> accountId, QString marketHashName, qint64 minPrice,
                                       qint64 undercutStep) {
    auto self = shared_from_this();
    auto client = _scope.get<ApiClientHolder>().get();
    TrackedItem created = co_await client->createItem(accountId, marketHashName, minPrice, undercutStep);
    if (_disposed) co_return;
    // The list is copied after the wait, so changes applied while the request was under way are
    // kept.
    std::vector<TrackedItem> items = _state.items;
    items.push_back(std::move(created));
    setState(_state.copyWith(std::move(items), std::nullopt, std::nullopt));
}

QCoro::Task<> ItemsController::updateItem(QString itemId, ItemSettingsChange change) {
    auto self = shared_from_this();
    auto client = _scope.get<ApiClientHolder>().get();
    const TrackedItem saved = co_await client->updateItem(itemId, change);
    if (_disposed) co_return;
    replaceItem(itemId, saved);
    // Not awaited, so the caller continues once the saved item is in place. The refresh also takes
    // a new generation, which drops an earlier read that might still carry the settings from
    // before the save.
    launch(refreshQuietly());
}

QCoro::Task<qint64> ItemsController::bulkList(QString currency, qint64 initialPrice, QString marketHashName,
                                              qint64 minPrice, Json scope, std::optional<qint64> quantity,
                                              std::optional<qint64> frontVisibleCount,
                                              std::optional<qint64> purchasePrice) {
    auto self = shared_from_this();
    auto client = _scope.get<ApiClientHolder>().get();
    const qint64 targeted = co_await client->bulkListItem(currency, initialPrice, marketHashName, minPrice,
                                                          std::move(scope), quantity, frontVisibleCount, purchasePrice);
    // The reload is awaited, so the caller gets the count after the list was read again. A
    // disposed controller skips the reload but still returns the count.
    if (!_disposed) co_await load();
    co_return targeted;
}

QCoro::Task<std::vector<TrackedItemSettingsHistoryEntry>> ItemsController::getSettingsHistory(QString itemId) {
    auto self = shared_from_this();
    auto client = _scope.get<ApiClientHolder>().get();
    co_return co_await client->getItemSettingsHistory(itemId);
}

QCoro::Task<TrackedItem> ItemsController::rollbackSettings(QString itemId, QString entryId) {
    auto self = shared_from_this();
    auto client = _scope.get<ApiClientHolder>().get();
    TrackedItem restored = co_await client->rollbackItemSettings(itemId, entryId);
    // After disposal the held list stays untouched, yet the restored item is still returned, since
    // the server has already answered.
    if (!_disposed) replaceItem(itemId, restored);
    co_return restored;
}

QCoro::Task<> ItemsController::deleteItem(QString itemId) {
    auto self = shared_from_this();
    auto client = _scope.get<ApiClientHolder>().get();
    co_await client->deleteItem(itemId);
    if (_disposed) co_return;
    std::vector<TrackedItem> items;
    for (const TrackedItem& item : _state.items) {
        if (item.id != itemId) items.push_back(item);
    }
    setState(_state.copyWith(std::move(items), std::nullopt, std::nullopt));
}

// For account A, take a shared X, A's own Y, account B's X and A's own X, in that order. The
// shared X takes place 0 and Y place 1, B's X is skipped, and A's X overwrites place 0, giving A's
// X, then Y. A shared item whose name is already placed matches neither branch and is ignored.
std::vector<TrackedItem> ItemsController::itemsForAccount(const std::vector<TrackedItem>& items,
                                                          const QString& accountId) {
    std::vector<TrackedItem> out;
    QHash<QString, size_t> placeOf;  // market hash name -> index in out
    for (const TrackedItem& item : items) {
        const bool own = item.marketAccountId.has_value();
        if (own && *item.marketAccountId != accountId) continue;
        const auto place = placeOf.constFind(item.marketHashName);
        if (place == placeOf.cend()) {
            placeOf.insert(item.marketHashName, out.size());
            out.push_back(item);
        } else if (own) {
            out[*place] = item;
        }
    }
    return out;
}

}  // namespace quandrel
