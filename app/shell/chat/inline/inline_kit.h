#pragma once
// A live view embedded in an answer (an `InlineViewLine`): the line's builder, built once here.
// Rebuilding on every change of the live store while the desk is seen comes with the desk chat.
#include <QWidget>
#include <functional>

namespace quandrel {

class InlineLive final : public QWidget {
    Q_OBJECT
public:
    explicit InlineLive(std::function<QWidget*()> build, QWidget* parent = nullptr);
    // What the builder gave; null when it gave nothing.
    [[nodiscard]] QWidget* built() const { return _built; }

private:
    QWidget* _built = nullptr;
};

}  // namespace quandrel
