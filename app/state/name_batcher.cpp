/*
 * Collects names in an ordered list, with a set beside it for quick duplicate checks, and sends
 * them in slices when a single-shot timer fires.
 */
#include "state/name_batcher.h"

#include <algorithm>

namespace quandrel {

// A slice size below 1 becomes 1, since a step of 0 would keep the sending loop in tick from
// ending.
NameBatcher::NameBatcher(std::chrono::milliseconds interval, int sliceSize, Release release, Send send, QObject* parent)
    : QObject(parent), _sliceSize(std::max(1, sliceSize)), _release(release), _send(std::move(send)) {
    _timer.setSingleShot(true);
    _timer.setInterval(interval);
    connect(&_timer, &QTimer::timeout, this, &NameBatcher::tick);
}

void NameBatcher::add(const QString& name) {
    if (_stopped || _queuedSet.contains(name)) return;
    _queuedSet.insert(name);
    _queued.append(name);
    if (!_timer.isActive()) _timer.start();
}

void NameBatcher::stop() {
    _stopped = true;
    _timer.stop();
}

void NameBatcher::tick() {
    if (_stopped) return;
    // With five names and a slice size of 2, allSlices sends 2, 2 and 1 now, while oneSlice sends
    // 2 and restarts the timer for the other 3.
    const qsizetype taken = _release == Release::allSlices ? _queued.size() : std::min<qsizetype>(_sliceSize, _queued.size());
    QStringList names = _queued.mid(0, taken);
    _queued.remove(0, taken);
    for (const QString& name : names) _queuedSet.remove(name);
    if (!_queued.isEmpty()) _timer.start();
    // The slices go out after the queue is settled: a send may queue names again.
    for (qsizetype at = 0; at < names.size(); at += _sliceSize) _send(names.mid(at, _sliceSize));
}

}  // namespace quandrel
