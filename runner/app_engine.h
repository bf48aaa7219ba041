#pragma once
// The app's code loaded from the data folder, with the host it is started with.
#include <QLibrary>
#include <functional>
#include <memory>

#include "engine_project.h"
#include "runner_host.h"

namespace quandrel {

class AppEngine final {
public:
    // Loads the app library and finds its entry point; none (with a line on stderr) when
    // either is missing.
    [[nodiscard]] static std::unique_ptr<AppEngine> load(const EngineProject& project,
                                                         std::function<void(QWidget*)> rootViewSink);
    ~AppEngine();

    [[nodiscard]] RunnerHost& host() { return _host; }
    // Runs the app's entry point with the host; false when it reports a failure or throws.
    [[nodiscard]] bool start();

private:
    AppEngine(const EngineProject& project, std::function<void(QWidget*)> rootViewSink);

    QLibrary _library;
    QuandrelAppMain* _entry = nullptr;
    RunnerHost _host;
};

}  // namespace quandrel
