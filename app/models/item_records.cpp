/*
 * Turns the server's item answers into records and reads the market's withdrawal history, whose
 * amounts and times come in several forms. The item readers copy field by field and throw on a
 * missing required key; some values are read only to check their kind and then dropped.
 * CheckoutHistoryEntry settles its currency first, then hands the raw values to checkoutMinor and
 * checkoutDate, which answer none for what they cannot read. Lists of nested records go through
 * readObjects.
 */
#include "models/item_records.h"

#include <QTimeZone>
#include <cmath>
#include <cstdint>
#include <limits>

#include "l10n/record_texts.h"
#include "utils/money_text.h"
#include "utils/wide_math.h"

namespace quandrel {

// Turns the null pointer of an absent list into an error that names the key. It returns a
// reference, not a copy, so the object must outlive its use.
const Json& reqArray(const Json& o, std::string_view key) {
    const Json* v = jr::optArray(o, key);
    if (!v) throw JsonReadError(std::string(key) + ": required key missing");
    return *v;
}

QDateTime reqTime(const Json& o, std::string_view key) {
    const auto t = jr::strictTime(o, key);
    if (!t) throw JsonReadError(std::string(key) + ": required key missing");
    return *t;
}

TrackedItem TrackedItem::fromJson(const Json& o) {
    TrackedItem t;
    t.id = jr::reqString(o, "id");
    t.marketAccountId = jr::optString(o, "marketAccountId");
    // The label is read only for its check and then dropped; the account itself is known by
    // marketAccountId.
    if (const Json* account = jr::optObject(o, "marketAccount")) (void)jr::optString(*account, "label");
    t.marketHashName = jr::reqString(o, "marketHashName");
    t.minPrice = jr::reqInt(o, "minPrice");
    t.undercutStep = jr::reqInt(o, "undercutStep");
    t.enabled = jr::reqBool(o, "enabled");
    t.frontVisibleCount = jr::optInt(o, "frontVisibleCount");
    t.purchasePrice = jr::optInt(o, "purchasePrice");
    // Without this object the cost stays none and the estimated flag false, so the flag means
    // something only when a cost is present.
    if (const Json* cost = jr::optObject(o, "effectiveCost")) {
        t.effectiveCostMinor = jr::optRounded(*cost, "minor");
        t.effectiveCostEstimated = jr::optBool(*cost, "estimated", false);
        (void)jr::optString(*cost, "basis");
    }
    t.holdBelowCost = jr::optBool(o, "holdBelowCost", false);
    t.autoFloorEnabled = jr::optBool(o, "autoFloorEnabled", false);
    t.lastAutoFloorAdjustedAt = jr::strictTime(o, "lastAutoFloorAdjustedAt");
    t.autoBuyEnabled = jr::optBool(o, "autoBuyEnabled", false);
    t.autoBuyMaxPrice = jr::optInt(o, "autoBuyMaxPrice");
    t.thinMarketSpreadPct = jr::optNumber(o, "thinMarketSpreadPct");
    // A missing version becomes 0, which cannot be told from a version sent as 0.
    t.version = jr::optInt(o, "version").value_or(0);
    return t;
}

TrackedItemSettingsHistoryEntry TrackedItemSettingsHistoryEntry::fromJson(const Json& o) {
    TrackedItemSettingsHistoryEntry e;
    e.id = jr::reqString(o, "id");
    e.minPrice = jr::reqInt(o, "minPrice");
    e.enabled = jr::reqBool(o, "enabled");
    e.frontVisibleCount = jr::optInt(o, "frontVisibleCount");
    (void)jr::optInt(o, "purchasePrice");
    e.holdBelowCost = jr::optBool(o, "holdBelowCost", false);
    e.autoBuyEnabled = jr::optBool(o, "autoBuyEnabled", false);
    (void)jr::optInt(o, "autoBuyMaxPrice");
    e.createdAt = reqTime(o, "createdAt");
    return e;
}

InventoryGroup InventoryGroup::fromJson(const Json& o) {
    InventoryGroup g;
    g.marketHashName = jr::reqString(o, "marketHashName");
    g.total = jr::reqInt(o, "total");
    g.unlisted = jr::reqInt(o, "unlisted");
    for (const Json& id : reqArray(o, "assetIds")) {
        // One element of another kind fails the whole group, so assetIds never holds a partial
        // list.
        if (!id.is_string()) throw JsonReadError("assetIds: element is not a text");
        g.assetIds << toQString(id);
    }
    return g;
}

FloatRarityInfo FloatRarityInfo::fromJson(const Json& o) {
    FloatRarityInfo f;
    (void)jr::reqNumber(o, "rangePosition");
    // Looked up by hand so that a missing value, or one that is not a text, gives false instead of
    // an error. False therefore means anything but "min", not necessarily the maximum.
    const auto nearest = o.find("nearestExtreme");
    f.nearestIsMin = nearest != o.end() && nearest->is_string() && toQString(*nearest) == QLatin1String("min");
    f.extremePercent = jr::reqNumber(o, "extremePercent");
    f.tier = jr::reqString(o, "tier");
    return f;
}

ItemFloatInfo ItemFloatInfo::fromJson(const Json& o) {
    ItemFloatInfo f;
    f.available = jr::reqBool(o, "available");
    f.paintWear = jr::optNumber(o, "paintWear");
    f.paintSeed = jr::optInt(o, "paintSeed");
    (void)jr::optInt(o, "paintIndex");
    (void)jr::optInt(o, "defIndex");
    f.statTrakKills = jr::optInt(o, "statTrakKills");
    if (const Json* r = jr::optObject(o, "floatRarity")) f.floatRarity = FloatRarityInfo::fromJson(*r);
    return f;
}

StickerInfo StickerInfo::fromJson(const Json& o) {
    StickerInfo s;
    s.name = jr::reqString(o, "name");
    (void)jr::optNumber(o, "wear");
    return s;
}

AssetCopyInfo AssetCopyInfo::fromJson(const Json& o) {
    AssetCopyInfo c;
    c.available = jr::reqBool(o, "available");
    c.paintWear = jr::optNumber(o, "paintWear");
    c.paintSeed = jr::optInt(o, "paintSeed");
    (void)jr::optString(o, "inspectLink");
    // An absent sticker list reaches readObjects as a null pointer and gives an empty vector.
    c.stickers = readObjects<StickerInfo>(jr::optArray(o, "stickers"), StickerInfo::fromJson);
    if (const Json* q = jr::optObject(o, "priceQuality")) {
        c.label = jr::optString(*q, "label");
        c.premiumPercent = jr::optNumber(*q, "premiumPercent");
    }
    if (const Json* r = jr::optObject(o, "floatRarity")) c.floatRarity = FloatRarityInfo::fromJson(*r);
    return c;
}

EmergencySellItemResult EmergencySellItemResult::fromJson(const Json& o) {
    EmergencySellItemResult r;
    r.marketHashName = jr::reqString(o, "marketHashName");
    (void)jr::reqString(o, "assetId");
    r.succeeded = jr::reqBool(o, "succeeded");
    (void)jr::optInt(o, "price");
    r.error = jr::optString(o, "error");
    return r;
}

EmergencySellResult EmergencySellResult::fromJson(const Json& o) {
    EmergencySellResult r;
    // reqArray throws before its address is taken, so readObjects never gets a null pointer here
    // and a missing list cannot pass for an empty sale.
    r.results = readObjects<EmergencySellItemResult>(&reqArray(o, "results"), EmergencySellItemResult::fromJson);
    // The totals are the server's own and are not compared with the results list.
    r.succeeded = jr::reqInt(o, "succeeded");
    r.failed = jr::reqInt(o, "failed");
    r.underBreakEven = jr::optInt(o, "underBreakEven").value_or(0);
    return r;
}

namespace {

// Seconds since the epoch as a UTC time; none when the milliseconds do not fit.
std::optional<QDateTime> checkoutSeconds(wide::Int millis) {
    const auto ms = wide::narrow(millis);
    if (!ms) return std::nullopt;
    const QDateTime t = QDateTime::fromMSecsSinceEpoch(*ms, QTimeZone::utc());
    if (!t.isValid()) return std::nullopt;
    return t;
}

}  // namespace

// The JSON kind decides the unit: 5 is five minor units, while 5.0 is five major units. Each kind
// is tested in turn, and the order matters.
std::optional<qint64> checkoutMinor(const Json& v, const QString& currency) {
    if (v.is_null()) return std::nullopt;
    // Must come before the signed test, which also accepts unsigned numbers; a value above the
    // qint64 maximum would otherwise be converted without a range check.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > std::uint64_t(std::numeric_limits<qint64>::max())) return std::nullopt;
        return qint64(u);
    }
    if (v.is_number_integer()) return v.get<qint64>();
    if (v.is_number()) {
        const double d = v.get<double>();
        // The shortest text that reads back as the same double goes to the parser, so 12.5 arrives
        // as "12.5" without binary rounding digits.
        if (const auto minor = parseServerAmountToMinorUnits(QString::number(d, 'g', QLocale::FloatingPointShortest), currency))
            return minor;
        // Zero is still an amount when the parser gives none for it; another number it rejects is
        // none.
        return d == 0 ? std::optional<qint64>(0) : std::nullopt;
    }
    // The text of a flag, a list or an object is never an amount.
    if (!v.is_string()) return std::nullopt;
    QString t = toQString(v).trimmed();
    if (t.isEmpty()) return std::nullopt;
    bool ok = false;
    // Without a separator the text is minor units: "1250" gives 1250. Text that is not a whole
    // number, or does not fit, gives none.
    if (!t.contains(QLatin1Char('.')) && !t.contains(QLatin1Char(','))) {
        const qint64 minor = t.toLongLong(&ok);
        return ok ? std::optional<qint64>(minor) : std::nullopt;
    }
    // A comma counts as a decimal point, never as a thousands mark: "12,50" becomes "12.50", but
    // "1,234.50" becomes "1.234.50", which is no number and gives none.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return std::nullopt;
    // Zero is answered here, so "0.00" gives 0 whatever the parser makes of a zero amount.
    if (d == 0) return 0;
    return parseServerAmountToMinorUnits(t, currency);
}

std::optional<QDateTime> checkoutDate(const Json& v) {
    if (v.is_null()) return std::nullopt;
    if (v.is_number_unsigned()) {
        const auto seconds = v.get<std::uint64_t>();
        // Zero seconds means no time, not the start of 1970; the other number forms below treat
        // zero and negative values the same way.
        return seconds == 0 ? std::nullopt : checkoutSeconds(wide::Int(seconds) * 1000);
    }
    if (v.is_number_integer()) {
        const qint64 seconds = v.get<qint64>();
        return seconds <= 0 ? std::nullopt : checkoutSeconds(wide::Int(seconds) * 1000);
    }
    if (v.is_number()) {
        const double seconds = v.get<double>();
        // Written as a negated comparison so that a NaN is turned away as well.
        if (!(seconds > 0)) return std::nullopt;
        // Multiplied before rounding, which keeps the fraction: 1700000000.5 seconds becomes
        // 1700000000500 milliseconds.
        const auto ms = wide::roundedWhole(seconds * 1000);
        if (!ms) return std::nullopt;
        return checkoutSeconds(*ms);
    }
    if (!v.is_string()) return std::nullopt;
    QString t = toQString(v).trimmed();
    if (t.isEmpty()) return std::nullopt;
    bool whole = false;
    // Tried before the ISO form, so a text of digits alone is seconds: "20240115" is a moment in
    // 1970, not a day in 2024.
    const qint64 seconds = t.toLongLong(&whole);
    if (whole) return seconds < 1 ? std::nullopt : checkoutSeconds(wide::Int(seconds) * 1000);
    const qsizetype blank = t.indexOf(QLatin1Char(' '));
    // Only the first blank is replaced: "2024-01-15 10:30:00" becomes "2024-01-15T10:30:00".
    if (blank >= 0) t[blank] = QLatin1Char('T');
    return parseIsoTime(t);
}

CheckoutHistoryEntry CheckoutHistoryEntry::fromJson(const Json& o, const QString& accountCurrency) {
    CheckoutHistoryEntry e;
    // `id` and `summ` are taken as they come and not kept: nothing to check.
    const auto currency = jr::lenString(o, "currency");
    // Settled before the amount, because checkoutMinor needs the currency to convert major units.
    // A currency of blanks alone counts as missing and gives way to the account's.
    e._currency = currency && !currency->trimmed().isEmpty() ? currency->trimmed() : accountCurrency;
    e._paid = checkoutMinor(jr::raw(o, "paid"), e._currency);
    e._method = jr::optString(o, "method").value_or(QString());
    e._wm = jr::optString(o, "wm").value_or(QString());
    e._status = jr::anyText(o, "status").value_or(QString());
    e._comment = jr::optString(o, "comment");
    // An empty comment becomes none, so callers need only one test; a comment of blanks alone is
    // kept.
    if (e._comment && e._comment->isEmpty()) e._comment.reset();
    e._created = checkoutDate(jr::raw(o, "created"));
    (void)jr::optBool(o, "can_cancel", false);
    return e;
}

std::vector<CheckoutHistoryEntry> CheckoutHistoryEntry::listFromAnswer(const Json& answer,
                                                                       const QString& accountCurrency) {
    std::vector<CheckoutHistoryEntry> out;
    const Json& list = jr::reqObjectList(answer, "history");
    out.reserve(list.size());
    // An entry that throws ends the whole read, so the caller gets either the full history or an
    // error.
    for (const Json& e : list) out.push_back(fromJson(e, accountCurrency));
    return out;
}

// An empty status, which is also what a missing one becomes in fromJson, gets the text for an
// unknown status; another value is filled in as the market sent it, untranslated.
QString CheckoutHistoryEntry::statusText() const {
    return _status.isEmpty() ? record_texts::filled(record_texts::checkoutStatusUnknown)
                             : record_texts::filled(record_texts::checkoutStatus, _status);
}

}  // namespace quandrel
