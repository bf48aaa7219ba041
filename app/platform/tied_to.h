#pragma once
// Ties a coroutine's continuation to an object's lifetime (a widget that awaits a server
// call, a dialog, a sheet): `co_await tiedTo(this, task)` gives the task's result (or its
// failure) and, when the object went while the task ran, ends the coroutine instead of
// resuming it there. The end is an OwnerGone thrown at the await: the locals unwind and the
// launcher drops it quietly, so a coroutine of a closed screen neither touches its members nor
// reports a failure. A catch-all around such an await lets OwnerGone through.
//
// `tiedTo(this, callback)` does the same for a callback kept for later (a stored tap action, a
// step after a caller's own callback): the callable it gives runs the callback only while the
// object is there; `tiedTo(this, callback, orElse)` answers through `orElse` once it went. A Qt
// connection or a timer takes the object as its context instead.
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <concepts>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace quandrel {

// The object a coroutine was tied to is gone. Not a failure: never reported, never shown.
struct OwnerGone final : std::exception {
    [[nodiscard]] const char* what() const noexcept override { return "owner gone"; }
};

// The owner is a plain pointer: the guard is made inside, so no temporary with a destructor
// is built in the caller's co_await expression.
template <class T>
[[nodiscard]] QCoro::Task<T> tiedTo(QObject* owner, QCoro::Task<T> task) {
    const QPointer<QObject> alive(owner);
    // A failure of the task is the owner's to handle only while the owner is there.
    std::exception_ptr failure;
    if constexpr (std::is_void_v<T>) {
        try {
            co_await std::move(task);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!alive) throw OwnerGone();
        if (failure) std::rethrow_exception(failure);
    } else {
        std::optional<T> value;
        try {
            value.emplace(co_await std::move(task));
        } catch (...) {
            failure = std::current_exception();
        }
        if (!alive) throw OwnerGone();
        if (failure) std::rethrow_exception(failure);
        co_return std::move(*value);
    }
}

// A call's failure, if any, kept for its caller to rethrow once it has settled its own state (a
// task cannot give an exception_ptr itself).
struct CaughtFailure {
    std::exception_ptr error;
};

// The task's failure given instead of thrown (none once it went through), for a caller that
// settles its own state before it rethrows; OwnerGone still ends the caller.
template <class T>
[[nodiscard]] QCoro::Task<CaughtFailure> failureOf(QCoro::Task<T> task) {
    CaughtFailure caught;
    try {
        if constexpr (std::is_void_v<T>) co_await std::move(task);
        else (void)co_await std::move(task);
    } catch (const OwnerGone&) {
        throw;
    } catch (...) {
        caught.error = std::current_exception();
    }
    co_return caught;
}

// The same with the task tied to the owner: an owner gone meanwhile ends the caller.
template <class T>
[[nodiscard]] QCoro::Task<CaughtFailure> failureOf(QObject* owner, QCoro::Task<T> task) {
    QCoro::Task<T> tied = tiedTo(owner, std::move(task));
    co_return co_await failureOf(std::move(tied));
}

namespace detail {
inline QCoro::Task<> alreadyDone() { co_return; }
}  // namespace detail

// The callback form: what it gives calls `callback` with its arguments only while the owner is
// there; once it went, a callback that gives a value gives an empty one (nullptr, false, 0), and
// one that gives a task gives a task already done.
template <class F>
[[nodiscard]] auto tiedTo(QObject* owner, F callback) {
    // Callable with no more arguments than the callback takes: a connection passes only those.
    return [alive = QPointer<QObject>(owner), callback = std::move(callback)](auto&&... args)
               requires std::invocable<const F&, decltype(args)...>
    {
        using Result = std::invoke_result_t<const F&, decltype(args)...>;
        if constexpr (std::is_void_v<Result>) {
            if (alive) callback(std::forward<decltype(args)>(args)...);
        } else if constexpr (std::is_same_v<Result, QCoro::Task<>>) {
            if (!alive) return detail::alreadyDone();
            return callback(std::forward<decltype(args)>(args)...);
        } else {
            if (!alive) return Result{};
            return callback(std::forward<decltype(args)>(args)...);
        }
    };
}

// The callback form for a callback whose caller still needs an answer once the owner went (a
// navigation filter asked after its screen closed): then `orElse` answers, with the same arguments.
template <class F, class G>
[[nodiscard]] auto tiedTo(QObject* owner, F callback, G orElse) {
    return [alive = QPointer<QObject>(owner), callback = std::move(callback), orElse = std::move(orElse)](
               auto&&... args)
               requires std::invocable<const F&, decltype(args)...>
    {
        using Result = std::invoke_result_t<const F&, decltype(args)...>;
        if (alive) return callback(std::forward<decltype(args)>(args)...);
        return Result(orElse(std::forward<decltype(args)>(args)...));
    };
}

}  // namespace quandrel
