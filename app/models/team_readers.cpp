/*
 * Turns loosely typed JSON into Qt values, checking a value's kind before converting it, so that a
 * wrong kind ends in a default or none. Callers usually fetch a value with at and hand it straight
 * to one of the readers, which need no separate test for a missing key. References and pointers
 * given back lead into the caller's document or to shared constants, so the document must outlive
 * them.
 */
#include "models/team_readers.h"

#include <cmath>
#include <limits>

namespace quandrel::teamread {
namespace {
// Shared because at returns a reference: a missing key needs a null that outlives the call.
const Json& teamNull() {
    static const Json null;
    return null;
}

const Json& teamEmptyObject() {
    static const Json empty = Json::object();
    return empty;
}

// Expects a number, since get<double> throws on other kinds. -2.7 gives -2.
std::optional<qint64> cutNumber(const Json& v) {
    // Must come before the integer test, which is true for unsigned values too; there, 2^63 would
    // turn negative.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > std::uint64_t(std::numeric_limits<qint64>::max())) return std::nullopt;
        return qint64(u);
    }
    if (v.is_number_integer()) return v.get<qint64>();
    const double d = std::trunc(v.get<double>());
    // 2^63 is exact as a double while the largest qint64 is not, hence >= above but < below, where
    // -2^63 still fits. Casting an unchecked double would be undefined.
    constexpr double twoTo63 = 9223372036854775808.0;
    if (!std::isfinite(d) || d >= twoTo63 || d < -twoTo63) return std::nullopt;
    return qint64(d);
}

// The entire text must be a number: "12" gives 12, "12.5" and "12abc" none.
std::optional<qint64> parsedWhole(const QString& text) {
    bool ok = false;
    const qint64 n = text.toLongLong(&ok, 10);
    if (!ok) return std::nullopt;
    return n;
}
}  // namespace

const Json& at(const Json& o, std::string_view key) {
    if (!o.is_object()) return teamNull();
    const auto it = o.find(key);
    return it == o.end() ? teamNull() : *it;
}

QString text(const Json& v, const QString& fallback) {
    if (v.is_null()) return fallback;
    return textFormAnyDepth(v);
}

std::optional<QString> textOrNone(const Json& v) {
    if (!v.is_string()) return std::nullopt;
    return toQString(v);
}

std::optional<QString> nonEmptyText(const Json& v) {
    if (!v.is_string() || v.get_ref<const std::string&>().empty()) return std::nullopt;
    return toQString(v);
}

std::optional<qint64> wholeOrNone(const Json& v) {
    if (v.is_number()) return cutNumber(v);
    if (v.is_string()) return parsedWhole(toQString(v));
    return std::nullopt;
}

// Only numbers and texts have text forms that can be whole numbers.
qint64 whole(const Json& v) { return wholeOrNone(v).value_or(0); }

bool flag(const Json& v) { return v.is_boolean() && v.get<bool>(); }

std::optional<QDateTime> moment(const Json& v) {
    if (!v.is_string()) return std::nullopt;
    const auto t = parseIsoTime(toQString(v));
    if (!t) return std::nullopt;
    return t->toLocalTime();
}

std::vector<qint64> wholes(const Json& v) {
    std::vector<qint64> out;
    if (!v.is_array()) return out;
    for (const Json& e : v) {
        if (!e.is_number() && !e.is_string()) continue;
        if (const auto n = wholeOrNone(e)) out.push_back(*n);
    }
    return out;
}

QStringList texts(const Json& v) {
    QStringList out;
    if (!v.is_array()) return out;
    for (const Json& e : v)
        if (!e.is_null()) out << textFormAnyDepth(e);
    return out;
}

QStringList nonEmptyTexts(const Json& v) {
    QStringList out;
    if (!v.is_array()) return out;
    for (const Json& e : v)
        if (const auto t = nonEmptyText(e)) out << *t;
    return out;
}

// The pointers are valid only while v lives and stays unchanged, so don't pass a temporary.
std::vector<const Json*> objects(const Json& v) {
    std::vector<const Json*> out;
    if (!v.is_array()) return out;
    for (const Json& e : v)
        if (e.is_object()) out.push_back(&e);
    return out;
}

const Json& object(const Json& v) { return v.is_object() ? v : teamEmptyObject(); }

QString titleOrKey(const Json& o) { return text(at(o, "title"), text(at(o, "key"))); }

}  // namespace quandrel::teamread
