// Pressing a step under an answer: dismiss, commands, plan actions with their runner (pages and
// progress), text actions, ready cards, pages, forgetting a question and wiping, with a
// conversation host over the loopback fake server.
#include <QtTest>

#include <QCoro/QCoroSignal>

#include "conversation_fixture.h"
#include "services/api_exception.h"
#include "shell/answers/talk/talk_answers.h"
#include "shell/cards/plan_runner.h"
#include "shell/live/live_fixture.h"
#include "test_registry.h"
#include "utils/strings.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Opened by the test; a running step waits on it.
class Gate final : public QObject {
    Q_OBJECT
public:
    // The signal is not remembered: a step that starts waiting after open() would wait for the
    // next one. Tests therefore start the step first and open the gate afterwards.
    void open() { Q_EMIT opened(); }
Q_SIGNALS:
    void opened();
};

// An empty line is left out altogether, so a card made from a title alone has no lines, not one
// blank line.
IntentAnswer titled(const QString& title, const QString& line = {}) {
    IntentAnswer a;
    a.glyph = QStringLiteral("sales");
    a.title = title;
    if (!line.isEmpty()) a.lines.append(line);
    return a;
}

QCoro::Task<> commandOk(StepAction) { co_return; }
// The co_return after the throw is never reached, but it makes the function a coroutine. The
// exception is then kept in the task and comes out where the task is awaited; without it, the
// throw would leave the call itself and there would be no task.
QCoro::Task<> commandFails(StepAction) {
    throw std::runtime_error("аккаунт не отвечает");
    co_return;
}

// What a plan action does before it gives its card.
enum class PlanEnd { settles, closesEntry, serviceError, otherError };

// Progress is reported first in all four cases, so the entry already shows a progress card when
// the ending comes. closesEntry removes the entry and still returns a card, which leaves the
// result without its place; the two error endings throw after the progress. The parameters are
// taken by value because the coroutine keeps its own copies.
QCoro::Task<IntentAnswer> planAction(PlanRunner runner, PlanEnd end, OracleThread* thread, OracleEntryPtr entry) {
    runner.progress(QStringLiteral("Открываю"), {QStringLiteral("1 из 2")});
    if (end == PlanEnd::closesEntry) thread->remove(entry);
    if (end == PlanEnd::serviceError) throw ApiException(QStringLiteral("Маркет не ответил"), 502);
    if (end == PlanEnd::otherError) throw std::runtime_error("сломалось");
    co_return titled(QStringLiteral("Страницы открыты"), QStringLiteral("Открыто 2 страницы"));
}

// Counts starts, not finishes: the counter goes up before the wait, so a second run would show
// while the gate is still shut.
QCoro::Task<IntentAnswer> gatedPlan(Gate* gate, int* runs) {
    ++*runs;
    co_await qCoro(gate, &Gate::opened);
    co_return titled(QStringLiteral("Готов план"));
}

QCoro::Task<QString> textOk() { co_return QStringLiteral("Рассылка добавлена"); }
QCoro::Task<QString> textFails() {
    throw std::runtime_error("нет связи");
    co_return QString();
}
QCoro::Task<QString> gatedText(Gate* gate) {
    co_await qCoro(gate, &Gate::opened);
    co_return QStringLiteral("Урок сохранён");
}

// The count rises even when the answer is no, so a test can tell a refusal from a question that
// was never put.
QCoro::Task<bool> answerWith(bool yes, int* asked) {
    ++*asked;
    co_return yes;
}

// The action decides what the press does: a default StepAction takes the card away, as the dismiss
// test shows, while startAll goes to the command hook.
IntentStep commandStep(const QString& label, StepAction action) {
    IntentStep s;
    s.label = label;
    s.action = action;
    return s;
}

// Questions and cards have no said text and are skipped, so the list may be shorter than the
// thread.
QStringList saidTexts(const OracleThread& thread) {
    QStringList out;
    for (const auto& e : thread.entries())
        if (e->saidText()) out << *e->saidText();
    return out;
}

}  // namespace

// Lets PlanEnd travel as a column of test data through addColumn and QFETCH. The macro specializes
// a Qt template, so it has to stand outside any namespace.
Q_DECLARE_METATYPE(PlanEnd)

class TstAnswerSteps final : public QObject {
    Q_OBJECT

    LiveFixture _f;
    std::unique_ptr<OracleThread> _thread;

    // Call it after init(), which makes the live store and the thread it points to. The host holds
    // both weakly, so they stay the property of the test class.
    std::shared_ptr<TestConversationHost> host(ConversationHooks hooks = {}) {
        return TestConversationHost::make(_f.live.get(), _thread.get(), {}, QStringLiteral("u1"), std::move(hooks));
    }
    // The question and the thumb are set beforehand so that the tests of a settled card have
    // something to see cleared; on a bare entry those checks would hold without the step doing
    // anything.
    OracleEntryPtr shownCard(IntentAnswer card) {
        auto e = OracleEntry::answer(std::move(card));
        e->setQuestion(QStringLiteral("сколько продаж"));
        e->setThumb(false);
        _thread->append(e);
        return e;
    }

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    void init() {
        _f.fresh();
        // Steps that settle a plan post a turn here. The answer is registered for every test, and
        // the tests that expect no post check the request counts themselves.
        _f.server().answerJson("POST", "/oracle/thread", Json{{"id", "t1"}});
        _thread = std::make_unique<OracleThread>();
    }
    // The thread goes before the live store is shut down. A host kept alive by unfinished work
    // then finds its weak pointers null instead of dangling.
    void cleanup() {
        _thread.reset();
        _f.done();
    }

    void dismissRemovesTheCardAtOnceWithoutAServerCall() {
        auto h = host();
        auto e = shownCard(titled(QStringLiteral("Продажи")));
        // The spy is made after the card was added, so the count of 1 below is the removal alone
        // and not the append.
        QSignalSpy changed(_thread.get(), &OracleThread::changed);
        IntentStep dismiss = commandStep(QStringLiteral("Скрыть"), StepAction{});
        const auto out = settle(h->steps().step(e, std::move(dismiss)));
        QVERIFY(out.ok());
        QVERIFY(!_thread->holds(e));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(_f.server().requests().size(), size_t(0));
    }

    void commandSettlesTheCard_data() {
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QRgb>("accent");
        QTest::newRow("done") << false << u8("Готово") << u8("Запустить всё: сделано") << QRgb(0xFF45E89A);
        // The expected text is built by errorTextFor from an equal exception, so this row checks
        // that the step uses that function and adds the label, not how the function words the
        // error.
        const QString failure = errorTextFor(std::make_exception_ptr(std::runtime_error("аккаунт не отвечает")));
        QTest::newRow("failed") << true << u8("Не получилось") << u8("Запустить всё: ") + failure << QRgb(0xFFFF4F73);
    }
    void commandSettlesTheCard() {
        QFETCH(bool, fails);
        QFETCH(QString, title);
        QFETCH(QString, line);
        QFETCH(QRgb, accent);
        ConversationHooks hooks;
        hooks.command = fails ? commandFails : commandOk;
        auto h = host(std::move(hooks));
        auto e = shownCard(titled(QStringLiteral("Бот остановлен")));
        IntentStep start = commandStep(u8("Запустить всё"), {StepAction::Kind::startAll, {}});
        const auto out = settle(h->steps().step(e, std::move(start)));
        // True for the failing row as well: the exception of the hook ends in the text of the card
        // and does not leave step().
        QVERIFY(out.ok());
        QVERIFY(_thread->holds(e));
        QCOMPARE(e->card()->title, title);
        QCOMPARE(e->card()->accent, accent);
        QCOMPARE(e->card()->lines.size(), 1);
        // A line of a card is a variant; std::get throws if the line holds something other than
        // plain text.
        QCOMPARE(std::get<QString>(e->card()->lines.at(0)), line);
        QVERIFY(e->card()->steps.isEmpty());
        QVERIFY(!e->card()->notUnderstood);
        QVERIFY(!e->thumb());
        QVERIFY(!e->summary());
        // The new card answers no question: a rating must not link it to the old one.
        QVERIFY(!e->question());
        // The steps are enabled again.
        QVERIFY(!e->isBusy());
        QVERIFY(!h->flags().busy);
    }

    // Four endings of one action. Only the entry closed meanwhile moves the result to a new entry;
    // both errors settle in the card that was pressed. The service error shows its message without
    // the status 502.
    void planActionSettles_data() {
        QTest::addColumn<PlanEnd>("end");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("in place") << PlanEnd::settles << u8("Страницы открыты") << u8("Открыто 2 страницы") << true;
        QTest::newRow("entry closed meanwhile")
            << PlanEnd::closesEntry << u8("Страницы открыты") << u8("Открыто 2 страницы") << false;
        QTest::newRow("service error") << PlanEnd::serviceError << u8("Не получилось") << u8("Маркет не ответил") << true;
        QTest::newRow("other error") << PlanEnd::otherError << u8("Не получилось") << u8("сломалось") << true;
    }
    void planActionSettles() {
        QFETCH(PlanEnd, end);
        QFETCH(QString, title);
        QFETCH(QString, line);
        QFETCH(bool, inPlace);
        auto h = host();
        auto e = shownCard(titled(QStringLiteral("Покупка")));
        // One card stands here. In the closed row the action removes it and the result is
        // appended, 1 - 1 + 1 = 1; in the other rows the card changes in place and the count is
        // never touched.
        const int before = int(_thread->entries().size());
        IntentStep s;
        s.label = QStringLiteral("Открыть всё");
        OracleThread* thread = _thread.get();
        // The closure holds the entry weakly, so the step does not keep it alive by itself; lock()
        // gives it back because the test still holds e when the action starts.
        const std::weak_ptr<OracleEntry> held = e;
        s.plan = [end, thread, held](PlanRunner r) { return planAction(std::move(r), end, thread, held.lock()); };
        const auto out = settle(h->steps().step(e, s));
        QVERIFY(out.ok());
        const OracleEntryPtr result = inPlace ? e : _thread->entries().last();
        QCOMPARE(result->card()->title, title);
        QCOMPARE(std::get<QString>(result->card()->lines.at(0)), line);
        // A closed entry is gone and its result added: the count stays.
        QCOMPARE(int(_thread->entries().size()), before);
        // A notice with the title is raised only when the result could not take the place of its
        // card, since the user is no longer looking at that entry.
        QCOMPARE(h->toasts, inPlace ? QStringList() : QStringList{title});
        QVERIFY(!e->isBusy());
        QVERIFY(!h->flags().busy);
        QVERIFY(h->flags().running.isEmpty());
        QVERIFY(!e->thumb());
        QVERIFY(!e->question());
        QVERIFY(h->scrolls > 0);
        // The answer turn goes to the server's copy, its title apart from its text.
        QTRY_COMPARE(_f.server().count("POST", "/oracle/thread"), 1);
        // Read after the wait above has seen the post arrive; before that, last() might have no
        // turn to give.
        const Json sent = _f.server().last().json();
        QCOMPARE(sent["role"].get<std::string>(), std::string("dorudod"));
        QCOMPARE(toQString(sent["title"]), title);
        QCOMPARE(toQString(sent["text"]), line);
        QVERIFY(!sent.contains("card"));
    }

    // The runner is used by hand here, without a step. The test keeps its own pointer to the
    // entry, so after the removal the card can still be read: the second progress call must leave
    // the title of the first.
    void planProgressShowsOnlyWhileTheEntryIsHeld() {
        auto h = host();
        auto e = shownCard(titled(QStringLiteral("Покупка")));
        PlanRunner runner = h->steps().runnerFor(e);
        runner.progress(QStringLiteral("Открываю страницы"), {QStringLiteral("3 из 5")});
        QCOMPARE(e->card()->title, QStringLiteral("Открываю страницы"));
        QCOMPARE(e->card()->accent, QRgb(0xFF2EE6F0));
        QCOMPARE(e->card()->glyph, QStringLiteral("overview"));
        _thread->remove(e);
        runner.progress(QStringLiteral("Ещё"), {});
        QCOMPARE(e->card()->title, QStringLiteral("Открываю страницы"));
    }

    void aPlanActionRunsOnceWhilePressedTwice() {
        auto h = host();
        auto e = shownCard(titled(QStringLiteral("Покупка")));
        Gate gate;
        int runs = 0;
        IntentStep s;
        s.label = QStringLiteral("Купить");
        // The lambda is no coroutine itself; it hands the pointers to gatedPlan, which keeps
        // copies of them. The gate and the counter are locals of the test and must outlive the
        // first task, which is settled before the test ends.
        Gate* g = &gate;
        int* counter = &runs;
        s.plan = [g, counter](PlanRunner) { return gatedPlan(g, counter); };
        // The task is running as soon as step() returns it: it has set both busy marks and stopped
        // at the gate. This is what makes the second press below arrive in the middle of the
        // first.
        auto first = h->steps().step(e, s);
        QVERIFY(h->flags().busy);
        QVERIFY(e->isBusy());
        // The refused press ends normally and at once, without waiting for the gate; if it queued
        // behind the first, this settle could not finish, as the gate opens only later.
        const auto second = settle(h->steps().step(e, s));
        QVERIFY(second.ok());
        QCOMPARE(runs, 1);
        gate.open();
        const auto done = settle(std::move(first));
        QVERIFY(done.ok());
        QCOMPARE(e->card()->title, QStringLiteral("Готов план"));
        QVERIFY(!h->flags().busy);
    }

    void openPagesCountsOnlyWebPages_data() {
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QStringList>("opened");
        const QString a = QStringLiteral("https://lis-skins.com/market/a");
        const QString b = QStringLiteral("http://market.example/b");
        QTest::newRow("one not a web page") << QStringList{a, QStringLiteral("steam://run/730"), b} << true << QStringList{a, b};
        QTest::newRow("no host") << QStringList{QStringLiteral("https://"), a} << true << QStringList{a};
        QTest::newRow("not an address") << QStringList{QStringLiteral("http://[bad"), b} << true << QStringList{b};
        QTest::newRow("view gone") << QStringList{a, b} << false << QStringList{};
    }
    void openPagesCountsOnlyWebPages() {
        QFETCH(QStringList, addresses);
        QFETCH(bool, shown);
        QFETCH(QStringList, opened);
        auto h = host();
        h->isShown = shown;
        auto e = shownCard(titled(QStringLiteral("Покупка")));
        QList<ActionPage> pages;
        for (const QString& address : addresses) pages.append({QStringLiteral("Страница"), address});
        const PlanRunner runner = h->steps().runnerFor(e);
        const auto out = settle(runner.openPages(pages));
        QVERIFY(out.ok());
        // The action is told how many pages were really opened, not how many it asked for, so a
        // card that reports the number stays true.
        QCOMPARE(*out.value, int(opened.size()));
        QCOMPARE(h->pagesOpened, opened);
    }

    void pageStepsOpenOnlyWebPages_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opens");
        QTest::newRow("web page") << QStringLiteral("https://lis-skins.com/market/a") << true;
        QTest::newRow("mail") << QStringLiteral("mailto:help@example.com") << false;
        QTest::newRow("no scheme") << QStringLiteral("lis-skins.com/market/a") << false;
    }
    // The same address goes through both ways in, a pressed step and openPage() called directly,
    // and both must judge it alike. The record of opened pages only grows, so it is cleared
    // between the parts.
    void pageStepsOpenOnlyWebPages() {
        QFETCH(QString, address);
        QFETCH(bool, opens);
        auto h = host();
        auto e = shownCard(titled(QStringLiteral("Сделка")));
        IntentStep s;
        s.label = QStringLiteral("Открыть");
        s.url = address;
        QVERIFY(settle(h->steps().step(e, s)).ok());
        QCOMPARE(h->pagesOpened, opens ? QStringList{address} : QStringList{});
        h->pagesOpened.clear();
        h->steps().openPage(address, s.label);
        QCOMPARE(h->pagesOpened, opens ? QStringList{address} : QStringList{});
        // Not while the view is closed.
        h->pagesOpened.clear();
        h->isShown = false;
        h->steps().openPage(address, s.label);
        QVERIFY(h->pagesOpened.isEmpty());
    }

    void textActionSettles_data() {
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("said");
        QTest::newRow("result") << false << QStringLiteral("Рассылка добавлена");
        const QString failure = errorTextFor(std::make_exception_ptr(std::runtime_error("нет связи")));
        QTest::newRow("failure") << true << u8("Не получилось: ") + failure;
    }
    // Unlike a plan action, a text action does not settle in its card: the card leaves the thread
    // and the result, or the error behind its prefix, is appended as plain said text.
    void textActionSettles() {
        QFETCH(bool, fails);
        QFETCH(QString, said);
        auto h = host();
        auto e = shownCard(titled(QStringLiteral("Каждое утро продажи?")));
        IntentStep s;
        s.label = QStringLiteral("Присылать");
        s.run = fails ? textFails : textOk;
        QVERIFY(settle(h->steps().step(e, s)).ok());
        QVERIFY(!_thread->holds(e));
        QCOMPARE(_thread->entries().last()->saidText(), std::optional<QString>(said));
        QVERIFY(!e->isBusy());
        QVERIFY(!h->flags().busy);
    }

    void textActionAfterTheViewClosed_data() {
        QTest::addColumn<bool>("held");
        QTest::newRow("entry still held") << true;
        QTest::newRow("entry gone") << false;
    }
    void textActionAfterTheViewClosed() {
        QFETCH(bool, held);
        auto h = host();
        auto e = shownCard(titled(QStringLiteral("Запомнить урок?")));
        Gate gate;
        IntentStep s;
        s.label = QStringLiteral("Запомнить");
        Gate* g = &gate;
        s.run = [g] { return gatedText(g); };
        auto running = h->steps().step(e, s);
        // The order matters: the step has to be waiting at the gate before the view closes and the
        // entry goes, so that the action finishes into the changed state.
        h->isShown = false;
        if (!held) _thread->remove(e);
        gate.open();
        QVERIFY(settle(std::move(running)).ok());
        // The result settles into the thread while it holds the entry, so it is not offered again.
        QCOMPARE(saidTexts(*_thread).contains(QStringLiteral("Урок сохранён")), held);
        // Holds for both rows by different ways: the finished action takes a held entry away, and
        // in the other row the test has removed it already.
        QVERIFY(!_thread->holds(e));
    }

    void readyCardAddsTheLabelAndTheCardLater() {
        auto h = host();
        auto e = shownCard(titled(QStringLiteral("Ответ модели")));
        IntentStep s;
        s.label = u8("Что такое «спред»");
        s.answer = std::make_shared<const IntentAnswer>(titled(QStringLiteral("Спред"), QStringLiteral("Разница цен")));
        // With one card in the thread, before is 1: the label lands at index 1 as an asked entry
        // and its answer at index 2, three entries in all.
        const int before = int(_thread->entries().size());
        QVERIFY(settle(h->steps().step(e, s)).ok());
        QCOMPARE(int(_thread->entries().size()), before + 2);
        QCOMPARE(_thread->entries().at(before)->asked(), std::optional<QString>(s.label));
        const OracleEntryPtr answer = _thread->entries().at(before + 1);
        // step() ends while the answer is still pending; the card appears after a wait, which the
        // host shortens to a hundredth through its time scale.
        QVERIFY(answer->isPending());
        QTRY_VERIFY(!answer->isPending());
        QCOMPARE(answer->card()->title, QStringLiteral("Спред"));
        // Not a question the server keeps.
        QCOMPARE(_f.server().count("POST", "/oracle/thread"), 0);
    }

    // A ready card a button shows speaks the language of the card the button was under.
    void readyCardTakesTheLanguageOfItsCard_data() {
        // The attached card is Russian in all three rows and only the question differs, so a
        // changed title can come only from the language of the question. The Russian row shows
        // that the card is then left as it is.
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("title");
        QTest::newRow("english question") << "how many sales" << "Sales chart";
        QTest::newRow("ukrainian question") << "скільки продажів і де" << "Графік продажів";
        QTest::newRow("russian question") << "сколько продаж" << "График продаж";
    }
    void readyCardTakesTheLanguageOfItsCard() {
        QFETCH(QString, question);
        QFETCH(QString, title);
        auto h = host();
        // Built by hand because shownCard() would set its own Russian question.
        auto e = OracleEntry::answer(titled(QStringLiteral("Ответ")));
        e->setQuestion(question);
        _thread->append(e);
        IntentStep s;
        s.label = u8("Своя кнопка");  // a label the card words leave, so the attached card stays Russian
        s.answer = std::make_shared<const IntentAnswer>(titled(QStringLiteral("График продаж")));
        QVERIFY(settle(h->steps().step(e, s)).ok());
        const OracleEntryPtr answer = _thread->entries().constLast();
        QTRY_VERIFY(!answer->isPending());
        QCOMPARE(answer->card()->title, title);
    }

    void sectionStepOpensTheSection() {
        // The hook writes into this list by reference, so the list is declared before the hooks
        // and the host and outlives them both.
        QStringList opened;
        ConversationHooks hooks;
        hooks.openSection = [&opened](const QString& id) { opened << id; };
        auto h = host(std::move(hooks));
        auto e = shownCard(titled(QStringLiteral("Ключ")));
        IntentStep open = openStep(QStringLiteral("Аккаунты"), QStringLiteral("accounts"));
        QVERIFY(settle(h->steps().step(e, std::move(open))).ok());
        QCOMPARE(opened, QStringList{QStringLiteral("accounts")});
        QVERIFY(_thread->holds(e));
    }

    void forgetRemovesExactCopiesOnly() {
        auto h = host();
        h->history().replace({QStringLiteral("Баланс"), QStringLiteral("баланс"), QStringLiteral("продажи"),
                              QStringLiteral("Баланс")});
        // Taken after replace(), so a redraw that filling the history may cause is not mistaken
        // for the one forget() must ask for.
        const int redraws = h->redraws;
        h->steps().forget(QStringLiteral("Баланс"));
        // Both copies of the capitalised word go, the first and the last, while the lower-case one
        // stays: the comparison minds case. What remains keeps its order, four items becoming two.
        QCOMPARE(h->history().items(), (QStringList{QStringLiteral("баланс"), QStringLiteral("продажи")}));
        QVERIFY(h->redraws > redraws);
    }

    void completePutsTheTextIntoTheInput() {
        auto h = host();
        h->steps().complete(QStringLiteral("продажи за неделю"));
        QCOMPARE(h->input, QStringLiteral("продажи за неделю"));
    }

    void keptTurnsNeverSplitASurrogatePair() {
        // The pair stands across the 2000th unit of the text and the 200th of the title.
        const QString pair = QString::fromUtf8("😀");
        // 1999 letters, a pair of two units and one more letter make 2002 units. A plain cut at
        // 2000 would keep the first half of the pair, so the cut steps back to 1999. The title has
        // 199 + 2 = 201 units and steps back from 200 to 199 in the same way.
        const QString text = QString(1999, QLatin1Char('a')) + pair + QStringLiteral("b");
        const QString title = QString(199, QLatin1Char('t')) + pair;
        _f.live->aiKeepTurn(QStringLiteral("user"), text, title);
        QTRY_COMPARE(_f.server().count("POST", "/oracle/thread"), 1);
        const Json sent = _f.server().last().json();
        QCOMPARE(toQString(sent["text"]), QString(1999, QLatin1Char('a')));
        QCOMPARE(toQString(sent["title"]), QString(199, QLatin1Char('t')));
    }

    // The answer of the user decides, not that of the server: a status of 500 still leaves the
    // thread wiped here. Without a confirmWipe view the wipe counts as declined, and no DELETE is
    // sent.
    void wipeAsksFirst_data() {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("wiped");
        QTest::newRow("confirmed") << true << true << 200 << true;
        QTest::newRow("server fails") << true << true << 500 << true;
        QTest::newRow("declined") << true << false << 200 << false;
        QTest::newRow("nobody to ask") << false << false << 200 << false;
    }
    void wipeAsksFirst() {
        QFETCH(bool, confirm);
        QFETCH(bool, yes);
        QFETCH(int, status);
        QFETCH(bool, wiped);
        _f.server().answerJson("DELETE", "/oracle/thread", Json::object(), status);
        auto h = host();
        // Gives the thread something to lose; the rows that do not wipe expect it not to be fresh
        // afterwards.
        shownCard(titled(QStringLiteral("Продажи")));
        int asked = 0;
        if (confirm) {
            AnswerStepViews views;
            int* counter = &asked;
            views.confirmWipe = [yes, counter] { return answerWith(yes, counter); };
            h->steps().setViews(std::move(views));
        }
        const auto out = settle(h->steps().wipe());
        QVERIFY(out.ok());
        QCOMPARE(*out.value, wiped);
        QCOMPARE(asked, confirm ? 1 : 0);
        QCOMPARE(_thread->fresh(), wiped);
        // wipe() may return before the server has recorded the DELETE, so the wiped rows wait for
        // it to arrive.
        QTRY_COMPARE(_f.server().count("DELETE", "/oracle/thread"), wiped ? 1 : 0);
    }
};

QUANDREL_TEST(TstAnswerSteps);
#include "tst_answer_steps.moc"
