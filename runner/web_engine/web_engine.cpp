// The embedded browser on QtWebEngine, in a library of its own: the runner loads it at the first
// venue page, so neither a start nor the app pays for the engine until then.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QWidget>
#include <QEventLoop>
#include <QList>
#include <QTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QPointer>
#include <QRandomGenerator>
#include <QVariant>
#include <QWebEngineDownloadRequest>
#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <algorithm>
#include <functional>
#include <map>
#include <utility>

#if !defined(_WIN32)
#include <unistd.h>
#endif

#include "platform/host.h"
#include "platform/web_profile_names.h"

namespace quandrel {
namespace {


// A click counts for the navigation it starts within this time.
constexpr qint64 kClickReachMs = 2000;

// Whether the page's focus rests on a link, read in the app's own world, where the page's
// scripts cannot change what the DOM's functions do.
const QString kFocusOnLinkScript = QStringLiteral(
    "(function(){var e=document.activeElement;"
    "while(e&&e.shadowRoot&&e.shadowRoot.activeElement)e=e.shadowRoot.activeElement;"
    "return !!(e&&e.closest&&e.closest('a[href],area[href]'));})()");

// Tells the app of each mouse release over a link or a form's submit control, from the app's own
// world: there the page's scripts can neither change what the DOM's functions do nor read the
// key it says, and only the user's own input is trusted. Said in the page's console, it reaches
// the app before the navigation the release's click starts. A release over blank page, a text or
// a field says nothing.
const QString kReleaseWatchScript = QStringLiteral(
    "(function(){var k='%1';"
    "window.addEventListener('mouseup',function(ev){"
    "if(!ev.isTrusted||(ev.button!==0&&ev.button!==1))return;"
    "var path=ev.composedPath?ev.composedPath():[ev.target];"
    "for(var i=0;i<path.length;i++){var e=path[i];if(!e||!e.matches)continue;"
    "if(e.matches('a[href],area[href]')||(e.matches('button,input')&&e.form&&!e.disabled&&"
    "(e.type==='submit'||e.type==='image'))){console.log(k);return;}}},true);})()");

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
        // A key no page can guess, for the release watch.
        for (int i = 0; i < 4; ++i)
            _releaseKey += QString::number(QRandomGenerator::system()->generate(), 16).rightJustified(8, QLatin1Char('0'));
        QWebEngineScript watch;
        watch.setName(QStringLiteral("release-watch"));
        watch.setSourceCode(kReleaseWatchScript.arg(_releaseKey));
        watch.setWorldId(QWebEngineScript::ApplicationWorld);
        watch.setInjectionPoint(QWebEngineScript::DocumentCreation);
        watch.setRunsOnSubFrames(false);
        scripts().insert(watch);
        // A new window is this page's next address, when the filter lets it go; only one the
        // user's own click opened carries that click.
        connect(this, &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest& request) {
            const QUrl target = request.requestedUrl();
            // Asked for at all, the window spends the click; only one the user opened carries it.
            const UserClick taken = takeClick();
            const UserClick click = request.isUserInitiated() ? taken : std::nullopt;
            if (!filter || filter(target, click)) load(target);
        });
    }
    std::function<bool(const QUrl&, UserClick)> filter;

    // The user pressed Enter on a link, or let the mouse go over one: the next navigation may
    // carry it.
    void noteClick() {
        _armed = ++_clicks;
        _armedAt.start();
    }

    // Enter is a click only on a focused link; typed into a field it is not. The focus is read
    // after each of the user's presses and each load, so an Enter finds it as the last key or
    // click left it (a focus not yet read counts as no link).
    [[nodiscard]] bool focusOnLink() const { return _focusOnLink; }
    void readFocus() {
        const quint64 asked = ++_focusReads;
        const QPointer<FilteredPage> alive(this);
        runJavaScript(kFocusOnLinkScript, QWebEngineScript::ApplicationWorld, [alive, asked](const QVariant& value) {
            if (alive && asked == alive->_focusReads) alive->_focusOnLink = value.toBool();
        });
    }
    void forgetFocus() {
        ++_focusReads;
        _focusOnLink = false;
    }

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                  const QString& source) override {
        if (message == _releaseKey) return noteClick();
        QWebEnginePage::javaScriptConsoleMessage(level, message, line, source);
    }
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        if (!isMainFrame) return true;
        // The first navigation of any kind spends the click; a reload's, a redirect's or one
        // typed never carries it.
        const UserClick taken = takeClick();
        if (!filter) return true;
        const bool clickable = type == NavigationTypeLinkClicked || type == NavigationTypeFormSubmitted;
        return filter(url, clickable ? taken : std::nullopt);
    }

private:
    UserClick takeClick() {
        const UserClick click = _armed;
        _armed.reset();
        if (!click || !_armedAt.isValid() || _armedAt.elapsed() > kClickReachMs) return std::nullopt;
        return click;
    }

    quint64 _clicks = 0;
    UserClick _armed;
    QElapsedTimer _armedAt;
    bool _focusOnLink = false;
    quint64 _focusReads = 0;
    QString _releaseKey;
};

// Sees the user's clicks and Enter presses in one view (the engine's input widget is a child
// made later), for its page. A mouse release is a click only over a link or a submit control;
// Enter is one only on a focused link; a space, or Enter typed into a field, never is.
class ClickWatch final : public QObject {
public:
    ClickWatch(QWidget* view, FilteredPage* page) : QObject(view), _view(view), _page(page) {
        if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonRelease && type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !_view || !_page || (widget != _view && !_view->isAncestorOf(widget))) return false;
        // Synthesised input (a script's) never reaches Qt's events; these are the user's own.
        if (type == QEvent::MouseButtonRelease) {
            // Whether it was over a link the page's release watch says. The press may have moved
            // the focus.
            _page->readFocus();
        } else if (type == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            if (enter && !key->isAutoRepeat() && _page->focusOnLink()) _page->noteClick();
        } else {
            // Tab and the arrows move the focus; where it went is read once the key is up.
            _page->readFocus();
        }
        return false;
    }

private:
    QPointer<QWidget> _view;
    QPointer<FilteredPage> _page;
};

// The engine's view makes the window it is shown in draw through GL, and Qt keeps that window so
// for its whole life: with no page left, every later frame of the app would still be composed in
// software GL (a full-window animation at 60 frames costs ten times more). A window made anew
// draws as before; it keeps its place, size, state and focus, and blinks once.
int windowsRenewed = 0;

void renewSurface(QWidget* top) {
    if (!top || !top->isWindow() || !top->testAttribute(Qt::WA_WState_Created)) return;
    ++windowsRenewed;
    const bool shown = top->isVisible();
    const bool active = top->isActiveWindow();
    const Qt::WindowStates state = top->windowState();
    const QRect normal = top->normalGeometry();
    const Qt::WindowFlags flags = top->windowFlags();
    // Equal flags are a no-op: the passing one makes the window go, the restored one brings it back.
    top->setWindowFlags(flags ^ Qt::WindowDoesNotAcceptFocus);
    top->setWindowFlags(flags);
    if (state == Qt::WindowNoState && normal.isValid()) top->setGeometry(normal);
    top->setWindowState(state);
    if (shown) top->show();
    if (active) top->activateWindow();
}

// Notes the window a view is shown in.
class HostWatch final : public QObject {
public:
    HostWatch(QWidget* view, QList<QPointer<QWidget>>& hosts) : QObject(view), _view(view), _hosts(hosts) {
        view->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == _view && event->type() == QEvent::Show) {
            QWidget* top = _view->window();
            if (top != _view && !_hosts.contains(top)) _hosts.append(top);
        }
        return false;
    }

private:
    QWidget* _view;
    QList<QPointer<QWidget>>& _hosts;
};

class EnginePage final : public WebPage {
public:
    EnginePage(QWebEngineProfile* profile, QWidget* parent) {
        _view = new QWebEngineView(parent);
        _page = new FilteredPage(profile, _view);
        _view->setPage(_page);
        new ClickWatch(_view, _page);
        // A new document has its own focus: none on a link until read.
        QObject::connect(_page, &QWebEnginePage::loadStarted, _page, [page = _page] { page->forgetFocus(); });
        QObject::connect(_page, &QWebEnginePage::loadFinished, _page, [page = _page] { page->readFocus(); });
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
    void setNavigationFilter(std::function<bool(const QUrl&, UserClick)> allow) override {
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
        for (const auto& [view, name] : std::exchange(_views, {})) delete view.data();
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
        removeFormerProfiles(userDataFolder);
        _folder = userDataFolder;
        return true;
    }
    std::unique_ptr<WebPage> createPage(const QString& profileName, QWidget* parent) override {
        if (_folder.isEmpty() || !QCoreApplication::instance()) return nullptr;
        const QString& name = profileName;
        QWebEngineProfile* profile = profileFor(name);
        if (!profile) return nullptr;
        auto page = std::make_unique<EnginePage>(profile, parent);
        auto* view = static_cast<QWebEngineView*>(page->widget());
        // However the view goes (its page disposed, or its parent deleted first), its profile follows.
        QObject::connect(view, &QObject::destroyed, QCoreApplication::instance(), [this] { pageGone(); });
        new HostWatch(view, _hosts);
        _views.removeIf([](const auto& held) { return held.first.isNull(); });
        _views.append({view, name});
        return page;
    }
    // What lives now: pages (views) and profiles.
    [[nodiscard]] std::pair<int, int> live() const {
        int pages = 0;
        for (const auto& view : _views) pages += view.first.isNull() ? 0 : 1;
        return {pages, int(_profiles.size())};
    }

private:
    // A profile without a page is closed once the page's going has settled (a profile switch or a
    // reopen within the same turn takes it up again): with no page left the engine's renderers
    // end and it stops waking the app. Its sign-ins stay on disk for the next page.
    void pageGone() {
        if (_releasePending || !QCoreApplication::instance()) return;
        _releasePending = true;
        QTimer::singleShot(0, QCoreApplication::instance(), [this] {
            _releasePending = false;
            releaseIdleProfiles();
        });
    }
    void releaseIdleProfiles() {
        _views.removeIf([](const auto& view) { return view.first.isNull(); });
        renewIdleHosts();
        for (auto it = _profiles.begin(); it != _profiles.end();) {
            const bool used = std::any_of(_views.begin(), _views.end(),
                                          [&](const auto& view) { return view.second == it->first; });
            if (used) {
                ++it;
                continue;
            }
            delete it->second;
            it = _profiles.erase(it);
        }
    }

    // A window that held a view and holds none now gets a surface of its own again.
    void renewIdleHosts() {
        for (auto it = _hosts.begin(); it != _hosts.end();) {
            QWidget* host = *it;
            const bool holds = host && std::any_of(_views.begin(), _views.end(), [host](const auto& view) {
                                   return view.first && view.first->window() == host;
                               });
            if (holds) {
                ++it;
                continue;
            }
            it = _hosts.erase(it);
            renewSurface(host);
        }
    }

    // The profiles of the former names were shared by whoever used the computer and are never
    // opened now: their folders go, and nothing else. Once gone, a start finds none to remove.
    static void removeFormerProfiles(const QString& root) {
        const QFileInfoList entries =
            QDir(root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        for (const QFileInfo& entry : entries) {
            if (!webProfileNames::isFormer(entry.fileName())) continue;
            // A link goes itself; what it points at is not the engine's.
            if (entry.isSymLink()) QFile::remove(entry.filePath());
            else if (entry.isJunction()) QDir().rmdir(entry.filePath());
            else QDir(entry.filePath()).removeRecursively();
        }
    }

    QWebEngineProfile* profileFor(const QString& name) {
        if (const auto it = _profiles.find(name); it != _profiles.end()) return it->second;
        QWebEngineProfile* profile = nullptr;
        if (name.isEmpty()) {
            // No person to keep sign-ins for: a profile that keeps nothing, shared by nobody.
            profile = new QWebEngineProfile();
        } else {
            // A name is the app's own, never a path, and a folder every file system keeps apart
            // from the others; a former one's folder goes at the next start.
            if (!webProfileNames::isSafe(name) || webProfileNames::isFormer(name)) {
                qWarning("The browser profile name was refused: only lower-case ASCII letters, digits and \"_\", "
                         "at most %d, and none of the former names",
                         int(webProfileNames::kLongest));
                return nullptr;
            }
            const QString root = QDir(_folder).filePath(name);
            if (!QDir().mkpath(root)) return nullptr;
            profile = new QWebEngineProfile(name);
            profile->setPersistentStoragePath(root);
            profile->setCachePath(QDir(root).filePath(QStringLiteral("cache")));
            // A sign-in made here is the point of the profile: session cookies are kept too.
            profile->setPersistentCookiesPolicy(QWebEngineProfile::ForcePersistentCookies);
            profile->setHttpCacheType(QWebEngineProfile::DiskHttpCache);
        }
        // Nothing is downloaded through a venue page.
        QObject::connect(profile, &QWebEngineProfile::downloadRequested, profile,
                         [](QWebEngineDownloadRequest* download) { download->cancel(); });
        _profiles.emplace(name, profile);
        return profile;
    }

    QString _folder;
    std::map<QString, QWebEngineProfile*> _profiles;
    // Every page made, with its profile's name.
    QList<std::pair<QPointer<QWebEngineView>, QString>> _views;
    bool _releasePending = false;
    // The windows that showed a view, until they get a new surface.
    QList<QPointer<QWidget>> _hosts;
};

}  // namespace
}  // namespace quandrel

// The one entry point the runner resolves; the engine lives until the program ends.
namespace {
quandrel::Engine* engineInstance() {
    static quandrel::Engine* engine = new quandrel::Engine;
    return engine;
}
}  // namespace

extern "C" Q_DECL_EXPORT quandrel::WebViewHost* quandrel_web_engine_host() { return engineInstance(); }

// For the engine's own checks: how many pages and profiles live now.
extern "C" Q_DECL_EXPORT void quandrel_web_engine_live(int* pages, int* profiles) {
    const auto [p, f] = engineInstance()->live();
    if (pages) *pages = p;
    if (profiles) *profiles = f;
}

// For the engine's own checks: how many windows were made anew after their last page went.
extern "C" Q_DECL_EXPORT int quandrel_web_engine_windows_renewed() { return quandrel::windowsRenewed; }
