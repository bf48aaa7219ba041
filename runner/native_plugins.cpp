/*
 * Creates the desktop plug-ins and moves each into the host, which owns it until a later
 * registration replaces it or the host itself is destroyed.
 */
#include "native_plugins.h"

#include "runner_host.h"
#include "secure_storage_plugin.h"
#include "url_opener_plugin.h"
#include "web_view_plugin.h"

namespace quandrel {

void registerNativePlugins(RunnerHost& host, StartLatch* firstFrame) {
    host.registerSecureStore(std::make_unique<KeychainSecureStore>(firstFrame));
    host.registerUrlOpener(std::make_unique<DesktopUrlOpener>());
    host.registerWebView(std::make_unique<LoadedWebEngine>(host.dataDir() + QLatin1Char('/') + LoadedWebEngine::libraryName()));
}

}  // namespace quandrel
