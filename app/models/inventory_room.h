#pragma once
// Free room in one account's Steam inventory, as the buy recommendations answer gives it per
// account ("inventoryRoom"). Whole numbers go to the nearest whole.
#include <QList>
#include <QString>
#include <optional>

#include "utils/json.h"

namespace quandrel {

class InventoryRoom final {
public:
    [[nodiscard]] static InventoryRoom fromJson(const Json& room);
    // Missing or null: empty; a value that is not a list of objects fails.
    [[nodiscard]] static QList<InventoryRoom> listFrom(const Json& value);

    [[nodiscard]] const std::optional<QString>& accountId() const { return _accountId; }
    [[nodiscard]] const QString& label() const { return _label; }
    // Items held.
    [[nodiscard]] qint64 count() const { return _count; }
    [[nodiscard]] qint64 free() const { return _free; }
    // The inventory limit.
    [[nodiscard]] qint64 cap() const { return _cap; }
    [[nodiscard]] bool nearlyFull() const { return _nearlyFull; }
    // Purchases sent there will not be delivered.
    [[nodiscard]] bool full() const { return _full; }
    // "steam" when the count is the last read of the Steam inventory, else "records" (the
    // service's own record of copies).
    [[nodiscard]] const QString& source() const { return _source; }

private:
    InventoryRoom() = default;
    std::optional<QString> _accountId;
    QString _label = QStringLiteral("?");
    qint64 _count = 0;
    qint64 _free = 0;
    qint64 _cap = 1000;
    bool _nearlyFull = false;
    bool _full = false;
    QString _source = QStringLiteral("records");
};

}  // namespace quandrel
