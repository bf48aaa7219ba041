/*
 * Shows a deck of pages at a fractional position, where 1.25 is page 1 a quarter of the way to
 * page 2. Drags, animation ticks and jumps go through setPosition, which clamps the position and
 * has refresh place the pages that show. A released drag goes to settle, then animateTo, which
 * either jumps or runs the animation. Both endings call rested, the one place that announces a
 * page change.
 */
#include "platform/pager.h"

#include <QDateTime>
#include <QEasingCurve>
#include <QMouseEvent>
#include <cmath>

#include "platform/paced_animation.h"

namespace quandrel {

Pager::Pager(QWidget* parent) : QWidget(parent), _move(new PacedAnimation(240)) {
    setObjectName(QStringLiteral("desk-pages"));
    // Parented after it is made: a move started before the deck is shown still lands.
    _move->setParent(this);
    // The animation's value climbs evenly and the easing is applied here: halfway through a move
    // from 1 to 3 the position is 1 + 2 * 0.875 = 2.75.
    connect(_move, &PacedAnimation::tick, this, [this] {
        static const QEasingCurve ease(QEasingCurve::OutCubic);
        setPosition(_moveFrom + (_moveTo - _moveFrom) * ease.valueForProgress(_move->value()));
    });
    connect(_move, &PacedAnimation::finished, this, &Pager::rested);
}

void Pager::setBuild(Build build) {
    _build = std::move(build);
    refresh();
}

void Pager::setCount(int count) {
    _count = std::max(0, count);
    const qreal top = std::max(0, _count - 1);
    if (_pos > top) {
        _move->stop();
        _pos = top;
    }
    // Lowered without pageChanged: cutting 5 pages to 3 while at page 4 moves the deck to page 2
    // silently.
    if (_restedAt > top) _restedAt = static_cast<int>(top);
    refresh();
}

int Pager::nearest() const { return std::clamp(static_cast<int>(std::lround(_pos)), 0, std::max(0, _count - 1)); }

bool Pager::moving() const { return _move->isRunning() || _dragging; }

void Pager::animateTo(int index, int durationMs) {
    if (_count == 0) return;
    index = std::clamp(index, 0, _count - 1);
    _move->stop();
    // One is added to both sides because qFuzzyCompare does not work against zero, which page 0
    // would need.
    if (durationMs <= 0 || qFuzzyCompare(_pos + 1, index + 1.0)) {
        jumpTo(index);
        return;
    }
    _moveFrom = _pos;
    _moveTo = index;
    _move->setDurationMs(durationMs);
    _move->forward(0);
}

void Pager::jumpTo(int index) {
    if (_count == 0) return;
    _move->stop();
    setPosition(std::clamp(index, 0, _count - 1));
    rested();
}

void Pager::setPosition(qreal pos) {
    _pos = std::clamp(pos, 0.0, static_cast<qreal>(std::max(0, _count - 1)));
    refresh();
}

void Pager::rested() {
    const int at = nearest();
    if (at == _restedAt) return;
    _restedAt = at;
    Q_EMIT pageChanged(at);
}

void Pager::refresh() {
    QList<QPointer<QWidget>> shown;
    if (_build && _count > 0) {
        const int lo = std::max(0, static_cast<int>(std::floor(_pos)));
        const int hi = std::min(_count - 1, static_cast<int>(std::ceil(_pos)));
        for (int i = lo; i <= hi; ++i) {
            QWidget* page = _build(i);
            if (!page) continue;
            if (page->parentWidget() != this) page->setParent(this);
            // At position 1.25 and width 400, page 1 sits at -100 and page 2 at 300.
            const int x = static_cast<int>(std::lround((i - _pos) * width()));
            page->setGeometry(x, 0, width(), height());
            page->show();
            shown << page;
        }
    }
    // Pages moved off screen are hidden, not dropped: they keep their state.
    for (const QPointer<QWidget>& was : std::as_const(_shown)) {
        // A page that has since been given another parent is left alone.
        if (was && !shown.contains(was) && was->parentWidget() == this) was->hide();
    }
    _shown = shown;
}

void Pager::dragBy(qreal dx) {
    if (width() <= 0) return;
    _move->stop();
    setPosition(_pos - dx / width());
}

void Pager::settle(qreal velocity) {
    int target = nearest();
    const qreal base = std::floor(_pos);
    // Velocity is in pixels per second. From 1.3, -500 lands on page 2, 500 on page 1, and a slow
    // release on the nearest, 1; animateTo clamps a target past the end.
    if (velocity < -400) target = static_cast<int>(base) + 1;  // flung left: the next page
    else if (velocity > 400) target = static_cast<int>(base);
    animateTo(target, 240);
}

void Pager::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    refresh();
}

void Pager::mousePressEvent(QMouseEvent* event) {
    if (!_swipe || event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    _dragging = true;
    _last = event->position().toPoint();
    _lastMs = QDateTime::currentMSecsSinceEpoch();
    _velocity = 0;
}

void Pager::mouseMoveEvent(QMouseEvent* event) {
    if (!_dragging) return QWidget::mouseMoveEvent(event);
    const QPoint at = event->position().toPoint();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const qreal dx = at.x() - _last.x();
    // Two moves within one millisecond keep the earlier speed rather than divide by zero.
    if (now > _lastMs) _velocity = dx * 1000.0 / static_cast<qreal>(now - _lastMs);
    _last = at;
    _lastMs = now;
    dragBy(dx);
}

void Pager::mouseReleaseEvent(QMouseEvent* event) {
    if (!_dragging) return QWidget::mouseReleaseEvent(event);
    _dragging = false;
    settle(_velocity);
}

}  // namespace quandrel
