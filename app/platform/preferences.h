#pragma once
// The one preferences store of the user: an INI file in the per-user app-data folder. A holder
// of the state scope, so a test scope opens the store afresh.
#include <QObject>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace quandrel {

class StateScope;

class Preferences final : public QObject {
    Q_OBJECT
public:
    explicit Preferences(StateScope&);
    ~Preferences() override;

    [[nodiscard]] bool contains(const QString& key) const;
    [[nodiscard]] std::optional<QString> string(const QString& key) const;
    void setString(const QString& key, const QString& value);
    // Stored values of another kind read as the fallback.
    [[nodiscard]] bool boolValue(const QString& key, bool fallback) const;
    void setBool(const QString& key, bool value);
    [[nodiscard]] std::optional<qint64> intValue(const QString& key) const;
    void setInt(const QString& key, qint64 value);
    // A list of texts (not JSON); none when absent. A single stored text reads as a list of one.
    [[nodiscard]] std::optional<QStringList> stringList(const QString& key) const;
    void setStringList(const QString& key, const QStringList& value);
    void remove(const QString& key);
    // Removes every key that begins with one of the prefixes; returns how many went.
    int removeWithPrefixes(const QStringList& prefixes);
    [[nodiscard]] QStringList keys() const;
    void sync();

    // The file behind the store (tests and diagnostics).
    [[nodiscard]] QString fileName() const;

private:
    std::unique_ptr<QSettings> _settings;
};

}  // namespace quandrel
