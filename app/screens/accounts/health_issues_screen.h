#pragma once
// The health issues the server found on the user's accounts, one card per issue in the server's
// order, with marking read (one or all) and the way to the fix. For operators the service pulse
// stands on top. It loads when it starts and when asked; loads are numbered, so only the newest
// answer applies, and a refused mark-as-read puts its card back in place.
#include <QCoro/QCoroTask>
#include <QWidget>
#include <optional>
#include <vector>

#include "models/health_records.h"
#include "platform/app_context.h"
#include "platform/reading.h"

namespace quandrel {

class AppBar;
class HeartbeatLine;
class IconButton;
class PullRefreshScroll;

// The card's icon for an issue kind.
[[nodiscard]] QString healthIssueIcon(const QString& type);
// "07.03 09:05" in local time; "—" for an unreadable time.
[[nodiscard]] QString healthIssueTime(const QDateTime& at);

class HealthIssuesScreen final : public QWidget {
    Q_OBJECT
public:
    explicit HealthIssuesScreen(const AppContext& context, QWidget* parent = nullptr);
    [[nodiscard]] HeartbeatLine* pulse() const { return _pulse; }
    [[nodiscard]] AppBar* bar() const { return _bar; }
    [[nodiscard]] IconButton* markAllButton() const { return _markAll; }
    [[nodiscard]] const std::optional<std::vector<HealthIssue>>& issues() const { return _read.value(); }
    [[nodiscard]] std::optional<QString> failure() const;
    // "failed", "loading", "empty" or "list".
    [[nodiscard]] QString shownState() const { return _state; }
    [[nodiscard]] QList<QWidget*> cards() const;
    QCoro::Task<> load();
    QCoro::Task<> dismiss(HealthIssue issue);
    QCoro::Task<> dismissAll();

private:
    void rebuild();
    QWidget* card(const HealthIssue& issue);
    QWidget* fixFor(const HealthIssue& issue);
    QCoro::Task<> startBot(QString accountId);
    void openAccount(const QString& accountId, int tab);
    // Puts back the issues whose mark-as-read the server refused, where they stood.
    void restore(const std::vector<std::pair<int, HealthIssue>>& refused);
    [[nodiscard]] bool isOperator() const;
    void editIssues(const std::function<void(std::vector<HealthIssue>&)>& edit);
    AppContext _ctx;
    AppBar* _bar = nullptr;
    IconButton* _markAll = nullptr;
    HeartbeatLine* _pulse = nullptr;
    PullRefreshScroll* _scroll = nullptr;
    // The list shown; a mark-as-read takes a card out at once and puts it back if refused.
    Reading<std::vector<HealthIssue>> _read{this};
    QString _state;
    int _dismissing = 0;  // mark-as-read requests under way
};

}  // namespace quandrel
