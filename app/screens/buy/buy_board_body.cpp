/*
 * Turns the board's fields into what its body shows, without touching widgets or changing the
 * fields. The kept rows are worked out first, and their count then goes to buyBodyKind, which
 * picks the view and asks buyFiltersNarrow which of the two empty cases applies. The width
 * functions share their breakpoints, so a change to one must be matched in the others. The text
 * functions read the same fields and leave out parts that have no data.
 */
#include "screens/buy/buy_board_body.h"

#include <algorithm>

#include "l10n/buy_board_texts.h"
#include "models/buy_row_display.h"
#include "screens/buy/buy_row_facts.h"
#include "shell/words/intent_query.h"

namespace quandrel {

using namespace Qt::StringLiterals;
namespace bbt = buyBoardTexts;
using bbt::s;

namespace {

// A row without a cost sorts as dearer than anything real.
constexpr qint64 kBuyNoCost = 999'999'999'999LL;

}  // namespace

// Copies the rows, so the list stays valid after the answer in f is replaced.
QList<BuyRecommendation> buyKeptRows(const BuyBoardFields& f, const RarityMap* rarities) {
    QList<BuyRecommendation> out;
    for (const BuyRecommendation* r : buyKeptPlaces(f, rarities)) out.append(*r);
    return out;
}

// The pointers lead into f.result and hold just as long as that answer is neither replaced nor
// changed. A row must pass each filter that is set, and the cheap number check comes before the
// lookups by name.
QList<const BuyRecommendation*> buyKeptPlaces(const BuyBoardFields& f, const RarityMap* rarities) {
    QList<const BuyRecommendation*> kept;
    if (!f.result) return kept;
    const BuyNumberFilters bounds{f.maxPrice, f.minPercent, f.minPrice, f.minPerCopy, f.minSales};
    std::optional<DealQuery> ask;
    if (f.askKind || !f.askKindsOut.isEmpty()) {
        DealQuery q;
        q.kind = f.askKind;
        q.kindsOut = f.askKindsOut;
        ask = q;
    }
    for (const BuyRecommendation& rec : f.result->recommendations) {
        if (rec.marketHashName.isEmpty()) continue;
        if (!passesNumberFilters(rec, boundsForRow(rec, bounds))) continue;
        if (ask && !ask->keeps(rec.marketHashName)) continue;
        if (f.askNames && !f.askNames->contains(rec.marketHashName)) continue;
        if (!f.rarities.isEmpty()) {
            const std::optional<SkinRarity> tier = filterTier(rarityOfSkin(rarities, rec.marketHashName), rec.marketHashName);
            if (!rarities || !tier || !f.rarities.contains(*tier)) continue;
        }
        kept.append(&rec);
    }
    // The stable sorts keep the server's order among equal rows, and an unknown order word leaves
    // that order untouched. Rows without a cost come last under "cheap" and first under "dear".
    if (f.askOrder) {
        const auto cost = [](const BuyRecommendation* r) { return r->unitCostMinor.value_or(kBuyNoCost); };
        if (*f.askOrder == u"cheap"_s)
            std::stable_sort(kept.begin(), kept.end(), [&](auto a, auto b) { return cost(a) < cost(b); });
        else if (*f.askOrder == u"dear"_s)
            std::stable_sort(kept.begin(), kept.end(), [&](auto a, auto b) { return cost(a) > cost(b); });
        else if (*f.askOrder == u"popular"_s)
            std::stable_sort(kept.begin(), kept.end(), [](auto a, auto b) { return a->demandPerWeek > b->demandPerWeek; });
    }
    return kept;
}

// Also counts filters that buyKeptPlaces does not test, such as venues and onlyRising. The chosen
// kinds count just while best() holds, and then when they differ from the initial ones.
bool buyFiltersNarrow(const BuyBoardFields& f) {
    const bool plain = !f.askNames && !f.collection && !f.askKind && !f.minPercent && !f.minPrice && !f.maxPrice &&
                       !f.minSales && !f.minPerCopy && !f.onlyRising && !f.excludeTracked && !f.onlyWatched &&
                       (!f.best() || f.kinds == BuyBoardFields::initialKinds()) && f.rarities.isEmpty() &&
                       f.venues.isEmpty();
    return !plain;
}

// The order of the checks decides: an error wins even over a held answer. With onlySwap the list
// shows even when no row is kept.
BuyBodyKind buyBodyKind(const BuyBoardFields& f, qsizetype keptCount) {
    if (f.error) return BuyBodyKind::failure;
    if (!f.result) return BuyBodyKind::loading;
    if (keptCount == 0 && !f.onlySwap()) return buyFiltersNarrow(f) ? BuyBodyKind::nothingMatches : BuyBodyKind::empty;
    return BuyBodyKind::list;
}

BuyLayout buyLayoutFor(int width) {
    if (width < 560) return BuyLayout::compact;
    if (width < 1000) return BuyLayout::cards;
    if (width < 1200) return BuyLayout::table;
    return BuyLayout::tableWithColumn;
}

int buyFilterColumnWidth(int width) {
    if (width < 1200) return 0;
    return width >= 1440 ? 320 : 280;
}

// The filter column is taken off before the limits are tested, so a wider body can have fewer
// columns: 1199 leaves 1199 and shows weekly, while 1200 leaves 920 and shows neither. A body of
// 1620 leaves 1300 and shows both.
BuyTableColumns buyTableColumnsFor(int bodyWidth) {
    const int table = std::clamp(bodyWidth - buyFilterColumnWidth(bodyWidth), 0, 1560);
    return {table >= 1150, table >= 1300};
}

// Scanning means that less than half is swept: 49 of 100 gives 98 < 100, while 50 of 100 no longer
// counts.
BuyEmptyTexts buyEmptyTexts(const BuyRecommendationsResult& answer) {
    if (answer.totalCraftDatasetSize >= 1 && answer.candidatesSwept * 2 < answer.totalCraftDatasetSize)
        return {s(bbt::kScanningRu, bbt::kScanningEn),
                s(bbt::kScanningTextRu, bbt::kScanningTextEn).arg(answer.candidatesSwept).arg(answer.totalCraftDatasetSize)};
    return {s(bbt::kNoneYetRu, bbt::kNoneYetEn), s(bbt::kNoneYetTextRu, bbt::kNoneYetTextEn)};
}

QString buyNothingMatchesText(const BuyRecommendationsResult& answer) {
    const qint64 n = answer.matched.value_or(answer.recommendations.size());
    return s(bbt::kNothingTextRu, bbt::kNothingTextEn).arg(n);
}

QString buyStatusText(const BuyBoardFields& f, const QDateTime& now) {
    QStringList parts;
    if (f.refreshError) parts << s(bbt::kNotRefreshed) + *f.refreshError;
    if (f.result) {
        if (f.result->matched && f.result->totalCandidates)
            parts << QString::number(*f.result->matched) + s(bbt::kOf) + QString::number(*f.result->totalCandidates);
        parts << s(bbt::kPrices) + pricesAgoText(f.result->marketPricesAt, now);
    }
    if (const std::optional<qint64> share = buyScoreShare(f.forecast))
        parts << s(bbt::kForecast) + QString::number(*share) + u"%"_s;
    return parts.join(u" · "_s);
}

QString buyStatusTip(const BuyBoardFields& f, const QDateTime& now) {
    QStringList lines;
    if (f.result) {
        lines << f.result->freshnessText(now);
        if (const auto matched = buyMatchedText(*f.result, f.minSales)) lines << *matched;
    }
    if (const auto score = buyScoreText(f.forecast)) lines << *score;
    return lines.join(u'\n');
}

// A cursor past the end, as after the list has shrunk, is treated like none. Moves stop at the
// edges and do not wrap: from row 3 of 5, a delta of 10 gives 4.
std::optional<int> buyMovedCursor(std::optional<int> cursor, int delta, int rowCount) {
    if (rowCount <= 0) return std::nullopt;
    if (!cursor || *cursor >= rowCount) return delta > 0 ? 0 : rowCount - 1;
    return std::clamp(*cursor + delta, 0, rowCount - 1);
}

}  // namespace quandrel
