#pragma once
// The assistant's explanation of one line of a log or report (the object "explanation" of
// GET "/oracle/explain-line"). Every key is read as text, a value of another kind as its JSON
// text; only a value too deeply nested to write out fails.
#include <QString>
#include <optional>

#include "utils/json.h"

namespace quandrel {

class LineExplanation final {
public:
    [[nodiscard]] static LineExplanation fromJson(const Json& explanation);
    // The answer's "explanation" when it is an object; none otherwise.
    [[nodiscard]] static std::optional<LineExplanation> fromAnswer(const Json& answer);

    [[nodiscard]] const QString& kind() const { return _kind; }
    [[nodiscard]] const QString& title() const { return _title; }
    // What the line means.
    [[nodiscard]] const QString& what() const { return _what; }
    // What the user may do; "none" when the server says nothing.
    [[nodiscard]] const QString& action() const { return _action; }
    // A non-empty text only.
    [[nodiscard]] const std::optional<QString>& todo() const { return _todo; }

private:
    LineExplanation() = default;
    QString _kind;
    QString _title;
    QString _what;
    QString _action = QStringLiteral("none");
    std::optional<QString> _todo;
};

}  // namespace quandrel
