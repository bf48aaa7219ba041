#include "platform/memory_trim.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QThreadPool>

#include "platform/shown_caches.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace quandrel {
namespace {
QPointer<MemoryTrim>& current() {
    static QPointer<MemoryTrim> trim;
    return trim;
}

bool isInput(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}
}  // namespace

MemoryTrim::MemoryTrim() {
    _rest.setSingleShot(true);
    _rest.setInterval(kRestMs);
    connect(&_rest, &QTimer::timeout, this, &MemoryTrim::trim);
    _animation.setSingleShot(true);
    _animation.setInterval(kAnimationGapMs);
    connect(&_animation, &QTimer::timeout, this, [this] { _animating = false; });
    _putOff.setSingleShot(true);
    _putOff.setInterval(kMostPutOffMs);
}

void MemoryTrim::install() {
    auto* app = QCoreApplication::instance();
    if (app == nullptr || current()) return;
    auto* trim = new MemoryTrim;
    trim->setParent(app);
    current() = trim;
    app->installEventFilter(trim);
    // The shared pool's threads (the toolkit splits a large picture's conversion over one a
    // core) end a rest after their last job instead of idling for half a minute with their stacks.
    QThreadPool::globalInstance()->setExpiryTimeout(kRestMs);
}

MemoryTrim* MemoryTrim::instance() { return current().data(); }

bool MemoryTrim::eventFilter(QObject* watched, QEvent* event) {
    // Many objects see one press on its way up; restarting the timer for each is cheap.
    if (isInput(event->type())) {
        _worked = true;
        _quiet = false;
        _putOff.start();
        _rest.start();
    } else if (event->type() == QEvent::UpdateRequest) {
        frame();
    }
    return QObject::eventFilter(watched, event);
}

void MemoryTrim::arm() {
    if (!_rest.isActive()) _putOff.start();
    _rest.start();
}

void MemoryTrim::frame() {
    const bool close = _animation.isActive();
    _animation.start();
    if (close && !_animating) {
        // An animation starts: work, even without input (an answer laid out).
        _animating = true;
        _worked = true;
        _quiet = false;
        arm();
    } else if (close) {
        // Work that frees what it drew with is still going on, unless it has for long.
        if (_rest.isActive() && _putOff.isActive()) _rest.start();
    } else if (!_quiet && !_rest.isActive()) {
        // A lone frame may follow work that asked for none of the above, but it never puts off
        // a trim that is due: a blinking caret would put it off for ever.
        arm();
    }
}

void MemoryTrim::trim() {
    _rest.stop();
    // A window closed since the last rest: what it alone showed goes before the heap is trimmed.
    shown_caches::dropOld();
#if defined(__GLIBC__)
    malloc_trim(0);  // a few milliseconds at most, after a walk over the desk
#endif
    ++_trims;
    // A trim that lone frames alone asked for gave back what they freed; the next ones wait for work.
    _quiet = !_worked;
    _worked = false;
}

}  // namespace quandrel
