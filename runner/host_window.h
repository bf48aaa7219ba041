#pragma once
// The main window hosting the app: it loads the app's code, registers the native plug-ins,
// starts the app, makes the app's root view its content and shows itself with it, so the
// view's first paint is the window's first frame.
#include <memory>

#include "engine_project.h"
#include "runner_window.h"
#include "start_latch.h"

namespace quandrel {

class AppEngine;

class HostWindow final : public RunnerWindow {
    Q_OBJECT

public:
    explicit HostWindow(EngineProject project);
    ~HostWindow() override;

    [[nodiscard]] QWidget* rootView() const { return content(); }
    // Open once the window's first frame has been painted (or, for a window that is never
    // painted, a moment after it was shown).
    [[nodiscard]] StartLatch& firstFrame() { return _firstFrame; }

    // How long a window that gets no paint holds back what waits for its first frame.
    static constexpr int kFirstFrameWaitMs = 2000;

protected:
    bool onCreate() override;
    void onDestroy() override;
    void onSystemFontsChanged() override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setRootView(QWidget* root);
    void refreshFonts();

    EngineProject _project;
    StartLatch _firstFrame;
    std::unique_ptr<AppEngine> _engine;
    bool _awaitingFirstFrame = true;
};

}  // namespace quandrel
