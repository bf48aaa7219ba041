#pragma once
// How the word readers prepare a typed text before matching: lower case, "е" for "ё", and
// nothing the pattern engine refuses to match.
#include <QString>

#include "utils/patterns.h"

namespace quandrel {

[[nodiscard]] inline QString lowerWords(const QString& text) {
    QString t = matchableText(text).toLower();
    t.replace(QChar(0x0451), QChar(0x0435));
    return t;
}

// The readers of sums and deal queries look at this many characters of a text: their number
// patterns retry at every digit of a run, so a paste of many thousand digits would take seconds.
inline constexpr qsizetype kLongestReadText = 2000;

[[nodiscard]] inline QString readablePart(const QString& text) { return text.left(kLongestReadText); }

// Appends a value to an insertion-ordered set.
inline void addOnce(QStringList& list, const QString& value) {
    if (!list.contains(value)) list.append(value);
}

}  // namespace quandrel
