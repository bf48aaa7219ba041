#pragma once
// Server answers and stored JSON are read with nlohmann::ordered_json: it tells 3 from 3.0,
// keeps key order and writes 1.0 as "1.0". The readers below implement the three key rules
// every record states: required, optional (null = missing, other kind fails) and lenient
// (other kind counts as missing).
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

// The document type's own members, its list and its writer are compiled once, in
// utils/json.cpp, which every build compiles optimised: the tests' unoptimised build otherwise
// spent a fifth of its time inside unoptimised copies of them.
extern template class nlohmann::basic_json<nlohmann::ordered_map>;
extern template class std::vector<nlohmann::ordered_json>;
extern template struct nlohmann::ordered_map<std::string, nlohmann::ordered_json>;
extern template class nlohmann::detail::serializer<nlohmann::ordered_json>;

namespace quandrel {

using Json = nlohmann::ordered_json;

// An answer that does not read into its record; the REST client turns it into the
// "unexpected answer" failure.
class JsonReadError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[nodiscard]] QString toQString(const Json& textValue);  // the value must be a JSON string
// A text value as it stands, any other value as its JSON text (as codes are compared).
[[nodiscard]] QString textForm(const Json& value);
// The same text form written without recursion, so a value of any nesting is safe to turn into
// text (a server answer may nest lists far deeper than the stack allows).
[[nodiscard]] QString textFormAnyDepth(const Json& value);
[[nodiscard]] Json fromQString(const QString& text);
[[nodiscard]] Json parseJson(const QByteArray& bytes);    // throws JsonReadError
[[nodiscard]] QByteArray dumpJson(const Json& value, int indent = -1);
// A real as a query value: every digit written out (1e-7 is "0.0000001", never an exponent the
// server might not read), and ".0" on whole numbers.
[[nodiscard]] QString queryRealText(double value);

// ISO-8601 time texts: strict (nullopt when not a time) and the writer used for stored copies
// (UTC, milliseconds, "Z", microseconds when not zero).
[[nodiscard]] std::optional<QDateTime> parseIsoTime(const QString& text);
[[nodiscard]] QString writeIsoTime(const QDateTime& time);

namespace jr {

// Missing or null: the default; another kind fails (the "optional" rule).
[[nodiscard]] const Json* field(const Json& object, std::string_view key);  // null counts as missing

[[nodiscard]] QString reqString(const Json& o, std::string_view key);
[[nodiscard]] std::optional<QString> optString(const Json& o, std::string_view key);
[[nodiscard]] std::optional<QString> lenString(const Json& o, std::string_view key);

[[nodiscard]] bool reqBool(const Json& o, std::string_view key);
[[nodiscard]] bool optBool(const Json& o, std::string_view key, bool fallback);
[[nodiscard]] std::optional<bool> lenBool(const Json& o, std::string_view key);

// Strict integers: a JSON integer only (3.0 is another kind). An integer beyond the signed
// 64-bit range fails a strict key and counts as missing under a lenient one.
[[nodiscard]] qint64 reqInt(const Json& o, std::string_view key);
[[nodiscard]] std::optional<qint64> optInt(const Json& o, std::string_view key);
[[nodiscard]] std::optional<qint64> lenInt(const Json& o, std::string_view key);
// Any JSON number made whole: rounded halves away from zero, or cut toward zero.
[[nodiscard]] std::optional<qint64> optRounded(const Json& o, std::string_view key);
[[nodiscard]] std::optional<qint64> optCut(const Json& o, std::string_view key);
[[nodiscard]] qint64 reqCut(const Json& o, std::string_view key);

// Reals: any JSON number (a value that is not finite fails).
[[nodiscard]] double reqNumber(const Json& o, std::string_view key);
[[nodiscard]] std::optional<double> optNumber(const Json& o, std::string_view key);
// True only for the JSON value true; anything else, absence included, is false.
[[nodiscard]] bool trueOnly(const Json& o, std::string_view key);
// A finite number only; anything else counts as missing.
[[nodiscard]] std::optional<double> lenNumber(const Json& o, std::string_view key);

// Times: the value must be a text when present; strict fails on a text that is not a time,
// lenient gives nullopt for it.
[[nodiscard]] std::optional<QDateTime> strictTime(const Json& o, std::string_view key);
[[nodiscard]] std::optional<QDateTime> lenientTime(const Json& o, std::string_view key);
// A time whose kind is not checked either: a value that is not a text, or a text that is not a
// time, gives nullopt.
[[nodiscard]] std::optional<QDateTime> lenTime(const Json& o, std::string_view key);

[[nodiscard]] const Json& reqObject(const Json& o, std::string_view key);
[[nodiscard]] const Json* optObject(const Json& o, std::string_view key);
[[nodiscard]] const Json* optArray(const Json& o, std::string_view key);
[[nodiscard]] const Json& reqArray(const Json& o, std::string_view key);
// A list element that must be an object (key names the list in the failure).
[[nodiscard]] const Json& elementObject(const Json& element, std::string_view key);
// A list or nothing (another kind fails): of numbers, each a finite number; of texts, each a
// text; or of texts kept from any elements (the others dropped).
[[nodiscard]] QList<double> optNumberList(const Json& o, std::string_view key);
[[nodiscard]] QStringList optTextList(const Json& o, std::string_view key);
[[nodiscard]] QStringList optTextsKept(const Json& o, std::string_view key);

// A list of objects, each read by `static T fromJson(const Json&)`: missing or null gives an
// empty list; a value that is not a list, or an element that is not an object, fails.
template <class T>
[[nodiscard]] QList<T> objectList(const Json& o, std::string_view key) {
    QList<T> out;
    const Json* list = optArray(o, key);
    if (!list) return out;
    out.reserve(qsizetype(list->size()));
    for (const Json& e : *list) out.append(T::fromJson(elementObject(e, key)));
    return out;
}

// The lenient rule for records whose every part may be missing (the board rows' signals):
// a text that is empty counts as missing too; a number is made whole when it is finite and
// within ±9e18, rounded half away from zero or cut toward zero; a list of texts keeps its
// non-empty texts; an object or list of another kind counts as missing.
[[nodiscard]] std::optional<QString> lenNonEmptyString(const Json& o, std::string_view key);
[[nodiscard]] std::optional<qint64> lenRounded(const Json& o, std::string_view key);
[[nodiscard]] std::optional<qint64> lenCut(const Json& o, std::string_view key);
[[nodiscard]] QStringList lenStrings(const Json& o, std::string_view key);
// The same for a value that is not under a key (a list element).
[[nodiscard]] std::optional<qint64> lenCutOf(const Json& value);
[[nodiscard]] const Json* lenObject(const Json& o, std::string_view key);
[[nodiscard]] const Json* lenArray(const Json& o, std::string_view key);

// A part read by its record's `static std::optional<T> fromJson(const Json&)` when the key
// holds an object; nothing otherwise.
template <class T>
[[nodiscard]] auto lenRecord(const Json& o, std::string_view key) -> decltype(T::fromJson(o)) {
    const Json* v = lenObject(o, key);
    if (!v) return std::nullopt;
    return T::fromJson(*v);
}

// ---- readers of the report and money records ----
// A required ISO-8601 time text, as parsed (its offset kept); a text that is not a time fails.
[[nodiscard]] QDateTime reqTimeText(const Json& o, std::string_view key);
// A list of objects: missing or null gives none; another kind, or an element that is not an
// object, fails. The required form fails on a missing key too.
[[nodiscard]] const Json* objectList(const Json& o, std::string_view key);
[[nodiscard]] const Json& reqObjectList(const Json& o, std::string_view key);
// The object elements (or the text elements) of a list, others skipped; missing or null gives
// none, a value that is not a list fails.
[[nodiscard]] std::vector<const Json*> objectsIn(const Json& o, std::string_view key);
[[nodiscard]] QStringList textsIn(const Json& o, std::string_view key);
// Lists whose every element is a number (any, as reals) or a JSON integer; missing or null
// gives an empty list; any other element or kind fails.
[[nodiscard]] std::vector<double> optNumbers(const Json& o, std::string_view key);
[[nodiscard]] std::vector<qint64> optInts(const Json& o, std::string_view key);
// Whether a value nests no deeper than `levels` lists or objects; checked without recursion,
// so any value can be asked before it is written out.
[[nodiscard]] bool nestsAtMost(const Json& value, int levels);

// Each element of a list of objects read by T::fromJson, in order.
template <class T>
[[nodiscard]] std::vector<T> listOf(const Json& o, std::string_view key) {
    std::vector<T> out;
    if (const Json* list = objectList(o, key)) {
        out.reserve(list->size());
        for (const Json& e : *list) out.push_back(T::fromJson(e));
    }
    return out;
}
template <class T>
[[nodiscard]] std::vector<T> reqListOf(const Json& o, std::string_view key) {
    const Json& list = reqObjectList(o, key);
    std::vector<T> out;
    out.reserve(list.size());
    for (const Json& e : list) out.push_back(T::fromJson(e));
    return out;
}

// The rows of a list, each read by T::fromJson: a row that is not an object or does not read is
// left out and the others kept, so one wrong-shaped row costs only itself; how many were left out
// goes to the log. Missing or null gives no rows; a value that is not a list fails. The required
// form fails on a missing key too.
void logRowsLeftOut(std::string_view key, std::size_t leftOut, std::size_t rows);
template <class T>
[[nodiscard]] std::vector<T> keptRowsIn(const Json* list, std::string_view key) {
    std::vector<T> out;
    if (!list) return out;
    out.reserve(list->size());
    std::size_t leftOut = 0;
    for (const Json& e : *list) {
        if (!e.is_object()) {
            ++leftOut;
            continue;
        }
        try {
            out.push_back(T::fromJson(e));
        } catch (const JsonReadError&) {
            ++leftOut;
        } catch (const Json::exception&) {
            ++leftOut;
        }
    }
    if (leftOut) logRowsLeftOut(key, leftOut, list->size());
    return out;
}
template <class T>
[[nodiscard]] std::vector<T> keptRows(const Json& o, std::string_view key) {
    return keptRowsIn<T>(optArray(o, key), key);
}
template <class T>
[[nodiscard]] std::vector<T> reqKeptRows(const Json& o, std::string_view key) {
    return keptRowsIn<T>(&reqArray(o, key), key);
}

// The "object if object" rule: the record's reader (which gives T or std::optional<T>) runs
// only when the key holds an object; any other value gives nothing.
template <class T>
[[nodiscard]] std::optional<T> objectIf(const Json& o, std::string_view key) {
    const Json* v = lenObject(o, key);
    if (!v) return std::nullopt;
    return T::fromJson(*v);
}

// The value under a key as it stands, for readers that take any value; null when missing.
[[nodiscard]] const Json& raw(const Json& o, std::string_view key);
// Any value as text: a text as it stands, another value as its JSON text; none when missing
// or null. A value nested deeper than 64 lists or objects fails, as it cannot be written out
// safely.
[[nodiscard]] std::optional<QString> anyText(const Json& o, std::string_view key);

}  // namespace jr
}  // namespace quandrel
