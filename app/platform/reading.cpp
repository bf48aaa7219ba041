#include "platform/reading.h"

#include <QEvent>
#include <QLayout>
#include <QWidget>

namespace quandrel {

void ReadingLife::atFirstShow(std::function<void()> first) {
    QObject* owner = parent();
    if (!owner) return;
    const auto* widget = qobject_cast<QWidget*>(owner);
    if (!widget || widget->isVisible()) {
        // Not a widget (a holder) or on screen already: there is no later first show to wait for.
        first();
        return;
    }
    _first = std::move(first);
    owner->installEventFilter(this);
}

bool ReadingLife::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched == parent() && _first) {
        watched->removeEventFilter(this);
        // Once: the filter goes before the read starts, so a show inside the read starts none.
        const std::function<void()> first = std::move(_first);
        _first = nullptr;
        first();
    }
    return false;
}

void replaceBody(QWidget* owner, QWidget*& body, QWidget* next) {
    if (body) {
        owner->layout()->removeWidget(body);
        body->hide();
        body->deleteLater();
    }
    body = next;
    owner->layout()->addWidget(body);
}

}  // namespace quandrel
