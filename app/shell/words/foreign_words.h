#pragma once
// English and Ukrainian request words turned into the Russian ones the rules read.
#include <QString>

namespace quandrel {

// The text with every known foreign word or phrase, as whole words and in any case, replaced by
// its Russian equivalent; longer phrases first, so "how much will i earn" is read whole.
[[nodiscard]] QString fromForeign(const QString& text);
// How many foreign keys the table holds.
[[nodiscard]] int foreignKeyCount();

}  // namespace quandrel
