#pragma once
// Text cuts of the conversation's requests: a cut never ends between the two halves of a
// surrogate pair, so a letter outside the BMP is dropped whole instead of sent half.
#include <QString>

namespace quandrel::road {

// The first `limit` characters, one fewer when the last kept one would be a lone high surrogate.
[[nodiscard]] inline QString wholeLeft(const QString& text, qsizetype limit) {
    if (text.size() <= limit) return text;
    qsizetype n = limit;
    if (n > 0 && text.at(n - 1).isHighSurrogate()) --n;
    return text.left(n);
}

// Longer than `over`: the first `keep` characters (whole) and "…".
[[nodiscard]] inline QString shortened(const QString& text, qsizetype over, qsizetype keep) {
    if (text.size() <= over) return text;
    return wholeLeft(text, keep) + QChar(0x2026);
}

// What the server keeps of a turn's text.
inline constexpr qsizetype kTurnTextLimit = 2000;
// What the server reads of a question for the model.
inline constexpr qsizetype kModelTextLimit = 8000;

}  // namespace quandrel::road
