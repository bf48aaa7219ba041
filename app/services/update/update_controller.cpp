/*
 * Drives the self-update and holds the state shown for it. At start it reports how the last update
 * ended, then a one-off timer and a repeating one both run check(), which fetches the manifest,
 * picks a step and may go on to install() or openDownload(). Once started, state changes pass
 * through setState(), which signals them. Other calls can run while a coroutine waits, so
 * _installing and _disposed are tested on entry and, in check(), again after the fetch.
 */
#include "services/update/update_controller.h"

#include <QUrl>

#include "l10n/update_texts.h"
#include "platform/launcher.h"
#include "platform/system_browser.h"
#include "platform/tied_to.h"

namespace quandrel {
namespace {

namespace ut = updateTexts;

// The whole text must be a number: "412" gives 412, while "41b" or an empty text gives none, and
// check() then returns at once.
std::optional<qint64> runningBuildOf(const QString& text) {
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    if (!ok) return std::nullopt;
    return n;
}

}  // namespace

AppUpdateController::AppUpdateController(StateScope& scope) : _setup(scope.get<UpdateSetupHolder>().get()) {
    _periodic.setInterval(_setup.checkEvery);
    connect(&_periodic, &QTimer::timeout, this, [this] { launch(check(false)); });
    start();
}

AppUpdateController::~AppUpdateController() = default;

void AppUpdateController::start() {
    // Without the running version nothing can be compared: no notice, no checks in this run.
    if (!_setup.version) return;
    _runningBuild = runningBuildOf(_setup.version->buildNumber);
    _state = _state.copyWith({.currentVersion = _setup.version->version + u'+' + _setup.version->buildNumber});
    // Taking the outcome also removes its file, so one update is reported at one start only. An
    // unreadable running build counts as 0, which makes an update to build 12 a failed one.
    if (const auto outcome = PlatformUpdate::takeOutcome(_runningBuild.value_or(0))) {
        if (outcome->succeeded) {
            tell(UpdateText::of(ut::kUpdated).arg(UpdateText::plain(*_state.currentVersion)), false);
        } else {
            _failedBuild = outcome->targetBuild;
            tell(UpdateText::of(ut::kNotInstalled).arg(UpdateText::plain(outcome->targetVersion), outcome->logLine()),
                 true);
        }
    }
    QTimer::singleShot(_setup.firstCheck, this, [this] { launch(check(false)); });
    _periodic.start();
}

// Cutting at the first "+" keeps a version that has its own suffix comparable: version "1.4.0+7"
// with build 12 is stored as "1.4.0+7+12" and gives "1.4.0+12".
QString AppUpdateController::running() const {
    const QString current = _state.currentVersion.value_or(QString());
    return current.section(u'+', 0, 0) + u'+' + QString::number(_runningBuild.value_or(0));
}

QString AppUpdateController::downloadAddress(const UpdateManifest& manifest) const {
    // The manifest's path is appended as it stands, so it has to bring its own leading slash.
    QString site = _setup.siteUrl;
    while (site.endsWith(u'/')) site.chop(1);
    return site + manifest.downloadPath;
}

void AppUpdateController::setState(AppUpdateState next) {
    // An equal state emits nothing, so repeated checks with the same result cause no redraw.
    if (next == _state) return;
    _state = std::move(next);
    Q_EMIT changed();
}

void AppUpdateController::tell(const UpdateText& text, bool isError) {
    setState(_state.copyWith({.notice = text, .noticeIsError = isError}));
}

void AppUpdateController::dismissNotice() { setState(_state.copyWith({.clearNotice = true})); }

// The one-off first check is not cancelled here; if it still fires, check() sees _disposed and
// returns.
void AppUpdateController::dispose() {
    _disposed = true;
    _periodic.stop();
}

QCoro::Task<> AppUpdateController::check(bool manual) {
    if (_disposed || !_runningBuild || _installing) co_return;
    std::optional<UpdateManifest> manifest;
    std::exception_ptr failure;
    try {
        auto fetching = PlatformUpdate::fetchManifest(_setup);
        manifest = co_await tiedTo(this, std::move(fetching));
    } catch (const OwnerGone&) {
        // This handler must precede the catch-all, which would take the loss of the owner for a
        // failed fetch and go on to read members.
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    // An install that began meanwhile has the last word.
    if (_disposed || _installing) co_return;
    // A failed timed check stays silent and leaves an earlier offer in place.
    if (failure) {
        if (manual) tell(UpdateText::of(ut::kCheckFailed).arg(updateFailureText(failure)), true);
        co_return;
    }
    UpdateStep step = updateStepFor(manifest, running(), _failedBuild, manual);
    // Where the program cannot replace itself the build is offered, and the user's update
    // action opens its download.
    if (step == UpdateStep::install && !_setup.platform->canReplaceItself())
        step = manual ? UpdateStep::openDownload : UpdateStep::offer;
    switch (step) {
    case UpdateStep::none:
        setState(_state.copyWith({.clearAvailable = true}));
        if (manual) tell(UpdateText::of(ut::kLatest).arg(UpdateText::plain(*_state.currentVersion)), false);
        break;
    case UpdateStep::offer:
        setState(_state.copyWith({.available = manifest}));
        break;
    case UpdateStep::openDownload:
        setState(_state.copyWith({.available = manifest}));
        openDownload(*manifest);
        break;
    case UpdateStep::install:
        // install() takes its manifest from the state, so this must be set first.
        setState(_state.copyWith({.available = manifest}));
        co_await install();
        break;
    }
}

QCoro::Task<> AppUpdateController::install() {
    if (_disposed || !_state.available || _installing) co_return;
    // A copy, because the state can change during the wait below.
    const UpdateManifest manifest = *_state.available;
    if (!_setup.platform->canReplaceItself()) {
        openDownload(manifest);
        co_return;
    }
    // Set before the first wait, so that a second install() or a timed check returns instead of
    // running alongside.
    _installing = true;
    setState(_state.copyWith({.clearNotice = true, .progress = 0.0}));
    // The progress callback can be called after this object is gone; the guarded pointer then
    // makes it do nothing.
    const QPointer<AppUpdateController> self(this);
    PlatformUpdate::Progress progress = [self](double fraction) {
        if (self) self->setState(self->_state.copyWith({.progress = fraction}));
    };
    auto installing = PlatformUpdate::install(_setup, manifest, std::move(progress));
    const std::exception_ptr failure = (co_await failureOf(this, std::move(installing))).error;
    if (failure) {
        // Later checks hand this build to updateStepFor(), so the choice of step can take the
        // failure into account.
        _failedBuild = manifest.build;
        tell(UpdateText::of(ut::kInstallFailed).arg(UpdateText::plain(manifest.version), updateFailureText(failure)),
             true);
    }
    _installing = false;
    setState(_state.copyWith({.clearProgress = true}));
}

void AppUpdateController::openDownload(const UpdateManifest& manifest) {
    const QString address = downloadAddress(manifest);
    bool opened = false;
    try {
        opened = SystemBrowser::open(QUrl(address));
    } catch (...) {
        // An exception counts like a plain refusal: the user gets the address to open by hand.
        opened = false;
    }
    const UpdateText version = UpdateText::plain(manifest.version);
    if (opened) tell(UpdateText::of(ut::kOpenedInBrowser).arg(version), false);
    else tell(UpdateText::of(ut::kDownloadYourself).arg(version, UpdateText::plain(address)), true);
}

}  // namespace quandrel
