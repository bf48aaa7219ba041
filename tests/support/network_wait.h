#pragma once
// Waiting for the app's requests to end without sleeping: once the posted work has run and no
// request is under way, every request the app has started has reached the server (which logs
// it as it arrives) and its answer has been handled, however late a loaded machine runs.
#include <QTest>

#include "services/http_transport.h"

namespace quandrel::test {

// Turns the event loop until several turns in a row end with no request under way but the
// `hanging` ones the test holds unanswered; false if that never came.
[[nodiscard]] inline bool passRequestsUnderWay(int hanging = 0, int timeoutMs = 30'000) {
    int quietTurns = 0;
    return QTest::qWaitFor(
        [&] {
            quietTurns = QtHttpTransport::underWay() <= hanging ? quietTurns + 1 : 0;
            return quietTurns > 3;
        },
        timeoutMs);
}

}  // namespace quandrel::test
