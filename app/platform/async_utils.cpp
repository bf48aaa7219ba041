/*
 * Turns event-loop timers into awaitable waits, mostly through a signal on a small private object
 * that resumes the coroutine. The time-limited wait lets the task and a timer compete, and the
 * first to report decides. The owner-bound wait listens for its timer and the owner's destruction
 * together.
 */
#include "platform/async_utils.h"

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTimer>
#include <QTimer>
#include <memory>

#include "platform/launcher.h"
#include "platform/tied_to.h"

namespace quandrel {
namespace {
class Race final : public QObject {
    Q_OBJECT
public:
    bool finished = false;
    void end(bool inTime) {
        // The first call settles the result: a timeout at 50 ms stays false though the task ends
        // at 80.
        if (_ended) return;
        _ended = true;
        finished = inTime;
        Q_EMIT ended();
    }
Q_SIGNALS:
    void ended();

private:
    bool _ended = false;
};

class Wake final : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void woke();
};
}  // namespace

QCoro::Task<bool> waitAtMost(QCoro::Task<> task, std::chrono::milliseconds limit) {
    auto race = std::make_shared<Race>();
    launch([](QCoro::Task<> t, std::shared_ptr<Race> r) -> QCoro::Task<> {
        try {
            co_await std::move(t);
        } catch (...) {
        }
        r->end(true);
    }(std::move(task), race));
    // A task that ended without suspending has already emitted the signal, so awaiting it now
    // would never resume.
    if (race->finished) co_return true;
    QTimer::singleShot(limit, race.get(), [race] { race->end(false); });
    co_await qCoro(race.get(), &Race::ended);
    co_return race->finished;
}

QCoro::Task<> sleepFor(std::chrono::milliseconds delay) {
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(delay);
    co_await timer;
}

QCoro::Task<> sleepFor(std::chrono::milliseconds delay, QObject* owner) {
    if (!owner) throw OwnerGone();
    Wake wake;
    bool gone = false;
    QTimer::singleShot(delay, &wake, &Wake::woke);
    // qCoro resumes through a queued call: never inside the owner's destructor.
    QObject::connect(owner, &QObject::destroyed, &wake, [&wake, &gone] {
        gone = true;
        Q_EMIT wake.woke();
    });
    co_await qCoro(&wake, &Wake::woke);
    // Both wake-ups emit the same signal; the flag tells them apart.
    if (gone) throw OwnerGone();
}

}  // namespace quandrel

#include "async_utils.moc"
