// The embedded browser on QtWebEngine, in a library of its own: the runner loads it at the first
// venue page, so neither a start nor the app pays for the engine until then.
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QList>
#include <QFileInfo>
#include <QJsonDocument>
#include <QPointer>
#include <QVariant>
#include <QWebEngineDownloadRequest>
#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineScript>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <map>
#include <utility>

#if !defined(_WIN32)
#include <unistd.h>
#endif

#include "platform/host.h"

namespace quandrel {
namespace {

// The shared profile is a named persistent one too: the engine's default profile keeps nothing
// on disk. Account profiles are "acc_…", so the name never meets one of theirs.
const QString kSharedProfileName = QStringLiteral("shared");

class FilteredPage final : public QWebEnginePage {
public:
    FilteredPage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent) {
        // No camera, microphone, location, notifications or screen for an outside page.
        connect(this, &QWebEnginePage::featurePermissionRequested, this,
                [this](const QUrl& origin, Feature feature) {
                    setFeaturePermission(origin, feature, PermissionDeniedByUser);
                });
        connect(this, &QWebEnginePage::fileSystemAccessRequested, this,
                [](QWebEngineFileSystemAccessRequest request) { request.reject(); });
        // A new window is this page's next address, when the filter lets it go.
        connect(this, &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest& request) {
            const QUrl target = request.requestedUrl();
            if (!filter || filter(target)) load(target);
        });
    }
    std::function<bool(const QUrl&)> filter;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
        if (!isMainFrame || !filter) return true;
        return filter(url);
    }
};

class EnginePage final : public WebPage {
public:
    EnginePage(QWebEngineProfile* profile, QWidget* parent) {
        _view = new QWebEngineView(parent);
        _page = new FilteredPage(profile, _view);
        _view->setPage(_page);
        QObject::connect(_view, &QWebEngineView::urlChanged, _view, [this](const QUrl& url) {
            if (_address) _address(url);
        });
    }
    ~EnginePage() override {
        // The page goes before its profile; the view owns the page.
        delete _view.data();
    }
    QWidget* widget() override { return _view; }
    void load(const QUrl& url) override {
        if (_view) _view->load(url);
    }
    void back() override {
        if (_view) _view->back();
    }
    void reload() override {
        if (_view) _view->reload();
    }
    void runScript(const QString& script, std::function<void(QString)> done) override {
        if (!_page) return;
        const QPointer<QWebEngineView> alive(_view);
        _page->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                             [alive, done = std::move(done)](const QVariant& value) {
                                 if (!alive || !done) return;
                                 if (!value.isValid() || value.isNull()) return done(QString());
                                 if (value.typeId() == QMetaType::QString) return done(value.toString());
                                 const QJsonDocument json = QJsonDocument::fromVariant(value);
                                 done(json.isNull() ? QString() : QString::fromUtf8(json.toJson(QJsonDocument::Compact)));
                             });
    }
    void onAddress(std::function<void(const QUrl&)> changed) override { _address = std::move(changed); }
    void setNavigationFilter(std::function<bool(const QUrl&)> allow) override {
        if (_page) _page->filter = std::move(allow);
    }

private:
    QPointer<QWebEngineView> _view;
    QPointer<FilteredPage> _page;
    std::function<void(const QUrl&)> _address;
};

class Engine final : public WebViewHost {
public:
    Engine() {
        // Sign-ins reach the disk when a profile goes; the program's end is the last chance. Its
        // pages go first, as the engine wants, whoever holds them.
        if (QCoreApplication::instance())
            QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                             QCoreApplication::instance(), [this] { closeAll(); });
    }
    void closeAll() {
        for (const QPointer<QWebEngineView>& view : std::exchange(_views, {})) delete view.data();
        for (auto& [name, profile] : std::exchange(_profiles, {})) delete profile;
        // A profile's going posts the write of its cookies to the loop the engine shares with
        // the app; the loop ends right after this, so what was posted runs now.
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
    }
    bool available() const override { return true; }
    bool prepare(const QString& userDataFolder) override {
        if (userDataFolder.isEmpty() || !QDir().mkpath(userDataFolder)) return false;
#if !defined(_WIN32)
        // The engine's sandbox cannot run as root (CI's containers); everywhere else it stays on.
        if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
        _folder = userDataFolder;
        return true;
    }
    std::unique_ptr<WebPage> createPage(const QString& profileName, QWidget* parent) override {
        if (_folder.isEmpty() || !QCoreApplication::instance()) return nullptr;
        QWebEngineProfile* profile = profileFor(profileName.isEmpty() ? kSharedProfileName : profileName);
        if (!profile) return nullptr;
        auto page = std::make_unique<EnginePage>(profile, parent);
        _views.removeAll(nullptr);
        _views << static_cast<QWebEngineView*>(page->widget());
        return page;
    }

private:
    QWebEngineProfile* profileFor(const QString& name) {
        if (const auto it = _profiles.find(name); it != _profiles.end()) return it->second;
        // A name is the app's own ("acc_" and letters, digits, "_"), never a path.
        for (const QChar c : name)
            if (!c.isLetterOrNumber() && c != QLatin1Char('_')) return nullptr;
        const QString root = QDir(_folder).filePath(name);
        if (!QDir().mkpath(root)) return nullptr;
        auto* profile = new QWebEngineProfile(name);
        profile->setPersistentStoragePath(root);
        profile->setCachePath(QDir(root).filePath(QStringLiteral("cache")));
        // A sign-in made here is the point of the profile: session cookies are kept too.
        profile->setPersistentCookiesPolicy(QWebEngineProfile::ForcePersistentCookies);
        profile->setHttpCacheType(QWebEngineProfile::DiskHttpCache);
        // Nothing is downloaded through a venue page.
        QObject::connect(profile, &QWebEngineProfile::downloadRequested, profile,
                         [](QWebEngineDownloadRequest* download) { download->cancel(); });
        _profiles.emplace(name, profile);
        return profile;
    }

    QString _folder;
    std::map<QString, QWebEngineProfile*> _profiles;
    QList<QPointer<QWebEngineView>> _views;
};

}  // namespace
}  // namespace quandrel

// The one entry point the runner resolves; the engine lives until the program ends.
extern "C" Q_DECL_EXPORT quandrel::WebViewHost* quandrel_web_engine_host() {
    static quandrel::Engine* engine = new quandrel::Engine;
    return engine;
}
