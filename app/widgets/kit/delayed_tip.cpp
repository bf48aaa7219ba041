/*
 * Shows a widget's tooltip after a delay of its own instead of the style's. An event filter starts
 * the timer when the pointer enters and stops it on leaving, pressing or hiding; the timeout shows
 * the text. The object is a child of its widget and is found again by object name, so repeated
 * attaching reuses it.
 */
#include "widgets/kit/delayed_tip.h"

#include <QCursor>
#include <QEvent>
#include <QTimer>
#include <QToolTip>
#include <QWidget>

namespace quandrel {

DelayedTip::DelayedTip(QWidget* widget, int delayMs) : QObject(widget), _widget(widget), _timer(new QTimer(this)) {
    setObjectName(QStringLiteral("delayed-tip"));
    _timer->setSingleShot(true);
    _timer->setInterval(delayMs);
    connect(_timer, &QTimer::timeout, this, &DelayedTip::show);
    widget->installEventFilter(this);
}

DelayedTip* DelayedTip::attach(QWidget* widget, int delayMs) {
    if (DelayedTip* tip = of(widget)) {
        tip->_timer->setInterval(delayMs);
        return tip;
    }
    return new DelayedTip(widget, delayMs);
}

DelayedTip* DelayedTip::of(const QWidget* widget) {
    // Looks at direct children only, so a tip attached to a nested widget is not mistaken for this
    // one's.
    return widget ? widget->findChild<DelayedTip*>(QStringLiteral("delayed-tip"), Qt::FindDirectChildrenOnly) : nullptr;
}

int DelayedTip::delayMs() const { return _timer->interval(); }
bool DelayedTip::isPending() const { return _timer->isActive(); }

bool DelayedTip::eventFilter(QObject* watched, QEvent* event) {
    if (watched != _widget) return false;
    switch (event->type()) {
    case QEvent::Enter: _timer->start(); break;
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::Hide:
        _timer->stop();
        if (QToolTip::isVisible()) QToolTip::hideText();
        break;
    // The style's own, later tooltip is ours to show.
    case QEvent::ToolTip: return true;
    default: break;
    }
    // Other events go on to the widget, which still gets its enter, leave and press.
    return false;
}

void DelayedTip::show() {
    // The tooltip text is read at the timeout, so a text changed or cleared during the wait
    // counts.
    if (!_widget->isVisible() || !_widget->underMouse() || _widget->toolTip().isEmpty()) return;
    QToolTip::showText(QCursor::pos(), _widget->toolTip(), _widget);
}

}  // namespace quandrel
