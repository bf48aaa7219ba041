#pragma once
// What the one-account panel tests share: a signed-in scope against the fake server whose
// accounts list the test fills, accounts made from a few fields, and a fixed objects' clock.
#include <QDate>
#include <QTime>

#include "async_test.h"
#include "objects/framework/object_clock.h"
#include "panel_fixture.h"
#include "state/accounts_controller.h"

namespace quandrel::test {

inline const QDateTime kAccountsNow(QDate(2026, 12, 19), QTime(12, 0));  // local

// One account of the list as the server writes it; `extra` adds or replaces keys.
inline Json accountJson(const char* id, const char* label, Json extra = Json::object()) {
    Json a = Json::parse(R"({"currency":"RUB","useLegacyPing":false,"createdAt":"2026-09-14T12:40:00Z",
                             "running":true})");
    a["id"] = id;
    a["label"] = label;
    for (auto it = extra.begin(); it != extra.end(); ++it) a[it.key()] = it.value();
    return a;
}

struct AccountPanels : SignedInPanels {
    void up(bool asOperator = false) {
        prepareOnce();
        signedInStart(asOperator);
        setObjectClock([] { return kAccountsNow; });
    }
    void down() {
        setObjectClock({});
        signedInStop();
    }
    FakeServer& server() { return *_rest.server; }
    void answerAccounts(std::vector<Json> accounts) {
        Json list = Json::array();
        for (Json& a : accounts) list.push_back(std::move(a));
        server().answerJson("GET", "/accounts", Json{{"accounts", list}});
    }
    // Reads the list the server now gives into the scope.
    void loadAccounts() {
        QCoro::Task<> loading = holder<AccountsHolder>().controller().load();
        QVERIFY(settle(std::move(loading)).ok());
    }
};

}  // namespace quandrel::test
