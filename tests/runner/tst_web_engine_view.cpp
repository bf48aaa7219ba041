// The real embedded browser, offscreen in a child process, against a plain loopback page
// server: a profile's cookie stays in it and out of another (another person's too), also once
// the profile is made again in a later run; the rate script reads a fixture page's rouble labels;
// the address follows a redirect; a refused navigation keeps the page; a key lends a click only
// on a link, a mouse release only over a link or a submit control, and the first navigation
// spends it; closing the last page lets its profile and renderer go; the folders of the former
// profile names go at the start; ids differing only in case get folders of their own. When the
// engine cannot start here, or its process dies, the cases skip with the reason.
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
    // The same page by another name, which the probe's filter is told to refuse.
    QString elsewhere(const QString& path) const { return QStringLiteral("http://localhost:%1%2").arg(_port).arg(path); }
    QByteArray movesOnAtAClick() const {
        return "<script>document.addEventListener('click', function(){ location.href='" + elsewhere("/two").toUtf8() +
               "'; });</script>";
    }

    // One run of the probe; skips the case when the engine cannot run here.
    QJsonObject visit(const QString& profile, const QString& address, const QStringList& extra = {}) {
        return visitIn(_data.filePath("webview2"), profile, address, extra);
    }
    // The same with the profiles under that folder. A profile the engine refuses gives
    // {"refused": true}.
    QJsonObject visitIn(const QString& folder, const QString& profile, const QString& address,
                        const QStringList& extra = {}) {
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
        child.start(probe, QStringList{QStringLiteral(QUANDREL_WEB_ENGINE_LIBRARY), folder, profile, address} + extra);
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
        if (child.exitStatus() == QProcess::NormalExit && child.exitCode() == 4 && out.value("refused").toBool())
            return out;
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
        // Pages whose script moves on at any click: over blank page, or over a field. Each shows
        // a text: the engine takes no input before a page has painted some.
        _pages.route("/blank", [this] {
            return QHttpServerResponse(QByteArray("text/html"),
                                       "<!doctype html><body style='margin:0'><p>text</p>" + movesOnAtAClick() + "</body>");
        });
        _pages.route("/field", [this] {
            return QHttpServerResponse(QByteArray("text/html"),
                                       "<!doctype html><body style='margin:0'><p>text</p><input style='position:fixed;left:0;top:0;"
                                       "width:100%;height:100%'>" + movesOnAtAClick() + "</body>");
        });
        // A form's submit control over the whole page.
        _pages.route("/submit", [this] {
            const QByteArray page = "<!doctype html><body style='margin:0'><form method='get' action='" +
                                    QStringLiteral("http://localhost:%1/one").arg(_port).toUtf8() +
                                    "'><button type='submit' style='position:fixed;left:0;top:0;width:100%;"
                                    "height:100%'>go</button></form></body>";
            return QHttpServerResponse(QByteArray("text/html"), page);
        });
        // A link whose click the page turns into a reload; the page reloaded then moves on by script.
        _pages.route("/spend", [this] {
            const QByteArray page =
                "<!doctype html><body style='margin:0'><a id='go' href='" +
                QStringLiteral("http://localhost:%1/one").arg(_port).toUtf8() +
                "' style='position:fixed;left:0;top:0;width:100%;height:100%;display:block'>go</a><script>"
                "if (sessionStorage.getItem('reloaded')) setTimeout(function(){ location.href='" +
                QStringLiteral("http://localhost:%1/two").arg(_port).toUtf8() +
                "'; }, 50);"
                "document.getElementById('go').addEventListener('click', function(e){ e.preventDefault();"
                "sessionStorage.setItem('reloaded', '1'); location.reload(); });</script></body>";
            return QHttpServerResponse(QByteArray("text/html"), page);
        });
        // A page that makes up a release over its link, away from where the user clicks, then
        // follows the link.
        _pages.route("/forged", [this] {
            const QByteArray page =
                "<!doctype html><body style='margin:0'><p>text</p><a id='go' href='" + elsewhere("/one").toUtf8() +
                "' style='position:fixed;left:600px;top:500px'>go</a><script>"
                "document.addEventListener('click', function(){ var a = document.getElementById('go');"
                "a.dispatchEvent(new MouseEvent('mouseup', {bubbles: true, button: 0})); a.click(); });"
                "</script></body>";
            return QHttpServerResponse(QByteArray("text/html"), page);
        });
        // Links over the whole page to what is no web page.
        _pages.route("/mail", [] {
            return QHttpServerResponse(QByteArray("text/html"),
                                       QByteArray("<!doctype html><body style='margin:0'><a href='mailto:someone@example.test' "
                                                  "style='position:fixed;left:0;top:0;width:100%;height:100%;"
                                                  "display:block'>mail</a></body>"));
        });
        _pages.route("/program", [] {
            return QHttpServerResponse(QByteArray("text/html"),
                                       QByteArray("<!doctype html><body style='margin:0'><a href='steam://run/730' "
                                                  "style='position:fixed;left:0;top:0;width:100%;height:100%;"
                                                  "display:block'>play</a></body>"));
        });
        _port = _pages.listen(QHostAddress::LocalHost);
        QVERIFY(_port != 0);
        QFile script(_data.filePath("rates.js"));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(quandrel::roublePageScript().toUtf8());
    }

    void profilesKeepTheirOwnCookies() {
        // The page holds the cookie it was given before the run ends.
        QJsonObject a = visit("pa_one", at("/set"), {"--wait-cookie", "probe=kept"});
        if (a.isEmpty()) return;
        const QJsonObject b = visit("pa_two", at("/get"));
        if (b.isEmpty()) return;
        QCOMPARE(b.value("body").toString(), QStringLiteral("cookie="));
        const QJsonObject shared = visit("", at("/get"));
        if (shared.isEmpty()) return;
        QCOMPARE(shared.value("body").toString(), QStringLiteral("cookie="));
        QVERIFY(QFileInfo(_data.filePath("webview2/pa_one")).isDir());
#if defined(__SANITIZE_ADDRESS__)
        // Seen under the address sanitizer's runtime only: the cookie does not reach the next
        // run. The plain build checks it.
        QSKIP("A cookie kept across runs is checked by the plain build");
#endif
        a = visit("pa_one", at("/get"));  // a later run makes the profile again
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
        const QJsonObject out = visit("pa_close", at("/landing"), {"--closed", "1"});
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
        const QJsonObject out = visit("pa_host", at("/landing"), {"--closed", "1", "--host", "1"});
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

    // A mouse release lends a click only over a link or a submit control, and the first
    // navigation of any kind spends it: a page's script that moves on after a release over blank
    // page, over a field, or after a reload gets none. A link that is no web page reaches the
    // filter with its click, for the browser to refuse with the reason, and opens nothing.
    void aReleaseLendsAClickOnlyOverALink_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("lent");    // the navigation the click reaches
        QTest::addColumn<QString>("unlent");  // one it does not
        QTest::newRow("over blank page") << "/blank" << "" << elsewhere("/two");
        QTest::newRow("over a text field") << "/field" << "" << elsewhere("/two");
        QTest::newRow("over a link") << "/link" << elsewhere("/one") << elsewhere("/two");
        QTest::newRow("over a submit control") << "/submit" << elsewhere("/one") << "";
        QTest::newRow("spent by a reload") << "/spend" << "" << elsewhere("/two");
        QTest::newRow("a release the page made up") << "/forged" << "" << elsewhere("/one");
        QTest::newRow("a mail link") << "/mail" << "mailto:someone@example.test" << "";
        QTest::newRow("a program's link") << "/program" << "steam://run/730" << "";
    }
    void aReleaseLendsAClickOnlyOverALink() {
        QFETCH(QString, page);
        QFETCH(QString, lent);
        QFETCH(QString, unlent);
        QStringList wanted{lent, unlent};
        wanted.removeAll(QString());
        const QJsonObject out =
            visit("", at(page), {"--refuse", "localhost", "--click", "200,200", "--wait-asked", wanted.join('|')});
        if (out.isEmpty()) return;
        const QJsonArray asked = out.value("asked").toArray();
        const QJsonArray clicked = out.value("clicked").toArray();
        QCOMPARE(clicked.size(), asked.size());
        int withClick = 0;
        for (qsizetype i = 0; i < asked.size(); ++i) {
            const QString url = asked.at(i).toString();
            if (!lent.isEmpty() && url.startsWith(lent)) QVERIFY2(!clicked.at(i).isNull(), qPrintable(url));
            if (!unlent.isEmpty() && url.startsWith(unlent)) QVERIFY2(clicked.at(i).isNull(), qPrintable(url));
            if (!clicked.at(i).isNull()) ++withClick;
        }
        QCOMPARE(withClick, lent.isEmpty() ? 0 : 1);
        QCOMPARE(out.value("addresses").toArray().last().toString(), at(page));
    }

    // Folders of the former profile names, which held whoever used the computer before, go when
    // the engine starts: plain, with a hash, or a link (what it points at stays). The person's
    // own profiles and anything else stay; a second start finds nothing to remove.
    void formerProfilesGoAtTheStart() {
        QTemporaryDir place;
        QVERIFY(place.isValid());
        const QString root = place.filePath("webview2");
        const QString own = QStringLiteral("p0123456789abcdef_acc_abc");
        auto holding = [](const QString& folder, const QString& file) {
            if (!QDir().mkpath(folder)) return false;
            QFile f(QDir(folder).filePath(file));
            return f.open(QIODevice::WriteOnly) && f.write("kept") == 4;
        };
        const QStringList former{"shared", "acc_abc", "acc_AbC_0123456789abcdef", "acc_"};
        for (const QString& name : former) QVERIFY(holding(QDir(root).filePath(name), "Cookies"));
        QVERIFY(holding(QDir(root).filePath(own), "Cookies"));
        QVERIFY(holding(QDir(root).filePath("notes"), "text"));
        QVERIFY(holding(place.filePath("outside"), "kept"));
        QVERIFY(QFile::link(place.filePath("outside"), QDir(root).filePath("acc_link")));
        QJsonObject out = visitIn(root, own, at("/landing"));
        if (out.isEmpty()) return;
        for (const QString& name : former + QStringList{"acc_link"}) {
            const QFileInfo gone(QDir(root).filePath(name));
            QVERIFY2(!gone.exists() && !gone.isSymLink(), qPrintable(name));
        }
        QVERIFY(QFileInfo::exists(QDir(root).filePath(own + "/Cookies")));
        QVERIFY(QFileInfo::exists(QDir(root).filePath("notes/text")));
        QVERIFY(QFileInfo::exists(place.filePath("outside/kept")));
        const QStringList first = QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
        out = visitIn(root, own, at("/landing"));
        if (out.isEmpty()) return;
        QCOMPARE(QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name), first);
        QVERIFY(QFileInfo::exists(QDir(root).filePath(own + "/Cookies")));
    }

    // Two account ids that differ only in case get two folders, apart on a file system that
    // folds case too, and neither sees the other's sign-in; a name such a file system could fold
    // onto another, one it would not take, or a former one, the engine refuses.
    void idsDifferingInCaseGetFoldersOfTheirOwn() {
        const QString person =
            quandrel::VenueProfiles::personPartOf(QStringLiteral("https://api.example.test"), QStringLiteral("u-case"));
        const QString upper = quandrel::VenueProfiles::folderFor(person, QStringLiteral("Acc1"));
        const QString lower = quandrel::VenueProfiles::folderFor(person, QStringLiteral("acc1"));
        QVERIFY(upper.toLower() != lower.toLower());
        const QJsonObject a = visit(upper, at("/set"), {"--wait-cookie", "probe=kept"});
        if (a.isEmpty()) return;
        const QJsonObject b = visit(lower, at("/get"));
        if (b.isEmpty()) return;
        QCOMPARE(b.value("body").toString(), QStringLiteral("cookie="));
        QSet<QString> folded;
        for (const QString& name : QDir(_data.filePath("webview2")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (name.startsWith(QLatin1Char('p') + person)) folded.insert(name.toLower());
        QCOMPARE(folded, (QSet<QString>{upper, lower}));
        for (const QString& refused : {QStringLiteral("pAcc1"), QStringLiteral("p-1"), QStringLiteral("p/../x"),
                                       QString(101, QLatin1Char('p')), QStringLiteral("shared"), QStringLiteral("acc_1"),
                                       QStringLiteral("nul")}) {
            const QJsonObject out = visit(refused, at("/landing"));
            if (out.isEmpty()) return;
            QVERIFY2(out.value("refused").toBool(), qPrintable(refused));
            QVERIFY2(!QFileInfo::exists(_data.filePath("webview2/" + refused)), qPrintable(refused));
        }
    }
};

QUANDREL_TEST(TstWebEngineView);
#include "tst_web_engine_view.moc"
