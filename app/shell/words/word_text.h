#pragma once
// How the word readers prepare a typed text before matching: lower case, "е" for "ё", and
// nothing the pattern engine refuses to match.
#include <QString>
#include <cmath>
#include <optional>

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

// A number as typed: blanks inside it dropped, a decimal comma read as the point; nothing when
// it does not read as a number.
[[nodiscard]] inline std::optional<double> saidReal(QString number) {
    static const QRegularExpression blanks = rx(QStringLiteral("\\s"));
    number.remove(blanks);
    number.replace(u',', u'.');
    bool ok = false;
    const double v = number.toDouble(&ok);
    if (!ok) return std::nullopt;
    return v;
}

// The same, only when it is finite and above zero.
[[nodiscard]] inline std::optional<double> saidPositive(const QString& number) {
    const std::optional<double> v = saidReal(number);
    if (!v || !std::isfinite(*v) || *v <= 0) return std::nullopt;
    return v;
}

// Appends a value to an insertion-ordered set.
inline void addOnce(QStringList& list, const QString& value) {
    if (!list.contains(value)) list.append(value);
}

}  // namespace quandrel
