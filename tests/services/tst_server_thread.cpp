// The fake server on a thread of its own: it answers there, not on the test's thread; routes
// set from the test's thread reach it; it counts as live until it is disposed of there.
#include <QTest>
#include <QThread>
#include <atomic>

#include "async_test.h"
#include "fake_server.h"
#include "rest_fixture.h"
#include "services/api_client.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

class TstServerThread final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }

    void answersOnItsOwnThread_data() {
        QTest::addColumn<bool>("ownThread");
        QTest::newRow("the test's thread") << false;
        QTest::newRow("its own thread") << true;
    }
    void answersOnItsOwnThread() {
        QFETCH(bool, ownThread);
        RestFixture rest;
        rest.serverOnOwnThread = ownThread;
        rest.fresh();
        std::atomic<QThread*> servedOn{nullptr};
        // Set from this thread while the server already runs.
        rest.server->on("GET", QStringLiteral("/ping"), [&servedOn](const RecordedRequest&) {
            servedOn = QThread::currentThread();
            return Reply::json(Json{{"ok", true}});
        });
        const QUrl address(rest.server->baseUrl());
        QVERIFY(FakeServer::isLive(address));
        const std::shared_ptr<ApiClient> client = ApiClient::create(rest.server->baseUrl(), QStringLiteral("ru"), QStringLiteral("t0k"));
        const auto answer = settle(client->getJson(QStringLiteral("/ping")));
        QVERIFY(answer.done);
        QVERIFY(answer.ok());
        QCOMPARE(answer.value->value("ok", false), true);
        QCOMPARE(servedOn.load() != QThread::currentThread(), ownThread);
        QCOMPARE(servedOn.load(), rest.server->thread());
        rest.done();
        QVERIFY(!FakeServer::isLive(address));
    }
};

QUANDREL_TEST(TstServerThread);
#include "tst_server_thread.moc"
