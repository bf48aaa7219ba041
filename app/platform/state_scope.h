#pragma once
// The app-wide state scope: one per run, created by main and never replaced. Holders are
// QObjects that emit changed(); each is created on first use with the scope it lives in, so a
// derived holder can look up (and connect to) the holders it is built from. What used to be
// process-wide (preferences, last figures, server reach, skin data, deferred sections, the
// screen trail, the outdoor look, the skin services slot) is a holder too, so a new scope
// replaces all of it at once.
#include <QObject>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>

namespace quandrel {

class StateScope;

class Holder : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
Q_SIGNALS:
    void changed();
};

// A settable holder of one value. set() always notifies, also for an equal value: holders
// built from it (the REST client from the address and language) rebuild on every set.
template <class T>
class ValueHolder : public Holder {
public:
    explicit ValueHolder(T initial) : _value(std::move(initial)) {}
    [[nodiscard]] const T& get() const { return _value; }
    void set(T value) {
        _value = std::move(value);
        Q_EMIT changed();
    }

private:
    T _value;
};

class StateScope final : public QObject {
    Q_OBJECT
public:
    StateScope();
    ~StateScope() override;

    // The scope of this run; tests make their own and install it.
    [[nodiscard]] static StateScope& current();
    [[nodiscard]] static StateScope* installed();
    static void install(StateScope* scope);

    // The holder of type T, created on first use as T(StateScope&).
    template <class T>
    T& get() {
        const std::type_index key(typeid(T));
        auto it = _holders.find(key);
        if (it == _holders.end()) {
            auto made = std::make_unique<T>(*this);
            T* raw = made.get();
            _order.push_back(key);
            _holders.emplace(key, std::move(made));
            return *raw;
        }
        return *static_cast<T*>(it->second.get());
    }

private:
    std::unordered_map<std::type_index, std::unique_ptr<QObject>> _holders;
    std::vector<std::type_index> _order;  // destroyed newest first
};

// Shorthand: the holder of type T in the current scope.
template <class T>
[[nodiscard]] T& holder() {
    return StateScope::current().get<T>();
}

}  // namespace quandrel
