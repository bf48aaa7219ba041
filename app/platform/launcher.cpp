#include "platform/launcher.h"

#include <QDebug>

namespace quandrel {
namespace {
FailureSink& sink() {
    static FailureSink s;
    return s;
}

QCoro::Task<> guarded(QCoro::Task<> task) {
    try {
        co_await std::move(task);
    } catch (...) {
        reportFailure(std::current_exception());
    }
}
}  // namespace

void setFailureSink(FailureSink s) { sink() = std::move(s); }

void reportFailure(std::exception_ptr failure) noexcept {
    try {
        if (sink()) {
            sink()(failure);
            return;
        }
        // Only the kind is logged: messages may carry what the user typed.
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            qWarning("unhandled failure: %s", typeid(e).name());
        } catch (...) {
            qWarning("unhandled failure of unknown kind");
        }
    } catch (...) {
    }
}

void launch(QCoro::Task<> task) {
    // The returned task is dropped on purpose: QCoro keeps the frame alive until it ends.
    (void)guarded(std::move(task));
}

}  // namespace quandrel
