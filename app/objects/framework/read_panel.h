#pragma once
// What a panel shown from one read tells outside: whether it is reading and whether the last read
// failed. The panel keeps the read here and draws from it.
#include <QObject>
#include <utility>

#include "platform/reading.h"

namespace quandrel {

template <class T>
class ReadPanel {
public:
    [[nodiscard]] bool busy() const { return _read.busy(); }
    [[nodiscard]] bool failed() const { return _read.failed(); }

protected:
    ReadPanel(QObject* owner, ReadSource<T> source) : _read(owner, std::move(source)) {}
    ~ReadPanel() = default;

    Reading<T> _read;
};

}  // namespace quandrel
