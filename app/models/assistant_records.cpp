/*
 * Turns JSON objects from the server into plain records, and maps loss causes to text keys and
 * back. The fromJson methods read mostly through the jr readers and return the record by value,
 * with no state shared between calls. PolicySimulationResult builds its score and its per-currency
 * rows through their own fromJson. Some keys are read and the result dropped, so the reader still
 * runs on a field that no record stores. OracleTurn also decodes a second JSON document, held as
 * text inside the first.
 */
#include "models/assistant_records.h"

#include "models/item_records.h"

namespace quandrel {
namespace {
// Deepest nesting accepted in a decoded card, in levels as jr::nestsAtMost counts them.
constexpr int kCardLevels = 64;
}  // namespace

// Role and source fall back instead of failing: a missing, non-text or unfamiliar value becomes
// "dorudod" and "app", so the rest of the program meets two values for each.
OracleTurn OracleTurn::fromJson(const Json& o) {
    OracleTurn t;
    const auto role = o.find("role");
    t.role = role != o.end() && role->is_string() && toQString(*role) == QLatin1String("user") ? QStringLiteral("user")
                                                                                               : QStringLiteral("dorudod");
    t.text = jr::optString(o, "text").value_or(QString());
    t.title = jr::optString(o, "title");
    const auto source = o.find("source");
    t.source = source != o.end() && source->is_string() && toQString(*source) == QLatin1String("telegram")
                   ? QStringLiteral("telegram")
                   : QStringLiteral("app");
    t.createdAt = jr::lenientTime(o, "createdAt");
    const auto card = o.find("card");
    // The type test has to stand before get_ref, which demands a string.
    if (card != o.end() && card->is_string() && !card->get_ref<const std::string&>().empty()) {
        // A card that does not parse costs the turn its rules and plan; the text, title and times
        // already read are kept.
        const auto decoded = [&]() -> std::optional<Json> {
            try {
                return parseJson(QByteArray::fromStdString(card->get<std::string>()));
            } catch (const JsonReadError&) {
                return std::nullopt;
            }
        }();
        // The card is JSON inside a text, so the answer's cap on nesting never saw it; a plan is
        // copied by walking it, so a card nested past any plan is taken as no card.
        if (decoded && decoded->is_object() && jr::nestsAtMost(*decoded, kCardLevels)) {
            const auto rules = decoded->find("rules");
            // Trimming serves the blank test alone: rules of spaces are dropped, but others are
            // stored with the spaces they came with.
            if (rules != decoded->end() && rules->is_string() && !toQString(*rules).trimmed().isEmpty())
                t.rulesAsked = toQString(*rules);
            const auto plan = decoded->find("plan");
            // Rules and plan are independent, so either may be present without the other. The plan
            // is copied out because the decoded card dies with this block.
            if (plan != decoded->end() && plan->is_object()) t.planSpec = *plan;
        }
    }
    const auto id = o.find("id");
    // An id of another type, such as the number 17, leaves the field none and does not reject the
    // turn.
    if (id != o.end() && id->is_string()) t.id = toQString(*id);
    return t;
}

// Rejects by returning none, so one bad entry need not cost the others. A whole-number percent is
// accepted too: 3 becomes 3.0.
std::optional<SkinMove> SkinMove::fromJson(const Json& v) {
    if (!v.is_object()) return std::nullopt;
    (void)jr::optString(v, "currency");
    const auto name = v.find("name");
    const auto percent = v.find("percent");
    if (name == v.end() || !name->is_string() || percent == v.end() || !percent->is_number()) return std::nullopt;
    return SkinMove{toQString(*name), percent->get<double>()};
}

SaleProbabilityScore SaleProbabilityScore::fromJson(const Json& o) {
    SaleProbabilityScore s;
    s.available = jr::optBool(o, "available", false);
    s.reason = jr::optString(o, "reason");
    s.scorePercent = jr::optNumber(o, "scorePercent");
    (void)jr::optString(o, "bucketLabel");
    s.dataScope = jr::optString(o, "dataScope");
    s.sampleSize = jr::optInt(o, "sampleSize");
    (void)jr::optInt(o, "poolSize");
    (void)jr::optInt(o, "windowDays");
    // An absent window becomes 0 here, while sampleSize above stays none, so 0 cannot be told from
    // a missing value.
    s.soldWithinDays = jr::optInt(o, "soldWithinDays").value_or(0);
    s.methodology = jr::optString(o, "methodology").value_or(QString());
    return s;
}

// The clear rate and the margin stay none when absent, which keeps "not known" apart from a real
// 0.
PolicySimulationCurrencyResult PolicySimulationCurrencyResult::fromJson(const Json& o) {
    PolicySimulationCurrencyResult r;
    r.currency = jr::reqString(o, "currency");
    (void)jr::reqInt(o, "salesConsidered");
    r.estimatedClearedCount = jr::reqInt(o, "estimatedClearedCount");
    r.estimatedPricedOutCount = jr::reqInt(o, "estimatedPricedOutCount");
    r.clearRatePercent = jr::optNumber(o, "clearRatePercent");
    r.estimatedRevenue = jr::reqInt(o, "estimatedRevenue");
    r.actualRevenue = jr::reqInt(o, "actualRevenue");
    r.estimatedMargin = jr::optInt(o, "estimatedMargin");
    return r;
}

PolicySimulationResult PolicySimulationResult::fromJson(const Json& o) {
    PolicySimulationResult r;
    r.windowDays = jr::reqInt(o, "windowDays");
    r.snapshotCount = jr::reqInt(o, "snapshotCount");
    r.salesConsidered = jr::reqInt(o, "salesConsidered");
    // Price and currency come from this nested object, so both stay none when it is absent.
    if (const Json* target = jr::optObject(o, "latestHypotheticalTarget")) {
        r.price = jr::optInt(*target, "price");
        r.currency = jr::optString(*target, "currency");
        (void)jr::strictTime(*target, "asOf");
    }
    if (const Json* p = jr::optObject(o, "saleProbability")) r.saleProbability = SaleProbabilityScore::fromJson(*p);
    r.perCurrency = readObjects<PolicySimulationCurrencyResult>(jr::optArray(o, "perCurrency"),
                                                                PolicySimulationCurrencyResult::fromJson);
    r.caveat = jr::optString(o, "caveat").value_or(QString());
    return r;
}

CraftPrepareResult CraftPrepareResult::fromJson(const Json& o) {
    CraftPrepareResult r;
    r.ready = jr::reqBool(o, "ready");
    r.checklistText = jr::optString(o, "checklistText");
    r.message = jr::reqString(o, "message");
    (void)jr::reqString(o, "accountLabel");
    // These counters go through the required reader although the record keeps none of them. A key
    // added to this list becomes one more that the answer must carry.
    for (const char* key : {"requiredCopies", "alreadyAvailableCount", "unlistSucceeded", "unlistFailed", "totalAvailableNow"})
        (void)jr::reqInt(o, key);
    return r;
}

ChatMessage ChatMessage::fromJson(const Json& o) {
    ChatMessage m;
    m.id = jr::reqString(o, "id");
    m.fromMe = jr::reqBool(o, "fromMe");
    m.text = jr::reqString(o, "text");
    m.marketHashName = jr::optString(o, "marketHashName");
    m.createdAt = reqTime(o, "createdAt");
    return m;
}

// The switch has no default, so a compiler can warn when a new cause lacks a case. The return
// after it serves a value outside the enum.
QString lossCauseKey(LossCause cause) {
    switch (cause) {
    case LossCause::fx: return QStringLiteral("fx");
    case LossCause::purchase: return QStringLiteral("purchase");
    case LossCause::lockFall: return QStringLiteral("lock_fall");
    case LossCause::avoidable: return QStringLiteral("avoidable");
    case LossCause::unknown: return QStringLiteral("unknown");
    }
    return QStringLiteral("unknown");
}

// Inverts lossCauseKey by trying the causes in turn, so the texts are spelled in one place. A new
// cause must join this list as well, or its key reads as none. "unknown" gives LossCause::unknown,
// while "FX" gives none, as the comparison is exact.
std::optional<LossCause> lossCauseFromKey(const QString& key) {
    for (LossCause c : {LossCause::fx, LossCause::purchase, LossCause::lockFall, LossCause::avoidable, LossCause::unknown})
        if (lossCauseKey(c) == key) return c;
    return std::nullopt;
}

}  // namespace quandrel
