/*
 * Checks how key presses on the desk turn into actions, first as a plain decision and then on a
 * running shell. The table-driven half fills a DeskKeyState and a key event by hand and compares
 * what deskKeyOutcome answers. The other half opens a desk through the fixture, sends it events
 * and reads the shell's state afterwards. init and cleanup put one begin and one end of the
 * fixture around every test, so a test that wants another design has to end that session and begin
 * its own.
 */
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

#include "desk_fixture.h"
#include "shell/desktop/frame/desk_keys.h"
#include "shell/core/shell_controller.h"
#include "test_registry.h"

using namespace quandrel;
using Action = DeskKeyOutcome::Action;

namespace {

// The key K under a Russian layout on X11: it types "л", its scan code stays that of K.
QKeyEvent russianK(Qt::KeyboardModifiers mods) {
    // The key is the code point of the Cyrillic letter, so a comparison with Qt::Key_K alone
    // misses this event. The numbers after the modifiers are the native scan code, virtual key and
    // modifiers, which the shorter constructor leaves at zero.
    return QKeyEvent(QEvent::KeyPress, 0x41B, mods, 45, 0x6cb, 0, QStringLiteral("л"));
}

// Carries no native codes, so an outcome for such an event can rest only on its key, modifiers and
// text.
QKeyEvent press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
    return QKeyEvent(QEvent::KeyPress, key, mods, text);
}

}  // namespace

class TstDeskKeys final : public QObject {
    Q_OBJECT

    test::DeskFixture _d;

private Q_SLOTS:
    // Runs once, before the first init, so the preparation is done when the first session begins.
    void initTestCase() { test::RestFixture::prepareOnce(); }

    // Actions and modifiers travel as int to fit the declared columns. The section is -1 in every
    // row that opens none.
    void rules_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("state");  // bits: 1 typing, 2 help shown, 4 launcher, 8 first look,
                                         // 16 the conversation over windows
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("section");
        const int ctrl = int(Qt::ControlModifier);
        QTest::newRow("F1 shows help") << int(Qt::Key_F1) << 0 << QString() << 0 << int(Action::showHelp) << -1;
        // F1 types no character, so a field has no claim on it and the typing bit changes nothing.
        QTest::newRow("F1 while typing too") << int(Qt::Key_F1) << 0 << QString() << 1 << int(Action::showHelp) << -1;
        QTest::newRow("F1 hides shown help") << int(Qt::Key_F1) << 0 << QString() << 2 << int(Action::hideHelp) << -1;
        QTest::newRow("? on the desk") << int(Qt::Key_Question) << 0 << "?" << 0 << int(Action::showHelp) << -1;
        // A key that types a character is a shortcut only outside a field: the same key and text
        // give showHelp with state 0 and none with state 1. The slash follows the same rule below.
        QTest::newRow("? typed passes on") << int(Qt::Key_Question) << 0 << "?" << 1 << int(Action::none) << -1;
        // Escape closes one layer per press. With state 2 | 4 = 6 both the help and the launcher
        // are up, and only the help goes; the launcher waits for the next press.
        QTest::newRow("Escape: help first") << int(Qt::Key_Escape) << 0 << QString() << (2 | 4) << int(Action::hideHelp) << -1;
        QTest::newRow("Escape: then the launcher") << int(Qt::Key_Escape) << 0 << QString() << 4
                                                  << int(Action::closeLauncher) << -1;
        // Unlike the printing keys, Escape works while typing: 16 | 1 = 17 still closes the
        // conversation.
        QTest::newRow("Escape: the conversation over the windows, typing in it")
            << int(Qt::Key_Escape) << 0 << QString() << (16 | 1) << int(Action::closeOracle) << -1;
        QTest::newRow("Escape: the help before the conversation") << int(Qt::Key_Escape) << 0 << QString() << (16 | 2)
                                                                 << int(Action::hideHelp) << -1;
        QTest::newRow("Escape with nothing open passes on") << int(Qt::Key_Escape) << 0 << QString() << 0
                                                           << int(Action::none) << -1;
        QTest::newRow("Ctrl+K") << int(Qt::Key_K) << ctrl << QString() << 1 << int(Action::askAnywhere) << -1;
        QTest::newRow("Meta+K") << int(Qt::Key_K) << int(Qt::MetaModifier) << QString() << 0 << int(Action::askAnywhere)
                                << -1;
        QTest::newRow("K alone passes on") << int(Qt::Key_K) << 0 << "k" << 0 << int(Action::none) << -1;
        QTest::newRow("/ on the desk") << int(Qt::Key_Slash) << 0 << "/" << 0 << int(Action::askAnywhere) << -1;
        QTest::newRow("/ typed passes on") << int(Qt::Key_Slash) << 0 << "/" << 1 << int(Action::none) << -1;
        QTest::newRow("digit under the desk design passes on") << int(Qt::Key_3) << 0 << "3" << 0 << int(Action::none)
                                                                << -1;
        // Digits count from one and sections from zero, so 3 opens section 2. The row above has
        // the same key without bit 8 and opens nothing.
        QTest::newRow("digit under the first look") << int(Qt::Key_3) << 0 << "3" << 8 << int(Action::openSection) << 2;
        // 9 would be index 8, one past the last of the eight sections that rules() sets.
        QTest::newRow("digit beyond the sections") << int(Qt::Key_9) << 0 << "9" << 8 << int(Action::none) << -1;
        // This row and the next two each add one thing to a digit that would otherwise open
        // section 0: a modifier, typing, or the help on top. Each alone is enough to let the key
        // pass.
        QTest::newRow("digit with Alt") << int(Qt::Key_1) << int(Qt::AltModifier) << "1" << 8 << int(Action::none) << -1;
        QTest::newRow("digit while typing") << int(Qt::Key_1) << 0 << "1" << (8 | 1) << int(Action::none) << -1;
        QTest::newRow("digit with help shown") << int(Qt::Key_1) << 0 << "1" << (8 | 2) << int(Action::none) << -1;
        // 0 would become index -1, the very value that stands for no section, so the action has to
        // be none as well.
        QTest::newRow("zero is no section") << int(Qt::Key_0) << 0 << "0" << 8 << int(Action::none) << -1;
    }
    void rules() {
        QFETCH(int, key);
        QFETCH(int, mods);
        QFETCH(QString, text);
        QFETCH(int, state);
        QFETCH(int, action);
        QFETCH(int, section);
        DeskKeyState s;
        // The masked bit turns into a bool, so any non-zero result counts as true: 17 & 16 is 16
        // and sets oracleOverWindows just as 17 & 1 sets typing.
        s.typing = state & 1;
        s.helpShown = state & 2;
        s.launcherWanted = state & 4;
        s.designCurrent = state & 8;
        s.oracleOverWindows = state & 16;
        // The same for every row; the row for a digit beyond the sections depends on this count.
        s.sectionCount = 8;
        const QKeyEvent event = press(key, Qt::KeyboardModifiers(mods), text);
        const DeskKeyOutcome out = deskKeyOutcome(event, s);
        QCOMPARE(int(out.action), action);
        // Compared for the other actions too, so an outcome that opens no section must leave it at
        // -1.
        QCOMPARE(out.section, section);
    }

    void physicalKUnderARussianLayout() {
        QVERIFY(isPhysicalK(russianK(Qt::ControlModifier)));
        DeskKeyState s;
        QCOMPARE(deskKeyOutcome(russianK(Qt::ControlModifier), s).action, Action::askAnywhere);
        // Without Control the same physical key is an ordinary letter and must be left for a
        // field.
        QCOMPARE(deskKeyOutcome(russianK(Qt::NoModifier), s).action, Action::none);
        // Another key with Control is not K.
        const QKeyEvent el(QEvent::KeyPress, 0x41B + 1, Qt::ControlModifier, 46, 0x6cc, 0, QStringLiteral("д"));
        QVERIFY(!isPhysicalK(el));
        // With this state a press of F1 would show the help. Its release must stay unhandled, or
        // one stroke could act twice.
        const QKeyEvent release(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
        QVERIFY(!deskKeyOutcome(release, s).handled());
    }

    // ---- on the desk itself ----
    void init() { _d.begin(); }
    // Also runs after a failed check, so a session never leaks into the next test.
    void cleanup() { _d.end(); }

    void questionMarkTypedStaysInTheField() {
        DesktopShell* shell = _d.open();
        QTRY_VERIFY(shell->oracleView()->isVisible());
        // The cast gives null if the focus target is another kind of widget, hence the check
        // before it is used.
        auto* field = qobject_cast<QPlainTextEdit*>(shell->askFocus());
        QVERIFY(field);
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        QTest::keyClick(field, '?');
        QCOMPARE(field->toPlainText(), QString("?"));
        QVERIFY(!shell->helpShown());
        // F1 goes to the same focused field as the question mark did, yet it opens the help: the
        // shell sees the key before the field can swallow it.
        QTest::keyClick(field, Qt::Key_F1);
        QVERIFY(shell->helpShown());
        QTest::keyClick(field, Qt::Key_F1);
        QVERIFY(!shell->helpShown());
        QTRY_VERIFY(field->hasFocus());  // the focus comes back to the field
    }

    void escapeClosesHelpFirstThenTheLauncher() {
        DesktopShell* shell = _d.open();
        QTRY_VERIFY(shell->oracleOpen());
        // Expected to take effect at once: the launcher is wanted and the conversation put away
        // with no wait in between.
        shell->signs();
        QVERIFY(shell->launcherWanted());
        QVERIFY(!shell->oracleOpen());
        // Takes the focus off the conversation's field, so that the keys count as pressed on the
        // desk.
        shell->setFocus();
        QTest::keyClick(shell, Qt::Key_F1);
        QVERIFY(shell->helpShown());
        QTest::keyClick(shell, Qt::Key_Escape);
        QVERIFY(!shell->helpShown());
        QVERIFY(shell->launcherWanted());
        QTest::keyClick(shell, Qt::Key_Escape);
        // The wish drops with the key press itself, while launcherShown() is polled because the
        // launcher may take longer to leave the screen.
        QVERIFY(!shell->launcherWanted());
        // With the launcher gone and chat-only mode on, the conversation comes back.
        QTRY_VERIFY(!shell->launcherShown());
        QTRY_VERIFY(shell->oracleOpen());
    }

    void ctrlKUnderARussianLayoutAsksFromAnywhere() {
        DesktopShell* shell = _d.open();
        QTRY_VERIFY(shell->oracleOpen());
        shell->signs();
        QVERIFY(!shell->oracleOpen());
        shell->setFocus();
        // Built by hand because QTest::keyClick has no way to pass a native scan code. sendEvent
        // delivers before it returns, so the event can live on the stack and be asked right away
        // whether it was accepted.
        QKeyEvent k = russianK(Qt::ControlModifier);
        QApplication::sendEvent(shell, &k);
        QVERIFY(k.isAccepted());
        QVERIFY(shell->oracleOpen());
        QVERIFY(!shell->launcherWanted());
        QTRY_VERIFY(shell->askFocus()->hasFocus());
        // Typing "л" in the field is text, not a shortcut.
        QKeyEvent typed = russianK(Qt::NoModifier);
        // Sent straight to the widget that askFocus() names, the one the shortcut has just
        // focused.
        QApplication::sendEvent(shell->askFocus(), &typed);
        QCOMPARE(qobject_cast<QPlainTextEdit*>(shell->askFocus())->toPlainText(), QString("л"));
    }

    // With no window active no widget holds the focus: a letter typed on the desk goes into the
    // field once, not round the desk's filter for ever.
    void aLetterWithoutAnActiveWindowIsTypedOnce() {
        DesktopShell* shell = _d.open();
        QTRY_VERIFY(shell->oracleView()->isVisible());
        auto* field = qobject_cast<QPlainTextEdit*>(shell->askFocus());
        QVERIFY(field);
        QApplication::setActiveWindow(nullptr);
        QVERIFY(!QApplication::focusWidget());
        QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(shell, &a);
        QVERIFY(a.isAccepted());
        // An exact match: a letter delivered twice would read "aa".
        QCOMPARE(field->toPlainText(), QString("a"));
    }

    void digitsOpenSectionsOnlyUnderTheFirstLook() {
        DesktopShell* shell = _d.open();
        QCoreApplication::processEvents();
        shell->setFocus();
        QTest::keyClick(shell, Qt::Key_1);
        QCOMPARE(shell->controller().windows().size(), 0);
        // Ends the session init began and starts one with the other design. The shell is fetched
        // again from open(), and cleanup ends this second session.
        _d.end();
        _d.begin(ChatDesign::current);
        shell = _d.open();
        QCoreApplication::processEvents();
        shell->setFocus();
        // The key is sent only once the focus has arrived, so that no field can count as being
        // typed in.
        QTRY_VERIFY(shell->hasFocus());
        QTest::keyClick(shell, Qt::Key_2);
        QCOMPARE(shell->controller().windows().size(), 1);
        // Key 2 is index 1, the second entry of userApps().
        QCOMPARE(shell->controller().windows().first()->app.id, shell->userApps().at(1).id);
    }

    void backWithoutAWindowDoesNothingAndMinimizesAWindowThatCannotGoBack() {
        _d.end();
        _d.begin(ChatDesign::current);
        DesktopShell* shell = _d.open();
        QCoreApplication::processEvents();
        shell->back();  // nothing to close: nothing happens, the app stays
        QVERIFY(shell->isVisible());
        shell->openById(shell->allApps(), QStringLiteral("guide"));
        QCOMPARE(shell->controller().windows().size(), 1);
        QVERIFY(shell->controller().focused());
        shell->back();
        // The window is still in the list and only minimized; had back() closed it, the list would
        // be empty here.
        QVERIFY(shell->controller().windows().first()->minimized);
    }
};

QUANDREL_TEST(TstDeskKeys);
#include "tst_desk_keys.moc"
