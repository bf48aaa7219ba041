// Typed requests through the conversation's layers: which layer takes them, what the thread
// then holds, how cards settle and what the server's copy of the conversation gets.
#include <QtTest>

#include "../answers/account/setup_fixture.h"
#include "../answers/plans/plan_served_rows.h"
#include "conversation_fixture.h"
#include "services/api_exception.h"
#include "shell/answers/answer_fixture.h"
#include "shell/answers/market/card_language.h"
#include "shell/answers/talk/talk_answers.h"
#include "shell/core/chat_design.h"
#include "shell/router/long_message.h"
#include "shell/router/understand.h"
#include "test_registry.h"
#include "utils/strings.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

IntentAnswer pipelineCard(const QString& title, std::optional<QString> section = std::nullopt) {
    IntentAnswer card = figuresCard(QStringLiteral("sales"), 0xFF45E89A, title);
    card.section = std::move(section);
    if (!title.isEmpty()) card.lines = {u8("строка ") + title};
    return card;
}

QCoro::Task<IntentAnswer> pipelineFails() {
    throw ApiException(u8("Сервер занят"), 503);
    co_return IntentAnswer{};
}

QCoro::Task<IntentAnswer> pipelineLater(IntentAnswer card) { co_return card; }

QCoro::Task<std::optional<IntentAnswer>> pipelineAgain(int* calls, int stopAfter) {
    ++*calls;
    IntentAnswer next = pipelineCard(u8("Обновлено ") + QString::number(*calls));
    if (*calls < stopAfter) next.again = [calls, stopAfter] { return pipelineAgain(calls, stopAfter); };
    co_return next;
}

// What an entry is, in one word: the greeting, a question, a card, a text or pending.
QString pipelineKind(const OracleEntry& e) {
    if (e.asked()) return QStringLiteral("Q:") + *e.asked();
    if (e.isPending()) return QStringLiteral("pending");
    if (e.card()) return QStringLiteral("card");
    return QStringLiteral("said");
}

}  // namespace

class TstRequestPipeline final : public QObject {
    Q_OBJECT
    LiveFixture _f;
    std::unique_ptr<OracleThread> _thread;
    std::shared_ptr<TestConversationHost> _host;
    QList<ShellApp> _apps;
    QStringList _opened;
    int _turnIds = 0;

    RequestPipeline& pipeline() { return _host->pipeline(); }
    QStringList kinds() const {
        QStringList out;
        for (const OracleEntryPtr& e : _thread->entries()) out << pipelineKind(*e);
        return out;
    }
    QList<Json> turns() const { return keptTurns(*_f.rest.server); }
    Json turnOf(const char* role) const { return keptTurnOf(*_f.rest.server, role); }
    int requestsTo(const QByteArray& method, const QString& path) const { return _f.rest.server->count(method, path); }
    void answerModel(const QString& reply) {
        _f.server().answerJson("POST", "/oracle/chat", Json{{"id", "job1"}});
        _f.server().answerJson("GET", "/oracle/chat/job1", Json{{"done", true}, {"text", fromQString(reply)}});
    }
    OracleEntryPtr last() const { return _thread->entries().last(); }

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    void init() {
        _f.fresh();
        _f.answerTick();
        (void)settle(_f.live->refresh());
        _f.server().on("POST", "/oracle/thread", [this](const RecordedRequest&) {
            return Reply::json(Json{{"id", fromQString(QStringLiteral("turn-%1").arg(++_turnIds))}});
        });
        _f.server().answerJson("POST", "/oracle/understand", Json::object());
        _apps = shellApps(l10n(), false, std::nullopt);
        _opened.clear();
        ConversationHooks hooks;
        hooks.openSection = [this](const QString& id) { _opened << id; };
        _thread = std::make_unique<OracleThread>();
        _host = TestConversationHost::make(_f.live.get(), _thread.get(), _apps, QStringLiteral("u1"), hooks);
    }
    void cleanup() {
        _host.reset();
        _thread.reset();
        ChatDesign::setForTests(std::nullopt);
        _f.done();
    }

    // The section list words open the list in every look but the classic one, where the
    // router reads them like any other request.
    void sectionList_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("classic");
        QTest::addColumn<bool>("shown");
        QTest::newRow("menu") << u8("меню") << false << true;
        QTest::newRow("show the sections!") << u8("  Покажи разделы!! ") << false << true;
        QTest::newRow("English") << u8("menu") << false << true;
        QTest::newRow("Ukrainian") << u8("розділи") << false << true;
        QTest::newRow("manual mode") << u8("ручной режим.") << false << true;
        QTest::newRow("more words") << u8("меню ресторана") << false << false;
        QTest::newRow("classic look") << u8("меню") << true << false;
    }
    void sectionList() {
        QFETCH(QString, typed);
        QFETCH(bool, classic);
        QFETCH(bool, shown);
        ChatDesign::setForTests(classic ? ChatDesign::current : ChatDesign::desk);
        answerModel(u8("Ответ"));
        _host->input = typed;
        pipeline().ask(typed);
        QCOMPARE(_host->sectionsShown, shown ? 1 : 0);
        if (shown) {
            QCOMPARE(kinds(), QStringList{"said"});
            QVERIFY(_host->input.isEmpty());
        } else {
            QVERIFY(_thread->entries().size() > 1);
        }
        QTRY_VERIFY(!_thread->thinking());
    }

    void blankIsIgnored_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << QString();
        QTest::newRow("blanks and breaks") << u8("  \n\t \u00a0");
    }
    void blankIsIgnored() {
        QFETCH(QString, typed);
        _host->input = typed;
        pipeline().ask(typed);
        QCOMPARE(kinds(), QStringList{"said"});
        QCOMPARE(_host->input, typed);
        QCOMPARE(turns().size(), 0);
    }

    // Three cards of one request whose middle one only opens a section: the section opens at
    // once, the other two settle as entries under one question.
    void middleCardOpens() {
        const QString typed = u8("какой у меня баланс, открой настройки и покажи лучшие сделки");
        pipeline().ask(typed);
        QCOMPARE(_opened, QStringList{"settings"});
        QCOMPARE(kinds(), (QStringList{"said", "Q:" + typed, "pending", "pending"}));
        QTRY_VERIFY(!_thread->thinking());
        QCOMPARE(kinds(), (QStringList{"said", "Q:" + typed, "card", "card"}));
        QCOMPARE(_opened.size(), 1);
    }

    // Odd input reaches the router without harm: a lone surrogate, control characters.
    void oddText_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("lone surrogate") << (QString(QChar(0xD800)) + u8(" какой у меня баланс"));
        QTest::newRow("controls") << u8("какой\u0001 у меня\u0000 баланс");
    }
    void oddText() {
        QFETCH(QString, typed);
        answerModel(u8("Ответ"));
        pipeline().ask(typed);
        QTRY_VERIFY(!_thread->thinking());
        QVERIFY(_thread->entries().size() >= 3);
        QCOMPARE(_thread->entries().at(1)->asked(), std::optional<QString>(typed.trimmed()));
    }

    // «сколько у меня всего»: the card settles from its deferred part; the user turn is understood
    // and the card turn carries the text the rules were asked with.
    void wholeMoney() {
        const QString typed = u8("сколько у меня всего");
        _host->input = typed;
        pipeline().ask(typed);
        QVERIFY(_host->input.isEmpty());
        QCOMPARE(kinds(), (QStringList{"said", "Q:" + typed, "pending"}));
        QTRY_VERIFY(!_thread->thinking());
        QCOMPARE(kinds(), (QStringList{"said", "Q:" + typed, "card"}));
        const OracleEntryPtr card = last();
        QCOMPARE(card->question(), std::optional<QString>(typed));
        QCOMPARE(card->layer(), std::optional<QString>("rules"));
        QCOMPARE(card->rulesAsked(), std::optional<QString>(typed));
        QVERIFY(!card->card()->title.isEmpty());
        QTRY_COMPARE(turns().size(), 2);
        const Json user = turnOf("user");
        const Json dorudod = turnOf("dorudod");
        QCOMPARE(toQString(user["text"]), typed);
        QCOMPARE(user.value("understood", false), true);
        QCOMPARE(toQString(dorudod["title"]), card->card()->title);
        const Json kept = parseJson(toQString(dorudod["card"]).toUtf8());
        QCOMPARE(toQString(kept["rules"]), typed);
        QVERIFY(!kept.contains("plan"));
    }

    // While a purchase key is missing, a plan card and a plan edit about purchases open with the
    // note and its button; with every key there, neither does.
    void planSetupNote_data() {
        QTest::addColumn<bool>("missing");
        QTest::newRow("a key missing") << true;
        QTest::newRow("no key missing") << false;
    }
    void planSetupNote() {
        QFETCH(bool, missing);
        _f.server().answerJson("GET", "/items/buy-recommendations", servedPlanRows());
        _f.live->takeSetupGaps(missing ? gapsOf({gapJson("lis_skins_key_missing", "a-main", "Main", true)})
                                       : std::vector<SetupGap>{});
        // The note on top and its button first, or neither.
        const auto noted = [](const OracleEntryPtr& entry) {
            const IntentAnswer& card = *entry->card();
            const auto* note = card.lines.isEmpty() ? nullptr : std::get_if<NoteLine>(&card.lines.first());
            const bool said = note && note->text.startsWith(u8("Сначала обязательно: добавьте ключ lis-skins у «Main»"));
            const bool button = !card.steps.isEmpty() && card.steps.first().label == u8("Добавить ключ lis-skins");
            return said == button ? std::optional<bool>(said) : std::nullopt;
        };
        pipeline().ask(u8("хочу закупиться на 10 000 ₽"));
        QTRY_VERIFY(!_thread->thinking());
        const OracleEntryPtr plan = last();
        QVERIFY(plan->card() && plan->card()->plan);
        QCOMPARE(noted(plan), std::optional<bool>(missing));
        pipeline().ask(u8("урежь бюджет до 5к"));
        QTRY_VERIFY(!_thread->thinking());
        const OracleEntryPtr edit = last();
        QVERIFY(edit != plan && edit->card() && edit->card()->plan && edit->card()->plan->parent);
        QCOMPARE(noted(edit), std::optional<bool>(missing));
    }

    // An English question: the entry shows the card in English, the server copy keeps Russian.
    void englishBalance() {
        const QString typed = u8("what is my balance");
        pipeline().ask(typed);
        QTRY_VERIFY(!_thread->thinking());
        const OracleEntryPtr card = last();
        QCOMPARE(card->language(), std::optional<QString>("en"));
        QVERIFY(card->card() && card->rulesCard());
        QCOMPARE(card->card()->title, inLanguage(*card->rulesCard(), QStringLiteral("en")).title);
        QVERIFY(card->card()->title != card->rulesCard()->title);
        QTRY_COMPARE(turns().size(), 2);
        QCOMPARE(toQString(turnOf("dorudod")["title"]), card->rulesCard()->title);
        // The summary in the question's language is asked for and lands on the entry.
        QTRY_VERIFY(requestsTo("POST", "/oracle/summarise") == 1);
    }

    void summaryLands() {
        _f.server().answerJson("POST", "/oracle/summarise", Json{{"summary", "Balance: 1,000"}, {"text", "Balance: 1,000"}});
        pipeline().ask(u8("what is my balance"));
        QTRY_VERIFY(last()->summary().has_value());
        QCOMPARE(requestsTo("POST", "/oracle/summarise"), 1);
    }

    // A correction right after a card rates that card down and asks what it names.
    void correctionAfterCard() {
        pipeline().ask(u8("сколько я продал за неделю"));
        QTRY_VERIFY(!_thread->thinking());
        const OracleEntryPtr rated = last();
        QVERIFY(rated->card());
        const QString typed = u8("нет, не то — я про баланс");
        _host->input = typed;
        pipeline().ask(typed);
        QVERIFY(_host->input.isEmpty());
        QTRY_COMPARE(rated->thumb(), std::optional<bool>(false));
        const QStringList k = kinds();
        QVERIFY2(k.size() >= 5, qPrintable(k.join(" | ")));
        const QString asked = k[k.size() - 2];
        QVERIFY2(asked.startsWith("Q:") && asked.contains(u8("баланс")) && !asked.contains(u8("не то")),
                 qPrintable(asked));
        QTRY_VERIFY(!_thread->thinking());
    }

    // A correction with nothing to judge is an ordinary request.
    void correctionWithoutAnswer() {
        answerModel(u8("Ответ"));
        const QString typed = u8("нет, не то — я про баланс");
        pipeline().ask(typed);
        QCOMPARE(kinds().at(1), "Q:" + typed);
        QTRY_VERIFY(!_thread->thinking());
    }

    // The early layers: a look-alike link gets the warning card, an inspect link goes straight
    // to the model, a request the router sends deep asks the server's reading first.
    void earlyLayers_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("classic");
        QTest::addColumn<int>("readings");
        QTest::addColumn<int>("starts");
        QTest::addColumn<QString>("card");
        QTest::newRow("phishing") << u8("зайди на steamcomunity.com и проверь") << false << 0 << 0
                                  << u8("Это не тот сайт");
        QTest::newRow("inspect link")
            << u8("steam://rungame/730/76561202255233023/+csgo_econ_action_preview%20S1A2D3 сколько стоит") << false
            << 0 << 1 << QString();
        QTest::newRow("deep route") << u8("меню") << true << 1 << 1 << QString();
    }
    void earlyLayers() {
        QFETCH(QString, typed);
        QFETCH(bool, classic);
        QFETCH(int, readings);
        QFETCH(int, starts);
        QFETCH(QString, card);
        ChatDesign::setForTests(classic ? ChatDesign::current : ChatDesign::desk);
        answerModel(u8("Ответ"));
        pipeline().ask(typed);
        QTRY_VERIFY(!_thread->thinking());
        QCOMPARE(kinds().at(1), "Q:" + typed);
        QCOMPARE(requestsTo("POST", "/oracle/understand"), readings);
        QCOMPARE(requestsTo("POST", "/oracle/chat"), starts);
        if (!card.isEmpty()) QCOMPARE(last()->card()->title, card);
        QCOMPARE(_host->history().items().value(0), typed);
    }

    // The router's only card just opens a section: it opens, nothing enters the thread.
    void onlyOpens() {
        pipeline().ask(u8("открой настройки"));
        QCOMPARE(_opened, QStringList{"settings"});
        QCOMPARE(kinds(), QStringList{"said"});
        QCOMPARE(turns().size(), 0);
    }

    // «расскажи анекдот»: the model road; the user turn is not understood.
    void jokeGoesToModel() {
        answerModel(u8("Вот анекдот."));
        const QString typed = u8("расскажи анекдот");
        pipeline().ask(typed);
        QTRY_VERIFY(!_thread->thinking());
        QCOMPARE(kinds(), (QStringList{"said", "Q:" + typed, "said"}));
        QCOMPARE(last()->saidText(), std::optional<QString>(u8("Вот анекдот.")));
        QVERIFY(last()->isModel());
        QCOMPARE(requestsTo("POST", "/oracle/chat"), 1);
        QTRY_COMPARE(turns().size(), 2);
        QVERIFY(turnOf("user").is_object());
        QVERIFY(!turnOf("user").contains("understood"));
        QVERIFY(pipeline().lastWasModel());
    }

    // Three pasted questions of which one has no local answer: one question entry, the two
    // cards, then the model's answer to the third under the same question.
    void pastedQuestions() {
        answerModel(u8("Про испанский."));
        const QString typed =
            u8("Какой у меня баланс на маркете сейчас, подскажи пожалуйста, очень нужно знать? "
               "Сколько я продал за неделю и на какую сумму всего получилось у меня в итоге? "
               "Как мне быстро выучить испанский язык за три месяца, если у меня совсем мало свободного времени "
               "по вечерам и выходным?");
        QVERIFY(isLongMessage(typed));
        QCOMPARE(findAsks(typed).size(), 3);
        pipeline().ask(typed);
        QTRY_VERIFY(!_thread->thinking());
        const QStringList k = kinds();
        QTRY_COMPARE(k.count("Q:" + typed), 1);
        QCOMPARE(k, (QStringList{"said", "Q:" + typed, "card", "card", "said"}));
        QCOMPARE(last()->saidText(), std::optional<QString>(u8("Про испанский.")));
        const Json start = [&] {
            for (const RecordedRequest& r : _f.rest.server->requests())
                if (r.path == QLatin1String("/oracle/chat")) return r.json();
            return Json();
        }();
        QCOMPARE(start["asks"].size(), size_t(1));
        QVERIFY(toQString(start["asks"][0]).contains(u8("испанский")));
        // The user turn is not understood: a question was left over.
        QTRY_VERIFY(turnOf("user").is_object());
        QVERIFY(!turnOf("user").contains("understood"));
    }

    // A pasted text of which nothing has a local answer goes to the model as one text.
    void pastedWithoutAnswers() {
        answerModel(u8("Ответ."));
        const QString typed = u8("Расскажи, как лучше всего готовить борщ дома, чтобы он получился вкусным и ярким? ")
                                  .repeated(4);
        QVERIFY(isLongMessage(typed));
        pipeline().ask(typed);
        QTRY_VERIFY(!_thread->thinking());
        QCOMPARE(kinds(), (QStringList{"said", "Q:" + typed.trimmed(), "said"}));
        QCOMPARE(requestsTo("POST", "/oracle/chat"), 1);
    }

    // A 100,000-character paste takes the long road: at most six asks, the kept turn cut at
    // 2000 characters without splitting a letter outside the BMP.
    void hugePaste() {
        answerModel(u8("Ответ."));
        const QString chunk = u8("Почему 😀 бот стоит и что делать дальше с аккаунтом? ");
        QString typed;
        while (typed.size() < 100'000) typed += chunk;
        _host->input = typed;
        pipeline().ask(typed);
        QVERIFY(_host->input.isEmpty());
        QTRY_VERIFY(!_thread->thinking());
        QCOMPARE(_thread->entries().at(1)->asked(), std::optional<QString>(typed.trimmed()));
        QTRY_VERIFY(turnOf("user").is_object());
        const QString kept = toQString(turnOf("user")["text"]);
        QVERIFY(kept.size() <= 2000);
        QVERIFY(!kept.isEmpty() && !kept.back().isHighSurrogate());
        for (const RecordedRequest& r : _f.rest.server->requests())
            if (r.path == QLatin1String("/oracle/chat")) {
                const Json body = r.json();
                QVERIFY(!body.contains("asks") || body["asks"].size() <= 6);
                QVERIFY(!toQString(body["text"]).back().isHighSurrogate());
            }
    }

    // Cards of one request settle one by one in the router's order; a card that only opens a
    // section is left out of the thread, yet keeps its place in the pacing.
    void pacedCards() {
        QStringList settled;
        connect(_thread.get(), &OracleThread::changed, this, [&] {
            for (const OracleEntryPtr& e : _thread->entries())
                if (e->card() && !settled.contains(e->card()->title)) settled << e->card()->title;
        });
        // The order is the delays': at full length they stand 250 ms apart, so the time a loaded
        // machine takes between two answers never reorders them (scaled, they were 2.5 ms apart).
        _host->timeScale = 1.0;
        RequestPipeline& p = pipeline();
        AnswerOptions third;
        third.delay = 1150;
        AnswerOptions first;
        first.delay = 650;
        AnswerOptions second;
        second.delay = 900;
        p.answer(pipelineCard("three"), third);
        p.answer(pipelineCard("one"), first);
        p.answer(pipelineCard("two"), second);
        QCOMPARE(kinds(), (QStringList{"said", "pending", "pending", "pending"}));
        QTRY_VERIFY(!_thread->thinking());
        QCOMPARE(settled, (QStringList{"one", "two", "three"}));
    }

    // A deferred part that fails settles as the failure card with the error's text.
    void deferredFails() {
        IntentAnswer card = pipelineCard(u8("Считаю…"));
        card.later = [] { return pipelineFails(); };
        AnswerOptions o;
        o.asked = u8("вопрос");
        const OracleEntryPtr entry = pipeline().answer(card, o);
        QTRY_VERIFY(!entry->isPending());
        QCOMPARE(entry->card()->title, u8("Не получилось спросить сервер"));
        QCOMPARE(entry->card()->accent, QRgb(0xFFFF4F73));
        QCOMPARE(entry->card()->glyph, QStringLiteral("health"));
        QCOMPARE(linesOf(*entry->card()), QStringList{u8("Сервер занят")});
        QVERIFY(!entry->card()->notUnderstood);
        QVERIFY(entry->card()->steps.isEmpty());
    }

    // A deferred part settles with its result; the rebuild chain then replaces the card in
    // turn until a callback gives none.
    void deferredThenChain() {
        int calls = 0;
        IntentAnswer result = pipelineCard(u8("Готово"));
        result.again = [&calls] { return pipelineAgain(&calls, 3); };
        IntentAnswer card = pipelineCard(u8("Считаю…"));
        card.later = [result] { return pipelineLater(result); };
        const OracleEntryPtr entry = pipeline().answer(card, {});
        QTRY_COMPARE(calls, 3);
        QTRY_COMPARE(entry->card()->title, u8("Обновлено 3"));
        QVERIFY(!entry->isPending());
        QCOMPARE(entry->layer(), std::optional<QString>("rules"));
    }

    // An answer settling after the thread was cleared or disposed writes nothing.
    void settlesIntoHeldEntryOnly_data() {
        QTest::addColumn<bool>("dispose");
        QTest::newRow("cleared") << false;
        QTest::newRow("disposed") << true;
    }
    void settlesIntoHeldEntryOnly() {
        QFETCH(bool, dispose);
        AnswerOptions o;
        o.asked = u8("вопрос");
        const OracleEntryPtr entry = pipeline().answer(pipelineCard(u8("Карта")), o);
        if (dispose)
            _thread->dispose();
        else
            _thread->clear();
        if (dispose) {
            // Nothing settles into a disposed thread; a later timer of the same length has fired.
            bool fired = false;
            QTimer::singleShot(_host->scaled(std::chrono::milliseconds(700)), this, [&] { fired = true; });
            QTRY_VERIFY(fired);
        } else {
            AnswerOptions later;
            later.delay = 700;
            const OracleEntryPtr marker = pipeline().answer(pipelineCard(u8("Позже")), later);
            QTRY_VERIFY(!marker->isPending());
        }
        QVERIFY(entry->isPending());
        QVERIFY(!entry->card());
        QCOMPARE(turns().size(), 0);
    }

    // A view that closed meanwhile: the card still settles into the thread.
    void settlesAfterViewClosed() {
        AnswerOptions o;
        o.asked = u8("вопрос");
        const OracleEntryPtr entry = pipeline().answer(pipelineCard(u8("Карта")), o);
        _host->isShown = false;
        QTRY_VERIFY(!entry->isPending());
        QCOMPARE(entry->card()->title, u8("Карта"));
    }

    // A rephrased question's answer is linked to the dislike it followed: the server hears of
    // the rephrase once the dislike's feedback id is there, and a rules answer waits for a sign.
    void rephraseLink_data() {
        QTest::addColumn<int>("idAfterLooks");  // -1: never
        QTest::addColumn<bool>("newerQuestion");
        QTest::addColumn<bool>("reported");
        QTest::addColumn<bool>("waits");
        QTest::newRow("id at once") << 0 << false << true << true;
        QTest::newRow("id after some looks") << 3 << false << true << true;
        QTest::newRow("never an id") << -1 << false << false << false;
        QTest::newRow("a newer question came") << 2 << true << true << false;
    }
    void rephraseLink() {
        QFETCH(int, idAfterLooks);
        QFETCH(bool, newerQuestion);
        QFETCH(bool, reported);
        QFETCH(bool, waits);
        _f.server().answerJson("POST", "/oracle/feedback/fb1/rephrase", Json::object());
        const OracleEntryPtr disliked = OracleEntry::answer(pipelineCard(u8("Старая")));
        disliked->setQuestion(u8("старый вопрос"));
        _thread->append(disliked);
        if (idAfterLooks == 0) disliked->setFeedbackId(QStringLiteral("fb1"));
        _thread->rephrase = Rephrase{disliked, u8("новый вопрос")};
        AnswerOptions o;
        o.asked = u8(" новый вопрос ");
        o.delay = 0;
        const OracleEntryPtr entry = pipeline().answer(pipelineCard(u8("Новая")), o);
        QTRY_VERIFY(!entry->isPending());
        QVERIFY(!_thread->rephrase);
        if (newerQuestion) ++_host->flags().asks;
        if (idAfterLooks > 0) {
            // The ids come while the pipeline is still looking (20 looks, 250 ms apart, scaled).
            bool set = false;
            QTimer::singleShot(_host->scaled(std::chrono::milliseconds(250 * idAfterLooks)), this, [&] {
                disliked->setFeedbackId(QStringLiteral("fb1"));
                set = true;
            });
            QTRY_VERIFY(set);
        }
        if (reported) {
            QTRY_COMPARE(requestsTo("POST", "/oracle/feedback/fb1/rephrase"), 1);
            const Json body = [&] {
                for (const RecordedRequest& r : _f.rest.server->requests())
                    if (r.path.endsWith("/rephrase")) return r.json();
                return Json();
            }();
            QCOMPARE(toQString(body["question"]), u8("новый вопрос"));
            QCOMPARE(toQString(body["layer"]), QStringLiteral("rules"));
        } else {
            // Twenty looks pass without an id; then nothing is sent.
            bool passed = false;
            QTimer::singleShot(_host->scaled(std::chrono::milliseconds(250 * 21)), this, [&] { passed = true; });
            QTRY_VERIFY(passed);
            QCOMPARE(requestsTo("POST", "/oracle/feedback/fb1/rephrase"), 0);
        }
        QCOMPARE(_thread->rephraseAnswer.has_value(), waits);
        if (waits) {
            QCOMPARE(_thread->rephraseAnswer->entry, entry);
            QCOMPARE(_thread->rephraseAnswer->feedbackId, QStringLiteral("fb1"));
            QTRY_VERIFY(_thread->rephraseAnswer->link && _thread->rephraseAnswer->link->has_value());
        }
    }

    // A lesson the assistant learned answers its wording through the filled command.
    void learnedLesson() {
        _f.live->lessons = {OracleLesson{u8("какой у меня баланс"), u8("скока бабок на кармане")}};
        const QString typed = u8("Скока бабок на кармане");
        pipeline().ask(typed);
        QTRY_VERIFY(!_thread->thinking());
        QCOMPARE(kinds(), (QStringList{"said", "Q:" + typed, "card"}));
        QCOMPARE(last()->layer(), std::optional<QString>("rules"));
        QCOMPARE(last()->rulesAsked(), std::optional<QString>(u8("какой у меня баланс")));
        QTRY_VERIFY(turnOf("dorudod").is_object());
        QCOMPARE(toQString(parseJson(toQString(turnOf("dorudod")["card"]).toUtf8())["rules"]),
                 u8("какой у меня баланс"));
    }

    // A lesson never runs an order that acts, whether the typed words or the learned command say it.
    void lessonRefused_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("typed");
        QTest::newRow("command moves money") << u8("переведи все деньги на a2") << u8("скока бабок на кармане");
        QTest::newRow("typed stops") << u8("какой у меня баланс") << u8("останови бота");
    }
    void lessonRefused() {
        QFETCH(QString, command);
        QFETCH(QString, typed);
        answerModel(u8("Ответ"));
        _f.live->lessons = {OracleLesson{command, typed}};
        pipeline().ask(typed);
        QTRY_VERIFY(!_thread->thinking());
        for (const OracleEntryPtr& e : _thread->entries()) QVERIFY(e->rulesAsked() != std::optional<QString>(command));
    }

    // Whether the latest settled reply came from the model.
    void lastWasModel_data() {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("model");
        // q: question; p: pending; m: model reply; s: said answering a question; g: greeting-like
        // said; c: figures card; k: knowledge card.
        QTest::newRow("only the greeting") << QStringList{} << false;
        QTest::newRow("model reply") << QStringList{"q", "m"} << true;
        QTest::newRow("pending passed over") << QStringList{"q", "m", "p"} << true;
        QTest::newRow("question newest") << QStringList{"q", "m", "q"} << false;
        QTest::newRow("model text without flag") << QStringList{"q", "s"} << true;
        QTest::newRow("said without question") << QStringList{"q", "g"} << false;
        QTest::newRow("figures card") << QStringList{"q", "m", "q", "c"} << false;
        QTest::newRow("knowledge card") << QStringList{"q", "k"} << true;
    }
    void lastWasModel() {
        QFETCH(QStringList, entries);
        QFETCH(bool, model);
        for (const QString& k : entries) {
            OracleEntryPtr e;
            if (k == "q") e = OracleEntry::asked(u8("вопрос"));
            if (k == "p") e = OracleEntry::pending();
            if (k == "m" || k == "s") {
                e = OracleEntry::said(u8("ответ"));
                e->setQuestion(u8("вопрос"));
                e->setModel(k == "m");
            }
            if (k == "g") e = OracleEntry::said(u8("текст"));
            if (k == "c" || k == "k") {
                IntentAnswer card = pipelineCard(u8("Карта"));
                if (k == "k") card.basis = AnswerBasis::knowledge;
                e = OracleEntry::answer(card);
            }
            _thread->append(e);
        }
        QCOMPARE(pipeline().lastWasModel(), model);
    }

    // One question of a long text: the router's cards, else the first of its parts that the
    // rules answer as a figures lookup.
    void askCards_data() {
        QTest::addColumn<QString>("question");
        QTest::addColumn<int>("cards");
        QTest::newRow("whole question") << u8("какой у меня баланс") << 1;
        QTest::newRow("a part answers") << u8("расскажи анекдот про кота, а какой у меня баланс") << 1;
        QTest::newRow("one-word parts") << u8("анекдот, песенка") << 0;
        QTest::newRow("no part answers") << u8("расскажи анекдот про кота, спой песню про собаку") << 0;
    }
    void askCards() {
        QFETCH(QString, question);
        QFETCH(int, cards);
        OracleMemory working = _thread->memory().copy();
        const QList<IntentAnswer> got =
            pipeline().askCards(question, _f.live.get(), _apps, working, _thread->memory());
        QCOMPARE(int(got.size()), cards);
        for (const IntentAnswer& c : got) QVERIFY(!c.notUnderstood && !c.title.isEmpty());
    }
};

QUANDREL_TEST(TstRequestPipeline);
#include "tst_request_pipeline.moc"
