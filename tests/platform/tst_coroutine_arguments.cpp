// No statement of the project that waits with co_await builds a temporary that owns captured
// state: a lambda capturing by value, a std::function, a designated aggregate. gcc 12 destroys
// such a temporary's members twice when the full expression holds a co_await; build it as a
// named local and move it in. The check reads the sources; its own cases come first.
#include <QDirIterator>
#include <QFile>
#include <QtTest>

#include "test_registry.h"

namespace {

// Reads C++ source as plain text, without parsing it, and lists the owning temporaries in each
// co_await statement. findings() leads: it blanks comments and literals with codeOnly(), walks
// outwards from each co_await by bracket depth until it has the statement's two ends, and hands
// that stretch to owningPieces(). The blanked text has the same length and line breaks as the
// source, so a position in one is valid in the other. The test class runs findings() on small
// table rows and then on the project's own files.
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// The text with comments, string and character literals blanked out; lines and offsets kept.
QString codeOnly(const QString& src) {
    QString out = src;
    const qsizetype n = src.size();
    const auto blank = [&](qsizetype from, qsizetype to) {
        for (qsizetype k = from; k < to && k < n; ++k)
            if (out[k] != u'\n') out[k] = u' ';
    };
    qsizetype i = 0;
    while (i < n) {
        if (src.mid(i, 2) == u"//") {
            qsizetype end = src.indexOf(u'\n', i);
            if (end < 0) end = n;
            blank(i, end);
            i = end;
        } else if (src.mid(i, 2) == u"/*") {
            qsizetype end = src.indexOf(u"*/", i + 2);
            end = end < 0 ? n : end + 2;
            blank(i, end);
            i = end;
        } else if (src.mid(i, 2) == u"R\"" && (i == 0 || !isWordChar(src[i - 1]))) {
            const qsizetype open = src.indexOf(u'(', i + 2);
            // The terminator carries the literal's own delimiter: R"x(...)x" ends at )x" and not
            // at a quote or bracket inside the text.
            const QString close = u')' + src.mid(i + 2, open - i - 2) + u'"';
            qsizetype end = src.indexOf(close, open);
            end = end < 0 ? n : end + close.size();
            blank(i + 1, end);
            i = end;
        } else if (src[i] == u'"' || (src[i] == u'\'' && (i == 0 || !src[i - 1].isDigit()))) {
            // A quote right after a digit is a separator, as in 1'000; taking it for an opening
            // quote would blank the code up to the next one.
            const QChar quote = src[i];
            qsizetype j = i + 1;
            while (j < n && src[j] != quote) j += src[j] == u'\\' ? 2 : 1;
            // Only the inside is blanked and both quotes stay. The scan for the closing quote
            // steps over a backslash together with the character after it, so \" does not end the
            // literal.
            blank(i + 1, j);
            i = j + 1;
        } else {
            ++i;
        }
    }
    return out;
}

bool opens(QChar c) { return c == u'(' || c == u'[' || c == u'{'; }
bool closes(QChar c) { return c == u')' || c == u']' || c == u'}'; }

// Index just past the bracket that matches the one at `at`.
qsizetype pastMatching(const QString& s, qsizetype at) {
    // All three bracket kinds share one counter, and `at` must be on an opening bracket. For
    // "[i](x)" from 0 the count returns to zero at index 2, giving 3. Without a match the result
    // is the end of the text.
    int depth = 0;
    for (qsizetype k = at; k < s.size(); ++k) {
        if (opens(s[k])) ++depth;
        if (closes(s[k]) && --depth == 0) return k + 1;
    }
    return s.size();
}

// A capture that copies or moves state into the lambda.
bool ownsState(const QString& capture) {
    const QString c = capture.trimmed();
    // Not owning: an empty entry (from []), &, this, which copies just a pointer, and &x or &y =
    // z. Owning: id, =, *this and c = std::move(counter).
    return !(c.isEmpty() || c == u"&" || c == u"this" || c.startsWith(u'&'));
}

// The pieces of one co_await statement, lambda bodies left out, that own captured state.
QStringList owningPieces(const QString& stmt) {
    QStringList found;
    qsizetype i = 0;
    while (i < stmt.size()) {
        const QChar c = stmt[i];
        if (c == u'[') {
            qsizetype p = i - 1;
            while (p >= 0 && stmt[p].isSpace()) --p;
            // After a name, a closing parenthesis or a closing square bracket, [ is an index, as
            // in tasks[i](x), and captures nothing.
            const bool subscript = p >= 0 && (isWordChar(stmt[p]) || stmt[p] == u')' || stmt[p] == u']');
            const qsizetype end = pastMatching(stmt, i);
            if (subscript) {
                i = end;
                continue;
            }
            const QString captures = stmt.mid(i + 1, end - i - 2);
            int depth = 0;
            QString one;
            // The added comma flushes the last capture. Commas inside brackets do not split, so c
            // = f(a, b) stays one entry.
            for (const QChar ch : QString(captures + u',')) {
                if (opens(ch)) ++depth;
                if (closes(ch)) --depth;
                if (ch == u',' && depth == 0) {
                    if (ownsState(one)) found << QStringLiteral("lambda capturing [%1]").arg(captures.simplified());
                    one.clear();
                } else {
                    one += ch;
                }
            }
            // The body is a statement list of its own: skip the parameters, then the body.
            qsizetype k = end;
            while (k < stmt.size() && stmt[k].isSpace()) ++k;
            if (k < stmt.size() && stmt[k] == u'(') k = pastMatching(stmt, k);
            while (k < stmt.size() && stmt[k] != u'{' && stmt[k] != u';') k = opens(stmt[k]) ? pastMatching(stmt, k) : k + 1;
            // Scanning resumes right after the body, so the arguments of a lambda called on the
            // spot are still examined. A co_await inside the body is matched by findings() as a
            // statement of its own.
            i = k < stmt.size() && stmt[k] == u'{' ? pastMatching(stmt, k) : k;
            continue;
        }
        // 14 is the length of "std::function<".
        if (stmt.mid(i, 14) == u"std::function<") found << QStringLiteral("std::function");
        if (c == u'{') {
            qsizetype k = i + 1;
            while (k < stmt.size() && stmt[k].isSpace()) ++k;
            // A letter must follow the dot, so {.name = n} counts while {.5} does not.
            if (k + 1 < stmt.size() && stmt[k] == u'.' && stmt[k + 1].isLetter())
                found << QStringLiteral("designated aggregate");
        }
        // Moves one character and does not jump over brackets, so temporaries nested in call
        // arguments are reached too.
        ++i;
    }
    // The text names the whole capture list, so [a, b] is found twice with the same words and
    // reported once.
    found.removeDuplicates();
    return found;
}

// "line: what" for every co_await statement of the source that builds an owning temporary.
QStringList findings(const QString& source) {
    const QString s = codeOnly(source);
    QStringList out;
    static const QRegularExpression coAwait(QStringLiteral("\\bco_await\\b"));
    auto it = coAwait.globalMatch(s);
    qsizetype lastStart = -1;
    while (it.hasNext()) {
        const auto m = it.next();
        qsizetype b = m.capturedStart();
        int depth = 0;
        while (b > 0) {
            const QChar c = s[b - 1];
            // Going backwards, closing brackets raise the depth. In keep([v] { return 1; }) +
            // co_await count() the semicolon sits at depth 2 and does not end the walk, so the
            // lambda stays in the statement.
            if (closes(c)) {
                if (c == u'}' && depth == 0) break;
                ++depth;
            } else if (opens(c)) {
                if (depth == 0) break;
                --depth;
            } else if (c == u';' && depth == 0) {
                break;
            }
            --b;
        }
        qsizetype e = m.capturedEnd();
        depth = 0;
        while (e < s.size()) {
            const QChar c = s[e];
            if (opens(c)) ++depth;
            // The depth drops only on a closing bracket, and one that was not opened after the
            // wait ends the stretch. In for (auto& v : co_await list()) keep([v] {}); that is the
            // loop header's last parenthesis, which leaves the body out.
            if (closes(c) && --depth < 0) break;
            if (c == u';' && depth == 0) break;
            ++e;
        }
        // A second co_await with the same start belongs to the statement just handled and would
        // report its pieces again. The initial -1 matches no real start.
        if (b == lastStart) continue;
        lastStart = b;
        const QStringList pieces = owningPieces(s.mid(b, e - b));
        // Counts the line breaks before the co_await itself, so a statement spread over several
        // lines is reported at the wait, not at its first line.
        const int line = int(source.left(m.capturedStart()).count(u'\n')) + 1;
        for (const QString& piece : pieces) out << QStringLiteral("%1: %2").arg(line).arg(piece);
    }
    return out;
}

}  // namespace

class TstCoroutineArguments final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void statementShapes_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("found");
        QTest::newRow("reader capturing by value") << "co_return co_await run(req, [id](const Json& o) { return o; });" << 1;
        QTest::newRow("reader capturing by reference") << "co_return co_await run(req, [&id](const Json& o) { return o; });"
                                                       << 0;
        QTest::newRow("captureless reader") << "co_await run(req, [](const Json&) {});" << 0;
        QTest::newRow("this and references") << "co_await hook(*ask, [this, &x, &y = z](int) {});" << 0;
        QTest::newRow("copy all") << "co_await g([=](int) { return 1; });" << 1;
        QTest::newRow("copy of the object") << "co_await g([*this] {});" << 1;
        QTest::newRow("init capture") << "const Json user = co_await Demo::start(\n    [c = std::move(counter)] { return count(c); });"
                                      << 1;
        QTest::newRow("named local moved in") << "auto l = [id](int) {};\nco_await run(req, std::move(l));" << 0;
        // The outer wait sees a captureless lambda and skips its body; the inner wait starts after
        // the semicolon that follows f, so [c] is in neither stretch.
        QTest::newRow("captures inside a coroutine lambda's body")
            << "co_await waitAtMost([](std::shared_ptr<A> c) -> QCoro::Task<> { auto f = [c] {}; co_await c->x(); }(client), t);"
            << 0;
        QTest::newRow("std::function temporary") << "co_await f(std::function<void()>(g));" << 1;
        QTest::newRow("designated aggregate") << "co_await f(Options{.name = n, .size = 2});" << 1;
        QTest::newRow("comments and texts") << "co_await f(/* [id] {} */ \"[id](\", R\"x([v]{})x\"); // [w] {}" << 0;
        QTest::newRow("subscript call") << "co_await tasks[i](x);" << 0;
        QTest::newRow("block before the statement") << "if (ready) { co_await x(); }\nauto f = [id] {};" << 0;
        QTest::newRow("loop body after the wait") << "for (auto& v : co_await list()) keep([v] {});" << 0;
        QTest::newRow("beside the wait") << "const int n = keep([v] { return 1; }) + co_await count();" << 1;
    }
    void statementShapes() {
        QFETCH(QString, code);
        QFETCH(int, found);
        const QStringList got = findings(code);
        // A failing row prints the pieces found, not just a differing count.
        QVERIFY2(got.size() == found, qPrintable(got.join(u"; ")));
    }

    void projectSourcesBuildNone() {
        QStringList bad;
        int files = 0;
        // The tests folder is searched as well; the sample code in the rows above does not count
        // there because it sits in string literals, which are blanked.
        for (const char* dir : {"app", "runner", "tests", "bench"}) {
            QDirIterator it(QStringLiteral(QUANDREL_SOURCE_DIR "/") + QLatin1String(dir), {"*.cpp", "*.h"}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                QFile file(path);
                QVERIFY(file.open(QIODevice::ReadOnly));
                ++files;
                // Cuts the source directory and the slash after it, so an entry reads like
                // app/x.cpp:12: std::function.
                const QString relative = path.mid(int(qstrlen(QUANDREL_SOURCE_DIR)) + 1);
                for (const QString& f : findings(QString::fromUtf8(file.readAll()))) bad << relative + u':' + f;
            }
        }
        // A wrong directory would yield no files and so no findings, and the next check would pass
        // without having read anything.
        QVERIFY(files > 100);
        QVERIFY2(bad.isEmpty(), qPrintable(bad.join(u'\n')));
    }
};

QUANDREL_TEST(TstCoroutineArguments);
#include "tst_coroutine_arguments.moc"
