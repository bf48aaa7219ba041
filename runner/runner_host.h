#pragma once
// The runner's side of the contract with the app: its arguments and data folder, the three
// native plug-ins once registered, and where its root view goes.
#include <functional>
#include <memory>

#include "engine_project.h"
#include "platform/host.h"

namespace quandrel {

// UTF-8 arguments as the app's texts.
[[nodiscard]] QStringList argumentTexts(const std::vector<std::string>& arguments);

class RunnerHost final : public Host {
public:
    RunnerHost(const EngineProject& project, std::function<void(QWidget*)> rootViewSink);
    ~RunnerHost() override;

    [[nodiscard]] QStringList arguments() const override { return _arguments; }
    [[nodiscard]] QString dataDir() const override { return _dataDir; }
    [[nodiscard]] SecureStore* secureStore() const override { return _secureStore.get(); }
    [[nodiscard]] UrlOpener* urlOpener() const override { return _urlOpener.get(); }
    [[nodiscard]] WebViewHost* webView() const override { return _webView.get(); }
    void setRootView(QWidget* root) override;
    [[nodiscard]] bool bundledFontsInstalled() const override { return _fontsInstalled; }
    // The runner is the program the self-update replaces: its own version, as built.
    [[nodiscard]] std::optional<AppVersion> appVersion() const override {
        return AppVersion{QStringLiteral(QUANDREL_RUNNER_VERSION), QStringLiteral(QUANDREL_RUNNER_BUILD)};
    }

    void registerSecureStore(std::unique_ptr<SecureStore> plugin) { _secureStore = std::move(plugin); }
    void registerUrlOpener(std::unique_ptr<UrlOpener> plugin) { _urlOpener = std::move(plugin); }
    void registerWebView(std::unique_ptr<WebViewHost> plugin) { _webView = std::move(plugin); }

private:
    QStringList _arguments;
    QString _dataDir;
    bool _fontsInstalled;
    std::function<void(QWidget*)> _rootViewSink;
    std::unique_ptr<SecureStore> _secureStore;
    std::unique_ptr<UrlOpener> _urlOpener;
    std::unique_ptr<WebViewHost> _webView;
};

}  // namespace quandrel
