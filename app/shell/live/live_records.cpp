/*
 * Turns the server's JSON answers into the live store's records. A list reader passes each entry
 * to a single-entry reader or checks it in place, and drops an entry without its required fields
 * while the rest stay. Optional fields fall back to none, zero or the record's own default. The
 * readers share no state and can be called in any order. A JsonReadError from the `jr` helpers is
 * turned into none only for the Tradeit batches and the skin moves; elsewhere it passes to the
 * caller.
 */
#include "shell/live/live_records.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quandrel {
namespace {

// A text value, or none for anything else.
std::optional<QString> liveText(const Json& o, const char* key) {
    // An empty string still counts as a text, so a caller that needs actual words must check for
    // that, as DorudodOffer does.
    const auto it = o.find(key);
    if (it == o.end() || !it->is_string()) return std::nullopt;
    return toQString(*it);
}

// Entries that are not text are skipped, while order and repeats are kept. A missing list and an
// empty one look the same to the caller.
QStringList textListOf(const Json& o, const char* key) {
    QStringList out;
    const auto it = o.find(key);
    if (it == o.end() || !it->is_array()) return out;
    for (const Json& v : *it) {
        if (v.is_string()) out << toQString(v);
    }
    return out;
}

// A finite number taken to the nearest whole number; none for anything else or out of range.
std::optional<qint64> sinceWhole(const Json& o, const char* key) {
    const auto it = o.find(key);
    if (it == o.end() || !it->is_number()) return std::nullopt;
    const double v = it->get<double>();
    // Checked before rounding, since llround has no defined result for a value that does not fit.
    // The bound lies just under 2^53, up to which a double holds whole numbers exactly. Halves go
    // away from zero: 12.5 gives 13 and -12.5 gives -13.
    if (!std::isfinite(v) || std::abs(v) > 9.0e15) return std::nullopt;
    return qint64(std::llround(v));
}

}  // namespace

// Only the date is required; a day without an amount or a count is kept with 0 in its place.
std::optional<SettlementDay> SettlementDay::fromJson(const Json& object) {
    if (!object.is_object()) return std::nullopt;
    const auto date = object.find("date");
    if (date == object.end() || date->is_null()) return std::nullopt;
    const QString text = date->is_string() ? toQString(*date) : textForm(*date);
    auto at = parseIsoTime(text);
    // The text is tried as it stands first, because adding a time to one that already has it would
    // spoil it. Text that fails both ways drops the day.
    if (!at) {
        // A bare day reads as its midnight in UTC.
        at = parseIsoTime(text + QStringLiteral("T00:00:00Z"));
    }
    if (!at) return std::nullopt;
    SettlementDay day;
    day.date = *at;
    day.amountMinor = jr::optCut(object, "amountMinor").value_or(0);
    day.count = jr::optCut(object, "count").value_or(0);
    return day;
}

SettlementCalendar SettlementCalendar::fromJson(const Json& answer) {
    SettlementCalendar c;
    // The two counts stay optional, so "not told" remains distinct from 0.
    c.accountsCovered = jr::optCut(answer, "accountsCovered");
    c.accountsTotal = jr::optCut(answer, "accountsTotal");
    if (const auto currency = liveText(answer, "currency")) c.currency = *currency;
    if (const Json* days = jr::optArray(answer, "days")) {
        for (const Json& d : *days) {
            if (auto day = SettlementDay::fromJson(d)) c.days << *day;
        }
    }
    // The days are ordered by date alone. The stable sort leaves entries with the same moment in
    // the server's order, and they are not merged.
    std::stable_sort(c.days.begin(), c.days.end(),
                     [](const SettlementDay& a, const SettlementDay& b) { return a.date < b.date; });
    return c;
}

std::optional<PriceWar> PriceWar::fromJson(const Json& object) {
    if (!object.is_object()) return std::nullopt;
    const auto name = liveText(object, "marketHashName");
    // The skin name is the one required field; an entry without a start time or an account label
    // is still listed.
    if (!name) return std::nullopt;
    PriceWar w;
    w.marketHashName = *name;
    w.accountLabel = liveText(object, "accountLabel");
    if (const auto since = liveText(object, "since")) w.since = parseIsoTime(*since);
    w.sends = jr::optCut(object, "sends").value_or(0);
    w.held = jr::trueOnly(object, "held");
    return w;
}

QList<PriceWar> PriceWar::listFromJson(const Json& answer) {
    QList<PriceWar> out;
    const auto wars = answer.find("wars");
    if (wars == answer.end() || !wars->is_array()) return out;
    for (const Json& w : *wars) {
        if (auto war = PriceWar::fromJson(w)) out << *war;
    }
    return out;
}

std::optional<DorudodOffer> DorudodOffer::fromJson(const Json& entry) {
    if (!entry.is_object()) return std::nullopt;
    const auto key = liveText(entry, "key");
    const auto title = liveText(entry, "title");
    // The key and the title must both be present and not empty. Together with the step check at
    // the end, this means that a returned offer has a name and at least one thing to do.
    if (!key || key->isEmpty() || !title || title->isEmpty()) return std::nullopt;
    DorudodOffer offer;
    offer.key = *key;
    offer.title = *title;
    offer.subtitle = liveText(entry, "subtitle");
    const auto steps = entry.find("steps");
    if (steps != entry.end() && steps->is_array()) {
        for (const Json& s : *steps) {
            if (!s.is_object()) continue;
            const auto label = liveText(s, "label");
            if (!label) continue;
            IntentStep step;
            step.label = *label;
            // A step does one thing: when both `ask` and `open` are given, `ask` wins and `open`
            // is left unread. A step with neither is skipped.
            if (const auto ask = liveText(s, "ask")) {
                step.ask = *ask;
            } else if (const auto open = liveText(s, "open")) {
                step.open = *open;
            } else {
                continue;
            }
            // Must be set before the step is appended, since it tests whether any step was kept so
            // far. If the first entry has no label and is skipped, the second becomes the primary
            // one.
            step.primary = offer.steps.isEmpty();
            offer.steps << step;
        }
    }
    if (offer.steps.isEmpty()) return std::nullopt;
    return offer;
}

QList<DorudodOffer> DorudodOffer::listFromJson(const Json& answer) {
    QList<DorudodOffer> out;
    if (!answer.is_object()) return out;
    const auto offers = answer.find("offers");
    if (offers == answer.end() || !offers->is_array()) return out;
    for (const Json& e : *offers) {
        if (auto offer = DorudodOffer::fromJson(e)) out << *offer;
    }
    return out;
}

DorudodPreferences DorudodPreferences::fromJson(const Json& answer) {
    DorudodPreferences p;
    if (!answer.is_object()) return p;
    // Read ahead of the nested object, so the words survive when `preferences` is missing or has
    // the wrong shape.
    if (const auto words = liveText(answer, "words")) p.words = *words;
    const auto it = answer.find("preferences");
    if (it == answer.end() || !it->is_object()) return p;
    const Json& o = *it;
    const auto budget = o.find("budgetMinor");
    if (budget != o.end() && budget->is_number()) {
        const double value = budget->get<double>();
        if (std::isfinite(value) && value > 0 && value < 9e15) {
            const auto rounded = std::llround(value);
            // A second check is needed after rounding: 0.4 passes the test above but rounds to 0,
            // which is not a budget, while 0.5 becomes 1.
            if (rounded > 0) p.budgetMinor = rounded;
        }
    }
    p.venues = textListOf(o, "venues");
    p.kinds = textListOf(o, "kinds");
    if (const auto currency = liveText(o, "currency")) p.currency = *currency;
    return p;
}

std::optional<TradeitBatches> TradeitBatches::from(const Json& value) {
    if (!value.is_object()) return std::nullopt;
    try {
        const auto perSkin = jr::optCut(value, "perSkin");
        const auto cooldown = jr::optCut(value, "cooldownMinutes");
        // Both numbers are needed. A batch must hold at least one, while a cooldown of 0 minutes
        // is allowed.
        if (!perSkin || !cooldown || *perSkin <= 0 || *cooldown < 0) return std::nullopt;
        // Tested before the narrowing below: 3000000000 fits in 64 bits but not in a 32-bit int.
        // Negative values are already gone by now.
        if (*perSkin > std::numeric_limits<int>::max() || *cooldown > std::numeric_limits<int>::max())
            return std::nullopt;
        return TradeitBatches{int(*perSkin), int(*cooldown)};
    } catch (const JsonReadError&) {
        return std::nullopt;
    }
}

SinceVisit SinceVisit::fromJson(const Json& answer) {
    SinceVisit s;
    if (!answer.is_object()) return s;
    if (const auto landed = answer.find("landed"); landed != answer.end() && landed->is_array()) {
        for (const Json& l : *landed) {
            if (!l.is_object()) continue;
            const auto amount = sinceWhole(l, "amountMinor");
            const auto currency = liveText(l, "currency");
            // The amount is tested after rounding, so 0.4 becomes 0 and is dropped. A missing
            // count does not drop the entry; it is stored as 0.
            if (!amount || *amount <= 0 || !currency) continue;
            s.landed << Landed{*amount, sinceWhole(l, "count").value_or(0), *currency};
        }
    }
    s.unlocked = sinceWhole(answer, "unlocked").value_or(0);
    for (const char* key : {"rises", "falls"}) {
        const auto list = answer.find(key);
        if (list == answer.end() || !list->is_array()) continue;
        for (const Json& m : *list) {
            std::optional<SkinMove> move;
            try {
                move = SkinMove::fromJson(m);
            } catch (...) {
                continue;  // a wrong-shaped entry is dropped, not the whole answer
            }
            // The key's first letter picks the list: "rises" goes to rises, anything else to
            // falls. Another key in the loop would need a different test. A percent that is not
            // finite drops the move.
            if (move && std::isfinite(move->percent)) (key[0] == 'r' ? s.rises : s.falls) << *move;
        }
    }
    for (const QString& t : textListOf(answer, "told")) {
        // Texts of blanks only are left out, and the others are stored without their outer spaces.
        if (!t.trimmed().isEmpty()) s.told << t.trimmed();
    }
    return s;
}

}  // namespace quandrel
