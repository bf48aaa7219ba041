#pragma once
// The texts of one skin's row in the skins object: its profit and when its locked copies open.
#include <QColor>
#include <QDateTime>
#include <QString>
#include <optional>

#include "models/skin_board_row.h"
#include "screens/skins/skin_board_rules.h"

namespace quandrel {

// The gap between the table's cells, head and rows alike: the columns line up, and the fixed
// widths with the longest state mark still fit the table's least width of 720.
inline constexpr int kSkinTableGap = 4;

// A range when minimum and maximum differ, else the per-sale profit ("~" when the cost is a guess), else "—".
[[nodiscard]] QString skinProfitText(const SkinBoardRow& row, const QString& currency);
[[nodiscard]] QColor skinProfitColour(const SkinBoardRow& row);
// The row's meta line: wear, listed, lock and days on sale.
[[nodiscard]] QString skinMetaLine(const SkinBoardRow& row, const QDateTime& now);
// The rival's price is yellow only when it sits below ours.
[[nodiscard]] bool skinRivalBelow(const SkinBoardRow& row);

}  // namespace quandrel
