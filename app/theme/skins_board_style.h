#pragma once
// Sizes and tones of the skins board, its rows, table and detail sheet.
#include <QRgb>

#include "theme/board_tones.h"

namespace quandrel::skinsBoardStyle {

// Width steps: the table from 1000 px of board, every column from 1400 px of table.
inline constexpr int kWideFrom = 1000;
inline constexpr int kAllColumnsFrom = 1400;

inline constexpr int kSkeletonCards = 7;
inline constexpr int kSkeletonHeight = 76;
inline constexpr int kPillStrip = 34;
inline constexpr int kPillGap = 6;
inline constexpr int kSearchWide = 340;
inline constexpr int kPillsEndRoom = 76;
inline constexpr int kBlockGap = 8;
inline constexpr int kRowGap = 8;
// What a narrow row is taken to be until it has been made once.
inline constexpr int kRowGuess = 150;

// The row panel.
inline constexpr int kRowIcon = 48;
inline constexpr int kRowIndent = 54;
inline constexpr int kTouchTarget = 44;
inline constexpr int kSwitchBox = 32;
inline constexpr int kSwitchBoxTouch = 44;
inline constexpr int kSpinner = 16;
inline constexpr int kChipGap = 6;
inline constexpr int kTitleTipMs = 600;
inline constexpr int kCopiedMs = 2000;
inline constexpr int kHeadTipMs = 500;

// The table.
inline constexpr int kLine = 58;
inline constexpr int kTableIcon = 34;
inline constexpr int kTableSide = 14;
inline constexpr int kColWear = 60;
inline constexpr int kColCount = 58;
inline constexpr int kColSold = 68;
inline constexpr int kColPrice = 104;
inline constexpr int kColProfit = 124;
inline constexpr int kColSellingOperator = 104;
inline constexpr int kColSelling = 64;
inline constexpr int kCellGap = 6;

// The detail sheet.
inline constexpr qreal kSheetMost = 0.85;
inline constexpr int kSheetIcon = 52;
inline constexpr int kChartHeight = 210;
inline constexpr int kSheetWidth = 760;

using namespace boardTones;
inline constexpr QRgb kPaleBlue = 0xFFB7C6E6;
inline constexpr QRgb kTitleInk = 0xFFE8F0FA;
inline constexpr QRgb kPriceInk = 0xFFC5D0DF;
// The table's dark bands, odd and even, and the faint cyan of a line under the pointer.
inline constexpr QRgb kBandOdd = 0x1A1C2638;
inline constexpr QRgb kBandEven = 0x0F1C2638;
inline constexpr QRgb kHeadBand = 0x33141C2A;
inline constexpr QRgb kLineHover = 0x142EE6F0;
inline constexpr qreal kChipTint = 0.14;
inline constexpr qreal kDimmed = 0.45;
inline constexpr qreal kTitleDimmed = 0.6;

}  // namespace quandrel::skinsBoardStyle
