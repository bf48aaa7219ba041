#pragma once
// How a typed question is made plain before its kind is read, and whether it opens by refusing
// an order; the order reader and the router both ask.
#include <QString>

namespace quandrel {

// Lower case, "е" for "ё", quotes out, common misspellings mended, blanks collapsed.
[[nodiscard]] QString normalizeQuestion(const QString& text);
// True when the request begins with a negated order and no ask follows it.
[[nodiscard]] bool refusesOrder(const QString& text);
// The same for a text already made plain by `normalizeQuestion`.
[[nodiscard]] bool refusesNormalised(const QString& normalised);

}  // namespace quandrel
