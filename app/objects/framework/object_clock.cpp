#include "objects/framework/object_clock.h"

namespace quandrel {
namespace {

std::function<QDateTime()>& clockSlot() {
    static std::function<QDateTime()> clock;
    return clock;
}

}  // namespace

QDateTime objectNow() { return clockSlot() ? clockSlot()() : QDateTime::currentDateTimeUtc(); }

void setObjectClock(std::function<QDateTime()> clock) { clockSlot() = std::move(clock); }

}  // namespace quandrel
