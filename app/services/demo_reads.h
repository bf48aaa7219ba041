#pragma once
// The few POSTs that only read (a list of asset ids or skin names goes in the body, figures come
// back): the demo answers them from the story's own answers, so the copies, the outside prices
// and the links of a skin read as the rest of the demo does. Every other POST changes something
// and the demo refuses it.
#include <QString>
#include <functional>
#include <optional>

#include "utils/json.h"

namespace quandrel {

// A stored answer by its path (no query), as the demo server keeps it (its dates moved); none
// when the story has none.
using DemoStoredAnswer = std::function<std::optional<Json>(const QString& path)>;

// Whether a POST to the path only reads.
[[nodiscard]] bool demoReadingPost(const QString& path);
// The answer to such a POST with its body; none for any other path.
[[nodiscard]] std::optional<Json> demoReadingAnswer(const QString& path, const Json& body, const DemoStoredAnswer& stored);

}  // namespace quandrel
