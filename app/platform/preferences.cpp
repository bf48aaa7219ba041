#include "platform/preferences.h"

#include <QDir>
#include <QStandardPaths>

namespace quandrel {

Preferences::Preferences(StateScope&) {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(dir);
    _settings = std::make_unique<QSettings>(dir + QStringLiteral("/preferences.ini"), QSettings::IniFormat);
}

Preferences::~Preferences() = default;

bool Preferences::contains(const QString& key) const { return _settings->contains(key); }

std::optional<QString> Preferences::string(const QString& key) const {
    const QVariant v = _settings->value(key);
    if (!v.isValid()) return std::nullopt;
    return v.toString();
}

void Preferences::setString(const QString& key, const QString& value) { _settings->setValue(key, value); }

bool Preferences::boolValue(const QString& key, bool fallback) const {
    const QVariant v = _settings->value(key);
    if (!v.isValid()) return fallback;
    const QString s = v.toString().trimmed().toLower();
    if (s == QLatin1String("true") || s == QLatin1String("1")) return true;
    if (s == QLatin1String("false") || s == QLatin1String("0")) return false;
    return fallback;
}

void Preferences::setBool(const QString& key, bool value) { _settings->setValue(key, value); }

std::optional<qint64> Preferences::intValue(const QString& key) const {
    const QVariant v = _settings->value(key);
    if (!v.isValid()) return std::nullopt;
    bool ok = false;
    const qint64 n = v.toString().toLongLong(&ok);
    if (!ok) return std::nullopt;
    return n;
}

void Preferences::setInt(const QString& key, qint64 value) { _settings->setValue(key, value); }

std::optional<QStringList> Preferences::stringList(const QString& key) const {
    const QVariant v = _settings->value(key);
    if (!_settings->contains(key)) return std::nullopt;
    if (!v.isValid()) return QStringList{};  // an empty list is stored as no value
    return v.toStringList();
}

void Preferences::setStringList(const QString& key, const QStringList& value) { _settings->setValue(key, value); }

void Preferences::remove(const QString& key) { _settings->remove(key); }

int Preferences::removeWithPrefixes(const QStringList& prefixes) {
    int removed = 0;
    const QStringList all = _settings->allKeys();
    for (const QString& key : all) {
        for (const QString& prefix : prefixes) {
            if (key.startsWith(prefix)) {
                _settings->remove(key);
                ++removed;
                break;
            }
        }
    }
    return removed;
}

QStringList Preferences::keys() const { return _settings->allKeys(); }

void Preferences::sync() { _settings->sync(); }

QString Preferences::fileName() const { return _settings->fileName(); }

}  // namespace quandrel
