#pragma once
// Rows of operation tables: an operation to call on a client, whatever it returns.
#include <QCoro/QCoroTask>
#include <QtTest>
#include <functional>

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
    QCOMPARE(int(server.requests().size()), 1);
    const RecordedRequest& sent = server.last();
    QCOMPARE(sent.method, method);
    QCOMPARE(sent.path, path);
    QCOMPARE(queryText(sent.query), query);
    QCOMPARE(sent.body, body);
    if (!body.isEmpty()) QCOMPARE(sent.header("content-type").value_or(""), QByteArray("application/json"));
}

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
