#pragma once
// The demo's buy board: the server orders, narrows and counts the buy recommendations by the
// board's query; the demo does the same over its one stored answer, so the board's sorts,
// venues, number filters and search act in the demo as they would on the server.
#include <QList>
#include <QString>
#include <utility>

#include "utils/json.h"

namespace quandrel {

// The stored answer shaped by the query (the board's keys: sort, venues, the number bounds,
// search, the toggles, limit). `matched` becomes the number of rows the query keeps; every
// other field stays as stored. An answer that is not an object is returned unchanged.
[[nodiscard]] Json demoBuyBoardAnswer(const Json& stored, const QList<std::pair<QString, QString>>& query);

}  // namespace quandrel
