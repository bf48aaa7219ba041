/*
 * Reads a venue offer and the records hanging off it from the server's JSON, and answers a few
 * questions about them, such as how many copies a price limit buys. VenueOffer::fromJson is the
 * centre: it reads the flat keys itself and hands nested values to the other readers. Those that
 * return an optional turn an unusable value into nothing, so the offer lives on without that part.
 * VenueScorecard uses the same record reader for a list of venues.
 */
#include "models/venue_offer.h"

#include <QTimeZone>
#include <limits>

#include "l10n/record_texts.h"
#include "utils/server_hosts.h"

namespace quandrel {

std::optional<PriceLadder> ladderFromJson(const Json& value) {
    if (!value.is_array() || value.empty()) return std::nullopt;
    PriceLadder steps;
    steps.reserve(qsizetype(value.size()));
    for (const Json& e : value) {
        // Elements after the first two are ignored, so [100, 2, 7] is read as two copies at 100.
        if (!e.is_array() || e.size() < 2 || !e[0].is_number() || !e[1].is_number()) return std::nullopt;
        const auto price = jr::lenCutOf(e[0]);
        const auto copies = jr::lenCutOf(e[1]);
        if (!price || !copies || *price < 1 || *copies < 1) return std::nullopt;
        // Equal prices are refused too: [[100, 2], [100, 1]] gives no ladder. The strict rise
        // makes the last step the dearest, which copiesUpTo() relies on.
        if (!steps.isEmpty() && *price <= steps.last().priceMinor) return std::nullopt;
        steps.append({*price, *copies});
    }
    return steps;
}

// Only the dollar price is required. The other amounts stay optional, so a missing cost can be
// told from a cost of 0.
VenueHoldOffer VenueHoldOffer::fromJson(const Json& o) {
    VenueHoldOffer h;
    h.priceUsd = jr::reqNumber(o, "priceUsd");
    h.days = jr::optCut(o, "days");
    h.daysMax = jr::optCut(o, "daysMax");
    h.copies = jr::optCut(o, "copies");
    h.uncertain = jr::optBool(o, "uncertain", false);
    h.costMinor = jr::optCut(o, "costMinor");
    h.outlayMinor = jr::optCut(o, "outlayMinor");
    h.netProfitMinor = jr::optCut(o, "netProfitMinor");
    h.percent = jr::optNumber(o, "percent");
    return h;
}

OfferCheck OfferCheck::fromJson(const Json& o) {
    OfferCheck c;
    const auto at = jr::optString(o, "at");
    const auto parsed = at ? parseIsoTime(*at) : std::nullopt;
    c.at = parsed ? *parsed : QDateTime::fromMSecsSinceEpoch(0, QTimeZone::utc());
    // The counts fall back to 0, while the prices and "now" stay empty, because gone() tests for a
    // missing current price. With before 3, still 0 and no priceNowMinor the offer is gone;
    // without "before" it is not.
    c.before = jr::optCut(o, "before").value_or(0);
    c.still = jr::optCut(o, "still").value_or(0);
    c.now = jr::optCut(o, "now");
    c.priceBeforeMinor = jr::optCut(o, "priceBeforeMinor");
    c.priceNowMinor = jr::optCut(o, "priceNowMinor");
    c.reserved = jr::optCut(o, "reserved").value_or(0);
    return c;
}

PoolTotal PoolTotal::fromJson(const Json& o) {
    // The values are matched to the members by position. Four of them share one type, so
    // reordering the struct's members without this list would swap amounts with no compile error.
    return PoolTotal{jr::reqCut(o, "copies"), jr::reqCut(o, "outlayMinor"), jr::reqCut(o, "profitMinor"),
                     jr::reqCut(o, "venues"), jr::optBool(o, "capped", false)};
}

std::optional<VenueDelivery> VenueDelivery::fromJson(const Json& v) {
    if (!v.is_object()) return std::nullopt;
    const auto median = jr::lenNumber(v, "medianMinutes");
    if (!median) return std::nullopt;
    // Positional as well: the order is that of the struct's members. Only the median decides
    // whether there is a result; the rest falls back to 0.
    return VenueDelivery{*median, jr::lenRounded(v, "pairs").value_or(0), jr::lenNumber(v, "p90Hours").value_or(0),
                         jr::lenNumber(v, "lateShare").value_or(0)};
}

std::optional<VenueRecord> VenueRecord::fromJson(const Json& v) {
    if (!v.is_object()) return std::nullopt;
    const auto per = jr::lenNumber(v, "perThousand");
    const auto copies = jr::lenRounded(v, "copies");
    if (!per || !copies) return std::nullopt;
    VenueRecord r;
    r.perThousand = *per;
    r.copies = *copies;
    r.venue = jr::optString(v, "venue").value_or(QString());
    r.soldCopies = jr::lenRounded(v, "soldCopies");
    r.judgedCopies = jr::lenRounded(v, "judgedCopies");
    r.unsoldAfter14Share = jr::lenNumber(v, "unsoldAfter14Share");
    r.costOverQuote = jr::lenNumber(v, "costOverQuote");
    if (const Json* weeks = jr::optArray(v, "costOverQuoteWeeks"))
        for (const Json& w : *weeks) {
            if (!w.is_object()) continue;
            const auto week = jr::lenString(w, "week");
            const auto ratio = jr::lenNumber(w, "costOverQuote");
            // A week without its name or ratio is skipped alone; the record and the other weeks
            // stay.
            if (!week || !ratio) continue;
            r.costOverQuoteWeeks.append({*ratio, jr::optCut(w, "pairs").value_or(0), *week});
        }
    const Json* shown = jr::field(v, "shown");
    // Only an explicit false hides the record: a missing key, null or a string leaves it shown.
    r.shown = !(shown && shown->is_boolean() && !shown->get<bool>());
    return r;
}

std::optional<TradeitRead> TradeitRead::from(const Json& v) {
    if (!v.is_object()) return std::nullopt;
    const auto read = jr::optCut(v, "read");
    const auto total = jr::optCut(v, "total");
    TradeitRead t;
    t.etaSeconds = jr::optCut(v, "etaSeconds");
    t.perBatch = jr::optCut(v, "perBatch");
    t.priceAgeMin = jr::optCut(v, "priceAgeMin").value_or(0);
    t.priceRiskPercent = jr::optNumber(v, "priceRiskPercent").value_or(0);
    // The other keys are read above this test, so their readers run even when the result is
    // nothing. A total of 0 or less counts as no progress to report.
    if (!read || !total || *total <= 0) return std::nullopt;
    t.read = *read;
    t.total = *total;
    return t;
}

std::optional<QString> TradeitRead::text() const {
    namespace T = record_texts;
    if (total <= 1) return std::nullopt;
    // Compared with >=, so a read count beyond the total also gives the finished line, without a
    // remaining time.
    if (read >= total) return T::filled(T::tradeitAllRead, QString::number(total));
    QString out = T::filled(T::tradeitRead, QString::number(read), QString::number(total));
    if (!etaSeconds) return out + T::filled(T::tradeitRestPending);
    const qint64 eta = *etaSeconds;
    if (eta >= 60) {
        // 60 seconds give 1 minute, 61 give 2; 59 never get here and are shown as seconds.
        const qint64 minutes = eta / 60 + (eta % 60 != 0 ? 1 : 0);  // rounded up, without overflow
        return out + T::filled(T::tradeitRestMinutes, QString::number(minutes));
    }
    return out + T::filled(T::tradeitRestSeconds, QString::number(eta));
}

// The venue, the cost, the net profit and the percentage are required; everything else may be
// missing.
VenueOffer VenueOffer::fromJson(const Json& o) {
    VenueOffer v;
    v.venue = jr::reqString(o, "venue");
    v.costMinor = jr::reqCut(o, "costMinor");
    v.priceUsd = jr::optNumber(o, "priceUsd");
    v.siteShowsRoubles = jr::optBool(o, "siteShowsRoubles", false);
    v.rateSource = jr::optString(o, "rateSource");
    v.rateDepositAt = jr::lenTime(o, "rateDepositAt");
    v.rateLabel = jr::optString(o, "rateLabel");
    v.outlayMinor = jr::optCut(o, "outlayMinor");
    v.feePercent = jr::optNumber(o, "feePercent");
    v.buyMultiplier = jr::optNumber(o, "buyMultiplier");
    v.netProfitMinor = jr::reqCut(o, "netProfitMinor");
    v.percent = jr::reqNumber(o, "percent");
    v.url = jr::optString(o, "url");
    v.poolCopies = jr::optCut(o, "poolCopies");
    v.poolCapped = jr::optBool(o, "poolCapped", false);
    v.poolOutlayMinor = jr::optCut(o, "poolOutlayMinor");
    v.poolProfitMinor = jr::optCut(o, "poolProfitMinor");
    // jr::raw passes the value on whatever its kind, since ladderFromJson and the record, delivery
    // and Tradeit readers below test the kind themselves. A broken ladder thus costs the ladder,
    // not the offer.
    v.ladder = ladderFromJson(jr::raw(o, "ladder"));
    v.ladderCapped = jr::optBool(o, "ladderCapped", false);
    v.ladderUnpriced = jr::optCut(o, "ladderUnpriced");
    v.hold = jr::objectIf<VenueHoldOffer>(o, "hold");
    v.check = jr::objectIf<OfferCheck>(o, "check");
    v.phantomPercent = jr::optNumber(o, "phantomPercent");
    v.dearerPercent = jr::optNumber(o, "dearerPercent");
    v.rateGapPercent = jr::optNumber(o, "rateGapPercent");
    v.rateCheaper = jr::optBool(o, "rateCheaper", false);
    v.record = VenueRecord::fromJson(jr::raw(o, "record"));
    v.delivery = VenueDelivery::fromJson(jr::raw(o, "delivery"));
    v.tradeitRead = TradeitRead::from(jr::raw(o, "tradeitRead"));
    return v;
}

QString VenueOffer::label() const { return venueDisplayName(venue); }

std::optional<std::pair<qint64, bool>> VenueOffer::copiesUpTo(qint64 limitMinor) const {
    if (!ladder || ladder->isEmpty()) return std::nullopt;
    // Summed in 128 bits, because the steps' counts can together pass 64 bits. The range is tested
    // once after the loop, before the result is narrowed.
    __int128 copies = 0;
    for (const LadderStep& s : *ladder)
        if (s.priceMinor <= limitMinor) copies += s.copies;
    if (copies > std::numeric_limits<qint64>::max()) return std::nullopt;
    // A capped ladder may continue past its last step, so its count is exact only below that
    // step's price. For a capped [[100, 2], [120, 3]], a limit of 110 gives 2, exact; a limit of
    // 120 gives 5, not exact.
    const bool exact = !ladderCapped || limitMinor < ladder->last().priceMinor;
    return std::pair{qint64(copies), exact};
}

std::optional<VenueRecord> VenueScorecard::of(const QString& venue) const {
    for (const VenueRecord& r : venues)
        if (r.venue == venue) return r;
    return std::nullopt;
}

VenueScorecard VenueScorecard::fromJson(const Json& o) {
    VenueScorecard s;
    s.enabled = jr::trueOnly(o, "enabled");
    (void)jr::lenNumber(o, "minCopies");  // read leniently, not kept
    if (const Json* list = jr::optArray(o, "venues"))
        for (const Json& e : *list)
            if (auto r = VenueRecord::fromJson(e)) s.venues.append(std::move(*r));
    return s;
}

}  // namespace quandrel
