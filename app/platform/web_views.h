#pragma once
// The embedded browser the runner hands over, readied once per run under the user-data folder.
// Tests install their own host.
#include <QString>
#include <memory>

#include "platform/host.h"

namespace quandrel {

class WebViews final {
public:
    static void useHost(WebViewHost* host);
    [[nodiscard]] static WebViewHost* host();
    // <local application data>/vovuzuro/webview2: LOCALAPPDATA, else the per-user data folder;
    // made owner-only. Empty when neither can be had: the browser is then unavailable, never
    // put in a shared folder.
    [[nodiscard]] static QString userDataFolder();
    // Readies the engine; marked done only when it succeeded, so a failure is tried again.
    [[nodiscard]] static bool prepare();
    // A page in the profile (empty: one that keeps nothing); null when the engine cannot give one.
    [[nodiscard]] static std::unique_ptr<WebPage> createPage(const QString& profileName, QWidget* parent);
    // Tests: forget that the engine was readied.
    static void resetForTests();
};

}  // namespace quandrel
