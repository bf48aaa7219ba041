/*
 * Drives the oracle calls of the API client against a local fake server and compares what the
 * client makes of good, odd and malformed answers. The fixture is prepared once for the class and
 * renewed around each test function. Within a function an answer is first set on the server, then
 * the call is settled, so a later answer for the same path governs only the calls after it.
 */
#include <QtTest>

#include "async_test.h"
#include "fake_server.h"
#include "rest_fixture.h"
#include "services/api_client.h"
#include "test_registry.h"
#include "test_values.h"

using namespace quandrel;
using namespace quandrel::test;

class TstOracleOperations final : public QObject {
    Q_OBJECT

    RestFixture _rest;
    // The address is read from the fixture at the moment of the call, so this belongs inside a
    // test function, after init() has run.
    std::shared_ptr<ApiClient> client() { return ApiClient::create(_rest.server->baseUrl(), "ru", QStringLiteral("t0k")); }

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    void init() { _rest.fresh(); }
    void cleanup() { _rest.done(); }

    void actSendsTheCutTextAndReadsTheIntent() {
        _rest.server->answerJson("POST", "/oracle/act",
                                 Json::parse(R"({"intent":{"action":"stop","args":{"account":"acc2"}}})"));
        auto c = client();
        // 4100 letters go in and 4000 must reach the server, so the client shortens the text
        // before sending it.
        const auto out = settle(c->oracleAct(QString(4100, QChar('a'))));
        QVERIFY(out.value->has_value());
        QCOMPARE((*out.value)->action().value_or(""), QString("stop"));
        QCOMPARE((*out.value)->account().value_or(""), QString("acc2"));
        QCOMPARE(_rest.server->last().json()["text"].get<std::string>().size(), size_t(4000));
        // An intent that is a text and not an object counts as no intent: the call succeeds with
        // an empty optional. An answer that is a list, as below, is a failure instead.
        _rest.server->answerJson("POST", "/oracle/act", Json{{"intent", "stop"}});
        QVERIFY(!settle(c->oracleAct("стоп")).value->has_value());
        _rest.server->answer("POST", "/oracle/act", Reply::raw("[]", 200, "application/json"));
        QCOMPARE(settle(c->oracleAct("стоп")).failure<ApiException>()->message(), kUnexpectedRu);
    }

    void learnedAndDislikesRead() {
        // The bare "x" in the list is skipped and does not spoil the rest, hence a size of 1. The
        // good entry has no "active" field, and active() must then be true.
        _rest.server->answerJson("GET", "/oracle/learned",
                                 Json::parse(R"({"learned":[{"id":"a/b","text":"бабло","command":"деньги","people":3},"x"]})"));
        _rest.server->answerJson("GET", "/oracle/dislikes",
                                 Json::parse(R"({"total":2,"causes":{"off":"Не о том"},"byCause":{"off":2}})"));
        auto c = client();
        const auto learned = settle(c->oracleLearned());
        QCOMPARE(learned.value->size(), size_t(1));
        QCOMPARE(learned.value->front().id(), QString("a/b"));
        QVERIFY(learned.value->front().active());
        const auto dislikes = settle(c->oracleDislikes());
        QCOMPARE(dislikes.value->total(), 2);
        QCOMPARE(dislikes.value->labelOf(dislikes.value->byCause().front().id), QString("Не о том"));
        // An object where the list belongs fails the whole call, unlike a single bad entry.
        _rest.server->answerJson("GET", "/oracle/learned", Json{{"learned", Json::object()}});
        QCOMPARE(settle(c->oracleLearned()).failure<ApiException>()->message(), kUnexpectedRu);
    }
};

QUANDREL_TEST(TstOracleOperations);
#include "tst_oracle_operations.moc"
