// A user's text matched by patterns built through the one pattern helper: each rule of the
// dialect, the patterns the app compiles, and keyword bounds, in both case modes. The patterns
// are ours (a random pattern would only test the regex engine's backtracking); the text is
// anyone's. The text is also rewritten and compiled as a pattern, never matched. Two rules are
// checked on every text: "$" ends the text only, and "\s" is the script language's white space
// (the ASCII blanks, U+00A0, U+1680, U+2000–U+200A, U+2028, U+2029, U+202F, U+205F, U+3000,
// U+FEFF). The link check reads the same text: every look-alike it reports is one of its hosts.
#include "fuzz_support.h"
#include "services/phishing_check.h"
#include "utils/patterns.h"

namespace {
using namespace quandrel;

const QString kPatterns[] = {
    // the dialect's rules
    QStringLiteral("a\\sb"), QStringLiteral("a[\\s,]b"), QStringLiteral("a\\Sb"), QStringLiteral("[^\\s]+"),
    QStringLiteral("^\\d+$"), QStringLiteral("^\\w+$"), QStringLiteral("\\$5"), QStringLiteral("[$]"),
    QStringLiteral("[]a]"), QStringLiteral("[^]a]"), QStringLiteral("нож"), QStringLiteral("ёлка"),
    QStringLiteral("(?<!\\p{L})\\p{Lu}\\p{Ll}+"), QStringLiteral("\\b\\w+\\b"),
    // as the app writes them
    QStringLiteral("\\(([^)]+)\\)\\s*$"),
    QStringLiteral("^(.*\\S) \\((Factory New|Minimal Wear|Field-Tested|Well-Worn|Battle-Scarred)\\)$"),
    QStringLiteral("\\s+"), QStringLiteral("^\\s*(\\d+)\\s*(?:₽|руб\\.?)\\s*$"),
};
const QString kKeywords[] = {QStringLiteral("нож"), QStringLiteral("StatTrak™"), QStringLiteral("AK-47"),
                             QStringLiteral("купить|продать"), QStringLiteral("\\d+\\s?₽")};

// The script language's white space, which the dialect's \s stands for.
bool hasDialectBlank(const QString& text) {
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == ' ' || (u >= '\t' && u <= '\r') || u == 0x00A0 || u == 0x1680 || (u >= 0x2000 && u <= 0x200A) ||
            u == 0x2028 || u == 0x2029 || u == 0x202F || u == 0x205F || u == 0x3000 || u == 0xFEFF)
            return true;
    }
    return false;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = fuzz::textOf(data, size);
    for (PatternCase mode : {PatternCase::sensitive, PatternCase::insensitive}) {
        for (const QString& pattern : kPatterns) {
            const QRegularExpression re = Patterns::compile(pattern, mode);
            if (!re.isValid()) fuzz::broken("Patterns::compile", pattern.toStdString() + ": " + re.errorString().toStdString());
            auto all = re.globalMatch(text);
            while (all.hasNext()) (void)all.next().captured(0);
        }
        for (const QString& word : kKeywords) (void)Patterns::keyword(word, mode).match(text).hasMatch();
    }
    const bool endsInX = Patterns::compile(QStringLiteral("x$")).match(text).hasMatch();
    if (endsInX != text.endsWith(QLatin1Char('x'))) fuzz::broken("Patterns: $", "matched a text that does not end in x");
    if (Patterns::compile(QStringLiteral("\\s")).match(text).hasMatch() != hasDialectBlank(text))
        fuzz::broken("Patterns: \\s", "took a blank the dialect does not, or missed one");
    (void)Patterns::translate(text);
    (void)Patterns::compile(text).isValid();
    const QStringList hosts = phishingHostsIn(text);
    for (const LookAlike& one : phishingLookAlikes(text))
        if (!hosts.contains(one.host)) fuzz::broken("phishingLookAlikes", "reported a host the text does not hold");
    (void)phishingWarning(text);
    return 0;
}
