#pragma once
// What the wizard suites share: a signed-in user in a fresh scope, a loopback server, a window
// with a navigator, account answers and small finders.
#include <QtTest>
#include <QTemporaryDir>
#include <memory>

#include "fake_server.h"
#include "platform/file_picker.h"
#include "platform/launcher.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/overlay_host.h"
#include "scope_fixture.h"
#include "services/client_errors_hook.h"
#include "services/server_reach.h"
#include "state/accounts_controller.h"
#include "state/auth_controller.h"
#include "state/session_holders.h"
#include "theme/app_theme.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/text_field.h"

namespace quandrel::wizardtest {

using test::FakeServer;
using test::Reply;

// A market account as GET "/accounts" gives it, with extra fields over the plain one.
inline Json wizardAccount(const char* id, const char* extra = "{}") {
    Json a = Json::parse(R"({"label":"Основной","currency":"RUB","useLegacyPing":true,
        "createdAt":"2026-09-14T12:40:00Z","running":false})");
    a["id"] = id;
    const Json fields = Json::parse(extra);
    for (auto it = fields.begin(); it != fields.end(); ++it) a[it.key()] = it.value();
    return a;
}
inline Json wizardAccounts(std::initializer_list<Json> list) {
    Json all = Json::array();
    for (const Json& a : list) all.push_back(a);
    return Json{{"accounts", all}};
}

// The picker's answer, from a coroutine that captures nothing.
inline QCoro::Task<std::optional<QString>> wizardPicked(std::optional<QString> path) { co_return path; }

struct WizardWorld {
    std::unique_ptr<test::ScopeFixture> f;
    std::unique_ptr<FakeServer> server;
    std::unique_ptr<QWidget> host;
    Navigator* nav = nullptr;
    QTemporaryDir tmp;

    static void prepareOnce() {
        FakeServer::trustTestRoot();
        clientErrors::setReporterForTests([](std::exception_ptr) {});
    }
    WizardWorld() {
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        f = std::make_unique<test::ScopeFixture>();
        server = std::make_unique<FakeServer>();
        holder<ServerUrlHolder>().set(server->baseUrl());
        holder<ServerReach>().resetForTests();
        AppUser u;
        u.id = QStringLiteral("u1");
        u.email = QStringLiteral("anna@example.test");
        u.approved = true;
        u.termsAcceptedAt = QDateTime::currentDateTimeUtc();
        AuthState s;
        s.token = QStringLiteral("tok");
        s.user = u;
        holder<AuthController>().setState(s);
        host = std::make_unique<QWidget>();
        AppTheme::dark().applyTo(host.get());
        nav = new Navigator(host.get());
        auto* l = new QVBoxLayout(host.get());
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(nav);
        OverlayHost::set(host.get());
        host->resize(1280, 900);
        // what every wizard reads in the background
        server->answerJson("GET", "/accounts/onboarding", Json{{"steps", Json::array()}});
    }
    ~WizardWorld() {
        Notices::hide();
        OverlayHost::set(nullptr);
        host.reset();
        FilePicker::setPickerForTests({});
        f.reset();
        server.reset();
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
    }
    [[nodiscard]] AppContext context() const { return f->context(nav); }
    template <class Page>
    Page* show(Page* page, const QString& name) {
        nav->push(page, name);
        host->show();
        return page;
    }
    // Loads the account list into the holder from the server's answer.
    void loadAccounts(const Json& answer) {
        server->answerJson("GET", "/accounts", answer);
        const int before = server->count("GET", "/accounts");
        launch(f->scope->get<AccountsHolder>().controller().load());
        QTRY_VERIFY(server->count("GET", "/accounts") > before);
        QTRY_VERIFY(!f->scope->get<AccountsHolder>().state().loading);
    }
    // Widgets put into a shown layout appear by a queued call: let those run.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); }
    // Shown, or about to be: nothing between it and the window was hidden on purpose (views
    // hide what they are done with).
    [[nodiscard]] bool present(const QWidget* w) const {
        for (; w && w != host.get(); w = w->parentWidget())
            if (w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide)) return false;
        return w == host.get();
    }
    template <class T = QWidget>
    T* find(const QString& name) const {
        settle();
        for (T* w : host->findChildren<T*>(name))
            if (present(w)) return w;
        return nullptr;
    }
    [[nodiscard]] KitButton* button(const QString& name) const { return find<KitButton>(name); }
    [[nodiscard]] TextField* field(const QString& name) const { return find<TextField>(name); }
    void type(const QString& name, const QString& text) const {
        TextField* fld = field(name);
        QVERIFY2(fld, qPrintable(name));
        fld->setText(text);
    }
    void click(const QString& name) const {
        QWidget* w = find(name);
        QVERIFY2(w, qPrintable(name));
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }
    // The visible labels' texts under the window.
    [[nodiscard]] QStringList texts() const {
        settle();
        QStringList out;
        for (QLabel* l : host->findChildren<QLabel*>())
            if (present(l)) out << l->text();
        return out;
    }
    [[nodiscard]] bool shows(const QString& text) const { return texts().contains(text); }
    [[nodiscard]] test::RecordedRequest recorded(const QByteArray& method, const QString& path) const {
        for (auto it = server->requests().rbegin(); it != server->requests().rend(); ++it)
            if (it->method == method && it->path == path) return *it;
        return {};
    }
    // A file of these bytes in the test's folder, which the open-file dialog will answer.
    QString pickFile(const QString& name, const QByteArray& bytes) {
        const QString path = tmp.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) file.write(bytes);
        file.close();
        FilePicker::setPickerForTests([path] { return wizardPicked(path); });
        return path;
    }
};

}  // namespace quandrel::wizardtest
