// The kit's views as a look uses them: the keys around a chat, the input line, the corner menu
// (whose wipe asks, as Ctrl+L does), the head mark, the stage's light, the dorudod's turning and
// sleep, the waiting clock's steps, the chip row's drag and the run fold's words.
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include "theme/app_theme.h"
#include "platform/frame_governor.h"
#include "platform/paced_animation.h"
#include "scope_fixture.h"
#include "shell/cards/marked_text.h"
#include "widgets/kit/paced_loops.h"
#include "widgets/kit/scenery/orb.h"
#include "shell/chat/kit/chat_kit_views.h"
#include "shell/chat/kit/drag_scroll.h"
#include "shell/conversation/oracle_thread.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

// A thread of `n` entries: the greeting, then questions and answers.
void fillThread(OracleThread& thread, int n) {
    // Counting starts at 1 because a new thread already holds one entry. With n = 3 the loop
    // appends two and the thread ends at three; with n = 1 it appends nothing. ctrlLAsksFirst
    // compares the resulting size with the wanted one, so a change in what a new thread holds
    // shows up there.
    for (int i = 1; i < n; ++i) thread.append(OracleEntry::said(QStringLiteral("строка %1").arg(i)));
}

// Steps are numbered from 1 so that the label "Шаг N" is the one Alt+N should run. The label and
// the second argument differ in their first letter's case, which lets a test tell the two strings
// apart when it compares labels.
IntentAnswer cardWithSteps(int steps) {
    IntentAnswer c;
    c.title = QStringLiteral("Баланс");
    for (int i = 1; i <= steps; ++i) c.steps << askStep(QStringLiteral("Шаг %1").arg(i), QStringLiteral("шаг %1").arg(i));
    return c;
}

// Searches every widget of the application, not the children of the test's window, so it also
// finds dialogs and sheets that are windows of their own. Hidden widgets are skipped, so one that
// is closed but not yet deleted doesn't count. Returns null when nothing matches, which is why
// callers wait for a result before they use it.
QWidget* visibleNamed(const QString& name) {
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

// What the parts' callbacks were called with.
struct Calls {
    QStringList asked;
    QStringList completed;
    QStringList edited;
    int wipes = 0;
    // The entry is kept as a bare pointer, only to compare identity. It stays valid because the
    // test that made the entry holds it until after the comparison.
    QList<QPair<const OracleEntry*, QString>> steps;
};

// Wires every callback to a record in `calls` instead of an action, so a test reads what a widget
// asked for. The lambdas hold `calls` by reference and the parts hold the thread by pointer, so
// both must outlive the widget; the tests declare them first for that reason.
KitParts partsOver(OracleThread* thread, Calls& calls) {
    KitParts p;
    p.thread = thread;
    p.ask = [&calls](const QString& t) { calls.asked << t; };
    p.complete = [&calls](const QString& t) { calls.completed << t; };
    p.edit = [&calls](const QString& t) { calls.edited << t; };
    p.wipe = [&calls] { ++calls.wipes; };
    p.step = [&calls](const OracleEntryPtr& e, const IntentStep& s) { calls.steps << qMakePair(e.get(), s.label); };
    return p;
}

}  // namespace

// Qt Test pairs each `name_data` slot with the slot `name` and runs the latter once per row. init
// and cleanup run around each row as well, so no row sees the fixture of the one before it.
class TstChatKitViews final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { _scope = std::make_unique<test::ScopeFixture>(); }
    // Windows left open, such as a dialog, are closed while the fixture still exists. ShellPerf is
    // reset because its level and economy switch are static state that the dorudod tests change,
    // and a later test would otherwise inherit them. The fixture goes last.
    void cleanup() {
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
        ShellPerf::resetForTests();
        _scope.reset();
    }

    // ---- keys ----

    void altSteps_data() {
        QTest::addColumn<bool>("console");
        QTest::addColumn<bool>("card");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<bool>("entryBusy");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("digit");
        QTest::addColumn<QString>("ran");  // empty: nothing
        QTest::newRow("console, step 1") << true << true << false << false << 2 << 1 << QStringLiteral("Шаг 1");
        QTest::newRow("console, step 2") << true << true << false << false << 2 << 2 << QStringLiteral("Шаг 2");
        // A digit past the last step must be ignored: two steps give keys to 1 and 2, so 3 runs
        // nothing.
        QTest::newRow("Alt+3 of two steps") << true << true << false << false << 2 << 3 << QString();
        QTest::newRow("desk look") << false << true << false << false << 2 << 1 << QString();
        // This row and the next one cover two separate locks: here the parts as a whole are busy,
        // there only the card's own entry is. Either one is enough to stop the key.
        QTest::newRow("parts busy") << true << true << true << false << 2 << 1 << QString();
        QTest::newRow("a step runs") << true << true << false << true << 2 << 1 << QString();
        // With `card` false, latestCard is left unset although the entry and its steps exist, so
        // the keys must take the card from the parts and not look for one elsewhere.
        QTest::newRow("no card since the question") << true << false << false << false << 2 << 1 << QString();
        // Twelve steps, but only digits 1 to 9 exist as single keys. Step 9 still runs, and the
        // size check at the end of altSteps holds the list at nine at most.
        QTest::newRow("only nine get keys") << true << true << false << false << 12 << 9 << QStringLiteral("Шаг 9");
    }
    // Presses Alt and a digit in a focused line edit and looks at which step reached the callback.
    // The key goes to the field, not to the window, because that is where the user's focus is
    // during a chat.
    void altSteps() {
        QFETCH(bool, console);
        QFETCH(bool, card);
        QFETCH(bool, busy);
        QFETCH(bool, entryBusy);
        QFETCH(int, steps);
        QFETCH(int, digit);
        QFETCH(QString, ran);
        OracleThread thread;
        Calls calls;
        QWidget window;
        window.resize(900, 600);
        auto* field = new QLineEdit(&window);
        ChatKeys keys(&window, console);
        OracleEntryPtr entry = OracleEntry::answer(cardWithSteps(steps));
        entry->setBusy(entryBusy);
        KitParts parts = partsOver(&thread, calls);
        parts.busy = busy;
        if (card) parts.latestCard = entry;
        // The parts are handed over only after `busy` and `latestCard` are filled in, so the keys
        // never see a half-prepared state.
        keys.setParts(parts);
        window.show();
        window.activateWindow();
        // Focus and key handling depend on the window being active, and activation arrives from
        // the window system later, so the test waits for it before it sets the focus.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        field->setFocus();
        // Qt's digit keys have consecutive codes, so Key_0 + 2 is Key_2.
        QTest::keyClick(field, static_cast<Qt::Key>(Qt::Key_0 + digit), Qt::AltModifier);
        if (ran.isEmpty()) {
            QVERIFY(calls.steps.isEmpty());
        } else {
            QCOMPARE(calls.steps.size(), 1);
            // Compares pointers: the callback must get the very entry put into latestCard, not
            // another with equal content.
            QCOMPARE(calls.steps.first().first, entry.get());
            QCOMPARE(calls.steps.first().second, ran);
        }
        // Matters for the row of twelve steps, where a list with no limit would have twelve
        // entries.
        QVERIFY(keys.altSteps().size() <= 9);
    }

    void tabCompletesWithTheFirst_data() {
        QTest::addColumn<bool>("chatField");
        QTest::newRow("a line edit") << false;
        QTest::newRow("the chat field") << true;
    }
    // Tab is pressed twice in the same field: first with no completions, when nothing may be
    // completed, then with two of them, when the first one is taken. The rows run it over a plain
    // line edit and over the chat field, since both must leave the key to ChatKeys.
    void tabCompletesWithTheFirst() {
        QFETCH(bool, chatField);
        OracleThread thread;
        Calls calls;
        QWidget window;
        // Both branches are cast to QWidget* because ChatField* and QLineEdit* have no common type
        // the conditional operator could pick by itself.
        QWidget* field = chatField ? static_cast<QWidget*>(new ChatField(ChatFieldOptions{}, &window))
                                   : static_cast<QWidget*>(new QLineEdit(&window));
        ChatKeys keys(&window, true);
        KitParts parts = partsOver(&thread, calls);
        keys.setParts(parts);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Tab);
        QVERIFY(calls.completed.isEmpty());
        // Each completion is a pair. In the first one the two strings differ, so the comparison
        // below shows that the second string, "баланс маркета", is what gets completed, and that
        // the later pair is passed over.
        parts.completions = {{QStringLiteral("баланс"), QStringLiteral("баланс маркета")},
                             {QStringLiteral("бал"), QStringLiteral("бал")}};
        keys.setParts(parts);
        QTest::keyClick(field, Qt::Key_Tab);
        QCOMPARE(calls.completed, QStringList{QStringLiteral("баланс маркета")});
        // The key went to the completion, not into the text.
        if (auto* f = qobject_cast<ChatField*>(field)) QCOMPARE(f->toPlainText(), QString());
    }

    void ctrlLAsksFirst_data() {
        QTest::addColumn<int>("entries");
        QTest::addColumn<bool>("asked");
        QTest::newRow("greeting alone") << 1 << false;
        QTest::newRow("a conversation") << 3 << true;
    }
    // Ctrl+L on a thread with nothing but the greeting does nothing. With more entries it opens
    // the wipe dialog, and the wipe itself waits for the yes button.
    void ctrlLAsksFirst() {
        QFETCH(int, entries);
        QFETCH(bool, asked);
        OracleThread thread;
        fillThread(thread, entries);
        // Guards the setup: if fillThread produced a different count, the row would test another
        // case than its name says.
        QCOMPARE(thread.entries().size(), entries);
        Calls calls;
        QWidget window;
        window.resize(800, 600);
        auto* field = new QLineEdit(&window);
        ChatKeys keys(&window, false);
        keys.setParts(partsOver(&thread, calls));
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        field->setFocus();
        QTest::keyClick(field, Qt::Key_L, Qt::ControlModifier);
        // Lets pending events run, so that a dialog opened through the event loop would be up
        // before the next lines claim there is none.
        QCoreApplication::processEvents();
        if (!asked) {
            QVERIFY(!visibleNamed(QStringLiteral("chat-wipe-dialog")));
            QCOMPARE(calls.wipes, 0);
            return;
        }
        QTRY_VERIFY(visibleNamed(QStringLiteral("chat-wipe-dialog")));
        // An open dialog alone must not have wiped anything yet.
        QCOMPARE(calls.wipes, 0);
        visibleNamed(QStringLiteral("chat-wipe-dialog"))->findChild<QPushButton*>(QStringLiteral("chat-wipe-yes"))->click();
        // Waits instead of comparing at once, because the answer may come back through the event
        // loop after the click returns.
        QTRY_COMPARE(calls.wipes, 1);
    }

    // ---- input line ----

    void fieldKeys_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QStringList>("edited");
        QTest::addColumn<QString>("left");  // the input after the key
        // The key and modifier columns are ints, so the modifiers are written as ints here and
        // cast back to Qt's types in fieldKeys.
        const int none = Qt::NoModifier;
        // The spaces around the word check that the text is sent as typed, without trimming. The
        // field also keeps its text after the submit: clearing it is not the field's own job.
        QTest::newRow("enter submits unchanged") << QStringLiteral(" баланс ") << int(Qt::Key_Return) << none
                                                 << QStringList{QStringLiteral(" баланс ")} << QStringList{}
                                                 << QStringLiteral(" баланс ");
        // The numpad key has its own code, Key_Enter, and comes with KeypadModifier. A check for
        // Key_Return with no modifiers at all would miss it.
        QTest::newRow("numpad enter submits") << QStringLiteral("сделки") << int(Qt::Key_Enter) << int(Qt::KeypadModifier)
                                              << QStringList{QStringLiteral("сделки")} << QStringList{} << QStringLiteral("сделки");
        QTest::newRow("shift+enter breaks the line") << QStringLiteral("а") << int(Qt::Key_Return) << int(Qt::ShiftModifier)
                                                     << QStringList{} << QStringList{} << QStringLiteral("а\n");
        // Up recalls the last question only when the input is empty. The text then appears in the
        // field and is also reported through `edit`, while nothing is asked yet.
        QTest::newRow("up in an empty input brings the question") << QString() << int(Qt::Key_Up) << none << QStringList{}
                                                                  << QStringList{QStringLiteral("прошлый вопрос")}
                                                                  << QStringLiteral("прошлый вопрос");
        // With text present Up must stay an ordinary caret key, so neither callback fires and the
        // text is unchanged. The check at the end of fieldKeys proves that the caret moved.
        QTest::newRow("up in a typed input moves the caret") << QStringLiteral("раз\nдва") << int(Qt::Key_Up) << none
                                                             << QStringList{} << QStringList{} << QStringLiteral("раз\nдва");
    }
    // Puts the typed text and the caret in place, sends one key and then compares the three things
    // a key can change: what was asked, what was reported as edited, and what is left in the
    // field.
    void fieldKeys() {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QStringList, asked);
        QFETCH(QStringList, edited);
        QFETCH(QString, left);
        OracleThread thread;
        Calls calls;
        // The last option is left empty, so Enter goes to the parts' `ask`; fieldOwnSubmitAndHint
        // fills it and gets the text there instead.
        ChatField field(ChatFieldOptions{QStringLiteral("Спросите…"), 15, 5, {}, QColor(0xE8, 0xF0, 0xFA), {}});
        KitParts parts = partsOver(&thread, calls);
        parts.lastAsked = QStringLiteral("прошлый вопрос");
        field.setParts(parts);
        field.setPlainText(typed);
        // For "раз\nдва" this puts the caret at position 7, the end of the second line. Up takes
        // it to the first line, at position 3 or less, which the last check sees as a move back.
        field.moveCursor(QTextCursor::End);
        const int caretBefore = field.textCursor().position();
        QTest::keyClick(&field, static_cast<Qt::Key>(key), static_cast<Qt::KeyboardModifiers>(modifiers));
        QCOMPARE(calls.asked, asked);
        QCOMPARE(calls.edited, edited);
        // A paragraph separator, should one remain in the text, is turned into a newline, so the
        // expected values can be written with a plain \n.
        QCOMPARE(field.toPlainText().replace(QChar::ParagraphSeparator, u'\n'), left);
        if (key == Qt::Key_Up && !typed.isEmpty()) QVERIFY(field.textCursor().position() < caretBefore);
    }

    // A field given its own submit handler sends Enter there and leaves the parts' `ask`
    // untouched. The second half changes only `listening` and passes the parts again, which must
    // replace the hint at once.
    void fieldOwnSubmitAndHint() {
        OracleThread thread;
        Calls calls;
        QStringList own;
        ChatField field(ChatFieldOptions{QStringLiteral("Спросите…"), 15, 5, {}, QColor(Qt::white),
                                         [&own](const QString& t) { own << t; }});
        KitParts parts = partsOver(&thread, calls);
        field.setParts(parts);
        QCOMPARE(field.shownHint(), QStringLiteral("Спросите…"));
        field.setPlainText(QStringLiteral("план"));
        QTest::keyClick(&field, Qt::Key_Return);
        QCOMPARE(own, QStringList{QStringLiteral("план")});
        QVERIFY(calls.asked.isEmpty());
        parts.listening = true;
        field.setParts(parts);
        QCOMPARE(field.shownHint(), QStringLiteral("Говорите…"));
        QCOMPARE(field.placeholderText(), QStringLiteral("Говорите…"));
    }

    // The hint stays on one line: where it does not fit it is cut with "…", never wrapped so
    // that only its first words show.
    void fieldHintOnOneLine_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("whole");
        QTest::newRow("narrow field") << 150 << false;
        QTest::newRow("wide field") << 600 << true;
    }
    // shownHint holds the full sentence while placeholderText holds what fits the width. The test
    // reads both to tell a cut hint from a changed one.
    void fieldHintOnOneLine() {
        QFETCH(int, width);
        QFETCH(bool, whole);
        const QString hint = QStringLiteral("Спросите zirudorу про продажи…");
        ChatField field(ChatFieldOptions{hint, 15.5, 5, {}, QColor(Qt::white), {}});
        field.resize(width, 44);
        field.show();
        QVERIFY(QTest::qWaitForWindowExposed(&field));
        const QString shown = field.placeholderText();
        QCOMPARE(field.shownHint(), hint);
        // Measured against the viewport, not the field, because the frame and margins around the
        // viewport leave less room for text than the widget's own width.
        QVERIFY2(field.fontMetrics().horizontalAdvance(shown) <= field.viewport()->width(), qPrintable(shown));
        if (whole) {
            QCOMPARE(shown, hint);
        } else {
            // The hint itself ends with "…", so the ending alone would not prove a cut; the text
            // must also be shorter. Without its last character, the shown text has to be a plain
            // beginning of the hint.
            QVERIFY2(shown.endsWith(QChar(0x2026)) && shown.size() < hint.size(), qPrintable(shown));
            QVERIFY(hint.startsWith(shown.chopped(1)));
        }
        // A wider field shows the whole hint again.
        field.resize(900, 44);
        // Only the size changed since the last check, so the field must work the hint out again
        // from the full text on a resize, not from the already cut one.
        QCOMPARE(field.placeholderText(), hint);
    }

    // The limit here is three lines. Two lines must make the field taller than one, while six and
    // eight lines are both past the limit and so must give the same height.
    void fieldGrowsToMaxLines() {
        ChatField field(ChatFieldOptions{QString(), 15, 3, {}, QColor(Qt::white), {}});
        field.resize(300, field.height());
        field.show();
        const int one = field.height();
        field.setPlainText(QStringLiteral("1\n2"));
        QVERIFY(field.height() > one);
        field.setPlainText(QStringLiteral("1\n2\n3\n4\n5\n6"));
        const int capped = field.height();
        // Two more lines than before: without a limit the field would be taller now.
        field.setPlainText(QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8"));
        QCOMPARE(field.height(), capped);
    }

    // ---- corner ----

    void cornerItems_data() {
        QTest::addColumn<int>("entries");
        QTest::addColumn<QStringList>("ids");
        // The list is compared as a whole, so the order of the items counts as well as which of
        // them are present.
        QTest::newRow("greeting alone: no wipe") << 1 << QStringList{"sections", "settings", "setup", "logout"};
        // Two entries are the smallest conversation, the greeting and one line, and already enough
        // for the wipe to appear, in its place before the logout.
        QTest::newRow("a conversation") << 2 << QStringList{"sections", "settings", "setup", "wipe", "logout"};
    }
    void cornerItems() {
        QFETCH(int, entries);
        QFETCH(QStringList, ids);
        OracleThread thread;
        fillThread(thread, entries);
        Calls calls;
        QStringList got;
        for (const CornerItem& item : ChatCorner::itemsFor(partsOver(&thread, calls))) got << item.id;
        QCOMPARE(got, ids);
    }

    void cornerChoices_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<int>("sections");
        QTest::newRow("settings") << QStringLiteral("settings") << QStringList{QStringLiteral("настройки")} << 0;
        QTest::newRow("setup") << QStringLiteral("setup") << QStringList{QStringLiteral("что не настроено")} << 0;
        QTest::newRow("sections") << QStringLiteral("sections") << QStringList{} << 1;
    }
    // Opens the corner with a tap on its mark, clicks one item and checks where the choice went.
    // Settings and setup are sent as questions through `ask`; sections calls the function given to
    // setShowSections and asks nothing.
    void cornerChoices() {
        QFETCH(QString, id);
        QFETCH(QStringList, asked);
        QFETCH(int, sections);
        OracleThread thread;
        Calls calls;
        QWidget window;
        window.resize(800, 600);
        auto* corner = new ChatCorner(&window);
        int shown = 0;
        std::optional<QString> shownFor;
        // `co_return` makes this lambda a coroutine, as the callback's type requires. A QCoro task
        // starts running when it is called, so the count and the user id are recorded right away.
        corner->setShowSections([&](Navigator*, QList<ShellApp>, std::function<void(const QString&)>,
                                    std::optional<QString> userId) -> QCoro::Task<> {
            ++shown;
            shownFor = userId;
            co_return;
        });
        KitParts parts = partsOver(&thread, calls);
        // The id is set only to see it arrive: the sections callback has to receive the user from
        // the parts.
        parts.userId = QStringLiteral("u7");
        corner->setParts(parts);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        corner->mark()->tap();
        // The items appear after the tap has been handled, so the test waits until the wanted one
        // is visible before it clicks.
        QTRY_VERIFY(visibleNamed(QStringLiteral("chat-corner-") + id));
        QTest::mouseClick(visibleNamed(QStringLiteral("chat-corner-") + id), Qt::LeftButton);
        QTRY_COMPARE(calls.asked, asked);
        QTRY_COMPARE(shown, sections);
        if (sections) QCOMPARE(shownFor, QStringLiteral("u7"));
        // Once a choice is made, the sheet must be gone.
        QVERIFY(!visibleNamed(QStringLiteral("chat-corner-sheet")));
    }

    // The corner's wipe leaves every device too, so it asks as Ctrl+L does.
    void cornerWipeAsks_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("wipes");
        QTest::newRow("yes") << QStringLiteral("chat-wipe-yes") << 1;
        QTest::newRow("cancel") << QStringLiteral("chat-wipe-no") << 0;
    }
    // Goes the whole way from the mark through the menu item to the dialog, then presses one of
    // its two buttons. The wipe count must be 0 while the dialog is open and change only after
    // yes.
    void cornerWipeAsks() {
        QFETCH(QString, button);
        QFETCH(int, wipes);
        OracleThread thread;
        fillThread(thread, 3);
        Calls calls;
        QWidget window;
        window.resize(800, 600);
        auto* corner = new ChatCorner(&window);
        corner->setParts(partsOver(&thread, calls));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        corner->mark()->tap();
        QTRY_VERIFY(visibleNamed(QStringLiteral("chat-corner-wipe")));
        QTest::mouseClick(visibleNamed(QStringLiteral("chat-corner-wipe")), Qt::LeftButton);
        QTRY_VERIFY(visibleNamed(QStringLiteral("chat-wipe-dialog")));
        QCOMPARE(calls.wipes, 0);
        visibleNamed(QStringLiteral("chat-wipe-dialog"))->findChild<QPushButton*>(button)->click();
        // Waits for the dialog to go and then runs the remaining events. This matters for cancel:
        // its expected count is 0 from the start, so an immediate comparison would pass before a
        // late wipe had a chance to arrive.
        QTRY_VERIFY(!visibleNamed(QStringLiteral("chat-wipe-dialog")));
        QCoreApplication::processEvents();
        QCOMPARE(calls.wipes, wipes);
    }

    void cornerLogoutAsks_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes logs out") << true;
        QTest::newRow("cancel stays") << false;
    }
    // The logout function is passed to the corner's constructor, not through the parts. As with
    // the wipe, it must not run when the item is clicked, only after the dialog is answered with
    // yes.
    void cornerLogoutAsks() {
        QFETCH(bool, yes);
        OracleThread thread;
        Calls calls;
        QWidget window;
        window.resize(800, 600);
        int logouts = 0;
        auto* corner = new ChatCorner(&window, [&logouts]() -> QCoro::Task<> {
            ++logouts;
            co_return;
        });
        corner->setParts(partsOver(&thread, calls));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        corner->mark()->tap();
        QTRY_VERIFY(visibleNamed(QStringLiteral("chat-corner-logout")));
        QTest::mouseClick(visibleNamed(QStringLiteral("chat-corner-logout")), Qt::LeftButton);
        QTRY_VERIFY(visibleNamed(QStringLiteral("chat-logout-confirm")));
        QWidget* dialog = visibleNamed(QStringLiteral("chat-logout-confirm"));
        // Collects the text of every label, since the question is recognised by its words and not
        // by an object name.
        QStringList texts;
        for (QLabel* l : dialog->findChildren<QLabel*>()) texts << l->text();
        QVERIFY(texts.contains(QStringLiteral("Выйти из аккаунта?")));
        QCOMPARE(logouts, 0);
        // The buttons are told apart by their captions, so changed wording in the dialog needs the
        // same change here. If no caption matched, nothing would be clicked and the wait below
        // would time out.
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            if (b->text() == (yes ? QStringLiteral("Выйти") : QStringLiteral("Отмена"))) b->click();
        QTRY_VERIFY(!visibleNamed(QStringLiteral("chat-logout-confirm")));
        // Gives a logout started through the event loop time to run before the count is read, so
        // that the cancel row cannot pass too early.
        QCoreApplication::processEvents();
        QCOMPARE(logouts, yes ? 1 : 0);
    }

    // ---- head mark ----

    void headMark() {
        int taps = 0;
        // No tap function is given here, which is what makes the mark not react, and no colour
        // either, so the default one must show.
        HeadMark quiet(HeadMarkOptions{QStringLiteral("close"), QStringLiteral("Закрыть"), {}, 10, 18, std::nullopt, {}});
        QVERIFY(!quiet.reacts());
        QCOMPARE(quiet.iconColor(), QColor::fromRgba(0xFFA3B0C2));
        QTest::mouseClick(&quiet, Qt::LeftButton);
        HeadMark live(HeadMarkOptions{QStringLiteral("close"), QStringLiteral("Закрыть"), [&taps] { ++taps; }, 10, 20,
                                      QColor(Qt::red), QStringLiteral("mark-key")});
        QCOMPARE(live.objectName(), QStringLiteral("mark-key"));
        QCOMPARE(live.iconColor(), QColor(Qt::red));
        // The mark was never shown or laid out, so it gets its proper size before the click, which
        // QTest sends to the centre.
        live.resize(live.sizeHint());
        QTest::mouseClick(&live, Qt::LeftButton);
        QCOMPARE(taps, 1);
        // A computer-sized window: the icon and its padding on each side, at least 32.
        QWidget window;
        window.resize(1280, 800);
        auto* mark = new HeadMark(HeadMarkOptions{QStringLiteral("close"), {}, {}, 10, 20, std::nullopt, {}}, &window);
        // Icon 20 plus padding 10 on both sides gives 40, already above the minimum, so the sum is
        // used as it is.
        QCOMPARE(mark->sizeHint(), QSize(40, 40));
        QWidget narrow;
        narrow.resize(420, 800);
        auto* small = new HeadMark(HeadMarkOptions{QStringLiteral("close"), {}, {}, 10, 18, std::nullopt, {}}, &narrow);
        // Here the sum is only 18 + 2 × 10 = 38, but in a window 420 wide the mark grows to 44, a
        // size a finger can hit.
        QCOMPARE(small->sizeHint(), QSize(44, 44));
    }

    // ---- stage ----

    void stagePoint_data() {
        // An alignment runs from -1 to 1 on each axis, and the point is (a + 1) / 2 of the side.
        // For the desk row that is 1.2 / 2 × 400 = 240 and 0.25 / 2 × 200 = 25.
        QTest::addColumn<QPointF>("alignment");
        QTest::addColumn<QPointF>("point");
        QTest::newRow("top left") << QPointF(-1, -1) << QPointF(0, 0);
        QTest::newRow("bottom right") << QPointF(1, 1) << QPointF(400, 200);
        QTest::newRow("desk") << QPointF(0.2, -0.75) << QPointF(240, 25);
        QTest::newRow("console side") << QPointF(-0.82, -0.62) << QPointF(36, 38);
    }
    void stagePoint() {
        QFETCH(QPointF, alignment);
        QFETCH(QPointF, point);
        const QPointF got = ChatStage::pointIn(QRectF(0, 0, 400, 200), alignment);
        // Compared with a tolerance because values such as -0.82 have no exact binary form, so the
        // result may miss 36 by a rounding error.
        QVERIFY2(std::abs(got.x() - point.x()) < 1e-9 && std::abs(got.y() - point.y()) < 1e-9,
                 qPrintable(QStringLiteral("%1,%2").arg(got.x()).arg(got.y())));
    }

    // Covers two duties of the stage: a child given to it fills its whole area without a layout
    // set up by the caller, and a changed light is painted again.
    void stageChildFillsAndLightRepaints() {
        auto* child = new QWidget;
        ChatStage stage(QPointF(0, -0.7), 1, child);
        stage.resize(500, 300);
        stage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stage));
        QCOMPARE(child->geometry(), stage.rect());
        QTRY_VERIFY(stage.lightPaints() > 0);
        const int before = stage.lightPaints();
        stage.setAlignment(QPointF(0, -0.7));  // unchanged: no repaint asked
        // A real change, from 1 to 0.8, so a further paint of the light must follow. The wait is
        // needed because a repaint comes through the event loop.
        stage.setLightScale(0.8);
        QTRY_VERIFY(stage.lightPaints() > before);
        QCOMPARE(stage.lightScale(), 0.8);
    }

    // A closed conversation holds no window-sized picture; shown again, it draws the same stage.
    void hiddenStageLetsItsPictureGo() {
        QWidget window;
        auto* stage = new ChatStage(QPointF(0, -0.85), 0.8, new QWidget, &window);
        stage->resize(300, 200);
        window.resize(300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The grab forces the stage to paint, so the picture certainly exists before the next line
        // checks for it.
        const QImage shown = stage->grab().toImage();
        QVERIFY(stage->holdsPicture());
        const int paints = stage->lightPaints();
        stage->hide();
        QVERIFY(!stage->holdsPicture());
        stage->show();
        QCOMPARE(stage->grab().toImage(), shown);
        // Exactly one more paint: the picture is built once after the stage is shown again and
        // then reused, not painted on every draw.
        QCOMPARE(stage->lightPaints(), paints + 1);
        QVERIFY(stage->holdsPicture());
    }

    // The stage keeps a small picture, yet what it shows is the stage painted at full size: no
    // channel of any pixel strays by more than a couple of levels.
    void stagePictureIsSmallAndLooksTheSame_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPointF>("alignment");
        QTest::newRow("window") << QSize(1280, 720) << QPointF(0, -0.85);
        QTest::newRow("narrow, odd size") << QSize(421, 803) << QPointF(-0.82, -0.62);
    }
    // Compares the stage as a widget shows it, drawn from its small picture, with paintStage drawn
    // directly at full size, and looks for the worst difference in any colour channel.
    void stagePictureIsSmallAndLooksTheSame() {
        QFETCH(QSize, size);
        QFETCH(QPointF, alignment);
        QWidget window;
        auto* stage = new ChatStage(alignment, 0.8, new QWidget, &window);
        stage->resize(size);
        window.resize(size);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Both images are put in the same 32-bit format, so that their rows can be read as QRgb
        // values below.
        const QImage shown = stage->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QVERIFY(stage->holdsPicture());
        const QSize picture = stage->pictureSize();
        // The kept picture may have at most an eighth of the stage's pixels. For 1280 × 720 =
        // 921600 that is 115200.
        QVERIFY2(qint64(picture.width()) * picture.height() * 8 <= qint64(size.width()) * size.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(picture.width()).arg(picture.height())));
        QImage direct(shown.size(), QImage::Format_RGB32);
        // The image has as many device pixels as the grab. With the same ratio set, the painter
        // works in the stage's logical units and both pictures line up on a dense screen too.
        direct.setDevicePixelRatio(shown.devicePixelRatio());
        {
            // The painter lives in its own block so that it has finished with the image before the
            // rows are read.
            QPainter p(&direct);
            ChatStage::paintStage(p, QRectF(QPointF(0, 0), QSizeF(size)), alignment, 0.8);
        }
        int worst = 0;
        for (int y = 0; y < direct.height(); ++y) {
            const auto* a = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
            const auto* b = reinterpret_cast<const QRgb*>(direct.constScanLine(y));
            for (int x = 0; x < direct.width(); ++x)
                worst = std::max({worst, std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                                  std::abs(qBlue(a[x]) - qBlue(b[x]))});
        }
        // Two levels out of 255 is the accepted difference from scaling the small picture up. The
        // worst value is printed on failure.
        QVERIFY2(worst <= 2, qPrintable(QString::number(worst)));
    }

    // A part repainted alone matches the same part of a whole repaint.
    void stagePartRepaintMeetsTheWhole() {
        QWidget window;
        auto* stage = new ChatStage(QPointF(0, -0.85), 0.8, new QWidget, &window);
        stage->resize(640, 400);
        window.resize(640, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage whole = stage->grab().toImage();
        // Odd offsets and sizes on purpose: the edges of such a part are unlikely to fall on the
        // pixel grid of the smaller picture, so a part scaled on its own and not as a piece of the
        // whole would differ.
        const QRect part(101, 57, 203, 131);
        const QImage alone = stage->grab(part).toImage();
        QCOMPARE(alone, whole.copy(part));
    }

    // A part painted again and again (what lies under a turning dorudod) is copied from a kept
    // part of the stage as drawn back: it shows what drawing the picture back afresh shows, in
    // either look and at either density; a new alignment paints afresh.
    void stageKeptPartLooksLikeAFreshPaint_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<qreal>("ratio");
        // Two looks and two densities give four rows, each named after its pair.
        for (const bool dark : {false, true})
            for (const qreal ratio : {1.0, 2.0})
                QTest::addRow("%s, ratio %g", dark ? "dark" : "light", ratio) << dark << ratio;
    }
    void stageKeptPartLooksLikeAFreshPaint() {
        QFETCH(bool, dark);
        QFETCH(qreal, ratio);
        AppTheme::setCurrent(dark ? AppTheme::dark() : AppTheme::light());
        // Paints just one part of the stage into an image and cuts that part out. The offset
        // passed to render equals the part's corner, so it lands at its own place in the image.
        // Empty render flags leave out the window background and the children. At ratio 2, x = 201
        // with width 150 becomes 402 with width 300.
        const auto shot = [ratio](ChatStage& stage, const QRect& part) {
            QImage image(stage.size() * ratio, QImage::Format_RGB32);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::black);
            stage.render(&image, part.topLeft(), QRegion(part), QWidget::RenderFlags());
            return image.copy(QRect(part.topLeft() * ratio, part.size() * ratio));
        };
        ChatStage stage(QPointF(0, -0.85), 0.8, new QWidget);
        stage.resize(640, 400);
        // The two parts overlap without being equal: x runs from 201 to 351 in the first and from
        // 205 to 353 in the second. This is how the area under something turning varies from one
        // frame to the next.
        const QRect first(201, 97, 150, 130), second(205, 99, 148, 126);
        shot(stage, first);
        // A part painted once is not worth keeping, so no bake has happened yet. The second,
        // similar part triggers one.
        QCOMPARE(stage.patchBakes(), 0);
        const QImage kept = shot(stage, second);
        QCOMPARE(stage.patchBakes(), 1);
        const QImage again = shot(stage, first);
        // Still one bake, although the first part begins further left than the second: the part
        // kept at the second paint must reach beyond the rectangle that caused it.
        QCOMPARE(stage.patchBakes(), 1);
        // Each fresh stage paints its first part by drawing its picture back.
        const auto fresh = [&](QPointF alignment, const QRect& part) {
            ChatStage other(alignment, 0.8, new QWidget);
            other.resize(640, 400);
            const QImage image = shot(other, part);
            // Returns an empty image if this stage used a kept part after all. The comparison then
            // fails instead of setting one kept part against another.
            return other.patchBakes() == 0 ? image : QImage();
        };
        QCOMPARE(kept, fresh(QPointF(0, -0.85), second));
        QCOMPARE(again, fresh(QPointF(0, -0.85), first));
        // A new alignment: the kept part goes, the stage shows the new lights.
        stage.setAlignment(QPointF(-0.6, -0.4));
        const QImage moved = shot(stage, first);
        // Makes sure the new alignment is visible in this part at all. Otherwise the next
        // comparison could pass with a stale kept part.
        QVERIFY(moved != again);
        QCOMPARE(moved, fresh(QPointF(-0.6, -0.4), first));
        // The current theme is shared by the whole program, so the dark one is put back for the
        // tests that follow.
        AppTheme::setCurrent(AppTheme::dark());
    }

    // Painted whole twice running (a scroll, a window brought forward), the stage keeps no copy
    // of itself; a small part painted twice still is kept.
    void stageKeepsNoWholeCopy() {
        ChatStage stage(QPointF(0, -0.85), 0.8, new QWidget);
        stage.resize(640, 400);
        QImage image(stage.size(), QImage::Format_RGB32);
        // Paints one part straight into the image, with the part's corner as the offset so that it
        // stays in its own place. Only the number of bakes matters here, so the image is not
        // looked at.
        const auto paint = [&](const QRect& part) { stage.render(&image, part.topLeft(), QRegion(part), QWidget::RenderFlags()); };
        paint(stage.rect());
        paint(stage.rect());
        // Not quite the whole stage, but 228000 of its 256000 pixels, about 89%. Such a part must
        // be refused just as the full one is.
        paint(QRect(0, 0, 600, 380));
        QCOMPARE(stage.patchBakes(), 0);
        // This part covers about 8% of the stage. The refusals before it must not stop a small
        // repeated part from being kept on its second paint.
        paint(QRect(201, 97, 150, 130));
        paint(QRect(205, 99, 148, 126));
        QCOMPARE(stage.patchBakes(), 1);
    }

    // ---- dorudod ----

    void dorudodMoves_data() {
        // The rows spell out the rule: economy stops the movement whatever else holds; at level 2
        // the dorudod moves only while thinking; at levels 0 and 1 being awake is enough.
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("economy");
        QTest::addColumn<bool>("thinking");
        QTest::addColumn<bool>("moves");
        QTest::newRow("level 0 idle, awake") << 0 << false << false << true;
        QTest::newRow("level 1 idle, awake") << 1 << false << false << true;
        QTest::newRow("level 2 idle") << 2 << false << false << false;
        QTest::newRow("level 2 thinking") << 2 << false << true << true;
        QTest::newRow("economy thinking") << 2 << true << true << false;
        QTest::newRow("economy idle") << 0 << true << false << false;
    }
    void dorudodMoves() {
        QFETCH(int, level);
        QFETCH(bool, economy);
        QFETCH(bool, thinking);
        QFETCH(bool, moves);
        ShellPerf::setEconomy(economy);
        ShellPerf::setLevel(level);
        StageDorudod d(StageDorudodOptions{40, thinking, {}, QColor::fromRgba(0xFF2EE6F0), 0});
        d.show();
        // `moves` tells whether it should move under the current rule and `turning` whether it
        // does. They must agree as soon as it is shown.
        QCOMPARE(d.moves(), moves);
        QCOMPARE(d.turning(), moves);
    }

    // The same rule as in dorudodMoves, but with the inputs changing on a living object: the end
    // of thinking and a new level must each take effect without building it again.
    void dorudodStopsWithThinkingAtLevelTwo() {
        ShellPerf::setLevel(2);
        StageDorudod d(StageDorudodOptions{40, true, {}, QColor::fromRgba(0xFF2EE6F0), 0});
        d.show();
        QVERIFY(d.turning());
        d.setThinking(false);
        QVERIFY(!d.turning());
        ShellPerf::setLevel(0);  // the level change aims again: awake, so it turns
        QVERIFY(d.turning());
    }

    void dorudodSleepsAfterEightSeconds() {
        ShellPerf::setLevel(0);
        // Not shown: no pointer can cross it and wake it while the test waits.
        StageDorudod d(StageDorudodOptions{40, true, {}, QColor::fromRgba(0xFF2EE6F0), 0});
        // It was built thinking, so the countdown to sleep is expected only from here on, when
        // thinking ends. It still turns while that countdown runs.
        d.setThinking(false);
        QVERIFY(d.turning());
        QVERIFY(d.sleepTimer());
        QCOMPARE(d.sleepTimer()->interval(), StageDorudod::kSleepMs);
        // Restarts the same timer with 1 ms, so the test sees what happens after the eight seconds
        // without waiting for them. The real interval was checked just before.
        d.sleepTimer()->start(1);
        QTRY_VERIFY(!d.awake());
        QVERIFY(!d.turning());
        // Asleep, it has no timer at all, and a new one with the full interval must appear after
        // it is woken.
        QVERIFY(!d.sleepTimer());
        // The pointer over it wakes it for another 8 s.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        // The enter event is sent directly, so the result doesn't depend on where the real pointer
        // is.
        QCoreApplication::sendEvent(&d, &enter);
        QVERIFY(d.awake());
        QVERIFY(d.turning());
        QCOMPARE(d.sleepTimer()->interval(), StageDorudod::kSleepMs);
        // A press on the emblem wakes it as well.
        d.sleepTimer()->start(1);
        QTRY_VERIFY(!d.awake());
        // A child may lie over the middle of the emblem and would get a real press first. If there
        // is one the press goes to it, otherwise to the orb itself, so that either way it takes
        // the path a user's press would.
        QWidget* square = d.orb()->childAt(d.orb()->squareRect().center());
        QTest::mousePress(square ? square : static_cast<QWidget*>(d.orb()), Qt::LeftButton, {},
                          square ? QPoint(2, 2) : d.orb()->squareRect().center());
        QVERIFY(d.awake());
        QVERIFY(d.turning());
    }

    void dorudodTapAndSize() {
        int taps = 0;
        StageDorudod d(StageDorudodOptions{28, false, [&taps] { ++taps; }, QColor::fromRgba(0xFF2EE6F0), 0});
        QCOMPARE(d.accessibleName(), QStringLiteral("Zirudorа"));
        // The emblem is only 28 wide, but the widget asks for at least 44 on each side, so there
        // is enough room to tap it.
        QVERIFY(d.sizeHint().width() >= 44 && d.sizeHint().height() >= 44);
        QCOMPARE(d.shownSize(), 28.0);  // the first build shows the size at once
        d.resize(d.sizeHint());
        d.show();
        // Clicks close to the corner of the widget, not at the centre: the tap belongs to its
        // whole area.
        QTest::mouseClick(&d, Qt::LeftButton, {}, QPoint(1, 1));
        QCOMPARE(taps, 1);
    }

    // ---- waiting clock ----

    void clockStepsFromFirstValue() {
        const QDateTime since = QDateTime(QDate(2026, 3, 1), QTime(12, 0));
        QList<qint64> built;
        // The last argument stands in for the current time and gives the same moment at each call,
        // 3.2 s after the start. Any progress in the values must therefore come from tick.
        ThinkingClock clock(
            since, std::chrono::milliseconds(500),
            [&built](std::chrono::milliseconds gone) {
                built << gone.count();
                return new QLabel(tookText(gone));
            },
            [since] { return since.addMSecs(3200); });
        QCOMPARE(clock.gone().count(), 3200);
        clock.tick();
        clock.tick();
        // The first value is built at construction, then each tick adds the step of 500 ms: 3200,
        // 3700, 4200. Reading the time again would have given 3200 three times.
        QCOMPARE(built, (QList<qint64>{3200, 3700, 4200}));
        QCOMPARE(static_cast<QLabel*>(clock.shown())->text(), QStringLiteral("4,2 с"));
        // The timer runs only while the clock is visible. The ticks above were called by hand, so
        // it must still be idle here, start on show and stop on hide.
        QVERIFY(!clock.timer()->isActive());
        clock.show();
        QVERIFY(clock.timer()->isActive());
        QCOMPARE(clock.timer()->interval(), 500);
        clock.hide();
        QVERIFY(!clock.timer()->isActive());
    }

    // ---- chip row ----

    void swipeDragIsNoTap() {
        QList<QWidget*> chips;
        int clicks = 0;
        // Twelve chips of 120 need at least 1440 of width in a row 300 wide, so there is plenty to
        // scroll.
        for (int i = 0; i < 12; ++i) {
            auto* b = new QPushButton(QStringLiteral("подсказка %1").arg(i));
            b->setFixedWidth(120);
            connect(b, &QPushButton::clicked, this, [&clicks] { ++clicks; });
            chips << b;
        }
        SwipeRow row(chips, 44, 8);
        row.resize(300, row.height());
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        QCOMPARE(row.height(), 44);
        QCOMPARE(row.strip()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QWidget* first = chips.first();
        // A plain click comes first, to show that the row lets ordinary taps through to the chips.
        QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(clicks, 1);
        QTest::mousePress(first, Qt::LeftButton, {}, QPoint(100, 10));
        // The move is built by hand to report the left button as held while no button changes,
        // which is how a drag arrives.
        QMouseEvent move(QEvent::MouseMove, QPointF(20, 10), first->mapToGlobal(QPointF(20, 10)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(first, &move);
        QTest::mouseRelease(first, Qt::LeftButton, {}, QPoint(20, 10));
        // The release is sent to the same chip that took the press, which would normally make a
        // click; after a drag the count must stay at 1.
        QCOMPARE(clicks, 1);
        // The pointer went from x = 100 to x = 20, so the strip follows by 80, the full distance,
        // with nothing taken off for the threshold.
        QCOMPARE(row.strip()->horizontalScrollBar()->value(), 80);
    }

    // A press becomes a drag only once it moves mostly sideways past the threshold; a vertical
    // swipe stays the chip's own, and a wheel scrolls only where the strip asks for it.
    void dragScrollWays_data() {
        QTest::addColumn<QPoint>("move");
        QTest::addColumn<bool>("wheel");
        QTest::addColumn<int>("scrolled");
        QTest::addColumn<int>("clicks");
        // Fifty to the left and only 4 down is clearly sideways: the strip scrolls by 50 and the
        // chip gets no click.
        QTest::newRow("sideways") << QPoint(-50, 4) << false << 50 << 0;
        QTest::newRow("below the threshold") << QPoint(-3, 0) << false << 0 << 1;
        // Here 8 sideways is past the threshold of 6, but 12 upwards is more, so the press stays
        // with the chip and becomes a click.
        QTest::newRow("mostly up") << QPoint(-8, -12) << false << 0 << 1;
        // An empty move marks the wheel rows. One notch of -120 scrolls the strip by 60, half the
        // angle delta.
        QTest::newRow("wheel, asked") << QPoint() << true << 60 << 0;
        QTest::newRow("wheel, not asked") << QPoint() << false << 0 << 0;
    }
    void dragScrollWays() {
        QFETCH(QPoint, move);
        QFETCH(bool, wheel);
        QFETCH(int, scrolled);
        QFETCH(int, clicks);
        QScrollArea area;
        area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* row = new QWidget;
        auto* h = new QHBoxLayout(row);
        int clicked = 0;
        QPushButton* first = nullptr;
        for (int i = 0; i < 10; ++i) {
            auto* b = new QPushButton(QStringLiteral("подсказка %1").arg(i));
            b->setFixedSize(120, 30);
            connect(b, &QPushButton::clicked, this, [&clicked] { ++clicked; });
            h->addWidget(b);
            if (!first) first = b;
        }
        // The chips are added before this call because QScrollArea takes the widget's size from
        // its layout here. An empty row would be given no width to scroll over.
        area.setWidget(row);
        area.resize(300, 60);
        DragScrollOptions options;
        options.from = 6;
        options.wheel = wheel;
        int started = 0;
        options.started = [&started] { ++started; };
        auto* drag = new DragScroll(&area, std::move(options));
        // Only the row is named, yet the events below go to a chip inside it, so watching has to
        // cover the row's children too.
        drag->watch(row);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QScrollBar* bar = area.horizontalScrollBar();
        bar->setValue(0);
        if (move.isNull()) {
            QWheelEvent turn(QPointF(20, 10), first->mapToGlobal(QPointF(20, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                             Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(first, &turn);
        } else {
            const QPoint from(60, 15);
            // The chip's place on the screen is read before the drag. Scrolling moves the chip, so
            // asking afterwards would give a shifted global position.
            const QPoint origin = first->mapToGlobal(QPoint(0, 0));
            QTest::mousePress(first, Qt::LeftButton, {}, from);
            const QPointF to = from + move;
            QMouseEvent step(QEvent::MouseMove, to, to + origin, Qt::NoButton, Qt::LeftButton, {});
            QCoreApplication::sendEvent(first, &step);
            QTest::mouseRelease(first, Qt::LeftButton, {}, from + move);
        }
        QCOMPARE(bar->value(), scrolled);
        QCOMPARE(clicked, clicks);
        // `started` must fire once for a real drag, and not for a wheel turn or for a press that
        // stayed a click.
        QCOMPARE(started, !move.isNull() && scrolled > 0 ? 1 : 0);
        // After the release, or when no drag began, no dragging state may remain.
        QVERIFY(!drag->dragging());
    }

    // ---- streaming words ----

    void streamingWordsDropCursor() {
        StreamingWords words(QStringLiteral("Продано на 1 200 ₽"), 15);
        words.resize(300, 60);
        words.show();
        // The cursor is a widget of its own and not a character in the text, so the words read
        // exactly as given.
        QCOMPARE(words.words()->text(), QStringLiteral("Продано на 1 200 ₽"));
        QVERIFY(words.cursor());
        QVERIFY(words.cursor()->isVisible());
    }

    // Streamed in 200 chunks (figures, surrogate pairs and line feeds cut wherever a chunk ends),
    // the words read, look and place their cursor as when given the whole text at once; a text
    // that is no extension afterwards is read anew.
    void streamingWordsGrowLikeWhole_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("rewrite");
        // Mixes the places where a figure's limits are hard to find: signs before digits, a minus
        // right after a word, a hyphen inside a name, currency before and after the number, and
        // spaces that forbid a break.
        const QString figures = QStringLiteral(
            "Продано на 1 200 ₽, выручка +12,5% к прошлой неделе; комиссия ≈ 3 400 ₽ и $15 за вывод, "
            "скидка −5% у AK-47, 150 руб. за копию, цена−7 ₽ на AWP и 2\u202F500\u00A0₽ в холде. ");
        QTest::newRow("figures") << figures.repeated(2) << QString();
        QTest::newRow("lines") << QStringLiteral("Итог за день:\n−3% на ножах\n\n+8% на перчатках, 4 100 ₽\n").repeated(5)
                               << QString();
        // These emoji take two UTF-16 units each, and the chunks are cut by units, so a cut may
        // fall in the middle of one.
        QTest::newRow("emoji") << QStringLiteral("Рост 🔥 на 5 % и 🚀 ещё 1 000 ₽ сверху 😀 ").repeated(6) << QString();
        QTest::newRow("only figures") << QStringLiteral("1 2 3 4 5 % 6 ₽ ").repeated(14) << QString();
        QTest::newRow("long text") << figures.repeated(30) << QString();
        // The new text shares only its first words with the old one and then differs, so it can't
        // be treated as more of the same stream and nothing read from the old text may remain.
        QTest::newRow("then rewritten") << figures.repeated(2) << QStringLiteral("Продано на 900 ₽.");
    }
    // Feeds one widget in growing pieces and gives another the whole text, then compares
    // everything that can be observed: text, pieces, line breaks, sizes, pixels and the cursor's
    // place.
    void streamingWordsGrowLikeWhole() {
        QFETCH(QString, text);
        QFETCH(QString, rewrite);
        const QSize size(300, 40);
        StreamingWords streamed(QString(), 15);
        streamed.resize(size);
        streamed.show();
        constexpr int kChunks = 200;
        for (int i = 1; i <= kChunks; ++i) {
            // Each call passes the whole text so far, not just the new piece. A text of 224 units
            // grows by one or two at a time, and the last step, i = 200, gives all of it.
            streamed.setText(text.left(text.size() * i / kChunks));
            // Laid out between chunks, as a shown stream is.
            QCoreApplication::sendPostedEvents();
            (void)streamed.words()->heightForWidth(streamed.words()->width());
        }
        QCOMPARE(streamed.text(), text);
        const QString last = rewrite.isEmpty() ? text : rewrite;
        if (!rewrite.isEmpty()) {
            streamed.setText(rewrite);
            QCoreApplication::sendPostedEvents();
        }
        StreamingWords whole(last, 15);
        whole.resize(size);
        whole.show();
        QCoreApplication::sendPostedEvents();

        SpanText* a = streamed.words();
        SpanText* b = whole.words();
        QCOMPARE(a->text(), last);
        // The pieces are compared before the pictures, so that a wrong split shows up as such and
        // not only as differing pixels.
        QCOMPARE(a->pieces(), b->pieces());
        QCOMPARE(a->accessibleName(), b->accessibleName());
        QCOMPARE(a->width(), b->width());
        const int w = a->width();
        QCOMPARE(a->lineCount(w), b->lineCount(w));
        QCOMPARE(a->heightForWidth(w), b->heightForWidth(w));
        QCOMPARE(a->lastLineWidth(w), b->lastLineWidth(w));
        QCOMPARE(a->shownText(w), b->shownText(w));
        // Both get the same size first; otherwise the images could differ in size and the
        // comparison would say nothing about the drawing.
        a->resize(w, a->heightForWidth(w));
        b->resize(w, b->heightForWidth(w));
        QCOMPARE(a->grab().toImage(), b->grab().toImage());

        // Both placed afresh at one size put the cursor at one place.
        const QSize next(320, a->heightForWidth(w) + 40);
        streamed.resize(next);
        whole.resize(next);
        QCOMPARE(streamed.cursor()->geometry(), whole.cursor()->geometry());
    }

    // ---- run fold ----

    void runFoldWords_data() {
        // Russian picks the noun by the last digits: 1 takes "сделка", 2 to 4 take "сделки", the
        // rest "сделок", and 11 to 14 always take the last form. So 21 and 11 differ, 104 goes by
        // its 4, and 111 goes by its 11.
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("deals");
        QTest::addColumn<QString>("text");
        QTest::newRow("18 buys") << 18 << false << QStringLiteral("Ещё 18 покупок");
        QTest::newRow("22 deals") << 22 << true << QStringLiteral("Ещё 22 сделки");
        QTest::newRow("11 deals") << 11 << true << QStringLiteral("Ещё 11 сделок");
        QTest::newRow("2 buys") << 2 << false << QStringLiteral("Ещё 2 покупки");
        QTest::newRow("21 deals") << 21 << true << QStringLiteral("Ещё 21 сделка");
        QTest::newRow("12 buys") << 12 << false << QStringLiteral("Ещё 12 покупок");
        QTest::newRow("104 deals") << 104 << true << QStringLiteral("Ещё 104 сделки");
        QTest::newRow("111 buys") << 111 << false << QStringLiteral("Ещё 111 покупок");
        QTest::newRow("5 buys") << 5 << false << QStringLiteral("Ещё 5 покупок");
    }
    void runFoldWords() {
        QFETCH(int, count);
        QFETCH(bool, deals);
        QFETCH(QString, text);
        FoldedRun run;
        // This flag chooses between the words for deals and for purchases, so the lines added
        // below are of the matching kind.
        run.deals = deals;
        for (int i = 0; i < count; ++i) {
            if (deals) run.lines << DealRowLine{QStringLiteral("Deal %1").arg(i)};
            else run.lines << BuyLine{};
        }
        int built = 0;
        // The fold asks this function for the view of a line; counting the calls shows when the
        // lines are made and whether they are made again.
        RunFold fold(run, [&built](const AnswerLine&) {
            ++built;
            return new QLabel(QStringLiteral("строка"));
        });
        QCOMPARE(fold.toggleText(), text);
        QCOMPARE(fold.toggleView()->objectName(), QStringLiteral("chat-run-fold"));
        QCOMPARE(built, 0);  // folded: only the toggle
        fold.show();
        QTest::mouseClick(fold.toggleView(), Qt::LeftButton);
        QVERIFY(fold.unfolded());
        QCOMPARE(fold.toggleText(), QStringLiteral("Свернуть"));
        // The lines are built at the first unfolding, one view for each line of the run.
        QCOMPARE(built, count);
        for (QWidget* v : fold.lineViews()) QVERIFY(v->isVisible());
        // Folding again hides the line views but keeps them, so the build count stays the same and
        // the toggle gets its first words back.
        fold.toggle();
        QCOMPARE(fold.toggleText(), text);
        for (QWidget* v : fold.lineViews()) QVERIFY(!v->isVisible());
        QCOMPARE(built, count);  // the lines are made once
    }

private:
    // Held by pointer so that init can make a new fixture for each row and cleanup can destroy it
    // at a chosen moment.
    std::unique_ptr<test::ScopeFixture> _scope;
};

// The class uses Q_OBJECT inside a .cpp file, so the moc file included after this line is needed
// for its slots to be known to Qt Test.
QUANDREL_TEST(TstChatKitViews);
#include "tst_chat_kit_views.moc"
