#pragma once
// An operation's result written as a text, so tables of operations compare one column.
#include <QCoro/QCoroTask>
#include <QString>
#include <type_traits>

namespace quandrel::test {

template <class T, class Show>
QCoro::Task<QString> shownAs(QCoro::Task<T> task, Show show) {
    if constexpr (std::is_void_v<T>) {
        co_await std::move(task);
        co_return show();
    } else {
        T value = co_await std::move(task);
        co_return show(value);
    }
}

}  // namespace quandrel::test
