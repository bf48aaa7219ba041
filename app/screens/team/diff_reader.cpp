/*
 * Turns the text of a unified diff into rows that carry a kind, a text and line numbers. parseDiff
 * walks the patch once, resetting an old and a new counter at each hunk header it accepts and
 * advancing them as rows are added. The header pattern is a function-local static that the calls
 * share.
 */
#include "screens/team/diff_reader.h"

#include <QStringView>
#include <limits>

#include "utils/patterns.h"

namespace quandrel {

namespace {

// A digit run too long for qlonglong clears ok, and one above the int range is refused; both give
// nullopt.
std::optional<int> diffLineNumber(QStringView digits) {
    bool ok = false;
    const qlonglong n = digits.toLongLong(&ok);
    if (!ok || n < 0 || n > std::numeric_limits<int>::max()) return std::nullopt;
    return int(n);
}

}  // namespace

const QRegularExpression& diffHunkPattern() {
    static const QRegularExpression hunk = [] {
        QRegularExpression re = Patterns::compile(QStringLiteral("^@@ -(\\d+)(?:,\\d+)? \\+(\\d+)(?:,\\d+)? @@"));
        re.optimize();
        return re;
    }();
    return hunk;
}

std::vector<DiffLine> parseDiff(const QString& patch) {
    std::vector<DiffLine> out;
    const QRegularExpression& hunk = diffHunkPattern();
    QList<QStringView> pieces = QStringView(patch).split(QLatin1Char('\n'));
    // A final line break, or an empty patch, leaves one empty last piece, which would otherwise
    // count as a blank context row.
    if (!pieces.isEmpty() && pieces.last().isEmpty()) pieces.removeLast();
    out.reserve(pieces.size());
    int oldAt = 0;
    int newAt = 0;
    bool inHunk = false;
    for (QStringView piece : pieces) {
        if (piece.endsWith(QLatin1Char('\r'))) piece.chop(1);
        if (piece.startsWith(QLatin1String("@@"))) {
            const QRegularExpressionMatch m = hunk.match(piece);
            if (m.hasMatch()) {
                const std::optional<int> from = diffLineNumber(m.capturedView(1));
                const std::optional<int> to = diffLineNumber(m.capturedView(2));
                if (from && to) {
                    // After "@@ -3,2 +5,3 @@" a context row gets 3 and 5, a '+' row then gets only
                    // 6, and the next context row gets 4 and 7.
                    oldAt = *from;
                    newAt = *to;
                    inHunk = true;
                    out.push_back(DiffLine{QLatin1Char('@'), piece.toString(), std::nullopt, std::nullopt});
                    continue;
                }
            }
        }
        if (!inHunk) continue;
        // front() needs a non-empty view; the null QChar sends an empty piece to the context
        // branch.
        const QChar first = piece.isEmpty() ? QChar() : piece.front();
        if (first == QLatin1Char('+')) {
            out.push_back(DiffLine{first, piece.mid(1).toString(), std::nullopt, newAt});
            if (newAt < std::numeric_limits<int>::max()) ++newAt;
        } else if (first == QLatin1Char('-')) {
            out.push_back(DiffLine{first, piece.mid(1).toString(), oldAt, std::nullopt});
            if (oldAt < std::numeric_limits<int>::max()) ++oldAt;
        } else if (first == QLatin1Char('\\')) {
            out.push_back(DiffLine{first, piece.toString(), std::nullopt, std::nullopt});
        } else {
            out.push_back(DiffLine{QLatin1Char(' '), piece.isEmpty() ? QString() : piece.mid(1).toString(), oldAt, newAt});
            if (oldAt < std::numeric_limits<int>::max()) ++oldAt;
            if (newAt < std::numeric_limits<int>::max()) ++newAt;
        }
    }
    return out;
}

}  // namespace quandrel
