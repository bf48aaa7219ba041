#pragma once
// The notifications the bot sent the user over the last 30 days (Telegram, e-mail, push), newest
// first, each with its channel, time, delivery and importance. It loads at start, on the refresh
// button, on a retry and on a pull; the newest load's answer is the one shown, and a later load
// that fails keeps the list and says so.
#include <QCoro/QCoroTask>
#include <QWidget>
#include <optional>
#include <vector>

#include "models/notification_entry.h"
#include "platform/app_context.h"
#include "platform/reading.h"

namespace quandrel {

class PullRefreshScroll;

// "dd.MM.yyyy HH:mm" in local time.
[[nodiscard]] QString notificationWhen(const QDateTime& at);
struct NotificationChannel {
    QString icon;
    QString label;
};
// "email" → envelope, «Почта»; "push" → bell, «Пуш»; anything else → paper plane, «Telegram».
[[nodiscard]] NotificationChannel notificationChannel(const QString& channel);

class NotificationHistoryScreen final : public QWidget {
    Q_OBJECT
public:
    explicit NotificationHistoryScreen(const AppContext& context, QWidget* parent = nullptr);

    [[nodiscard]] const std::optional<std::vector<NotificationEntry>>& entries() const { return _read.value(); }
    [[nodiscard]] std::optional<QString> error() const;
    // "loading", "failed", "empty" or "list".
    [[nodiscard]] QString shownState() const { return _state; }
    QCoro::Task<> load();

private:
    void rebuild();
    QWidget* card(const NotificationEntry& entry);

    AppContext _ctx;
    PullRefreshScroll* _scroll = nullptr;
    Reading<std::vector<NotificationEntry>> _read{this};
    QString _state;
};

}  // namespace quandrel
