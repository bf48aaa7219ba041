#pragma once
// A fresh scope and loopback server per test function, in Russian, the server's reach reset.
#include <QtTest>
#include <memory>

#include "fake_server.h"
#include "l10n/app_localizations.h"
#include "platform/state_scope.h"
#include "scope_fixture.h"
#include "services/client_errors_hook.h"
#include "services/server_reach.h"
#include "state/session_holders.h"

namespace quandrel::test {

struct ServerScope {
    std::unique_ptr<ScopeFixture> _f;
    std::unique_ptr<FakeServer> _server;

    // From initTestCase.
    static void prepareServerOnce() {
        FakeServer::trustTestRoot();
        clientErrors::setReporterForTests([](std::exception_ptr) {});
    }
    // From init.
    void openServerScope() {
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        _f = std::make_unique<ScopeFixture>();
        _server = std::make_unique<FakeServer>();
        holder<ServerUrlHolder>().set(_server->baseUrl());
        holder<ServerReach>().resetForTests();
    }
    // From cleanup.
    void closeServerScope() {
        _f.reset();
        _server.reset();
    }
};

}  // namespace quandrel::test
