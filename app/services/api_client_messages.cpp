// Messages between users, the support conversation and the community board, under "/messages".
#include "models/record_readers.h"
#include "services/api_client_routines.h"

namespace quandrel {
namespace {

using namespace apiRoutines;

// The tail brings its own leading slash: "/support/faq" gives "/messages/support/faq". Ids are
// appended afterwards.
QString messagesPath(const char* tail) { return QStringLiteral("/messages") + QString::fromLatin1(tail); }

// Absent or null is an empty list; when present every element must be an object.
std::vector<Json> objectsOrNone(const Json& o, std::string_view key) {
    std::vector<Json> out;
    // The elements are copied, so the returned vector does not depend on the answer staying alive.
    if (const Json* list = jr::objectList(o, key)) out.assign(list->begin(), list->end());
    return out;
}

// Reader for calls that return nothing. It looks at no field, so it cannot fail on the content of
// the answer.
void answerIgnored(const Json&) {}

}  // namespace

QCoro::Task<std::vector<Conversation>> ApiClient::getConversations() {
    co_return co_await run(request("GET", messagesPath("/conversations")),
                           readConversationsAnswer);
}

QCoro::Task<MessageThread> ApiClient::getThread(QString userId) {
    // The user id passes through segment by itself; the slashes of the fixed path must stay
    // outside it.
    co_return co_await run(request("GET", messagesPath("/with/") + segment(userId)), MessageThread::fromJson);
}

QCoro::Task<> ApiClient::sendMessage(QString userId, QString text) {
    HttpRequest req = withBody("POST", messagesPath("/with/") + segment(userId), bodyWith("text", fromQString(text)));
    // This send goes through direct, not run: no reader is given and the answer is dropped. A
    // failure still reaches the caller as an exception from the await.
    co_await direct(std::move(req));
}

QCoro::Task<std::vector<Person>> ApiClient::getPeople() {
    co_return co_await run(request("GET", messagesPath("/people")), [](const Json& o) { return readPeopleAnswer(o).people; });
}

QCoro::Task<std::vector<Json>> ApiClient::supportThread() {
    co_return co_await run(request("GET", messagesPath("/support")),
                           [](const Json& o) { return objectsOrNone(o, "messages"); });
}

QCoro::Task<> ApiClient::sendSupportTicket(QString text, std::optional<QString> topic) {
    Json body = bodyWith("text", fromQString(text));
    // The topic key appears only when the caller gave one; a topic that is present but empty is
    // still sent.
    if (topic) body["topic"] = fromQString(*topic);
    co_await run(withBody("POST", messagesPath("/support"), body), answerIgnored);
}

QCoro::Task<std::vector<Json>> ApiClient::supportFaq(QString search) {
    Query query;
    // An empty search sends no "q" at all. A search of spaces is not empty and goes out unchanged.
    if (!search.isEmpty()) query.append({QStringLiteral("q"), search});
    co_return co_await run(request("GET", messagesPath("/support/faq"), std::move(query)),
                           [](const Json& o) { return objectsOrNone(o, "items"); });
}

QCoro::Task<std::vector<CommunityPost>> ApiClient::getCommunity() {
    // The whole board is read first, so a record that CommunityBoard::fromJson rejects fails the
    // call even though only the posts are kept.
    co_return co_await run(request("GET", messagesPath("/community")),
                           [](const Json& o) { return CommunityBoard::fromJson(o).posts; });
}

QCoro::Task<> ApiClient::postCommunity(QString text) {
    HttpRequest req = withBody("POST", messagesPath("/community"), bodyWith("text", fromQString(text)));
    co_await run(std::move(req), answerIgnored);
}

QCoro::Task<> ApiClient::deleteCommunityPost(QString postId) {
    co_await run(request("DELETE", messagesPath("/community/") + segment(postId)), answerIgnored);
}

}  // namespace quandrel
