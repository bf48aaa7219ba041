/*
 * Keeps one verdict, reachable or not, drawn from the outcomes of the app's own requests. The
 * interceptor reports each answer or failure, and changed is emitted only when the verdict flips.
 * While the server is unreachable and something is connected to changed, a timer repeats the
 * registered probe, whose outcome comes back through the same reports and ends the retries.
 */
#include "services/server_reach.h"

#include <QMetaMethod>
#include <QPointer>

#include "platform/launcher.h"
#include "platform/state_scope.h"
#include "platform/tied_to.h"
#include "services/demo_mode.h"

namespace quandrel {
namespace {

std::chrono::milliseconds gProbeInterval{10'000};

class ReachStep final : public Interceptor {
public:
    explicit ReachStep(ServerReach& reach) : _reach(&reach) {}
    void onAnswer(const HttpRequest&, const HttpResponse& response) override {
        if (!_reach) return;
        const int s = response.status();
        // These gateway statuses come from a proxy that got nothing usable from the server behind
        // it; any other status, 404 and 500 included, proves the server answered.
        if (s == 502 || s == 503 || s == 504) _reach->reportNoAnswer();
        else _reach->reportAnswer();
    }
    void onFailure(const HttpRequest&, const HttpFailure& failure) override {
        if (_reach) _reach->reportFailure(failure);
    }
    [[nodiscard]] const char* name() const override { return "reach"; }

private:
    QPointer<ServerReach> _reach;  // a retired client may outlive the scope
};

}  // namespace

ServerReach::ServerReach(StateScope&) {
    _retryTimer.setInterval(gProbeInterval);
    connect(&_retryTimer, &QTimer::timeout, this, [this] { launch(ask()); });
}

// Changes the interval for instances created later and, when a scope is installed, for its current
// timer too.
void ServerReach::setProbeIntervalForTests(std::chrono::milliseconds interval) {
    gProbeInterval = interval;
    if (StateScope* scope = StateScope::installed()) scope->get<ServerReach>()._retryTimer.setInterval(interval);
}

void ServerReach::resetForTests() {
    stopRetry();
    _unreachable = false;
    _timeoutsInRow = 0;
    _disposed = false;
    _asking = false;
    _probe = nullptr;
    _probeOwner = nullptr;
}

std::unique_ptr<Interceptor> ServerReach::interceptor() { return std::make_unique<ReachStep>(*this); }

// Returns to the reachable verdict without an answer having arrived; the probe stays registered.
void ServerReach::forget() {
    stopRetry();
    _timeoutsInRow = 0;
    _asking = false;
    if (!_unreachable) return;
    _unreachable = false;
    notify();
}

void ServerReach::reportFailure(const HttpFailure& failure) {
    // A status means that something replied, so it decides before the failure kind is considered.
    if (const auto status = failure.status()) {
        if (*status == 502 || *status == 503 || *status == 504) reportNoAnswer();
        else reportAnswer();
        return;
    }
    switch (failure.kind()) {
    case FailureKind::ConnectTimeout:
    case FailureKind::SendTimeout:
    case FailureKind::ReceiveTimeout: reportNoAnswer(true); break;
    case FailureKind::ConnectionError:
    case FailureKind::Other: reportNoAnswer(); break;
    // These kinds say nothing about reachability, so both the verdict and the timeout count stay
    // as they are.
    case FailureKind::BadCertificate:
    case FailureKind::NoPinnedRoot:
    case FailureKind::BadResponse:
    case FailureKind::Cancelled: break;
    }
}

void ServerReach::reportNoAnswer(bool timeout) {
    // The demo has no server to reach; a client left from before it does not speak for one.
    if (DemoMode::isOn()) return;
    // One slow request is not enough: the first timeout is only counted, the second without an
    // answer in between flips the verdict. Other failures flip it at once.
    if (timeout) {
        ++_timeoutsInRow;
        if (_timeoutsInRow < 2) return;
    }
    if (_unreachable) return;
    _unreachable = true;
    startRetry();
    notify();
}

void ServerReach::reportAnswer() {
    _timeoutsInRow = 0;
    if (!_unreachable) return;
    _unreachable = false;
    stopRetry();
    notify();
}

void ServerReach::setProbe(const void* owner, Probe probe) {
    _probeOwner = owner;
    _probe = std::move(probe);
}

void ServerReach::clearProbe(const void* owner) {
    // A client that goes away after another has registered its probe must not remove the newer
    // one.
    if (_probeOwner != owner) return;
    _probeOwner = nullptr;
    _probe = nullptr;
}

void ServerReach::notify() {
    if (!_disposed) Q_EMIT changed();
}

void ServerReach::startRetry() {
    // Starting an active timer again would restart its interval, so repeated calls leave the
    // running one alone.
    if (_retryTimer.isActive() || _listeners <= 0 || _disposed) return;
    _retryTimer.start();
}

void ServerReach::stopRetry() { _retryTimer.stop(); }

QCoro::Task<> ServerReach::ask() {
    // Ticks that come while a probe is still running are dropped, so a slow probe does not pile
    // up.
    if (!_probe || _asking || !_unreachable) co_return;
    _asking = true;
    Probe probe = _probe;  // the client may replace it while this one runs
    try {
        co_await tiedTo(this, probe());
    } catch (const OwnerGone&) {
        // Rethrown ahead of the catch-all so that the member write after the try block is not
        // reached once this object is gone.
        throw;
    } catch (...) {
        // its outcome already reached the reach step
    }
    // Reached after a failed probe as well; otherwise later ticks would return at the guard above.
    _asking = false;
}

void ServerReach::connectNotify(const QMetaMethod& signal) {
    if (signal != QMetaMethod::fromSignal(&ServerReach::changed)) return;
    ++_listeners;
    // The verdict may have flipped while nobody listened, when startRetry did nothing, so the
    // first listener starts the timer.
    if (_unreachable) startRetry();
}

void ServerReach::disconnectNotify(const QMetaMethod& signal) {
    // An invalid method means "all signals" (a receiver went away or disconnect()).
    if (signal.isValid() && signal != QMetaMethod::fromSignal(&ServerReach::changed)) return;
    // Kept at zero or above, because an "all signals" notice can also come from a receiver that
    // was never connected to changed.
    _listeners = std::max(0, _listeners - 1);
    if (_listeners == 0) stopRetry();
}

void ServerReach::dispose() {
    // From here on startRetry and notify do nothing, so late reports can still alter the verdict
    // but neither start the timer nor emit.
    _disposed = true;
    stopRetry();
}

}  // namespace quandrel
