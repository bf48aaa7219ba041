#pragma once
// Hashes of what a view shows, for the looks of its kept parts. Any value Qt can hash goes as it
// is; an enum goes by its value, an optional by whether it is there and then its value, a vector by
// its length and its items. A record a view shows whole gets its `qHash` from `hashFields` over its
// fields, beside its definition, so a look can name the record rather than list its fields: most
// simply by a member `hashed()` that ties its fields, which gives it the `qHash` below.
#include <QHashFunctions>
#include <optional>
#include <tuple>
#include <type_traits>
#include <vector>

namespace quandrel {

namespace hashing {
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

[[nodiscard]] constexpr size_t mixed(size_t seed, size_t h) noexcept {
    return seed ^ (h + 0x9e3779b9 + (seed << 6) + (seed >> 2));
}
}  // namespace hashing

template <class... T>
[[nodiscard]] size_t hashFields(size_t seed, const T&... fields);

template <class T>
[[nodiscard]] size_t hashField(const T& v, size_t seed) {
    // Qt's own overloads, found even where a record's qHash in this namespace would hide them.
    using ::qHash;
    if constexpr (std::is_enum_v<T>) {
        return hashing::mixed(seed, qHash(std::underlying_type_t<T>(v)));
    } else if constexpr (hashing::IsOptional<T>::value) {
        return v ? hashField(*v, hashing::mixed(seed, 1)) : hashing::mixed(seed, 0);
    } else if constexpr (requires { v.hashed(); }) {
        return std::apply([seed](const auto&... fields) { return hashFields(seed, fields...); }, v.hashed());
    } else if constexpr (hashing::IsVector<T>::value) {
        seed = hashing::mixed(seed, v.size());
        for (const auto& item : v) seed = hashField(item, seed);
        return seed;
    } else {
        return hashing::mixed(seed, qHash(v));
    }
}

template <class... T>
size_t hashFields(size_t seed, const T&... fields) {
    ((seed = hashField(fields, seed)), ...);
    return seed;
}

// A record's hash from the fields its `hashed()` ties, for Qt's containers too.
template <class Record>
    requires requires(const Record& r) { r.hashed(); }
[[nodiscard]] size_t qHash(const Record& record, size_t seed = 0) {
    return hashField(record, seed);
}

}  // namespace quandrel
