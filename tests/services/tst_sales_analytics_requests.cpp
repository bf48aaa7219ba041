// The sales and strategy analytics operations: what each sends, how answers read (the
// forecast score's lenient numbers among them), and the demo's answers.
#include <QFile>
#include <QtTest>

#include "async_test.h"
#include "demo_answers.h"
#include "fake_server.h"
#include "operation_rows.h"
#include "rest_fixture.h"
#include "services/api_client.h"
#include "services/demo_server.h"
#include "services/demo_transport_slot.h"
#include "test_registry.h"
#include "test_values.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Every GET gets the demo's answer for its path; a POST a prepared craft.
Reply analyticsDemoReply(const RecordedRequest& r) {
    // The only POST in the wire table is craft-prepare, so the method is enough to choose this
    // answer. A second POST operation would need a look at the path as well.
    if (r.method == "POST") {
        // checklistText goes out as an explicit null, and the operation still has to read the
        // answer without failing.
        return Reply::json(Json{{"ready", true}, {"checklistText", nullptr}, {"message", "Все 10 копий на месте"},
                                {"accountLabel", "Долларовый"}, {"requiredCopies", 10}, {"alreadyAvailableCount", 10},
                                {"unlistSucceeded", 0}, {"unlistFailed", 0}, {"totalAvailableNow", 10}});
    }
    // The demo's keys are the method, a space and the decoded path, so the path is percent-decoded
    // before the lookup.
    const std::string key = "GET " + QUrl::fromPercentEncoding(r.path.toUtf8()).toStdString();
    const auto it = demoAnswers().find(key);
    // Has to come before the dereference below, as end() must not be read. An operation whose path
    // the demo does not know gets a 404 and fails the wire test.
    if (it == demoAnswers().end()) return Reply::json(Json{{"error", "not_found"}}, 404);
    return Reply::json(*it);
}

// A dash keeps a missing value apart from a real 0. QString::number prints a double in its short
// form, so 4.0 shows as "4" and 0.5 as "0.5".
QString optNumberText(const std::optional<double>& v) { return v ? QString::number(*v) : QStringLiteral("-"); }
QString optWholeText(const std::optional<qint64>& v) { return v ? QString::number(*v) : QStringLiteral("-"); }

// Reads as label, policies/sales, daily rate, margin, score, users: "A 3/9 2.0 7 60 8". A missing
// side becomes "none", which no bucket text can equal because of its further parts.
QString bucketText(const std::optional<StrategyBucket>& b) {
    if (!b) return QStringLiteral("none");
    // The rate is fixed to one decimal, so a whole 2 shows as 2.0 and 0.26 as 0.3. The label goes
    // in first and later arg calls search the result again, so labels in the rows must not contain
    // marks such as %2.
    return QString("%1 %2/%3 %4 %5 %6 %7")
        .arg(b->label)
        .arg(b->policyCount)
        .arg(b->salesCount)
        .arg(b->salesPerPolicyPerDay, 0, 'f', 1)
        .arg(optNumberText(b->avgMarginPercent), optWholeText(b->score), optWholeText(b->distinctUserCount));
}

// Keeps the order of the answer, so swapped dimensions change the summary. An empty list gives an
// empty text.
QString dimensionsText(const std::vector<StrategyDimension>& dimensions) {
    QStringList out;
    for (const auto& d : dimensions)
        out << QString("%1 %2 %3 a(%4) b(%5)")
                   .arg(d.key, d.label, d.protectedDimension ? QStringLiteral("protected") : QStringLiteral("open"),
                        bucketText(d.a), bucketText(d.b));
    return out.join("; ");
}

// The tables store these as int, which Qt Test can hold in a column without a metatype
// declaration, and runAnalytics casts them back.
enum AnalyticsOp {
    chartDay, chartWeek, chartMonth, heatmap, stale, benchmark, insights, liquidity, forecastScore, crafts, prepare,
};

// The spaces and the bar need percent-encoding in a URL, while the wire table spells the query in
// plain text.
const QString kVogue = QStringLiteral("Glock-18 | Vogue (Field-Tested)");

// Runs one operation and sums up what it returned, for the tables to compare.
QCoro::Task<QString> runAnalytics(std::shared_ptr<ApiClient> c, int op) {
    switch (AnalyticsOp(op)) {
    // Only the count goes into the summary, so the chart rows check the request and whether the
    // answer reads, not the single sales.
    case chartDay: co_return QString::number((co_await c->getSalesChart(kVogue, ChartPeriod::day)).count);
    case chartWeek: co_return QString::number((co_await c->getSalesChart(kVogue, ChartPeriod::week)).count);
    case chartMonth: co_return QString::number((co_await c->getSalesChart(kVogue, ChartPeriod::month)).count);
    // The braces are needed: without them a jump to a later case would skip the initialisation of
    // these locals, which C++ does not allow.
    case heatmap: {
        const SalesHeatmap h = co_await c->getSalesHeatmap();
        QStringList cells;
        for (const auto& b : h.buckets) {
            // The answer counts days from Sunday as 0, while QLocale::dayName wants Monday as 1
            // and Sunday as 7, so the number has to go through weekday(). It is empty for a day
            // outside the week, shown as "?". The C locale keeps the short names English on any
            // machine.
            const auto day = b.weekday();
            cells << QString("%1@%2 %3").arg(day ? QLocale::c().dayName(*day, QLocale::ShortFormat) : QStringLiteral("?")).arg(b.hour).arg(b.count);
        }
        co_return QString("%1 [%2]").arg(h.windowDays).arg(cells.join("; "));
    }
    case stale: {
        // In the pattern below, "%3x" and "%4d" are placeholders 3 and 4 followed by a plain
        // letter, not printf formats: 2 and 20 print as "2x 20d".
        QStringList groups;
        for (const auto& g : co_await c->getStaleListings())
            groups << QString("%1 %2 %3x %4d %5 %6 %7")
                          .arg(g.accountLabel, g.marketHashName)
                          .arg(g.staleCount)
                          .arg(g.oldestDays)
                          .arg(optWholeText(g.floorMinor), g.currency, optNumberText(g.externalReferenceUsd));
        co_return groups.join("; ");
    }
    case benchmark: {
        const StrategyBenchmark b = co_await c->getStrategyBenchmark();
        co_return QString("%1 %2 [%3]").arg(b.windowDays).arg(b.minDistinctUsers).arg(dimensionsText(b.dimensions));
    }
    case insights: {
        // Same dimension text as the benchmark, but without a minimum of users.
        const StrategyInsights i = co_await c->getStrategyInsights();
        co_return QString("%1 [%2]").arg(i.windowDays).arg(dimensionsText(i.dimensions));
    }
    case liquidity: {
        const auto f = co_await c->getLiquidityForecast(kVogue);
        // No forecast is a normal result and not a failure. Null and a missing key both end here,
        // while a forecast of the wrong type has already thrown in the line above.
        if (!f) co_return QStringLiteral("none");
        co_return QString("%1 %2").arg(f->medianDaysToSell).arg(f->sampleSize);
    }
    case forecastScore: {
        const ForecastScore s = co_await c->getForecastScore();
        // The form of arg() with many arguments takes only strings, hence the conversions. It
        // fills all nine places in one pass, so an inserted text is not searched for placeholders
        // again.
        co_return QString("%1 %2 %3 %4 %5 %6 %7 %8 %9")
            .arg(QString::number(s.scored), QString::number(s.forecastNetMinor), QString::number(s.realisedNetMinor),
                 QString::number(s.factor), optNumberText(s.forecastDays), optNumberText(s.realisedDays),
                 optWholeText(s.copiesSold), optWholeText(s.copiesHeld),
                 s.pumpShown ? QStringLiteral("pump") : QStringLiteral("no-pump"));
    }
    case crafts: co_return QString::number((co_await c->getCraftRecommendations()).candidates.size());
    case prepare: {
        // The arguments are account, collection, item. The JSON body has another order, with the
        // item first, which the wire row pins down.
        const CraftPrepareResult r = co_await c->craftPrepare(QStringLiteral("acc-7f3a-usd"),
                                                              QStringLiteral("The Phoenix Collection"),
                                                              QStringLiteral("P250 | Asiimov (Field-Tested)"));
        co_return QString("%1 %2").arg(r.ready ? QStringLiteral("ready") : QStringLiteral("not ready"), r.message);
    }
    }
    // Reached only with an op outside the enum, since each case returns. Leaving out a default
    // branch lets a compiler with switch warnings point at an enumerator that has no case.
    co_return "?";
}

}  // namespace

// Three tables cover what is sent, how hand-written answers read, and how the demo's answers read.
// The first two name an operation by its int code and go through runAnalytics; the third carries
// the call itself in the row.
class TstSalesAnalyticsRequests final : public QObject {
    Q_OBJECT

    RestFixture _rest;
    // For use inside test functions only: Qt Test runs the _data functions outside init() and
    // cleanup(), so rows must not depend on the server.
    FakeServer& server() { return *_rest.server; }
    // Makes a new client on each call, so nothing a client remembers passes from one row to the
    // next.
    std::shared_ptr<ApiClient> client() { return ApiClient::create(server().baseUrl(), "ru", QStringLiteral("t0k")); }

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    // Qt Test calls init() and cleanup() around each data row, not just around each function, so
    // the requests of one row are not mixed with those of another.
    void init() { _rest.fresh(); }
    void cleanup() { _rest.done(); }

    // One row per operation: what goes on the wire. The GET answers are the demo's.
    void operationsOnTheWire_data() {
        QTest::addColumn<int>("op");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QByteArray>("body");
        const QString name = "marketHashName=" + kVogue;
        QTest::newRow("chart, day") << int(chartDay) << QByteArray("GET") << "/items/sales-chart" << name + "&period=day"
                                    << QByteArray();
        QTest::newRow("chart, week") << int(chartWeek) << QByteArray("GET") << "/items/sales-chart"
                                     << name + "&period=week" << QByteArray();
        QTest::newRow("chart, month") << int(chartMonth) << QByteArray("GET") << "/items/sales-chart"
                                      << name + "&period=month" << QByteArray();
        QTest::newRow("heatmap") << int(heatmap) << QByteArray("GET") << "/items/sales-heatmap" << "" << QByteArray();
        // The operation is called without an argument, so the 14 comes from the client and not
        // from the caller.
        QTest::newRow("stale, always 14 days") << int(stale) << QByteArray("GET") << "/items/stale" << "days=14"
                                               << QByteArray();
        QTest::newRow("benchmark") << int(benchmark) << QByteArray("GET") << "/items/strategy-benchmark" << ""
                                   << QByteArray();
        QTest::newRow("insights") << int(insights) << QByteArray("GET") << "/items/strategy-insights" << "" << QByteArray();
        QTest::newRow("liquidity") << int(liquidity) << QByteArray("GET") << "/items/liquidity-forecast" << name
                                   << QByteArray();
        QTest::newRow("forecast score") << int(forecastScore) << QByteArray("GET") << "/items/forecast-score" << ""
                                        << QByteArray();
        QTest::newRow("crafts") << int(crafts) << QByteArray("GET") << "/items/craft-recommendations" << "" << QByteArray();
        // The delimiter j is needed because the body contains a closing bracket followed by a
        // quote, in "(Field-Tested)", which would end a plain raw string early.
        QTest::newRow("craft prepare, keys in order")
            << int(prepare) << QByteArray("POST") << "/items/craft-prepare" << ""
            << QByteArray(R"j({"marketHashName":"P250 | Asiimov (Field-Tested)","accountId":"acc-7f3a-usd",)j"
                          R"j("collectionName":"The Phoenix Collection"})j");
    }
    void operationsOnTheWire() {
        QFETCH(int, op);
        // Only op is fetched here. compareSentRow() is given nothing but the server, so it depends
        // on the names of the other four columns; rename them only together with it.
        server().setFallback(analyticsDemoReply);
        const auto out = settle(runAnalytics(client(), op));
        // Checked ahead of the request, so that a failed read is reported in the client's own
        // words. The plain "failed" covers a failure that is not an ApiException.
        QVERIFY2(out.ok(), out.failure<ApiException>() ? qPrintable(out.failure<ApiException>()->message()) : "failed");
        compareSentRow(server());
    }

    // summary "!unexpected": the unexpected-answer failure, no status.
    void answersRead_data() {
        QTest::addColumn<int>("op");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("summary");
        QTest::newRow("heatmap, day 0 is Sunday")
            << int(heatmap)
            << QByteArray(R"({"windowDays":30,"buckets":[{"dayOfWeek":0,"hour":21,"currency":"RUB","count":4,"revenue":9},)"
                          R"({"dayOfWeek":1,"hour":0,"currency":"RUB","count":1,"revenue":1},)"
                          R"({"dayOfWeek":6,"hour":23,"currency":"USD","count":2,"revenue":3}]})")
            << "30 [Sun@21 4; Mon@0 1; Sat@23 2]";
        // An odd day does not make the answer unreadable: the bucket keeps its hour and count and
        // only loses its weekday.
        QTest::newRow("heatmap, a day past Saturday has no weekday")
            << int(heatmap)
            << QByteArray(R"({"windowDays":7,"buckets":[{"dayOfWeek":7,"hour":1,"currency":"RUB","count":1,"revenue":1}]})")
            << "7 [?@1 1]";
        // No summary shows the revenue, yet it is required. One incomplete bucket fails the whole
        // answer instead of being left out.
        QTest::newRow("heatmap bucket without revenue")
            << int(heatmap) << QByteArray(R"({"windowDays":7,"buckets":[{"dayOfWeek":1,"hour":1,"currency":"RUB","count":1}]})")
            << "!unexpected";
        // Counts are strict here, unlike in the forecast score, where 3.9 is accepted and cut to
        // 3.
        QTest::newRow("heatmap bucket, a fractional count")
            << int(heatmap)
            << QByteArray(R"({"windowDays":7,"buckets":[{"dayOfWeek":1,"hour":1,"currency":"RUB","count":1.5,"revenue":1}]})")
            << "!unexpected";
        QTest::newRow("heatmap without window") << int(heatmap) << QByteArray(R"({"buckets":[]})") << "!unexpected";
        // The first item leaves out floorMinor and externalReferenceUsd, the second has a null
        // floor and a whole 4 as reference. Missing and null both show as a dash, and the whole
        // number reads as a real.
        QTest::newRow("stale, optional keys missing or null")
            << int(stale)
            << QByteArray(R"({"items":[{"accountId":"a1","accountLabel":"Основной RUB","marketHashName":"M","staleCount":2,)"
                          R"("oldestDays":20,"currency":"RUB"},{"accountId":"a2","accountLabel":"Долларовый",)"
                          R"("marketHashName":"N","staleCount":1,"oldestDays":15,"floorMinor":null,"currency":"USD",)"
                          R"("externalReferenceUsd":4}]})")
            << "Основной RUB M 2x 20d - RUB -; Долларовый N 1x 15d - USD 4";
        QTest::newRow("stale without the account id it does not keep")
            << int(stale)
            << QByteArray(R"({"items":[{"accountLabel":"A","marketHashName":"M","staleCount":2,"oldestDays":20,"currency":"RUB"}]})")
            << "!unexpected";
        // A bad element is not skipped: it fails the whole list.
        QTest::newRow("stale, an element that is no object")
            << int(stale) << QByteArray(R"({"items":[null]})") << "!unexpected";
        QTest::newRow("stale without items") << int(stale) << QByteArray("{}") << "!unexpected";
        // Without protectedDimension the dimension counts as open, and a missing side reads the
        // same as the null side in the next row.
        QTest::newRow("dimension without sides")
            << int(insights) << QByteArray(R"({"windowDays":30,"dimensions":[{"key":"k","label":"Шаг"}]})")
            << "30 [k Шаг open a(none) b(none)]";
        QTest::newRow("dimension with null sides")
            << int(insights)
            << QByteArray(R"({"windowDays":30,"dimensions":[{"key":"k","label":"Шаг","protectedDimension":true,"a":null,"b":null}]})")
            << "30 [k Шаг protected a(none) b(none)]";
        // The 2 has no fraction in the JSON and still has to fill a double. Side b leaves out
        // margin, score and users, which gives three dashes, so those are optional within a side.
        QTest::newRow("a whole sales rate is a real")
            << int(benchmark)
            << QByteArray(R"({"windowDays":30,"minDistinctUsers":5,"dimensions":[{"key":"k","label":"L",)"
                          R"("a":{"label":"A","policyCount":3,"salesCount":9,"salesPerPolicyPerDay":2,"avgMarginPercent":7,)"
                          R"("score":60,"distinctUserCount":8},"b":{"label":"B","policyCount":1,"salesCount":0,)"
                          R"("salesPerPolicyPerDay":0.26}}]})")
            << "30 5 [k L open a(A 3/9 2.0 7 60 8) b(B 1/0 0.3 - - -)]";
        // A whole side may be absent, but one that is present must have its sales rate.
        QTest::newRow("side without sales rate")
            << int(benchmark)
            << QByteArray(R"({"windowDays":30,"minDistinctUsers":5,"dimensions":[{"key":"k","label":"L",)"
                          R"("a":{"label":"A","policyCount":3,"salesCount":9}}]})")
            << "!unexpected";
        // Only null and a missing key mean "no side"; another type fails rather than passing for
        // an absent one.
        QTest::newRow("side that is a text")
            << int(insights) << QByteArray(R"({"windowDays":30,"dimensions":[{"key":"k","label":"L","b":"B"}]})")
            << "!unexpected";
        // Only the benchmark insists on this key: the insights rows above read without it.
        QTest::newRow("benchmark without minimum of users")
            << int(benchmark) << QByteArray(R"({"windowDays":30,"dimensions":[]})") << "!unexpected";
        QTest::newRow("liquidity null") << int(liquidity) << QByteArray(R"({"forecast":null})") << "none";
        QTest::newRow("liquidity missing") << int(liquidity) << QByteArray("{}") << "none";
        QTest::newRow("liquidity a text") << int(liquidity) << QByteArray(R"({"forecast":"soon"})") << "!unexpected";
        QTest::newRow("liquidity, whole days")
            << int(liquidity) << QByteArray(R"({"forecast":{"medianDaysToSell":3,"sampleSize":12,"windowDays":30}})")
            << "3 12";
        // Differs from the row above only in windowDays, which is therefore required although the
        // summary leaves it out.
        QTest::newRow("liquidity without window")
            << int(liquidity) << QByteArray(R"({"forecast":{"medianDaysToSell":3,"sampleSize":12}})") << "!unexpected";
        // Each key has a fallback: the count and both sums become 0, the factor 1, the days and
        // copies stay empty, and the pump flag is off.
        QTest::newRow("forecast score of an empty object") << int(forecastScore) << QByteArray("{}")
                                                           << "0 0 0 1 - - - - no-pump";
        // Two ways of making whole numbers meet here. Money rounds halves away from zero, 12.5 to
        // 13 and -12.5 to -13, while counts just lose the fraction, 3.9 to 3 and -2.7 to -2. A
        // null median is the same as a missing one.
        QTest::newRow("forecast score, halves away from zero, counts cut")
            << int(forecastScore)
            << QByteArray(R"({"scored":3.9,"forecastNetMinor":12.5,"realisedNetMinor":-12.5,"factor":0.5,)"
                          R"("medianForecastHoldDays":4,"medianRealisedHoldDays":null,"copiesSold":-2.7,"copiesHeld":6,)"
                          R"("byKind":{"pumpShown":true}})")
            << "3 13 -13 0.5 4 - -2 6 pump";
        // The flag is lenient where numbers are not: the text "true" merely leaves it off, while
        // the text "1.2" as factor fails the answer two rows below.
        QTest::newRow("forecast score, pump shown only for true")
            << int(forecastScore) << QByteArray(R"({"byKind":{"pumpShown":"true"}})") << "0 0 0 1 - - - - no-pump";
        QTest::newRow("forecast score, byKind not an object")
            << int(forecastScore) << QByteArray(R"({"byKind":[true]})") << "0 0 0 1 - - - - no-pump";
        QTest::newRow("forecast score, a number that is a text")
            << int(forecastScore) << QByteArray(R"({"factor":"1.2"})") << "!unexpected";
        // A JSON true is not taken for 1.
        QTest::newRow("forecast score, a count that is a flag")
            << int(forecastScore) << QByteArray(R"({"copiesHeld":true})") << "!unexpected";
        QTest::newRow("craft prepared without message")
            << int(prepare)
            << QByteArray(R"({"ready":false,"accountLabel":"A","requiredCopies":10,"alreadyAvailableCount":3,)"
                          R"("unlistSucceeded":0,"unlistFailed":0,"totalAvailableNow":3})")
            << "!unexpected";
        // The body is valid JSON, a bare string, so the failure comes from its type and not from
        // the parser.
        QTest::newRow("chart not an object") << int(chartWeek) << QByteArray(R"("week")") << "!unexpected";
    }
    void answersRead() {
        QFETCH(int, op);
        QFETCH(QByteArray, answer);
        QFETCH(QString, summary);
        // The answer is captured by value because the server keeps the handler and calls it later.
        // The bytes go out raw, so missing keys and fractions reach the client exactly as the row
        // spells them.
        server().setFallback([answer](const RecordedRequest&) { return Reply::raw(answer, 200, "application/json"); });
        const auto out = settle(runAnalytics(client(), op));
        // Tells an operation that never finished from one that failed before either branch looks
        // at the result.
        QVERIFY(out.done);
        if (summary == "!unexpected") {
            QVERIFY(out.failure<ApiException>());
            QCOMPARE(out.failure<ApiException>()->message(), kUnexpectedRu);
            // The server did answer with 200, so the exception for an unreadable body must not
            // carry a status as if the request had been refused.
            QVERIFY(!out.failure<ApiException>()->statusCode());
        } else {
            QVERIFY2(out.ok(), out.failure<ApiException>() ? qPrintable(out.failure<ApiException>()->message()) : "");
            QCOMPARE(*out.value, summary);
        }
    }

    // Every GET reads its answer on a demo-mode client, and nothing reaches the network.
    void demoAnswersRead_data() {
        // Each row holds a ready call. The first part of OP_TEXT uses c, the client handed over in
        // demoAnswersRead(), and the second turns the result v into text.
        QTest::addColumn<TextCall>("call");
        QTest::addColumn<QString>("shown");
        // The text comes from empty(), so "0" means that there are sales.
        QTest::newRow("sales chart")
            << OP_TEXT(c.getSalesChart(QString::fromUtf8("AK-47 | Redline (Field-Tested)"), ChartPeriod::week),
                       QString::number(v.sales.empty()))
            << "0";
        QTest::newRow("heatmap") << OP_TEXT(c.getSalesHeatmap(), QString::number(v.buckets.empty())) << "0";
        // The numbers in these rows come from the demo's data, so a change to the demo's answers
        // has to be repeated here.
        QTest::newRow("stale") << OP_TEXT(c.getStaleListings(), QString::number(v.size())) << "4";
        QTest::newRow("benchmark") << OP_TEXT(c.getStrategyBenchmark(), QString::number(v.dimensions.size())) << "3";
        QTest::newRow("insights") << OP_TEXT(c.getStrategyInsights(), QString::number(v.dimensions.size())) << "3";
        // "1" means a forecast is present. The row has to ask, because an absent forecast would
        // read without failure too.
        QTest::newRow("liquidity")
            << OP_TEXT(c.getLiquidityForecast(QString::fromUtf8("AK-47 | Redline (Field-Tested)")),
                       QString::number(v.has_value()))
            << "1";
        QTest::newRow("forecast score") << OP_TEXT(c.getForecastScore(), QString::number(v.scored)) << "42";
        QTest::newRow("crafts") << OP_TEXT(c.getCraftRecommendations(), QString::number(v.candidates.size())) << "2";
    }
    void demoAnswersRead() {
        QFETCH(TextCall, call);
        QFETCH(QString, shown);
        // The client gets the address of the running fake server, so a request that slipped past
        // the demo would be recorded there and break the last check.
        auto demo = demoClient(server().baseUrl());
        const auto out = settle(call(*demo));
        if (!out.ok()) QFAIL(qPrintable(failureSaid(out)));
        QCOMPARE(*out.value, shown);
        QCOMPARE(int(server().requests().size()), 0);
    }
};

QUANDREL_TEST(TstSalesAnalyticsRequests);
#include "tst_sales_analytics_requests.moc"
