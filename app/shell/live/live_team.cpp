// The team reads the store forwards.
#include "shell/live/live_team.h"

#include "services/api_client.h"

namespace quandrel {

// Membership is decided from the stored role alone, so an unset or unknown role counts as outside
// the team. The reads take the client from _api() first and fail there once the store is closed.
bool LiveTeam::inTeam() const {
    return _teamRole && (*_teamRole == QLatin1String("owner") || *_teamRole == QLatin1String("developer") ||
                         *_teamRole == QLatin1String("member"));
}

QCoro::Task<TeamOverview> LiveTeam::teamOverview() {
    auto api = _api();
    co_return co_await api->teamOverview();
}

QCoro::Task<Proposal> LiveTeam::teamProposal(qint64 number) {
    auto api = _api();
    ProposalDetail detail = co_await api->teamProposal(number);
    co_return std::move(detail.proposal);
}

}  // namespace quandrel
