/*
 * Feeds JSON texts to the fromJson readers of the business, craft, overview, oracle, trade,
 * performance, fee and tax records and compares what comes out. A text is parsed by reportJson, in
 * some tests laid over a smallest valid answer built by a helper, and handed to a reader, which
 * returns a record or throws JsonReadError. Accepted input is checked for defaults, rounding and
 * dropped values, refused input for the exception type. The slots share no state, since each
 * builds its own JSON, and a slot with a _data twin runs once per row of that table.
 */
#include <QtTest>

#include "models/business_report.h"
#include "models/craft_records.h"
#include "models/oracle_schedule_records.h"
#include "models/overview.h"
#include "models/report_records.h"
#include "models/tax_fee_records.h"
#include "record_test_types.h"
#include "test_registry.h"
#include "utils/server_hosts.h"

using namespace quandrel;

namespace {
using quandrel::test::OptInt;
using quandrel::test::OptReal;
// Goes through UTF-8, the encoding the JSON parser expects, so the Cyrillic texts in the tests
// survive the trip.
Json reportJson(const QString& text) { return Json::parse(text.toStdString()); }

// The smallest business report that reads, with extra keys laid over it.
BusinessReport business(const QString& extra) {
    // These four objects are the required part: businessFailures shows a report refused when
    // comparison, its previous period or turnover is missing.
    Json j = reportJson(R"({"comparison":{"current":{},"previous":{}},"flow":{},"turnover":{}})");
    // The extra text is the inside of an object without its braces: "days":29.5 becomes
    // {"days":29.5}. The update is shallow, so an extra "flow" or "comparison" replaces the whole
    // base object, and an extra comparison has to bring its own current and previous.
    if (!extra.isEmpty()) j.update(reportJson(QStringLiteral("{") + extra + "}"));
    return BusinessReport::fromJson(j);
}

// One craft candidate holding every required key, with one key replaced or removed (null value).
Json craftCandidate(const char* key = nullptr, const Json& value = Json()) {
    // The raw string needs the delimiter j because the names end in (Field-Tested)" and a plain
    // raw string would close at that bracket and quote. The optional prices and costs are left out
    // here, so a test that wants one has to add it.
    Json c = reportJson(R"j({"marketHashName":"P250 | Asiimov (Field-Tested)","collectionName":"The Phoenix Collection",
        "inputRarityName":"Засекреченное","outputRarityName":"Тайное","accountId":"acc-7f3a-usd",
        "accountLabel":"Долларовый","ownedCopies":12,"possibleOutputs":[{"marketHashName":"AWP | Asiimov (Field-Tested)",
        "probability":0.5,"outputFloat":0.27,"wearName":"Field-Tested"}],"pricedOutputProbability":0.5,
        "weaponName":"P250","patternName":"Asiimov","wearName":"Field-Tested","avgInputFloat":0.27})j");
    if (key) {
        // Because null stands for removal, this helper cannot put an explicit JSON null into the
        // candidate; crafts() assigns its nulls afterwards for that reason. Erasing a key that is
        // not there changes nothing.
        if (value.is_null()) c.erase(key);
        else c[key] = value;
    }
    return c;
}
Json craftAnswer(const Json& candidate) {
    // The keys around the candidates are required too; craftAnswerFailures breaks them one at a
    // time.
    Json a = reportJson(R"({"datasetLoaded":true,"datasetSkinCount":100,"failedAccounts":[]})");
    // Json::array wraps the candidate in a list of exactly one element. A bare brace initialiser
    // could be taken as a copy of the candidate instead of a list around it.
    a["candidates"] = Json::array({candidate});
    return a;
}

TradeRound tradeRound(const QString& extra) {
    // Holds no venue, currency, account label or forecast, so tradeRounds() can see their
    // defaults. Keys in extra win over these: "costMinor":1999.9 replaces 198000.
    Json j = reportJson(R"j({"marketHashName":"AK-47 | Redline (Field-Tested)","boughtAt":"2026-12-04T08:02:00Z",
        "soldAt":"2026-12-14T19:40:51Z","costMinor":198000,"actualNetSaleMinor":219450,"buyerPaidMinor":231000,
        "actualRoiPercent":-4.4,"actualProfitMinor":-8700,"actualDays":10})j");
    if (!extra.isEmpty()) j.update(reportJson(QStringLiteral("{") + extra + "}"));
    return TradeRound::fromJson(j);
}
}  // namespace

// The tests pin three ways of reading a number, and they differ by key. The business report's days
// are rounded, weekSoldCount or costMinor are cut toward zero, and ownedCopies or windowDays are
// refused unless written as an integer. So 12.9 gives 13, 12 or an exception depending on the key;
// find out which rule a key follows before changing its reader.
class ReportRecordsTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // ---- business report ----
    void businessDays_data() {
        QTest::addColumn<QString>("days");
        QTest::addColumn<qint64>("read");
        // Halves go away from zero: 29.5 gives 30 and -2.5 gives -3, where cutting would give 29
        // and -2. A null counts as 0 instead of failing.
        QTest::newRow("29.5") << "29.5" << 30LL;
        QTest::newRow("7.4") << "7.4" << 7LL;
        QTest::newRow("-2.5") << "-2.5" << -3LL;
        QTest::newRow("null") << "null" << 0LL;
        QTest::newRow("90") << "90" << 90LL;
    }
    void businessDays() {
        QFETCH(QString, days);
        QFETCH(qint64, read);
        QCOMPARE(business(QStringLiteral(R"("days":)") + days).days, read);
    }

    void businessDefaults() {
        const auto r = business(QString());
        QCOMPARE(r.currency, QStringLiteral("RUB"));
        QVERIFY(!r.generatedAt);
        QVERIFY(r.forecastWeeks.empty() && r.calendar.empty() && r.bands.empty() && r.cohorts.empty());
        // Summing the counters lets one comparison cover them all, since each is expected to be
        // zero when its key is absent.
        QCOMPARE(r.forecastRounds + r.forecastPromisedMinor + r.forecastMadeMinor + r.estimatedSaleCosts, 0);
        QVERIFY(!r.forecastRatio && !r.exactRubShare);
        QVERIFY(!r.flow.spendableMinor);
        QCOMPARE(r.flow.accountsCovered + r.flow.accountsTotal + r.flow.inHold.count, 0);
        QVERIFY(!r.comparison.comparable && !r.comparison.profitDeltaMinor);
        // An explicit null falls back to the default like a missing key, while a number in the
        // same place is refused in businessFailures.
        QCOMPARE(business(R"("currency":null)").currency, QStringLiteral("RUB"));
    }

    void businessFlowAndLists() {
        // One answer mixes good, null and ill-typed values, to show which of them the reader
        // tolerates without giving up the whole report.
        const auto r = business(R"("flow":{"spendable":{"accountsCovered":2,"accountsTotal":3},
            "inHold":{"count":9,"amountMinor":1234500,"nextSettlementAt":"soon"},"locked":null},
            "generatedAt":"2026-12-15T08:40:00+03:00",
            "projectLines":["Первая строка",5,null,"Вторая"],"capitalLines":null,
            "bands":[{"key":"5000+","lossShare":null,"medianDays":null}],
            "comparison":{"current":{"sold":3},"previous":{},"comparable":1,"caveat":"Мало продаж"},
            "best":[{"marketHashName":"A","dominant":true}],"calendar":null)");
        // The spendable object is there but carries no amount, so the amount stays empty while the
        // account counts beside it are still read.
        QVERIFY(!r.flow.spendableMinor);
        QCOMPARE(r.flow.accountsCovered, 2);
        QCOMPARE(r.flow.accountsTotal, 3);
        QCOMPARE(r.flow.inHold.amountMinor, 1234500);
        // The time sits inside inHold in the JSON but is exposed on flow. The text "soon" is no
        // time and reads as absent; it does not fail the report.
        QVERIFY(!r.flow.nextSettlementAt);
        QCOMPARE(r.flow.locked.count, 0);
        QVERIFY(r.generatedAt);
        // The offset written in the text is kept, so +03:00 comes back as 10800 seconds and is not
        // converted to UTC or local time.
        QCOMPARE(r.generatedAt->offsetFromUtc(), 3 * 3600);
        // Elements that are not strings, here 5 and null, are dropped. The overview's
        // staleReferenceSources does the opposite and turns them into text.
        QCOMPARE(r.projectLines, (QStringList{"Первая строка", "Вторая"}));
        QVERIFY(r.capitalLines.isEmpty());
        // Two nulls in the same band end differently: lossShare becomes 0.0, while medianDays
        // stays empty, so an unknown median can be told from a median of zero.
        QCOMPARE(r.bands[0].lossShare, 0.0);
        QVERIFY(!r.bands[0].medianDays);
        QCOMPARE(r.comparison.current.sold, 3);
        // The number 1 does not count as true; the flag is set by a JSON boolean.
        QVERIFY(!r.comparison.comparable);
        QCOMPARE(r.comparison.caveat, std::optional(QStringLiteral("Мало продаж")));
        QVERIFY(r.best[0].dominant);
        QVERIFY(r.best[0].why.isEmpty());
        QVERIFY(r.calendar.empty());
        // A text that is no time gives an empty value, but a number under the same key throws, as
        // the row "generated time as number" expects.
        QVERIFY(!business(R"("generatedAt":"yesterday")").generatedAt);
    }

    // A row holds a complete answer instead of an extra for business(), because some rows must
    // leave out the very keys that helper supplies. Apart from the flaw in its title, a row keeps
    // the required objects, so the refusal comes from that flaw.
    void businessFailures_data() {
        QTest::addColumn<QString>("answer");
        QTest::newRow("no comparison") << R"({"flow":{},"turnover":{}})";
        QTest::newRow("no previous period") << R"({"comparison":{"current":{}},"flow":{},"turnover":{}})";
        QTest::newRow("no turnover") << R"({"comparison":{"current":{},"previous":{}},"flow":{}})";
        QTest::newRow("flow as list") << R"({"comparison":{"current":{},"previous":{}},"flow":[],"turnover":{}})";
        QTest::newRow("currency as number")
            << R"({"currency":5,"comparison":{"current":{},"previous":{}},"flow":{},"turnover":{}})";
        QTest::newRow("calendar element as text")
            << R"({"calendar":["2026-12-01"],"comparison":{"current":{},"previous":{}},"flow":{},"turnover":{}})";
        // A list element is checked as strictly as the report itself: one calendar entry lacking
        // its day refuses the whole answer.
        QTest::newRow("calendar day without its day")
            << R"({"calendar":[{"sold":1}],"comparison":{"current":{},"previous":{}},"flow":{},"turnover":{}})";
        QTest::newRow("bands as object") << R"({"bands":{},"comparison":{"current":{},"previous":{}},"flow":{},"turnover":{}})";
        QTest::newRow("sold as text")
            << R"({"comparison":{"current":{"sold":"3"},"previous":{}},"flow":{},"turnover":{}})";
        QTest::newRow("forecast as list")
            << R"({"forecast":[],"comparison":{"current":{},"previous":{}},"flow":{},"turnover":{}})";
        QTest::newRow("stage as number")
            << R"({"comparison":{"current":{},"previous":{}},"flow":{"bought":5},"turnover":{}})";
        QTest::newRow("generated time as number")
            << R"({"generatedAt":5,"comparison":{"current":{},"previous":{}},"flow":{},"turnover":{}})";
        QTest::newRow("project lines as text")
            << R"({"projectLines":"x","comparison":{"current":{},"previous":{}},"flow":{},"turnover":{}})";
        QTest::newRow("ratio as text")
            << R"({"forecast":{"ratio":"0.9"},"comparison":{"current":{},"previous":{}},"flow":{},"turnover":{}})";
        QTest::newRow("why as number")
            << R"({"worst":[{"marketHashName":"A","why":1}],"comparison":{"current":{},"previous":{}},"flow":{},"turnover":{}})";
    }
    void businessFailures() {
        QFETCH(QString, answer);
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)BusinessReport::fromJson(reportJson(answer)));
    }

    // ---- crafts ----
    void crafts() {
        // Empty lists and a count of zero are valid, but the keys themselves have to be present.
        const auto empty = CraftRecommendations::fromJson(
            reportJson(R"({"datasetLoaded":false,"candidates":[],"failedAccounts":[],"datasetSkinCount":0})"));
        QVERIFY(!empty.datasetLoaded);
        QVERIFY(empty.candidates.empty() && empty.failedAccounts.isEmpty());

        // The plain candidate has no costUsd, so the removal is a no-op and this reads the
        // smallest valid candidate.
        const auto r = CraftRecommendations::fromJson(craftAnswer(
            craftCandidate("costUsd", Json())));  // an absent cost
        const auto& c = r.candidates.at(0);
        QCOMPARE(c.ownedCopies, 12);
        QVERIFY(!c.costUsd && !c.profitUsd && !c.costBasisUsd);
        QVERIFY(!c.possibleOutputs.at(0).priceUsd);
        QCOMPARE(c.possibleOutputs.at(0).probability, 0.5);

        // Assigned directly, since craftCandidate would erase the key instead of storing null.
        // Null and absent must both leave the optional amounts empty.
        Json nulls = craftCandidate();
        nulls["profitUsd"] = nullptr;
        nulls["costBasisUsd"] = nullptr;
        QVERIFY(!CraftRecommendations::fromJson(craftAnswer(nulls)).candidates[0].profitUsd);

        Json failed = craftAnswer(craftCandidate());
        failed["failedAccounts"] = reportJson(R"([{"accountId":"a","label":"Склад кейсов"}])");
        // Of a failed account just the label is kept, which is why craftAnswerFailures expects an
        // entry with an accountId but no label to be refused.
        QCOMPARE(CraftRecommendations::fromJson(failed).failedAccounts, QStringList{"Склад кейсов"});
    }

    void craftFailures_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");  // JSON; empty removes the key
        // 12.0 equals a whole number, yet the parser stores it as a floating value, and
        // ownedCopies accepts an integer value alone.
        QTest::newRow("owned copies written 12.0") << "ownedCopies" << "12.0";
        QTest::newRow("no average float") << "avgInputFloat" << "";
        QTest::newRow("no weapon name") << "weaponName" << "";
        // costUsd may be missing or null, but once given it must be a number; optional does not
        // mean that a wrong type is ignored.
        QTest::newRow("cost as text") << "costUsd" << R"("5")";
        QTest::newRow("outputs missing") << "possibleOutputs" << "";
        QTest::newRow("output that is no object") << "possibleOutputs" << "[1]";
        QTest::newRow("output without its float") << "possibleOutputs" << R"([{"marketHashName":"A","probability":1,"wearName":"FT"}])";
        QTest::newRow("purchase price as text") << "purchasePriceUsd" << R"("2")";
        QTest::newRow("account label missing") << "accountLabel" << "";
    }
    void craftFailures() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        // An empty value becomes a null Json, which craftCandidate takes as an order to erase the
        // key. So "weaponName" with "" tests a missing name, while "costUsd" with the quoted 5
        // tests a text in place of a number.
        const Json v = value.isEmpty() ? Json() : reportJson(value);
        // The pointer from qPrintable lives until the end of the full expression, long enough for
        // craftCandidate to use it; stored in a variable first, it would dangle.
        QVERIFY_THROWS_EXCEPTION(JsonReadError,
                                 (void)CraftRecommendations::fromJson(craftAnswer(craftCandidate(qPrintable(key), v))));
    }

    void craftAnswerFailures() {
        // A fresh answer is built for each case, so that one flaw at a time is present and an
        // earlier one cannot cause the later exception.
        Json noFailed = craftAnswer(craftCandidate());
        noFailed.erase("failedAccounts");
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)CraftRecommendations::fromJson(noFailed));
        Json count = craftAnswer(craftCandidate());
        // The C++ double keeps its floating type inside the Json value, so this is the same case
        // as 10.0 written in the text.
        count["datasetSkinCount"] = 10.0;
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)CraftRecommendations::fromJson(count));
        Json label = craftAnswer(craftCandidate());
        label["failedAccounts"] = reportJson(R"([{"accountId":"a"}])");
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)CraftRecommendations::fromJson(label));
        Json loaded = craftAnswer(craftCandidate());
        // Null is no substitute for this required flag, unlike the overview's scheduleIsQuiet,
        // where null reads.
        loaded["datasetLoaded"] = nullptr;
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)CraftRecommendations::fromJson(loaded));
    }

    // ---- overview ----
    void overviewDefaults() {
        // An empty object is a valid overview: no key is required, and what is missing falls to a
        // default or stays empty.
        const auto v = Overview::fromJson(Json::object());
        QCOMPARE(v.currency, QStringLiteral("RUB"));
        QCOMPARE(v.profitPerWeekMinor + v.inHoldMinor + v.deadCopies + v.pricedInWindow + v.decisionsPending, 0);
        // The weekly counts stay empty instead of becoming 0, so "not reported" remains distinct
        // from "nothing sold".
        QVERIFY(!v.weekSoldCount && !v.weekCostedCount && !v.weekEstimatedCostCount);
        QVERIFY(!v.stockoutLossShare && !v.blindPricingShare && !v.frozenWeeklyCostMinor);
        // The one flag here whose default is true; a reader that started it at false would report
        // a schedule that is not quiet whenever the key is missing.
        QVERIFY(v.scheduleIsQuiet);
        QVERIFY(v.staleReferenceSources.isEmpty());
    }

    void overviewKeys_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("reads");
        // This row and the next put the two number rules side by side: a fraction is tolerated in
        // weekSoldCount and refused in profitPerWeekMinor.
        QTest::newRow("week sold 12.9") << R"({"weekSoldCount":12.9})" << true;
        QTest::newRow("profit per week 12.5") << R"({"profitPerWeekMinor":12.5})" << false;
        QTest::newRow("window as text") << R"({"windowDays":"30"})" << false;
        QTest::newRow("window as real") << R"({"windowDays":30.5})" << false;
        QTest::newRow("currency as number") << R"({"currency":643})" << false;
        QTest::newRow("quiet as text") << R"({"scheduleIsQuiet":"yes"})" << false;
        QTest::newRow("sources as text") << R"({"staleReferenceSources":"steam"})" << false;
        QTest::newRow("settlement as number") << R"({"nextSettlementAt":5})" << false;
        // A text that cannot be read as a time passes, while the number in the row before fails:
        // the reader insists on the JSON type, not on the content.
        QTest::newRow("settlement that is no time") << R"({"nextSettlementAt":"soon"})" << true;
        QTest::newRow("share as text") << R"({"blindPricingShare":"8%"})" << false;
        QTest::newRow("quiet null is true") << R"({"scheduleIsQuiet":null})" << true;
    }
    void overviewKeys() {
        QFETCH(QString, answer);
        QFETCH(bool, reads);
        const Json j = reportJson(answer);
        // An accepted answer needs no check of its own, because an exception leaving the slot
        // fails the test. The values themselves are compared in overviewValues.
        if (reads) (void)Overview::fromJson(j);
        else QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)Overview::fromJson(j));
    }

    void overviewValues() {
        const auto v = Overview::fromJson(reportJson(
            R"({"weekSoldCount":12.9,"weekCostedCount":-0.5,"staleReferenceSources":["steam",3,null,{"a":[1]}],
                "scheduleIsQuiet":false,"frozenWeeklyCostMinor":61400})"));
        QCOMPARE(v.weekSoldCount, OptInt(12));
        // Tells cutting toward zero from rounding down: -0.5 gives 0, where a floor would give -1.
        QCOMPARE(v.weekCostedCount, OptInt(0));
        // Elements that are not strings are kept as their JSON text, so 3 becomes "3", null
        // becomes "null" and the object its compact form without spaces.
        QCOMPARE(v.staleReferenceSources, (QStringList{"steam", "3", "null", R"({"a":[1]})"}));
        QVERIFY(!v.scheduleIsQuiet);
        QCOMPARE(v.frozenWeeklyCostMinor, OptInt(61400));

        // Builds an array nested 5000 levels below the outermost one. Turning such an element into
        // text, as done with the object above, must end in JsonReadError.
        Json deep = Json::array();
        Json* at = &deep;
        for (int i = 0; i < 5000; ++i) {
            (*at)[0] = Json::array();
            // Steps into the array just added, so the next round nests one level deeper: [[]],
            // then [[[]]]. The pointer stays valid because an array gets its single element once
            // and is not resized afterwards.
            at = &(*at)[0];
        }
        // Moved in, not copied: a copy of the value recurses once per level, deeper than an
        // unoptimised sanitizer build's stack holds.
        Json answer = Json::object();
        answer["staleReferenceSources"] = Json::array();
        answer["staleReferenceSources"].push_back(std::move(deep));
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)Overview::fromJson(answer));
    }

    // ---- the assistant's schedules and misses ----
    void oracleRecords() {
        // Missing texts read as empty, but a number in place of a text is refused; the reader does
        // not convert 9 into "9".
        const auto empty = OracleSchedule::fromJson(Json::object());
        QVERIFY(empty.id.isEmpty() && empty.question.isEmpty() && empty.when.isEmpty());
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)OracleSchedule::fromJson(reportJson(R"({"time":9})")));
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)OracleSchedule::fromJson(reportJson(R"({"id":31})")));

        // lastAt is accepted although the text is no timestamp, and 2.7 is cut to 2. The absent
        // people falls to 1, not 0.
        const auto miss = OracleMiss::fromJson(reportJson(R"({"text":"скока навара","count":2.7,"lastAt":"вчера"})"));
        QCOMPARE(miss.count, 2);
        QCOMPARE(miss.people, 1);
        QVERIFY(!miss.guess);
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)OracleMiss::fromJson(reportJson(R"({"count":"2"})")));
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)OracleMiss::fromJson(reportJson(R"({"lastAt":5})")));

        QCOMPARE(OracleProposal::fromJson(reportJson(R"({"people":null})")).people, 1);
        // The default of 1 replaces a missing or null value and is no lower limit: -3.5 is cut to
        // -3 and kept as it is.
        QCOMPARE(OracleProposal::fromJson(reportJson(R"({"people":-3.5})")).people, -3);
    }

    void oracleAnswers() {
        const auto none = OracleSchedules::fromJson(Json::object());
        // The limit is 5 when the answer does not give one; a given 3.9 is cut to 3 below.
        QCOMPARE(none.max, 5);
        QVERIFY(none.schedules.empty() && !none.telegramLinked);
        const auto s = OracleSchedules::fromJson(
            reportJson(R"({"max":3.9,"telegramLinked":"true","schedules":[{"id":"sch-1","when":"каждый день в 09:00"}]})"));
        QCOMPARE(s.max, 3);
        // The text "true" is not the boolean true, and it leaves the flag off without failing the
        // answer.
        QVERIFY(!s.telegramLinked);
        QCOMPARE(s.schedules.at(0).when, QStringLiteral("каждый день в 09:00"));
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)OracleSchedules::fromJson(reportJson(R"({"schedules":{}})")));

        // Of the four proposals one survives. The second has no command, the third has a number as
        // its text and the last is no object; they are skipped without an exception.
        const auto m = OracleMisses::fromJson(reportJson(R"({"misses":[{"text":"a"}],"taught":4.5,
            "proposals":[{"text":"скока навара","command":"прибыль за неделю"},{"text":"x"},{"text":1,"command":"y"},7]})"));
        QCOMPARE(m.misses.size(), size_t(1));
        QCOMPARE(m.proposals.size(), size_t(1));
        QCOMPARE(m.proposals[0].command, QStringLiteral("прибыль за неделю"));
        QCOMPARE(m.taught, 4);
        // Misses are stricter than proposals: an element that is no object refuses the whole
        // answer instead of being skipped.
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)OracleMisses::fromJson(reportJson(R"({"misses":["a"]})")));
    }

    // ---- trade rounds and performance ----
    void tradeRounds() {
        // days is the one key this report needs; lists that are absent read as empty.
        const auto r = TradeRoundsReport::fromJson(reportJson(R"({"days":30})"));
        QCOMPARE(r.days, 30);
        QVERIFY(r.totals.empty() && r.skins.empty() && r.rounds.empty());
        QCOMPARE(r.totalRounds, 0);

        // The overlaid cost is cut from 1999.9 to 1999. Venue, cost source, currency and account
        // label are missing from the base round, so the next checks see their defaults.
        const auto round = tradeRound(R"("costMinor":1999.9)");
        QCOMPARE(round.buyVenue, QStringLiteral("lis-skins"));
        QCOMPARE(round.costSource, QStringLiteral("receipt"));
        QCOMPARE(round.currency, QStringLiteral("RUB"));
        QCOMPARE(round.accountLabel, QStringLiteral("?"));
        QCOMPARE(round.costMinor, 1999);
        QCOMPARE(round.actualDays, 10.0);
        QVERIFY(!round.forecastRoiPercent && !round.forecastNetSaleMinor);
        // Converted to UTC before comparing, so the result does not depend on the time zone of the
        // machine.
        QCOMPARE(round.soldAt.toUTC().time(), QTime(19, 40, 51));
    }

    void tradeRoundFailures_data() {
        QTest::addColumn<QString>("answer");
        QTest::newRow("no days") << R"({})";
        QTest::newRow("days as text") << R"({"days":"30"})";
        // A round's own times are required and must parse, so "x" refuses the report, unlike the
        // optional times elsewhere that merely stay empty.
        QTest::newRow("round time that is no time")
            << R"({"days":30,"rounds":[{"marketHashName":"A","boughtAt":"x","soldAt":"2026-12-14T19:40:51Z","costMinor":1,
                  "actualNetSaleMinor":1,"buyerPaidMinor":1,"actualRoiPercent":1,"actualProfitMinor":1,"actualDays":1}]})";
        QTest::newRow("round without cost")
            << R"({"days":30,"rounds":[{"marketHashName":"A","boughtAt":"2026-12-14T19:40:51Z","soldAt":"2026-12-14T19:40:51Z",
                  "actualNetSaleMinor":1,"buyerPaidMinor":1,"actualRoiPercent":1,"actualProfitMinor":1,"actualDays":1}]})";
        // The title says the value is not kept, yet a text there is still expected to refuse the
        // report: its type is checked all the same.
        QTest::newRow("forecasted as text, not kept")
            << R"({"days":30,"skins":[{"marketHashName":"A","rounds":1,"profitMinor":1,"avgActualRoiPercent":1,
                  "medianDays":1,"roiPerDayPercent":1,"forecasted":"3"}]})";
        QTest::newRow("recent returns with a text")
            << R"({"days":30,"skins":[{"marketHashName":"A","rounds":1,"profitMinor":1,"avgActualRoiPercent":1,
                  "medianDays":1,"roiPerDayPercent":1,"recentRoiPercent":[1.5,"2"]}]})";
        QTest::newRow("total without median")
            << R"({"days":30,"totals":[{"currency":"RUB","rounds":1,"profitMinor":1,"avgActualRoiPercent":1}]})";
        // A missing list is fine, but a list key holding an object is not taken as empty.
        QTest::newRow("rounds as object") << R"({"days":30,"rounds":{}})";
    }
    void tradeRoundFailures() {
        QFETCH(QString, answer);
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)TradeRoundsReport::fromJson(reportJson(answer)));
    }

    void performance() {
        const auto p = PerformanceReport::fromJson(Json::object());
        QCOMPARE(p.summary.totalProfitPerWeek + p.summary.skinsDead + p.summary.buyMore, 0);
        QVERIFY(p.skins.empty() && p.salesByHour.empty());

        // Skin A carries a buyNow that is no object, skin B a filled one, so both paths are seen
        // in one answer.
        const auto r = PerformanceReport::fromJson(reportJson(R"({"windowDays":30,"salesByHour":[0,3,5],
            "skins":[{"marketHashName":"A","buyNow":[1]},{"marketHashName":"B","verdict":"buy_more",
                      "buyNow":{"saleMinor":231700.8,"bestVenue":"aim-market","worthBuying":true}}],
            "pricingPower":[{"marketHashName":"A","medianPremiumPct":0.8}],"summary":{"deadCopies":11}})"));
        QCOMPARE(r.salesByHour, (std::vector<qint64>{0, 3, 5}));
        // An ill-typed buyNow reads as absent and the skin stays. Once it is an object its content
        // counts: the list of refusals below has one without saleMinor.
        QVERIFY(!r.skins[0].buyNow);
        QCOMPARE(r.skins[0].verdict, QStringLiteral("hold"));
        QCOMPARE(r.skins[0].currency, QStringLiteral("RUB"));
        // The sale amount inside buyNow is cut from 231700.8 to 231700, whereas a fraction in a
        // skin's revenue is refused below.
        QCOMPARE(r.skins[1].buyNow->saleMinor, 231700);
        QCOMPARE(r.skins[1].buyNow->venueLabel(), kAimMarketName);
        QCOMPARE(r.pricingPower[0].matchedSales, 0);
        QCOMPARE(r.summary.deadCopies, 11);

        // Whole numbers are strict here: windowDays is refused as 30.0 as well as with a real
        // fraction. A failing check returns from the slot, so the texts after it are not tried in
        // that run.
        for (const char* bad : {R"({"salesByHour":[2.5]})", R"({"salesByWeekday":[1,"2"]})", R"({"windowDays":30.0})",
                                R"({"summary":[]})", R"({"summary":{"buyMore":1.5}})",
                                R"({"skins":[{"marketHashName":"A","revenue":10.5}]})",
                                R"({"skins":[{"marketHashName":"A","costSource":1}]})",
                                R"({"skins":[{"marketHashName":"A","buyNow":{"bestVenue":"tradeit"}}]})",
                                R"({"pricingPower":[{"marketHashName":"A","avgSalePrice":"1"}]})"})
            QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)PerformanceReport::fromJson(reportJson(bad)));
    }

    void venueLabels_data() {
        QTest::addColumn<QString>("venue");
        QTest::addColumn<QString>("label");
        QTest::newRow("tradeit") << "tradeit" << "Tradeit";
        QTest::newRow("lis-skins") << "lis-skins" << "Lis-skins";
        QTest::newRow("waxpeer") << "waxpeer" << "Waxpeer";
        QTest::newRow("avan") << "avan" << "Avan";
        QTest::newRow("aim-market") << "aim-market" << kAimMarketName;
        // A code without a known label comes back unchanged, so a new venue still shows something
        // readable.
        QTest::newRow("unknown code") << "market" << "market";
        QTest::newRow("none") << "" << "";
    }
    void venueLabels() {
        QFETCH(QString, venue);
        QFETCH(QString, label);
        Json j = reportJson(R"({"saleMinor":1})");
        // An empty venue leaves the key out, so the last row tests a missing bestVenue and not an
        // empty text. saleMinor stays in the base because the reader requires it.
        if (!venue.isEmpty()) j["bestVenue"] = venue.toStdString();
        QCOMPARE(BuyNow::fromJson(j).venueLabel(), label);
    }

    // ---- tax report and service fee ----
    void serviceFee() {
        // An empty object is a full statement: the rate falls to 0.01 and the minimum to 5000, not
        // to zero.
        const auto s = ServiceFeeStatement::fromJson(Json::object());
        QVERIFY(!s.exempt);
        QCOMPARE(s.rate, 0.01);
        QCOMPARE(s.minCollectionMinor, 5000);
        QVERIFY(s.accounts.empty() && s.totals.empty() && s.charges.empty());

        const auto r = ServiceFeeStatement::fromJson(reportJson(R"({"minCollectionMinor":2500.7,
            "charges":[{"id":"fee-1","soldAt":"2026-12-15T01:12:09Z","commissionMinor":786.9}],
            "accounts":[{"id":"acc-7f3a-cases","lastCollectedAt":"soon","blocked":true}],
            "totals":[{"amountMinor":8876.4,"count":58}]})"));
        // Amounts in this statement are cut, not rounded: 2500.7 gives 2500 and 786.9 gives 786.
        QCOMPARE(r.minCollectionMinor, 2500);
        QCOMPARE(r.charges[0].status, QStringLiteral("accrued"));
        QCOMPARE(r.charges[0].currency, QStringLiteral("RUB"));
        QVERIFY(r.charges[0].marketHashName.isEmpty());
        QCOMPARE(r.charges[0].commissionMinor, 786);
        // An account's last collection time is optional, so "soon" leaves it empty. The same text
        // as a charge's soldAt is refused below, because a charge must have its time.
        QVERIFY(!r.accounts[0].lastCollectedAt);
        QVERIFY(r.accounts[0].blocked);
        QCOMPARE(r.totals[0].amountMinor, 8876);
        QCOMPARE(r.totals[0].status, QStringLiteral("accrued"));

        // Covers ids and times that are missing, texts in place of numbers or flags, and an object
        // in place of a list. Optional keys such as rate are still refused when their type is
        // wrong.
        for (const char* bad : {R"({"charges":[{"soldAt":"2026-12-15T01:12:09Z"}]})", R"({"charges":[{"id":"a"}]})",
                                R"({"charges":[{"id":"a","soldAt":"soon"}]})", R"({"accounts":[{"label":"A"}]})",
                                R"({"accounts":[{"id":"a","wrongPayPassword":"no"}]})", R"({"feeEvasionCount":"0"})",
                                R"({"rate":"1%"})", R"({"totals":[{"count":"1"}]})", R"({"charges":[{"id":"a",
                                "soldAt":"2026-12-15T01:12:09Z","rate":"1%"}]})", R"({"accounts":{}})"})
            QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)ServiceFeeStatement::fromJson(reportJson(bad)));
    }

    void taxReport() {
        // year, months and totals have to be there even if the lists are empty; notes and
        // disclaimer may be missing and then leave empty texts.
        const auto r = TaxReport::fromJson(reportJson(
            R"({"year":2026,"months":[{"month":"2026-12","currency":"RUB","revenue":100}],"totals":[]})"));
        QVERIFY(r.lisSkinsTopupFeeApplies.isEmpty());
        QVERIFY(r.disclaimer.isEmpty());
        QCOMPARE(r.months[0].revenue, 100);
        // An amount missing from a month counts as 0, although one with a wrong type refuses the
        // report.
        QCOMPARE(r.months[0].saleFees, 0);

        // Tax amounts have to be integers: revenue 100.5 is refused, where the fee statement would
        // cut its amounts.
        for (const char* bad :
             {R"({"year":2026,"totals":[]})", R"({"year":2026,"months":[]})", R"({"months":[],"totals":[]})",
              R"({"year":"2026","months":[],"totals":[]})",
              R"({"year":2026,"months":[{"month":"2026-12","currency":"RUB","revenue":100.5}],"totals":[]})",
              R"({"year":2026,"months":[{"month":"2026-12","currency":"RUB","grossProfit":"1"}],"totals":[]})",
              R"({"year":2026,"months":[],"totals":[{"currency":"RUB","saleFees":1.5}]})",
              R"({"year":2026,"months":[],"totals":[],"notes":{"saleFeeRate":"5%"}})",
              R"({"year":2026,"months":[],"totals":[],"notes":[]})", R"({"year":2026,"months":[],"totals":[],"disclaimer":1})"})
            QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)TaxReport::fromJson(reportJson(bad)));
    }
};

QUANDREL_TEST(ReportRecordsTest);
#include "tst_report_records.moc"
