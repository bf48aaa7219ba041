/*
 * Holds one performance level for the process, clamped to 0..2, and turns it into a gap of 0, 32
 * or 64 ms.
 */
#include "shell/frame_governor.h"

#include <algorithm>

namespace quandrel {

ShellPerf& ShellPerf::notifier() {
    static ShellPerf* perf = new ShellPerf;  // lives for the process, like the governor
    return *perf;
}

int ShellPerf::level() { return notifier()._level; }

void ShellPerf::setLevel(int level) {
    auto& n = notifier();
    level = std::clamp(level, 0, 2);
    // Compared after clamping: setting 5 at level 2 signals nothing.
    if (level == n._level) return;
    n._level = level;
    Q_EMIT n.levelChanged(level);
}

int ShellPerf::gapMsFor(int level) {
    switch (std::clamp(level, 0, 2)) {
    case 0: return 0;
    case 1: return 32;
    default: return 64;
    }
}

int ShellPerf::gapMs() { return gapMsFor(level()); }

}  // namespace quandrel
