#pragma once
// Two skins side by side, with a verdict.
#include <QString>
#include <QStringList>
#include <optional>

#include "shell/cards/intent_answer.h"

namespace quandrel {

class ShellLive;
struct SkinFacts;

// Nothing when the text is not a comparison of two skins it can serve.
[[nodiscard]] std::optional<IntentAnswer> compareCard(const QString& text, ShellLive& live);

// Which of two skins is the better buy by their deal figures (percent points, none when the
// skin has no deal); figures less than half a point apart are called the same.
[[nodiscard]] QString compareVerdict(const QString& firstName, std::optional<double> first, const QString& secondName,
                                     std::optional<double> second);
// The finished comparison of two skins in their wears; `wearShared` when one took the other's.
[[nodiscard]] IntentAnswer compareAnswer(const SkinMatch& first, const SkinMatch& second, const SkinFacts& a,
                                         const SkinFacts& b, bool wearShared, const ShellLive& live);

}  // namespace quandrel
