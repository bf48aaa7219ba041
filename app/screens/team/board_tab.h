#pragma once
// The team board: five columns side by side from 600 px with cards dragged between the columns
// the role allows, or one page per column with a pill row below that; and the new-task dialog.
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "models/team_overview.h"
#include "platform/pager.h"
#include "screens/team/task_page.h"

class QHBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace quandrel {

class PullRefreshScroll;
class TeamPills;

// A card being dragged: Qt's drag runs its own loop, so the board waits to be rebuilt until it ends.
[[nodiscard]] int& boardDragDepth();
class BoardDragNotice final : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void ended();
};
[[nodiscard]] BoardDragNotice& boardDragNotice();

// What the dialog answers: trimmed title and description, and the chosen kind.
struct NewTaskAnswer {
    QString title;
    QString body;
    QString kind;
};
// The kinds offered, in order.
[[nodiscard]] const QStringList& newTaskKinds();
[[nodiscard]] QCoro::Task<std::optional<NewTaskAnswer>> askNewTask(QWidget* context);

// One column: a drop target for tasks the rules let the role move here.
class BoardColumnView final : public QWidget {
    Q_OBJECT
public:
    BoardColumnView(const BoardColumn& column, const TeamMe& me, const BoardOps& ops, bool compact,
                    QWidget* parent = nullptr);
    [[nodiscard]] const QString& key() const { return _key; }
    [[nodiscard]] bool drags() const { return _drags; }
    [[nodiscard]] bool highlighted() const { return _highlighted; }
    // Whether a task standing in `from` may be dropped here.
    [[nodiscard]] bool accepts(const QString& from) const;
    // A drop of that task: moved when the rules allow it, else nothing.
    void drop(const TeamTask& task);
    [[nodiscard]] PullRefreshScroll* list() const { return _list; }
    // Takes the column's new tasks in place when they are the same tasks in the same order, only
    // the changed ones' cards made again; false when the column has to be made anew.
    bool updateTasks(const BoardColumn& column);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent*) override;

private:
    void setHighlighted(bool on);
    void startDrag(class TaskCard* card, QPoint grabbedAt);
    [[nodiscard]] TaskCard* makeCard(const TeamTask& task);
    QString _key;
    std::vector<TeamTask> _tasks;
    TeamMe _me;
    BoardOps _ops;
    bool _compact;
    bool _drags;
    bool _highlighted = false;
    QLabel* _dropHint = nullptr;
    PullRefreshScroll* _list;
    QVBoxLayout* _cards = nullptr;
    std::vector<QPointer<TaskCard>> _cardViews;  // in the order of _tasks
    QPoint _pressAt;
    QPointer<TaskCard> _pressed;
};

class BoardTab final : public QWidget {
    Q_OBJECT
public:
    BoardTab(const TeamOverview& overview, BoardOps ops, QWidget* parent = nullptr);
    void setOverview(const TeamOverview& overview);

    [[nodiscard]] bool narrow() const { return _narrow; }
    [[nodiscard]] int current() const { return _current; }
    void pick(int index);
    // The wide board's column width for a board this wide.
    [[nodiscard]] static int columnWidth(int boardWidth, int columns);
    [[nodiscard]] BoardColumnView* column(const QString& key) const;
    [[nodiscard]] Pager* pager() const { return _pager; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void rebuildPills();
    void placeColumns();
    TeamOverview _overview;
    BoardOps _ops;
    bool _narrow = false;
    bool _built = false;
    bool _rebuildPending = false;
    int _current = 0;
    QVBoxLayout* _layout;
    QWidget* _body = nullptr;
    QScrollArea* _wide = nullptr;
    QWidget* _row = nullptr;
    QPointer<Pager> _pager;
    QHBoxLayout* _pillsSpot = nullptr;
    TeamPills* _pills = nullptr;
};

}  // namespace quandrel
