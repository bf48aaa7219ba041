#pragma once
// A one-way gate for work that must wait for a moment of the start (the window's first frame):
// closed until opened once; afterwards waiting on it returns at once.
#include <QCoro/QCoroTask>
#include <QObject>

namespace quandrel {

class StartLatch final : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    [[nodiscard]] bool isOpen() const { return _open; }
    void open();
    // Returns once the latch is open.
    QCoro::Task<> opened();

Q_SIGNALS:
    void wasOpened();

private:
    bool _open = false;
};

}  // namespace quandrel
