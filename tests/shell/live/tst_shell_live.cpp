// The live data store's refresh cycle, kept figures and the figures its answers bring, on the
// loopback fake server.
#include <QSignalSpy>
#include <QtTest>

#include "live_fixture.h"
#include "network_wait.h"
#include "utils/money_text.h"
#include "test_registry.h"
#include "timer_wait.h"

using namespace quandrel;
using namespace quandrel::test;
using namespace std::chrono_literals;

// Qt runs init() and cleanup() around each test function and each data row, so every row begins
// with a new store and with request counts at zero.
class TstShellLive final : public QObject {
    Q_OBJECT

    LiveFixture _f;
    ShellLive& live() { return *_f.live; }
    FakeServer& server() { return _f.server(); }
    // Counts by path alone, whatever the query holds. The number covers the whole test so far, so
    // later checks compare it with an earlier reading or a running total.
    int gets(const char* path) { return server().count("GET", QString::fromLatin1(path)); }

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    void init() { _f.fresh(); }
    void cleanup() { _f.done(); }

    void tickSchedule_data() {
        // `daySales` is the expected count for the light requests and `heavy` for those sent on
        // full ticks only. A full tick comes first and then after every four light ones: 11 ticks
        // are full at 1, 6 and 11, which gives 11 light and 3 heavy requests.
        QTest::addColumn<int>("ticks");
        QTest::addColumn<int>("daySales");
        QTest::addColumn<int>("heavy");
        QTest::newRow("first tick is full") << 1 << 1 << 1;
        QTest::newRow("next four are light") << 5 << 5 << 1;
        QTest::newRow("sixth is full") << 6 << 6 << 2;
        QTest::newRow("eleventh is full") << 11 << 11 << 3;
    }
    void tickSchedule() {
        QFETCH(int, ticks);
        QFETCH(int, daySales);
        QFETCH(int, heavy);
        _f.answerTick();
        // Each refresh is settled before the next begins, so the ticks do not overlap and the
        // counts are final when they are compared.
        for (int i = 0; i < ticks; ++i) QVERIFY(settle(live().refresh()).ok());
        QCOMPARE(gets("/accounts/sales/stats"), daySales);
        QCOMPARE(gets("/accounts/health"), daySales);
        QCOMPARE(gets("/accounts/overview"), heavy);
        QCOMPARE(gets("/accounts/balances"), heavy);
        QCOMPARE(gets("/items/buy-recommendations"), heavy);
        QCOMPARE(gets("/accounts/setup-gaps"), heavy);
        // The insight reads rest 30 minutes whatever the ticks say.
        QCOMPARE(gets("/accounts/capital"), 1);
        const RecordedRequest* day = nullptr;
        for (const auto& r : server().requests())
            if (r.path == QLatin1String("/accounts/sales/stats")) day = &r;
        // The loop leaves the last matching request in `day`. Without this check a run that sent
        // none would dereference null.
        QVERIFY(day);
        QCOMPARE(day->queryValue("days"), QStringLiteral("1"));
    }

    void insightsAfterHalfAnHour() {
        _f.answerTick();
        QDateTime clock = QDateTime::currentDateTime();
        // The clock is captured by reference, so moving the local variable moves the store's time
        // without any waiting.
        live().now = [&clock] { return clock; };
        QVERIFY(settle(live().warmInsights()).ok());
        // At 29 minutes the reads still rest. The extra 60 seconds bring the gap to exactly 30
        // minutes, and the second request shows that the limit itself already counts as due.
        clock = clock.addSecs(29 * 60);
        QVERIFY(settle(live().warmInsights()).ok());
        QCOMPARE(gets("/subscriptions"), 1);
        clock = clock.addSecs(60);
        QVERIFY(settle(live().warmInsights()).ok());
        QCOMPARE(gets("/subscriptions"), 2);
        // The figure comes from the `active` field that answerTick() gives for subscriptions.
        QCOMPARE(live().activeAlerts, std::optional<qint64>(2));
        for (const auto& r : server().requests())
            if (r.path == QLatin1String("/accounts/capital")) QCOMPARE(r.queryValue("days"), QStringLiteral("30"));
    }

    void startPauseResumeDispose() {
        _f.answerTick();
        live().setTickInterval(80ms);
        live().start();
        // Three requests need at least two ticks from the timer, so this shows that it repeats and
        // that start() did more than send one tick.
        QTRY_VERIFY(gets("/accounts/sales/stats") >= 3);
        QVERIFY(live().timerRunning());
        live().pause();
        QVERIFY(!live().timerRunning());
        QVERIFY(test::passRequestsUnderWay());  // a tick already on its way arrives
        // The baseline is read only after requests under way have landed. Taken earlier, a late
        // arrival would look like a tick sent while paused.
        const int paused = gets("/accounts/sales/stats");
        // This is three whole intervals of 80 ms, so a timer still running would have fired within
        // the wait.
        QVERIFY(test::passTimersDueWithin(3 * 80));
        QVERIFY(test::passRequestsUnderWay());
        QCOMPARE(gets("/accounts/sales/stats"), paused);
        // Two resumes start one tick.
        live().setTickInterval(10'000ms);
        // With the interval at ten seconds, a tick arriving soon comes from resume() itself and
        // not from the timer.
        live().resume();
        live().resume();
        QTRY_COMPARE(gets("/accounts/sales/stats"), paused + 1);
        // The check above passes as soon as the first tick arrives. Waiting here gives a second
        // one, if it had been sent, time to show up in the count.
        QVERIFY(test::passRequestsUnderWay());
        QCOMPARE(gets("/accounts/sales/stats"), paused + 1);
        live().dispose();
        QVERIFY(!live().timerRunning());
        // Disposal is final: resume() does not restart the timer, and refresh() still completes
        // without error but sends nothing.
        live().resume();
        QVERIFY(!live().timerRunning());
        QVERIFY(settle(live().refresh()).ok());
        QVERIFY(test::passRequestsUnderWay());
        QCOMPARE(gets("/accounts/sales/stats"), paused + 1);
    }

    // A closed desk speaks with nobody.
    void disposedSendsNothing() {
        // The answers are registered although none should be used, so a request that slipped out
        // would be served and counted instead of failing for lack of an answer.
        _f.answerTick();
        server().answerJson("POST", "/oracle/guide", Json{{"title", "t"}, {"passage", "p"}});
        live().dispose();
        const auto started = settle(live().aiChatStart("привет", "", Json::array()));
        // The calls report a disposed store in different ways. Starting a chat and reading
        // balances fail with ApiException, while the guide succeeds with an empty optional.
        QVERIFY(started.failure<ApiException>());
        const auto guide = settle(live().aiGuide("как"));
        QVERIFY(guide.ok() && !guide.value->has_value());
        QVERIFY(settle(live().readBalances()).failure<ApiException>());
        QCOMPARE(int(server().requests().size()), 0);
    }

    void eachRequestTakesTheCurrentClient() {
        _f.answerTick();
        FakeServer other;
        // Only the health path has an answer on this server. The refresh below must still end well
        // although its other reads go to a server with nothing registered for them.
        other.answerJson("GET", "/accounts/health", Json{{"issues", Json::array({liveIssue("error", "x")})}});
        auto otherClient = ApiClient::create(other.baseUrl(), "ru", QStringLiteral("t1"));
        std::shared_ptr<ApiClient> current = _f.api;
        // The source returns the local variable by reference capture, so the assignment on the
        // next line takes effect after the source was installed. A store that fetched the client
        // once and kept it would still ask the fixture's server.
        live().currentClient = [&current] { return current; };
        current = otherClient;
        QVERIFY(settle(live().refresh()).ok());
        QTRY_COMPARE(other.count("GET", "/accounts/health"), 1);
        QCOMPARE(gets("/accounts/health"), 0);
        QCOMPARE(live().errors(), 1);
        // A throwing source falls back to the store's own client.
        live().currentClient = []() -> std::shared_ptr<ApiClient> { throw std::runtime_error("gone"); };
        QVERIFY(settle(live().refresh()).ok());
        // The count on the fixture's server goes from 0 to 1, so this refresh used the client the
        // store was built with.
        QCOMPARE(gets("/accounts/health"), 1);
    }

    // Ticks overlap: a slower, earlier answer does not overwrite a later one.
    void olderAnswerDropped() {
        _f.answerTick();
        std::vector<Reply> replies;
        // The first answer reports an error but is held for 500 ms. The second is empty and
        // immediate, so it arrives while the first is still waiting.
        replies.push_back(Reply::json(Json{{"issues", Json::array({liveIssue("error", "old")})}}).after(500));
        replies.push_back(Reply::json(Json{{"issues", Json::array()}}));
        server().answerSequence("GET", "/accounts/health", std::move(replies));
        auto first = start(live().refresh());
        // The second refresh may start only once the first request has reached the server.
        // Otherwise the two could take the replies in the wrong order and the test would prove
        // nothing.
        QTRY_COMPARE(gets("/accounts/health"), 1);
        auto second = start(live().refresh());
        // Both have to finish before the check, because the delayed answer could do its damage
        // only when it arrives.
        QTRY_VERIFY(first->done && second->done);
        QVERIFY(live().issuesLoaded);
        // An empty list means the newer answer stayed. Had the late one been applied, the issue
        // "old" would be here.
        QCOMPARE(int(live().issues.size()), 0);
    }

    void keptFigureTimes() {
        // The three parts get different times, 9:00, 9:05 and 9:15, so each check below can tell
        // which part a time came from.
        const QDateTime nine(QDate(2026, 12, 15), QTime(9, 0));
        _f.keep("daySales", nine, liveSales({liveTotal("RUB", 4, 100000, 20000, 4, 0)}));
        // The bare number 3 is not an issue object. It is dropped on its own and the valid entry
        // beside it is kept.
        _f.keep("health", nine.addSecs(300), Json{{"issues", Json::array({liveIssue("warn", "m"), 3})}});
        _f.keep("overview", nine.addSecs(900), Json{{"profitPerWeekMinor", 7000}});
        _f.loadKept();
        QSignalSpy spy(&live(), &ShellLive::changed);
        live().restoreKept();
        QVERIFY(spy.count() >= 1);
        QCOMPARE(live().dayAt, std::optional<QDateTime>(nine));
        // The time shown comes from health at 9:05. The overview is newer, at 9:15, but does not
        // move it.
        QCOMPARE(live().updatedAt, std::optional<QDateTime>(nine.addSecs(300)));
        QCOMPARE(live().daySold, std::optional<qint64>(4));
        QCOMPARE(live().weekProfitMinor, std::optional<qint64>(7000));
        QCOMPARE(int(live().issues.size()), 1);
        QVERIFY(live().issuesLoaded);
        QVERIFY(live().loaded());
    }

    void keptDealsTotal() {
        std::vector<Json> recs;
        // S0 to S6 get 20 to 26 percent and the other thirteen get 3, so seven rows clear the bar
        // of 15 and S6 leads with the highest percent.
        for (int i = 0; i < 20; ++i) recs.push_back(liveRec(qPrintable(QStringLiteral("S%1").arg(i)), i < 7 ? 20.0 + i : 3.0));
        Json kept = liveRecs(recs);
        // The kept total is larger than the number of stored rows, so dealsCount() must answer 60
        // and not 20 or 7.
        kept["rowsTotal"] = 60;
        _f.keep("deals", QDateTime::currentDateTime(), kept);
        _f.loadKept();
        live().restoreKept();
        QCOMPARE(int(live().deals.size()), 7);
        QCOMPARE(live().deals.first().marketHashName, QStringLiteral("S6"));
        QCOMPARE(live().dealsTotal, std::optional<qint64>(60));
        QCOMPARE(live().dealsCount(), 60);
        _f.answerTick();
        QVERIFY(settle(live().refresh()).ok());
        // The total belongs to the kept figures. Once a live answer has come it is cleared, so the
        // old 60 does not stand beside new rows.
        QVERIFY(!live().dealsTotal);
    }

    void keptFiguresThatDoNotRead() {
        // Three parts are each malformed in a different way: a text instead of a list, a balance
        // with only its money, and a gap whose id is a number. The readable health part then shows
        // that one bad part does not stop the others from being restored.
        _f.keep("daySales", QDateTime::currentDateTime(), Json{{"totals", "nope"}});
        _f.keep("balances", QDateTime::currentDateTime(), Json{{"balances", Json::array({Json{{"money", 1}}})}});
        _f.keep("setupGaps", QDateTime::currentDateTime(), Json{{"gaps", Json::array({Json{{"id", 5}}})}});
        _f.keep("health", QDateTime::currentDateTime(), Json{{"issues", Json::array({liveIssue("error", "m")})}});
        _f.loadKept();
        live().restoreKept();
        QVERIFY(!live().daySold);
        QVERIFY(!live().marketMinor);
        QCOMPARE(live().errors(), 1);
    }

    void deskDealsBar() {
        _f.answerTick();
        server().answerJson("GET", "/items/buy-recommendations",
                            liveRecs({liveRec("A", 14.9), liveRec("B", 15.0), liveRec("C", 31.0), liveRec("D", std::nullopt)}));
        QVERIFY(settle(live().refresh()).ok());
        QCOMPARE(int(live().deals.size()), 2);
        QCOMPARE(live().deals.at(0).marketHashName, QStringLiteral("C"));
        QCOMPARE(live().deals.at(1).marketHashName, QStringLiteral("B"));
        const RecordedRequest* asked = nullptr;
        for (const auto& r : server().requests())
            if (r.path == QLatin1String("/items/buy-recommendations")) asked = &r;
        QVERIFY(asked);
        QCOMPARE(asked->queryValue("limit"), QStringLiteral("60"));
        QCOMPARE(asked->queryValue("sort"), QStringLiteral("percent"));
        QCOMPARE(asked->queryValue("excludeSpiked"), QStringLiteral("1"));
        // The bar is a floating-point number and goes out with its decimal part, so the text
        // compared is "15.0" and not "15".
        QCOMPARE(asked->queryValue("minProfitPercent"), QStringLiteral("15.0"));
    }

    void balances_data() {
        // `market` and `notices` describe the second read in each row. The first read fills the
        // sums that it then keeps, repeats or clears.
        QTest::addColumn<bool>("hasAccounts");
        QTest::addColumn<bool>("emptyAnswer");
        QTest::addColumn<std::optional<qint64>>("market");
        QTest::addColumn<int>("notices");
        QTest::newRow("two currencies") << true << false << std::optional<qint64>(300) << 1;
        QTest::newRow("empty list with accounts keeps the sums") << true << true << std::optional<qint64>(300) << 0;
        QTest::newRow("empty list without accounts clears them") << false << true << std::optional<qint64>() << 1;
    }
    void balances() {
        QFETCH(bool, hasAccounts);
        QFETCH(bool, emptyAnswer);
        QFETCH(std::optional<qint64>, market);
        QFETCH(int, notices);
        server().answerJson("GET", "/accounts/balances",
                            liveBalances({liveBalance("r1", "RUB", 100, 10), liveBalance("u1", "USD", 5000, 70),
                                          liveBalance("r2", "RUB", 200, 20), liveBalance("u2", "USD", 1000, 0)}));
        QVERIFY(settle(live().readBalances()).ok());
        // Both currencies have two accounts, and the tie goes to RUB because it comes first.
        // Market is 100 + 200 = 300 and hold is 10 + 20 = 30, while the two USD amounts form one
        // entry of 5000 + 1000 = 6000.
        QCOMPARE(live().mainCurrency, QStringLiteral("RUB"));
        QCOMPARE(live().holdMinor, std::optional<qint64>(30));
        QCOMPARE(live().otherCurrencyMinor.size(), 1);
        QCOMPARE(qint64(live().otherCurrencyMinor.first().second), 6000);
        // With accounts known, an empty balance list is not taken as proof that the money is gone,
        // so the old sums stay. Without accounts it is believed and clears them.
        if (hasAccounts) live().accounts = {liveAccount("r1", true)};
        // The spy is made after the first read, so the notice of that read is not counted.
        QSignalSpy spy(&live(), &ShellLive::changed);
        if (emptyAnswer) {
            server().answerJson("GET", "/accounts/balances", liveBalances({}));
            const auto out = settle(live().readBalances());
            QVERIFY(out.ok() && out.value->empty());
            // The list itself is emptied in both cases. Only the sums depend on whether accounts
            // are known.
            QVERIFY(live().balances.empty());
        } else {
            QVERIFY(settle(live().readBalances()).ok());
        }
        QCOMPARE(live().marketMinor, market);
        QCOMPARE(spy.count(), notices);
    }

    // Sums of server amounts near the 64-bit edge: a sum that fits shows whole, one that does not
    // shows "—", never a wrapped figure.
    void hugeBalances_data() {
        QTest::addColumn<Json>("answer");
        QTest::addColumn<QString>("market");
        QTest::addColumn<QString>("hold");
        QTest::addColumn<QString>("others");
        // The largest signed 64-bit value is about 9.22e18. Two of these make 10e18, which does
        // not fit, while 5e18 + 4e18 = 9e18 does.
        constexpr qint64 big = 5'000'000'000'000'000'000;
        const QString dash = QStringLiteral("—");
        // Each sum overflows on its own: money becomes a dash here while the holds still add up to
        // 30. The next row is the reverse.
        QTest::newRow("two huge balances") << liveBalances({liveBalance("r1", "RUB", big, 10), liveBalance("r2", "RUB", big, 20)})
                                           << dash << moneyText(30, "RUB") << QString();
        QTest::newRow("two huge holds") << liveBalances({liveBalance("r1", "RUB", 100, big), liveBalance("r2", "RUB", 200, big)})
                                        << moneyText(300, "RUB") << dash << QString();
        // The lower edge is tested too, since -5e18 twice falls below the smallest 64-bit value.
        QTest::newRow("two huge debts") << liveBalances({liveBalance("r1", "RUB", -big, 0), liveBalance("r2", "RUB", -big, 0)})
                                        << dash << moneyText(0, "RUB") << QString();
        QTest::newRow("a huge sum that still fits")
            << liveBalances({liveBalance("r1", "RUB", big, 0), liveBalance("r2", "RUB", 4'000'000'000'000'000'000, 0)})
            << moneyText(9'000'000'000'000'000'000, "RUB") << moneyText(0, "RUB") << QString();
        // RUB is the main currency with three accounts against two, and 100 + 200 + 1 gives 301.
        // The USD sum does not fit, so the words mention money in another currency without giving
        // a figure.
        QTest::newRow("huge money in another currency")
            << liveBalances({liveBalance("r1", "RUB", 100, 0), liveBalance("u1", "USD", big, 0),
                             liveBalance("r2", "RUB", 200, 0), liveBalance("u2", "USD", big, 0), liveBalance("r3", "RUB", 1, 0)})
            << moneyText(301, "RUB") << moneyText(0, "RUB") << QStringLiteral("· ещё — на счетах в другой валюте");
    }
    void hugeBalances() {
        QFETCH(Json, answer);
        QFETCH(QString, market);
        QFETCH(QString, hold);
        QFETCH(QString, others);
        server().answerJson("GET", "/accounts/balances", answer);
        QVERIFY(settle(live().readBalances()).ok());
        QCOMPARE(live().marketText(), std::optional<QString>(market));
        QCOMPARE(live().holdText(), std::optional<QString>(hold));
        QCOMPARE(live().otherBalancesWords().trimmed(), others);
        QVERIFY(live().loaded());
        // Two large positive amounts that wrapped would turn negative. The search for U+2212, the
        // typographic minus sign, therefore covers the sayings and the facts for the assistant as
        // well as the texts checked above.
        const QString said = live().sayings().join(u'\n') + live().factsForAi();
        QVERIFY2(!said.contains(QChar(0x2212)), qPrintable(said));
    }

    void mainCurrencyTie() {
        // Each currency has one account, so the count is a tie and the earlier USD wins, although
        // the RUB amount is larger. The choice goes by accounts and order, not by money.
        server().answerJson("GET", "/accounts/balances",
                            liveBalances({liveBalance("u1", "USD", 5, 0), liveBalance("r1", "RUB", 100, 10)}));
        QVERIFY(settle(live().readBalances()).ok());
        QCOMPARE(live().mainCurrency, QStringLiteral("USD"));
        QCOMPARE(live().marketMinor, std::optional<qint64>(5));
    }

    void readBalancesFailureReachesCaller() {
        // A direct read passes the server's failure on to its caller, unlike refreshSetupGaps(),
        // which completes well on the same answer.
        server().answer("GET", "/accounts/balances", Reply::empty(500));
        QVERIFY(settle(live().readBalances()).failure<ApiException>());
    }

    void daySalesWithoutTotals() {
        // Set beforehand to show that an answer without totals leaves the currency alone. The
        // figures become zero and not empty, because the answer does say that nothing was sold.
        live().dayCurrency = QStringLiteral("USD");
        live().takeDaySales(SalesStats::fromJson(liveSales({})));
        QCOMPARE(live().daySold, std::optional<qint64>(0));
        QCOMPARE(live().dayProfitMinor, std::optional<qint64>(0));
        QCOMPARE(live().dayEstimated, std::optional<qint64>(0));
        QCOMPARE(live().dayCurrency, QStringLiteral("USD"));
        // The largest count wins; a tie keeps the earlier.
        live().takeDaySales(SalesStats::fromJson(
            liveSales({liveTotal("RUB", 2, 1, 1, 2, 0), liveTotal("EUR", 5, 1, 1, 5, 0), liveTotal("USD", 5, 1, 1, 5, 0)})));
        // EUR and USD both have 5 sales against 2 for RUB, and EUR comes first in the list.
        QCOMPARE(live().dayCurrency, QStringLiteral("EUR"));
    }

    void overviewBadInput_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<std::optional<qint64>>("week");
        QTest::newRow("whole") << QByteArray(R"({"profitPerWeekMinor":900,"currency":"USD"})") << std::optional<qint64>(900);
        QTest::newRow("fraction cut") << QByteArray(R"({"profitPerWeekMinor":900.7})") << std::optional<qint64>(900);
        // A value that cannot be used, because it is out of range or a text, leaves the earlier 5
        // in place. An absent field clears the figure, and a fraction is cut, so 900.7 gives 900.
        QTest::newRow("too big") << QByteArray(R"({"profitPerWeekMinor":1e30})") << std::optional<qint64>(5);
        QTest::newRow("a text") << QByteArray(R"({"profitPerWeekMinor":"900"})") << std::optional<qint64>(5);
        QTest::newRow("missing") << QByteArray(R"({"currency":"RUB"})") << std::optional<qint64>();
    }
    void overviewBadInput() {
        QFETCH(QByteArray, answer);
        QFETCH(std::optional<qint64>, week);
        // The starting 5 differs from all the values in the answers, so a figure that was kept can
        // be told from one that was read.
        live().weekProfitMinor = 5;
        live().takeOverview(parseJson(answer));
        QCOMPARE(live().weekProfitMinor, week);
    }

    void setAccountsNotifiesLater() {
        QSignalSpy spy(&live(), &ShellLive::changed);
        std::vector<MarketAccount> list{liveAccount("a", true), liveAccount("b", false)};
        live().setAccounts(list, 3);
        // Nothing may be emitted inside the call itself. The notice arrives once the event loop
        // turns, which the waiting check below lets it do.
        QCOMPARE(spy.count(), 0);
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(live().running(), 1);
        // The same list and number change nothing, so no notice follows. Changing only the number
        // from 3 to 4 is enough for one.
        live().setAccounts(list, 3);
        QVERIFY(passTimersDueWithin(20));  // a notice on the next turn would have come
        QCOMPARE(spy.count(), 1);
        live().setAccounts(list, 4);
        QTRY_COMPARE(spy.count(), 2);
    }

    void errorsAndTeam() {
        // Only the exact lower-case "error" counts. "Error", "warn" and a severity that is a
        // number are passed over, which leaves one of the four.
        live().setIssues({liveIssue("error", "a"), liveIssue("Error", "b"), liveIssue("warn", "c"), Json{{"severity", 1}}});
        QCOMPARE(live().errors(), 1);
        QVERIFY(!live().inTeam());
        live().setTeamRole(QStringLiteral("member"));
        QVERIFY(live().inTeam());
        // A role being set is not enough: "viewer" does not count as being in the team, while
        // "member" does.
        live().setTeamRole(QStringLiteral("viewer"));
        QVERIFY(!live().inTeam());
    }

    void setupGaps() {
        std::vector<MarketAccount> accounts{liveAccount("a", true)};
        accounts[0].lisSkinsConfigured = false;
        live().accounts = accounts;
        // No gaps were read from the server yet, so this one is derived from the account with its
        // flag off.
        QVERIFY(!live().setupGaps().empty());
        Json gaps = Json::array();
        gaps.push_back(Json{{"id", "waxpeer_key_missing"}, {"key", "w"}, {"message", "w"}, {"required", true}});
        gaps.push_back(Json{{"id", "lis_skins_key_missing"}, {"key", "l"}, {"message", "l"}});
        gaps.push_back(Json{{"id", "telegram_not_linked"}, {"key", "t"}, {"message", "t"}});
        server().answerJson("GET", "/accounts/setup-gaps", Json{{"gaps", gaps}});
        QVERIFY(settle(live().refreshSetupGaps()).ok());
        // The count is exactly the three from the server, so its list replaces the derived gap and
        // is not added to it.
        QCOMPARE(int(live().setupGaps().size()), 3);
        const auto keys = live().purchaseKeyGaps();
        QCOMPARE(int(keys.size()), 2);
        // The Telegram gap is left out, since it is no purchase key. The lis_skins key comes first
        // although the answer lists it second and marks the other one as required.
        QCOMPARE(keys[0].id(), QStringLiteral("lis_skins_key_missing"));
        QCOMPARE(int(live().openSetupGaps().size()), 3);
        // A failed read only notifies.
        server().answer("GET", "/accounts/setup-gaps", Reply::empty(500));
        QSignalSpy spy(&live(), &ShellLive::changed);
        QVERIFY(settle(live().refreshSetupGaps()).ok());
        QCOMPARE(spy.count(), 1);
        // The gaps of the last good read stay after the failure, and the caller learns of it only
        // through the single notice.
        QCOMPARE(int(live().setupGaps().size()), 3);
    }

    void reinvestAndOffers() {
        live().takeFxReinvest(parseJson(R"({"reinvest":{"text":"t","ask":"a","freedMinor":12.6}})"));
        QVERIFY(live().reinvestOffer);
        // The amount is rounded, so 12.6 becomes 13, whereas the week's profit in the overview is
        // cut. The answer has no title, so the text serves as one.
        QCOMPARE(live().reinvestOffer->freedMinor, 13);
        QCOMPARE(live().reinvestOffer->title, QStringLiteral("t"));
        // An offer without its `ask` is not usable, and it removes the earlier offer instead of
        // leaving it on show.
        live().takeFxReinvest(parseJson(R"({"reinvest":{"text":"t"}})"));
        QVERIFY(!live().reinvestOffer);
    }
};

QUANDREL_TEST(TstShellLive);
#include "tst_shell_live.moc"
