#pragma once
// A long key cut into groups of four characters, so it can be read off and typed by hand.
#include <QString>

namespace quandrel {

// The text in groups of four from the start, joined by single spaces; the last may be shorter.
[[nodiscard]] QString grouped(const QString& text);

}  // namespace quandrel
