#pragma once
// A stand-in for the embedded browser: pages that record what the app asks of them and answer
// scripts when the test says so. Installed while it lives.
#include <QPointer>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/web_views.h"
#include "async_test.h"
#include "services/last_figures.h"
#include "state/auth_controller.h"
#include "utils/json.h"

namespace quandrel::test {

class FakeWebViews;

class FakeWebPage final : public WebPage {
public:
    FakeWebPage(FakeWebViews& host, QString profile, QWidget* parent);
    ~FakeWebPage() override;
    QWidget* widget() override { return _view; }
    void load(const QUrl& url) override { loads << url; }
    void back() override { ++backs; }
    void reload() override { ++reloads; }
    void runScript(const QString&, std::function<void(QString)> done) override {
        ++scripts;
        pendingScript = std::move(done);
    }
    void onAddress(std::function<void(const QUrl&)> changed) override { address = std::move(changed); }
    void setNavigationFilter(std::function<bool(const QUrl&, UserClick)> allow) override { filter = std::move(allow); }

    // The page moved on, as the engine tells it.
    void navigate(const QUrl& url) {
        if (address) address(url);
    }
    void answerScript(const QString& text) {
        if (auto done = std::exchange(pendingScript, {})) done(text);
    }

    const QString profile;
    QList<QUrl> loads;
    int backs = 0;
    int reloads = 0;
    int scripts = 0;
    std::function<void(QString)> pendingScript;
    std::function<void(const QUrl&)> address;
    std::function<bool(const QUrl&, UserClick)> filter;

private:
    FakeWebViews& _host;
    QPointer<QWidget> _view;
};

class FakeWebViews final : public WebViewHost {
public:
    FakeWebViews() {
        WebViews::useHost(this);
        WebViews::resetForTests();
    }
    ~FakeWebViews() override { WebViews::useHost(nullptr); }
    bool available() const override { return isAvailable; }
    bool prepare(const QString& folder) override {
        ++prepares;
        preparedFolder = folder;
        return prepareWorks;
    }
    std::unique_ptr<WebPage> createPage(const QString& profileName, QWidget* parent) override {
        if (!pagesWork) return nullptr;
        profiles << profileName;
        auto page = std::make_unique<FakeWebPage>(*this, profileName, parent);
        live << page.get();
        return page;
    }
    [[nodiscard]] FakeWebPage* newest() const { return live.isEmpty() ? nullptr : live.last(); }

    bool isAvailable = true;
    bool prepareWorks = true;
    bool pagesWork = true;
    int prepares = 0;
    QString preparedFolder;
    QStringList profiles;  // every page made, in order
    QList<FakeWebPage*> live;
    int disposed = 0;
};

inline FakeWebPage::FakeWebPage(FakeWebViews& host, QString profileName, QWidget* parent)
    : profile(std::move(profileName)), _host(host), _view(new QWidget(parent)) {
    _view->setObjectName(QStringLiteral("fake-web-view"));
}

inline FakeWebPage::~FakeWebPage() {
    _host.live.removeAll(this);
    ++_host.disposed;
    delete _view.data();
}

// The stand-in engine with its user-data folder in a folder of the test's own, for one test.
struct FakeBrowserScope {
    QTemporaryDir data;
    std::unique_ptr<FakeWebViews> engine;
    FakeBrowserScope() {
        qputenv("LOCALAPPDATA", data.path().toUtf8());
        engine = std::make_unique<FakeWebViews>();
    }
    ~FakeBrowserScope() {
        engine.reset();
        qunsetenv("LOCALAPPDATA");
    }
};

// A signed-in person, bound so that their last used profile is kept.
inline void signInForProfiles(const QString& id) {
    AppUser u;
    u.id = id;
    u.email = id + QStringLiteral("@example.test");
    AuthState s;
    s.token = QStringLiteral("tok-") + id;
    s.user = u;
    holder<AuthController>().setState(s);
    QVERIFY(settle(holder<LastFigures>().bindOwner(u.id)).ok());
}

// An account as the server lists it, for the profile lists.
inline Json venueTestAccount(const char* id, const std::string& label, const char* role = "owner") {
    return Json{{"id", id},           {"label", label},       {"currency", "RUB"}, {"useLegacyPing", true},
                {"running", true},    {"role", role},         {"createdAt", "2026-09-14T12:40:00Z"}};
}

}  // namespace quandrel::test
