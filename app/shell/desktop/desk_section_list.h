#pragma once
// The sections of the desk as a plain list over a veil, with their live marks: the least
// launcher, until the launcher with its orbits exists. A tap on a section opens it; a tap on the
// veil closes the list.
#include <QList>
#include <QWidget>
#include <functional>

#include "shell/desktop/desk_reading.h"
#include "shell/shell_app.h"

class QGridLayout;

namespace quandrel {

class DeskSectionList final : public QWidget {
    Q_OBJECT
public:
    DeskSectionList(std::function<void(const ShellApp&)> onOpen, std::function<void()> onClose, QWidget* parent);
    void setSections(const QList<ShellApp>& sections, const DeskMarks& marks);
    void setOpacity(qreal opacity);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::function<void(const ShellApp&)> _onOpen;
    std::function<void()> _onClose;
    QWidget* _panel;
    QGridLayout* _grid;
    qreal _opacity = 1;
};

}  // namespace quandrel
