#include "platform/refresh_on_resume.h"

#include "platform/launcher.h"

namespace quandrel {
namespace {

QCoro::Task<> refreshQuietly(QCoro::Task<> reload) {
    try {
        co_await std::move(reload);
    } catch (...) {
        // The host shows its own failure state; a refresh on return is only a courtesy.
    }
}

}  // namespace

RefreshOnResume::RefreshOnResume(QObject* host, Reload onResumeRefresh)
    : QObject(host), _host(host), _onResumeRefresh(std::move(onResumeRefresh)) {
    connect(&AppLifecycle::instance(), &AppLifecycle::changed, this, &RefreshOnResume::onLifecycle);
}

void RefreshOnResume::dispose() {
    disconnect(&AppLifecycle::instance(), nullptr, this, nullptr);
    _onResumeRefresh = nullptr;
}

void RefreshOnResume::onLifecycle(LifecycleState state) {
    if (state != LifecycleState::resumed || !_host || !_onResumeRefresh) return;
    ++_started;
    // Not awaited: the next change is watched at once. A reload that fails before its first
    // wait is dropped the same way.
    try {
        QCoro::Task<> reload = _onResumeRefresh();
        launch(refreshQuietly(std::move(reload)));
    } catch (...) {
    }
}

}  // namespace quandrel
