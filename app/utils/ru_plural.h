#pragma once
// The Russian plural rule, once for money texts and the l10n tables alike.
#include <QString>

namespace quandrel {

// The form index by the CLDR rule: 0 one (1, 21…), 1 few (2–4, 22…), 2 many (0, 5–20, 11–14…).
[[nodiscard]] int ruPluralIndex(qint64 n);
// The one of three forms Russian wants after n: 1 стол, 2 стола, 5 столов.
[[nodiscard]] QString ruPlural(qint64 n, const QString& one, const QString& few, const QString& many);

}  // namespace quandrel
