#include "models/mark_records.h"

#include "models/lenient_reader.h"

#include <cmath>

namespace quandrel {
using namespace lenient;

std::optional<WhaleMark> WhaleMark::read(const Json* v) {
    auto t = nonEmptyText(v, "text");
    if (!t) return std::nullopt;
    return WhaleMark{*t};
}

std::optional<WallTime> WallTime::read(const Json* v) {
    const auto copies = rounded(v, "copies");
    if (!copies || *copies <= 0) return std::nullopt;
    WallTime w;
    w.copies = *copies;
    w.atLeast = isTrue(v, "atLeast");
    w.perDay = number(v, "perDay");
    w.days = number(v, "days");
    w.refillText = nonEmptyText(get(v, "refill"), "text");
    return w;
}

std::optional<MarketSaturation> MarketSaturation::read(const Json* v) {
    if (!v || !v->is_object()) return std::nullopt;
    MarketSaturation s;
    s.rivalsNow = rounded(v, "rivalsNow").value_or(0);
    s.rivalsBefore = rounded(v, "rivalsBefore").value_or(0);
    s.priceChangePercent = number(v, "priceChangePercent").value_or(0);
    return s;
}

std::optional<DemandMark> DemandMark::read(const Json* v) {
    auto regime = nonEmptyText(v, "regime");
    auto text = nonEmptyText(v, "text");
    if (!regime || !text || (*regime != QLatin1String("burst") && *regime != QLatin1String("drought")))
        return std::nullopt;
    return DemandMark{*regime, *text};
}

std::optional<SweepEcho> SweepEcho::read(const Json* v) {
    auto days = rounded(v, "daysToEcho");
    auto text = nonEmptyText(v, "text");
    if (!days || !text) return std::nullopt;
    return SweepEcho{*days, *text};
}

std::optional<CycleMark> CycleMark::read(const Json* v) {
    auto phase = nonEmptyText(v, "phase");
    auto s = nonEmptyText(v, "short");
    auto text = nonEmptyText(v, "text");
    if (!phase || !s || !text || (*phase != QLatin1String("low") && *phase != QLatin1String("high")))
        return std::nullopt;
    return CycleMark{*phase, *s, *text};
}

std::optional<CasePresence> CasePresence::read(const Json* v) {
    auto text = nonEmptyText(v, "text");
    if (!text) return std::nullopt;
    CasePresence c;
    c.text = *text;
    c.changeText = nonEmptyText(v, "changeText");
    c.sites = texts(v, "sites");
    c.enteredSites = texts(v, "enteredSites");
    c.leftSites = texts(v, "leftSites");
    return c;
}

std::optional<OrderSupportMark> OrderSupportMark::read(const Json* v) {
    auto s = nonEmptyText(v, "short");
    auto text = nonEmptyText(v, "text");
    if (!s || !text) return std::nullopt;
    return OrderSupportMark{*s, *text, isTrue(v, "covers")};
}

std::optional<QString> fxMarkText(const Json* v) {
    auto verdict = nonEmptyText(v, "verdict");
    if (!verdict || (*verdict != QLatin1String("fx") && *verdict != QLatin1String("mixed"))) return std::nullopt;
    return nonEmptyText(v, "text");
}

}  // namespace quandrel
