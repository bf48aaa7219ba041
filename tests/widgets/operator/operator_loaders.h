#pragma once
// The operator panels' loaders as their hosts give them: each asks the client current at the
// moment of the call, so the tests run them against the loopback server.
#include "platform/state_scope.h"
#include "services/api_client.h"
#include "state/api_client_holder.h"

namespace quandrel::test {

inline QCoro::Task<ChallengerShadow> loadShadow(QString ranker) {
    const std::shared_ptr<ApiClient> client = holder<ApiClientHolder>().get();
    co_return co_await client->adminChallengerShadow(std::move(ranker));
}
inline QCoro::Task<WinBackReport> loadWinBack() {
    const std::shared_ptr<ApiClient> client = holder<ApiClientHolder>().get();
    co_return co_await client->adminWinBack();
}
inline QCoro::Task<WinBackSent> sendWinBack(QString userId, std::optional<QString> text) {
    const std::shared_ptr<ApiClient> client = holder<ApiClientHolder>().get();
    co_return co_await client->adminSendWinBack(std::move(userId), std::move(text));
}
inline QCoro::Task<HeartbeatReport> loadHeartbeats() {
    const std::shared_ptr<ApiClient> client = holder<ApiClientHolder>().get();
    co_return co_await client->adminHeartbeats();
}

}  // namespace quandrel::test
