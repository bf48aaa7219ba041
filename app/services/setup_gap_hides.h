#pragma once
// The setup gaps the user chose to be reminded of later, per person, for a week. Kept in the
// preferences under the person's own key, as a JSON object of gap key to the milliseconds
// since the epoch when it was hidden. A holder of the state scope: the marks follow whoever is
// signed in, and a change of person empties them until that person's are loaded.
#include <QCoro/QCoroTask>
#include <QMap>
#include <QObject>
#include <QString>
#include <optional>

namespace quandrel {

class Preferences;
class StateScope;

class SetupGapHides final : public QObject {
    Q_OBJECT
public:
    static inline const QString kBase = QStringLiteral("setup.hidden");
    static constexpr qint64 kHiddenForMs = 604800000;  // 7 days

    explicit SetupGapHides(StateScope& scope);
    ~SetupGapHides() override;

    // Reads the person's marks once; nothing it meets (no store, a text that is no JSON) is
    // reported, and the person counts as loaded afterwards.
    QCoro::Task<> load();
    // Hidden less than 7 days ago.
    [[nodiscard]] bool hidden(const QString& gapKey);
    // Hides the gap from now, drops marks older than 7 days and saves the rest; a failed save
    // is swallowed and the mark still counts for this run.
    QCoro::Task<> hide(QString gapKey);

    // The person's preference key; none when nobody is signed in.
    [[nodiscard]] static std::optional<QString> prefsKey();

private:
    void follow();

    Preferences& _prefs;
    QMap<QString, qint64> _hidden;
    std::optional<QString> _person;  // the person key the marks belong to
    bool _loaded = false;
};

}  // namespace quandrel
