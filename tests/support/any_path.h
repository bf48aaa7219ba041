#pragma once
// Requests to any path through a client's shared runner, the answer object returned unread:
// for tests of the client's own machinery (headers, steps, failures), where no operation fits.
#include <memory>

#include "services/api_client.h"

namespace quandrel::test {

namespace detail {
inline Json wholeAnswer(const Json& answer) { return answer; }
}  // namespace detail

inline QCoro::Task<Json> getJson(std::shared_ptr<ApiClient> client, QString path, ApiClient::Query query = {}) {
    co_return co_await client->run(ApiClient::request("GET", std::move(path), std::move(query)), detail::wholeAnswer);
}

// DELETE for "delete" in any case, POST for every other method.
inline QCoro::Task<Json> sendJson(std::shared_ptr<ApiClient> client, QString method, QString path, Json body) {
    const QByteArray verb = method.toUpper() == QLatin1String("DELETE") ? "DELETE" : "POST";
    co_return co_await client->run(ApiClient::withBody(verb, std::move(path), body), detail::wholeAnswer);
}

}  // namespace quandrel::test
