#pragma once
// Sizes and tones of the buying board: the filter column, the rows' heights as
// first guessed, the table's columns and the tones that carry meaning.
#include <QRgb>

#include "theme/board_tones.h"

namespace quandrel::buyBoardStyle {

// What a row is taken to be until it has been made once.
inline constexpr int kCompactGuess = 150;
inline constexpr int kCardGuess = 190;
inline constexpr int kTableGuess = 56;

inline constexpr int kIconCard = 72;
inline constexpr int kIconCardNarrow = 56;
inline constexpr int kIconCompact = 44;
inline constexpr int kIconTable = 36;
// A card at least this wide keeps its summary in a column at the right.
inline constexpr int kCardSideFrom = 560;
inline constexpr int kSummaryMin = 150;
inline constexpr int kSummaryMost = 190;

// The table's cells, px.
inline constexpr int kColIcon = 48;
inline constexpr int kColBuy = 176;
inline constexpr int kColSell = 100;
inline constexpr int kColProfit = 106;
inline constexpr int kColPercent = 66;
inline constexpr int kColSales = 84;
inline constexpr int kColWeekly = 116;
inline constexpr int kColBack = 92;
inline constexpr int kColTake = 108;
inline constexpr int kColControls = 108;
inline constexpr int kRowGap = 4;
// The opened table line's right column: the summary and the venue prices.
inline constexpr int kOpenSide = 300;

using namespace boardTones;
inline constexpr QRgb kOpenLine = 0xBF141C2A;  // 0xFF141C2A at 75 %
inline constexpr qreal kCursorFill = 0.10;
inline constexpr qreal kPillFill = 0.08;

}  // namespace quandrel::buyBoardStyle
