#pragma once
// The team workspace: its people, tasks, board columns and activity, a task's discussion, and
// the board's rules of who may move or take a task where. Read leniently throughout: a key of
// any kind reads as a default, and only the error counts of a person can fail a read.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "utils/json.h"

namespace quandrel {

enum class TeamRole { owner, developer, member };

namespace teamread {
// "owner", "developer" and "member" give that role; null (the key absent) developer; any other
// value member.
[[nodiscard]] TeamRole roleOf(const Json& value);
}  // namespace teamread

// A person named inside another record.
struct TeamPersonRef {
    QString login;
    QString name;

    // The name without surrounding blanks, else the login.
    [[nodiscard]] QString shown() const;
    // The reference of an object; none for any other value.
    [[nodiscard]] static std::optional<TeamPersonRef> maybe(const Json& value);
    [[nodiscard]] static TeamPersonRef fromJson(const Json& object);
    bool operator==(const TeamPersonRef&) const = default;
};

// Error counts of one person: found in the bot, of these accepted, fixed by the person's own
// proposals.
struct TeamBugs {
    qint64 reported = 0;
    qint64 accepted = 0;
    qint64 fixed = 0;
    // Each count a number (cut) or absent; any other kind fails the whole answer.
    [[nodiscard]] static TeamBugs fromJson(const Json& object);
    bool operator==(const TeamBugs&) const = default;
};

struct TeamPerson {
    QString login;
    QString name;
    TeamRole role = TeamRole::developer;
    std::optional<QString> avatarUrl;
    std::vector<qint64> working;        // the tasks taken
    std::vector<qint64> openProposals;
    std::optional<QDateTime> lastActiveAt;
    std::optional<TeamBugs> bugs;
    QStringList knows;  // the areas the person knows best

    [[nodiscard]] QString shown() const;
    [[nodiscard]] static TeamPerson fromJson(const Json& object);
    bool operator==(const TeamPerson&) const = default;
};

// The signed-in user as the workspace sees them.
struct TeamMe {
    QString login;
    TeamRole role = TeamRole::developer;
    QString name;
    [[nodiscard]] static TeamMe fromJson(const Json& object);
    bool operator==(const TeamMe&) const = default;
};

struct TeamCounts {
    qint64 proposals = 0;
    qint64 awaitingDecision = 0;
    qint64 tasksOpen = 0;
    qint64 inWork = 0;
    [[nodiscard]] static TeamCounts fromJson(const Json& object);
    bool operator==(const TeamCounts&) const = default;
};

// One entry of the activity feed.
struct TeamEvent {
    std::optional<QDateTime> at;
    QString kind = QStringLiteral("comment");
    std::optional<TeamPersonRef> actor;
    std::optional<qint64> number;  // the task or proposal concerned
    QString title;
    QString text;

    [[nodiscard]] bool aboutProposal() const;
    [[nodiscard]] bool aboutTask() const;
    [[nodiscard]] static TeamEvent fromJson(const Json& object);
    bool operator==(const TeamEvent&) const = default;
};

struct TeamTask {
    qint64 number = 0;
    QString title;
    QString url;
    std::optional<QString> kind;  // "баг", "идея", "оптимизация", "интерфейс", "zirudorа"
    QString state = QStringLiteral("обсуждение");  // the key of its column
    QStringList labels;
    std::vector<TeamPersonRef> assignees;
    TeamPersonRef author;  // the empty reference when none
    qint64 comments = 0;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;
    std::vector<qint64> linkedProposals;

    [[nodiscard]] bool assignedTo(const QString& login) const;
    [[nodiscard]] static TeamTask fromJson(const Json& object);
    bool operator==(const TeamTask&) const = default;
};

struct BoardColumn {
    QString key;
    QString title;
    std::vector<TeamTask> tasks;
    [[nodiscard]] static BoardColumn fromJson(const Json& object);
    bool operator==(const BoardColumn&) const = default;
};

// One entry of a task's or a proposal's discussion.
struct TimelineItem {
    QString kind = QStringLiteral("comment");  // "comment", "review", "commit", "status"
    std::optional<TeamPersonRef> author;       // stays none when missing
    QString body;
    std::optional<QString> state;
    std::optional<QDateTime> at;
    [[nodiscard]] static TimelineItem fromJson(const Json& object);
};

// One timeline item for each object of a list; anything but a list gives none.
[[nodiscard]] std::vector<TimelineItem> readTimeline(const Json& value);

// One task with its discussion (GET "/team/tasks/" + number).
struct TaskDetail {
    TeamTask task;
    QString body;
    std::vector<TimelineItem> timeline;
    [[nodiscard]] static TaskDetail fromJson(const Json& answer);
};

namespace TeamRules {
// The five column keys in board order; the last two are final.
[[nodiscard]] const QStringList& columnKeys();
// The title of a column key; any other key unchanged.
[[nodiscard]] QString columnTitle(const QString& key);
// The columns a task standing in `from` may be moved to by a person of that role.
[[nodiscard]] QStringList moveTargets(TeamRole role, const QString& from);
[[nodiscard]] bool canMove(TeamRole role, const QString& from, const QString& to);
// A member may not take a task; the owner and a developer may, unless it is settled.
[[nodiscard]] bool canTake(TeamRole role, const QString& state);
}  // namespace TeamRules

}  // namespace quandrel
