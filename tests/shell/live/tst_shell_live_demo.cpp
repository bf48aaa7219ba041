// The live data store over the demo transport: every read of a tick and of its operations
// finds an answer, and the reads sent as POST are refused and give their failure values.
#include <QtTest>

#include "demo_answers.h"
#include "live_fixture.h"
#include "services/demo_server.h"
#include "services/demo_transport_slot.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// The demo server, with the status of every answer it gave.
class CountingDemo final : public HttpTransport {
public:
    explicit CountingDemo(std::shared_ptr<DemoServer> demo) : _demo(std::move(demo)) {}
    QCoro::Task<HttpResponse> send(QUrl url, HttpRequest request, TransportTimeouts timeouts) override {
        // Method and path are copied here because the next line moves the request away; read
        // afterwards, they could be empty. The query is not part of the text.
        const QString asked = QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path;
        HttpResponse answer = co_await _demo->send(std::move(url), std::move(request), timeouts);
        // The entry is made once the answer is in, so a send that throws leaves none, and sends
        // that overlap are listed in the order they finish.
        statuses.append({asked, answer.status()});
        co_return answer;
    }
    // Pairs such as "GET /items/board" with 200. The tests read this list directly, after the
    // store's call has settled.
    QList<std::pair<QString, int>> statuses;

private:
    std::shared_ptr<DemoServer> _demo;
};

}  // namespace

// Each slot and each data row gets its own demo, client and store from init, so the statuses a
// test reads come from its own calls alone.
class TstShellLiveDemo final : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopeFixture> _scope;
    // Held by its concrete type, not as HttpTransport, because the tests need the statuses while
    // the client sends through the same object.
    std::shared_ptr<CountingDemo> _demo;
    std::unique_ptr<ShellLive> _live;

    // Picks out the requests answered with 404. A refusal with another status is not listed, which
    // is why postedReadsGiveTheirFailureValues can also ask for an empty list.
    QStringList missing() const {
        QStringList out;
        for (const auto& [asked, status] : _demo->statuses)
            if (status == 404) out << asked;
        return out;
    }

private Q_SLOTS:
    void init() {
        _scope = std::make_unique<ScopeFixture>();
        _demo = std::make_shared<CountingDemo>(DemoServer::fromJson(demoFile()));
        // The slot is filled before the client is created and cleared straight after, so the
        // client has to take the transport during create. Installed any later, the demo would not
        // be there for it to take.
        DemoTransportSlot::install(_demo);
        auto client = ApiClient::create(QStringLiteral("https://demo.invalid"), "ru", QStringLiteral("demo"));
        DemoTransportSlot::clear();
        // The second argument gives back the same client on each call, so the requests stay on the
        // one counted transport.
        _live = std::make_unique<ShellLive>(client, [client] { return client; });
    }
    // Takes things down in the reverse order of init: the store goes first, while the transport
    // and the scope it was built on still exist.
    void cleanup() {
        _live.reset();
        _demo.reset();
        _scope.reset();
    }

    void fullTickFindsEveryAnswer() {
        _live->accounts = {liveAccount("acc-7f3a-main", true)};
        QVERIFY(settle(_live->refresh()).ok());
        QCOMPARE(missing(), QStringList());
        // An empty list of misses would also come from a tick that asked nothing, so at least ten
        // answers must have been recorded.
        QVERIFY(_demo->statuses.size() >= 10);
        QVERIFY(_live->daySold.value_or(0) > 0);
        QCOMPARE(_live->dayCurrency, QStringLiteral("RUB"));
        QVERIFY(_live->weekProfitMinor);
        QCOMPARE(_live->mainCurrency, QStringLiteral("RUB"));
        QVERIFY(_live->marketMinor);
        QVERIFY(!_live->otherCurrencyMinor.isEmpty());
        QVERIFY(!_live->deals.isEmpty());
        // A deal with no profit percent counts as 0 and fails the bound of 15. The check above
        // that deals is not empty keeps this loop from passing without a single turn.
        for (const auto& d : _live->deals) QVERIFY(d.lisSkinsNetProfitPercent.value_or(0) >= 15);
        QVERIFY(_live->errors() >= 1);
        QCOMPARE(_live->offers.size(), 2);
        QVERIFY(_live->reinvestOffer);
        QVERIFY(_live->activeAlerts);
        QVERIFY(_live->idleMinor);
        QVERIFY(!_live->setupGaps().empty());
        QVERIFY(_live->sayings().size() >= 3);
    }

    // Each row pairs a call with a text made from its value. The test does not compare that text,
    // so rows with nothing handy to print give an empty string.
    void everyReadFindsAnAnswer_data() {
        QTest::addColumn<LiveCall>("call");
        QTest::newRow("poll") << LIVE_TEXT(s.aiChatPoll("demo-chat-1"), v.text);
        QTest::newRow("explain line") << LIVE_TEXT(s.explainLine("t"), QString::number(v.has_value()));
        // Prints -1 for no list at all, which keeps it apart from an empty list, printed as 0.
        QTest::newRow("why price") << LIVE_TEXT(s.whyPriceDecisions("AK-47 | Redline (Field-Tested)"), QString::number(v ? v->size() : -1));
        QTest::newRow("thread") << LIVE_TEXT(s.aiThread(), QString::number(v.size()));
        QTest::newRow("learned") << LIVE_TEXT(s.aiLearned(), QString::number(v.size()));
        QTest::newRow("dislikes") << LIVE_TEXT(s.aiDislikes(), QString());
        QTest::newRow("misses") << LIVE_TEXT(s.aiMisses(), QString());
        QTest::newRow("lessons") << LIVE_DONE(s.aiLoadLessons(true));
        QTest::newRow("schedules") << LIVE_TEXT(s.aiSchedules(), QString());
        QTest::newRow("preferences") << LIVE_TEXT(s.preferences(), QString::number(v.has_value()));
        QTest::newRow("screenshots") << LIVE_TEXT(s.screenshotsAvailable(), QString());
        QTest::newRow("since") << LIVE_TEXT(s.sinceVisit(QDateTime::currentDateTime()), QString::number(v.has_value()));
        QTest::newRow("board") << LIVE_TEXT(s.board(), QString());
        QTest::newRow("movers") << LIVE_TEXT(s.movers(), QString());
        QTest::newRow("price history") << LIVE_TEXT(s.priceHistory("AK-47 | Redline (Field-Tested)", 30), QString());
        QTest::newRow("price wars") << LIVE_TEXT(s.priceWars(), QString::number(v.size()));
        QTest::newRow("venue rates") << LIVE_TEXT(s.venueRates(), QString::number(v.size()));
        QTest::newRow("settlements") << LIVE_TEXT(s.settlementCalendar(), QString::number(v.days.size()));
        QTest::newRow("sales for 30") << LIVE_TEXT(s.salesFor(30), QString());
        QTest::newRow("sales since 3 days") << LIVE_TEXT(s.salesWindowSince(QDateTime::currentDateTime().addDays(-3)), QString());
        QTest::newRow("portfolio") << LIVE_TEXT(s.portfolioTotal(), QString());
        QTest::newRow("portfolio history") << LIVE_TEXT(s.portfolioHistory(), QString());
        QTest::newRow("stock money") << LIVE_TEXT(s.stockMoney(), QString());
        QTest::newRow("total money") << LIVE_TEXT(s.totalMoney(), QString());
        QTest::newRow("my venues") << LIVE_TEXT(s.myVenues(), QString());
        QTest::newRow("market slow") << LIVE_TEXT(s.marketSlow(), QString());
        QTest::newRow("transfer usual") << LIVE_TEXT(s.transferUsual(500000, "RUB"), QString::number(v.has_value()));
        QTest::newRow("why not selling") << LIVE_TEXT(s.whyNotSelling("AWP | Asiimov (Field-Tested)"), QString::number(v.has_value()));
        QTest::newRow("team overview") << LIVE_TEXT(s.teamOverview(), QString());
        QTest::newRow("team proposal") << LIVE_TEXT(s.teamProposal(44), QString());
        QTest::newRow("deal search") << LIVE_TEXT(s.findDeals(DealQuery()), QString::number(v.rows.size()));
    }
    void everyReadFindsAnAnswer() {
        QFETCH(LiveCall, call);
        const auto out = settle(call(*_live));
        // A failed call is reported with its own words before the statuses are looked at, since
        // the reason says more than a bare mismatch would.
        if (!out.ok()) QFAIL(qPrintable(failureSaid(out)));
        QCOMPARE(missing(), QStringList());
        // Proves the read went to the transport. A value given without asking would leave the list
        // of misses empty as well.
        QVERIFY(!_demo->statuses.isEmpty());
    }

    // The assistant's asks sent as POST are refused by the demo: they give what a failure gives.
    // Lis-skins' prices and links, POSTs that only read, are the boards' own.
    void postedReadsGiveTheirFailureValues() {
        // The outer value must be there, as the call itself does not raise; it is the optional
        // inside that is empty. The next two asks follow the same rule.
        QVERIFY(!*settle(_live->aiGuide("как")).value);
        QVERIFY(!*settle(_live->aiAct("продай")).value);
        QVERIFY(!*settle(_live->aiUnderstand("продажи")).value);
        const auto prices = settle(_live->lisPrices({"AK-47 | Redline (Field-Tested)"}));
        QCOMPARE(prices.value->first().second, std::optional<qint64>(194250));
        const auto links = settle(_live->venueLinks({"AK-47 | Redline (Field-Tested)"}));
        // Looking up an absent key gives an empty default, so this holds both for a skin left out
        // of the answer and for one listed without links.
        QVERIFY(links.value->value("AK-47 | Redline (Field-Tested)").isEmpty());
        const auto facts = settle(_live->skinFacts("AK-47 | Redline (Field-Tested)"));
        QVERIFY(facts.ok());
        QVERIFY(facts.value->steamPriceMinor);
        // The venue's price is the board's lis-skins figure for the skin.
        QVERIFY(facts.value->boardRow);
        // Two empty optionals would compare equal too, so the line after this one pins the figure
        // itself.
        QCOMPARE(facts.value->lisPriceMinor, facts.value->boardRow->lisPriceMinor);
        QCOMPARE(facts.value->lisPriceMinor, std::optional<qint64>(194250));
        QCOMPARE(missing(), QStringList());
    }
};

QUANDREL_TEST(TstShellLiveDemo);
#include "tst_shell_live_demo.moc"
