#pragma once
// One task of the team board: its column, kind, author, age and who took it, the proposals made
// for it, its description and discussion, and what the user's team role lets him do with it
// (comment, take or give back, move to another column), each confirmed first and read again after.
#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "models/team_overview.h"
#include "models/team_records.h"
#include "objects/framework/desk_object.h"
#include "platform/reading.h"

namespace quandrel {

class ReplyField;
class TeamActions;

// What a role may do with a task. A task counts as his only once his login is known.
struct TeamTaskRights final {
    bool his = false;      // "Отдать"
    bool mayTake = false;  // "Взять себе"
    QStringList moves;     // the columns it may go to, in board order
};
[[nodiscard]] TeamTaskRights teamTaskRights(const TeamMe& me, const TeamTask& task);

class TeamTaskObject final : public FramedPanel {
    Q_OBJECT
public:
    explicit TeamTaskObject(qint64 number, QWidget* parent = nullptr);
    ~TeamTaskObject() override;

    [[nodiscard]] qint64 number() const { return _number; }
    // Reads the task; also the refresh and the retry.
    QCoro::Task<> load();
    // The confirmed board actions; true when done.
    QCoro::Task<bool> moveTask(QString target);
    QCoro::Task<bool> takeTask(bool taking);
    // Sends a comment; true when the server took it.
    QCoro::Task<bool> comment(QString text);

    // The overview's identity once read, else the one made from the signed-in user.
    [[nodiscard]] TeamMe who() const;
    // The detail's task once read, else the board's copy.
    [[nodiscard]] std::optional<TeamTask> shownTask() const;
    [[nodiscard]] const std::optional<TaskDetail>& detail() const { return _read.value(); }
    [[nodiscard]] std::optional<TeamTask> boardTask() const;
    [[nodiscard]] bool loading() const { return _read.busy(); }
    [[nodiscard]] bool busy() const;
    [[nodiscard]] std::optional<QString> actionError() const;
    [[nodiscard]] ReplyField* reply() const;

Q_SIGNALS:
    void loaded();    // a task read ended
    void meRead();    // the overview read ended
    void acted();     // an action ended

private:
    void render();
    QCoro::Task<bool> act(std::function<QCoro::Task<>()> action, std::optional<QString> doneText);

    qint64 _number;
    Reading<TaskDetail> _read;
    // The overview, for the user's team identity and the board's copy of the task.
    Reading<TeamOverview> _overview;
    std::unique_ptr<TeamActions> _actions;
};

}  // namespace quandrel
