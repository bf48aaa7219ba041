// The classic look of the conversation: its input line, suggestions and hints, head marks, and
// the answer card's parts (sign, title, lines, note, steps, pin, thumbs, copy).
#include <QPlainTextEdit>
#include <QtTest>

#include "shell/answers/answer_fixture.h"
#include "shell/chat/current/answer_card.h"
#include "shell/chat/current/classic_chat.h"
#include "shell/chat/kit/conversation_views.h"
#include "shell/chat/kit/dislike_reason_line.h"
#include "shell/conversation/conversation_fixture.h"
#include "shell/router/section_names.h"
#include "test_registry.h"
#include "utils/strings.h"
#include "widgets/kit/scenery/neon_glyph.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Two body lines of different kinds, a plain string and a label with a value, so both go through
// the card. Steps are numbered from 1 and the first alone passes true as the last argument of
// askStep(). With the default of 0 the loop does not run and the card has no steps, which the copy
// mark and the title tests depend on.
IntentAnswer classicCard(const QString& title, int steps = 0) {
    IntentAnswer card = figuresCard(QStringLiteral("sales"), 0xFF45E89A, title);
    card.lines = {u8("Продано 3 предмета"), DetailLine{u8("Выручка"), u8("+1 200 ₽")}};
    for (int i = 0; i < steps; ++i) card.steps << askStep(u8("Шаг %1").arg(i + 1), u8("вопрос %1").arg(i + 1), i == 0);
    return card;
}

// Types text as key presses; QTest's own key clicks take ASCII only.
void typeInto(QWidget* target, const QString& text) {
    // The key code is 0, so the character travels in the event's text alone. sendEvent() delivers
    // synchronously: the field has the whole text when the loop ends, with no wait needed. The
    // loop goes by UTF-16 units, so a character outside the basic plane would arrive as two
    // presses.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(target, &release);
    }
}

// An empty answer is enough here: the tests need the card's later callback to be set, not what it
// yields. The co_return is what makes this function a coroutine.
QCoro::Task<IntentAnswer> classicLater() { co_return IntentAnswer{}; }

// The named child still on show: views being replaced linger, hidden, until their turn to go.
template <typename T = QWidget>
T* shownChild(const QWidget* root, const QString& name) {
    // isHidden() is also true for a child that nobody has shown yet, so the explicit attribute is
    // tested too. A widget is skipped if hide() was called on it, and counts if it merely waits
    // for its first show.
    for (T* w : root->findChildren<T*>(name))
        if (!(w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide))) return w;
    // Null stands for "not on show", so the tests use the result directly as a condition.
    return nullptr;
}

}  // namespace

// QObject has to be the first base for moc. The fixture is inherited privately; the thread, the
// host and the server used below are not declared in this class.
class TstClassicChat final : public QObject, ChatLookFixture {
    Q_OBJECT
    QStringList _pinned;
    // Counts calls of the close hook; init() sets it back to zero, so a test sees its own closes
    // alone.
    int _closes = 0;

    // The caller owns the view, and as a local it is destroyed before cleanup() closes the look.
    // Tests pass 420 for the handheld layout; the default of 900 gives the computer one.
    std::unique_ptr<ClassicChat> chat(int width = 900) { return shownLook<ClassicChat>(width, 700); }
    // The cast gives null if the input is some other widget; callers use the result unchecked.
    QPlainTextEdit* field(ClassicChat& view) { return qobject_cast<QPlainTextEdit*>(view.inputField()); }

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    // Qt Test runs this before every test function and again before each data row, so pins and
    // closes never carry over from one row to the next.
    void init() {
        _pinned.clear();
        _closes = 0;
        ConversationHooks hooks;
        // The hooks write to members through this, which is sound because the test object outlives
        // the look opened here.
        hooks.pin = [this](const QString& q) { _pinned << q; };
        hooks.close = [this] { ++_closes; };
        openLook(std::move(hooks));
    }
    // Runs after a failed row as well, so the next init() starts from a closed look.
    void cleanup() { closeLook(); }

    // ---- suggestions ----

    void suggestions_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QStringList>("history");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("fromHistory");
        // One history entry and eight hints make nine, below the limit of ten, so nothing is cut.
        // One of the nine is marked as history.
        QTest::newRow("empty: history then all hints")
            << QString() << QStringList{u8("баланс")}
            << QStringList{u8("баланс"), u8("что с аккаунтами"), u8("статистика продаж"), u8("продажи за сутки"),
                           u8("лучшие ножи"), u8("сделки от 20%"), u8("дешёвые сделки до 1000"), u8("сколько денег"),
                           u8("вывести 5000")}
            << 1;
        // The filter looks inside the text, not just at its start: "мои продажи вчера" matches
        // "продаж". "баланс" drops out, leaving two from history followed by two hints.
        QTest::newRow("filtered, history first")
            << u8("продаж") << QStringList{u8("мои продажи вчера"), u8("баланс"), u8("продажи неделя")}
            << QStringList{u8("мои продажи вчера"), u8("продажи неделя"), u8("статистика продаж"), u8("продажи за сутки")}
            << 2;
        // Duplicates are found regardless of case, and the history's spelling with the capital
        // letter is the one that stays.
        QTest::newRow("a hint in the history is offered once, as history")
            << u8("продаж") << QStringList{u8("Статистика продаж")}
            << QStringList{u8("Статистика продаж"), u8("продажи за сутки")} << 1;
        // The input differs from the history entry by a capital letter and a trailing space, and
        // still counts as the same text. The equal hint goes too, so the list is empty.
        QTest::newRow("the typed text itself is not offered")
            << u8("Статистика продаж ") << QStringList{u8("статистика продаж")} << QStringList{} << 0;
        // Eight history entries leave room for two hints: 8 + 2 = 10. The cut falls on the hints
        // at the end.
        QTest::newRow("at most ten")
            << QString()
            << QStringList{u8("a1"), u8("a2"), u8("a3"), u8("a4"), u8("a5"), u8("a6"), u8("a7"), u8("a8")}
            << QStringList{u8("a1"), u8("a2"), u8("a3"), u8("a4"), u8("a5"), u8("a6"), u8("a7"), u8("a8"),
                           u8("что с аккаунтами"), u8("статистика продаж")}
            << 8;
    }
    void suggestions() {
        QFETCH(QString, input);
        QFETCH(QStringList, history);
        QFETCH(QStringList, texts);
        QFETCH(int, fromHistory);
        const QList<Suggestion> got = classicSuggestions(input, history);
        QStringList shown;
        int marked = 0;
        for (const Suggestion& s : got) {
            shown << s.text;
            marked += s.fromHistory ? 1 : 0;
        }
        QCOMPARE(shown, texts);
        QCOMPARE(marked, fromHistory);
        // The count alone would accept history mixed in among the hints. This requires the marked
        // ones to fill the first positions: with fromHistory = 2, indexes 0 and 1 are marked and
        // the rest are not.
        for (int i = 0; i < got.size(); ++i) QCOMPARE(got[i].fromHistory, i < fromHistory);
    }

    // A fresh thread shows its suggestions; after a question they fold away while the input is
    // empty, the lightbulb shows, and a tap brings them back.
    void hintsFold() {
        auto view = chat();
        QVERIFY(!view->hintsFolded());
        QVERIFY(shownChild(view.get(), QStringLiteral("oracle-suggestions")));
        QVERIFY(!shownChild(view.get(), QStringLiteral("oracle-hints")));

        // The revision is not raised here: folding has to follow from rebuild() by itself, unlike
        // the list of entries.
        _thread->append(OracleEntry::asked(u8("баланс")));
        view->rebuild();
        QVERIFY(view->hintsFolded());
        QVERIFY(!shownChild(view.get(), QStringLiteral("oracle-suggestions")));
        auto* toggle = shownChild<HintsToggle>(view.get(), QStringLiteral("oracle-hints"));
        QVERIFY(toggle);
        toggle->tap();
        // The tap's effect is awaited with the event loop running. The state is then read from the
        // host's flags, where the view keeps the toggle.
        QTRY_VERIFY(shownChild(view.get(), QStringLiteral("oracle-suggestions")));
        QVERIFY(_host->flags().hintsOpen);
        QVERIFY(!view->hintsFolded());

        // Typing brings them back filtered, whatever the toggle says.
        _host->flags().hintsOpen = false;
        // With hintsOpen just set back to false, the typed text is the one thing left that can
        // unfold the suggestions. No rebuild() is called, so the key presses have to update the
        // view themselves.
        typeInto(field(*view), u8("продаж"));
        QVERIFY(!view->hintsFolded());
        QVERIFY(shownChild(view.get(), QStringLiteral("oracle-suggestions")));
    }

    // ---- the input line ----

    void inputShape_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("box");
        // The line holds up to 60 characters and the 61st turns it into a box. A line break does
        // so at any length, as the three-character text in the last row shows.
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("60 characters") << QString(60, u'а') << false;
        QTest::newRow("61 characters") << QString(61, u'а') << true;
        QTest::newRow("a short line break") << u8("а\nб") << true;
    }
    void inputShape() {
        QFETCH(QString, text);
        QFETCH(bool, box);
        // The rule is checked first as a plain function, then through a real view, so a failure
        // tells whether the rule or its use in the view broke.
        QCOMPARE(inputIsBox(text), box);
        auto view = chat();
        view->edit(text);
        QCOMPARE(view->inputText(), text);
        QCOMPARE(view->inputBoxed(), box);
    }

    // Shift+Enter breaks the line and asks nothing; Enter asks with the text as typed.
    void enterAsks() {
        auto view = chat();
        // The spy is attached before any key is sent, so an early question from Shift+Enter would
        // be counted.
        QSignalSpy asked(view.get(), &ClassicChat::asked);
        QPlainTextEdit* input = field(*view);
        input->setFocus();
        typeInto(input, u8("сколько у меня"));
        QTest::keyClick(input, Qt::Key_Return, Qt::ShiftModifier);
        typeInto(input, u8("всего"));
        QCOMPARE(asked.count(), 0);
        QCOMPARE(view->inputText(), u8("сколько у меня\nвсего"));
        QVERIFY(view->inputBoxed());

        // A blank line asks nothing.
        const auto before = _thread->entries().size();
        // edit() replaces the whole text, so the two lines typed above are gone and the field
        // holds three spaces. Both the signal and the number of entries must stay as they were.
        view->edit(QStringLiteral("   "));
        QTest::keyClick(input, Qt::Key_Return);
        QCOMPARE(asked.count(), 0);
        QCOMPARE(_thread->entries().size(), before);

        view->edit(u8("сколько у меня всего"));
        // The keypad's Enter is a different key code from Return and carries its own modifier. It
        // has to ask as well, and must not be treated like Shift+Enter.
        QTest::keyClick(input, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(asked.count(), 1);
        QCOMPARE(asked.at(0).at(0).toString(), u8("сколько у меня всего"));
        // The pipeline took it: the question is in the thread.
        QVERIFY(std::any_of(_thread->entries().begin(), _thread->entries().end(),
                            [](const OracleEntryPtr& e) { return e->asked() == u8("сколько у меня всего"); }));
        // The question started a real answer. The view goes away when this function returns, so
        // the test first waits for the thread to finish thinking.
        QTRY_VERIFY_WITH_TIMEOUT(!_thread->thinking(), kAnswerMs);
        QCOMPARE(view->inputText().contains(u'\t'), false);
    }

    // Tab completes with the first completion only while there are completions; Escape closes.
    void keys() {
        QString prefix;
        QList<Completion> offered;
        // The prefixes are tried in turn and the first with a completion is kept, so the test does
        // not depend on one particular word. If none completes, offered is left empty by the last
        // try and the check below stops the test.
        for (const QString& p : {u8("стат"), u8("разд"), u8("прод"), u8("сдел"), u8("бал"), u8("наст")}) {
            offered = completionsFor(p);
            if (!offered.isEmpty()) {
                prefix = p;
                break;
            }
        }
        QVERIFY2(!offered.isEmpty(), "some prefix completes");
        auto view = chat();
        QPlainTextEdit* input = field(*view);
        input->setFocus();

        // On an empty field there is nothing to complete. Tab must neither fill the host's input
        // nor leave a tab character in the field.
        QTest::keyClick(input, Qt::Key_Tab);
        QVERIFY(_host->input.isEmpty());
        QVERIFY(view->inputText().isEmpty());

        typeInto(input, prefix);
        // The view has to offer the same list as completionsFor(); the second half of its pair is
        // the text that Tab puts in.
        QCOMPARE(view->completions().size(), offered.size());
        QCOMPARE(view->completions().first().second, offered.first().input);
        QVERIFY(shownChild(view.get(), QStringLiteral("oracle-completions")));
        QTest::keyClick(input, Qt::Key_Tab);
        QCOMPARE(_host->input, offered.first().input);

        // Checked before Escape, so that the single close counted afterwards can come from that
        // key and not from Tab or typing.
        QCOMPARE(_closes, 0);
        QTest::keyClick(input, Qt::Key_Escape);
        QCOMPARE(_closes, 1);
    }

    // On a narrow window the suggestions hide while completions are offered; wide, both show.
    void pillsByWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("suggestionsShown");
        QTest::newRow("computer") << 900 << true;
        QTest::newRow("handheld") << 420 << false;
    }
    void pillsByWidth() {
        QFETCH(int, width);
        QFETCH(bool, suggestionsShown);
        QString prefix;
        // The prefix must have both completions and suggestions. With no suggestions of its own,
        // the handheld row would pass for the wrong reason.
        for (const QString& p : {u8("стат"), u8("прод"), u8("разд")})
            if (!completionsFor(p).isEmpty() && !classicSuggestions(p, {}).isEmpty()) {
                prefix = p;
                break;
            }
        QVERIFY(!prefix.isEmpty());
        auto view = chat(width);
        view->edit(prefix);
        QVERIFY(shownChild(view.get(), QStringLiteral("oracle-completions")));
        // Finding no view is the expected result on the handheld row, so the pointer is turned
        // into a bool and compared with the column.
        QCOMPARE(shownChild(view.get(), QStringLiteral("oracle-suggestions")) != nullptr, suggestionsShown);
    }

    // ---- the head row and the screenshot button ----

    void headMarks() {
        auto view = chat();
        // The fresh thread has nothing asked yet, so there is no wipe mark, and the screenshot
        // button waits for shotsAvailable. Closing is offered from the start.
        QVERIFY(!shownChild(view.get(), QStringLiteral("oracle-wipe")));
        QVERIFY(shownChild(view.get(), QStringLiteral("oracle-close")));
        QVERIFY(!shownChild(view.get(), QStringLiteral("oracle-attach-shot")));
        QVERIFY(shownChild(view.get(), QStringLiteral("chat-thread")));
        QVERIFY(shownChild(view.get(), QStringLiteral("chat-composer")));

        _thread->append(OracleEntry::asked(u8("баланс")));
        _host->flags().shotsAvailable = true;
        _host->flags().revision++;
        view->rebuild();
        QVERIFY(shownChild(view.get(), QStringLiteral("oracle-wipe")));
        QWidget* shot = shownChild(view.get(), QStringLiteral("oracle-attach-shot"));
        QVERIFY(shot);
        QCOMPARE(shot->toolTip(), u8("Вопрос снимком экрана"));
        _host->flags().shooting = true;
        view->rebuild();
        // The button is looked up again on each try, since the view may replace it while it
        // redraws. The revision was not raised for this change: the tooltip follows the shooting
        // flag.
        QTRY_COMPARE(shownChild(view.get(), QStringLiteral("oracle-attach-shot"))->toolTip(), u8("Читаю снимок…"));
    }

    // ---- entries ----

    // The list is built again only when the revision moved.
    void entriesFollowRevision() {
        auto view = chat();
        // The first entry of a fresh thread is its greeting. Its view's address serves below as
        // the sign of whether it was kept or built again.
        QWidget* greeting = view->entryView(_thread->entries().first().get());
        QVERIFY(greeting);
        view->rebuild();
        QCOMPARE(view->entryView(_thread->entries().first().get()), greeting);
        auto entry = cardEntry(classicCard(u8("Баланс")));
        _host->flags().revision++;
        view->rebuild();
        QVERIFY(view->entryView(entry.get()));
        QVERIFY(view->entryView(entry.get())->findChild<AnswerCard*>());
        // The greeting did not change and keeps its view; the card that changed is drawn anew.
        QCOMPARE(view->entryView(_thread->entries().first().get()), greeting);
        // A QPointer becomes null when its widget is deleted. With a plain pointer, a new view
        // placed at the freed address would look like the old one and fail the test.
        QPointer<QWidget> card = view->entryView(entry.get());
        entry->setSummary(u8("Balance"));
        _host->flags().revision++;
        view->rebuild();
        QVERIFY(view->entryView(entry.get()) != card.data());
        QCOMPARE(view->entryView(_thread->entries().first().get()), greeting);
        // A removed entry's view goes.
        _thread->remove(entry);
        // Removing the entry from the thread does not touch the list by itself; the raised
        // revision makes rebuild() drop the view.
        _host->flags().revision++;
        view->rebuild();
        QVERIFY(!view->entryView(entry.get()));
    }

    // A said text still being written shows alone; a finished one gets its copy mark, and a
    // model reply to a question its thumbs.
    void saidEntry_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("model");
        QTest::addColumn<bool>("copy");
        QTest::addColumn<bool>("thumbs");
        // The trailing block is what marks a text as still being written. The blank row gets no
        // marks either, although it is a model reply to a question.
        QTest::newRow("writing") << u8("Считаю▍") << true << false << false;
        QTest::newRow("model reply") << u8("Готово") << true << true << true;
        QTest::newRow("plain text") << u8("Готово") << false << true << false;
        QTest::newRow("blank") << u8("  ") << true << false << false;
    }
    void saidEntry() {
        QFETCH(QString, text);
        QFETCH(bool, model);
        QFETCH(bool, copy);
        QFETCH(bool, thumbs);
        auto entry = OracleEntry::said(text);
        entry->setModel(model);
        // Question and steps are set on all rows, so the marks differ by the text and the model
        // flag alone.
        entry->setQuestion(u8("расскажи анекдот"));
        entry->setSteps({askStep(u8("Ещё"), u8("ещё"))});
        _thread->append(entry);
        auto view = chat();
        QWidget* shown = view->entryView(entry.get());
        QVERIFY(shown);
        QCOMPARE(shown->findChild<CopyButton*>() != nullptr, copy);
        QCOMPARE(shown->findChild<Thumbs*>() != nullptr, thumbs);
        // The related steps follow the copy mark, not the thumbs: a finished plain text has them,
        // one still being written does not.
        QCOMPARE(shown->findChild<QWidget*>(QStringLiteral("related-steps")) != nullptr, copy);
    }

    // A disliked answer to a question is followed by the reason chips.
    void dislikedShowsReasons() {
        auto entry = cardEntry(classicCard(u8("Баланс")));
        // The thumb is an optional bool: false is a dislike, which is not the same as no rating.
        entry->setThumb(false);
        entry->setFeedbackId(QStringLiteral("f1"));
        // The reply is set up before the click, because tapping a chip posts the reason.
        _f.server().answerJson("POST", "/oracle/feedback/reason", Json::object());
        auto view = chat();
        auto* line = view->entryView(entry.get())->findChild<DislikeReasonLine*>(QStringLiteral("dislike-reasons"));
        QVERIFY(line);
        QVERIFY(!line->chips().isEmpty());
        DislikeReasonChip* first = line->chips().first();
        QTest::mouseClick(first, Qt::LeftButton);
        // The reason may reach the entry after the server's reply, so it is awaited rather than
        // read at once.
        QTRY_COMPARE(entry->reason(), std::optional<QString>(first->id()));
    }

    // ---- the answer card ----

    void cardParts_data() {
        QTest::addColumn<bool>("handheld");
        QTest::newRow("computer") << false;
        QTest::newRow("handheld") << true;
    }
    void cardParts() {
        QFETCH(bool, handheld);
        auto entry = cardEntry(classicCard(u8("Продажи за сутки"), 3));
        // The spaces around the summary are there to be trimmed: the note is expected as "Sales of
        // the day".
        entry->setSummary(u8("  Sales of the day  "));
        auto view = chat(handheld ? 420 : 900);
        auto* card = view->entryView(entry.get())->findChild<AnswerCard*>();
        QVERIFY(card);
        auto* glyph = card->findChild<NeonGlyph*>(QStringLiteral("answer-glyph"));
        QVERIFY(glyph);
        QCOMPARE(glyph->glyph(), QStringLiteral("sales"));
        QCOMPARE(glyph->width(), handheld ? 24 : 28);
        auto* title = card->findChild<TypeIn*>(QStringLiteral("answer-title"));
        QVERIFY(title);
        QCOMPARE(title->text(), u8("Продажи за сутки"));
        auto* note = card->findChild<QLabel*>(QStringLiteral("answer-note"));
        QVERIFY(note);
        QCOMPARE(note->text(), u8("Sales of the day"));
        // As plain text, any markup in a summary is shown literally instead of being rendered.
        QCOMPARE(note->textFormat(), Qt::PlainText);
        QVERIFY(card->findChild<QWidget*>(QStringLiteral("answer-pin")));
        QCOMPARE(card->findChildren<AskPill*>().size(), 3);
        // The handheld layout puts the steps in a grid; on the computer the same three pills stand
        // without one.
        QCOMPARE(card->findChild<StepGrid*>() != nullptr, handheld);
        // Exactly one of each, in both layouts: marks drawn beside the steps must not be drawn a
        // second time elsewhere on the card.
        QCOMPARE(card->findChildren<Thumbs*>().size(), 1);
        QCOMPARE(card->findChildren<CopyButton*>().size(), 1);
        QVERIFY(card->copyText().contains(u8("Продажи за сутки")));
        QVERIFY(card->copyText().contains(u8("Sales of the day")));
    }

    // The pin asks the desktop to pin the question; not-understood cards get neither pin nor thumbs.
    void pinAndThumbs_data() {
        QTest::addColumn<bool>("notUnderstood");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("later");
        QTest::addColumn<bool>("pin");
        QTest::addColumn<bool>("thumbs");
        // Each column can take marks away: without a question there is nothing to pin or rate, a
        // card not understood loses both even when asked, and a deferred part costs the thumbs but
        // leaves the pin.
        QTest::newRow("plain card") << false << true << false << true << true;
        QTest::newRow("not understood") << true << true << false << false << false;
        QTest::newRow("no question") << false << false << false << false << false;
        QTest::newRow("deferred part") << false << true << true << true << false;
    }
    void pinAndThumbs() {
        QFETCH(bool, notUnderstood);
        QFETCH(bool, asked);
        QFETCH(bool, later);
        QFETCH(bool, pin);
        QFETCH(bool, thumbs);
        IntentAnswer card = classicCard(u8("Баланс"));
        card.notUnderstood = notUnderstood;
        if (later) card.later = [] { return classicLater(); };
        // The optional type is spelled out because the two branches of the conditional need a
        // common type with std::nullopt.
        auto entry = cardEntry(card, asked ? std::optional<QString>(u8("какой баланс")) : std::nullopt);
        auto view = chat();
        auto* shown = view->entryView(entry.get())->findChild<AnswerCard*>();
        QVERIFY(shown);
        auto* pinMark = shown->findChild<QAbstractButton*>(QStringLiteral("answer-pin"));
        QCOMPARE(pinMark != nullptr, pin);
        QCOMPARE(shown->findChild<Thumbs*>() != nullptr, thumbs);
        // A card without steps and with a deferred part has no copy mark.
        QCOMPARE(shown->findChild<CopyButton*>() != nullptr, !later);
        if (pinMark) {
            pinMark->click();
            // The hook receives the question "какой баланс", not the card's title "Баланс", and
            // gets it once.
            QCOMPARE(_pinned, QStringList{u8("какой баланс")});
        }
    }

    // One rating per answer: the second tap on a thumb does nothing.
    void thumbsOnce() {
        auto entry = cardEntry(classicCard(u8("Баланс")));
        auto view = chat();
        auto* thumbs = view->entryView(entry.get())->findChild<Thumbs*>();
        QVERIFY(thumbs);
        // The first choice stands: neither the opposite thumb nor the same one again changes the
        // entry or sends another request.
        thumbs->choose(true);
        thumbs->choose(false);
        thumbs->choose(true);
        QCOMPARE(entry->thumb(), std::optional<bool>(true));
        QTRY_COMPARE(_f.rest.server->count("POST", QStringLiteral("/oracle/feedback")), 1);
        // Lets a second request that may still be queued go out, so that the repeated count below
        // would notice it.
        QCoreApplication::processEvents();
        QTRY_COMPARE(_f.rest.server->count("POST", QStringLiteral("/oracle/feedback")), 1);
        // Drawn again, the card shows the verdict and its thumbs no longer react.
        _host->flags().revision++;
        view->rebuild();
        auto* again = view->entryView(entry.get())->findChild<Thumbs*>();
        QVERIFY(again);
        QCOMPARE(again->value(), std::optional<bool>(true));
        // The verdict comes from the entry, so a newly built Thumbs is locked from the start and
        // not just the one that was tapped.
        again->choose(false);
        QCOMPARE(entry->thumb(), std::optional<bool>(true));
    }

    // A card without steps and with an empty title shows no marks.
    void noMarksWithoutTitle() {
        IntentAnswer card = classicCard(QString());
        // The card is built directly, without a thread. A thumb callback is passed, so the missing
        // thumbs are due to the empty title and not to a missing callback.
        AnswerCard view({card, false, {}, {}, {}, [](bool) {}, std::nullopt, {}}, ChatScale::ofWidth(900));
        QVERIFY(!view.findChild<Thumbs*>());
        QVERIFY(!view.findChild<CopyButton*>());
    }

    // Locked steps do not react.
    void lockedSteps() {
        int taps = 0;
        IntentAnswer card = classicCard(u8("Баланс"), 2);
        AnswerCard view({card, true, [&](const IntentStep&) { ++taps; }, {}, {}, {}, std::nullopt, {}}, ChatScale::ofWidth(900));
        view.show();
        for (AskPill* pill : view.findChildren<AskPill*>()) QTest::mouseClick(pill, Qt::LeftButton);
        QCOMPARE(taps, 0);
        // The same card with the locked flag off. This shows that the clicks do reach the pills,
        // so the zero above is the lock's doing; two steps give two taps.
        AnswerCard open({card, false, [&](const IntentStep&) { ++taps; }, {}, {}, {}, std::nullopt, {}}, ChatScale::ofWidth(900));
        open.show();
        for (AskPill* pill : open.findChildren<AskPill*>()) QTest::mouseClick(pill, Qt::LeftButton);
        QCOMPARE(taps, 2);
    }

    // ---- the step grid ----

    void stepGroups_data() {
        QTest::addColumn<QList<qreal>>("labels");
        QTest::addColumn<QString>("groups");
        const qreal width = 328;  // half (328 - 8) / 2 = 160: a label fits it up to 132
        Q_UNUSED(width);
        // Labels are taken from left to right, and two neighbours share a row when both are at
        // most 132 wide. A third short one has no partner left and gets a row to itself.
        QTest::newRow("two short pair") << QList<qreal>{100, 120} << "01";
        QTest::newRow("three short: the third alone") << QList<qreal>{100, 120, 90} << "01 2";
        QTest::newRow("a long first stands alone, the rest pair") << QList<qreal>{200, 100, 100} << "0 12";
        QTest::newRow("edge: 132 fits") << QList<qreal>{132, 132} << "01";
        // The first label fits a half but its neighbour at 133 does not, so both stand alone.
        // Steps 0 and 2 would fit together but are not joined, since that would change the order.
        QTest::newRow("edge: 133 does not") << QList<qreal>{132, 133, 10} << "0 1 2";
        QTest::newRow("one step") << QList<qreal>{50} << "0";
    }
    void stepGroups() {
        QFETCH(QList<qreal>, labels);
        QFETCH(QString, groups);
        QStringList shown;
        // Each group is written as its indexes, so {0, 1} and {2} become "01 2". One digit per
        // index is enough for the few labels used here.
        for (const QList<int>& g : StepGrid::groupsFor(labels, 328)) {
            QString s;
            for (int i : g) s += QString::number(i);
            shown << s;
        }
        QCOMPARE(shown.join(u' '), groups);
    }

    void marksBeside_data() {
        QTest::addColumn<bool>("handheld");
        QTest::addColumn<qreal>("label");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<bool>("fits");
        // Handheld: 328 − 3 × (19 + 24) − 8 = 191, less the 28 of room: 163.
        QTest::newRow("handheld fits") << true << 163.0 << 3 << true;
        // One more than the 163 worked out above, so the limit itself still fits and the next
        // value does not.
        QTest::newRow("handheld too long") << true << 164.0 << 3 << false;
        // Computer: 328 − 1 × (15 + 12) − 8 = 293, less 28: 265.
        QTest::newRow("computer copy only") << false << 265.0 << 1 << true;
        // One button and the smaller computer sizes leave more room for the label, yet the limit
        // is just as sharp: 265 fits, 266 does not.
        QTest::newRow("computer too long") << false << 266.0 << 1 << false;
    }
    void marksBeside() {
        QFETCH(bool, handheld);
        QFETCH(qreal, label);
        QFETCH(int, buttons);
        QFETCH(bool, fits);
        // The 420 or 900 picks the sizes of the marks alone; the row's own width is 328 in both
        // cases.
        QCOMPARE(StepGrid::marksFitBeside(label, 328, buttons, ChatScale::ofWidth(handheld ? 420 : 900)), fits);
    }

    // A handheld grid with a deferred part and no thumb callback has no marks row.
    void gridWithoutMarks() {
        IntentAnswer card = classicCard(u8("Баланс"), 2);
        // The deferred part takes away the copy mark, and the empty callback below the thumbs.
        // With nothing to put in it, the marks row is not made at all, while the step grid stays.
        card.later = [] { return classicLater(); };
        AnswerCard view({card, false, {}, {}, {}, {}, std::nullopt, {}}, ChatScale::ofWidth(420));
        QVERIFY(view.findChild<StepGrid*>());
        QVERIFY(!view.findChild<QWidget*>(QStringLiteral("answer-marks")));
        QVERIFY(!view.findChild<CopyButton*>());
    }
};

// The moc include that follows is needed because this Q_OBJECT class is declared in a .cpp;
// without it the class has no meta-object code and does not link.
QUANDREL_TEST(TstClassicChat);
#include "tst_classic_chat.moc"
