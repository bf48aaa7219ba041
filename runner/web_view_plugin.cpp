#include "web_view_plugin.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QOpenGLContext>

// QtGui's own setter of the context every GL context shares with (exported, not in a public
// header); the engine needs one before it starts.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace quandrel {

using EngineEntry = WebViewHost* (*)();

LoadedWebEngine::LoadedWebEngine(QString libraryPath) : _path(std::move(libraryPath)) {}

QString LoadedWebEngine::libraryName() {
#if defined(_WIN32)
    return QStringLiteral("quandrel_web_engine.dll");
#else
    return QStringLiteral("libquandrel_web_engine.so");
#endif
}

bool LoadedWebEngine::available() const { return _engine || QFileInfo(_path).isFile(); }

namespace {

// The engine draws with GL contexts shared with one made for it. Qt makes that context at start
// when asked before the application object exists, which costs every start a GL set-up (some
// 60 ms on a software renderer) for a browser most runs never open; it is made here instead,
// at the first venue page, before the engine loads.
void makeShareContext() {
    if (QOpenGLContext::globalShareContext()) return;
    // Set even when the platform gives no GL (offscreen, no display): the engine then draws in
    // software, as it does when Qt makes the context at start.
    auto* shared = new QOpenGLContext(QCoreApplication::instance());
    shared->create();
    qt_gl_set_global_share_context(shared);
}

}  // namespace

bool LoadedWebEngine::prepare(const QString& userDataFolder) {
    if (!_engine) {
        if (!QFileInfo(_path).isFile()) return false;
        makeShareContext();
        _library.setFileName(_path);
        if (!_library.load()) return false;
        const auto entry = reinterpret_cast<EngineEntry>(_library.resolve("quandrel_web_engine_host"));
        if (!entry) return false;
        _engine = entry();
        if (!_engine) return false;
    }
    return _engine->prepare(userDataFolder);
}

std::unique_ptr<WebPage> LoadedWebEngine::createPage(const QString& profileName, QWidget* parent) {
    return _engine ? _engine->createPage(profileName, parent) : nullptr;
}

}  // namespace quandrel
