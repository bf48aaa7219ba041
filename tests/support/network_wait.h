#pragma once
// Waiting for the app's requests to end without sleeping: once the posted work has run and no
// request to a fake server is under way, every request the app has started there has arrived
// (the server logs it as it comes) and its answer has been handled, however late a loaded
// machine runs. Requests to servers a finished test left behind do not count.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QTimer>
#include <algorithm>

#include "fake_server.h"
#include "services/http_transport.h"

namespace quandrel::test {

[[nodiscard]] inline int requestsUnderWayToFakeServers() {
    const std::vector<QUrl> underWay = QtHttpTransport::underWay();
    return int(std::count_if(underWay.begin(), underWay.end(), [](const QUrl& url) { return FakeServer::isLive(url); }));
}

// Turns the event loop until several turns in a row end with no request under way to a fake
// server but the `hanging` ones the test holds unanswered; false if that never came. While a
// request is out it waits for the next event (no polling sleep), woken now and then to see
// the deadline.
[[nodiscard]] inline bool passRequestsUnderWay(int hanging = 0, int timeoutMs = 30'000) {
    const QDeadlineTimer deadline(timeoutMs);
    QTimer wake;
    wake.start(50);
    int quietTurns = 0;
    while (!deadline.hasExpired()) {
        const bool out = requestsUnderWayToFakeServers() > hanging;
        QCoreApplication::processEvents(out ? QEventLoop::WaitForMoreEvents : QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        quietTurns = requestsUnderWayToFakeServers() <= hanging ? quietTurns + 1 : 0;
        if (quietTurns > 3) return true;
    }
    return false;
}

}  // namespace quandrel::test
