#pragma once
// Drives the app's foreground state through a string of steps:
// r resumed, i inactive, h hidden, p paused, d detached.
#include <QString>

#include "platform/app_lifecycle.h"

namespace quandrel::test {

inline LifecycleState lifecycleStateOf(QChar c) {
    switch (c.toLatin1()) {
    case 'i': return LifecycleState::inactive;
    case 'h': return LifecycleState::hidden;
    case 'p': return LifecycleState::paused;
    case 'd': return LifecycleState::detached;
    default: return LifecycleState::resumed;
    }
}

inline void reportLifecycle(const QString& steps) {
    for (QChar c : steps) AppLifecycle::instance().report(lifecycleStateOf(c));
}

}  // namespace quandrel::test
