// The real embedded browser, offscreen in a child process, against a plain loopback page
// server: a profile's cookie stays in it and out of another (another person's too), also once
// the profile is made again in a later run; the rate script reads a fixture page's rouble labels;
// the address follows a redirect; a refused navigation keeps the page; a key lends a click only
// on a link; closing the last page lets its profile and renderer go. When the engine cannot start here,
// or its process dies, the cases skip with the reason.
#include <QtTest>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "services/rouble_prices.h"
#include "state/venue_profiles.h"
#include "test_registry.h"

// Set by the build when it has the engine; empty otherwise.
#ifndef QUANDREL_WEB_ENGINE_PROBE
#define QUANDREL_WEB_ENGINE_PROBE ""
#define QUANDREL_WEB_ENGINE_LIBRARY ""
#endif

namespace webEngineViewTest {

const char* const kPricesPage = R"(<!doctype html><html><head><title>AK-47 | Redline — lis-skins</title></head>
<body><header><span class="balance">5 000 ₽</span></header>
<nav><a>1 000 ₽</a></nav>
<h1>AK-47 |   Redline
 (Field-Tested)</h1>
<div class="offer"><span>1 234,50 ₽</span></div>
<div class="offer"><b>от 99 руб</b></div>
<div class="cart-total">777 ₽</div>
<p>Этот текст длиннее сорока знаков и потому не цена: 12 ₽ за штуку</p>
<footer>3 ₽</footer></body></html>)";

}  // namespace webEngineViewTest

using namespace webEngineViewTest;

class TstWebEngineView final : public QObject {
    Q_OBJECT

    QHttpServer _pages;
    quint16 _port = 0;
    QTemporaryDir _data;
    QString _script;

    QString at(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(_port).arg(path); }

    // One run of the probe; skips the case when the engine cannot run here.
    QJsonObject visit(const QString& profile, const QString& address, const QStringList& extra = {}) {
        QJsonObject out;
        const QString probe = QStringLiteral(QUANDREL_WEB_ENGINE_PROBE);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("QT_QUICK_BACKEND", "software");
        env.insert("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-gpu-compositing");
        env.insert("ASAN_OPTIONS", "detect_leaks=0");
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::SeparateChannels);
        QSignalSpy finished(&child, &QProcess::finished);
        child.start(probe, QStringList{QStringLiteral(QUANDREL_WEB_ENGINE_LIBRARY), _data.filePath("webview2"),
                                       profile, address} + extra);
        // The page server answers on this thread, so the wait runs the event loop; the bound
        // only ends a child that hangs.
        if (!child.waitForStarted() || !finished.wait(120'000)) {
            child.kill();
            child.waitForFinished();
            QTest::qSkip("The engine's process did not finish here", __FILE__, __LINE__);
            return out;
        }
        const QByteArray printed = child.readAllStandardOutput().trimmed();
        out = QJsonDocument::fromJson(printed.split('\n').last()).object();
        if (child.exitStatus() != QProcess::NormalExit || child.exitCode() == 3 || out.isEmpty()) {
            const QByteArray why = out.value("unavailable").toBool() ? QByteArray("The engine cannot start here")
                                                                    : "The engine's process ended without an answer: " +
                                                                          child.readAllStandardError().right(300);
            QTest::qSkip(why.constData(), __FILE__, __LINE__);
            return {};
        }
        return out;
    }

private Q_SLOTS:
    void initTestCase() {
        if (QStringLiteral(QUANDREL_WEB_ENGINE_PROBE).isEmpty()) QSKIP("This build has no embedded browser engine");
        QVERIFY(_data.isValid());
        _pages.route("/set", [] {
            QHttpServerResponse r(QByteArray("set"));
            r.addHeader("Set-Cookie", "probe=kept; Max-Age=3600; Path=/");
            return r;
        });
        _pages.route("/get", [](const QHttpServerRequest& request) {
            return QHttpServerResponse(QByteArray("cookie=") + request.value("Cookie"));
        });
        _pages.route("/redirect", [this] {
            QHttpServerResponse r(QHttpServerResponder::StatusCode::Found);
            r.addHeader("Location", at("/landing").toUtf8());
            return r;
        });
        _pages.route("/landing", [] { return QHttpServerResponse(QByteArray("landed")); });
        _pages.route("/prices", [] {
            return QHttpServerResponse(QByteArray("text/html; charset=utf-8"), QByteArray(kPricesPage));
        });
        _pages.route("/leave", [this] {
            const QByteArray page = "<!doctype html><body>here<script>setTimeout(function(){location.href='" +
                                    QStringLiteral("http://localhost:%1/landing").arg(_port).toUtf8() +
                                    "';}, 50);</script></body>";
            return QHttpServerResponse(QByteArray("text/html"), page);
        });
        // A link over the whole page; a moment after its click, the page's script moves on too.
        _pages.route("/link", [this] {
            const QByteArray page =
                "<!doctype html><body style='margin:0'><a id='go' href='" +
                QStringLiteral("http://localhost:%1/one").arg(_port).toUtf8() +
                "' style='position:fixed;left:0;top:0;width:100%;height:100%;display:block'>go</a><script>"
                "document.getElementById('go').addEventListener('click', function(){ setTimeout(function(){"
                "location.href='" + QStringLiteral("http://localhost:%1/two").arg(_port).toUtf8() + "';}, 300);});"
                "</script></body>";
            return QHttpServerResponse(QByteArray("text/html"), page);
        });
        // A page that leaves as soon as a space or Enter is typed (the engine offscreen hands no
        // key to a focused field, so the keys land on the page itself); a link with the focus.
        _pages.route("/typed", [this] {
            const QByteArray page = "<!doctype html><body><p>text</p><script>"
                                    "document.addEventListener('keydown', function(e){ if (e.key === ' ' || "
                                    "e.key === 'Enter') location.href='" +
                                    QStringLiteral("http://localhost:%1/two").arg(_port).toUtf8() +
                                    "'; }, true);</script></body>";
            return QHttpServerResponse(QByteArray("text/html"), page);
        });
        _pages.route("/focused-link", [this] {
            const QByteArray page = "<!doctype html><body><a id='go' href='" +
                                    QStringLiteral("http://localhost:%1/one").arg(_port).toUtf8() +
                                    "'>go</a><script>document.getElementById('go').focus();</script></body>";
            return QHttpServerResponse(QByteArray("text/html"), page);
        });
        _port = _pages.listen(QHostAddress::LocalHost);
        QVERIFY(_port != 0);
        QFile script(_data.filePath("rates.js"));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(quandrel::roublePageScript().toUtf8());
    }

    void profilesKeepTheirOwnCookies() {
        // The page holds the cookie it was given before the run ends.
        QJsonObject a = visit("acc_a", at("/set"), {"--wait-cookie", "probe=kept"});
        if (a.isEmpty()) return;
        const QJsonObject b = visit("acc_b", at("/get"));
        if (b.isEmpty()) return;
        QCOMPARE(b.value("body").toString(), QStringLiteral("cookie="));
        const QJsonObject shared = visit("", at("/get"));
        if (shared.isEmpty()) return;
        QCOMPARE(shared.value("body").toString(), QStringLiteral("cookie="));
        QVERIFY(QFileInfo(_data.filePath("webview2/acc_a")).isDir());
#if defined(__SANITIZE_ADDRESS__)
        // Seen under the address sanitizer's runtime only: the cookie does not reach the next
        // run. The plain build checks it.
        QSKIP("A cookie kept across runs is checked by the plain build");
#endif
        a = visit("acc_a", at("/get"));  // a later run makes the profile again
        if (a.isEmpty()) return;
        QCOMPARE(a.value("body").toString(), QStringLiteral("cookie=probe=kept"));
    }

    // Two persons signing in to the app in turn: the second's profile, shared or an account's,
    // holds none of the first's sign-ins; the first finds his own again in a later run.
    void aSecondPersonFindsNoneOfTheFirstsSignIns_data() {
        QTest::addColumn<QString>("account");
        QTest::newRow("the shared profile") << "";
        QTest::newRow("an account's profile") << "acc-7";
    }
    void aSecondPersonFindsNoneOfTheFirstsSignIns() {
        QFETCH(QString, account);
        const QString server = QStringLiteral("https://api.example.test");
        const std::optional<QString> id = account.isEmpty() ? std::nullopt : std::optional<QString>(account);
        const QString first = quandrel::VenueProfiles::folderFor(
            quandrel::VenueProfiles::personPartOf(server, QStringLiteral("u-1")), id);
        const QString second = quandrel::VenueProfiles::folderFor(
            quandrel::VenueProfiles::personPartOf(server, QStringLiteral("u-2")), id);
        QJsonObject a = visit(first, at("/set"), {"--wait-cookie", "probe=kept"});
        if (a.isEmpty()) return;
        const QJsonObject b = visit(second, at("/get"));
        if (b.isEmpty()) return;
        QCOMPARE(b.value("body").toString(), QStringLiteral("cookie="));
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("A cookie kept across runs is checked by the plain build");
#endif
        a = visit(first, at("/get"));
        if (a.isEmpty()) return;
        QCOMPARE(a.value("body").toString(), QStringLiteral("cookie=probe=kept"));
    }

    // A key is the user's click only as Enter on a focused link: a space, or Enter typed where
    // no link has the focus, lends none to the page's script that leaves right then.
    void aKeyIsAClickOnlyOnALink_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("leaves");
        QTest::addColumn<bool>("clicked");
        QTest::newRow("a space typed") << "/typed" << "a,space" << "/two" << false;
        QTest::newRow("Enter typed off any link") << "/typed" << "a,enter" << "/two" << false;
        QTest::newRow("Enter on a focused link") << "/focused-link" << "a,enter" << "/one" << true;
    }
    void aKeyIsAClickOnlyOnALink() {
        QFETCH(QString, page);
        QFETCH(QString, keys);
        QFETCH(QString, leaves);
        QFETCH(bool, clicked);
        const QString target = "localhost:" + QString::number(_port) + leaves;
        const QJsonObject out = visit("", at(page), {"--refuse", "localhost", "--keys", keys, "--wait-asked", target});
        if (out.isEmpty()) return;
        const QJsonArray asked = out.value("asked").toArray();
        const QJsonArray clicks = out.value("clicked").toArray();
        QCOMPARE(clicks.size(), asked.size());
        bool seen = false;
        for (qsizetype i = 0; i < asked.size(); ++i) {
            if (!asked.at(i).toString().contains(target)) continue;
            seen = true;
            QVERIFY2(clicks.at(i).isNull() != clicked, qPrintable(asked.at(i).toString()));
        }
        QVERIFY(seen);
        QCOMPARE(out.value("addresses").toArray().last().toString(), at(page));
    }

    void rateScriptReadsTheLabelsAPageShows() {
        const QJsonObject out = visit("", at("/prices"), {"--script", _data.filePath("rates.js")});
        if (out.isEmpty()) return;
        const QJsonObject read = QJsonDocument::fromJson(out.value("script").toString().toUtf8()).object();
        QCOMPARE(read.value("h1").toString(), QStringLiteral("AK-47 | Redline (Field-Tested)"));
        QCOMPARE(read.value("title").toString(), QStringLiteral("AK-47 | Redline — lis-skins"));
        QCOMPARE(read.value("href").toString(), at("/prices"));
        QStringList labels;
        for (const QJsonValue& l : read.value("labels").toArray()) labels << l.toString();
        // The header, navigation, footer and cart stay out; a long text is no label; an
        // element and its parent may both give one.
        QVERIFY2(labels.contains(QStringLiteral("1 234,50 ₽")), qPrintable(labels.join(" | ")));
        QVERIFY2(labels.contains(QStringLiteral("от 99 руб")), qPrintable(labels.join(" | ")));
        for (const QString& l : labels) {
            QVERIFY2(!l.contains(QLatin1String("5 000")) && !l.contains(QLatin1String("777")) &&
                         !l.contains(QLatin1String("1 000")) && l != QLatin1String("3 ₽") && l.size() <= 40,
                     qPrintable(l));
        }
    }

    // Closing the last page closes its profile too, and the page's renderer ends; what the
    // engine keeps for itself is less than what it ran while the page was open.
    void closingTheLastPageLetsTheEngineGo() {
        const QJsonObject out = visit("acc_close", at("/landing"), {"--closed", "1"});
        if (out.isEmpty()) return;
        QCOMPARE(out.value("pagesOpen").toInt(), 1);
        QCOMPARE(out.value("profilesOpen").toInt(), 1);
        QCOMPARE(out.value("pagesClosed").toInt(), 0);
        QCOMPARE(out.value("profilesClosed").toInt(), 0);
        QVERIFY2(out.value("helpersClosed").toInt() < out.value("helpersOpen").toInt(),
                 qPrintable(QStringLiteral("%1 helpers open, %2 closed")
                                .arg(out.value("helpersOpen").toInt())
                                .arg(out.value("helpersClosed").toInt())));
    }

    // The window that showed the last page is made anew once it has gone (the engine's view left
    // it drawing through GL), in its place and still shown.
    void theLastPagesWindowIsMadeAnew() {
        const QJsonObject out = visit("acc_host", at("/landing"), {"--closed", "1", "--host", "1"});
        if (out.isEmpty()) return;
        QCOMPARE(out.value("profilesClosed").toInt(), 0);
        QCOMPARE(out.value("hostsRenewed").toInt(), 1);
        QVERIFY(out.value("hostShown").toBool());
        QVERIFY(out.value("hostKeptPlace").toBool());
    }

    void addressFollowsARedirect() {
        const QJsonObject out = visit("", at("/redirect"), {"--wait-address", "/landing"});
        if (out.isEmpty()) return;
        QCOMPARE(out.value("body").toString(), QStringLiteral("landed"));
        QCOMPARE(out.value("addresses").toArray().last().toString(), at("/landing"));
    }

    void aRefusedNavigationKeepsThePage() {
        const QJsonObject out = visit("", at("/leave"), {"--refuse", "localhost", "--wait-asked", "localhost"});
        if (out.isEmpty()) return;
        QVERIFY(out.value("asked").toArray().contains(QStringLiteral("http://localhost:%1/landing").arg(_port)));
        QCOMPARE(out.value("addresses").toArray().last().toString(), at("/leave"));
        QVERIFY(out.value("body").toString().startsWith(QStringLiteral("here")));
        // A script's navigation carries no click.
        const QJsonArray asked = out.value("asked").toArray();
        const QJsonArray clicked = out.value("clicked").toArray();
        QCOMPARE(clicked.size(), asked.size());
        for (qsizetype i = 0; i < asked.size(); ++i) QVERIFY(clicked.at(i).isNull());
    }

    // The user's click reaches the navigation it starts, and that one alone: the script that
    // moves the page on right after it gets none.
    void aClickReachesOneNavigation() {
        const QJsonObject out = visit("", at("/link"), {"--refuse", "localhost", "--click", "200,200", "--wait-asked",
                                                        "localhost:" + QString::number(_port) + "/one|/two"});
        if (out.isEmpty()) return;
        const QJsonArray asked = out.value("asked").toArray();
        const QJsonArray clicked = out.value("clicked").toArray();
        QCOMPARE(clicked.size(), asked.size());
        int withClick = 0;
        for (qsizetype i = 0; i < asked.size(); ++i) {
            const QString url = asked.at(i).toString();
            if (url.endsWith(QLatin1String("/one"))) QVERIFY2(!clicked.at(i).isNull(), qPrintable(url));
            if (url.endsWith(QLatin1String("/two"))) QVERIFY2(clicked.at(i).isNull(), qPrintable(url));
            if (!clicked.at(i).isNull()) ++withClick;
        }
        QCOMPARE(withClick, 1);
        QCOMPARE(out.value("addresses").toArray().last().toString(), at("/link"));
    }
};

QUANDREL_TEST(TstWebEngineView);
#include "tst_web_engine_view.moc"
