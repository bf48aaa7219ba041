/*
 * Keeps the latest answers to a few known GET requests, stripped of secrets and cut to a size
 * limit, for one signed-in owner. An answer goes from FiguresStep through partOf() and digest() to
 * keep(), which puts it in _parts for peek() and its text in _stored for the file; a timer then
 * lets flush() write the file. Nothing is kept until load() or bindOwner() has set an owner.
 * Ending a session raises _generation, and answers asked for under an earlier number are dropped.
 * The same step runs the clear actions that others registered.
 */
#include "services/last_figures.h"

#include <QCoreApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <any>
#include <map>
#include <unordered_map>

#include "l10n/gateway_texts.h"
#include "platform/preferences.h"
#include "platform/state_scope.h"
#include "services/http_client.h"

namespace quandrel {
namespace {

// This key starts with kPrefix too, so a wipe by prefix removes the owner along with the parts.
const QString kOwnerKey = QStringLiteral("figures.owner");
const QString kPrefix = QStringLiteral("figures.");

// Each thread has its own patterns: large answers are scrubbed on a worker.
const QRegularExpression& secretName() {
    // Anchored at the end only: "accessToken" matches by its last word, "tokenCount" does not. \z
    // is used because $ would also match before a final line break.
    thread_local const QRegularExpression re(
        QStringLiteral("(tokens?|passwords?|passwd|pay_?pass|secrets?|api_?key|apikey|(market|secret|private|access)_?key|"
                       "cookies?|authorization|proxy_?url|refresh|mafile|trade_?(url|link)|session_?id|"
                       "steam_?login_?secure)\\z"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

const QRegularExpression& secretValue() {
    thread_local const QRegularExpression re(
        QStringLiteral("[?&](key|token|api|secret|password)=|\\beyJ[\\w-]{8,}\\.[\\w-]{8,}\\."),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

// Every secret value holds an '=' or a token's "eyJ" head: other texts need no pattern run.
bool mayHoldSecret(const std::string& text) {
    // A cheap first test that may say yes too often: "a=b" passes here and is then cleared by the
    // pattern.
    if (text.find('=') != std::string::npos) return true;
    for (size_t i = 0; i + 2 < text.size(); ++i) {
        // Setting bit 0x20 folds ASCII capitals to small letters, in step with the pattern's
        // case-insensitive option. The bound i + 2 < size also keeps texts shorter than three
        // bytes from wrapping below zero.
        if ((text[i] | 0x20) == 'e' && (text[i + 1] | 0x20) == 'y' && (text[i + 2] | 0x20) == 'j') return true;
    }
    return false;
}

bool isSecretText(const Json& v) {
    if (!v.is_string()) return false;
    const std::string& text = v.get_ref<const std::string&>();
    return mayHoldSecret(text) && secretValue().match(toQString(v)).hasMatch();
}

// The answers repeat a few key names row after row: each is matched against the pattern once.
bool isSecretName(const std::string& key) {
    thread_local std::unordered_map<std::string, bool> seen;
    if (const auto it = seen.find(key); it != seen.end()) return it->second;
    const bool secret = secretName().match(QString::fromStdString(key)).hasMatch();
    // Objects keyed by ids could grow this map without end, so it starts over once it holds 4096
    // names.
    if (seen.size() >= 4096) seen.clear();
    seen.emplace(key, secret);
    return secret;
}

// What shrink keeps of the deals answer, scrubbed as scrub would: the first 20 rows, the count of
// rows and two figures. The other rows stand as nulls, so a 500-row answer is not scrubbed whole
// on the UI thread for the 20 rows it keeps.
Json scrubbedDealsInput(const Json& answer) {
    Json in = Json::object();
    for (const char* key : {"candidatesSwept", "totalCraftDatasetSize"}) {
        const auto it = answer.find(key);
        // Only the value is tested: neither key name matches secretName(), so scrub would keep
        // both. A key added to this list needs the same check.
        if (it != answer.end() && !isSecretText(*it)) in[key] = LastFigures::scrub(*it);
    }
    const auto list = answer.find("recommendations");
    if (list == answer.end()) return in;
    if (!list->is_array()) {
        // shrinkKept turns anything but a list into an empty list with a rowsTotal of 0.
        in["recommendations"] = LastFigures::scrub(*list);
        return in;
    }
    Json rows = Json::array();
    for (const Json& row : *list) {
        if (isSecretText(row)) continue;
        // With 500 rows, 20 are scrubbed and 480 become nulls, so shrinkKept still counts 500 for
        // rowsTotal. Rows skipped above are missing from that count, just as they would be after
        // scrub.
        rows.push_back(rows.size() < 20 ? LastFigures::scrub(row) : Json());
    }
    in["recommendations"] = std::move(rows);
    return in;
}

Json orZero(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return 0;
    return *it;
}

// Feeds answers to LastFigures in two ways: onAnswer does the whole work at once, while
// digestAside gives out a function whose result onDigested stores. The generation is fixed when
// the step is made, so a step from an ended session can no longer store anything.
class FiguresStep final : public Interceptor {
public:
    FiguresStep(LastFigures* figures, quint64 generation) : _figures(figures), _generation(generation) {}
    void onAnswer(const HttpRequest& request, const HttpResponse& response) override {
        // Other statuses leave the figure kept earlier in place.
        if (response.status() != 200) return;
        try {
            const auto part = LastFigures::partOf(request);
            if (!part) return;
            const Json* body = response.jsonObject();
            if (!body) return;
            if (_figures) _figures->record(*part, *body, _generation);
        } catch (...) {
            // keeping figures never breaks the request
        }
    }
    [[nodiscard]] bool readsAnswer(const HttpRequest& request) const override {
        return LastFigures::partOf(request).has_value();
    }
    // A large answer is scrubbed and shortened where it was decoded; only the kept part comes back.
    [[nodiscard]] Digest digestAside(const HttpRequest& request) const override {
        const auto part = LastFigures::partOf(request);
        if (!part) return {};
        // Captures the part name and not the step, so it can run on another thread while the step
        // or its LastFigures goes away.
        return [part = *part](const Json& answer) -> std::any {
            if (!answer.is_object()) return {};
            return LastFigures::digest(part, answer);
        };
    }
    void onDigested(const HttpRequest& request, const HttpResponse&, std::any digest) override {
        const auto part = LastFigures::partOf(request);
        // Two empty cases differ here. An empty any (the answer was no object) casts to null and
        // leaves the old figure alone; an any holding an empty optional (still too large after
        // cutting) goes on to keep(), which erases the part.
        auto* kept = std::any_cast<std::optional<LastFigures::Kept>>(&digest);
        if (!part || !kept) return;
        if (_figures) _figures->keep(*part, std::move(*kept), _generation);
    }
    [[nodiscard]] const char* name() const override { return "lastFigures"; }

private:
    QPointer<LastFigures> _figures;  // a retired client may outlive the scope
    quint64 _generation;
};

}  // namespace

// The store is asked for first, so it is still there when the figures go.
LastFigures::LastFigures(StateScope& scope) : _prefs(scope.get<Preferences>()) {}

LastFigures::~LastFigures() = default;

QStringList LastFigures::wipedPrefixes() {
    // The closing dot belongs to each prefix: "home.x" is wiped, "homepage" is not.
    return {QStringLiteral("figures."), QStringLiteral("home."), QStringLiteral("ask.history."),
            QStringLiteral("oracle.closed."), QStringLiteral("desk.panes.")};
}

bool LastFigures::isWipedAtSignOut(const QString& key) {
    static const QStringList prefixes = wipedPrefixes();
    for (const QString& p : prefixes) {
        if (key.startsWith(p)) return true;
    }
    return false;
}

const QStringList& LastFigures::partNames() {
    // record(), keep() and load() accept these names and no others. partOf() gives no "user", so
    // that part does not come from a request seen by FiguresStep.
    static const QStringList names = {QStringLiteral("user"),     QStringLiteral("daySales"), QStringLiteral("overview"),
                                      QStringLiteral("balances"), QStringLiteral("health"),   QStringLiteral("setupGaps"),
                                      QStringLiteral("deals"),    QStringLiteral("accounts")};
    return names;
}

std::optional<QString> LastFigures::partOf(const HttpRequest& request) {
    if (request.method.toUpper() != "GET") return std::nullopt;
    const QString& path = request.path;
    if (path == QLatin1String("/accounts")) return QStringLiteral("accounts");
    if (path == QLatin1String("/accounts/sales/stats")) {
        // Other spans of days are different figures under the same path; letting them through
        // would overwrite the one-day answer.
        if (request.queryValue(QStringLiteral("days")) == QLatin1String("1")) return QStringLiteral("daySales");
        return std::nullopt;
    }
    if (path == QLatin1String("/accounts/overview")) {
        if (request.queryValue(QStringLiteral("days")) == QLatin1String("30")) return QStringLiteral("overview");
        return std::nullopt;
    }
    if (path == QLatin1String("/accounts/balances")) return QStringLiteral("balances");
    if (path == QLatin1String("/accounts/health")) return QStringLiteral("health");
    if (path == QLatin1String("/accounts/setup-gaps")) return QStringLiteral("setupGaps");
    if (path == QLatin1String("/items/buy-recommendations")) {
        // Takes the list without a search or a choice of kinds. A "search" that is present but
        // empty still rules the request out, while minProfitPercent may have any value as long as
        // it is there.
        if (request.queryValue(QStringLiteral("excludeSpiked")) == QLatin1String("1") &&
            !request.queryValue(QStringLiteral("search")) && !request.queryValue(QStringLiteral("kinds")) &&
            request.queryValue(QStringLiteral("minProfitPercent")))
            return QStringLiteral("deals");
    }
    return std::nullopt;
}

Json LastFigures::scrub(const Json& value) {
    if (value.is_object()) {
        Json out = Json::object();
        for (auto it = value.begin(); it != value.end(); ++it) {
            const Json& v = it.value();
            const bool secretKey = isSecretName(it.key());
            // Objects, booleans and nulls stay under a secret name, and objects are scrubbed
            // inside: {"token":"x","tokens":{"count":3}} becomes {"tokens":{"count":3}}.
            if (secretKey && (v.is_string() || v.is_number() || v.is_array())) continue;
            if (isSecretText(v)) continue;
            out[it.key()] = scrub(v);
        }
        return out;
    }
    if (value.is_array()) {
        Json out = Json::array();
        for (const Json& item : value) {
            if (isSecretText(item)) continue;
            out.push_back(scrub(item));
        }
        return out;
    }
    // A plain value comes back untested; the loops above check a text with isSecretText before
    // they recurse.
    return value;
}

namespace {

// Counts the UTF-16 units of the compact text as the serializer writes it, keeping none of it.
class Utf16Counter final : public nlohmann::detail::output_adapter_protocol<char> {
public:
    void write_character(char c) override { add(c); }
    void write_characters(const char* s, std::size_t length) override {
        for (std::size_t i = 0; i < length; ++i) add(s[i]);
    }
    qsizetype units = 0;

private:
    void add(char ch) {
        const auto c = static_cast<unsigned char>(ch);
        // Bytes of the form 10xxxxxx continue a character already counted. A two-byte Cyrillic
        // letter thus adds 1, and a four-byte emoji adds 2 for its surrogate pair.
        if ((c & 0xC0) == 0x80) return;
        units += c >= 0xF0 ? 2 : 1;
    }
};

// The length of the value's JSON text in UTF-16 code units, without writing the text.
qsizetype textUnits(const Json& value) {
    auto counter = std::make_shared<Utf16Counter>();
    // With the replace handler, invalid UTF-8 is counted as a replacement character instead of
    // throwing.
    nlohmann::detail::serializer<Json> writer(counter, ' ', Json::error_handler_t::replace);
    writer.dump(value, false, false, 0);
    return counter->units;
}

// shrink on an answer of its own, with the kept JSON's text. Rows are moved rather than copied;
// the text is counted once, item by item in the object's arrays, so a halving only subtracts the
// dropped items, and written once, for what is kept.
std::optional<std::pair<Json, QByteArray>> shrinkKept(const QString& part, Json object) {
    // Works in three stages: the part's own cut, a count of the text length, then halving of lists
    // until the length fits. The count has to follow the cut, since itemUnits must match the items
    // the halvings drop.
    if (part == QLatin1String("deals")) {
        const auto it = object.find("recommendations");
        const bool isList = it != object.end() && it->is_array();
        Json cut = Json::object();
        Json rows = Json::array();
        if (isList) {
            for (size_t i = 0; i < it->size() && i < 20; ++i) rows.push_back(std::move((*it)[i]));
        }
        cut["recommendations"] = std::move(rows);
        // Moving rows out leaves their emptied places in the old list, so size() still gives the
        // full count here.
        cut["rowsTotal"] = isList ? it->size() : 0;
        cut["candidatesSwept"] = orZero(object, "candidatesSwept");
        cut["totalCraftDatasetSize"] = orZero(object, "totalCraftDatasetSize");
        object = std::move(cut);
    } else if (part == QLatin1String("daySales")) {
        const auto it = object.find("recent");
        // Keeps the first 50 entries in the order the server sent them.
        if (it != object.end() && it->is_array() && it->size() > 50) it->erase(it->begin() + 50, it->end());
    }
    qsizetype length = 0;
    // A compact object is {"key":value,…} and an array [item,…]; the items' units of each
    // top-level array are kept for the halvings.
    std::map<std::string, std::vector<qsizetype>> itemUnits;
    if (object.is_object()) {
        // Two braces and the commas between members. For {"a":[1,22]} that is 2, then 4 for the
        // key and its colon, 3 for the brackets and comma, and 3 for the items: 12 in all.
        length = 2 + qsizetype(object.size() > 0 ? object.size() - 1 : 0);
        for (auto it = object.begin(); it != object.end(); ++it) {
            length += textUnits(Json(it.key())) + 1;
            if (!it->is_array()) {
                length += textUnits(*it);
                continue;
            }
            std::vector<qsizetype>& units = itemUnits[it.key()];
            units.reserve(it->size());
            length += 2 + qsizetype(it->size() > 0 ? it->size() - 1 : 0);
            for (const Json& item : *it) {
                units.push_back(textUnits(item));
                length += units.back();
            }
        }
    } else {
        length = textUnits(object);
    }
    // Eight halvings take a single list of 500 down to 1 (250, 125, 62, 31, 15, 7, 3, 1). A value
    // that is not an object is never shortened, only accepted or refused by its length.
    for (int halvings = 0; object.is_object() && length > LastFigures::kMaxKeptChars && halvings < 8; ++halvings) {
        std::string longest;
        size_t most = 0;
        for (auto it = object.begin(); it != object.end(); ++it) {
            // The list with the most items is chosen, not the one with the longest text, and the
            // first one met wins a tie. Lists nested deeper are not looked at.
            if (it->is_array() && it->size() >= 2 && it->size() > most) {
                most = it->size();
                longest = it.key();
            }
        }
        // No list has two items left, so the length sits in texts or nested objects that halving
        // cannot reach.
        if (most == 0) break;
        Json& list = object[longest];
        std::vector<qsizetype>& units = itemUnits[longest];
        const size_t kept = most / 2;
        // At least one item stays, so each dropped item takes one comma with it: 5 items cut to 2
        // lose 3 items and 3 commas, leaving the one comma needed.
        for (size_t i = kept; i < most; ++i) length -= units[i] + 1;
        units.resize(kept);
        list.erase(list.begin() + qsizetype(kept), list.end());
    }
    if (length > LastFigures::kMaxKeptChars) return std::nullopt;
    QByteArray text = dumpJson(object);
    return std::pair{std::move(object), std::move(text)};
}

}  // namespace

std::optional<Json> LastFigures::shrink(const QString& part, const Json& json) {
    // The parameter is taken by value, so the caller's answer is copied here and stays whole while
    // shrinkKept moves rows about.
    auto kept = shrinkKept(part, json);
    if (!kept) return std::nullopt;
    return std::move(kept->first);
}

// A burst of answers is written once, the whole file at a time.
void LastFigures::queueWrite(const QString& part, std::optional<QByteArray> entryText) {
    // _stored mirrors what the file should hold, as ready text, so a write does not have to
    // serialize the kept answers again.
    if (entryText) _stored[part] = std::move(*entryText);
    else _stored.erase(part);
    _writePending = true;
    if (!_flushTimer) {
        // Made on the first write. The timer is also the context of the quit connection, so
        // destroying it with this object ends both connections.
        _flushTimer = std::make_unique<QTimer>();
        _flushTimer->setSingleShot(true);
        QObject::connect(_flushTimer.get(), &QTimer::timeout, [this] { flush(); });
        if (auto* app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, _flushTimer.get(), [this] { flush(); });
    }
    // A running timer is not restarted; otherwise a steady flow of answers could put the write off
    // without end.
    if (!_flushTimer->isActive()) _flushTimer->start(kWriteDelayMs);
}

void LastFigures::flush() {
    if (_flushTimer) _flushTimer->stop();
    // Cleared before the attempt, so a write that fails is not repeated until something queues a
    // new one.
    if (!std::exchange(_writePending, false)) return;
    try {
        // Without an owner or entries the file is removed rather than written empty.
        if (!_owner || _stored.empty()) _file.remove();
        else _file.write(*_owner, _stored);
        ++_fileWrites;
    } catch (...) {
        // store failures are ignored
    }
}

namespace {

// One kept part, {"at": …, "json": {…}}; none when it does not read so.
std::optional<std::pair<QDateTime, Json>> keptEntryOf(const Json& entry) {
    if (!entry.is_object()) return std::nullopt;
    const auto atIt = entry.find("at");
    if (atIt == entry.end()) return std::nullopt;
    // A time that is not a text is turned into its JSON text, and parseIsoTime decides whether it
    // reads as a time.
    const auto at = parseIsoTime(atIt->is_string() ? toQString(*atIt) : QString::fromUtf8(dumpJson(*atIt)));
    const auto jsonIt = entry.find("json");
    if (!at || jsonIt == entry.end() || !jsonIt->is_object()) return std::nullopt;
    return std::pair{*at, *jsonIt};
}

}  // namespace

QCoro::Task<> LastFigures::load() {
    // Writes out what is still pending before the maps are emptied, as the file is read back
    // below.
    flush();
    _parts.clear();
    _stored.clear();
    try {
        auto& prefs = _prefs;
        _owner = prefs.string(kOwnerKey);
        // With no saved owner nothing is read, and keep() drops what arrives until bindOwner()
        // names one.
        if (!_owner) co_return;
        // Another owner's file, or one cut or changed, keeps nothing.
        const auto contents = _file.read();
        if (contents && contents->owner == *_owner) {
            for (const QString& part : partNames()) {
                const auto it = contents->entries.find(part);
                if (it == contents->entries.end()) continue;
                if (auto kept = keptEntryOf(it->second)) {
                    _parts[part] = std::move(*kept);
                    _stored[part] = dumpJson(it->second);
                }
            }
        }
        // Parts an older client kept in the preferences: read once, moved over, then dropped there.
        bool moved = false;
        for (const QString& part : partNames()) {
            const QString key = kPrefix + part;
            const auto stored = prefs.string(key);
            if (!stored) continue;
            // Dropped before it is parsed, so an entry that does not decode is not met again at
            // the next load.
            prefs.remove(key);
            // The file's entry wins over the one in the preferences.
            if (_parts.count(part)) continue;
            try {
                const Json entry = parseJson(stored->toUtf8());
                if (auto kept = keptEntryOf(entry)) {
                    _parts[part] = std::move(*kept);
                    _stored[part] = dumpJson(entry);
                    moved = true;
                }
            } catch (const std::exception&) {
                // a part that does not decode is skipped alone
            }
        }
        if (moved) {
            _writePending = true;
            // Written at once instead of by the timer, because the copies in the preferences are
            // already gone.
            flush();
        }
    } catch (...) {
        // a failing store ends the load with what was read
    }
}

std::optional<std::pair<QDateTime, Json>> LastFigures::peek(const QString& part) const {
    const auto it = _parts.find(part);
    if (it == _parts.end()) return std::nullopt;
    return it->second;
}

std::optional<LastFigures::Kept> LastFigures::digest(const QString& part, const Json& answer) {
    const bool deals = part == QLatin1String("deals") && answer.is_object();
    // Scrubbing comes before shrinking, so the length is measured on what will really be stored.
    // For deals the short route gives the same result without scrubbing rows that will be cut.
    auto small = shrinkKept(part, deals ? scrubbedDealsInput(answer) : scrub(answer));
    if (!small) return std::nullopt;
    return Kept{std::move(small->first), std::move(small->second)};
}

void LastFigures::record(const QString& part, const Json& answer, std::optional<quint64> askedAt) {
    // keep() makes the same two checks; they stand here as well to spare scrubbing an answer that
    // would be dropped.
    if (!partNames().contains(part) || !_owner) return;
    if (askedAt && *askedAt != _generation) return;
    keep(part, digest(part, answer), askedAt);
}

void LastFigures::keep(const QString& part, std::optional<Kept> small, std::optional<quint64> askedAt) {
    if (!partNames().contains(part) || !_owner) return;
    // An answer asked for at generation 3 that arrives after a sign-out has made it 4 is dropped.
    // Without a number the answer is taken as current.
    if (askedAt && *askedAt != _generation) return;
    const QDateTime now = QDateTime::currentDateTime();
    try {
        if (!small) {
            // The older figure goes too, so peek() does not go on giving a value that a newer
            // answer has replaced.
            _parts.erase(part);
            queueWrite(part, std::nullopt);
            return;
        }
        // The entry {"at": …, "json": …} written around the text shrink already made.
        const QByteArray at = dumpJson(Json(fromQString(writeIsoTime(now))));
        const QByteArray entry = "{\"at\":" + at + ",\"json\":" + small->text + '}';
        _parts[part] = {now, std::move(small->json)};
        queueWrite(part, entry);
    } catch (...) {
        // store failures are ignored
    }
}

void LastFigures::wipeStore() {
    _stored.clear();
    // The pending write is called off before the file is removed, so a late timer cannot act on
    // it.
    _writePending = false;
    if (_flushTimer) _flushTimer->stop();
    try {
        _file.remove();
        auto& prefs = _prefs;
        for (const QString& key : prefs.keys()) {
            if (isWipedAtSignOut(key)) prefs.remove(key);
        }
    } catch (...) {
    }
}

QCoro::Task<> LastFigures::bindOwner(const QString& userId) {
    if (_owner && *_owner == userId) co_return;
    // clear() resets _owner, so the new owner is set after it.
    if (_owner) co_await clear();
    _owner = userId;
    try {
        auto& prefs = _prefs;
        const auto stored = prefs.string(kOwnerKey);
        // Covers a store left by someone else when no owner is in memory yet. The wipe also
        // removes the owner key, so it has to come before setString.
        if (stored && *stored != userId) wipeStore();
        prefs.setString(kOwnerKey, userId);
    } catch (...) {
    }
}

QCoro::Task<> LastFigures::clear() {
    // With the owner gone first, a clear action that calls record() or keep() stores nothing.
    _owner.reset();
    _parts.clear();
    endSession();
    wipeStore();
    co_return;
}

void LastFigures::endSession() {
    // Raised before the actions run, so answers still under way are already out of date for them.
    ++_generation;
    // An action may drop registrations, its own or others': each is looked up before it runs.
    std::vector<quint64> ids;
    // Actions registered while this round runs are not in the list and wait for the next one.
    for (const auto& entry : _clearActions) ids.push_back(entry.id);
    for (const quint64 id : ids) {
        const auto it = std::find_if(_clearActions.begin(), _clearActions.end(),
                                     [id](const ClearAction& a) { return a.id == id; });
        if (it == _clearActions.end()) continue;
        // Run from a copy: an action that drops its own registration would otherwise destroy the
        // function while it is running.
        const std::function<void()> action = it->action;
        try {
            action();
        } catch (...) {
        }
    }
}

LastFigures::ClearRegistration LastFigures::onClear(std::function<void()> action) {
    // The empty name is exempt from the duplicate check, so each call adds an action.
    return alsoClear(QString(), std::move(action));
}

LastFigures::ClearRegistration LastFigures::alsoClear(const QString& name, std::function<void()> action) {
    for (const auto& entry : _clearActions) {
        // The first action under a name stays. The second caller gets an inactive registration,
        // and dropping it does not remove the first.
        if (!name.isEmpty() && entry.name == name) return {};
    }
    const quint64 id = _nextClearId++;
    _clearActions.push_back({id, name, std::move(action)});
    return ClearRegistration(_self, id);
}

void LastFigures::removeClearAction(quint64 id) {
    std::erase_if(_clearActions, [id](const ClearAction& a) { return a.id == id; });
}

LastFigures::ClearRegistration::ClearRegistration(ClearRegistration&& other) noexcept
    : _figures(std::move(other._figures)), _id(std::exchange(other._id, 0)) {}

LastFigures::ClearRegistration& LastFigures::ClearRegistration::operator=(ClearRegistration&& other) noexcept {
    if (this != &other) {
        // Drops the action held so far; overwriting the id alone would leave it registered with
        // nobody to remove it.
        reset();
        _figures = std::move(other._figures);
        _id = std::exchange(other._id, 0);
    }
    return *this;
}

LastFigures::ClearRegistration::~ClearRegistration() { reset(); }

bool LastFigures::ClearRegistration::active() const { return _id != 0 && !_figures.expired(); }

void LastFigures::ClearRegistration::reset() {
    // The lock fails once LastFigures is gone, so a registration may outlive it, and a second
    // reset does nothing.
    if (const auto figures = _figures.lock(); figures && _id != 0) (*figures)->removeClearAction(_id);
    _figures.reset();
    _id = 0;
}

// The step carries today's generation for good: after endSession() a new one is needed for answers
// to be kept again.
std::unique_ptr<Interceptor> LastFigures::interceptor() { return std::make_unique<FiguresStep>(this, _generation); }

QString LastFigures::agoWords(const QDateTime& at, const QDateTime& now) {
    const qint64 seconds = at.secsTo(now);
    // Times in the future give negative seconds and land here too. Divisions below round down:
    // 3599 seconds reads as 59 minutes, 7300 as 2 hours, and from 86400 on the local date and time
    // are shown.
    if (seconds < 60) return QString::fromUtf8(gatewayTexts::kAgoJustNow);
    const qint64 minutes = seconds / 60;
    if (minutes < 60) return QStringLiteral("обновлено %1 мин назад").arg(minutes);
    const qint64 hours = minutes / 60;
    if (hours < 24) return QStringLiteral("обновлено %1 ч назад").arg(hours);
    const QDateTime local = at.toLocalTime();
    return QStringLiteral("обновлено ") + local.toString(QStringLiteral("dd.MM")) + QStringLiteral(" в ") +
           local.toString(QStringLiteral("HH:mm"));
}

}  // namespace quandrel
