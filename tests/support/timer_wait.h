#pragma once
// Waiting for an app timer's moment without sleeping: a precise timer started now fires after
// every timer that falls due sooner (Qt fires due timers in the order they fall due), so a
// check made once it fired sees what those timers did, however late a loaded machine runs.
#include <QSignalSpy>
#include <QTimer>

namespace quandrel::test {

// Turns the event loop until a timer of ms, started now, has fired; false if it never did.
[[nodiscard]] inline bool passTimersDueWithin(int ms) {
    QTimer past;
    past.setSingleShot(true);
    past.setTimerType(Qt::PreciseTimer);
    QSignalSpy fired(&past, &QTimer::timeout);
    past.start(ms);
    return fired.wait(ms + 60'000);
}

}  // namespace quandrel::test
