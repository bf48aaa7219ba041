/*
 * Holds callbacks until a widget first paints, then runs them in the order they were added. The
 * first call to after() installs an application-wide event filter, which removes itself at that
 * paint and leaves the rest to a zero timer.
 */
#include "platform/first_frame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <vector>

namespace quandrel::first_frame {
namespace {

class Watch final : public QObject {
public:
    using QObject::QObject;
    std::vector<std::function<void()>> waiting;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            // Removed at the first paint so that later paints do not schedule another run.
            qApp->removeEventFilter(this);
            // Behind the paint and the flush that follows it.
            QTimer::singleShot(0, this, [this] { runWaiting(); });
        }
        return false;
    }

private:
    void runWaiting();
};

struct State {
    QPointer<Watch> watch;
    bool out = false;
};

State& state() {
    static State s;
    return s;
}

void Watch::runWaiting() {
    state().out = true;
    // Moved to a local because a callback may call after() itself; with the flag already set, that
    // call goes to a timer.
    const std::vector<std::function<void()>> work = std::move(waiting);
    waiting.clear();
    for (const std::function<void()>& w : work) w();
    deleteLater();
}

}  // namespace

void after(std::function<void()> work) {
    State& s = state();
    // Without an application there is no event loop to wait for, so the work runs at once.
    if (!qApp) return work();
    if (s.out) {
        QTimer::singleShot(0, qApp, std::move(work));
        return;
    }
    if (!s.watch) {
        s.watch = new Watch(qApp);
        qApp->installEventFilter(s.watch);
    }
    s.watch->waiting.push_back(std::move(work));
}

bool out() { return state().out; }

void resetForTests() {
    State& s = state();
    delete s.watch.data();
    s.out = false;
}

}  // namespace quandrel::first_frame
