#pragma once
// The one preferences store of the user: an INI file in the per-user app-data folder. A holder
// of the state scope, so a test scope opens the store afresh.
#include <QMap>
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

    // While a hold lives, changes stay in memory (reads see them) and the file keeps what it
    // had; the keys passed through still reach the file. The last copy of the hold to go drops
    // the changes right after the current work, so writes made while its holders are taken down
    // go with them. A new hold starts from the file, whatever an older one still holds.
    class Hold;
    [[nodiscard]] std::shared_ptr<const Hold> holdChanges(QStringList passThrough);
    [[nodiscard]] bool holding() const { return _held.has_value(); }

Q_SIGNALS:
    // The held changes are gone: holders that copied a value may read it again.
    void heldChangesDropped();

private:
    struct Held {
        QStringList passThrough;
        QMap<QString, std::optional<QVariant>> values;  // none: removed
    };
    [[nodiscard]] bool heldKey(const QString& key) const;
    [[nodiscard]] QVariant value(const QString& key) const;
    void setValue(const QString& key, const QVariant& value);
    void dropHeld(quint64 generation);

    std::unique_ptr<QSettings> _settings;
    std::optional<Held> _held;
    quint64 _holdGeneration = 0;
};

}  // namespace quandrel
