#pragma once
// Reloads a data screen's figures whenever the app comes back to resumed, without a timer.
// The screen owns one (it is the screen's child), gives its reload, and handles overlapping
// loads with its own load generation. Failures of the reload are dropped here.
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <functional>

#include "platform/app_lifecycle.h"

namespace quandrel {

class RefreshOnResume final : public QObject {
    Q_OBJECT
public:
    using Reload = std::function<QCoro::Task<>()>;

    // Watches from now until the host goes; `onResumeRefresh` is never called after that.
    RefreshOnResume(QObject* host, Reload onResumeRefresh);

    // Stops watching before the host goes.
    void dispose();
    [[nodiscard]] int refreshesStarted() const { return _started; }

private:
    void onLifecycle(LifecycleState state);

    QPointer<QObject> _host;
    Reload _onResumeRefresh;
    int _started = 0;
};

}  // namespace quandrel
