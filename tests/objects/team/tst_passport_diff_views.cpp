// A proposal's passport and one file's diff: the passport's lines, colours and cuts; a patch split
// at line feeds without a last empty line, coloured by each line's start, cut at 400 lines with
// the note counting them all (or the server's own cut said), the empty patch's note, the file's
// path sent as a query value, a failed read with its retry, and lines too long to draw cut.
#include <QLabel>
#include <QtTest>

#include "async_test.h"
#include "objects/overview/service_objects_fixture.h"
#include "objects/team/passport_views.h"
#include "test_registry.h"
#include "theme/object_style.h"

using namespace quandrel;

namespace {

// Turns a UTF-8 literal into a QString, so the Cyrillic texts expected below compare character by
// character with what the widgets hold.
QString pdU8(const char* s) { return QString::fromUtf8(s); }

// Reads the text colour from the palette of the first label named obj-note beneath the widget. The
// search covers descendants only, so pass the row that holds the label, not the label itself. A
// null widget or a row without that label gives an invalid QColor, which equals no real tone, so
// the comparison fails instead of crashing.
QColor pdNoteColour(const QWidget* note) {
    const auto* l = note ? note->findChild<QLabel*>(QStringLiteral("obj-note")) : nullptr;
    return l ? l->palette().color(QPalette::WindowText) : QColor();
}

// Looks the label up as pdNoteColour does. A missing label gives a null string, which QString
// treats as equal to an empty one, so compare it only with a text that isn't empty.
QString pdNoteText(const QWidget* note) {
    const auto* l = note ? note->findChild<QLabel*>(QStringLiteral("obj-note")) : nullptr;
    return l ? l->text() : QString();
}

QString pdLines(int count) {
    QString patch;
    for (int i = 0; i < count; ++i) patch += QStringLiteral("+line ") + QString::number(i) + QLatin1Char('\n');
    return patch;
}

}  // namespace

// Pure checks call patchLines, patchLineColour and PatchBlock directly; view checks run FilePatch
// against the fixture's server, or build a passport from JSON. QtTest calls init() and cleanup()
// around each data row, so the fixture goes up and down for every row.
class TstPassportDiffViews final : public QObject {
    Q_OBJECT
    test::ServiceObjectsFixture _f;

    // Set the server's answer for proposal 44 before calling this, as the view reads by itself.
    // The spy exists before show(), and the signal must come while wait() runs. A read that
    // doesn't end within 10 seconds gives null, so callers check the result first. The returned
    // pointer owns the view although the host is its parent: it must go before the host does,
    // which holds while it is a local of the test, since cleanup() runs later.
    std::unique_ptr<FilePatch> shownPatch(const QString& path) {
        auto view = std::make_unique<FilePatch>(44, path);
        view->setParent(_f._host.get());
        // setParent() hides a widget, so show() has to come after it.
        view->resize(900, 600);
        QSignalSpy loaded(view.get(), &FilePatch::loaded);
        view->show();
        if (!loaded.wait(10000)) return nullptr;
        test::settleViews();
        return view;
    }

private Q_SLOTS:
    void initTestCase() { test::SignedInPanels::prepareOnce(); }
    void init() { _f.up(); }
    void cleanup() { _f.down(); }

    void linesAndColours_data() {
        QTest::addColumn<QString>("patch");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QList<QRgb>>("colours");
        // The closing line feed adds no fourth line. Each line takes its colour from its own
        // start: "@@" accent, "-" danger, "+" positive.
        QTest::newRow("hunk, removal, addition") << QStringLiteral("@@ -1 +1 @@\n-old\n+new\n")
                                                 << QStringList{"@@ -1 +1 @@", "-old", "+new"}
                                                 << QList<QRgb>{objtone::accent, objtone::danger, objtone::positive};
        // "---" and "+++" also begin with a removal or addition sign, so the file heads must be
        // told apart before the single signs are looked at. The last line has no line feed after
        // it and is still kept, with its leading space.
        QTest::newRow("file heads are plain") << QStringLiteral("--- a/x\n+++ b/x\n context")
                                              << QStringList{"--- a/x", "+++ b/x", " context"}
                                              << QList<QRgb>{objtone::light, objtone::light, objtone::light};
        // Splitting at line feeds gives "+a", "", "+b", "". Only the final empty piece goes;
        // dropping every empty piece would lose the blank line in the middle.
        QTest::newRow("an inner blank line stays") << QStringLiteral("+a\n\n+b\n") << QStringList{"+a", "", "+b"}
                                                   << QList<QRgb>{objtone::positive, objtone::light, objtone::positive};
        QTest::newRow("empty") << QString() << QStringList{} << QList<QRgb>{};
        // One feed splits into two empty pieces and one of them is dropped, leaving a single blank
        // line. The row above differs: an empty patch has no lines at all.
        QTest::newRow("one line feed") << QStringLiteral("\n") << QStringList{""} << QList<QRgb>{objtone::light};
    }
    void linesAndColours() {
        QFETCH(QString, patch);
        QFETCH(QStringList, lines);
        QFETCH(QList<QRgb>, colours);
        const PatchLines split = patchLines(patch);
        QCOMPARE(split.shown, lines);
        // No row here comes near the 400-line cut, so the total and the shown count agree. They
        // part only in longer patches, as in patchShown.
        QCOMPARE(split.total, lines.size());
        QList<QRgb> got;
        for (const QString& l : split.shown) got << patchLineColour(l);
        QCOMPARE(got, colours);
    }

    void patchShown_data() {
        QTest::addColumn<QString>("patch");
        QTest::addColumn<bool>("truncated");
        QTest::addColumn<int>("drawn");
        QTest::addColumn<QString>("note");  // empty: none
        // The limit itself is still drawn whole: 400 lines, no note.
        QTest::newRow("400 lines") << pdLines(400) << false << 400 << QString();
        // One line over the limit: 400 are drawn, and the note gives the full count of 401, taken
        // before the cut.
        QTest::newRow("401 lines") << pdLines(401) << false << 400
                                   << pdU8("Показаны первые 400 строк из 401 — целиком на сайте «Фарны».");
        // Nothing is cut on this side, so the note can only come from the server's truncated flag.
        QTest::newRow("400 lines the server cut") << pdLines(400) << true << 400
                                                  << pdU8("Сервер отдал изменения не целиком.");
        // Both cuts apply, yet one note is shown: the one with the line count wins over the
        // server's sentence.
        QTest::newRow("50,000 lines the server cut") << pdLines(50000) << true << 400
                                                     << pdU8("Показаны первые 400 строк из 50000 — целиком на сайте «Фарны».");
    }
    void patchShown() {
        QFETCH(QString, patch);
        QFETCH(bool, truncated);
        QFETCH(int, drawn);
        QFETCH(QString, note);
        // Cyrillic letters and slashes show whether the path survives being encoded into the query
        // and decoded again.
        const QString path = pdU8("app/ядро/торги.cpp");
        _f.server().answerJson("GET", QStringLiteral("/team/proposals/44/diff"),
                               Json{{"path", path.toStdString()}, {"patch", patch.toStdString()}, {"truncated", truncated}});
        auto view = shownPatch(path);
        QVERIFY(view);
        // The request is found by its bare address and the path is checked apart, as a query
        // value. A null result means the view never asked, so it is checked before it is used.
        const RecordedRequest* sent = test::lastRequest(_f.server(), "GET", QStringLiteral("/team/proposals/44/diff"));
        QVERIFY(sent);
        QCOMPARE(sent->queryValue(QStringLiteral("path")), std::optional<QString>(path));
        QVERIFY(test::shownChild<QWidget>(view.get(), QStringLiteral("patch-") + path));
        QVERIFY(view->block());
        QCOMPARE(view->block()->lines().size(), drawn);
        // A null pointer stands for no note on show. The next check compares its presence with the
        // row, so both a missing note and an unwanted one fail.
        QWidget* shownNote = test::shownChild<QWidget>(view.get(), QStringLiteral("team-patch-note"));
        QCOMPARE(shownNote != nullptr, !note.isEmpty());
        if (shownNote) {
            QCOMPARE(pdNoteText(shownNote), note);
            QCOMPARE(pdNoteColour(shownNote), QColor::fromRgba(objtone::warning));
        }
    }

    // The read's start finds the reading line drawn already: it is drawn once, not made again.
    void readingLineDrawnOnce() {
        _f.server().answerJson("GET", QStringLiteral("/team/proposals/44/diff"),
                               Json{{"path", "a.cpp"}, {"patch", "+x\n"}, {"truncated", false}});
        // This view has no parent and is never shown, so loaded arriving below also means that the
        // read doesn't wait for show().
        FilePatch view(44, QStringLiteral("a.cpp"));
        QSignalSpy loaded(&view, &FilePatch::loaded);
        // Counted straight after construction, before the wait lets any answer in. If the start of
        // the read made its own line, there would be two.
        QCOMPARE(view.findChildren<QWidget*>(QStringLiteral("inline-loading")).size(), 1);
        QVERIFY(loaded.wait(10000));
        QVERIFY(view.block());
    }

    void emptyPatchSaysSo() {
        // An empty patch is a finished read, not a failure: loaded still fires, block() stays
        // null, and the note takes the block's place.
        _f.server().answerJson("GET", QStringLiteral("/team/proposals/44/diff"),
                               Json{{"path", "logo.png"}, {"patch", ""}, {"truncated", false}});
        auto view = shownPatch(QStringLiteral("logo.png"));
        QVERIFY(view);
        QVERIFY(!view->block());
        QCOMPARE(pdNoteText(test::shownChild<QWidget>(view.get(), QStringLiteral("team-patch-empty"))),
                 pdU8("Изменений в тексте нет (файл двоичный или переименован)."));
    }

    // A refused read shows the failure line; its retry reads again and draws the answer.
    void failedReadRetries() {
        // The first read gets the 503 and the second gets the patch. The second answer leaves out
        // truncated, so the parser has to accept its absence.
        _f.server().answerSequence("GET", QStringLiteral("/team/proposals/44/diff"),
                                   {Reply::json(Json{{"message", "Сервер занят"}}, 503),
                                    Reply::json(Json{{"path", "a.cpp"}, {"patch", "+x\n"}})});
        auto view = shownPatch(QStringLiteral("a.cpp"));
        // shownPatch gives a view only after loaded, so this also shows that a refused read emits
        // the signal.
        QVERIFY(view);
        QVERIFY(view->failure());
        QVERIFY(test::showsPart(view.get(), pdU8("Сервер занят")));
        QVERIFY(!view->block());
        // The spy inside shownPatch is gone by now. This one is set before the click so that it
        // hears the second read end.
        QSignalSpy loaded(view.get(), &FilePatch::loaded);
        auto* retry = test::shownChild<QAbstractButton>(view.get(), QStringLiteral("inline-error-retry"));
        QVERIFY(retry);
        retry->click();
        QVERIFY(loaded.wait(10000));
        test::settleViews();
        QVERIFY(view->block());
        QCOMPARE(view->block()->lines(), QStringList{QStringLiteral("+x")});
        // Two requests in all: the refused read and the one that the click asked for.
        QTRY_COMPARE(_f.server().count("GET", QStringLiteral("/team/proposals/44/diff")), 2);
    }

    // A minified line of 100,000 characters is drawn cut, so the block stays a sane width.
    void longLineDrawnCut() {
        // One sign and 99,999 letters make the 100,000 characters.
        const QString line = QStringLiteral("+") + QString(99999, QLatin1Char('x'));
        PatchBlock block(QStringList{line, QStringLiteral("-short")});
        // The cut text is kDrawnChars characters plus one for the ellipsis. The short line comes
        // back unchanged, without an ellipsis.
        QCOMPARE(block.drawnText(0).size(), PatchBlock::kDrawnChars + 1);
        QVERIFY(block.drawnText(0).endsWith(QStringLiteral("…")));
        QCOMPARE(block.drawnText(1), QStringLiteral("-short"));
        QVERIFY(block.sizeHint().width() < 20000);
        // Only the drawing is cut; lines() still holds the whole text.
        QCOMPARE(block.lines().first().size(), line.size());
    }

    void passportLines_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("key");  // the keyed line looked at; empty: the first line
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRgb>("colour");
        QTest::newRow("no areas") << R"({})" << "" << pdU8("Затрагивает: —") << objtone::soft;
        // The second area has no title, so its key stands in: "Маркет, steam".
        QTest::newRow("areas by title or key")
            << R"({"areas":[{"key":"market","title":"Маркет"},{"key":"steam"}]})" << "" << pdU8("Затрагивает: Маркет, steam")
            << objtone::soft;
        // The reason follows the title after a dash. Money and program flags are red; the other
        // flag below is yellow.
        QTest::newRow("money flag") << R"({"flags":[{"key":"money","title":"Деньги","why":"трогает вывод"}]})"
                                    << "team-flag-money" << pdU8("Деньги — трогает вывод") << objtone::danger;
        QTest::newRow("programs flag") << R"({"flags":[{"key":"runs_programs","title":"Запускает программы"}]})"
                                       << "team-flag-runs_programs" << pdU8("Запускает программы") << objtone::danger;
        // An empty reason counts as none, so no dash is left hanging after the title.
        QTest::newRow("other flag") << R"({"flags":[{"key":"new_host","title":"Новый адрес","why":""}]})"
                                    << "team-flag-new_host" << pdU8("Новый адрес") << objtone::warning;
        // Twelve names is the most listed in full, so there is no ellipsis yet.
        QTest::newRow("12 manual") << R"({"manualOnly":["a","b","c","d","e","f","g","h","i","j","k","l"]})"
                                   << "team-passport-manual"
                                   << pdU8("Только вручную владельцем (12): a, b, c, d, e, f, g, h, i, j, k, l")
                                   << objtone::danger;
        // The thirteenth name gives way to the ellipsis, while the number in brackets still counts
        // all 13.
        QTest::newRow("13 manual") << R"({"manualOnly":["a","b","c","d","e","f","g","h","i","j","k","l","m"]})"
                                   << "team-passport-manual"
                                   << pdU8("Только вручную владельцем (13): a, b, c, d, e, f, g, h, i, j, k, l…")
                                   << objtone::danger;
    }
    void passportLines() {
        QFETCH(QString, json);
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(QRgb, colour);
        std::unique_ptr<QWidget> view(passportView(Passport::fromJson(Json::parse(json.toStdString()))));
        // The note helpers search beneath the widget they are given, so an unkeyed row passes them
        // the label's parent.
        const QWidget* line = key.isEmpty() ? nullptr : view->findChild<QWidget*>(key);
        // Unkeyed: the first note, the areas line.
        if (key.isEmpty()) line = view->findChild<QLabel*>(QStringLiteral("obj-note"))->parentWidget();
        QVERIFY(line);
        QCOMPARE(pdNoteText(line), text);
        QCOMPARE(pdNoteColour(line), QColor::fromRgba(colour));
    }

    // Risk reasons and rules in order, rules red with their why; the size line warns in yellow
    // only when no test was touched.
    void passportOrderAndSize_data() {
        QTest::addColumn<bool>("tests");
        QTest::addColumn<QString>("testsWord");
        QTest::addColumn<QRgb>("testsColour");
        QTest::newRow("tests untouched") << false << pdU8("тестов не тронуто") << objtone::warning;
        QTest::newRow("tests touched") << true << pdU8("тесты затронуты") << objtone::soft;
    }
    void passportOrderAndSize() {
        QFETCH(bool, tests);
        QFETCH(QString, testsWord);
        QFETCH(QRgb, testsColour);
        // The second rule has no reason, so its line must end after the title, without a dash.
        Json j = Json::parse(R"({"files":3,"additions":120,"deletions":7,"riskWhy":["меняет цены","без тестов"],
                                 "rules":[{"title":"Цена не ниже пола","why":"продажа в минус"},{"title":"Лимит риска"}]})");
        j["testsTouched"] = tests;
        std::unique_ptr<QWidget> view(passportView(Passport::fromJson(j)));
        view->show();
        const QStringList texts = test::shownTexts(view.get());
        // The size line gives two texts: the counts with their trailing separator, then the word
        // on tests. An entry per label keeps both the order and the split under check.
        const QStringList expected{pdU8("Затрагивает: —"), pdU8("· меняет цены"), pdU8("· без тестов"),
                                   pdU8("Правило продукта: Цена не ниже пола — продажа в минус"),
                                   pdU8("Правило продукта: Лимит риска"), pdU8("Размер: файлов 3, +120 −7 · "), testsWord};
        QCOMPARE(texts, expected);
        // The word on tests has a label of its own because only that part changes colour. It is
        // the second child, so index 1 is the one checked.
        const auto labels = view->findChild<QWidget*>(QStringLiteral("team-passport-size"))->findChildren<QLabel*>();
        QCOMPARE(labels.size(), 2);
        QCOMPARE(labels.at(1)->palette().color(QPalette::WindowText), QColor::fromRgba(testsColour));
        // Rule lines are picked out by their first word. The list compared above already holds
        // both of them, so this loop can't pass by finding none.
        for (QLabel* l : view->findChildren<QLabel*>())
            if (l->text().startsWith(pdU8("Правило"))) QCOMPARE(l->palette().color(QPalette::WindowText), QColor::fromRgba(objtone::danger));
    }
};

QUANDREL_TEST(TstPassportDiffViews);
#include "tst_passport_diff_views.moc"
