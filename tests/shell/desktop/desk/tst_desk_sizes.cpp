// The desk at sizes that crowd it: the way back to the conversation covers no window's title
// bar, and a window squeezed to one pixel and back keeps every window it had.
#include <QtTest>

#include "shell/chat/current/back_to_dorudod.h"
#include "shell/core/shell_app.h"
#include "shell/desktop/frame/demo_desk.h"
#include "shell/desktop/frame/window_frame.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

// QVERIFY2 returns only from this helper, so an id missing from allApps() fails the test before
// the empty optional is read, yet the caller runs on to its own waits.
void openSection(DesktopShell* shell, const char* id) {
    const std::optional<ShellApp> app = shellAppById(shell->allApps(), QString::fromLatin1(id));
    QVERIFY2(app, id);
    shell->signs();
    shell->openApp(*app);
}

// Windows come from the controller, and one whose frame is missing or hidden is left out, so
// callers wait on the count after opening sections.
QList<WindowFrame*> shownFrames(DesktopShell* shell) {
    QList<WindowFrame*> out;
    for (ShellWindow* w : shell->controller().stacked())
        if (WindowFrame* f = shell->windowFrame(w->id); f && f->isVisible()) out.append(f);
    return out;
}

// Where a frame's window stands on the shell.
QRect placedOn(DesktopShell* shell, WindowFrame* f) { return QRect(f->mapTo(shell, f->windowRect().topLeft()), f->windowRect().size()); }

}  // namespace

class TstDeskSizes final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void backPillLeavesTheWindowBeneathFree_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("maximised");
        QTest::newRow("1280 × 720, as opened") << QSize(1280, 720) << false;
        QTest::newRow("1280 × 720, maximised") << QSize(1280, 720) << true;
        QTest::newRow("900 × 600, maximised") << QSize(900, 600) << true;
    }
    void backPillLeavesTheWindowBeneathFree() {
        QFETCH(QSize, size);
        QFETCH(bool, maximised);
        test::DemoDesk desk(true);
        desk.open(size);
        // A failed check inside open() leaves only open(), possibly with shell still null; without
        // this return the next lines would dereference it.
        if (QTest::currentTestFailed()) return;
        DesktopShell* shell = desk.shell;
        openSection(shell, "skins");
        QTRY_COMPARE(shownFrames(shell).size(), 1);
        WindowFrame* frame = shownFrames(shell).first();
        if (maximised) shell->controller().toggleMaximize(frame->window()->id);
        BackToDorudod* back = nullptr;
        // The lookup is repeated on each try, so a pill created late is still found.
        QTRY_VERIFY((back = shell->findChild<BackToDorudod*>()) && back->isVisible());
        QVERIFY(desk.comesToRest());
        const QRect pill(back->mapTo(shell, QPoint()), back->size());
        // Both rectangles are in shell coordinates. QRect's bottom() is the last row inside: a
        // pill at y 10, 30 high, ends at row 39, so a window top at 40 passes and one at 39 fails
        // where their columns overlap.
        QVERIFY2(!placedOn(shell, frame).intersects(pill),
                 qPrintable(QStringLiteral("window top %1, pill bottom %2").arg(placedOn(shell, frame).top()).arg(pill.bottom())));
    }

    // A window squeezed to a pixel and brought back: the desk lays itself out again with every
    // window it had, each inside the desk.
    void squeezedToAPixelAndBack() {
        test::DemoDesk desk(true);
        desk.open(QSize(1280, 720));
        if (QTest::currentTestFailed()) return;
        DesktopShell* shell = desk.shell;
        openSection(shell, "skins");
        openSection(shell, "balances");
        QTRY_COMPARE(shownFrames(shell).size(), 2);
        QVERIFY(desk.comesToRest());
        desk.root->resize(1, 1);
        // The root may refuse to shrink below its minimum, so a width just above that hint also
        // counts as squeezed: with a hint of 300, up to 301 passes.
        QTRY_VERIFY(shell->deskArea()->width() <= 1 || shell->deskArea()->width() < desk.root->minimumSizeHint().width() + 2);
        // Lets work queued by the squeeze run before the root grows again.
        QCoreApplication::processEvents();
        desk.root->resize(1280, 720);
        QVERIFY(desk.comesToRest());
        QTRY_COMPARE(shownFrames(shell).size(), 2);
        const QRect area(QPoint(), shell->deskArea()->size());
        for (WindowFrame* f : shownFrames(shell)) {
            const QRect at = placedOn(shell, f);
            // A window still shrunk could overlap the desk, so its size is checked too: 200 × 200
            // passes, 199 × 200 fails.
            QVERIFY2(area.intersects(at) && at.width() >= 200 && at.height() >= 200,
                     qPrintable(f->window()->app.id + QStringLiteral(" at %1,%2 %3×%4").arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height())));
        }
    }
};

QUANDREL_TEST(TstDeskSizes);
#include "tst_desk_sizes.moc"
