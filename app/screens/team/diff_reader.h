#pragma once
// Reads one file's unified diff into display rows with old and new line numbers. No widgets: the
// diff screen draws the rows, and a large patch is read off the UI thread with the same function.
#include <QRegularExpression>
#include <QString>
#include <optional>
#include <vector>

namespace quandrel {

struct DiffLine {
    // '@' hunk header, '+' added, '-' removed, ' ' context, '\\' the "no final line break" marker.
    QChar kind = QLatin1Char(' ');
    QString text;
    std::optional<int> oldLine;
    std::optional<int> newLine;
    bool operator==(const DiffLine&) const = default;
};

// The hunk header "@@ -a[,b] +c[,d] @@…", compiled once; the first call must come from the UI thread.
[[nodiscard]] const QRegularExpression& diffHunkPattern();

// The rows of a patch; lines before the first hunk header (file headers) are left out. A header
// whose numbers do not fit a 32-bit line number is no header.
[[nodiscard]] std::vector<DiffLine> parseDiff(const QString& patch);

// Patches above this many UTF-16 units are read off the UI thread.
inline constexpr qsizetype kDiffParseInPlaceMost = 1024 * 1024;

}  // namespace quandrel
