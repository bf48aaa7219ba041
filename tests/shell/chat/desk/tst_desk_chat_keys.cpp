// The desk chat's key map, the guard for typing elsewhere, and the focus given back to the pane.
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

#include "scope_fixture.h"
#include "shell/cards/intent_answer.h"
#include "shell/chat/desk/desk_rows.h"
#include "shell/chat/desk/desk_keys.h"
#include "shell/conversation/oracle_thread.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

// Feeds key events to the desk chat's key handling and compares the actions they set off with the
// expected ones. The table test and the two after it call deskKey directly with built events, so
// they need no window; the later tests put real focus on shown widgets and go through
// DeskKeyScope. KeyRecord supplies the callbacks for both ways and writes a word such as "go:1"
// into its list for each action, so a test compares text. The actions only record: the current
// index stays as the test set it, even after a "go".
OracleEntryPtr cardEntry(const QString& title, QStringList steps = {}, int primary = -1) {
    IntentAnswer card;
    card.title = title;
    // The default primary of -1 equals no index, so no step is marked. With two steps and primary
    // 1 the second alone is marked.
    for (int i = 0; i < steps.size(); ++i) card.steps << askStep(steps[i], steps[i], i == primary);
    return OracleEntry::answer(card);
}

// The callbacks capture this record by pointer, so it has to outlive the actions and any
// DeskKeyScope holding them; the tests declare it before the scope. The two flags are read at the
// moment of the call, so a test can flip them after handing the actions over.
struct KeyRecord {
    QStringList done;
    bool wide = false;
    bool busy = false;
    DeskKeyActions actions(QWidget* input) {
        DeskKeyActions a;
        a.templates = [this] { done << QStringLiteral("templates"); };
        a.focusInput = [this] { done << QStringLiteral("focus"); };
        a.close = [this](int i) { done << QStringLiteral("close:%1").arg(i); };
        a.openBeside = [this](int i) { done << QStringLiteral("beside:%1").arg(i); };
        a.flipColumn = [this] { done << QStringLiteral("column"); };
        a.go = [this](int i) { done << QStringLiteral("go:%1").arg(i); };
        // The card is dereferenced here, so this may be called only for an entry that has one.
        // orderedSteps puts the primary step first, which is why Alt+1 can mean a step that stands
        // second on the card.
        a.stepsOf = [](const OracleEntryPtr& e) { return orderedSteps(*e->card()); };
        a.step = [this](const OracleEntryPtr&, const IntentStep& s) { done << QStringLiteral("step:") + s.label; };
        a.wide = [this] { return wide; };
        a.busy = [this] { return busy; };
        a.input = input;
        return a;
    }
};

}  // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data fills the rows for
// the slot it is named after. The class is defined in a .cpp file, so the .moc include at the end
// is needed for its Q_OBJECT code.
class TstDeskChatKeys final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // An empty expected string means that the key does nothing and is reported as not handled.
    // Rows that differ in scan code, width, busy state, typed text or repeat are written out in
    // full; the rest go through the short helper.
    void keyMap_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::addColumn<quint32>("scanCode");
        QTest::addColumn<int>("answers");
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<QString>("expected");
        // Plain ints, because a row's values must have exactly the types of its columns; the int
        // and quint32 casts below are there for the same reason.
        const int C = Qt::ControlModifier, A = Qt::AltModifier, S = Qt::ShiftModifier;
        // Fills in the plain case: no scan code, narrow, idle, an empty input line and no
        // auto-repeat.
        auto row = [](const char* name, int key, int mods, int answers, int current, QString expected) {
            QTest::newRow(name) << key << mods << quint32(0) << answers << current << false << false << QString()
                                << false << expected;
        };
        // With no answers and index 0, this shows that the key needs no answer to work on.
        row("ctrl-slash", Qt::Key_Slash, C, 0, 0, QStringLiteral("templates"));
        // The key at the slash's place types "." on a Russian layout: the place still counts.
        QTest::newRow("ctrl-slash-place") << int(Qt::Key_Period) << C << quint32(61) << 0 << 0 << false << false
                                          << QString() << false << QStringLiteral("templates");
        // The same period without the slash's scan code does nothing, so the row above passes
        // because of the key's place and not its character.
        row("ctrl-period-elsewhere", Qt::Key_Period, C, 0, 0, QString());
        row("ctrl-k", Qt::Key_K, C, 0, 0, QStringLiteral("focus"));
        // A Cyrillic layout types "л" at K's place: the place counts; a Latin layout with other
        // places keeps its letters.
        QTest::newRow("ctrl-k-cyrillic") << int(0x41B) << C << quint32(45) << 0 << 0 << false << false << QString()
                                         << false << QStringLiteral("focus");
        // The key code is the Cyrillic letter, yet the place makes it Ctrl+W and closes index 1 of
        // two.
        QTest::newRow("ctrl-w-cyrillic") << int(0x426) << C << quint32(25) << 2 << 1 << false << false << QString()
                                         << false << QStringLiteral("close:1");
        QTest::newRow("ctrl-t-at-k") << int(Qt::Key_T) << C << quint32(45) << 0 << 0 << false << false << QString()
                                     << false << QString();
        // Closing needs an answer: with an empty list the key stays unhandled.
        row("ctrl-w-none", Qt::Key_W, C, 0, 0, QString());
        row("ctrl-w", Qt::Key_W, C, 3, 1, QStringLiteral("close:1"));
        // An index left over from a build with more answers stays within the list.
        row("ctrl-w-stale-index", Qt::Key_W, C, 2, 5, QStringLiteral("close:1"));
        // Index 5 of two answers is first brought down to 1, and one step left of that is 0.
        row("left-stale-index", Qt::Key_Left, 0, 2, 5, QStringLiteral("go:0"));
        // Opening beside needs the wide layout; the index and count here would otherwise give
        // "beside:2".
        row("ctrl-backslash-narrow", Qt::Key_Backslash, C, 3, 1, QString());
        // The neighbour to open is the next answer, or the previous one when the current is last:
        // of three, 1 gives 2 and 2 gives 1. A single answer has no neighbour, so nothing happens.
        QTest::newRow("ctrl-backslash-next") << int(Qt::Key_Backslash) << C << quint32(0) << 3 << 1 << true << false
                                             << QString() << false << QStringLiteral("beside:2");
        QTest::newRow("ctrl-backslash-last") << int(Qt::Key_Backslash) << C << quint32(0) << 3 << 2 << true << false
                                             << QString() << false << QStringLiteral("beside:1");
        QTest::newRow("ctrl-backslash-one") << int(Qt::Key_Backslash) << C << quint32(0) << 1 << 0 << true << false
                                            << QString() << false << QString();
        row("ctrl-b", Qt::Key_B, C, 0, 0, QStringLiteral("column"));
        // The test marks the second step as primary, so the order for the keys is "Второй",
        // "Первый": Alt+1 takes the first of these, Alt+2 the other, and Alt+3 lies beyond the
        // two.
        row("alt-1-primary", Qt::Key_1, A, 1, 0, QStringLiteral("step:Второй"));
        row("alt-2", Qt::Key_2, A, 1, 0, QStringLiteral("step:Первый"));
        row("alt-3-beyond", Qt::Key_3, A, 1, 0, QString());
        // The keypad bit alone makes the difference from the first step row: a digit from the
        // number pad is not a step key.
        row("alt-numpad-1", Qt::Key_1, A | Qt::KeypadModifier, 1, 0, QString());
        row("alt-1-none", Qt::Key_1, A, 0, 0, QString());
        QTest::newRow("alt-1-busy") << int(Qt::Key_1) << A << quint32(0) << 1 << 0 << false << true << QString()
                                    << false << QString();
        // Arrows stop at the ends and do not wrap: from 1 of three they reach 0 and 2, while left
        // from 0 and right from 2 stay unhandled.
        row("left", Qt::Key_Left, 0, 3, 1, QStringLiteral("go:0"));
        row("left-first", Qt::Key_Left, 0, 3, 0, QString());
        row("right", Qt::Key_Right, 0, 3, 1, QStringLiteral("go:2"));
        row("right-last", Qt::Key_Right, 0, 3, 2, QString());
        // Index 0 has a next answer, so Shift alone is what stops the turn.
        row("shift-right", Qt::Key_Right, S, 3, 0, QString());
        QTest::newRow("left-typed") << int(Qt::Key_Left) << 0 << quint32(0) << 3 << 1 << false << false
                                    << QStringLiteral("на 50к") << false << QString();
        // An auto-repeated press does not turn the page, although index 0 of three has a next one.
        QTest::newRow("right-held") << int(Qt::Key_Right) << 0 << quint32(0) << 3 << 0 << false << false << QString()
                                    << true << QString();
        row("letter", Qt::Key_A, 0, 3, 1, QString());
    }
    // Calls deskKey without an event loop. The line edit is never shown or focused, so it matters
    // here only through its text.
    void keyMap() {
        QFETCH(int, key);
        QFETCH(int, mods);
        QFETCH(quint32, scanCode);
        QFETCH(int, answers);
        QFETCH(int, current);
        QFETCH(bool, wide);
        QFETCH(bool, busy);
        QFETCH(QString, typed);
        QFETCH(bool, repeat);
        QFETCH(QString, expected);
        QLineEdit input;
        input.setText(typed);
        KeyRecord record;
        record.wide = wide;
        record.busy = busy;
        QList<OracleEntryPtr> list;
        // Marking the second step as primary makes the card's order differ from the key order, so
        // a mix-up of the two would show.
        for (int i = 0; i < answers; ++i)
            list << cardEntry(QStringLiteral("Ответ %1").arg(i), {QStringLiteral("Первый"), QStringLiteral("Второй")}, 1);
        // Native key, native modifiers and text are left empty, so the result can rest only on the
        // key, the modifiers, the scan code and the repeat flag.
        const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(mods), scanCode, 0, 0, QString(), repeat);
        const bool handled = deskKey(event, list, current, record.actions(&input));
        QCOMPARE(record.done.join(QLatin1Char(',')), expected);
        // The return value has to agree with the record: true exactly when an action ran.
        QCOMPARE(handled, !expected.isEmpty());
    }

    // Key releases never count, so a held key that sends presses and releases acts once.
    void releaseIgnored() {
        KeyRecord record;
        const QList<OracleEntryPtr> list{cardEntry(QStringLiteral("А")), cardEntry(QStringLiteral("Б"))};
        // Right at index 0 of two would turn the page on a press, so the event type is the only
        // reason for it to be ignored.
        const QKeyEvent up(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
        QVERIFY(!deskKey(up, list, 0, record.actions(nullptr)));
        QVERIFY(record.done.isEmpty());
    }

    // A step key on an answer whose own step runs, or on one without a card, ends ignored.
    void stepKeyNeedsIdleCard() {
        KeyRecord record;
        OracleEntryPtr running = cardEntry(QStringLiteral("А"), {QStringLiteral("Первый")});
        // This is the entry's own busy flag; the record's chat-wide one stays false, so the row
        // with the busy chat does not cover this case.
        running->setBusy(true);
        const QKeyEvent alt1(QEvent::KeyPress, Qt::Key_1, Qt::AltModifier);
        QVERIFY(!deskKey(alt1, {running}, 0, record.actions(nullptr)));
        QVERIFY(!deskKey(alt1, {OracleEntry::said(QStringLiteral("Привет"))}, 0, record.actions(nullptr)));
        QVERIFY(record.done.isEmpty());
    }

    // → while a search field inside a panel has the focus is left to that field; with the focus
    // in the chat's own (empty) input line it turns the page.
    void typingElsewhere() {
        test::ScopeFixture scope;
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* input = new QLineEdit(&window);
        auto* search = new QLineEdit(&window);
        layout->addWidget(input);
        layout->addWidget(search);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        KeyRecord record;
        DeskKeyScope keys(record.actions(input));
        keys.setAnswers({cardEntry(QStringLiteral("А")), cardEntry(QStringLiteral("Б"))}, 0);
        search->setFocus();
        // Focus changes may arrive late, so the test waits for them before it sends any key.
        QTRY_COMPARE(QApplication::focusWidget(), search);
        QVERIFY(deskTypingInField(input));
        QTest::keyClick(search, Qt::Key_Right);
        QVERIFY(record.done.isEmpty());
        input->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), input);
        QVERIFY(!deskTypingInField(input));
        // The input line is a child of the window and not of the key scope, so its keys do not
        // climb there through parents; watching it makes the link.
        keys.watchInput(input);
        QTest::keyClick(input, Qt::Key_Right);
        QCOMPARE(record.done, QStringList{QStringLiteral("go:1")});
        // With text typed the arrow moves the caret, not the answers.
        input->setText(QStringLiteral("скин"));
        // setText leaves the caret at the end, where Right could not move it. From 0 it moves to
        // 1, which shows that the field itself got the key.
        input->setCursorPosition(0);
        QTest::keyClick(input, Qt::Key_Right);
        QCOMPARE(record.done.size(), 1);
        QCOMPARE(input->cursorPosition(), 1);
    }

    // Keys the focused view leaves unhandled climb to the wrapper, which never takes the focus.
    void wrapperTakesUnhandled() {
        test::ScopeFixture scope;
        KeyRecord record;
        DeskKeyScope keys(record.actions(nullptr));
        // A plain QWidget ignores key presses, so Qt passes them on to its parent, the scope.
        auto* inner = new QWidget(&keys);
        inner->setFocusPolicy(Qt::StrongFocus);
        keys.setAnswers({cardEntry(QStringLiteral("А")), cardEntry(QStringLiteral("Б"))}, 1);
        keys.show();
        keys.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&keys));
        QCOMPARE(keys.focusPolicy(), Qt::NoFocus);
        inner->setFocus();
        QTest::keyClick(inner, Qt::Key_Left);
        QTest::keyClick(inner, Qt::Key_W, Qt::ControlModifier);
        // Both keys start from index 1, since the recorded "go:0" moves nothing: the second still
        // closes 1.
        QCOMPARE(record.done, (QStringList{QStringLiteral("go:0"), QStringLiteral("close:1")}));
    }

    // With two panes, focus that falls back to the scope returns to the focused pane after the
    // frame; focus moved to a real field stays there.
    void focusReturnsToPane() {
        test::ScopeFixture scope;
        KeyRecord record;
        // The return of focus depends on this flag; the end of the test turns it off.
        record.wide = true;
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* keys = new DeskKeyScope(record.actions(nullptr), &window);
        auto* inner = new QVBoxLayout(keys);
        auto* pane = new QWidget(keys);
        pane->setFocusPolicy(Qt::StrongFocus);
        pane->setMinimumSize(100, 100);
        inner->addWidget(pane);
        auto* field = new QLineEdit(&window);
        layout->addWidget(keys);
        layout->addWidget(field);
        keys->setPaneFocus([pane] { return pane; });
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        pane->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), pane);
        pane->clearFocus();
        // Checked without waiting: focus is really gone first, and the waiting check after it lets
        // the event loop run the delayed return.
        QCOMPARE(QApplication::focusWidget(), nullptr);
        QTRY_COMPARE(QApplication::focusWidget(), pane);

        field->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), field);
        // Gives a return still queued from the pane's loss of focus its chance to run, so the next
        // check would catch it stealing the field's focus.
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), field);

        // Narrow again: nothing is given back.
        record.wide = false;
        pane->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), pane);
        pane->clearFocus();
        // Runs what is queued, so an unwanted return would have happened before the last check.
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), nullptr);
    }
};

QUANDREL_TEST(TstDeskChatKeys);
#include "tst_desk_chat_keys.moc"
