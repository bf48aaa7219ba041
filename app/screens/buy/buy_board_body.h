#pragma once
// The buying board's body decided from its state: which rows pass the filters applied here and in
// what order, which of the failure, loading, empty, nothing-matches and list views shows, the
// layout for a width, and the status line's texts.
#include <QList>
#include <QString>
#include <optional>

#include "models/buy_recommendation.h"
#include "screens/buy/buy_board_state.h"
#include "state/skin_data_watch.h"

namespace quandrel {

// The rows of the last answer that pass the number, ask, name and rarity filters, in the
// server's order or the ask's. A rarity filter lets nothing pass while the rarity map is absent.
[[nodiscard]] QList<BuyRecommendation> buyKeptRows(const BuyBoardFields& f, const RarityMap* rarities);
// The same rows as places in the answer the fields hold (no copies: the board's per-key path).
[[nodiscard]] QList<const BuyRecommendation*> buyKeptPlaces(const BuyBoardFields& f, const RarityMap* rarities);

// Whether the filters narrow the list for the nothing-matches view (the search does not).
[[nodiscard]] bool buyFiltersNarrow(const BuyBoardFields& f);

enum class BuyBodyKind { failure, loading, empty, nothingMatches, list };
[[nodiscard]] BuyBodyKind buyBodyKind(const BuyBoardFields& f, qsizetype keptCount);

enum class BuyLayout { compact, cards, table, tableWithColumn };
[[nodiscard]] BuyLayout buyLayoutFor(int width);
// The filter column's width beside the table, 0 when none shows.
[[nodiscard]] int buyFilterColumnWidth(int width);
// The table's optional columns for the body width: weekly from 1150 of table, money-back from 1300.
struct BuyTableColumns final {
    bool weekly = false;
    bool moneyBack = false;
    bool operator==(const BuyTableColumns&) const = default;
};
[[nodiscard]] BuyTableColumns buyTableColumnsFor(int bodyWidth);

// Title and text of the empty view: scanning, or no recommendations yet.
struct BuyEmptyTexts final {
    QString title;
    QString text;
};
[[nodiscard]] BuyEmptyTexts buyEmptyTexts(const BuyRecommendationsResult& answer);
[[nodiscard]] QString buyNothingMatchesText(const BuyRecommendationsResult& answer);

// "не обновилось: … · 34 из 120 · цены 3 мин назад · прогноз 92%".
[[nodiscard]] QString buyStatusText(const BuyBoardFields& f, const QDateTime& now);
// The tip under the status line: freshness, matched and forecast texts, one a line.
[[nodiscard]] QString buyStatusTip(const BuyBoardFields& f, const QDateTime& now);

// The cursor after a move by delta over n rows (the first Down takes the first row, the first Up
// the last); none when there are no rows.
[[nodiscard]] std::optional<int> buyMovedCursor(std::optional<int> cursor, int delta, int rowCount);

}  // namespace quandrel
