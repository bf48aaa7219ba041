// The sales statistics and the recap in the demo, every period they offer: each one reads an
// answer of its own (never the plain answer of another period), and the sales table pages
// through as many sales as the period's statistics count, to the end.
#include <QScrollBar>
#include <QtTest>
#include <set>

#include "demo_answers.h"
#include "models/record_readers.h"
#include "report_screens_support.h"
#include "screens/analytics/recap_screen.h"
#include "screens/analytics/sales_stats_screen.h"
#include "services/demo_server.h"
#include "test_registry.h"
#include "widgets/kit/lazy_rows.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {
const QString kDspStats = QStringLiteral("/accounts/sales/stats");
const QString kDspHistory = QStringLiteral("/accounts/sales/history");

// The key the demo file stores a GET under, written the way the demo server looks it up.
QString dspKeyOf(const RecordedRequest& r) {
    QString key = QStringLiteral("GET ") + r.path;
    for (qsizetype i = 0; i < r.query.size(); ++i)
        key += (i == 0 ? QLatin1Char('?') : QLatin1Char('&')) + r.query[i].first + QLatin1Char('=') + r.query[i].second;
    return key;
}

std::string dspDaysText(int days) { return days == 0 ? std::string("all") : std::to_string(days); }

const Json& dspStats(int days) { return demoAnswers().at("GET /accounts/sales/stats?days=" + dspDaysText(days)); }
// A period's whole sales history as the demo server pages it.
std::vector<Json> dspHistory(int days) {
    const std::shared_ptr<DemoServer> demo = DemoServer::fromJson(demoFile());
    std::vector<Json> sales;
    for (;;) {
        const auto [status, page] = demo->answer(QStringLiteral("GET"), kDspHistory,
                                                 {{QStringLiteral("days"), QString::fromStdString(dspDaysText(days))},
                                                  {QStringLiteral("offset"), QString::number(sales.size())},
                                                  {QStringLiteral("limit"), QStringLiteral("100")}});
        if (status != 200 || page.at("sales").empty()) break;
        for (const Json& sale : page.at("sales")) sales.push_back(sale);
        if (qint64(sales.size()) >= page.at("total").get<qint64>()) break;
    }
    return sales;
}

// A currency's count of sales in a stats answer (0 when it has none).
qint64 dspCount(const Json& stats, const char* currency) {
    for (const Json& t : stats.at("totals"))
        if (t.at("currency") == currency) return t.at("count").get<qint64>();
    return 0;
}
}  // namespace

class TstDemoSalesPeriods final : public QObject, ReportScreens {
    Q_OBJECT

    // Answers every request as the demo does, its dates moved to the test's day.
    void serveTheDemo() {
        std::shared_ptr<DemoServer> demo = DemoServer::fromJson(demoFile(), kReportNow);
        server().setFallback([demo](const RecordedRequest& r) {
            auto [status, body] = demo->answer(QString::fromLatin1(r.method), r.path, r.query);
            return Reply::json(body, status);
        });
    }
    // Every GET asked so far has an answer stored under its own key; the history's pages are cut
    // from its one list.
    void everyGetHadItsOwnAnswer() const {
        for (const RecordedRequest& r : _rest.server->requests()) {
            if (r.method != "GET" || r.path == kDspHistory) continue;
            const QString key = dspKeyOf(r);
            QVERIFY2(demoAnswers().contains(key.toStdString()), qPrintable(key));
        }
    }

private Q_SLOTS:
    void initTestCase() { prepareReports(); }
    void init() {
        reportStart();
        serveTheDemo();
    }
    void cleanup() { reportStop(); }

    void periods_data() {
        QTest::addColumn<int>("days");
        QTest::newRow("day") << 1;
        QTest::newRow("week") << 7;
        QTest::newRow("month") << 30;
        QTest::newRow("quarter") << 90;
        QTest::newRow("year") << 365;
        QTest::newRow("all time") << 0;
    }

    // A period shows its own totals, and its table pages to the end: as many sales as it counts.
    void salesScreenShowsEachPeriodsOwnFigures_data() { periods_data(); }
    void salesScreenShowsEachPeriodsOwnFigures() {
        QFETCH(int, days);
        SalesStatsScreen s(_f->context());
        s.resize(1280, 800);
        s.show();
        QTRY_VERIFY(!s.loading());
        if (days != s.days()) {
            s.setDays(days);
            QTRY_VERIFY(!s.loading());
        }
        everyGetHadItsOwnAnswer();
        if (QTest::currentTestFailed()) return;
        QVERIFY(s.stats());
        QCOMPARE(s.stats()->totals.size(), dspStats(days).at("totals").size());
        for (const CurrencyTotal& t : s.stats()->totals)
            QCOMPARE(t.count, dspCount(dspStats(days), t.currency.toUtf8().constData()));
        QCOMPARE(s.primary()->totalNetProfit, dspStats(days).at("totals").at(0).at("totalNetProfit").get<qint64>());

        qint64 counted = 0;
        for (const Json& t : dspStats(days).at("totals")) counted += t.at("count").get<qint64>();
        QCOMPARE(s.total(), counted);
        QCOMPARE(qint64(s.sales().size()), std::min<qint64>(counted, SalesStatsScreen::kPage));
        // «Ещё» until nothing remains: every page holds sales, and the last leaves none.
        while (s.remaining() > 0) {
            const std::size_t before = s.sales().size();
            awaitDone(s.loadMore());
            QVERIFY(s.sales().size() > before);
        }
        QCOMPARE(qint64(s.sales().size()), counted);
        // The end of the table scrolled into view asks nothing more and shows no spinner.
        const int pagesAsked = server().count("GET", kDspHistory);
        if (auto* rows = s.findChild<LazyRows*>()) {
            QScrollBar* bar = rows->scroll()->verticalScrollBar();
            bar->setValue(bar->maximum());
        }
        QCoreApplication::processEvents();
        QVERIFY(!s.loadingMore());
        QTRY_COMPARE(server().count("GET", kDspHistory), pagesAsked);
        QVERIFY(!s.findChild<QWidget*>(QStringLiteral("sales-show-more")));
    }

    // The recap reads its stats and its portfolio history for each period it offers.
    void recapReadsEachPeriodsOwnAnswers_data() {
        QTest::addColumn<int>("days");
        for (const int d : RecapScreen::kPeriods) QTest::newRow(std::to_string(d).c_str()) << d;
    }
    void recapReadsEachPeriodsOwnAnswers() {
        QFETCH(int, days);
        RecapScreen r(_f->context());
        r.resize(1280, 800);
        r.show();
        QTRY_VERIFY(!r.loading());
        if (days != r.days()) {
            const int ended = r.loadsEnded();
            r.choosePeriod(days);
            QTRY_VERIFY(r.loadsEnded() > ended && !r.loading());
        }
        everyGetHadItsOwnAnswer();
        if (QTest::currentTestFailed()) return;
        QVERIFY(r.stats());
        QCOMPARE(r.stats()->totals.at(0).count, dspCount(dspStats(days), "RUB"));
        QVERIFY(r.slides());
    }

    // A longer period holds every sale of the shorter ones, its history holds as many sales as
    // its statistics count, and the quarter's rouble sales are those the 90-day business report counts.
    void longerPeriodsHoldTheShorterOnes() {
        const int order[] = {1, 7, 30, 90, 365, 0};
        std::set<std::string> before;
        qint64 rubBefore = 0, usdBefore = 0;
        for (const int days : order) {
            std::set<std::string> ids;
            for (const Json& sale : dspHistory(days)) ids.insert(sale.at("id").get<std::string>());
            QCOMPARE(qint64(ids.size()), dspCount(dspStats(days), "RUB") + dspCount(dspStats(days), "USD"));
            for (const std::string& id : before) QVERIFY2(ids.count(id), id.c_str());
            before = ids;
            QVERIFY(dspCount(dspStats(days), "RUB") >= rubBefore);
            QVERIFY(dspCount(dspStats(days), "USD") >= usdBefore);
            rubBefore = dspCount(dspStats(days), "RUB");
            usdBefore = dspCount(dspStats(days), "USD");
        }
        const Json& current = demoAnswers().at("GET /accounts/business?days=90").at("comparison").at("current");
        const Json& rub = dspStats(90).at("totals").at(0);
        QCOMPARE(rub.at("count"), current.at("sold"));
        QCOMPARE(rub.at("totalRevenue"), current.at("landedMinor"));
        QCOMPARE(rub.at("totalNetProfit"), current.at("profitMinor"));
        QCOMPARE(rub.at("costedCount"), current.at("costedCount"));
        QCOMPARE(rub.at("fxDifference"), current.at("fxMinor"));
    }
};

QUANDREL_TEST(TstDemoSalesPeriods);
#include "tst_demo_sales_periods.moc"
