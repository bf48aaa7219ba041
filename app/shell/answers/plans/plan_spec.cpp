/*
 * Turns plan recipes into JSON and back, and steps along a recipe by adding an edit or dropping
 * the last one. Writing leaves out whatever is empty or unset, and the compact text of that JSON
 * serves as the recipe's key. Reading goes from the recipe to its edits to their targets, and
 * failure is handed upward, so one unreadable edit makes the whole recipe none. Some oddities are
 * forgiven on the way: unknown venue ids are dropped, and a flag that is not the number 1 counts
 * as unset.
 */
#include <array>
#include <cmath>
#include <limits>

#include "shell/cards/plan_session.h"

namespace quandrel {

namespace {

using namespace Qt::StringLiterals;

// The place in this list is the number of the PlanOpKind it names: toJson looks the name up by
// that number and fromJson casts the place back. Reordering or inserting here without the same
// change in the enum would turn one edit into another.
constexpr std::array<const char*, 14> kKindNames = {"add",  "remove", "replace", "budget",  "copies",  "venues",   "fast",
                                                    "calm", "fill",   "risk",    "quality", "stretch", "unpaced", "paced"};

// A read that can be absent, present, or of the wrong shape (which makes the whole recipe unreadable).
template <class T>
struct Field final {
    // bad means the wrong shape, no value without bad means absent; callers have to test bad
    // first, since both leave value empty.
    bool bad = false;
    std::optional<T> value;
};

// An explicit null counts the same as a missing key.
bool specAbsent(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() || it->is_null();
}

// A whole number; a real one is cut toward zero; one beyond 64 bits is unreadable.
Field<qint64> wholeAt(const Json& object, const char* key) {
    if (specAbsent(object, key)) return {};
    const Json& v = object.at(key);
    if (v.is_number_integer()) {
        // The read as qint64 would wrap a larger unsigned number to a negative one, so it is
        // refused first.
        if (v.is_number_unsigned() && v.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<qint64>::max())) {
            return {true, std::nullopt};
        }
        return {false, v.get<qint64>()};
    }
    if (v.is_number_float()) {
        // 2.9 gives 2 and -2.9 gives -2. The upper bound is 2^63, one past the largest qint64,
        // hence >=; the lower bound, -2^63, itself fits, hence <. Casting a real outside this
        // range would be undefined behaviour.
        const double d = std::trunc(v.get<double>());
        if (!std::isfinite(d) || d >= 9.2233720368547758e18 || d < -9.2233720368547758e18) return {true, std::nullopt};
        return {false, qint64(d)};
    }
    return {true, std::nullopt};
}

Field<QString> textAt(const Json& object, const char* key) {
    if (specAbsent(object, key)) return {};
    const Json& v = object.at(key);
    if (!v.is_string()) return {true, std::nullopt};
    return {false, QString::fromStdString(v.get<std::string>())};
}

// Flags never make a recipe unreadable: 1 and 1.0 are true, while true, "1", 2 or a missing key
// are false.
bool oneAt(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number()) return false;
    return it->is_number_float() ? it->get<double>() == 1.0 : it->get<qint64>() == 1;
}

// An absent list reads as an empty one, so value is set whenever bad is false; PlanOp::fromJson
// relies on that when it dereferences the three lists. Order and repeats are kept.
Field<QStringList> venuesAt(const Json& object, const char* key) {
    if (specAbsent(object, key)) return {false, QStringList{}};
    const Json& v = object.at(key);
    if (!v.is_array()) return {true, std::nullopt};
    static const QStringList known = {u"lis-skins"_s, u"tradeit"_s, u"waxpeer"_s, u"aim-market"_s, u"avan"_s};
    QStringList out;
    for (const Json& e : v) {
        if (!e.is_string()) continue;
        const QString id = QString::fromStdString(e.get<std::string>());
        if (known.contains(id)) out.append(id);
    }
    return {false, out};
}

Json venueArray(const QStringList& ids) {
    Json a = Json::array();
    for (const QString& id : ids) a.push_back(id.toStdString());
    return a;
}

// The target read, or none for a value that is no object; bad when an object has a field of the wrong shape.
Field<PlanTarget> specTargetOf(const Json& value) {
    if (!value.is_object()) return {};
    PlanTarget t;
    const Field<qint64> i = wholeAt(value, "i");
    const Field<QString> k = textAt(value, "k");
    const Field<QString> w = textAt(value, "w");
    if (i.bad || k.bad || w.bad) return {true, std::nullopt};
    t.i = i.value;
    t.k = k.value;
    t.w = w.value;
    t.t = oneAt(value, "t");
    t.a = oneAt(value, "a");
    return {false, t};
}

QString specCompact(const Json& json) { return QString::fromUtf8(dumpJson(json)); }

}  // namespace

Json PlanTarget::toJson() const {
    Json o = Json::object();
    if (i) o["i"] = *i;
    if (k) o["k"] = k->toStdString();
    if (w) o["w"] = w->toStdString();
    if (t) o["t"] = 1;
    if (a) o["a"] = 1;
    return o;
}

std::optional<PlanTarget> PlanTarget::fromJson(const Json& value) {
    Field<PlanTarget> read = specTargetOf(value);
    if (read.bad) return std::nullopt;
    return read.value;
}

QString PlanTarget::toString() const { return specCompact(toJson()); }

Json PlanOp::toJson() const {
    Json o = Json::object();
    o["k"] = kKindNames.at(std::size_t(kind));
    if (!w.isEmpty()) o["w"] = w.toStdString();
    if (n) o["n"] = *n;
    if (b) o["b"] = *b;
    if (x) o["x"] = *x;
    if (t) o["t"] = t->toJson();
    if (!v.isEmpty()) o["v"] = venueArray(v);
    if (!vo.isEmpty()) o["vo"] = venueArray(vo);
    if (!vb.isEmpty()) o["vb"] = venueArray(vb);
    if (va) o["va"] = 1;
    if (c) o["c"] = 1;
    return o;
}

std::optional<PlanOp> PlanOp::fromJson(const Json& value) {
    if (!value.is_object()) return std::nullopt;
    const auto k = value.find("k");
    if (k == value.end() || !k->is_string()) return std::nullopt;
    const std::string name = k->get<std::string>();
    PlanOp op;
    bool known = false;
    for (std::size_t i = 0; i < kKindNames.size(); ++i) {
        if (name == kKindNames.at(i)) {
            op.kind = PlanOpKind(i);
            known = true;
        }
    }
    if (!known) return std::nullopt;
    const Field<QString> w = textAt(value, "w");
    const Field<qint64> n = wholeAt(value, "n");
    const Field<qint64> b = wholeAt(value, "b");
    const Field<qint64> x = wholeAt(value, "x");
    const Field<QStringList> v = venuesAt(value, "v");
    const Field<QStringList> vo = venuesAt(value, "vo");
    const Field<QStringList> vb = venuesAt(value, "vb");
    Field<PlanTarget> t;
    // A target of another type, such as 5, leaves the edit without a target; only an object with a
    // wrong field, such as "i" holding a text, refuses the edit.
    if (!specAbsent(value, "t")) t = specTargetOf(value.at("t"));
    if (w.bad || n.bad || b.bad || x.bad || v.bad || vo.bad || vb.bad || t.bad) return std::nullopt;
    op.w = w.value.value_or(QString());
    op.n = n.value;
    op.b = b.value;
    op.x = x.value;
    op.t = t.value;
    op.v = *v.value;
    op.vo = *vo.value;
    op.vb = *vb.value;
    op.va = oneAt(value, "va");
    op.c = oneAt(value, "c");
    return op;
}

QString PlanOp::toString() const { return specCompact(toJson()); }

Json PlanSpec::toJson() const {
    Json o = Json::object();
    o["v"] = 1;
    o["q"] = q.toStdString();
    if (!ops.isEmpty()) {
        Json a = Json::array();
        for (const PlanOp& op : ops) a.push_back(op.toJson());
        o["o"] = a;
    }
    return o;
}

std::optional<PlanSpec> PlanSpec::fromJson(const Json& value) {
    if (!value.is_object()) return std::nullopt;
    const auto v = value.find("v");
    if (v == value.end() || !v->is_number() || v->get<double>() != 1.0) return std::nullopt;
    const Field<QString> q = textAt(value, "q");
    // A request of blanks alone is refused, but an accepted one keeps its outer spaces, so toJson
    // gives the same q back.
    if (q.bad || !q.value || q.value->trimmed().isEmpty()) return std::nullopt;
    PlanSpec spec;
    spec.q = *q.value;
    if (!specAbsent(value, "o")) {
        const Json& ops = value.at("o");
        if (!ops.is_array()) return std::nullopt;
        for (const Json& e : ops) {
            std::optional<PlanOp> op = PlanOp::fromJson(e);
            if (!op) return std::nullopt;
            spec.ops.append(std::move(*op));
        }
    }
    return spec;
}

PlanSpec PlanSpec::plus(const PlanOp& op) const {
    PlanSpec next = *this;
    next.ops.append(op);
    return next;
}

// Without edits the result equals this recipe, so a caller has to look at ops to tell whether a
// step back was made.
PlanSpec PlanSpec::before() const {
    PlanSpec prev = *this;
    if (!prev.ops.isEmpty()) prev.ops.removeLast();
    return prev;
}

QString PlanSpec::key() const { return specCompact(toJson()); }

}  // namespace quandrel
