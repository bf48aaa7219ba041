#pragma once
// One message the service's bot sent the user (GET "/accounts/notifications"). Every field may
// be missing or of another kind: such a field reads as its default, so one odd entry never
// blanks the whole history.
#include <QDateTime>
#include <QString>
#include <optional>

#include "utils/json.h"

namespace quandrel {

struct NotificationEntry {
    QString id;
    QString channel = QStringLiteral("telegram");  // "telegram", "email", "push" or another
    std::optional<QString> severity;               // "critical" marks an important message
    QString text;                                  // may hold several lines
    bool delivered = true;
    QDateTime createdAt;  // the start of 1970 (UTC) when missing or unreadable

    [[nodiscard]] bool critical() const { return severity == QLatin1String("critical"); }
    [[nodiscard]] static NotificationEntry fromJson(const Json& object);
};

}  // namespace quandrel
