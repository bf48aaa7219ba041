#pragma once
// How a view or a holder awaits a call whose refusal by the server it tells in its own place:
// the server's words when it refused (an ApiException), none when the call went through. Any
// other failure, and an owner gone meanwhile, go on to the caller as they would have.
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/tied_to.h"
#include "services/api_exception.h"

namespace quandrel {

// A call's answer, if any, is not wanted here.
template <class T>
[[nodiscard]] QCoro::Task<std::optional<QString>> refusalOf(QCoro::Task<T> task) {
    std::optional<QString> refusal;
    try {
        if constexpr (std::is_void_v<T>) co_await std::move(task);
        else (void)co_await std::move(task);
    } catch (const ApiException& e) {
        refusal = e.message();
    }
    co_return refusal;
}

// The same for a call with an answer, which lands in `into` when there is one.
template <class T>
[[nodiscard]] QCoro::Task<std::optional<QString>> refusalOf(QCoro::Task<T> task, std::optional<T>& into) {
    std::optional<QString> refusal;
    try {
        into.emplace(co_await std::move(task));
    } catch (const ApiException& e) {
        refusal = e.message();
    }
    co_return refusal;
}

// Both with the call tied to its owner.
template <class T>
[[nodiscard]] QCoro::Task<std::optional<QString>> refusalOf(QObject* owner, QCoro::Task<T> task) {
    QCoro::Task<T> tied = tiedTo(owner, std::move(task));
    co_return co_await refusalOf(std::move(tied));
}

template <class T>
[[nodiscard]] QCoro::Task<std::optional<QString>> refusalOf(QObject* owner, QCoro::Task<T> task,
                                                            std::optional<T>& into) {
    QCoro::Task<T> tied = tiedTo(owner, std::move(task));
    co_return co_await refusalOf(std::move(tied), into);
}

}  // namespace quandrel
