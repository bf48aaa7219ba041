/*
 * Reads the server's whole answer about what to buy, and builds the few texts that sum it up.
 * BuyRecommendationsResult::fromJson is the entry: it reads the recommendations first, then
 * counts, price times, venue totals, swaps, receivers and the pump record, passing each part to
 * the small readers above it. Required keys throw and so lose the whole answer, while several side
 * lists just skip entries they cannot use. The text methods work later from the stored fields
 * alone, with the current time passed in by the caller.
 */
#include "models/buy_recommendations.h"

#include <QSet>

#include "l10n/record_texts.h"
#include "models/buy_row_display.h"
#include "utils/server_hosts.h"

namespace quandrel {
namespace {

namespace buyTexts = record_texts;

// A sum of two counts, written exactly whatever their size.
QString pumpSumText(qint64 a, qint64 b) {
    // Two 64-bit counts can add up to more than 64 bits hold, and signed overflow is undefined, so
    // the widening must come before the addition. Sums that fit take the short way through
    // QString::number.
    __int128 sum = __int128(a) + b;
    if (sum >= std::numeric_limits<qint64>::min() && sum <= std::numeric_limits<qint64>::max())
        return QString::number(qint64(sum));
    const bool negative = sum < 0;
    // Adding 1 before negating and again after it keeps the negation itself from overflowing, even
    // for the lowest 128-bit value. For a sum of -9223372036854775809 the steps are
    // -9223372036854775808, then 9223372036854775808, then 9223372036854775809.
    unsigned __int128 m = negative ? (unsigned __int128)(-(sum + 1)) + 1 : (unsigned __int128)sum;
    QString digits;
    // Digits come out lowest first, hence the prepend. Zero has already returned above, so the
    // loop runs at least once and the text is not empty.
    while (m > 0) {
        digits.prepend(QChar(u'0' + int(m % 10)));
        m /= 10;
    }
    return negative ? QStringLiteral("-") + digits : digits;
}

// Without a chance the level gets the few-data wording and the placebo is ignored; the placebo is
// only ever added behind a chance.
QString pumpLevel(const char* word, std::optional<qint64> chance, std::optional<qint64> placebo) {
    const QString w = QString::fromUtf8(word);
    if (!chance) return buyTexts::filled(buyTexts::levelFewData, w);
    QString out = buyTexts::filled(buyTexts::levelChance, w, QString::number(*chance));
    if (placebo) out += buyTexts::filled(buyTexts::levelPlacebo, QString::number(*placebo));
    return out;
}

std::optional<QDateTime> localTimeIn(const Json& object, std::string_view key) {
    auto t = jr::lenTime(object, key);
    if (t) return t->toLocalTime();
    return t;
}

}  // namespace

// Every key but "depthRead" is required, so a total without a venue throws; the grand total below
// is given one for that reason. The values are filled by position, and the counts and sums would
// swap without a compile error.
VenueTotal VenueTotal::fromJson(const Json& o) {
    return VenueTotal{jr::reqString(o, "venue"), jr::reqCut(o, "skins"), jr::reqCut(o, "copies"),
                      jr::reqCut(o, "outlayMinor"), jr::reqCut(o, "profitMinor"),
                      jr::optCut(o, "depthRead").value_or(0)};
}

// No key is required here: a missing name becomes an empty text and missing numbers become 0, so
// an entry is kept even when it says little.
SwapTake SwapTake::fromJson(const Json& o) {
    return SwapTake{jr::optString(o, "marketHashName").value_or(QString()), jr::optNumber(o, "tradeUsd").value_or(0),
                    jr::optCut(o, "marketMinor").value_or(0), jr::optNumber(o, "salesPerWeek").value_or(0)};
}

SwapOwned SwapOwned::fromJson(const Json& o) {
    SwapOwned s;
    s.marketHashName = jr::optString(o, "marketHashName").value_or(QString());
    s.copies = jr::optCut(o, "copies").value_or(0);
    s.listedCopies = jr::optCut(o, "listedCopies").value_or(0);
    s.lockedCopies = jr::optCut(o, "lockedCopies").value_or(0);
    // The cost, and percentOverCost further down, stay optional while their neighbours fall back
    // to 0: a copy with no known cost must not look like one that was free.
    s.costMinor = jr::optCut(o, "costMinor");
    s.marketMinor = jr::optCut(o, "marketMinor").value_or(0);
    s.directMinor = jr::optCut(o, "directMinor").value_or(0);
    s.viaTradeMinor = jr::optCut(o, "viaTradeMinor").value_or(0);
    s.gainPercent = jr::optNumber(o, "gainPercent").value_or(0);
    s.percentOverCost = jr::optNumber(o, "percentOverCost");
    s.tradeUsd = jr::optNumber(o, "tradeUsd").value_or(0);
    s.takeName = jr::optString(o, "takeName").value_or(QString());
    s.takeTradeUsd = jr::optNumber(o, "takeTradeUsd").value_or(0);
    s.takeMarketMinor = jr::optCut(o, "takeMarketMinor").value_or(0);
    s.takeSalesPerWeek = jr::optNumber(o, "takeSalesPerWeek").value_or(0);
    return s;
}

std::optional<ReceiverPick> ReceiverPick::from(const Json& v) {
    if (!v.is_object()) return std::nullopt;
    ReceiverPick p;
    p.accountId = jr::optString(v, "accountId").value_or(QString());
    if (auto s = jr::optString(v, "label")) p.label = *s;
    p.maFile = jr::trueOnly(v, "maFile");
    p.free = jr::optRounded(v, "free").value_or(0);
    // Assigned only when jr::field finds the key. Otherwise the member keeps its initial value and
    // not the false that optBool would supply.
    if (jr::field(v, "venueKey")) p.venueKey = jr::optBool(v, "venueKey", false);
    return p;
}

std::optional<ReceiveOn> ReceiveOn::from(const Json& v) {
    if (!v.is_object()) return std::nullopt;
    ReceiveOn r;
    // Each venue key is kept even when its value is no object: the entry then holds an empty pick,
    // so a lookup can tell a venue without a receiver from one that was not named.
    if (const Json* by = jr::lenObject(v, "byVenue"))
        for (auto it = by->begin(); it != by->end(); ++it)
            r.byVenue.insert(QString::fromStdString(it.key()), ReceiverPick::from(it.value()));
    r.any = ReceiverPick::from(jr::raw(v, "any"));
    r.eligible = jr::optRounded(v, "eligible").value_or(0);
    return r;
}

QMap<QString, VenueCheckStat> VenueCheckStat::mapFrom(const Json& v) {
    QMap<QString, VenueCheckStat> out;
    if (!v.is_object()) return out;
    for (auto it = v.begin(); it != v.end(); ++it) {
        const Json& s = it.value();
        // One malformed venue is left out and the others are kept; a value that is no object at
        // all gives an empty map.
        if (!s.is_object()) continue;
        out.insert(QString::fromStdString(it.key()),
                   VenueCheckStat{jr::optCut(s, "checks"), jr::optCut(s, "shown"), jr::optCut(s, "still"),
                                  jr::optNumber(s, "phantomPercent")});
    }
    return out;
}

QList<DepartedDeal> DepartedDeal::listFrom(const Json& v) {
    QList<DepartedDeal> out;
    if (!v.is_array()) return out;
    for (const Json& e : v) {
        if (!e.is_object()) continue;
        const auto name = jr::lenString(e, "marketHashName");
        const auto text = jr::lenString(e, "text");
        // A deal needs a name, a text and a time; lacking one of them, it is dropped before the
        // remaining keys are read.
        if (!name || !text) continue;
        const auto at = jr::lenientTime(e, "pressedAt");  // a text when given, else the answer fails
        if (!at) continue;
        DepartedDeal d;
        d.marketHashName = *name;
        d.text = *text;
        d.pressedAt = at->toLocalTime();
        if (auto c = jr::optString(e, "currency")) d.currency = *c;
        // The old cost and percent fall back to 0, while the present ones stay none, which keeps
        // "no figure now" apart from a real zero.
        d.costMinorThen = jr::optCut(e, "costMinorThen").value_or(0);
        d.percentThen = jr::optNumber(e, "percentThen").value_or(0);
        d.costMinorNow = jr::optCut(e, "costMinorNow");
        d.percentNow = jr::optNumber(e, "percentNow");
        d.reason = jr::optString(e, "reason");
        d.venue = jr::optString(e, "venue");
        d.url = jr::optString(e, "url");
        out.append(std::move(d));
    }
    return out;
}

PumpRecord PumpRecord::fromJson(const Json& o) {
    PumpRecord p;
    p.cleared = jr::optCut(o, "cleared").value_or(0);
    p.held = jr::optCut(o, "held").value_or(0);
    p.pending = jr::optCut(o, "pending").value_or(0);
    // Chance and placebo are read apart, so a level can have either one without the other;
    // pumpLevel handles each mix.
    if (const Json* chance = jr::lenObject(o, "chance")) {
        p.chanceHigh = jr::optCut(*chance, "high");
        p.chanceMedium = jr::optCut(*chance, "medium");
    }
    if (const Json* placebo = jr::lenObject(o, "placebo")) {
        p.placeboHigh = jr::optCut(*placebo, "high");
        p.placeboMedium = jr::optCut(*placebo, "medium");
    }
    return p;
}

// Only cleared and held cases count as judged. With 7 cleared, 3 held, 2 pending and no chances,
// the learning text gets "10" and "2". One known chance is enough for the learnt text, where the
// other level then shows the few-data wording.
QString PumpRecord::learntText() const {
    const QString judged = pumpSumText(cleared, held);
    if (!chanceHigh && !chanceMedium) return buyTexts::filled(buyTexts::learning, judged, QString::number(pending));
    return buyTexts::filled(buyTexts::learnt, pumpLevel(buyTexts::levelHigh, chanceHigh, placeboHigh),
                     pumpLevel(buyTexts::levelMedium, chanceMedium, placeboMedium), judged);
}

// The first recommendation speaks for the whole list; an empty list, or a first row without a
// currency, gives "RUB".
QString BuyRecommendationsResult::displayCurrency() const {
    if (recommendations.isEmpty() || !recommendations.first().currency) return QStringLiteral("RUB");
    return *recommendations.first().currency;
}

// Names the age of the market prices, then that of each listed venue that some recommendation buys
// from. The set removes repeats, and the fixed list sets the order, so the text does not shift
// when the rows are sorted differently.
QString BuyRecommendationsResult::freshnessText(const QDateTime& now) const {
    QSet<QString> buying;
    for (const BuyRecommendation& r : recommendations) buying.insert(r.buyVenue);
    if (buying.isEmpty()) buying.insert(QStringLiteral("lis-skins"));
    QStringList parts;
    for (const char* id : {"lis-skins", "tradeit", "waxpeer", "avan", "aim-market"}) {
        const QString venue = QString::fromLatin1(id);
        if (!buying.contains(venue)) continue;
        std::optional<QDateTime> at;
        // The venue's own time wins; only lis-skins has a second source in lisSkinsPricesAt. A
        // venue with no time is still named, with the empty time passed on to pricesAgoText.
        if (const auto it = venuePricesAt.constFind(venue); it != venuePricesAt.constEnd()) at = *it;
        else if (venue == QLatin1String("lis-skins")) at = lisSkinsPricesAt;
        const QString name = venue == QLatin1String("aim-market") ? kAimMarketName : venue;
        parts << name + QLatin1Char(' ') + pricesAgoText(at, now);
    }
    const QString separator = buyTexts::filled(buyTexts::freshnessSeparator);
    return buyTexts::filled(buyTexts::freshnessHead) + pricesAgoText(marketPricesAt, now) + separator +
           parts.join(separator) + buyTexts::filled(buyTexts::freshnessTail);
}

BuyRecommendationsResult BuyRecommendationsResult::fromJson(const Json& o) {
    BuyRecommendationsResult r;
    const Json& list = jr::reqArray(o, "recommendations");
    r.recommendations.reserve(qsizetype(list.size()));
    // One recommendation that cannot be read fails the whole answer, since nothing here catches
    // its error.
    for (const Json& e : list)
        r.recommendations.append(BuyRecommendation::fromJson(jr::elementObject(e, "recommendations")));
    r.candidatesSwept = jr::reqInt(o, "candidatesSwept");
    r.totalCraftDatasetSize = jr::reqInt(o, "totalCraftDatasetSize");
    r.matched = jr::optCut(o, "matched");
    r.totalCandidates = jr::optCut(o, "totalCandidates");
    r.hiddenSpiked = jr::optCut(o, "hiddenSpiked").value_or(0);

    if (const Json* prices = jr::optObject(o, "pricesUpdatedAt")) {
        r.marketPricesAt = localTimeIn(*prices, "market");
        r.lisSkinsPricesAt = localTimeIn(*prices, "lisSkins");
        // Pairs the server's key with the venue id used elsewhere. The ids must match those in
        // freshnessText letter for letter, or a time stored here is not found there.
        static const std::pair<const char*, const char*> kVenueKeys[] = {
            {"lisSkins", "lis-skins"}, {"tradeit", "tradeit"}, {"waxpeer", "waxpeer"}, {"avan", "avan"},
            {"aimMarket", "aim-market"}};
        for (const auto& [key, venue] : kVenueKeys)
            if (auto at = localTimeIn(*prices, key)) r.venuePricesAt.insert(QString::fromLatin1(venue), *at);
    }

    r.venueTotals = jr::objectList<VenueTotal>(o, "venueTotals");
    if (const Json* grand = jr::lenObject(o, "venueGrandTotal")) {
        // The server may leave out the venue and the depth: they default under its keys.
        Json laid = Json::object();
        laid["venue"] = "all";
        laid["depthRead"] = 0;
        // Runs after the two defaults so that sent values replace them: an answer with its own
        // "depthRead" keeps it, and one without a venue becomes "all".
        for (auto it = grand->begin(); it != grand->end(); ++it) laid[it.key()] = it.value();
        r.venueGrandTotal = VenueTotal::fromJson(laid);
    }
    r.swapTakes = jr::objectList<SwapTake>(o, "swapTakes");
    r.swapOwned = jr::objectList<SwapOwned>(o, "swapOwned");
    r.inventoryRoom = InventoryRoom::listFrom(jr::raw(o, "inventoryRoom"));
    r.receiveOn = ReceiveOn::from(jr::raw(o, "receiveOn"));
    r.venueChecks = VenueCheckStat::mapFrom(jr::raw(o, "venueChecks"));
    r.departed = DepartedDeal::listFrom(jr::raw(o, "departed"));

    if (const Json* reading = jr::lenObject(o, "tradeitReading"))
        if (const Json* names = jr::lenArray(*reading, "names")) {
            // Built aside and stored only if there is a "names" list. A name that comes twice
            // keeps the later time, as insert replaces, and a missing "etaSeconds" counts as 0.
            QMap<QString, qint64> eta;
            for (const Json& e : *names) {
                if (!e.is_object()) continue;
                const auto name = jr::lenString(e, "name");
                if (name) eta.insert(*name, jr::optCut(e, "etaSeconds").value_or(0));
            }
            r.tradeitEtaByName = std::move(eta);
        }
    if (const Json* batches = jr::lenObject(o, "tradeitBatches")) {
        // This part is kept as raw JSON, so no typed reader limits its shape; the depth is checked
        // before the copy, and more than 64 levels fail the answer.
        if (!jr::nestsAtMost(*batches, 64)) throw JsonReadError("tradeitBatches: nested too deeply");
        r.tradeitBatches = *batches;
    }
    r.pumpRecord = jr::objectIf<PumpRecord>(o, "pumpRecord");
    return r;
}

}  // namespace quandrel
