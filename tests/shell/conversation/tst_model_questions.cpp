// The model road against the fake server: the server's reading, clarification and guide, the
// model job polled on its schedule, failures and the texts they end with, and the exchanges sent.
#include <QtTest>

#include "conversation_fixture.h"
#include "services/api_client.h"
#include "shell/answers/answer_fixture.h"
#include "shell/answers/talk/talk_answers.h"
#include "shell/router/question_kinds.h"
#include "test_registry.h"
#include "utils/patterns.h"
#include "utils/strings.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Has no full stop at the end. It stands alone like this, or closes a partial reply; when a
// reserve card follows, a full stop is put between it and the words that lead to the card.
const QString kLate = u8("Модель не успела ответить — спросите ещё раз");
// Starts with a blank because it is appended to the sentence that explains the failure.
const QString kMeanwhile = u8(" Пока — что есть по теме:");

// One poll reply in the form the job gives: the whole text so far, not just the new part, and
// whether it is finished.
Json modelPoll(const char* text, bool done) { return Json{{"text", text}, {"done", done}}; }

// The rules card held back while the model works. It has a topic and a step of its own so that
// relatedSteps finds something in it; the partial-text test relies on that list not being empty.
IntentAnswer reserveCard() {
    IntentAnswer card = figuresCard(QStringLiteral("sales"), 0xFF45E89A, u8("Продажи за неделю"));
    card.lines = {u8("3 продажи")};
    card.topic = QStringLiteral("sales");
    card.steps = {openStep(u8("Продажи"), QStringLiteral("sales"))};
    return card;
}

// Gives an entry a short readable form so that a whole conversation can be compared as a list of
// strings. The checks go in order: question, pending, card, and whatever is left is read as said
// text.
QString modelKind(const OracleEntry& e) {
    if (e.asked()) return QStringLiteral("Q:") + *e.asked();
    if (e.isPending()) return QStringLiteral("pending");
    if (e.card()) return QStringLiteral("card:") + e.card()->title;
    return QStringLiteral("said:") + e.saidText().value_or(QString());
}

}  // namespace

// Runs the model road from start to finish against scripted server replies. A test sets the
// replies, calls runDeep, which blocks until the road has ended, and then reads the outcome from
// the thread's entries and from the requests recorded. The thread, the host and the list of opened
// sections are rebuilt for each test.
class TstModelQuestions final : public QObject {
    Q_OBJECT
    LiveFixture _f;
    std::unique_ptr<OracleThread> _thread;
    std::shared_ptr<TestConversationHost> _host;
    QList<ShellApp> _apps;
    // Filled by the host's openSection hook, so a test can see which sections were opened without
    // a real shell.
    QStringList _opened;

    ModelQuestions& model() { return _host->model(); }
    QStringList kinds() const {
        QStringList out;
        for (const OracleEntryPtr& e : _thread->entries()) out << modelKind(*e);
        return out;
    }
    // Counts by the fixed path of job1, the id that startJob hands out.
    int polls() const { return _f.rest.server->count("GET", "/oracle/chat/job1"); }
    OracleEntryPtr last() const { return _thread->entries().last(); }
    QList<Json> turns() const { return keptTurns(*_f.rest.server); }
    Json turnOf(const char* role) const { return keptTurnOf(*_f.rest.server, role); }
    void startJob() { _f.server().answerJson("POST", "/oracle/chat", Json{{"id", "job1"}}); }
    // The result has to be ok in every case, a refused start or a failing job included: such
    // failures are told in the thread and not returned. The long limit leaves room for the
    // schedule test with its 268 requests.
    void runDeep(const QString& question, DeepOptions options) {
        const auto out = settle(model().deep(question, std::move(options)), 60'000);
        QVERIFY(out.ok());
    }
    // Options for the tests about the model job itself. The rule is the reserve card, shown or
    // used for its related steps when the model gives no full reply.
    static DeepOptions freeOnly(std::optional<IntentAnswer> rule = std::nullopt) {
        DeepOptions o;
        o.freeOnly = true;
        o.rule = std::move(rule);
        return o;
    }

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    // The defaults set here matter to the tests below: the understand request answers with an
    // empty object, so there is no command and no candidate unless a test gives one, and kept
    // turns are accepted.
    void init() {
        _f.fresh();
        _f.answerTick();
        (void)settle(_f.live->refresh());
        _f.server().answerJson("POST", "/oracle/thread", Json{{"id", "turn"}});
        _f.server().answerJson("POST", "/oracle/understand", Json::object());
        _apps = shellApps(l10n(), false, std::nullopt);
        _thread = std::make_unique<OracleThread>();
        _opened.clear();
        ConversationHooks hooks;
        hooks.openSection = [this](const QString& id) { _opened << id; };
        _host = TestConversationHost::make(_f.live.get(), _thread.get(), _apps, QStringLiteral("u1"), hooks);
        // A fixed clock: the schedule then counts the waits alone.
        _host->clock = QDateTime(QDate(2026, 6, 15), QTime(12, 0));
        // Waits take no real time, yet their lengths still count in the schedule. That is how a
        // test of a three-minute limit ends quickly.
        _host->timeScale = 0;
    }
    // The host goes before the thread it points to. The chat terms are reached through a static
    // call and outlive the fixture, so they are cleared here, or the terms of one job1 could show
    // up in the next test.
    void cleanup() {
        _host.reset();
        _thread.reset();
        ApiClient::chatTerms().clear();
        _f.done();
    }

    // 400 ms for the first 10 s, 700 ms after, up to 180 s: 25 fast polls and 243 slow ones.
    void pollSchedule() {
        startJob();
        _f.server().answerJson("GET", "/oracle/chat/job1", modelPoll("", false));
        runDeep(u8("вопрос"), freeOnly());
        // 10 s at 400 ms make 25 polls. The remaining 170 s at 700 ms make 242 full waits, up to
        // 179.4 s, and since that is still under 180 s one more poll is made: 243.
        QCOMPARE(polls(), 25 + 243);
        QCOMPARE(last()->saidText(), std::optional<QString>(kLate));
        QVERIFY(!last()->isPending());
        QVERIFY(!last()->isDeep());
        QVERIFY(last()->steps().isEmpty());
    }

    // A partial text and then the time-out: the partial text, a blank line, the sentence and
    // the reserve card's related steps; the reserve card itself is not shown.
    void partialThenLate() {
        startJob();
        _f.server().answerJson("GET", "/oracle/chat/job1", modelPoll("  Начало ответа ", false));
        runDeep(u8("вопрос"), freeOnly(reserveCard()));
        // The partial text is trimmed before the sentence is joined to it, so the blanks around
        // "Начало ответа" do not show.
        QCOMPARE(last()->saidText(), std::optional<QString>(u8("Начало ответа\n\n") + kLate));
        QCOMPARE(last()->steps().size(), relatedSteps(reserveCard()).size());
        QVERIFY(!last()->steps().isEmpty());
        QCOMPARE(kinds().filter("card:").size(), 0);
    }

    // Without a partial text a reserve card is shown after the time-out sentence.
    void lateWithReserve() {
        startJob();
        _f.server().answerJson("GET", "/oracle/chat/job1", modelPoll("", false));
        runDeep(u8("вопрос"), freeOnly(reserveCard()));
        // The card may arrive after the road itself has ended, so the test waits until the thread
        // stops thinking.
        QTRY_VERIFY(!_thread->thinking());
        // The greeting is compared with itself, as its wording does not matter here.
        QCOMPARE(kinds(), (QStringList{kinds().first(), u8("Q:вопрос"),
                                       u8("said:Модель не успела ответить — спросите ещё раз. Пока — что есть по теме:"),
                                       u8("card:Продажи за неделю")}));
    }

    // Up to eight failed polls in a row are borne; the ninth ends the wait; a poll that comes
    // through starts the count again.
    void failuresInARow_data() {
        // Any other number is sent as an HTTP status with an empty body. 2 is valid JSON with a
        // wrong type for done, and 3 is an HTML page sent with status 200.
        QTest::addColumn<QList<int>>("statuses");  // 0: a poll not done, 1: done
        QTest::addColumn<QString>("said");
        QTest::newRow("eight fail, then done") << QList<int>{500, 500, 500, 500, 500, 500, 500, 500, 1} << u8("Готово");
        QTest::newRow("nine fail") << QList<int>{500, 500, 500, 500, 500, 500, 500, 500, 500, 1} << kLate;
        // Five failures, one good poll, then eight more: thirteen in all but never nine in a row,
        // so the reply still comes through.
        QTest::newRow("count starts again")
            << QList<int>{500, 500, 500, 500, 500, 0, 500, 500, 500, 500, 500, 500, 500, 500, 1} << u8("Готово");
        QTest::newRow("a malformed poll is not done") << QList<int>{2, 2, 1} << u8("Готово");
        // Status 200 alone does not make a poll good: a body that can't be read counts towards the
        // nine.
        QTest::newRow("no JSON counts as failed")
            << QList<int>{3, 3, 3, 3, 3, 3, 3, 3, 3, 1} << kLate;
    }
    void failuresInARow() {
        QFETCH(QList<int>, statuses);
        QFETCH(QString, said);
        startJob();
        std::vector<Reply> replies;
        for (int s : statuses) {
            if (s == 0) replies.push_back(Reply::json(modelPoll("", false)));
            else if (s == 1) replies.push_back(Reply::json(modelPoll("Готово", true)));
            else if (s == 2) replies.push_back(Reply::json(Json{{"text", "Готово"}, {"done", "yes"}}));
            else if (s == 3) replies.push_back(Reply::raw("<html>oops</html>", 200, "text/html"));
            else replies.push_back(Reply::empty(s));
        }
        _f.server().answerSequence("GET", "/oracle/chat/job1", replies);
        runDeep(u8("вопрос"), freeOnly());
        QCOMPARE(last()->saidText(), std::optional<QString>(said));
        // The model mark belongs to a finished reply. The time-out sentence must not carry it.
        QCOMPARE(last()->isModel(), said != kLate);
    }

    // While the reply grows the entry ends with the writing cursor; the finished reply does
    // not, is a model reply, takes the reply's terms and is kept in the server copy.
    void writingCursor() {
        startJob();
        Json done = modelPoll("Привет, мир", true);
        done["terms"] = Json::array({Json{{"term", "спред"}, {"says", "разница цен"}}});
        // Two equal polls come first: the text with its cursor stays the same until the finished
        // reply replaces it.
        _f.server().answerSequence("GET", "/oracle/chat/job1",
                                   {Reply::json(modelPoll("Привет", false)), Reply::json(modelPoll("Привет", false)),
                                    Reply::json(done)});
        QStringList seen;
        int changes = 0;
        connect(_thread.get(), &OracleThread::changed, this, [&] {
            ++changes;
            // Records each different text once. Entries without text, such as the waiting one, are
            // passed over.
            if (const auto& s = _thread->entries().last()->saidText(); s && !seen.contains(*s)) seen << *s;
        });
        runDeep(u8("вопрос"), freeOnly(reserveCard()));
        QCOMPARE(seen, (QStringList{u8("Привет▍"), u8("Привет, мир")}));
        const OracleEntryPtr e = last();
        QVERIFY(e->isModel());
        QCOMPARE(e->layer(), std::optional<QString>("model"));
        // The finished reply takes over the related steps of the reserve card and has one step
        // more.
        QCOMPARE(e->steps().size(), relatedSteps(reserveCard()).size() + 1);
        // The terms were taken out of the shared store when the reply was finished, so nothing may
        // be left under the job's id.
        QVERIFY(!ApiClient::chatTerms().peek(QStringLiteral("job1")));
        // The question and the reply are both kept, which makes two turns. The reply is kept as
        // text alone, without a title or card.
        QTRY_COMPARE(turns().size(), 2);
        const Json kept = turnOf("dorudod");
        QCOMPARE(toQString(kept["text"]), u8("Привет, мир"));
        QVERIFY(!kept.contains("title") && !kept.contains("card"));
    }

    // The start carries the question (in its follow-up form when asked so), the live facts and
    // the exchanges before it; the entry waits as a model question while the job is polled.
    void startBody_data() {
        QTest::addColumn<bool>("followUp");
        QTest::newRow("plain") << false;
        QTest::newRow("follow-up") << true;
    }
    void startBody() {
        QFETCH(bool, followUp);
        // An earlier exchange that has to travel as history. The new question must not appear in
        // it, so one pair is expected.
        _thread->append(OracleEntry::asked(u8("первый")));
        _thread->append(OracleEntry::said(u8("ответ один")));
        startJob();
        bool deepWhilePolled = false;
        // The entry is looked at from inside the server's handler, the one moment when the job is
        // surely still being polled. After the reply the mark must be gone.
        _f.server().on("GET", "/oracle/chat/job1", [&](const RecordedRequest&) {
            deepWhilePolled = last()->isDeep();
            return Reply::json(modelPoll("Готово", true));
        });
        DeepOptions o = freeOnly();
        o.followUp = followUp;
        runDeep(u8("а почему"), o);
        QVERIFY(deepWhilePolled);
        QVERIFY(!last()->isDeep());
        Json body;
        for (const RecordedRequest& r : _f.rest.server->requests())
            if (r.path == QLatin1String("/oracle/chat")) body = r.json();
        QCOMPARE(toQString(body["text"]), followUp ? asFollowUp(u8("а почему")) : u8("а почему"));
        QCOMPARE(body["history"].size(), size_t(1));
        QCOMPARE(toQString(body["history"][0]["q"]), u8("первый"));
        QCOMPARE(toQString(body["history"][0]["a"]), u8("ответ один"));
        QVERIFY(body.contains("facts"));
    }

    // A start the server refuses.
    void startFails_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("reserve");
        QTest::addColumn<QStringList>("tail");
        QTest::newRow("busy") << 429 << false
                              << QStringList{u8("said:Модель ещё отвечает на прошлый вопрос — спросите через полминуты.")};
        QTest::newRow("busy, reserve")
            << 429 << true
            << QStringList{u8("said:Модель ещё отвечает на прошлый вопрос — спросите через полминуты.") + kMeanwhile,
                           u8("card:Продажи за неделю")};
        QTest::newRow("down, reserve")
            << 500 << true
            << QStringList{u8("said:Модель сейчас недоступна — спросите чуть позже. Пока — что есть по теме:"),
                           u8("card:Продажи за неделю")};
    }
    void startFails() {
        QFETCH(int, status);
        QFETCH(bool, reserve);
        QFETCH(QStringList, tail);
        // The server's own message, "busy", is not shown: the expected texts are the client's
        // sentences.
        _f.server().answer("POST", "/oracle/chat", Reply::json(Json{{"message", "busy"}}, status));
        runDeep(u8("вопрос"), freeOnly(reserve ? std::optional<IntentAnswer>(reserveCard()) : std::nullopt));
        QTRY_VERIFY(!_thread->thinking());
        QCOMPARE(kinds().mid(2), tail);
        // A refused start gives no job id, so there is nothing to poll.
        QCOMPARE(polls(), 0);
    }

    // Not busy and nothing in reserve: the router's own answer to the question.
    void startFailsLocalAnswer() {
        // Unlike 429, this status without a reserve card shows no sentence about the model. The
        // rules answer the question themselves, here with a card marked as not understood.
        _f.server().answer("POST", "/oracle/chat", Reply::empty(503));
        runDeep(u8("расскажи анекдот"), freeOnly());
        QVERIFY(last()->card());
        QVERIFY(last()->card()->notUnderstood);
        QVERIFY(!last()->isPending() && !last()->isDeep());
    }

    // The job reports an error, or ends without text.
    void jobEnds_data() {
        // The bodies are raw JSON. An error wins over done and is shown trimmed, and a text made
        // of blanks counts as no text. With a reserve card the empty reply gets a sentence of its
        // own instead of the advice to ask differently.
        QTest::addColumn<QByteArray>("poll");
        QTest::addColumn<bool>("reserve");
        QTest::addColumn<QStringList>("tail");
        QTest::newRow("error") << QByteArray(R"({"error":"Сломалось","done":true})") << false
                               << QStringList{u8("said:Сломалось")};
        QTest::newRow("error, reserve") << QByteArray(R"({"error":" Сломалось ","done":true})") << true
                                        << QStringList{u8("said:Сломалось") + kMeanwhile, u8("card:Продажи за неделю")};
        QTest::newRow("empty") << QByteArray(R"({"text":"  ","done":true})") << false
                               << QStringList{u8("said:Не нашёлся ответ — спросите иначе или нажмите «Знаки».")};
        QTest::newRow("empty, reserve")
            << QByteArray(R"({"text":"","done":true})") << true
            << QStringList{u8("said:Своими словами ответить не вышло — вот что есть по теме:"),
                           u8("card:Продажи за неделю")};
    }
    void jobEnds() {
        QFETCH(QByteArray, poll);
        QFETCH(bool, reserve);
        QFETCH(QStringList, tail);
        startJob();
        _f.server().answer("GET", "/oracle/chat/job1", Reply::raw(poll, 200, "application/json"));
        runDeep(u8("вопрос"), freeOnly(reserve ? std::optional<IntentAnswer>(reserveCard()) : std::nullopt));
        QTRY_VERIFY(!_thread->thinking());
        QCOMPARE(kinds().mid(2), tail);
    }

    // Clearing the conversation while the job runs: the next step ends the loop, nothing is written.
    void clearedMeanwhile() {
        startJob();
        int seen = 0;
        _f.server().on("GET", "/oracle/chat/job1", [&](const RecordedRequest&) {
            // Cleared while the third poll is being answered, so its text arrives after the entry
            // is gone. It must not be written, and no fourth poll may follow; the greeting alone
            // is left.
            if (++seen == 3) _thread->clear();
            return Reply::json(modelPoll("Часть", false));
        });
        runDeep(u8("вопрос"), freeOnly());
        QCOMPARE(seen, 3);
        QCOMPARE(kinds().size(), 1);
        QVERIFY(_thread->fresh());
    }

    // A second question while the first runs: the server answers 429 to its start.
    void secondQuestionBusy() {
        // Replies are handed out in order: the first start gets job1 and the second gets 429. The
        // two calls below must therefore stay in this order.
        _f.server().answerSequence("POST", "/oracle/chat",
                                   {Reply::json(Json{{"id", "job1"}}), Reply::json(Json{{"message", "busy"}}, 429)});
        int seen = 0;
        _f.server().on("GET", "/oracle/chat/job1", [&](const RecordedRequest&) {
            return Reply::json(++seen < 3 ? modelPoll("Пишу", false) : modelPoll("Первый ответ", true));
        });
        // Waits are shortened but not removed: 400 ms become 4 ms, so the first job is still being
        // polled when the second question starts.
        _host->timeScale = 0.01;
        auto first = model().deep(u8("первый"), freeOnly());
        const auto second = settle(model().deep(u8("второй"), freeOnly()));
        QVERIFY(second.ok());
        // The refused second question must not disturb the first one, which still runs to its own
        // reply.
        QVERIFY(settle(std::move(first)).ok());
        QVERIFY(kinds().contains(u8("said:Модель ещё отвечает на прошлый вопрос — спросите через полминуты.")));
        QVERIFY(kinds().contains(u8("said:Первый ответ")));
    }

    // The server reads the request as one of its commands: the rules answer that command.
    void serverReading() {
        // The command goes to the rules while the entry keeps the words the user typed: rulesAsked
        // holds "какой у меня баланс" and question holds the original. No model job is started.
        _f.server().answerJson("POST", "/oracle/understand", Json{{"command", "какой у меня баланс"}});
        runDeep(u8("скока бабла на маркете"), DeepOptions{});
        QTRY_VERIFY(!_thread->thinking());
        QCOMPARE(kinds().size(), 3);
        QCOMPARE(kinds().at(1), u8("Q:скока бабла на маркете"));
        const OracleEntryPtr e = last();
        QVERIFY(e->card());
        QCOMPARE(e->layer(), std::optional<QString>("bank"));
        QCOMPARE(e->rulesAsked(), std::optional<QString>(u8("какой у меня баланс")));
        QCOMPARE(e->question(), std::optional<QString>(u8("скока бабла на маркете")));
        QCOMPARE(_f.rest.server->count("POST", "/oracle/chat"), 0);
    }

    // A reading that only opens a section opens it while the view is shown; the question stays.
    void serverReadingOpens_data() {
        QTest::addColumn<bool>("shown");
        QTest::newRow("shown") << true;
        QTest::newRow("closed") << false;
    }
    void serverReadingOpens() {
        QFETCH(bool, shown);
        _host->isShown = shown;
        _f.server().answerJson("POST", "/oracle/understand", Json{{"command", "открой настройки"}});
        runDeep(u8("где у вас там настройки"), DeepOptions{});
        // With the view closed the hook is not called. In both cases the conversation gets the
        // question and no answer entry, and the model is not asked.
        QCOMPARE(_opened, shown ? QStringList{"settings"} : QStringList{});
        QCOMPARE(kinds().mid(1), QStringList{u8("Q:где у вас там настройки")});
        QCOMPARE(_f.rest.server->count("POST", "/oracle/chat"), 0);
    }

    // Five candidates, two of them equal: at most four distinct ones, only those the rules
    // understand, offered in a clarification.
    void clarification() {
        // Traced through: the copy with blanks around it falls together with the first, the joke
        // is dropped because the rules do not understand it, and the next three fill the four
        // places. "Баланс" comes last and is left out.
        Json candidates = Json::array();
        for (const char* c : {"какой у меня баланс", " какой у меня баланс ", "расскажи анекдот", "лучшие сделки",
                              "сколько я продал за неделю", "сколько у меня всего", "баланс"})
            candidates.push_back(Json{{"command", c}, {"score", 0.5}});
        _f.server().answerJson("POST", "/oracle/understand", Json{{"candidates", candidates}});
        const QString question = u8("что там по деньгам");
        runDeep(question, DeepOptions{});
        const OracleEntryPtr e = last();
        QCOMPARE(e->layer(), std::optional<QString>("clarify"));
        QVERIFY(!e->isPending());
        // The clarification card carries no question of its own, unlike an answer card.
        QVERIFY(e->question().value_or(QString()).isEmpty());
        const IntentAnswer expected = clarifyCard(
            question, {u8("какой у меня баланс"), u8("лучшие сделки"), u8("сколько я продал за неделю"),
                       u8("сколько у меня всего")});
        // Comparing the steps checks which commands are offered and in what order.
        QCOMPARE(stepsOf(*e->card()), stepsOf(expected));
        QCOMPARE(_f.rest.server->count("POST", "/oracle/chat"), 0);
    }

    // A how-to question with a guide passage: the guide card, kept with the passage's title.
    void guide() {
        _f.server().answerJson("POST", "/oracle/guide",
                               Json{{"title", "Запуск бота"}, {"passage", "Нажмите «Старт» в разделе аккаунтов."}});
        runDeep(u8("Как включить бота"), DeepOptions{});
        const OracleEntryPtr e = last();
        QCOMPARE(e->layer(), std::optional<QString>("guide"));
        // For a guide card the rules text is the title of the passage, not a command.
        QCOMPARE(e->rulesAsked(), std::optional<QString>(u8("Запуск бота")));
        QCOMPARE(e->card()->title, guideCard(u8("Запуск бота"), u8("Нажмите «Старт» в разделе аккаунтов.")).title);
        QTRY_COMPARE(turns().size(), 2);
        // The kept turn holds the title and the passage as the server sent them, not text made
        // from the card.
        QCOMPARE(toQString(turnOf("dorudod")["title"]), u8("Запуск бота"));
        QCOMPARE(toQString(turnOf("dorudod")["text"]), u8("Нажмите «Старт» в разделе аккаунтов."));
        QCOMPARE(_f.rest.server->count("POST", "/oracle/chat"), 0);
    }

    // Only the server's reasoned cards count under onlyReasoned; no clarification nor guide then.
    void onlyReasoned() {
        // The same command gives a "bank" card in the serverReading test. Under onlyReasoned it is
        // passed over and the model answers. The question begins with "как" and a guide reply is
        // ready, so a count of zero shows that the guide was not even asked.
        _f.server().answerJson("POST", "/oracle/understand", Json{{"command", "какой у меня баланс"}});
        _f.server().answerJson("POST", "/oracle/guide", Json{{"title", "T"}, {"passage", "P"}});
        startJob();
        _f.server().answerJson("GET", "/oracle/chat/job1", modelPoll("От модели", true));
        DeepOptions o;
        o.onlyReasoned = true;
        runDeep(u8("как там баланс"), o);
        QCOMPARE(last()->saidText(), std::optional<QString>(u8("От модели")));
        QCOMPARE(_f.rest.server->count("POST", "/oracle/guide"), 0);
    }

    // The pattern holds at the start of the question and for whole words: "какой" and "howdy" only
    // begin like a match. "Где" needs a verb such as "найти" after it, and "как" in the middle of
    // a sentence does not count.
    void howTo_data() {
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("matches");
        QTest::newRow("как") << u8("как вывести деньги") << true;
        QTest::newRow("а как") << u8("а как вывести") << true;
        QTest::newRow("каким образом") << u8("каким образом считается прибыль") << true;
        QTest::newRow("где найти") << u8("где найти ключ") << true;
        QTest::newRow("how") << u8("how do i start") << true;
        QTest::newRow("какой") << u8("какой у меня баланс") << false;
        QTest::newRow("howdy") << u8("howdy") << false;
        QTest::newRow("где деньги") << u8("где деньги") << false;
        QTest::newRow("inside") << u8("скажи как вывести") << false;
    }
    void howTo() {
        QFETCH(QString, question);
        QFETCH(bool, matches);
        QCOMPARE(patternHits(ModelQuestions::howTo(), question), matches);
    }

    // The last two question–answer pairs before an entry; each question pairs with its first
    // answer only, pending answers give nothing, long texts are cut.
    void exchanges_data() {
        // Pairs are written as "question=answer". The third row gives "a=b", as a second answer to
        // the same question is dropped, and the last row leaves out an answer that no question
        // came before.
        QTest::addColumn<QStringList>("entries");  // "q:…", "s:…" said, "w:…" writing, "p" pending, "c" card
        QTest::addColumn<QStringList>("pairs");
        QTest::newRow("none") << QStringList{} << QStringList{};
        QTest::newRow("one") << QStringList{"q:a", "s:b"} << QStringList{"a=b"};
        QTest::newRow("first answer only") << QStringList{"q:a", "s:b", "s:c"} << QStringList{"a=b"};
        QTest::newRow("pending gives nothing") << QStringList{"q:a", "p"} << QStringList{};
        QTest::newRow("writing cursor removed") << QStringList{"q:a", "w:b"} << QStringList{"a=b"};
        QTest::newRow("card text") << QStringList{"q:a", "c"} << QStringList{u8("a=Карта\nстрока")};
        QTest::newRow("last two")
            << QStringList{"q:a", "s:1", "q:b", "s:2", "q:c", "s:3"} << QStringList{"b=2", "c=3"};
        QTest::newRow("answer without question") << QStringList{"s:x", "q:a", "s:b"} << QStringList{"a=b"};
    }
    void exchanges() {
        QFETCH(QStringList, entries);
        QFETCH(QStringList, pairs);
        for (const QString& k : entries) {
            if (k.startsWith("q:")) _thread->append(OracleEntry::asked(k.mid(2)));
            if (k.startsWith("s:")) _thread->append(OracleEntry::said(k.mid(2)));
            if (k.startsWith("w:")) _thread->append(OracleEntry::said(k.mid(2) + u8("▍")));
            if (k == "p") _thread->append(OracleEntry::pending());
            if (k == "c") {
                IntentAnswer card = figuresCard(QStringLiteral("sales"), 0xFF45E89A, u8("Карта"));
                card.lines = {u8("строка")};
                _thread->append(OracleEntry::answer(card));
            }
        }
        // The entry whose history is asked for. What comes after it, here a complete pair "после",
        // must not get into the result.
        const OracleEntryPtr before = OracleEntry::pending();
        _thread->append(before);
        _thread->append(OracleEntry::asked(u8("после")));
        _thread->append(OracleEntry::said(u8("после")));
        QStringList got;
        for (const Json& p : model().exchanges(before)) got << toQString(p["q"]) + "=" + toQString(p["a"]);
        QCOMPARE(got, pairs);
    }

    void exchangesCut() {
        // The limit for a question is 500 characters with the ellipsis included: 600 become 499
        // and "…".
        const QString longQ = QString(600, QChar('q'));
        // The emoji takes two code units, right where the limit of 1200 falls. Keeping 1199 units
        // would leave half of it, so the cut moves back to 1198 letters plus the ellipsis.
        const QString longA = QString(1198, QChar('a')) + u8("😀") + QString(10, QChar('a'));
        _thread->append(OracleEntry::asked(longQ));
        _thread->append(OracleEntry::said(longA));
        // A null entry stands for no upper end: the whole thread is looked through.
        const Json pairs = model().exchanges(nullptr);
        QCOMPARE(pairs.size(), size_t(1));
        QCOMPARE(toQString(pairs[0]["q"]), QString(499, QChar('q')) + u8("…"));
        // The cut keeps a letter outside the BMP whole: it goes, and the cut is one shorter.
        QCOMPARE(toQString(pairs[0]["a"]), QString(1198, QChar('a')) + u8("…"));
    }

    // An action the server cannot read: both entries go and the model road asks instead.
    void actWithoutReading() {
        // An empty object means no action was read. The entries made by act are taken away before
        // the model road adds its own, so the question appears once in the conversation and not
        // twice.
        _f.server().answerJson("POST", "/oracle/act", Json::object());
        startJob();
        _f.server().answerJson("GET", "/oracle/chat/job1", modelPoll("Ответ модели", true));
        const auto out = settle(model().act(u8("сделай что-нибудь с аккаунтом")), 60'000);
        QVERIFY(out.ok());
        QCOMPARE(kinds().mid(1),
                 (QStringList{u8("Q:сделай что-нибудь с аккаунтом"), u8("said:Ответ модели")}));
    }
};

// Registers the class with the shared test runner. The moc include that follows must keep the name
// of this source file.
QUANDREL_TEST(TstModelQuestions);
#include "tst_model_questions.moc"
