#pragma once
// A task of the team board: its card with the menu of what the role allows, the kind badge, and
// the task page with its actions, linked proposals, description and discussion.
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "models/team_records.h"
#include "platform/app_context.h"
#include "platform/reading.h"

class QToolButton;

namespace quandrel {

class AppBar;
class PullRefreshScroll;
class TeamReplyBox;

// What the board and the cards may ask of the team screen.
struct BoardOps {
    std::function<QCoro::Task<>()> refresh;
    std::function<void(const TeamTask&)> openTask;
    std::function<void(qint64)> openProposal;
    std::function<void(const TeamTask&, const QString&)> move;
    std::function<void(const TeamTask&, bool)> take;
    std::function<void()> newTask;
};

// The kind as a badge in its colour; nothing for none.
[[nodiscard]] QWidget* kindChip(const std::optional<QString>& kind);

// The card's menu button ("task-menu-" + number) and what it offers.
class TaskMenu final : public QWidget {
    Q_OBJECT
public:
    TaskMenu(TeamTask task, TeamMe me, BoardOps ops, QWidget* parent = nullptr);
    // The values offered, in order: "open", "take" or "give", then "move:" + key per target.
    [[nodiscard]] QStringList values() const;
    void choose(const QString& value);
    [[nodiscard]] QToolButton* button() const { return _button; }

private:
    [[nodiscard]] bool mine() const;
    TeamTask _task;
    TeamMe _me;
    BoardOps _ops;
    QToolButton* _button;
};

class TaskCard final : public QWidget {
    Q_OBJECT
public:
    TaskCard(const TeamTask& task, const TeamMe& me, const BoardOps& ops, bool withMenu, QWidget* parent = nullptr);
    [[nodiscard]] const TeamTask& task() const { return _task; }
    [[nodiscard]] TaskMenu* menu() const { return _menu; }

private:
    TeamTask _task;
    TaskMenu* _menu = nullptr;
};

class TaskScreen final : public QWidget {
    Q_OBJECT
public:
    TaskScreen(const AppContext& context, qint64 number, std::optional<TeamTask> boardTask, TeamMe me,
               std::function<QCoro::Task<>()> reload, std::function<void(qint64)> openProposal,
               QWidget* parent = nullptr);

    [[nodiscard]] qint64 number() const { return _number; }
    [[nodiscard]] const std::optional<TaskDetail>& detail() const { return _read.value(); }
    [[nodiscard]] std::optional<TeamTask> shownTask() const;
    [[nodiscard]] bool busy() const { return _busy; }
    [[nodiscard]] const std::optional<QString>& actionError() const { return _actionError; }
    [[nodiscard]] std::optional<QString> loadError() const;

    QCoro::Task<> load();
    // One server action at a time: true when it went through.
    QCoro::Task<bool> act(std::function<QCoro::Task<>()> action);
    QCoro::Task<> move();
    QCoro::Task<> assign(bool take);

private:
    [[nodiscard]] bool mine() const;
    void rebuild();

    AppContext _ctx;
    qint64 _number;
    std::optional<TeamTask> _boardTask;
    TeamMe _me;
    std::function<QCoro::Task<>()> _reload;
    std::function<void(qint64)> _openProposal;
    Reading<TaskDetail> _read;
    std::optional<QString> _actionError;
    bool _busy = false;
    AppBar* _bar;
    QWidget* _gitButton = nullptr;
    PullRefreshScroll* _scroll;
    QPointer<TeamReplyBox> _reply;
};

}  // namespace quandrel
