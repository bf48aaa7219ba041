/*
 * Serves a client's requests out of a table of compressed answers kept in memory.
 * DemoServer::fromJson fills the table and moves its dates; a request then goes through the lookup
 * in find, the fixed replies of demoOwnAnswer and the query-dependent rewriting in shaped, and
 * what none of these changes goes out as stored. POSTs that only read are taken out first, because
 * demoOwnAnswer refuses other methods than GET and HEAD. Figures about sales come from a history
 * built at first use and kept until release. Demo::start puts the server in the transport slot and
 * switches the mode on, and Demo::stop undoes both.
 */
#include "services/demo_server.h"

#include <QFile>
#include <QTimeZone>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/app_paths.h"
#include "platform/launcher.h"
#include "services/api_client.h"
#include "services/demo_buy_board.h"
#include "services/demo_dates.h"
#include "services/demo_mode.h"
#include "services/demo_reads.h"
#include "services/demo_transport_slot.h"
#include "utils/money_text.h"
#include "utils/patterns.h"
#include "utils/ru_plural.h"

namespace quandrel {
namespace {
// Raised by Demo::start and lowered by Demo::reportSignup, so a second report sends nothing until
// a demo is opened again. Demo::stop leaves it as it is, so a sign-up after leaving the demo still
// counts.
bool gSignupPending = false;

Json errorBody(const char* code, const char* message) {
    Json body = Json::object();
    body["error"] = code;
    body["message"] = message;
    return body;
}
}  // namespace

namespace {
// The answers are kept packed: written out they are a megabyte and a half for the whole demo
// session, packed a tenth of it, and one answer unpacks in well under a millisecond.
constexpr int kPackLevel = 6;
}  // namespace

std::shared_ptr<DemoServer> DemoServer::fromJson(const Json& file) { return fromJson(file, QDateTime()); }

// The result is never null. When the file is not an object or has no "answers" object, the server
// comes back with empty tables: "/health" still answers, and any other GET gets the 404 of
// demoOwnAnswer.
std::shared_ptr<DemoServer> DemoServer::fromJson(const Json& file, const QDateTime& now) {
    auto server = std::make_shared<DemoServer>();
    if (!file.is_object()) return server;
    const auto it = file.find("answers");
    if (it == file.end() || !it->is_object()) return server;
    const auto day = file.find("storyDay");
    const QDate storyDay = day != file.end() && day->is_string()
                               ? QDate::fromString(toQString(*day), Qt::ISODate)
                               : QDate();
    const DemoDates dates(storyDay, DemoDates::offsetDays(storyDay, now));
    for (auto a = it->begin(); a != it->end(); ++a) {
        // Works on a copy because the history inputs are taken from the same file further down and
        // must keep the story's dates. They are moved only when the history is built; shifting the
        // file itself would move them twice.
        Json answer = a.value();
        dates.shiftJson(answer);
        QByteArray packed = qCompress(dumpJson(answer), kPackLevel);
        // qCompress leaves the room it set aside for the worst case.
        packed.squeeze();
        // The key is moved together with its answer, so a query that carries a moved date still
        // finds its entry.
        server->_answers[dates.shiftText(QString::fromStdString(a.key()))] = std::move(packed);
    }
    // These are kept under the file's own keys and with unmoved dates, as the history is computed
    // in the story's time. A key the file lacks is left out.
    Json inputs = Json::object();
    for (const std::string& key : DemoSalesHistory::answerKeys())
        if (const auto a = it->find(key); a != it->end()) inputs[key] = *a;
    server->_historyInputs = qCompress(dumpJson(inputs), kPackLevel);
    server->_historyInputs.squeeze();
    // Kept for later: the history needs the same move for its sales, and withHistoryFigures needs
    // the number of days to get from a shown date back to the story's.
    server->_dates = dates;
    if (const auto pictures = file.find("pictures"); pictures != file.end() && pictures->is_object())
        for (auto p = pictures->begin(); p != pictures->end(); ++p)
            if (p.value().is_string())
                server->_pictures[QString::fromStdString(p.key())] = toQString(p.value());
    return server;
}

namespace {
// The query parameters that name the skin an answer is about.
bool namesSkin(const QString& parameter) {
    return parameter == QLatin1String("hashName") || parameter == QLatin1String("marketHashName") ||
           parameter == QLatin1String("skin");
}

// Whether a stored query text ("a=1&b=2", written unescaped, so a value may hold "&") holds the
// parameter as one of its own.
bool holdsParameter(QStringView stored, const QString& pair) {
    // A hit counts only when it is bounded by "&" or the ends of the text. In "days=70" the pair
    // "days=7" is found at 0 and ends at 6, where a "0" stands, so it is refused; in
    // "days=7&limit=5" it ends at an "&" and is accepted. After a refused hit the search goes on
    // one character further, so a later proper occurrence is still found.
    for (qsizetype at = stored.indexOf(pair); at >= 0; at = stored.indexOf(pair, at + 1)) {
        const qsizetype end = at + pair.size();
        if ((at == 0 || stored[at - 1] == QLatin1Char('&')) && (end == stored.size() || stored[end] == QLatin1Char('&')))
            return true;
    }
    return false;
}
}  // namespace

// Tries three keys in turn: the path with the exact query, the closest answer about the same skin,
// then the path alone. The exact try depends on the order of the parameters, since the key is
// compared as one text. Because of the last try, unknown parameters do not by themselves lead to a
// 404.
std::optional<QByteArray> DemoServer::find(const QString& path, const QList<std::pair<QString, QString>>& query) const {
    QString queryText;
    QStringList pairs;
    std::optional<QString> skin;
    for (const auto& [name, value] : query) {
        const QString pair = name + QLatin1Char('=') + value;
        queryText += (queryText.isEmpty() ? QLatin1Char('?') : QLatin1Char('&')) + pair;
        pairs << pair;
        // Only the first parameter that names a skin decides whose answer is looked for; later
        // ones just count as pairs in the comparison below.
        if (!skin && namesSkin(name)) skin = pair;
    }
    const QString base = QStringLiteral("GET ") + path;
    if (const auto it = _answers.find(base + queryText); it != _answers.end()) return qUncompress(it->second);
    // An answer about a skin is that skin's, the one closest to the rest of the query; the plain
    // answer is only for a skin the story has none for.
    if (skin) {
        const QString prefix = base + QLatin1Char('?');
        const QByteArray* best = nullptr;
        int bestShared = -1;
        // The map is sorted, so all keys with this prefix lie together and the loop can stop at
        // the first that lacks it. The "?" in the prefix keeps out longer paths that begin with
        // the same text.
        for (auto it = _answers.lower_bound(prefix); it != _answers.end() && it->first.startsWith(prefix); ++it) {
            const QStringView stored = QStringView(it->first).mid(prefix.size());
            if (!holdsParameter(stored, *skin)) continue;
            const int shared = int(std::count_if(pairs.begin(), pairs.end(),
                                                 [&](const QString& p) { return holdsParameter(stored, p); }));
            // Strictly greater, so on a tie the first key in map order stays. For the query
            // skin=X, days=30, limit=5, the stored "skin=X&days=30" and "skin=X&days=7&limit=5"
            // both share two pairs, and the former wins because it sorts first.
            if (shared > bestShared) {
                best = &it->second;
                bestShared = shared;
            }
        }
        if (best) return qUncompress(*best);
    }
    const auto it = _answers.find(base);
    if (it == _answers.end()) return std::nullopt;
    return qUncompress(it->second);
}

namespace {
// What a request gets other than a stored answer: the refusal of a change, the health answer or
// the missing section; none for a stored answer.
std::optional<std::pair<int, Json>> demoOwnAnswer(const QString& method, const QString& path, bool stored) {
    // The method is compared as written, so callers must pass it in upper case. This test comes
    // before the one for a stored answer: a POST to an unknown path gets 403, not 404.
    if (method != QLatin1String("GET") && method != QLatin1String("HEAD"))
        return std::pair{403, errorBody("demo_read_only",
                                        "Это демо на выдуманных данных: изменения не сохраняются. Зарегистрируйтесь, "
                                        "чтобы подключить свой аккаунт.")};
    // Comes before the test of `stored`, so the health answer needs no entry in the file.
    if (path == QLatin1String("/health")) {
        Json body = Json::object();
        body["status"] = "ok";
        body["demo"] = true;
        return std::pair{200, body};
    }
    if (!stored) return std::pair{404, errorBody("not_found", "В демо этого раздела нет.")};
    // Reached only with `stored` true. The callers rely on this when they dereference the stored
    // answer right after getting none from here.
    return std::nullopt;
}
}  // namespace

namespace {
// The board's answer is ordered, narrowed and counted by its query on the server.
const QString kDemoBuyBoardPath = QStringLiteral("/items/buy-recommendations");
// The history's pages are cut from its one list by the period, the offset and the limit.
const QString kDemoSalesHistoryPath = QStringLiteral("/accounts/sales/history");
// The statistics' top skins, the business report's best skins, the daily summaries and the
// assistant's week in the thread are summed from that list.
const QString kDemoSalesStatsPath = QStringLiteral("/accounts/sales/stats");
const QString kDemoNotificationsPath = QStringLiteral("/accounts/notifications");
const QString kDemoBusinessPath = QStringLiteral("/accounts/business");
const QString kDemoThreadPath = QStringLiteral("/oracle/thread");
// The server lists at most this many top skins.
constexpr std::size_t kDemoTopSkins = 20;

// Roubles as the assistant says them: whole, grouped ("12 380 ₽").
QString wholeRoubles(qint64 minor) {
    // Rounds the absolute value, halves upwards, and puts the sign in front afterwards: 1238050
    // minor units are 12380.5 and become 12381 roubles.
    const qint64 whole = std::llround(double(std::llabs(minor)) / 100.0);
    return (minor < 0 ? QStringLiteral("\u2212") : QString()) + groupDigits(QString::number(whole)) + QStringLiteral("\u00A0₽");
}

// The summary's day: the last day of the month numbered so, on or before the day it was sent.
std::optional<QDate> summaryDay(const Json& note) {
    const QRegularExpressionMatch m = rx(QStringLiteral("^Сводка за (\\d{1,2}) ")).match(toQString(note.value("text", Json(""))));
    const std::optional<QDateTime> sent = note.contains("createdAt") && note.at("createdAt").is_string()
                                              ? std::optional(QDateTime::fromString(toQString(note.at("createdAt")), Qt::ISODateWithMs))
                                              : std::nullopt;
    // Without a day number at the start of the text or a readable sending time there is no day to
    // sum, and the caller leaves the note as it is.
    if (!m.hasMatch() || !sent || !sent->isValid()) return std::nullopt;
    const int number = m.captured(1).toInt();
    // The offset is 10800 seconds, three hours ahead of UTC, so a note sent at 22:30 UTC on the
    // 4th counts as sent on the 5th.
    QDate day = sent->toTimeZone(QTimeZone(10800)).date();
    // Steps back day by day, which handles the turn of a month: number 31 in a note sent on 2
    // March of a common year is reached after 30 steps, on 31 January. The limit of 31 steps ends
    // the search for a number no day has, such as 0 or 45, and the result is then none.
    for (int back = 0; back < 31 && day.day() != number; ++back) day = day.addDays(-1);
    return day.day() == number ? std::optional(day) : std::nullopt;
}

// Roubles as a summary writes them: with kopecks ("18 240,00 ₽").
QString summaryMoney(qint64 minor) {
    // Splits the amount without rounding, and the kopecks are padded to two digits: 1824005 gives
    // 18240 and 5, written with ",05".
    const qint64 whole = std::llabs(minor) / 100;
    return (minor < 0 ? QStringLiteral("\u2212") : QString()) + groupDigits(QString::number(whole)) + QLatin1Char(',') +
           QStringLiteral("%1").arg(std::llabs(minor) % 100, 2, 10, QLatin1Char('0')) + QStringLiteral("\u00A0₽");
}
}  // namespace

// Takes the answer by value, changes it and returns it. The notifications are the last case and
// have no test of their own, so shaped must call this only for the four paths it checks.
Json DemoServer::withHistoryFigures(const QString& path, Json answer) const {
    if (!answer.is_object()) return answer;
    if (path == kDemoSalesStatsPath) {
        const Json& days = answer.value("days", Json());
        // Only a whole number of days is summed anew; with any other period the stored list stays.
        if (days.is_number_integer()) answer["topSkins"] = historySums().topSkins(days.get<qint64>(), kDemoTopSkins);
        return answer;
    }
    if (path == kDemoBusinessPath) return withBestSkins(std::move(answer));
    // The answers already carry moved dates, while `day` and `between` expect the story's. Hence
    // the subtraction below: with a move of 10 days, a summary for the 15th is summed from the
    // story's 5th.
    const int moved = _dates ? _dates->days() : 0;
    if (path == kDemoThreadPath) {
        // The assistant's week said in the thread is the week before it answered.
        const QRegularExpression week = rx(QStringLiteral("За неделю чистыми [^:\\n]*?₽: продано \\d+ \\S+, в среднем по [^.\\n]*?₽"));
        const auto turns = answer.find("turns");
        if (turns == answer.end() || !turns->is_array()) return answer;
        for (Json& turn : *turns) {
            if (!turn.is_object() || !turn.value("text", Json()).is_string() || !turn.value("createdAt", Json()).is_string()) continue;
            const QString text = toQString(turn.at("text"));
            const QDateTime said = QDateTime::fromString(toQString(turn.at("createdAt")), Qt::ISODateWithMs).addDays(-moved);
            // A turn that does not hold the sentence is skipped before the history is summed, so
            // its text stays untouched.
            if (!said.isValid() || !week.match(text).hasMatch()) continue;
            // The week is the seven days that end at the moment the turn was written; a sale
            // exactly at its start is outside, one exactly at its end is inside.
            const DemoSalesHistory::DayFigures f = historySums().between(said.addDays(-7), said, "RUB");
            // The average is the revenue over the count in whole minor units, and 0 when nothing
            // was sold, which avoids a division by zero. Four sales with a revenue of 5000000 give
            // 1250000 each, said as 12500 roubles.
            const QString line = QStringLiteral("За неделю чистыми %1: продано %2 %3, в среднем по %4")
                                     .arg(wholeRoubles(f.netProfit))
                                     .arg(f.count)
                                     .arg(ruPlural(f.count, QStringLiteral("предмет"), QStringLiteral("предмета"), QStringLiteral("предметов")),
                                          wholeRoubles(f.count > 0 ? f.revenue / f.count : 0));
            // Only the matched sentence is exchanged and the rest of the turn stays.
            // QString::replace changes its object in place, so it is given a copy of the constant
            // text.
            turn["text"] = fromQString(QString(text).replace(week, line));
        }
        return answer;
    }
    // A daily summary states the day's rouble sales as the history holds them.
    const QRegularExpression sold = rx(QStringLiteral("Продано \\d+ \\S+ на [^\\n]*?₽, чистая прибыль [^\\n]*?₽"));
    const auto list = answer.find("notifications");
    if (list == answer.end() || !list->is_array()) return answer;
    for (Json& note : *list) {
        if (!note.is_object() || note.value("kind", Json()) != Json("summary")) continue;
        const std::optional<QDate> day = summaryDay(note);
        if (!day) continue;
        const DemoSalesHistory::DayFigures f = historySums().day(day->addDays(-moved), "RUB");
        const QString line = QStringLiteral("Продано %1 %2 на %3, чистая прибыль %4")
                                 .arg(f.count)
                                 .arg(ruPlural(f.count, QStringLiteral("скин"), QStringLiteral("скина"), QStringLiteral("скинов")),
                                      summaryMoney(f.revenue), summaryMoney(f.netProfit));
        // The text surely exists here, since summaryDay found the day number in it. A summary
        // without the sales sentence comes out unchanged, because the pattern then matches
        // nothing.
        note["text"] = fromQString(toQString(note.at("text")).replace(sold, line));
    }
    return answer;
}

namespace {
DemoSalesHistory demoHistoryOf(const QByteArray& packedInputs, const std::optional<DemoDates>& moved, bool written) {
    // No inputs were kept if the file had no answers or the server has been released. The default
    // history says it is empty, and shaped then leaves the stored answers alone.
    if (packedInputs.isEmpty()) return DemoSalesHistory();
    const DemoDates dates = moved.value_or(DemoDates(QDate(), 0));
    // Holds a reference to the local `dates`, so it may be used only while fromAnswers runs and
    // must not be kept in the history.
    const std::function<void(Json&)> shift = [&dates](Json& value) { dates.shiftJson(value); };
    return DemoSalesHistory::fromAnswers(parseJson(qUncompress(packedInputs)), shift, written);
}
}  // namespace

const DemoSalesHistory& DemoServer::history() const {
    // Unpacks and builds once; later calls return the kept object. The reference is valid until
    // release() resets it.
    if (!_history) _history = demoHistoryOf(_historyInputs, _dates, true);
    return *_history;
}

const DemoSalesHistory& DemoServer::historySums() const {
    // A history with the written sales has the same sums, so it is used when it exists and no
    // second one is built.
    if (_history) return *_history;
    if (!_historySums) _historySums = demoHistoryOf(_historyInputs, _dates, false);
    return *_historySums;
}

// Builds the key in the same form as find and the file's keys: "GET ", the path, then the pairs in
// the order given. A change of the form in one place must be made in the others too.
bool DemoServer::storedExactly(const QString& path, const QList<std::pair<QString, QString>>& query) const {
    QString key = QStringLiteral("GET ") + path;
    for (int i = 0; i < query.size(); ++i)
        key += (i == 0 ? QLatin1Char('?') : QLatin1Char('&')) + query[i].first + QLatin1Char('=') + query[i].second;
    return _answers.find(key) != _answers.end();
}

std::optional<Json> DemoServer::shaped(const QString& path, const QList<std::pair<QString, QString>>& query,
                                       const QByteArray& stored) const {
    // Paths are tested before the history is touched, so other requests never cause it to be
    // built. A history made from the file takes precedence even over a page stored for exactly
    // this query; an empty one lets the request fall through to the stored answer.
    if (path == kDemoSalesHistoryPath && !history().empty()) return parseJson(history().page(query));
    if ((path == kDemoSalesStatsPath || path == kDemoNotificationsPath || path == kDemoBusinessPath || path == kDemoThreadPath) &&
        !historySums().empty())
        return withHistoryFigures(path, parseJson(stored));
    // An answer the file holds for exactly this query is the story's own.
    if (path != kDemoBuyBoardPath || storedExactly(path, query)) return std::nullopt;
    return demoBuyBoardAnswer(parseJson(stored), query);
}

std::optional<std::pair<int, Json>> DemoServer::readingPost(const QString& method, const QString& path,
                                                            const Json& body) const {
    // None means that the request is not a reading POST and the caller should go on. Past this
    // line there is always a value, either the made answer or a 404, and `send` relies on that.
    if (method != QLatin1String("POST") || !demoReadingPost(path)) return std::nullopt;
    const DemoStoredAnswer stored = [this](const QString& at) -> std::optional<Json> {
        const std::optional<QByteArray> bytes = find(at, {});
        // A stored answer that begins with a quote is a JSON text holding a file such as a CSV,
        // not structured data, so it counts as absent here.
        if (!bytes || bytes->startsWith('"')) return std::nullopt;
        return parseJson(*bytes);
    };
    if (auto made = demoReadingAnswer(path, body, stored)) return std::pair{200, std::move(*made)};
    return std::pair{404, errorBody("not_found", "В демо этого раздела нет.")};
}

std::pair<int, Json> DemoServer::answer(const QString& method, const QString& path,
                                        const QList<std::pair<QString, QString>>& query, const Json& body) const {
    // Must come before demoOwnAnswer, which would refuse the POST with 403. `answer` follows the
    // same steps as `send`, but hands back a file kept as text as a JSON string instead of its
    // bytes.
    if (auto read = readingPost(method, path, body)) return *read;
    const std::optional<QByteArray> stored = find(path, query);
    if (auto own = demoOwnAnswer(method, path, stored.has_value())) return *own;
    if (auto made = shaped(path, query, *stored)) return {200, std::move(*made)};
    return {200, parseJson(*stored)};
}

Json DemoServer::withBestSkins(Json answer) const {
    // The report's best skins are the period's skins that brought most net profit, as many as
    // the story lists, each with its share of the period's net profit; a skin keeps its reason.
    const auto best = answer.find("best");
    // The period comes from the answer itself, not from the query. With no whole number of days,
    // or with no best skins listed, the report is left as stored.
    const Json& days = answer.value("days", Json());
    if (best == answer.end() || !best->is_array() || best->empty() || !days.is_number_integer()) return answer;
    const std::string currency = answer.value("currency", Json("RUB")).is_string() ? answer.value("currency", std::string("RUB")) : "RUB";
    std::map<std::string, Json> why;
    // Collected before the list is replaced, so a skin that stays in the list keeps its text; a
    // newly listed one gets an empty one.
    for (const Json& line : *best)
        if (line.is_object() && line.value("marketHashName", Json()).is_string()) why[line.at("marketHashName").get<std::string>()] = line.value("why", Json(""));
    std::vector<std::pair<std::string, qint64>> nets;
    qint64 total = 0;
    // Asks for all skins, because the list is ordered by what came in and cut to its limit: a
    // short one could miss a skin with a high net profit and make the total too small.
    for (const Json& skin : historySums().topSkins(days.get<qint64>(), std::numeric_limits<std::size_t>::max())) {
        if (skin.value("currency", Json()) != Json(currency)) continue;
        const qint64 net = skin.value("netProfit", Json(0)).get<qint64>();
        // Losses are summed too, so shares can add up to more than one: nets of 900, 300 and -200
        // make a total of 1000 and shares of 0.9 and 0.3.
        total += net;
        nets.emplace_back(skin.at("marketHashName").get<std::string>(), net);
    }
    std::stable_sort(nets.begin(), nets.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    Json lines = Json::array();
    for (const auto& [name, net] : nets) {
        // The nets are in descending order, so the first one that is zero or negative ends the
        // list. The stored list sets the greatest length, and the result may be shorter.
        if (lines.size() >= best->size() || net <= 0) break;
        Json line = Json::object();
        line["marketHashName"] = name;
        line["profitMinor"] = net;
        // Rounded to two decimals before the comparison with 0.5 below, so 996 of 2000 is 0.498,
        // becomes 0.5 and counts as dominant.
        const double share = total > 0 ? std::round(double(net) / double(total) * 100.0) / 100.0 : 0.0;
        line["shareOfProfit"] = share;
        line["dominant"] = share >= 0.5;
        line["why"] = why.count(name) ? why.at(name) : Json("");
        lines.push_back(std::move(line));
    }
    // `best` points into the answer, and its size and entries are read until here, so the new list
    // is built apart and put in only at the end.
    answer["best"] = std::move(lines);
    return answer;
}

QCoro::Task<HttpResponse> DemoServer::send(QUrl url, HttpRequest request, TransportTimeouts) {
    // The path the client built is already percent-encoded; the file's keys are written plain.
    const QString path = QUrl::fromPercentEncoding(url.path(QUrl::FullyEncoded).toUtf8());
    const QString method = QString::fromLatin1(request.method).toUpper();
    if (method == QLatin1String("POST") && demoReadingPost(path)) {
        Json sent;
        try {
            if (request.body && !request.body->isEmpty()) sent = parseJson(*request.body);
        } catch (const std::exception&) {
            // an unreadable body asks for nothing
        }
        // The dereference needs the condition above to be the same as the one in readingPost,
        // method and path alike. If one is changed, the other must follow.
        const auto [status, answered] = *readingPost(method, path, sent);
        co_return HttpResponse(status, dumpJson(answered), {{"content-type", "application/json"}});
    }
    const std::optional<QByteArray> stored = find(path, request.query);
    QByteArray body;
    QByteArray type = "application/json";
    int status = 200;
    if (auto own = demoOwnAnswer(method, path, stored.has_value())) {
        status = own->first;
        body = dumpJson(own->second);
    } else if (stored->startsWith('"')) {
        // A file's answer (a CSV) is kept in the answers as a text: it goes out as the file itself.
        body = QByteArray::fromStdString(parseJson(*stored).get<std::string>());
        type = "text/csv; charset=utf-8";
    } else if (auto made = shaped(path, request.query, *stored)) {
        body = dumpJson(*made);
    } else {
        // Nothing has to follow the query, so the unpacked bytes go out without being parsed and
        // written again.
        body = *stored;
    }
    co_return HttpResponse(status, std::move(body), {{"content-type", type}});
}

Json DemoServer::demoUser() const {
    if (const auto it = _answers.find(QStringLiteral("GET /auth/me")); it != _answers.end()) {
        const Json me = parseJson(qUncompress(it->second));
        // Falls through to the built-in user when the stored answer has no "user" object, so the
        // caller gets a user object either way.
        if (const auto user = me.find("user"); me.is_object() && user != me.end() && user->is_object()) return *user;
    }
    Json user = Json::object();
    user["id"] = "demo";
    user["email"] = "demo@example.invalid";
    user["approved"] = true;
    return user;
}

std::optional<QByteArray> DemoServer::picture(const QUrl& address) const {
    // Compared as the fully encoded address, so the keys of the table must be written in that form
    // to be found.
    const auto it = _pictures.find(address.toString(QUrl::FullyEncoded));
    // Only files of the demo's own folder, named plainly.
    if (it == _pictures.end() || !it->second.startsWith(QLatin1String("demo/")) || it->second.contains(QLatin1String("..")))
        return std::nullopt;
    QFile file(AppPaths::asset(it->second));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

std::shared_ptr<const DemoServer> DemoServer::installed() {
    // The cast gives null both for an empty slot and for a transport of another type.
    return std::dynamic_pointer_cast<const DemoServer>(DemoTransportSlot::installed());
}

QCoro::Task<Json> Demo::start(std::shared_ptr<ApiClient> counter, QDateTime now) {
    // The client is passed as a parameter, not captured: parameters are copied into the
    // coroutine's frame, while captures belong to the lambda, a temporary that is gone once this
    // statement ends, perhaps with the request still under way.
    launch([](std::shared_ptr<ApiClient> client) -> QCoro::Task<> {
        try {
            co_await client->countDemoOpen();
        } catch (...) {
            // the opening count is best effort
        }
        // Stands after the catch, so the client is closed whether or not the count succeeded.
        client->close();
    }(std::move(counter)));
    gSignupPending = true;
    QFile file(AppPaths::asset(QStringLiteral("demo/demo.json")));
    // Both failures throw before the server is installed and the mode is switched on, so a failed
    // start changes neither.
    if (!file.open(QIODevice::ReadOnly)) throw JsonReadError("demo answers file is missing");
    const Json decoded = parseJson(file.readAll());
    if (!decoded.is_object()) throw JsonReadError("demo answers file is not an object");
    auto server = DemoServer::fromJson(decoded, now);
    DemoTransportSlot::install(server);
    DemoMode::setOn(true);
    co_return server->demoUser();
}

void Demo::stop() {
    // The server has to be fetched and emptied before the slot is cleared, as the slot is where it
    // is found. With no demo running the cast gives null and the rest does no harm.
    if (auto server = std::dynamic_pointer_cast<DemoServer>(DemoTransportSlot::installed())) server->release();
    DemoTransportSlot::clear();
    DemoMode::setOn(false);
}

QCoro::Task<> Demo::reportSignup(std::shared_ptr<ApiClient> reporter) {
    if (!gSignupPending) co_return;
    // Lowered before the wait, not after it: a second call made while the first is still sending
    // would otherwise report again. A failed report is therefore not repeated.
    gSignupPending = false;
    try {
        co_await reporter->countArrival(QStringLiteral("demo_signup"));
    } catch (...) {
    }
    reporter->close();
}

void Demo::resetForTests() {
    // The flag is cleared separately, because stop() does not touch it and one test's opening
    // would otherwise carry over to the next.
    stop();
    gSignupPending = false;
}

}  // namespace quandrel
