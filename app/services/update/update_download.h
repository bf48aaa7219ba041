#pragma once
// The self-update's input and output: the manifest and its signature from the maker's download
// site, the installer with its SHA-256, the update script that replaces the installed program
// once the app has gone, and, at the next start, how that went.
#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "platform/host.h"
#include "platform/state_scope.h"
#include "platform/update_platform.h"
#include "services/http_types.h"
#include "services/update/update_key.h"
#include "services/update/update_manifest.h"
#include "services/update/update_state.h"
#include "utils/server_hosts.h"

namespace quandrel {

class HttpClient;

// What the self-update runs against: the build's own values, what the runner tells (main sets
// it), and in tests a loopback site, a throw-away key and short intervals.
struct UpdateSetup {
    QString siteUrl = kUpdateSiteUrl;
    QString verifyKey = kUpdateVerifyKey;
    // Trusted beside the system's roots; tests only (the site has a public certificate).
    QList<QSslCertificate> extraRoots;
    // None: the platform could not tell, and the self-update stays off for the run.
    std::optional<AppVersion> version;
    // The installed program the update replaces ("--launcher="); none: "Vovuzuro.exe" in the state folder.
    std::optional<QString> launcherPath;
    std::shared_ptr<UpdatePlatform> platform = UpdatePlatform::system();
    std::chrono::milliseconds firstCheck{20'000};
    std::chrono::milliseconds checkEvery{1'800'000};
};

class UpdateSetupHolder final : public ValueHolder<UpdateSetup> {
public:
    explicit UpdateSetupHolder(StateScope&) : ValueHolder(UpdateSetup{}) {}
};

// How the last update ended, read back at the next start.
struct UpdateOutcome {
    bool succeeded = false;
    QString targetVersion;
    qint64 targetBuild = 0;
    QString logPath;  // empty when the pending file named none

    // "журнал обновления: " and the log's path.
    [[nodiscard]] UpdateText logLine() const;
    bool operator==(const UpdateOutcome&) const = default;
};

// The values the update script is written with.
struct UpdateScriptInputs {
    QString logPath;
    QString version;
    qint64 processId = 0;
    QString downloadedFile;
    QString target;
    QString sha256;
};

// The text with every single quote PowerShell knows (' and the typographic ‘ ’ ‚ ‛) doubled, so
// that it stands as it is inside a single-quoted string.
[[nodiscard]] QString powerShellQuoted(const QString& text);
// The script's lines joined with CR LF, no line break after the last.
[[nodiscard]] QString updateScript(const UpdateScriptInputs& inputs);
// The script file: a UTF-8 byte-order mark, then the script.
[[nodiscard]] QByteArray updateScriptFile(const UpdateScriptInputs& inputs);
// "update-pending.json": `toBuild`, `toVersion` and `log`.
[[nodiscard]] QByteArray pendingFileJson(const UpdateManifest& manifest, const QString& logPath);
// The outcome a pending file tells for the running build; none when it is not one.
[[nodiscard]] std::optional<UpdateOutcome> outcomeOf(const QByteArray& pendingFile, qint64 runningBuild);

class PlatformUpdate final {
public:
    using Progress = std::function<void(double fraction)>;
    // The status and the body of one small answer.
    struct Fetched {
        int status = 0;
        QByteArray body;
    };

    // Bodies of the manifest and the signature above this are refused.
    static constexpr qint64 kMaxSmallAnswer = 65'536;
    // No installer is this large; a download that grows past it is stopped.
    static constexpr qint64 kMaxInstallerBytes = 1LL << 30;

    // The verified manifest. Fails with UpdateFailure (a status, a missing or wrong signature, a
    // body too long) or HttpFailure (time-outs, the connection).
    [[nodiscard]] static QCoro::Task<UpdateManifest> fetchManifest(UpdateSetup setup);
    // Downloads and checks the installer, then hands over to the update script and ends the app;
    // completes once the app is ending. Fails as fetchManifest does, having started nothing.
    [[nodiscard]] static QCoro::Task<> install(UpdateSetup setup, UpdateManifest manifest, Progress progress);
    // Reads and deletes the pending file; none when there was none or it did not read.
    [[nodiscard]] static std::optional<UpdateOutcome> takeOutcome(qint64 runningBuild);

    // One GET of a small answer, capped at kMaxSmallAnswer bytes.
    [[nodiscard]] static QCoro::Task<Fetched> get(std::shared_ptr<HttpClient> client, HttpRequest request);
    // The installer saved in the state folder, its SHA-256 checked; nothing stays behind on failure.
    [[nodiscard]] static QCoro::Task<QString> download(UpdateSetup setup, UpdateManifest manifest, Progress progress);
    // Checks the saved file once more, writes the pending file and the script, starts the script
    // and ends the app.
    [[nodiscard]] static QCoro::Task<> swapAndRestart(UpdateSetup setup, UpdateManifest manifest, QString file);

    // The user's own folder for the update: LOCALAPPDATA (else the per-user data folder) + "quandrel".
    [[nodiscard]] static QString stateDir();
    // The state folder made, readable by its owner alone; false when it cannot be.
    [[nodiscard]] static bool makeStateDir();
    [[nodiscard]] static QString installerPath(qint64 build);

private:
    PlatformUpdate() = delete;
};

// The text a failure of the self-update shows: its own, the transport's, or the generic one.
[[nodiscard]] UpdateText updateFailureText(const std::exception_ptr& failure);

}  // namespace quandrel
