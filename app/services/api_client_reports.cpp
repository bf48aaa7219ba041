// The server's reports under "/accounts": business and performance, trade rounds, the tax and
// cost reports with their CSV files, the sales file, the monthly report with its settings and
// rating, the service fee, and one trade written out for a dispute.
#include "models/record_readers.h"
#include "services/action_confirm.h"
#include "services/api_client_routines.h"

namespace quandrel {
namespace {

using namespace apiRoutines;

// Each operation here turns its arguments into a request, sends it and returns a typed report,
// plain JSON, text or bytes. JSON answers go through run, which is given a reader for the answer
// object. The CSV files take another path: reportFileRequest marks the request, runMapped sends
// it, and fileFailure or fileBytes settles how it ends. The cost report and its CSV build their
// dates with the same helper, so equal arguments cover an equal period. The functions keep no
// state of their own between calls and need no fixed order.
ApiClient::Query reportPeriod(const QDate& from, const QDate& to) {
    ApiClient::Query q;
    // Months and days keep their leading zeros, so the fifth of March ends in 03-05. An invalid
    // QDate formats to an empty string, and the key is then sent with no value. The order of the
    // two dates is not checked here.
    q.append({QStringLiteral("from"), from.toString(QStringLiteral("yyyy-MM-dd"))});
    q.append({QStringLiteral("to"), to.toString(QStringLiteral("yyyy-MM-dd"))});
    return q;
}

// A file's answer is bytes, so a confirmation the server asks for could not be read from it:
// the confirmation step leaves the request alone and the refusal is told by its status.
HttpRequest reportFileRequest(const QString& path, ApiClient::Query query) {
    HttpRequest req = ApiClient::request("GET", path, std::move(query));
    req.extra.insert(QString::fromLatin1(ActionConfirm::kSkipMark), true);
    return req;
}

}  // namespace

QCoro::Task<BusinessReport> ApiClient::getBusinessReport(qint64 days, bool fresh) {
    Query q = queryOf("days", QString::number(days));
    // The key is present only when a fresh report is wanted; false is expressed by leaving it out,
    // not by sending 0.
    if (fresh) q.append({QStringLiteral("fresh"), QStringLiteral("1")});
    HttpRequest req = request("GET", QStringLiteral("/accounts/business"), std::move(q));
    // The whole object is fetched first and readBusinessAnswer runs after the await, so anything
    // that reader throws leaves this coroutine directly and not by way of run.
    const Json answer = co_await run(std::move(req), wholeAnswer);
    co_return readBusinessAnswer(answer);
}

QCoro::Task<PerformanceReport> ApiClient::getPerformance(qint64 days) {
    HttpRequest req = request("GET", QStringLiteral("/accounts/performance"), queryOf("days", QString::number(days)));
    co_return co_await run(std::move(req), readPerformanceAnswer);
}

QCoro::Task<TradeRoundsReport> ApiClient::getTradeRounds(qint64 days, qint64 limit,
                                                         std::optional<QString> marketHashName, qint64 offset) {
    // Paging is by rows, not by page number: with a limit of 50, an offset of 100 asks for the
    // third page. Both numbers are passed on without a range check.
    Query q = queryOf("days", QString::number(days));
    q.append({QStringLiteral("offset"), QString::number(offset)});
    q.append({QStringLiteral("limit"), QString::number(limit)});
    // Without a name the key is left out; a name that is present but empty is still sent.
    if (marketHashName) q.append({QStringLiteral("marketHashName"), *marketHashName});
    co_return co_await run(request("GET", QStringLiteral("/accounts/trade-rounds"), std::move(q)),
                           readTradeRoundsAnswer);
}

QCoro::Task<TaxReport> ApiClient::getTaxReport(qint64 year) {
    HttpRequest req = request("GET", QStringLiteral("/accounts/sales/tax-report"), queryOf("year", QString::number(year)));
    co_return co_await run(std::move(req), readTaxReportAnswer);
}

QCoro::Task<QByteArray> ApiClient::exportTaxReportCsv(qint64 year) {
    HttpRequest req = reportFileRequest(QStringLiteral("/accounts/sales/tax-report.csv"), queryOf("year", QString::number(year)));
    // shared_from_this hands runMapped shared ownership, so the client stays alive while the
    // download is suspended. It requires that the client is already held by a shared_ptr. On a
    // refusal fileFailure drops the body and words the failure from the status.
    auto task = runMapped(shared_from_this(), std::move(req), fileFailure, fileBytes);
    QByteArray bytes = co_await std::move(task);
    co_return bytes;
}

QCoro::Task<QByteArray> ApiClient::exportSalesCsv(qint64 days) {
    // Zero stands for the whole history and is sent as the word "all"; 30 is sent as "30".
    const QString count = days == 0 ? QStringLiteral("all") : QString::number(days);
    HttpRequest req = reportFileRequest(QStringLiteral("/accounts/sales/export.csv"), queryOf("days", count));
    auto task = runMapped(shared_from_this(), std::move(req), fileFailure, fileBytes);
    QByteArray bytes = co_await std::move(task);
    co_return bytes;
}

QCoro::Task<Json> ApiClient::getCostReport(QDate from, QDate to) {
    HttpRequest req = request("GET", QStringLiteral("/accounts/cost-report"), reportPeriod(from, to));
    co_return co_await run(std::move(req), wholeAnswer);
}

QCoro::Task<QByteArray> ApiClient::exportCostReportCsv(QDate from, QDate to) {
    Query q = reportPeriod(from, to);
    // JSON and CSV share one path, and this key alone asks for the file. Without it fileBytes
    // would hand the caller whatever the plain report contains, since it does not check the
    // format.
    q.append({QStringLiteral("format"), QStringLiteral("csv")});
    HttpRequest req = reportFileRequest(QStringLiteral("/accounts/cost-report"), std::move(q));
    auto task = runMapped(shared_from_this(), std::move(req), fileFailure, fileBytes);
    QByteArray bytes = co_await std::move(task);
    co_return bytes;
}

QCoro::Task<Json> ApiClient::monthlyReport(std::optional<QString> month) {
    Query q;
    // With no month the query stays empty and the choice of month is left to the server.
    if (month) q.append({QStringLiteral("month"), *month});
    co_return co_await run(request("GET", QStringLiteral("/accounts/monthly-report"), std::move(q)),
                           wholeAnswer);
}

QCoro::Task<bool> ApiClient::setMonthlyReportEnabled(bool enabled) {
    HttpRequest req = withBody("PUT", QStringLiteral("/accounts/monthly-report/settings"), bodyWith("enabled", enabled));
    // The server's own value wins, and the requested one stands in when the answer has no usable
    // "sendsMonthly": asking for true gives true on an empty object, but false if the server says
    // false. The reference is to the coroutine's parameter, which lives in its frame until the
    // await is over.
    co_return co_await run(std::move(req),
                           [&enabled](const Json& o) { return jr::lenBool(o, "sendsMonthly").value_or(enabled); });
}

QCoro::Task<std::optional<Json>> ApiClient::setMonthlyRating(QString month, QString verdict,
                                                            std::optional<QString> reason) {
    Json body = Json::object();
    body["month"] = fromQString(month);
    body["verdict"] = fromQString(verdict);
    if (reason) body["reason"] = fromQString(*reason);
    co_return co_await run(withBody("PUT", QStringLiteral("/accounts/monthly-report/rating"), body),
                           [](const Json& o) -> std::optional<Json> {
                               if (const Json* rating = jr::optObject(o, "rating")) return *rating;
                               return std::nullopt;
                           });
}

QCoro::Task<ServiceFeeStatement> ApiClient::serviceFeeStatement() {
    co_return co_await run(request("GET", QStringLiteral("/accounts/service-fee")), readServiceFeeAnswer);
}

QCoro::Task<FeeCollectionOutcome> ApiClient::collectServiceFee(QString accountId) {
    co_return co_await run(request("POST", accountPath(accountId, "/service-fee/collect")),
                           FeeCollectionOutcome::fromJson);
}

QCoro::Task<QString> ApiClient::exportTradeForDispute(QString tradeId) {
    const QString path = QStringLiteral("/accounts/trades/") + segment(tradeId) + QStringLiteral("/export");
    // This text comes inside a JSON object, so it goes through run like the other JSON answers and
    // not through the file route.
    co_return co_await run(request("GET", path), [](const Json& o) { return jr::reqString(o, "text"); });
}

}  // namespace quandrel
