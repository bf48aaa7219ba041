#pragma once
// Pasted item links (Steam Community listings, the market, buying venues) rewritten into the
// skin's name, so the ordinary name reading applies.
#include <QString>
#include <optional>

namespace quandrel {

// The request with its links rewritten; a message that was only a link that became a name is
// asked as "сколько стоит …". A message with an inspect link is left as it is.
[[nodiscard]] QString withSkinLinks(const QString& text);
[[nodiscard]] bool hasInspectLink(const QString& text);
// The skin a link of a known site points to.
[[nodiscard]] std::optional<QString> skinOfLink(const QString& link);

}  // namespace quandrel
