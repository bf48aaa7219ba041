#include <QtTest>

#include <QHttpServer>
#include <QHttpServerRequest>

#include "services/client_errors.h"
#include "platform/launcher.h"
#include "services/demo_mode.h"
#include "test_registry.h"

using namespace quandrel;

namespace {
// A plain loopback server that keeps the report bodies it receives.
struct ReportSink {
    QHttpServer server;
    QList<Json> bodies;
    quint16 port = 0;
    ReportSink() {
        server.route("/client-errors", QHttpServerRequest::Method::Post, [this](const QHttpServerRequest& req) {
            bodies << Json::parse(req.body().toStdString());
            return QHttpServerResponse(QByteArray("{}"), QHttpServerResponse::StatusCode::Ok);
        });
        port = server.listen(QHostAddress::LocalHost, 0);
        ClientErrors::setServerUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
    }
};
}  // namespace

class TstClientErrors final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        ClientErrors::resetForTests();
        DemoMode::setOn(false);
    }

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
        QTest::newRow("token_type untouched") << "{\"token_type\":\"bearer\"}" << "{\"token_type\":\"bearer\"}";
        QTest::newRow("plain text untouched") << "Сервер не ответил" << "Сервер не ответил";
    }
    void scrub() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(ClientErrors::scrub(text), expected);
    }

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

    void payloadMasksThenCuts() {
        const QString message = "password=" + QString(20, 's') + " " + QString(1000, 'x');
        const Json body = ClientErrors::payloadOf("T", message, "", "home", "1.0+2");
        const QString sent = toQString(body["message"]);
        QCOMPARE(sent.size(), 300);
        QVERIFY(sent.startsWith("password=<hidden> xxx"));
        QStringList keys;
        for (auto it = body.begin(); it != body.end(); ++it) keys << QString::fromStdString(it.key());
        QCOMPARE(keys, QStringList({"version", "platform", "screen", "type", "message", "frame"}));
        QCOMPARE(toQString(body["platform"]), QString("windows"));
        QCOMPARE(ClientErrors::appVersion(), QString("1.98.0+360"));
    }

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
        QCOMPARE(ClientErrors::queuedCount(), 5);
        QTRY_COMPARE(sink.bodies.size(), 5);
        QCOMPARE(toQString(sink.bodies[0]["screen"]), QString("account"));
        QCOMPARE(toQString(sink.bodies[0]["frame"]), QString("app/x.cpp:1"));
        QCOMPARE(toQString(sink.bodies[2]["message"]), QString("Bearer <hidden>"));
        for (const Json& b : sink.bodies) QVERIFY(!QString::fromStdString(b.dump()).contains("secret-token"));
    }

    void launchedFailureIsReported() {
        ReportSink sink;
        ClientErrors::install();
        launch([]() -> QCoro::Task<> {
            throw std::runtime_error("token=abc failed");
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
        ClientErrors::report("E", "x", "");
        QCOMPARE(ClientErrors::queuedCount(), 1);
        QTRY_COMPARE(sink.bodies.size(), 1);
    }

    void unreachableServerIsDroppedSilently() {
        ClientErrors::setServerUrl("http://127.0.0.1:1");
        ClientErrors::report("E", "lost", "");
        QCoro::waitFor(ClientErrors::drained());
        QCOMPARE(ClientErrors::queuedCount(), 1);
    }
};

QUANDREL_TEST(TstClientErrors);
#include "tst_client_errors.moc"
