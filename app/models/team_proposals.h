#pragma once
// Proposals of the team workspace: a change to the bot offered as a branch, its automatic
// checks, review, preview, acceptance into the bot and what it changes; one proposal's detail
// with its changed files, and one file's difference. Read leniently throughout.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "models/team_records.h"
#include "utils/json.h"

namespace quandrel {

struct TeamCheckItem {
    QString context;
    QString state = QStringLiteral("pending");  // "success", "failure", "error", "pending"
    QString description;
    std::optional<QString> url;
    [[nodiscard]] static TeamCheckItem fromJson(const Json& object);
    bool operator==(const TeamCheckItem&) const = default;
};

struct TeamChecks {
    QString state = QStringLiteral("none");  // as the server sums them up
    std::vector<TeamCheckItem> items;        // other contexts than the four required count for nothing

    // The four required contexts, in order.
    [[nodiscard]] static const QStringList& requiredContexts();
    [[nodiscard]] std::optional<TeamCheckItem> item(const QString& context) const;
    // "none" without an item; "error" for a success the pipeline did not set; else its state.
    [[nodiscard]] QString stateOf(const QString& context) const;
    [[nodiscard]] bool anyFailed() const;
    [[nodiscard]] bool allGreen() const;
    // The short names of the required contexts not passed, in order.
    [[nodiscard]] QStringList notPassed() const;
    [[nodiscard]] static TeamChecks fromJson(const Json& object);
    bool operator==(const TeamChecks&) const = default;
};

struct TeamReview {
    QString decision = QStringLiteral("none");  // "approved", "changes_requested" once decided
    std::optional<QString> by;
    std::optional<QDateTime> at;
    [[nodiscard]] static TeamReview fromJson(const Json& object);
    bool operator==(const TeamReview&) const = default;
};

struct TeamPreview {
    std::optional<QString> url;  // none while the preview is being built
    QStringList shots;
    [[nodiscard]] static TeamPreview fromJson(const Json& object);
    bool operator==(const TeamPreview&) const = default;
};

// The carrying of an accepted proposal into the bot.
struct TeamAccept {
    // "none"; then "в очереди", "переносится", "проверяется", "выкатывается", "в боте"; "ошибка".
    QString state = QStringLiteral("none");
    std::optional<QString> version;
    std::optional<QString> note;

    [[nodiscard]] bool started() const;
    [[nodiscard]] bool done() const;
    [[nodiscard]] bool failed() const;
    [[nodiscard]] bool underway() const;
    [[nodiscard]] static TeamAccept fromJson(const Json& object);
    bool operator==(const TeamAccept&) const = default;
};

struct PassportArea {
    QString title;
    [[nodiscard]] static PassportArea fromJson(const Json& object);
    bool operator==(const PassportArea&) const = default;
};

struct PassportRule {
    QString title;
    QString why;
    [[nodiscard]] static PassportRule fromJson(const Json& object);
    bool operator==(const PassportRule&) const = default;
};

struct PassportFlag {
    QString key;  // "new_host", "server_settings", "runs_programs", "money"
    QString title;
    QString why;
    [[nodiscard]] static PassportFlag fromJson(const Json& object);
    bool operator==(const PassportFlag&) const = default;
};

// What a proposal changes, as the server sums it up.
struct Passport {
    qint64 files = 0;
    qint64 additions = 0;
    qint64 deletions = 0;
    bool testsTouched = false;
    std::vector<PassportArea> areas;
    std::vector<PassportRule> rules;
    QString risk = QStringLiteral("low");  // "low", "medium", "high"
    QStringList riskWhy;
    QStringList manualOnly;  // files the owner must bring in by hand
    std::vector<PassportFlag> flags;
    bool flagsRead = false;
    [[nodiscard]] static Passport fromJson(const Json& object);
    bool operator==(const Passport&) const = default;
};

struct Proposal {
    qint64 number = 0;
    QString title;
    QString url;
    TeamPersonRef author;  // the empty reference when none
    QString branch;
    QString headSha;  // empty when the server did not name it
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;
    QString state = QStringLiteral("open");  // "open", "merged", "closed"
    bool draft = false;
    qint64 comments = 0;
    TeamChecks checks;
    TeamPreview preview;
    TeamReview review;
    TeamAccept accept;
    Passport passport;
    std::vector<qint64> closesTasks;

    [[nodiscard]] bool isOpen() const;
    // Open, handed over, no check failed, undecided and not yet being accepted.
    [[nodiscard]] bool awaitingDecision() const;
    [[nodiscard]] static Proposal fromJson(const Json& object);
    bool operator==(const Proposal&) const = default;
};

struct ChangedFile {
    QString path;
    QString status = QStringLiteral("modified");
    qint64 additions = 0;
    qint64 deletions = 0;
    [[nodiscard]] static ChangedFile fromJson(const Json& object);
};

// GET "/team/proposals/" + number: the proposal itself with its description, files and timeline.
struct ProposalDetail {
    Proposal proposal;
    QString body;
    std::vector<ChangedFile> files;
    std::vector<TimelineItem> timeline;
    [[nodiscard]] static ProposalDetail fromJson(const Json& answer);
};

// One changed file's difference (GET "/team/proposals/" + number + "/diff").
struct FileDiff {
    QString patch;
    bool truncated = false;
    [[nodiscard]] static FileDiff fromJson(const Json& answer);
};

namespace TeamRules {
// Why the owner cannot accept the proposal yet; none when it can be accepted.
[[nodiscard]] std::optional<QString> acceptBlocker(const Proposal& proposal);
}  // namespace TeamRules

}  // namespace quandrel
