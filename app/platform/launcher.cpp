#include "platform/launcher.h"

#include <QDebug>

#include "platform/tied_to.h"

namespace quandrel {
namespace {
FailureSink& failureSink() {
    static FailureSink s;
    return s;
}

QCoro::Task<> guarded(QCoro::Task<> task, QString frame) {
    try {
        co_await std::move(task);
    } catch (const OwnerGone&) {
        // the object it worked for went first: nothing to report
    } catch (...) {
        reportFailure(std::current_exception(), frame);
    }
}
}  // namespace

void setFailureSink(FailureSink s) { failureSink() = std::move(s); }

void reportFailure(std::exception_ptr failure, const QString& frame) noexcept {
    try {
        if (failureSink()) {
            failureSink()(failure, frame);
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

void launch(QCoro::Task<> task, std::source_location where) {
    // The returned task is dropped on purpose: QCoro keeps the frame alive until it ends.
    (void)guarded(std::move(task), appFrameOf(where));
}

QString appFrameOf(const std::source_location& where) {
    const QString file = QString::fromUtf8(where.file_name());
    const qsizetype at = file.lastIndexOf(QLatin1String("/app/"));
    if (at < 0) return {};
    return file.mid(at + 1) + QLatin1Char(':') + QString::number(where.line());
}

}  // namespace quandrel
