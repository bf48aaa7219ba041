#pragma once
// The questions pinned to the desk, at most six, for the signed-in user: their order, which tiles
// are expanded, and the last answer of each (in memory only). Both lists are kept as lists of
// texts under "pins." and "pins.size." + user id ("-" when none); sign-out leaves them.
#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "shell/cards/intent_answer.h"

namespace quandrel {

class Preferences;

struct PinnedAnswer final {
    IntentAnswer answer;
    QDateTime at;
};

enum class PinResult { added, already, full, empty };

class PinStore final : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxPins = 6;

    // Without a store (none installed) nothing is read or written.
    explicit PinStore(Preferences* store, QObject* parent = nullptr);

    [[nodiscard]] static QString keyFor(const std::optional<QString>& userId);
    [[nodiscard]] static QString sizeKeyFor(const std::optional<QString>& userId);

    void load(const std::optional<QString>& userId);
    PinResult pin(const QString& text);
    [[nodiscard]] bool isPinned(const QString& text) const;
    void remember(const QString& text, IntentAnswer answer);
    [[nodiscard]] std::optional<PinnedAnswer> answerOf(const QString& text) const;
    void move(int from, int to);
    void unpin(const QString& text);
    void toggleExpanded(const QString& text);
    [[nodiscard]] bool isExpanded(const QString& text) const { return _expanded.contains(text); }
    [[nodiscard]] bool isEmpty() const { return _pins.isEmpty(); }
    [[nodiscard]] const QStringList& pins() const { return _pins; }
    [[nodiscard]] const std::optional<QString>& userId() const { return _userId; }
    [[nodiscard]] bool isDisposed() const { return _disposed; }
    void dispose();

    // The clock the answers' times and ages are read on; tests set one, none restores the system's.
    using Clock = std::function<QDateTime()>;
    static void setClockForTests(Clock clock);
    [[nodiscard]] static QDateTime now();

Q_SIGNALS:
    void changed();

private:
    void _changed();
    void _save();

    Preferences* _store;
    std::optional<QString> _userId;
    QStringList _pins;
    QMap<QString, PinnedAnswer> _answers;
    QStringList _expanded;
    bool _disposed = false;
};

}  // namespace quandrel
