// The operator's administration of the service under "/admin".
#include "models/record_readers.h"
#include "services/api_client_routines.h"

namespace quandrel {
namespace {

using namespace apiRoutines;

// The id goes through segment before it joins the path, while tail is appended as it stands and so
// has to bring its own leading slash, as "/approve" does. Without a tail the path names the user
// itself, which is what adminDeleteUser needs.
QString userPath(const QString& userId, const char* tail = "") {
    return QStringLiteral("/admin/users/") + ApiClient::segment(userId) + QString::fromLatin1(tail);
}

// Serves as the reader for calls whose Task carries no value: run still gets a callable, and the
// answer is ignored.
void answerNotRead(const Json&) {}

}  // namespace

QCoro::Task<std::vector<AdminUser>> ApiClient::adminUsers() {
    co_return co_await run(request("GET", QStringLiteral("/admin/users")),
                           [](const Json& o) { return readAdminUsersAnswer(o).users; });
}

QCoro::Task<> ApiClient::adminApproveUser(QString userId) {
    co_await run(request("POST", userPath(userId, "/approve")), answerNotRead);
}

QCoro::Task<> ApiClient::adminRevokeUser(QString userId) {
    co_await run(request("POST", userPath(userId, "/revoke")), answerNotRead);
}

QCoro::Task<> ApiClient::adminDeleteUser(QString userId, std::optional<QString> confirmEmail, bool force) {
    Json body = Json::object();
    if (confirmEmail) body["confirmEmail"] = fromQString(*confirmEmail);
    // Both keys are added only when set, so force false is expressed by leaving it out, and a call
    // with neither sends an empty object.
    if (force) body["force"] = true;
    co_await run(withBody("DELETE", userPath(userId), body), answerNotRead);
}

QCoro::Task<> ApiClient::adminReset2fa(QString userId) {
    co_await run(request("POST", userPath(userId, "/reset-2fa")), answerNotRead);
}

QCoro::Task<std::optional<QString>> ApiClient::adminSetTeamRole(QString userId, std::optional<QString> role) {
    // Having no role is sent as an explicit null under role, not as a missing key.
    HttpRequest req = withBody("POST", userPath(userId, "/developer"), bodyWith("role", role ? fromQString(*role) : Json(nullptr)));
    co_return co_await run(std::move(req),
                           [](const Json& o) -> std::optional<QString> {
                               const auto provisioning = o.find("provisioning");
                               // A missing provisioning key, or one that holds null or anything
                               // else but an object, gives nullopt. The test for end comes first
                               // because the iterator may be dereferenced only after it.
                               if (provisioning == o.end() || !provisioning->is_object()) return std::nullopt;
                               return jr::optString(*provisioning, "message");
                           });
}

QCoro::Task<> ApiClient::adminSetCommissionExempt(QString userId, bool exempt) {
    HttpRequest req = withBody("POST", userPath(userId, "/commission"), bodyWith("exempt", exempt));
    co_await run(std::move(req), answerNotRead);
}

QCoro::Task<WinBackReport> ApiClient::adminWinBack() {
    co_return co_await run(request("GET", QStringLiteral("/admin/win-back")), readWinBackAnswer);
}

QCoro::Task<WinBackSent> ApiClient::adminSendWinBack(QString userId, std::optional<QString> text) {
    Json body = Json::object();
    // nullopt leaves the key out, whereas an empty text is still sent as an empty string.
    if (text) body["text"] = fromQString(*text);
    co_return co_await run(withBody("POST", QStringLiteral("/admin/win-back/") + segment(userId) + QStringLiteral("/send"), body),
                           readWinBackSentAnswer);
}

QCoro::Task<ServiceFeeConfig> ApiClient::adminServiceFee() {
    co_return co_await run(request("GET", QStringLiteral("/admin/service-fee")), readAdminServiceFeeAnswer);
}

QCoro::Task<ServiceFeeConfig> ApiClient::adminSetFeeRecipient(QString accountId) {
    HttpRequest req = withBody("PUT", QStringLiteral("/admin/service-fee/recipient"), bodyWith("accountId", fromQString(accountId)));
    co_return co_await run(std::move(req),
                           readAdminServiceFeeAnswer);
}

QCoro::Task<HeartbeatReport> ApiClient::adminHeartbeats() {
    co_return co_await run(request("GET", QStringLiteral("/admin/heartbeats")), readHeartbeatsAnswer);
}

// The flag selects both the path and the key of the count, and the two have to stay paired: true
// posts to /admin/fleet/stop and reads stopped, false posts to /admin/fleet/restart and reads
// started.
QCoro::Task<qint64> ApiClient::fleetToggle(bool stop) {
    HttpRequest req = request("POST", stop ? QStringLiteral("/admin/fleet/stop") : QStringLiteral("/admin/fleet/restart"));
    // A result of 0 covers both a reported zero and an answer from which optCut gets no count.
    co_return co_await run(std::move(req),
                           [&stop](const Json& o) { return jr::optCut(o, stop ? "stopped" : "started").value_or(0); });
}

QCoro::Task<ChallengerShadow> ApiClient::adminChallengerShadow(QString ranker) {
    HttpRequest req = request("GET", QStringLiteral("/admin/challenger/shadow"), {{QStringLiteral("ranker"), ranker}});
    co_return co_await run(std::move(req), readChallengerShadowAnswer);
}

QCoro::Task<QByteArray> ApiClient::exportShowcase(QString format) {
    HttpRequest req = request("GET", QStringLiteral("/admin/project-money/showcase"), {{QStringLiteral("format"), format}});
    // Goes to runMapped directly, with fileFailure and fileBytes in place of a JSON reader.
    // shared_from_this passes an owning pointer, so the client must already be held by a
    // shared_ptr; otherwise it throws std::bad_weak_ptr.
    auto task = runMapped(shared_from_this(), std::move(req), fileFailure, fileBytes);
    QByteArray bytes = co_await std::move(task);
    co_return bytes;
}

}  // namespace quandrel
