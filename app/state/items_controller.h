#pragma once
// Every tracked item of the signed-in user, of all accounts: the skins the bot prices and sells
// with their floor, automatic-buy and listing settings. Changes go through the server and are
// saved with the item's version, so a change made elsewhere meanwhile is refused there. A new
// controller is made for each signed-in user id.
#include <QCoro/QCoroTask>
#include <QObject>
#include <memory>
#include <optional>
#include <vector>

#include "models/item_operations.h"
#include "models/item_records.h"
#include "platform/state_scope.h"
#include "state/user_holder.h"

namespace quandrel {

struct ItemsState {
    std::vector<TrackedItem> items;  // in the server's order
    bool loading = false;
    std::optional<QString> error;  // the failure text of the last read

    // The error always takes the value given: every change that names none clears it.
    [[nodiscard]] ItemsState copyWith(std::optional<std::vector<TrackedItem>> items, std::optional<bool> loading,
                                      std::optional<QString> error) const;
};

class ItemsController final : public QObject, public std::enable_shared_from_this<ItemsController> {
    Q_OBJECT
public:
    explicit ItemsController(StateScope& scope);
    ~ItemsController() override;

    [[nodiscard]] const ItemsState& state() const { return _state; }
    [[nodiscard]] bool isDisposed() const { return _disposed; }

    // Only the newest of the reads (loads and quiet refreshes) applies its answer. A server
    // failure goes into the state's error and keeps the items held.
    QCoro::Task<> load();
    // No account: an item shared by all the user's accounts. The new item is appended.
    QCoro::Task<> addItem(std::optional<QString> accountId, QString marketHashName, qint64 minPrice,
                          qint64 undercutStep);
    // Callers that edit a whole policy pass the shown item's version as expectedVersion. The
    // saved item replaces the held one at once, then the list is read again quietly; a refused
    // change (a "version_conflict" among others) keeps what is held and reads nothing.
    QCoro::Task<> updateItem(QString itemId, ItemSettingsChange change);
    // Lists the copies, then reloads; gives how many accounts the server targeted.
    QCoro::Task<qint64> bulkList(QString currency, qint64 initialPrice, QString marketHashName, qint64 minPrice,
                                 Json scope, std::optional<qint64> quantity = std::nullopt,
                                 std::optional<qint64> frontVisibleCount = std::nullopt,
                                 std::optional<qint64> purchasePrice = std::nullopt);
    // Straight from the server; the state is not touched.
    QCoro::Task<std::vector<TrackedItemSettingsHistoryEntry>> getSettingsHistory(QString itemId);
    QCoro::Task<TrackedItem> rollbackSettings(QString itemId, QString entryId);
    QCoro::Task<> deleteItem(QString itemId);
    // Ends the controller: no state change afterwards.
    void dispose();

    // The items that apply to one account, one per market hash name: the account's own item
    // wins over a shared one (the last own one among several), the first shared one among
    // several; a name keeps the place of its first item. Items of other accounts are left out.
    [[nodiscard]] static std::vector<TrackedItem> itemsForAccount(const std::vector<TrackedItem>& items,
                                                                  const QString& accountId);

Q_SIGNALS:
    void changed();

private:
    void setState(ItemsState state);
    // Every held item with that id becomes the given one.
    void replaceItem(const QString& itemId, const TrackedItem& item);
    QCoro::Task<> refreshQuietly();

    StateScope& _scope;
    ItemsState _state;
    // Shared by load and the quiet refresh: the newest read started wins.
    quint64 _generation = 0;
    quint64 _newestLoad = 0;
    bool _disposed = false;
};

class ItemsHolder final : public UserHolder<ItemsController> {
    Q_OBJECT
public:
    using UserHolder::UserHolder;
};

}  // namespace quandrel
