/*
 * Fetches the demo's sales statistics through a demo client and compares the parsed results window
 * by window. Each test names a number of days, statsFor sends the request and settles it, and the
 * checks look at totals per currency and at the recent sales.
 */
#include <QtTest>

#include "async_test.h"
#include "demo_answers.h"
#include "rest_fixture.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

// The demo's sales statistics: every window the sales cards ask for reads, and a longer window
// holds at least what a shorter one does, so no difference of two windows goes below zero.
class SalesDemoTest final : public QObject {
    Q_OBJECT
    RestFixture _rest;

    // On failure the error is recorded and empty statistics come back, so a caller never
    // dereferences a missing value.
    SalesStats statsFor(qint64 days) {
        auto client = demoClient(_rest.server->baseUrl());
        auto out = settle(client->getSalesStats(days));
        if (!out.ok()) QTest::qFail(qPrintable(failureSaid(out)), __FILE__, __LINE__);
        return out.value.value_or(SalesStats{});
    }

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    void init() { _rest.fresh(); }
    void cleanup() { _rest.done(); }

    void everyWindowHasItsOwnAnswer_data() {
        QTest::addColumn<int>("days");
        for (int d : {1, 2, 7, 14, 30, 60}) QTest::newRow(qPrintable(QString::number(d))) << d;
    }
    void everyWindowHasItsOwnAnswer() {
        QFETCH(int, days);
        const QString key = QStringLiteral("GET /accounts/sales/stats?days=") + QString::number(days);
        // Looked up first because a window without an entry of its own can still be answered, as
        // fallbackReads shows, and the checks below would then pass unnoticed.
        QVERIFY2(demoAnswers().contains(key.toStdString()), qPrintable(key));
        const SalesStats s = statsFor(days);
        QVERIFY(!s.totals.empty());
        QVERIFY(!s.recent.empty());
        for (const RecentSale& r : s.recent) QVERIFY(r.marketHashName && !r.marketHashName->isEmpty());
    }

    void longerWindowsHoldTheShorter_data() {
        QTest::addColumn<int>("shorter");
        QTest::addColumn<int>("longer");
        const int days[] = {1, 2, 7, 14, 30, 60};
        // Six windows give five neighbouring pairs. That is enough: if each holds the one before,
        // 60 days also hold 1.
        for (size_t i = 0; i + 1 < std::size(days); ++i)
            QTest::newRow(qPrintable(QStringLiteral("%1 in %2").arg(days[i]).arg(days[i + 1]))) << days[i] << days[i + 1];
    }
    void longerWindowsHoldTheShorter() {
        QFETCH(int, shorter);
        QFETCH(int, longer);
        const SalesStats s = statsFor(shorter);
        const SalesStats l = statsFor(longer);
        for (const CurrencyTotal& t : s.totals) {
            // Totals are matched by currency, as their order may differ between windows.
            const auto it = std::find_if(l.totals.begin(), l.totals.end(),
                                         [&t](const CurrencyTotal& o) { return o.currency == t.currency; });
            QVERIFY2(it != l.totals.end(), qPrintable(t.currency));
            QVERIFY(it->count >= t.count);
            QVERIFY(it->totalRevenue >= t.totalRevenue);
            QVERIFY(it->costedCount >= t.costedCount);
        }
        QVERIFY(l.recent.size() >= s.recent.size());
    }

    void fallbackReads() {
        // Five days is not among the windows listed above.
        const SalesStats s = statsFor(5);
        QVERIFY(!s.totals.empty());
    }
};

QUANDREL_TEST(SalesDemoTest);
#include "tst_sales_demo.moc"
