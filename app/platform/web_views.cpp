/*
 * Keeps one process-wide browser host and readies it on demand: createPage() goes through
 * prepare(), which gives the host its data folder and remembers success. Installing a host clears
 * that memory, so the next page prepares again.
 */
#include "platform/web_views.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace quandrel {
namespace {

struct WebViewsState {
    WebViewHost* host = nullptr;
    bool prepared = false;
};

WebViewsState& state() {
    static WebViewsState s;
    return s;
}

}  // namespace

void WebViews::useHost(WebViewHost* host) {
    state().host = host;
    state().prepared = false;
}

WebViewHost* WebViews::host() { return state().host; }

QString WebViews::userDataFolder() {
    QString base = qEnvironmentVariable("LOCALAPPDATA");
    if (base.isEmpty()) base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty()) return {};
    const QString vovuzuro = QDir(base).filePath(QStringLiteral("vovuzuro"));
    const QString folder = QDir(vovuzuro).filePath(QStringLiteral("webview2"));
    if (!QDir().mkpath(folder)) return {};
    // Sign-ins of every account live here: nobody else reads them.
    const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    QFile::setPermissions(vovuzuro, ownerOnly);
    // If the mode cannot be set the path comes back empty, and prepare() then fails instead of
    // using the folder.
    if (!QFile::setPermissions(folder, ownerOnly)) return {};
    return folder;
}

bool WebViews::prepare() {
    WebViewsState& s = state();
    // Checked before the flag, so a host that is no longer available gives false even after an
    // earlier success.
    if (!s.host || !s.host->available()) return false;
    if (s.prepared) return true;
    const QString folder = userDataFolder();
    if (folder.isEmpty()) return false;
    s.prepared = s.host->prepare(folder);
    return s.prepared;
}

std::unique_ptr<WebPage> WebViews::createPage(const QString& profileName, QWidget* parent) {
    if (!prepare()) return nullptr;
    // The host cannot be null here, since prepare() returns true only with one installed.
    return state().host->createPage(profileName, parent);
}

void WebViews::resetForTests() { state().prepared = false; }

}  // namespace quandrel
