#pragma once
// Balances and a live store over the fake server for the transfer tests, with a fixed clock.
#include <QDateTime>
#include <QTimeZone>
#include <vector>

#include "shell/answers/answer_fixture.h"
#include "shell/answers/account/transfer_plan.h"
#include "sign_in.h"
#include "state/accounts_controller.h"
#include "state/session_holders.h"

namespace quandrel::test {

inline const QDateTime kTransferNow(QDate(2026, 12, 17), QTime(12, 0), QTimeZone::utc());

inline Json transferBalanceJson(const QString& id, qint64 money, const char* currency = "RUB", bool pay = true,
                                const QString& label = {}) {
    Json b = Json::object();
    b["accountId"] = fromQString(id);
    b["label"] = fromQString(label.isEmpty() ? id : label);
    b["money"] = money;
    b["hold"] = 0;
    b["currency"] = currency;
    b["hasPayPassword"] = pay;
    return b;
}

inline AccountBalance transferBalance(const QString& id, qint64 money, const char* currency = "RUB", bool pay = true,
                                      const QString& label = {}) {
    return AccountBalance::fromJson(transferBalanceJson(id, money, currency, pay, label));
}

inline Json transferBalancesAnswer(const std::vector<Json>& list) {
    Json a = Json::object();
    a["balances"] = Json::array();
    for (const Json& b : list) a["balances"].push_back(b);
    a["failedAccounts"] = Json::array();
    return a;
}

inline MarketAccount transferAccount(const QString& id, const QDateTime& createdAt) {
    MarketAccount a;
    a.id = id;
    a.label = id;
    a.currency = QStringLiteral("RUB");
    a.createdAt = createdAt;
    a.hasPayPassword = true;
    return a;
}

// "label amount" per leg, in order.
inline QStringList legsText(const QList<TransferLeg>& legs) {
    QStringList out;
    for (const TransferLeg& leg : legs) out << leg.from.label() + QLatin1Char(' ') + QString::number(leg.amountMinor);
    return out;
}

inline QStringList pairsText(const QList<std::pair<QString, QString>>& pairs) {
    QStringList out;
    for (const auto& [label, reason] : pairs) out << label + QStringLiteral(": ") + reason;
    return out;
}

struct TransferLive {
    LiveFixture live;
    void fresh() {
        live.fresh();
        live.live->now = [] { return kTransferNow; };
    }
    void done() { live.done(); }
    FakeServer& server() { return live.server(); }
    ShellLive& store() { return *live.live; }
    AccountsController& accounts() { return live.scope->scope->get<AccountsHolder>().controller(); }

    // The accounts list as the server gives it, of those records and their roles.
    static Json accountsAnswer(const std::vector<MarketAccount>& list) {
        Json out = Json::array();
        for (const MarketAccount& a : list)
            out.push_back(Json{{"id", fromQString(a.id)}, {"label", fromQString(a.label)}, {"currency", "RUB"},
                               {"useLegacyPing", true}, {"createdAt", "2026-09-14T12:40:00Z"}, {"running", false},
                               {"role", fromQString(a.role)}});
        return Json{{"accounts", out}};
    }
    // The store holds these accounts (when each was added) and the accounts holder has read them
    // from the server: money moves only on accounts of a read list.
    void hold(std::vector<MarketAccount> list) {
        live.scope->scope->get<ServerUrlHolder>().set(server().baseUrl());
        signInAs(QStringLiteral("u1"));
        server().answerJson("GET", "/accounts", accountsAnswer(list));
        QVERIFY(settle(accounts().load()).ok());
        store().accounts = std::move(list);
    }
    // The holder reads the list again: this answer, or a server failure when none.
    void reread(const std::optional<std::vector<MarketAccount>>& list) {
        if (list)
            server().answerJson("GET", "/accounts", accountsAnswer(*list));
        else
            server().answerJson("GET", "/accounts", Json{{"error", "internal"}, {"message", "Сервер прилёг"}}, 500);
        QVERIFY(settle(accounts().load()).ok());
    }
    // The user's own accounts of those ids, added long ago.
    static std::vector<MarketAccount> ownAccounts(const QStringList& ids) {
        std::vector<MarketAccount> out;
        for (const QString& id : ids) out.push_back(transferAccount(id, kTransferNow.addDays(-30)));
        return out;
    }
};

using Balances = std::vector<AccountBalance>;

}  // namespace quandrel::test

#include "optional_types.h"
Q_DECLARE_METATYPE(quandrel::test::Balances)
Q_DECLARE_METATYPE(QList<quandrel::test::Reply>)
