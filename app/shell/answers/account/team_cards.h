#pragma once
// The eight team workspace cards. Each `…Card` comes at once with its waiting title and a
// builder that fetches when it runs; each `…Answer` is the finished card made from what was
// fetched.
#include <QDateTime>
#include <QList>
#include <optional>

#include "models/team_overview.h"
#include "shell/cards/intent_answer.h"

namespace quandrel {

class ShellLive;

// ---- the lists ----
[[nodiscard]] IntentAnswer feedCard(ShellLive& live);
[[nodiscard]] IntentAnswer tasksCard(ShellLive& live);
// With a period of days: the proposals made within it; without one: those open.
[[nodiscard]] IntentAnswer proposalsCard(ShellLive& live, std::optional<int> periodDays);
[[nodiscard]] IntentAnswer peopleCard(ShellLive& live);
[[nodiscard]] IntentAnswer awaitingCard(ShellLive& live);

[[nodiscard]] IntentAnswer feedAnswer(const TeamOverview& overview);
[[nodiscard]] IntentAnswer tasksAnswer(const TeamOverview& overview);
[[nodiscard]] IntentAnswer proposalsAnswer(const TeamOverview& overview, std::optional<int> periodDays,
                                           const QDateTime& now);
[[nodiscard]] IntentAnswer peopleAnswer(const TeamOverview& overview);
[[nodiscard]] IntentAnswer awaitingAnswer(const TeamOverview& overview);
// "№44 Title" — author · checks · risk.
[[nodiscard]] DetailLine _proposalLine(const Proposal& proposal);

// ---- one item ----
[[nodiscard]] IntentAnswer taskCard(qint64 number, ShellLive& live);
[[nodiscard]] IntentAnswer proposalCard(qint64 number, ShellLive& live);
[[nodiscard]] IntentAnswer checksCard(qint64 number, ShellLive& live);

[[nodiscard]] IntentAnswer taskAnswer(const TeamOverview& overview, qint64 number);
// `owner`: the signed-in user owns the workspace, so the card says whether it may be accepted.
[[nodiscard]] IntentAnswer proposalAnswer(const Proposal& proposal, bool owner);
[[nodiscard]] IntentAnswer checksAnswer(const Proposal& proposal);
// Each required check that has not passed, with its description indented under it.
[[nodiscard]] QList<AnswerLine> failedCheckLines(const TeamChecks& checks);

}  // namespace quandrel
