/*
 * Turns pattern texts in the script dialect into compiled PCRE2 patterns, and searches and
 * replaces with them. A text passes through keyword when it needs letter bounds, then compile,
 * which tries the shared cache and calls translate on a miss only. The search and replace
 * functions take a pattern that is already compiled and, while the recorder is on, log the call
 * before doing the work. Literal text becomes a pattern through escapedPattern, which first
 * repairs broken surrogates with matchableText.
 */
#include "utils/patterns.h"

#include <utility>

#include <QHash>
#include <QMutex>

namespace quandrel {
namespace {
// The script language's \s: PCRE2's own (the ASCII blanks), the Unicode separators (U+00A0,
// U+1680, U+2000-U+200A, U+2028, U+2029, U+202F, U+205F, U+3000) and U+FEFF. Named by property
// rather than listed: the text is kept with each of some thousands of compiled patterns.
const QString kSpaceSet = QStringLiteral("\\s\\p{Z}\\x{FEFF}");

// The case flag is part of the key because the option is fixed in the compiled pattern: one text
// asked for in both modes takes two entries.
QHash<QPair<QString, bool>, QRegularExpression>& patternCache() {
    static QHash<QPair<QString, bool>, QRegularExpression> c;
    return c;
}

QStringList& failedPatternTexts() {
    static QStringList failed;
    return failed;
}

// Large answers are read on a worker thread, and their readers compile patterns too: the cache
// and the list of failures are shared, so every use of them holds this lock.
QMutex& patternLock() {
    static QMutex lock;
    return lock;
}
}  // namespace

QString Patterns::translate(const QString& text) {
    QString out;
    out.reserve(text.size() + 16);
    bool inClass = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\') && i + 1 < text.size()) {
            const QChar n = text.at(i + 1);
            // An escape is consumed as a pair, so "\[", "\]" and "\$" neither open or close a
            // class nor turn into "\z".
            ++i;
            if (n == QLatin1Char('s')) {
                // Inside a class the set goes in bare, as it is already between brackets: "[\s,]"
                // becomes "[\s\p{Z}\x{FEFF},]". Outside it brings its own brackets.
                out += inClass ? kSpaceSet : QLatin1Char('[') + kSpaceSet + QLatin1Char(']');
            } else if (n == QLatin1Char('S') && !inClass) {
                out += QStringLiteral("[^") + kSpaceSet + QLatin1Char(']');
            } else {
                out += c;
                out += n;
            }
            continue;
        }
        if (inClass) {
            if (c == QLatin1Char(']')) inClass = false;
            out += c;
            continue;
        }
        if (c == QLatin1Char('[')) {
            inClass = true;
            out += c;
            // A "]" right after "[" or "[^" is a literal member, not the end of the class.
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('^')) out += text.at(++i);
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char(']')) out += text.at(++i);
            continue;
        }
        if (c == QLatin1Char('$')) {
            // PCRE2's own "$" also matches before a final line break, "\z" at the very end only. A
            // "$" inside a class was copied above as a plain character.
            out += QStringLiteral("\\z");
            continue;
        }
        out += c;
    }
    return out;
}

QRegularExpression Patterns::compile(const QString& dialectText, PatternCase mode) {
    const bool insensitive = mode == PatternCase::insensitive;
    // Held through translation and compilation as well. The mutex is not recursive, so nothing
    // called from here on may come back to compile, cacheSize or failedTexts.
    const QMutexLocker locked(&patternLock());
    auto& c = patternCache();
    if (c.size() > kCacheLimit) c.clear();
    const auto key = qMakePair(dialectText, insensitive);
    if (auto it = c.constFind(key); it != c.constEnd()) return *it;
    QRegularExpression re(translate(dialectText),
                          insensitive ? QRegularExpression::CaseInsensitiveOption : QRegularExpression::NoPatternOption);
    if (!re.isValid()) {
        auto& failed = failedPatternTexts();
        // Failures are not cached, so each new request for a bad text gets here again; the check
        // also keeps a text that fails in both case modes to one entry.
        if (!failed.contains(dialectText)) failed.append(dialectText);
        return re;  // nothing is kept for a text that does not compile
    }
    // Compiles now, so the cached entry and its copies share the finished work instead of leaving
    // it to a first match.
    re.optimize();
    c.insert(key, re);
    return re;
}

QRegularExpression Patterns::keyword(const QString& dialectText, PatternCase mode) {
    // The inner group keeps alternatives together: without it, in "a|b" the left bound would apply
    // to "a" alone and the right one to "b" alone. The bounds consume nothing and add no capture
    // group, so group numbers stay as written. Digits are not letters, so "шт" is found in "5шт".
    // The cache and the list of failures hold the wrapped text, not the one passed in.
    return compile(QStringLiteral("(?<!\\p{L})(?:") + dialectText + QStringLiteral(")(?!\\p{L})"), mode);
}

int Patterns::cacheSize() {
    const QMutexLocker locked(&patternLock());
    return int(patternCache().size());
}

QStringList Patterns::failedTexts() {
    const QMutexLocker locked(&patternLock());
    return failedPatternTexts();
}

namespace {
QList<PatternWork>& recordedWork() {
    static QList<PatternWork> work;
    return work;
}
}  // namespace

void PatternRecorder::start() {
    recordedWork().clear();
    _on = true;
}

QList<PatternWork> PatternRecorder::stop() {
    _on = false;
    // Hands the list over and leaves an empty one behind, so no recorded texts stay in memory.
    return std::exchange(recordedWork(), {});
}

void PatternRecorder::note(const QRegularExpression& re, const QString& text, bool replace) {
    recordedWork().append(PatternWork{re, text, replace});
}

bool patternHits(const QRegularExpression& re, const QString& text) {
    if (PatternRecorder::on()) PatternRecorder::note(re, text, false);
    return re.match(text).hasMatch();
}

QString replaceWords(const QString& text, const QRegularExpression& re, const QString& replacement) {
    if (PatternRecorder::on()) PatternRecorder::note(re, text, true);
    QString out;
    qsizetype last = 0;
    auto it = re.globalMatch(text);
    if (!it.hasNext()) return text;
    out.reserve(text.size() + replacement.size());
    while (it.hasNext()) {
        const auto m = it.next();
        out += QStringView(text).mid(last, m.capturedStart() - last);
        // The start is -1 when group 1 took no part. With "(^|\s)шт" and the replacement "pcs", "5
        // шт" gives "5", then the kept blank, then "pcs". The replacement is inserted literally,
        // with no group references expanded.
        if (m.capturedStart(1) >= 0) out += m.capturedView(1);
        out += replacement;
        last = m.capturedEnd();
    }
    out += QStringView(text).mid(last);
    return out;
}

QString replaceMatches(const QString& text, const QRegularExpression& re,
                       const std::function<QString(const QRegularExpressionMatch&)>& with) {
    if (PatternRecorder::on()) PatternRecorder::note(re, text, true);
    auto it = re.globalMatch(text);
    if (!it.hasNext()) return text;
    QString out;
    out.reserve(text.size());
    qsizetype last = 0;
    while (it.hasNext()) {
        const auto m = it.next();
        out += QStringView(text).mid(last, m.capturedStart() - last);
        // Called once per match, from left to right; its result is not searched again.
        out += with(m);
        last = m.capturedEnd();
    }
    out += QStringView(text).mid(last);
    return out;
}

QString escapedPattern(const QString& text) {
    static const QString special = QStringLiteral("\\^$.|?*+()[]{}-#");
    QString out;
    out.reserve(text.size() + 8);
    // A lone surrogate would keep the pattern from compiling. Since it becomes U+FFFD here, the
    // pattern still matches a text that went through matchableText too.
    for (const QChar c : matchableText(text)) {
        if (c.isNull()) {
            out += QStringLiteral("\\x{0}");
            continue;
        }
        if (special.contains(c)) out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

QString matchableText(const QString& text) {
    // Replacement is one code unit for one, so the length stays the same and match positions in
    // the result also hold in the original text.
    QString out = text;
    const qsizetype n = out.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = out.at(i);
        if (c.isHighSurrogate()) {
            if (i + 1 < n && out.at(i + 1).isLowSurrogate()) {
                ++i;
                continue;
            }
            out[i] = QChar(QChar::ReplacementCharacter);
        } else if (c.isLowSurrogate()) {
            out[i] = QChar(QChar::ReplacementCharacter);
        }
    }
    return out;
}

}  // namespace quandrel
