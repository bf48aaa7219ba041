// The developers' team workspace under "/team": tasks on the board and proposals of changes.
#include "l10n/operation_texts.h"
#include "models/record_readers.h"
#include "services/api_client_routines.h"

namespace quandrel {
namespace {

using namespace apiRoutines;

// The number is written in decimal and the tail follows unescaped, so taskPath(12, "/move") gives
// "/team/tasks/12/move" and taskPath(12) the task itself.
QString taskPath(qint64 number, const char* tail = "") {
    return QStringLiteral("/team/tasks/") + QString::number(number) + QString::fromLatin1(tail);
}

// Built like taskPath. Values chosen by a user, such as a file path, must not be passed as the
// tail, since nothing here escapes it.
QString proposalPath(qint64 number, const char* tail = "") {
    return QStringLiteral("/team/proposals/") + QString::number(number) + QString::fromLatin1(tail);
}

// run wants a parser for the answer, and these changes have no result to give. It takes Json,
// where ignoreAnswer is handed to runMapped, whose parsers take the HttpResponse.
void teamAnswerIgnored(const Json&) {}

}  // namespace

QCoro::Task<TeamOverview> ApiClient::teamOverview() {
    co_return co_await run(request("GET", QStringLiteral("/team/overview")), readTeamOverviewAnswer);
}

QCoro::Task<TaskDetail> ApiClient::teamTask(qint64 number) {
    co_return co_await run(request("GET", taskPath(number)), readTeamTaskAnswer);
}

QCoro::Task<qint64> ApiClient::teamCreateTask(QString title, QString body, QString kind) {
    Json sent = Json::object();
    sent["title"] = fromQString(title);
    sent["body"] = fromQString(body);
    sent["kind"] = fromQString(kind);
    // An answer without a number gives 0 instead of an exception, so a caller that opens the new
    // task by the result must be ready for 0.
    co_return co_await run(withBody("POST", QStringLiteral("/team/tasks"), sent),
                           [](const Json& o) { return jr::optCut(o, "number").value_or(0); });
}

QCoro::Task<> ApiClient::teamAssignTask(qint64 number, bool take) {
    // One endpoint serves both directions: the boolean in the body says whether the task is taken
    // or given back, so the flag must be sent even when it is false.
    HttpRequest req = withBody("POST", taskPath(number, "/assign"), bodyWith("take", take));
    co_await run(std::move(req), teamAnswerIgnored);
}

QCoro::Task<> ApiClient::teamMoveTask(qint64 number, QString state) {
    HttpRequest req = withBody("POST", taskPath(number, "/move"), bodyWith("state", fromQString(state)));
    co_await run(std::move(req), teamAnswerIgnored);
}

QCoro::Task<> ApiClient::teamTaskComment(qint64 number, QString body) {
    HttpRequest req = withBody("POST", taskPath(number, "/comment"), bodyWith("body", fromQString(body)));
    co_await run(std::move(req), teamAnswerIgnored);
}

QCoro::Task<ProposalDetail> ApiClient::teamProposal(qint64 number) {
    co_return co_await run(request("GET", proposalPath(number)), readTeamProposalAnswer);
}

// The answer covers the one file named by the path, so a view of several files makes one call for
// each.
QCoro::Task<FileDiff> ApiClient::teamProposalDiff(qint64 number, QString path) {
    // The file's path travels as a query value, slashes and all, never in the request path.
    HttpRequest req = request("GET", proposalPath(number, "/diff"), {{QStringLiteral("path"), path}});
    co_return co_await run(std::move(req), readTeamProposalDiffAnswer);
}

QCoro::Task<> ApiClient::teamProposalComment(qint64 number, QString body) {
    HttpRequest req = withBody("POST", proposalPath(number, "/comment"), bodyWith("body", fromQString(body)));
    co_await run(std::move(req), teamAnswerIgnored);
}

// The decision is sent as the caller gave it, with no check against known values here. The body
// key is sent even when the text is empty.
QCoro::Task<> ApiClient::teamReview(qint64 number, QString decision, QString body) {
    Json sent = Json::object();
    sent["decision"] = fromQString(decision);
    sent["body"] = fromQString(body);
    co_await run(withBody("POST", proposalPath(number, "/review"), sent), teamAnswerIgnored);
}

// The sha and the code go along with the number in one request. The result is a state for display:
// the server's own word when there is one, else the queued text.
QCoro::Task<QString> ApiClient::teamAccept(qint64 number, QString sha, QString code) {
    Json sent = Json::object();
    sent["sha"] = fromQString(sha);
    sent["code"] = fromQString(code);
    co_return co_await run(withBody("POST", proposalPath(number, "/accept"), sent), [](const Json& o) {
        const auto accept = o.find("accept");
        // The end test has to come before the iterator is read. A missing "accept" and one that
        // isn't an object both give the queued text; {"accept":{"state":"done"}} gives "done", and
        // {"accept":{}} falls to the queued text on the next line.
        if (accept == o.end() || !accept->is_object()) return QString::fromUtf8(operationTexts::acceptQueued);
        return jr::optString(*accept, "state").value_or(QString::fromUtf8(operationTexts::acceptQueued));
    });
}

QCoro::Task<> ApiClient::teamReject(qint64 number, QString reason) {
    HttpRequest req = withBody("POST", proposalPath(number, "/reject"), bodyWith("reason", fromQString(reason)));
    co_await run(std::move(req), teamAnswerIgnored);
}

}  // namespace quandrel
