// The decision and capital analytics: what each operation sends, how strictly its answer is
// read (one bad element fails the whole answer), and that the demo answers each of them.
#include <QFile>
#include <QtTest>

#include "async_test.h"
#include "demo_answers.h"
#include "fake_server.h"
#include "operation_rows.h"
#include "rest_fixture.h"
#include "services/client_errors_hook.h"
#include "services/demo_server.h"
#include "services/demo_transport_slot.h"
#include "test_registry.h"
#include "test_values.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Counts the client errors reported during one test or data row. It sits at file scope so that the
// hook set in init needs no capture.
int gAnalyticsErrors = 0;

// An absent value prints as "-", so a summary tells "not given" apart from 0. The overload below
// does the same for whole amounts.
QString optText(const std::optional<double>& v) { return v ? QString::number(*v) : QStringLiteral("-"); }
QString optText(const std::optional<qint64>& v) { return v ? QString::number(*v) : QStringLiteral("-"); }

// Flattens a report into one line, so a data row can state the whole expected reading as a single
// string. The order is currency, pending, the cards in brackets, then the scheduled hour, the
// quietest hour and yes or no. Fields left out of the text are still covered by rows that give
// them a wrong kind.
QString decisionsText(const DecisionReport& r) {
    QStringList cards;
    for (const auto& s : r.scorecards) {
        // An empty source leaves a leading colon: a card of defaults prints as ":lower:0:-".
        QString card = QStringList{s.source, s.direction, QString::number(s.decisions), optText(s.workedShare)}.join(QLatin1Char(':'));
        // The money part is added when the optional is set, so missing money and money made of
        // zeros give different texts.
        if (s.money) {
            const DecisionMoney& m = *s.money;
            // Chained arg calls fill the lowest marker still open, one after another. The last
            // call takes two strings and fills %7 and %8 in one go.
            card += QStringLiteral(":money %1/%2 %3/%4 %5/%6 %7 %8")
                        .arg(m.revenueBeforeMinor)
                        .arg(m.revenueAfterMinor)
                        .arg(m.marginBeforeMinor)
                        .arg(m.marginAfterMinor)
                        .arg(m.costedBefore)
                        .arg(m.costedAfter)
                        .arg(optText(m.controlRevenueRatio), optText(m.excessRevenueMinor));
        }
        cards << card;
    }
    // The cards go in before the later arguments, so a text such as "%4" inside a source would be
    // taken for a marker. Keep percent signs out of the test data.
    return QStringLiteral("%1 %2 [%3] quiet %4 %5 %6")
        .arg(r.currency)
        .arg(r.pending)
        .arg(cards.join(QLatin1Char('|')))
        .arg(r.quietHour.scheduledHourUtc)
        .arg(optText(r.quietHour.quietestHourUtc))
        .arg(r.quietHour.scheduleIsQuiet ? "yes" : "no");
}

// Prints the plan's currency and the idle part's currency separately, because each is read on its
// own and they can differ.
QString capitalText(const CapitalPlan& p) {
    QStringList lists;
    // Stockouts and gaps share one bracketed list, stockouts first. The words "out" and "gap" tell
    // them apart.
    for (const auto& s : p.stockouts)
        lists << QStringLiteral("out %1 %2 %3 %4").arg(s.marketHashName).arg(s.listed).arg(s.daysOfStock).arg(s.profitAtRiskMinor);
    for (const auto& g : p.gaps) lists << QStringLiteral("gap %1 %2 %3").arg(g.marketHashName).arg(g.profitPerWeekMinor).arg(g.maxBuyPrice);
    const IdleCapital& i = p.idle;
    return QStringLiteral("%1 idle %2 %3 %4 %5 %6 forecast %7 %8 [%9]")
        .arg(p.currency, i.currency)
        .arg(i.frozenMinor)
        .arg(i.deadCopies)
        .arg(i.deadSkins)
        .arg(optText(i.foregonePerWeekMinor))
        .arg(p.forecastRevenueMinor)
        .arg(p.forecastProfitMinor)
        .arg(lists.join(QLatin1Char('|')));
}

// The retention after the brackets belongs to the whole report; a skin's own retention is not
// printed. The pair with a slash is compared skins over tracked skins.
QString elasticityText(const ElasticityReport& r) {
    QStringList skins;
    for (const auto& s : r.skins)
        skins << QStringLiteral("%1 %2 %3 %4 %5 %6")
                     .arg(s.marketHashName)
                     .arg(s.cheapPremium)
                     .arg(s.pricyPremium)
                     .arg(s.cheapSalesPerDay)
                     .arg(s.pricySalesPerDay)
                     .arg(s.verdict);
    return QStringLiteral("[%1] %2 %3/%4 %5 %6")
        .arg(skins.join(QLatin1Char('|')), optText(r.retention))
        .arg(r.skinsCompared)
        .arg(r.skinsTracked)
        .arg(r.daysAbovePremiumShare)
        .arg(optText(r.medianPremium));
}

// With no suggestions and no note this gives "[] " with a blank at the end, and the expected
// strings have to keep that blank.
QString restockText(const RestockReport& r) {
    QStringList rows;
    for (const auto& s : r.suggestions)
        rows << QStringLiteral("%1 %2 %3 %4 %5 %6")
                    .arg(s.marketHashName, s.currency)
                    .arg(s.avgSaleAsk)
                    .arg(s.maxBuyPrice)
                    .arg(s.salesPerWeek)
                    .arg(optText(s.lisCeilingMinor));
    return QStringLiteral("[%1] %2").arg(rows.join(QLatin1Char('|')), r.note);
}

// There are no brackets here, so an empty list becomes an empty string.
QString crossText(const std::vector<CrossMarketRow>& rows) {
    QStringList out;
    for (const auto& r : rows)
        out << QStringLiteral("%1 %2 %3 %4 %5").arg(r.marketHashName).arg(r.copies).arg(r.ourAsk).arg(r.gapToBest).arg(r.bestVenue);
    return out.join(QLatin1Char('|'));
}

// Takes the list of skins directly, as the call gives no record around it. Like crossText, it
// turns an empty list into an empty string.
QString failingText(const std::vector<SkinCompletion>& rows) {
    QStringList out;
    for (const auto& r : rows)
        out << QStringLiteral("%1 %2 %3 %4 %5").arg(r.marketHashName).arg(r.sales).arg(r.failed).arg(r.failureRate).arg(r.lostMinor);
    return out.join(QLatin1Char('|'));
}

// The bar that joins the skins may also occur within a name, as in "AK-47 | Vulcan". That does no
// harm, since the text is compared whole and not split again.
QString lossesText(const PricingLosses& l) {
    QStringList out;
    for (const auto& s : l.pushedOut)
        out << QStringLiteral("%1 %2 %3 %4 %5")
                   .arg(s.marketHashName)
                   .arg(s.ourStock)
                   .arg(s.cheaperRivals)
                   .arg(s.bookSize)
                   .arg(optText(s.frozenMinor));
    return QStringLiteral("[%1] %2").arg(out.join(QLatin1Char('|'))).arg(l.totalMissedMinor);
}

}  // namespace

// The data rows carry the call itself as a value, so one test body serves many operations:
// onTheWire looks at the request that left, answersRead at what became of the answer. Both run
// each row with a new client.
class TstAnalyticsRequests final : public QObject {
    Q_OBJECT

    RestFixture _rest;
    // Looked up on each use and not stored, so it follows whichever server the fixture holds at
    // that moment.
    FakeServer& server() { return *_rest.server; }
    std::shared_ptr<ApiClient> client() { return ApiClient::create(server().baseUrl(), "ru", QStringLiteral("t0k")); }

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    void init() {
        _rest.fresh();
        gAnalyticsErrors = 0;
        // Replaces the process-wide reporter with one that counts. The counter is zeroed just
        // before, so each data row starts from 0.
        clientErrors::setReporterForTests([](std::exception_ptr) { ++gAnalyticsErrors; });
    }
    void cleanup() {
        // Set before done, so a report raised while the fixture winds down no longer reaches the
        // counter.
        clientErrors::setReporterForTests([](std::exception_ptr) {});
        _rest.done();
    }

    void onTheWire_data() {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        // Called without a number of days, so this row pins the default of 60. The failing skins
        // row pins 30 and the pricing losses row 7 in the same way; rows that pass a number expect
        // it back in the query.
        QTest::newRow("decisions") << OP_CALL(c.getDecisionReport()) << "/accounts/decisions" << "days=60";
        QTest::newRow("capital") << OP_CALL(c.getCapitalPlan(30)) << "/accounts/capital" << "days=30";
        QTest::newRow("elasticity") << OP_CALL(c.getElasticity(7)) << "/accounts/elasticity" << "days=7";
        QTest::newRow("restock") << OP_CALL(c.getRestock(90)) << "/accounts/restock" << "days=90";
        // An empty query text means that no parameter may be sent.
        QTest::newRow("cross-market") << OP_CALL(c.getCrossMarket()) << "/accounts/cross-market" << "";
        // The path says buyers although the call asks for failing skins. The same address is
        // expected in no other row.
        QTest::newRow("failing skins") << OP_CALL(c.getFailingSkins()) << "/accounts/buyers" << "days=30";
        QTest::newRow("pricing losses") << OP_CALL(c.getPricingLosses()) << "/accounts/pricing-losses" << "days=7";
        QTest::newRow("stuck stock") << OP_CALL(c.getStuckStock()) << "/sell-channels/stuck-stock" << "";
    }
    void onTheWire() {
        QFETCH(Call, call);
        QFETCH(QString, path);
        QFETCH(QString, query);
        // Any path gets an answer, so a call to a wrong address still completes and is then caught
        // by the path comparison. It also means that each of these operations has to accept an
        // empty object.
        server().setFallback([](const RecordedRequest&) { return Reply::json(Json::object()); });
        const auto out = settle(call(*client()));
        // The condition in the message is needed because a successful call has no ApiException to
        // ask for its text.
        QVERIFY2(out.ok(), out.failure<ApiException>() ? qPrintable(out.failure<ApiException>()->message()) : "failed");
        // Waits for the request to be recorded. As the count must be exactly 1, last() below is
        // surely this call's request.
        QTRY_COMPARE(server().requests().size(), size_t(1));
        const RecordedRequest& sent = server().last();
        QCOMPARE(sent.method, QByteArray("GET"));
        QCOMPARE(sent.path, path);
        QCOMPARE(queryText(sent.query), query);
        QVERIFY(!sent.hasBody());
    }

    // summary "!unexpected": the answer breaks a reading rule; it fails whole, as the
    // unexpected answer, and is reported as a client error.
    void answersRead_data() {
        QTest::addColumn<TextCall>("call");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("summary");

        // Pairs the call with the function that turns its result into text. The names c and v come
        // from the macro: the client to call and the value that was read.
        const auto decisions = OP_TEXT(c.getDecisionReport(), decisionsText(v));
        // The defaults in order: RUB, nothing pending, no cards, scheduled hour 3, no quietest
        // hour, not quiet.
        QTest::newRow("decisions of an empty answer") << decisions << QByteArray("{}") << "RUB 0 [] quiet 3 - no";
        // A null part reads the same as a missing one, lists and objects included.
        QTest::newRow("decisions with null parts")
            << decisions << QByteArray(R"({"currency":null,"pending":null,"scorecards":null,"quietHour":null})")
            << "RUB 0 [] quiet 3 - no";
        // Amounts of money with a fraction are accepted and cut toward zero: 1234.9 gives 1234,
        // -50.7 gives -50 and -9.9 gives -9. Rounding down would give -51 and -10. Counts are
        // stricter, as the rows with 5.0 and 5e0 show.
        QTest::newRow("decisions read")
            << decisions
            << QByteArray(R"({"currency":"USD","evaluated":4,"pending":2,"scorecards":[)"
                          R"({"source":"auto_floor","direction":"raise","decisions":3,"salesBefore":1,"salesAfter":2,)"
                          R"("salesRatio":2,"workedShare":0.5,"money":{"moneyDecisions":3.2,"revenueBeforeMinor":1234.9,)"
                          R"("revenueAfterMinor":-50.7,"marginBeforeMinor":1,"marginAfterMinor":2,"costedBefore":3,)"
                          R"("costedAfter":4,"revenueRatio":1.5,"controlRevenueRatio":1,"excessRevenueMinor":-9.9}}],)"
                          R"("quietHour":{"scheduledHourUtc":4,"quietestHourUtc":2,"salesByHourUtc":[0,1,2],"scheduleIsQuiet":true}})")
            << "USD 2 [auto_floor:raise:3:0.5:money 1234/-50 1/2 3/4 1 -9] quiet 4 2 yes";
        QTest::newRow("a scorecard of defaults: lower, no share, no money")
            << decisions << QByteArray(R"({"scorecards":[{}]})") << "RUB 0 [:lower:0:-] quiet 3 - no";
        // Money of another kind counts as none and the card stays readable. This leniency is for
        // the money part; a quiet hour that is a list fails the whole answer.
        QTest::newRow("money that is a list is none")
            << decisions << QByteArray(R"({"scorecards":[{"money":[1,2]}]})") << "RUB 0 [:lower:0:-] quiet 3 - no";
        QTest::newRow("money that is a number is none")
            << decisions << QByteArray(R"({"scorecards":[{"money":5}]})") << "RUB 0 [:lower:0:-] quiet 3 - no";
        // An empty object does count as money: the six plain figures read 0 and the two optional
        // ones "-".
        QTest::newRow("money of defaults") << decisions << QByteArray(R"({"scorecards":[{"money":{}}]})")
                                           << "RUB 0 [:lower:0:-:money 0/0 0/0 0/0 - -] quiet 3 - no";
        QTest::newRow("an hour of sales that is not whole")
            << decisions << QByteArray(R"({"quietHour":{"salesByHourUtc":[1,1.5]}})") << "!unexpected";
        // The written form decides, not the value: 1.0 is a real to the JSON parser, even though
        // it equals a whole number.
        QTest::newRow("an hour written 1.0") << decisions << QByteArray(R"({"quietHour":{"salesByHourUtc":[1.0]}})")
                                             << "!unexpected";
        QTest::newRow("a whole count sent as 5.0") << decisions << QByteArray(R"({"pending":5.0})") << "!unexpected";
        // An exponent also makes the number a real, so 5e0 is refused like 5.0.
        QTest::newRow("a whole count sent as 5e0") << decisions << QByteArray(R"({"scorecards":[{"decisions":5e0}]})")
                                                   << "!unexpected";
        // `evaluated` doesn't appear in the summary, yet its kind is still checked. The next row
        // shows the same inside money.
        QTest::newRow("a dropped key of the wrong kind") << decisions << QByteArray(R"({"evaluated":"46"})")
                                                         << "!unexpected";
        QTest::newRow("a dropped money key of the wrong kind")
            << decisions << QByteArray(R"({"scorecards":[{"money":{"revenueRatio":"x"}}]})") << "!unexpected";
        // The first card is readable by itself, as an earlier row shows, so the 7 alone brings
        // down the whole answer.
        QTest::newRow("a scorecard that is not an object") << decisions << QByteArray(R"({"scorecards":[{},7]})")
                                                           << "!unexpected";
        QTest::newRow("a quiet hour that is a list") << decisions << QByteArray(R"({"quietHour":[]})") << "!unexpected";
        QTest::newRow("a flag that is a text")
            << decisions << QByteArray(R"({"quietHour":{"scheduleIsQuiet":"yes"}})") << "!unexpected";
        QTest::newRow("decisions not an object") << decisions << QByteArray("[]") << "!unexpected";

        const auto capital = OP_TEXT(c.getCapitalPlan(30), capitalText(v));
        // The plan's USD doesn't carry over to the idle part, which keeps its own default of RUB.
        QTest::newRow("capital without idle") << capital << QByteArray(R"({"currency":"USD"})")
                                              << "USD idle RUB 0 0 0 - forecast 0 0 []";
        // Each group of figures has its own place in the text: idle gives "100 2 1 7", the
        // forecast "900 90", the stockout "AWP 2 6.5 40" and the gap "M4 41 239". Days of stock
        // may have a fraction, while windowDays and the sales per week are read but not printed.
        QTest::newRow("capital read")
            << capital
            << QByteArray(R"({"windowDays":30,"idle":{"currency":"RUB","frozenMinor":100,"deadCopies":2,"deadSkins":1,)"
                          R"("weeklyReturnRate":0.02,"foregonePerWeekMinor":7},"forecastRevenueMinor":900,)"
                          R"("forecastProfitMinor":90,"stockouts":[{"marketHashName":"AWP","listed":2,"salesPerWeek":1.5,)"
                          R"("daysOfStock":6.5,"profitAtRiskMinor":40}],"gaps":[{"marketHashName":"M4","salesPerWeek":3,)"
                          R"("profitPerWeekMinor":41,"avgSaleAsk":268,"maxBuyPrice":239}]})")
            << "RUB idle RUB 100 2 1 7 forecast 900 90 [out AWP 2 6.5 40|gap M4 41 239]";
        // The highest price to buy at must be written as a whole number, so 1500.0 fails although
        // nothing would be lost in converting it.
        QTest::newRow("a gap whose price to buy up to is 1500.0")
            << capital << QByteArray(R"({"gaps":[{"marketHashName":"M4","maxBuyPrice":1500.0}]})") << "!unexpected";
        // The skin's name is required, unlike the figures, which fall back to 0.
        QTest::newRow("a stockout without its skin") << capital << QByteArray(R"({"stockouts":[{"listed":2}]})")
                                                     << "!unexpected";
        QTest::newRow("days of stock that is a text")
            << capital << QByteArray(R"({"stockouts":[{"marketHashName":"AWP","daysOfStock":"6"}]})") << "!unexpected";
        // windowDays is not part of the summary, so this row is what shows that it must be whole.
        QTest::newRow("a window of 30.5 days") << capital << QByteArray(R"({"windowDays":30.5})") << "!unexpected";

        const auto elasticity = OP_TEXT(c.getElasticity(30), elasticityText(v));
        QTest::newRow("elasticity of an empty answer") << elasticity << QByteArray("{}") << "[] - 0/0 0 -";
        // 0.81 is the report's retention and not the skin's 0.6, so mixing up the two would show
        // here. The verdict is missing from the answer and reads as "untested".
        QTest::newRow("a skin without a verdict is untested")
            << elasticity
            << QByteArray(R"({"skins":[{"marketHashName":"AK","cheapPremium":1,"pricyPremium":1.12,"cheapSalesPerDay":0.4,)"
                          R"("pricySalesPerDay":0.25,"retention":0.6,"daysObserved":27}],"retention":0.81,"skinsCompared":1,)"
                          R"("skinsTracked":14,"daysAbovePremiumShare":0.37,"medianPremium":1})")
            << "[AK 1 1.12 0.4 0.25 untested] 0.81 1/14 0.37 1";
        // The days observed are not printed either; a fraction there still fails the answer.
        QTest::newRow("days observed of 27.5") << elasticity
                                               << QByteArray(R"({"skins":[{"marketHashName":"AK","daysObserved":27.5}]})")
                                               << "!unexpected";

        const auto restock = OP_TEXT(c.getRestock(30), restockText(v));
        // The blank after the brackets is where the empty note would stand.
        QTest::newRow("restock of an empty answer") << restock << QByteArray("{}") << "[] ";
        // The ceiling takes a real, unlike the ask and the price to buy up to in the same
        // suggestion. The currency is not sent and reads as RUB.
        QTest::newRow("a ceiling of 1500.0 is kept as 1500")
            << restock
            << QByteArray(R"({"suggestions":[{"marketHashName":"AK","avgSaleAsk":2334,"maxBuyPrice":2050,)"
                          R"("salesPerWeek":2.6,"daysOfStock":16.2,"profitPerWeek":673,"lisCeilingMinor":1500.0}],)"
                          R"("autoBuyArmedPolicies":2,"note":"Цены с запасом"})")
            << "[AK RUB 2334 2050 2.6 1500] Цены с запасом";
        // A negative amount tells cutting from rounding down: -1500.9 gives -1500 and not -1501.
        QTest::newRow("a ceiling cut toward zero")
            << restock << QByteArray(R"({"suggestions":[{"marketHashName":"AK","lisCeilingMinor":-1500.9}]})")
            << "[AK RUB 0 0 0 -1500] ";
        // Here a fraction is refused where the ceiling above would have been cut.
        QTest::newRow("an average ask of 2334.5")
            << restock << QByteArray(R"({"suggestions":[{"marketHashName":"AK","avgSaleAsk":2334.5}]})") << "!unexpected";
        QTest::newRow("a note that is a number") << restock << QByteArray(R"({"note":1})") << "!unexpected";

        const auto cross = OP_TEXT(c.getCrossMarket(), crossText(v));
        // A missing list reads as an empty one and gives an empty text, while the row with an
        // object in its place fails.
        QTest::newRow("cross-market without rows") << cross << QByteArray("{}") << "";
        // A null venue price is accepted, and a row without bestVenue reads as skinport. The gap
        // is taken from the answer as sent.
        QTest::newRow("a row without its best venue names skinport")
            << cross << QByteArray(R"({"rows":[{"marketHashName":"AWP","copies":2,"ourAsk":947,"skinportPrice":1012,)"
                                   R"("lisSkinsPrice":null,"gapToBest":0.069}]})")
            << "AWP 2 947 0.069 skinport";
        QTest::newRow("rows that are an object") << cross << QByteArray(R"({"rows":{}})") << "!unexpected";
        // The venue price is not in the summary but has to be whole all the same.
        QTest::newRow("a venue price of 10.5")
            << cross << QByteArray(R"({"rows":[{"marketHashName":"AWP","skinportPrice":10.5}]})") << "!unexpected";

        const auto failing = OP_TEXT(c.getFailingSkins(), failingText(v));
        // The list is read from `worstSkins`. The element under `skins` has no name and would fail
        // the answer if it were read as a skin, so its presence shows that this key is left alone.
        QTest::newRow("the worst skins are read")
            << failing
            << QByteArray(R"({"worstSkins":[{"marketHashName":"Kilowatt Case","sales":38,"failed":6,"failureRate":0.158,)"
                          R"("lostMinor":126}],"skins":[{"x":1}]})")
            << "Kilowatt Case 38 6 0.158 126";
        QTest::newRow("failing skins without the list") << failing << QByteArray("{}") << "";
        // A missing list is fine, but an element in it without a name is not.
        QTest::newRow("a failing skin without its name") << failing << QByteArray(R"({"worstSkins":[{"sales":1}]})")
                                                         << "!unexpected";

        const auto losses = OP_TEXT(c.getPricingLosses(), lossesText(v));
        QTest::newRow("pricing losses of an empty answer") << losses << QByteArray("{}") << "[] 0";
        // The second skin gives just its name and a null amount: its three counts read 0 and the
        // frozen sum "-", which yields "AK-47 | Vulcan 0 0 0 -".
        QTest::newRow("pricing losses read")
            << losses
            << QByteArray(R"({"pushedOut":[{"marketHashName":"AK","ourStock":6,"cheaperRivals":38,"bookSize":212,)"
                          R"("ourAsk":2334,"frozenMinor":11880},{"marketHashName":"AK-47 | Vulcan","frozenMinor":null}],)"
                          R"("totalMissedMinor":1439})")
            << "[AK 6 38 212 11880|AK-47 | Vulcan 0 0 0 -] 1439";
        // This total must be whole, whereas the money of a scorecard is cut.
        QTest::newRow("a total missed of 1439.5") << losses << QByteArray(R"({"totalMissedMinor":1439.5})") << "!unexpected";
        QTest::newRow("a pushed-out skin that is a text") << losses << QByteArray(R"({"pushedOut":["AK"]})")
                                                          << "!unexpected";
    }
    void answersRead() {
        QFETCH(TextCall, call);
        QFETCH(QByteArray, answer);
        QFETCH(QString, summary);
        // The bytes are captured by value, because the server keeps the function after this test
        // body and its locals are gone.
        server().setFallback([answer](const RecordedRequest&) { return Reply::raw(answer, 200, "application/json"); });
        const auto out = settle(call(*client()));
        // Checked apart from ok, since a refused answer is a finished call too.
        QVERIFY(out.done);
        if (summary == "!unexpected") {
            QVERIFY(out.failure<ApiException>());
            QCOMPARE(out.failure<ApiException>()->message(), kUnexpectedRu);
            // The answer came with status 200, and a reading failure carries no status. That tells
            // it apart from a refusal by the server.
            QVERIFY(!out.failure<ApiException>()->statusCode());
            // Exactly one report per failed reading; init has set the counter back to 0 for this
            // row.
            QCOMPARE(gAnalyticsErrors, 1);
        } else {
            QVERIFY2(out.ok(), out.failure<ApiException>() ? qPrintable(out.failure<ApiException>()->message()) : "");
            QCOMPARE(*out.value, summary);
        }
    }

    // A refusal is the server's: its code and readable message as for every run operation.
    void failuresAreTheServers() {
        // operator_only is a code the client has its own words for, so those are shown and the
        // server's "Нельзя" is not.
        server().setFallback([](const RecordedRequest&) {
            return Reply::json(Json{{"error", "operator_only"}, {"message", "Нельзя"}}, 403);
        });
        const auto refused = settle(client()->getCapitalPlan(30));
        QCOMPARE(refused.failure<ApiCodedException>()->errorCode(), QString("operator_only"));
        QCOMPARE(refused.failure<ApiException>()->message(), QString("Доступно только создателю сервиса"));
        // Without an error code the server's own message is passed on unchanged, together with the
        // status.
        server().setFallback([](const RecordedRequest&) { return Reply::json(Json{{"message", "Отчёт ещё считается"}}, 503); });
        const auto busy = settle(client()->getRestock(30));
        QCOMPARE(busy.failure<ApiException>()->message(), QString("Отчёт ещё считается"));
        QCOMPARE(busy.failure<ApiException>()->statusCode().value_or(0), 503);
        // Covers both refusals above: an HTTP error with a readable message is not reported as a
        // client error.
        QCOMPARE(gAnalyticsErrors, 0);
    }

    // Every analysis answers in the demo with figures of the demo's skins, without the network.
    void demoAnswersRead() {
        // The demo client gets the address of the fake server, so a request that left the demo
        // would be recorded there and fail the last check.
        auto demo = demoClient(server().baseUrl(), QStringLiteral("guvr-xdla-qfib"));

        const auto decisions = settle(demo->getDecisionReport());
        QVERIFY(decisions.ok());
        // Has to come before front() below, which is undefined on an empty list. A failed QVERIFY
        // leaves the function at once.
        QVERIFY(!decisions.value->scorecards.empty());
        QVERIFY(decisions.value->scorecards.front().money);
        const auto capital = settle(demo->getCapitalPlan(30));
        QVERIFY(capital.ok());
        // Both lists need an entry, so that neither half of the capital view is empty in the demo.
        QVERIFY(!capital.value->gaps.empty() && !capital.value->stockouts.empty());
        const auto elasticity = settle(demo->getElasticity(30));
        QVERIFY(elasticity.ok());
        QVERIFY(!elasticity.value->skins.empty());
        const auto restock = settle(demo->getRestock(30));
        QVERIFY(restock.ok());
        QVERIFY(!restock.value->suggestions.empty());
        const auto cross = settle(demo->getCrossMarket());
        QVERIFY(cross.ok());
        // Here the value is the list itself, with no record around it; the same goes for the
        // failing skins.
        QVERIFY(!cross.value->empty());
        const auto failing = settle(demo->getFailingSkins());
        QVERIFY(failing.ok());
        QVERIFY(!failing.value->empty());
        const auto losses = settle(demo->getPricingLosses());
        QVERIFY(losses.ok());
        QVERIFY(!losses.value->pushedOut.empty());
        const auto stuck = settle(demo->getStuckStock());
        QVERIFY(stuck.ok());
        QVERIFY(!stuck.value->skins.empty());
        // Checked once at the end, so it covers all eight calls made through the demo client.
        QCOMPARE(server().requests().size(), size_t(0));
    }
};

QUANDREL_TEST(TstAnalyticsRequests);
#include "tst_analytics_requests.moc"
