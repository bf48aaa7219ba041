/*
 * Builds sales statistics as JSON and runs a sales panel on them against the fake server. A test
 * calls up(), gives server() an answer made with totalJson, saleJson and statsJson, then calls
 * shown(), which returns the panel after its first load. labelTexts and labelsHold then read what
 * the panel says. Sale times are counted back from the same kSalesNow that the object clock
 * returns, so ages do not depend on the day of the run. down() takes things apart in the reverse
 * order of up().
 */
#pragma once
// What the sales tests share: a signed-in scope on the fake server, a fixed clock, and sales
// statistics made from a few fields.
#include <QLabel>
#include <QSignalSpy>
#include <memory>

#include "async_test.h"
#include "objects/framework/object_clock.h"
#include "objects/money/sales_object.h"
#include "rest_fixture.h"
#include "scope_fixture.h"
#include "sign_in.h"
#include "state/session_holders.h"

namespace quandrel::test {

inline const QDateTime kSalesNow(QDate(2026, 12, 19), QTime(12, 0), Qt::UTC);

inline Json totalJson(const char* currency, qint64 count, qint64 costed, qint64 revenue = 100000, qint64 net = 20000) {
    Json t = Json::object();
    t["currency"] = currency;
    t["count"] = count;
    t["costedCount"] = costed;
    t["totalRevenue"] = revenue;
    t["totalNetProfit"] = net;
    // Kept in step with the fee below: the default net of 20000 gives a profit of 25000, which is
    // 5000 of fee above the net.
    t["totalProfit"] = net + 5000;
    t["totalSaleFee"] = 5000;
    t["heldRevenue"] = 3000;
    t["heldCount"] = 1;
    return t;
}

// A sale `minutesAgo` before the fixed now.
inline Json saleJson(int n, qint64 minutesAgo, std::optional<qint64> net = 1000, const char* currency = "RUB") {
    Json x = Json::object();
    x["id"] = "t" + std::to_string(n);
    x["marketHashName"] = "AK-47 | Redline (Field-Tested) #" + std::to_string(n);
    x["price"] = 10000 + n;
    x["currency"] = currency;
    // A sale without a net profit has no such key at all, rather than a null.
    if (net) x["netProfit"] = *net;
    x["accountLabel"] = "main";
    x["confirmedAt"] = kSalesNow.addSecs(-60 * minutesAgo).toString(Qt::ISODate).toStdString();
    return x;
}

inline Json statsJson(std::vector<Json> totals, std::vector<Json> recent = {}) {
    Json a = Json::object();
    a["totals"] = Json::array();
    for (Json& t : totals) a["totals"].push_back(std::move(t));
    a["days"] = 7;
    a["topSkins"] = Json::array();
    a["recent"] = Json::array();
    for (Json& x : recent) a["recent"].push_back(std::move(x));
    return a;
}

// Newest first: salesRun(3, 10) gives t10, t11 and t12, confirmed 5, 6 and 7 minutes ago. The ages
// start at 5 whatever `from` is, so two runs differ in ids but share their times.
inline std::vector<Json> salesRun(int count, int from = 0) {
    std::vector<Json> out;
    for (int i = 0; i < count; ++i) out.push_back(saleJson(from + i, 5 + i));
    return out;
}

struct SalesFixture {
    std::unique_ptr<ScopeFixture> scope;
    RestFixture rest;

    void up() {
        RestFixture::prepareOnce();
        scope = std::make_unique<ScopeFixture>();
        rest.fresh();
        scope->scope->get<ServerUrlHolder>().set(rest.server->baseUrl());
        signInAs(QStringLiteral("u1"));
        setObjectClock([] { return kSalesNow; });
    }
    void down() {
        setObjectClock({});
        rest.done();
        scope.reset();
    }
    FakeServer& server() { return *rest.server; }

    // A shown panel after its first load.
    std::unique_ptr<SalesObject> shown(int days, int width = 900) {
        auto o = std::make_unique<SalesObject>(nullptr, days);
        o->resize(width, 800);
        // The spy has to exist before show() starts the load. wait() counts signals that come
        // after it is called, and gives up after 10 seconds with a null panel.
        QSignalSpy loaded(o.get(), &SalesObject::loaded);
        o->show();
        if (!loaded.wait(10000)) return nullptr;
        return o;
    }
};

inline QStringList labelTexts(const QWidget* w) {
    QStringList out;
    for (const QLabel* l : w->findChildren<QLabel*>()) {
        // isHidden() asks about the label itself, so a label inside a hidden parent still counts.
        // The window check leaves out labels of child dialogs and popups.
        if (!l->isHidden() && l->window() == w->window()) out << l->text();
    }
    return out;
}

inline bool labelsHold(const QWidget* w, const QString& text) {
    for (const QString& t : labelTexts(w)) {
        if (t.contains(text)) return true;
    }
    return false;
}

}  // namespace quandrel::test
