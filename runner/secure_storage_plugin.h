#pragma once
#include <QPointer>

#include "platform/host.h"
#include "start_latch.h"

namespace quandrel {

// Small secrets in the system's store (the Windows credential store, the Secret Service on
// Linux) under the service "quandrel". Values never reach a log or an error text.
class KeychainSecureStore final : public SecureStore {
public:
    // Operations wait until `ready` is open (no latch: they start at once). The window opens it
    // at its first frame, so the token read at start, with the system store's libraries and bus
    // connection, comes after that frame instead of before it.
    explicit KeychainSecureStore(StartLatch* ready = nullptr) : _ready(ready) {}

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

private:
    QCoro::Task<> whenReady() const;

    QPointer<StartLatch> _ready;
};

}  // namespace quandrel
