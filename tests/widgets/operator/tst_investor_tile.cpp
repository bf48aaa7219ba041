/*
 * Clicks the export buttons of an InvestorShowcaseTile and checks what reaches the server, the
 * save dialog, the disk and the notice line. The fixture's server gives the scripted reply,
 * answerSave stands in for the save dialog, and gSave carries data both ways: a test puts the
 * chosen path in, the picker records what it was asked. Server reply and path must be in place
 * before the click, since the click starts the export. Each test then waits for exporting() to
 * turn false before it reads the outcome.
 */
#include <QtTest>
#include <QTemporaryDir>

#include "fake_server.h"
#include "panel_fixture.h"
#include "platform/file_picker.h"
#include "platform/notices.h"
#include "test_registry.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/operator/investor_showcase_tile.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {
// One-digit month and day, so the proposed file name also shows the zero padding: 2025-03-05.
const QDateTime kMarch5(QDate(2025, 3, 5), QTime(10, 30));
QDateTime march5() { return kMarch5; }

// Where the test's save dialog puts the file, and what it was asked.
struct SaveAnswer {
    // Empty means the user cancelled the dialog. That is also the state after init(), so a test
    // that wants a file has to set it.
    std::optional<QString> path;
    QString title;
    QString proposed;
    // Tells a dialog that was cancelled (1) from one that never opened (0).
    int asked = 0;
};
SaveAnswer gSave;

// Nothing is awaited here, so the answer is ready as soon as the picker is called.
QCoro::Task<std::optional<QString>> answerSave(QString title, QString proposed) {
    gSave.title = title;
    gSave.proposed = proposed;
    ++gSave.asked;
    std::optional<QString> chosen = gSave.path;  // co_return of a global would move from it
    co_return chosen;
}
}  // namespace

// The investor summary tile against the loopback server: the proposed name, the busy buttons,
// the saved file byte for byte, a cancelled dialog, a refused export and a file that cannot be
// written.
class TstInvestorTile final : public QObject, SignedInPanels {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        prepareOnce();
        // The picker is set through a static call and serves all tests of this class, until
        // cleanupTestCase() replaces it with an empty one.
        FilePicker::setSavePickerForTests(answerSave);
    }
    void cleanupTestCase() { FilePicker::setSavePickerForTests({}); }
    void init() {
        signedInStart(true);
        // Runs before each data row too, so a path or count from an earlier row cannot leak into
        // the next.
        gSave = {};
    }
    void cleanup() {
        Notices::hide();
        signedInStop();
    }

    void savesTheServersBytes_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("button");
        QTest::newRow("csv") << QStringLiteral("csv") << QStringLiteral("showcase-csv");
        QTest::newRow("html") << QStringLiteral("html") << QStringLiteral("showcase-html");
    }
    void savesTheServersBytes() {
        QFETCH(QString, format);
        QFETCH(QString, button);
        // Split so that the no-break space's hex escape does not swallow the digits after it.
        const QByteArray bytes("week;turnover\r\n2025-W09;1\xC2\xA0" "000\r\n");
        // Both rows get the same bytes. The CRLF and the two-byte no-break space would come out
        // changed if the tile decoded the text or wrote it in text mode.
        _rest.server->answer("GET", "/admin/project-money/showcase", Reply::raw(bytes, 200, "text/csv"));
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        gSave.path = dir.filePath(QStringLiteral("summary.") + format);
        InvestorShowcaseTile tile(_f->context(), march5);
        QTest::mouseClick(shownChild<KitButton>(&tile, button), Qt::LeftButton);
        QTRY_VERIFY(!tile.exporting());
        // The name joins the injected clock's date and the format: the csv row gives
        // dezudada-vodave-2025-03-05.csv.
        QCOMPARE(gSave.proposed, QStringLiteral("dezudada-vodave-2025-03-05.") + format);
        QCOMPARE(gSave.title, QStringLiteral("Сохранить сводку для инвестора"));
        // A request without the parameter reads as an empty string and fails the comparison, with
        // no empty optional to unwrap.
        QCOMPARE(lastRequest(*_rest.server, "GET", "/admin/project-money/showcase")->queryValue("format").value_or(QString()),
                 format);
        QFile saved(*gSave.path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), bytes);
        QCOMPARE(Notices::currentText(), QStringLiteral("Сводка сохранена"));
    }

    // No path is set, so this export ends as a cancelled dialog. Only the buttons and the count of
    // dialogs matter here.
    void whileExportingTheButtonsWait() {
        // The answer comes late enough for the buttons to be read while it is awaited.
        _rest.server->answer("GET", "/admin/project-money/showcase", Reply::raw("x").after(1500));
        InvestorShowcaseTile tile(_f->context(), march5);
        QTest::mouseClick(shownChild<KitButton>(&tile, "showcase-csv"), Qt::LeftButton);
        auto* csv = shownChild<KitButton>(&tile, "showcase-csv");
        auto* html = shownChild<KitButton>(&tile, "showcase-html");
        // Only the clicked button changes its label, while both are disabled.
        QCOMPARE(csv->text(), QStringLiteral("Готовлю…"));
        QCOMPARE(html->text(), QStringLiteral("Страница для встречи"));
        QVERIFY(!csv->isEnabled() && !html->isEnabled());
        QTRY_VERIFY(!tile.exporting());
        QCOMPARE(gSave.asked, 1);
        // The pointers were taken during the export, so the tile must keep the same button objects
        // and not build new ones.
        QVERIFY(csv->isEnabled() && html->isEnabled());
        QCOMPARE(csv->text(), QStringLiteral("Таблица CSV"));
    }

    void aCancelledDialogSaysNothing() {
        _rest.server->answer("GET", "/admin/project-money/showcase", Reply::raw("x"));
        InvestorShowcaseTile tile(_f->context(), march5);
        QTest::mouseClick(shownChild<KitButton>(&tile, "showcase-html"), Qt::LeftButton);
        QTRY_VERIFY(!tile.exporting());
        // The dialog did open, so the missing notice comes from the cancel and not from an export
        // that stopped earlier.
        QCOMPARE(gSave.asked, 1);
        QVERIFY(Notices::currentText().isEmpty());
        QVERIFY(shownChild<KitButton>(&tile, "showcase-html")->isEnabled());
    }

    void aRefusedExportShowsTheMessage() {
        _rest.server->answerJson("GET", "/admin/project-money/showcase",
                                 Json{{"error", "forbidden"}, {"message", "Сводка доступна только операторам"}}, 403);
        InvestorShowcaseTile tile(_f->context(), march5);
        QTest::mouseClick(shownChild<KitButton>(&tile, "showcase-csv"), Qt::LeftButton);
        QTRY_VERIFY(!tile.exporting());
        // The dialog belongs after a successful answer: a 403 must not ask for a place to save.
        QCOMPARE(gSave.asked, 0);
        QVERIFY(!Notices::currentText().isEmpty());
    }

    void aFileThatCannotBeWrittenIsSaid() {
        _rest.server->answer("GET", "/admin/project-money/showcase", Reply::raw("x"));
        QTemporaryDir dir;
        // The temporary folder exists but its subfolder does not, so the file cannot be created
        // there.
        gSave.path = dir.filePath(QStringLiteral("no-such-folder/summary.csv"));
        InvestorShowcaseTile tile(_f->context(), march5);
        QTest::mouseClick(shownChild<KitButton>(&tile, "showcase-csv"), Qt::LeftButton);
        QTRY_VERIFY(!tile.exporting());
        // Only the fixed beginning is compared; the whole notice is printed if that fails.
        QVERIFY2(Notices::currentText().startsWith(QStringLiteral("Не удалось сохранить файл: ")),
                 qPrintable(Notices::currentText()));
        QVERIFY(!QFile::exists(*gSave.path));
    }
};

QUANDREL_TEST(TstInvestorTile);
#include "tst_investor_tile.moc"
