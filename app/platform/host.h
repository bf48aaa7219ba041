#pragma once
// The contract between the runner (quandrel_app) and the app library. Header-only on purpose:
// the runner implements these interfaces without linking the app, which it loads at run time.
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>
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

// The user's click (or Enter) a navigation follows, a number per click; none when a script, a
// redirect or a popup nobody clicked for asked for it.
using UserClick = std::optional<quint64>;

// One page of the embedded browser, made by WebViewHost::createPage. Every call comes on the UI
// thread; deleting the page disposes its view.
class WebPage {
public:
    virtual ~WebPage() = default;
    // The view that shows the page; the page owns it, whoever its parent is.
    [[nodiscard]] virtual QWidget* widget() = 0;
    virtual void load(const QUrl& url) = 0;
    virtual void back() = 0;
    virtual void reload() = 0;
    // Runs the script in the page's main frame; `done` gets its value as JSON text, or an empty
    // text when the script threw or gave nothing. Not called once the page is gone.
    virtual void runScript(const QString& script, std::function<void(QString)> done) = 0;
    // Told the page's address after each navigation (one listener; a later call replaces it).
    virtual void onAddress(std::function<void(const QUrl&)> changed) = 0;
    // Asked before each main-frame navigation and each new window the page asks for, with the
    // click it follows: false keeps the page where it is (the filter sends the address elsewhere
    // itself). A click is handed to one navigation at most. None lets all go.
    virtual void setNavigationFilter(std::function<bool(const QUrl&, UserClick)> allow) = 0;
};

class WebViewHost {
public:
    virtual ~WebViewHost() = default;
    // False when this build or machine has no engine at all.
    [[nodiscard]] virtual bool available() const = 0;
    // Readies the engine with every profile under the folder; false when it cannot start there.
    // Called again after a failure.
    virtual bool prepare(const QString& userDataFolder) = 0;
    // A page in the named persistent profile (an empty name: one that keeps nothing on disk);
    // null when the engine is not prepared or the profile cannot be made.
    virtual std::unique_ptr<WebPage> createPage(const QString& profileName, QWidget* parent) = 0;
};

// The running program's version ("1.4.2") and build number ("57"), as texts.
struct AppVersion {
    QString version;
    QString buildNumber;
};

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
