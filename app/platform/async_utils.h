#pragma once
// Small waits the coroutines share.
#include <QCoro/QCoroTask>
#include <chrono>

namespace quandrel {

// Waits for the task at most `limit`; true when it ended in time (its failure swallowed).
// A task still running goes on in the background and its outcome is dropped.
QCoro::Task<bool> waitAtMost(QCoro::Task<> task, std::chrono::milliseconds limit);

// Resumes after `delay` on the event loop.
QCoro::Task<> sleepFor(std::chrono::milliseconds delay);

}  // namespace quandrel
