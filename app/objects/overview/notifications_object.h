#pragma once
// The notifications object: what the service's bot sent the user by Telegram, e-mail or phone,
// newest first, with counts of all, important and undelivered messages, a filter, each message
// opening to its whole text with a copy button, and which messages to send. It reads the
// history anew on every opening and refresh; no cache.
#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>
#include <exception>
#include <optional>
#include <vector>

#include "models/notification_entry.h"

#include "objects/framework/desk_object.h"
#include "platform/reading.h"

namespace quandrel {

inline constexpr int kNotificationsShown = 60;

// Whether an entry passes the filter "all", "urgent" or "bad" (any other filter passes all).
[[nodiscard]] bool notificationPasses(const NotificationEntry& entry, const QString& filter);
// The word of a channel: "Почта", "Телефон", else "Telegram".
[[nodiscard]] QString notificationChannelWord(const QString& channel);

class NotificationsObject final : public FramedPanel {
    Q_OBJECT
public:
    explicit NotificationsObject(QWidget* parent = nullptr);

    QCoro::Task<> load();
    void setFilter(const QString& filter);

    [[nodiscard]] const std::optional<std::vector<NotificationEntry>>& entries() const { return _read.value(); }
    [[nodiscard]] const QString& filter() const { return _filter; }
    [[nodiscard]] bool busy() const { return _read.busy(); }

Q_SIGNALS:
    void loaded();

private:
    void render();

    Reading<std::vector<NotificationEntry>> _read;
    QString _filter = QStringLiteral("all");
};

}  // namespace quandrel
