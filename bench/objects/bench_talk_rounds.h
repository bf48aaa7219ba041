/*
 * Times the unfolding of a list of 200 finished trade rounds. A generated page is served once,
 * then each of 15 runs per width builds a new panel, lets it load and paint, and toggles the fold
 * under the clock. Loading finishes ahead of the timer, so the figure holds the work of the fold
 * and no network trip.
 */
#pragma once
// The talk bench's cases: «Все круги» with 200 rows opened (built, laid out and painted), at 1280
// and 420 px; p50 beside its aim of 40 ms.
#include <QScrollArea>
#include <QSignalSpy>

#include "bench_frame.h"
#include "fake_server.h"
#include "objects/framework/obj_pieces.h"
#include "objects/messages/trade_rounds_object.h"

namespace quandrel::bench {

inline Json benchRoundsPage() {
    Json rounds = Json::array();
    for (int i = 0; i < 200; ++i) {
        // The figures agree with each other: 899,650 - 821,000 = 78,650 actual profit, which is
        // 9.6 percent of the cost, and the two dates lie 11.6 days apart. Only the name changes
        // from row to row.
        Json r = Json::parse(R"({"accountLabel":"Основной RUB","currency":"RUB","boughtAt":"2026-12-03T11:24:00.000Z",
            "soldAt":"2026-12-15T01:12:09.000Z","costMinor":821000,"costSource":"receipt","buyVenue":"lis-skins",
            "forecastNetSaleMinor":902000,"forecastSource":"seen","actualNetSaleMinor":899650,"buyerPaidMinor":947000,
            "forecastRoiPercent":9.9,"forecastProfitMinor":81000,"actualRoiPercent":9.6,"actualProfitMinor":78650,
            "actualDays":11.6})");
        r["marketHashName"] = "AWP | Asiimov (Field-Tested) #" + std::to_string(i);
        rounds.push_back(std::move(r));
    }
    // The profit total equals 200 × 78,650 = 15,730,000, the sum of the rows sent, although the
    // count of rounds says 450. The page therefore describes more rounds than it carries.
    const Json total = Json::parse(R"({"currency":"RUB","rounds":450,"forecasted":200,"profitMinor":15730000,
        "avgActualRoiPercent":9.6,"avgForecastRoiPercent":9.9,"medianDays":11.6})");
    return Json{{"days", 60}, {"totals", Json::array({total})}, {"skins", Json::array()}, {"totalRounds", 450},
                {"rounds", rounds}};
}

inline void talkRoundsCases(test::FakeServer& server) {
    server.answerJson("GET", QStringLiteral("/accounts/trade-rounds"), benchRoundsPage());
    for (int width : {1280, 420}) {
        std::vector<double> opened;
        for (int run = 0; run < 15; ++run) {
            QScrollArea area;
            area.setWidgetResizable(true);
            area.resize(width, 900);
            area.show();
            waitExposed(area);
            auto* o = new TradeRoundsObject;
            QSignalSpy loaded(o, &TradeRoundsObject::loaded);
            area.setWidget(o);
            loaded.wait(10000);
            frame(area);
            QWidget* head = o->findChild<QWidget*>(QStringLiteral("fold-rounds-all"));
            auto* fold = head ? qobject_cast<ObjFold*>(head->parentWidget()) : nullptr;
            // A panel without the fold adds no sample, so fewer than 15 times may reach the
            // median.
            if (!fold) continue;
            // Started only now, after the loaded panel has been painted and the fold found, so
            // neither is counted.
            QElapsedTimer t;
            t.start();
            fold->toggle();
            frame(area);
            opened.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        report(QStringLiteral("«Все круги» with 200 rows opened, %1 px").arg(width), p50(opened), 40);
    }
}

}  // namespace quandrel::bench
