// The readers of REST operations that keep something of the call (the job id, the text sent)
// run several times in a row through the real transport: a reader whose captures were freed
// after the first call shows here, and under the address sanitizer at once. The readers that
// the runners accept own nothing; one that does is refused at compile time.
#include <QtTest>

#include "async_test.h"
#include "fake_server.h"
#include "rest_fixture.h"
#include "services/api_client.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

template <class Parse>
concept Runnable = requires(ApiClient& client, HttpRequest request, Parse parse) {
    client.run(std::move(request), std::move(parse));
};

// What the runner takes and what it refuses, whatever the call sites do today.
const QString kHeld;
static_assert(Runnable<Json (*)(const Json&)>);
static_assert(Runnable<decltype([](const Json& o) { return o; })>);
static_assert(Runnable<decltype([&held = kHeld](const Json&) { return held; })>);
static_assert(!Runnable<decltype([held = QString()](const Json&) { return held; })>);
static_assert(!Runnable<std::function<Json(const Json&)>>);

Json chatAnswer(const char* text, bool done, Json extra = Json::object()) {
    Json o = std::move(extra);
    o["text"] = text;
    o["done"] = done;
    return o;
}

}  // namespace

class TstCallReaders final : public QObject {
    Q_OBJECT

    RestFixture _rest;
    std::shared_ptr<ApiClient> client(const char* lang = "ru") {
        return ApiClient::create(_rest.server->baseUrl(), lang, QStringLiteral("t0k"));
    }

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    void init() {
        _rest.fresh();
        ApiClient::chatTerms().clear();
    }
    void cleanup() {
        ApiClient::chatTerms().clear();
        _rest.done();
    }

    // The assistant's job is polled until it is done; each poll reads its own answer and keeps
    // the job's terms under the job's id.
    void chatJobPolledUntilDone() {
        const QString job = QStringLiteral("job/7 ü");
        const QString path = QStringLiteral("/oracle/chat/job%2F7%20%C3%BC");
        Json terms = Json::array();
        terms.push_back(Json{{"term", "флоат"}, {"says", "износ"}});
        terms.push_back(Json{{"term", 3}, {"says", "skipped"}});
        std::vector<Reply> replies;
        replies.push_back(Reply::json(chatAnswer("", false)));
        replies.push_back(Reply::json(chatAnswer("Доб", false, Json{{"terms", terms}})));
        replies.push_back(Reply::json(chatAnswer("Добрый", false)));
        replies.push_back(Reply::json(chatAnswer(
            "Добрый день", true, Json{{"footnotes", Json::array({1, Json{{"figure", "день"}, {"line", "сегодня"}}})}})));
        _rest.server->answerSequence("GET", path, std::move(replies));

        auto c = client();
        const QStringList texts{"", "Доб", "Добрый", "Добрый день"};
        for (qsizetype i = 0; i < texts.size(); ++i) {
            const auto poll = settle(c->oracleChatPollFull(job));
            QVERIFY2(poll.ok(), qPrintable(QString::number(i)));
            QCOMPARE(poll.value->text, texts.at(i));
            QCOMPARE(poll.value->done, i == texts.size() - 1);
            QVERIFY(!poll.value->error);
            // Each poll reads the footnotes against its own text.
            QCOMPARE(poll.value->footnotes.size(), size_t(i == texts.size() - 1 ? 1 : 0));
        }
        QTRY_COMPARE(_rest.server->count("GET", path), 4);
        const auto* kept = ApiClient::chatTerms().peek(job);
        QVERIFY(kept);
        QCOMPARE(kept->size(), std::size_t(1));
        QCOMPARE(kept->front().term, QString("флоат"));
        QCOMPARE(kept->front().says, QString("износ"));
        // A later poll of another job keeps its own terms apart.
        _rest.server->answerJson("GET", "/oracle/chat/other", chatAnswer("x", true, Json{{"terms", Json::array()}}));
        QVERIFY(settle(c->oracleChatPollFull("other")).ok());
        QVERIFY(ApiClient::chatTerms().peek("other")->empty());
        QCOMPARE(ApiClient::chatTerms().peek(job)->size(), std::size_t(1));
    }

    void chatPollFailuresAreTheClients() {
        _rest.server->answerSequence("GET", "/oracle/chat/j1",
                                     {Reply::json(chatAnswer("a", false)), Reply::raw("[]", 200, "application/json"),
                                      Reply::json(chatAnswer("b", true))});
        auto c = client();
        QCOMPARE(settle(c->oracleChatPollFull("j1")).value->text, QString("a"));
        QCOMPARE(settle(c->oracleChatPollFull("j1")).failure<ApiException>()->message(), kUnexpectedRu);
        QCOMPARE(settle(c->oracleChatPollFull("j1")).value->text, QString("b"));
    }

    // A reader that falls back to the text the call sent: each call gets its own text back.
    void teachFallsBackToEachCallsText() {
        _rest.server->answerJson("POST", "/oracle/examples", Json::object());
        auto c = client();
        for (const char* text : {"продай всё", "купи AK", "стоп"}) {
            const auto out = settle(c->oracleTeach(QString::fromUtf8(text), "sell"));
            QVERIFY(out.ok());
            QCOMPARE(out.value->value_or(""), QString::fromUtf8(text));
        }
        _rest.server->answerJson("POST", "/oracle/examples", Json{{"text", nullptr}});
        QVERIFY(!settle(c->oracleTeach("x", "sell")).value->has_value());
    }

    // The runner with its own failure mapping, called again and again, failures between.
    void mappedRunnerHoldsAcrossCalls() {
        std::vector<Reply> replies;
        replies.push_back(Reply::json(Json{{"code", "AAAAA"}, {"expiresInSeconds", 30}}));
        replies.push_back(Reply::json(Json{{"error", "code_rejected"}}, 400));
        replies.push_back(Reply::json(Json{{"code", "BBBBB"}, {"expiresInSeconds", 12.5}}));
        replies.push_back(Reply::json(Json{{"code", "CCCCC"}, {"expiresInSeconds", 1}}));
        _rest.server->answerSequence("GET", "/steam-setup/code", std::move(replies));
        auto c = client("en");
        QCOMPARE(settle(c->steamSetupGuardCode()).value->code, QString("AAAAA"));
        const auto refused = settle(c->steamSetupGuardCode()).failure<ApiCodedException>();
        QVERIFY(refused);
        QCOMPARE(refused->errorCode(), QString("code_rejected"));
        const auto second = settle(c->steamSetupGuardCode());
        QCOMPARE(second.value->code, QString("BBBBB"));
        QCOMPARE(second.value->expiresInSeconds, 12);
        QCOMPARE(settle(c->steamSetupGuardCode()).value->code, QString("CCCCC"));
        QTRY_COMPARE(_rest.server->count("GET", "/steam-setup/code"), 4);
    }

    void payPasswordRunnerHoldsAcrossCalls() {
        _rest.server->answerSequence(
            "POST", "/accounts/a1/pay-password",
            {Reply::json(Json::object()), Reply::json(Json{{"check", Json{{"status", "pending"}}}}), Reply::empty(500),
             Reply::json(Json{{"check", Json{{"status", "verified"}, {"verified", true}}}})});
        auto c = client();
        QVERIFY(!*settle(c->setPayPassword("a1", "p1")).value);
        QCOMPARE((*settle(c->setPayPassword("a1", "p2")).value)->status, QString("pending"));
        QVERIFY(settle(c->setPayPassword("a1", "p3")).failure<ApiException>());
        QCOMPARE((*settle(c->setPayPassword("a1", "p4")).value)->status, QString("verified"));
        QCOMPARE(_rest.server->last().json()["payPassword"].get<std::string>(), std::string("p4"));
    }
};

QUANDREL_TEST(TstCallReaders);
#include "tst_call_readers.moc"
