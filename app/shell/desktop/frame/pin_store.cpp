/*
 * Keeps the pinned texts and the expanded ones in memory and writes them through to the
 * preferences. Pinning, moving, unpinning and resizing end in _changed(), which tells the
 * listeners first and then saves both lists. load() fills the lists and emits without saving, and
 * answers are remembered without a signal.
 */
#include "shell/desktop/frame/pin_store.h"

#include "platform/preferences.h"

namespace quandrel {
namespace {
// One clock for the whole process; while empty, now() reads the system's.
PinStore::Clock gPinClock;
}  // namespace

void PinStore::setClockForTests(Clock clock) { gPinClock = std::move(clock); }
QDateTime PinStore::now() { return gPinClock ? gPinClock() : QDateTime::currentDateTime(); }

PinStore::PinStore(Preferences* store, QObject* parent) : QObject(parent), _store(store) {}

QString PinStore::keyFor(const std::optional<QString>& userId) {
    return QStringLiteral("pins.") + userId.value_or(QStringLiteral("-"));
}

QString PinStore::sizeKeyFor(const std::optional<QString>& userId) {
    return QStringLiteral("pins.size.") + userId.value_or(QStringLiteral("-"));
}

void PinStore::load(const std::optional<QString>& userId) {
    _userId = userId;
    if (!_store || _disposed) return;
    const QStringList stored = _store->stringList(keyFor(userId)).value_or(QStringList{});
    const QStringList storedExpanded = _store->stringList(sizeKeyFor(userId)).value_or(QStringList{});
    QStringList pins;
    for (const QString& entry : stored) {
        // Blank entries do not count towards the six.
        if (entry.trimmed().isEmpty()) continue;
        pins.append(entry);  // kept as stored
        if (pins.size() == kMaxPins) break;
    }
    QStringList expanded;
    for (const QString& entry : storedExpanded) {
        // Drops sizes whose text is no longer pinned, and repeated ones.
        if (pins.contains(entry) && !expanded.contains(entry)) expanded.append(entry);
    }
    _pins = pins;
    _expanded = expanded;
    Q_EMIT changed();
}

// Ignores case and outer spaces, so " Sales " matches "sales". The methods that change or look up
// a pin compare exactly and need the text as stored.
bool PinStore::isPinned(const QString& text) const {
    const QString t = text.trimmed();
    for (const QString& pin : _pins) {
        if (pin.compare(t, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

PinResult PinStore::pin(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return PinResult::empty;
    // Checked before the limit: a known text gives `already` even when six are pinned.
    if (isPinned(t)) return PinResult::already;
    if (_pins.size() >= kMaxPins) return PinResult::full;
    QStringList pins = _pins;
    pins.append(t);
    _pins = pins;
    _changed();
    return PinResult::added;
}

void PinStore::remember(const QString& text, IntentAnswer answer) {
    // An answer that arrives after its question was unpinned is dropped here.
    if (!_pins.contains(text)) return;
    _answers.insert(text, PinnedAnswer{std::move(answer), now()});
}

std::optional<PinnedAnswer> PinStore::answerOf(const QString& text) const {
    const auto it = _answers.constFind(text);
    if (it == _answers.constEnd()) return std::nullopt;
    return *it;
}

void PinStore::move(int from, int to) {
    if (from < 0 || from >= _pins.size()) return;
    // `to` is the index after the move: with A, B, C, D, move(0, 2) gives B, C, A, D. The check on
    // `from` has ruled out an empty list, so the range is valid.
    to = std::clamp(to, 0, int(_pins.size()) - 1);
    if (to == from) return;
    QStringList pins = _pins;
    pins.move(from, to);
    _pins = pins;
    _changed();
}

void PinStore::unpin(const QString& text) {
    QStringList pins = _pins;
    pins.removeAll(text);
    _pins = pins;
    _answers.remove(text);
    QStringList expanded = _expanded;
    expanded.removeAll(text);
    _expanded = expanded;
    _changed();
}

void PinStore::toggleExpanded(const QString& text) {
    if (!_pins.contains(text)) return;
    QStringList expanded = _expanded;
    if (expanded.contains(text)) {
        expanded.removeAll(text);
    } else {
        expanded.append(text);
    }
    _expanded = expanded;
    _changed();
}

void PinStore::dispose() {
    _disposed = true;
    disconnect(this, &PinStore::changed, nullptr, nullptr);
}

// After dispose() changes are still saved, but no longer announced.
void PinStore::_changed() {
    if (!_disposed) Q_EMIT changed();
    _save();
}

void PinStore::_save() {
    if (!_store) return;
    QStringList expanded;
    // Walks the pins, so the sizes are stored in pin order.
    for (const QString& pin : _pins) {
        if (_expanded.contains(pin)) expanded.append(pin);
    }
    _store->setStringList(keyFor(_userId), _pins);
    _store->setStringList(sizeKeyFor(_userId), expanded);
}

}  // namespace quandrel
