#include "utils/patterns.h"

#include <QHash>

namespace quandrel {
namespace {
const QString kSpaceSet = QStringLiteral("\\s\\x{00A0}\\x{202F}");

QHash<QPair<QString, bool>, QRegularExpression>& cache() {
    static QHash<QPair<QString, bool>, QRegularExpression> c;
    return c;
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
            ++i;
            if (n == QLatin1Char('s')) {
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
            out += QStringLiteral("\\z");
            continue;
        }
        out += c;
    }
    return out;
}

QRegularExpression Patterns::compile(const QString& dialectText, PatternCase mode) {
    const bool insensitive = mode == PatternCase::insensitive;
    auto& c = cache();
    const auto key = qMakePair(dialectText, insensitive);
    if (auto it = c.constFind(key); it != c.constEnd()) return *it;
    if (c.size() >= kCacheLimit) c.clear();
    QRegularExpression re(translate(dialectText),
                          insensitive ? QRegularExpression::CaseInsensitiveOption : QRegularExpression::NoPatternOption);
    re.optimize();
    c.insert(key, re);
    return re;
}

QRegularExpression Patterns::keyword(const QString& dialectText, PatternCase mode) {
    return compile(QStringLiteral("(?<!\\p{L})(?:") + dialectText + QStringLiteral(")(?!\\p{L})"), mode);
}

int Patterns::cacheSize() { return int(cache().size()); }

}  // namespace quandrel
