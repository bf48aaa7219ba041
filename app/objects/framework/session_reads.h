#pragma once
// What an object reads of the session: its server client and the accounts list its panels show.
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "platform/reading.h"
#include "widgets/kit/box_layouts.h"

namespace quandrel {

class AccountsController;
class ApiClient;
class KeptColumn;
struct KeptPart;

// The current session's client.
[[nodiscard]] std::shared_ptr<ApiClient> objectClient();

// The session's accounts controller (none without an installed scope).
[[nodiscard]] AccountsController* accountsController();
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

// What a panel drawn from its read shows until its first answer: its `lead` pieces (a head, the
// period chips) over the failure with a retry, or a skeleton saying `waitingText`.
struct ReadWaiting final {
    QList<QWidget*> lead;
    QString failedText;
    QString waitingText;
};

// The body of a panel drawn whole from its read: made anew on every change until the first answer
// (a failure is kept but not shown once there is one), then one column of kept parts that `parts`
// of the answer refills in place.
class ReadBody final {
public:
    template <class T, class Parts>
    void show(QWidget* panel, int spacing, Reading<T>& read, const std::function<ReadWaiting()>& waiting, Parts parts) {
        place(panel, spacing, bool(read.value()), read.failure(), [&read] { launch(read.read(false)); }, waiting,
              [&] { return parts(*read.value()); });
    }

private:
    void place(QWidget* panel, int spacing, bool ready, const std::exception_ptr& failure, std::function<void()> retry,
               const std::function<ReadWaiting()>& waiting, const std::function<QList<KeptPart>()>& parts);

    QWidget* _body = nullptr;
    KeptColumn* _parts = nullptr;  // the ready body
};

}  // namespace quandrel
