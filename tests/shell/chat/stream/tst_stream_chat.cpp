// The stream look: its idle stage and conversation layout, the docked dorudod's sizes, the presence
// line, the floating block's measuring and the thread list's cache; the composer, chips and tiles;
// and the entry views (bubble, words, card with its main button and follow chips, waiting card).
#include <QPlainTextEdit>
#include <QtTest>

#include "shell/answers/answer_fixture.h"
#include "shell/chat/current/oracle_view.h"
#include "shell/chat/kit/chat_kit_views.h"
#include "shell/chat/kit/compact_objects.h"
#include "shell/chat/kit/conversation_views.h"
#include "shell/chat/kit/dislike_reason_line.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/kit/paced_loops.h"
#include "shell/chat/stream/stream_chat.h"
#include "shell/chat/stream/stream_composer.h"
#include "shell/chat/stream/stream_entries.h"
#include "shell/conversation/conversation_fixture.h"
#include "shell/core/chat_design.h"
#include "test_registry.h"
#include "utils/strings.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Starts from the fixture's figures card but overwrites its lines, so the card holds one plain
// text row and no figures, whatever figuresCard put there. Tests that need figures, deals or a
// deferred finish change the returned copy.
IntentAnswer streamCard(const QString& title, QList<IntentStep> steps = {}) {
    IntentAnswer card = figuresCard(QStringLiteral("sales"), 0xFF45E89A, title);
    card.lines = {u8("Продано 3 предмета")};
    card.steps = std::move(steps);
    return card;
}

// The question a step asks is its label in lower case: a step labelled "Остановить всё" is
// expected in the thread as "q:остановить всё".
IntentStep streamStep(const QString& label, bool primary = false, bool danger = false) {
    IntentStep step = askStep(label, label.toLower(), primary);
    step.danger = danger;
    return step;
}

// Whether the widget is on show under the root: views being replaced linger, hidden, until their
// turn to go.
bool shownUnder(const QWidget* w, const QWidget* root) {
    // Walks up the parents and gives up at the first one that was hidden on purpose. A Qt widget
    // also counts as hidden before it is first shown, so the explicit show/hide attribute is
    // tested too; otherwise a fresh child that nobody has shown yet would be missed.
    for (; w && w != root; w = w->parentWidget())
        if (w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide)) return false;
    // The loop ends either at the root or at null above the top window, so a widget outside the
    // root gives false. The root's own hidden state is not looked at.
    return w == root;
}

// Finds by type and object name, and a null QString matches every name, so passing QString() picks
// the first shown widget of the type.
template <typename T = QWidget>
T* shownChild(const QWidget* root, const QString& name) {
    // A null root gives null, which lets calls be nested: looking inside a "stream-docked" box
    // that isn't there ends in a failed QVERIFY at the caller.
    if (!root) return nullptr;
    for (T* w : root->findChildren<T*>(name))
        if (shownUnder(w, root)) return w;
    return nullptr;
}

// Unlike shownChild this one has no check for null, so the root must exist. An empty list means
// nothing matching is on show.
template <typename T = QWidget>
QList<T*> shownChildren(const QWidget* root, const QString& name) {
    QList<T*> out;
    for (T* w : root->findChildren<T*>(name))
        if (shownUnder(w, root)) out << w;
    return out;
}

// Reads fullText rather than what is painted, and skips chips that a rebuild has hidden but not
// yet deleted; counting those would double the numbers in hintsToggle.
QStringList chipTexts(const QWidget* root) {
    QStringList out;
    for (StreamChip* c : shownChildren<StreamChip>(root, QStringLiteral("stream-chip"))) out << c->fullText();
    return out;
}

}  // namespace

// Qt Test runs the private slots, each with its own init and cleanup, and feeds a slot from the
// function of the same name ending in _data. QObject has to stay the first base for moc, and the
// .moc include at the end is needed because the class lives in a .cpp file. The _thread and _host
// used throughout come from the fixture base.
class TstStreamChat final : public QObject, ChatLookFixture {
    Q_OBJECT

    std::unique_ptr<StreamChat> chat(int width = 900, int height = 800) { return shownLook<StreamChat>(width, height); }
    // Looks the view up by the entry's pointer. The view may be made anew when its entry or the
    // busy flag changes, so tests ask again after a redraw instead of keeping the old pointer.
    QWidget* entryOf(StreamChat& view, const OracleEntryPtr& entry) {
        QWidget* w = view.entryView(entry.get());
        if (!w) qWarning("no view for the entry");
        return w;
    }

private Q_SLOTS:
    // Runs once before all the tests, while init opens a new look for each test and each data row.
    void initTestCase() { RestFixture::prepareOnce(); }
    void init() { openLook(); }
    // Qt Test calls this even when a check has failed half way, so a design forced by
    // conversationViewUsesTheStreamLook can't leak into the next test.
    void cleanup() {
        closeLook();
        ChatDesign::setForTests(std::nullopt);
    }

    // ---- sizes ----

    void dockedSize_data() {
        QTest::addColumn<bool>("handheld");
        QTest::addColumn<int>("asked");
        QTest::addColumn<qreal>("size");
        // The size falls in steps with the number of questions: one is the largest, two and three
        // share a size, four is smaller again. Rows stand on both sides of each step, so a limit
        // moved by one shows up.
        QTest::newRow("computer, first question") << false << 1 << 88.0;
        QTest::newRow("computer, second") << false << 2 << 68.0;
        QTest::newRow("computer, third") << false << 3 << 68.0;
        QTest::newRow("computer, fourth") << false << 4 << 54.0;
        QTest::newRow("handheld, first") << true << 1 << 52.0;
        QTest::newRow("handheld, second") << true << 2 << 44.0;
    }
    void dockedSize() {
        QFETCH(bool, handheld);
        QFETCH(int, asked);
        QFETCH(qreal, size);
        // Checks the bare function without a window. In the handheld view the same sizes come out
        // 8 smaller, as questionsDockTheDorudod expects.
        QCOMPARE(streamDockedSize(ChatScale{handheld}, asked), size);
    }

    void stageSize_data() {
        QTest::addColumn<bool>("handheld");
        QTest::addColumn<QSizeF>("window");
        QTest::addColumn<qreal>("size");
        // The same window is used by freshThreadShowsTheIdleStage, which expects this 240 from the
        // real widget.
        QTest::newRow("computer 1000 x 800") << false << QSizeF(1000, 800) << 240.0;
        QTest::newRow("computer clamped up") << false << QSizeF(1600, 1200) << 280.0;
        // Together with the row above this pins both ends of the computer's range, 120 and 280;
        // the last row pins the lower handheld end, 96.
        QTest::newRow("computer clamped down") << false << QSizeF(700, 300) << 120.0;
        QTest::newRow("handheld 400 x 700") << true << QSizeF(400, 700) << 133.0;
        QTest::newRow("handheld clamped down") << true << QSizeF(200, 300) << 96.0;
    }
    void stageSize() {
        QFETCH(bool, handheld);
        QFETCH(QSizeF, window);
        QFETCH(qreal, size);
        // The size may be a fraction, so it is compared as a whole number; 133 stands for anything
        // that rounds to it.
        QCOMPARE(std::round(streamStageSize(ChatScale{handheld}, window)), size);
    }

    // ---- layouts ----

    void freshThreadShowsTheIdleStage() {
        auto view = chat(1000, 800);
        // The two flags differ: conversationLayout turns on with a question, while idleOnly also
        // turns off when the thread holds just a restored answer, as
        // restoredAnswerShowsTheListOnTheStage checks.
        QVERIFY(!view->conversationLayout());
        QVERIFY(view->idleOnly());
        auto* word = shownChild<QLabel>(view.get(), QStringLiteral("stream-listening"));
        QVERIFY(word);
        QCOMPARE(word->text(), u8("Слушаю"));
        auto* greeting = shownChild<QLabel>(view.get(), QStringLiteral("stream-greeting"));
        QVERIFY(greeting);
        // A fresh thread already holds one entry, the greeting, at index 0. That is why the tests
        // that clear a thread start removing at 1 and why item counts are one higher than the
        // entries a test adds.
        QCOMPARE(greeting->text(), _thread->entries().first()->saidText().value());
        auto* tiles = shownChild<StreamTiles>(view.get(), QStringLiteral("stream-tiles"));
        QVERIFY(tiles);
        QCOMPARE(tiles->tiles().size(), 6);  // the computer's first six suggestions
        // Tiles stand in for the chips.
        QVERIFY(chipTexts(view.get()).isEmpty());
        QVERIFY(shownChild(view.get(), QStringLiteral("chat-composer")));
        auto* dorudod = shownChild<StageDorudod>(view.get(), QString());
        QVERIFY(dorudod);
        QCOMPARE(dorudod->options().size, 240.0);
        // In the conversation layout the same property is expected to be (0, -1), so this value
        // tells the two layouts apart.
        QCOMPARE(view->stageView()->alignment(), QPointF(0, -0.35));
    }

    void tileAsksAndTheDorudodStays() {
        auto view = chat(1000, 800);
        // Kept as a bare pointer for the comparison at the end: the test is about the very same
        // object coming back, not an equal one.
        auto* stage = shownChild<StageDorudod>(view.get(), QString());
        QVERIFY(stage);
        auto* tiles = shownChild<StreamTiles>(view.get(), QStringLiteral("stream-tiles"));
        QVERIFY(tiles);
        auto* first = qobject_cast<QAbstractButton*>(tiles->tiles().first());
        QVERIFY(first);
        // Copied before the click, since the answer brings the conversation layout, where the
        // tiles are no longer shown.
        const QString text = first->text();
        first->click();
        // The question reaches the thread through the event loop, so the check is retried.
        // threadShape writes a question as "q:" and its text, and contains looks for a whole equal
        // entry.
        QTRY_VERIFY(threadShape(*_thread).contains(u8("q:") + text));
        // The answer must be finished before entries are removed below, or a late reply could
        // still change the thread.
        QTRY_VERIFY(!_thread->thinking());
        redraw(*view);
        QVERIFY(view->conversationLayout());
        // The docked dorudod is its own; back on the stage the same stage dorudod returns.
        const QList<OracleEntryPtr> all = _thread->entries();
        // Works on the list copied above, so removing entries doesn't shift the indexes being
        // walked. Index 0, the greeting, stays.
        for (int i = 1; i < all.size(); ++i) _thread->remove(all[i]);
        redraw(*view);
        QCOMPARE(shownChild<StageDorudod>(view.get(), QString()), stage);
    }

    void restoredAnswerShowsTheListOnTheStage() {
        // With nullopt there is no question behind the card, which is how an answer brought back
        // from an earlier session looks here: something to show, yet nothing asked.
        cardEntry(streamCard(u8("Продажи")), std::nullopt);
        auto view = chat();
        QVERIFY(!view->conversationLayout());
        QVERIFY(!view->idleOnly());
        QVERIFY(!shownChild(view.get(), QStringLiteral("stream-greeting")));
        QVERIFY(!shownChild(view.get(), QStringLiteral("stream-tiles")));
        QVERIFY(view->threadList()->isVisible());
        QVERIFY(view->threadList()->shrinkWrapped());
        // On the stage the list keeps a fixed 8 below it; in the conversation layout the inset
        // follows the floating block instead, its height plus 12.
        QCOMPARE(view->threadList()->bottomInset(), 8);
        // The greeting entry and the card. The greeting counts as an item even though the big
        // "stream-greeting" label is gone.
        QCOMPARE(view->threadList()->itemCount(), 2);
        // The chips show above the composer here.
        QVERIFY(!chipTexts(view.get()).isEmpty());
    }

    void questionsDockTheDorudod_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("questions");
        QTest::addColumn<qreal>("size");
        QTest::newRow("computer, one") << 900 << 1 << 88.0;
        QTest::newRow("computer, two") << 900 << 2 << 68.0;
        QTest::newRow("computer, four") << 900 << 4 << 54.0;
        QTest::newRow("handheld, one") << 400 << 1 << 44.0;  // 52 less the row's 8
        // 44 less the same 8.
        QTest::newRow("handheld, two") << 400 << 2 << 36.0;
    }
    void questionsDockTheDorudod() {
        QFETCH(int, width);
        QFETCH(int, questions);
        QFETCH(qreal, size);
        // Each round adds a question and its answer. Two rounds make four new entries yet still
        // expect the size for two, so the size must follow the questions and not the entries.
        for (int i = 0; i < questions; ++i) {
            ask(u8("вопрос %1").arg(i));
            cardEntry(streamCard(u8("Ответ %1").arg(i)), u8("вопрос %1").arg(i));
        }
        // The view is made after the thread is filled, so its first build already sees the final
        // state and no redraw is needed.
        auto view = chat(width, 800);
        QVERIFY(view->conversationLayout());
        QVERIFY(!shownChild(view.get(), QStringLiteral("stream-listening")));
        // Searches inside the docked box, because the stage has a StageDorudod of its own and a
        // search from the view could find the wrong one.
        auto* docked = shownChild<StageDorudod>(shownChild(view.get(), QStringLiteral("stream-docked")), QString());
        QVERIFY(docked);
        QCOMPARE(docked->options().size, size);
        QCOMPARE(view->stageView()->alignment(), QPointF(0, -1));
    }

    void clearingBringsTheStageBack() {
        ask(u8("продажи"));
        cardEntry(streamCard(u8("Продажи")), u8("продажи"));
        auto view = chat();
        QVERIFY(view->conversationLayout());
        const QList<OracleEntryPtr> all = _thread->entries();
        // Removes the question along with its card; with no question left the layout has to fall
        // back, and with just the greeting left the tiles return.
        for (int i = 1; i < all.size(); ++i) _thread->remove(all[i]);
        redraw(*view);
        QVERIFY(!view->conversationLayout());
        QVERIFY(shownChild(view.get(), QStringLiteral("stream-tiles")));
    }

    // ---- presence ----

    void presenceSaysWhenWriting_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("last");  // "pending", "streaming", "done"
        QTest::addColumn<bool>("writing");
        // One width on each side of 600, where the checks below part: the narrow view has a status
        // line with a dot, the wide one a single word by the docked dorudod.
        for (int width : {400, 900}) {
            QTest::addRow("%d pending", width) << width << u8("pending") << true;
            QTest::addRow("%d streaming", width) << width << u8("streaming") << true;
            QTest::addRow("%d done", width) << width << u8("done") << false;
        }
    }
    void presenceSaysWhenWriting() {
        QFETCH(int, width);
        QFETCH(QString, last);
        QFETCH(bool, writing);
        ask(u8("почему упала цена"));
        OracleEntryPtr reply = last == u8("pending") ? OracleEntry::pending() : OracleEntry::said(u8("Цена упала"));
        // A reply counts as still streaming when its text ends with the stream cursor; there is no
        // separate flag set here.
        if (last == u8("streaming")) reply->setSaid(u8("Цена упа") + kStreamCursor);
        reply->setQuestion(u8("почему упала цена"));
        _thread->append(reply);
        auto view = chat(width, 800);
        // Checked on the thread alone first, so a failure here points at the rule and a failure
        // below at the widgets.
        QCOMPARE(streamWriting(_thread.get()), writing);
        if (width < 600) {
            auto* status = shownChild<ClampedText>(view.get(), QStringLiteral("stream-presence-status"));
            QVERIFY(status);
            QCOMPARE(status->text(), writing ? u8("пишет ответ…") : u8("на связи · спросите что угодно"));
            auto* dot = shownChild(view.get(), QStringLiteral("stream-presence-dot"));
            QVERIFY(dot);
            // The property holds a packed ARGB number, hence the unsigned compare.
            QCOMPARE(dot->property("dotColor").toUInt(), writing ? 0xFFF2E35Cu : 0xFF45E89Au);
        } else {
            auto* word = shownChild<QLabel>(view.get(), QStringLiteral("stream-docked-word"));
            QVERIFY(word);
            QCOMPARE(word->text(), writing ? u8("пишет ответ…") : u8("слушаю"));
        }
        // The docked dorudod thinks only while an answer is pending.
        auto* docked = shownChild<StageDorudod>(shownChild(view.get(), QStringLiteral("stream-docked")), QString());
        QVERIFY(docked);
        // Streaming is writing but not thinking: that row expects the writing text above together
        // with a dorudod that doesn't think.
        QCOMPARE(docked->options().thinking, last == u8("pending"));
        // Ends the wait before cleanup closes the look, so no entry is left pending.
        if (last == u8("pending")) reply->setPending(false);
    }

    // ---- floating block and list ----

    void floatingHeightFollowsAFrameLater() {
        // A view that has not been measured yet reports 120, which gives the list some room before
        // the first frame.
        QCOMPARE(StreamChat(_host).floatingHeight(), 120.0);
        ask(u8("продажи"));
        cardEntry(streamCard(u8("Продажи")), u8("продажи"));
        auto view = chat();
        // The first measurement applies a frame later.
        QTRY_COMPARE(view->floatingHeight(), qreal(view->floatingBlock()->height()));
        const qreal first = view->floatingHeight();
        // The list's inset and the fade both come from the one measured height. A block of 120
        // would leave 132 under the list and make the fade 146 high.
        QCOMPARE(view->threadList()->bottomInset(), qRound(first + 12));
        QCOMPARE(view->fade()->height(), qRound(first + 26));

        // Less than a pixel changes nothing.
        const int generation = view->threadList()->generation();
        // Reports a height by hand, half a pixel off. The event loop is then turned twice, giving
        // a delayed update the chance to run, and the old height must still stand.
        view->floated(first + 0.5);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(view->floatingHeight(), first);
        QCOMPARE(view->threadList()->generation(), generation);

        // A question over several lines grows the block: the list's room follows after the frame.
        view->edit(u8("первая строка\nвторая строка\nтретья строка"));
        // Straight after the edit the old height must still be in force: the new one is taken a
        // frame later, not inside the edit.
        QCOMPARE(view->floatingHeight(), first);
        QTRY_VERIFY(view->floatingHeight() > first + 1);
        const qreal grown = view->floatingHeight();
        QCOMPARE(view->threadList()->bottomInset(), qRound(grown + 12));
        QCOMPARE(view->fade()->height(), qRound(grown + 26));
        // The edit as a whole costs one new layout of the list; a second one would mean that text
        // and height each set it off.
        QCOMPARE(view->threadList()->generation(), generation + 1);
    }

    void listIsKeptWhileRevisionAndLayoutHold() {
        ask(u8("продажи"));
        cardEntry(streamCard(u8("Продажи")), u8("продажи"));
        auto view = chat();
        // Lets the first measurement through, since its new inset raises the generation too and
        // would otherwise be counted against the rebuilds below.
        QCoreApplication::processEvents();
        const int generation = view->threadList()->generation();
        // Neither the thread nor the layout has changed, so any number of rebuilds must reuse the
        // list as it is.
        view->rebuild();
        view->rebuild();
        QCOMPARE(view->threadList()->generation(), generation);
        ask(u8("баланс"));
        redraw(*view);
        // An added entry changes the thread, and this is answered with exactly one new layout.
        QCOMPARE(view->threadList()->generation(), generation + 1);
        QCOMPARE(view->threadList()->itemCount(), int(_thread->entries().size()));
    }

    void longThreadScrollsWithoutRebuildingEntries() {
        for (int i = 0; i < 250; ++i) {
            ask(u8("вопрос %1").arg(i));
            auto reply = OracleEntry::said(u8("ответ %1").arg(i));
            reply->setQuestion(u8("вопрос %1").arg(i));
            _thread->append(reply);
        }
        // 250 questions and 250 replies, plus the greeting.
        QCOMPARE(_thread->entries().size(), 501);
        auto view = chat();
        // The newest are drawn at once, the older ones a turn of the event loop at a time.
        QCOMPARE(view->threadList()->entriesBuilt(), StreamThreadList::kEagerEntries);
        // Built and waiting always add up to the item count, so the list knows its full length
        // before the older views exist.
        QCOMPARE(view->threadList()->entriesWaiting(), 501 - StreamThreadList::kEagerEntries);
        QCOMPARE(view->threadList()->itemCount(), 501);
        QTRY_COMPARE(view->threadList()->entriesWaiting(), 0);
        QCOMPARE(view->threadList()->entriesBuilt(), 501);
        // The oldest entry is among the late ones, so having its view shows that the waiting line
        // was worked off to the end.
        QVERIFY(view->entryView(_thread->entries().first().get()));
        QScrollBar* bar = view->threadList()->scroller()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        // Rebuilds at the top, the middle and the end of the scroll range; being scrolled out of
        // sight must not cost an entry its view.
        for (int value : {0, bar->maximum() / 2, bar->maximum()}) {
            bar->setValue(value);
            QCoreApplication::processEvents();
            view->rebuild();
        }
        QCOMPARE(view->threadList()->entriesBuilt(), 501);
        // A new entry is the one view made; a changed one is made again.
        ask(u8("ещё"));
        redraw(*view);
        QCOMPARE(view->threadList()->entriesBuilt(), 502);
        // Index 2 is the reply to the first question: greeting 0, question 1, reply 2. Its thumb
        // changes how it is drawn, so its view has to be replaced.
        _thread->entries()[2]->setThumb(true);
        redraw(*view);
        // entriesBuilt counts views ever made and not those present: 501, one for the new question
        // and one for the changed reply make 503, while the list still has 502 items.
        QCOMPARE(view->threadList()->entriesBuilt(), 503);
        QCOMPARE(view->threadList()->itemCount(), 502);
        // Drawn late or anew, every view stands in the thread's order.
        QCoreApplication::processEvents();
        // Starts below zero so that a first view standing at y 0 passes.
        int lastY = -1;
        // Takes in the remade entry 2 with its neighbours, some from the middle, and 501, the
        // question added last. A view put at the end of the layout instead of in its place would
        // break the rising order.
        for (int i : {0, 1, 2, 3, 39, 250, 460, 461, 501}) {
            QWidget* w = view->entryView(_thread->entries()[i].get());
            QVERIFY(w);
            QVERIFY2(w->y() > lastY, qPrintable(QString::number(i)));
            lastY = w->y();
        }
    }

    // ---- composer ----

    void composerRadius_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qreal>("radius");
        QTest::newRow("empty") << QString() << 30.0;
        // The limit is inclusive: 60 characters keep the round shape, 61 lose it. A line break
        // loses it at any length, as the last row shows with 10 characters.
        QTest::newRow("60 characters") << QString(60, QLatin1Char('a')) << 30.0;
        QTest::newRow("61 characters") << QString(61, QLatin1Char('a')) << 22.0;
        QTest::newRow("a line break") << u8("две\nстроки") << 22.0;
    }
    void composerRadius() {
        QFETCH(QString, text);
        QFETCH(qreal, radius);
        QCOMPARE(streamComposerRadius(text), radius);
        auto view = chat();
        view->edit(text);
        // The same rule seen through the composer, which has to pick it up from an edit without a
        // rebuild by the test.
        QCOMPARE(view->composer()->targetRadius(), radius);
    }

    void screenshotButton_data() {
        QTest::addColumn<bool>("available");
        QTest::addColumn<bool>("shooting");
        QTest::addColumn<QString>("kind");  // "", "round", "spinner"
        QTest::newRow("no support") << false << false << QString();
        QTest::newRow("ready") << true << false << u8("round");
        QTest::newRow("reading") << true << true << u8("spinner");
    }
    void screenshotButton() {
        QFETCH(bool, available);
        QFETCH(bool, shooting);
        QFETCH(QString, kind);
        // The flags are read when the view is built, so they are set before chat().
        _host->flags().shotsAvailable = available;
        _host->flags().shooting = shooting;
        auto view = chat();
        // Typed as a plain QWidget because the button and the spinner are different classes; both
        // carry the same object name.
        QWidget* shot = view->composer()->shotButton();
        QCOMPARE(shot != nullptr, !kind.isEmpty());
        // Without support there is no widget at all, and that row ends here.
        if (!shot) return;
        QCOMPARE(shot->objectName(), QStringLiteral("oracle-attach-shot"));
        QCOMPARE(qobject_cast<StreamRound*>(shot) != nullptr, kind == u8("round"));
        if (kind == u8("spinner")) QVERIFY(shot->findChild<PacedSpinner*>());
    }

    void hintsToggle_data() {
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("icon");  // empty: no toggle
        QTest::addColumn<int>("chips");
        // The toggle appears with the first question. Until then the chips show whatever the open
        // flag says, and afterwards they follow it.
        QTest::newRow("nothing asked: chips, no toggle") << false << false << QString() << 8;
        QTest::newRow("folded after a question") << true << false << u8("lightbulb_outline") << 0;
        QTest::newRow("opened") << true << true << u8("lightbulb") << 8;
    }
    void hintsToggle() {
        QFETCH(bool, asked);
        QFETCH(bool, open);
        QFETCH(QString, icon);
        QFETCH(int, chips);
        // A restored answer keeps the chips on the idle stage when nothing was asked.
        cardEntry(streamCard(u8("Продажи")), std::nullopt);
        if (asked) ask(u8("баланс"));
        _host->flags().hintsOpen = open;
        auto view = chat();
        StreamRound* toggle = view->composer()->hintsButton();
        QCOMPARE(toggle != nullptr, !icon.isEmpty());
        if (toggle) {
            QCOMPARE(toggle->iconName(), icon);
            QCOMPARE(toggle->toolTip(), open ? u8("Скрыть подсказки") : u8("Подсказки и прошлые вопросы"));
        }
        QCOMPARE(chipTexts(view.get()).size(), chips);
        if (toggle && !open) {
            toggle->click();
            // The click changes just the host's flag; the composer shows it after a rebuild. The
            // button is then fetched again, as the old pointer may no longer be the one in use.
            view->rebuild();
            QVERIFY(_host->flags().hintsOpen);
            QCOMPARE(view->composer()->hintsButton()->iconName(), u8("lightbulb"));
            QVERIFY(!chipTexts(view.get()).isEmpty());
        }
    }

    void sendWithBlankInputAsksNothing() {
        auto view = chat();
        view->edit(u8("   "));
        // The count can be compared right after the click, and the button stays enabled: blank
        // text is turned down when sending, not by greying out the button.
        const qsizetype before = _thread->entries().size();
        view->composer()->sendButton()->click();
        QCOMPARE(_thread->entries().size(), before);
        QVERIFY(view->composer()->sendButton()->isEnabled());
    }

    void sendAsksTheTypedText() {
        auto view = chat();
        view->edit(u8("сколько денег"));
        view->composer()->sendButton()->click();
        QTRY_VERIFY(threadShape(*_thread).contains(u8("q:сколько денег")));
    }

    // ---- keys ----

    void keysFollowTheLatestCard_data() {
        QTest::addColumn<bool>("viewBusy");
        QTest::addColumn<bool>("entryBusy");
        QTest::addColumn<int>("alt");
        QTest::newRow("free: one key per step") << false << false << 2;
        QTest::newRow("a step runs somewhere") << true << false << 0;
        QTest::newRow("this card's step runs") << false << true << 0;
    }
    void keysFollowTheLatestCard() {
        QFETCH(bool, viewBusy);
        QFETCH(bool, entryBusy);
        QFETCH(int, alt);
        ask(u8("продажи"));
        // Two steps, so Alt+1 and Alt+2 are expected and Alt+3 never is. Either busy mark, the
        // view's or the card's, takes all of them away.
        OracleEntryPtr entry = cardEntry(streamCard(u8("Продажи"), {streamStep(u8("Неделя"), true), streamStep(u8("Месяц"))}), u8("продажи"));
        entry->setBusy(entryBusy);
        _host->flags().busy = viewBusy;
        auto view = chat();
        QVERIFY(view->keys()->console());
        QCOMPARE(view->keys()->altSteps().size(), alt);
        QCOMPARE(view->keys()->isBound(QKeySequence(Qt::ALT | Qt::Key_1)), alt > 0);
        QVERIFY(!view->keys()->isBound(QKeySequence(Qt::ALT | Qt::Key_3)));
        // Clears both marks before cleanup, so the look is not closed with a step that seems to
        // run.
        entry->setBusy(false);
        _host->flags().busy = false;
    }

    void tabIsBoundWhileThereAreCompletions() {
        // Asks something first to leave the idle stage, where tiles would stand in for the chips
        // checked below.
        ask(u8("баланс"));
        auto view = chat();
        QVERIFY(!view->keys()->isBound(QKeySequence(Qt::Key_Tab)));
        view->edit(u8("прод"));
        QVERIFY(!view->parts().completions.isEmpty());
        QVERIFY(view->keys()->isBound(QKeySequence(Qt::Key_Tab)));
        // The chips switch to the completions, the first lit (the idle stage's tiles take their place).
        const QList<StreamChip*> chips = shownChildren<StreamChip>(view.get(), QStringLiteral("stream-chip"));
        QVERIFY(!chips.isEmpty());
        QVERIFY(chips.first()->isLit());
    }

    void tabCompletesAndFocusLightsTheComposer() {
        ask(u8("баланс"));
        auto view = chat();
        view->activateWindow();
        // Keyboard focus, and with it the glow, needs an active window, so the test waits for one
        // before it checks anything.
        QVERIFY(QTest::qWaitForWindowActive(view.get()));
        QVERIFY(!view->composer()->glows());
        view->edit(u8("прод"));
        QTRY_VERIFY(view->composer()->glows());
        // Each completion is a pair, and the second half is what goes into the input. It is copied
        // before Tab, because the list changes with the text.
        const QString first = view->parts().completions.first().second;
        QTest::keyClick(view->inputField(), Qt::Key_Tab);
        QTRY_COMPARE(_host->input, first);  // the host's edit puts it into the input
        view->inputField()->clearFocus();
        QTRY_VERIFY(!view->composer()->glows());
    }

    void enterAsksAndShiftEnterBreaksTheLine() {
        auto view = chat();
        view->edit(u8("баланс"));
        QTest::keyClick(view->inputField(), Qt::Key_Return, Qt::ShiftModifier);
        // Shift+Enter adds the break and asks nothing.
        QCOMPARE(view->inputText(), u8("баланс\n"));
        QTest::keyClick(view->inputField(), Qt::Key_Return);
        // The break typed above is still at the end of the input, yet the question must be exactly
        // "баланс": blank ends are cut off when asking.
        QTRY_VERIFY(threadShape(*_thread).contains(u8("q:баланс")));
    }

    // ---- chips ----

    void completionChips() {
        ask(u8("баланс"));
        auto view = chat();
        // A copy of the view's parts. The callbacks put into it below catch the clicks in local
        // lists, and the real thread is never asked.
        ChatParts parts = view->parts();
        parts.completions = {{u8("продажи за сутки"), u8("продажи за сутки")}, {u8("продажи за неделю"), u8("продажи за неделю")}};
        QStringList completed;
        parts.complete = [&completed](const QString& t) { completed << t; };
        // The row has no parent, so the test owns it. It is declared after the list its chips
        // write to and therefore goes first.
        std::unique_ptr<QWidget> row(streamSuggestions(parts));
        const QList<StreamChip*> chips = row->findChildren<StreamChip*>();
        QCOMPARE(chips.size(), 2);
        // The first is lit because it is the one Tab takes.
        QVERIFY(chips[0]->isLit());
        QVERIFY(!chips[1]->isLit());
        for (StreamChip* c : chips) {
            QCOMPARE(c->iconName(), u8("keyboard_tab"));
            QVERIFY(!c->forgets());
        }
        chips[1]->click();
        QCOMPARE(completed, QStringList{u8("продажи за неделю")});
    }

    void suggestionChipsAskAndForget() {
        auto view = chat();
        ChatParts parts = view->parts();
        // The flag says whether the text is one of the user's own past questions. Those get the
        // history icon and can be forgotten; a hint has neither.
        parts.suggestions = {{u8("мои продажи вчера"), true}, {u8("лучшие ножи"), false}};
        // With folded hints no chips are made, which the end of this test checks.
        parts.foldHints = false;
        QStringList asked, forgot;
        parts.ask = [&asked](const QString& t) { asked << t; };
        parts.forget = [&forgot](const QString& t) { forgot << t; };
        std::unique_ptr<QWidget> row(streamSuggestions(parts));
        const QList<StreamChip*> chips = row->findChildren<StreamChip*>();
        QCOMPARE(chips.size(), 2);
        QCOMPARE(chips[0]->iconName(), u8("history"));
        QVERIFY(chips[0]->forgets());
        QCOMPARE(chips[0]->toolTip(), u8("Удерживайте или правый клик — забыть"));
        QVERIFY(chips[1]->iconName().isEmpty());
        QVERIFY(!chips[1]->forgets());
        QVERIFY(chips[1]->toolTip().isEmpty());
        chips[1]->click();
        // A right click forgets and must not ask as well: the asked list below holds the hint
        // alone.
        QTest::mouseClick(chips[0], Qt::RightButton);
        QTest::mouseClick(chips[1], Qt::RightButton);  // a hint is never forgotten
        QCOMPARE(asked, QStringList{u8("лучшие ножи")});
        QCOMPARE(forgot, QStringList{u8("мои продажи вчера")});
        // Folded hints or none: an empty box of no size.
        parts.foldHints = true;
        std::unique_ptr<QWidget> folded(streamSuggestions(parts));
        QVERIFY(folded->findChildren<StreamChip*>().isEmpty());
        QCOMPARE(folded->height(), 0);
    }

    // ---- tiles ----

    void tileIcon_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("icon");
        QTest::newRow("accounts") << u8("что с аккаунтами") << u8("person_outline");
        // The order of the rules matters. This text names both money and an account, and the
        // account has to win.
        QTest::newRow("account before money") << u8("сколько денег на аккаунте") << u8("person_outline");
        QTest::newRow("sales") << u8("Статистика продаж") << u8("show_chart");
        QTest::newRow("deals") << u8("сделки от 20%") << u8("local_offer");
        QTest::newRow("knives") << u8("лучшие ножи") << u8("local_offer");
        QTest::newRow("money") << u8("сколько денег") << u8("account_balance_wallet");
        QTest::newRow("withdraw") << u8("вывести 5000") << u8("account_balance_wallet");
        QTest::newRow("anything else") << u8("что нового") << u8("north_east");
    }
    void tileIcon() {
        QFETCH(QString, text);
        QFETCH(QString, icon);
        QCOMPARE(streamTileIcon(text), icon);
    }

    void tilesLayout_data() {
        QTest::addColumn<bool>("handheld");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("count");
        QTest::addColumn<qreal>("tileWidth");
        QTest::addColumn<int>("rows");
        // Three columns leave two gaps of 10, so a tile is (900 - 20) / 3, about 293.3 wide, and
        // five tiles fill one row of three and one of two.
        QTest::newRow("computer, five") << false << 900 << 5 << (900.0 - 20) / 3 << 2;
        // Two columns with one gap: (400 - 10) / 2 = 195. The fifth suggestion is dropped.
        QTest::newRow("handheld, first four of five") << true << 400 << 4 << 195.0 << 2;
    }
    void tilesLayout() {
        QFETCH(bool, handheld);
        QFETCH(int, width);
        QFETCH(int, count);
        QFETCH(qreal, tileWidth);
        QFETCH(int, rows);
        // Parts taken straight from the host are enough; the tiles need no StreamChat around them.
        ChatParts parts(*_host);
        for (int i = 0; i < 5; ++i) parts.suggestions << QPair<QString, bool>(u8("вопрос %1").arg(i), i == 0);
        StreamTiles tiles(parts, ChatScale{handheld});
        tiles.resize(width, tiles.heightForWidth(width));
        tiles.show();
        QCOMPARE(tiles.tiles().size(), count);
        QCOMPARE(streamTileWidth(width, tiles.columns()), tileWidth);
        QSet<int> tops;
        for (QWidget* t : tiles.tiles()) {
            // Widget widths are whole numbers, so a tile of 293.3 may be 293 or 294 wide.
            QVERIFY(std::abs(t->width() - tileWidth) <= 1);
            // Tiles of one row share their y, so the number of different values is the number of
            // rows.
            tops.insert(t->y());
        }
        QCOMPARE(tops.size(), rows);
        // The first suggestion was marked as a past question above. That mark decides the icon
        // before the words of the text are looked at.
        QCOMPARE(tiles.tiles().first()->property("tileIcon").toString(), u8("history"));
    }

    // ---- entries ----

    void questionIsABubbleOnly() {
        OracleEntryPtr q = ask(u8("почему упала цена"));
        cardEntry(streamCard(u8("Цена")), u8("почему упала цена"));
        auto view = chat();
        QWidget* item = entryOf(*view, q);
        QVERIFY(item);
        QCOMPARE(item->objectName(), QStringLiteral("stream-asked"));
        // The understood line and the dislike reasons belong to the answer, so the question's view
        // must have neither.
        QVERIFY(!item->findChild<QWidget*>(QStringLiteral("stream-understood")));
        QVERIFY(!item->findChild<DislikeReasonLine*>());
        QCOMPARE(item->layout()->contentsMargins().bottom(), 12);
        QCOMPARE(item->findChild<FoldedText*>(QStringLiteral("stream-asked-text")) != nullptr, true);
    }

    void cardSteps_data() {
        QTest::addColumn<QList<IntentStep>>("steps");
        QTest::addColumn<QString>("main");
        QTest::addColumn<QStringList>("follow");
        // The main button takes the step marked primary or, failing that, the first. The rest
        // become follow chips in their given order, and a single step leaves no chip row at all.
        QTest::newRow("none") << QList<IntentStep>{} << QString() << QStringList{};
        QTest::newRow("one") << QList<IntentStep>{streamStep(u8("Открыть"))} << u8("Открыть") << QStringList{};
        QTest::newRow("no primary: the first leads")
            << QList<IntentStep>{streamStep(u8("А")), streamStep(u8("Б")), streamStep(u8("В"))} << u8("А")
            << QStringList{u8("Б"), u8("В")};
        QTest::newRow("the primary leads, the rest in order")
            << QList<IntentStep>{streamStep(u8("А")), streamStep(u8("Б"), true), streamStep(u8("В"))} << u8("Б")
            << QStringList{u8("А"), u8("В")};
    }
    void cardSteps() {
        QFETCH(QList<IntentStep>, steps);
        QFETCH(QString, main);
        QFETCH(QStringList, follow);
        OracleEntryPtr entry = cardEntry(streamCard(u8("Продажи"), steps));
        auto view = chat();
        QWidget* item = entryOf(*view, entry);
        QVERIFY(item);
        auto* button = item->findChild<StreamMainAction*>(QStringLiteral("stream-main-action"));
        QCOMPARE(button != nullptr, !main.isEmpty());
        if (button) QCOMPARE(button->text(), main);
        QStringList shown;
        // Children are found in the order they were made, so comparing the lists checks the order
        // of the chips too.
        for (StreamFollow* f : item->findChildren<StreamFollow*>(QStringLiteral("stream-follow"))) shown << f->text();
        QCOMPARE(shown, follow);
        QCOMPARE(item->findChild<QWidget*>(QStringLiteral("stream-follow-row")) != nullptr, !follow.isEmpty());
    }

    void lockedDangerousStep_data() {
        QTest::addColumn<bool>("viewBusy");
        QTest::addColumn<bool>("entryBusy");
        QTest::newRow("free") << false << false;
        QTest::newRow("a step of the view runs") << true << false;
        QTest::newRow("this card's step runs") << false << true;
    }
    void lockedDangerousStep() {
        QFETCH(bool, viewBusy);
        QFETCH(bool, entryBusy);
        // The lock has two sources, the view's flag and the entry's own, and either is enough.
        const bool locked = viewBusy || entryBusy;
        OracleEntryPtr entry =
            cardEntry(streamCard(u8("Остановить"), {streamStep(u8("Остановить всё"), true, true), streamStep(u8("Отмена"))}));
        entry->setBusy(entryBusy);
        _host->flags().busy = viewBusy;
        auto view = chat();
        QWidget* item = entryOf(*view, entry);
        QVERIFY(item);
        auto* button = item->findChild<StreamMainAction*>(QStringLiteral("stream-main-action"));
        QVERIFY(button);
        QVERIFY(button->isDanger());
        QCOMPARE(button->isLocked(), locked);
        // Compares the colour without its opacity: a locked button keeps the danger red and fades
        // to 40 %, checked on the next line.
        QCOMPARE(button->fill().rgb(), QColor::fromRgba(0xFFFF4F73).rgb());
        QCOMPARE(qRound(button->fill().alphaF() * 100), locked ? 40 : 100);
        auto* follow = item->findChild<StreamFollow*>(QStringLiteral("stream-follow"));
        QVERIFY(follow);
        QCOMPARE(follow->isLocked(), locked);
        // Taken before both clicks. In the locked rows the thread must look exactly the same after
        // the event loop has had a turn, so a late question would be noticed too.
        const QStringList before = threadShape(*_thread);
        button->click();
        follow->click();
        QCoreApplication::processEvents();
        if (locked) {
            QCOMPARE(threadShape(*_thread), before);
        } else {
            // Looks just for the main step's question; the thread may hold more by then.
            QTRY_VERIFY(threadShape(*_thread).contains(u8("q:остановить всё")));
        }
        entry->setBusy(false);
        _host->flags().busy = false;
    }

    void unlockingRedrawsTheCard() {
        OracleEntryPtr entry = cardEntry(streamCard(u8("Продажи"), {streamStep(u8("Ещё"), true)}));
        _host->flags().busy = true;
        auto view = chat();
        QVERIFY(entryOf(*view, entry)->findChild<StreamMainAction*>()->isLocked());
        // Nothing in the thread changes here, so a list that watched its entries alone would keep
        // the locked card. The busy flag has to count as a change as well.
        _host->flags().busy = false;
        redraw(*view);
        QVERIFY(!entryOf(*view, entry)->findChild<StreamMainAction*>()->isLocked());
    }

    void marksRow_data() {
        QTest::addColumn<QString>("kind");  // "card", "deferred", "streaming", "model"
        QTest::addColumn<bool>("marks");
        QTest::addColumn<bool>("thumbs");
        QTest::addColumn<bool>("copy");
        QTest::newRow("a card") << u8("card") << true << true << true;
        // A card still being finished already has its marks row, but thumbs and copying wait until
        // its content is final.
        QTest::newRow("a card still being finished") << u8("deferred") << true << false << false;
        QTest::newRow("a model reply streaming in") << u8("streaming") << false << false << false;
        QTest::newRow("a finished model reply") << u8("model") << true << true << true;
    }
    void marksRow() {
        QFETCH(QString, kind);
        QFETCH(bool, marks);
        QFETCH(bool, thumbs);
        QFETCH(bool, copy);
        OracleEntryPtr entry;
        if (kind == u8("card") || kind == u8("deferred")) {
            IntentAnswer card = streamCard(u8("Продажи"));
            // Having a later function is what makes the card unfinished. This one starts a
            // coroutine that gives an empty answer at once.
            if (kind == u8("deferred")) card.later = [] { return []() -> QCoro::Task<IntentAnswer> { co_return IntentAnswer{}; }(); };
            entry = cardEntry(std::move(card));
        } else {
            // Same entry, told apart by the cursor at the end: with it the reply is drawn as
            // StreamingWords and without marks.
            entry = OracleEntry::said(kind == u8("streaming") ? u8("Цена упа") + kStreamCursor : u8("Цена упала на 8 %"));
            entry->setQuestion(u8("почему упала цена"));
            entry->setModel(true);
            _thread->append(entry);
        }
        auto view = chat();
        QWidget* item = entryOf(*view, entry);
        QVERIFY(item);
        QWidget* row = item->findChild<QWidget*>(QStringLiteral("stream-marks"));
        QCOMPARE(row != nullptr, marks);
        auto* copyButton = item->findChild<CopyButton*>();
        QCOMPARE(copyButton != nullptr, copy);
        QCOMPARE(item->findChild<Thumbs*>() != nullptr, thumbs);
        if (kind == u8("streaming")) QVERIFY(item->findChild<StreamingWords*>());
        if (kind == u8("model")) QCOMPARE(copyButton->text(), u8("Цена упала на 8 %"));
    }

    void dislikedAnswerShowsReasons_data() {
        QTest::addColumn<int>("thumb");  // -1 none, 0 bad, 1 good
        QTest::addColumn<bool>("question");
        QTest::addColumn<bool>("reasons");
        QTest::newRow("disliked answer to a question") << 0 << true << true;
        QTest::newRow("liked") << 1 << true << false;
        QTest::newRow("unrated") << -1 << true << false;
        // Reasons need both a dislike and a question they can refer to; a restored card without
        // one shows none even when disliked.
        QTest::newRow("disliked without a question") << 0 << false << false;
    }
    void dislikedAnswerShowsReasons() {
        QFETCH(int, thumb);
        QFETCH(bool, question);
        QFETCH(bool, reasons);
        OracleEntryPtr entry = cardEntry(streamCard(u8("Продажи")), question ? std::optional<QString>(u8("продажи")) : std::nullopt);
        // At -1 the thumb is never set, which is not the same as setting it to false, a dislike.
        if (thumb >= 0) entry->setThumb(thumb == 1);
        auto view = chat();
        QCOMPARE(entryOf(*view, entry)->findChild<DislikeReasonLine*>() != nullptr, reasons);
    }

    void understoodLineSendsTheQuestionBack() {
        OracleEntryPtr entry = cardEntry(streamCard(u8("Продажи")), u8("продажи за вчера · Telegram"));
        // The wording the rules were asked differs from the entry's question and has blanks around
        // it, so the line appears and the test can tell which of the two texts comes back.
        entry->setRulesAsked(u8("  продажи за вчера  "));
        auto view = chat();
        auto* line = qobject_cast<QAbstractButton*>(entryOf(*view, entry)->findChild<QWidget*>(QStringLiteral("stream-understood")));
        QVERIFY(line);
        QCOMPARE(line->toolTip(), u8("Не то? Нажмите — вопрос вернётся в строку"));
        line->click();
        // The entry's own question goes into the input, with its "· Telegram" part, and not the
        // wording set above.
        QCOMPARE(_host->input, u8("продажи за вчера · Telegram"));
    }

    void summaryRow_data() {
        QTest::addColumn<QString>("summary");
        QTest::addColumn<bool>("shown");
        QTest::newRow("none") << QString() << false;
        QTest::newRow("blanks") << u8("   ") << false;
        QTest::newRow("text") << u8(" Sales for the day ") << true;
    }
    void summaryRow() {
        QFETCH(QString, summary);
        QFETCH(bool, shown);
        OracleEntryPtr entry = cardEntry(streamCard(u8("Продажи")));
        // A null text stands for a summary that was never set, while the blanks row does set one
        // and still expects no line.
        if (!summary.isNull()) entry->setSummary(summary);
        auto view = chat();
        auto* row = entryOf(*view, entry)->findChild<ClampedText*>(QStringLiteral("stream-summary"));
        QCOMPARE(row != nullptr, shown);
        if (row) QCOMPARE(row->text(), u8("Sales for the day"));
    }

    void headlineStrip_data() {
        QTest::addColumn<bool>("plan");
        QTest::addColumn<bool>("strip");
        QTest::newRow("money figures") << false << true;
        QTest::newRow("a plan has none") << true << false;
    }
    void headlineStrip() {
        QFETCH(bool, plan);
        QFETCH(bool, strip);
        IntentAnswer card = streamCard(u8("Деньги"));
        card.lines = {ValueLine{u8("Доступно"), u8("12 500 ₽")}, ValueLine{u8("В холде"), u8("3 200 ₽")}};
        // The money lines stay in place behind the plan line, so it is the plan itself that takes
        // the strip away.
        if (plan) card.lines.prepend(PlanSummaryLine{});
        OracleEntryPtr entry = cardEntry(std::move(card));
        auto view = chat();
        QCOMPARE(entryOf(*view, entry)->findChild<FigureStrip*>(QStringLiteral("stream-figures")) != nullptr, strip);
    }

    void longRunsFold_data() {
        QTest::addColumn<int>("deals");
        QTest::addColumn<int>("folds");
        // Four rows are shown whole. Six leave three in view and put the other three behind the
        // fold.
        QTest::newRow("four rows stay") << 4 << 0;
        QTest::newRow("six rows: three and a fold") << 6 << 1;
    }
    void longRunsFold() {
        QFETCH(int, deals);
        QFETCH(int, folds);
        IntentAnswer card = streamCard(u8("Сделки"));
        card.lines.clear();
        for (int i = 0; i < deals; ++i) {
            DealRowLine row;
            row.name = u8("AK-47 | Redline (Field-Tested) %1").arg(i);
            row.buy = u8("1 200 ₽");
            row.sale = u8("1 450 ₽");
            row.profit = u8("+12%");
            card.lines << row;
        }
        OracleEntryPtr entry = cardEntry(std::move(card));
        auto view = chat();
        const QList<RunFold*> found = entryOf(*view, entry)->findChildren<RunFold*>();
        QCOMPARE(found.size(), folds);
        // The expected wording comes from a RunFold made here with three hidden rows, 6 - 3, so
        // the test checks the count without spelling out the text.
        if (folds) QCOMPARE(found.first()->toggleText(), RunFold(FoldedRun{{DealRowLine{}, DealRowLine{}, DealRowLine{}}, true}, {}).toggleText());
    }

    void pendingCardWaits() {
        OracleEntryPtr pending = OracleEntry::pending();
        pending->setQuestion(u8("почему упала цена"));
        _thread->append(pending);
        auto view = chat();
        QWidget* item = entryOf(*view, pending);
        QVERIFY(item);
        QVERIFY(item->findChild<QWidget*>(QStringLiteral("stream-skeleton")));
        // The line that sends the question back belongs to an answer, so a waiting card must not
        // have it.
        QVERIFY(!item->findChild<QWidget*>(QStringLiteral("stream-understood")));
        auto* clock = item->findChild<ThinkingClock*>(QStringLiteral("stream-clock"));
        QVERIFY(clock);
        QCOMPARE(clock->timer()->interval(), 500);
        auto* bars = item->findChild<StreamBars*>();
        QVERIFY(bars);
        QCOMPARE(bars->loop()->periodMs(), 1600);
        QCOMPARE(bars->loop()->restValue(), 0.4);
        pending->setPending(false);
    }

    void barSweep_data() {
        QTest::addColumn<qreal>("phase");
        QTest::addColumn<qreal>("from");
        QTest::addColumn<qreal>("to");
        // The lit band is one bar wide and moves evenly: its left edge is -1.6 + 3.2 x phase,
        // which gives 0 half way and 1.6 at the end. At both ends it lies outside the bar, so the
        // jump back to the start is not seen.
        QTest::newRow("start: left of the bar") << 0.0 << -1.6 << -0.6;
        QTest::newRow("half way") << 0.5 << 0.0 << 1.0;
        QTest::newRow("end: right of the bar") << 1.0 << 1.6 << 2.6;
    }
    void barSweep() {
        QFETCH(qreal, phase);
        QFETCH(qreal, from);
        QFETCH(qreal, to);
        const auto [a, b] = streamBarBand(phase);
        // qFuzzyCompare is relative and of no use near zero, which the middle row hits, so both
        // sides are moved up by 10.
        QVERIFY(qFuzzyCompare(a + 10, from + 10));
        QVERIFY(qFuzzyCompare(b + 10, to + 10));
        // Bars run a little apart and wrap round.
        QVERIFY(qFuzzyCompare(streamBarPhase(2, 0.9) + 1, 0.14 + 1));
    }

    // ---- in the conversation view ----

    void conversationViewUsesTheStreamLook() {
        // Set before the view is made, so that the stream look is the one it builds; cleanup takes
        // the setting back.
        ChatDesign::setForTests(ChatDesign::stream);
        // Declared before the view, which holds a pointer to it, so it is destroyed after the
        // view.
        OracleThread thread;
        thread.markRestored();
        OracleView view(nullptr, {}, &thread, std::nullopt, {});
        view.resize(900, 700);
        view.show();
        auto* look = view.findChild<StreamChat*>();
        QVERIFY(look);
        // The conversation view hands out the look's own input field, so focus and typing from
        // outside land in the stream composer.
        QCOMPARE(view.askField(), look->inputField());
        QVERIFY(look->findChild<QWidget*>(QStringLiteral("chat-composer")));
        QVERIFY(look->findChild<QWidget*>(QStringLiteral("chat-thread")));
    }
};

QUANDREL_TEST(TstStreamChat);
#include "tst_stream_chat.moc"
