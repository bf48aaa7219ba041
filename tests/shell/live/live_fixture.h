/*
 * Builds the JSON answers that live store tests need and stands the store up against a fake
 * server. The free functions each return one answer or one element of a list, and the list
 * builders wrap elements in the object the store parses. LiveFixture owns the server, scope,
 * client and store: a test starts from fresh(), registers answers, drives the store, and ends with
 * done(). Figures of an earlier run are written with keep() and read with loadKept() before the
 * store restores them. The macros turn an expression on a store into a table cell that yields
 * text.
 */
#pragma once
// A live data store over the loopback fake server, in a fresh state scope, with answers for
// every summary request of a tick.
#include <QtTest>
#include <functional>
#include <memory>

#include "async_test.h"
#include "fake_server.h"
#include "platform/preferences.h"
#include "rest_fixture.h"
#include "scope_fixture.h"
#include "shown_as.h"
#include "services/api_client.h"
#include "services/last_figures.h"
#include "shell/live/shell_live.h"

namespace quandrel::test {

// The counts and sums are taken as given and not checked against each other, so a test can combine
// them freely.
inline Json liveTotal(const char* currency, qint64 count, qint64 revenue, qint64 profit, qint64 costed,
                      qint64 estimated) {
    Json t = Json::object();
    t["currency"] = currency;
    t["count"] = count;
    t["totalRevenue"] = revenue;
    t["totalNetProfit"] = profit;
    t["costedCount"] = costed;
    t["estimatedCostCount"] = estimated;
    return t;
}

inline Json liveSales(std::initializer_list<Json> totals) {
    Json a = Json::object();
    a["totals"] = Json::array();
    for (const Json& t : totals) a["totals"].push_back(t);
    a["topSkins"] = Json::array();
    a["recent"] = Json::array();
    a["days"] = 1;
    return a;
}

inline Json liveBalance(const char* id, const char* currency, qint64 money, qint64 hold) {
    Json b = Json::object();
    b["accountId"] = id;
    b["label"] = id;
    b["money"] = money;
    b["hold"] = hold;
    b["currency"] = currency;
    b["hasPayPassword"] = true;
    return b;
}

inline Json liveBalances(std::initializer_list<Json> list) {
    Json a = Json::object();
    a["balances"] = Json::array();
    for (const Json& b : list) a["balances"].push_back(b);
    // No account is listed as failed, so an empty `list` reads as a successful answer without
    // balances, not as a failed read.
    a["failedAccounts"] = Json::array();
    return a;
}

// An absent percent or cost leaves its key out instead of writing null. This is how tests make a
// row without a profit figure or without a price.
inline Json liveRec(const char* name, std::optional<double> percent, std::optional<qint64> cost = std::nullopt,
                    double perWeek = 1) {
    Json r = Json::object();
    r["marketHashName"] = name;
    r["salesPerWeek"] = perWeek;
    r["salesSampleCount"] = 10;
    r["risingDemand"] = false;
    r["marketPriceUsd"] = 1.0;
    if (percent) r["lisSkinsNetProfitPercent"] = *percent;
    if (cost) r["unitCostMinor"] = *cost;
    return r;
}

inline Json liveRecs(const std::vector<Json>& recs) {
    Json a = Json::object();
    a["recommendations"] = Json::array();
    for (const Json& r : recs) a["recommendations"].push_back(r);
    a["candidatesSwept"] = 0;
    a["totalCraftDatasetSize"] = 0;
    return a;
}

inline Json liveIssue(const char* severity, const char* message) {
    Json i = Json::object();
    i["type"] = "bot_stopped";
    i["severity"] = severity;
    i["accountId"] = "a1";
    i["message"] = message;
    return i;
}

// Everything except `running` is set up and working, so a test that wants a gap switches off just
// the flag it is about.
inline MarketAccount liveAccount(const char* id, bool running) {
    MarketAccount a;
    a.id = QString::fromLatin1(id);
    a.label = a.id;
    a.currency = QStringLiteral("RUB");
    a.running = running;
    a.lisSkinsConfigured = true;
    a.lisSkinsWorking = true;
    a.hasPayPassword = true;
    a.steamGuardEnabled = true;
    return a;
}

struct LiveFixture {
    RestFixture rest;
    std::unique_ptr<ScopeFixture> scope;
    std::shared_ptr<ApiClient> api;
    std::unique_ptr<ShellLive> live;

    void fresh() {
        // A test that ended early left the last one up: it goes first, its scope with it, so the
        // new scope is not installed over one about to go.
        done();
        // The server has to be up before the client is made, because the client takes its base URL
        // here.
        rest.fresh();
        scope = std::make_unique<ScopeFixture>();
        api = ApiClient::create(rest.server->baseUrl(), "ru", QStringLiteral("t0k"));
        // The lambda holds its own shared pointer to this client, so the store's source keeps
        // returning it even after the `api` member is reset.
        auto current = api;
        live = std::make_unique<ShellLive>(api, [current] { return current; });
    }
    // Takes things down in the reverse order of use: the store first, then the client it sends
    // through, the scope, and the server last. Resetting an empty pointer does nothing, so fresh()
    // can call this before anything was built.
    void done() {
        live.reset();
        api.reset();
        scope.reset();
        rest.done();
    }
    FakeServer& server() { return *rest.server; }

    // Answers for every request of a full tick.
    void answerTick() {
        // A test that needs a different answer for one path registers it after this call, and the
        // later registration is the one served.
        server().answerJson("GET", "/accounts/sales/stats", liveSales({liveTotal("RUB", 3, 90000, 12000, 3, 0)}));
        server().answerJson("GET", "/accounts/health", Json{{"issues", Json::array()}});
        server().answerJson("GET", "/accounts/overview", Json{{"profitPerWeekMinor", 50000}, {"currency", "RUB"}});
        server().answerJson("GET", "/accounts/balances", liveBalances({liveBalance("a1", "RUB", 100000, 0)}));
        server().answerJson("GET", "/items/buy-recommendations", liveRecs({}));
        server().answerJson("GET", "/accounts/capital", Json::object());
        server().answerJson("GET", "/subscriptions", Json{{"active", 2}});
        server().answerJson("GET", "/accounts/fx-reinvest", Json::object());
        server().answerJson("GET", "/oracle/offers", Json{{"offers", Json::array()}});
        server().answerJson("GET", "/accounts/setup-gaps", Json{{"gaps", Json::array()}});
    }

    // Keeps a part as a previous run left it.
    void keep(const char* part, const QDateTime& at, const Json& json) {
        // The entry is stored as a JSON text under "figures." plus the part name, with the time in
        // `at` and the figures in `json`. The owner is written on each call, so one kept part is
        // enough for a test.
        auto& prefs = scope->scope->get<Preferences>();
        prefs.setString(QStringLiteral("figures.owner"), QStringLiteral("u1"));
        Json entry = Json::object();
        entry["at"] = fromQString(writeIsoTime(at));
        entry["json"] = json;
        prefs.setString(QStringLiteral("figures.") + QString::fromLatin1(part), QString::fromUtf8(dumpJson(entry)));
    }
    // Call it after the last keep() and before restoreKept(), which works from what was loaded
    // here.
    void loadKept() { (void)settle(scope->scope->get<LastFigures>().load()); }
};

// An operation of the store as a table cell: its result written as a text.
using LiveCall = std::function<QCoro::Task<QString>(ShellLive&)>;


}  // namespace quandrel::test

Q_DECLARE_METATYPE(quandrel::test::LiveCall)

// An operation of the store `s` and how its result `v` reads.
#define LIVE_TEXT(expr, shown)                                                                 \
    ::quandrel::test::LiveCall([](::quandrel::ShellLive& s) {                                  \
        return ::quandrel::test::shownAs(expr, [](const auto& v) -> QString { return shown; }); \
    })
#define LIVE_DONE(expr)                                                                        \
    ::quandrel::test::LiveCall([](::quandrel::ShellLive& s) {                                  \
        return ::quandrel::test::shownAs(expr, []() -> QString { return QStringLiteral("done"); }); \
    })
