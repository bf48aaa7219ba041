#pragma once
// Whether the service's server answers at all. Fed by the first step of the session's
// REST client; while the server counts as unreachable and somebody watches (is connected
// to changed()), it asks "/health" every 10 s through the probe that client installed.
// A holder of the state scope.
#include <QCoro/QCoroTask>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>

#include "services/http_client.h"

namespace quandrel {

class StateScope;

class ServerReach final : public QObject {
    Q_OBJECT
public:
    using Probe = std::function<QCoro::Task<>()>;

    explicit ServerReach(StateScope&);

    [[nodiscard]] bool unreachable() const { return _unreachable; }
    [[nodiscard]] int timeoutsInRow() const { return _timeoutsInRow; }
    [[nodiscard]] bool probing() const { return _retryTimer.isActive(); }

    // A new step for an HTTP client; every one reports to this instance.
    [[nodiscard]] std::unique_ptr<Interceptor> interceptor();

    // What was known of the server is dropped: a session that starts or ends the demo starts
    // from "reachable" until its own client says otherwise; a probe under way stops.
    void forget();
    void reportFailure(const HttpFailure& failure);
    void reportAnswer();
    void reportNoAnswer(bool timeout = false);

    // The probe belongs to the client that set it; clearing by another owner does nothing.
    void setProbe(const void* owner, Probe probe);
    void clearProbe(const void* owner);
    [[nodiscard]] const void* probeOwner() const { return _probeOwner; }

    void dispose();

    static void setProbeIntervalForTests(std::chrono::milliseconds interval);
    void resetForTests();

Q_SIGNALS:
    // Only the two changes: reachable to unreachable and back.
    void changed();

protected:
    void connectNotify(const QMetaMethod& signal) override;
    void disconnectNotify(const QMetaMethod& signal) override;

private:
    void notify();
    void startRetry();
    void stopRetry();
    QCoro::Task<> ask();

    bool _unreachable = false;
    int _timeoutsInRow = 0;
    QTimer _retryTimer;
    bool _disposed = false;
    Probe _probe;
    const void* _probeOwner = nullptr;
    bool _asking = false;
    int _listeners = 0;
};

}  // namespace quandrel
