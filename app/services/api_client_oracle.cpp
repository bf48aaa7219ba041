// Assistant operations under "/oracle".
#include "models/record_readers.h"
#include "services/api_client.h"
#include "utils/strings.h"

namespace quandrel {
namespace {

// Texts to the assistant are cut to a number of UTF-16 code units, never inside a surrogate
// pair; nothing is added.
Json cut(const QString& text, qsizetype limit) { return fromQString(firstChars(text, limit)); }

// The limit counts UTF-16 code units, as cut does, so a character outside the basic plane uses two
// of them.
Json textBody(const char* key, const QString& text, qsizetype limit) {
    Json body = Json::object();
    body[key] = cut(text, limit);
    return body;
}

// Only the id passes through segment. The area must end with a slash and a tail must start with
// one: "/oracle/feedback/", an id and "/learn" make one path.
QString oraclePath(const char* area, const QString& id, const char* tail = "") {
    return QString::fromLatin1(area) + ApiClient::segment(id) + QString::fromLatin1(tail);
}

// A missing key, null, the text "true" and the number 1 all read as false, and none of them fails
// the reading.
bool exactlyTrue(const Json& o, const char* key) {
    const auto it = o.find(key);
    return it != o.end() && it->is_boolean() && it->get<bool>();
}

// A key that must be text when present; another kind fails the reading.
QString textOrEmpty(const Json& o, const char* key) { return jr::optString(o, key).value_or(QString()); }

// An id that is missing, empty or not a text gives nullopt, so callers never hold an empty id.
std::optional<QString> nonEmptyId(const Json& o) {
    const auto id = o.find("id");
    if (id != o.end() && id->is_string() && !id->get_ref<const std::string&>().empty()) return toQString(*id);
    return std::nullopt;
}

}  // namespace

// One object for the whole process, built on the first call and shared by every ApiClient.
// oracleChatPollFull fills it, keyed by chat id.
OracleChatTerms& ApiClient::chatTerms() {
    static OracleChatTerms terms;
    return terms;
}

// Starts a chat and returns its id, which oracleChatPollFull then takes to fetch the state.
// Optional parts are left out of the body when they carry nothing.
QCoro::Task<QString> ApiClient::oracleChatStart(QString text, QString facts, Json history, std::optional<Json> plan,
                                                std::optional<QString> skin, QStringList asks) {
    Json body = Json::object();
    body["text"] = cut(text, 8000);
    // The facts go out at full length; the cut above applies to the user's text alone.
    body["facts"] = fromQString(facts);
    // Only a non-empty array is sent. A null or an object in history is left out without an error.
    if (history.is_array() && !history.empty()) body["history"] = history;
    // A skin name shorter than two code units is treated as not given.
    if (skin && skin->size() >= 2) body["skin"] = fromQString(*skin);
    if (!asks.isEmpty()) {
        Json list = Json::array();
        // At most 12 asks of up to 600 units each: of 15, the last three are dropped and the order
        // of the rest is kept.
        for (qsizetype i = 0; i < asks.size() && i < 12; ++i) list.push_back(cut(asks.at(i), 600));
        body["asks"] = list;
    }
    if (plan) body["plan"] = *plan;
    co_return co_await run(withBody("POST", QStringLiteral("/oracle/chat"), body),
                           [](const Json& o) { return jr::reqString(o, "id"); });
}

QCoro::Task<OracleChatPoll> ApiClient::oracleChatPollFull(QString id) {
    // Capturing the id by reference is sound because it is a by-value parameter: it lives in the
    // coroutine frame until the await is over.
    co_return co_await run(request("GET", oraclePath("/oracle/chat/", id)), [&id](const Json& o) {
        const auto terms = o.find("terms");
        // Without a "terms" array, the terms stored earlier for this chat are left alone; an empty
        // array does store an empty list.
        if (terms != o.end() && terms->is_array()) {
            std::vector<OracleTerm> kept;
            for (const Json& t : *terms) {
                if (!t.is_object()) continue;
                const auto term = t.find("term");
                const auto says = t.find("says");
                // Both parts must be texts. An entry that lacks one is skipped, so a bad term does
                // not cost the user the poll.
                if (term == t.end() || !term->is_string() || says == t.end() || !says->is_string()) continue;
                kept.push_back({toQString(*term), toQString(*says)});
            }
            // Stored before the poll itself is read, so the terms are kept even if
            // OracleChatPoll::fromJson then throws.
            chatTerms().store(id, std::move(kept));
        }
        return OracleChatPoll::fromJson(o);
    });
}

QCoro::Task<std::optional<OracleAction>> ApiClient::oracleAct(QString text) {
    HttpRequest req = withBody("POST", QStringLiteral("/oracle/act"), textBody("text", text, 4000));
    req.receiveTimeout = 20s;
    co_return co_await run(std::move(req), OracleAction::fromAnswer);
}

QCoro::Task<OracleUnderstanding> ApiClient::oracleUnderstandFull(QString text) {
    co_return co_await run(
        withBody("POST", QStringLiteral("/oracle/understand"), textBody("text", text, 4000)), [](const Json& o) {
            OracleUnderstanding u;
            // The command may be missing, and the candidates are then still read. Entries without
            // a usable command are skipped, and a missing score counts as 0.
            u.command = jr::optString(o, "command");
            if (const Json* candidates = jr::optArray(o, "candidates")) {
                for (const Json& c : *candidates) {
                    if (!c.is_object()) continue;
                    const auto command = c.find("command");
                    if (command == c.end() || !command->is_string()) continue;
                    const QString value = toQString(*command);
                    // Trimming is only for this test; the command is stored with its spaces as
                    // received.
                    if (value.trimmed().isEmpty()) continue;
                    u.candidates.push_back({value, jr::optNumber(c, "score").value_or(0)});
                }
            }
            return u;
        });
}

QCoro::Task<std::optional<OracleGuide>> ApiClient::oracleGuide(QString text) {
    co_return co_await run(withBody("POST", QStringLiteral("/oracle/guide"), textBody("text", text, 4000)),
                           [](const Json& o) -> std::optional<OracleGuide> {
                               const auto title = jr::optString(o, "title");
                               const auto passage = jr::optString(o, "passage");
                               // A guide needs a title and a passage that is not blank. Only the
                               // passage is tested for blankness, so an empty title still gives a
                               // guide.
                               if (!title || !passage || passage->trimmed().isEmpty()) return std::nullopt;
                               return OracleGuide{*passage, jr::optNumber(o, "score").value_or(0),
                                                  textOrEmpty(o, "text"), *title};
                           });
}

QCoro::Task<QString> ApiClient::oracleSummarise(QString question, QString answer, QString lang) {
    Json body = Json::object();
    // The question is cut to 8000 units while the answer to be summarised is sent whole.
    body["question"] = cut(question, 8000);
    body["answer"] = fromQString(answer);
    body["lang"] = fromQString(lang);
    body["words"] = 25;
    HttpRequest req = withBody("POST", QStringLiteral("/oracle/summarise"), body);
    req.receiveTimeout = 90s;
    co_return co_await run(std::move(req), [](const Json& o) { return textOrEmpty(o, "text"); });
}

QCoro::Task<OracleScreenshotReading> ApiClient::oracleScreenshot(QByteArray bytes) {
    HttpRequest req = request("POST", QStringLiteral("/oracle/screenshot"));
    // The length must be read before the next line moves the bytes away; afterwards the array's
    // size could no longer be relied on.
    req.setHeader("content-length", QByteArray::number(bytes.size()));
    req.body = std::move(bytes);
    req.contentType = "application/octet-stream";
    req.receiveTimeout = 90s;
    req.sendTimeout = 60s;
    co_return co_await run(std::move(req), [](const Json& o) {
        OracleScreenshotReading r;
        r.question = textOrEmpty(o, "question");
        r.text = textOrEmpty(o, "text");
        if (const Json* skins = jr::optArray(o, "skins")) {
            for (const Json& s : *skins) {
                // An element that is not a text is skipped, whereas a "question" or "text" of the
                // wrong kind fails the whole reading.
                if (s.is_string()) r.skins << toQString(s);
            }
        }
        return r;
    });
}

QCoro::Task<bool> ApiClient::oracleScreenshotAvailable() {
    // A GET on the path that oracleScreenshot posts to. Anything but a JSON true, a missing field
    // included, means not available.
    co_return co_await run(request("GET", QStringLiteral("/oracle/screenshot")),
                           [](const Json& o) { return exactlyTrue(o, "available"); });
}

QCoro::Task<std::vector<OracleTurn>> ApiClient::oracleThread() {
    co_return co_await run(request("GET", QStringLiteral("/oracle/thread")), [](const Json& o) {
        std::vector<OracleTurn> turns;
        if (const Json* list = jr::optArray(o, "turns")) {
            for (const Json& t : *list) {
                // Elements that are not objects are skipped; the rest keep the order of the
                // answer.
                if (t.is_object()) turns.push_back(OracleTurn::fromJson(t));
            }
        }
        return turns;
    });
}

// Returns the id of the added turn, or nullopt when the answer has none. oracleThreadRemove takes
// a list of ids.
QCoro::Task<std::optional<QString>> ApiClient::oracleThreadAppend(std::optional<QString> card, QString role,
                                                                  QString text, std::optional<QString> title,
                                                                  bool understood) {
    Json body = Json::object();
    body["role"] = fromQString(role);
    body["text"] = cut(text, 2000);
    if (title && !title->isEmpty()) body["title"] = cut(*title, 200);
    // Sent only when true, so a missing key stands for false. oracleFeedback differs: there "good"
    // and "free" are always sent.
    if (understood) body["understood"] = true;
    // A longer card is left out, not cut: half a card would not read back.
    if (card && card->size() <= 2000) body["card"] = fromQString(*card);
    co_return co_await run(withBody("POST", QStringLiteral("/oracle/thread"), body), nonEmptyId);
}

QCoro::Task<> ApiClient::oracleThreadRemove(QStringList ids) {
    Json list = Json::array();
    // Only the first 20 ids are sent: of 25, the last five are left out and the caller is not
    // told. Longer lists have to be split by the caller.
    for (qsizetype i = 0; i < ids.size() && i < 20; ++i) list.push_back(fromQString(ids.at(i)));
    Json body = Json::object();
    body["ids"] = list;
    co_await run(withBody("POST", QStringLiteral("/oracle/thread/remove"), body), [](const Json&) {});
}

QCoro::Task<> ApiClient::oracleThreadClear() {
    co_await run(request("DELETE", QStringLiteral("/oracle/thread")), [](const Json&) {});
}

QCoro::Task<std::optional<QString>> ApiClient::oracleFeedback(std::optional<QString> command, bool free, bool good,
                                                              std::optional<QString> layer, QString question,
                                                              std::optional<QString> text, std::optional<QString> title) {
    Json body = Json::object();
    // Only the question and the command are cut in this body; title, text and layer go out whole.
    body["question"] = cut(question, 8000);
    if (title) body["title"] = fromQString(*title);
    if (text) body["text"] = fromQString(*text);
    body["good"] = good;
    body["free"] = free;
    if (layer) body["layer"] = fromQString(*layer);
    // A blank command is left out. The test trims, but the text sent is the untrimmed one, cut to
    // 200 units.
    if (command && !command->trimmed().isEmpty()) body["command"] = cut(*command, 200);
    // This id addresses the feedback in oracleFeedbackReason, oracleRephrased and oracleLearn.
    // Without one in the answer, those calls have nothing to refer to.
    co_return co_await run(withBody("POST", QStringLiteral("/oracle/feedback"), body),
                           [](const Json& o) { return jr::optString(o, "id"); });
}

QCoro::Task<> ApiClient::oracleFeedbackReason(QString id, QString reason) {
    Json body = Json::object();
    body["reason"] = fromQString(reason);
    co_await run(withBody("POST", oraclePath("/oracle/feedback/", id, "/reason"), body), [](const Json&) {});
}

QCoro::Task<> ApiClient::oracleRephrased(QString id, QString question, QString layer) {
    Json body = Json::object();
    // The limit here is 4000 units, half of what oracleFeedback allows for its question, so a long
    // question can arrive shorter than before.
    body["question"] = cut(question, 4000);
    body["layer"] = fromQString(layer);
    co_await run(withBody("POST", oraclePath("/oracle/feedback/", id, "/rephrase"), body), [](const Json&) {});
}

QCoro::Task<OracleLearnResult> ApiClient::oracleLearn(QString id, QString signal) {
    Json body = Json::object();
    body["signal"] = fromQString(signal);
    co_return co_await run(withBody("POST", oraclePath("/oracle/feedback/", id, "/learn"), body), [](const Json& o) {
        // The values are given by position and both are bool, so swapping them would compile and
        // silently exchange their meaning. The order must follow the fields of OracleLearnResult.
        return OracleLearnResult{exactlyTrue(o, "everyone"), exactlyTrue(o, "learned")};
    });
}

QCoro::Task<std::vector<OracleLesson>> ApiClient::oracleLessons() {
    co_return co_await run(request("GET", QStringLiteral("/oracle/lessons")), [](const Json& o) {
        std::vector<OracleLesson> lessons;
        if (const Json* list = jr::optArray(o, "lessons")) {
            for (const Json& l : *list) {
                if (!l.is_object()) continue;
                const auto text = l.find("text");
                const auto command = l.find("command");
                // A lesson without both texts is skipped. The command comes first in the result
                // although it is read second here; both are QString, so a wrong order would go
                // unnoticed.
                if (text == l.end() || !text->is_string() || command == l.end() || !command->is_string()) continue;
                lessons.push_back({toQString(*command), toQString(*text)});
            }
        }
        return lessons;
    });
}

QCoro::Task<std::vector<OracleLearnedLesson>> ApiClient::oracleLearned() {
    co_return co_await run(request("GET", QStringLiteral("/oracle/learned")), OracleLearnedLesson::listFrom);
}

QCoro::Task<> ApiClient::oracleUndoLearned(QString key) {
    co_await run(request("DELETE", oraclePath("/oracle/learned/", key)), [](const Json&) {});
}

QCoro::Task<OracleDislikes> ApiClient::oracleDislikes() {
    co_return co_await run(request("GET", QStringLiteral("/oracle/dislikes")), OracleDislikes::fromJson);
}

QCoro::Task<std::optional<QString>> ApiClient::oracleTeach(QString text, QString command) {
    Json body = Json::object();
    body["text"] = fromQString(text);
    body["command"] = fromQString(command);
    // The text is captured by reference and returned from the reader, which works because the
    // parameter stays in the coroutine frame until run has finished.
    co_return co_await run(withBody("POST", QStringLiteral("/oracle/examples"), body),
                           [&text](const Json& o) -> std::optional<QString> {
                               // A missing key and a present one differ: without "text" in the
                               // answer the text that was sent counts as the result, while a
                               // present value goes through optString and may give nullopt.
                               const auto it = o.find("text");
                               if (it == o.end()) return text;
                               return jr::optString(o, "text");
                           });
}

QCoro::Task<std::optional<LineExplanation>> ApiClient::explainLine(QString text) {
    ApiClient::Query q;
    // The text travels in the query of a GET, so it is cut to 2000 units before it is added.
    q.append({QStringLiteral("text"), firstChars(text, 2000)});
    co_return co_await run(request("GET", QStringLiteral("/oracle/explain-line"), std::move(q)),
                           LineExplanation::fromAnswer);
}

QCoro::Task<OracleMisses> ApiClient::oracleMissesFull() {
    co_return co_await run(request("GET", QStringLiteral("/oracle/misses")), readOracleMissesAnswer);
}

QCoro::Task<OracleSchedules> ApiClient::oracleSchedules() {
    co_return co_await run(request("GET", QStringLiteral("/oracle/schedules")), readOracleSchedulesAnswer);
}

QCoro::Task<OracleSchedule> ApiClient::oracleScheduleAdd(QString question, QString time, QString days) {
    Json body = Json::object();
    body["question"] = fromQString(question);
    body["time"] = fromQString(time);
    body["days"] = fromQString(days);
    // The new schedule is wrapped in a "schedule" object, which must be there; the saved record
    // returned is the server's, not built from the arguments.
    co_return co_await run(withBody("POST", QStringLiteral("/oracle/schedules"), body),
                           [](const Json& o) { return OracleSchedule::fromJson(jr::reqObject(o, "schedule")); });
}

QCoro::Task<> ApiClient::oracleScheduleDelete(QString id) {
    co_await run(request("DELETE", oraclePath("/oracle/schedules/", id)), [](const Json&) {});
}

}  // namespace quandrel
