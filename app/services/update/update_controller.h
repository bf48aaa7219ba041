#pragma once
// Runs the self-update for the whole run: at start it tells how the previous update ended,
// then checks the signed manifest after 20 s and every 30 minutes, and installs a newer build
// at once, offers it, or opens its download in the browser. Its state is what the update
// banner shows. Made on first read with the root view and never rebuilt.
#include <QCoro/QCoroTask>
#include <QTimer>
#include <optional>

#include "platform/state_scope.h"
#include "services/update/update_download.h"
#include "services/update/update_state.h"

namespace quandrel {

class AppUpdateController final : public Holder {
    Q_OBJECT
public:
    explicit AppUpdateController(StateScope& scope);
    ~AppUpdateController() override;

    [[nodiscard]] const AppUpdateState& state() const { return _state; }

    // Fetches and verifies the manifest and takes the step it leads to. `manual`: the user
    // asked, so failures and "nothing newer" are told. Never fails.
    QCoro::Task<> check(bool manual = false);
    // Installs `available`; on success the app ends. Never fails.
    QCoro::Task<> install();
    // The notice goes; whether it was an error is kept.
    void dismissNotice();
    // Stops the periodic checks; the holder does nothing more.
    void dispose();

    // The running version as compared: the version up to its "+", "+", the running build.
    [[nodiscard]] QString running() const;
    [[nodiscard]] std::optional<qint64> failedBuild() const { return _failedBuild; }
    [[nodiscard]] bool installing() const { return _installing; }

private:
    void start();
    void openDownload(const UpdateManifest& manifest);
    void setState(AppUpdateState next);
    void tell(const UpdateText& text, bool isError);
    [[nodiscard]] QString downloadAddress(const UpdateManifest& manifest) const;

    UpdateSetup _setup;
    AppUpdateState _state;
    std::optional<qint64> _runningBuild;
    std::optional<qint64> _failedBuild;
    bool _installing = false;
    bool _disposed = false;
    QTimer _periodic;
};

}  // namespace quandrel
