/*
 * Fetches the signed manifest, downloads the installer it names and hands the replacement of the
 * program to a PowerShell script that outlives the app. install() runs download() and then
 * swapAndRestart(), which leaves a pending file, starts the script and ends the app; at the next
 * start takeOutcome() reads that file and compares build numbers. The installer's SHA-256 is
 * compared with the manifest's while downloading, before the script is written, and again inside
 * the script. Failures travel as exceptions, which updateFailureText() turns into text for the
 * user.
 */
#include "services/update/update_download.h"

#include <QCoro/QCoroTimer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSslConfiguration>
#include <QStandardPaths>
#include <QStringDecoder>

#include "l10n/update_texts.h"
#include "services/api_exception.h"
#include "services/http_client.h"
#include "services/http_transport.h"

namespace quandrel {
namespace {

namespace ut = updateTexts;

// takeOutcome() reads at most one byte more than this, 65,537, which is enough for outcomeOf() to
// see that a file is over the limit and refuse it.
constexpr qint64 kMaxPendingUpdateFile = 65'536;
// Pieces of a saved file hashed between two turns of the event loop.
constexpr qint64 kUpdateHashPiece = 1 << 20;

UpdateFailure updateFailureOf(const Text& text) { return UpdateFailure(UpdateText::of(text)); }
UpdateFailure updateFailureOf(const Text& text, const QString& value) {
    return UpdateFailure(UpdateText::of(text).arg(UpdateText::plain(value)));
}

// The system's trust, not the service's pinned root: the download site is the maker's web server.
std::shared_ptr<HttpClient> updateSiteClient(const UpdateSetup& setup, std::chrono::milliseconds connect,
                                         std::chrono::milliseconds receive) {
    // A copy of the default configuration: the extra roots are added to the system's and apply to
    // this client alone.
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    if (!setup.extraRoots.isEmpty()) ssl.addCaCertificates(setup.extraRoots);
    HttpClientOptions options;
    options.baseUrl = setup.siteUrl;
    options.connectTimeout = connect;
    options.receiveTimeout = receive;
    return HttpClient::create(std::move(options), std::make_shared<QtHttpTransport>(ssl));
}

// Closes the client however the operation ends.
struct UpdateClientCloser {
    // Must not be null, since the destructor calls it unchecked. As a local of a coroutine the
    // closer runs on return and on a throw alike.
    std::shared_ptr<HttpClient> client;
    ~UpdateClientCloser() { client->close(); }
};

// A value that is negative or not a number is passed over and the search goes on. None means the
// length is unknown, so callers must still count the bytes that arrive.
std::optional<qint64> declaredBodyLength(const QList<std::pair<QByteArray, QByteArray>>& headers) {
    for (const auto& [name, value] : headers) {
        if (name.compare("content-length", Qt::CaseInsensitive) != 0) continue;
        bool ok = false;
        const qint64 n = value.trimmed().toLongLong(&ok);
        if (ok && n >= 0) return n;
    }
    return std::nullopt;
}

QString nativeUpdatePath(const QString& path) { return QDir::toNativeSeparators(path); }

// QSaveFile writes to a temporary file and renames it on commit, so a failed write leaves an
// earlier file of that name untouched and no half-written script or pending file appears.
bool writeUpdateFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// The saved file's SHA-256, read piece by piece with the event loop turning between pieces;
// none when it cannot be read.
QCoro::Task<std::optional<QString>> sha256OfFile(QString path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) co_return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    while (!file.atEnd()) {
        const QByteArray piece = file.read(kUpdateHashPiece);
        // An empty piece alone is not an error; only together with a file error does it end the
        // read. Without this test a failing read could keep the loop going or yield the hash of a
        // part.
        if (piece.isEmpty() && file.error() != QFileDevice::NoError) co_return std::nullopt;
        hash.addData(piece);
        // A zero wait gives the event loop a turn after each 1 MiB, so a file of 50 MiB is hashed
        // in about 50 short steps and the window keeps responding.
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    }
    co_return QString::fromLatin1(hash.result().toHex());
}

}  // namespace

UpdateText UpdateOutcome::logLine() const { return UpdateText::of(ut::kLogLine).arg(UpdateText::plain(logPath)); }

// Doubles the quotes for use inside a single-quoted PowerShell literal: O'Neil becomes O''Neil.
// PowerShell also accepts the curly forms as single quotes, so they would end the literal too. The
// surrounding quotes are the caller's to write.
QString powerShellQuoted(const QString& text) {
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        out += c;
        if (c == u'\'' || c == u'\u2018' || c == u'\u2019' || c == u'\u201A' || c == u'\u201B') out += c;
    }
    return out;
}

// Builds the script as text. It waits up to 60 seconds for the app to end, and goes on if the wait
// fails or the process is already gone. A download that no longer matches is not copied, and the
// existing program is started again. Otherwise the copy is tried up to 40 times with 750 ms after
// each failure, about 30 seconds of pauses, as Windows keeps a running program's file locked. If
// no try succeeds, the downloaded copy is started in its place, provided it still matches.
QString updateScript(const UpdateScriptInputs& in) {
    // Each text value below lands inside single quotes in the script, so a new one must pass
    // through powerShellQuoted() as well. The process id is a number and needs no quoting.
    const QString log = powerShellQuoted(in.logPath);
    const QString version = powerShellQuoted(in.version);
    const QString pid = QString::number(in.processId);
    const QString file = powerShellQuoted(in.downloadedFile);
    const QString target = powerShellQuoted(in.target);
    const QString sha = powerShellQuoted(in.sha256);
    // The file is checked again right before it replaces the program and before it is started
    // itself: it waited in the folder while the app closed.
    const QStringList lines{
        QStringLiteral("$ErrorActionPreference = 'Continue'"),
        QStringLiteral("function Log($m) { Add-Content -LiteralPath '") + log +
            QStringLiteral("' -Value ((Get-Date -Format s) + ' ' + $m) }"),
        QStringLiteral("function Intact($p) { try { (Get-FileHash -LiteralPath $p -Algorithm SHA256 -ErrorAction "
                       "Stop).Hash -eq '") +
            sha + QStringLiteral("' } catch { $false } }"),
        QStringLiteral("Log 'update to ") + version + QStringLiteral(": waiting for the app to close (pid ") + pid +
            QStringLiteral(")'"),
        QStringLiteral("try { Wait-Process -Id ") + pid + QStringLiteral(" -Timeout 60 -ErrorAction Stop } catch {}"),
        QStringLiteral("if (-not (Intact '") + file +
            QStringLiteral("')) { Log 'the downloaded file does not match its checksum -- nothing replaced'; "
                           "Start-Process -FilePath '") +
            target + QStringLiteral("' -ErrorAction SilentlyContinue; Log 'done'; exit 1 }"),
        QStringLiteral("$ok = $false"),
        QStringLiteral("for ($i = 0; $i -lt 40; $i++) { try { Copy-Item -LiteralPath '") + file +
            QStringLiteral("' -Destination '") + target +
            QStringLiteral("' -Force -ErrorAction Stop; $ok = $true; break } catch { $err = $_.Exception.Message; "
                           "Start-Sleep -Milliseconds 750 } }"),
        QStringLiteral("if ($ok -and (Intact '") + target + QStringLiteral("')) { Log 'replaced ") + target +
            QStringLiteral("'; Start-Process -FilePath '") + target + QStringLiteral("'; Remove-Item -LiteralPath '") +
            file + QStringLiteral("' -ErrorAction SilentlyContinue }"),
        QStringLiteral("elseif ($ok) { Log 'replaced ") + target +
            QStringLiteral(", but it does not match its checksum -- not started' }"),
        QStringLiteral("elseif (Intact '") + file + QStringLiteral("') { Log ('could not replace ") + target +
            QStringLiteral(": ' + $err + ' -- starting the downloaded copy instead'); Start-Process -FilePath '") +
            file + QStringLiteral("' }"),
        QStringLiteral("else { Log ('could not replace ") + target +
            QStringLiteral(": ' + $err + ' -- the downloaded file no longer matches its checksum, nothing started') }"),
        QStringLiteral("Log 'done'"),
    };
    return lines.join(QStringLiteral("\r\n"));
}

// The leading bytes are the UTF-8 byte order mark. Windows PowerShell reads a script without it in
// the system's code page, which would garble paths with non-ASCII letters.
QByteArray updateScriptFile(const UpdateScriptInputs& inputs) { return "\xEF\xBB\xBF" + updateScript(inputs).toUtf8(); }

// The keys must match those outcomeOf() reads, and the reader may be a different build from the
// writer: the new one after a success, the old one after a failure.
QByteArray pendingFileJson(const UpdateManifest& manifest, const QString& logPath) {
    Json o = Json::object();
    o["toBuild"] = manifest.build;
    o["toVersion"] = manifest.version.toStdString();
    o["log"] = logPath.toStdString();
    return dumpJson(o);
}

// Gives none for a file that is too long, is not a JSON object or has a field that cannot be read,
// so a damaged file leads to no notice rather than an error at start.
std::optional<UpdateOutcome> outcomeOf(const QByteArray& pendingFile, qint64 runningBuild) {
    if (pendingFile.size() > kMaxPendingUpdateFile) return std::nullopt;
    const auto decoded = decodeJsonBody(pendingFile);
    if (!decoded || !decoded->is_object()) return std::nullopt;
    const Json& o = *decoded;
    try {
        UpdateOutcome out;
        out.targetBuild = jr::optInt(o, "toBuild").value_or(0);
        out.targetVersion = jr::optString(o, "toVersion").value_or(QString::number(out.targetBuild));
        out.logPath = jr::optString(o, "log").value_or(QString());
        // Success is judged by the build now running, not by what the script logged. With target
        // 12, running 12 or 13 is a success and running 11 a failure.
        out.succeeded = runningBuild >= out.targetBuild;
        return out;
    } catch (const JsonReadError&) {
        return std::nullopt;
    }
}

// An empty result means no folder could be found. makeStateDir() and takeOutcome() test for it
// before they build a path.
QString PlatformUpdate::stateDir() {
    QString base = qEnvironmentVariable("LOCALAPPDATA");
    if (base.isEmpty()) base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty()) return {};
    return QDir(base).filePath(QStringLiteral("quandrel"));
}

// An existing folder is fine, as mkpath() succeeds for it. Elsewhere than on Windows its rights
// are set to the owner's alone on each call, and failing to set them counts as failing to make the
// folder.
bool PlatformUpdate::makeStateDir() {
    const QString dir = stateDir();
    if (dir.isEmpty() || !QDir().mkpath(dir)) return false;
#ifndef Q_OS_WIN
    // The local application data folder of Windows is the user's own already.
    if (!QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        return false;
#endif
    return true;
}

// Call it only after makeStateDir() has succeeded: with an empty folder name the path would fall
// in the current directory. The same build gives the same name, so a new download replaces the
// earlier one.
QString PlatformUpdate::installerPath(qint64 build) {
    return QDir(stateDir()).filePath(QStringLiteral("rozeveva-rovaze-") + QString::number(build) + QStringLiteral(".exe"));
}

// Collects a small answer in memory under a limit checked twice: a declared length over it is
// refused before the body is read, and the running count catches an answer that declares none or
// too little.
QCoro::Task<PlatformUpdate::Fetched> PlatformUpdate::get(std::shared_ptr<HttpClient> client, HttpRequest request) {
    // Shared, because the callbacks are moved into the client and need these values for as long as
    // they live.
    auto body = std::make_shared<QByteArray>();
    auto tooLong = std::make_shared<bool>(false);
    AnswerSink sink;
    sink.head = [tooLong](int, const QList<std::pair<QByteArray, QByteArray>>& headers) {
        if (declaredBodyLength(headers).value_or(0) > kMaxSmallAnswer) *tooLong = true;
        return !*tooLong;
    };
    sink.piece = [body, tooLong](const QByteArray& piece) {
        if (body->size() + piece.size() > kMaxSmallAnswer) {
            *tooLong = true;
            return false;
        }
        body->append(piece);
        return true;
    };
    const StreamedAnswer answer = co_await client->stream(std::move(request), std::move(sink));
    // The flag is tested before the status and body are used, so a cut-off body is not passed on
    // as a complete one.
    if (*tooLong) throw updateFailureOf(ut::kAnswerTooLong);
    co_return Fetched{answer.status, *body};
}

QCoro::Task<UpdateManifest> PlatformUpdate::fetchManifest(UpdateSetup setup) {
    const UpdateClientCloser closer{updateSiteClient(setup, std::chrono::seconds(15), std::chrono::seconds(20))};
    // The changing value gives each check a new address, so a cache that goes by the full address
    // has no older answer for it. Both requests carry the same value.
    const QString t = QString::number(QDateTime::currentMSecsSinceEpoch());
    HttpRequest manifestRequest;
    manifestRequest.path = kManifestPath;
    manifestRequest.query = {{QStringLiteral("t"), t}};
    const Fetched manifest = co_await get(closer.client, manifestRequest);
    if (manifest.status != 200) throw updateFailureOf(ut::kServerAnswered, QString::number(manifest.status));

    HttpRequest signatureRequest;
    signatureRequest.path = kManifestPath + QStringLiteral(".sig");
    signatureRequest.query = {{QStringLiteral("t"), t}};
    const Fetched signature = co_await get(closer.client, signatureRequest);
    // An unsigned manifest is not a sign that nothing is published: it is a check that failed.
    if (signature.status == 404) throw updateFailureOf(ut::kNoSignature);
    if (signature.status != 200) throw updateFailureOf(ut::kSignatureAnswered, QString::number(signature.status));

    // Bytes that are not valid UTF-8 become replacement characters instead of an error here;
    // whether the text is a signature is left to signedManifest().
    QStringDecoder lenient(QStringDecoder::Utf8);
    const QString signatureText = lenient(signature.body);
    // The signature is checked against the body exactly as received. Decoding or reformatting the
    // manifest first would change its bytes and make a good signature fail.
    auto verified = signedManifest(manifest.body, signatureText, setup.verifyKey);
    if (!verified) throw updateFailureOf(ut::kBadSignature);
    co_return std::move(*verified);
}

// Streams the installer to disk and hashes it on the way, so it is not held in memory whole.
// Returns the path of the finished file or throws.
QCoro::Task<QString> PlatformUpdate::download(UpdateSetup setup, UpdateManifest manifest, Progress progress) {
    if (!makeStateDir()) throw updateFailureOf(ut::kNotSaved);
    const QString path = installerPath(manifest.build);
    const UpdateClientCloser closer{updateSiteClient(setup, std::chrono::seconds(20), std::chrono::seconds(90))};

    // Written under a temporary name and given its own only once its hash matched: no file
    // under the installer's name is ever one that was not checked.
    auto file = std::make_shared<QSaveFile>(path);
    if (!file->open(QIODevice::WriteOnly)) throw updateFailureOf(ut::kNotSaved);

    // What the two callbacks learn and the code after the stream judges. They only set flags and
    // return false to stop, which keeps the choice of error in one place.
    struct Received {
        QCryptographicHash hash{QCryptographicHash::Sha256};
        int status = 0;
        qint64 count = 0;
        qint64 total = 0;
        bool tooLarge = false;
        bool notWritten = false;
    };
    auto got = std::make_shared<Received>();
    const std::optional<qint64> manifestBytes = manifest.bytes;
    AnswerSink sink;
    sink.head = [got, manifestBytes](int status, const QList<std::pair<QByteArray, QByteArray>>& headers) {
        got->status = status;
        if (status != 200) return false;
        const qint64 declared = declaredBodyLength(headers).value_or(0);
        // The server's length comes before the manifest's, as it describes the body being sent.
        // With neither, total stays 0 and no progress is reported.
        got->total = declared > 0 ? declared : manifestBytes.value_or(0);
        if (declared > kMaxInstallerBytes) got->tooLarge = true;
        return !got->tooLarge;
    };
    sink.piece = [got, file, progress](const QByteArray& piece) {
        // Tested before writing, so the file on disk does not grow past the limit even when the
        // declared length was missing or too small.
        if (got->count + piece.size() > kMaxInstallerBytes) {
            got->tooLarge = true;
            return false;
        }
        if (file->write(piece) != piece.size()) {
            got->notWritten = true;
            return false;
        }
        // Only a piece written in full is hashed and counted, so the hash describes the file's
        // content.
        got->hash.addData(piece);
        got->count += piece.size();
        // Capped because the total may be too low: 30 of 120 bytes gives 0.25, and 130 of 120
        // gives 1.0 rather than 1.08.
        if (got->total > 0 && progress) progress(std::min(1.0, double(got->count) / double(got->total)));
        return true;
    };
    HttpRequest request;
    request.path = manifest.downloadPath;
    std::exception_ptr failure;
    try {
        co_await closer.client->stream(std::move(request), std::move(sink));
    } catch (...) {
        // Kept rather than passed on at once, so that every failure of the transfer goes through
        // the same clean-up below.
        failure = std::current_exception();
    }
    // The order picks the message. A refused answer leaves the hash incomplete, so testing the
    // hash first would report a 404 or an oversized file as damaged.
    if (!failure && got->status != 200) failure = std::make_exception_ptr(updateFailureOf(ut::kInstallerAnswered, QString::number(got->status)));
    if (!failure && got->tooLarge) failure = std::make_exception_ptr(updateFailureOf(ut::kTooLarge));
    if (!failure && got->notWritten) failure = std::make_exception_ptr(updateFailureOf(ut::kNotSaved));
    // toHex() writes lower-case letters and this comparison minds the case, so the manifest's hash
    // has to be lower-case hex.
    if (!failure && QString::fromLatin1(got->hash.result().toHex()) != manifest.sha256)
        failure = std::make_exception_ptr(updateFailureOf(ut::kDamaged));
    if (failure) {
        file->cancelWriting();
        file->commit();  // drops the temporary file
        std::rethrow_exception(failure);
    }
    // The rename to the installer's name happens here, and it can still fail.
    if (!file->commit()) throw updateFailureOf(ut::kNotSaved);
    co_return path;
}

// Prepares the files for the script, starts it and ends the app. The order matters: the pending
// file and the script must both be on disk before PowerShell starts, as the app is gone soon
// after.
QCoro::Task<> PlatformUpdate::swapAndRestart(UpdateSetup setup, UpdateManifest manifest, QString file) {
    if (!makeStateDir()) throw updateFailureOf(ut::kNotSaved);
    const QDir dir(stateDir());
    const QString target = setup.launcherPath.value_or(dir.filePath(QStringLiteral("Vovuzuro.exe")));
    // The file lay in the folder since its download: only a file that still matches goes on.
    const std::optional<QString> hash = co_await sha256OfFile(file);
    // A file that could not be read gives no hash, which also differs from the manifest's, so it
    // is removed and reported in the same way.
    if (hash != manifest.sha256) {
        QFile::remove(file);
        throw updateFailureOf(ut::kDamaged);
    }
    const QString logPath = nativeUpdatePath(dir.filePath(QStringLiteral("update.log")));
    const QString pendingPath = dir.filePath(QStringLiteral("update-pending.json"));
    const QString scriptPath = dir.filePath(QStringLiteral("update.ps1"));
    if (!writeUpdateFile(pendingPath, pendingFileJson(manifest, logPath))) throw updateFailureOf(ut::kNotSaved);
    UpdateScriptInputs inputs;
    inputs.logPath = logPath;
    inputs.version = manifest.version;
    // The script waits for this process to end before it touches the program's file.
    inputs.processId = setup.platform->processId();
    inputs.downloadedFile = nativeUpdatePath(file);
    inputs.target = nativeUpdatePath(target);
    inputs.sha256 = manifest.sha256;
    if (!writeUpdateFile(scriptPath, updateScriptFile(inputs))) {
        // Without a script no update will run, and a pending file left behind would be reported as
        // a failed update at the next start.
        QFile::remove(pendingPath);
        throw updateFailureOf(ut::kNotSaved);
    }
    // -File has to come last with its path, because PowerShell takes whatever follows it as the
    // script and the script's own arguments.
    const QStringList arguments{QStringLiteral("-NoProfile"),  QStringLiteral("-NonInteractive"),
                                QStringLiteral("-ExecutionPolicy"), QStringLiteral("Bypass"),
                                QStringLiteral("-WindowStyle"), QStringLiteral("Hidden"),
                                QStringLiteral("-File"),        nativeUpdatePath(scriptPath)};
    if (!setup.platform->startHidden(setup.platform->powerShell(), arguments)) {
        // Nothing runs: the next start has no update to report.
        QFile::remove(pendingPath);
        throw updateFailureOf(ut::kNotStarted);
    }
    // Reached only once the script was started; ending the app earlier would leave nobody to
    // replace it or start it again.
    setup.platform->endApp(0);
}

// The download's client is closed by the time the swap begins. An exception from either half goes
// to the caller, and after a failed download the swap is not tried.
QCoro::Task<> PlatformUpdate::install(UpdateSetup setup, UpdateManifest manifest, Progress progress) {
    const QString file = co_await download(setup, manifest, std::move(progress));
    co_await swapAndRestart(std::move(setup), std::move(manifest), file);
}

// Reads the pending file once and removes it whether or not it made sense, so a damaged one does
// not come back at each start. No file means no update was pending.
std::optional<UpdateOutcome> PlatformUpdate::takeOutcome(qint64 runningBuild) {
    const QString dir = stateDir();
    if (dir.isEmpty()) return std::nullopt;
    const QString path = QDir(dir).filePath(QStringLiteral("update-pending.json"));
    QFile file(path);
    if (!file.exists()) return std::nullopt;
    std::optional<UpdateOutcome> outcome;
    if (file.open(QIODevice::ReadOnly)) outcome = outcomeOf(file.read(kMaxPendingUpdateFile + 1), runningBuild);
    // Closed before the removal, since Windows does not delete a file that is still open this way.
    file.close();
    QFile::remove(path);
    return outcome;
}

// Rethrows the stored exception to sort it by type. The pointer must be set, as rethrowing an
// empty one is undefined; both callers in the controller test it first.
UpdateText updateFailureText(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const UpdateFailure& e) {
        return e.text();
    } catch (const HttpFailure& e) {
        // Transport failures are worded in both languages at once, so the notice can be shown in
        // either.
        return {failureTexts::transportFailureText(e.kind(), e.status(), QStringLiteral("ru")),
                failureTexts::transportFailureText(e.kind(), e.status(), QStringLiteral("en"))};
    } catch (...) {
    }
    // Reported as the unexpected failure it is; the user reads the generic text.
    UpdateText text = UpdateText::of(ut::kSomethingWrong);
    text.ru = errorTextFor(failure);
    return text;
}

}  // namespace quandrel
