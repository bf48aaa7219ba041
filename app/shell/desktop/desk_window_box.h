#pragma once
// A section window on the desk in its least form until the window frame exists: a dark panel
// with the caption, minimize and close, over the window's own navigator holding its page. The
// box is made once per window and kept (hidden when the window is not on screen), so the
// page keeps its state.
#include <QPointer>
#include <QWidget>

#include "platform/app_context.h"

class QLabel;

namespace quandrel {

class Navigator;
class ShellController;
class ShellWindow;

class DeskWindowBox final : public QWidget {
    Q_OBJECT
public:
    DeskWindowBox(ShellWindow* window, ShellController* controller, const AppContext& context, QWidget* parent);
    [[nodiscard]] ShellWindow* window() const { return _window.data(); }
    [[nodiscard]] Navigator* navigator() const { return _navigator; }
    void setFocused(bool focused);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QPointer<ShellWindow> _window;
    QPointer<ShellController> _controller;
    Navigator* _navigator;
    QLabel* _title;
    bool _focused = false;
};

}  // namespace quandrel
