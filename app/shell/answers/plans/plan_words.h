#pragma once
// The vocabulary of plan edits: the normaliser every plan reader tests its words through (lower
// case, "е" for "ё", single spaces, English and Ukrainian edit phrases in Russian, spoken sums in
// digits) and the named word patterns, compiled once.
#include <QRegularExpression>
#include <QString>
#include <functional>
#include <optional>

#include "shell/words/skin_catalog.h"

namespace quandrel {

// The skin catalogue's resolver as the plan readers take it; empty while there is no catalogue.
using PlanResolver = std::function<std::optional<SkinMatch>(const QString& words)>;

// Case-sensitive, letters of any script; the plan patterns are written in lower case.
[[nodiscard]] QRegularExpression planRx(const QString& pattern);

[[nodiscard]] QString planWords(const QString& message);

struct PlanPatterns final {
    QRegularExpression newPlan, pastPlan, undo, cheaperAll, explicitWords;
    QRegularExpression addVerb, removeVerb, replaceVerb, pickVerb;
    QRegularExpression fillVerb, stretchVerb, budgetVerb, raiseVerb, cutVerb, extraWord, sum;
    QRegularExpression countNoun, takeCopies, eachCopies;
    QRegularExpression fastWords, calmWords;
    QRegularExpression anyThing, cheaperWord;
    QRegularExpression ordinal, lastWord, touchedWord;
};
[[nodiscard]] const PlanPatterns& planPatterns();

}  // namespace quandrel
