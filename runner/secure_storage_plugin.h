#pragma once
#include "platform/host.h"

namespace quandrel {

// Small secrets in the system's store (the Windows credential store, the Secret Service on
// Linux) under the service "quandrel". Values never reach a log or an error text.
class KeychainSecureStore final : public SecureStore {
public:
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;
};

}  // namespace quandrel
