// The console look: its layout at the two widths it switches at, the start screen, the side
// column, the status line, the thread list that keeps its entries while the revision holds and
// builds them as they come into view, jumping to an entry, the entry views (commands, panels,
// marks, the scan bar) and the palette and prompt.
#include <QContextMenuEvent>
#include <QScrollBar>
#include <QtTest>

#include "platform/paced_animation.h"
#include "shell/cards/chat_scale.h"
#include "shell/chat/console/console_chat.h"
#include "shell/chat/console/console_entries.h"
#include "shell/chat/console/console_prompt.h"
#include "shell/chat/console/console_thread.h"
#include "shell/chat/current/oracle_view.h"
#include "shell/chat/kit/chat_kit_views.h"
#include "shell/chat/kit/compact_objects.h"
#include "shell/chat/kit/conversation_views.h"
#include "shell/chat/kit/dislike_reason_line.h"
#include "shell/conversation/conversation_fixture.h"
#include "shell/core/chat_design.h"
#include "shell/router/section_names.h"
#include "shell/live/live_fixture.h"
#include "test_registry.h"
#include "utils/strings.h"
#include "widgets/kit/paced_loops.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// The named child still on show: views being replaced linger, hidden, until their turn to go.
template <typename T = QWidget>
QList<T*> shownChildren(const QWidget* root) {
    QList<T*> out;
    for (T* w : root->findChildren<T*>())
        if (!(w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide))) out << w;
    return out;
}

// The number keeps the names apart, so six of these lines are six different purchases.
BuyLine consoleBuy(int i) {
    BuyLine line;
    line.name = u8("AK-47 | Redline %1").arg(i);
    line.copies = 1;
    return line;
}

// Ends at once with an empty answer. For the marks test it matters that a card has a deferred
// part, not what that part brings.
QCoro::Task<IntentAnswer> consoleLater() { co_return IntentAnswer{}; }

}  // namespace

// The thread, the host and the server used below come from the fixture base. Qt Test calls init
// and cleanup around each data row, not just around each function, so a row fills its own
// conversation before it makes the view.
class TstConsoleChat final : public QObject, ChatLookFixture {
    Q_OBJECT

    std::unique_ptr<ConsoleChat> chat(int width, int height = 800) {
        // Tests fill the thread before calling this, so the first build already sees their
        // entries. One round of events then delivers what showing the view has posted; tests that
        // depend on scrolling also wait for the window to be exposed.
        auto view = shownLook<ConsoleChat>(width, height);
        QCoreApplication::processEvents();
        return view;
    }
    OracleEntryPtr said(const QString& text, std::optional<QString> question = std::nullopt) {
        auto e = OracleEntry::said(text);
        // The question is set before the entry joins the thread, so the reply is complete when the
        // thread first sees it. Without one the entry is left with no question, a case the dislike
        // test needs.
        if (question) e->setQuestion(*question);
        _thread->append(e);
        return e;
    }

private Q_SLOTS:
    void initTestCase() {
        RestFixture::prepareOnce();
        // Held for the whole class: the thinking test expects the scan bar's loop to stand still
        // at its rest value.
        PacedAnimation::setMotionReduced(true);
    }
    // The setting is static and would outlast this class, so it is put back for the tests that run
    // after it.
    void cleanupTestCase() { PacedAnimation::setMotionReduced(false); }
    void init() {
        openLook({}, false);
        _thread->markRestored();  // a fresh thread holds its greeting
    }
    void cleanup() {
        // An empty function takes away a clock set by a test. Doing it here keeps a frozen time
        // from reaching the next row.
        setKitClockForTests({});
        closeLook();
    }

    // ---- layout ----

    void layout_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("sideColumn");
        QTest::addColumn<bool>("headDorudod");
        QTest::addColumn<bool>("keyHints");
        // Read only in rows with a side column; the 0.0 in the other rows is a filler that nothing
        // compares.
        QTest::addColumn<qreal>("bridgeSide");
        QTest::newRow("greeting only, wide: start screen") << 1280 << 0 << false << false << true << 0.0;
        QTest::newRow("960 is wide: side column at 190") << 960 << 1 << true << false << true << 190.0;
        QTest::newRow("959 is not: the head's dorudod") << 959 << 1 << false << true << true << 0.0;
        QTest::newRow("three questions: 150") << 1280 << 3 << true << false << true << 150.0;
        QTest::newRow("the fourth shrinks it to 118") << 1280 << 4 << true << false << true << 118.0;
        QTest::newRow("600 is a computer: key hints") << 600 << 1 << false << true << true << 0.0;
        QTest::newRow("599 is a handheld: no key hints") << 599 << 1 << false << true << false << 0.0;
    }
    void layout() {
        QFETCH(int, width);
        QFETCH(int, questions);
        QFETCH(bool, sideColumn);
        QFETCH(bool, headDorudod);
        QFETCH(bool, keyHints);
        QFETCH(qreal, bridgeSide);
        for (int i = 0; i < questions; ++i) {
            // A question adds two entries, the question itself and its reply, on top of the
            // greeting. With 0 questions the loop adds nothing and the greeting stays alone.
            ask(u8("вопрос %1").arg(i + 1));
            said(u8("ответ %1").arg(i + 1), u8("вопрос %1").arg(i + 1));
        }
        auto view = chat(width);
        // The start screen depends on the conversation and not on the width: one question is
        // enough to end it in the rows below.
        QCOMPARE(view->startScreen(), questions == 0);
        QCOMPARE(view->sideColumnShown(), sideColumn);
        QCOMPARE(view->headDorudodShown(), headDorudod);
        // The column says whether the hints show, while isHidden says the opposite, hence the
        // negation.
        QCOMPARE(view->keyHints()->isHidden(), !keyHints);
        QCOMPARE(view->startDorudod()->isHidden(), questions != 0);
        QCOMPARE(view->hello()->isHidden(), questions != 0);
        // The stage has two positions and follows the side column alone: the start screen at 1280
        // shares its position with the narrow widths.
        QCOMPARE(view->stage()->alignment(), sideColumn ? QPointF(-0.82, -0.62) : QPointF(0.0, -0.7));
        if (sideColumn) {
            // The size of the figure in the column depends on the number of questions: it is still
            // 150 at three and 118 at four.
            QCOMPARE(view->bridge()->dorudod()->options().size, bridgeSide);
            // The status line shows twice: in the head and in the side column.
            QVERIFY(!view->headStatus()->isHidden());
            QCOMPARE(view->bridge()->status()->text(), view->headStatus()->text());
        }
    }

    void clearingBringsTheStartScreenBack() {
        ask(u8("баланс"));
        auto view = chat(1280);
        QVERIFY(view->sideColumnShown());
        // A copy of the list, so that removing entries from the thread does not shift the indexes
        // being walked.
        const QList<OracleEntryPtr> all = _thread->entries();
        // Starts at 1 because index 0 is the greeting, which has to stay.
        for (qsizetype i = 1; i < all.size(); ++i) _thread->remove(all[i]);
        redraw(*view);
        QVERIFY(view->startScreen());
        QVERIFY(!view->sideColumnShown());
        QVERIFY(!view->headDorudodShown());
        // The greeting entry stays in the list, and the boxes of the others take no room at once.
        QVERIFY(view->entryView(all.first().get()));
        int slots = 0;
        // Boxes of removed entries may still exist as children, so the count goes by whether a box
        // would show inside the list's widget, not by how many there are. One is left, the
        // greeting's.
        for (QWidget* box : view->threadList()->widget()->findChildren<QWidget*>(u8("console-slot")))
            if (box->isVisibleTo(view->threadList()->widget())) ++slots;
        QCOMPARE(slots, 1);
    }

    // The narrow rows fit 0.15 of the height: 1000 gives 150, while 600 would give 90 and is
    // raised to 96. The wide rows fit 0.27: 700 gives 189, while 1400 would give 378 and is held
    // to 260.
    void startSide_data() {
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<qreal>("side");
        QTest::newRow("narrow and low: at least 96") << 600 << false << 96.0;
        QTest::newRow("narrow, 1000 high: 150") << 1000 << false << 150.0;
        QTest::newRow("wide, 700 high: 189") << 700 << true << 189.0;
        QTest::newRow("wide and tall: at most 260") << 1400 << true << 260.0;
    }
    void startSide() {
        QFETCH(int, height);
        QFETCH(bool, wide);
        QFETCH(qreal, side);
        QCOMPARE(ConsoleChat::startSide(height, wide), side);
    }

    void keyHints() {
        const QList<QPair<QString, QString>> pairs = ConsoleChat::keyHintPairs();
        QStringList caps, words;
        // The pairs are split into two lists that are compared in order, so a changed order fails
        // as well as a changed word.
        for (const auto& [cap, word] : pairs) {
            caps << cap;
            words << word;
        }
        QCOMPARE(caps, (QStringList{u8("Enter"), u8("Shift+Enter"), u8("↑"), u8("Tab"), u8("Alt+1…9"), u8("Ctrl+L")}));
        QCOMPARE(words, (QStringList{u8("спросить"), u8("строка"), u8("прошлый"), u8("дописать"), u8("действие"),
                                     u8("очистить")}));
        auto view = chat(1280);
        QVERIFY(view->keys()->console());  // Alt+1…9 reach the latest card's steps
        QCOMPARE(view->hello()->property("text").toString(), u8("Zirudorа слушает"));
    }

    // Alt+digit runs the latest card's step through the conversation; Tab completes the input.
    void keysReachTheConversation_data() {
        QTest::addColumn<int>("digit");
        // The text expected in the thread is the step's question, not its label: the second step
        // is labelled «Прибыль» but asks «прибыль за неделю». An empty string means that nothing
        // may be asked.
        QTest::addColumn<QString>("asked");
        QTest::newRow("Alt+2 asks the second step") << 2 << u8("прибыль за неделю");
        QTest::newRow("Alt+3 of two steps does nothing") << 3 << QString();
    }
    void keysReachTheConversation() {
        QFETCH(int, digit);
        QFETCH(QString, asked);
        // A step that asks goes out to the server, so both calls have their answers ready before
        // the key is pressed.
        _f.server().answerJson("POST", "/oracle/thread", Json{{"id", "t1"}});
        _f.server().answerJson("POST", "/oracle/understand", Json::object());
        IntentAnswer answer = figuresCard(u8("sales"), 0xFF45E89A, u8("Продажи"));
        answer.steps << askStep(u8("Баланс"), u8("баланс")) << askStep(u8("Прибыль"), u8("прибыль за неделю"));
        ask(u8("продажи"));
        cardEntry(answer, u8("продажи"));
        auto view = chat(1280);
        // Shortcuts are matched against the active window and the widget with the focus, so both
        // have to be in place before the key is sent.
        view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(view.get()));
        view->inputField()->setFocus();
        const qsizetype before = _thread->entries().size();
        // The digit keys have consecutive codes, so Key_0 + 2 is Key_2.
        QTest::keyClick(view->inputField(), static_cast<Qt::Key>(Qt::Key_0 + digit), Qt::AltModifier);
        // That nothing happens can't be waited for, so this branch handles the posted events once
        // and compares the count. The other one polls, since the question may reach the thread
        // after the key press has returned.
        if (asked.isEmpty()) {
            QCoreApplication::processEvents();
            QCOMPARE(_thread->entries().size(), before);
        } else {
            QTRY_VERIFY(std::any_of(_thread->entries().begin(), _thread->entries().end(),
                                    [&asked](const OracleEntryPtr& e) { return e->asked() == asked; }));
        }
        // Lets the question run to its end, so that no request is still under way when cleanup
        // closes the look. In the row that asks nothing this holds at once.
        QTRY_VERIFY(!_thread->thinking());
    }

    void tabCompletes() {
        auto view = chat(1280);
        view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(view.get()));
        view->edit(u8("наст"));
        // What to expect is taken from the same function that makes the completions, so the test
        // does not depend on which one comes first. The list has to be checked for being empty
        // before first() is used.
        const QList<Completion> offered = completionsFor(u8("наст"));
        QVERIFY(!offered.isEmpty());
        // Checked before the key: Tab completes only what is offered, so a palette of another kind
        // would make the last comparison fail for a less obvious reason.
        QCOMPARE(view->palette()->kind(), ConsolePaletteForm::Kind::completions);
        QTest::keyClick(view->inputField(), Qt::Key_Tab);
        QCOMPARE(_host->input, offered.first().input);
    }

    // ---- side column ----

    void sideColumnListsTheNewest() {
        // Questions alone are enough here; the column lists what was asked, with or without
        // replies.
        for (int i = 1; i <= 20; ++i) ask(u8("вопрос %1").arg(i));
        auto view = chat(1280);
        QVERIFY(view->sideColumnShown());
        QCOMPARE(view->bridge()->sessionText(), u8("Сессия · 20"));
        QStringList expected;
        // Newest first and fourteen rows long: 20 down to 7. The heading still counts the whole
        // session, so the two numbers differ on purpose.
        for (int i = 20; i > 6; --i) expected << u8("вопрос %1").arg(i);
        QCOMPARE(view->bridge()->questions(), expected);
    }

    // ---- status line ----

    void statusWhileThinkingThenReady() {
        // Taken before the waiting entry is made, so that the moment set further down lies after
        // the start of the wait.
        const QDateTime t0 = QDateTime::currentDateTime();
        ask(u8("баланс"));
        auto pending = OracleEntry::pending();
        _thread->append(pending);
        auto view = chat(1280);
        // The clock exists because an entry is pending. It is held by pointer to show below that a
        // redraw does not replace it.
        ThinkingClock* clock = view->headStatus()->clock();
        QVERIFY(clock);
        QVERIFY(view->headStatus()->text().startsWith(u8("думает · ")));
        // How much time has passed by now depends on how long the view took to build, so the tick
        // is judged by the difference and not by a fixed figure.
        const qint64 first = clock->gone().count();
        // Ticked by hand. No events are handled between the two readings, so no timer can add to
        // the 500 ms of this one tick.
        clock->tick();
        QCOMPARE(clock->gone().count(), first + 500);
        QCOMPARE(view->headStatus()->text(), u8("думает · ") + tookText(clock->gone()));
        // The same wait keeps its clock across redraws.
        redraw(*view);
        // The same object, not merely an equal time: a new clock on each redraw would give up the
        // state of the one that is running.
        QCOMPARE(view->headStatus()->clock(), clock);

        // Settled by the rules 850 ms after it was asked.
        setKitClockForTests([t0] { return t0.addMSecs(850); });
        pending->setPending(false);
        // The layer is what the status line names after the dot: "rules" shows as «правила».
        pending->setLayer(u8("rules"));
        pending->setAnswer(figuresCard(u8("balance"), 0xFF2EE6F0, u8("Баланс")));
        redraw(*view);
        QVERIFY(!view->headStatus()->thinking());
        const std::optional<Provenance> source = provenanceOf(pending);
        QVERIFY(source);
        // The exact figure is left open, because the entry was made a little after t0. The ending
        // in milliseconds is checked, and the figure is then taken from the provenance for the
        // full text.
        QVERIFY(source->took && source->took->endsWith(u8(" мс")));
        QCOMPARE(view->headStatus()->text(), u8("готова · правила ") + *source->took);
    }

    void readyWithoutProvenance() {
        // The thread holds nothing but the greeting, which has no source to name, so the plain
        // word is left without a dot or a time.
        QCOMPARE(ConsoleStatus::readyText(_thread->entries()), u8("готова"));
    }

    // ---- thread list ----

    void sameRevisionKeepsTheList() {
        ask(u8("баланс"));
        said(u8("На счетах 12 000 ₽"), u8("баланс"));
        auto view = chat(1280);
        ConsoleThreadList* list = view->threadList();
        // syncs counts how often the list was matched against the thread, builtTotal how many
        // entry views were ever made. Together they tell a skipped pass from one that ran but
        // found nothing to build.
        const int syncs = list->syncs();
        const int built = list->builtTotal();
        // The thread is now greeting, question, reply, so the last entry has index 2. The end of
        // the test looks it up by that index, when it is no longer the last.
        QWidget* before = view->entryView(_thread->entries().last().get());
        QVERIFY(before);
        // Typing redraws the look without raising the revision: the list stays as it is.
        view->edit(u8("прод"));
        view->rebuild();
        QCOMPARE(list->syncs(), syncs);
        QCOMPARE(list->builtTotal(), built);
        // A new entry builds its own view only.
        ask(u8("продажи"));
        redraw(*view);
        QCOMPARE(list->syncs(), syncs + 1);
        QCOMPARE(list->builtTotal(), built + 1);
        // The same widget as before: the new question took index 3 and left the reply's view
        // alone. On a failure the message shows the shape of the thread.
        QVERIFY2(view->entryView(_thread->entries()[2].get()) == before, qPrintable(threadShape(*_thread).join(u8(" | "))));
    }

    void longThreadScrollsWithoutRebuilding() {
        // 250 questions with their replies and the greeting make 501 entries, and each of them
        // gets a slot at once, built or not.
        for (int i = 0; i < 250; ++i) {
            ask(u8("вопрос %1").arg(i));
            said(u8("ответ %1").arg(i), u8("вопрос %1").arg(i));
        }
        auto view = chat(1280, 900);
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        ConsoleThreadList* list = view->threadList();
        QVERIFY2(list->slotCount() == 501, qPrintable(threadShape(*_thread).mid(0, 4).join(u8(" | "))));
        // Views are made once events are handled, not while the look is constructed, so the first
        // of them has to be waited for.
        QTRY_VERIFY(list->builtNow() > 0);
        // Only what is near the end is built.
        QVERIFY2(list->builtTotal() < 100, qPrintable(QString::number(list->builtTotal())));
        QVERIFY(view->entryView(_thread->entries().last().get()));
        QVERIFY(!view->entryView(_thread->entries()[1].get()));
        // Scroll all the way up and down again: every view is built once at most.
        QScrollBar* bar = list->verticalScrollBar();
        // Steps of 300 are much shorter than the 900 high window, so neighbouring positions
        // overlap and no entry is jumped over. Events are handled after each step, because that is
        // when the views in sight get built.
        for (int v = bar->maximum(); v >= 0; v -= 300) {
            bar->setValue(v);
            QCoreApplication::processEvents();
        }
        // The loop can stop short of the top: from 1000 it visits 1000, 700, 400 and 100, and the
        // next value is negative. The first entries are reached by this extra step.
        bar->setValue(0);
        QCoreApplication::processEvents();
        // The maximum is read anew on each turn, since the content can change its height while
        // views are being built.
        for (int v = 0; v <= bar->maximum(); v += 300) {
            bar->setValue(v);
            QCoreApplication::processEvents();
        }
        // Equal numbers mean that no view was dropped on the way up and made a second time on the
        // way down.
        QCOMPARE(list->builtTotal(), list->builtNow());
        QVERIFY(view->entryView(_thread->entries()[1].get()));
        // Redraws without a change of the conversation build nothing.
        const int built = list->builtTotal();
        for (int i = 0; i < 5; ++i) view->rebuild();
        QCOMPARE(list->builtTotal(), built);
    }

    void estimatedOffset_data() {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("offset");
        // The offset is the index's share of the scroll range, maximum * index / (count - 1):
        // entry 5 of 11 gives 1000 * 5 / 10 = 500, and the last one reaches the maximum.
        QTest::newRow("first") << 1000 << 0 << 11 << 0;
        QTest::newRow("middle") << 1000 << 5 << 11 << 500;
        QTest::newRow("last") << 1000 << 10 << 11 << 1000;
        // With one entry count - 1 is 0, so the divisor is raised to 1 and the offset stays 0.
        QTest::newRow("one entry divides by 1") << 1000 << 0 << 1 << 0;
        QTest::newRow("nothing to scroll") << 0 << 3 << 4 << 0;
    }
    void estimatedOffset() {
        QFETCH(int, maximum);
        QFETCH(int, index);
        QFETCH(int, count);
        QFETCH(int, offset);
        QCOMPARE(ConsoleThreadList::estimatedOffset(maximum, index, count), offset);
    }

    void jumpTo() {
        for (int i = 0; i < 120; ++i) {
            ask(u8("вопрос %1").arg(i));
            said(u8("ответ %1").arg(i), u8("вопрос %1").arg(i));
        }
        auto view = chat(1280, 900);
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        ConsoleThreadList* list = view->threadList();
        QScrollBar* bar = list->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        // The list opens at its end. Waiting for that gives the jumps below a known place to start
        // from.
        QTRY_COMPARE(bar->value(), bar->maximum());
        // The position is kept as a number, because the next check is that an entry from outside
        // the thread leaves it alone.
        const int atEnd = bar->value();
        // Not in the thread: nothing moves.
        view->jumpTo(OracleEntry::asked(u8("чужой")));
        QCoreApplication::processEvents();
        QCOMPARE(bar->value(), atEnd);
        // An entry far above, not built yet: estimated first, then precise after the next frame.
        const OracleEntryPtr target = _thread->entries()[21];
        // The condition for this case: the view must not exist yet, otherwise the jump would know
        // the exact height from the start and the estimate would go untested.
        QVERIFY(!view->entryView(target.get()));
        view->jumpTo(target);
        QTRY_VERIFY(view->entryView(target.get()));
        // The view sits in its slot's box, and it is the box whose y is measured within the list.
        QWidget* slotBox = view->entryView(target.get())->parentWidget();
        // The entry goes near the top, with 5% of the free height above it. With a viewport of 700
        // and a slot of 100 that is 0.05 * 600 = 30, so the bar stops 30 before the slot's y. The
        // clamp covers entries too near either end to be placed so.
        const int expected = std::clamp(int(std::lround(slotBox->y() - 0.05 * (list->viewport()->height() - slotBox->height()))),
                                        0, bar->maximum());
        // Polled, because the view can be there before the bar has moved from the estimated place
        // to the precise one.
        QTRY_COMPARE(bar->value(), expected);
        // While the list is not on screen, nothing happens.
        const int before = bar->value();
        // Hidden first, then asked to jump to a valid entry: index 200 lies within the 241
        // entries, so being hidden is the one reason for not moving.
        list->hide();
        view->jumpTo(_thread->entries()[200]);
        QCoreApplication::processEvents();
        QCOMPARE(bar->value(), before);
    }

    void sideColumnRowJumps() {
        for (int i = 0; i < 60; ++i) {
            ask(u8("вопрос %1").arg(i));
            said(u8("ответ %1").arg(i), u8("вопрос %1").arg(i));
        }
        auto view = chat(1280, 900);
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        QScrollBar* bar = view->threadList()->verticalScrollBar();
        QTRY_COMPARE(bar->value(), bar->maximum());
        // The 14th row is "вопрос 46".
        view->bridge()->tapRow(13);
        // One for the greeting and two for each earlier question with its reply: 1 + 92 = 93.
        const OracleEntryPtr target = _thread->entries()[1 + 46 * 2];
        QTRY_VERIFY(view->entryView(target.get()));
        // That the list has left its end is enough here; the exact place of a jump is checked in
        // jumpTo.
        QTRY_VERIFY(bar->value() < bar->maximum());
    }

    // ---- entries ----

    void commandBadges_data() {
        QTest::addColumn<bool>("latest");
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("badges");
        // Nine is the limit because the badges name single digit keys, from Alt 1 to Alt 9.
        QStringList nine;
        for (int i = 1; i <= 9; ++i) nine << u8("Alt %1").arg(i);
        QTest::newRow("latest card on a computer: Alt 1…9, none after")
            << true << 1280 << (nine + QStringList{QString(), QString(), QString()});
        // One empty string for each of the twelve steps: the buttons are there, they just carry no
        // badge.
        QTest::newRow("an older card: none") << false << 1280 << QStringList(12, QString());
        QTest::newRow("a handheld: none") << true << 420 << QStringList(12, QString());
    }
    void commandBadges() {
        QFETCH(bool, latest);
        QFETCH(int, width);
        QFETCH(QStringList, badges);
        IntentAnswer answer = figuresCard(u8("sales"), 0xFF45E89A, u8("Продажи"));
        // Twelve steps, three more than there are digits, so the row for the latest card also
        // covers the buttons beyond the ninth.
        for (int i = 0; i < 12; ++i) answer.steps << askStep(u8("Шаг %1").arg(i + 1), u8("вопрос %1").arg(i + 1));
        ask(u8("продажи"));
        OracleEntryPtr older = cardEntry(answer, u8("продажи"));
        // A second card makes the first one an older card. The buttons are read from the first
        // card in both cases.
        if (!latest) {
            ask(u8("ещё"));
            cardEntry(figuresCard(u8("sales"), 0xFF45E89A, u8("Ещё")), u8("ещё"));
        }
        auto view = chat(width);
        QWidget* entry = view->entryView(older.get());
        QVERIFY(entry);
        QStringList got;
        // A missing badge becomes an empty string, so that the result compares with the expected
        // list position by position.
        for (ConsoleCommand* b : entry->findChildren<ConsoleCommand*>()) got << b->badge().value_or(QString());
        QCOMPARE(got, badges);
    }

    void commandKinds_data() {
        QTest::addColumn<bool>("primary");
        QTest::addColumn<bool>("danger");
        QTest::addColumn<QRgb>("text");
        // The two flags can be set together, and then the colour is that of danger: a destructive
        // step must not pass for the main one.
        QTest::newRow("danger wins over primary") << true << true << QRgb(0xFFFF7591);
        QTest::newRow("danger") << false << true << QRgb(0xFFFF7591);
        QTest::newRow("primary") << true << false << QRgb(0xFF04121A);
        QTest::newRow("other") << false << false << QRgb(0xFFE8F0FA);
    }
    void commandKinds() {
        QFETCH(bool, primary);
        QFETCH(bool, danger);
        QFETCH(QRgb, text);
        int taps = 0;
        ConsoleCommand b(u8("Сделать"), {primary, danger}, std::nullopt, [&taps] { ++taps; }, kComputerScale);
        QCOMPARE(b.textColor().rgba(), text);
        // The button is in no layout, so it gets its size by hand; mouseClick aims at the middle
        // of the widget.
        b.resize(b.sizeHint());
        QTest::mouseClick(&b, Qt::LeftButton);
        QCOMPARE(taps, 1);
        // Without an action the button looks the same and does not react.
        ConsoleCommand still(u8("Сделать"), {primary, danger}, std::nullopt, {}, kComputerScale);
        QCOMPARE(still.fill(), b.fill());
        QVERIFY(!still.reacts());
    }

    void lockedStepsDoNothing() {
        IntentAnswer answer = figuresCard(u8("sales"), 0xFF45E89A, u8("Продажи"));
        answer.steps << askStep(u8("Ещё"), u8("ещё"));
        ask(u8("продажи"));
        OracleEntryPtr entry = cardEntry(answer, u8("продажи"));
        // Busy locks the steps of the card. The button is still built, as its count shows, and
        // just does not react, although its step has a question to ask.
        entry->setBusy(true);
        auto view = chat(1280);
        const QList<ConsoleCommand*> buttons = view->entryView(entry.get())->findChildren<ConsoleCommand*>();
        QCOMPARE(buttons.size(), 1);
        QVERIFY(!buttons.first()->reacts());
    }

    void panelLines_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<bool>("strip");
        QTest::addColumn<int>("buys");
        QTest::addColumn<int>("folds");
        // Counts the rows under the headline. For the buys it is 3 shown lines and 1 fold, so 4
        // and not 6; for the headline row both values move into the strip and leave 0.
        QTest::addColumn<int>("bodyLines");
        QTest::newRow("every line used by the headline") << u8("headline") << true << 0 << 0 << 0;
        QTest::newRow("six buy lines: three and a fold") << u8("buys") << false << 3 << 1 << 4;
        QTest::newRow("a plain line") << u8("plain") << false << 0 << 0 << 1;
    }
    void panelLines() {
        QFETCH(QString, which);
        QFETCH(bool, strip);
        QFETCH(int, buys);
        QFETCH(int, folds);
        QFETCH(int, bodyLines);
        IntentAnswer answer = figuresCard(u8("sales"), 0xFF45E89A, u8("Итог"));
        if (which == u8("headline")) {
            // Both lines are pairs of a label and a value, which the strip can take; the plain
            // text in the last case stays in the body instead.
            answer.lines = {ValueLine{u8("Выручка"), u8("12 000 ₽")}, ValueLine{u8("Прибыль"), u8("+1 200 ₽")}};
        } else if (which == u8("buys")) {
            for (int i = 0; i < 6; ++i) answer.lines << consoleBuy(i);
        } else {
            answer.lines = {u8("Продано 3 предмета")};
        }
        ask(u8("итог"));
        OracleEntryPtr entry = cardEntry(answer, u8("итог"));
        auto view = chat(1280);
        QWidget* shown = view->entryView(entry.get());
        QVERIFY(shown);
        QCOMPARE(shown->findChildren<FigureStrip*>().size(), strip ? 1 : 0);
        // findChildren also returns hidden widgets, so 3 means that the folded purchases have not
        // been built yet, not merely that they are out of sight.
        QCOMPARE(shown->findChildren<CompactBuy*>().size(), buys);
        QCOMPARE(shown->findChildren<RunFold*>().size(), folds);
        // The fold names what it holds back: 6 purchases less the 3 shown. It is read only where a
        // fold is expected, since first() needs a list that is not empty.
        if (folds) QCOMPARE(shown->findChildren<RunFold*>().first()->toggleText(), u8("Ещё 3 покупки"));
        QCOMPARE(qobject_cast<ConsoleEntry*>(shown)->lineCount(), bodyLines);
    }

    void marks_data() {
        QTest::addColumn<bool>("deferred");
        QTest::addColumn<int>("copies");
        QTest::newRow("a settled card can be copied") << false << 1;
        QTest::newRow("a card with a deferred part has no copy") << true << 0;
    }
    void marks() {
        QFETCH(bool, deferred);
        QFETCH(int, copies);
        IntentAnswer answer = figuresCard(u8("sales"), 0xFF45E89A, u8("Продажи"));
        answer.lines = {u8("Продано 3 предмета")};
        // Setting the function is what gives the card a deferred part. As long as there is one,
        // the card's text is not final and there is nothing settled to copy.
        if (deferred) answer.later = [] { return consoleLater(); };
        ask(u8("продажи"));
        OracleEntryPtr entry = cardEntry(answer, u8("продажи"));
        auto view = chat(1280);
        QCOMPARE(view->entryView(entry.get())->findChildren<CopyButton*>().size(), copies);
    }

    void dislikedReplies_data() {
        QTest::addColumn<bool>("question");
        QTest::addColumn<int>("reasonLines");
        QTest::newRow("under a question: the reason line") << true << 1;
        QTest::newRow("without a question: none") << false << 0;
    }
    void dislikedReplies() {
        QFETCH(bool, question);
        QFETCH(int, reasonLines);
        ask(u8("почему упала цена"));
        // Both rows have the question in the thread. What differs is whether the reply itself is
        // tied to it, and the reason line goes by that link.
        OracleEntryPtr reply = said(u8("Цена упала."), question ? std::optional(u8("почему упала цена")) : std::nullopt);
        reply->setModel(true);
        // false is a dislike; a reply without a mark has no value here at all.
        reply->setThumb(false);
        auto view = chat(1280);
        QWidget* shown = view->entryView(reply.get());
        // The dislike is the same in both rows, so the missing question alone takes the line away.
        QCOMPARE(shown->findChildren<DislikeReasonLine*>().size(), reasonLines);
        // A model reply shows its violet source chip.
        QLabel* source = shown->findChild<QLabel*>(u8("console-source-text"));
        QVERIFY(source);
        QVERIFY(source->text().startsWith(u8("модель")));
    }

    void greetingHasNoSourceNorMarks() {
        auto view = chat(1280);
        QWidget* shown = view->entryView(_thread->entries().first().get());
        QVERIFY(shown);
        // Looked up by object name, so even an empty holder for the source or the marks would fail
        // the test.
        QVERIFY(!shown->findChild<QWidget*>(u8("console-source")));
        QVERIFY(!shown->findChild<QWidget*>(u8("console-marks")));
    }

    void streamingReply() {
        ask(u8("расскажи"));
        // The block at the end of the text is the sign that the reply is still being written.
        OracleEntryPtr writing = said(u8("Бот выставляет предметы ▍"), u8("расскажи"));
        auto view = chat(1280);
        QWidget* shown = view->entryView(writing.get());
        auto* words = shown->findChild<StreamingWords*>();
        QVERIFY(words);
        // The sign is taken off before the words are shown, but the space in front of it stays, so
        // the expected text ends in a space.
        QCOMPARE(words->text(), u8("Бот выставляет предметы "));
        // The marks are held back while the text is still growing.
        QVERIFY(!shown->findChild<QWidget*>(u8("console-marks")));
    }

    void scanBeam_data() {
        QTest::addColumn<qreal>("t");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("t = 0: wholly left of the track") << 0.0 << false;
        QTest::newRow("t = 1: wholly right of it") << 1.0 << false;
        QTest::newRow("t = 0.5: across the middle") << 0.5 << true;
        QTest::newRow("the rest value") << 0.35 << true;
    }
    void scanBeam() {
        QFETCH(qreal, t);
        QFETCH(bool, drawn);
        // The beam runs in from the left of the track and out on the right as t goes from 0 to 1.
        // At both ends nothing of it lies on the track, and the result is empty instead of a
        // rectangle with no width.
        const std::optional<QRectF> beam = consoleScanBeam(64, 4, t);
        QCOMPARE(beam.has_value(), drawn);
        // What is returned is already cut to the track, so it can be painted without clipping.
        if (beam) QVERIFY(QRectF(0, 0, 64, 4).contains(*beam));
    }

    void thinkingEntry() {
        ask(u8("баланс"));
        OracleEntryPtr pending = OracleEntry::pending();
        _thread->append(pending);
        auto view = chat(1280);
        QWidget* shown = view->entryView(pending.get());
        auto* scan = shown->findChild<ConsoleScan*>();
        QVERIFY(scan);
        // With less motion asked for, the beam stands at its rest value.
        QCOMPARE(scan->painting()->value(), 0.35);
        QVERIFY(!scan->painting()->loop()->isRunning());
        auto* clock = shown->findChild<ThinkingClock*>();
        QVERIFY(clock);
        // Tenths of a second with a decimal comma: 3200 ms gives 3,2. Whole seconds keep their
        // tenth, 12,0, so the text does not change its form while it counts. The flag picks the
        // words in front.
        QCOMPARE(consoleThinkingText(std::chrono::milliseconds(3200), false), u8("Думаю…  3,2 с"));
        QCOMPARE(consoleThinkingText(std::chrono::milliseconds(12000), true), u8("Собираю факты…  12,0 с"));
    }

    // ---- palette and prompt ----

    void palette_data() {
        QTest::addColumn<bool>("completions");
        // True on the start screen, where the number of hints is limited: eight at computer size,
        // four on a handheld. In the conversation the same ten are shown in full.
        QTest::addColumn<bool>("idle");
        QTest::addColumn<bool>("handheld");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("chips");
        QTest::newRow("completions win on the start screen")
            << true << true << false << int(ConsolePaletteForm::Kind::completions) << 2;
        QTest::newRow("ten hints, start screen, computer: eight")
            << false << true << false << int(ConsolePaletteForm::Kind::idleHints) << 8;
        QTest::newRow("ten hints, start screen, handheld: four")
            << false << true << true << int(ConsolePaletteForm::Kind::idleHints) << 4;
        QTest::newRow("ten hints in the conversation: all")
            << false << false << false << int(ConsolePaletteForm::Kind::hints) << 10;
    }
    void palette() {
        QFETCH(bool, completions);
        QFETCH(bool, idle);
        QFETCH(bool, handheld);
        QFETCH(int, kind);
        QFETCH(int, chips);
        ChatPartsView v;
        // The hints are filled in for the completions row too, so that row shows that completions
        // win over them and not merely that they appear when there is nothing else.
        for (int i = 0; i < 10; ++i) v.suggestions.append({u8("подсказка %1").arg(i), i % 2 == 0});
        if (completions) v.completions = {{u8("продажи"), u8("продажи за сутки")}, {u8("прибыль"), u8("прибыль")}};
        const ChatParts parts(*_host, v);
        const ConsolePaletteForm form = consolePaletteForm(parts, idle, handheld ? kHandheldScale : kComputerScale);
        QCOMPARE(int(form.kind), kind);
        QCOMPARE(form.chips.size(), chips);
        if (completions) {
            // The first chip is the one that Tab takes, as tabCompletes shows, so it alone is
            // highlighted and carries a badge.
            QVERIFY(form.chips[0].highlighted);
            QCOMPARE(form.chips[0].badge.has_value(), !handheld);
            QVERIFY(!form.chips[1].highlighted);
            QVERIFY(!form.chips[1].badge);
        }
    }

    void paletteFolded() {
        ChatPartsView v;
        v.suggestions.append({u8("баланс"), false});
        // Folding wins over having something to show: the one suggestion is there and the palette
        // is still empty.
        v.foldHints = true;
        const ChatParts parts(*_host, v);
        QCOMPARE(consolePaletteForm(parts, false, kComputerScale).kind, ConsolePaletteForm::Kind::empty);
        ChatPartsView none;
        // The other way to an empty palette: nothing is folded, but there is nothing to offer, not
        // even on the start screen.
        QCOMPARE(consolePaletteForm(ChatParts(*_host, none), true, kComputerScale).kind,
                 ConsolePaletteForm::Kind::empty);
    }

    void completionChipCompletes() {
        ChatPartsView v;
        // The two texts differ on purpose: the click has to put the second one, the input, into
        // the field and not the short label.
        v.completions = {{u8("продажи"), u8("продажи за сутки")}};
        const ChatParts parts(*_host, v);
        ConsolePalette palette(parts, false, kComputerScale);
        QCOMPARE(palette.chips().size(), 1);
        ConsoleChip* chip = palette.chips().first();
        // Sized by hand, since no layout does it here and the click has to land on the chip.
        chip->resize(chip->sizeHint());
        QTest::mouseClick(chip, Qt::LeftButton);
        QCOMPARE(_host->input, u8("продажи за сутки"));
    }

    void chipForgets_data() {
        QTest::addColumn<bool>("past");
        QTest::addColumn<bool>("forgets");
        QTest::newRow("a past question forgets on a right click") << true << true;
        QTest::newRow("a ready suggestion does not, and has no tooltip") << false << false;
    }
    void chipForgets() {
        QFETCH(bool, past);
        QFETCH(bool, forgets);
        QStringList forgot;
        ConsoleChip::Options options;
        options.label = u8("баланс");
        options.icon = past ? u8("history") : u8("north_east");
        // Having this function is what makes a chip forgettable: both the reaction to the right
        // click and the tooltip follow from it. The icon is set to match but is not checked.
        if (past) options.onForget = [&forgot] { forgot << u8("баланс"); };
        ConsoleChip chip(options, kComputerScale);
        chip.resize(chip.sizeHint());
        // The event is sent straight to the chip, because a simulated right click does not bring
        // up a context menu event on every platform.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(4, 4));
        QCoreApplication::sendEvent(&chip, &menu);
        QCOMPARE(forgot.size(), forgets ? 1 : 0);
        QCOMPARE(chip.toolTip().isEmpty(), !forgets);
        if (forgets) QCOMPARE(chip.toolTip(), u8("Удерживайте или правый клик — забыть"));
    }

    void hintsToggle_data() {
        QTest::addColumn<bool>("hints");
        QTest::addColumn<bool>("open");
        QTest::addColumn<bool>("shown");
        QTest::newRow("folded with hints") << true << false << true;
        QTest::newRow("open with hints") << true << true << true;
        QTest::newRow("no hints: absent even when open") << false << true << false;
    }
    void hintsToggle() {
        QFETCH(bool, hints);
        QFETCH(bool, open);
        QFETCH(bool, shown);
        ask(u8("баланс"));
        _host->flags().hintsOpen = open;
        ChatPartsView v;
        if (hints) v.suggestions.append({u8("баланс"), false});
        // Folding is the opposite of being open. The flag on the host and the field in the view
        // are set to agree, as the prompt is drawn here without the look that would fill them in.
        v.foldHints = !open;
        ConsolePrompt prompt;
        prompt.draw(ChatParts(*_host, v), kComputerScale);
        // Without hints there is no toggle at all, so the pointer is null; the tooltip may be read
        // only after that has been ruled out.
        QCOMPARE(prompt.hintsToggle() != nullptr, shown);
        if (shown) {
            auto* mark = static_cast<HeadMark*>(prompt.hintsToggle());
            // The tooltip names what a press would do, not the present state: while the hints are
            // open it offers to hide them.
            QCOMPARE(mark->options().tooltip, open ? u8("Скрыть подсказки") : u8("Подсказки и прошлые вопросы"));
        }
    }

    void promptSendsAndShoots() {
        // Set before the look is made, so that the button is there from the first build on.
        _host->flags().shotsAvailable = true;
        auto view = chat(1280);
        ConsolePrompt* prompt = view->prompt();
        QVERIFY(prompt->shotButton());
        QCOMPARE(prompt->shotButton()->objectName(), u8("oracle-attach-shot"));
        QCOMPARE(prompt->objectName(), u8("chat-composer"));
        QCOMPARE(view->threadList()->objectName(), u8("chat-thread"));
        _host->flags().shooting = true;
        view->rebuild();
        // The prompt stays the same object across the rebuild, but the button is asked for anew,
        // because it changes its name while a shot is being taken and may be another widget by
        // then.
        QCOMPARE(prompt->shotButton()->objectName(), u8("console-shooting"));
        // Up arrow in the empty field recalls the last question.
        ask(u8("продажи за сутки"));
        redraw(*view);
        view->inputField()->setFocus();
        QTest::keyClick(view->inputField(), Qt::Key_Up);
        QCOMPARE(view->inputText(), u8("продажи за сутки"));
    }

    // Crossing the handheld width makes the field anew at the other sizes, keeping what was typed.
    void crossingTheScaleKeepsTheInput() {
        auto view = chat(1280);
        view->edit(u8("баланс за неделю"));
        auto* before = qobject_cast<ChatField*>(view->inputField());
        // Read before the resize: the field is replaced when the scale changes, so this pointer
        // must not be used after it.
        QCOMPARE(before->options().fontSize, 15.0);
        // 420 is below the 600 at which the layout test draws the line for a handheld.
        view->resize(420, 800);
        QCoreApplication::processEvents();
        auto* after = qobject_cast<ChatField*>(view->inputField());
        QVERIFY(after);
        QCOMPARE(after->options().fontSize, 16.0);
        QCOMPARE(after->options().hint, u8("Спросите или дайте команду…"));
        // The text comes back in a new field, so it has to be kept somewhere other than in the old
        // one.
        QCOMPARE(view->inputText(), u8("баланс за неделю"));
        QVERIFY(view->keyHints()->isHidden());
    }

    // The look is reached through the conversation view when the build picks it.
    void reachedThroughTheView() {
        test::ScopeFixture scope;
        // Chosen before the view is made, since the look to build is looked up from this setting.
        ChatDesign::setForTests(ChatDesign::console);
        // A thread of its own in place of the fixture's, because this test goes through the whole
        // conversation view and not through the look alone.
        OracleThread thread;
        thread.markRestored();
        thread.append(OracleEntry::said(u8("Привет")));
        OracleView view(nullptr, {}, &thread, std::nullopt, {});
        view.resize(1280, 800);
        view.show();
        QVERIFY(view.findChild<ConsoleChat*>());
        // The view hands out the field of the look it holds, so code that puts the focus there
        // works without knowing which look was picked.
        QCOMPARE(view.askField(), view.findChild<ConsoleChat*>()->inputField());
        // The choice is static, so it is taken back here; otherwise later tests would be given the
        // console look as well.
        ChatDesign::setForTests(std::nullopt);
    }
};

QUANDREL_TEST(TstConsoleChat);
#include "tst_console_chat.moc"
