/*
 * Draws one ring over the desk around the control that Tab or Shift+Tab last reached. An
 * application-wide event filter drives it: focus changes set or clear the target through follow(),
 * and a move, resize, show or hide of the target or its ancestors runs place(), which fits this
 * widget to ringRect(). The filter only watches and returns false, so the events still reach their
 * receivers.
 */
#include "shell/desktop/frame/focus_ring.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "theme/metrics.h"
#include "widgets/kit/kit_buttons.h"

namespace quandrel {
namespace {

// Controls that show their focus themselves.
bool showsOwnFocus(const QWidget* w) {
    return qobject_cast<const KitButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w);
}

}  // namespace

FocusRing::FocusRing(QWidget* desk) : QWidget(desk), _desk(desk) {
    setObjectName(QStringLiteral("desk-focus-ring"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    qApp->installEventFilter(this);
}

FocusRing::~FocusRing() { qApp->removeEventFilter(this); }

QRect FocusRing::ringRect() const {
    // The QPointer reads null once the control is deleted; the empty rectangle makes place() hide
    // the ring.
    if (!_target || !_target->isVisible()) return {};
    // Only the part of the control its parents show: a row half scrolled away is ringed where it
    // shows.
    QRect shown(_target->mapTo(_desk, QPoint(0, 0)), _target->size());
    for (const QWidget* w = _target->parentWidget(); w && w != _desk; w = w->parentWidget())
        shown &= QRect(w->mapTo(_desk, QPoint(0, 0)), w->size());
    if (shown.isEmpty()) return {};
    const int out = int(style::focusRing.width + style::focusRing.gap);
    return shown.adjusted(-out, -out, out, out);
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const bool byKeys = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
        // Focus gained by mouse or from code passes null, so it also clears a ring left by an
        // earlier Tab.
        follow(byKeys && _desk->isAncestorOf(w) && !showsOwnFocus(w) ? w : nullptr);
    } else if (type == QEvent::FocusOut && watched == _target.data()) {
        follow(nullptr);
    } else if (_target && (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Hide || type == QEvent::Show)) {
        // The control or a parent moved it (a scroll, a layout pass).
        if (auto* w = qobject_cast<QWidget*>(watched); w && (w == _target || w->isAncestorOf(_target))) place();
    }
    return false;
}

void FocusRing::follow(QWidget* target) {
    if (target == _target) return;
    _target = target;
    place();
}

void FocusRing::place() {
    const QRect r = ringRect();
    if (r.isEmpty()) {
        hide();
        return;
    }
    // The ring's own move and resize events come back through the filter, but it is neither the
    // target nor its ancestor, so they cause no loop.
    setGeometry(r);
    raise();
    show();
    update();
}

void FocusRing::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Half the width inward, so a stroke centred on the path stays inside the widget.
    const qreal half = style::focusRing.width / 2;
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), 8, 8);
    paintFocusRing(p, shape);
}

}  // namespace quandrel
