#include "models/line_explanation.h"

namespace quandrel {

LineExplanation LineExplanation::fromJson(const Json& o) {
    LineExplanation e;
    e._kind = jr::anyText(o, "kind").value_or(QString());
    e._title = jr::anyText(o, "title").value_or(QString());
    e._what = jr::anyText(o, "what").value_or(QString());
    // Assigned only when present, so the member's default "none" survives a missing key.
    if (auto action = jr::anyText(o, "action")) e._action = std::move(*action);
    e._todo = jr::lenNonEmptyString(o, "todo");
    return e;
}

std::optional<LineExplanation> LineExplanation::fromAnswer(const Json& answer) {
    if (const Json* e = jr::lenObject(answer, "explanation")) return fromJson(*e);
    return std::nullopt;
}

}  // namespace quandrel
