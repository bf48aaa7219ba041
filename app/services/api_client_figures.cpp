// What the bot knows of the user's accounts and money, under "/accounts": the overview, balances,
// health, sales, portfolio, one account's log, inventory and withdrawals, the activity log and
// the money paid into outside venues.
#include "models/record_readers.h"
#include "services/api_client.h"
#include "services/api_client_routines.h"

namespace quandrel {
namespace {

using namespace apiRoutines;

// The inventory read waits this long for every account alike.
constexpr std::chrono::milliseconds kInventoryReceive = 90s;

// Zero stands for the whole span and goes out as the word "all"; other numbers go as they are, so
// 30 gives "30". The two sales reads use this. The overview and the portfolio history write their
// days plainly, so a 0 there is sent as "0".
QString dayCount(qint64 days) { return days == 0 ? QStringLiteral("all") : QString::number(days); }

// With force off the parameter is left out rather than sent as "0", and the query stays empty.
ApiClient::Query forceFlag(bool force) {
    ApiClient::Query q;
    if (force) q.append({QStringLiteral("force"), QStringLiteral("1")});
    return q;
}

// An absent text becomes a JSON null, so its key stays in the body. A text that is present but
// empty remains an empty text, which is a different value from null.
Json textOrNull(const std::optional<QString>& text) { return text ? fromQString(*text) : Json(nullptr); }

}  // namespace

// The parameters of these coroutines are taken by value on purpose of lifetime: they live in the
// coroutine's frame, so they stay valid across the await even when the caller's own arguments are
// gone.
QCoro::Task<Overview> ApiClient::getOverview(qint64 days) {
    HttpRequest req = request("GET", QStringLiteral("/accounts/overview"), queryOf("days", QString::number(days)));
    co_return co_await run(std::move(req),
                           readOverviewAnswer);
}

QCoro::Task<BalancesAnswer> ApiClient::getBalances(bool force) {
    HttpRequest req = request("GET", QStringLiteral("/accounts/balances"), forceFlag(force));
    // The limit applies to this one request and has to be set before the request is moved into
    // run.
    req.receiveTimeout = 60s;
    co_return co_await run(std::move(req), readBalancesAnswer);
}

QCoro::Task<HealthSummary> ApiClient::getHealthSummary() {
    co_return co_await run(request("GET", QStringLiteral("/accounts/health")), readHealthAnswer);
}

QCoro::Task<std::vector<HealthIssue>> ApiClient::getHealthIssues() {
    // The same request as the summary; only the list is read.
    co_return co_await run(request("GET", QStringLiteral("/accounts/health")), [](const Json& o) {
        return readObjects<HealthIssue>(&reqArray(o, "issues"), HealthIssue::fromJson);
    });
}

// The three parts are independent, and each may be absent. All three keys are sent in any case,
// with null for an absent part, so the server sees which ones were left open. No answer is handed
// back to the caller.
QCoro::Task<> ApiClient::dismissHealthIssue(std::optional<QString> accountId, std::optional<QString> assetId,
                                            std::optional<QString> type) {
    Json body = Json::object();
    body["type"] = textOrNull(type);
    body["accountId"] = textOrNull(accountId);
    body["assetId"] = textOrNull(assetId);
    co_await direct(withBody("POST", QStringLiteral("/accounts/health/dismiss"), body));
}

QCoro::Task<SalesStats> ApiClient::getSalesStats(qint64 days, std::optional<QDateTime> from,
                                                 std::optional<QDateTime> to) {
    Query q = queryOf("days", dayCount(days));
    // The range counts only as a pair: with just one end given, neither is sent and days alone
    // sets the span. With both ends, days still goes along with them.
    if (from && to) {
        // Milliseconds since the epoch name one instant whatever time zone the QDateTime carries;
        // one second past the epoch in UTC is "1000".
        q.append({QStringLiteral("from"), QString::number(from->toMSecsSinceEpoch())});
        q.append({QStringLiteral("to"), QString::number(to->toMSecsSinceEpoch())});
    }
    co_return co_await run(request("GET", QStringLiteral("/accounts/sales/stats"), std::move(q)),
                           readSalesStatsAnswer);
}

// Offset and limit are passed on without a range check. To walk the history in steps of 50, a
// caller keeps limit at 50 and asks for offset 0, 50, 100 and so on.
QCoro::Task<SalesHistoryPage> ApiClient::getSalesHistory(qint64 days, qint64 limit, qint64 offset) {
    Query q = queryOf("days", dayCount(days));
    q.append({QStringLiteral("offset"), QString::number(offset)});
    q.append({QStringLiteral("limit"), QString::number(limit)});
    co_return co_await run(request("GET", QStringLiteral("/accounts/sales/history"), std::move(q)),
                           readSalesHistoryAnswer);
}

QCoro::Task<PortfolioAnswer> ApiClient::getPortfolio(bool force) {
    HttpRequest req = request("GET", QStringLiteral("/accounts/portfolio"), forceFlag(force));
    // Three times the wait of the balances read; like there, it must be in place before the move
    // into run.
    req.receiveTimeout = 180s;
    co_return co_await run(std::move(req), readPortfolioAnswer);
}

QCoro::Task<std::vector<PortfolioSnapshotPoint>> ApiClient::getPortfolioHistory(qint64 days) {
    HttpRequest req = request("GET", QStringLiteral("/accounts/portfolio/history"), queryOf("days", QString::number(days)));
    co_return co_await run(std::move(req),
        readPortfolioHistoryAnswer);
}

QCoro::Task<std::optional<PortfolioRisk>> ApiClient::getPortfolioRisk() {
    co_return co_await run(request("GET", QStringLiteral("/accounts/portfolio/risk")), readPortfolioRiskAnswer);
}

// The answer comes back as raw JSON with no fields read, so a caller has to check for each key
// before using it.
QCoro::Task<Json> ApiClient::getSettlements() {
    co_return co_await run(request("GET", QStringLiteral("/accounts/settlements")), wholeAnswer);
}

QCoro::Task<std::vector<LogEntry>> ApiClient::getLogs(QString accountId, qint64 limit) {
    HttpRequest req = request("GET", accountPath(accountId, "/logs"), queryOf("limit", QString::number(limit)));
    co_return co_await run(std::move(req),
                           readLogsAnswer);
}

QCoro::Task<std::vector<InventoryGroup>> ApiClient::getInventory(QString accountId, bool force) {
    HttpRequest req = request("GET", accountPath(accountId, "/inventory"), forceFlag(force));
    req.receiveTimeout = kInventoryReceive;
    co_return co_await run(std::move(req), readInventoryAnswer);
}

// The page is fixed at "0", so one call brings one page and there is no way to ask for a later one
// through this method. The currency is not sent to the server; it goes to the reader of the
// answer.
QCoro::Task<std::vector<CheckoutHistoryEntry>> ApiClient::getCheckoutHistory(QString accountId, QString currency) {
    HttpRequest req = request("GET", accountPath(accountId, "/checkout-history"), queryOf("page", "0"));
    // Capturing currency by reference is sound because it is a parameter held in this coroutine's
    // frame, which lasts until run has finished. Handing the lambda to something that outlives the
    // call would leave the reference dangling.
    co_return co_await run(std::move(req),
                           [&currency](const Json& o) { return readCheckoutHistoryAnswer(o, currency); });
}

QCoro::Task<RateLimitStats> ApiClient::getRateLimitStats(QString accountId) {
    co_return co_await run(request("GET", accountPath(accountId, "/rate-limit-stats")), readRateLimitAnswer);
}

// The id becomes part of the path, so it passes through segment first, as the deposit id does in
// deleteVenueDeposit.
QCoro::Task<BuyerHistory> ApiClient::getBuyerHistory(QString steamId64) {
    co_return co_await run(request("GET", QStringLiteral("/accounts/buyer-history/") + segment(steamId64)),
                           readBuyerHistoryAnswer);
}

QCoro::Task<std::vector<Json>> ApiClient::getNotificationHistory() {
    HttpRequest req = request("GET", QStringLiteral("/accounts/notifications"), queryOf("limit", "100"));
    co_return co_await run(std::move(req),
                           [](const Json& o) {
                               // Entries are kept as raw JSON objects in the order of the answer,
                               // at most as many as the server sends for the fixed limit of 100.
                               std::vector<Json> out;
                               const auto it = o.find("notifications");
                               // A missing or null list means no notifications and gives an empty
                               // result, while a value of another type is an error.
                               if (it == o.end() || it->is_null()) return out;
                               if (!it->is_array()) throw JsonReadError("notifications: not a list");
                               for (const Json& item : *it) {
                                   // Elements that are not objects are passed over without failing
                                   // the rest: [{"a":1}, 5, null] gives one entry.
                                   if (item.is_object()) out.push_back(item);
                               }
                               return out;
                           });
}

// The security parameter appears only when asked for, but who is sent even when it is empty. Of
// the answer just the entries are kept; whatever else the reader finds is dropped.
QCoro::Task<std::vector<AuditLogEntryModel>> ApiClient::getAuditLog(qint64 limit, bool securityOnly, QString who) {
    Query q = queryOf("limit", QString::number(limit));
    if (securityOnly) q.append({QStringLiteral("security"), QStringLiteral("1")});
    q.append({QStringLiteral("who"), who});
    co_return co_await run(request("GET", QStringLiteral("/accounts/activity"), std::move(q)),
                           [](const Json& o) { return readAuditLogAnswer(o).entries; });
}

QCoro::Task<Json> ApiClient::missedSales() {
    // The span is fixed at seven days and is not the caller's choice.
    HttpRequest req = request("GET", QStringLiteral("/accounts/missed-sales"), queryOf("days", "7"));
    co_return co_await run(std::move(req),
                           wholeAnswer);
}

QCoro::Task<WhyNotSelling> ApiClient::getWhyNotSelling(QString marketHashName) {
    HttpRequest req = request("GET", QStringLiteral("/accounts/why-not-selling"), queryOf("marketHashName", marketHashName));
    co_return co_await run(std::move(req),
        WhyNotSelling::fromJson);
}

QCoro::Task<Json> ApiClient::getVenueDeposits() {
    co_return co_await run(request("GET", QStringLiteral("/accounts/venue-deposits")), wholeAnswer);
}

// Both amounts are whole numbers in minor units and are sent unchanged, with no conversion between
// them and no check that they agree.
QCoro::Task<Json> ApiClient::addVenueDeposit(QString clientId, QString note, QDateTime paidAt, qint64 rubMinor,
                                             qint64 usdCents, QString venue) {
    Json body = Json::object();
    body["clientId"] = fromQString(clientId);
    body["venue"] = fromQString(venue);
    body["paidAt"] = fromQString(writeIsoTime(paidAt));
    body["rubMinor"] = rubMinor;
    body["usdCents"] = usdCents;
    // The note is trimmed before the test, so one made of spaces counts as none and its key is
    // left out, not sent as an empty text.
    const QString trimmed = note.trimmed();
    if (!trimmed.isEmpty()) body["note"] = fromQString(trimmed);
    co_return co_await run(withBody("POST", QStringLiteral("/accounts/venue-deposits"), body), wholeAnswer);
}

// The answer goes through run and is then dropped by the empty lambda, so the caller learns of
// success simply by the await returning without an exception.
QCoro::Task<> ApiClient::deleteVenueDeposit(QString depositId) {
    co_await run(request("DELETE", QStringLiteral("/accounts/venue-deposits/") + segment(depositId)),
                 [](const Json&) {});
}

QCoro::Task<Json> ApiClient::readBankStatement(QByteArray fileBytes) {
    HttpRequest req = request("POST", QStringLiteral("/accounts/venue-deposits/statement"));
    // The size has to be read before the next line moves the bytes away; after the move fileBytes
    // no longer holds the statement, and the header would not match the body.
    req.setHeader("content-length", QByteArray::number(fileBytes.size()));
    req.body = std::move(fileBytes);
    // The statement travels as raw bytes and not as JSON, which is why the request is put together
    // by hand here instead of with withBody.
    req.contentType = "application/octet-stream";
    // This lengthens the sending side for the upload; the receive timeout is left as request set
    // it.
    req.sendTimeout = 60s;
    co_return co_await run(std::move(req), wholeAnswer);
}

}  // namespace quandrel
