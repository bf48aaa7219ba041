#pragma once
// The one clock every object reads (tests fix it).
#include <QDateTime>
#include <functional>

namespace quandrel {

[[nodiscard]] QDateTime objectNow();
// Replaces the clock; none puts the system clock back.
void setObjectClock(std::function<QDateTime()> clock);

}  // namespace quandrel
