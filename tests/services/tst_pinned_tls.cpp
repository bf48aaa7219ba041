#include <QtTest>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebSocket>

#include "any_path.h"
#include "async_test.h"
#include "fake_server.h"
#include "l10n/gateway_texts.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "services/client_errors.h"
#include "services/pinned_tls.h"
#include "services/ws_client.h"
#include "test_registry.h"

using namespace quandrel;

// The pinned root is read once, on a worker thread when started early; every way of using it
// waits for that read (or makes it), and a missing or unreadable file trusts nothing: no request
// goes out over TLS, with a text that says why, and no WebSocket opens.
class TstPinnedTls : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;

    QString fileWith(const QByteArray& bytes) {
        const QString path = _dir.filePath(QStringLiteral("root-%1.crt").arg(++_files));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
        f.write(bytes);
        return path;
    }
    int _files = 0;

private Q_SLOTS:
    void trustFollowsTheFile_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("pinned");
        for (const char* how : {"started early", "read at first use", "configuration first"}) {
            QTest::addRow("root, %s", how) << "root" << how << true;
            QTest::addRow("missing file, %s", how) << "missing" << how << false;
            QTest::addRow("not a certificate, %s", how) << "garbage" << how << false;
        }
    }
    void trustFollowsTheFile() {
        QFETCH(QString, kind);
        QFETCH(QString, how);
        QFETCH(bool, pinned);
        // Early: the configuration waits for the read. At first use: main reads it in place.
        // Configuration first: a connection set up before any read makes it.
        const bool startEarly = how == QLatin1String("started early");
        const bool readFirst = how == QLatin1String("read at first use");
        const QString root = test::TestCertificates::get().rootCertPath;
        QString path = root;
        if (kind == "missing") path = _dir.filePath(QStringLiteral("absent.crt"));
        if (kind == "garbage") path = fileWith("-----BEGIN CERTIFICATE-----\nnot base64\n");
        PinnedTls::resetForTests(path);
        std::optional<QList<QSslCertificate>> context;
        if (startEarly) PinnedTls::startLoading();
        if (readFirst) context = PinnedTls::contextNow();
        const QList<QSslCertificate> cas = PinnedTls::sslConfiguration().caCertificates();
        if (!readFirst) context = PinnedTls::contextNow();
        QCOMPARE(context.has_value(), pinned);
        if (pinned) {
            QFile f(root);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QSslCertificate expected(f.readAll(), QSsl::Pem);
            QCOMPARE(cas, QList<QSslCertificate>{expected});
            QCOMPARE(*context, QList<QSslCertificate>{expected});
        } else {
            QVERIFY(cas.isEmpty());
        }
        // Started early or not, the file is read once however often the trust is asked for.
        PinnedTls::startLoading();
        (void)PinnedTls::sslConfiguration();
        (void)PinnedTls::contextNow();
        QCOMPARE(PinnedTls::loadCount(), 1);
    }

    // The system's trust is made to hold the test root, so a fall-back to it would reach the server.
    void noRootRefusesTheConnection_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing file") << "missing";
        QTest::newRow("not a certificate") << "garbage";
    }
    void noRootRefusesTheConnection() {
        QFETCH(QString, kind);
        const QSslConfiguration systemBefore = QSslConfiguration::defaultConfiguration();
        QSslConfiguration system = systemBefore;
        system.addCaCertificates(test::TestCertificates::get().rootCertPath);
        QSslConfiguration::setDefaultConfiguration(system);
        const auto restoreSystem = qScopeGuard([&] { QSslConfiguration::setDefaultConfiguration(systemBefore); });
        PinnedTls::resetForTests(kind == "missing" ? _dir.filePath(QStringLiteral("absent.crt"))
                                                   : fileWith("-----BEGIN CERTIFICATE-----\nnot base64\n"));
        test::FakeServer server;
        server.answerJson("GET", "/accounts", Json::object());

        for (const char* lang : {"ru", "en"}) {
            auto client = ApiClient::create(server.baseUrl(), QString::fromLatin1(lang), QStringLiteral("tok"));
            const auto out = test::settle(test::getJson(client, "/accounts"));
            const auto failure = out.failure<ApiException>();
            QVERIFY(failure);
            const Text& words = gatewayTexts::kNoPinnedRoot;
            QCOMPARE(failure->message(), QString::fromUtf8(QLatin1String(lang) == "en" ? words.en : words.ru));
            QCOMPARE(failure->messageIn("ru"), QString::fromUtf8(words.ru));
            QCOMPARE(failure->messageIn("en"), QString::fromUtf8(words.en));
            client->close();
        }
        QVERIFY(server.requests().empty());

        // The live client is refused by the app as the request is, before it connects, and
        // does not try again: the root is read once a run.
        WsClient live(WsClient::liveAddressOf(server.baseUrl()), QStringLiteral("tok"));
        live.connect();
        QVERIFY(live.refusal());
        QCOMPARE(live.refusal()->kind(), FailureKind::NoPinnedRoot);
        QCOMPARE(QString::fromUtf8(live.refusal()->what()), QStringLiteral("pinned root unavailable"));
        QCOMPARE(failureTexts::transportFailureText(live.refusal()->kind(), std::nullopt, "ru"),
                 QString::fromUtf8(gatewayTexts::kNoPinnedRoot.ru));
        QVERIFY(!live.isWaiting());
        // An error report over https is not sent either.
        ClientErrors::resetForTests();
        ClientErrors::setServerUrl(server.baseUrl());
        ClientErrors::setRequestSetup(&PinnedTls::prepare);
        ClientErrors::report("E", "no root", "app/x.cpp:1");
        QCOMPARE(ClientErrors::queuedCount(), 1);
        QVERIFY(test::settle(ClientErrors::drained()).ok());
        ClientErrors::setRequestSetup({});

        // A bare socket given the same empty trust does reach the server (the backend then fails
        // its handshake): it is the only connection the server saw.
        QWebSocket socket;
        PinnedTls::applyTo(socket);
        QSignalSpy ended(&socket, &QWebSocket::disconnected);
        socket.open(QUrl(WsClient::liveAddressOf(server.baseUrl()) + QStringLiteral("/ws?token=tok")));
        QVERIFY(ended.wait(10'000));
        QCOMPARE(server.tlsConnections(), 1);
        QVERIFY(server.wsConnections().isEmpty());
        QVERIFY(server.requests().empty());
    }

    void cleanupTestCase() { PinnedTls::resetForTests(test::TestCertificates::get().rootCertPath); }
};

QUANDREL_TEST(TstPinnedTls);
#include "tst_pinned_tls.moc"
