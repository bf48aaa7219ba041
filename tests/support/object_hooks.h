#pragma once
// Qt's object hooks (as debuggers use them) follow every QObject made and destroyed, so a test can
// tell what a step made and still keeps, whatever it hangs from: a parent out of sight or none.
#include <QCoreApplication>
#include <QEvent>
#include <QStringList>
#include <QtTest>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/paced_animation.h"

QT_BEGIN_NAMESPACE
extern Q_CORE_EXPORT quintptr qtHookData[];
QT_END_NAMESPACE

namespace quandrel::test {

// The objects made while recording, still alive: each with the order it was made in.
using AliveObjects = std::unordered_map<QObject*, int>;

namespace object_hooks_detail {
enum : int { kHookVersion = 0, kHookAdd = 3, kHookRemove = 4 };
using ObjectHook = void (*)(QObject*);
struct Records {
    AliveObjects* recording = nullptr;
    std::vector<AliveObjects*> watched;
    int made = 0;
};
// The hooks run on whichever thread makes or destroys an object, also while they are being taken
// out and after the test is gone (a network thread ends its objects when it likes): the records
// are read under the lock and only while there are some.
inline std::mutex lock;
inline Records* records = nullptr;
inline ObjectHook previousAdd = nullptr;
inline ObjectHook previousRemove = nullptr;

inline void added(QObject* o) {
    {
        const std::lock_guard<std::mutex> hold(lock);
        if (records && records->recording) records->recording->emplace(o, records->made++);
    }
    if (previousAdd) previousAdd(o);
}
inline void removed(QObject* o) {
    {
        const std::lock_guard<std::mutex> hold(lock);
        if (records)
            for (AliveObjects* alive : records->watched) alive->erase(o);
    }
    if (previousRemove) previousRemove(o);
}
}  // namespace object_hooks_detail

// Installed for a test case's run (initTestCase to cleanupTestCase): the sets it keeps current.
class ObjectHooks final {
public:
    explicit ObjectHooks(std::vector<AliveObjects*> watched) {
        namespace d = object_hooks_detail;
        QVERIFY(qtHookData[d::kHookVersion] >= 1);
        _records.watched = std::move(watched);
        {
            const std::lock_guard<std::mutex> hold(d::lock);
            d::records = &_records;
        }
        d::previousAdd = reinterpret_cast<d::ObjectHook>(qtHookData[d::kHookAdd]);
        d::previousRemove = reinterpret_cast<d::ObjectHook>(qtHookData[d::kHookRemove]);
        qtHookData[d::kHookAdd] = reinterpret_cast<quintptr>(&d::added);
        qtHookData[d::kHookRemove] = reinterpret_cast<quintptr>(&d::removed);
    }
    ~ObjectHooks() {
        namespace d = object_hooks_detail;
        qtHookData[d::kHookAdd] = reinterpret_cast<quintptr>(d::previousAdd);
        qtHookData[d::kHookRemove] = reinterpret_cast<quintptr>(d::previousRemove);
        // A hook already under way on another thread finds no records once this is done.
        const std::lock_guard<std::mutex> hold(d::lock);
        d::records = nullptr;
    }
    ObjectHooks(const ObjectHooks&) = delete;
    ObjectHooks& operator=(const ObjectHooks&) = delete;

    // What is made from now on goes to `into` (one of the watched sets); none stops recording.
    void record(AliveObjects* into) {
        const std::lock_guard<std::mutex> hold(object_hooks_detail::lock);
        _records.recording = into;
    }
    [[nodiscard]] int made() const {
        const std::lock_guard<std::mutex> hold(object_hooks_detail::lock);
        return _records.made;
    }

private:
    object_hooks_detail::Records _records;
};

// Ours among the alive: a class of the app or any widget (a view), as opposed to Qt's own pieces,
// each as "<order> <class> <name>", sorted.
inline QStringList oursAmong(const AliveObjects& alive) {
    // Held while reading, so no object goes on another thread meanwhile.
    const std::lock_guard<std::mutex> hold(object_hooks_detail::lock);
    QStringList out;
    for (const auto& [object, order] : alive) {
        const QString name = QString::fromLatin1(object->metaObject()->className());
        if (!name.startsWith(QLatin1String("quandrel::")) && !object->isWidgetType()) continue;
        // the backdrop's render thread, the frame governor and the speech output live for the
        // process, by design
        if (name == QLatin1String("quandrel::BackdropRenderer") || name == QLatin1String("quandrel::ShellPerf") ||
            name == QLatin1String("quandrel::VoiceOut"))
            continue;
        // and so does the one reduced-motion notifier of the paced animations, with its ticker
        PacedAnimation& motion = PacedAnimation::motionNotifier();
        if (object == &motion || object == &motion.ticker()) continue;
        out << QString::number(order) + QLatin1Char(' ') + name + QLatin1Char(' ') + object->objectName();
    }
    out.sort();
    return out;
}

// Runs the deletions queued by what went, and what those queue in turn.
inline void flushDeletes() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

}  // namespace quandrel::test
