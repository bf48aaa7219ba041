/*
 * Checks how the messages controller keeps its conversation list up to date when live events
 * arrive, with a fake server answering the reads. A "message" event starts a new read of the list,
 * and the other events tried here start none. handleEvent returns before the answer is in, so the
 * tests wait on the request count or on the state, and they tell answers apart by the length of
 * the list. The newest read wins, and a failed one sets the error beside the list already held.
 */
#include <QtTest>

#include "async_test.h"
#include "fake_server.h"
#include "rest_fixture.h"
#include "scope_fixture.h"
#include "state/messages_controller.h"
#include "state/session_holders.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {
// Entry i has i + 1 unread messages, so the total also tells the lists apart: conversations(2) has
// 1 + 2 = 3.
Json conversations(int count) {
    Json list = Json::array();
    for (int i = 0; i < count; ++i)
        list.push_back(Json{{"otherUserId", "u" + std::to_string(i)}, {"displayName", "Марина К."},
                            {"lastText", "Привет"}, {"lastAt", "2026-10-02T14:37:12.000Z"}, {"unread", i + 1}});
    return Json{{"conversations", list}};
}
}  // namespace

class TstMessagesController final : public QObject {
    Q_OBJECT

    RestFixture _rest;
    std::unique_ptr<ScopeFixture> _f;

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    // The server is renewed before its address is read into the new scope.
    void init() {
        _rest.fresh();
        _f = std::make_unique<ScopeFixture>();
        _f->scope->get<ServerUrlHolder>().set(_rest.server->baseUrl());
    }
    void cleanup() {
        // The scope is let go before the server its client talks to.
        _f.reset();
        _rest.done();
    }

    void onlyMessageEventsReload_data() {
        QTest::addColumn<QByteArray>("event");
        QTest::addColumn<int>("reads");
        QTest::newRow("message") << QByteArray(R"({"type":"message","from":"u1"})") << 1;
        QTest::newRow("community") << QByteArray(R"({"type":"community"})") << 0;
        QTest::newRow("sale") << QByteArray(R"({"type":"soldItems","accountId":"a1"})") << 0;
        QTest::newRow("type of another kind") << QByteArray(R"({"type":1})") << 0;
        QTest::newRow("not an object") << QByteArray(R"(["message"])") << 0;
    }
    void onlyMessageEventsReload() {
        QFETCH(QByteArray, event);
        QFETCH(int, reads);
        _rest.server->answerJson("GET", "/messages/conversations", conversations(2));
        auto& messages = _f->scope->get<MessagesController>();
        messages.handleEvent(Json::parse(event.toStdString()));
        if (reads) {
            QTRY_COMPARE(int(messages.state().conversations.size()), 2);
            QCOMPARE(messages.state().totalUnread(), 3);
        } else {
            QVERIFY(!messages.state().loading);  // a read starts at once, showing it is under way
        }
        // For the rows with no read this holds at once, so there it is the loading check above
        // that shows none was started.
        QTRY_COMPARE(_rest.server->count("GET", "/messages/conversations"), reads);
    }

    // A burst of events starts one read each; the older read's late answer is dropped.
    void aNewerReadOvertakesTheOlder() {
        // The first answer waits for release("older"), not for a timer, so the test decides when
        // it arrives.
        _rest.server->answerSequence("GET", "/messages/conversations",
                                     {Reply::json(conversations(1)).held("older"), Reply::json(conversations(3))});
        auto& messages = _f->scope->get<MessagesController>();
        messages.handleEvent(Json{{"type", "message"}});
        // The first read must be at the server before the second event, as the held answer goes to
        // whichever request comes first.
        QTRY_COMPARE(_rest.server->count("GET", "/messages/conversations"), 1);
        messages.handleEvent(Json{{"type", "message"}});
        // The newer list is shown while the older answer is still held.
        QTRY_COMPARE(int(messages.state().conversations.size()), 3);
        // The older answer comes now; a read after it is answered only once that one was taken.
        // Every list shown meanwhile is noted, so the older one showing at all is seen.
        QList<int> shown;
        // The connection ends with this object. Declared after shown, it is destroyed first, so
        // the lambda cannot write to a list that is gone.
        QObject listening;
        connect(&messages, &MessagesController::changed, &listening,
                [&] { shown << int(messages.state().conversations.size()); });
        // The result 1 confirms that an answer was really waiting under that name.
        QCOMPARE(_rest.server->release("older"), 1);
        messages.handleEvent(Json{{"type", "message"}});
        QVERIFY(messages.state().loading);
        QTRY_VERIFY(!messages.state().loading);
        QTRY_COMPARE(_rest.server->count("GET", "/messages/conversations"), 3);
        QVERIFY2(!shown.contains(1), "the older answer was shown");
        QCOMPARE(int(messages.state().conversations.size()), 3);
        QVERIFY(!messages.state().loading);
    }

    void aFailedReadKeepsTheList() {
        _rest.server->answerSequence("GET", "/messages/conversations",
                                     {Reply::json(conversations(2)), Reply::empty(503)});
        auto& messages = _f->scope->get<MessagesController>();
        QVERIFY(settle(messages.load()).ok());
        // Unlike the load above, an event gives nothing to await, so the error is polled for.
        messages.handleEvent(Json{{"type", "message"}});
        QTRY_VERIFY(messages.state().error.has_value());
        QCOMPARE(int(messages.state().conversations.size()), 2);
        // The reply has no body, so the error text has to be built from the status.
        QVERIFY(messages.state().error->contains("503"));
    }
};

QUANDREL_TEST(TstMessagesController);
#include "tst_messages_controller.moc"
