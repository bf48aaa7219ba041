/*
 * Drives account, sales, portfolio and deposit calls of ApiClient against a fake server and checks
 * the requests sent, the encoding of ids in paths, the reading of good and bad answers, and the
 * receive time-outs. Table rows carry an operation as an int; runFigure() turns it into one client
 * call and the result into a short text. Each test first sets the server's fallback reply, since
 * calls need it in place, then lets settle() run the task and compares the recorded request or the
 * text. The timing test instead starts four tasks together and watches the order in which they
 * end.
 */
#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

#include "async_test.h"
#include "demo_answers.h"
#include "fake_server.h"
#include "operation_rows.h"
#include "rest_fixture.h"
#include "services/api_client.h"
#include "test_registry.h"
#include "test_values.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Every GET gets the demo's answer for its path; any other call an empty object.
Reply figuresDemoReply(const RecordedRequest& r) {
    // The reply carries a body because deleteVenueDeposit() treats an empty 204 as an unexpected
    // answer, as a row of answersRead_data() shows.
    if (r.method != "GET") return Reply::json(Json{{"ok", true}});
    // The recorded path is still percent-encoded, so it is decoded before the lookup. The query
    // takes no part in the key: "balances" and "balances forced" both look up "GET
    // /accounts/balances" and read the same answer.
    const std::string key = "GET " + QUrl::fromPercentEncoding(r.path.toUtf8()).toStdString();
    const Json& answers = demoAnswers();
    const auto it = answers.find(key);
    // A path with no demo answer gets a 404 and not an empty object: portfolio risk,
    // why-not-selling and pnl all read {} without complaint, which would hide the gap.
    if (it == answers.end()) return Reply::json(Json{{"error", "not_found"}}, 404);
    return Reply::json(*it);
}

// Overload for a whole recorded request. Parameters keep the order in which they were sent, so the
// expected texts in the tables fix that order too. Values are joined without escaping, so a row
// spells them as plain text.
QString queryText(const RecordedRequest& r) {
    QStringList parts;
    for (const auto& [k, v] : r.query) parts << k + "=" + v;
    return parts.join("&");
}

// Fixed UTC moments, so the expected texts hold in any local time zone. kFrom is 1796083200000 ms
// since the epoch; kTo lies 14 days and 12.5 hours later, which adds 1254600000 ms and gives
// 1797337800000.
const QDateTime kFrom(QDate(2026, 12, 1), QTime(0, 0), QTimeZone::utc());
const QDateTime kTo(QDate(2026, 12, 15), QTime(12, 30), QTimeZone::utc());

// The operations a table row can name. The enum is unscoped so that a test can compare its int
// "op" column with an enumerator directly; rows store int because QTest handles that type without
// a metatype declaration. A new entry needs its own case in runFigure().
enum Figure {
    overview30, overview7, balances, balancesForced, healthSummary, healthIssues, dismissIssue, salesAll,
    salesFromOnly, salesRange, salesHistory, portfolioForced, portfolioHistory, portfolioRisk, settlements, logs,
    inventory, inventoryForced, checkoutHistory, rateLimit, buyerHistory, notifications, auditSecurity, auditOne,
    missed, whyNotSelling, venueDeposits, addDeposit, addDepositBlankNote, deleteDeposit, bankStatement, lossCauses,
    whatIfSell, whatIfSellFresh, pnlByAccount,
};

// Takes vectors only; results held in other containers go through size() directly in runFigure().
template <class T>
QString countOf(const std::vector<T>& list) {
    return QString::number(list.size());
}

// Runs one operation and sums up what it returned, for the tables to compare.
QCoro::Task<QString> runFigure(std::shared_ptr<ApiClient> c, int op, QString id = QStringLiteral("acc-7f3a-main")) {
    // The client pointer and the id are by-value parameters, so the coroutine frame owns them
    // while a call is suspended. With references, the temporary returned by client() would be gone
    // before the answer arrives. Cases that return "" are checked for success and for the request
    // they send, not for their content.
    switch (Figure(op)) {
    // Called without an argument to pin the default: the row expects days=30.
    case overview30: (void)co_await c->getOverview(); co_return "";
    case overview7: (void)co_await c->getOverview(7); co_return "";
    case balances: co_return countOf((co_await c->getBalances()).balances());
    // Counts the failed accounts, not the balances, so that answersRead() can see a malformed
    // failed account being left out.
    case balancesForced: co_return countOf((co_await c->getBalances(true)).failedAccounts());
    case healthSummary: co_return QString::number((co_await c->getHealthSummary()).healthScore());
    case healthIssues: co_return countOf(co_await c->getHealthIssues());
    // The absent asset id is sent as "assetId":null, not dropped from the body.
    case dismissIssue: co_await c->dismissHealthIssue(id, std::nullopt, QStringLiteral("stuck_trade")); co_return "";
    // Zero days stands for the whole history and goes out as days=all.
    case salesAll: (void)co_await c->getSalesStats(0); co_return "";
    // A start without an end is not sent: the row expects days=7 alone. Only the next case, with
    // both ends, yields from and to.
    case salesFromOnly: (void)co_await c->getSalesStats(7, kFrom); co_return "";
    case salesRange: (void)co_await c->getSalesStats(1, kFrom, kTo); co_return "";
    // The arguments are days, limit and offset, while the query names the offset before the limit:
    // days=all&offset=50&limit=25.
    case salesHistory: co_return QString::number((co_await c->getSalesHistory(0, 25, 50)).total);
    case portfolioForced: co_return countOf((co_await c->getPortfolio(true)).failedAccounts);
    case portfolioHistory: co_return countOf(co_await c->getPortfolioHistory(30));
    case portfolioRisk: co_return (co_await c->getPortfolioRisk()) ? "risk" : "none";
    case settlements: co_return QString::number((co_await c->getSettlements()).size());
    case logs: co_return countOf(co_await c->getLogs(id, 100));
    case inventory: co_return countOf(co_await c->getInventory(id));
    case inventoryForced: co_return countOf(co_await c->getInventory(id, true));
    // The currency stays on the client side; the row expects page=0 as the whole query.
    case checkoutHistory: co_return countOf(co_await c->getCheckoutHistory(id, QStringLiteral("RUB")));
    case rateLimit: (void)co_await c->getRateLimitStats(id); co_return "";
    case buyerHistory: {
        const BuyerHistory b = co_await c->getBuyerHistory(id);
        // The flag prints as 0 or 1, so a blocked buyer with four sales reads "4 1 Возвраты". The
        // reason is filled in last, so a percent sign and digit inside it cannot be taken for a
        // place marker.
        co_return QString("%1 %2 %3").arg(b.salesCount).arg(b.blacklisted).arg(b.blacklistReason.value_or("-"));
    }
    // Relies on the default limit, which the row pins as limit=100.
    case notifications: co_return countOf(co_await c->getNotificationHistory());
    case auditSecurity: co_return countOf(co_await c->getAuditLog(50, true, QStringLiteral("all")));
    case auditOne: co_return countOf(co_await c->getAuditLog(20, false, QStringLiteral("u-2")));
    // Relies on the default period, which the row pins as days=7.
    case missed: co_return QString::number((co_await c->missedSales()).size());
    case whyNotSelling: {
        const WhyNotSelling w = co_await c->getWhyNotSelling(QStringLiteral("AK-47 | Redline (Field-Tested)"));
        // The three texts go into a single arg() call, which replaces all markers in one pass;
        // chained calls would also replace a marker that occurs inside the explanation.
        co_return QString("%1|%2|%3").arg(w.explanation, w.alsoTrue.join(","), w.suggestion.value_or("-"));
    }
    case venueDeposits: co_return QString::number((co_await c->getVenueDeposits()).size());
    // Covers two conversions: the blanks around the note are trimmed, and 12:30 at an offset of
    // 10800 s (three hours) is sent as 09:30 UTC.
    case addDeposit:
        (void)co_await c->addVenueDeposit(QStringLiteral("dep-c1"), QStringLiteral("  Пополнение Lis  "),
                                          QDateTime(QDate(2026, 12, 10), QTime(12, 30), QTimeZone(10800)), 1000000,
                                          11000, QStringLiteral("lis-skins"));
        co_return "";
    // A note of nothing but white space is left out of the body altogether, not sent as an empty
    // text.
    case addDepositBlankNote:
        (void)co_await c->addVenueDeposit(QStringLiteral("dep-c2"), QStringLiteral(" \t "), kTo, 500, 6,
                                          QStringLiteral("csfloat"));
        co_return "";
    case deleteDeposit: co_await c->deleteVenueDeposit(id); co_return "";
    // Nine characters of text and two control bytes make the 11 bytes that the wire test compares
    // with the body and the content-length header.
    case bankStatement: co_return QString::number((co_await c->readBankStatement(QByteArray("%PDF-1.4 \x01\x02", 11))).size());
    case lossCauses: co_return QString::number((co_await c->getLossCauses(30)).days);
    case whatIfSell: co_return countOf((co_await c->getWhatIfSell(false)).totals);
    case whatIfSellFresh: co_return countOf((co_await c->getWhatIfSell(true)).totals);
    case pnlByAccount: co_return countOf(co_await c->getPnlByAccount());
    }
    // Reached only when op matches no case. No row expects "?", and no request has been sent, so
    // such a row fails in either table test.
    co_return "?";
}

}  // namespace

class TstAccountFiguresOperations final : public QObject {
    Q_OBJECT

    RestFixture _rest;
    FakeServer& server() { return *_rest.server; }
    // Builds a new client on each call, with the server's address as it is at that moment, so it
    // must be called after init(). The language "ru" is why the tests expect Russian failure
    // messages.
    std::shared_ptr<ApiClient> client() { return ApiClient::create(server().baseUrl(), "ru", QStringLiteral("t0k")); }

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    // QTest calls this before each data row, not just once per test function.
    // operationsOnTheWire() expects exactly one recorded request and clears nothing itself, so it
    // depends on this.
    void init() { _rest.fresh(); }
    void cleanup() { _rest.done(); }

    // One row per operation: what goes on the wire. The answers are the demo's, so each GET's
    // demo answer is proven to read as well.
    void operationsOnTheWire_data() {
        // Values in a row must follow the order and the exact types of these columns, which is why
        // enumerators are cast to int and bodies are written as QByteArray. An empty query or body
        // means that none may be sent.
        QTest::addColumn<int>("op");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QByteArray>("body");
        const QString acc = "/accounts/acc-7f3a-main";
        QTest::newRow("overview") << int(overview30) << QByteArray("GET") << "/accounts/overview" << "days=30" << QByteArray();
        QTest::newRow("overview 7") << int(overview7) << QByteArray("GET") << "/accounts/overview" << "days=7" << QByteArray();
        QTest::newRow("balances") << int(balances) << QByteArray("GET") << "/accounts/balances" << "" << QByteArray();
        QTest::newRow("balances forced") << int(balancesForced) << QByteArray("GET") << "/accounts/balances" << "force=1"
                                         << QByteArray();
        QTest::newRow("health summary") << int(healthSummary) << QByteArray("GET") << "/accounts/health" << "" << QByteArray();
        QTest::newRow("health issues") << int(healthIssues) << QByteArray("GET") << "/accounts/health" << "" << QByteArray();
        QTest::newRow("dismiss issue")
            << int(dismissIssue) << QByteArray("POST") << "/accounts/health/dismiss" << ""
            << QByteArray(R"({"type":"stuck_trade","accountId":"acc-7f3a-main","assetId":null})");
        QTest::newRow("sales all") << int(salesAll) << QByteArray("GET") << "/accounts/sales/stats" << "days=all" << QByteArray();
        QTest::newRow("sales from only") << int(salesFromOnly) << QByteArray("GET") << "/accounts/sales/stats" << "days=7"
                                         << QByteArray();
        QTest::newRow("sales range") << int(salesRange) << QByteArray("GET") << "/accounts/sales/stats"
                                     << "days=1&from=1796083200000&to=1797337800000" << QByteArray();
        QTest::newRow("sales history") << int(salesHistory) << QByteArray("GET") << "/accounts/sales/history"
                                       << "days=all&offset=50&limit=25" << QByteArray();
        QTest::newRow("portfolio forced") << int(portfolioForced) << QByteArray("GET") << "/accounts/portfolio" << "force=1"
                                          << QByteArray();
        QTest::newRow("portfolio history") << int(portfolioHistory) << QByteArray("GET") << "/accounts/portfolio/history"
                                           << "days=30" << QByteArray();
        QTest::newRow("portfolio risk") << int(portfolioRisk) << QByteArray("GET") << "/accounts/portfolio/risk" << ""
                                        << QByteArray();
        QTest::newRow("settlements") << int(settlements) << QByteArray("GET") << "/accounts/settlements" << "" << QByteArray();
        QTest::newRow("logs") << int(logs) << QByteArray("GET") << acc + "/logs" << "limit=100" << QByteArray();
        QTest::newRow("inventory") << int(inventory) << QByteArray("GET") << acc + "/inventory" << "" << QByteArray();
        QTest::newRow("inventory forced") << int(inventoryForced) << QByteArray("GET") << acc + "/inventory" << "force=1"
                                          << QByteArray();
        QTest::newRow("checkout history") << int(checkoutHistory) << QByteArray("GET") << acc + "/checkout-history"
                                          << "page=0" << QByteArray();
        QTest::newRow("rate limit") << int(rateLimit) << QByteArray("GET") << acc + "/rate-limit-stats" << "" << QByteArray();
        // The last segment of this path doubles as the id: the test cuts it out and passes it to
        // the call. The delete row works the same way.
        QTest::newRow("buyer history") << int(buyerHistory) << QByteArray("GET") << "/accounts/buyer-history/76561198087654321"
                                       << "" << QByteArray();
        QTest::newRow("notifications") << int(notifications) << QByteArray("GET") << "/accounts/notifications"
                                       << "limit=100" << QByteArray();
        QTest::newRow("audit, security") << int(auditSecurity) << QByteArray("GET") << "/accounts/activity"
                                         << "limit=50&security=1&who=all" << QByteArray();
        QTest::newRow("audit, one actor") << int(auditOne) << QByteArray("GET") << "/accounts/activity"
                                          << "limit=20&who=u-2" << QByteArray();
        QTest::newRow("missed sales") << int(missed) << QByteArray("GET") << "/accounts/missed-sales" << "days=7"
                                      << QByteArray();
        // The name is written decoded, with its blanks and bar, since queryText() shows the
        // recorded values and not their encoded form.
        QTest::newRow("why not selling") << int(whyNotSelling) << QByteArray("GET") << "/accounts/why-not-selling"
                                         << "marketHashName=AK-47 | Redline (Field-Tested)" << QByteArray();
        QTest::newRow("venue deposits") << int(venueDeposits) << QByteArray("GET") << "/accounts/venue-deposits" << ""
                                        << QByteArray();
        QTest::newRow("add deposit")
            << int(addDeposit) << QByteArray("POST") << "/accounts/venue-deposits" << ""
            << QByteArray(R"({"clientId":"dep-c1","venue":"lis-skins","paidAt":"2026-12-10T09:30:00.000Z",)"
                          R"("rubMinor":1000000,"usdCents":11000,"note":"Пополнение Lis"})");
        QTest::newRow("add deposit, blank note")
            << int(addDepositBlankNote) << QByteArray("POST") << "/accounts/venue-deposits" << ""
            << QByteArray(R"({"clientId":"dep-c2","venue":"csfloat","paidAt":"2026-12-15T12:30:00.000Z","rubMinor":500,"usdCents":6})");
        QTest::newRow("delete deposit") << int(deleteDeposit) << QByteArray("DELETE")
                                        << "/accounts/venue-deposits/dep-0b41" << "" << QByteArray();
        // The body is the file's raw bytes, not JSON; the test checks its headers separately.
        QTest::newRow("bank statement") << int(bankStatement) << QByteArray("POST") << "/accounts/venue-deposits/statement"
                                        << "" << QByteArray("%PDF-1.4 \x01\x02", 11);
        QTest::newRow("loss causes") << int(lossCauses) << QByteArray("GET") << "/accounts/loss-causes" << "days=30"
                                     << QByteArray();
        QTest::newRow("what if sell") << int(whatIfSell) << QByteArray("GET") << "/accounts/what-if-sell" << ""
                                      << QByteArray();
        QTest::newRow("what if sell fresh") << int(whatIfSellFresh) << QByteArray("GET") << "/accounts/what-if-sell"
                                            << "fresh=1" << QByteArray();
        QTest::newRow("pnl by account") << int(pnlByAccount) << QByteArray("GET") << "/accounts/pnl-by-account" << ""
                                        << QByteArray();
    }
    void operationsOnTheWire() {
        QFETCH(int, op);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QString, query);
        QFETCH(QByteArray, body);
        server().setFallback(figuresDemoReply);
        // The one variable segment of the path, where there is one.
        QString id = QStringLiteral("acc-7f3a-main");
        // These two paths end in an id other than the default account, for example
        // "76561198087654321". The account paths carry theirs in the middle and keep the default.
        if (op == buyerHistory || op == deleteDeposit) id = path.section('/', -1);
        const auto out = settle(runFigure(client(), op, id));
        QVERIFY2(out.ok(), out.failure<ApiException>() ? qPrintable(out.failure<ApiException>()->message()) : "failed");
        // Must come before last(), which needs a recorded request. It also fails when the call has
        // sent a second one.
        QTRY_COMPARE(server().requests().size(), size_t(1));
        const RecordedRequest& r = server().last();
        QCOMPARE(r.method, method);
        QCOMPARE(r.path, path);
        QCOMPARE(queryText(r), query);
        QCOMPARE(r.body, body);
        if (op == bankStatement) {
            QCOMPARE(r.header("content-type").value_or(""), QByteArray("application/octet-stream"));
            QCOMPARE(r.header("content-length").value_or(""), QByteArray("11"));
        }
    }

    // An id of any content fills exactly one segment.
    void idsFillOneSegment_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("slash") << "a/b" << "a%2Fb";
        QTest::newRow("query mark") << "a?b" << "a%3Fb";
        QTest::newRow("fragment mark") << "a#b" << "a%23b";
        // A percent sign is itself encoded, so an id that looks partly encoded already still
        // arrives unchanged after one decoding.
        QTest::newRow("percent") << "50%" << "50%25";
        QTest::newRow("colon") << "x:y" << "x%3Ay";
        QTest::newRow("blank") << "a b" << "a%20b";
        // Encoded as UTF-8, two bytes for each of the four letters: the first becomes %D1%81.
        QTest::newRow("cyrillic") << "счёт" << "%D1%81%D1%87%D1%91%D1%82";
    }
    void idsFillOneSegment() {
        QFETCH(QString, id);
        QFETCH(QString, encoded);
        // An empty object is not a valid answer for all of these calls; a buyer without an id, for
        // one, is refused. That does not matter here, as only the path of the request is compared
        // and the outcome is dropped.
        server().setFallback([](const RecordedRequest&) { return Reply::json(Json::object()); });
        const std::vector<std::pair<int, QString>> ops{
            {logs, "/accounts/%1/logs"},          {inventory, "/accounts/%1/inventory"},
            {checkoutHistory, "/accounts/%1/checkout-history"}, {rateLimit, "/accounts/%1/rate-limit-stats"},
            {buyerHistory, "/accounts/buyer-history/%1"},       {deleteDeposit, "/accounts/venue-deposits/%1"}};
        for (const auto& [op, pattern] : ops) {
            // Without this the second operation would find two requests and fail the count below.
            server().clearRequests();
            (void)settle(runFigure(client(), op, id));
            QTRY_COMPARE(server().requests().size(), size_t(1));
            // A single arg() does not look for markers in the text it inserts, so "a%2Fb" goes in
            // as it stands. A second arg() chained on would take the "%2" for a marker.
            QCOMPARE(server().last().path, pattern.arg(encoded));
        }
    }

    // summary "!unexpected": the unexpected-answer failure; "!reading": a plain reading failure.
    void answersRead_data() {
        QTest::addColumn<int>("op");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("summary");
        // The fraction is cut off, not rounded: 12.7 reads as 12.
        QTest::newRow("history total cut") << int(salesHistory) << 200 << QByteArray(R"({"total":12.7,"sales":[]})") << "12";
        // A missing total is a failure and does not count as zero.
        QTest::newRow("history without total") << int(salesHistory) << 200 << QByteArray(R"({"sales":[]})")
                                               << "!unexpected";
        QTest::newRow("portfolio without failed accounts")
            << int(portfolioForced) << 200 << QByteArray(R"({"totals":[],"byAccount":[],"allSkins":[]})") << "!unexpected";
        QTest::newRow("portfolio, no failed accounts")
            << int(portfolioForced) << 200
            << QByteArray(R"({"totals":[],"byAccount":[],"allSkins":[],"failedAccounts":[]})") << "0";
        // A wrong-shaped row of the balances is left out; the rest of the answer stands.
        QTest::newRow("failed account without message left out")
            << int(balancesForced) << 200
            << QByteArray(R"({"balances":[],"failedAccounts":[{"accountId":"a","label":"Основной"}]})") << "0";
        // No risk figures is a valid answer and gives an empty result, not a failure.
        QTest::newRow("risk of an empty answer") << int(portfolioRisk) << 200 << QByteArray("{}") << "none";
        // The bare 3 is skipped, so two of the three entries count.
        QTest::newRow("notifications keep objects")
            << int(notifications) << 200 << QByteArray(R"({"notifications":[{"id":1},{"id":2},3]})") << "2";
        QTest::newRow("notifications missing") << int(notifications) << 200 << QByteArray(R"({"notifications":null})")
                                               << "0";
        QTest::newRow("why, empty") << int(whyNotSelling) << 200 << QByteArray("{}") << "||-";
        QTest::newRow("why, full")
            << int(whyNotSelling) << 200
            << QByteArray(R"({"explanation":"Цена выше рынка","alsoTrue":["Мало покупок"],"suggestion":"Снизьте на 3%"})")
            << "Цена выше рынка|Мало покупок|Снизьте на 3%";
        // Unlike the notifications, a wrong element here fails the whole answer instead of being
        // skipped.
        QTest::newRow("why, a number among the reasons")
            << int(whyNotSelling) << 200 << QByteArray(R"({"alsoTrue":["a",5]})") << "!unexpected";
        QTest::newRow("buyer, only the id") << int(buyerHistory) << 200 << QByteArray(R"({"steamId64":"7656"})")
                                            << "0 0 -";
        QTest::newRow("buyer, blocked")
            << int(buyerHistory) << 200
            << QByteArray(R"({"steamId64":"7656","salesCount":4,"blacklisted":true,"blacklistReason":"Возвраты",)"
                          R"("blacklistedAt":"2026-11-02T10:00:00Z"})")
            << "4 1 Возвраты";
        // The time is not part of the summary, yet an unreadable one still fails the whole answer.
        QTest::newRow("buyer, a time that is none")
            << int(buyerHistory) << 200 << QByteArray(R"({"steamId64":"7656","blacklistedAt":"вчера"})") << "!unexpected";
        QTest::newRow("buyer without id") << int(buyerHistory) << 200 << QByteArray(R"({"salesCount":1})")
                                          << "!unexpected";
        // The two calls differ on an empty 204: the delete needs a body to read, while the
        // dismissal in the next row accepts none.
        QTest::newRow("delete answered 204") << int(deleteDeposit) << 204 << QByteArray() << "!unexpected";
        QTest::newRow("dismiss answered 204") << int(dismissIssue) << 204 << QByteArray() << "";
        QTest::newRow("settlements not an object") << int(settlements) << 200 << QByteArray("[1]") << "!unexpected";
        QTest::newRow("logs without a list") << int(logs) << 200 << QByteArray(R"({"entries":[]})") << "!unexpected";
        // A missing account list counts as empty, but a list with a wrong element, as in the next
        // row, raises the plain reading failure.
        QTest::newRow("pnl of an empty object") << int(pnlByAccount) << 200 << QByteArray("{}") << "0";
        QTest::newRow("pnl with a number") << int(pnlByAccount) << 200 << QByteArray(R"({"accounts":[1]})") << "!reading";
        QTest::newRow("loss causes not an object") << int(lossCauses) << 200 << QByteArray("[]") << "!unexpected";
        QTest::newRow("what-if with a mistyped list") << int(whatIfSell) << 200 << QByteArray(R"({"totals":7})")
                                                      << "!reading";
    }
    void answersRead() {
        QFETCH(int, op);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, summary);
        // An empty answer cell sends a reply with no body at all, which the 204 rows need; any
        // other cell is sent byte for byte, so that malformed shapes reach the reader.
        server().setFallback([answer, status](const RecordedRequest&) {
            return answer.isEmpty() ? Reply::empty(status) : Reply::raw(answer, status, "application/json");
        });
        const auto out = settle(runFigure(client(), op, QStringLiteral("acc-1")));
        // Checked first, so that a call still waiting is not mistaken for one that failed.
        QVERIFY(out.done);
        if (summary == "!unexpected") {
            QVERIFY(out.failure<ApiException>());
            QCOMPARE(out.failure<ApiException>()->message(), kUnexpectedRu);
            // The failure comes from the content of the answer, not from an HTTP error, so it
            // carries no status code.
            QVERIFY(!out.failure<ApiException>()->statusCode());
        } else if (summary == "!reading") {
            QVERIFY(out.failure<JsonReadError>());
            // The reading failure must reach the caller as it is, not wrapped in an ApiException.
            QVERIFY(!out.failure<ApiException>());
        } else {
            QVERIFY2(out.ok(), out.failure<ApiException>() ? qPrintable(out.failure<ApiException>()->message()) : "");
            QCOMPARE(*out.value, summary);
        }
    }

    // The reads that wait longer than the default 40 s, run fifty times faster, all at once:
    // each fails with the time-out, none before its time, in the order of their times.
    void receiveTimeouts() {
        // Turns the waits of 40, 60, 90 and 180 s into 0.8, 1.2, 1.8 and 3.6 s. With the tolerance
        // in verifyTimedOut(), the shortest may end no earlier than 800 * 19 / 20 - 20 = 740 ms.
        constexpr double kScale = 0.02;
        // Set before any call starts, so that all four waits are scaled alike.
        QtHttpTransport::setTimeScaleForTests(kScale, 1.0);
        server().setFallback([](const RecordedRequest&) { return Reply::hangUp(); });
        QElapsedTimer timer;
        // Started before the first call, so a measured end is never shorter than the call's own
        // wait and the lower bounds hold.
        timer.start();
        TimeoutRace race;
        // The seconds given here are only what the test expects; the client picks its own time-out
        // for each operation. No add() waits for its call, so the race takes about 3.6 s and not
        // the sum of 7.4 s.
        race.add("default", 40, dropResult(runFigure(client(), int(overview30))));
        race.add("balances", 60, dropResult(runFigure(client(), int(balances))));
        race.add("inventory", 90, dropResult(runFigure(client(), int(inventory))));
        race.add("portfolio", 180, dropResult(runFigure(client(), int(portfolioForced))));
        race.waitInOrder(timer);
        race.verifyTimedOut(kScale, "Время ожидания истекло — сервер не ответил вовремя, повторите попытку",
                            "default", "portfolio");
        // verifyTimedOut() compares only the first and last names; this also fixes the two in the
        // middle.
        QCOMPARE(race.endOrder, QStringList({"default", "balances", "inventory", "portfolio"}));
    }
};

QUANDREL_TEST(TstAccountFiguresOperations);
#include "tst_account_figures_operations.moc"
