// The proposal views: check states through the pipeline rule, the passport's manual-only list,
// flags and risk, the acceptance line's stages, files opening their changes.
#include <QLabel>
#include <QMouseEvent>
#include <QtTest>

#include "screens/team/diff_screen.h"
#include "screens/team/proposal_views.h"
#include "screens/team/team_views.h"
#include "team_test_support.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Collects the texts of the labels under w that carry this object name, at any depth and hidden
// ones too. The order is that of the object tree, so checks on front() or at(1) depend on the
// order in which a view creates its rows.
QStringList labelTexts(QWidget* w, const QString& name) {
    QStringList out;
    for (auto* l : w->findChildren<QLabel*>(name)) out << l->text();
    return out;
}

}  // namespace

// Most tests here build one view from plain data, own it through unique_ptr and find its parts by
// object name, so those names are a contract with the views. The two diffPage tests go through a
// fake server instead. Because the class has Q_OBJECT inside a .cpp, the .moc include at the end
// of the file must stay.
class TstProposalViews final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { prepareTeamOnce(); }
    // The expected texts are Russian, so the language is set before each test and put back after
    // it.
    void init() { AppLocalizations::setCurrentLanguage(QStringLiteral("ru")); }
    void cleanup() { AppLocalizations::setCurrentLanguage(QStringLiteral("ru")); }

    void checkRows_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("title");
        QTest::addColumn<uint>("colour");
        QTest::newRow("passed") << "success" << "ok" << "секреты — пройдена" << uint(0xFF45E89A);
        // An ordinary description such as "ok" leaves a success as it is; the next row shows the
        // description that does not.
        QTest::newRow("success set by hand")
            << "success" << "  Статус поставлен не конвейером " << "секреты — сбой" << uint(0xFFFF4F73);
        // Shares its colour with the success set by hand but not its word: "не пройдена" here,
        // "сбой" there.
        QTest::newRow("failed") << "failure" << "" << "секреты — не пройдена" << uint(0xFFFF4F73);
        QTest::newRow("running") << "pending" << "" << "секреты — идёт" << uint(0xFFF2E35C);
        // A state the rule does not know reads the same as a check that has not started, rather
        // than as a failure.
        QTest::newRow("unknown state") << "queued" << "" << "секреты — не начиналась" << uint(0xFFA3B0C2);
    }
    void checkRows() {
        QFETCH(QString, state);
        QFETCH(QString, description);
        QFETCH(QString, title);
        QFETCH(uint, colour);
        TeamChecks checks;
        // The list holds this single item, yet the view still makes four rows. The name keeps its
        // "rivud/" prefix in the data, while the title shows just the part after the slash.
        checks.items.push_back(TeamCheckItem{QStringLiteral("rivud/секреты"), state, description, std::nullopt});
        std::unique_ptr<QWidget> view(checksView(checks));
        const QStringList titles = labelTexts(view.get(), "check-title");
        QCOMPARE(titles.size(), 4);
        QCOMPARE(titles.front(), title);
        // This check is absent from the list, and absence reads as "не начиналась".
        QCOMPARE(titles.at(1), QString("бэкенд — не начиналась"));
        QCOMPARE(uint(checkStateColor(checks.stateOf("rivud/секреты"))), colour);
        // One reported item is enough to drop the note, even in the "queued" case, where all four
        // rows read "не начиналась".
        QVERIFY(!view->findChild<QLabel*>("checks-not-started"));
    }

    // With no items at all the four rows remain, and the note appears next to them.
    void noChecksYet() {
        std::unique_ptr<QWidget> view(checksView(TeamChecks{}));
        QCOMPARE(labelTexts(view.get(), "check-title").size(), 4);
        QVERIFY(view->findChild<QLabel*>("checks-not-started"));
    }

    // The two cases sit on either side of the limit: 12 files give 12 paths and no "more" label,
    // 13 files give 12 paths and the label.
    void manualOnly_data() {
        QTest::addColumn<int>("files");
        QTest::addColumn<int>("paths");
        QTest::addColumn<bool>("more");
        QTest::newRow("12") << 12 << 12 << false;
        QTest::newRow("13") << 13 << 12 << true;
    }
    void manualOnly() {
        QFETCH(int, files);
        QFETCH(int, paths);
        QFETCH(bool, more);
        Passport pp;
        for (int i = 0; i < files; ++i) pp.manualOnly << QStringLiteral("scripts/f%1.sh").arg(i);
        std::unique_ptr<QWidget> view(passportView(pp));
        QCOMPARE(labelTexts(view.get(), "team-passport-path").size(), paths);
        QCOMPARE(bool(view->findChild<QLabel*>("team-passport-more")), more);
        // The accessible name carries the full count, not the number of paths listed: for 13 files
        // it is "13" although 12 are shown.
        QCOMPARE(view->findChild<QWidget*>("team-passport-manual")->accessibleName(), QString::number(files));
    }

    void flagsAndRisk() {
        Passport pp;
        // Not a level the view knows. Both the label and riskColor fall back to the low risk, so
        // the two must keep the same fallback.
        pp.risk = QStringLiteral("extreme");
        pp.flags.push_back(PassportFlag{QStringLiteral("money"), QStringLiteral("Деньги"), QString()});
        pp.flags.push_back(PassportFlag{QStringLiteral("new_host"), QStringLiteral("Новый адрес"), QStringLiteral("api.x")});
        std::unique_ptr<QWidget> view(passportView(pp));
        QCOMPARE(view->findChild<QWidget*>("team-risk")->accessibleName(), QString("риск низкий"));
        QCOMPARE(uint(riskColor(pp.risk)), uint(0xFF45E89A));
        // The inner search starts from this flag's own widget, because the other flag does have a
        // "team-flag-why" label. An empty reason makes no label at all, not an empty one.
        QVERIFY(!view->findChild<QWidget*>("team-flag-money")->findChild<QLabel*>("team-flag-why"));
        QCOMPARE(view->findChild<QWidget*>("team-flag-new_host")->findChild<QLabel*>("team-flag-why")->text(),
                 QString("— api.x"));
        QCOMPARE(uint(flagColor("money")), uint(0xFFFF4F73));
        QCOMPARE(uint(flagColor("server_settings")), uint(0xFFF2E35C));
        // Titles follow the order of pp.flags. The parentheses around the list keep the macro from
        // splitting its arguments at the comma inside the braces.
        QCOMPARE(labelTexts(view.get(), "team-flag-title"), (QStringList{"Деньги", "Новый адрес"}));
    }

    void acceptLines_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << "none" << "" << "";
        // While the move is under way the text names the whole chain of stages, whichever is
        // current, and adds the version at the end.
        QTest::newRow("checking with a version")
            << "проверяется" << "5.2"
            << "Перенос: в очереди → переносится → проверяется → выкатывается → в боте  ·  версия 5.2";
        // A failure replaces the chain: just the state is named, and with no version the last part
        // is dropped too.
        QTest::newRow("failed") << "ошибка" << "" << "Перенос: ошибка";
    }
    void acceptLines() {
        QFETCH(QString, state);
        QFETCH(QString, version);
        QFETCH(QString, text);
        TeamAccept a;
        a.state = state;
        // The field stays unset when the row gives no version, which differs from holding an empty
        // string.
        if (!version.isEmpty()) a.version = version;
        QCOMPARE(acceptLineText(a), text);
        std::unique_ptr<QWidget> line(acceptLine(a, false));
        // For "none" acceptLine returns a null pointer instead of an empty widget, so a caller
        // must test the result before using it.
        QCOMPARE(bool(line), state != "none");
        if (line && state == "проверяется") {
            const QString html = line->findChild<QLabel*>("team-accept-stages")->text();
            // The current stage has weight 700 and the one before it 500. The match runs from the
            // weight through the closing quote to the word, so font-weight has to stay last in the
            // style attribute, with no semicolon after it.
            QVERIFY(html.contains("font-weight:700\">проверяется<"));
            QVERIFY(html.contains("font-weight:500\">переносится<"));
        }
    }

    // A merged proposal approved by a named reviewer: "в боте" and "одобрено · name".
    void headBadges() {
        // The state and the review decision are separate fields: the first gives stateMark
        // something to show, the second brings the approval badge into the head.
        Proposal p;
        p.state = QStringLiteral("merged");
        p.review.decision = QStringLiteral("approved");
        p.review.by = QStringLiteral("ann");
        std::unique_ptr<QWidget> head(proposalHead(p));
        QVERIFY(head->findChild<QWidget*>("proposal-approved"));
        std::unique_ptr<QWidget> mark(stateMark(p));
        QVERIFY(mark);
    }

    void filesOpenTheirDiff() {
        // A deleted file is used on purpose of the check: its row must open the changes like any
        // other.
        std::vector<ChangedFile> files{ChangedFile{QStringLiteral("a/b.ts"), QStringLiteral("deleted"), 0, 12}};
        // Declared before the view, so it outlives the callback that holds a reference to it.
        std::vector<QString> opened;
        std::unique_ptr<QWidget> view(filesView(files, [&](const ChangedFile& f) { opened.push_back(f.path); }));
        // The size and show() give the row a real rectangle; the click below is aimed at its
        // centre.
        view->resize(600, 200);
        view->show();
        auto* row = view->findChild<QWidget*>("team-file-a/b.ts");
        QVERIFY(row);
        QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
        QCOMPARE(opened, std::vector<QString>{"a/b.ts"});
        std::unique_ptr<QWidget> none(filesView({}, {}));
        // With no files the returned widget is itself the label, not a container around one, hence
        // the cast instead of findChild.
        QCOMPARE(qobject_cast<QLabel*>(none.get())->text(), QString("—"));
    }

    // The diff page: the band follows the server's flag alone; no rows gives the note; a failed
    // load gives the error line with a retry that loads again.
    void diffPage_data() {
        QTest::addColumn<bool>("truncated");
        QTest::addColumn<QString>("patch");
        QTest::addColumn<bool>("rows");
        // Each row sets the flag and the patch independently. "cut, empty" expects the band and
        // the note together, and "headers only" expects the note although the patch text is not
        // empty, since file headers make no rows.
        QTest::newRow("cut, with lines") << true << "@@ -1 +1 @@\n-a\n+b\n" << true;
        QTest::newRow("cut, empty") << true << "" << false;
        QTest::newRow("whole, headers only") << false << "--- a/x\n+++ b/x\n" << false;
    }
    void diffPage() {
        QFETCH(bool, truncated);
        QFETCH(QString, patch);
        QFETCH(bool, rows);
        auto world = teamWorld();
        // The answer is in place before the screen exists, so its first load finds it.
        world->server->answerJson("GET", "/team/proposals/44/diff",
                                  Json{{"patch", patch.toStdString()}, {"truncated", truncated}});
        ChangedFile file;
        file.path = QStringLiteral("backend/pricing/floor.ts");
        auto* screen = new DiffScreen(world->context(), 44, file);
        world->show(screen, QStringLiteral("DiffScreen"));
        QTRY_VERIFY(screen->diff());
        const RecordedRequest* asked = lastRequest(*world->server, "GET", "/team/proposals/44/diff");
        QVERIFY(asked);
        // The request carries the full path, while the name label checked at the end shows the
        // last segment: "backend/pricing/floor.ts" becomes "floor.ts".
        QCOMPARE(asked->queryValue("path").value_or(QString()), file.path);
        // This check may wait for the page to build its parts after the diff arrives; the ones
        // after it look once.
        QTRY_COMPARE(bool(screen->findChild<QWidget*>("team-diff-truncated")), truncated);
        QCOMPARE(bool(screen->findChild<DiffView*>("team-diff")), rows);
        QCOMPARE(bool(screen->findChild<QLabel*>("team-diff-empty")), !rows);
        QCOMPARE(screen->findChild<QLabel*>("team-diff-name")->text(), QString("floor.ts"));
    }

    void diffPageFailsAndRetries() {
        auto world = teamWorld();
        // The first request gets the 404 and the second the patch, so the diff can appear only if
        // the retry really asks again. The second answer has no "truncated" field, and the page
        // must load without it.
        world->server->answerSequence("GET", "/team/proposals/44/diff",
                                      {Reply::json(Json{{"error", "x"}, {"message", "Файл не найден"}}, 404),
                                       Reply::json(Json{{"patch", "@@ -1 +1 @@\n+a\n"}})});
        ChangedFile file;
        file.path = QStringLiteral("a.ts");
        auto* screen = new DiffScreen(world->context(), 44, file);
        world->show(screen, QStringLiteral("DiffScreen"));
        QTRY_VERIFY(screen->findChild<TeamErrorLine*>());
        auto* retry = screen->findChild<QAbstractButton*>("team-diff-retry");
        QVERIFY(retry);
        QTest::mouseClick(retry, Qt::LeftButton);
        QTRY_VERIFY(screen->findChild<DiffView*>("team-diff"));
        // The hunk header counts as a line beside "+a", and the final line break adds no third
        // one.
        QCOMPARE(screen->lines().size(), std::size_t(2));
    }

    // One enormous line does not make the canvas enormous: 600 units at most.
    void diffWidthIsCapped() {
        // The width is the larger of the given width and the capped text width. For 50 characters
        // that is 362.5 + 126 = 488.5, rounded up to 489, which beats 400.
        DiffView narrow({DiffLine{QLatin1Char('+'), QString(50, 'x'), std::nullopt, 1}});
        QCOMPARE(narrow.contentWidth(400), int(std::ceil(50 * 7.25 + 126)));
        // The 100000 characters count as 600: 4350 + 126 = 4476. Given 9000 to fill, the canvas
        // takes 9000, so the cap limits the text's share and not the canvas itself.
        DiffView wide({DiffLine{QLatin1Char('+'), QString(100000, 'x'), std::nullopt, 1}});
        QCOMPARE(wide.contentWidth(400), int(std::ceil(600 * 7.25 + 126)));
        QCOMPARE(wide.contentWidth(9000), 9000);
        QVERIFY(DiffView::rowFont().styleStrategy() & QFont::PreferNoShaping);
    }

    // No address is set, so the building note takes the preview's place, yet the shots still show.
    // They are numbered from zero: "team-shot-1" is the second of the two.
    void previewWithoutAddress() {
        TeamPreview pv;
        pv.shots = QStringList{"https://x.test/1.png", "https://x.test/2.png"};
        std::unique_ptr<QWidget> view(previewView(pv));
        QVERIFY(view->findChild<QLabel*>("team-preview-building"));
        QVERIFY(view->findChild<QWidget*>("team-shot-1"));
        QVERIFY(!view->findChild<QWidget*>("team-preview"));
    }
};

QUANDREL_TEST(TstProposalViews);
#include "tst_proposal_views.moc"
