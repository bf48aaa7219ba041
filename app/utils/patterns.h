#pragma once
// The one place patterns are built. Pattern texts are written in a script dialect: \d and \w
// are ASCII, \s is the script language's whole white-space set (ASCII blanks, U+00A0, U+1680,
// U+2000–U+200A, U+2028, U+2029, U+202F, U+205F, U+3000, U+FEFF), $ is the end of the text,
// and case-insensitive matching covers Cyrillic. Compiled patterns are cached by text and case
// mode. Qt's invalid pattern silently matches nothing, so every text that fails is listed.
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <functional>

namespace quandrel {

// The router reads only this much of a message: the server's own limit for a request to understand;
// every reader of a request reads no further.
inline constexpr int kRequestReadLimit = 4000;

enum class PatternCase { sensitive, insensitive };

class Patterns final {
public:
    // The compiled pattern (cached; a call that finds more than 4000 entries empties the cache
    // first, so it never holds more than 4001).
    [[nodiscard]] static QRegularExpression compile(const QString& dialectText,
                                                    PatternCase mode = PatternCase::sensitive);
    // The pattern bounded by "no letter of any script" on both sides.
    [[nodiscard]] static QRegularExpression keyword(const QString& dialectText,
                                                    PatternCase mode = PatternCase::insensitive);
    // The dialect text rewritten for PCRE2 (exposed for tests).
    [[nodiscard]] static QString translate(const QString& dialectText);
    [[nodiscard]] static int cacheSize();
    // Dialect texts that did not compile, each once, in the order they were first asked for.
    [[nodiscard]] static QStringList failedTexts();
    static constexpr int kCacheLimit = 4000;
};

// The word readers' short name for Patterns::compile.
[[nodiscard]] inline QRegularExpression rx(const QString& dialectText, bool ci = false) {
    return Patterns::compile(dialectText, ci ? PatternCase::insensitive : PatternCase::sensitive);
}

// Every match, left to right without overlaps, replaced by the text of capture group 1 (nothing
// when it took no part) followed by the replacement: the character before a word is kept.
[[nodiscard]] QString replaceWords(const QString& text, const QRegularExpression& re, const QString& replacement);
// Every match replaced by what the function makes of it.
[[nodiscard]] QString replaceMatches(const QString& text, const QRegularExpression& re,
                                     const std::function<QString(const QRegularExpressionMatch&)>& with);

// Whether the pattern matches anywhere in the text; the router's tests go through here so a
// bench can tell the cost of pattern work alone.
[[nodiscard]] bool patternHits(const QRegularExpression& re, const QString& text);

// Bench only: while on, every `patternHits`, `replaceWords` and `replaceMatches` call is kept with its
// pattern and text, so a bench can replay the same pattern work without the code around it.
struct PatternWork final {
    QRegularExpression re;
    QString text;
    bool replace = false;
};
class PatternRecorder final {
public:
    static void start();
    // The calls made since start, in order; recording stops.
    [[nodiscard]] static QList<PatternWork> stop();
    [[nodiscard]] static bool on() { return _on; }
    static void note(const QRegularExpression& re, const QString& text, bool replace);

private:
    static inline bool _on = false;
};

// Text that matches itself as a pattern: the pattern characters get a backslash. Unlike
// QRegularExpression::escape (Qt 6.4), a letter outside the BMP is kept whole, so any label
// or name compiles.
[[nodiscard]] QString escapedPattern(const QString& text);

// Text that is safe to match: a lone surrogate (which stops the engine from matching at all)
// becomes U+FFFD; everything else is kept.
[[nodiscard]] QString matchableText(const QString& text);

}  // namespace quandrel
