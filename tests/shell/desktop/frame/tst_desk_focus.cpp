// Where the keys go on the demo desk: the ask field holds them on arrival and after a card's
// button did its work; letters typed with the focus elsewhere on the desk land in the field;
// Tab from the empty field walks the desk's controls, each ringed; the taskbar's orb over a
// window asks as Ctrl+K does.
#include <QAbstractButton>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QtTest>

#include "demo_desk.h"
#include "platform/launcher.h"
#include "platform/sheets.h"
#include "platform/paced_animation.h"
#include "services/demo_mode.h"
#include "shell/desktop/frame/focus_ring.h"
#include "shell/desktop/frame/taskbar.h"
#include "shell/words/section_presets.h"
#include "test_registry.h"
#include "widgets/gates/banner_pieces.h"
#include "widgets/kit/kit_buttons.h"

namespace {

using quandrel::DesktopShell;

// The demo desk with its window active, so that the keyboard focus is real; the conversation
// up with its field holding the keys.
QPlainTextEdit* openActive(quandrel::test::DemoDesk& desk) {
    desk.open();
    if (QTest::currentTestFailed()) return nullptr;
    desk.root->activateWindow();
    if (!QTest::qWaitForWindowActive(desk.root.get())) return nullptr;
    auto* field = qobject_cast<QPlainTextEdit*>(desk.shell->askFocus());
    if (!field || !QTest::qWaitFor([field] { return field->isVisible() && field->hasFocus(); })) return nullptr;
    return desk.comesToRest() ? field : nullptr;
}

// The buttons the answer in view draws itself (its own presses, not the kit's or a chart's).
QList<QAbstractButton*> cardButtons(DesktopShell* shell) {
    QList<QAbstractButton*> out;
    QWidget* stage = shell->oracleView()->findChild<QWidget*>(QStringLiteral("chat-stage"));
    if (!stage) return out;
    for (QAbstractButton* b : stage->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->metaObject() == &QAbstractButton::staticMetaObject && !b->text().isEmpty()) out << b;
    return out;
}

// A click as the window system delivers it: to whatever lies under the point.
void clickInWindow(QWidget* root, QWidget* over) {
    QTest::mouseClick(root->windowHandle(), Qt::LeftButton, {}, over->mapTo(root, over->rect().center()));
}

QCoro::Task<> askOnDesk(QString name) {
    quandrel::ConfirmAsk ask;
    ask.title = name;
    ask.text = name;
    ask.cancel = QStringLiteral("no");
    ask.action = QStringLiteral("yes");
    ask.name = name;
    (void)co_await quandrel::confirmSheet(std::move(ask));
}

QWidget* shownNamed(const QString& name) {
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

}  // namespace

using namespace quandrel;

class TstDeskFocus final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        test::FakeServer::trustTestRoot();
        PacedAnimation::setTimeScaleForTests(0.1);
    }
    void cleanupTestCase() { PacedAnimation::setTimeScaleForTests(1); }

    // After a card's button by the pointer, and after one pressed from the keyboard, the keys
    // are the field's again: Space types, it does not leave the demo.
    void aCardsButtonGivesTheKeysBack() {
        test::DemoDesk desk(true);
        QPlainTextEdit* field = openActive(desk);
        QVERIFY(field);
        DesktopShell* shell = desk.shell;
        QList<QAbstractButton*> buttons;
        QTRY_VERIFY(!(buttons = cardButtons(shell)).isEmpty());
        const qsizetype before = shell->thread().entries().size();
        clickInWindow(desk.root.get(), buttons.first());
        QTRY_VERIFY(shell->thread().entries().size() > before);
        QVERIFY(desk.comesToRest());
        QTRY_VERIFY(field->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(DemoMode::isOn());

        field->clear();
        QTRY_VERIFY(!(buttons = cardButtons(shell)).isEmpty());
        buttons.first()->setFocus(Qt::TabFocusReason);
        QVERIFY(buttons.first()->hasFocus());
        QSignalSpy pressed(buttons.first(), &QAbstractButton::clicked);
        QTest::keyClick(buttons.first(), Qt::Key_Return);
        QCOMPARE(pressed.count(), 1);
        QVERIFY(desk.comesToRest());
        QTRY_VERIFY(field->hasFocus());
        QVERIFY(DemoMode::isOn());
    }

    // The signs opened by a click on their button hide the field: the keys stay with the desk,
    // so Space does not press the demo's exit and Escape closes the signs.
    void theSignsKeepTheKeysOnTheDesk() {
        test::DemoDesk desk(true);
        QPlainTextEdit* field = openActive(desk);
        QVERIFY(field);
        QWidget* signs = desk.root->findChild<QWidget*>(QStringLiteral("oracle-signs"));
        QVERIFY(signs && signs->isVisible());
        clickInWindow(desk.root.get(), signs);
        QTRY_VERIFY(desk.shell->launcherShown());
        QVERIFY(desk.comesToRest());
        QWidget* exit = desk.root->findChild<QWidget*>(QStringLiteral("demo-exit"));
        QVERIFY(exit);
        QTRY_VERIFY(QApplication::focusWidget() && !exit->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(DemoMode::isOn());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!desk.shell->launcherShown());
        QVERIFY(DemoMode::isOn());
    }

    // Letters typed with the focus on another control of the desk, on the demo's bar or
    // nowhere go into the field; F1 from there shows the keys' help.
    void lettersTypedElsewhereGoToTheField_data() {
        QTest::addColumn<QString>("where");
        QTest::newRow("a control of the desk") << "oracle-signs";
        QTest::newRow("the demo's exit") << "demo-exit";
        QTest::newRow("nothing") << "";
    }
    void lettersTypedElsewhereGoToTheField() {
        QFETCH(QString, where);
        test::DemoDesk desk(true);
        QPlainTextEdit* field = openActive(desk);
        QVERIFY(field);
        if (where.isEmpty()) {
            field->clearFocus();
            QTRY_VERIFY(!QApplication::focusWidget());
        } else {
            QWidget* other = desk.root->findChild<QWidget*>(where);
            QVERIFY(other);
            other->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(other->hasFocus());
        }
        for (const char c : {'b', 'o', 't'})
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : desk.root.get(), c);
        QCOMPARE(field->toPlainText(), QStringLiteral("bot"));
        QVERIFY(field->hasFocus());
        QVERIFY(DemoMode::isOn());

        if (!where.isEmpty()) desk.root->findChild<QWidget*>(where)->setFocus(Qt::TabFocusReason);
        else field->clearFocus();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : desk.root.get(), Qt::Key_F1);
        QTRY_VERIFY(desk.shell->helpShown());
    }

    // Tab from the empty field moves on through the desk's controls to the card's buttons,
    // each ringed; with text typed Tab stays the field's; Shift+Tab rings what it reaches.
    void tabWalksTheDeskWithARing() {
        test::DemoDesk desk(true);
        QPlainTextEdit* field = openActive(desk);
        QVERIFY(field);
        DesktopShell* shell = desk.shell;
        auto* ring = shell->findChild<FocusRing*>();
        QVERIFY(ring);
        QList<QAbstractButton*> buttons;
        QTRY_VERIFY(!(buttons = cardButtons(shell)).isEmpty());

        field->setPlainText(QStringLiteral("прод"));
        QTest::keyClick(field, Qt::Key_Tab);
        QVERIFY(field->hasFocus());
        field->clear();

        bool reachedCard = false;
        for (int n = 0; n < 40 && !reachedCard; ++n) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            QVERIFY(now);
            QVERIFY2(now != field, "Tab went round the desk without reaching a card's button");
            QVERIFY2(shell->isAncestorOf(now) || now->objectName() == QLatin1String("demo-exit"),
                     qPrintable(now->objectName()));
            if (shell->isAncestorOf(now) && !qobject_cast<KitButton*>(now)) {
                QCOMPARE(ring->target(), now);
                QTRY_VERIFY(ring->isVisible());
            }
            reachedCard = buttons.contains(qobject_cast<QAbstractButton*>(now));
        }
        QVERIFY(reachedCard);

        field->setFocus(Qt::MouseFocusReason);
        QVERIFY(!ring->isVisible());
        QTest::keyClick(field, Qt::Key_Backtab, Qt::ShiftModifier);
        QWidget* back = QApplication::focusWidget();
        QVERIFY(back && back != field);
        // Off the desk (the banner's toggle above it) the kit's controls draw their own ring.
        if (shell->deskArea()->isAncestorOf(back) && !qobject_cast<KitButton*>(back))
            QTRY_VERIFY(ring->target() == back && ring->isVisible());
        QVERIFY(back != shell);  // the desk's own focus is passed by
    }

    // Escape as the window system delivers it, over a shown window: the top layer goes first
    // (the keys' help, then the signs or the conversation), and the window stays until nothing
    // is over it; once the conversation went, the window holds the keys.
    void escapeClosesTheTopLayerFirst_data() {
        QTest::addColumn<bool>("talk");
        QTest::addColumn<bool>("help");
        QTest::addColumn<bool>("signs");
        QTest::addColumn<int>("presses");
        QTest::addColumn<bool>("helpAfter");
        QTest::addColumn<bool>("signsAfter");
        QTest::addColumn<bool>("talkAfter");
        QTest::addColumn<int>("windowsAfter");
        QTest::newRow("the window alone goes") << false << false << false << 1 << false << false << true << 0;
        QTest::newRow("the signs go, the window stays") << false << false << true << 1 << false << false << false << 1;
        QTest::newRow("the help goes, the window stays") << false << true << false << 1 << false << false << false << 1;
        QTest::newRow("the help before the signs") << false << true << true << 1 << false << true << false << 1;
        QTest::newRow("then the signs") << false << true << true << 2 << false << false << false << 1;
        QTest::newRow("then the window") << false << true << true << 3 << false << false << true << 0;
        QTest::newRow("the conversation goes, the window stays") << true << false << false << 1 << false << false << false << 1;
        QTest::newRow("then the window, the conversation back") << true << false << false << 2 << false << false << true << 0;
        QTest::newRow("the help before the conversation") << true << true << false << 1 << false << false << true << 1;
        QTest::newRow("then the conversation") << true << true << false << 2 << false << false << false << 1;
    }
    void escapeClosesTheTopLayerFirst() {
        QFETCH(bool, talk);
        QFETCH(bool, help);
        QFETCH(bool, signs);
        QFETCH(int, presses);
        QFETCH(bool, helpAfter);
        QFETCH(bool, signsAfter);
        QFETCH(bool, talkAfter);
        QFETCH(int, windowsAfter);
        test::DemoDesk desk(true);
        QVERIFY(openActive(desk));
        DesktopShell* shell = desk.shell;
        const std::optional<ShellApp> app = shellAppById(shell->allApps(), QStringLiteral("accounts"));
        QVERIFY(app);
        shell->openApp(*app);
        QTRY_COMPARE(shell->controller().shown().size(), qsizetype(1));
        const int window = shell->controller().shown().first()->id;
        QVERIFY(desk.comesToRest());
        if (talk) {
            shell->askAnywhere();
            QTRY_VERIFY(shell->askFocus()->hasFocus());
        }
        if (signs) {
            shell->openLauncher();
            QTRY_VERIFY(shell->launcherWanted());
        }
        if (help) shell->showHelp();
        QVERIFY(desk.comesToRest());
        for (int i = 0; i < presses; ++i) {
            QTest::keyClick(desk.root->windowHandle(), Qt::Key_Escape);
            QVERIFY(desk.comesToRest());
        }
        QCOMPARE(shell->helpShown(), helpAfter);
        QCOMPARE(shell->launcherWanted(), signsAfter);
        QCOMPARE(shell->oracleOpen(), talkAfter);
        QCOMPARE(int(shell->controller().shown().size()), windowsAfter);
        if (talk && windowsAfter == 1 && !talkAfter) {
            // The window the conversation stood over is in front and holds the keys.
            QCOMPARE(shell->controller().focused()->id, window);
            QTRY_VERIFY(QApplication::focusWidget() && shell->windowHost(window)->isAncestorOf(QApplication::focusWidget()));
        }
        QVERIFY(DemoMode::isOn());
    }

    // A dialog asked from a sheet on the desk opens over it with the keys; Escape closes the
    // dialog alone and the sheet keeps the keys (the ask field does not take them back while a
    // sheet is open); the next Escape closes the sheet and the field has the keys again.
    void aDialogOverASheetClosesFirst() {
        test::DemoDesk desk(true);
        QPlainTextEdit* field = openActive(desk);
        QVERIFY(field);
        launch(askOnDesk(QStringLiteral("desk-sheet")));
        QTRY_VERIFY(shownNamed(QStringLiteral("desk-sheet")));
        const QPointer<ModalSheet> sheet = ModalSheet::around(shownNamed(QStringLiteral("desk-sheet")));
        QVERIFY(sheet);
        QTRY_VERIFY(ModalSheet::around(QApplication::focusWidget()) == sheet);
        launch(askOnDesk(QStringLiteral("desk-dialog")));
        QTRY_VERIFY(shownNamed(QStringLiteral("desk-dialog")));
        const QPointer<ModalSheet> dialog = ModalSheet::around(shownNamed(QStringLiteral("desk-dialog")));
        QVERIFY(dialog && dialog != sheet);
        QTRY_VERIFY(ModalSheet::around(QApplication::focusWidget()) == dialog);
        QTest::keyClick(desk.root->windowHandle(), Qt::Key_Escape);
        QTRY_VERIFY(!dialog || !dialog->isVisible());
        QVERIFY(desk.comesToRest());
        QVERIFY(sheet && sheet->isVisible());
        QVERIFY(ModalSheet::around(QApplication::focusWidget()) == sheet);
        QTest::keyClick(desk.root->windowHandle(), Qt::Key_Escape);
        QTRY_VERIFY(!sheet || !sheet->isVisible());
        QTRY_VERIFY(field->hasFocus());
    }

    // A tap on the taskbar's orb over a window does what Ctrl+K does: the conversation comes
    // above the window with its field holding the keys.
    void theTaskbarOrbOverAWindowAsks() {
        test::DemoDesk desk(true);
        QPlainTextEdit* field = openActive(desk);
        QVERIFY(field);
        DesktopShell* shell = desk.shell;
        const std::optional<ShellApp> app = shellAppById(shell->allApps(), QStringLiteral("accounts"));
        QVERIFY(app);
        shell->signs();
        shell->openApp(*app);
        QTRY_COMPARE(shell->controller().shown().size(), qsizetype(1));
        QTRY_VERIFY(!shell->oracleOpen());
        QVERIFY(desk.comesToRest());
        QWidget* orb = shell->taskbarSlot()->orbButton();
        QVERIFY(orb->isVisible());
        clickInWindow(desk.root.get(), orb);
        QTRY_VERIFY(shell->oracleOpen());
        QTRY_VERIFY(shell->oracleView()->isVisible());
        QTRY_VERIFY(field->hasFocus());
    }
};

QUANDREL_TEST(TstDeskFocus);
#include "tst_desk_focus.moc"
