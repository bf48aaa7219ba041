#pragma once
// Small string helpers every layer may use.
#include <QString>

namespace quandrel {

// A UTF-8 literal (Russian texts, symbols) as a QString.
[[nodiscard]] inline QString u8(const char* s) { return QString::fromUtf8(s); }

// The text's first `limit` UTF-16 units, one fewer when the cut would split a surrogate pair:
// half a character makes the text invalid for the server and for the regex engine.
[[nodiscard]] inline QString firstChars(const QString& text, qsizetype limit) {
    if (limit <= 0) return QString();
    if (text.size() <= limit) return text;
    qsizetype cut = limit;
    if (text.at(cut - 1).isHighSurrogate() && text.at(cut).isLowSurrogate()) --cut;
    return text.left(cut);
}

}  // namespace quandrel
