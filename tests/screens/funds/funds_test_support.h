#pragma once
// The funds screens' tests: one world per test (scope, loopback server, navigator), a signed-in
// user, balances as the server sends them, and finders for dialogs shown over the window.
#include <QApplication>
#include <QLabel>
#include <QtTest>

#include "async_test.h"
#include "platform/launcher.h"
#include "platform/notices.h"
#include "screens/entry_test_support.h"
#include "services/client_errors_hook.h"
#include "sign_in.h"
#include "state/accounts_controller.h"
#include "state/auth_controller.h"
#include "test_registry.h"
#include "theme/fonts.h"
#include "utils/money_text.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/text_field.h"

namespace quandrel::test {

inline const QString kBalancesPath = QStringLiteral("/accounts/balances");
inline const QString kTransferPath = QStringLiteral("/accounts/transfer");

struct BalanceSpec {
    const char* id;
    const char* label;
    qint64 money;
    const char* currency = "RUB";
    bool hasPayPassword = true;
};

inline Json balanceJson(const BalanceSpec& s) {
    Json b = Json::object();
    b["accountId"] = s.id;
    b["label"] = s.label;
    b["money"] = s.money;
    b["currency"] = s.currency;
    b["hasPayPassword"] = s.hasPayPassword;
    return b;
}

inline Json balancesOf(std::vector<Json> rows, std::vector<Json> failed = {}) {
    Json answer = Json::object();
    answer["balances"] = Json::array();
    for (Json& r : rows) answer["balances"].push_back(std::move(r));
    answer["failedAccounts"] = Json::array();
    for (Json& f : failed) answer["failedAccounts"].push_back(std::move(f));
    return answer;
}

inline Json failedJson(const char* id, const char* label) {
    return Json{{"accountId", id}, {"label", label}, {"message", "нет ответа"}};
}

// A visible widget of that name anywhere (dialogs open over the window).
template <class W = QWidget>
W* fundsShown(const QString& name) {
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == name && w->isVisible())
            if (auto* typed = qobject_cast<W*>(w)) return typed;
    return nullptr;
}

inline QString shownText(const QString& name) {
    auto* l = fundsShown<QLabel>(name);
    return l ? l->text() : QString();
}

inline void tapShown(const QString& name) {
    auto* b = fundsShown<QAbstractButton>(name);
    QVERIFY2(b, qPrintable(name));
    QVERIFY2(b->isEnabled(), qPrintable(name));
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
}

inline void typeShown(const QString& name, const QString& text) {
    auto* f = fundsShown<TextField>(name);
    QVERIFY2(f, qPrintable(name));
    f->setText(text);
}

// Requests of that method and path, in order.
inline std::vector<RecordedRequest> requestsTo(const FakeServer& server, const QByteArray& method, const QString& path) {
    std::vector<RecordedRequest> out;
    for (const RecordedRequest& r : server.requests())
        if (r.method == method && r.path == path) out.push_back(r);
    return out;
}

inline QString keyOf(const RecordedRequest& r) { return QString::fromUtf8(r.header("Idempotency-Key").value_or(QByteArray())); }

// How many balance loads asked for a fresh reading.
inline int forcedLoads(const FakeServer& server) {
    int n = 0;
    for (const RecordedRequest& r : requestsTo(server, "GET", kBalancesPath))
        if (r.queryValue(QStringLiteral("force")) == QStringLiteral("1")) ++n;
    return n;
}

inline void prepareFundsOnce() {
    FakeServer::trustTestRoot();
    clientErrors::setReporterForTests([](std::exception_ptr) {});
    useBundledFontsOnly();
    qputenv("TZ", "UTC");
}

// The balances answer, and an accounts list that holds each of its accounts as the user's own
// (those of `watched` shared with him for viewing only): money moves only on accounts of a read list.
inline void answerBalancesAndOwnAccounts(FakeServer& server, const Json& balances, const QStringList& watched = {}) {
    Json list = Json::object();
    list["accounts"] = Json::array();
    if (balances.contains("balances"))
        for (const Json& b : balances["balances"]) {
            Json a = Json::parse(R"({"currency":"RUB","useLegacyPing":true,"createdAt":"2026-09-14T12:40:00Z",
                "autoMode":false,"autoTrackNewItems":false,"autoListUnlistedItems":true,"running":true,"role":"owner"})");
            a["id"] = b.value("accountId", Json("")).get<std::string>();
            a["label"] = a["id"];
            if (watched.contains(QString::fromStdString(a["id"].get<std::string>()))) a["role"] = "viewer";
            list["accounts"].push_back(a);
        }
    server.answerJson("GET", QStringLiteral("/accounts"), list);
    server.answerJson("GET", kBalancesPath, balances);
}

// The accounts holder reads the list again after a form was opened, as `turn` says: "watched X"
// (X now shared for viewing only), "failed" (the read fails), "dropped X" (the list no longer
// holds X); the other accounts of the balances stay the user's own.
inline void turnAccounts(FakeServer& server, StateScope& scope, const Json& balances, const QString& turn) {
    const QString who = turn.section(QLatin1Char(' '), 1);
    if (turn == QLatin1String("failed")) {
        server.answerJson("GET", QStringLiteral("/accounts"), Json{{"error", "internal"}, {"message", "Сервер прилёг"}}, 500);
    } else if (turn.startsWith(QLatin1String("dropped"))) {
        Json kept = balances;
        kept["balances"] = Json::array();
        for (const Json& b : balances["balances"])
            if (QString::fromStdString(b.value("accountId", Json("")).get<std::string>()) != who) kept["balances"].push_back(b);
        answerBalancesAndOwnAccounts(server, kept);
        server.answerJson("GET", kBalancesPath, balances);
    } else {
        answerBalancesAndOwnAccounts(server, balances, {who});
    }
    QVERIFY(settle(scope.get<AccountsHolder>().controller().load()).ok());
}

// A world with a user signed in, in Russian.
inline std::unique_ptr<EntryWorld> fundsWorld() {
    AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
    auto world = std::make_unique<EntryWorld>();
    signInAs(QStringLiteral("u1"));
    return world;
}

}  // namespace quandrel::test
