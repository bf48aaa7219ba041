#include "services/last_figures.h"

#include <QCoreApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>

#include "l10n/gateway_texts.h"
#include "platform/preferences.h"
#include "platform/state_scope.h"
#include "services/http_client.h"

namespace quandrel {
namespace {

const QString kOwnerKey = QStringLiteral("figures.owner");
const QString kPrefix = QStringLiteral("figures.");

const QRegularExpression& secretName() {
    static const QRegularExpression re(
        QStringLiteral("(tokens?|passwords?|passwd|pay_?pass|secrets?|api_?key|apikey|(market|secret|private|access)_?key|"
                       "cookies?|authorization|proxy_?url|refresh|mafile|trade_?(url|link)|session_?id|"
                       "steam_?login_?secure)\\z"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

const QRegularExpression& secretValue() {
    static const QRegularExpression re(
        QStringLiteral("[?&](key|token|api|secret|password)=|\\beyJ[\\w-]{8,}\\.[\\w-]{8,}\\."),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

bool isSecretText(const Json& v) { return v.is_string() && secretValue().match(toQString(v)).hasMatch(); }

// The length of the JSON text in UTF-16 code units, counted from its UTF-8 bytes.
qsizetype utf16Length(const QByteArray& utf8) {
    qsizetype n = 0;
    for (const char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c & 0xC0) == 0x80) continue;
        n += (c >= 0xF0) ? 2 : 1;
    }
    return n;
}

Json firstItems(const Json& list, size_t count) {
    Json out = Json::array();
    for (size_t i = 0; i < list.size() && i < count; ++i) out.push_back(list[i]);
    return out;
}

// What shrink keeps of the deals answer, scrubbed as scrub would: the first 20 rows, the count of
// rows and two figures. The other rows stand as nulls, so a 500-row answer is not scrubbed whole
// on the UI thread for the 20 rows it keeps.
Json scrubbedDealsInput(const Json& answer) {
    Json in = Json::object();
    for (const char* key : {"candidatesSwept", "totalCraftDatasetSize"}) {
        const auto it = answer.find(key);
        if (it != answer.end() && !isSecretText(*it)) in[key] = LastFigures::scrub(*it);
    }
    const auto list = answer.find("recommendations");
    if (list == answer.end()) return in;
    if (!list->is_array()) {
        in["recommendations"] = LastFigures::scrub(*list);
        return in;
    }
    Json rows = Json::array();
    for (const Json& row : *list) {
        if (isSecretText(row)) continue;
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

class FiguresStep final : public Interceptor {
public:
    FiguresStep(LastFigures* figures, quint64 generation) : _figures(figures), _generation(generation) {}
    void onAnswer(const HttpRequest& request, const HttpResponse& response) override {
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
            const bool secretKey = secretName().match(QString::fromStdString(it.key())).hasMatch();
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
    return value;
}

std::optional<Json> LastFigures::shrink(const QString& part, const Json& json) {
    Json object = json;
    if (part == QLatin1String("deals")) {
        const auto it = json.find("recommendations");
        const bool isList = it != json.end() && it->is_array();
        Json cut = Json::object();
        cut["recommendations"] = isList ? firstItems(*it, 20) : Json::array();
        cut["rowsTotal"] = isList ? it->size() : 0;
        cut["candidatesSwept"] = orZero(json, "candidatesSwept");
        cut["totalCraftDatasetSize"] = orZero(json, "totalCraftDatasetSize");
        object = std::move(cut);
    } else if (part == QLatin1String("daySales")) {
        const auto it = object.find("recent");
        if (it != object.end() && it->is_array() && it->size() > 50) *it = firstItems(*it, 50);
    }
    qsizetype length = utf16Length(dumpJson(object));
    for (int halvings = 0; length > kMaxKeptChars && halvings < 8; ++halvings) {
        std::string longest;
        size_t most = 0;
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (it->is_array() && it->size() >= 2 && it->size() > most) {
                most = it->size();
                longest = it.key();
            }
        }
        if (most == 0) break;
        object[longest] = firstItems(object[longest], most / 2);
        length = utf16Length(dumpJson(object));
    }
    if (length > kMaxKeptChars) return std::nullopt;
    return object;
}

// Each change of the store rewrites its file; a burst of answers is written once.
void LastFigures::queueWrite(const QString& key, std::optional<QString> text) {
    _pendingWrites[key] = std::move(text);
    if (!_flushTimer) {
        _flushTimer = std::make_unique<QTimer>();
        _flushTimer->setSingleShot(true);
        QObject::connect(_flushTimer.get(), &QTimer::timeout, [this] { flush(); });
        if (auto* app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, _flushTimer.get(), [this] { flush(); });
    }
    if (!_flushTimer->isActive()) _flushTimer->start(kWriteDelayMs);
}

void LastFigures::flush() {
    if (_flushTimer) _flushTimer->stop();
    const auto writes = std::exchange(_pendingWrites, {});
    try {
        auto& prefs = _prefs;
        for (const auto& [key, text] : writes) {
            if (text) prefs.setString(key, *text);
            else prefs.remove(key);
        }
    } catch (...) {
        // store failures are ignored
    }
}

QCoro::Task<> LastFigures::load() {
    flush();
    _parts.clear();
    try {
        auto& prefs = _prefs;
        _owner = prefs.string(kOwnerKey);
        if (!_owner) co_return;
        for (const QString& part : partNames()) {
            const auto stored = prefs.string(kPrefix + part);
            if (!stored) continue;
            try {
                const Json entry = parseJson(stored->toUtf8());
                if (!entry.is_object()) continue;
                const auto atIt = entry.find("at");
                if (atIt == entry.end()) continue;
                const auto at = parseIsoTime(atIt->is_string() ? toQString(*atIt) : QString::fromUtf8(dumpJson(*atIt)));
                const auto jsonIt = entry.find("json");
                if (!at || jsonIt == entry.end() || !jsonIt->is_object()) continue;
                _parts[part] = {*at, *jsonIt};
            } catch (const std::exception&) {
                // a part that does not decode is skipped alone
            }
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

void LastFigures::record(const QString& part, const Json& answer, std::optional<quint64> askedAt) {
    if (!partNames().contains(part) || !_owner) return;
    if (askedAt && *askedAt != _generation) return;
    const bool deals = part == QLatin1String("deals") && answer.is_object();
    const auto small = shrink(part, deals ? scrubbedDealsInput(answer) : scrub(answer));
    const QDateTime now = QDateTime::currentDateTime();
    const QString key = kPrefix + part;
    try {
        if (!small) {
            _parts.erase(part);
            queueWrite(key, std::nullopt);
            return;
        }
        _parts[part] = {now, *small};
        Json entry = Json::object();
        entry["at"] = fromQString(writeIsoTime(now));
        entry["json"] = *small;
        queueWrite(key, QString::fromUtf8(dumpJson(entry)));
    } catch (...) {
        // store failures are ignored
    }
}

void LastFigures::wipeStore() {
    _pendingWrites.clear();
    try {
        auto& prefs = _prefs;
        for (const QString& key : prefs.keys()) {
            if (isWipedAtSignOut(key)) prefs.remove(key);
        }
    } catch (...) {
    }
}

QCoro::Task<> LastFigures::bindOwner(const QString& userId) {
    if (_owner && *_owner == userId) co_return;
    if (_owner) co_await clear();
    _owner = userId;
    try {
        auto& prefs = _prefs;
        const auto stored = prefs.string(kOwnerKey);
        if (stored && *stored != userId) wipeStore();
        prefs.setString(kOwnerKey, userId);
    } catch (...) {
    }
}

QCoro::Task<> LastFigures::clear() {
    ++_generation;
    _owner.reset();
    _parts.clear();
    // An action may drop registrations, its own or others': each is looked up before it runs.
    std::vector<quint64> ids;
    for (const auto& entry : _clearActions) ids.push_back(entry.id);
    for (const quint64 id : ids) {
        const auto it = std::find_if(_clearActions.begin(), _clearActions.end(),
                                     [id](const ClearAction& a) { return a.id == id; });
        if (it == _clearActions.end()) continue;
        const std::function<void()> action = it->action;
        try {
            action();
        } catch (...) {
        }
    }
    wipeStore();
    co_return;
}

LastFigures::ClearRegistration LastFigures::onClear(std::function<void()> action) {
    return alsoClear(QString(), std::move(action));
}

LastFigures::ClearRegistration LastFigures::alsoClear(const QString& name, std::function<void()> action) {
    for (const auto& entry : _clearActions) {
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
        reset();
        _figures = std::move(other._figures);
        _id = std::exchange(other._id, 0);
    }
    return *this;
}

LastFigures::ClearRegistration::~ClearRegistration() { reset(); }

bool LastFigures::ClearRegistration::active() const { return _id != 0 && !_figures.expired(); }

void LastFigures::ClearRegistration::reset() {
    if (const auto figures = _figures.lock(); figures && _id != 0) (*figures)->removeClearAction(_id);
    _figures.reset();
    _id = 0;
}

std::unique_ptr<Interceptor> LastFigures::interceptor() { return std::make_unique<FiguresStep>(this, _generation); }

QString LastFigures::agoWords(const QDateTime& at, const QDateTime& now) {
    const qint64 seconds = at.secsTo(now);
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
