/*
 * Reads the list of account problems in two steps: BlockersAnswer checks the shape of the list,
 * then hands its objects to Blocker.
 */
#include "models/blocker.h"

namespace quandrel {
namespace {

QString blockerField(const Json& o, const char* key) {
    const auto it = o.find(key);
    // Blocker::hasAccount compares with this same text, so the two must change together.
    if (it == o.end()) return QStringLiteral("null");
    // Any nesting reads safely: the field is only ever shown or compared as text.
    return textFormAnyDepth(*it);
}

}  // namespace

Blocker Blocker::fromJson(const Json& o) {
    // Guards direct callers; the list reader below filters non-objects out first.
    if (!o.is_object()) throw JsonReadError("blocker: not an object");
    Blocker b;
    b.kind = blockerField(o, "kind");
    b.accountId = blockerField(o, "accountId");
    b.accountLabel = blockerField(o, "accountLabel");
    b.message = blockerField(o, "message");
    return b;
}

BlockersAnswer BlockersAnswer::fromJson(const Json& o) {
    if (!o.is_object()) throw JsonReadError("blockers: not an object");
    BlockersAnswer a;
    a.keepsOut = jr::trueOnly(o, "keepsOut");
    const auto it = o.find("blockers");
    // keepsOut is already set here, yet locks() stays false with no blockers.
    if (it == o.end() || it->is_null()) return a;
    if (!it->is_array()) throw JsonReadError("blockers: not a list");
    for (const Json& e : *it) {
        if (e.is_object()) a.blockers.append(Blocker::fromJson(e));
    }
    return a;
}

}  // namespace quandrel
