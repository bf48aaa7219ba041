#pragma once
// Wraps the home content and keeps the user out while an account has a blocking problem.
// The blockers are not read yet: the content always shows.
#include <QPointer>
#include <QWidget>

namespace quandrel {

class BlockerGate final : public QWidget {
    Q_OBJECT
public:
    explicit BlockerGate(QWidget* child = nullptr, QWidget* parent = nullptr);

    // Replaces the content; the previous one is deleted.
    void setChild(QWidget* child);
    [[nodiscard]] QWidget* child() const { return _child; }

private:
    QPointer<QWidget> _child;
};

}  // namespace quandrel
