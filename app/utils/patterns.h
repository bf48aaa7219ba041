#pragma once
// The one place patterns are built. Pattern texts are written in a script dialect: \d and \w
// are ASCII, \s also takes U+00A0 and U+202F, $ is the end of the text, and case-insensitive
// matching covers Cyrillic. Compiled patterns are cached by text and case mode.
#include <QRegularExpression>
#include <QString>

namespace quandrel {

enum class PatternCase { sensitive, insensitive };

class Patterns final {
public:
    // The compiled pattern (cached; the cache is emptied once it holds more than 4000).
    [[nodiscard]] static QRegularExpression compile(const QString& dialectText,
                                                    PatternCase mode = PatternCase::sensitive);
    // The pattern bounded by "no letter of any script" on both sides.
    [[nodiscard]] static QRegularExpression keyword(const QString& dialectText,
                                                    PatternCase mode = PatternCase::insensitive);
    // The dialect text rewritten for PCRE2 (exposed for tests).
    [[nodiscard]] static QString translate(const QString& dialectText);
    [[nodiscard]] static int cacheSize();
    static constexpr int kCacheLimit = 4000;
};

}  // namespace quandrel
