#include "models/stuck_stock.h"

namespace quandrel {
namespace {
// The product reader: any number rounded half away from zero, anything else 0.
qint64 stuckInt(const Json& o, std::string_view key) { return jr::lenRounded(o, key).value_or(0); }
QString stuckText(const Json& o, std::string_view key) { return jr::optString(o, key).value_or(QString()); }
const Json* stuckPart(const Json& o, std::string_view key) {
    const auto it = o.find(key);
    return it == o.end() ? nullptr : &*it;
}
}  // namespace

StuckCauseTotal StuckCauseTotal::fromJson(const Json& o) {
    StuckCauseTotal t;
    t.cause = stuckText(o, "cause");
    t.text = stuckText(o, "text");
    t.copies = stuckInt(o, "copies");
    t.outlayMinor = stuckInt(o, "outlayMinor");
    t.shortMinor = stuckInt(o, "shortMinor");
    return t;
}

std::optional<StuckDoor> StuckDoor::fromJson(const Json& v) {
    if (!v.is_object()) return std::nullopt;
    const auto title = jr::lenString(v, "title");
    if (!title) return std::nullopt;
    return StuckDoor{*title, stuckInt(v, "netMinor"), jr::trueOnly(v, "clears")};
}

std::optional<StuckSwap> StuckSwap::fromJson(const Json& v) {
    if (!v.is_object()) return std::nullopt;
    const auto take = jr::lenString(v, "takeName");
    if (!take) return std::nullopt;
    StuckSwap s;
    s.directMinor = stuckInt(v, "directMinor");
    s.viaTradeMinor = stuckInt(v, "viaTradeMinor");
    s.gainPercent = jr::lenNumber(v, "gainPercent").value_or(0);
    s.takeName = *take;
    s.clears = jr::trueOnly(v, "clears");
    return s;
}

StuckSkin StuckSkin::fromJson(const Json& o) {
    StuckSkin s;
    s.marketHashName = stuckText(o, "marketHashName");
    s.copies = stuckInt(o, "copies");
    s.outlayMinor = stuckInt(o, "outlayMinor");
    s.shortMinor = stuckInt(o, "shortMinor");
    s.causeText = stuckText(o, "causeText");
    (void)jr::optString(o, "cause");
    s.marketSalesPerWeek = jr::lenNumber(o, "marketSalesPerWeek");
    if (const Json* door = stuckPart(o, "door")) s.door = StuckDoor::fromJson(*door);
    if (const Json* swap = stuckPart(o, "swap")) s.swap = StuckSwap::fromJson(*swap);
    return s;
}

bool StuckStockReport::hasUnderBreakEven() const {
    for (const auto& c : byCause)
        if (c.cause == QLatin1String("under_be")) return true;
    return false;
}

StuckStockReport StuckStockReport::fromJson(const Json& o) {
    StuckStockReport r;
    r.currency = jr::optString(o, "currency");
    const qint64 after = stuckInt(o, "stuckAfterDays");
    r.stuckAfterDays = after == 0 ? 14 : after;
    r.copies = stuckInt(o, "copies");
    r.outlayMinor = stuckInt(o, "outlayMinor");
    r.shortMinor = stuckInt(o, "shortMinor");
    for (const Json* e : jr::objectsIn(o, "byCause")) r.byCause.push_back(StuckCauseTotal::fromJson(*e));
    if (const Json* doors = jr::lenObject(o, "doorsClear")) {
        r.doorsClearCopies = stuckInt(*doors, "copies");
        r.doorsClearOverBookMinor = stuckInt(*doors, "overBookMinor");
    }
    for (const Json* e : jr::objectsIn(o, "skins")) r.skins.push_back(StuckSkin::fromJson(*e));
    return r;
}

}  // namespace quandrel
