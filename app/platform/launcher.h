#pragma once
// The one way to start a coroutine that nobody awaits. Every failure it throws is caught here
// and handed to the failure sink (the client error reporter once installed), so no exception
// ever reaches Qt's event loop and nothing fails silently.
#include <QCoro/QCoroTask>
#include <exception>
#include <functional>

namespace quandrel {

using FailureSink = std::function<void(std::exception_ptr)>;

// Replaces the sink; an empty sink restores the default (a warning without details).
void setFailureSink(FailureSink sink);
// Hands a failure to the sink; never throws.
void reportFailure(std::exception_ptr failure) noexcept;

// Starts the task detached.
void launch(QCoro::Task<> task);

}  // namespace quandrel
