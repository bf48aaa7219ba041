#pragma once
// QCoro::waitFor never returns when the task throws; this waits and rethrows instead.
#include <QCoro/QCoroTask>
#include <QTest>
#include <exception>
#include <optional>
#include <stdexcept>

namespace quandrel::test {

namespace detail {
template <typename T>
QCoro::Task<> settle(QCoro::Task<T> task, std::optional<T>& result, std::exception_ptr& failure, bool& done) {
    try {
        result = co_await std::move(task);
    } catch (...) {
        failure = std::current_exception();
    }
    done = true;
}
}  // namespace detail

template <typename T>
T awaitTask(QCoro::Task<T> task) {
    std::optional<T> result;
    std::exception_ptr failure;
    bool done = false;
    auto settling = detail::settle(std::move(task), result, failure, done);
    // As long as a QTRY waits: a loaded machine under the sanitizers takes its time, and the wait
    // ends as soon as the task does.
    if (!QTest::qWaitFor([&] { return done; }, 30000)) throw std::runtime_error("task did not finish");
    if (failure) std::rethrow_exception(failure);
    return std::move(*result);
}

}  // namespace quandrel::test
