/*
 * Gives the insight cards their common steps: read a server answer, pull typed values out of
 * loosely typed JSON, and build the cards for failed, unavailable or empty results. read stores an
 * exception in its result instead of throwing it, and failureCard later chooses a card from that
 * stored failure. The value readers answer with nullopt or a null JSON value when something is
 * absent or of the wrong type, so callers can chain them without checking each level.
 */
#include "shell/answers/account/insight_readers.h"

#include <cmath>
#include <stdexcept>

#include "l10n/insight_texts.h"
#include "services/api_exception.h"
#include "shell/live/shell_live.h"
#include "theme/app_theme.h"
#include "utils/ru_plural.h"
#include "utils/wide_math.h"

using namespace Qt::StringLiterals;

namespace quandrel {

namespace itx = insightTexts;

IntentAnswer unavailableCard(const QString& name, const QString& glyph, const std::optional<QString>& section,
                             const QString& buttonLabel) {
    IntentAnswer a = figuresCard(glyph, tone::muted, name + insight::word(itx::kUnavailableSuffix));
    a.lines = {insight::line(insight::word(itx::kUnavailableLine))};
    if (section) a.steps = {openStep(buttonLabel, *section, true)};
    return a;
}

// An absent, zero or negative figure gives no line, so the list may be empty.
QList<AnswerLine> briefingInsightLines(const LiveFigures& live) {
    QList<AnswerLine> out;
    if (live.idleMinor && *live.idleMinor > 0)
        out << insight::line(insight::word(itx::kBriefFrozen), live.money(*live.idleMinor, live.idleCurrency));
    if (live.activeAlerts && *live.activeAlerts > 0)
        out << insight::line(insight::word(itx::kBriefAwaiting) +
                             insight::counted(*live.activeAlerts, itx::kEventOne, itx::kEventFew, itx::kEventMany));
    return out;
}

namespace insight {

QString word(const char* text) { return QString::fromUtf8(text); }

QCoro::Task<ReadResult> read(QPointer<ShellLive> live, QString path, Query query) {
    ReadResult out;
    try {
        // A store destroyed before the read starts is turned into an exception, so it takes the
        // same path as a failed request.
        if (!live) throw std::runtime_error("the live store is gone");
        out.answer = co_await live->readJson(std::move(path), std::move(query));
    } catch (...) {
        out.answer.reset();
        // Must be taken inside the handler: outside it current_exception returns null, and the
        // failure would look like none.
        out.failure = std::current_exception();
    }
    co_return out;
}

// An exception_ptr can only be examined by rethrowing it. Status 404 or 501 means not offered; an
// API failure without a status, or another exception type, is false.
bool notOffered(const std::exception_ptr& failure) {
    if (!failure) return false;
    try {
        std::rethrow_exception(failure);
    } catch (const ApiException& e) {
        const auto status = e.statusCode();
        return status && (*status == 404 || *status == 501);
    } catch (...) {
    }
    return false;
}

IntentAnswer failed(const std::exception_ptr& failure) {
    IntentAnswer a = figuresCard(u"health"_s, tone::red, word(itx::kFailedTitle));
    a.lines = {line(errorTextFor(failure))};
    return a;
}

IntentAnswer failureCard(const std::exception_ptr& failure, const QString& name, const QString& glyph,
                         const QString& section, const QString& buttonLabel) {
    if (notOffered(failure)) return unavailableCard(name, glyph, section, buttonLabel);
    return failed(failure);
}

IntentAnswer empty(const QString& title, const QString& section, const QString& glyph) {
    IntentAnswer a = figuresCard(glyph, tone::muted, title);
    a.steps = {openStep(word(itx::kOpen), section, true)};
    return a;
}

namespace {

// A decimal text as a finite real: blanks around it allowed, nothing else.
std::optional<double> insightRealOfText(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace

std::optional<qint64> intOf(const Json& value) {
    if (value.is_number_integer()) {
        if (value.is_number_unsigned()) {
            const auto u = value.get<std::uint64_t>();
            // The JSON library keeps large positive integers as unsigned; one above the qint64
            // maximum is refused here, as the cast would make it negative.
            if (u > std::uint64_t(std::numeric_limits<qint64>::max())) return std::nullopt;
            return qint64(u);
        }
        return value.get<std::int64_t>();
    }
    if (value.is_number_float()) return wide::roundedWhole(value.get<double>());
    if (value.is_string()) {
        const auto v = insightRealOfText(toQString(value));
        if (!v) return std::nullopt;
        return wide::roundedWhole(*v);
    }
    return std::nullopt;
}

std::optional<double> dblOf(const Json& value) {
    if (value.is_number()) {
        // Integers come through here as well, and those beyond 2^53 may lose their last digits.
        const double v = value.get<double>();
        return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
    }
    if (value.is_string()) return insightRealOfText(toQString(value));
    return std::nullopt;
}

std::optional<QString> strOf(const Json& value) {
    if (!value.is_string()) return std::nullopt;
    const QString t = toQString(value).trimmed();
    if (t.isEmpty()) return std::nullopt;
    return t;
}

const Json& at(const Json& object, std::string_view key) {
    // A static null, so a miss can be returned by reference. A hit refers into the object passed
    // in, which must outlive the result.
    static const Json none;
    if (!object.is_object()) return none;
    const auto found = object.find(key);
    return found == object.end() ? none : *found;
}

// The pointer leads into the given object and is valid only while that object lives unchanged.
const Json* objectAt(const Json& object, std::string_view key) {
    const Json& v = at(object, key);
    return v.is_object() ? &v : nullptr;
}

std::optional<QString> nameOf(const Json& row) { return strOf(at(row, "marketHashName")); }

namespace {

// The rows are copies, so they can outlive the answer they came from; elements that are not
// objects are dropped.
std::vector<Json> insightObjectsOf(const Json& list) {
    std::vector<Json> out;
    for (const Json& e : list)
        if (e.is_object()) out.push_back(e);
    return out;
}

}  // namespace

// Named keys are tried in the order given, and the first that holds an array wins even if it is
// empty: with keys a and b, a = [] yields no rows although b has some. Only when none holds an
// array are the other members searched.
std::vector<Json> rows(const Json& object, std::initializer_list<std::string_view> keys,
                       std::initializer_list<std::string_view> notFrom) {
    if (!object.is_object()) return {};
    for (std::string_view key : keys) {
        const Json& v = at(object, key);
        if (v.is_array()) return insightObjectsOf(v);
    }
    for (auto e = object.begin(); e != object.end(); ++e) {
        bool barred = false;
        for (std::string_view k : notFrom) barred = barred || e.key() == k;
        if (barred) continue;
        const Json& v = e.value();
        // The fallback judges an array by its first element, so one that starts with a number is
        // passed over even if objects follow.
        if (v.is_array() && !v.empty() && v.front().is_object()) return insightObjectsOf(v);
    }
    return {};
}

QString counted(qint64 n, const char* one, const char* few, const char* many) {
    return QString::number(n) + u' ' + ruPlural(n, word(one), word(few), word(many));
}

QString skins(qint64 n) { return counted(n, itx::kSkinOne, itx::kSkinFew, itx::kSkinMany); }
QString sales(qint64 n) { return counted(n, itx::kSaleOne, itx::kSaleFew, itx::kSaleMany); }
// Unlike counted, gives the word form alone, without the number.
QString accountsWord(qint64 n) { return ruPlural(n, word(itx::kAccountOne), word(itx::kAccountFew), word(itx::kAccountMany)); }
QString pieces(qint64 n) { return QString::number(n) + word(itx::kPieces); }

DetailLine skippedLine(qint64 n) { return line(word(itx::kSkippedHead) + sales(n) + word(itx::kSkippedTail)); }

DetailLine line(QString text, std::optional<QString> detail) { return DetailLine{std::move(text), std::move(detail)}; }

}  // namespace insight

}  // namespace quandrel
