#pragma once
// A time's local day and month as "dd.MM", the way the money and hold answers write a day.
#include <QDateTime>
#include <QString>

namespace quandrel {

[[nodiscard]] QString holdNextDayText(const QDateTime& at);

}  // namespace quandrel
