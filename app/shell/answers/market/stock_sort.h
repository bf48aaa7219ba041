#pragma once
// The user's stock sorted for advice: what needs a look, what to hold and what to sell, each row
// with the one reason that put it there, in Russian, ready to show. It reads only the rows' own
// figures; it fetches nothing and changes nothing.
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "models/skin_board_row.h"

namespace quandrel {

struct StockReason final {
    SkinBoardRow row;
    QString reason;
};

struct SortedStock final {
    QList<StockReason> check;  // delivery blocked, stale, overpriced, selling off with copies free
    QList<StockReason> hold;   // market below the purchase price, every copy under trade lock
    QList<StockReason> sell;   // sells at a profit at today's price
};

// Rows in board order and the board's currency; each group comes largest key first, rows of equal
// key in board order. `now` is what the unlock wait is counted from.
[[nodiscard]] SortedStock sortStock(const QList<SkinBoardRow>& rows, const QString& currency, const QDateTime& now);

// The wait until a time, in words: "скоро" for none, a past time or half an hour at most, else
// "через 3 ч" below a day and "через 2 дня" from a day on (days rounded up).
[[nodiscard]] QString waitInWords(const std::optional<QDateTime>& at, const QDateTime& now);

}  // namespace quandrel
