/*
 * Reads the room of each account leniently, falling back to a default for a missing field, while
 * listFrom is strict about the shape of the list itself.
 */
#include "models/inventory_room.h"

namespace quandrel {

InventoryRoom InventoryRoom::fromJson(const Json& o) {
    InventoryRoom r;
    r._accountId = jr::optString(o, "accountId");
    // Assigned only when given, so a missing label keeps the "?" set in the class.
    if (auto s = jr::optString(o, "label")) r._label = std::move(*s);
    r._count = jr::optRounded(o, "count").value_or(0);
    r._free = jr::optRounded(o, "free").value_or(0);
    r._cap = jr::optRounded(o, "cap").value_or(1000);
    r._nearlyFull = jr::trueOnly(o, "nearlyFull");
    r._full = jr::trueOnly(o, "full");
    if (auto s = jr::optString(o, "source")) r._source = std::move(*s);
    return r;
}

QList<InventoryRoom> InventoryRoom::listFrom(const Json& value) {
    QList<InventoryRoom> out;
    if (value.is_null()) return out;
    if (!value.is_array()) throw JsonReadError("inventoryRoom: not a list");
    for (const Json& e : value) out.append(fromJson(jr::elementObject(e, "inventoryRoom")));
    return out;
}

}  // namespace quandrel
