#pragma once
// The ground of the item dialog tests: a fresh scope signed in as one user, the fake server as
// the session's server, and a shown host widget for the sheets.
#include <QWidget>
#include <memory>

#include "async_test.h"
#include "fake_server.h"
#include "l10n/app_localizations.h"
#include "scope_fixture.h"
#include "services/client_errors_hook.h"
#include "services/server_reach.h"
#include "sign_in.h"
#include "state/accounts_controller.h"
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
        holdOwnAccounts();
        host = std::make_unique<QWidget>();
        host->resize(1000, 900);
        host->show();
    }
    // The accounts holder reads the user's own accounts the items of these tests are on: the
    // dialogs send only on accounts of a read list.
    void holdOwnAccounts() {
        Json list = Json::array();
        for (const char* id : {"acc-1", "acc-2", "acc-7f3a-main"}) {
            Json a = Json::parse(R"({"label":"Основной","currency":"RUB","useLegacyPing":true,
                "createdAt":"2026-09-14T12:40:00Z","running":false,"role":"owner"})");
            a["id"] = id;
            list.push_back(a);
        }
        server->answerJson("GET", "/accounts", Json{{"accounts", list}});
        QVERIFY(settle(holder<AccountsHolder>().controller().load()).ok());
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
