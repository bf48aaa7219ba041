#pragma once
// The main window hosting the app: it loads the app's code, registers the native plug-ins,
// starts the app, makes the app's root view its content and shows itself once that view has
// drawn its first frame.
#include <memory>

#include "engine_project.h"
#include "runner_window.h"

namespace quandrel {

class AppEngine;

class HostWindow final : public RunnerWindow {
    Q_OBJECT

public:
    explicit HostWindow(EngineProject project);
    ~HostWindow() override;

    [[nodiscard]] QWidget* rootView() const { return content(); }

protected:
    bool onCreate() override;
    void onDestroy() override;
    void onSystemFontsChanged() override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setRootView(QWidget* root);
    void drawFirstFrame();
    void refreshFonts();

    EngineProject _project;
    std::unique_ptr<AppEngine> _engine;
    bool _awaitingFirstFrame = true;
};

}  // namespace quandrel
