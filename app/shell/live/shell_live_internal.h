#pragma once
// What the live data store's files share: waiting with a time limit and reading an answer so
// that a misshapen one fails as the client's one failure type.
#include <QCoro/QCoroTask>
#include <chrono>
#include <exception>
#include <memory>
#include <optional>

#include "platform/async_utils.h"
#include "services/api_exception.h"

namespace quandrel::liveStore {

template <class T>
QCoro::Task<> fillBox(QCoro::Task<T> task, std::shared_ptr<std::optional<T>> box) {
    *box = co_await std::move(task);
}

// The task's value when it ends in time and without failure; none otherwise. A task still
// running goes on in the background and its outcome is dropped.
template <class T>
QCoro::Task<std::optional<T>> within(QCoro::Task<T> task, std::chrono::milliseconds limit) {
    auto box = std::make_shared<std::optional<T>>();
    QCoro::Task<> filling = fillBox<T>(std::move(task), box);
    const bool inTime = co_await waitAtMost(std::move(filling), limit);
    if (!inTime) co_return std::nullopt;
    co_return *box;
}

// A reading failure of an answer the store shapes itself, as the unexpected-answer failure.
template <class F>
auto readAnswer(F&& read, const QString& languageCode) -> decltype(read()) {
    try {
        return read();
    } catch (const ApiException&) {
        throw;
    } catch (...) {
        throw unexpectedFailure(std::current_exception(), languageCode);
    }
}

}  // namespace quandrel::liveStore
