#pragma once
// What the skins board decides from a board alone: a row's shown price, whether it needs a look
// and is sellable now, the search's wear codes, the lock countdown, which rows a tab, search,
// quick filter and skin filter keep, the orders, the sort heads' taps and the pill counts. The
// skins object reads the same rules.
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "models/skin_board_row.h"
#include "models/skin_filter.h"
#include "state/skin_data_watch.h"

namespace quandrel {

// The price a row is judged by: ours, else the rival's, else the buying venue's.
[[nodiscard]] std::optional<qint64> skinRowPrice(const SkinBoardRow& row);
// Blocked, stuck or undercut.
[[nodiscard]] bool skinNeedsAttention(const SkinBoardRow& row);
// Sellable now: listed, or off sale with free copies (a paused skin stays in sight so it can be
// switched back on). A skin on sale with nothing listed is not.
[[nodiscard]] bool skinInBase(const SkinBoardRow& row);
// Listed when at least one is, else the free copies.
[[nodiscard]] qint64 skinSellableCopies(const SkinBoardRow& row);
// Whether a lower-case search word is the wear code of the name's exterior.
[[nodiscard]] bool skinWearMatches(const QString& marketName, const QString& term);
// The clock the board reads its countdowns against (tests fix it; none is the system clock).
[[nodiscard]] QDateTime skinsNow();
void setSkinsClock(std::function<QDateTime()> clock);
// "скоро", "через N ч" or "через N дн." from now, in the interface language.
[[nodiscard]] QString skinUnlockIn(const std::optional<QDateTime>& at, const QDateTime& now);

enum class SkinsTab { selling, locked };
enum class SkinsQuick { all, attention, paused };
enum class SkinSortCol { name, wear, held, listed, locked, ours, rival, floor, profit, selling, sold, lis, steam };

// Ascending for the name and wear, descending for the figures.
[[nodiscard]] bool skinSortFirstAscending(SkinSortCol col);

struct SkinSort {
    std::optional<SkinSortCol> col;  // none: attention first, then by shown price
    bool ascending = false;
    bool operator==(const SkinSort&) const = default;
};
// A head's tap: a new column takes its first direction, the second tap flips it, the third goes
// back to the default order.
[[nodiscard]] SkinSort skinSortAfterTap(SkinSort now, SkinSortCol col);

struct SkinsView {
    QString query;
    SkinsTab tab = SkinsTab::selling;
    SkinsQuick quick = SkinsQuick::all;
};
// The search words: trimmed, lower-cased, split on white space.
[[nodiscard]] QStringList skinSearchWords(const QString& query);
// The rows of the board the view and the filter keep, in the board's order (places in the
// board, which must outlive them). Rows without a name are no skins and never kept.
[[nodiscard]] QList<const SkinBoardRow*> skinsRowsMatching(const SkinBoard& board, const SkinsView& view,
                                                           const SkinFilter& filter, const RarityMap* rarities);
// The default order (cheapFirst flips the price) or the chosen column's.
void skinsSortRows(QList<const SkinBoardRow*>& rows, const SkinSort& sort, bool cheapFirst);

// The four pills' figures, from every row whatever the search and filters.
struct SkinsPillCounts {
    qint64 onSale = 0;     // copies sellable now over the rows sellable now
    qint64 attention = 0;  // rows sellable now that need a look
    qint64 paused = 0;     // rows sellable now whose selling is off
    qint64 locked = 0;     // trade-locked copies over all rows
};
[[nodiscard]] SkinsPillCounts skinsPillCounts(const SkinBoard& board);

}  // namespace quandrel
