#pragma once
// The ground of the item dialog tests: a fresh scope signed in as one user, the fake server as
// the session's server, and a shown host widget for the sheets.
#include <QWidget>
#include <memory>

#include "fake_server.h"
#include "l10n/app_localizations.h"
#include "scope_fixture.h"
#include "services/client_errors_hook.h"
#include "services/server_reach.h"
#include "sign_in.h"
#include "state/session_holders.h"

namespace quandrel::test {

struct ItemToolsFixture {
    std::unique_ptr<ScopeFixture> scope;
    std::unique_ptr<FakeServer> server;
    std::unique_ptr<QWidget> host;

    static void prepareOnce() {
        FakeServer::trustTestRoot();
        clientErrors::setReporterForTests([](std::exception_ptr) {});
    }
    void start(const QString& language = QStringLiteral("ru")) {
        AppLocalizations::setCurrentLanguage(language);
        scope = std::make_unique<ScopeFixture>();
        server = std::make_unique<FakeServer>();
        holder<ServerUrlHolder>().set(server->baseUrl());
        holder<ServerReach>().resetForTests();
        signInAs(QStringLiteral("u1"));
        host = std::make_unique<QWidget>();
        host->resize(1000, 900);
        host->show();
    }
    void stop() {
        host.reset();
        server.reset();
        scope.reset();
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
    }
    [[nodiscard]] AppContext context() const { return scope->context(); }
};

// A tracked item as the server sends it.
inline Json trackedItemJson(const char* id, const char* name, const char* account = nullptr, qint64 minPrice = 90000) {
    Json item = Json::object();
    item["id"] = id;
    item["marketAccountId"] = account ? Json(account) : Json(nullptr);
    item["marketHashName"] = name;
    item["minPrice"] = minPrice;
    item["undercutStep"] = 100;
    item["enabled"] = true;
    item["version"] = 3;
    return item;
}

// Money texts with their narrow and no-break blanks as plain ones, to compare with typed texts.
inline QString plainSpaces(QString s) {
    s.replace(QChar(0x202F), QLatin1Char(' ')).replace(QChar(0x00A0), QLatin1Char(' '));
    return s;
}

}  // namespace quandrel::test
