// The chat parts every look draws: the queries over the thread, which entries may be rated,
// closing an object answer out of the conversation and putting it back, and the callbacks that
// reach the view's host.
#include <QSignalSpy>
#include <QtTest>

#include "l10n/app_localizations.h"
#include "scope_fixture.h"
#include "shell/cards/plan_session.h"
#include "shell/conversation/conversation_fixture.h"
#include "shell/chat/chat_parts.h"
#include "shell/conversation/conversation_fixture.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

// Sets only the title, leaving the rest of IntentAnswer at its defaults. The "settled card" row
// relies on those defaults: such a card, once it has a question, must count as ratable.
IntentAnswer partsCard(const QString& title) {
    IntentAnswer c;
    c.title = title;
    return c;
}

// The question is attached in a separate step because an entry made by OracleEntry::answer alone
// counts as having none; the "card without a question" row depends on that difference.
OracleEntryPtr partsAnswer(const QString& question, const QString& title) {
    OracleEntryPtr e = OracleEntry::answer(partsCard(title));
    e->setQuestion(question);
    return e;
}


}  // namespace

// Qt Test runs init() before and cleanup() after every test function and every data row, so each
// row starts with a fresh thread, host and set of closed turns and may change them freely.
class TstChatParts final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The language is fixed first because several tests compare Russian interface text word for
    // word. ClosedTurns is reached through static calls, so its state would outlive this object;
    // it is signed out and then loaded for "u1" so that its counts start from zero.
    void init() {
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        _scope = std::make_unique<test::ScopeFixture>();
        ClosedTurns::signedOut();
        ClosedTurns::load(QStringLiteral("u1"));
        _thread = std::make_unique<OracleThread>();
        _host = test::TestConversationHost::make(nullptr, _thread.get());
    }
    // The host was given a raw pointer to the thread, so it is dropped first and never holds a
    // pointer to a destroyed thread. The scope goes last, after ClosedTurns has been signed out.
    void cleanup() {
        _host.reset();
        _thread.reset();
        ClosedTurns::signedOut();
        _scope.reset();
    }

    // Checks the empty case first, then a thread with a question, a finished card, a plain line
    // and a pending entry. The thread already holds its opening line at this point, and that line
    // must not count as a question or a card.
    void queriesOverTheThread() {
        ChatParts empty(*_host);
        QVERIFY(!empty.asked());
        QCOMPARE(empty.askedCount(), 0);
        QVERIFY(!empty.lastAsked());
        QVERIFY(!empty.latestCard());
        QVERIFY(!empty.thinking());

        // The suffix after the dot is part of the stored question, yet lastAsked() must return
        // just "баланс".
        _thread->append(OracleEntry::asked(QStringLiteral("баланс · Telegram")));
        const OracleEntryPtr card = partsAnswer(QStringLiteral("баланс"), QStringLiteral("Баланс"));
        _thread->append(card);
        _thread->append(OracleEntry::said(QStringLiteral("и ещё")));
        const OracleEntryPtr waiting = OracleEntry::pending();
        // The pending entry carries a card of its own, so latestCard() has to skip it because it
        // is pending and not because it has no card.
        waiting->setAnswer(partsCard(QStringLiteral("Собирается")));
        _thread->append(waiting);
        ChatParts parts(*_host);
        QVERIFY(parts.asked());
        // The finished card also carries the question "баланс", but the count stays at 1: entries
        // made by asked() are counted, not answers that remember their question.
        QCOMPARE(parts.askedCount(), 1);
        QCOMPARE(parts.lastAsked(), QStringLiteral("баланс"));
        QCOMPARE(parts.latestCard(), card);  // the pending one is passed over
        QVERIFY(parts.thinking());

        // a new question hides the older cards
        _thread->append(OracleEntry::asked(QStringLiteral("продажи")));
        // A new ChatParts is built after the append, so these checks do not depend on whether an
        // earlier one follows later changes to the thread.
        ChatParts next(*_host);
        QVERIFY(!next.latestCard());
        QCOMPARE(next.askedCount(), 2);
        QCOMPARE(next.lastAsked(), QStringLiteral("продажи"));
    }

    // The kind column is the case number in the switch of whatMayBeRated(), with 10 falling to its
    // default branch, so a new row needs a matching case. The two flags are independent: a card
    // that may not be rated is still an object that can be closed.
    void whatMayBeRated_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("ratable");
        QTest::addColumn<bool>("object");
        QTest::newRow("settled card") << 0 << true << true;
        QTest::newRow("card without a question") << 1 << false << true;
        QTest::newRow("card still completing") << 2 << false << true;
        QTest::newRow("card not understood") << 3 << false << true;
        QTest::newRow("card without a title") << 4 << false << true;
        QTest::newRow("model reply") << 5 << true << true;
        QTest::newRow("model reply without a question") << 6 << false << true;
        QTest::newRow("result text") << 7 << false << true;
        QTest::newRow("blank text") << 8 << false << false;
        QTest::newRow("pending") << 9 << false << true;
        QTest::newRow("question") << 10 << false << false;
    }
    void whatMayBeRated() {
        QFETCH(int, kind);
        QFETCH(bool, ratable);
        QFETCH(bool, object);
        const QString q = QStringLiteral("баланс");
        OracleEntryPtr e;
        IntentAnswer card = partsCard(QStringLiteral("Баланс"));
        switch (kind) {
            case 0: e = partsAnswer(q, card.title); break;
            case 1: e = OracleEntry::answer(card); break;
            case 2:
                // The presence of this continuation is what marks the card as still completing;
                // the test itself never runs it. It captures nothing, so the coroutine has no
                // captured state that could dangle.
                card.later = []() -> QCoro::Task<IntentAnswer> { co_return IntentAnswer{}; };
                e = OracleEntry::answer(card);
                e->setQuestion(q);
                break;
            case 3:
                card.notUnderstood = true;
                e = OracleEntry::answer(card);
                e->setQuestion(q);
                break;
            case 4: e = partsAnswer(q, QString()); break;
            case 5:
            // Cases 5 and 6 build the same model reply and differ only in the question, which
            // shows that a model reply needs one to be ratable. Case 7 has the question but not
            // the model flag, and that is not enough either.
            case 6:
                e = OracleEntry::said(QStringLiteral("Ответ модели"));
                e->setModel(true);
                if (kind == 5) e->setQuestion(q);
                break;
            case 7:
                e = OracleEntry::said(QStringLiteral("Готово"));
                e->setQuestion(q);
                break;
            // The text is spaces rather than empty, so isObject() has to treat whitespace as
            // nothing to show.
            case 8: e = OracleEntry::said(QStringLiteral("   ")); break;
            case 9: e = OracleEntry::pending(); break;
            default: e = OracleEntry::asked(q); break;
        }
        QCOMPARE(ChatParts::ratable(*e), ratable);
        QCOMPARE(ChatParts::isObject(*e), object);
    }

    // Closing one answer: the question goes too only when nothing else answered it.
    void closingAnObject_data() {
        QTest::addColumn<bool>("secondAnswer");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<int>("removed");
        QTest::addColumn<bool>("recorded");
        // The thread is opening line, question, card, next question. The card is the sole answer,
        // so entries 1 and 2 both go: removed is 2, the index is 3 - 2 = 1, and the closed turn is
        // recorded.
        QTest::newRow("only answer") << false << QStringList{"said:Слушаю. Спросите про продажи, сделки, деньги или аккаунты — или назовите раздел.", "q:продажи"} << 2 << true;
        // The extra line still answers the question, so only the card at position 2 goes: removed
        // is 1 and the index is 3 - 1 = 2. Part of the turn remains, so nothing is recorded and no
        // time is returned.
        QTest::newRow("one of two") << true << QStringList{"said:Слушаю. Спросите про продажи, сделки, деньги или аккаунты — или назовите раздел.", "q:баланс", "said:и ещё", "q:продажи"} << 1 << false;
    }
    void closingAnObject() {
        QFETCH(bool, secondAnswer);
        QFETCH(QStringList, left);
        QFETCH(int, removed);
        QFETCH(bool, recorded);
        const OracleEntryPtr question = OracleEntry::asked(QStringLiteral("баланс"));
        // A fixed time lets the returned value be compared exactly, which shows that it comes from
        // the question's stored turn time and not from the clock at closing.
        const QDateTime stored = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, Qt::UTC);
        OracleThread::setTurnTime(*question, stored);
        const OracleEntryPtr card = partsAnswer(QStringLiteral("баланс"), QStringLiteral("Баланс"));
        _thread->append(question);
        _thread->append(card);
        if (secondAnswer) _thread->append(OracleEntry::said(QStringLiteral("и ещё")));
        const OracleEntryPtr next = OracleEntry::asked(QStringLiteral("продажи"));
        _thread->append(next);
        // The spy starts after the appends, so it counts the close alone. One signal is expected
        // even when both the question and the card are removed.
        QSignalSpy changed(_thread.get(), &OracleThread::changed);

        const std::optional<ClosedObject> closed = ChatParts(*_host).closeObject(card);
        QVERIFY(closed);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(test::threadShape(*_thread), left);
        QCOMPARE(closed->entries.size(), removed);
        QCOMPARE(closed->index, 3 - removed);
        QCOMPARE(closed->question, QStringLiteral("баланс"));
        QCOMPARE(closed->at.has_value(), recorded);
        if (recorded) QCOMPARE(*closed->at, stored);
        // The neighbours are those around the removed run. With a second answer they are the
        // question and the line now at position 2; otherwise they are the opening line and the
        // next question.
        QCOMPARE(closed->before, secondAnswer ? question : _thread->entries().first());
        QCOMPARE(closed->after, secondAnswer ? _thread->entries()[2] : next);
        QCOMPARE(int(ClosedTurns::closed().size()), recorded ? 1 : 0);

        // closing it again finds nothing and changes nothing
        QVERIFY(!ChatParts(*_host).closeObject(card));
        QCOMPARE(changed.count(), 1);
    }

    void closedRunIds_data() {
        QTest::addColumn<bool>("questionId");
        QTest::addColumn<bool>("answerId");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("all known") << true << true << true << QStringList{"q", "a"};
        QTest::newRow("answer id missing") << true << false << false << QStringList{"q"};
        QTest::newRow("question id missing") << false << true << false << QStringList{"a"};
    }
    void closedRunIds() {
        QFETCH(bool, questionId);
        QFETCH(bool, answerId);
        QFETCH(bool, complete);
        QFETCH(QStringList, ids);
        const OracleEntryPtr q = OracleEntry::asked(QStringLiteral("баланс"));
        const OracleEntryPtr a = partsAnswer(QStringLiteral("баланс"), QStringLiteral("Баланс"));
        const OracleEntryPtr waiting = OracleEntry::pending();  // still pending: not missing an id
        if (questionId) (void)OracleThread::noteTurnId(*q, QStringLiteral("q"));
        if (answerId) (void)OracleThread::noteTurnId(*a, QStringLiteral("a"));
        // Completeness requires an id for the question and for each settled answer. The pending
        // entry has no id, yet the first row is still complete with "q" and "a"; ids that are
        // known are returned even when the set is incomplete.
        QCOMPARE(ChatParts::closedTurnIds({q, a, waiting}, q), (ClosedIds{complete, ids}));
        // Without a question the result is incomplete whatever the answers hold; in the first row
        // the answer does have its id and the outcome is the same.
        QCOMPARE(ChatParts::closedTurnIds({a}, nullptr).complete, false);
    }

    // Reopening puts the run back after the entry before it, else before the one after it, else
    // at its old place held within the thread.
    void reopening_data() {
        QTest::addColumn<bool>("beforeGone");
        QTest::addColumn<bool>("afterGone");
        QTest::addColumn<bool>("shorter");
        QTest::addColumn<QStringList>("shape");
        QTest::newRow("in place") << false << false << false << QStringList{"said:а", "q:баланс", "card:Баланс", "q:б", "said:в"};
        QTest::newRow("before gone") << true << false << false << QStringList{"q:баланс", "card:Баланс", "q:б", "said:в"};
        // Only the last line is left and the old index is 1, so the run goes in at 1, after that
        // line.
        QTest::newRow("both gone") << true << true << false << QStringList{"said:в", "q:баланс", "card:Баланс"};
        // The thread is empty here, so the old index 1 is held down to 0 and the run becomes the
        // whole thread.
        QTest::newRow("both gone, shorter") << true << true << true << QStringList{"q:баланс", "card:Баланс"};
    }
    void reopening() {
        QFETCH(bool, beforeGone);
        QFETCH(bool, afterGone);
        QFETCH(bool, shorter);
        QFETCH(QStringList, shape);
        // Removes the opening line so that positions start with the test's own entries: the first
        // line at 0, the question at 1 and the card at 2. That is why the closed index below is 1.
        _thread->remove(_thread->entries().first());
        const OracleEntryPtr a = OracleEntry::said(QStringLiteral("а"));
        const OracleEntryPtr b = OracleEntry::asked(QStringLiteral("б"));
        const OracleEntryPtr c = OracleEntry::said(QStringLiteral("в"));
        const OracleEntryPtr card = partsAnswer(QStringLiteral("баланс"), QStringLiteral("Баланс"));
        _thread->append(a);
        _thread->append(OracleEntry::asked(QStringLiteral("баланс")));
        _thread->append(card);
        _thread->append(b);
        _thread->append(c);
        ChatParts parts(*_host);
        const std::optional<ClosedObject> closed = parts.closeObject(card);
        QVERIFY(closed);
        QCOMPARE(closed->index, 1);
        QCOMPARE(int(ClosedTurns::closed().size()), 1);
        // Neighbours are removed between closing and reopening, so the entries saved in the closed
        // object may no longer be in the thread when it is put back.
        if (beforeGone) _thread->remove(a);
        if (afterGone) _thread->remove(b);
        if (shorter) _thread->remove(c);
        QSignalSpy changed(_thread.get(), &OracleThread::changed);
        parts.reopenObject(*closed);
        // The question and the card return together under a single change signal, and the record
        // of the closed turn is dropped as well.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(test::threadShape(*_thread), shape);
        QVERIFY(ClosedTurns::closed().empty());
    }

    // An answer closed while pending must not come back as pending. Reopening turns the same entry
    // into a plain line asking the user to repeat the question.
    void reopeningAPendingAnswer() {
        _thread->append(OracleEntry::asked(QStringLiteral("баланс")));
        const OracleEntryPtr waiting = OracleEntry::pending();
        waiting->setQuestion(QStringLiteral("баланс"));
        _thread->append(waiting);
        ChatParts parts(*_host);
        const std::optional<ClosedObject> closed = parts.closeObject(waiting);
        QVERIFY(closed);
        // The entry left is the thread's opening line: the pending entry was the question's sole
        // answer, so the question was closed with it.
        QCOMPARE(_thread->entries().size(), 1);
        parts.reopenObject(*closed);
        QVERIFY(!waiting->isPending());
        QCOMPARE(waiting->saidText(), QStringLiteral("Ответ убрали, пока он собирался, — спросите ещё раз."));
        QVERIFY(_thread->holds(waiting));
    }

    void callbacksReachTheHost() {
        QStringList opened;
        ConversationHooks hooks;
        hooks.openSection = [&opened](const QString& id) { opened << id; };
        // Replaces the host from init() with one that has the hooks, on the same thread. Flags are
        // set before ChatParts is built because the checks below read them as plain fields of it.
        _host = test::TestConversationHost::make(nullptr, _thread.get(), {}, QStringLiteral("u1"), hooks);
        _host->flags().busy = true;
        _host->flags().revision = 7;
        ChatPartsView view;
        view.completions = {{QStringLiteral("продажи за неделю"), QStringLiteral("продажи за неделю")}};
        view.foldHints = true;
        ChatParts parts(*_host, view);
        QVERIFY(parts.busy);
        QCOMPARE(parts.revision, 7);
        QVERIFY(parts.foldHints);
        QCOMPARE(parts.completions.size(), 1);
        QCOMPARE(parts.thread, _thread.get());
        QCOMPARE(parts.userId, QStringLiteral("u1"));
        QVERIFY(!parts.canListen);

        parts.toggleHints();
        QVERIFY(_host->flags().hintsOpen);
        QCOMPARE(_host->redraws, 1);
        parts.edit(QStringLiteral("баланс"));
        QCOMPARE(_host->input, QStringLiteral("баланс"));
        parts.onOpen(QStringLiteral("sales"));
        QCOMPARE(opened, QStringList{"sales"});

        // a question asked from inside an answer makes that answer's plan the open one
        IntentAnswer planCard = partsCard(QStringLiteral("План"));
        planCard.plan = std::make_shared<PlanSession>();
        const OracleEntryPtr planEntry = OracleEntry::answer(planCard);
        QStringList asked;
        // Replacing the ask callback keeps the question from going through the conversation;
        // askOn() must pass its text through this member.
        parts.ask = [&asked](const QString& text) { asked << text; };
        parts.askOn(planEntry, QStringLiteral("почему так"));
        // Shared pointers compare by address, so this requires the very session held by the
        // answer, not an equal copy.
        QCOMPARE(_thread->memory().plan, planCard.plan);
        QCOMPARE(asked, QStringList{"почему так"});

        // once the host is gone the callbacks do nothing
        ChatParts late(*_host);
        // This drops the test's own reference to the host. Had the callbacks kept the host alive,
        // onOpen("fee") would still reach the hook and add a second entry to the opened list.
        _host.reset();
        late.toggleHints();
        late.onOpen(QStringLiteral("fee"));
        late.edit(QStringLiteral("x"));
        QCOMPARE(opened, QStringList{"sales"});
    }

private:
    // Declared in the order they are built, so that default destruction also releases the host
    // before the thread it points to, and the scope last.
    std::unique_ptr<test::ScopeFixture> _scope;
    std::unique_ptr<OracleThread> _thread;
    std::shared_ptr<test::TestConversationHost> _host;
};

QUANDREL_TEST(TstChatParts);
#include "tst_chat_parts.moc"
