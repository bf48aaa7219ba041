/*
 * Turns a board into the rows a list shows: skinsRowsMatching keeps rows by tab, search words,
 * quick filter and skin filter, and skinsSortRows then orders that result in place. Both work on
 * pointers into the board's own rows, so adding or removing rows while a list is in use would
 * leave it dangling. Small helpers decide attention, sellability and shown price for filtering,
 * sorting and counting alike, so a change to one moves all its users together. The clock is the
 * only changeable state kept between calls.
 */
#include "screens/skins/skin_board_rules.h"

#include <QRegularExpression>
#include <algorithm>

#include "l10n/skins_object_texts.h"
#include "utils/skin_name.h"

namespace quandrel {
namespace {

namespace skt = skinsObjectTexts;

// -1, 0, 1: a before b, equal, after; a missing value after a present one either way.
int sbrCompareMissingLast(const std::optional<qint64>& a, const std::optional<qint64>& b, bool ascending) {
    // The direction is applied only when both values are present. For 500 against 300, ascending
    // gives 1 and descending gives -1.
    if (a && b) {
        if (*a == *b) return 0;
        return (*a < *b) == ascending ? -1 : 1;
    }
    if (a) return -1;
    if (b) return 1;
    return 0;
}

std::optional<qint64> sbrValue(const SkinBoardRow& r, SkinSortCol col) {
    switch (col) {
        case SkinSortCol::wear: return wearRank(r.marketHashName);
        case SkinSortCol::held: return r.held;
        case SkinSortCol::listed: return r.listed;
        case SkinSortCol::locked: return r.locked;
        case SkinSortCol::ours: return r.ourPriceMinor;
        case SkinSortCol::rival: return r.rivalPriceMinor;
        case SkinSortCol::floor: return r.floorMinor;
        // The per-sale profit is preferred and the maximum stands in only when it is absent, so
        // one column can mix both figures.
        case SkinSortCol::profit: return r.profitPerSaleMinor ? r.profitPerSaleMinor : r.profitMaxMinor;
        // As 1 and 0, a descending sort puts the skins on sale first.
        case SkinSortCol::selling: return r.selling ? 1 : 0;
        case SkinSortCol::sold: return r.soldMonth;
        case SkinSortCol::lis: return r.lisPriceMinor;
        case SkinSortCol::steam: return r.steamPriceMinor;
        // Names are text, and skinsSortRows orders them in a branch of its own before it would ask
        // for a figure.
        case SkinSortCol::name: return std::nullopt;
    }
    return std::nullopt;
}

// Returned by reference so that setSkinsClock writes the same function skinsNow reads. It starts
// empty, and setting an empty one brings the system clock back.
std::function<QDateTime()>& sbrClock() {
    static std::function<QDateTime()> clock;
    return clock;
}

}  // namespace

QDateTime skinsNow() { return sbrClock() ? sbrClock()() : QDateTime::currentDateTimeUtc(); }

void setSkinsClock(std::function<QDateTime()> clock) { sbrClock() = std::move(clock); }

std::optional<qint64> skinRowPrice(const SkinBoardRow& row) {
    // Only absence moves on to the next price; a present zero is still taken.
    if (row.ourPriceMinor) return row.ourPriceMinor;
    if (row.rivalPriceMinor) return row.rivalPriceMinor;
    return row.lisPriceMinor;
}

bool skinNeedsAttention(const SkinBoardRow& row) {
    return row.state == SkinState::blocked || row.state == SkinState::stuck || row.state == SkinState::undercut;
}

// Held 5 and locked 5 with nothing listed leaves 0 free copies, so a paused skin like that is out
// too.
bool skinInBase(const SkinBoardRow& row) { return row.listed > 0 || (!row.selling && row.held - row.locked > 0); }

// Does not look at the selling switch: a skin on sale with 3 free copies and none listed gives 3
// here, yet skinInBase refuses it. Check skinInBase first, as skinsPillCounts does.
qint64 skinSellableCopies(const SkinBoardRow& row) { return row.listed >= 1 ? row.listed : row.held - row.locked; }

bool skinWearMatches(const QString& marketName, const QString& term) {
    static const QStringList codes{QStringLiteral("fn"), QStringLiteral("mw"), QStringLiteral("ft"), QStringLiteral("ww"),
                                   QStringLiteral("bs")};
    // Leaves early for ordinary words, so the name is parsed only for a real wear code.
    if (!codes.contains(term)) return false;
    const std::optional<SkinExterior> e = SkinInfo::parse(marketName).exterior;
    return e && exteriorCode(*e).toLower() == term;
}

QString skinUnlockIn(const std::optional<QDateTime>& at, const QDateTime& now) {
    using skt::s;
    const QString soon = s(skt::kSoonRu, skt::kSoonEn);
    if (!at || !at->isValid()) return soon;
    // Whole microseconds left, cut toward zero at every step.
    const qint64 micros = now.msecsTo(*at) * 1000;
    const qint64 hours = micros / 3'600'000'000LL;
    // Rounds whole hours up to days: 25 hours give 48 / 24 = 2 days, and 48 hours give 71 / 24 =
    // 2.
    if (hours >= 24) return s(skt::kInRu, skt::kInEn) + QString::number((hours + 23) / 24) + s(skt::kDaysRu, skt::kDaysEn);
    const qint64 minutes = micros / 60'000'000LL;
    // Times already past end here as well, their minutes being zero or negative.
    if (minutes <= 0) return soon;
    // Rounds up to hours: 61 minutes give 120 / 60 = 2, and 60 minutes still give 1.
    const qint64 n = minutes <= 60 ? 1 : (minutes + 59) / 60;
    return s(skt::kInRu, skt::kInEn) + QString::number(n) + s(skt::kHoursRu, skt::kHoursEn);
}

bool skinSortFirstAscending(SkinSortCol col) { return col == SkinSortCol::name || col == SkinSortCol::wear; }

SkinSort skinSortAfterTap(SkinSort now, SkinSortCol col) {
    // An empty column differs from any column, so the first tap from the default order lands here.
    // Tapping held goes descending, ascending, then default; name starts ascending.
    if (now.col != col) return {col, skinSortFirstAscending(col)};
    if (now.ascending == skinSortFirstAscending(col)) return {col, !now.ascending};
    return {};
}

QStringList skinSearchWords(const QString& query) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return query.trimmed().toLower().split(blanks, Qt::SkipEmptyParts);
}

QList<const SkinBoardRow*> skinsRowsMatching(const SkinBoard& board, const SkinsView& view, const SkinFilter& filter,
                                             const RarityMap* rarities) {
    const QStringList words = skinSearchWords(view.query);
    const bool everything = filter == SkinFilter::empty();
    QList<const SkinBoardRow*> out;
    out.reserve(board.rows.size());
    for (const SkinBoardRow& row : board.rows) {
        if (row.marketHashName.isEmpty()) continue;
        // A partly locked skin can pass on both tabs.
        if (view.tab == SkinsTab::selling ? !skinInBase(row) : row.locked == 0) continue;
        if (!words.isEmpty()) {
            const QString name = row.marketHashName.toLower();
            bool all = true;
            for (const QString& w : words) {
                // Every word must match, each in the name or as its wear code, so more words
                // narrow the result.
                if (!name.contains(w) && !skinWearMatches(row.marketHashName, w)) {
                    all = false;
                    break;
                }
            }
            if (!all) continue;
        }
        if (view.quick == SkinsQuick::attention && !skinNeedsAttention(row)) continue;
        if (view.quick == SkinsQuick::paused && row.selling) continue;
        // The empty filter skips the rarity lookup for each row.
        if (!everything && !filter.matches(row, board.currency, rarityOfSkin(rarities, row.marketHashName))) continue;
        out.append(&row);
    }
    return out;
}

void skinsSortRows(QList<const SkinBoardRow*>& rows, const SkinSort& sort, bool cheapFirst) {
    // Equal values fall to the shown price, dearest first, rows without one last.
    const auto byPrice = [](const SkinBoardRow* a, const SkinBoardRow* b) {
        return sbrCompareMissingLast(skinRowPrice(*a), skinRowPrice(*b), false) < 0;
    };
    if (!sort.col) {
        std::sort(rows.begin(), rows.end(), [cheapFirst](const SkinBoardRow* a, const SkinBoardRow* b) {
            const bool la = skinNeedsAttention(*a), lb = skinNeedsAttention(*b);
            // Attention outranks price, and cheapFirst never moves those rows down.
            if (la != lb) return la;
            return sbrCompareMissingLast(skinRowPrice(*a), skinRowPrice(*b), cheapFirst) < 0;
        });
        return;
    }
    const SkinSortCol col = *sort.col;
    const bool asc = sort.ascending;
    if (col == SkinSortCol::name) {
        // The name part is worked out once per row, not once per comparison.
        QList<std::pair<QString, const SkinBoardRow*>> keyed;
        keyed.reserve(rows.size());
        for (const SkinBoardRow* r : rows) keyed.append({splitSkinName(r->marketHashName).first, r});
        std::sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
            // Only the first part of the split name is compared, so skins sharing it fall to
            // byPrice, dearest first in either direction.
            if (a.first != b.first) return (a.first < b.first) == asc;
            return byPrice(a.second, b.second);
        });
        for (qsizetype i = 0; i < keyed.size(); ++i) rows[i] = keyed[i].second;
        return;
    }
    std::sort(rows.begin(), rows.end(), [&](const SkinBoardRow* a, const SkinBoardRow* b) {
        const int c = sbrCompareMissingLast(sbrValue(*a, col), sbrValue(*b, col), asc);
        if (c != 0) return c < 0;
        return byPrice(a, b);
    });
}

SkinsPillCounts skinsPillCounts(const SkinBoard& board) {
    SkinsPillCounts c;
    for (const SkinBoardRow& r : board.rows) {
        if (r.marketHashName.isEmpty()) continue;
        // Added before the sellable check, because a fully locked skin still counts here. A paused
        // row with held 4, locked 3 and none listed adds 3 to locked, 1 to onSale and 1 to paused.
        c.locked += r.locked;
        if (!skinInBase(r)) continue;
        c.onSale += skinSellableCopies(r);
        if (skinNeedsAttention(r)) ++c.attention;
        if (!r.selling) ++c.paused;
    }
    return c;
}

}  // namespace quandrel
