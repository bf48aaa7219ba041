#pragma once
// What the deals object tests share: a signed-in scope on the fake server with a fixed clock,
// recommendations made from a few fields, answers of the list, and a started state waited on.
#include <QSignalSpy>
#include <memory>
#include <optional>
#include <vector>

#include "objects/money/money_fixture.h"
#include "objects/deals/deals_object.h"
#include "panel_fixture.h"

namespace quandrel::test {

inline const QString kDealsPath = QStringLiteral("/items/buy-recommendations");

inline Json dealJson(const QString& name, std::optional<double> percent = std::nullopt,
                     std::optional<qint64> cost = std::nullopt, double perWeek = 1) {
    Json r = Json::object();
    r["marketHashName"] = fromQString(name);
    r["salesPerWeek"] = perWeek;
    r["salesSampleCount"] = 10;
    r["risingDemand"] = false;
    r["marketPriceUsd"] = 1.0;
    r["currency"] = "RUB";
    if (percent) r["lisSkinsNetProfitPercent"] = *percent;
    if (cost) r["unitCostMinor"] = *cost;
    return r;
}

inline Json dealsAnswer(const std::vector<Json>& recs, std::optional<qint64> matched = std::nullopt) {
    Json a = Json::object();
    a["recommendations"] = Json::array();
    for (const Json& r : recs) a["recommendations"].push_back(r);
    a["candidatesSwept"] = 0;
    a["totalCraftDatasetSize"] = 0;
    if (matched) a["matched"] = *matched;
    return a;
}

// n deals named "Deal <i> | Test (Field-Tested)", the percent falling with i.
inline std::vector<Json> manyDeals(int n) {
    std::vector<Json> out;
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
        out.push_back(dealJson(QStringLiteral("Deal %1 | Test (Field-Tested)").arg(i), 40.0 - i * 0.01,
                               100'00 + qint64(i) * 10, 5 + i % 7));
    }
    return out;
}

struct DealsFixture {
    MoneyFixture money;

    void up() {
        money.up();
        server().answerJson("GET", QStringLiteral("/items/forecast-score"), Json::object());
        server().answerJson("GET", QStringLiteral("/items/venue-scorecard"), Json{{"enabled", false}});
    }
    void down() { money.down(); }
    FakeServer& server() { return money.server(); }
    Preferences& prefs() { return money.scope->scope->get<Preferences>(); }

    // The list requests the server saw.
    [[nodiscard]] std::vector<RecordedRequest> listAsks() const {
        std::vector<RecordedRequest> out;
        for (const RecordedRequest& r : money.rest.server->requests())
            if (r.path.section(QLatin1Char('?'), 0, 0) == kDealsPath) out.push_back(r);
        return out;
    }

    // A started state whose first load has ended.
    std::unique_ptr<DealsObjectState> started(DealsObject d = {}) {
        auto s = std::make_unique<DealsObjectState>(std::move(d));
        QSignalSpy ended(s.get(), &DealsObjectState::loadEnded);
        s->start();  // a young cached answer ends the first load at once
        if (ended.count() == 0 && !ended.wait(10000)) return nullptr;
        return s;
    }
    // Waits for the next load of the state to end.
    static bool nextLoad(DealsObjectState& s, const std::function<void()>& act) {
        QSignalSpy ended(&s, &DealsObjectState::loadEnded);
        act();
        return ended.count() > 0 || ended.wait(10000);
    }
};

}  // namespace quandrel::test
