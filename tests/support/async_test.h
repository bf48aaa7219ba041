#pragma once
// Runs a coroutine to its end inside a test: the test thread turns the event loop until the
// task settles (tests may block; the app never does). Failures are caught, not lost.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>
#include <QTimer>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

namespace quandrel::test {

struct Unit {};

template <class T>
struct Outcome {
    using Value = std::conditional_t<std::is_void_v<T>, Unit, T>;
    std::optional<Value> value;
    std::exception_ptr error;
    bool done = false;

    [[nodiscard]] bool ok() const { return done && !error; }
    // The failure as E, or none when it is another kind (or there is none).
    template <class E>
    [[nodiscard]] std::optional<E> failure() const {
        if (!error) return std::nullopt;
        try {
            std::rethrow_exception(error);
        } catch (const E& e) {
            return e;
        } catch (...) {
        }
        return std::nullopt;
    }
};

namespace detail {
template <class T>
QCoro::Task<> capture(QCoro::Task<T> task, std::shared_ptr<Outcome<T>> out) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            out->value = Unit{};
        } else {
            out->value = co_await std::move(task);
        }
    } catch (...) {
        out->error = std::current_exception();
    }
    out->done = true;
}
}  // namespace detail

// Turns the event loop until the task ends (or the limit passes: done stays false).
template <class T>
Outcome<T> settle(QCoro::Task<T>&& task, int limitMs = 20'000) {
    auto out = std::make_shared<Outcome<T>>();
    auto runner = detail::capture<T>(std::move(task), out);
    QElapsedTimer timer;
    timer.start();
    while (!out->done && timer.elapsed() < limitMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return *out;
}

// Starts the task and hands back its outcome to be looked at later (QTRY_VERIFY(o->done)).
template <class T>
std::shared_ptr<Outcome<T>> start(QCoro::Task<T>&& task) {
    auto out = std::make_shared<Outcome<T>>();
    (void)detail::capture<T>(std::move(task), out);
    return out;
}

// A call that answers 7 after a turn of the event loop, or fails with `failure`.
inline QCoro::Task<int> answerAfterATurn(std::exception_ptr failure) {
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(1);
    co_await timer;
    if (failure) std::rethrow_exception(failure);
    co_return 7;
}

inline QCoro::Task<> doneAfterATurn(std::exception_ptr failure) { co_await answerAfterATurn(std::move(failure)); }

}  // namespace quandrel::test
