#pragma once
// What an object reads of the session: its server client and the accounts list its panels show.
#include <QCoro/QCoroTask>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <memory>
#include <utility>

#include "platform/reading.h"
#include "widgets/kit/box_layouts.h"

namespace quandrel {

class ApiClient;

// The current session's client.
[[nodiscard]] std::shared_ptr<ApiClient> objectClient();

// Loads the list when it is empty; never fails (the controller keeps its error).
QCoro::Task<> ensureAccounts();
// Reads the list anew; never fails.
QCoro::Task<> reloadAccounts();

// A panel's read of the session's client, anew on every read and never kept: `ask` takes the
// client current as the read starts and gives its answer.
template <class T, class Ask>
[[nodiscard]] ReadSource<T> objectRead(Ask ask) {
    ReadSource<T> source;
    source.get = [ask](bool) -> QCoro::Task<T> {
        const std::shared_ptr<ApiClient> client = objectClient();
        co_return co_await ask(*client);
    };
    return source;
}

// A panel drawn whole from its read (replaceBody): a bare column for its body; `show` on every
// change of the read, `ended` as each read ends, the first read at the panel's first show.
template <class T>
void drawnFromRead(QWidget* panel, Reading<T>& read, std::function<void()> show, std::function<void()> ended) {
    auto* box = flushColumn(panel);
    read.onShow = show;
    read.onSettled = std::move(ended);
    read.startAtFirstShow();
    show();
}

}  // namespace quandrel
