#pragma once
// Figures the client works out over the skins board: counts of its rows by state and the
// sentence of a saturated market. They take the rows the board holds, whatever list it keeps
// them in.
#include <QString>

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

// "Рынок переполняется: …", the percent of the lowest price's fall unsigned, one decimal below
// 10 % and none from 10 %.
[[nodiscard]] QString saturationExplanation(const MarketSaturation& saturation);

}  // namespace quandrel
