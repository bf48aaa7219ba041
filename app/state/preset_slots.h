#pragma once
// One-shot hand-offs between distant parts of the app: a writer leaves a value in a slot just
// before it opens the screen that reads it, and that screen takes it, emptying the slot, so each
// value is used once. The slots live in the app-wide scope, not with the signed-in user: a value
// nobody took survives a sign-out.
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

#include "platform/state_scope.h"

namespace quandrel {

// changed() is emitted on every set, clear and take.
template <class T>
class PresetSlot : public Holder {
public:
    [[nodiscard]] const std::optional<T>& value() const { return _value; }

    // Always notifies: leaving the same value twice is two hand-offs.
    void set(T value) {
        _value = std::move(value);
        Q_EMIT changed();
    }
    void clear() {
        if (!_value) return;
        _value.reset();
        Q_EMIT changed();
    }
    // The value left for the reader, the slot emptied at once.
    [[nodiscard]] std::optional<T> take() {
        if (!_value) return std::nullopt;
        std::optional<T> taken = std::move(_value);
        _value.reset();
        Q_EMIT changed();
        return taken;
    }

    // A reader: takes the value pending now, then every value set while `reader` lives or until
    // the connection is broken. A value set after that stays for the next reader.
    QMetaObject::Connection listen(QObject* reader, std::function<void(T)> onValue) {
        if (auto pending = take()) onValue(std::move(*pending));
        return QObject::connect(this, &Holder::changed, reader, [this, onValue = std::move(onValue)] {
            if (auto pending = take()) onValue(std::move(*pending));
        });
    }

private:
    std::optional<T> _value;
};

// An amount for the withdrawal screen, in the currency's minor units.
struct WithdrawAmount final {
    QString currency;
    qint64 minor = 0;
    bool operator==(const WithdrawAmount&) const = default;
};

// Read by the withdrawal screen and the desktop's inline section opener.
class WithdrawPreset final : public PresetSlot<WithdrawAmount> {
public:
    explicit WithdrawPreset(StateScope&) {}
};

}  // namespace quandrel
