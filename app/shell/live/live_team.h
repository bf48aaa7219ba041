#pragma once
// The live store's team part: the user's role in the team, which the desk sets on every build,
// and the team reads.
#include <QCoro/QCoroTask>
#include <QString>
#include <memory>
#include <optional>
#include <utility>

#include "models/team_overview.h"
#include "models/team_proposals.h"

namespace quandrel {

class ApiClient;

class LiveTeam {
public:
    LiveTeam() = default;
    LiveTeam(const LiveTeam&) = delete;
    LiveTeam& operator=(const LiveTeam&) = delete;
    virtual ~LiveTeam() = default;

    const std::optional<QString>& teamRole = _teamRole;
    void setTeamRole(std::optional<QString> role) { _teamRole = std::move(role); }
    [[nodiscard]] bool inTeam() const;

    QCoro::Task<TeamOverview> teamOverview();
    QCoro::Task<Proposal> teamProposal(qint64 number);

private:
    // The client current at the call, failing once the store is closed.
    [[nodiscard]] virtual std::shared_ptr<ApiClient> _api() const = 0;

    std::optional<QString> _teamRole;
};

}  // namespace quandrel
