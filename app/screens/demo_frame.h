#pragma once
#include <QWidget>

namespace quandrel {

// The frame of demo mode around the home.
class DemoFrame final : public QWidget {
    Q_OBJECT
public:
    explicit DemoFrame(QWidget* child, QWidget* parent = nullptr);
    [[nodiscard]] QWidget* child() const { return _child; }

private:
    QWidget* _child;
};

}  // namespace quandrel
