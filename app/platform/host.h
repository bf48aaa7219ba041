#pragma once
// The contract between the runner (quandrel_app) and the app library. Header-only on purpose:
// the runner implements these interfaces without linking the app, which it loads at run time.
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>
#include <stdexcept>

class QWidget;

namespace quandrel {

// The system's store for small secrets could not be reached (no keyring service, locked, denied).
class SecureStoreError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SecureStore {
public:
    virtual ~SecureStore() = default;
    // Each throws SecureStoreError when the store cannot be reached.
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<> write(QString key, QString value) = 0;
    virtual QCoro::Task<> remove(QString key) = 0;
};

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Opens the address in the system browser; false when nothing could open it.
    virtual bool open(const QUrl& url) = 0;
};

class WebViewHost {
public:
    virtual ~WebViewHost() = default;
    [[nodiscard]] virtual bool available() const = 0;
    // A web view whose cookies and storage live in the named persistent profile; null when unavailable.
    virtual QWidget* createView(const QString& profileName, QWidget* parent) = 0;
};

// The running program's version ("1.4.2") and build number ("57"), as texts.
struct AppVersion {
    QString version;
    QString buildNumber;
};

// The registration names of the three native plug-ins, registered in this order.
inline constexpr const char* kSecureStoragePlugin = "quandrel/secure_storage";
inline constexpr const char* kUrlOpenerPlugin = "quandrel/url_opener";
inline constexpr const char* kWebViewPlugin = "quandrel/web_view";

class Host {
public:
    virtual ~Host() = default;
    // The program's own arguments, program name removed, as the runner converted them.
    [[nodiscard]] virtual QStringList arguments() const = 0;
    // The folder "data" beside the runner's executable.
    [[nodiscard]] virtual QString dataDir() const = 0;
    [[nodiscard]] virtual SecureStore* secureStore() const = 0;
    [[nodiscard]] virtual UrlOpener* urlOpener() const = 0;
    [[nodiscard]] virtual WebViewHost* webView() const = 0;
    // Makes the app's root view the window's content and shows the window with it.
    virtual void setRootView(QWidget* root) = 0;
    // True when the fonts shipped in the data folder are already the only ones the toolkit
    // sees, so the app has none to register.
    [[nodiscard]] virtual bool bundledFontsInstalled() const { return false; }
    // The version of the program the self-update replaces; none when it cannot be told.
    [[nodiscard]] virtual std::optional<AppVersion> appVersion() const { return std::nullopt; }
};

}  // namespace quandrel

// The app library's entry point, resolved by the runner after loading data/libapp.so.
// Returns 0 when the app has started; the app then lives in the runner's event loop.
extern "C" using QuandrelAppMain = int(quandrel::Host* host);
#define QUANDREL_APP_MAIN_SYMBOL "quandrel_app_main"
