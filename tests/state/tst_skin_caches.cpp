// The icon, outside-price and venue link caches against the fake server: how names gather into
// batches, that a settled name is never asked again, and that a failure lets it be asked again.
#include <QElapsedTimer>
#include <QtTest>

#include "async_test.h"
#include "fake_server.h"
#include "scope_fixture.h"
#include "services/client_errors_hook.h"
#include "services/server_reach.h"
#include "state/session_holders.h"
#include "state/skin_caches.h"
#include "state/venue_link_cache.h"
#include "test_registry.h"
#include "timer_wait.h"

using namespace quandrel;
using namespace quandrel::test;
using namespace std::chrono_literals;

namespace {

QStringList skinNames(int count, const char* stem = "Skin") {
    QStringList names;
    for (int i = 0; i < count; ++i) names << QString("%1 %2").arg(QLatin1String(stem)).arg(i, 3, 10, QLatin1Char('0'));
    return names;
}

// The names one icon request asked for.
QStringList iconNamesOf(const RecordedRequest& r) { return r.queryValue("hashNames").value_or(QString()).split(','); }

QStringList bodyNamesOf(const RecordedRequest& r, const char* key) {
    QStringList names;
    const Json body = r.json();
    for (const Json& n : body.at(key)) names << toQString(n);
    return names;
}

Json iconsAnswer(std::initializer_list<std::pair<const char*, Json>> entries) {
    Json icons = Json::object();
    for (const auto& [name, address] : entries) icons[name] = address;
    return Json{{"icons", icons}};
}

Json price(double usd) { return Json{{"priceUsd", usd}, {"fetchedAt", "2026-12-15T09:00:00Z"}}; }

}  // namespace

class TstSkinCaches final : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopeFixture> _f;
    std::unique_ptr<FakeServer> _server;

    IconCacheController& icons() { return holder<IconCacheController>(); }
    ExternalPriceController& prices() { return holder<ExternalPriceController>(); }
    VenueLinkCache& links() { return holder<VenueLinkCache>(); }
    int count(const QByteArray& method, const char* path) { return _server->count(method, QString::fromLatin1(path)); }
    std::vector<RecordedRequest> requestsTo(const char* path) {
        std::vector<RecordedRequest> out;
        for (const auto& r : _server->requests())
            if (r.path == QLatin1String(path)) out.push_back(r);
        return out;
    }

    // The partner tags are fetched beside, so the last request may be theirs.
    RecordedRequest lastTo(const char* path) { return requestsTo(path).back(); }

private Q_SLOTS:
    void initTestCase() {
        FakeServer::trustTestRoot();
        clientErrors::setReporterForTests([](std::exception_ptr) {});
    }
    void init() {
        _f = std::make_unique<ScopeFixture>();
        _server = std::make_unique<FakeServer>();
        holder<ServerReach>().resetForTests();
        holder<ServerUrlHolder>().set(_server->baseUrl());
    }
    void cleanup() {
        _f.reset();
        _server.reset();
    }

    // ---- icons ----
    void iconRequestsGatherIntoParallelBatchesOfAHundred() {
        // Answers come late, so all three batches must be on their way before any answer.
        _server->answer("GET", "/items/icons", Reply::json(iconsAnswer({})).after(400));
        const QStringList names = skinNames(250);
        for (const QString& name : names) icons().request(name);
        icons().request(names.first());  // twice within the window: asked once
        QTRY_COMPARE(count("GET", "/items/icons"), 3);
        QVERIFY(!icons().isAnswered(names.first()));
        const auto sent = requestsTo("/items/icons");
        QList<qsizetype> sizes;
        for (const auto& r : sent) sizes << iconNamesOf(r).size();
        std::sort(sizes.begin(), sizes.end());
        QCOMPARE(sizes, (QList<qsizetype>{50, 100, 100}));
        QStringList all;
        for (const auto& r : sent) all += iconNamesOf(r);
        all.sort();
        QCOMPARE(all, names);
        QTRY_VERIFY(icons().isAnswered(names.last()));
    }

    void anIconAnswerSettlesEveryNameAskedAndAFailureNone() {
        _server->answerJson("GET", "/items/icons", iconsAnswer({{"A", "https://i.example/a.png"}, {"B", nullptr}}));
        QVERIFY(settle(icons().ensureLoaded({"A", "B", "C"})).ok());
        QCOMPARE(icons().state().value("A").value_or(""), QString("https://i.example/a.png"));
        QVERIFY(icons().state().contains("B") && !icons().state().value("B"));
        // Absent from the answer: settled, not in the map, never asked again.
        QVERIFY(!icons().state().contains("C"));
        QVERIFY(icons().isAnswered("C"));
        QVERIFY(settle(icons().ensureLoaded({"A", "C"})).ok());
        QCOMPARE(count("GET", "/items/icons"), 1);

        // A failed request is silent and leaves the name to be asked again.
        _server->answerJson("GET", "/items/icons", Json{{"error", "internal"}}, 500);
        QVERIFY(settle(icons().ensureLoaded({"D"})).ok());
        QVERIFY(!icons().isAnswered("D"));
        _server->answerJson("GET", "/items/icons", iconsAnswer({{"D", "https://i.example/d.png"}}));
        icons().request("D");
        QTRY_VERIFY(icons().isAnswered("D"));
        QCOMPARE(count("GET", "/items/icons"), 3);
        QCOMPARE(iconNamesOf(lastTo("/items/icons")), QStringList{"D"});
    }

    void aNameOnItsWayIsNeitherQueuedNorAskedAgain() {
        _server->answer("GET", "/items/icons", Reply::json(iconsAnswer({{"A", nullptr}})).after(200));
        auto first = start(icons().ensureLoaded({"A"}));
        QTRY_COMPARE(count("GET", "/items/icons"), 1);
        icons().request("A");
        QVERIFY(settle(icons().ensureLoaded({"A"})).ok());  // nothing wanted: ends at once
        QTRY_VERIFY(first->done);
        QVERIFY(passTimersDueWithin(80));  // past the batch window: no second request left queued
        QCOMPARE(count("GET", "/items/icons"), 1);
    }

    void disposedIconCacheTakesNoAnswer() {
        _server->answer("GET", "/items/icons", Reply::json(iconsAnswer({{"A", "https://i.example/a.png"}})).after(150));
        auto out = start(icons().ensureLoaded({"A"}));
        QTRY_COMPARE(count("GET", "/items/icons"), 1);
        icons().dispose();
        QTRY_VERIFY(out->done);
        QVERIFY(icons().state().isEmpty());
        icons().request("B");
        QVERIFY(passTimersDueWithin(80));  // a batch for it would have left by then
        QCOMPARE(count("GET", "/items/icons"), 1);
    }

    void emptyListsAskNothing() {
        QVERIFY(settle(icons().ensureLoaded({})).ok());
        QVERIFY(settle(prices().ensureLoaded({})).ok());
        QCOMPARE(count("GET", "/items/icons") + count("POST", "/items/external-prices"), 0);
    }

    // ---- outside prices ----
    void onlyNamesThePriceAnswerNamesAreSettled() {
        _server->answerJson("POST", "/items/external-prices", Json{{"prices", Json{{"A", price(4.25)}, {"B", nullptr}}}});
        QVERIFY(settle(prices().ensureLoaded({"A", "B", "C", "A"})).ok());
        QCOMPARE(bodyNamesOf(lastTo("/items/external-prices"), "hashNames"), QStringList({"A", "B", "C"}));
        QCOMPARE(prices().state().value("A")->priceUsd(), 4.25);
        QVERIFY(prices().state().contains("B") && !prices().state().value("B"));
        QVERIFY(!prices().state().contains("C"));
        // C was missing from the answer: asked again; A and B are not.
        QVERIFY(settle(prices().ensureLoaded({"A", "B", "C"})).ok());
        QCOMPARE(count("POST", "/items/external-prices"), 2);
        QCOMPARE(bodyNamesOf(lastTo("/items/external-prices"), "hashNames"), QStringList{"C"});
    }

    void aFailedPriceRequestIsSilentAndAskedAgain() {
        _server->answerJson("POST", "/items/external-prices", Json{{"error", "internal"}}, 500);
        QSignalSpy changed(&prices(), &Holder::changed);
        QVERIFY(settle(prices().ensureLoaded({"A"})).ok());
        QCOMPARE(changed.count(), 0);
        QVERIFY(settle(prices().ensureLoaded({"A"})).ok());
        QCOMPARE(count("POST", "/items/external-prices"), 2);
    }

    // ---- venue links ----
    void linkBatchesOfAHundredAndFiftyLeaveApart() {
        QList<qint64> arrivals;
        QElapsedTimer clock;
        clock.start();
        _server->on("POST", "/items/venue-links", [&](const RecordedRequest&) {
            arrivals << clock.elapsed();
            return Reply::json(Json{{"links", Json::object()}});
        });
        const QStringList names = skinNames(400);
        for (const QString& name : names) links().prefetch(name);
        QTRY_COMPARE(count("POST", "/items/venue-links"), 3);
        const auto sent = requestsTo("/items/venue-links");
        QCOMPARE(bodyNamesOf(sent[0], "names"), names.mid(0, 150));
        QCOMPARE(bodyNamesOf(sent[1], "names"), names.mid(150, 150));
        QCOMPARE(bodyNamesOf(sent[2], "names"), names.mid(300));
        // One batch a tick (60 ms): the k-th batch cannot arrive before k ticks have passed since
        // the names were asked. Arrivals carry the connection's own delay, which only adds, so
        // the bounds are counted from the start rather than between arrivals.
        QVERIFY2(arrivals[1] >= 55, qPrintable(QString::number(arrivals[1])));
        QVERIFY2(arrivals[2] >= 115, qPrintable(QString::number(arrivals[2])));
    }

    void linksArriveOnceAndAFailedBatchIsForgotten() {
        const QString redline = QStringLiteral("AK-47 | Redline (Field-Tested)");
        _server->answerJson("POST", "/items/venue-links",
                            Json{{"links", Json{{redline.toStdString(), Json{{"lis", "https://lis-skins.com/market/csgo/ak-47-redline"},
                                                                             {"market", "https://market.csgo.com/x"}}}}}});
        links().prefetch(redline);
        links().prefetch(QStringLiteral("Unknown Skin"));
        QTRY_VERIFY(links().lis(redline).has_value());
        QCOMPARE(*links().market(redline), QString("https://market.csgo.com/x"));
        QVERIFY(!links().steam(redline));
        // Held, and asked without an answer: neither is sent again.
        links().prefetch(redline);
        links().prefetch(QStringLiteral("Unknown Skin"));
        QVERIFY(passTimersDueWithin(120));  // a batch for them would have left by then
        QCOMPARE(count("POST", "/items/venue-links"), 1);

        _server->answerJson("POST", "/items/venue-links", Json{{"error", "internal"}}, 500);
        links().prefetch(QStringLiteral("Later Skin"));
        QTRY_COMPARE(count("POST", "/items/venue-links"), 2);
        // Once the failure has settled the name may be asked again.
        // Asked once a turn, and not again once the third ask went out.
        QVERIFY(QTest::qWaitFor(
            [&] {
                links().prefetch(QStringLiteral("Later Skin"));
                return count("POST", "/items/venue-links") == 3;
            },
            5000));
        QCOMPARE(bodyNamesOf(lastTo("/items/venue-links"), "names"), QStringList{"Later Skin"});
    }
};

QUANDREL_TEST(TstSkinCaches);
#include "tst_skin_caches.moc"
