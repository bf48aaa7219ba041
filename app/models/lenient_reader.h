/*
 * Looks up one key of a JSON record and hands back its value only when the kind fits. The get
 * lookup turns a null record, a non-object, a missing key and a JSON null into a null pointer, and
 * the typed readers add their own kind check on top. Because a null record is accepted, nested
 * reads chain without checks in between, as in text(object(o, "a"), "b").
 */
#pragma once
// Lenient readers of server records: a missing, null or ill-typed field reads as none, never as a
// failure. Records read this way use these in place of the strict jr:: readers.
#include <QStringList>
#include <cmath>
#include <optional>

#include "utils/json.h"

namespace quandrel::lenient {

// The result points into the record itself, so it must not outlive that record or a change to it.
inline const Json* get(const Json* o, const char* key) {
    if (!o || !o->is_object()) return nullptr;
    auto it = o->find(key);
    if (it == o->end() || it->is_null()) return nullptr;
    return &*it;
}
inline const Json* object(const Json* o, const char* key) {
    const Json* v = get(o, key);
    return v && v->is_object() ? v : nullptr;
}
inline std::optional<QString> text(const Json* o, const char* key) {
    const Json* v = get(o, key);
    if (!v || !v->is_string()) return std::nullopt;
    return toQString(*v);
}
inline std::optional<QString> nonEmptyText(const Json* o, const char* key) {
    auto s = text(o, key);
    if (!s || s->isEmpty()) return std::nullopt;
    return s;
}
inline std::optional<double> number(const Json* o, const char* key) {
    const Json* v = get(o, key);
    if (!v || !v->is_number()) return std::nullopt;
    const double d = v->get<double>();
    if (!std::isfinite(d)) return std::nullopt;
    return d;
}
inline std::optional<qint64> rounded(const Json* o, const char* key) {
    const auto d = number(o, key);
    // The bound stays under the qint64 limit of about 9.22e18, beyond which the conversion has no
    // defined result. Halves round away from zero: 2.5 gives 3, -2.5 gives -3.
    if (!d || std::fabs(*d) > 9e18) return std::nullopt;
    return qint64(std::llround(*d));
}
inline std::optional<qint64> cut(const Json* o, const char* key) {
    const auto d = number(o, key);
    if (!d || std::fabs(*d) > 9e18) return std::nullopt;
    // Toward zero: 2.9 gives 2 and -2.9 gives -2.
    return qint64(std::trunc(*d));
}
inline bool isTrue(const Json* o, const char* key) {
    const Json* v = get(o, key);
    return v && v->is_boolean() && v->get<bool>();
}
inline QStringList texts(const Json* o, const char* key) {
    QStringList out;
    const Json* v = get(o, key);
    if (!v || !v->is_array()) return out;
    for (const auto& e : *v)
        if (e.is_string() && !e.get<std::string>().empty()) out << toQString(e);
    return out;
}

}  // namespace quandrel::lenient
