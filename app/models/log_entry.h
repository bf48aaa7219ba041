#pragma once
// One line of a bot's log: read from the server's log list, or made from a live event so the
// account log and the live ticker show live events as lines in the user's language.
#include <QDateTime>
#include <QString>
#include <optional>

#include "utils/json.h"

namespace quandrel {

// In order of severity: a later value is more severe.
enum class LogLevel { info, warn, error };

struct LogEntry {
    QString id;
    QString type;
    QString message;
    QDateTime createdAt;
    std::optional<QString> storedLevel;  // "level" as stored; the server's own is info/warn/error

    // id, type, message and createdAt are required; level is kept only when it is a level word.
    [[nodiscard]] static LogEntry fromJson(const Json& o);
    // Nothing when the event's type is present and not a text (callers drop such events).
    [[nodiscard]] static std::optional<LogEntry> fromLiveEvent(const Json& event, const QString& currency,
                                                               const QString& languageCode);
    [[nodiscard]] LogLevel level() const;
};

// A JSON value written the way the log shows unknown events: {key: value, key: value}.
[[nodiscard]] QString renderEventText(const Json& value);

}  // namespace quandrel
