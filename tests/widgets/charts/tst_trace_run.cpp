/*
 * Checks how sales and daily profits become a running-total line for a chart. salesRun keeps the
 * dated sales inside a window, sorts them by time and works the base back from a given total;
 * dailyRun does the same with one sum per day, and pulseValues lays out a row of spikes. The rule
 * behind the runs is that the base plus the steps of the points gives the last total.
 */
#include <QtTest>

#include "test_registry.h"
#include "test_values.h"
#include "widgets/kit/charts/trace_run.h"

using namespace quandrel;

namespace {
using quandrel::test::at;

// A record shaped like the sales history rows: the builder reads it through its fields.
struct SaleRow {
    std::optional<QDateTime> confirmedAt;
    std::optional<qint64> netProfitMinor;
    std::optional<QString> currency;
    QString accountLabel;
};
}  // namespace

class TraceRunTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void noSalesInWindowLeaveTheTotalAsBase() {
        const auto run = salesRun(QList<TraceSale>{{at(1), 300, "RUB"}}, at(8), at(20), 500);
        QVERIFY(run.points.isEmpty());
        QCOMPARE(run.baseMinor, 500);
        QCOMPARE(run.lastMinor(), 500);
        QVERIFY(run.showPoints);
    }

    void windowEndsAreIncludedAndSalesSorted() {
        // Three of the six sales become points. Those at 8 and 20 sit right on the window's ends,
        // while 7:59, the sale without a time and the one without a profit drop out. The input is
        // out of time order, so the order checked below comes from sorting.
        const QList<TraceSale> sales{{at(20), 50, "RUB"},  {at(8), -20, "RUB"},         {at(12), 100, "RUB"},
                                     {at(7, 59), 1, "RUB"}, {std::nullopt, 5, "RUB"}, {at(9), std::nullopt, "RUB"}};
        const auto run = salesRun(sales, at(8), at(20), 1000);
        QCOMPARE(run.points.size(), 3);
        QCOMPARE(run.points[0].stepMinor, -20);
        QCOMPARE(run.points[1].stepMinor, 100);
        QCOMPARE(run.points[2].stepMinor, 50);
        // The run ends exactly at the total: what came before the window is the base.
        QCOMPARE(run.baseMinor, 1000 - 130);
        // The base is 1000 - (-20 + 100 + 50) = 870, and the first step of -20 brings it to 850.
        QCOMPARE(run.points[0].totalMinor, 850);
        QCOMPARE(run.lastMinor(), 1000);
        QCOMPARE(run.points[0].at.timeSpec(), Qt::LocalTime);
        QCOMPARE(run.points[0].at, at(8));
    }

    void withoutTotalTheBaseIsZero() {
        const auto run = salesRun(QList<TraceSale>{{at(9), 70, "RUB"}}, at(8), at(20));
        QCOMPARE(run.baseMinor, 0);
        QCOMPARE(run.lastMinor(), 70);
    }

    void currencyFilter() {
        const QList<SaleRow> sales{{at(9), 10, QStringLiteral("USD"), "a"},
                                   {at(10), 20, std::nullopt, "b"},
                                   {at(11), 40, QStringLiteral("RUB"), "c"}};
        const auto rub = salesRun(sales, at(8), at(20), std::nullopt, QStringLiteral("RUB"));
        QCOMPARE(rub.points.size(), 2);  // the sale without a currency counts as roubles
        QCOMPARE(rub.lastMinor(), 60);
        QCOMPARE(salesRun(sales, at(8), at(20)).points.size(), 3);
    }

    void dailyRunPoints() {
        QList<std::pair<QDateTime, qint64>> days;
        for (int i = 0; i < 40; ++i) days.append({at(0).addDays(i), 100});
        auto run = dailyRun(days, 5000);
        QVERIFY(run.showPoints);
        // 40 days of 100 make 4000, so the base is 5000 - 4000 = 1000.
        QCOMPARE(run.baseMinor, 1000);
        QCOMPARE(run.points.first().at, at(12));
        QCOMPARE(run.from, at(0));
        // The range closes at the midnight after the last day: i stops at 39, so the end is day
        // 40.
        QCOMPARE(run.to, at(0).addDays(40));
        QCOMPARE(run.lastMinor(), 5000);
        days.append({at(0).addDays(40), 100});
        QVERIFY(!dailyRun(days, 5000).showPoints);
    }

    void dailyRunWithoutDays() {
        const auto before = QDateTime::currentDateTime();
        const auto run = dailyRun({}, 777);
        // With no days the given 777 is not taken as the base, unlike salesRun, where an empty
        // window leaves the total as base.
        QCOMPARE(run.baseMinor, 0);
        QVERIFY(run.points.isEmpty());
        QCOMPARE(run.from.secsTo(run.to), 24 * 3600);
        QVERIFY(run.to >= before && run.to.secsTo(QDateTime::currentDateTime()) < 5);
    }

    void pulses_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("spikes");
        QTest::newRow("0 is one beat") << 0 << QList<int>{12};
        QTest::newRow("1") << 1 << QList<int>{12};
        QTest::newRow("2") << 2 << QList<int>{8, 16};
        QTest::newRow("5") << 5 << QList<int>{4, 8, 12, 16, 20};
        QTest::newRow("7 as 5") << 7 << QList<int>{4, 8, 12, 16, 20};
    }
    void pulses() {
        QFETCH(int, count);
        QFETCH(QList<int>, spikes);
        const auto v = pulseValues(count);
        QCOMPARE(v.size(), 24);
        QList<qreal> want(24, 0.0);
        for (int a : spikes) {
            // A beat is a dip followed by a peak: for a count of 2 the peaks at 8 and 16 have
            // their dips at 7 and 15, and the rest of the 24 values stay zero.
            want[a - 1] = -0.5;
            want[a] = 1.0;
        }
        QCOMPARE(v, want);
    }

    void signatureTellsFiguresApart() {
        const QList<TraceSale> sales{{at(9), 10, "RUB"}, {at(10), 20, "RUB"}};
        const auto a = salesRun(sales, at(8), at(20), 100);
        const auto same = salesRun(sales, at(7), at(21), 100);  // another window, the same figures
        QCOMPARE(a.signature(), same.signature());
        // The parts are the number of points, the last total, the time of the last point in
        // milliseconds and the base, 100 - (10 + 20) = 70.
        QCOMPARE(a.signature(), QStringLiteral("2/100/%1/70").arg(at(10).toMSecsSinceEpoch()));
        QVERIFY(a.signature() != salesRun(sales, at(8), at(20), 101).signature());
        QCOMPARE(TraceRun{}.signature(), QStringLiteral("0/0/0/0"));
    }
};

QUANDREL_TEST(TraceRunTest);
#include "tst_trace_run.moc"
