// The store's assistant, market, account and team operations on the loopback fake server:
// the request each sends, its cuts and time limits, and what a failure gives.
#include <QtTest>

#include "live_fixture.h"
#include "network_wait.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;
using namespace std::chrono_literals;

namespace {
// The branch is chosen at compile time by whether the type has has_value(). An empty optional
// gives "null" and a filled one "value"; a plain type, which cannot be empty, gives "value". The
// parameter being auto is what lets the requires test fail quietly instead of stopping the build.
QString noneOr(const auto& v) {
    if constexpr (requires { v.has_value(); }) {
        return v.has_value() ? QStringLiteral("value") : QStringLiteral("null");
    } else {
        return QStringLiteral("value");
    }
}
// A finished chat answer with one footnote. The figure "12" is fixed, so the caller passes a text
// that contains it, such as "итого 12".
Json footnoted(const char* text) {
    Json a = Json::object();
    a["done"] = true;
    a["text"] = text;
    a["footnotes"] = Json::array({Json{{"figure", "12"}, {"line", "из продаж"}}});
    return a;
}
}  // namespace

// The tests change limits, the clock and the day figures directly on the store, and set answers on
// the server by method and path. They rely on init giving each test and each data row a fresh
// pair, so that none of this carries over.
class TstShellLiveOps final : public QObject {
    Q_OBJECT

    LiveFixture _f;
    ShellLive& live() { return *_f.live; }
    FakeServer& server() { return _f.server(); }

private Q_SLOTS:
    // QtTest runs this once before the first test, while init and cleanup run around each test and
    // each data row.
    void initTestCase() { RestFixture::prepareOnce(); }
    void init() { _f.fresh(); }
    void cleanup() { _f.done(); }

    // Each row names a call, the first request it must send, and its outcome when the server
    // answers 500. That outcome is "raised" for an exception, or else the text built from the
    // value the call falls back to. A new operation needs a row here that settles which of the two
    // its callers have to handle.
    void requestAndFailureRule_data() {
        QTest::addColumn<LiveCall>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("onFailure");
        // Must stay the same word as the one requestAndFailureRule writes for a call that did not
        // end well, because the two are compared as text.
        const QString raised = QStringLiteral("raised");
        // ---- the assistant ----
        QTest::newRow("chat start") << LIVE_TEXT(s.aiChatStart("t", "f", Json::array()), v) << QByteArray("POST") << "/oracle/chat" << raised;
        // The slash in the id has to arrive as %2F. Sent bare, it would split the id into two path
        // segments and address another route.
        QTest::newRow("chat poll") << LIVE_TEXT(s.aiChatPoll("id/1"), v.text) << QByteArray("GET") << "/oracle/chat/id%2F1" << raised;
        QTest::newRow("act") << LIVE_TEXT(s.aiAct("t"), noneOr(v)) << QByteArray("POST") << "/oracle/act" << "null";
        QTest::newRow("understand") << LIVE_TEXT(s.aiUnderstand("t"), noneOr(v)) << QByteArray("POST") << "/oracle/understand" << "null";
        // Two parts joined: "null" for the missing command and "0" for the number of candidates.
        QTest::newRow("understand all") << LIVE_TEXT(s.aiUnderstandAll("t"), noneOr(v.command) + QString::number(v.candidates.size())) << QByteArray("POST") << "/oracle/understand" << "null0";
        QTest::newRow("guide") << LIVE_TEXT(s.aiGuide("t"), noneOr(v)) << QByteArray("POST") << "/oracle/guide" << "null";
        QTest::newRow("summarise") << LIVE_TEXT(s.aiSummarise("q", "a", "ru"), noneOr(v)) << QByteArray("POST") << "/oracle/summarise" << "null";
        QTest::newRow("explain line") << LIVE_TEXT(s.explainLine("t"), noneOr(v)) << QByteArray("GET") << "/oracle/explain-line" << "null";
        QTest::newRow("why price") << LIVE_TEXT(s.whyPriceDecisions("AK"), noneOr(v)) << QByteArray("GET") << "/oracle/why-price" << "null";
        QTest::newRow("teach") << LIVE_TEXT(s.aiTeach("t", "c"), v) << QByteArray("POST") << "/oracle/examples" << raised;
        QTest::newRow("thread") << LIVE_TEXT(s.aiThread(), QString::number(v.size())) << QByteArray("GET") << "/oracle/thread" << raised;
        QTest::newRow("thread remove") << LIVE_DONE(s.aiThreadRemove({"a"})) << QByteArray("POST") << "/oracle/thread/remove" << raised;
        QTest::newRow("thread clear") << LIVE_DONE(s.aiThreadClear()) << QByteArray("DELETE") << "/oracle/thread" << raised;
        QTest::newRow("feedback") << LIVE_TEXT(s.aiFeedback({QStringLiteral("q")}), noneOr(v)) << QByteArray("POST") << "/oracle/feedback" << "null";
        // A failure here is swallowed, so the call ends as "done" although the server answered
        // 500. The space in the id travels as %20.
        QTest::newRow("feedback reason") << LIVE_DONE(s.aiFeedbackReason("a b", "r")) << QByteArray("POST") << "/oracle/feedback/a%20b/reason" << "done";
        QTest::newRow("rephrased") << LIVE_DONE(s.aiRephrased("f/1", "q", "l")) << QByteArray("POST") << "/oracle/feedback/f%2F1/rephrase" << "done";
        // Here false is the failure value itself: the caller gets a plain bool and cannot tell a
        // refusal from a broken request.
        QTest::newRow("learn") << LIVE_TEXT(s.aiLearn("f1", "good"), v ? "true" : "false") << QByteArray("POST") << "/oracle/feedback/f1/learn" << "false";
        QTest::newRow("learned") << LIVE_TEXT(s.aiLearned(), QString::number(v.size())) << QByteArray("GET") << "/oracle/learned" << raised;
        QTest::newRow("undo learned") << LIVE_DONE(s.aiUndoLearned("k/1")) << QByteArray("DELETE") << "/oracle/learned/k%2F1" << raised;
        QTest::newRow("dislikes") << LIVE_TEXT(s.aiDislikes(), QString::number(v.total())) << QByteArray("GET") << "/oracle/dislikes" << raised;
        QTest::newRow("misses") << LIVE_TEXT(s.aiMisses(), QString::number(v.taught)) << QByteArray("GET") << "/oracle/misses" << raised;
        // A failed load does not raise either. What happens to the lessons already held is checked
        // in lessonsEveryTenMinutes.
        QTest::newRow("lessons") << LIVE_DONE(s.aiLoadLessons()) << QByteArray("GET") << "/oracle/lessons" << "done";
        QTest::newRow("schedules") << LIVE_TEXT(s.aiSchedules(), QString::number(v.max)) << QByteArray("GET") << "/oracle/schedules" << raised;
        QTest::newRow("schedule add") << LIVE_TEXT(s.aiScheduleAdd("q", "09:00", "пн"), v.id) << QByteArray("POST") << "/oracle/schedules" << raised;
        QTest::newRow("schedule delete") << LIVE_DONE(s.aiScheduleDelete("x/y")) << QByteArray("DELETE") << "/oracle/schedules/x%2Fy" << raised;
        QTest::newRow("preferences") << LIVE_TEXT(s.preferences(), noneOr(v)) << QByteArray("GET") << "/oracle/preferences" << "null";
        QTest::newRow("apply preferences") << LIVE_TEXT(s.applyPreferences("t"), noneOr(v)) << QByteArray("POST") << "/oracle/preferences" << "null";
        QTest::newRow("screenshots") << LIVE_TEXT(s.screenshotsAvailable(), v ? "true" : "false") << QByteArray("GET") << "/oracle/screenshot" << "false";
        QTest::newRow("read screenshot") << LIVE_TEXT(s.readScreenshot("png"), v.text) << QByteArray("POST") << "/oracle/screenshot" << raised;
        QTest::newRow("since visit") << LIVE_TEXT(s.sinceVisit(QDateTime::currentDateTime()), noneOr(v)) << QByteArray("GET") << "/oracle/since" << "null";
        // ---- the market, accounts and team ----
        QTest::newRow("board") << LIVE_TEXT(s.board(), v.currency) << QByteArray("GET") << "/items/board" << raised;
        QTest::newRow("movers") << LIVE_TEXT(s.movers(), QString::number(v.size())) << QByteArray("GET") << "/items/market-trends" << raised;
        QTest::newRow("price history") << LIVE_TEXT(s.priceHistory("AK", 7), QString()) << QByteArray("GET") << "/items/price-history" << raised;
        QTest::newRow("price wars") << LIVE_TEXT(s.priceWars(), QString::number(v.size())) << QByteArray("GET") << "/items/price-wars" << raised;
        // On failure the list still has an entry for each name, in the order asked and without a
        // price: "a", "null", "b", "null" run together.
        QTest::newRow("lis prices") << LIVE_TEXT(s.lisPrices({"a", "b"}), v.value(0).first + noneOr(v.value(0).second) + v.value(1).first + noneOr(v.value(1).second)) << QByteArray("POST") << "/items/external-prices" << "anullbnull";
        // A failure gives an empty map, so a caller sees the same as for skins without links. The
        // venue rates below do likewise.
        QTest::newRow("venue links") << LIVE_TEXT(s.venueLinks({"a"}), QString::number(v.size())) << QByteArray("POST") << "/items/venue-links" << "0";
        QTest::newRow("venue rates") << LIVE_TEXT(s.venueRates(), QString::number(v.size())) << QByteArray("GET") << "/items/venue-rates" << "0";
        QTest::newRow("settlement calendar") << LIVE_TEXT(s.settlementCalendar(), v.currency) << QByteArray("GET") << "/accounts/settlements" << raised;
        // Reads the same path as the calendar above and fails in the same way; the two differ in
        // what they make of the answer.
        QTest::newRow("settlements") << LIVE_TEXT(s.settlements(), v.first) << QByteArray("GET") << "/accounts/settlements" << raised;
        QTest::newRow("sales for") << LIVE_TEXT(s.salesFor(7), QString::number(v.totals.size())) << QByteArray("GET") << "/accounts/sales/stats" << raised;
        QTest::newRow("sales between") << LIVE_TEXT(s.salesBetween(QDateTime::currentDateTime().addDays(-2), QDateTime::currentDateTime(), 2), QString()) << QByteArray("GET") << "/accounts/sales/stats" << raised;
        QTest::newRow("portfolio total") << LIVE_TEXT(s.portfolioTotal(), noneOr(v)) << QByteArray("GET") << "/accounts/portfolio" << raised;
        QTest::newRow("portfolio history") << LIVE_TEXT(s.portfolioHistory(), QString::number(v.size())) << QByteArray("GET") << "/accounts/portfolio/history" << raised;
        QTest::newRow("stock money") << LIVE_TEXT(s.stockMoney(), QString()) << QByteArray("GET") << "/accounts/stock-money" << raised;
        QTest::newRow("total money") << LIVE_TEXT(s.totalMoney(), QString()) << QByteArray("GET") << "/accounts/total-money" << raised;
        QTest::newRow("my venues") << LIVE_TEXT(s.myVenues(), QString()) << QByteArray("GET") << "/accounts/my-venues" << raised;
        QTest::newRow("market slow") << LIVE_TEXT(s.marketSlow(), QString()) << QByteArray("GET") << "/accounts/market-slow" << raised;
        QTest::newRow("transfer usual") << LIVE_TEXT(s.transferUsual(5000, "RUB"), noneOr(v)) << QByteArray("GET") << "/accounts/transfer-usual" << "null";
        QTest::newRow("why not selling") << LIVE_TEXT(s.whyNotSelling("AK"), noneOr(v)) << QByteArray("GET") << "/accounts/why-not-selling" << "null";
        QTest::newRow("watch") << LIVE_DONE(s.watch("AK", 12.5)) << QByteArray("PUT") << "/items/watchlist" << raised;
        QTest::newRow("dismiss issue") << LIVE_DONE(s.dismissIssue(Json{{"type", 7}})) << QByteArray("POST") << "/accounts/health/dismiss" << raised;
        QTest::newRow("team overview") << LIVE_TEXT(s.teamOverview(), QString()) << QByteArray("GET") << "/team/overview" << raised;
        QTest::newRow("team proposal") << LIVE_TEXT(s.teamProposal(44), QString()) << QByteArray("GET") << "/team/proposals/44" << raised;
    }
    void requestAndFailureRule() {
        QFETCH(LiveCall, call);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QString, onFailure);
        // Set as the fallback, so whichever path the call picks gets the 500 and a wrong path
        // shows up in the comparison below instead of as a missing answer.
        server().setFallback([](const RecordedRequest&) { return Reply::json(Json{{"error", "boom"}, {"message", "Сбой"}}, 500); });
        const auto out = settle(call(live()));
        // Checked before the outcome is read, as a call that never finished has no value either
        // and would pass for "raised".
        QVERIFY(out.done);
        const QString outcome = out.ok() ? *out.value : QStringLiteral("raised");
        // The exception has to be an ApiException; another type thrown on the way fails here even
        // in a row that expects "raised".
        if (!out.ok()) QVERIFY(out.failure<ApiException>());
        QCOMPARE(outcome, onFailure);
        // Guards the two front() calls below, which need at least one request. The first request
        // is the one compared, so later ones from the same call do not matter.
        QVERIFY(!server().requests().empty());
        QCOMPARE(server().requests().front().method, method);
        QCOMPARE(server().requests().front().path, path);
    }

    // The chat request is cut to size before it is sent: the text from 9000 to 8000 characters,
    // the asks from 15 to 12, and a single ask from 700 to 600. Empty parts are left out of the
    // body.
    void chatStartBody() {
        server().answerJson("POST", "/oracle/chat", Json{{"id", "j1"}});
        QStringList asks;
        // Only the first ask is too long; the others are "q1" to "q14", so both the cut in count
        // and the cut in length show in one request.
        for (int i = 0; i < 15; ++i) asks << (i == 0 ? QString(700, QLatin1Char('a')) : QStringLiteral("q%1").arg(i));
        QVERIFY(settle(live().aiChatStartLong(QString(9000, QLatin1Char('x')), "facts", Json::array(), asks)).ok());
        Json body = server().last().json();
        // Counts bytes of UTF-8. The text is plain ASCII, so bytes and characters agree here; with
        // Cyrillic letters they would not.
        QCOMPARE(body["text"].get<std::string>().size(), size_t(8000));
        QCOMPARE(body["asks"].size(), size_t(12));
        // The long ask is still first, so the cut to 12 takes asks from the end of the list. Had
        // the last 12 been kept, "q3" would stand here with a size of 2.
        QCOMPARE(body["asks"][0].get<std::string>().size(), size_t(600));
        // An empty history leaves the key out instead of sending an empty array. The second
        // request below turns it round: a history with one turn is sent, and an empty list of asks
        // is not.
        QVERIFY(!body.contains("history"));
        QVERIFY(!body.contains("skin"));
        QVERIFY(!body.contains("plan"));
        QVERIFY(settle(live().aiChatStartLong("t", "f", Json::array({Json{{"role", "user"}}}), {})).ok());
        body = server().last().json();
        QVERIFY(!body.contains("asks"));
        QVERIFY(body.contains("history"));
    }

    // Footnotes are kept by chat id for finished answers only, 32 at most, and the oldest id is
    // dropped first.
    void footnotesBounded() {
        server().setFallback([](const RecordedRequest& r) {
            // The unfinished answer carries a footnote too, so its absence from the store
            // afterwards is due to done being false and not to a lack of data.
            if (r.path.endsWith(QLatin1String("/pending"))) return Reply::json(Json{{"done", false}, {"text", "12"}, {"footnotes", Json::array({Json{{"figure", "12"}, {"line", "x"}}})}});
            return Reply::json(footnoted("итого 12"));
        });
        QVERIFY(settle(live().aiChatPoll("pending")).ok());
        QVERIFY(!live().footnotesOf("pending"));
        // Polls a0 to a32, 33 ids for 32 places. The last one pushes out a0, while a1 stays as the
        // oldest.
        for (int i = 0; i < 33; ++i) QVERIFY(settle(live().aiChatPoll(QStringLiteral("a%1").arg(i))).ok());
        QCOMPARE(live().footnotes.size(), size_t(32));
        QVERIFY(!live().footnotesOf("a0"));
        QVERIFY(live().footnotesOf("a1"));
        QCOMPARE(live().footnotesOf("a32")->front().figure, QStringLiteral("12"));
    }

    // An act that outlasts its limit ends without an intent and without an exception: the limit is
    // 300 ms and the answer comes after 900.
    void actAbandoned() {
        live().actLimit = 300ms;
        server().answer("POST", "/oracle/act", Reply::json(Json{{"intent", Json{{"action", "x"}}}}).after(900));
        const auto out = settle(live().aiAct("t"));
        // The call must count as a success that holds an empty optional, so a caller handles a
        // slow server just like an answer with no intent.
        QVERIFY(out.ok());
        QVERIFY(!*out.value);
        // The same route without the delay. It shows that the earlier empty value came from the
        // limit and that an abandoned call does not spoil the next one.
        server().answer("POST", "/oracle/act", Reply::json(Json{{"intent", Json{{"action", "x"}}}}));
        const auto fast = settle(live().aiAct("t"));
        // The order matters: ok() is asked first, because the value is only there to be
        // dereferenced after a success.
        QVERIFY(fast.ok() && *fast.value);
        QCOMPARE((**fast.value)["action"].get<std::string>(), std::string("x"));
        // An intent that is a string and not an object is treated as no intent.
        server().answer("POST", "/oracle/act", Reply::json(Json{{"intent", "x"}}));
        QVERIFY(!*settle(live().aiAct("t")).value);
    }

    // Same rule as for the act, with a limit of its own: too late means an empty optional, not a
    // failure.
    void transferUsualAbandoned() {
        live().transferUsualLimit = 300ms;
        server().answer("GET", "/accounts/transfer-usual", Reply::json(Json{{"usual", 1}}).after(900));
        const auto out = settle(live().transferUsual(100, "RUB"));
        QVERIFY(out.ok() && !*out.value);
        server().answer("GET", "/accounts/transfer-usual", Reply::json(Json{{"usual", 1}}));
        QVERIFY(settle(live().transferUsual(100, "RUB")).value->has_value());
        // The amount goes out in minor units just as it was given, 100 as "100", with no
        // conversion to whole units.
        QCOMPARE(server().last().queryValue("amountMinor"), QStringLiteral("100"));
        QCOMPARE(server().last().queryValue("currency"), QStringLiteral("RUB"));
    }

    // A recognised command wins and its candidates are dropped; they are given only when the
    // answer has no command.
    void understandAll() {
        Json answer = Json::object();
        answer["command"] = "sales";
        answer["candidates"] = Json::array({Json{{"command", "a"}, {"score", 0.5}}, Json{{"command", " "}}, Json{{"command", "b"}}});
        server().answerJson("POST", "/oracle/understand", answer);
        auto out = settle(live().aiUnderstandAll("t"));
        QCOMPARE(out.value->command, std::optional<QString>("sales"));
        // Three candidates were sent along, yet none comes back, because "sales" was recognised.
        QVERIFY(out.value->candidates.empty());
        QVERIFY(live().candidates.empty());
        answer.erase("command");
        server().answerJson("POST", "/oracle/understand", answer);
        out = settle(live().aiUnderstandAll("t"));
        // Of the three, the one whose command is a blank is dropped, leaving "a" with 0.5 and "b".
        // No score was sent for "b", so it reads as 0.
        QCOMPARE(int(out.value->candidates.size()), 2);
        QCOMPARE(out.value->candidates[1].score, 0.0);
    }

    // Only a yes is remembered. A no is asked again next time, so a server that gains the ability
    // later is noticed: three calls, two requests.
    void screenshotsAskedUntilTrue() {
        server().answerJson("GET", "/oracle/screenshot", Json{{"available", false}});
        QVERIFY(!*settle(live().screenshotsAvailable()).value);
        server().answerJson("GET", "/oracle/screenshot", Json{{"available", true}});
        QVERIFY(*settle(live().screenshotsAvailable()).value);
        // Answered from memory, which is why the count below stays at 2.
        QVERIFY(*settle(live().screenshotsAvailable()).value);
        QTRY_COMPARE(server().count("GET", "/oracle/screenshot"), 2);
    }

    // Keeping a turn gives the caller no task to wait for. The new id comes through a callback,
    // and a turn with only blanks in it is not sent.
    void keepTurn() {
        server().answerJson("POST", "/oracle/thread", Json{{"id", "t9"}});
        live().aiKeepTurn("user", "  ", std::nullopt);
        // The call above returns at once, so a request it had started might still be on its way.
        // The zero below only means something after that has had time to arrive.
        QVERIFY(test::passRequestsUnderWay());
        QCOMPARE(int(server().requests().size()), 0);
        QString got;
        // Nothing can be awaited here, so the test waits for the callback to fill in the id from
        // the server's answer.
        live().aiKeepTurn("user", "привет", QStringLiteral("T"), std::nullopt, [&got](const QString& id) { got = id; });
        QTRY_COMPARE(got, QStringLiteral("t9"));
        QCOMPARE(server().last().json()["title"].get<std::string>(), std::string("T"));
    }

    // Lessons are loaded again once 600 seconds have passed, or at once when forced. The test
    // moves the store's clock by hand instead of waiting.
    void lessonsEveryTenMinutes() {
        server().answerJson("GET", "/oracle/lessons", Json{{"lessons", Json::array({Json{{"text", "t"}, {"command", "c"}}, Json{{"text", 1}}})}});
        QDateTime clock = QDateTime::currentDateTime();
        // Captured by reference, so each later change to clock is what the store reads as the
        // present time.
        live().now = [&clock] { return clock; };
        QVERIFY(settle(live().aiLoadLessons()).ok());
        // The second lesson has a number for its text and no command, and is skipped without
        // losing the first.
        QCOMPARE(int(live().lessons.size()), 1);
        // One second short of the interval: the call succeeds but sends nothing, so the count
        // stays at 1.
        clock = clock.addSecs(599);
        QVERIFY(settle(live().aiLoadLessons()).ok());
        QTRY_COMPARE(server().count("GET", "/oracle/lessons"), 1);
        // Passing true goes past the interval, which has not run out yet, and makes the second
        // request.
        QVERIFY(settle(live().aiLoadLessons(true)).ok());
        QTRY_COMPARE(server().count("GET", "/oracle/lessons"), 2);
        // The clock now stands exactly 600 seconds after the forced load, so the interval has run
        // out at 600 and not only beyond it.
        clock = clock.addSecs(600);
        server().answer("GET", "/oracle/lessons", Reply::empty(500));
        QVERIFY(settle(live().aiLoadLessons()).ok());
        QTRY_COMPARE(server().count("GET", "/oracle/lessons"), 3);
        // The third request failed with 500, and the lesson loaded before is still there. A failed
        // load must not empty the list.
        QCOMPARE(int(live().lessons.size()), 1);
    }

    // Lines are trimmed, and those that are empty or not text are dropped: of three entries only
    // "дёшево" is left, without its blanks.
    void whyPriceLines() {
        server().answerJson("GET", "/oracle/why-price", Json{{"lines", Json::array({"  дёшево  ", "", 3})}});
        const auto out = settle(live().whyPriceDecisions("AK"));
        QCOMPARE(**out.value, QStringList{QStringLiteral("дёшево")});
        QCOMPARE(server().last().queryValue("skin"), QStringLiteral("AK"));
    }

    void preferencesKept() {
        // Fields are read one by one, so a value of the wrong type costs only itself: the 3 among
        // the venues is dropped, and the budget and "tradeit" are still read.
        server().answerJson("GET", "/oracle/preferences",
                            parseJson(R"({"preferences":{"budgetMinor":500000,"venues":["tradeit",3],"words":"x"}})"));
        const auto out = settle(live().preferences());
        QVERIFY(out.ok());
        QVERIFY(live().prefs);
        QCOMPARE(live().prefs->budgetMinor, std::optional<qint64>(500000));
        QCOMPARE(live().prefs->venues, QStringList{QStringLiteral("tradeit")});
        // The answer names no currency, so the default stands in.
        QCOMPARE(live().prefs->currency, QStringLiteral("RUB"));
        server().answerJson("POST", "/oracle/preferences", Json{{"reply", "Запомнила"}});
        const auto applied = settle(live().applyPreferences("без ножей"));
        QCOMPARE((*applied.value)->reply, QStringLiteral("Запомнила"));
        // The reply came without preferences, and the store now holds the defaults: the budget of
        // 500000 read before is gone. What is held follows the latest answer and is not merged
        // with the old.
        QCOMPARE(live().prefs, std::optional<DorudodPreferences>(DorudodPreferences{}));
    }

    // The number of days is kept within 1 to 90 before it is sent: 0 goes out as 1, 365 as 90, and
    // 30 is left alone.
    void priceHistoryDaysClamped_data() {
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("sent");
        QTest::newRow("0") << 0 << "1";
        QTest::newRow("30") << 30 << "30";
        QTest::newRow("365") << 365 << "90";
    }
    // The result is dropped on purpose, as only the query of the request counts here, however the
    // call ends.
    void priceHistoryDaysClamped() {
        QFETCH(int, days);
        QFETCH(QString, sent);
        (void)settle(live().priceHistory("AK", days));
        QCOMPARE(server().last().queryValue("days"), sent);
    }

    // A name the venue did not price still gets its entry, so the result lines up with the names
    // asked: "a" with 1234, taken from the converted figure and not from the dollars, and "b" with
    // none.
    void lisPricesPartly() {
        server().answerJson("POST", "/items/external-prices",
                            Json{{"prices", Json{{"a", Json{{"priceUsd", 12.5}, {"convertedMinor", 1234}, {"fetchedAt", "2026-12-15T05:00:00Z"}}}}}});
        const auto out = settle(live().lisPrices({"a", "b"}));
        QCOMPARE(out.value->size(), 2);
        QCOMPARE(out.value->at(0).second, std::optional<qint64>(1234));
        QVERIFY(!out.value->at(1).second);
        QCOMPARE(out.value->at(1).first, QStringLiteral("b"));
    }

    // With no names there is nothing to ask, so the empty map is given without a request.
    void venueLinksWithoutNames() {
        const auto out = settle(live().venueLinks({}));
        QVERIFY(out.ok() && out.value->isEmpty());
        QCOMPARE(int(server().requests().size()), 0);
    }

    // A rate is kept only if it is a number above zero and its venue is text. Of the five entries
    // the zero, the negative, the quoted "1" and the venue given as 4 fall out.
    void venueRatesKept() {
        Json venues = Json::array();
        venues.push_back(Json{{"venue", "tradeit"}, {"rate", 0.97}});
        venues.push_back(Json{{"venue", "waxpeer"}, {"rate", 0}});
        venues.push_back(Json{{"venue", "avan"}, {"rate", -1}});
        venues.push_back(Json{{"venue", "lis"}, {"rate", "1"}});
        venues.push_back(Json{{"venue", 4}, {"rate", 1}});
        server().answerJson("GET", "/items/venue-rates", Json{{"venues", venues}});
        const auto out = settle(live().venueRates());
        QCOMPARE(out.value->keys(), QStringList{QStringLiteral("tradeit")});
    }

    // Without the venue's answer the board's own lis-skins figure stands in; the venue's answer
    // wins when it came, and a board in another currency lends nothing.
    void skinFactsLisPriceFromTheBoard_data() {
        // In the last column an empty optional means that no lis-skins price may be given.
        QTest::addColumn<bool>("venueAnswers");
        QTest::addColumn<QString>("boardCurrency");
        QTest::addColumn<std::optional<qint64>>("lis");
        QTest::newRow("venue refused, rouble board") << false << "RUB" << std::optional<qint64>(194250);
        QTest::newRow("venue answered") << true << "RUB" << std::optional<qint64>(250000);
        QTest::newRow("venue refused, dollar board") << false << "USD" << std::optional<qint64>();
    }
    void skinFactsLisPriceFromTheBoard() {
        QFETCH(bool, venueAnswers);
        QFETCH(QString, boardCurrency);
        QFETCH(std::optional<qint64>, lis);
        const QString skin = QStringLiteral("AK-47 | Redline (Field-Tested)");
        if (venueAnswers)
            server().answerJson("POST", "/items/external-prices", Json{{"prices", Json{{skin.toStdString(), Json{{"priceUsd", 30.0}, {"convertedMinor", 250000}, {"fetchedAt", "2026-12-15T05:00:00Z"}}}}}});
        else
            server().answer("POST", "/items/external-prices", Reply::empty(500));
        // The remaining parts of the facts are made to fail, so the price can only come from the
        // venue's answer or from the board.
        server().answer("GET", "/items/steam-market-price", Reply::empty(500));
        server().answer("GET", "/items/buy-recommendations", Reply::empty(500));
        server().answer("POST", "/items/venue-links", Reply::empty(500));
        // The board's row is the same in each case, and only its currency changes. With dollars
        // the figure 194250 is there but must not be taken, or it would pass for roubles.
        server().answerJson("GET", "/items/board",
                            Json{{"currency", boardCurrency.toStdString()},
                                 {"rows", Json::array({Json{{"marketHashName", skin.toStdString()}, {"lisPriceMinor", 194250}}})}});
        const auto out = settle(live().skinFacts(skin));
        QVERIFY(out.ok());
        QVERIFY(out.value->boardRow);
        QCOMPARE(out.value->lisPriceMinor, lis);
    }

    // The facts are put together from five requests, and a part that fails leaves its own fields
    // empty without failing the whole.
    void skinFactsWithFailingParts() {
        const QString skin = QStringLiteral("AK-47 | Redline (Field-Tested)");
        server().answerJson("POST", "/items/external-prices", Json{{"prices", Json{{skin.toStdString(), Json{{"priceUsd", 30.0}, {"convertedMinor", 250000}, {"fetchedAt", "2026-12-15T05:00:00Z"}}}}}});
        server().answer("GET", "/items/steam-market-price", Reply::empty(500));
        // The first deal pays more, 20 against 18, but is for another wear. The best deal must
        // match the skin's full name, so 18 is expected.
        server().answerJson("GET", "/items/buy-recommendations",
                            liveRecs({liveRec("AK-47 | Redline (Minimal Wear)", 20), liveRec("AK-47 | Redline (Field-Tested)", 18)}));
        // A board without rows still tells its currency, so the facts come out in USD although no
        // row was found for the skin.
        server().answerJson("GET", "/items/board", Json{{"currency", "USD"}, {"rows", Json::array()}});
        server().answerJson("POST", "/items/venue-links", Json{{"links", Json{{skin.toStdString(), Json{{"lis", "https://lis-skins.com/x"}}}}}});
        const auto out = settle(live().skinFacts(skin));
        QVERIFY(out.ok());
        const SkinFacts& f = *out.value;
        QCOMPARE(f.lisPriceMinor, std::optional<qint64>(250000));
        QVERIFY(!f.steamPriceMinor);
        QVERIFY(f.bestDeal);
        QCOMPARE(f.bestDeal->lisSkinsNetProfitPercent, std::optional<double>(18));
        QVERIFY(!f.boardRow);
        QCOMPARE(f.currency, QStringLiteral("USD"));
        QCOMPARE(f.links.value("lis"), QStringLiteral("https://lis-skins.com/x"));
        // One request for each part: prices, Steam price, deals, board and links. The failed Steam
        // request counts too.
        QTRY_COMPARE(int(server().requests().size()), 5);
        // The deals request is looked up by its path, so the test does not depend on the order in
        // which the parts are sent.
        for (const auto& r : server().requests())
            if (r.path == QLatin1String("/items/buy-recommendations")) {
                QCOMPARE(r.queryValue("limit"), QStringLiteral("20"));
                QCOMPARE(r.queryValue("sort"), QStringLiteral("best"));
                QCOMPARE(r.queryValue("search"), skin);
            }
        // Everything failing still gives facts.
        server().setFallback([](const RecordedRequest&) { return Reply::empty(500); });
        server().answer("POST", "/items/external-prices", Reply::empty(500));
        server().answer("POST", "/items/venue-links", Reply::empty(500));
        server().answer("GET", "/items/board", Reply::empty(500));
        server().answer("GET", "/items/buy-recommendations", Reply::empty(500));
        auto failing = settle(live().skinFacts(skin));
        QVERIFY(failing.ok());
        // With no board answer the currency is the default again. The USD from the first call is
        // not carried over.
        QCOMPARE(failing.value->currency, QStringLiteral("RUB"));
    }

    // Days come back in order of date, whatever order the server used, and a date that cannot be
    // read drops its entry. The four sent become the 10th, 11th and 12th.
    void settlementDaysSorted() {
        Json days = Json::array();
        days.push_back(Json{{"date", "2026-12-12"}, {"amountMinor", 300}, {"count", 3}});
        days.push_back(Json{{"date", "2026-12-10"}, {"amountMinor", 100}});
        days.push_back(Json{{"date", "когда-нибудь"}, {"amountMinor", 5}});
        // A full timestamp is accepted as well as a bare date, and takes its place between the
        // two.
        days.push_back(Json{{"date", "2026-12-11T09:00:00Z"}, {"amountMinor", 200}});
        server().answerJson("GET", "/accounts/settlements", Json{{"days", days}, {"accountsCovered", 2}});
        const auto out = settle(live().settlementCalendar());
        QVERIFY(out.ok());
        QCOMPARE(out.value->days.size(), 3);
        QCOMPARE(out.value->days.at(0).amountMinor, 100);
        QCOMPARE(out.value->days.at(1).amountMinor, 200);
        // The count of 3 belongs to the 12th, sent first and now last, which shows that whole
        // entries were moved and not just their dates.
        QCOMPARE(out.value->days.at(2).count, 3);
        QCOMPARE(out.value->accountsCovered, std::optional<qint64>(2));
        // A total that was not sent stays empty instead of becoming 0, so it cannot be read as no
        // accounts.
        QVERIFY(!out.value->accountsTotal);
    }

    // An entry needs a skin name to be kept: the one with only an account label and the bare 7 are
    // dropped. In the one that stays, unreadable fields fall back, "yes" to not held and "nope" to
    // no date.
    void priceWarsRead() {
        Json wars = Json::array();
        wars.push_back(Json{{"marketHashName", "AK"}, {"sends", 4}, {"held", "yes"}, {"since", "nope"}});
        wars.push_back(Json{{"accountLabel", "x"}});
        wars.push_back(7);
        server().answerJson("GET", "/items/price-wars", Json{{"wars", wars}});
        const auto out = settle(live().priceWars());
        QCOMPARE(out.value->size(), 1);
        QCOMPARE(out.value->first().sends, 4);
        QVERIFY(!out.value->first().held);
        QVERIFY(!out.value->first().since);
    }

    // The window is rounded up to whole days and stops at 30, so 25 hours ask for 2 days, or 48
    // hours, and 40 days give 720 hours. Within the last day nothing is asked, hence the empty
    // days in the first row.
    void salesWindowSince_data() {
        QTest::addColumn<int>("hoursAgo");
        QTest::addColumn<QString>("days");
        QTest::addColumn<int>("windowHours");
        QTest::newRow("23 h: the day figures") << 23 << QString() << 24;
        QTest::newRow("25 h: two days") << 25 << "2" << 48;
        QTest::newRow("40 days: thirty") << 40 * 24 << "30" << 720;
    }
    void salesWindowSince() {
        QFETCH(int, hoursAgo);
        QFETCH(QString, days);
        QFETCH(int, windowHours);
        // USD has more sales, 12 against 9, so choosing by count would pick the wrong currency for
        // the longer windows.
        server().answerJson("GET", "/accounts/sales/stats",
                            liveSales({liveTotal("RUB", 9, 500, 50, 9, 0), liveTotal("USD", 12, 100, 10, 12, 0)}));
        const QDateTime now = QDateTime::currentDateTime();
        // The store and the test share one fixed moment. With a running clock the hours could tip
        // over a day's edge between the two.
        live().now = [now] { return now; };
        // These are the day figures a tick would have left behind, and the short window is
        // answered from them.
        live().daySold = 2;
        live().dayProfitMinor = 7;
        live().dayRevenueMinor = 70;
        // One minute more than the row says, so the windows are 23 h 1 min, 25 h 1 min and 40 days
        // 1 min, none of them exactly on an edge.
        const auto out = settle(live().salesWindowSince(now.addSecs(-qint64(hoursAgo) * 3600 - 60)));
        QVERIFY(out.ok());
        QCOMPARE(int(out.value->window.count()), windowHours);
        QVERIFY(out.value->totals);
        if (days.isEmpty()) {
            // The figures 2 and 7 below are those set on the store above, not the server's 9 and
            // 50.
            QCOMPARE(int(server().requests().size()), 0);
            QCOMPARE(out.value->totals->count, 2);
            QCOMPARE(out.value->totals->profitMinor, 7);
        } else {
            QCOMPARE(server().last().queryValue("days"), days);
            // The day's currency wins over the busier one.
            QCOMPARE(out.value->totals->currency, QStringLiteral("RUB"));
            QCOMPARE(out.value->totals->revenueMinor, 500);
        }
    }

    // The issue's type goes out as text even when it came as a number, 7 as "7". The account id is
    // passed on unchanged, and the asset id, which this issue lacks, is null.
    void dismissSendsTypeAsText() {
        server().answer("POST", "/accounts/health/dismiss", Reply::json(Json::object()));
        QVERIFY(settle(live().dismissIssue(Json{{"type", 7}, {"accountId", "a1"}})).ok());
        const Json body = server().last().json();
        QCOMPARE(body["type"].get<std::string>(), std::string("7"));
        QCOMPARE(body["accountId"].get<std::string>(), std::string("a1"));
        QVERIFY(body["assetId"].is_null());
    }
};

QUANDREL_TEST(TstShellLiveOps);
#include "tst_shell_live_ops.moc"
