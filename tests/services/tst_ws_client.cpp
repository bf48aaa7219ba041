#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <algorithm>

#include "fake_server.h"
#include "services/ws_client.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

class TestWsClient final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { FakeServer::trustTestRoot(); }
    void init() { WsClient::setTimeScaleForTests(1.0); }

    void liveAddress_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("live");
        QTest::newRow("https") << "https://api.example.com" << "wss://api.example.com";
        QTest::newRow("http localhost") << "http://localhost:8080" << "ws://localhost:8080";
        QTest::newRow("first only") << "https://http.example.com" << "wss://http.example.com";
    }
    void liveAddress() {
        QFETCH(QString, server);
        QFETCH(QString, live);
        QCOMPARE(WsClient::liveAddressOf(server), live);
    }

    void delays() {
        const int expected[] = {3000, 6000, 12000, 24000, 30000, 30000, 30000, 30000, 30000, 30000, 30000, 30000};
        for (int i = 0; i < 12; ++i) QCOMPARE(int(WsClient::reconnectDelay(i).count()), expected[i]);
        QCOMPARE(int(WsClient::reconnectDelay(-3).count()), 3000);
    }

    void frameReading_data() {
        QTest::addColumn<QString>("frame");
        QTest::addColumn<bool>("isEvent");
        const auto nested = [](int levels) -> QString {
            return QStringLiteral(R"({"type":"x","a":)") + QString(levels, QLatin1Char('[')) +
                   QString(levels, QLatin1Char(']')) + QLatin1Char('}');
        };
        QTest::newRow("object") << R"({"type":"status","running":true})" << true;
        QTest::newRow("list") << "[1,2]" << false;
        QTest::newRow("text") << R"("status")" << false;
        QTest::newRow("not json") << "not json" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("nested as answers may be") << nested(200) << true;
        // Its text would be made by walking a hundred thousand levels: refused, as an answer is.
        QTest::newRow("nested past any answer") << nested(100'000) << false;
    }
    void frameReading() {
        QFETCH(QString, frame);
        QFETCH(bool, isEvent);
        const std::optional<Json> event = WsClient::readFrame(frame);
        QCOMPARE(event.has_value(), isEvent);
        if (event) QVERIFY(event->is_object());
    }

    void framesReachListenersAndBadOnesAreDropped() {
        FakeServer server;
        WsClient client(server.wsBaseUrl(), QStringLiteral("tok-123"));
        QSignalSpy events(&client, &WsClient::event);
        client.connect();
        QTRY_COMPARE(server.openSockets(), 1);
        QCOMPARE(server.wsConnections().first().path(), QString("/ws"));
        QCOMPARE(server.wsConnections().first().query(), QString("token=tok-123"));

        server.sendText(R"({"type":"status","accountId":"a1","running":true})");
        server.sendText("[1,2]");
        server.sendText("not json");
        server.sendBinary(R"({"type":"status"})");
        server.sendText(R"({"type":"message"})");
        // One socket keeps the frames' order: the last one was heard, so every bad one before it
        // has been read and dropped.
        QTRY_COMPARE(events.count(), 2);
        QCOMPARE(events.count(), 2);
        QCOMPARE(events.at(0).at(0).value<Json>()["accountId"].get<std::string>(), std::string("a1"));
        QCOMPARE(server.openSockets(), 1);  // bad frames keep the connection
        client.dispose();
    }

    // A message is taken up to the cap of a server answer; a larger one is refused (the
    // connection ends and is opened again), never read into memory.
    void eventsAreCapped_data() {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<bool>("taken");
        QTest::newRow("at the cap") << WsClient::kMaxEventBytes << true;
        QTest::newRow("one byte over") << WsClient::kMaxEventBytes + 1 << false;
    }
    void eventsAreCapped() {
        QFETCH(qint64, bytes);
        QFETCH(bool, taken);
        WsClient::setTimeScaleForTests(0.01);
        FakeServer server;
        WsClient client(server.wsBaseUrl(), QStringLiteral("tok-123"));
        QSignalSpy events(&client, &WsClient::event);
        client.connect();
        QTRY_COMPARE(server.openSockets(), 1);
        const QByteArray head = "{\"type\":\"status\",\"pad\":\"", tail = "\"}";
        const QByteArray frame = head + QByteArray(bytes - head.size() - tail.size(), 'a') + tail;
        QCOMPARE(qint64(frame.size()), bytes);
        server.sendText(QString::fromLatin1(frame));
        if (taken) {
            QTRY_COMPARE_WITH_TIMEOUT(events.count(), 1, 20000);
            QCOMPARE(qint64(events.at(0).at(0).value<Json>()["pad"].get<std::string>().size()),
                     bytes - head.size() - tail.size());
            QCOMPARE(server.wsConnections().size(), 1);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(server.wsConnections().size(), 2, 20000);
            QCOMPARE(events.count(), 0);
        }
        client.dispose();
    }

    void failedOpensBackOff() {
        WsClient::setTimeScaleForTests(0.05);  // 3 s → 150 ms … 30 s → 1.5 s
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        const quint16 port = closed.serverPort();
        closed.close();
        WsClient client(QStringLiteral("wss://127.0.0.1:%1").arg(port), QStringLiteral("t"));
        client.connect();
        const int expected[] = {150, 300, 600, 1200, 1500, 1500};
        for (int i = 0; i < 6; ++i) {
            QTRY_COMPARE_WITH_TIMEOUT(client.attempt(), i + 1, 5000);
            QCOMPARE(client.pendingDelayMs(), expected[i]);
        }
        // reconnectNow during a long wait opens at once; its failure waits the first delay again.
        client.reconnectNow();
        QTRY_COMPARE(client.attempt(), 1);
        QCOMPARE(client.pendingDelayMs(), 150);
        client.dispose();
        QVERIFY(!client.isWaiting());
    }

    void aFrameResetsTheSeries() {
        WsClient::setTimeScaleForTests(0.05);
        FakeServer server;
        server.setRefuseWs(true);
        WsClient client(server.wsBaseUrl(), QStringLiteral("t"));
        client.connect();
        QTRY_COMPARE_WITH_TIMEOUT(client.attempt(), 3, 5000);
        server.setRefuseWs(false);
        QTRY_COMPARE_WITH_TIMEOUT(server.openSockets(), 1, 5000);
        QVERIFY(client.attempt() >= 1);  // opening alone does not reset it
        server.sendText("[]");  // even a dropped frame resets it
        QTRY_COMPARE(client.attempt(), 0);
        // A closed connection is tried again after the first delay.
        server.closeSockets();
        QTRY_COMPARE(client.attempt(), 1);
        QCOMPARE(client.pendingDelayMs(), 150);
        QTRY_COMPARE_WITH_TIMEOUT(server.openSockets(), 1, 5000);
        client.dispose();
    }

    void disposeStopsEverything() {
        WsClient::setTimeScaleForTests(0.01);
        FakeServer server;
        WsClient client(server.wsBaseUrl(), QStringLiteral("t"));
        QSignalSpy ended(&client, &WsClient::ended);
        client.connect();
        QTRY_COMPARE(server.openSockets(), 1);
        // Attempts before the first open one count too (a slow handshake under the sanitizers).
        const auto attempts = server.wsConnections().size();
        client.dispose();
        QCOMPARE(ended.count(), 1);
        QTRY_COMPARE(server.openSockets(), 0);
        client.reconnectNow();
        // A client of another token, opened after, is taken once the first's would have been.
        WsClient::setTimeScaleForTests(1.0);
        WsClient later(server.wsBaseUrl(), QStringLiteral("u"));
        const auto tokenCount = [&server](const QString& token) {
            return std::count_if(server.wsConnections().begin(), server.wsConnections().end(),
                                 [&](const QUrl& url) { return url.query() == QStringLiteral("token=") + token; });
        };
        later.connect();
        QTRY_COMPARE_WITH_TIMEOUT(tokenCount(QStringLiteral("u")), 1, 15000);
        QCOMPARE(server.wsConnections().size(), attempts + 1);
        QVERIFY(!client.isWaiting());
        later.dispose();
        QTRY_COMPARE(server.openSockets(), 0);
        // connect opens again after a dispose.
        client.connect();
        QTRY_VERIFY(tokenCount(QStringLiteral("t")) > attempts);
        client.dispose();
    }

    void serverOfAnotherRootIsRefused() {
        WsClient::setTimeScaleForTests(0.05);
        FakeServer impostor(FakeServer::Signer::otherRoot);
        WsClient client(impostor.wsBaseUrl(), QStringLiteral("secret"));
        client.connect();
        QTRY_COMPARE_WITH_TIMEOUT(client.attempt(), 1, 5000);
        QCOMPARE(impostor.openSockets(), 0);
        client.dispose();
    }
};

QUANDREL_TEST(TestWsClient);
#include "tst_ws_client.moc"
