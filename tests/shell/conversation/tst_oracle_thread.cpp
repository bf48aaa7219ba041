// The conversation thread: its entries, memory and records, and the rebuild of the server's
// stored copy into entries, deferred parts, rebuild chains and failures included.
#include <QSignalSpy>
#include <QtTest>
#include <stdexcept>

#include "async_test.h"
#include "l10n/app_localizations.h"
#include "l10n/desk_texts.h"
#include "platform/async_utils.h"
#include "services/api_exception.h"
#include "shell/cards/plan_session.h"
#include "shell/conversation/conversation_fixture.h"
#include "shell/conversation/oracle_thread.h"
#include "shell/live/live_fixture.h"
#include "test_registry.h"
#include "timer_wait.h"

using namespace quandrel;
using namespace std::chrono_literals;

namespace {

// Source is fixed to "app"; a test that needs another origin overwrites the field afterwards, as
// the Telegram one does. Leaving id out stores no id at all, which the turnIds checks rely on.
OracleTurn threadTurn(const char* role, const char* text, std::optional<QString> id = std::nullopt) {
    OracleTurn t;
    t.role = QString::fromLatin1(role);
    // The texts are Cyrillic, so they must be decoded as UTF-8; Latin-1, good enough for the ASCII
    // role names, would garble them.
    t.text = QString::fromUtf8(text);
    t.source = QStringLiteral("app");
    t.id = std::move(id);
    return t;
}

IntentAnswer threadCard(const QString& title) {
    IntentAnswer c;
    c.title = title;
    return c;
}


// Each call waits 1 ms, then gives either the final card or another shell whose own later() has
// one step less. With depth 3 the caller gets "ещё" (2 left), "ещё" (1 left), then the card: three
// awaits. The card is taken by value so that the coroutine keeps its own copy across the wait.
QCoro::Task<IntentAnswer> threadLaterCard(IntentAnswer card, int depth) {
    co_await sleepFor(1ms);
    if (depth > 1) {
        IntentAnswer next;
        next.title = QStringLiteral("ещё");
        next.later = [card, depth] { return threadLaterCard(card, depth - 1); };
        co_return next;
    }
    co_return card;
}

// The throw comes after a real suspension, so the error reaches whoever awaits the task and not
// the code that calls later().
QCoro::Task<IntentAnswer> threadFailingLater() {
    co_await sleepFor(1ms);
    throw std::runtime_error("нет связи");
}

// A card whose deferred part must be awaited `depth` times before it is final.
IntentAnswer threadDeferred(const QString& title, int depth) {
    // The shell itself is not counted in depth: with depth 1 its first later() already gives the
    // finished card. The "…" title should not show up in a thread's shape, where a waiting entry
    // reads "pending".
    IntentAnswer shell;
    shell.title = QStringLiteral("…");
    IntentAnswer done = threadCard(title);
    shell.later = [done, depth] { return threadLaterCard(done, depth); };
    return shell;
}

// Gives an empty string both for a card without lines and for one whose last line is not a note,
// so a comparison with the expected note text fails in either case instead of crashing.
QString threadLastNote(const IntentAnswer& card) {
    if (card.lines.isEmpty()) return {};
    const auto* note = std::get_if<NoteLine>(&card.lines.last());
    return note ? note->text : QString();
}

// Spelled out here instead of being taken from the localized texts, so the checks that use it hold
// only while the language is Russian, which init() sets.
const QString kThreadRecomputed = QStringLiteral("Пересчитано по текущим данным, когда чат открылся снова.");

}  // namespace

class TstOracleThread final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The language is global and one test switches it, so it is set again before every test run;
    // the expected strings are Russian.
    void init() { AppLocalizations::setCurrentLanguage(QStringLiteral("ru")); }

    void freshClearAndDisposal() {
        OracleThread thread;
        QVERIFY(thread.fresh());
        QVERIFY(!thread.restored());
        // A briefing card in the greeting's place, or a question, makes it not fresh.
        OracleThread briefed;
        // The greeting is taken out first, so the thread again has a single entry. That it is
        // still not fresh shows that fresh() looks at what the entry is, not just at how many
        // there are.
        briefed.remove(briefed.entries().first());
        briefed.append(OracleEntry::answer(threadCard(QStringLiteral("Сводка"))));
        QVERIFY(!briefed.fresh());
        thread.append(OracleEntry::asked(QStringLiteral("продажи")));
        QVERIFY(!thread.fresh());

        // From here every piece of state that clear() has to drop is filled in: the memory with
        // its plan, and the three records that point at an entry.
        thread.memory().topic = QStringLiteral("plan");
        thread.memory().plan = std::make_shared<PlanSession>();
        // This pointer keeps the entry alive after clear(), so the later holds() check asks about
        // membership in the thread and not about a dead object.
        const OracleEntryPtr disliked = thread.entries().last();
        thread.lastDislike = LastDislike{QDateTime::currentDateTime(), disliked};
        thread.rephrase = Rephrase{disliked, QStringLiteral("баланс")};
        thread.rephraseAnswer = RephraseAnswer{disliked, QDateTime::currentDateTime(), QStringLiteral("f1"), {}};
        // Created after the appends, so the count of 1 belongs to clear() alone, however many
        // things it resets.
        QSignalSpy changed(&thread, &OracleThread::changed);
        thread.clear();
        QCOMPARE(changed.count(), 1);
        QVERIFY(thread.fresh());
        // restore() was never called here and restored() was false at the start: clearing by
        // itself marks the thread as restored.
        QVERIFY(thread.restored());
        QVERIFY(!thread.holds(disliked));
        QVERIFY(!thread.memory().topic);
        QVERIFY(!thread.memory().plan);
        QVERIFY(!thread.lastDislike && !thread.rephrase && !thread.rephraseAnswer);

        const OracleEntryPtr greeting = thread.entries().first();
        QVERIFY(thread.holds(greeting));
        // After dispose() the thread holds nothing and notifyChanged() emits nothing. The count
        // staying at 1 also shows that dispose() itself sends no signal.
        thread.dispose();
        QVERIFY(!thread.holds(greeting));
        thread.notifyChanged();
        QCOMPARE(changed.count(), 1);
    }

    // A greeting made before the language changed is still the greeting.
    void greetingInAnotherLanguage() {
        AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
        // The greeting is created with the thread, so it is in English when the language turns to
        // Russian. fresh() therefore cannot depend on comparing it with the current language's
        // text.
        OracleThread thread;
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        QVERIFY(thread.fresh());
        // The stored question takes the greeting's place, so the shape has one entry and not two.
        // With no answers stored, both callbacks may be null.
        thread.restore({threadTurn("user", "баланс")}, nullptr, nullptr);
        QCOMPARE(threadShape(thread), QStringList{"q:баланс"});
    }

    // Two levels of reset: clear() drops the topic, last question and skin but keeps the plan,
    // while forget() drops the plan too. A copy has its own fields, so it survives both and
    // adopt() can bring everything back, yet it shares the plan object: a change made through one
    // is seen through the other.
    void memoryClearForgetAndCopy() {
        OracleMemory memory;
        memory.topic = QStringLiteral("skin");
        memory.lastQuestion = QStringLiteral("awp");
        memory.skin = SkinMatch{};
        memory.plan = std::make_shared<PlanSession>();
        const OracleMemory copy = memory.copy();
        QCOMPARE(copy.plan, memory.plan);  // shared, not copied
        memory.clear();
        QVERIFY(!memory.topic && !memory.lastQuestion && !memory.skin);
        QVERIFY(memory.plan);
        memory.forget();
        QVERIFY(!memory.plan);
        memory.adopt(copy);
        QCOMPARE(memory.topic, QStringLiteral("skin"));
        QCOMPARE(memory.plan, copy.plan);
    }

    // noteTurnId() adds to the ids already there and returns the whole list in order. An entry
    // needs a list because one rebuilt card can stand for several stored answers.
    void turnIdsAccumulate() {
        const OracleEntryPtr e = OracleEntry::said(QStringLiteral("x"));
        QVERIFY(OracleThread::turnIds(*e).isEmpty());
        QCOMPARE(OracleThread::noteTurnId(*e, QStringLiteral("t1")), QStringList{"t1"});
        QCOMPARE(OracleThread::noteTurnId(*e, QStringLiteral("t2")), (QStringList{"t1", "t2"}));
        QCOMPARE(OracleThread::turnIds(*e), (QStringList{"t1", "t2"}));
    }

    // Title and text are trimmed and joined by a line break. The title is left out when it is
    // blank or when the text already starts with it, so "Баланс" with "Баланс: 100 ₽" does not say
    // the word twice.
    void saidOfAStoredAnswer_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("said");
        QTest::newRow("title and text") << "  Баланс " << " 100 ₽ " << "Баланс\n100 ₽";
        QTest::newRow("text begins with the title") << "Баланс" << "Баланс: 100 ₽" << "Баланс: 100 ₽";
        QTest::newRow("blank title") << "   " << " 100 ₽" << "100 ₽";
    }
    void saidOfAStoredAnswer() {
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(QString, said);
        OracleTurn t = threadTurn("dorudod", "");
        t.title = title;
        t.text = text;
        QCOMPARE(saidOfTurn(t), said);
    }

    // An empty stored copy still counts as restored, but it leaves the greeting in place and sends
    // no signal, since nothing on show has changed.
    void emptyStoredThreadKeepsTheGreeting() {
        OracleThread thread;
        QSignalSpy changed(&thread, &OracleThread::changed);
        thread.restore({}, nullptr, nullptr);
        QVERIFY(thread.restored());
        QVERIFY(thread.fresh());
        QCOMPARE(changed.count(), 0);
    }

    // Three questions with two answers each; only the second question's rules answer comes back.
    void restoreRebuildsWhatTheRulesAnswer() {
        OracleThread thread;
        // An entry typed before the stored copy arrives must outlive restore() and end up after
        // all stored ones. The pointer is kept so that the last check can tell the same entry from
        // a lookalike.
        const OracleEntryPtr typed = OracleEntry::asked(QStringLiteral("набрано при загрузке"));
        thread.append(typed);
        std::vector<OracleTurn> turns = {
            threadTurn("user", "привет", QStringLiteral("u1")),      threadTurn("dorudod", "один", QStringLiteral("d1")),
            threadTurn("dorudod", "два", QStringLiteral("d2")),      threadTurn("user", "баланс", QStringLiteral("u2")),
            threadTurn("dorudod", "100 ₽", QStringLiteral("d3")),    threadTurn("dorudod", "и ещё", QStringLiteral("d4")),
            threadTurn("user", "пока", QStringLiteral("u3")),        threadTurn("dorudod", "пять"),
            threadTurn("dorudod", "шесть", QStringLiteral("d6")),
        };
        // Index 3 is the question "баланс" (u2) and index 4 its first answer (d3). Only this
        // question gets a time, so the first entry can show that a turn without one yields none.
        turns[3].createdAt = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000);
        // rulesAsked sits on the answer, and its wording goes to the callback in place of the
        // question's text. The thread still shows "баланс", and the card's question() is "баланс"
        // too.
        turns[4].rulesAsked = QStringLiteral("баланс по правилам");
        QStringList asked;
        const OracleThread::Rebuild rebuild = [&asked](const QString& q) -> std::optional<QList<IntentAnswer>> {
            asked << q;
            if (q == QStringLiteral("баланс по правилам")) return QList<IntentAnswer>{threadCard(QStringLiteral("Баланс"))};
            // An empty optional means the rules have no answer, and the stored texts are then
            // shown as they were said.
            return std::nullopt;
        };
        thread.restore(turns, rebuild, nullptr);
        // One call per question, in order, although each question has two stored answers.
        QCOMPARE(asked, (QStringList{"привет", "баланс по правилам", "пока"}));
        QCOMPARE(threadShape(thread), (QStringList{"q:привет", "said:один", "said:два", "q:баланс", "card:Баланс", "q:пока",
                                               "said:пять", "said:шесть", "q:набрано при загрузке"}));
        const auto& e = thread.entries();
        // The single card replaces both answers, "100 ₽" and "и ещё", so it carries both ids.
        // Entry 6 below is "пять", which was stored without an id.
        QCOMPARE(OracleThread::turnIds(*e[4]), (QStringList{"d3", "d4"}));
        QCOMPARE(OracleThread::turnIds(*e[3]), QStringList{"u2"});
        QCOMPARE(OracleThread::turnTime(*e[3]), turns[3].createdAt);
        QVERIFY(!OracleThread::turnTime(*e[0]));
        QVERIFY(OracleThread::turnIds(*e[6]).isEmpty());
        QCOMPARE(e[4]->question(), QStringLiteral("баланс"));
        QCOMPARE(threadLastNote(*e[4]->card()), kThreadRecomputed);
        QVERIFY(thread.holds(typed));
    }

    // An answer with no question before it is shown as said, a blank question and an empty answer
    // are dropped, and a Telegram question is labelled and keeps its stored answer.
    void restoreSkipsTelegramAndBrokenTurns() {
        OracleThread thread;
        OracleTurn fromTelegram = threadTurn("user", "баланс");
        fromTelegram.source = QStringLiteral("telegram");
        std::vector<OracleTurn> turns = {threadTurn("dorudod", "сначала ответ"), threadTurn("user", "   "), fromTelegram,
                                         threadTurn("dorudod", "100 ₽"), threadTurn("dorudod", "")};
        int calls = 0;
        thread.restore(turns, [&calls](const QString&) -> std::optional<QList<IntentAnswer>> {
            ++calls;
            return QList<IntentAnswer>{threadCard(QStringLiteral("Баланс"))};
        }, [&calls](const Json&) -> std::optional<IntentAnswer> {
            ++calls;
            return std::nullopt;
        });
        // Both callbacks share one counter, so zero proves that neither the rules nor the plan
        // rebuild was tried for the leading answer or the Telegram one.
        QCOMPARE(calls, 0);
        QCOMPARE(threadShape(thread), (QStringList{"said:сначала ответ", "q:баланс · Telegram", "said:100 ₽"}));
    }

    void restoreRebuildsAStoredPlan() {
        OracleThread thread;
        OracleTurn answer = threadTurn("dorudod", "план на 5000");
        // A planSpec on the answer sends it to the second callback, which must receive the JSON
        // unchanged. The rules callback is null here, so the card can only come from the plan one.
        answer.planSpec = Json{{"query", "купи на 5000"}};
        Json given;
        thread.restore({threadTurn("user", "купи на 5000"), answer}, nullptr, [&given](const Json& spec) {
            given = spec;
            return std::optional<IntentAnswer>(threadCard(QStringLiteral("План")));
        });
        QCOMPARE(given, (Json{{"query", "купи на 5000"}}));
        QCOMPARE(threadShape(thread), (QStringList{"q:купи на 5000", "card:План"}));
    }

    // A deferred part awaited up to six times succeeds; one still left after six fails.
    void deferredParts_data() {
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("plan");
        QTest::addColumn<QString>("shown");
        QTest::newRow("one") << 1 << false << "card:Баланс";
        QTest::newRow("six") << 6 << false << "card:Баланс";
        // When the limit of six is passed, a plain answer falls back to its stored texts, both
        // joined by an empty line; a plan gets a card saying that it could not be rebuilt.
        QTest::newRow("seven") << 7 << false << "said:100 ₽\n\nи ещё";
        QTest::newRow("seven, plan") << 7 << true << "card:План не удалось пересобрать: список закупки не ответил";
    }
    void deferredParts() {
        QFETCH(int, depth);
        QFETCH(bool, plan);
        QFETCH(QString, shown);
        OracleThread thread;
        IntentAnswer card = threadDeferred(QStringLiteral("Баланс"), depth);
        // Only the outer shell gets a plan, neither the steps nor the final card, so the choice
        // between stored text and failure card rests on the card first returned by the rules.
        if (plan) card.plan = std::make_shared<PlanSession>();
        thread.restore({threadTurn("user", "баланс"), threadTurn("dorudod", "100 ₽"), threadTurn("dorudod", "и ещё")},
                       [card](const QString&) { return std::optional<QList<IntentAnswer>>({card}); }, nullptr);
        // restore() returns without waiting: each step sleeps, so none can finish before the event
        // loop turns.
        QCOMPARE(threadShape(thread), (QStringList{"q:баланс", "pending"}));
        QSignalSpy changed(&thread, &OracleThread::changed);
        QTRY_VERIFY(!thread.entries().last()->isPending());
        // Even with six awaits the thread signals once, when the entry settles, and not for each
        // step between.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(threadShape(thread).last(), shown);
        if (plan) {
            const IntentAnswer& notRebuilt = *thread.entries().last()->card();
            QCOMPARE(notRebuilt.steps.size(), 1);
            QCOMPARE(notRebuilt.steps.first().label, QStringLiteral("Собрать заново"));
            QCOMPARE(notRebuilt.topic, QStringLiteral("plan"));
        }
    }

    // A thrown error and a "not understood" result both count as failure. An ordinary answer goes
    // back to its stored text, and a plan names the reason on its card.
    void failedOrNotUnderstoodParts_data() {
        QTest::addColumn<bool>("throws");
        QTest::addColumn<bool>("plan");
        QTest::addColumn<QString>("shown");
        QTest::newRow("error, answer") << true << false << "said:100 ₽";
        QTest::newRow("error, plan") << true << true
                                     << QStringLiteral("card:План не удалось пересобрать: ") +
                                            errorTextFor(std::make_exception_ptr(std::runtime_error("нет связи")));
        QTest::newRow("not understood, plan") << false << true << "card:План не удалось пересобрать: Нет списка";
    }
    void failedOrNotUnderstoodParts() {
        QFETCH(bool, throws);
        QFETCH(bool, plan);
        QFETCH(QString, shown);
        OracleThread thread;
        IntentAnswer card;
        card.title = QStringLiteral("…");
        if (plan) card.plan = std::make_shared<PlanSession>();
        if (throws) {
            card.later = [] { return threadFailingLater(); };
        } else {
            // The title of a refused card becomes the reason shown for the plan, trimmed: "  Нет
            // списка " ends up as "Нет списка".
            IntentAnswer refused = threadCard(QStringLiteral("  Нет списка "));
            refused.notUnderstood = true;
            card.later = [refused] { return threadLaterCard(refused, 1); };
        }
        thread.restore({threadTurn("user", "купи"), threadTurn("dorudod", "100 ₽")},
                       [card](const QString&) { return std::optional<QList<IntentAnswer>>({card}); }, nullptr);
        QTRY_VERIFY(!thread.entries().last()->isPending());
        QCOMPARE(threadShape(thread).last(), shown);
    }

    // A part that completes at once still finds its entry in the thread.
    void partDoneAtOnceSettles() {
        OracleThread thread;
        IntentAnswer card;
        // With nothing to await, the task is finished by the time later() returns. The result can
        // thus be ready while restore() is still at work, unlike in the tests that sleep.
        card.later = []() -> QCoro::Task<IntentAnswer> { co_return threadCard(QStringLiteral("Сразу")); };
        thread.restore({threadTurn("user", "баланс"), threadTurn("dorudod", "100 ₽")},
                       [card](const QString&) { return std::optional<QList<IntentAnswer>>({card}); }, nullptr);
        QTRY_COMPARE(threadShape(thread).last(), QStringLiteral("card:Сразу"));
    }

    void clearingDropsAPendingRebuild() {
        OracleThread thread;
        const IntentAnswer card = threadDeferred(QStringLiteral("Баланс"), 2);
        thread.restore({threadTurn("user", "баланс"), threadTurn("dorudod", "100 ₽")},
                       [card](const QString&) { return std::optional<QList<IntentAnswer>>({card}); }, nullptr);
        // Held on to after clear() so that the test can see the dropped entry stay pending: the
        // late result must reach neither it nor the new greeting.
        const OracleEntryPtr waiting = thread.entries().last();
        thread.clear();
        // Set up after clear(), whose own signal would otherwise be counted.
        QSignalSpy changed(&thread, &OracleThread::changed);
        QVERIFY(test::passTimersDueWithin(30));  // the 2 ms rebuild would have come by then
        QVERIFY(waiting->isPending());
        QCOMPARE(changed.count(), 0);
        QVERIFY(thread.fresh());
    }

    // The rebuild chain marks each refreshed card and goes on with the result's own callback; an
    // error ends it with the last card shown, and so does the entry leaving the thread.
    void rebuildChainFollows_data() {
        QTest::addColumn<bool>("removed");
        QTest::newRow("to its error") << false;
        QTest::newRow("entry removed") << true;
    }
    void rebuildChainFollows() {
        QFETCH(bool, removed);
        OracleThread thread;
        auto calls = std::make_shared<int>(0);
        auto again = std::make_shared<std::function<QCoro::Task<std::optional<IntentAnswer>>()>>();
        // The function hands out copies of itself, so it refers to itself weakly; a shared pointer
        // captured here would form a cycle and never be freed. When the owner is gone, lock()
        // fails and the next card simply has no callback.
        const std::weak_ptr<std::function<QCoro::Task<std::optional<IntentAnswer>>()>> self = again;
        *again = [calls, self]() -> QCoro::Task<std::optional<IntentAnswer>> {
            co_await sleepFor(1ms);
            ++*calls;
            // Calls 1 to 3 return "Обновлено 1" to "Обновлено 3", each carrying the callback on,
            // and call 4 throws. That gives four calls in the end, with the third card still on
            // show.
            if (*calls > 3) throw std::runtime_error("хватит");
            IntentAnswer next = threadCard(QStringLiteral("Обновлено ") + QString::number(*calls));
            if (auto fn = self.lock()) next.again = *fn;
            co_return next;
        };
        IntentAnswer card = threadCard(QStringLiteral("Баланс"));
        card.again = *again;
        thread.restore({threadTurn("user", "баланс"), threadTurn("dorudod", "100 ₽")},
                       [card](const QString&) { return std::optional<QList<IntentAnswer>>({card}); }, nullptr);
        const OracleEntryPtr entry = thread.entries().last();
        // Unlike a deferred part, a card with again is shown at once, already marked as
        // recomputed, and is replaced later inside the same entry.
        QCOMPARE(entry->card()->title, QStringLiteral("Баланс"));
        QCOMPARE(threadLastNote(*entry->card()), kThreadRecomputed);
        if (removed) {
            thread.remove(entry);
            // The first step still runs to its end, so the count reaches 1, but its card is not
            // put into the removed entry and its callback is not followed.
            QTRY_COMPARE(*calls, 1);
            QVERIFY(test::passTimersDueWithin(20));  // a next 1 ms step would have run by then
            QCOMPARE(*calls, 1);
            QCOMPARE(entry->card()->title, QStringLiteral("Баланс"));
            return;
        }
        QTRY_COMPARE(*calls, 4);
        QCOMPARE(entry->card()->title, QStringLiteral("Обновлено 3"));
        QCOMPARE(threadLastNote(*entry->card()), kThreadRecomputed);
        QCOMPARE(entry->card()->lines.size(), 1);  // marked once, not once per refresh
    }

    // The reason is trimmed, and a blank one is replaced by the same "список закупки не ответил"
    // that a plan shows after too many deferred parts.
    void planNotRebuiltCard_data() {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("title");
        QTest::newRow("failure") << "  сервер занят " << "План не удалось пересобрать: сервер занят";
        QTest::newRow("blank") << "  " << "План не удалось пересобрать: список закупки не ответил";
    }
    void planNotRebuiltCard() {
        QFETCH(QString, failure);
        QFETCH(QString, title);
        const IntentAnswer card = OracleThread::planNotRebuilt(QStringLiteral("купи на 5000"), failure);
        QCOMPARE(card.title, title);
        QCOMPARE(card.glyph, QStringLiteral("buying"));
        QCOMPARE(card.accent, QRgb(0xFFF2E35C));
        // Though it reports a failure, the card is not flagged as a question that was not
        // understood; its one step asks the original question again, word for word.
        QVERIFY(!card.notUnderstood);
        QCOMPARE(card.lines.size(), 1);
        const auto* note = std::get_if<NoteLine>(&card.lines.first());
        QVERIFY(note);
        QCOMPARE(note->tone, NoteTone::tip);
        QCOMPARE(card.steps.size(), 1);
        QVERIFY(card.steps.first().primary);
        QCOMPARE(card.steps.first().ask, std::optional<QString>(QStringLiteral("купи на 5000")));
    }

    // Which stored questions the rules answer again, over a loaded live store.
    void rebuildRestoredQuestions_data() {
        // Only the question about figures is answered again. The three orders ask for something to
        // be done, so a reopened chat gets no new card for them, and free talk gets none either.
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("rebuilt");
        QTest::newRow("figures") << "сколько у меня всего" << true;
        QTest::newRow("transfer order") << "переведи 500 ₽ на a1" << false;
        QTest::newRow("withdrawal order") << "переведи 5000 на карту" << false;
        QTest::newRow("offers order") << "открой 3 предложения в браузере" << false;
        QTest::newRow("free talk") << "расскажи анекдот" << false;
    }
    void rebuildRestoredQuestions() {
        QFETCH(QString, question);
        QFETCH(bool, rebuilt);
        test::LiveFixture f;
        f.fresh();
        f.answerTick();
        // The refresh must have succeeded before the rebuild; otherwise an empty result for the
        // figures question could come from missing data and not from the rules' choice.
        QVERIFY(test::settle(f.live->refresh()).ok());
        OracleMemory memory;
        const auto cards = OracleThread::rebuildRestored(question, f.live.get(), {}, memory);
        QCOMPARE(cards.has_value(), rebuilt);
        // A refused question gives no value at all. When there is a value it must hold at least
        // one card, and no "not understood" card may pass as a rebuilt answer.
        if (cards) {
            QVERIFY(!cards->isEmpty());
            for (const IntentAnswer& c : *cards) QVERIFY(!c.notUnderstood);
        }
        f.done();
    }
};

QUANDREL_TEST(TstOracleThread);
#include "tst_oracle_thread.moc"
