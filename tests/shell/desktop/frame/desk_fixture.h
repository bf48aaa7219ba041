#pragma once
// A desktop over the loopback fake server for a signed-in user, in a fresh state scope, with the
// process-wide switches (the governor, the foreground, the chat look) back at their first state;
// chat-only mode comes afresh with the scope.
#include <QtTest>
#include <memory>

#include "fake_server.h"
#include "l10n/app_localizations.h"
#include "platform/app_lifecycle.h"
#include "platform/frame_governor.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/overlay_host.h"
#include "platform/preferences.h"
#include "rest_fixture.h"
#include "scope_fixture.h"
#include "shell/core/chat_only_mode.h"
#include "shell/core/chat_design.h"
#include "shell/desktop/frame/desktop_shell.h"
#include "sign_in.h"
#include "state/session_holders.h"

namespace quandrel::test {

inline Json deskAccount(const char* id, bool running) {
    Json a = Json::parse(R"({"currency":"RUB","useLegacyPing":true,"createdAt":"2026-09-14T12:40:00Z"})");
    a["id"] = id;
    a["label"] = std::string("Аккаунт ") + id;
    a["running"] = running;
    return a;
}

struct DeskFixture : RestFixture {
    std::unique_ptr<ScopeFixture> f;
    std::unique_ptr<Navigator> navigator;
    QPointer<DesktopShell> shell;

    Preferences& prefs() const { return f->scope->get<Preferences>(); }
    ChatOnlyMode& chatOnly() const { return f->scope->get<ChatOnlyMode>(); }

    // Before the user signs in: the scope, the server and the switches.
    void begin(std::optional<ChatDesign::Look> look = std::nullopt) {
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        fresh();
        f = std::make_unique<ScopeFixture>();
        prefs().setString(QStringLiteral("server_url"), server->baseUrl());
        f->scope->get<ServerUrlHolder>().set(server->baseUrl());
        ChatDesign::setForTests(look);
        ShellPerf::resetForTests();
        AppLifecycle::instance().report(LifecycleState::resumed);
        Notices::hide();
        Json list = Json::object();
        list["accounts"] = Json::array({deskAccount("a", true), deskAccount("b", false)});
        server->answerJson("GET", "/accounts", list);
    }
    // The desk for user u1 on a shown navigator.
    DesktopShell* open(QSize size = QSize(1280, 720)) {
        signInAs(QStringLiteral("u1"));
        navigator = std::make_unique<Navigator>();
        navigator->resize(size);
        shell = new DesktopShell(f->context(navigator.get()));
        navigator->push(shell, QStringLiteral("DesktopShell"));
        OverlayHost::set(navigator.get());  // where notices show
        navigator->show();
        return shell;
    }
    // The classic design, no hint, at a size; the desk settled with its accounts read (one of
    // the two runs). None when they never arrive.
    DesktopShell* openClassic(QSize size) {
        begin(ChatDesign::current);
        prefs().setBool(DesktopShell::kTaughtKey, true);
        DesktopShell* opened = open(size);
        if (!QTest::qWaitFor([opened] { return opened->fleetWords() == QStringLiteral("РАБОТАЮТ 1 ИЗ 2"); })) return nullptr;
        return opened;
    }
    void end() {
        OverlayHost::set(nullptr);
        navigator.reset();
        QCoreApplication::processEvents();
        DesktopShell::setTimingsForTests(std::nullopt, std::nullopt);
        ChatDesign::setForTests(std::nullopt);
        Notices::hide();
        f.reset();
        done();
    }
};

}  // namespace quandrel::test
