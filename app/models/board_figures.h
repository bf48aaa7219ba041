#pragma once
// Figures the client works out over the skins board: counts of its rows by state. They take
// the rows the board holds, whatever list it keeps them in. (The sentence of a saturated market
// is the mark's own: MarketSaturation::explanation.)
#include "models/skin_board_row.h"

namespace quandrel {

template <class Rows>
[[nodiscard]] qint64 boardNeedsAttentionCount(const Rows& rows) {
    qint64 n = 0;
    for (const SkinBoardRow& r : rows)
        n += (r.state == SkinState::blocked || r.state == SkinState::stuck || r.state == SkinState::undercut) ? 1 : 0;
    return n;
}

template <class Rows>
[[nodiscard]] qint64 boardPausedCount(const Rows& rows) {
    qint64 n = 0;
    for (const SkinBoardRow& r : rows) n += r.state == SkinState::paused ? 1 : 0;
    return n;
}

template <class Rows>
[[nodiscard]] qint64 boardSkinsOnSale(const Rows& rows) {
    qint64 n = 0;
    for (const SkinBoardRow& r : rows) n += r.listed > 0 ? 1 : 0;
    return n;
}

}  // namespace quandrel
