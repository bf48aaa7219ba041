/*
 * Drives the self-update from fetching the manifest to reading its result at the next start, with
 * a fake server as the download site and a fake platform that records the program start and the
 * exit. Where a test has a _data function, its rows name a case, and the test turns that case into
 * server answers or inputs. Tasks run through test::settle, and their Russian failure text is
 * compared, an empty text standing for success. The tests share the UpdateSite in _site, built
 * anew by init(), and the static time scale of QtHttpTransport. The script text, the quoting and
 * the pending file are also checked without the server.
 */
#include <QtTest>

#include "async_test.h"
#include "fake_server.h"
#include "l10n/gateway_texts.h"
#include "l10n/update_texts.h"
#include "services/http_client.h"
#include "services/http_transport.h"
#include "services/update/update_download.h"
#include "task_wait.h"
#include "test_registry.h"
#include "update_support.h"

using namespace quandrel;
using test::Reply;
using test::ThrowawaySigner;
using test::UpdateSite;

namespace {

namespace ut = updateTexts;

// The bytes depend on the index alone, so two calls with one size give the same content and the
// same hash. The sequence starts 3, 10, 17, and at i = 36 it wraps: 255 % 251 = 4. It repeats
// after 251 bytes, a length that does not line up with usual buffer sizes, so a block lost or
// written twice shows up in a comparison.
QByteArray sampleInstaller(int size) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i) bytes[i] = char((i * 7 + 3) % 251);
    return bytes;
}

// A failure's Russian text, or the empty text when the task did not fail.
template <class T>
QString updateFailureRu(const test::Outcome<T>& outcome) {
    // An empty text also comes back for a task that has not finished, so the tests check out.done
    // before they compare this text.
    if (!outcome.error) return {};
    return updateFailureText(outcome.error).ru;
}

// Expected texts are taken from the same constants the program shows, so rewording a message does
// not break these rows. The messages written out in the rows carry a status number.
QString russianOf(const Text& text) { return QString::fromUtf8(text.ru); }

// A file that can't be opened reads as empty, the same as an empty file. The comparisons with
// expected content then fail in the normal way.
QByteArray savedBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An answer with no length: its body ends when the connection closes.
Reply withoutLength(const QByteArray& body) {
    Reply r;
    // The head is written by hand because it must lack Content-Length. The client can't refuse the
    // body by a declared size and has to count bytes as they arrive.
    r.wire = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n\r\n" + body;
    // Closing the connection is what marks the end of the body here. Without it the client would
    // go on waiting for more bytes.
    r.closeAfterWire = true;
    return r;
}

}  // namespace

// The self-update's input and output against the fake server as the download site: the
// manifest and its signature, the installer and its hash, the hand-over and the next start.
class TstUpdateDownload : public QObject {
    Q_OBJECT

    std::unique_ptr<UpdateSite> _site;

private Q_SLOTS:
    // QtTest calls this before each data row, so answers, recorded requests and saved files of one
    // row do not reach the next.
    void init() {
        _site = std::make_unique<UpdateSite>();
        QtHttpTransport::setTimeScaleForTests(1.0);
    }
    // QtTest calls this after a failed row too. A check that fails returns from the test at once,
    // so the shortened time scale of timeOuts() has to be undone here and not at the end of that
    // test.
    void cleanup() {
        _site.reset();
        QtHttpTransport::setTimeScaleForTests(1.0);
    }

    // An empty failure means the manifest must be accepted. The two rows at 65,536 and 65,537
    // bytes fix the limit from both sides: the first length still passes, one byte more is
    // refused.
    void manifestAndSignature_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("failure");
        QTest::newRow("signed") << "signed" << "";
        QTest::newRow("manifest status") << "manifest 500" << "сервер обновлений ответил 500";
        QTest::newRow("no signature published") << "signature 404" << russianOf(ut::kNoSignature);
        QTest::newRow("signature status") << "signature 403" << "сервер обновлений ответил 403 на подпись";
        QTest::newRow("signed by another key") << "other key" << russianOf(ut::kBadSignature);
        QTest::newRow("signature of other bytes") << "other bytes" << russianOf(ut::kBadSignature);
        QTest::newRow("manifest of exactly 65,536 bytes") << "manifest 65536" << "";
        QTest::newRow("manifest of 65,537 bytes") << "manifest 65537" << russianOf(ut::kAnswerTooLong);
        QTest::newRow("signature of 65,537 bytes") << "signature 65537" << russianOf(ut::kAnswerTooLong);
        // With no length declared, the limit has to hold on the bytes received as well.
        QTest::newRow("long body sent without a length") << "no length 65537" << russianOf(ut::kAnswerTooLong);
    }
    // Publishes a good pair first and then spoils one part of it, so that each failing row has a
    // single cause.
    void manifestAndSignature() {
        QFETCH(QString, kind);
        QFETCH(QString, failure);
        auto& server = *_site->server;
        QByteArray manifest = test::manifestBytes(QStringLiteral("1.4.2+57"), sampleInstaller(10));
        // The shorter prefix matches both sizes, and the last five characters of the kind give the
        // wanted length. The padding is blanks after the JSON value, which JSON permits, so the
        // 65,536-byte manifest still parses.
        if (kind.startsWith("manifest 6553") || kind.startsWith("no length"))
            manifest += QByteArray(qsizetype(kind.right(5).toInt()) - manifest.size(), ' ');
        // Signing comes after the padding, since the signature covers the exact bytes served.
        // Signed earlier, the 65,536-byte row would fail on its signature.
        QByteArray signature = ThrowawaySigner::get().signatureFile(manifest);
        // The signed text has one more blank than the served one. As JSON the two mean the same,
        // but the signature is over bytes, so it must not match.
        if (kind == "other bytes") signature = ThrowawaySigner::get().signatureFile(manifest + " ");
        if (kind == "other key") {
            // A second signer has its own key pair. The signature is well formed and covers the
            // right bytes; the key alone is wrong.
            const ThrowawaySigner other;
            signature = other.signatureFile(manifest);
        }
        // Blanks around a signature are ignored when it is checked, so this one would still be
        // valid if it were read in full. The length is the reason for the refusal.
        if (kind == "signature 65537") signature += QByteArray(65537 - signature.size(), ' ');
        _site->publishManifest(manifest, signature);
        // These answers are set after publishManifest() so that they take the place of the
        // published ones.
        if (kind == "manifest 500") server.answer("GET", kManifestPath, Reply::empty(500));
        if (kind == "no length 65537") server.answer("GET", kManifestPath, withoutLength(manifest));
        if (kind == "signature 404") server.answer("GET", kManifestPath + ".sig", Reply::empty(404));
        if (kind == "signature 403") server.answer("GET", kManifestPath + ".sig", Reply::empty(403));

        const auto out = test::settle(PlatformUpdate::fetchManifest(_site->setup()));
        QVERIFY(out.done);
        QCOMPARE(updateFailureRu(out), failure);
        if (failure.isEmpty()) {
            QCOMPARE(out.value->version, QStringLiteral("1.4.2+57"));
            QCOMPARE(out.value->build, 57);
            // Both files are fetched with one cache-busting value.
            QTRY_COMPARE(server.count("GET", kManifestPath), 1);
            QTRY_COMPARE(server.count("GET", kManifestPath + ".sig"), 1);
            // With one request for each file, the first and the last recorded request are the two
            // fetches, in whichever order they came. Equal values of t keep a cache from pairing a
            // new manifest with an old signature.
            const auto t = server.requests().front().queryValue("t");
            QVERIFY(t && !t->isEmpty());
            QCOMPARE(server.last().queryValue("t"), t);
        }
    }

    // The site's certificate is checked: an unknown root fails, and no trust is switched off for it.
    void siteCertificateIsChecked() {
        // The server is exchanged before setup() is called, so the setup describes the new one.
        // The new server starts without answers, which is why publish() follows.
        _site->server = std::make_unique<test::FakeServer>(test::FakeServer::Signer::otherRoot);
        _site->publish(QStringLiteral("1.4.2+57"), sampleInstaller(10));
        const auto out = test::settle(PlatformUpdate::fetchManifest(_site->setup()));
        QVERIFY(out.done);
        QCOMPARE(updateFailureRu(out), russianOf(gatewayTexts::kBadCertificate));
        // The TLS handshake fails before HTTP begins, so not even the request path reaches a
        // server with an unknown root.
        QCOMPARE(_site->server->requests().size(), size_t(0));
    }

    // The two rows stop at different points: before the answer's head, and after the head when
    // part of the body has come. Both must end in the same timeout text.
    void timeOuts_data() {
        QTest::addColumn<bool>("trickle");
        QTest::newRow("no answer head") << false;
        QTest::newRow("body stalls") << true;
    }
    void timeOuts() {
        QFETCH(bool, trickle);
        // Shortens the transport's waiting times so that the rows end quickly. The value is static
        // and stays in force until cleanup() sets it back to 1.0.
        QtHttpTransport::setTimeScaleForTests(0.01);
        // The trickle answer promises 500 bytes and sends the 11 of the text. The connection stays
        // open, so the client sees a stall and not a lost connection.
        _site->server->answer("GET", kManifestPath,
                              trickle ? Reply::declaredLength(500, "{\"version\":") : Reply::hangUp());
        const auto out = test::settle(PlatformUpdate::fetchManifest(_site->setup()));
        QVERIFY(out.done);
        QCOMPARE(updateFailureRu(out), russianOf(gatewayTexts::kTimedOut));
    }

    // progressKind names the total that the fractions are measured against: the answer's own
    // length, the manifest's bytes, or none. It is left empty in the failing rows, which return
    // before progress is looked at.
    void installerDownload_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("progressKind");
        QTest::newRow("with a length") << "length" << "" << "length";
        QTest::newRow("no length, manifest bytes") << "no length" << "" << "manifest";
        QTest::newRow("no length, no bytes") << "no length, no bytes" << "" << "none";
        QTest::newRow("hash differs") << "damaged" << russianOf(ut::kDamaged) << "";
        QTest::newRow("status") << "404" << "сервер ответил 404" << "";
        // A body that ends early is reported as a lost connection, not as a damaged file, so the
        // length is judged before the hash.
        QTest::newRow("cut short") << "cut" << russianOf(gatewayTexts::kNoConnection) << "";
    }
    // Calls download() with a manifest that was signed and read here, so the server has to serve
    // the installer alone.
    void installerDownload() {
        QFETCH(QString, kind);
        QFETCH(QString, failure);
        QFETCH(QString, progressKind);
        const QByteArray installer = sampleInstaller(300'000);
        const bool noBytes = kind == "no length, no bytes";
        // The manifest's size is half the real one: it only paces the progress.
        const std::optional<qint64> bytes = noBytes ? std::nullopt : std::optional<qint64>(installer.size() * 2);
        // manifestBytes() is called twice with the same arguments, and both calls must give
        // identical bytes. The second result is the one that gets signed.
        auto manifest = signedManifest(test::manifestBytes(QStringLiteral("1.4.2+57"), installer, bytes),
                                       QString::fromLatin1(ThrowawaySigner::get().signatureFile(
                                           test::manifestBytes(QStringLiteral("1.4.2+57"), installer, bytes))),
                                       ThrowawaySigner::get().publicKeyBase64());
        QVERIFY(manifest);
        auto& server = *_site->server;
        if (kind == "length") server.answer("GET", kInstallerPath, Reply::raw(installer, 200, "application/octet-stream"));
        if (kind.startsWith("no length")) server.answer("GET", kInstallerPath, withoutLength(installer));
        // The last byte is replaced and the size stays at 300,000, so nothing but the hash can
        // reveal the change. The original last byte is (299,999 * 7 + 3) % 251 = 130, while 'x' is
        // 120.
        if (kind == "damaged") server.answer("GET", kInstallerPath, Reply::raw(installer.left(299'999) + 'x'));
        if (kind == "404") server.answer("GET", kInstallerPath, Reply::empty(404));
        if (kind == "cut") server.answer("GET", kInstallerPath, Reply::cutMidBody(installer, 100'000));

        // The callback is moved into the task and holds its own share of the list. The list
        // therefore lives as long as either the task or the test needs it.
        auto fractions = std::make_shared<QList<double>>();
        PlatformUpdate::Progress progress = [fractions](double f) { fractions->append(f); };
        const auto out = test::settle(PlatformUpdate::download(_site->setup(), *manifest, std::move(progress)));
        QVERIFY(out.done);
        QCOMPARE(updateFailureRu(out), failure);
        // The saved name ends in the manifest's build number, 57, and does not come from the
        // server.
        const QString path = _site->stateFile(QStringLiteral("rozeveva-rovaze-57.exe"));
        QCOMPARE(server.last().path, kInstallerPath);
        if (!failure.isEmpty()) {
            // Nothing that failed its check, and nothing half-written, is left to run.
            QVERIFY(!QFile::exists(path));
            // Listing the folder also finds a partial file kept under another name. A folder that
            // was never made gives the same empty list.
            QCOMPARE(QDir(_site->stateFile({})).entryList(QDir::Files), QStringList());
            return;
        }
        QCOMPARE(*out.value, path);
        QCOMPARE(savedBytes(path), installer);
        // After success the installer stands alone, so a temporary file used on the way must be
        // gone or renamed.
        QCOMPARE(QDir(_site->stateFile({})).entryList(QDir::Files), QStringList{"rozeveva-rovaze-57.exe"});
        if (progressKind == "none") {
            // With neither a length nor the manifest's bytes there is no total to divide by, so
            // the callback must not be called at all.
            QVERIFY(fractions->isEmpty());
            return;
        }
        QVERIFY(!fractions->isEmpty());
        // Equal neighbours are allowed, but progress must not run backwards.
        QVERIFY(std::is_sorted(fractions->begin(), fractions->end()));
        // With a length the last step is 300,000 / 300,000 = 1.0. Without one the total is the
        // manifest's 600,000, so a complete download ends at 300,000 / 600,000 = 0.5. The answer's
        // own length wins when both are known.
        QCOMPARE(fractions->last(), progressKind == "length" ? 1.0 : 0.5);
#ifndef Q_OS_WIN
        // The mask keeps the read bits of the group and of others, and both must be clear: other
        // users of the machine can't list the folder.
        QCOMPARE(QFile::permissions(_site->stateFile({})) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                 QFileDevice::Permissions());
#endif
    }

    // An empty launcher leaves the path in the setup as it is. The first row has blanks and an
    // apostrophe in its path, the two things that need care inside a script.
    void handOver_data() {
        QTest::addColumn<QString>("launcher");
        QTest::addColumn<bool>("starts");
        QTest::newRow("installed program named") << "C:\\Program Files\\Bob's apps\\Vovuzuro.exe" << true;
        QTest::newRow("no launcher argument") << "" << true;
        QTest::newRow("script does not start") << "" << false;
    }
    // Runs the whole way from fetchManifest() to install(), which downloads the installer, writes
    // the script, starts it and ends the program.
    void handOver() {
        QFETCH(QString, launcher);
        QFETCH(bool, starts);
        const QByteArray installer = sampleInstaller(50'000);
        _site->publish(QStringLiteral("1.4.2+57"), installer);
        // Decides whether the fake platform reports the script as started.
        _site->platform->starts = starts;
        UpdateSetup setup = _site->setup();
        if (!launcher.isEmpty()) setup.launcherPath = launcher;
        const auto manifest = test::settle(PlatformUpdate::fetchManifest(setup));
        QVERIFY(manifest.ok());
        // The empty braces pass no progress callback, so install() has to work without one.
        const auto out = test::settle(PlatformUpdate::install(setup, *manifest.value, {}));
        QVERIFY(out.done);
        const auto& platform = *_site->platform;
        const QString scriptPath = QDir::toNativeSeparators(_site->stateFile(QStringLiteral("update.ps1")));
        const QString pendingPath = _site->stateFile(QStringLiteral("update-pending.json"));
        // The count is 1 in the failing row too: a start that fails is not tried again.
        QCOMPARE(platform.startCount, 1);
        QCOMPARE(platform.program, QStringLiteral("powershell.exe"));
        // The script's path is an argument of its own, so blanks in it need no quoting here.
        QCOMPARE(platform.arguments, (QStringList{"-NoProfile", "-NonInteractive", "-ExecutionPolicy", "Bypass",
                                                  "-WindowStyle", "Hidden", "-File", scriptPath}));
        if (!starts) {
            QCOMPARE(updateFailureRu(out), russianOf(ut::kNotStarted));
            // If the script did not start, nothing would bring the program back, so it must keep
            // running.
            QVERIFY(!platform.endedWith);
            // A pending file left here would make the next start report an update that never
            // began.
            QVERIFY(!QFile::exists(pendingPath));
            return;
        }
        QVERIFY(out.ok());
        QCOMPARE(platform.endedWith, std::optional<int>(0));

        const QString logPath = QDir::toNativeSeparators(_site->stateFile(QStringLiteral("update.log")));
        // This is the record that the next start reads through takeOutcome(): the build to reach,
        // the version to name and the log to point to.
        const Json pending = parseJson(savedBytes(pendingPath));
        QCOMPARE(pending.at("toBuild").get<qint64>(), 57);
        QCOMPARE(toQString(pending.at("toVersion")), QStringLiteral("1.4.2+57"));
        QCOMPARE(toQString(pending.at("log")), logPath);

        const QByteArray file = savedBytes(_site->stateFile(QStringLiteral("update.ps1")));
        // Windows PowerShell reads a script without a byte order mark in the system's code page,
        // which would garble paths with letters outside ASCII.
        QVERIFY(file.startsWith("\xEF\xBB\xBF"));
        const QString script = QString::fromUtf8(file.mid(3));
        // The target is expected as it stands inside single quotes, so Bob's appears with two
        // apostrophes. With no launcher named, it is Vovuzuro.exe in the state folder.
        const QString target = launcher.isEmpty()
                                   ? QDir::toNativeSeparators(_site->stateFile(QStringLiteral("Vovuzuro.exe")))
                                   : QStringLiteral("C:\\Program Files\\Bob''s apps\\Vovuzuro.exe");
        QVERIFY2(script.contains("-Destination '" + target + "' -Force"), qPrintable(script));
        QVERIFY(script.contains("pid 4242"));
        QVERIFY(script.contains(manifest.value->sha256));
        // The download must still be there after install(), since the script copies it once the
        // program has closed.
        QVERIFY(QFile::exists(_site->stateFile(QStringLiteral("rozeveva-rovaze-57.exe"))));
    }

    // The saved file is hashed again just before the script is written.
    void fileChangedBeforeHandOver() {
        // Takes the steps of install() one by one, which leaves room to change the file between
        // the download and the hand-over.
        const QByteArray installer = sampleInstaller(50'000);
        _site->publish(QStringLiteral("1.4.2+57"), installer);
        const auto manifest = test::settle(PlatformUpdate::fetchManifest(_site->setup()));
        QVERIFY(manifest.ok());
        const auto saved = test::settle(PlatformUpdate::download(_site->setup(), *manifest.value, {}));
        QVERIFY(saved.ok());
        {
            // The inner block closes the file and so flushes the change before the next step reads
            // it.
            QFile f(*saved.value);
            // ReadWrite keeps the content; WriteOnly alone would truncate the file, and the size
            // would change too.
            QVERIFY(f.open(QIODevice::ReadWrite));
            f.seek(100);
            // The byte at 100 was (100 * 7 + 3) % 251 = 201 and becomes 120, so the content really
            // differs while the size stays the same.
            f.write("x");
        }
        const auto out = test::settle(PlatformUpdate::swapAndRestart(_site->setup(), *manifest.value, *saved.value));
        QVERIFY(out.done);
        QCOMPARE(updateFailureRu(out), russianOf(ut::kDamaged));
        // The altered file is deleted, so a later run can't pick it up.
        QVERIFY(!QFile::exists(*saved.value));
        QCOMPARE(_site->platform->startCount, 0);
        QVERIFY(!QFile::exists(_site->stateFile(QStringLiteral("update-pending.json"))));
    }

    // Fixes the script's lines by position, because their order matters: wait for the program,
    // check the download, copy, check the copy, start it. Both kinds of apostrophe appear in the
    // paths.
    void scriptText() {
        UpdateScriptInputs in;
        in.logPath = QStringLiteral("C:\\Users\\O'Neil\\AppData\\Local\\quandrel\\update.log");
        in.version = QStringLiteral("1.4.2+57");
        in.processId = 1234;
        in.downloadedFile = QStringLiteral("C:\\Users\\O'Neil\\AppData\\Local\\quandrel\\rozeveva-rovaze-57.exe");
        in.target = QStringLiteral("D:\\Apps\\Bob’s\\Vovuzuro.exe");
        in.sha256 = QString(64, u'a');
        const QByteArray file = updateScriptFile(in);
        QVERIFY(file.startsWith("\xEF\xBB\xBF"));
        // Without a final line break, the split below has 'done' as its last entry and no empty
        // one after it.
        QVERIFY(!file.endsWith("\n"));
        const QString text = QString::fromUtf8(file.mid(3));
        // Equal counts mean that no line feed stands without its carriage return.
        QCOMPARE(text.count(QStringLiteral("\n")), text.count(QStringLiteral("\r\n")));
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        const QString log = QStringLiteral("C:\\Users\\O''Neil\\AppData\\Local\\quandrel\\update.log");
        const QString saved = QStringLiteral("C:\\Users\\O''Neil\\AppData\\Local\\quandrel\\rozeveva-rovaze-57.exe");
        // PowerShell also takes the typographic apostrophe as a closing single quote, so it has to
        // be doubled like the plain one.
        const QString target = QStringLiteral("D:\\Apps\\Bob’’s\\Vovuzuro.exe");
        QCOMPARE(lines.value(0), QStringLiteral("$ErrorActionPreference = 'Continue'"));
        QCOMPARE(lines.value(1), "function Log($m) { Add-Content -LiteralPath '" + log +
                                     "' -Value ((Get-Date -Format s) + ' ' + $m) }");
        QCOMPARE(lines.value(3), QStringLiteral("Log 'update to 1.4.2+57: waiting for the app to close (pid 1234)'"));
        // Wait-Process raises an error when the process is already gone and when the 60 seconds
        // run out. The empty catch lets the script go on in both cases.
        QCOMPARE(lines.value(4), QStringLiteral("try { Wait-Process -Id 1234 -Timeout 60 -ErrorAction Stop } catch {}"));
        QVERIFY(lines.value(5).startsWith("if (-not (Intact '" + saved + "')) { Log "));
        QCOMPARE(lines.value(6), QStringLiteral("$ok = $false"));
        // Windows refuses to overwrite a program file that is in use, so the copy is repeated. If
        // all 40 tries fail, the pauses alone add up to 40 * 750 ms = 30 seconds.
        QCOMPARE(lines.value(7), "for ($i = 0; $i -lt 40; $i++) { try { Copy-Item -LiteralPath '" + saved +
                                     "' -Destination '" + target +
                                     "' -Force -ErrorAction Stop; $ok = $true; break } catch { $err = "
                                     "$_.Exception.Message; Start-Sleep -Milliseconds 750 } }");
        // The copy is checked at its target before it is started, and the download is removed
        // last, so it remains available while the replacement is still unproven.
        QCOMPARE(lines.value(8), "if ($ok -and (Intact '" + target + "')) { Log 'replaced " + target +
                                     "'; Start-Process -FilePath '" + target + "'; Remove-Item -LiteralPath '" +
                                     saved + "' -ErrorAction SilentlyContinue }");
        // When the target can't be replaced but the download is intact, the download itself is
        // started, so the user still gets a running program.
        QVERIFY(lines.value(10).startsWith("elseif (Intact '" + saved + "') { Log ('could not replace " + target));
        QVERIFY(lines.value(10).endsWith("Start-Process -FilePath '" + saved + "' }"));
        QCOMPARE(lines.last(), QStringLiteral("Log 'done'"));
    }

    void quoting_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("plain") << "C:\\a b\\c.exe" << "C:\\a b\\c.exe";
        QTest::newRow("apostrophe") << "Bob's" << "Bob''s";
        QTest::newRow("two in a row") << "a''b" << "a''''b";
        QTest::newRow("typographic quotes") << "‘a’ ‚b‛" << "‘‘a’’ ‚‚b‛‛";
        // Inside single quotes PowerShell expands nothing, so a double quote and a dollar sign
        // stay as they are.
        QTest::newRow("double quote kept") << "a\"b$c" << "a\"b$c";
    }
    void quoting() {
        QFETCH(QString, text);
        QFETCH(QString, quoted);
        QCOMPARE(powerShellQuoted(text), quoted);
    }

    // An update counts as succeeded when the running build is at least the target: 56 fails
    // against 57, while 57 and 60 pass. Missing or null fields get defaults, but a field of the
    // wrong type makes the whole record unreadable.
    void outcomes_data() {
        QTest::addColumn<QByteArray>("pending");
        QTest::addColumn<qint64>("running");
        QTest::addColumn<bool>("read");
        QTest::addColumn<bool>("succeeded");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("log");
        // Backslashes are escaped twice, for C++ and for JSON: four here are two in the JSON text
        // and one in the path.
        const QByteArray full = "{\"toBuild\":57,\"toVersion\":\"1.4.2+57\",\"log\":\"C:\\\\q\\\\update.log\"}";
        QTest::newRow("target above the running build") << full << qint64(56) << true << false << "1.4.2+57"
                                                        << "C:\\q\\update.log";
        QTest::newRow("target reached") << full << qint64(57) << true << true << "1.4.2+57" << "C:\\q\\update.log";
        QTest::newRow("target passed") << full << qint64(60) << true << true << "1.4.2+57" << "C:\\q\\update.log";
        // Without a build the target is 0, and a running build of 0 already reaches it.
        QTest::newRow("no build counts as 0") << QByteArray("{\"toVersion\":\"x\"}") << qint64(0) << true << true << "x"
                                              << "";
        QTest::newRow("no version: the build") << QByteArray("{\"toBuild\":58}") << qint64(56) << true << false
                                               << "58" << "";
        QTest::newRow("null counts as missing") << QByteArray("{\"toBuild\":null,\"log\":null}") << qint64(1) << true
                                                << true << "0" << "";
        QTest::newRow("build as text") << QByteArray("{\"toBuild\":\"57\"}") << qint64(56) << false << false << ""
                                       << "";
        // 57.0 is a floating-point number in JSON and is refused, though its value is whole.
        QTest::newRow("build with a fraction") << QByteArray("{\"toBuild\":57.0}") << qint64(56) << false << false
                                               << "" << "";
        QTest::newRow("version a number") << QByteArray("{\"toBuild\":57,\"toVersion\":5}") << qint64(56) << false
                                          << false << "" << "";
        QTest::newRow("log a number") << QByteArray("{\"toBuild\":57,\"log\":1}") << qint64(56) << false << false << ""
                                      << "";
        QTest::newRow("not JSON") << QByteArray("toBuild=57") << qint64(56) << false << false << "" << "";
        QTest::newRow("an array") << QByteArray("[57]") << qint64(56) << false << false << "" << "";
    }
    void outcomes() {
        QFETCH(QByteArray, pending);
        QFETCH(qint64, running);
        QFETCH(bool, read);
        QFETCH(bool, succeeded);
        QFETCH(QString, version);
        QFETCH(QString, log);
        const auto outcome = outcomeOf(pending, running);
        // This comparison comes before the early return, so a record that is unexpectedly
        // unreadable fails here and does not pass unnoticed.
        QCOMPARE(outcome.has_value(), read);
        if (!outcome) return;
        QCOMPARE(outcome->succeeded, succeeded);
        QCOMPARE(outcome->targetVersion, version);
        QCOMPARE(outcome->logPath, log);
        QCOMPARE(outcome->logLine().ru, "журнал обновления: " + log);
    }

    void pendingFileIsTakenOnce_data() {
        QTest::addColumn<QByteArray>("pending");
        QTest::addColumn<bool>("read");
        // The empty array is a marker: the test then writes what pendingFileJson() produces, so
        // writer and reader are checked against each other.
        QTest::newRow("written by the app") << QByteArray() << true;
        // The length is given because the text begins with a zero byte, where a plain C string
        // would end.
        QTest::newRow("not JSON") << QByteArray("\x00\x01garbage", 9) << false;
    }
    void pendingFileIsTakenOnce() {
        QFETCH(QByteArray, pending);
        QFETCH(bool, read);
        UpdateManifest manifest;
        manifest.version = QStringLiteral("1.4.2+57");
        manifest.build = 57;
        // Opening a file for writing does not create its folder, so the folder has to be made
        // first.
        QVERIFY(PlatformUpdate::makeStateDir());
        const QString path = _site->stateFile(QStringLiteral("update-pending.json"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(pending.isEmpty() ? pendingFileJson(manifest, QStringLiteral("/x/update.log")) : pending);
        f.close();
        const auto outcome = PlatformUpdate::takeOutcome(56);
        QCOMPARE(outcome.has_value(), read);
        if (read) QCOMPARE(*outcome, (UpdateOutcome{false, QStringLiteral("1.4.2+57"), 57, QStringLiteral("/x/update.log")}));
        // The file is removed even when it can't be read; otherwise each later start would meet it
        // again.
        QVERIFY(!QFile::exists(path));
        // A second call finds nothing, so an outcome is reported once.
        QVERIFY(!PlatformUpdate::takeOutcome(56));
    }

    void stateFolder() {
        QCOMPARE(PlatformUpdate::stateDir(), _site->appData.path() + QStringLiteral("/quandrel"));
        // With the variable gone, stateDir() has to find the folder by other means.
        qunsetenv("LOCALAPPDATA");
        // Never the shared temporary folder: the user's own data folder.
        const QString own = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        // An empty location would turn the expected path into /quandrel at the root of the drive.
        QVERIFY(!own.isEmpty());
        QCOMPARE(PlatformUpdate::stateDir(), own + QStringLiteral("/quandrel"));
        QVERIFY(PlatformUpdate::stateDir() != QDir(QDir::tempPath()).filePath(QStringLiteral("quandrel")));
    }
};

// The class has Q_OBJECT and is defined in a .cpp, so the moc output is included after it, where
// the class is complete.
QUANDREL_TEST(TstUpdateDownload);
#include "tst_update_download.moc"
