/*
 * Checks ClientErrors from the outside: what it masks, which stack frame it picks, what a report
 * body holds, and which reports reach a server. ClientErrors is used through static calls and
 * keeps its state between tests, so each test begins from a reset, then sets the server address
 * and calls report(). Delivery is asynchronous, so a test waits either for the bodies to arrive or
 * for drained(). Plain HTTP is enough for counting and reading bodies; the tests of trust and
 * redirects use FakeServer with the pinned request setup.
 */
#include <QtTest>

#include <QHttpServer>
#include <QHttpServerRequest>

#include "services/client_errors.h"
#include "platform/launcher.h"
#include "services/demo_mode.h"
#include "services/pinned_tls.h"
#include "async_test.h"
#include "fake_server.h"
#include "test_registry.h"

using namespace quandrel;
using quandrel::test::FakeServer;
using quandrel::test::RecordedRequest;

namespace {
// A plain loopback server that keeps the report bodies it receives.
struct ReportSink {
    QHttpServer server;
    QList<Json> bodies;
    quint16 port = 0;
    ReportSink() {
        // The handler holds this and runs from the event loop, so bodies fills only while a test
        // waits, and the sink has to outlive that wait.
        server.route("/client-errors", QHttpServerRequest::Method::Post, [this](const QHttpServerRequest& req) {
            bodies << Json::parse(req.body().toStdString());
            return QHttpServerResponse(QByteArray("{}"), QHttpServerResponse::StatusCode::Ok);
        });
        // Port 0 lets the system pick a free port, so the address can be given to ClientErrors
        // only after listen() has returned the number.
        port = server.listen(QHostAddress::LocalHost, 0);
        ClientErrors::setServerUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
    }
};
}  // namespace

class TstClientErrors final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before each test and each data row. The tests compare queuedCount() with absolute
    // numbers, so reports counted earlier would break them, and demo mode left on by a test that
    // stopped halfway would silence the rest.
    void init() {
        ClientErrors::resetForTests();
        DemoMode::setOn(false);
    }

    // Masking keeps the name, the quotes and the spacing and replaces only the value, so a report
    // still says which field was there. A JWT has no name beside it and is replaced whole.
    void scrub_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("jwt") << "got eyJhbGciOi.eyJzdWIiOiIx.c2lnbmF0dXJl here" << "got <jwt> here";
        QTest::newRow("bearer") << "Authorization: Bearer abc.def-123, next" << "Authorization: Bearer <hidden>, next";
        QTest::newRow("bearer case") << "bearer   XYZ;" << "bearer   <hidden>;";
        QTest::newRow("query token") << "GET /ws?token=abc&x=1" << "GET /ws?token=<hidden>&x=1";
        QTest::newRow("query code") << "code=123456&other=2" << "code=<hidden>&other=2";
        QTest::newRow("longer name ending in key") << "mykey=zzz" << "mykey=<hidden>";
        QTest::newRow("sso fragment") << "#go=devices&sso=t0k#x" << "#go=devices&sso=<hidden>";  // the named rule takes the rest
        QTest::newRow("json password") << "{\"password\": \"hunter2\", \"user\":\"a\"}" << "{\"password\": \"<hidden>\", \"user\":\"a\"}";
        QTest::newRow("json shared_secret") << "{'shared_secret':'AbC='}" << "{'shared_secret':'<hidden>'}";
        QTest::newRow("x-confirm-code header") << "X-Confirm-Code: 991122" << "X-Confirm-Code: <hidden>";
        // Both halves could trip a loose rule: the name begins with "token" and the value is the
        // word "bearer". Neither is a secret, so the text must come back unchanged.
        QTest::newRow("token_type untouched") << "{\"token_type\":\"bearer\"}" << "{\"token_type\":\"bearer\"}";
        QTest::newRow("plain text untouched") << "Сервер не ответил" << "Сервер не ответил";
    }
    void scrub() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(ClientErrors::scrub(text), expected);
    }

    // The frame is cut to begin at "app/" and to end after the line number, if there is one. A
    // stack without such a path gives an empty string, not the nearest library frame.
    void firstAppFrame_data() {
        QTest::addColumn<QString>("stack");
        QTest::addColumn<QString>("frame");
        QTest::newRow("none") << "" << "";
        QTest::newRow("app frame") << "at /src/x/app/state/auth_controller.cpp:88 in f" << "app/state/auth_controller.cpp:88";
        QTest::newRow("no line") << "app/utils/json.h" << "app/utils/json.h";
        QTest::newRow("no app frame") << "/usr/include/qt6/QtCore/qobject.h:12" << "";
    }
    void firstAppFrame() {
        QFETCH(QString, stack);
        QFETCH(QString, frame);
        QCOMPARE(ClientErrors::firstAppFrame(stack), frame);
    }

    // The length proves the order. Masking first turns 1030 characters into 1018, which are then
    // cut to 300. Cutting first would leave 300 and masking would then shrink them to 288, as the
    // 20 characters of the value become the 8 of "<hidden>".
    void payloadMasksThenCuts() {
        const QString message = "password=" + QString(20, 's') + " " + QString(1000, 'x');
        const Json body = ClientErrors::payloadOf("T", message, "", "home", "1.0+2");
        const QString sent = toQString(body["message"]);
        QCOMPARE(sent.size(), 300);
        QVERIFY(sent.startsWith("password=<hidden> xxx"));
        QStringList keys;
        for (auto it = body.begin(); it != body.end(); ++it) keys << QString::fromStdString(it.key());
        // The list is exact, in content and in order: a field added to the payload fails here
        // until it is named.
        QCOMPARE(keys, QStringList({"version", "platform", "screen", "type", "message", "frame"}));
        QCOMPARE(toQString(body["platform"]), QString("windows"));
        QCOMPARE(ClientErrors::appVersion(), QString("1.98.0+360"));
    }

    // Message start and place both count towards being distinct. The first report is new, the
    // second repeats it, the third has another place, the fourth is new and the fifth repeats it;
    // F and G make five, and H is refused.
    void sendsEachDistinctReportOnceAndAtMostFive() {
        ReportSink sink;
        ClientErrors::setScreen("account");
        const QString longA = QString(80, 'a') + "tail one";
        const QString longB = QString(80, 'a') + "tail two";
        ClientErrors::report("E", longA, "app/x.cpp:1");
        ClientErrors::report("E", longB, "app/x.cpp:1");   // same first 80 characters: one report
        ClientErrors::report("E", longA, "app/y.cpp:9");   // another place: new
        ClientErrors::report("E", "Bearer secret-token", "");
        ClientErrors::report("E", "Bearer secret-token", "");
        ClientErrors::report("F", "f", "");
        ClientErrors::report("G", "g", "");
        ClientErrors::report("H", "sixth distinct", "");  // over the limit
        // Read before the event loop runs again, so the limit is applied inside report() itself
        // and not at sending.
        QCOMPARE(ClientErrors::queuedCount(), 5);
        QTRY_COMPARE(sink.bodies.size(), 5);
        QCOMPARE(toQString(sink.bodies[0]["screen"]), QString("account"));
        QCOMPARE(toQString(sink.bodies[0]["frame"]), QString("app/x.cpp:1"));
        // Index 2 is the third accepted report, since the repeated one takes no place; this also
        // relies on the bodies arriving in the order they were reported.
        QCOMPARE(toQString(sink.bodies[2]["message"]), QString("Bearer <hidden>"));
        for (const Json& b : sink.bodies) QVERIFY(!QString::fromStdString(b.dump()).contains("secret-token"));
    }

    void launchedFailureIsReported() {
        ReportSink sink;
        ClientErrors::install();
        launch([]() -> QCoro::Task<> {
            throw std::runtime_error("token=abc failed");
            // Never reached, but it makes the lambda a coroutine. Without it the exception would
            // leave the call itself, before launch() had a task to watch.
            co_return;
        }());
        QTRY_COMPARE(sink.bodies.size(), 1);
        QCOMPARE(toQString(sink.bodies[0]["type"]), QString("std::runtime_error"));
        QCOMPARE(toQString(sink.bodies[0]["message"]), QString("token=<hidden> failed"));
        QVERIFY(toQString(sink.bodies[0]["frame"]).startsWith("app/") == false);  // launched from a test file
    }

    void nothingInDemoMode() {
        ReportSink sink;
        DemoMode::setOn(true);
        ClientErrors::report("E", "x", "");
        QCOMPARE(ClientErrors::queuedCount(), 0);
        DemoMode::setOn(false);
        // The same report as the one refused above. Its acceptance shows that demo mode drops a
        // report without remembering it as already sent.
        ClientErrors::report("E", "x", "");
        QCOMPARE(ClientErrors::queuedCount(), 1);
        QTRY_COMPARE(sink.bodies.size(), 1);
    }

    // Through the pinned trust, as the app sends them: the report carries no token, and a server
    // that the pinned root did not sign gets nothing.
    void pinnedReportsCarryNoToken_data() {
        QTest::addColumn<bool>("trusted");
        QTest::newRow("pinned root") << true;
        QTest::newRow("other root") << false;
    }
    void pinnedReportsCarryNoToken() {
        QFETCH(bool, trusted);
        FakeServer::trustTestRoot();
        FakeServer server(trusted ? FakeServer::Signer::testRoot : FakeServer::Signer::otherRoot);
        server.answerJson("POST", "/client-errors", Json::object());
        ClientErrors::setServerUrl(server.baseUrl());
        ClientErrors::setRequestSetup(&PinnedTls::prepare);
        ClientErrors::report("E", "password=hunter2 refused", "app/x.cpp:3");
        // Waiting matters most for the untrusted row: a count of zero read at once would only show
        // that nothing had been sent yet. A refused connection still lets drained() finish without
        // failure.
        const auto drained = test::settle(ClientErrors::drained());
        QVERIFY(drained.ok());
        ClientErrors::setRequestSetup({});
        if (!trusted) {
            QCOMPARE(server.count("POST", "/client-errors"), 0);
            return;
        }
        QTRY_COMPARE(server.count("POST", "/client-errors"), 1);
        const RecordedRequest sent = server.last();
        QVERIFY(!sent.header("authorization"));
        const QString body = QString::fromUtf8(sent.body);
        QVERIFY(!body.contains(QStringLiteral("hunter2")));
        QCOMPARE(toQString(sent.json()["frame"]), QStringLiteral("app/x.cpp:3"));
    }

    // A report answered with a redirect goes no further.
    void redirectsAreNotFollowed() {
        FakeServer::trustTestRoot();
        FakeServer server;
        FakeServer elsewhere;
        elsewhere.answerJson("POST", "/client-errors", Json::object());
        // Status 307 asks the client to repeat the same method and body at the new address, so
        // following it would hand the whole report to the other server.
        test::Reply moved = test::Reply::empty(307);
        moved.headers.append({"Location", (elsewhere.baseUrl() + "/client-errors").toUtf8()});
        server.answer("POST", "/client-errors", moved);
        ClientErrors::setServerUrl(server.baseUrl());
        ClientErrors::setRequestSetup(&PinnedTls::prepare);
        ClientErrors::report("E", "moved", "");
        QVERIFY(test::settle(ClientErrors::drained()).ok());
        ClientErrors::setRequestSetup({});
        QTRY_COMPARE(server.count("POST", "/client-errors"), 1);
        // Counts requests of every kind, so a redirect followed with another method would show
        // too.
        QCOMPARE(elsewhere.requests().size(), size_t(0));
    }

    void unreachableServerIsDroppedSilently() {
        ClientErrors::setServerUrl("http://127.0.0.1:1");
        ClientErrors::report("E", "lost", "");
        QCoro::waitFor(ClientErrors::drained());
        // The count stays at 1 after the report is lost: it tells how many reports were accepted,
        // not how many wait or arrived.
        QCOMPARE(ClientErrors::queuedCount(), 1);
    }
};

QUANDREL_TEST(TstClientErrors);
#include "tst_client_errors.moc"
