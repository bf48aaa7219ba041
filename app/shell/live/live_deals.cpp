// The deal search: a deal query turned into one request for the buy recommendations,
// completed from the skin data, filtered locally by what the server cannot filter, sorted and
// counted; and the Tradeit reading state the buying plans read.
#include <algorithm>

#include "platform/tied_to.h"
#include "services/api_client.h"
#include "services/skin_data.h"
#include "shell/live/live_market.h"
#include "shell/words/find_case.h"
#include "shell/words/quality_filter.h"

namespace quandrel {
namespace {

// One request goes out per search, and its reply is narrowed, ordered and counted in memory.
// findDeals forwards to findDealsPage, which first completes the query through withContainer and
// takes the percent floor from barFor. The same reply also refreshes store fields: inventoryRoom,
// receiveOn, tradeitBatches and, for a verifying search, tradeitReading. tradeitStillReading
// answers from that last field, so what it returns depends on whether a verifying reply has
// arrived.
constexpr qint64 kNoCost = 999'999'999'999;

// A row without a percent counts as 0, so any positive floor drops it.
double dealPercent(const BuyRecommendation& r) { return r.lisSkinsNetProfitPercent.value_or(0); }
qint64 costOf(const BuyRecommendation& r) { return r.unitCostMinor.value_or(kNoCost); }

}  // namespace

// An explicit percent wins, even for "best". Without one, "best" has no floor, a narrowed query
// gets 5 and an open one 15.
std::optional<double> LiveMarket::barFor(const DealQuery& query) {
    if (query.minPercent) return query.minPercent;
    if (query.sort == QLatin1String("best")) return std::nullopt;
    return query.narrowed() ? 5.0 : 15.0;
}

// Failing to load the origins, or finding no match, returns the query unchanged, so the search
// still runs without a container.
QCoro::Task<DealQuery> LiveMarket::withContainer(DealQuery query) {
    if (query.container || !query.quality.collection) co_return query;
    const QString word = *query.quality.collection;
    SkinOriginMap origins;
    try {
        origins = co_await SkinData::shared().skinOrigins();
    } catch (...) {
        co_return query;
    }
    // The word is tried with its kind in front first, so a match of the right kind beats one on
    // the bare word.
    const QString kindWord = query.quality.collectionIsCase ? QStringLiteral("кейс ") : QStringLiteral("коллекция ");
    std::optional<QString> found = findCase(kindWord + word, origins);
    if (!found) found = findCase(word, origins);
    if (!found) co_return query;
    co_return query.withContainer(*found);
}

QCoro::Task<DealsPage> LiveMarket::findDeals(DealQuery query, bool verify) {
    co_return co_await findDealsPage(std::move(query), verify);
}

QCoro::Task<DealsPage> LiveMarket::findDealsPage(DealQuery query, bool verify, qint64 limit) {
    const DealQuery q = co_await tiedTo(_owner(), withContainer(std::move(query)));
    const std::optional<double> bar = barFor(q);

    ApiClient::BuyFilters filters;
    if (q.sort == QLatin1String("best")) {
        filters.sort = QStringLiteral("best");
        filters.kinds = {QStringLiteral("arbitrage"), QStringLiteral("cycle"), QStringLiteral("sweep")};
    } else {
        filters.sort = QStringLiteral("percent");
    }
    filters.minProfitPercent = bar;
    filters.minUnitCost = q.minPrice;
    filters.maxUnitCost = q.maxPrice;
    if (!q.words.isEmpty()) filters.search = q.words.join(QLatin1Char(' '));
    filters.collection = q.container;
    filters.venues = q.venues;
    filters.excludeSpiked = true;
    filters.verify = verify;

    // The local shared pointer keeps this client alive while the coroutine waits for the reply.
    auto api = _api();
    const BuyRecommendationsResult answer = co_await tiedTo(_owner(), api->getBuyRecommendations(limit, std::move(filters)));

    inventoryRoom = answer.inventoryRoom;
    receiveOn = answer.receiveOn;
    // The previous batch rule stays when the reply has none or from() cannot make one.
    if (answer.tradeitBatches) {
        if (const auto rule = TradeitBatches::from(*answer.tradeitBatches)) tradeitBatches = *rule;
    }
    if (verify && answer.tradeitEtaByName) {
        tradeitReadingBegun = true;
        // Names in this reply are cleared before its pending ones go in, so a finished reading
        // drops out. With A and B pending, a reply listing A and C with a time for C alone leaves
        // B and C.
        for (const BuyRecommendation& r : answer.recommendations) tradeitReading.remove(r.marketHashName);
        for (auto it = answer.tradeitEtaByName->cbegin(); it != answer.tradeitEtaByName->cend(); ++it) {
            tradeitReading.insert(it.key(), it.value());
        }
    }

    // What the server cannot filter makes the page a local one: its count is what was kept.
    const bool local = q.quality.filters() || q.kind.has_value() || q.maxPercent.has_value() || !q.kindsOut.isEmpty();
    QualityData data;
    // Waiting for the quality data is worth it only when a quality filter needs it; otherwise what
    // is at hand now is used.
    if (q.quality.filters()) data = co_await tiedTo(_owner(), SkinData::shared().qualityData());
    else data = SkinData::shared().qualityNow();

    QList<BuyRecommendation> kept;
    for (const BuyRecommendation& r : answer.recommendations) {
        if (!q.keeps(r.marketHashName)) continue;
        if (!qualityKeeps(q.quality, r.marketHashName, data, r)) continue;
        // Both bounds are inclusive: with a floor of 15, a row at exactly 15 stays.
        if (bar && dealPercent(r) < *bar) continue;
        if (q.maxPercent && dealPercent(r) > *q.maxPercent) continue;
        kept << r;
    }
    // Stable sorts keep the server's order among equal rows, and "best" keeps that order entirely.
    const QString& sort = q.sort;
    if (sort == QLatin1String("cheap")) {
        std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return costOf(a) < costOf(b); });
    } else if (sort == QLatin1String("dear")) {
        std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return costOf(a) > costOf(b); });
    } else if (sort == QLatin1String("popular")) {
        std::stable_sort(kept.begin(), kept.end(),
                         [](const auto& a, const auto& b) { return a.salesPerWeek > b.salesPerWeek; });
    } else if (sort != QLatin1String("best")) {
        std::stable_sort(kept.begin(), kept.end(),
                         [](const auto& a, const auto& b) { return dealPercent(a) > dealPercent(b); });
    }
    DealsPage page;
    // A full reply may hide further matches. With a limit of 50, 50 rows received and 12 kept, the
    // count is 12 and more is true.
    page.more = local && answer.recommendations.size() >= limit;
    page.count = local || !answer.matched ? kept.size() : *answer.matched;
    // The rows move out last, because the count above still reads kept.
    page.rows = std::move(kept);
    co_return page;
}

// Until a verifying reply has brought times, every name counts as still being read.
QStringList LiveMarket::tradeitStillReading(const QStringList& skinNames) const {
    if (!tradeitReadingBegun) return skinNames;
    QStringList out;
    for (const QString& n : skinNames) {
        if (tradeitReading.contains(n)) out << n;
    }
    return out;
}

}  // namespace quandrel
