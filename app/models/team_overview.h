#pragma once
// The whole team workspace in one answer (GET "/team/overview"): the team, the signed-in user's
// place in it, the counters, the proposals, the board of five columns, the activity feed and the
// people. Read leniently: only a person's error counts can fail it.
#include <QString>
#include <optional>
#include <vector>

#include "models/team_proposals.h"
#include "models/team_records.h"
#include "utils/json.h"

namespace quandrel {

struct TeamOverview {
    QString teamName;  // "Rivud" when the server names none
    QString url;       // the developers' git; empty when none
    TeamMe me;
    TeamCounts counts;
    std::vector<Proposal> proposals;  // in the answer's order
    std::vector<BoardColumn> columns;  // always the five board columns, in board order
    std::vector<TeamEvent> activity;
    std::vector<TeamPerson> people;

    // The tasks of the five columns, column after column.
    [[nodiscard]] std::vector<TeamTask> tasks() const;
    [[nodiscard]] std::optional<TeamTask> task(qint64 number) const;
    [[nodiscard]] std::optional<Proposal> proposal(qint64 number) const;
    // The proposals in the order the views list them: for the owner those awaiting a decision
    // first, then the other open ones, then the rest; newer first, else higher number first.
    [[nodiscard]] std::vector<Proposal> ordered() const;
    [[nodiscard]] static TeamOverview fromJson(const Json& answer);
    // Every field alike: an answer equal to the one shown changes nothing on screen.
    bool operator==(const TeamOverview&) const = default;
};

}  // namespace quandrel
