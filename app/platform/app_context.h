#pragma once
// What a screen or a feature widget is given in its constructor, in place of reaching globals:
// the session's state scope (its holders and services, looked up by type) and the window's root
// navigator. A small value: widgets keep a copy. The scope and the navigator outlive the screens
// built with them; tests build one over their own scope and navigator.
#include <QPointer>

#include "platform/navigator.h"
#include "platform/state_scope.h"

namespace quandrel {

class AppContext final {
public:
    AppContext(StateScope& scope, Navigator* navigator) : _scope(&scope), _navigator(navigator) {}

    // The holder of type T in the session's scope.
    template <class T>
    [[nodiscard]] T& get() const {
        return _scope->get<T>();
    }
    [[nodiscard]] StateScope& scope() const { return *_scope; }
    // The navigator screens are pushed on; null when there is none (a screen built alone).
    [[nodiscard]] Navigator* navigator() const { return _navigator.data(); }

private:
    StateScope* _scope;  // never null
    QPointer<Navigator> _navigator;
};

}  // namespace quandrel
