#include "web_view_plugin.h"

#include <QFileInfo>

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

bool LoadedWebEngine::prepare(const QString& userDataFolder) {
    if (!_engine) {
        if (!QFileInfo(_path).isFile()) return false;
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
