#include "models/mark_records.h"

namespace quandrel {

std::optional<WhaleMark> WhaleMark::fromJson(const Json& o) {
    auto t = jr::lenNonEmptyString(o, "text");
    if (!t) return std::nullopt;
    return WhaleMark{*t};
}

std::optional<WallTime> WallTime::fromJson(const Json& o) {
    const auto copies = jr::lenRounded(o, "copies");
    if (!copies || *copies <= 0) return std::nullopt;
    WallTime w;
    w.copies = *copies;
    w.atLeast = jr::lenBool(o, "atLeast").value_or(false);
    w.perDay = jr::lenNumber(o, "perDay");
    w.days = jr::lenNumber(o, "days");
    if (const Json* refill = jr::lenObject(o, "refill")) w.refillText = jr::lenNonEmptyString(*refill, "text");
    return w;
}

std::optional<MarketSaturation> MarketSaturation::fromJson(const Json& o) {
    MarketSaturation s;
    s.rivalsNow = jr::lenRounded(o, "rivalsNow").value_or(0);
    s.rivalsBefore = jr::lenRounded(o, "rivalsBefore").value_or(0);
    s.priceChangePercent = jr::lenNumber(o, "priceChangePercent").value_or(0);
    return s;
}

std::optional<DemandMark> DemandMark::fromJson(const Json& o) {
    auto regime = jr::lenNonEmptyString(o, "regime");
    auto text = jr::lenNonEmptyString(o, "text");
    if (!regime || !text || (*regime != QLatin1String("burst") && *regime != QLatin1String("drought")))
        return std::nullopt;
    return DemandMark{*regime, *text};
}

std::optional<SweepEcho> SweepEcho::fromJson(const Json& o) {
    auto days = jr::lenRounded(o, "daysToEcho");
    auto text = jr::lenNonEmptyString(o, "text");
    if (!days || !text) return std::nullopt;
    return SweepEcho{*days, *text};
}

std::optional<CycleMark> CycleMark::fromJson(const Json& o) {
    auto phase = jr::lenNonEmptyString(o, "phase");
    auto s = jr::lenNonEmptyString(o, "short");
    auto text = jr::lenNonEmptyString(o, "text");
    if (!phase || !s || !text || (*phase != QLatin1String("low") && *phase != QLatin1String("high")))
        return std::nullopt;
    return CycleMark{*phase, *s, *text};
}

std::optional<CasePresence> CasePresence::fromJson(const Json& o) {
    auto text = jr::lenNonEmptyString(o, "text");
    if (!text) return std::nullopt;
    CasePresence c;
    c.text = *text;
    c.changeText = jr::lenNonEmptyString(o, "changeText");
    c.sites = jr::lenStrings(o, "sites");
    c.enteredSites = jr::lenStrings(o, "enteredSites");
    c.leftSites = jr::lenStrings(o, "leftSites");
    return c;
}

std::optional<OrderSupportMark> OrderSupportMark::fromJson(const Json& o) {
    auto s = jr::lenNonEmptyString(o, "short");
    auto text = jr::lenNonEmptyString(o, "text");
    if (!s || !text) return std::nullopt;
    return OrderSupportMark{*s, *text, jr::lenBool(o, "covers").value_or(false)};
}

std::optional<QString> fxMarkText(const Json& fx) {
    auto verdict = jr::lenNonEmptyString(fx, "verdict");
    if (!verdict || (*verdict != QLatin1String("fx") && *verdict != QLatin1String("mixed"))) return std::nullopt;
    return jr::lenNonEmptyString(fx, "text");
}

}  // namespace quandrel
