#include "platform/frame_governor.h"

#include <algorithm>

namespace quandrel {

FrameGovernor& FrameGovernor::notifier() {
    static FrameGovernor* perf = new FrameGovernor;  // lives for the process, like the governor
    return *perf;
}

int FrameGovernor::level() { return notifier()._level; }

void FrameGovernor::setLevel(int level) {
    auto& n = notifier();
    level = std::clamp(level, 0, 2);
    if (level == n._level) return;
    n._level = level;
    Q_EMIT n.levelChanged(level);
}

int FrameGovernor::gapMsFor(int level) {
    switch (std::clamp(level, 0, 2)) {
    case 0: return 0;
    case 1: return 32;
    default: return 64;
    }
}

int FrameGovernor::gapMs() { return gapMsFor(level()); }

}  // namespace quandrel
