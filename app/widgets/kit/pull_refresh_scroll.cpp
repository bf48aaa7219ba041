#include "widgets/kit/pull_refresh_scroll.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include "widgets/kit/kit_buttons.h"

namespace quandrel {

PullRefreshScroll::PullRefreshScroll(QWidget* parent) : QScrollArea(parent), _spinner(new Spinner(22, 2.5, this)) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    viewport()->setAutoFillBackground(false);
    // Presses and wheel turns that the content leaves alone come up to the viewport.
    viewport()->installEventFilter(this);
    _spinner->setObjectName(QStringLiteral("pull-refresh-spinner"));
    _spinner->hide();
}

void PullRefreshScroll::setRefreshing(bool on) {
    _refreshing = on;
    _spinner->setVisible(on);
    if (on) {
        placeSpinner();
        _spinner->raise();
    }
}

void PullRefreshScroll::pulled(int distance) {
    if (distance < kPullDistance || _refreshing) return;
    Q_EMIT refreshRequested();
}

bool PullRefreshScroll::eventFilter(QObject* watched, QEvent* event) {
    if (watched == viewport()) {
        const bool atTop = verticalScrollBar()->value() == verticalScrollBar()->minimum();
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            _dragging = atTop && e->button() == Qt::LeftButton;
            _pressY = int(e->position().y());
            break;
        }
        case QEvent::MouseButtonRelease:
            if (_dragging) pulled(int(static_cast<QMouseEvent*>(event)->position().y()) - _pressY);
            _dragging = false;
            break;
        case QEvent::Wheel: {
            const int dy = static_cast<QWheelEvent*>(event)->angleDelta().y();
            if (!atTop || dy <= 0) {
                _wheelPull = 0;
                break;
            }
            // A notch (120) pulls 30 px: three notches past the top ask.
            _wheelPull += dy * 15 / 120 * 2;
            if (_wheelPull >= kPullDistance) {
                _wheelPull = 0;
                pulled(kPullDistance);
            }
            break;
        }
        default:
            break;
        }
    }
    return QScrollArea::eventFilter(watched, event);
}

void PullRefreshScroll::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    placeSpinner();
}

void PullRefreshScroll::placeSpinner() {
    const QSize s = _spinner->sizeHint();
    _spinner->setGeometry((width() - s.width()) / 2, 8, s.width(), s.height());
}

}  // namespace quandrel
