#pragma once
// The one way to start a coroutine that nobody awaits. Every failure it throws is caught here
// and handed to the failure sink (the client error reporter once installed), so no exception
// ever reaches Qt's event loop and nothing fails silently. A coroutine ended because the
// object it was tied to went (platform/tied_to.h) is not a failure and is dropped quietly.
#include <QCoro/QCoroTask>
#include <QString>
#include <exception>
#include <functional>
#include <source_location>

namespace quandrel {

// The failure and where in the app's code it surfaced ("app/…/file.cpp:line", or empty).
using FailureSink = std::function<void(std::exception_ptr, const QString& frame)>;

// Replaces the sink; an empty sink restores the default (a warning without details).
void setFailureSink(FailureSink sink);
// Hands a failure to the sink; never throws.
void reportFailure(std::exception_ptr failure, const QString& frame = {}) noexcept;

// Starts the task detached; a failure names the place that launched it.
void launch(QCoro::Task<> task, std::source_location where = std::source_location::current());

// "app/state/x.cpp:12" for a location in the app's sources (empty outside them).
[[nodiscard]] QString appFrameOf(const std::source_location& where);

}  // namespace quandrel
