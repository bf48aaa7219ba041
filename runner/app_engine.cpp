/*
 * Opens a shared library at run time, resolves its entry function and calls it with the host
 * object. load() hands out an engine only when both the library and the symbol were found, so
 * start() can call _entry without a null check. Failures become a line on stderr plus a null
 * pointer or false.
 */
#include "app_engine.h"

#include <cstdio>
#include <exception>

namespace quandrel {

AppEngine::AppEngine(const EngineProject& project, std::function<void(QWidget*)> rootViewSink)
    : _library(project.appLibrary), _host(project, std::move(rootViewSink)) {}

// The library stays loaded: the app's types and statics may outlive this object until exit.
AppEngine::~AppEngine() = default;

std::unique_ptr<AppEngine> AppEngine::load(const EngineProject& project,
                                           std::function<void(QWidget*)> rootViewSink) {
    // The constructor is private, so std::make_unique could not reach it.
    std::unique_ptr<AppEngine> engine(new AppEngine(project, std::move(rootViewSink)));
    if (!engine->_library.load()) {
        std::fprintf(stderr, "Cannot load the app library: %s\n", qPrintable(engine->_library.errorString()));
        return nullptr;
    }
    engine->_entry = reinterpret_cast<QuandrelAppMain*>(engine->_library.resolve(QUANDREL_APP_MAIN_SYMBOL));
    if (engine->_entry == nullptr) {
        std::fprintf(stderr, "The app library has no entry point %s.\n", QUANDREL_APP_MAIN_SYMBOL);
        return nullptr;
    }
    return engine;
}

bool AppEngine::start() {
    // Whatever the entry point throws ends here as false, leaving the caller one failure path.
    try {
        const int code = _entry(&_host);
        if (code != 0) std::fprintf(stderr, "The app failed to start (%d).\n", code);
        return code == 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "The app failed to start: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "The app failed to start.\n");
    }
    return false;
}

}  // namespace quandrel
