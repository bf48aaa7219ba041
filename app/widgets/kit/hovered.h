#pragma once
// A widget that knows whether the pointer is over it and repaints as the pointer comes and goes:
// `class X final : public Hovered<QAbstractButton>` paints from `hovered()`.
#include <QEnterEvent>
#include <QEvent>

namespace quandrel {

template <class Base>
class Hovered : public Base {
public:
    using Base::Base;
    [[nodiscard]] bool hovered() const { return _hovered; }

protected:
    void enterEvent(QEnterEvent* event) override {
        _hovered = true;
        Base::update();
        Base::enterEvent(event);
    }
    void leaveEvent(QEvent* event) override {
        _hovered = false;
        Base::update();
        Base::leaveEvent(event);
    }

private:
    bool _hovered = false;
};

}  // namespace quandrel
