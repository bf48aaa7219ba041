/*
 * Reads the server's evidence marks into plain records. The lenient readers first collect the
 * essential fields, give nothing if one is missing or out of range, and only then build the mark
 * with defaults for the rest. The strict readers always return a mark and let a key of the wrong
 * kind throw. Aggregate initialisation is common here, so the order of values in the braces must
 * follow the order of fields in the struct.
 */
#include "models/mark_records.h"

#include <cmath>

#include "l10n/record_texts.h"
#include "utils/money_text.h"

namespace quandrel {
namespace {

// An absent text matches nothing, so a caller that passes this check may dereference its optional.
// The comparison is exact and case-sensitive.
bool markWordIn(const std::optional<QString>& text, std::initializer_list<const char*> words) {
    if (!text) return false;
    for (const char* w : words)
        if (*text == QLatin1String(w)) return true;
    return false;
}

}  // namespace

// ---- lenient marks ----

std::optional<GemMark> GemMark::fromJson(const Json& v) {
    if (!v.is_object()) return std::nullopt;
    const auto text = jr::lenNonEmptyString(v, "text");
    // The cost must be a number for the mark to exist, though its value is not kept.
    if (!text || !jr::lenNumber(v, "costMinor")) return std::nullopt;
    GemMark g;
    g.text = *text;
    // Both labels keep the struct's defaults when absent. They are read after the essential
    // checks, so a label of the wrong kind cannot fail a mark that was already dropped.
    if (auto s = jr::optString(v, "venue")) g.venue = *s;
    if (auto s = jr::optString(v, "phaseLabel")) g.phaseLabel = *s;
    return g;
}

std::optional<PromiseMisses> PromiseMisses::fromJson(const Json& v) {
    if (!v.is_object()) return std::nullopt;
    const auto misses = jr::lenRounded(v, "misses");
    const auto of = jr::lenRounded(v, "of");
    // Fewer than 3 misses make no mark, and the misses cannot exceed the total: 3 of 3 passes, 2
    // of 10 and 4 of 3 do not.
    if (!misses || !of || *misses < 3 || *of < *misses) return std::nullopt;
    return PromiseMisses{*misses, *of};
}

std::optional<PromiseRange> PromiseRange::fromJson(const Json& v) {
    if (!v.is_object()) return std::nullopt;
    const auto low = jr::lenNumber(v, "low"), mid = jr::lenNumber(v, "mid"), high = jr::lenNumber(v, "high");
    if (!low || !mid || !high) return std::nullopt;
    PromiseRange r{*low, *mid, *high, jr::lenRounded(v, "rows").value_or(0), jr::lenNumber(v, "per1000"),
                   jr::lenRounded(v, "soldPercent")};
    // An impossible share loses only itself: with 120 the range stays and soldPercent becomes
    // none.
    if (r.soldPercent && (*r.soldPercent < 0 || *r.soldPercent > 100)) r.soldPercent.reset();
    return r;
}

std::optional<LisPick> LisPick::fromJson(const Json& v) {
    if (!v.is_object()) return std::nullopt;
    const auto copies = jr::lenRounded(v, "copies");
    const auto s = jr::lenNonEmptyString(v, "short");
    const auto text = jr::lenNonEmptyString(v, "text");
    // At least two copies are needed for there to be a pick; the number itself is checked here and
    // not stored.
    if (!copies || *copies < 2 || !s || !text) return std::nullopt;
    return LisPick{jr::lenNumber(v, "bestFloat"), jr::lenRounded(v, "stickered").value_or(0), *s, *text};
}

std::optional<PressedAgo> PressedAgo::fromJson(const Json& v) {
    if (!v.is_object()) return std::nullopt;
    const auto hours = jr::lenRounded(v, "hours");
    const auto text = jr::lenNonEmptyString(v, "text");
    // Zero hours is valid and means less than a full hour was counted; only a negative value drops
    // the mark.
    if (!hours || *hours < 0 || !text) return std::nullopt;
    return PressedAgo{*hours, jr::lenNumber(v, "changePercent"), *text};
}

std::optional<CasePresence> CasePresence::fromJson(const Json& v) {
    if (!v.is_object()) return std::nullopt;
    const auto text = jr::lenNonEmptyString(v, "text");
    // The text alone decides whether the mark exists; the change text and the site lists are
    // extras.
    if (!text) return std::nullopt;
    return CasePresence{*text, jr::lenNonEmptyString(v, "changeText"), jr::lenStrings(v, "sites"),
                        jr::lenStrings(v, "enteredSites"), jr::lenStrings(v, "leftSites")};
}

std::optional<CycleMark> CycleMark::fromJson(const Json& v) {
    if (!v.is_object()) return std::nullopt;
    const auto phase = jr::lenNonEmptyString(v, "phase");
    const auto s = jr::lenNonEmptyString(v, "short");
    const auto text = jr::lenNonEmptyString(v, "text");
    // The phase is limited to these two words, so code that reads it needs no third case.
    if (!markWordIn(phase, {"low", "high"}) || !s || !text) return std::nullopt;
    return CycleMark{*phase, *s, *text};
}

std::optional<SweepEcho> SweepEcho::fromJson(const Json& v) {
    if (!v.is_object()) return std::nullopt;
    const auto days = jr::lenRounded(v, "daysToEcho");
    const auto text = jr::lenNonEmptyString(v, "text");
    // No range check on the days: zero and negative values are kept, and the text is still shown
    // for them.
    if (!days || !text) return std::nullopt;
    return SweepEcho{*days, *text};
}

std::optional<AlfaWeek> AlfaWeek::fromJson(const Json& v) {
    if (!v.is_object()) return std::nullopt;
    const auto share = jr::lenNumber(v, "share");
    const auto sales = jr::lenRounded(v, "sales");
    // The share is a fraction, not a percentage: 0.35 passes while 35 drops the mark. At least one
    // sale is required, but alfaSales falls back to 0.
    if (!share || *share <= 0 || *share > 1 || !sales || *sales < 1) return std::nullopt;
    return AlfaWeek{*share, *sales, jr::lenRounded(v, "alfaSales").value_or(0)};
}

std::optional<OddSales> OddSales::fromJson(const Json& v) {
    if (!v.is_object()) return std::nullopt;
    const auto days = jr::lenRounded(v, "days");
    if (!days || *days < 1) return std::nullopt;
    return OddSales{*days, jr::lenNumber(v, "overPercent").value_or(0)};
}

std::optional<StorePaid> StorePaid::fromJson(const Json& v) {
    if (!v.is_object()) return std::nullopt;
    const auto median = jr::lenRounded(v, "medianMinor");
    // A median below 1 minor unit is treated as no evidence. The 14 used for missing days repeats
    // the struct's default, so the two must change together.
    if (!median || *median < 1) return std::nullopt;
    return StorePaid{*median, jr::lenRounded(v, "sales").value_or(0), jr::lenRounded(v, "alfaSales").value_or(0),
                     jr::lenRounded(v, "days").value_or(14)};
}

std::optional<StatTrakPair> StatTrakPair::fromJson(const Json& v) {
    if (!v.is_object()) return std::nullopt;
    const auto name = jr::lenString(v, "pairName");
    const auto dev = jr::lenNumber(v, "devPercent");
    // The name only has to be a text, even an empty one, unlike the marks that ask for a non-empty
    // text. The ratios fall back to 0, so 0 can also stand for a ratio that was not sent.
    if (!name || !dev) return std::nullopt;
    return StatTrakPair{*name, jr::lenNumber(v, "ratioNow").value_or(0), jr::lenNumber(v, "ratioUsual").value_or(0),
                        *dev};
}

std::optional<GapSource> GapSource::fromJson(const Json& v) {
    if (!v.is_object()) return std::nullopt;
    const auto source = jr::lenString(v, "source");
    // An unknown source drops the whole mark. The fallback of 2 days below matches the struct's
    // default.
    if (!markWordIn(source, {"market", "venue", "steady"})) return std::nullopt;
    return GapSource{*source, jr::lenNumber(v, "valuationPercent").value_or(0),
                     jr::lenNumber(v, "costPercent").value_or(0), jr::lenRounded(v, "days").value_or(2)};
}

std::optional<OrderSupportMark> OrderSupportMark::fromJson(const Json& v) {
    if (!v.is_object()) return std::nullopt;
    const auto s = jr::lenNonEmptyString(v, "short");
    const auto text = jr::lenNonEmptyString(v, "text");
    if (!s || !text) return std::nullopt;
    return OrderSupportMark{*s, *text, jr::trueOnly(v, "covers")};
}

std::optional<CopiesDays> CopiesDays::fromJson(const Json& v) {
    if (!v.is_object()) return std::nullopt;
    const auto copies = jr::lenRounded(v, "copies");
    const auto days = jr::lenNumber(v, "days");
    // Days must be present but may be 0 or a fraction, whereas copies must be at least 1.
    if (!copies || *copies < 1 || !days) return std::nullopt;
    return CopiesDays{*copies, *days};
}

std::optional<DemandMark> DemandMark::fromJson(const Json& v) {
    if (!v.is_object()) return std::nullopt;
    const auto regime = jr::lenNonEmptyString(v, "regime");
    const auto text = jr::lenNonEmptyString(v, "text");
    // DemandMark::burst() tells the two regimes apart by one comparison, so a third word accepted
    // here would pass for a drought.
    if (!markWordIn(regime, {"burst", "drought"}) || !text) return std::nullopt;
    (void)jr::optString(v, "group");  // checked, not kept
    return DemandMark{*regime, *text};
}

std::optional<WhaleMark> WhaleMark::fromJson(const Json& v) {
    if (!v.is_object()) return std::nullopt;
    auto text = jr::lenNonEmptyString(v, "text");
    if (!text) return std::nullopt;
    return WhaleMark{*text};
}

std::optional<WallTime> WallTime::fromJson(const Json& v) {
    if (!v.is_object()) return std::nullopt;
    const auto copies = jr::lenRounded(v, "copies");
    if (!copies || *copies < 1) return std::nullopt;
    WallTime w;
    w.copies = *copies;
    w.atLeast = jr::trueOnly(v, "atLeast");
    w.perDay = jr::lenNumber(v, "perDay");
    w.days = jr::lenNumber(v, "days");
    // The refill is a nested object; if it is missing or has no usable text, only refillText stays
    // empty and the wall remains.
    if (const Json* refill = jr::lenObject(v, "refill")) w.refillText = jr::lenNonEmptyString(*refill, "text");
    return w;
}

// Gives the text itself rather than a mark struct; a verdict other than these two gives none even
// when a text is present.
std::optional<QString> fxMarkText(const Json& v) {
    if (!v.is_object()) return std::nullopt;
    if (!markWordIn(jr::lenString(v, "verdict"), {"fx", "mixed"})) return std::nullopt;
    return jr::lenNonEmptyString(v, "text");
}

// ---- strict marks ----

SkinportMark SkinportMark::fromJson(const Json& o) {
    // The two prices stay none when absent, so a missing price differs from a price of 0. The
    // counts and the ratio make no such difference and read as 0.
    SkinportMark m;
    m.olderAvgMinor = jr::optCut(o, "olderAvgMinor");
    m.olderSales = jr::optCut(o, "olderSales").value_or(0);
    m.median30dMinor = jr::optCut(o, "median30dMinor");
    m.volume30d = jr::optCut(o, "volume30d").value_or(0);
    m.ratio = jr::optNumber(o, "ratio").value_or(0);
    m.over = jr::optBool(o, "over", false);
    return m;
}

// The names and their percentages are read independently, so a leader may come with a name and no
// percentage, or the reverse. The two discarded reads at the end still matter: without them an
// answer with a wrong kind in those keys would no longer fail.
FamilyMark FamilyMark::fromJson(const Json& o) {
    FamilyMark m;
    m.reasons = jr::optTextList(o, "reasons");
    m.ownPercent = jr::optNumber(o, "ownPercent");
    m.siblingsUp = jr::optCut(o, "siblingsUp").value_or(0);
    m.leaderName = jr::optString(o, "leaderName");
    m.leaderPercent = jr::optNumber(o, "leaderPercent");
    m.inversionName = jr::optString(o, "inversionName");
    m.inversionPercent = jr::optNumber(o, "inversionPercent");
    m.chancePercent = jr::optCut(o, "chancePercent").value_or(0);
    m.baseChancePercent = jr::optCut(o, "baseChancePercent").value_or(0);
    (void)jr::optString(o, "reason");  // checked, not kept
    (void)jr::optNumber(o, "siblingsKnown");
    return m;
}

SupplyFlow SupplyFlow::fromJson(const Json& o) {
    SupplyFlow f;
    f.offersThen = jr::optCut(o, "offersThen").value_or(0);
    f.offersNow = jr::optCut(o, "offersNow").value_or(0);
    f.days = jr::optNumber(o, "days").value_or(0);
    f.boughtPerDay = jr::optNumber(o, "boughtPerDay").value_or(0);
    f.listedPerDay = jr::optNumber(o, "listedPerDay").value_or(0);
    f.ratio = jr::optNumber(o, "ratio");
    // Any text is accepted as the trend. With an unknown word filling() and draining() are both
    // false, just as for the default "steady".
    if (auto t = jr::optString(o, "trend")) f.trend = *t;
    f.daysOfStock = jr::optNumber(o, "daysOfStock");
    return f;
}

MarketSaturation MarketSaturation::fromJson(const Json& o) {
    MarketSaturation s;
    s.rivalsNow = jr::optCut(o, "rivalsNow").value_or(0);
    s.rivalsBefore = jr::optCut(o, "rivalsBefore").value_or(0);
    s.priceChangePercent = jr::optNumber(o, "priceChangePercent").value_or(0);
    return s;
}

QString MarketSaturation::explanation() const {
    // The sign is dropped before wording, and the precision argument is 1 below 10 and 0 from
    // there on: -7.5 is passed as 7.5 with 1, -12.5 as 12.5 with 0.
    const double fall = std::fabs(priceChangePercent);
    return record_texts::filled(record_texts::saturation, countText(rivalsBefore), countText(rivalsNow),
                                percentText(fall, fall < 10 ? 1 : 0, false));
}

MarketSweep MarketSweep::fromJson(const Json& o) {
    MarketSweep s;
    s.copies = jr::optCut(o, "copies").value_or(0);
    s.costMinor = jr::optCut(o, "costMinor").value_or(0);
    s.profitMinor = jr::optCut(o, "profitMinor").value_or(0);
    s.percent = jr::optNumber(o, "percent").value_or(0);
    // Stays none when absent, unlike the amounts above, which read as 0.
    s.daysWithout = jr::optNumber(o, "daysWithout");
    return s;
}

}  // namespace quandrel
