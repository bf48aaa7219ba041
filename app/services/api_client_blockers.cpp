// The account problems only the user can fix, under "/accounts/blockers".
#include "services/api_client.h"

namespace quandrel {

QCoro::Task<BlockersAnswer> ApiClient::getBlockers() {
    co_return co_await run(request("GET", QStringLiteral("/accounts/blockers")), BlockersAnswer::fromJson);
}

}  // namespace quandrel
