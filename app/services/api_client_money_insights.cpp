// Where the user's money is lost, what the stock would bring if sold now, and profit and loss
// per account. The answer object is fetched through the runner and read afterwards, so a
// record that does not fit fails as a plain reading failure.
#include "models/record_readers.h"
#include "services/api_client.h"
#include "services/api_client_routines.h"

namespace quandrel {
namespace {

using namespace apiRoutines;

ApiClient::Query daysQuery(qint64 days) {
    ApiClient::Query q;
    q.append({QStringLiteral("days"), QString::number(days)});
    return q;
}

}  // namespace

QCoro::Task<LossCauseReport> ApiClient::getLossCauses(qint64 days) {
    HttpRequest req = request("GET", QStringLiteral("/accounts/loss-causes"), daysQuery(days));
    const Json answer = co_await run(std::move(req), wholeAnswer);
    co_return readLossCausesAnswer(answer);
}

QCoro::Task<WhatIfSell> ApiClient::getWhatIfSell(bool fresh) {
    Query q;
    if (fresh) q.append({QStringLiteral("fresh"), QStringLiteral("1")});
    const Json answer =
        co_await run(request("GET", QStringLiteral("/accounts/what-if-sell"), std::move(q)), wholeAnswer);
    co_return readWhatIfSellAnswer(answer);
}

QCoro::Task<std::vector<AccountPnl>> ApiClient::getPnlByAccount() {
    const Json answer = co_await run(request("GET", QStringLiteral("/accounts/pnl-by-account")), wholeAnswer);
    co_return readPnlByAccountAnswer(answer).accounts;
}

}  // namespace quandrel
