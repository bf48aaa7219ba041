#pragma once
#include <QMap>

#include "platform/host.h"

namespace quandrel {

// An in-memory secure store: for tests, and for a run whose system store cannot be reached.
class MemorySecureStore final : public SecureStore {
public:
    QCoro::Task<std::optional<QString>> read(QString key) override {
        if (_failing) throw SecureStoreError("store unavailable");
        const auto it = _values.constFind(key);
        if (it == _values.constEnd()) co_return std::nullopt;
        co_return *it;
    }
    QCoro::Task<> write(QString key, QString value) override {
        if (_failing) throw SecureStoreError("store unavailable");
        ++_writes;
        _values.insert(key, value);
        co_return;
    }
    QCoro::Task<> remove(QString key) override {
        ++_removals;
        if (_failing || _refusedRemovals > 0) {
            if (_refusedRemovals > 0) --_refusedRemovals;
            throw SecureStoreError("store unavailable");
        }
        _values.remove(key);
        co_return;
    }
    // Tests: make every call fail as an unreachable keyring does.
    void setFailing(bool failing) { _failing = failing; }
    // Tests: the next removals refused, however many; and how many were asked for.
    void refuseRemovals(int count) { _refusedRemovals = count; }
    [[nodiscard]] int removals() const { return _removals; }
    [[nodiscard]] int writes() const { return _writes; }
    [[nodiscard]] const QMap<QString, QString>& values() const { return _values; }

private:
    QMap<QString, QString> _values;
    bool _failing = false;
    int _refusedRemovals = 0;
    int _removals = 0;
    int _writes = 0;
};

}  // namespace quandrel
