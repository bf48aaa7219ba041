/*
 * Parses and writes JSON, reads typed values out of it by key, and converts times and real numbers
 * to and from text. Bytes enter through parseJson, and the jr readers then take the document
 * apart, nearly all by way of field(), where a null counts as an absent key. Readers named req
 * throw on an absent value or a wrong type, those named opt throw on a wrong type only, and those
 * named len answer with nothing or an empty list in both cases. Pointers and references they
 * return point into the document, which has to outlive them.
 */
#include "utils/json.h"

#include <algorithm>
#include <charconv>

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTimeZone>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>

// Explicit instantiations: the ordinary members of these nlohmann types are compiled in this file,
// whether it uses them or not.
template class nlohmann::basic_json<nlohmann::ordered_map>;
template class std::vector<nlohmann::ordered_json>;
template struct nlohmann::ordered_map<std::string, nlohmann::ordered_json>;
template class nlohmann::detail::serializer<nlohmann::ordered_json>;

namespace quandrel {
namespace {
Q_LOGGING_CATEGORY(recordsLog, "quandrel.records")

[[noreturn]] void fail(std::string_view key, const char* what) {
    // The key leads the message, as in "price: not a number", so a failed read shows which value
    // was at fault.
    throw JsonReadError(std::string(key) + ": " + what);
}

// A null fails like an absent key, because field() gives no pointer for either.
const Json& present(const Json& o, std::string_view key) {
    const Json* v = jr::field(o, key);
    if (!v) fail(key, "required key missing");
    return *v;
}

// A JSON integer as a signed 64-bit value; nothing for an unsigned one above the signed range
// (nlohmann keeps non-negative integers unsigned, so get<qint64>() would wrap it negative).
std::optional<qint64> exactInt(const Json& v) {
    // The unsigned case has to come first: is_number_integer() is true for both kinds, and only
    // this one can exceed the signed range.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > std::uint64_t(std::numeric_limits<qint64>::max())) return std::nullopt;
        return qint64(u);
    }
    return v.get<qint64>();
}

qint64 strictInt(const Json& v, std::string_view key) {
    const auto n = exactInt(v);
    if (!n) fail(key, "integer out of range");
    return *n;
}

// Refuses NaN and infinity, which a JSON value built in code can hold.
double finiteNumber(const Json& v, std::string_view key) {
    const double d = v.get<double>();
    if (!std::isfinite(d)) fail(key, "not a finite number");
    return d;
}

// Any JSON number made whole (integers exactly), failing when it does not fit.
qint64 strictWhole(const Json& v, bool round, std::string_view key);

qint64 wholeOf(double v, bool round, std::string_view key) {
    if (!std::isfinite(v)) fail(key, "not a finite number");
    // -2.5 rounds to -3 and is cut to -2.
    const double w = round ? std::round(v) : std::trunc(v);  // std::round halves away from zero
    // The bound lies just inside 2^63, about 9.223e18, since casting a double outside the range of
    // qint64 is undefined.
    if (w >= 9.2e18 || w <= -9.2e18) fail(key, "number out of range");
    return static_cast<qint64>(w);
}

qint64 strictWhole(const Json& v, bool round, std::string_view key) {
    if (!v.is_number()) fail(key, "not a number");
    // Integers skip the detour through double, which is exact only up to 2^53: 9007199254740993
    // would come back as 9007199254740992.
    if (v.is_number_integer()) return strictInt(v, key);
    return wholeOf(v.get<double>(), round, key);
}

// Any JSON number made whole, or nothing when it is no number or does not fit.
std::optional<qint64> lenientWhole(const Json* v, bool round) {
    // Accepts a null pointer so that the result of field() can be passed straight in.
    if (!v || !v->is_number()) return std::nullopt;
    if (v->is_number_integer()) return exactInt(*v);
    const double d = v->get<double>();
    if (!std::isfinite(d) || std::fabs(d) > 9e18) return std::nullopt;
    return qint64(round ? std::round(d) : std::trunc(d));
}

}  // namespace

// The value has to be a string already: get_ref throws nlohmann's own type error for any other
// type, not a JsonReadError.
QString toQString(const Json& v) {
    const auto& s = v.get_ref<const std::string&>();
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// A string comes out bare, without quotes or escapes; any other value comes out as its JSON text.
QString textForm(const Json& value) {
    if (value.is_string()) return toQString(value);
    return QString::fromUtf8(dumpJson(value));
}

// Gives the text form with a stack of its own instead of recursion, so deep nesting uses heap
// memory and cannot exhaust the call stack.
QString textFormAnyDepth(const Json& value) {
    if (value.is_string()) return toQString(value);
    // Writes one scalar or key through nlohmann, so quotes and control characters are escaped as
    // usual, and bytes that are not valid UTF-8 are replaced instead of raising an exception.
    const auto scalar = [](const Json& v) { return v.dump(-1, ' ', false, Json::error_handler_t::replace); };
    if (!value.is_structured()) return QString::fromStdString(scalar(value));
    // The compact form nlohmann writes, one open container per stack entry.
    struct Open {
        // Borrowed from the document being written, like the iterator beside it.
        const Json* container;
        Json::const_iterator next;
    };
    std::string out;
    std::vector<Open> open;
    const auto enter = [&](const Json& c) {
        out += c.is_object() ? '{' : '[';
        open.push_back({&c, c.cbegin()});
    };
    enter(value);
    while (!open.empty()) {
        Open& top = open.back();
        // An empty container reaches this on its first turn, which yields "{}" or "[]".
        if (top.next == top.container->cend()) {
            out += top.container->is_object() ? '}' : ']';
            open.pop_back();
            continue;
        }
        // The iterator still stands on the child about to be written, so the comma goes before
        // each child but the first: [1,2] gives "1", then ",2".
        if (top.next != top.container->cbegin()) out += ',';
        if (top.container->is_object()) {
            out += scalar(Json(top.next.key()));
            out += ':';
        }
        const Json& child = *top.next;
        // Moves on before the child is entered, because the push in enter may reallocate the stack
        // and leave `top` dangling. `child` refers into the document and stays valid.
        ++top.next;  // `top` is not used past a push
        if (child.is_structured()) enter(child);
        else out += scalar(child);
    }
    return QString::fromStdString(out);
}

Json fromQString(const QString& text) { return Json(text.toStdString()); }

namespace {
// A byte iterator and a document builder of this file's own. The parser's templates are
// instantiated for them here alone, so every build parses with this file's code as it was
// compiled: the tests' unoptimised build compiles this file optimised, and a shared
// instantiation would have been taken from any unoptimised file that parses too.
struct JsonBytes {
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;
    // Points into the parsed byte array without owning it, so that array has to live until the
    // parse ends.
    const char* at = nullptr;
    reference operator*() const { return *at; }
    JsonBytes& operator++() {
        ++at;
        return *this;
    }
    JsonBytes operator++(int) { return JsonBytes{at++}; }
    bool operator==(const JsonBytes&) const = default;
};

// Builds the document as nlohmann's own builder does (a later duplicate key replaces the
// earlier value where the first stood; a syntax error throws with nlohmann's message), but
// bottom up: a finished value is moved into its parent, and an object's members are moved in
// once it is complete. Growing an object member by member moved nothing: its entries have const
// keys, so each growth copied every finished sibling, subtree and all.
class JsonDocumentBuilder {
public:
    // The root is kept by reference and written once, when the outermost value is complete.
    explicit JsonDocumentBuilder(Json& root) : _root(root) {}
    // Returning true, here and in the handlers below, tells the parser to go on.
    bool null() { return place(Json(nullptr)); }
    bool boolean(bool v) { return place(Json(v)); }
    bool number_integer(Json::number_integer_t v) { return place(Json(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return place(Json(v)); }
    bool number_float(Json::number_float_t v, const Json::string_t&) { return place(Json(v)); }
    bool string(Json::string_t& v) { return place(Json(v)); }
    bool binary(Json::binary_t& v) { return place(Json::binary(v)); }
    bool start_object(std::size_t) {
        // The members wait in a list of their own; the object value stays empty until end_object.
        _open.push_back(Open{Json(Json::value_t::object), {}, {}});
        return true;
    }
    bool key(Json::string_t& k) {
        // Held until the value arrives. A nested object keeps its keys in its own entry, so the
        // outer key survives the nesting.
        _open.back().key = k;
        return true;
    }
    bool end_object() {
        // Taken off the stack before place() runs below, so that place() finds the parent on top.
        Open top = std::move(_open.back());
        _open.pop_back();
        auto& object = top.value.get_ref<Json::object_t&>();
        // There can be no more entries than members, so the object never regrows while it is
        // filled and nothing finished is copied.
        object.reserve(top.members.size());
        for (auto& [k, v] : top.members) {
            // {"a":1,"b":2,"a":3} becomes {"a":3,"b":2}. The search is linear, so the work for one
            // object grows with the square of its member count.
            const auto same = std::find_if(object.begin(), object.end(), [&k](const auto& e) { return e.first == k; });
            if (same != object.end()) same->second = std::move(v);
            else object.emplace_back(std::move(k), std::move(v));
        }
        return place(std::move(top.value));
    }
    bool start_array(std::size_t) {
        _open.push_back(Open{Json(Json::value_t::array), {}, {}});
        return true;
    }
    bool end_array() {
        // As with objects, the finished array leaves the stack before it is placed in its parent.
        Json array = std::move(_open.back().value);
        _open.pop_back();
        return place(std::move(array));
    }
    [[noreturn]] bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        // Leaves the parse by exception, so no half-built document is returned.
        throw JsonReadError(e.what());
    }

private:
    struct Open {
        // The container under construction; its type tells place() where a child goes.
        Json value;
        std::vector<std::pair<std::string, Json>> members;  // an object's, in the text's order
        // The key last read, waiting for its value; unused while an array is open.
        std::string key;
    };
    // Puts a finished value where it belongs: the root if nothing is open, the end of an open
    // array, or an open object's member list under the waiting key.
    bool place(Json&& v) {
        if (_open.empty()) {
            _root = std::move(v);
            return true;
        }
        Open& top = _open.back();
        if (top.value.is_array()) top.value.get_ref<Json::array_t&>().push_back(std::move(v));
        else top.members.emplace_back(std::move(top.key), std::move(v));
        return true;
    }
    Json& _root;
    // The containers not yet closed, outermost first.
    std::vector<Open> _open;
};
}  // namespace

// Empty input, a syntax error and anything but blanks after the value all end in JsonReadError, so
// callers have one type to catch for bad text.
Json parseJson(const QByteArray& bytes) {
    try {
        Json root;
        JsonDocumentBuilder builder(root);
        // The result can go unread because the builder never returns false: it either continues or
        // throws.
        Json::sax_parse(JsonBytes{bytes.constBegin()}, JsonBytes{bytes.constEnd()}, &builder);
        return root;
    } catch (const Json::exception& e) {
        throw JsonReadError(e.what());
    }
}

QByteArray dumpJson(const Json& value, int indent) {
    // Invalid UTF-8 in a string is written as the replacement character; nlohmann's default would
    // throw. A negative indent puts everything on one line.
    const std::string s = value.dump(indent, ' ', false, Json::error_handler_t::replace);
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

// Tries Qt's own formats first and takes the text apart only when both fail. Blank or unreadable
// text gives nothing and no exception.
std::optional<QDateTime> parseIsoTime(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!dt.isValid()) dt = QDateTime::fromString(t, Qt::ISODate);
    if (!dt.isValid()) {
        // Fractions longer than milliseconds (server microseconds): keep the first six digits.
        static const QRegularExpression frac(QStringLiteral(R"(^(.*T\d\d:\d\d:\d\d)\.(\d+)(.*)$)"));
        const auto m = frac.match(t);
        if (m.hasMatch()) {
            const QString digits = m.captured(2);
            // Parses the time without its fraction but with its zone: "T10:20:30.1234567Z" is read
            // as "T10:20:30Z".
            dt = QDateTime::fromString(m.captured(1) + m.captured(3), Qt::ISODate);
            if (dt.isValid()) {
                // Padding gives short fractions their place value: "5" becomes 500000
                // microseconds, or 500 ms. "1234567" is cut to 123456, or 123 ms, never rounded
                // up.
                const qint64 micros = digits.left(6).leftJustified(6, '0').toLongLong();
                dt = dt.addMSecs(micros / 1000);
            }
        }
    }
    if (!dt.isValid()) return std::nullopt;
    return dt;
}

QString writeIsoTime(const QDateTime& time) {
    // Converted first, because the Z added below states that the digits are UTC.
    const QDateTime utc = time.toUTC();
    return utc.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QLatin1Char('Z');
}

namespace jr {

// Gives nullptr for an absent key and for a null. A value that is no object throws even under the
// lenient readers, since they look keys up here too.
const Json* field(const Json& o, std::string_view key) {
    if (!o.is_object()) throw JsonReadError("not an object");
    const auto it = o.find(key);
    if (it == o.end() || it->is_null()) return nullptr;
    return &*it;
}

QString reqString(const Json& o, std::string_view key) {
    const Json& v = present(o, key);
    if (!v.is_string()) fail(key, "not a text");
    return toQString(v);
}

// Absent or null gives nothing, a text gives its value, and any other type throws.
std::optional<QString> optString(const Json& o, std::string_view key) {
    const Json* v = field(o, key);
    if (!v) return std::nullopt;
    if (!v->is_string()) fail(key, "not a text");
    return toQString(*v);
}

// A wrong type counts as absent here, where optString would throw.
std::optional<QString> lenString(const Json& o, std::string_view key) {
    const Json* v = field(o, key);
    if (!v || !v->is_string()) return std::nullopt;
    return toQString(*v);
}

bool reqBool(const Json& o, std::string_view key) {
    const Json& v = present(o, key);
    if (!v.is_boolean()) fail(key, "not a bool");
    return v.get<bool>();
}

bool optBool(const Json& o, std::string_view key, bool fallback) {
    const Json* v = field(o, key);
    // The fallback stands in for an absent or null value only; a wrong type still throws.
    if (!v) return fallback;
    if (!v->is_boolean()) fail(key, "not a bool");
    return v->get<bool>();
}

std::optional<bool> lenBool(const Json& o, std::string_view key) {
    const Json* v = field(o, key);
    if (!v || !v->is_boolean()) return std::nullopt;
    return v->get<bool>();
}

qint64 reqInt(const Json& o, std::string_view key) {
    const Json& v = present(o, key);
    // Goes by how the number is stored, so 5.0, kept as a floating value, is refused although it
    // is whole.
    if (!v.is_number_integer()) fail(key, "not an integer");
    return strictInt(v, key);
}

std::optional<qint64> optInt(const Json& o, std::string_view key) {
    const Json* v = field(o, key);
    if (!v) return std::nullopt;
    if (!v->is_number_integer()) fail(key, "not an integer");
    return strictInt(*v, key);
}

std::optional<qint64> lenInt(const Json& o, std::string_view key) {
    const Json* v = field(o, key);
    if (!v || !v->is_number_integer()) return std::nullopt;
    // An integer above the signed range gives nothing here, where optInt throws.
    return exactInt(*v);
}

// Takes any JSON number, halves going away from zero: 2.5 gives 3.
std::optional<qint64> optRounded(const Json& o, std::string_view key) {
    const Json* v = field(o, key);
    if (!v) return std::nullopt;
    return strictWhole(*v, true, key);
}

// Takes any JSON number and drops the fraction: 2.9 gives 2 and -2.9 gives -2.
std::optional<qint64> optCut(const Json& o, std::string_view key) {
    const Json* v = field(o, key);
    if (!v) return std::nullopt;
    return strictWhole(*v, false, key);
}

qint64 reqCut(const Json& o, std::string_view key) { return strictWhole(present(o, key), false, key); }

double reqNumber(const Json& o, std::string_view key) {
    const Json& v = present(o, key);
    if (!v.is_number()) fail(key, "not a number");
    return finiteNumber(v, key);
}

std::optional<double> optNumber(const Json& o, std::string_view key) {
    const Json* v = field(o, key);
    if (!v) return std::nullopt;
    if (!v->is_number()) fail(key, "not a number");
    return finiteNumber(*v, key);
}

// Absent, null, 1 and "true" all read as false; only a JSON true counts.
bool trueOnly(const Json& o, std::string_view key) {
    const Json* v = field(o, key);
    return v && v->is_boolean() && v->get<bool>();
}

std::optional<double> lenNumber(const Json& o, std::string_view key) {
    const Json* v = field(o, key);
    if (!v || !v->is_number()) return std::nullopt;
    const double d = v->get<double>();
    if (!std::isfinite(d)) return std::nullopt;
    return d;
}

// Text that is present but is no time throws, so an empty result means the key was absent or null.
std::optional<QDateTime> strictTime(const Json& o, std::string_view key) {
    const auto text = optString(o, key);
    if (!text) return std::nullopt;
    auto t = parseIsoTime(*text);
    if (!t) fail(key, "not a time");
    return t;
}

// Lenient about the text only: an unreadable time gives nothing, but a value that is not a text
// still throws in optString.
std::optional<QDateTime> lenientTime(const Json& o, std::string_view key) {
    const auto text = optString(o, key);
    if (!text) return std::nullopt;
    return parseIsoTime(*text);
}

// The most forgiving of the three time readers: neither a wrong type nor an unreadable text
// throws.
std::optional<QDateTime> lenTime(const Json& o, std::string_view key) {
    const Json* v = field(o, key);
    if (!v || !v->is_string()) return std::nullopt;
    return parseIsoTime(toQString(*v));
}

const Json& reqObject(const Json& o, std::string_view key) {
    const Json& v = present(o, key);
    if (!v.is_object()) fail(key, "not an object");
    return v;
}

// nullptr means absent or null; a wrong type throws, so a returned pointer always leads to an
// object.
const Json* optObject(const Json& o, std::string_view key) {
    const Json* v = field(o, key);
    if (v && !v->is_object()) fail(key, "not an object");
    return v;
}

const Json* optArray(const Json& o, std::string_view key) {
    const Json* v = field(o, key);
    if (v && !v->is_array()) fail(key, "not a list");
    return v;
}

const Json& reqArray(const Json& o, std::string_view key) {
    const Json& v = present(o, key);
    if (!v.is_array()) fail(key, "not a list");
    return v;
}

// `key` is the name of the list and serves only the error message.
const Json& elementObject(const Json& element, std::string_view key) {
    if (!element.is_object()) fail(key, "list element is not an object");
    return element;
}

// An absent list and an empty one look the same to the caller. One wrong element fails the whole
// read.
QList<double> optNumberList(const Json& o, std::string_view key) {
    QList<double> out;
    const Json* list = optArray(o, key);
    if (!list) return out;
    out.reserve(qsizetype(list->size()));
    for (const Json& e : *list) {
        if (!e.is_number()) fail(key, "list element is not a number");
        out.append(finiteNumber(e, key));
    }
    return out;
}

QStringList optTextList(const Json& o, std::string_view key) {
    QStringList out;
    const Json* list = optArray(o, key);
    if (!list) return out;
    for (const Json& e : *list) {
        if (!e.is_string()) fail(key, "list element is not a text");
        out.append(toQString(e));
    }
    return out;
}

// Leaves out elements that are not texts but keeps empty texts. The value itself still has to be a
// list, or optArray throws.
QStringList optTextsKept(const Json& o, std::string_view key) {
    QStringList out;
    const Json* list = optArray(o, key);
    if (!list) return out;
    for (const Json& e : *list)
        if (e.is_string()) out.append(toQString(e));
    return out;
}

std::optional<QString> lenNonEmptyString(const Json& o, std::string_view key) {
    auto s = lenString(o, key);
    if (!s || s->isEmpty()) return std::nullopt;
    return s;
}

std::optional<qint64> lenRounded(const Json& o, std::string_view key) { return lenientWhole(field(o, key), true); }

std::optional<qint64> lenCut(const Json& o, std::string_view key) { return lenientWhole(field(o, key), false); }

// For a value already in hand, such as a list element, with the same cut as lenCut.
std::optional<qint64> lenCutOf(const Json& value) { return lenientWhole(&value, false); }

QStringList lenStrings(const Json& o, std::string_view key) {
    QStringList out;
    const Json* v = lenArray(o, key);
    if (!v) return out;
    for (const auto& e : *v)
        if (e.is_string() && !e.get_ref<const std::string&>().empty()) out << toQString(e);
    return out;
}

const Json& raw(const Json& o, std::string_view key) {
    // Static, so the reference returned for an absent key stays valid after the call.
    static const Json null;
    const Json* v = field(o, key);
    return v ? *v : null;
}

const Json* lenObject(const Json& o, std::string_view key) {
    const Json* v = field(o, key);
    return v && v->is_object() ? v : nullptr;
}

const Json* lenArray(const Json& o, std::string_view key) {
    const Json* v = field(o, key);
    return v && v->is_array() ? v : nullptr;
}

}  // namespace jr

// ---- readers of the report and money records ----
namespace {
[[noreturn]] void reportFail(std::string_view key, const char* what) {
    throw JsonReadError(std::string(key) + ": " + what);
}
// A JSON integer that fits the signed 64-bit range.
bool listIntegerFits(const Json& v) {
    // Tested as unsigned, so a value above the signed maximum is refused before anyone reads it as
    // qint64 and gets a negative number.
    if (v.is_number_unsigned()) return v.get<quint64>() <= quint64(std::numeric_limits<qint64>::max());
    return v.is_number_integer();
}
}  // namespace

namespace jr {

QDateTime reqTimeText(const Json& o, std::string_view key) {
    const auto t = strictTime(o, key);
    // strictTime has already thrown for a wrong type or an unreadable text, so an empty result can
    // only mean absent or null.
    if (!t) reportFail(key, "required key missing");
    return *t;
}

// Checks every element before returning, so the caller can walk the list without testing types
// again.
const Json* objectList(const Json& o, std::string_view key) {
    const Json* list = optArray(o, key);
    if (!list) return nullptr;
    for (const Json& e : *list)
        if (!e.is_object()) reportFail(key, "list element is not an object");
    return list;
}

const Json& reqObjectList(const Json& o, std::string_view key) {
    const Json* list = objectList(o, key);
    if (!list) reportFail(key, "required key missing");
    return *list;
}

void logRowsLeftOut(std::string_view key, std::size_t leftOut, std::size_t rows) {
    // The key is printed with its length because a string_view need not end in a null character.
    qCWarning(recordsLog, "%.*s: %zu of %zu rows left out, their shape is wrong", int(key.size()), key.data(), leftOut,
              rows);
}

// The pointers lead into `o` and hold only while that document lives unchanged. Elements of other
// types are skipped without a trace, so the count may differ from the list's.
std::vector<const Json*> objectsIn(const Json& o, std::string_view key) {
    std::vector<const Json*> out;
    if (const Json* list = optArray(o, key))
        for (const Json& e : *list)
            if (e.is_object()) out.push_back(&e);
    return out;
}

QStringList textsIn(const Json& o, std::string_view key) {
    QStringList out;
    if (const Json* list = optArray(o, key))
        for (const Json& e : *list)
            if (e.is_string()) out << toQString(e);
    return out;
}

std::vector<double> optNumbers(const Json& o, std::string_view key) {
    std::vector<double> out;
    if (const Json* list = optArray(o, key)) {
        for (const Json& e : *list) {
            if (!e.is_number()) reportFail(key, "list element is not a number");
            out.push_back(e.get<double>());
        }
    }
    return out;
}

std::vector<qint64> optInts(const Json& o, std::string_view key) {
    std::vector<qint64> out;
    if (const Json* list = optArray(o, key)) {
        for (const Json& e : *list) {
            // The range check has to precede get<qint64>(), which would wrap a larger unsigned
            // value to a negative one.
            if (!listIntegerFits(e)) reportFail(key, "list element is not an integer");
            out.push_back(e.get<qint64>());
        }
    }
    return out;
}

std::optional<QString> anyText(const Json& o, std::string_view key) {
    const Json* v = field(o, key);
    if (!v) return std::nullopt;
    // Checked before the text is made, because nlohmann's dump calls itself once per level and
    // deep nesting could exhaust the call stack.
    if (!nestsAtMost(*v, 64)) fail(key, "nested too deeply");
    return textForm(*v);
}

// A scalar has 0 levels, [1] has 1 and [[1]] has 2; an empty container counts as a level too. The
// walk is a loop, so it can itself take any depth.
bool nestsAtMost(const Json& value, int levels) {
    // Breadth by levels: every container of one level, then their children.
    std::vector<const Json*> level{&value};
    for (int depth = 0; !level.empty(); ++depth) {
        std::vector<const Json*> next;
        for (const Json* v : level) {
            if (!v->is_structured()) continue;
            // With levels = 1, [[1]] passes at depth 0 and fails at depth 1, where the inner list
            // turns up.
            if (depth >= levels) return false;
            for (const Json& child : *v) next.push_back(&child);
        }
        level = std::move(next);
    }
    return true;
}

}  // namespace jr
// Writes the shortest digits that read back as the same double, without an exponent: 1e21 becomes
// "1000000000000000000000.0".
QString queryRealText(double value) {
    char buffer[512];  // the longest fixed form of a double is about 330 characters
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (written.ec != std::errc()) return QString::number(value, 'g', 17);
    QString text = QString::fromLatin1(buffer, written.ptr - buffer);
    // Marks whole values as real numbers, 5 giving "5.0"; infinity and NaN are left without the
    // suffix.
    if (std::isfinite(value) && !text.contains(QLatin1Char('.'))) text += QStringLiteral(".0");
    return text;
}

}  // namespace quandrel
