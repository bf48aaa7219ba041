/*
 * Reads a notification field by field, giving a default to each one that is missing or of another
 * kind.
 */
#include "models/notification_entry.h"

#include <QTimeZone>

namespace quandrel {

NotificationEntry NotificationEntry::fromJson(const Json& o) {
    NotificationEntry e;
    e.id = jr::lenString(o, "id").value_or(QString());
    e.channel = jr::lenString(o, "channel").value_or(QStringLiteral("telegram"));
    // Has no default: an absent severity stays empty, and critical() is then false.
    e.severity = jr::lenString(o, "severity");
    e.text = jr::lenString(o, "text").value_or(QString());
    e.delivered = jr::lenBool(o, "delivered").value_or(true);
    e.createdAt = jr::lenTime(o, "createdAt").value_or(QDateTime::fromMSecsSinceEpoch(0, QTimeZone::utc()));
    return e;
}

}  // namespace quandrel
