// Reading one file's unified diff: hunk headers with and without counts, numbering of added,
// removed and context rows, line ends, the no-final-break marker and headers that are no headers.
#include <QSet>
#include <QTest>

#include "demo_answers.h"
#include "models/team_proposals.h"
#include "screens/team/diff_reader.h"
#include "services/demo_server.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

// One row as "kind|text|old|new", numbers empty when absent.
QString rowText(const DiffLine& l) {
    // An absent number becomes empty text and not "0", so a row that has no line on one side
    // differs from a row numbered zero.
    const auto n = [](const std::optional<int>& v) { return v ? QString::number(*v) : QString(); };
    return QString(l.kind) + QLatin1Char('|') + l.text + QLatin1Char('|') + n(l.oldLine) + QLatin1Char('|') +
           n(l.newLine);
}

// Flattening the rows to strings lets one QCOMPARE check kind, text and both numbers together, and
// a failure names the first row that differs.
QStringList rowsOf(const QString& patch) {
    QStringList out;
    for (const DiffLine& l : parseDiff(patch)) out << rowText(l);
    return out;
}

}  // namespace

class TstDiffReader final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rows_data() {
        QTest::addColumn<QString>("patch");
        QTest::addColumn<QStringList>("rows");
        // The old side starts at 0, but that number never shows: added rows carry only a new
        // number and move only the new counter.
        QTest::newRow("new file")
            << "@@ -0,0 +1,3 @@\n+a\n+b\n+c\n"
            << QStringList{"@|@@ -0,0 +1,3 @@||", "+|a||1", "+|b||2", "+|c||3"};
        // Both counters start at 5. The context row takes 5|5 and moves both to 6; the removed row
        // then takes old 6 and the added row new 6.
        QTest::newRow("no counts") << "@@ -5 +5 @@\n x\n-y\n+z\n"
                                   << QStringList{"@|@@ -5 +5 @@||", " |x|5|5", "-|y|6|", "+|z||6"};
        QTest::newRow("section name kept")
            << "@@ -10,2 +10,2 @@ void run()\n ctx\n"
            << QStringList{"@|@@ -10,2 +10,2 @@ void run()||", " |ctx|10|10"};
        QTest::newRow("crlf as lf") << "@@ -1 +1 @@\r\n-a\r\n+b\r\n"
                                    << QStringList{"@|@@ -1 +1 @@||", "-|a|1|", "+|b||1"};
        // A header without counts stands for one line on each side, yet the second line is still
        // read as 2|2: counts do not end a hunk.
        QTest::newRow("no final break keeps last line") << "@@ -1 +1 @@\n x\n y"
                                                        << QStringList{"@|@@ -1 +1 @@||", " |x|1|1", " |y|2|2"};
        // The last break only ends the line before it. The one in front of it leaves an empty
        // line, which counts as context although it has no leading space.
        QTest::newRow("two final breaks give an empty context line")
            << "@@ -1 +1 @@\n x\n\n" << QStringList{"@|@@ -1 +1 @@||", " |x|1|1", " ||2|2"};
        QTest::newRow("empty line inside a hunk advances both")
            << "@@ -3 +7 @@\n\n y\n" << QStringList{"@|@@ -3 +7 @@||", " ||3|7", " |y|4|8"};
        // The marker keeps its whole text with the backslash and moves neither counter, so the
        // added row after it still gets new 1.
        QTest::newRow("no-break marker") << "@@ -1 +1 @@\n-a\n\\ No newline at end of file\n+b\n"
                                         << QStringList{"@|@@ -1 +1 @@||", "-|a|1|",
                                                        "\\|\\ No newline at end of file||", "+|b||1"};
        // Nothing before the first hunk header becomes a row; otherwise "--- a/x" and "+++ b/x"
        // would read as a removed and an added line.
        QTest::newRow("file headers left out")
            << "diff --git a/x b/x\nindex 1..2 100644\n--- a/x\n+++ b/x\n@@ -1 +1 @@\n-a\n+b\n"
            << QStringList{"@|@@ -1 +1 @@||", "-|a|1|", "+|b||1"};
        QTest::newRow("second header restarts")
            << "@@ -1 +1 @@\n a\n@@ -20,2 +30,2 @@\n b\n"
            << QStringList{"@|@@ -1 +1 @@||", " |a|1|1", "@|@@ -20,2 +30,2 @@||", " |b|20|30"};
        QTest::newRow("header of letters is no header") << "@@ -a +b @@\n+x\n" << QStringList{};
        // 4294967296 is 2 to the power of 32 and does not fit the int that holds a line number.
        // The header is refused, and without a hunk the row after it is dropped.
        QTest::newRow("numbers past 32 bits make no header")
            << "@@ -4294967296 +1 @@\n+x\n" << QStringList{};
        // Inside a hunk the first character is cut off as the row's mark even when it is none of
        // the known ones, so the text begins with the second "@".
        QTest::newRow("a bad header inside a hunk is a context row")
            << "@@ -1 +1 @@\n@@ -x +y @@\n" << QStringList{"@|@@ -1 +1 @@||", " |@ -x +y @@|1|1"};
        QTest::newRow("empty patch") << "" << QStringList{};
        QTest::newRow("header not at line start") << " @@ -1 +1 @@\n+x\n" << QStringList{};
    }
    void rows() {
        QFETCH(QString, patch);
        QFETCH(QStringList, rows);
        QCOMPARE(rowsOf(patch), rows);
    }

    // The demo answers each changed file of proposal 44 with that file's own changes, and each
    // reads into rows; the deleted file numbers only its old lines.
    void demoDiffsPerFile() {
        const auto demo = DemoServer::fromJson(test::demoFile());
        const auto [status, detailJson] = demo->answer(QStringLiteral("GET"), QStringLiteral("/team/proposals/44"), {});
        QCOMPARE(status, 200);
        const ProposalDetail detail = ProposalDetail::fromJson(detailJson);
        // With a single file the comparison of distinct patches at the end would hold by itself.
        QVERIFY(detail.files.size() >= 2);
        QSet<QString> patches;
        for (const ChangedFile& f : detail.files) {
            // The check for old numbers below looks for "deleted"; a file marked "removed" would
            // slip past it unnoticed.
            QVERIFY2(f.status != QLatin1String("removed"), qPrintable(f.path));
            const auto [code, body] = demo->answer(QStringLiteral("GET"), QStringLiteral("/team/proposals/44/diff"),
                                                   {{QStringLiteral("path"), f.path}});
            QCOMPARE(code, 200);
            const FileDiff diff = FileDiff::fromJson(body);
            const std::vector<DiffLine> rows = parseDiff(diff.patch);
            QVERIFY2(!rows.empty(), qPrintable(f.path));
            // The set drops equal patches, so its size matches the number of files only when each
            // file got a patch of its own.
            patches.insert(diff.patch);
            if (f.status == QLatin1String("deleted"))
                for (const DiffLine& l : rows) QVERIFY(!l.newLine);
        }
        QCOMPARE(patches.size(), qsizetype(detail.files.size()));
    }

    // The same text read twice gives the same rows: nothing is kept between calls.
    void keepsNoState() {
        const QString patch = QStringLiteral("@@ -9 +9 @@\n a\n");
        QCOMPARE(rowsOf(patch), rowsOf(patch));
        // The patch read before this ended inside an open hunk. If that were remembered, this line
        // without a header would give a context row.
        QCOMPARE(rowsOf(QStringLiteral(" a\n")), QStringList{});
    }
};

QUANDREL_TEST(TstDiffReader);
#include "tst_diff_reader.moc"
