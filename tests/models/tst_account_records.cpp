/*
 * Feeds small hand-written JSON answers to the readers of bot status, vacation mode, monthly goal,
 * user standing and onboarding progress, and compares what their getters return. Where a test has
 * a slot of the same name ending in _data, Qt Test calls that slot first to fill a table and then
 * runs the test once per row. The readers differ in strictness: bot status and monthly goal refuse
 * some input by throwing JsonReadError, while the other three turn a value of the wrong kind into
 * a default or into none. The tests share no state, so their order does not matter.
 */
#include <QtTest>

#include "models/account_records.h"
#include "test_registry.h"
#include "test_values.h"

using namespace quandrel;
using quandrel::test::jsonOf;

namespace {

// The optional text as the tables write it: "-" for none.
QString shown(const std::optional<QString>& text) { return text.value_or(QStringLiteral("-")); }

}  // namespace

// Qt Test finds the tests through the meta-object, so a test has to stay a private slot, and a
// table slot has to keep the exact name of its test plus _data.
class TstAccountRecords final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The JSON is wrapped in QByteArray because a bare literal streamed into a row is stored as
    // QString and would not match the column type. In rows with readable false the later values
    // are fillers that botStatus() never compares.
    void botStatus_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<bool>("running");
        QTest::addColumn<QDateTime>("lastCycleAt");  // invalid: none
        const QDateTime six(QDate(2026, 12, 15), QTime(6, 0), Qt::UTC);
        QTest::newRow("running with a time") << QByteArray(R"({"running":true,"lastCycleAt":"2026-12-15T06:00:00Z"})")
                                             << true << true << six;
        // Null and missing both mean that there was no cycle time, and the status still reads.
        QTest::newRow("time null") << QByteArray(R"({"running":false,"lastCycleAt":null})") << true << false
                                   << QDateTime();
        QTest::newRow("time missing") << QByteArray(R"({"running":true})") << true << true << QDateTime();
        QTest::newRow("running missing") << QByteArray("{}") << false << false << QDateTime();
        QTest::newRow("running as text") << QByteArray(R"({"running":"true"})") << false << false << QDateTime();
        // A time that is present but cannot be read refuses the whole status, rather than passing
        // as "no time" the way null does.
        QTest::newRow("time that is no time") << QByteArray(R"({"running":true,"lastCycleAt":"soon"})") << false
                                              << false << QDateTime();
        QTest::newRow("time as a number") << QByteArray(R"({"running":true,"lastCycleAt":5})") << false << false
                                          << QDateTime();
    }
    void botStatus() {
        QFETCH(QByteArray, json);
        QFETCH(bool, readable);
        QFETCH(bool, running);
        QFETCH(QDateTime, lastCycleAt);
        // Stays empty when fromJson throws, which is how a refusal is told from a status that was
        // read. An exception of another type is not caught and fails the test.
        std::optional<BotStatus> status;
        try {
            status = BotStatus::fromJson(jsonOf(json));
        } catch (const JsonReadError&) {
        }
        QCOMPARE(status.has_value(), readable);
        // Refused rows end here, since there is no status to look into.
        if (!status) return;
        QCOMPARE(status->running(), running);
        // None becomes an invalid QDateTime, the marker the table uses, and two such values
        // compare equal.
        QCOMPARE(status->lastCycleAt().value_or(QDateTime()), lastCycleAt);
    }

    // Any object reads; a key of another kind counts as missing.
    void vacationMode_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("active");
        QTest::addColumn<QDateTime>("until");
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("returnedReport");
        QTest::addColumn<QString>("report");
        QTest::newRow("empty") << QByteArray("{}") << false << QDateTime() << "-" << "-" << "-";
        // The line break inside the raw string falls between two JSON tokens, where whitespace is
        // allowed. The report under "returned" and the top-level "report" have separate getters,
        // so this row expects the first and "-" for the second.
        QTest::newRow("on vacation")
            << QByteArray(R"({"active":true,"until":"2026-03-10T20:59:59Z","what":"Сводка по утрам",
                             "returned":{"report":"Пока вас не было: 3 продажи"}})")
            << true << QDateTime(QDate(2026, 3, 10), QTime(20, 59, 59), Qt::UTC) << "Сводка по утрам"
            << "Пока вас не было: 3 продажи" << "-";
        QTest::newRow("answer to ending") << QByteArray(R"({"active":false,"report":"Вы вернулись"})") << false
                                          << QDateTime() << "-" << "-" << "Вы вернулись";
        // Every key is present with the wrong kind, and each one must fall back on its own: the
        // text "true" does not switch the mode on, and a "returned" that is not an object yields
        // no report.
        QTest::newRow("other kinds") << QByteArray(R"({"active":"true","until":5,"what":[],"returned":"r","report":1})")
                                     << false << QDateTime() << "-" << "-" << "-";
        // An unreadable time costs only itself here: active stays true and until is none.
        // BotStatus refuses its whole object in the same case.
        QTest::newRow("until no time") << QByteArray(R"({"active":true,"until":"в марте"})") << true << QDateTime()
                                       << "-" << "-" << "-";
        QTest::newRow("returned without a text report") << QByteArray(R"({"returned":{"report":7}})") << false
                                                        << QDateTime() << "-" << "-" << "-";
    }
    void vacationMode() {
        QFETCH(QByteArray, json);
        QFETCH(bool, active);
        QFETCH(QDateTime, until);
        QFETCH(QString, what);
        QFETCH(QString, returnedReport);
        QFETCH(QString, report);
        // Nothing is caught around this call, because no row may be refused; a throw fails the
        // test.
        const VacationMode v = VacationMode::fromJson(jsonOf(json));
        QCOMPARE(v.active(), active);
        QCOMPARE(v.until().value_or(QDateTime()), until);
        QCOMPARE(shown(v.what()), what);
        QCOMPARE(shown(v.returnedReport()), returnedReport);
        QCOMPARE(shown(v.report()), report);
    }

    // The answer's `goal`: none when null or missing; `goalMinor` is required, the rest lenient.
    void monthlyGoal_data() {
        // Three outcomes share this table: refused, read without a goal, and read with a goal.
        // Only rows of the last kind have their values from goalMinor onwards compared, so the
        // others carry fillers.
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<bool>("hasGoal");
        QTest::addColumn<qint64>("goalMinor");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<double>("share");
        QTest::addColumn<bool>("reached");
        QTest::addColumn<QString>("line");
        QTest::newRow("no goal key") << QByteArray("{}") << true << false << qint64(0) << "" << 0.0 << false << "";
        QTest::newRow("goal null") << QByteArray(R"({"goal":null})") << true << false << qint64(0) << "" << 0.0 << false
                                   << "";
        // Only null or a missing key means "no goal". A goal of another kind refuses the answer.
        QTest::newRow("goal not an object") << QByteArray(R"({"goal":"20000"})") << false << false << qint64(0) << ""
                                            << 0.0 << false << "";
        QTest::newRow("goal without goalMinor") << QByteArray(R"({"goal":{"share":0.5}})") << false << false
                                                << qint64(0) << "" << 0.0 << false << "";
        QTest::newRow("goalMinor as text") << QByteArray(R"({"goal":{"goalMinor":"2000000"}})") << false << false
                                           << qint64(0) << "" << 0.0 << false << "";
        // Shows what stands in for each lenient key: the currency becomes RUB, the share 0,
        // reached false, and the line none.
        QTest::newRow("defaults") << QByteArray(R"({"goal":{"goalMinor":2000000}})") << true << true << qint64(2000000)
                                  << "RUB" << 0.0 << false << "-";
        QTest::newRow("all keys") << QByteArray(R"({"goal":{"goalMinor":2000000,"currency":"USD","share":0.25,
                                                "reached":true,"line":"Четверть пути"}})")
                                  << true << true << qint64(2000000) << "USD" << 0.25 << true << "Четверть пути";
        // The amount is rounded to whole minor units, 1999.5 to 2000, and the share is cut to the
        // range 0 to 1, so 1.7 gives 1.0. Reached stays false although the share is full, because
        // it follows its own key and is not worked out from the share.
        QTest::newRow("fraction rounded, share above 1") << QByteArray(R"({"goal":{"goalMinor":1999.5,"share":1.7}})")
                                                         << true << true << qint64(2000) << "RUB" << 1.0 << false << "-";
        QTest::newRow("share below 0") << QByteArray(R"({"goal":{"goalMinor":1,"share":-0.2}})") << true << true
                                       << qint64(1) << "RUB" << 0.0 << false << "-";
        QTest::newRow("other kinds count as missing")
            << QByteArray(R"({"goal":{"goalMinor":5,"currency":1,"share":"half","reached":"yes","line":[]}})") << true
            << true << qint64(5) << "RUB" << 0.0 << false << "-";
    }
    void monthlyGoal() {
        QFETCH(QByteArray, answer);
        QFETCH(bool, readable);
        QFETCH(bool, hasGoal);
        // The outer optional tells whether the answer was read at all, the inner one whether it
        // held a goal.
        std::optional<std::optional<MonthlyGoal>> read;
        try {
            // Fills the outer optional even when fromAnswer returns no goal. If the call throws,
            // the outer one stays empty.
            read.emplace(MonthlyGoal::fromAnswer(jsonOf(answer)));
        } catch (const JsonReadError&) {
        }
        QCOMPARE(read.has_value(), readable);
        if (!read) return;
        QCOMPARE(read->has_value(), hasGoal);
        // The remaining columns mean something only when there is a goal, so they are fetched
        // after this point.
        if (!hasGoal) return;
        QFETCH(qint64, goalMinor);
        QFETCH(QString, currency);
        QFETCH(double, share);
        QFETCH(bool, reached);
        QFETCH(QString, line);
        // The first star opens the outer optional and the second the inner one; the two returns
        // above guarantee that both hold a value.
        const MonthlyGoal& goal = **read;
        QCOMPARE(goal.goalMinor(), goalMinor);
        QCOMPARE(goal.currency(), currency);
        // QCOMPARE allows doubles a small relative difference, which shrinks to nothing at zero.
        // Rows that expect 0.0, such as the share of -0.2, therefore need an exact zero.
        QCOMPARE(goal.share(), share);
        QCOMPARE(goal.reached(), reached);
        QCOMPARE(shown(goal.line()), line);
    }

    void userStanding_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("available");
        QTest::addColumn<double>("percent");  // -1: none
        QTest::addColumn<QString>("line");
        QTest::newRow("empty") << QByteArray("{}") << false << -1.0 << "-";
        QTest::newRow("available") << QByteArray(R"({"available":true,"betterThanPercent":73.5,"line":"Хороший темп"})")
                                   << true << 73.5 << "Хороший темп";
        // The number 1 is not taken as true, nor the text "73" as a number, so each key falls back
        // as if it had not been sent.
        QTest::newRow("other kinds") << QByteArray(R"({"available":1,"betterThanPercent":"73","line":5})") << false
                                     << -1.0 << "-";
    }
    void userStanding() {
        QFETCH(QByteArray, json);
        QFETCH(bool, available);
        QFETCH(double, percent);
        QFETCH(QString, line);
        const UserStanding s = UserStanding::fromJson(jsonOf(json));
        QCOMPARE(s.available(), available);
        // A percentage that was not sent turns into -1, the table's marker for none.
        QCOMPARE(s.betterThanPercent().value_or(-1), percent);
        QCOMPARE(shown(s.line()), line);
    }

    void onboardingFromAnEmptyObject() {
        const OnboardingProgress p = OnboardingProgress::fromJson(Json::object());
        QVERIFY(p.steps().empty());
        QCOMPARE(p.done(), 0);
        QCOMPARE(p.required(), 0);
        QVERIFY(!p.finished());
        QVERIFY(!p.nextStep());
        // The getter returns an optional, so this checks that no setting was sent. A setting of
        // false would hold a value and fail here.
        QVERIFY(!p.nudgesEnabled());
    }

    void onboardingReadsTheServersSteps() {
        // The bare 5 among the steps is no object and is dropped, so the steps end up at index 0
        // for the key, 1 for Steam and 2 for the one with odd values.
        const OnboardingProgress p = OnboardingProgress::fromJson(jsonOf(R"({
            "steps":[{"id":"key","title":"Ключ API","done":true},5,
                     {"id":2,"title":"Steam","detail":"Войдите в Steam","optional":true,"recommended":true},
                     {"title":7,"detail":3,"done":"true"}],
            "done":1.9,"next":2,"finished":false,"nudges":{"enabled":true}})"));
        QCOMPARE(p.steps().size(), size_t(3));  // the number is skipped
        // The count is cut to a whole number, not rounded: 1.9 gives 1, whereas the goal's 1999.5
        // is rounded up.
        QCOMPARE(p.done(), 1);
        QCOMPARE(p.required(), 3);  // the steps read, when the answer does not say
        const OnboardingStep& first = p.steps().at(0);
        QCOMPARE(first.title(), QString("Ключ API"));
        QVERIFY(first.done() && !first.isOptional() && !first.detail());
        // An object whose values have the wrong kinds is still kept as a step: its title is empty,
        // its detail and id are none, and the text "true" does not mark it done.
        const OnboardingStep& odd = p.steps().at(2);
        QVERIFY(odd.title().isEmpty() && !odd.detail() && !odd.done() && !odd.idKey());
        // The answer's "next" is 2, which equals the id of the Steam step, so that step is the
        // next one.
        QVERIFY(p.nextStep());
        QCOMPARE(p.nextStep()->title(), QString("Steam"));
        QVERIFY(p.nextStep()->isOptional() && p.nextStep()->recommended());
        QCOMPARE(p.nextStep()->detail().value_or(""), QString("Войдите в Steam"));
        QCOMPARE(p.nudgesEnabled(), std::optional<bool>(true));
    }

    // Ids compare as JSON values: the text "2" is not the number 2.
    void onboardingNextComparesJsonValues_data() {
        QTest::addColumn<QByteArray>("next");
        QTest::addColumn<QString>("title");  // empty: no next step
        QTest::newRow("number") << QByteArray("2") << "two";
        QTest::newRow("text of the number") << QByteArray(R"("2")") << "text two";
        QTest::newRow("object") << QByteArray(R"({"k":1})") << "object";
        QTest::newRow("unknown") << QByteArray(R"("nine")") << "";
        // One of the steps has no id. A null "next" must not match it, or that step would be
        // offered as the next one.
        QTest::newRow("null") << QByteArray("null") << "";
    }
    void onboardingNextComparesJsonValues() {
        QFETCH(QByteArray, next);
        QFETCH(QString, title);
        Json answer = jsonOf(R"({"steps":[{"id":2,"title":"two"},{"id":"2","title":"text two"},
                                          {"id":{"k":1},"title":"object"},{"title":"no id"}]})");
        // Parsed separately and then inserted, so that a row can use any kind of JSON value as the
        // next id.
        answer["next"] = jsonOf(next);
        const OnboardingProgress p = OnboardingProgress::fromJson(answer);
        QCOMPARE(p.nextStep() ? p.nextStep()->title() : QString(), title);
    }

    void onboardingOtherKindsCountAsMissing() {
        // No step can be read from the text "all", so the fallback for "required", the number of
        // steps read, is 0 as well.
        const OnboardingProgress p = OnboardingProgress::fromJson(
            jsonOf(R"({"steps":"all","done":"1","required":[3],"finished":"true","nudges":[true]})"));
        QVERIFY(p.steps().empty());
        QCOMPARE(p.done(), 0);
        QCOMPARE(p.required(), 0);
        QVERIFY(!p.finished());
        QVERIFY(!p.nudgesEnabled());
        // An explicit count wins over the steps given.
        QCOMPARE(OnboardingProgress::fromJson(jsonOf(R"({"steps":[{},{}],"required":5.8})")).required(), 5);
    }

    // The change has to land in the copy alone: the original keeps no setting, while the copy has
    // false and carries over the finished flag.
    void onboardingNudgesChangeByCopy() {
        const OnboardingProgress without = OnboardingProgress::fromJson(jsonOf(R"({"finished":true})"));
        const OnboardingProgress switched = without.withNudgesEnabled(false);
        QVERIFY(!without.nudgesEnabled());
        QCOMPARE(switched.nudgesEnabled(), std::optional<bool>(false));
        QVERIFY(switched.finished());
        // A "nudges" object without a usable flag reads as switched off. A "nudges" that is not an
        // object, as in the test above, reads as no setting at all.
        QCOMPARE(OnboardingProgress::fromJson(jsonOf(R"({"nudges":{"enabled":"yes"}})")).nudgesEnabled(),
                 std::optional<bool>(false));
    }
};

// The class sits in a .cpp file, so the code that moc generates for it is included below, after
// the class. Without that include the Q_OBJECT members have no definition and linking fails.
QUANDREL_TEST(TstAccountRecords);
#include "tst_account_records.moc"
