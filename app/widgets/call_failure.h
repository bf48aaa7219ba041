#pragma once
// How a dialog awaits its save or another call: the text to show in place when the call failed
// (the server's message, else the gateway's words for the failure), or none when it succeeded.
// The owner gone meanwhile ends the awaiting coroutine quietly, as tiedTo does, so nothing after
// the await touches a closed dialog.
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/tied_to.h"
#include "services/api_exception.h"

namespace quandrel {

// A call's answer, if any, is not wanted here.
template <class T>
[[nodiscard]] QCoro::Task<std::optional<QString>> failureTextOf(QObject* owner, QCoro::Task<T> task) {
    const CaughtFailure caught = co_await failureOf(owner, std::move(task));
    co_return errorTextOf(caught.error);
}

// The same for a call with an answer, which lands in `into` only while the owner is there.
template <class T>
[[nodiscard]] QCoro::Task<std::optional<QString>> failureTextOf(QObject* owner, QCoro::Task<T> task,
                                                                std::optional<T>& into) {
    const QPointer<QObject> alive(owner);
    std::optional<T> value;
    std::exception_ptr failure;
    try {
        value.emplace(co_await std::move(task));
    } catch (const OwnerGone&) {
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!alive) throw OwnerGone();
    if (failure) co_return errorTextFor(failure);
    into = std::move(value);
    co_return std::nullopt;
}

}  // namespace quandrel
