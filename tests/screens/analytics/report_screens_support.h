#pragma once
// The ground of the report screen tests: a signed-in user against the loopback server, a fixed
// clock (14 March 2025, 12:00 UTC, the zone UTC), and answers of the sales, tax and rounds calls.
#include <QTimeZone>
#include <QtTest>

#include "panel_fixture.h"
#include "platform/file_picker.h"
#include "platform/notices.h"
#include "screens/analytics/sale_order.h"

namespace quandrel::test {

inline QString u(const char* s) { return QString::fromUtf8(s); }

inline const QDateTime kReportNow(QDate(2025, 3, 14), QTime(12, 0), QTimeZone::utc());

struct ReportScreens : SignedInPanels {
    static void prepareReports() {
        qputenv("TZ", "UTC");
        prepareOnce();
    }
    void reportStart() {
        signedInStart();
        setReportClock([] { return kReportNow; });
    }
    void reportStop() {
        FilePicker::setSavePickerForTests({});
        Notices::hide();
        setReportClock({});
        signedInStop();
    }
    FakeServer& server() { return *_rest.server; }
    // Requests of a path, in order.
    [[nodiscard]] QList<const RecordedRequest*> asked(const QString& path) const {
        QList<const RecordedRequest*> out;
        for (const RecordedRequest& r : _rest.server->requests())
            if (r.path == path) out << &r;
        return out;
    }
};

namespace detail {
inline QCoro::Task<> reportSettle(QCoro::Task<> task, std::exception_ptr& failure, bool& done) {
    try {
        co_await std::move(task);
    } catch (...) {
        failure = std::current_exception();
    }
    done = true;
}
}  // namespace detail

// Waits until the screen's task has ended (rethrowing its failure).
inline void awaitDone(QCoro::Task<> task) {
    std::exception_ptr failure;
    bool done = false;
    auto settling = detail::reportSettle(std::move(task), failure, done);
    // The bound only ends a hung test; a loaded machine is far inside it.
    QVERIFY2(QTest::qWaitFor([&] { return done; }, 60000), "the task did not end");
    if (failure) std::rethrow_exception(failure);
}

inline Json saleJson(int i, std::optional<qint64> net = 1000, const char* currency = "RUB") {
    Json s{{"id", "s" + std::to_string(i)},
           {"marketHashName", "Skin " + std::to_string(i)},
           {"price", 10000 + i},
           {"accountLabel", "Main"},
           {"confirmedAt", kReportNow.addSecs(-60 * (i + 1)).toString(Qt::ISODate).toStdString()}};
    if (currency) s["currency"] = currency;
    if (net) {
        s["netProfit"] = *net;
        s["costMinor"] = 8000;
    }
    return s;
}

inline Json salesPage(int from, int count, qint64 total) {
    Json sales = Json::array();
    for (int i = from; i < from + count; ++i) sales.push_back(saleJson(i));
    return Json{{"total", total}, {"sales", sales}};
}

inline Json currencyTotal(const char* currency, qint64 count, qint64 costed, qint64 estimated, qint64 net = 5000,
                          qint64 heldCount = 0) {
    return Json{{"currency", currency},     {"totalRevenue", 100000}, {"totalProfit", 9000},
                {"totalSaleFee", 5000},     {"totalNetProfit", net},  {"costedCount", costed},
                {"estimatedCostCount", estimated}, {"batchCostCount", 0}, {"estimatedNetProfit", 0},
                {"count", count},           {"heldRevenue", heldCount > 0 ? 20000 : 0}, {"heldCount", heldCount}};
}

inline Json statsWith(Json totals) { return Json{{"days", 1}, {"totals", totals}, {"topSkins", Json::array()}, {"recent", Json::array()}}; }

}  // namespace quandrel::test
