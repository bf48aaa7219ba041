#pragma once
// Small waits the coroutines share.
#include <QCoro/QCoroTask>
#include <chrono>
#include <type_traits>

class QObject;

namespace quandrel {

// A callable that may be built inside a co_await expression and handed to a coroutine that
// keeps it across a wait: it owns nothing to destroy. gcc 12 destroys the captures of a lambda
// (and the members of any aggregate) built inside a co_await expression twice, so helpers that
// take a callable require this, and one that owns state is built as a named local first.
template <class F>
concept OwnsNothing = std::is_trivially_destructible_v<std::remove_cvref_t<F>>;

// Waits for the task at most `limit`; true when it ended in time (its failure swallowed).
// A task still running goes on in the background and its outcome is dropped.
QCoro::Task<bool> waitAtMost(QCoro::Task<> task, std::chrono::milliseconds limit);

// Resumes after `delay` on the event loop.
QCoro::Task<> sleepFor(std::chrono::milliseconds delay);

// The same wait for an object's sake: when `owner` goes first the wait ends at once with
// OwnerGone (see platform/tied_to.h), so a coroutine that waits for a closed view never holds
// what it keeps until its timer fires, nor past the event loop's end.
QCoro::Task<> sleepFor(std::chrono::milliseconds delay, QObject* owner);

}  // namespace quandrel
