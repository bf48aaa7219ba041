#pragma once
#include <QLibrary>
#include <QString>

#include "platform/host.h"

namespace quandrel {

// No embedded browser in this build: the app is told so and opens venue pages elsewhere.
class UnavailableWebView final : public WebViewHost {
public:
    [[nodiscard]] bool available() const override { return false; }
    bool prepare(const QString&) override { return false; }
    std::unique_ptr<WebPage> createPage(const QString&, QWidget*) override { return nullptr; }
};

// The engine library beside the app, loaded at the first prepare (the first venue page), never at
// start. A library that is missing or does not load leaves the browser unavailable; the next
// prepare tries again.
class LoadedWebEngine final : public WebViewHost {
public:
    explicit LoadedWebEngine(QString libraryPath);
    [[nodiscard]] bool available() const override;
    bool prepare(const QString& userDataFolder) override;
    std::unique_ptr<WebPage> createPage(const QString& profileName, QWidget* parent) override;
    // The engine's file name in the bundle's data folder.
    [[nodiscard]] static QString libraryName();

private:
    QString _path;
    QLibrary _library;
    WebViewHost* _engine = nullptr;
};

}  // namespace quandrel
