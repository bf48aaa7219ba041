#include "platform/memory_trim.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QThreadPool>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace quandrel {
namespace {
QPointer<MemoryTrim>& current() {
    static QPointer<MemoryTrim> trim;
    return trim;
}

bool startsWork(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
    case QEvent::TouchEnd:
    case QEvent::UpdateRequest:  // a frame: work that frees what it drew with is still going on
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
    if (startsWork(event->type())) _rest.start();
    return QObject::eventFilter(watched, event);
}

void MemoryTrim::trim() {
#if defined(__GLIBC__)
    malloc_trim(0);  // a few milliseconds at most, after a walk over the desk
#endif
    ++_trims;
}

}  // namespace quandrel
