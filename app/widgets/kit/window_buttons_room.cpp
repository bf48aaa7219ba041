#include "widgets/kit/window_buttons_room.h"

#include <QEvent>
#include <QVariant>

namespace quandrel {

WindowButtonsRoom::WindowButtonsRoom(int besideEdge, QWidget* parent) : QWidget(parent), _besideEdge(besideEdge) {
    setObjectName(QStringLiteral("window-buttons-room"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(0, 0);
}

void WindowButtonsRoom::setRoom(int fromEdge) {
    _asked = true;
    _room = std::max(0, fromEdge);
    const int width = std::max(0, _room - _besideEdge);
    setFixedSize(width, 0);
    // Hidden, it leaves no spacing in its row either.
    setVisible(width > 0);
}

bool WindowButtonsRoom::event(QEvent* event) {
    // The first time it shows, it reads the room of the window it stands in, if any; the window
    // tells it of every later change.
    if (event->type() == QEvent::Show && !_asked) {
        int room = 0;
        for (const QWidget* w = parentWidget(); w; w = w->parentWidget()) {
            const QVariant v = w->property(kHostProperty);
            if (v.isValid()) {
                room = v.toInt();
                break;
            }
        }
        setRoom(room);
    }
    return QWidget::event(event);
}

}  // namespace quandrel
