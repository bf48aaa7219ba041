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

// What a panel drawn from its read shows until its first answer: its `lead` pieces (a head, the
// period chips) over the failure with a retry, or a skeleton saying `waitingText`.
struct ReadWaiting final {
    QList<QWidget*> lead;
    QString failedText;
    QString waitingText;
};

// A panel drawn whole from its one read (replaceBody): `loaded` as each read ends. Its body is made
// anew on every change until the first answer (a failure is kept but not shown once there is one),
// then it is one column of kept parts that `parts` refills in place.
class ReadPanelBase : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

Q_SIGNALS:
    void loaded();

protected:
    void place(int spacing, bool ready, const std::exception_ptr& failure, std::function<void()> retry,
               const std::function<ReadWaiting()>& waiting, const std::function<QList<KeptPart>()>& parts);

private:
    QWidget* _body = nullptr;
    KeptColumn* _parts = nullptr;  // the ready body
};

// Its answer, busy mark and failure, and a read (`force`: past the kept answer's age). start()
// gives it a bare column for its body, render() on every change of the read and the first read at
// the panel's first show.
template <class T>
class ReadPanel : public ReadPanelBase {
public:
    QCoro::Task<> load(bool force = false) { return _read.read(force); }
    [[nodiscard]] const std::optional<T>& report() const { return _read.value(); }
    [[nodiscard]] bool busy() const { return _read.busy(); }
    [[nodiscard]] bool failed() const { return _read.failed(); }

protected:
    ReadPanel(QWidget* parent, ReadSource<T> source) : ReadPanelBase(parent), _read(this, std::move(source)) {}
    virtual void render() = 0;
    void start() {
        auto* box = flushColumn(this);
        _read.onShow = [this] { render(); };
        _read.onSettled = [this] { Q_EMIT loaded(); };
        _read.startAtFirstShow();
        render();
    }
    // What render() shows: `waiting` until the first answer, then `parts` of the answer.
    template <class Parts>
    void showBody(int spacing, const std::function<ReadWaiting()>& waiting, Parts parts) {
        place(spacing, bool(_read.value()), _read.failure(), [this] { launch(load(false)); }, waiting,
              [&] { return parts(*_read.value()); });
    }

    Reading<T> _read;
};

}  // namespace quandrel
