/*
 * Reads and writes settings in an INI file, with an optional layer of held changes over it. While
 * a hold lasts, writes and removals of keys outside its pass-through list stay in memory, and
 * reads look there first. The typed getters and setters go through value and setValue, so they
 * follow the hold too. When the last copy of the hold's handle goes, the layer is discarded
 * without reaching the file.
 */
#include "platform/preferences.h"

#include <QDir>
#include <QPointer>

#include "platform/user_files.h"

namespace quandrel {

Preferences::Preferences(StateScope&) {
    const QString file = UserFiles::folder() + QStringLiteral("/preferences.ini");
    // The store's atomic write keeps the mode of the file it replaces.
    UserFiles::ownerOnlyFile(file);
    _settings = std::make_unique<QSettings>(file, QSettings::IniFormat);
}

Preferences::~Preferences() = default;

bool Preferences::heldKey(const QString& key) const { return _held && !_held->passThrough.contains(key); }

QVariant Preferences::value(const QString& key) const {
    if (heldKey(key)) {
        // An entry without a value marks a held removal: it reads as an invalid variant and hides
        // what the file still has.
        const auto found = _held->values.constFind(key);
        if (found != _held->values.constEnd()) return found->value_or(QVariant());
    }
    return _settings->value(key);
}

void Preferences::setValue(const QString& key, const QVariant& value) {
    if (heldKey(key)) _held->values.insert(key, value);
    else _settings->setValue(key, value);
}

bool Preferences::contains(const QString& key) const {
    if (heldKey(key)) {
        const auto found = _held->values.constFind(key);
        if (found != _held->values.constEnd()) return found->has_value();
    }
    return _settings->contains(key);
}

std::optional<QString> Preferences::string(const QString& key) const {
    const QVariant v = value(key);
    if (!v.isValid()) return std::nullopt;
    return v.toString();
}

void Preferences::setString(const QString& key, const QString& value) { setValue(key, value); }

bool Preferences::boolValue(const QString& key, bool fallback) const {
    const QVariant v = value(key);
    if (!v.isValid()) return fallback;
    // Compared as text, so a real bool and its INI spelling read alike; TRUE gives true, while yes
    // gives the fallback.
    const QString s = v.toString().trimmed().toLower();
    if (s == QLatin1String("true") || s == QLatin1String("1")) return true;
    if (s == QLatin1String("false") || s == QLatin1String("0")) return false;
    return fallback;
}

void Preferences::setBool(const QString& key, bool value) { setValue(key, value); }

std::optional<qint64> Preferences::intValue(const QString& key) const {
    const QVariant v = value(key);
    if (!v.isValid()) return std::nullopt;
    bool ok = false;
    // Text that is not wholly a number, such as 12px, gives no value rather than 12.
    const qint64 n = v.toString().toLongLong(&ok);
    if (!ok) return std::nullopt;
    return n;
}

void Preferences::setInt(const QString& key, qint64 value) { setValue(key, value); }

std::optional<QStringList> Preferences::stringList(const QString& key) const {
    if (!contains(key)) return std::nullopt;
    const QVariant v = value(key);
    if (!v.isValid()) return QStringList{};  // an empty list is stored as no value
    return v.toStringList();
}

void Preferences::setStringList(const QString& key, const QStringList& value) { setValue(key, value); }

void Preferences::remove(const QString& key) {
    if (heldKey(key)) _held->values.insert(key, std::nullopt);
    else _settings->remove(key);
}

int Preferences::removeWithPrefixes(const QStringList& prefixes) {
    int removed = 0;
    const QStringList all = keys();
    for (const QString& key : all) {
        for (const QString& prefix : prefixes) {
            if (key.startsWith(prefix)) {
                remove(key);
                ++removed;
                // A key that matches two prefixes is removed and counted once.
                break;
            }
        }
    }
    return removed;
}

QStringList Preferences::keys() const {
    // With a and b in the file, b held as removed and c held as set, the result is a and c.
    QStringList all = _settings->allKeys();
    if (!_held) return all;
    for (auto it = _held->values.cbegin(); it != _held->values.cend(); ++it) {
        if (it->has_value()) {
            if (!all.contains(it.key())) all.append(it.key());
        } else {
            all.removeAll(it.key());
        }
    }
    return all;
}

// Held changes take no part in this and stay in memory.
void Preferences::sync() { _settings->sync(); }

QString Preferences::fileName() const { return _settings->fileName(); }

// ---------------------------------------------------------------- holding changes

class Preferences::Hold final {
public:
    Hold(Preferences* store, quint64 generation) : _store(store), _generation(generation) {}
    ~Hold() {
        if (!_store) return;
        // Not at once: the last holder may be going while its own views still write.
        QMetaObject::invokeMethod(
            _store.data(), [store = _store, generation = _generation] {
                if (store) store->dropHeld(generation);
            },
            Qt::QueuedConnection);
    }

private:
    QPointer<Preferences> _store;
    // If hold 1 goes and hold 2 starts before the queued call runs, the call still carries 1 and
    // dropHeld ignores it.
    quint64 _generation;
};

// The caller must keep the result, since letting it go ends the hold. A second call replaces the
// current hold and discards its changes.
std::shared_ptr<const Preferences::Hold> Preferences::holdChanges(QStringList passThrough) {
    const bool replaced = _held && !_held->values.isEmpty();
    _held = Held{std::move(passThrough), {}};
    auto hold = std::make_shared<const Hold>(this, ++_holdGeneration);
    if (replaced) Q_EMIT heldChangesDropped();
    return hold;
}

void Preferences::dropHeld(quint64 generation) {
    // A newer hold took over: its changes are its own.
    if (generation != _holdGeneration || !_held) return;
    // Cleared before the signal, so a listener that reads again gets the file's values. The signal
    // comes even when no change was held.
    _held.reset();
    Q_EMIT heldChangesDropped();
}

}  // namespace quandrel
