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

#include "l10n/app_localizations.h"
#include "platform/tied_to.h"
#include "services/api_exception.h"

namespace quandrel {

// The refusal as the server sent it, or in the language the app shows where the server gave
// its words in both (ApiException::messageIn).
enum class RefusalWords { asSent, shown };

[[nodiscard]] inline QString refusalText(const ApiException& e, RefusalWords words) {
    return words == RefusalWords::asSent ? e.message() : e.messageIn(l10n().localeName());
}

// A call's answer, if any, is not wanted here.
template <class T>
[[nodiscard]] QCoro::Task<std::optional<QString>> refusalOf(QCoro::Task<T> task,
                                                            RefusalWords words = RefusalWords::asSent) {
    std::optional<QString> refusal;
    try {
        if constexpr (std::is_void_v<T>) co_await std::move(task);
        else (void)co_await std::move(task);
    } catch (const ApiException& e) {
        refusal = refusalText(e, words);
    }
    co_return refusal;
}

// The same for a call with an answer, which lands in `into` when there is one.
template <class T>
[[nodiscard]] QCoro::Task<std::optional<QString>> refusalOf(QCoro::Task<T> task, std::optional<T>& into,
                                                            RefusalWords words = RefusalWords::asSent) {
    std::optional<QString> refusal;
    try {
        into.emplace(co_await std::move(task));
    } catch (const ApiException& e) {
        refusal = refusalText(e, words);
    }
    co_return refusal;
}

// Both with the call tied to its owner.
template <class T>
[[nodiscard]] QCoro::Task<std::optional<QString>> refusalOf(QObject* owner, QCoro::Task<T> task,
                                                            RefusalWords words = RefusalWords::asSent) {
    QCoro::Task<T> tied = tiedTo(owner, std::move(task));
    co_return co_await refusalOf(std::move(tied), words);
}

template <class T>
[[nodiscard]] QCoro::Task<std::optional<QString>> refusalOf(QObject* owner, QCoro::Task<T> task,
                                                            std::optional<T>& into,
                                                            RefusalWords words = RefusalWords::asSent) {
    QCoro::Task<T> tied = tiedTo(owner, std::move(task));
    co_return co_await refusalOf(std::move(tied), into, words);
}

}  // namespace quandrel
