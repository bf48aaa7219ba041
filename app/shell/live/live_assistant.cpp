// The assistant's server operations: model answers, the server's reading of a request, guide
// passages, summaries, the stored conversation, feedback, lessons, schedules, preferences,
// screenshots and the digest since the last visit.
#include "shell/live/live_assistant.h"

#include "platform/launcher.h"
#include "platform/tied_to.h"
#include "services/api_client.h"
#include "shell/live/shell_live_internal.h"
#include "shell/words/skin_catalog.h"
#include "utils/strings.h"

namespace quandrel {
namespace {

Json cutText(const QString& text, qsizetype limit) { return fromQString(firstChars(text, limit)); }

Json oracleBody(const char* key, const QString& text, qsizetype limit) {
    Json body = Json::object();
    body[key] = cutText(text, limit);
    return body;
}

// A missing "intent" and one that is not an object, such as null, both give nullopt.
std::optional<Json> intentOf(const Json& answer) {
    const auto it = answer.find("intent");
    if (it == answer.end() || !it->is_object()) return std::nullopt;
    return *it;
}

}  // namespace

// Finding the skin is optional help for a chat: a missing catalogue, no match or an exception from
// the lookup all read as "no skin named", so the question is still sent. Names shorter than two
// characters are dropped too.
std::optional<QString> LiveAssistant::skinNamedIn(const QString& text) {
    SkinCatalog* catalog = _catalog();
    if (!catalog) return std::nullopt;
    try {
        const auto match = catalog->resolve(text);
        if (!match) return std::nullopt;
        const QString name = match->fullName();
        if (name.size() < 2) return std::nullopt;
        return name;
    } catch (...) {
        return std::nullopt;
    }
}

// The pointer leads into the stored entry. Use it before the next keepFootnotes, which may replace
// the notes or drop the entry.
const std::vector<Footnote>* LiveAssistant::footnotesOf(const QString& answerId) const {
    for (const auto& [id, notes] : footnotes) {
        if (id == answerId) return &notes;
    }
    return nullptr;
}

void LiveAssistant::keepFootnotes(const QString& id, std::vector<Footnote> notes) {
    for (auto& entry : footnotes) {
        if (entry.first == id) {
            entry.second = std::move(notes);  // storing again keeps its place
            return;
        }
    }
    // The id stored first leaves first. Storing an id again does not make it younger: after A, B,
    // A the next to go is still A.
    if (footnotes.size() >= kMaxFootnoteIds) footnotes.pop_front();
    footnotes.emplace_back(id, std::move(notes));
}

QCoro::Task<QString> LiveAssistant::aiChatStart(QString text, QString facts, Json history, std::optional<Json> plan) {
    co_return co_await aiChatStartLong(std::move(text), std::move(facts), std::move(history), {}, std::move(plan));
}

QCoro::Task<QString> LiveAssistant::aiChatStartLong(QString text, QString facts, Json history, QStringList asks,
                                                std::optional<Json> plan) {
    // The local pointer stays in the coroutine frame and keeps the client alive while the call is
    // suspended.
    auto api = _api();
    // Must run before the call below, which moves the text away.
    const std::optional<QString> skin = skinNamedIn(text);
    co_return co_await api->oracleChatStart(std::move(text), std::move(facts), std::move(history), std::move(plan),
                                            skin, std::move(asks));
}

// Notes of a finished answer are stored under its id, where footnotesOf finds them. A finished
// poll without notes leaves those stored earlier for that id untouched.
QCoro::Task<OracleChatPoll> LiveAssistant::aiChatPoll(QString id) {
    auto api = _api();
    // Tied to the owner because members are written after the wait. Methods here that touch no
    // member afterwards await the client directly. The id is passed without a move, since
    // keepFootnotes needs it later.
    OracleChatPoll poll = co_await tiedTo(_owner(), api->oracleChatPollFull(id));
    // The footnotes count only for a finished answer.
    if (poll.done && !poll.footnotes.empty()) keepFootnotes(id, poll.footnotes);
    if (!poll.done) poll.footnotes.clear();
    co_return poll;
}

// The caller cannot tell failures apart: an exception, a reply without an intent object and an
// empty result from the time limit all end as nullopt.
QCoro::Task<std::optional<Json>> LiveAssistant::aiAct(QString text) {
    try {
        auto api = _api();
        HttpRequest req = ApiClient::withBody("POST", QStringLiteral("/oracle/act"), oracleBody("text", text, 4000));
        req.receiveTimeout = actLimit;
        QCoro::Task<std::optional<Json>> sent = api->run(std::move(req), intentOf);
        const auto answer = co_await liveStore::within(std::move(sent), actLimit);
        if (!answer) co_return std::nullopt;
        co_return *answer;
    } catch (...) {
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<QString>> LiveAssistant::aiUnderstand(QString text) {
    // Cleared before the wait, so a failed call leaves no candidates of an earlier question
    // behind.
    candidates.clear();
    try {
        auto api = _api();
        OracleUnderstanding u = co_await tiedTo(_owner(), api->oracleUnderstandFull(std::move(text)));
        candidates = std::move(u.candidates);
        co_return u.command;
    } catch (const OwnerGone&) {
        throw;
    } catch (...) {
        co_return std::nullopt;
    }
}

QCoro::Task<LiveAssistant::Understanding> LiveAssistant::aiUnderstandAll(QString text) {
    Understanding out;
    out.command = co_await aiUnderstand(std::move(text));
    // Candidates are handed out only when no command was understood. The member is emptied either
    // way, so it serves just to carry them from aiUnderstand to here.
    if (!out.command) out.candidates = candidates;
    candidates.clear();
    co_return out;
}

QCoro::Task<std::optional<OracleGuide>> LiveAssistant::aiGuide(QString text) {
    try {
        auto api = _api();
        co_return co_await api->oracleGuide(std::move(text));
    } catch (...) {
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<QString>> LiveAssistant::aiSummarise(QString question, QString answer, QString lang) {
    try {
        auto api = _api();
        const QString said = (co_await api->oracleSummarise(std::move(question), std::move(answer), std::move(lang))).trimmed();
        // A summary of nothing but spaces counts as no summary.
        if (said.isEmpty()) co_return std::nullopt;
        co_return said;
    } catch (...) {
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<LineExplanation>> LiveAssistant::explainLine(QString text) {
    try {
        auto api = _api();
        co_return co_await api->explainLine(std::move(text));
    } catch (...) {
        co_return std::nullopt;
    }
}

// Two empty outcomes differ: nullopt means the request failed or held no "lines" array, an empty
// list means the array had no usable text. For example, ["a ", 3, " "] gives just "a".
QCoro::Task<std::optional<QStringList>> LiveAssistant::whyPriceDecisions(QString skinName) {
    try {
        auto api = _api();
        ApiClient::Query q;
        q.append({QStringLiteral("skin"), skinName});
        const Json answer = co_await api->getJson(QStringLiteral("/oracle/why-price"), std::move(q));
        const auto lines = answer.find("lines");
        if (lines == answer.end() || !lines->is_array()) co_return std::nullopt;
        QStringList out;
        for (const Json& l : *lines) {
            if (!l.is_string()) continue;
            const QString t = toQString(l).trimmed();
            if (!t.isEmpty()) out << t;
        }
        co_return out;
    } catch (...) {
        co_return std::nullopt;
    }
}

// Returns the wording the server stored, or the given text when it names none. The text is
// therefore copied into the call, not moved. Failures reach the caller.
QCoro::Task<QString> LiveAssistant::aiTeach(QString text, QString command) {
    auto api = _api();
    const std::optional<QString> stored = co_await api->oracleTeach(text, std::move(command));
    co_return stored.value_or(text);
}

// Returns no result and reports no failure; onId is called only if the server answers with a
// non-empty id.
void LiveAssistant::aiKeepTurn(QString role, QString text, std::optional<QString> title, std::optional<QString> card,
                           OnTurnId onId, bool understood) {
    // A turn needs text or a title: blank text with a title is still kept.
    if (text.trimmed().isEmpty() && (!title || title->trimmed().isEmpty())) return;
    std::shared_ptr<ApiClient> api;
    try {
        api = _api();
    } catch (...) {
        return;
    }
    // Everything is passed as a parameter and nothing captured. Parameters are held in the
    // coroutine frame, while captures would live in the temporary lambda, which dies at the end of
    // this statement while the task may still be suspended.
    launch([](std::shared_ptr<ApiClient> api, QString role, QString text, std::optional<QString> title,
              std::optional<QString> card, OnTurnId onId, bool understood) -> QCoro::Task<> {
        try {
            const auto id = co_await api->oracleThreadAppend(std::move(card), std::move(role), std::move(text),
                                                             std::move(title), understood);
            if (id && !id->isEmpty() && onId) onId(*id);
        } catch (...) {
            // a turn that was not kept is only missing from the stored copy
        }
    }(std::move(api), std::move(role), std::move(text), std::move(title), std::move(card), std::move(onId),
                                                               understood));
}

QCoro::Task<std::vector<OracleTurn>> LiveAssistant::aiThread() {
    auto api = _api();
    co_return co_await api->oracleThread();
}

// Failures of reading, removing and clearing the thread are thrown to the caller, unlike those of
// aiKeepTurn.
QCoro::Task<> LiveAssistant::aiThreadRemove(QStringList ids) {
    auto api = _api();
    co_await api->oracleThreadRemove(std::move(ids));
}

QCoro::Task<> LiveAssistant::aiThreadClear() {
    auto api = _api();
    co_await api->oracleThreadClear();
}

QCoro::Task<std::optional<QString>> LiveAssistant::aiFeedback(FeedbackArgs args) {
    try {
        auto api = _api();
        co_return co_await api->oracleFeedback(args.command, args.free, args.good, args.layer, args.question,
                                               args.text, args.title);
    } catch (...) {
        co_return std::nullopt;
    }
}

// Best effort: a failure is swallowed and the caller gets no sign of it.
QCoro::Task<> LiveAssistant::aiFeedbackReason(QString feedbackId, QString reason) {
    try {
        auto api = _api();
        co_await api->oracleFeedbackReason(std::move(feedbackId), std::move(reason));
    } catch (...) {
    }
}

QCoro::Task<> LiveAssistant::aiRephrased(QString feedbackId, QString question, QString layer) {
    try {
        auto api = _api();
        co_await api->oracleRephrased(std::move(feedbackId), std::move(question), std::move(layer));
    } catch (...) {
    }
}

// False means either that nothing was learned or that the request failed.
QCoro::Task<bool> LiveAssistant::aiLearn(QString feedbackId, QString signal) {
    try {
        auto api = _api();
        const OracleLearnResult r = co_await api->oracleLearn(std::move(feedbackId), std::move(signal));
        co_return r.learned;
    } catch (...) {
        co_return false;
    }
}

QCoro::Task<std::vector<OracleLearnedLesson>> LiveAssistant::aiLearned() {
    auto api = _api();
    co_return co_await api->oracleLearned();
}

QCoro::Task<> LiveAssistant::aiUndoLearned(QString key) {
    auto api = _api();
    co_await api->oracleUndoLearned(std::move(key));
}

QCoro::Task<OracleDislikes> LiveAssistant::aiDislikes() {
    auto api = _api();
    co_return co_await api->oracleDislikes();
}

// Splits one reply: the proposals stay in the member, the misses and the taught value go to the
// caller. If the request throws, the earlier proposals remain.
QCoro::Task<LiveAssistant::Misses> LiveAssistant::aiMisses() {
    auto api = _api();
    OracleMisses m = co_await tiedTo(_owner(), api->oracleMissesFull());
    proposals = std::move(m.proposals);
    co_return Misses{std::move(m.misses), m.taught};
}

QCoro::Task<> LiveAssistant::aiLoadLessons(bool force) {
    const QDateTime at = _now();
    // Lessons are reused for ten minutes: 599 seconds after a load the call returns at once, at
    // 600 it loads again. The first call and a forced one go through.
    if (!force && _lessonsAt && _lessonsAt->secsTo(at) < 600) co_return;
    try {
        auto api = _api();
        std::vector<OracleLesson> loaded = co_await tiedTo(_owner(), api->oracleLessons());
        lessons = std::move(loaded);
        // Stamped only after a successful load, so after a failure the old lessons stay and the
        // next call tries again. The time is read anew, which counts the age from arrival and not
        // from the request.
        _lessonsAt = _now();
    } catch (...) {
    }
}

// The schedule calls let failures through, so the caller learns when an add or a delete did not
// succeed.
QCoro::Task<OracleSchedules> LiveAssistant::aiSchedules() {
    auto api = _api();
    co_return co_await api->oracleSchedules();
}

QCoro::Task<OracleSchedule> LiveAssistant::aiScheduleAdd(QString question, QString time, QString days) {
    auto api = _api();
    co_return co_await api->oracleScheduleAdd(std::move(question), std::move(time), std::move(days));
}

QCoro::Task<> LiveAssistant::aiScheduleDelete(QString id) {
    auto api = _api();
    co_await api->oracleScheduleDelete(std::move(id));
}

QCoro::Task<std::optional<DorudodPreferences>> LiveAssistant::preferences() {
    try {
        auto api = _api();
        const Json answer = co_await tiedTo(_owner(), api->getJson(QStringLiteral("/oracle/preferences")));
        // Returned from a local: g++ 12 moves a member named in co_return.
        std::optional<DorudodPreferences> read = DorudodPreferences::fromJson(answer);
        // Set only once the reply has been read; a failed request leaves the earlier preferences
        // in place.
        prefs = read;
        co_return read;
    } catch (const OwnerGone&) {
        throw;
    } catch (...) {
        co_return std::nullopt;
    }
}

// The forgiving form of rememberPreferences: the same request and the same stored result, but a
// failure gives nullopt instead of an exception. OwnerGone still passes.
QCoro::Task<std::optional<LiveAssistant::PreferencesApplied>> LiveAssistant::applyPreferences(QString text) {
    try {
        co_return co_await rememberPreferences(std::move(text));
    } catch (const OwnerGone&) {
        throw;
    } catch (...) {
        co_return std::nullopt;
    }
}

QCoro::Task<LiveAssistant::PreferencesApplied> LiveAssistant::rememberPreferences(QString text) {
    auto api = _api();
    Json body = Json::object();
    body["text"] = fromQString(text);
    const Json answer =
        co_await tiedTo(_owner(), api->sendJson(QStringLiteral("POST"), QStringLiteral("/oracle/preferences"), body));
    PreferencesApplied applied;
    applied.prefs = DorudodPreferences::fromJson(answer);
    // A reply that is not an object yields end(), so the test below covers it together with a
    // missing key. The reply text then keeps its default while the preferences are still taken
    // over.
    const auto reply = answer.is_object() ? answer.find("reply") : answer.end();
    if (reply != answer.end() && reply->is_string()) applied.reply = toQString(*reply);
    prefs = applied.prefs;
    co_return applied;
}

QCoro::Task<bool> LiveAssistant::screenshotsAvailable() {
    if (_screenshots) co_return true;
    try {
        auto api = _api();
        const bool available = co_await tiedTo(_owner(), api->oracleScreenshotAvailable());
        // Only a yes is remembered. After a no or a failure the next call asks the server again,
        // so screenshots can become available later in the session.
        if (available) _screenshots = true;
        co_return available;
    } catch (const OwnerGone&) {
        throw;
    } catch (...) {
        co_return false;
    }
}

QCoro::Task<OracleScreenshotReading> LiveAssistant::readScreenshot(QByteArray bytes) {
    auto api = _api();
    co_return co_await api->oracleScreenshot(std::move(bytes));
}

QCoro::Task<std::optional<SinceVisit>> LiveAssistant::sinceVisit(QDateTime at) {
    try {
        auto api = _api();
        ApiClient::Query q;
        // Converted to UTC so that the text does not depend on the local zone: 12:30 at UTC+3 is
        // sent as 09:30:00.000Z of that day.
        q.append({QStringLiteral("at"), at.toUTC().toString(Qt::ISODateWithMs)});
        const Json answer = co_await api->getJson(QStringLiteral("/oracle/since"), std::move(q));
        co_return SinceVisit::fromJson(answer);
    } catch (...) {
        co_return std::nullopt;
    }
}

}  // namespace quandrel
