#pragma once
// What the money object tests share: a signed-in scope talking to the fake server, a fixed
// clock, and balances made from a few fields.
#include <algorithm>
#include <cstring>
#include <memory>

#include "async_test.h"
#include "models/balance_records.h"
#include "objects/framework/object_clock.h"
#include "rest_fixture.h"
#include "scope_fixture.h"
#include "sign_in.h"
#include "state/accounts_controller.h"
#include "state/session_holders.h"

namespace quandrel::test {

inline const QDateTime kMoneyNow(QDate(2026, 12, 19), QTime(12, 0), Qt::UTC);

inline Json balanceJson(const char* id, qint64 money, const char* currency = "RUB", bool pay = true, qint64 hold = 0) {
    Json b = Json::object();
    b["accountId"] = id;
    b["label"] = id;
    b["money"] = money;
    b["hold"] = hold;
    b["holdCount"] = hold > 0 ? 2 : 0;
    b["currency"] = currency;
    b["hasPayPassword"] = pay;
    return b;
}

inline AccountBalance balanceOf(const char* id, qint64 money, const char* currency = "RUB", bool pay = true) {
    return AccountBalance::fromJson(balanceJson(id, money, currency, pay));
}

inline Json balancesAnswer(std::vector<Json> list) {
    Json a = Json::object();
    a["balances"] = Json::array();
    for (Json& b : list) a["balances"].push_back(std::move(b));
    a["failedAccounts"] = Json::array();
    return a;
}

struct MoneyFixture {
    std::unique_ptr<ScopeFixture> scope;
    RestFixture rest;

    void up() {
        RestFixture::prepareOnce();
        scope = std::make_unique<ScopeFixture>();
        rest.fresh();
        scope->scope->get<ServerUrlHolder>().set(rest.server->baseUrl());
        signInAs(QStringLiteral("u1"));
        setObjectClock([] { return kMoneyNow; });
    }
    void down() {
        setObjectClock({});
        rest.done();
        scope.reset();
    }
    FakeServer& server() { return *rest.server; }
    // The accounts holder reads a list of the user's own accounts of those ids: money moves only
    // on accounts of a read list.
    bool holdOwnAccounts(std::initializer_list<const char*> ids, std::initializer_list<const char*> watched = {}) {
        Json list = Json::object();
        list["accounts"] = Json::array();
        for (const char* id : ids) {
            Json a = Json::parse(R"({"currency":"RUB","useLegacyPing":true,"createdAt":"2026-09-14T12:40:00Z"})");
            a["id"] = id;
            a["label"] = id;
            a["role"] = std::find_if(watched.begin(), watched.end(), [id](const char* w) { return std::strcmp(w, id) == 0; }) !=
                                watched.end()
                            ? "viewer"
                            : "owner";
            a["running"] = false;
            list["accounts"].push_back(a);
        }
        server().answerJson("GET", "/accounts", list);
        return settle(scope->scope->get<AccountsHolder>().controller().load()).ok();
    }
    // The accounts holder reads the list again and the read fails: no account is one to act on.
    bool failAccountsRead() {
        server().answerJson("GET", "/accounts", Json{{"error", "internal"}, {"message", "Сервер прилёг"}}, 500);
        return settle(scope->scope->get<AccountsHolder>().controller().load()).ok();
    }
};

}  // namespace quandrel::test
