#pragma once
// The scope's holder of a controller that belongs to the session's user: made anew, the old one
// disposed, when the user id changes. changed() is emitted on every change of the controller's
// state and on each replacement.
#include <memory>

#include "platform/state_scope.h"
#include "state/auth_controller.h"

namespace quandrel {

template <class Controller>
class UserHolder : public Holder {
public:
    explicit UserHolder(StateScope& scope) : _scope(scope) {
        rebuild();
        QObject::connect(&scope.get<SessionUserIdHolder>(), &Holder::changed, this, [this] {
            rebuild();
            Q_EMIT this->changed();
        });
    }
    ~UserHolder() override {
        if (_controller) _controller->dispose();
    }

    [[nodiscard]] Controller& controller() { return *_controller; }
    [[nodiscard]] const auto& state() const { return _controller->state(); }

private:
    void rebuild() {
        if (_controller) _controller->dispose();
        _controller = std::make_shared<Controller>(_scope);
        QObject::connect(_controller.get(), &Controller::changed, this, &Holder::changed);
    }
    StateScope& _scope;
    std::shared_ptr<Controller> _controller;
};

}  // namespace quandrel
