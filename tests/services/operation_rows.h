#pragma once
// Rows of operation tables: an operation to call on a client, whatever it returns.
#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QtTest>
#include <functional>
#include <memory>
#include <vector>

#include "async_test.h"

#include "fake_server.h"
#include "shown_as.h"
#include "services/api_client.h"

namespace quandrel::test {

using Call = std::function<QCoro::Task<>(ApiClient&)>;

template <class T>
QCoro::Task<> dropResult(QCoro::Task<T> task) {
    co_await std::move(task);
}

// The recorded query as "key=value&key=value", decoded, in order.
inline QString queryText(const QList<std::pair<QString, QString>>& query) {
    QStringList parts;
    for (const auto& [k, v] : query) parts << k + QLatin1Char('=') + v;
    return parts.join(QLatin1Char('&'));
}

// Compares the one request the server received with the row's "method", "path", "query" and
// "body" (exact JSON text; empty: no body at all, else sent as JSON).
inline void compareSentRow(const FakeServer& server) {
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QString, query);
    QFETCH(QByteArray, body);
    QTRY_COMPARE(int(server.requests().size()), 1);
    const RecordedRequest& sent = server.last();
    QCOMPARE(sent.method, method);
    QCOMPARE(sent.path, path);
    QCOMPARE(queryText(sent.query), query);
    QCOMPARE(sent.body, body);
    if (!body.isEmpty()) QCOMPARE(sent.header("content-type").value_or(""), QByteArray("application/json"));
}

// Calls that all wait at once on a server that never answers, each with its own receive time-out
// (in seconds before the test's time scale). waitInOrder() turns the event loop until all have
// ended and notes when each did, in the order they ended. Order and lower bounds hold on a
// loaded machine; an upper bound on wall time would not.
struct TimeoutRace {
    struct Runner {
        QString name;
        int seconds = 0;
        std::shared_ptr<Outcome<void>> out;
        qint64 endedMs = -1;
    };
    std::vector<Runner> runners;
    QStringList endOrder;

    void add(QString name, int seconds, QCoro::Task<> task) {
        runners.push_back({std::move(name), seconds, start(std::move(task)), -1});
    }
    void waitInOrder(const QElapsedTimer& since, int limitMs = 30'000) {
        while (endOrder.size() < int(runners.size()) && since.elapsed() < limitMs) {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
            for (auto& r : runners) {
                if (r.out->done && r.endedMs < 0) {
                    r.endedMs = since.elapsed();
                    endOrder << r.name;
                }
            }
        }
    }
    // Every call ended with the time-out message, none before its scaled time (coarse timers may
    // fire up to 5 % early), and their end order runs from the shortest to the longest.
    void verifyTimedOut(double scale, const QString& message, const QString& first, const QString& last) const {
        QCOMPARE(endOrder.size(), int(runners.size()));
        for (const auto& r : runners) {
            QVERIFY2(r.out->failure<ApiException>(), qPrintable(r.name));
            QCOMPARE(r.out->failure<ApiException>()->message(), message);
            const qint64 expected = qint64(r.seconds * 1000 * scale);
            QVERIFY2(r.endedMs >= expected * 19 / 20 - 20, qPrintable(QString("%1: %2 ms").arg(r.name).arg(r.endedMs)));
        }
        QCOMPARE(endOrder.first(), first);
        QCOMPARE(endOrder.last(), last);
    }
};

}  // namespace quandrel::test

Q_DECLARE_METATYPE(quandrel::test::Call)

// An operation of the client `c` as a table cell.
#define OP_CALL(expr) ::quandrel::test::Call([](::quandrel::ApiClient& c) { return ::quandrel::test::dropResult(expr); })

namespace quandrel::test {

// An operation whose result is written as a text for a table to compare.
using TextCall = std::function<QCoro::Task<QString>(ApiClient&)>;

inline QString orNone(const std::optional<QString>& v) { return v.value_or(QStringLiteral("<none>")); }

}  // namespace quandrel::test

Q_DECLARE_METATYPE(quandrel::test::TextCall)

// An operation of `c` and how its result `v` reads as a text.
#define OP_TEXT(expr, shown)                                                          \
    ::quandrel::test::TextCall([](::quandrel::ApiClient& c) {                         \
        return ::quandrel::test::shownAs(expr, [](const auto& v) -> QString { return shown; }); \
    })
// An operation that gives nothing: "ok" when it succeeds.
#define OP_DONE(expr)                                                                  \
    ::quandrel::test::TextCall([](::quandrel::ApiClient& c) {                          \
        return ::quandrel::test::shownAs(expr, []() -> QString { return QStringLiteral("ok"); }); \
    })
