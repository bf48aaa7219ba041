// The plain reads and sends of the desktop's live data store.
#include "services/api_client.h"
#include "services/api_client_routines.h"

namespace quandrel {

QCoro::Task<Json> ApiClient::getJson(QString path, Query query) {
    co_return co_await run(request("GET", std::move(path), std::move(query)), apiRoutines::wholeAnswer);
}

QCoro::Task<Json> ApiClient::sendJson(QString method, QString path, Json data) {
    if (method.compare(QLatin1String("DELETE"), Qt::CaseInsensitive) == 0) {
        co_return co_await run(request("DELETE", std::move(path)), apiRoutines::wholeAnswer);
    }
    co_return co_await run(withBody("POST", std::move(path), data), apiRoutines::wholeAnswer);
}

}  // namespace quandrel
