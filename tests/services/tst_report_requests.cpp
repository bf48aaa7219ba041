// The report operations: what each sends, how its answer reads, how the files fail, and that
// the demo answers every report the views ask for.
#include <QFile>
#include <QtTest>

#include "async_test.h"
#include "demo_answers.h"
#include "fake_server.h"
#include "operation_rows.h"
#include "rest_fixture.h"
#include "services/action_confirm.h"
#include "services/client_errors_hook.h"
#include "services/demo_server.h"
#include "services/demo_transport_slot.h"
#include "test_registry.h"
#include "test_values.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Goes out with status 428 in confirmationOnlyForRunOperations, to a request that carries no
// X-Confirm-Code header.
Json reportConfirmBody() {
    return Json{{"error", "confirmation_required"}, {"action", "export"}, {"method", "code"},
                {"message", "Подтвердите выгрузку"}, {"sentTo", "a***@mail.ru"}};
}

// Counts how often reportAsk was entered. It sits at file level because reportAsk is a free
// function with no access to the test object; init sets it back to zero, so a row can compare it
// with exactly 0 or 1.
int gReportAsks = 0;

// Stands in for the user at the confirmation prompt: it counts the ask and gives the code at once,
// without using the resend callback. The code must stay equal to the X-Confirm-Code value that
// confirmationOnlyForRunOperations expects on the repeated request.
QCoro::Task<std::optional<QString>> reportAsk(ActionConfirmAsk, ActionConfirm::Resend) {
    ++gReportAsks;
    co_return QStringLiteral("123456");
}

// Counts the failures passed to the client error reporter. It tells two kinds of bad answer apart:
// an unexpected answer must raise it to 1, while a plain reading failure or a refusal by the
// server must leave it at 0.
int gReportErrors = 0;

// Month and day differ and have one digit each, so the wire rows show both the padding and the
// order: 4 February 2026 must be sent as 2026-02-04, not 2026-2-4 or 2026-04-02.
const QDate kCostFrom(2026, 2, 4);
const QDate kCostTo(2026, 3, 5);

}  // namespace

// The tests are tables: a _data slot lists operations as callables, and the slot of the same name
// runs one row against the fake server. A Call row is judged by the request it sends; a TextCall
// row also turns the operation's result into a QString, so operations with different result types
// can share one column and one comparison. The demo test has no table and uses the fake server
// only to prove that nothing reached it.
class TstReportRequests final : public QObject {
    Q_OBJECT

    RestFixture _rest;
    FakeServer& server() { return *_rest.server; }
    // Makes a new client at each call. Russian is the default, which is why tables without a lang
    // column expect Russian texts; failures passes the language of its row.
    std::shared_ptr<ApiClient> client(const char* lang = "ru") {
        return ApiClient::create(server().baseUrl(), QString::fromLatin1(lang), QStringLiteral("t0k"));
    }

    // The server answers every request with this status and body (empty: no body).
    void answerAll(int status, const QByteArray& body) {
        // The lambda holds its own copies of status and body, because it runs when a request
        // arrives, after answerAll has returned and its reference parameter may be gone. An empty
        // body gives a bare status without a content type; "{}" is not empty and goes out as JSON.
        server().setFallback([status, body](const RecordedRequest&) {
            return body.isEmpty() ? Reply::empty(status) : Reply::raw(body, status, "application/json");
        });
    }

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    // QtTest runs this before each data row, not just once per test function, so counts and
    // recorded requests do not add up over a table.
    void init() {
        _rest.fresh();
        gReportAsks = 0;
        gReportErrors = 0;
        // Replaces the reporter with a counter, so a failure meant to be reported becomes a number
        // the row can check.
        clientErrors::setReporterForTests([](std::exception_ptr) { ++gReportErrors; });
    }
    // Runs after a row even when one of its checks failed and returned early. That is why the ask
    // handler set inside a test is removed here and not at the end of that test.
    void cleanup() {
        ActionConfirm::setOnAsk(nullptr);
        // A reporter that does nothing takes the place of the counting one, so an error reported
        // between rows does not change gReportErrors.
        clientErrors::setReporterForTests([](std::exception_ptr) {});
        _rest.done();
    }

    // onTheWire fetches just call and answer. The method, path, query and body columns are the
    // expectations for compareSentRow, which is handed nothing but the server, so they reach it
    // through the current row; a renamed column has to be renamed there too.
    void onTheWire_data() {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QByteArray>("body");    // exact JSON text; empty: no body at all
        QTest::addColumn<QByteArray>("answer");  // what the server answers with 200
        // The byte columns need a real QByteArray: QtTest stores a plain string literal as a
        // QString, which does not match the column type. The path and query columns are QString,
        // so literals do there.
        const QByteArray none;
        // The answer has to satisfy the operation's reader, or the row fails before its request is
        // compared. Taking turnover out, for example, makes getBusinessReport fail, as a row of
        // answersRead shows.
        const QByteArray business(R"({"comparison":{"current":{},"previous":{}},"flow":{},"turnover":{}})");
        const QByteArray rounds(R"({"days":30})");
        // The lists may be empty but must be present: a tax report without months is refused as an
        // unexpected answer.
        const QByteArray tax(R"({"year":2026,"months":[],"totals":[]})");
        QTest::newRow("business") << OP_CALL(c.getBusinessReport(30)) << QByteArray("GET") << "/accounts/business"
                                  << "days=30" << none << business;
        // The second argument adds fresh=1. The row above leaves it out and expects no such
        // parameter, not fresh=0.
        QTest::newRow("business fresh") << OP_CALL(c.getBusinessReport(7, true)) << QByteArray("GET")
                                        << "/accounts/business" << "days=7&fresh=1" << none << business;
        QTest::newRow("performance") << OP_CALL(c.getPerformance(90)) << QByteArray("GET") << "/accounts/performance"
                                     << "days=90" << none << QByteArray("{}");
        // The second argument is the limit. The offset is sent even when the caller gives none, as
        // offset=0, whereas marketHashName is left out altogether.
        QTest::newRow("trade rounds, no skin") << OP_CALL(c.getTradeRounds(30, 200)) << QByteArray("GET")
                                               << "/accounts/trade-rounds" << "days=30&offset=0&limit=200" << none
                                               << rounds;
        // The offset comes last in the call, after the skin name, so 500 is the limit and 200 the
        // offset. The expected query is written unencoded, with its blanks and bar as they are.
        QTest::newRow("trade rounds of one skin, a later page")
            << OP_CALL(c.getTradeRounds(365, 500, QString("AK-47 | Redline (Field-Tested)"), 200)) << QByteArray("GET")
            << "/accounts/trade-rounds" << "days=365&offset=200&limit=500&marketHashName=AK-47 | Redline (Field-Tested)"
            << none << rounds;
        QTest::newRow("tax report") << OP_CALL(c.getTaxReport(2026)) << QByteArray("GET") << "/accounts/sales/tax-report"
                                    << "year=2026" << none << tax;
        QTest::newRow("tax report file") << OP_CALL(c.exportTaxReportCsv(2025)) << QByteArray("GET")
                                         << "/accounts/sales/tax-report.csv" << "year=2025" << none << QByteArray("a;b");
        // Zero days stands for no limit and must be sent as days=all; 30 in the next row is sent
        // as the number.
        QTest::newRow("sales file, every day") << OP_CALL(c.exportSalesCsv(0)) << QByteArray("GET")
                                               << "/accounts/sales/export.csv" << "days=all" << none << QByteArray("x");
        QTest::newRow("sales file, 30 days") << OP_CALL(c.exportSalesCsv(30)) << QByteArray("GET")
                                             << "/accounts/sales/export.csv" << "days=30" << none << QByteArray("x");
        QTest::newRow("cost report") << OP_CALL(c.getCostReport(kCostFrom, kCostTo)) << QByteArray("GET")
                                     << "/accounts/cost-report" << "from=2026-02-04&to=2026-03-05" << none
                                     << QByteArray("{}");
        // This file shares its path with the JSON report and differs by format=csv alone, while
        // the tax report file has a path of its own ending in .csv.
        QTest::newRow("cost report file") << OP_CALL(c.exportCostReportCsv(kCostFrom, kCostTo)) << QByteArray("GET")
                                          << "/accounts/cost-report" << "from=2026-02-04&to=2026-03-05&format=csv" << none
                                          << QByteArray("x");
        // Without a month the query is empty, which leaves the choice of month to the server.
        QTest::newRow("monthly report, the server's month") << OP_CALL(c.monthlyReport()) << QByteArray("GET")
                                                            << "/accounts/monthly-report" << "" << none << QByteArray("{}");
        QTest::newRow("monthly report of a month") << OP_CALL(c.monthlyReport(QString("2026-12"))) << QByteArray("GET")
                                                   << "/accounts/monthly-report" << "month=2026-12" << none
                                                   << QByteArray("{}");
        QTest::newRow("monthly sending off") << OP_CALL(c.setMonthlyReportEnabled(false)) << QByteArray("PUT")
                                             << "/accounts/monthly-report/settings" << "" << QByteArray(R"({"enabled":false})")
                                             << QByteArray("{}");
        // The body is compared as exact text, so the key order counts. With no reason given the
        // key is absent, not null; the next row shows it added after the verdict.
        QTest::newRow("monthly rating good") << OP_CALL(c.setMonthlyRating("2026-11", "good")) << QByteArray("PUT")
                                             << "/accounts/monthly-report/rating" << ""
                                             << QByteArray(R"({"month":"2026-11","verdict":"good"})") << QByteArray("{}");
        QTest::newRow("monthly rating bad with a reason")
            << OP_CALL(c.setMonthlyRating("2026-11", "bad", QString("too_long"))) << QByteArray("PUT")
            << "/accounts/monthly-report/rating" << "" << QByteArray(R"({"month":"2026-11","verdict":"bad","reason":"too_long"})")
            << QByteArray("{}");
        QTest::newRow("service fee") << OP_CALL(c.serviceFeeStatement()) << QByteArray("GET") << "/accounts/service-fee"
                                     << "" << none << QByteArray("{}");
        // A POST with no body at all: an empty JSON object here would fail the row.
        QTest::newRow("collect the fee") << OP_CALL(c.collectServiceFee("acc-7f3a-main")) << QByteArray("POST")
                                         << "/accounts/acc-7f3a-main/service-fee/collect" << "" << none << QByteArray("{}");
        QTest::newRow("trade for a dispute") << OP_CALL(c.exportTradeForDispute("sale-91f2")) << QByteArray("GET")
                                             << "/accounts/trades/sale-91f2/export" << "" << none
                                             << QByteArray(R"({"text":"Сделка"})");
    }
    void onTheWire() {
        QFETCH(Call, call);
        QFETCH(QByteArray, answer);
        answerAll(200, answer);
        const auto out = settle(call(*client()));
        // The failure is looked up by type and is null for another kind of exception, hence the
        // plain word to fall back on.
        QVERIFY2(out.ok(), out.failure<ApiException>() ? qPrintable(out.failure<ApiException>()->message()) : "failed");
        compareSentRow(server());
    }

    // An id of any content fills exactly one segment; a text of any content stays one query value.
    void valuesStayInPlace_data() {
        // The encoded column is compared with the raw path of the two operations that put the id
        // there. The two that send it as a query value are compared with the id itself, after
        // decoding.
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("slash") << "a/b" << "a%2Fb";
        QTest::newRow("query mark") << "a?b" << "a%3Fb";
        QTest::newRow("fragment mark") << "a#b" << "a%23b";
        // The percent sign must itself be escaped: "50%" left as it is would put a broken escape
        // into the path.
        QTest::newRow("percent") << "50%" << "50%25";
        QTest::newRow("colon") << "x:y" << "x%3Ay";
        QTest::newRow("blank") << "a b" << "a%20b";
        // Each of the four letters takes two bytes in UTF-8, so eight escapes are expected.
        QTest::newRow("cyrillic") << "счёт" << "%D1%81%D1%87%D1%91%D1%82";
        // Aimed at the query: left unescaped, "a&b=c" would end the value at "a" and add a
        // parameter named b.
        QTest::newRow("query marks") << "a&b=c" << "a%26b%3Dc";
    }
    void valuesStayInPlace() {
        QFETCH(QString, id);
        QFETCH(QString, encoded);
        // One answer serves the four operations: text is there for the trade export and days for
        // the trade rounds, and the fee collection succeeds without a note.
        answerAll(200, R"({"text":"t","days":30})");
        const auto collected = settle(client()->collectServiceFee(id));
        QVERIFY2(collected.ok(), collected.failure<ApiException>() ? qPrintable(collected.failure<ApiException>()->message()) : "");
        QTRY_COMPARE(server().requests().size(), size_t(1));
        QCOMPARE(server().last().path, "/accounts/" + encoded + "/service-fee/collect");
        (void)settle(client()->exportTradeForDispute(id));
        QCOMPARE(server().last().path, "/accounts/trades/" + encoded + "/export");
        (void)settle(client()->getTradeRounds(30, 200, id));
        // The four are days, offset, limit and marketHashName. An id such as "a&b=c" that leaked
        // out of its value would make five, so the count is checked along with the value.
        QCOMPARE(server().last().query.size(), 4);
        QCOMPARE(server().last().queryValue("marketHashName").value_or(""), id);
        (void)settle(client()->monthlyReport(id));
        // Same check with a single parameter: a leaking id would make it two.
        QCOMPARE(server().last().query.size(), 1);
        QCOMPARE(server().last().queryValue("month").value_or(""), id);
    }

    // summary "!unexpected": the unexpected-answer failure (reported as a client error);
    // "!reading": the plain reading failure (not reported).
    void answersRead_data() {
        QTest::addColumn<TextCall>("call");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("summary");
        const auto enabledOff = OP_TEXT(c.setMonthlyReportEnabled(false), v ? "on" : "off");
        const auto enabledOn = OP_TEXT(c.setMonthlyReportEnabled(true), v ? "on" : "off");
        QTest::newRow("sending: an empty answer keeps the value sent") << enabledOff << QByteArray("{}") << "off";
        QTest::newRow("sending: the server's value wins") << enabledOff << QByteArray(R"({"sendsMonthly":true})") << "on";
        // A value of the wrong type is ignored here and the value sent, true, is kept. This is
        // more lenient than the rating, note and text rows below, where a wrong type fails the
        // operation.
        QTest::newRow("sending: a value of another kind is not one")
            << enabledOn << QByteArray(R"({"sendsMonthly":"no"})") << "on";
        const auto rating = OP_TEXT(c.setMonthlyRating("2026-11", "bad"),
                                    v ? QString::fromUtf8(dumpJson(*v)) : QStringLiteral("<none>"));
        QTest::newRow("rating saved") << rating << QByteArray(R"({"rating":{"verdict":"bad","reason":null}})")
                                      << R"({"verdict":"bad","reason":null})";
        QTest::newRow("rating null") << rating << QByteArray(R"({"rating":null})") << "<none>";
        QTest::newRow("rating missing") << rating << QByteArray("{}") << "<none>";
        QTest::newRow("rating of another kind") << rating << QByteArray(R"({"rating":"bad"})") << "!unexpected";
        // Only the note is taken from the result, yet the whole answer is checked: a mistyped
        // collectedMinor or blocked fails the call even when the note is fine. A missing note
        // reads as an empty text.
        const auto collect = OP_TEXT(c.collectServiceFee("a1"), v.note);
        QTest::newRow("collection: an empty answer") << collect << QByteArray("{}") << "";
        // The sum has a fraction, 8876.7, and must still be accepted; the note is passed on as the
        // server wrote it.
        QTest::newRow("collection: the server's sentence")
            << collect
            << QByteArray(R"({"kind":"collected","collectedMinor":8876.7,"note":"Списали 88,76 ₽","blocked":false})")
            << "Списали 88,76 ₽";
        QTest::newRow("collection: a note that is a number") << collect << QByteArray(R"({"note":5})") << "!unexpected";
        QTest::newRow("collection: a sum that is a text")
            << collect << QByteArray(R"({"collectedMinor":"88","note":"x"})") << "!unexpected";
        QTest::newRow("collection: blocked that is a text") << collect << QByteArray(R"({"blocked":"yes"})") << "!unexpected";
        // Here the text is required: an empty object is an unexpected answer, unlike the fee
        // collection, which accepts one.
        const auto trade = OP_TEXT(c.exportTradeForDispute("sale-1"), v);
        QTest::newRow("trade text") << trade << QByteArray(R"({"text":"Сделка sale-1\nAWP"})") << "Сделка sale-1\nAWP";
        QTest::newRow("trade without text") << trade << QByteArray("{}") << "!unexpected";
        QTest::newRow("trade text that is a number") << trade << QByteArray(R"({"text":1})") << "!unexpected";
        // The report is handed over as JSON, so the dump must match what came in: keys in the
        // order z, report, a, the number still 1.0 and not 1, and the null kept.
        const auto raw = OP_TEXT(c.monthlyReport(), QString::fromUtf8(dumpJson(v)));
        QTest::newRow("monthly report as it came") << raw << QByteArray(R"({"z":1,"report":{"lines":[1.0]},"a":null})")
                                                   << R"({"z":1,"report":{"lines":[1.0]},"a":null})";
        QTest::newRow("monthly report not an object") << raw << QByteArray("[]") << "!unexpected";
        QTest::newRow("cost report not an object")
            << OP_TEXT(c.getCostReport(kCostFrom, kCostTo), QString()) << QByteArray("7") << "!unexpected";
        const auto business = OP_TEXT(c.getBusinessReport(30), QString::number(v.days));
        QTest::newRow("business read") << business << QByteArray(R"({"days":30,"comparison":{"current":{},"previous":{}},"flow":{},"turnover":{}})")
                                       << "30";
        // Turnover is missing. For this report that ends in a JsonReadError that is not reported,
        // while the tax report without months below ends in a reported ApiException.
        QTest::newRow("business the reader rejects") << business << QByteArray(R"({"comparison":{"current":{},"previous":{}},"flow":{}})")
                                                     << "!reading";
        QTest::newRow("business not an object") << business << QByteArray("[]") << "!unexpected";
        QTest::newRow("tax report without months")
            << OP_TEXT(c.getTaxReport(2026), QString()) << QByteArray(R"({"year":2026,"totals":[]})") << "!unexpected";
        QTest::newRow("service fee with a mistyped rate")
            << OP_TEXT(c.serviceFeeStatement(), QString()) << QByteArray(R"({"rate":"1%"})") << "!unexpected";
    }
    void answersRead() {
        QFETCH(TextCall, call);
        QFETCH(QByteArray, answer);
        QFETCH(QString, summary);
        answerAll(200, answer);
        const auto out = settle(call(*client()));
        QVERIFY(out.done);
        if (summary == "!unexpected") {
            QCOMPARE(out.failure<ApiException>()->message(), kUnexpectedRu);
            // The server did answer 200, but the failure carries no status: the fault is in the
            // content of the answer, not in a refusal.
            QVERIFY(!out.failure<ApiException>()->statusCode());
            // Exactly one: the failure must be reported, and not a second time on its way to the
            // caller.
            QCOMPARE(gReportErrors, 1);
        } else if (summary == "!reading") {
            QVERIFY(out.failure<JsonReadError>());
            // Checked as well as the type above, so that the reading failure is not taken for a
            // failure of the API.
            QVERIFY(!out.failure<ApiException>());
            QCOMPARE(gReportErrors, 0);
        } else {
            QVERIFY2(out.ok(), out.failure<ApiException>() ? qPrintable(out.failure<ApiException>()->message()) : "");
            QCOMPARE(*out.value, summary);
        }
    }

    // The files come back byte for byte, whatever they hold.
    void filesAsTheyCame_data() {
        QTest::addColumn<TextCall>("call");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("status");
        // Bytes are compared as hex, because turning them into a QString directly could change or
        // lose some of them.
        const auto tax = OP_TEXT(c.exportTaxReportCsv(2026), QString::fromLatin1(v.toHex()));
        // Nine bytes that are not valid UTF-8, with a control byte and a CR LF ending: decoding
        // them as text or tidying the line ends on the way would show in the hex.
        QTest::newRow("a CSV in another encoding") << tax << QByteArray("\xcc\xe5\xf1\xff\xf6;\x01\r\n", 9) << 200;
        // The body looks like an error answer, but the status is 200, so it is file content and
        // must not be read as a failure.
        QTest::newRow("a JSON text is bytes too") << tax << QByteArray(R"({"error":"x"})") << 200;
        QTest::newRow("an empty file") << OP_TEXT(c.exportSalesCsv(7), QString::fromLatin1(v.toHex())) << QByteArray() << 200;
        QTest::newRow("an empty file answered 204")
            << OP_TEXT(c.exportCostReportCsv(kCostFrom, kCostTo), QString::fromLatin1(v.toHex())) << QByteArray() << 204;
    }
    void filesAsTheyCame() {
        QFETCH(TextCall, call);
        QFETCH(QByteArray, bytes);
        QFETCH(int, status);
        // answerAll would label the bytes as application/json; a file is answered as text/csv, so
        // the fallback is set here.
        server().setFallback([bytes, status](const RecordedRequest&) {
            return bytes.isEmpty() ? Reply::empty(status) : Reply::raw(bytes, status, "text/csv");
        });
        const auto out = settle(call(*client()));
        QVERIFY(out.ok());
        QCOMPARE(*out.value, QString::fromLatin1(bytes.toHex()));
    }

    // A file is told by its status alone; a run operation by the server's code and message.
    void failures_data() {
        QTest::addColumn<TextCall>("call");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<int>("status");  // 0: the server cannot be reached
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        // The summary is an empty text, since these rows must fail and their value is not looked
        // at.
        const auto taxFile = OP_TEXT(c.exportTaxReportCsv(2026), QString());
        // Used for both kinds of operation. The file rows ignore it and give the text for 404; the
        // tax report row gives "Не найдено", chosen by the code not_found, and not the message in
        // the body. So a known code comes before the server's message.
        const QByteArray readable(R"({"error":"not_found","message":"Отчёта за этот год нет"})");
        QTest::newRow("file 404 with an error body") << taxFile << "ru" << 404 << readable
                                                     << "Не найдено (404) — возможно, приложение нужно обновить";
        QTest::newRow("file 404 in English") << taxFile << "en" << 404 << readable
                                             << "Not found (404) — the app may need updating";
        QTest::newRow("file with the market key hint in its body")
            << OP_TEXT(c.exportSalesCsv(0), QString()) << "ru" << 400 << QByteArray(R"({"message":"Bad KEY"})")
            << "Сервер не принял запрос (400) — проверьте введённые данные";
        QTest::newRow("file 502") << OP_TEXT(c.exportCostReportCsv(kCostFrom, kCostTo), QString()) << "ru" << 502 << QByteArray()
                                  << "Сервер не ответил (502) — повторите через минуту";
        QTest::newRow("file unreachable") << taxFile << "ru" << 0 << QByteArray()
                                          << "Нет связи с сервером — проверьте интернет";
        // There is no error code here, so the server's own sentence is shown.
        QTest::newRow("run: the server's readable message")
            << OP_TEXT(c.collectServiceFee("a1"), v.note) << "ru" << 409 << QByteArray(R"({"message":"На балансе нет денег"})")
            << "На балансе нет денег";
        QTest::newRow("run: a known code") << OP_TEXT(c.getTaxReport(2026), QString()) << "ru" << 404 << readable << "Не найдено";
        // The code is unknown and the message reads like a program error, so neither is shown and
        // the text is made from the status 422.
        QTest::newRow("run: machine text gives the status text")
            << OP_TEXT(c.exportTradeForDispute("s"), v) << "ru" << 422
            << QByteArray(R"({"error":"weird","message":"TypeError: x is undefined"})") << "Сервер отклонил запрос (422)";
    }
    void failures() {
        QFETCH(TextCall, call);
        QFETCH(QString, lang);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        // Zero is no HTTP status but the table's mark for a server that is down. It also fits the
        // check below, where a failure without a status code reads as 0.
        if (status == 0) {
            server().setDown(true);
        } else {
            answerAll(status, body);
        }
        const auto out = settle(call(*client(lang.toLatin1().constData())));
        QVERIFY(out.done);
        // Has to come before the checks that follow, which dereference the pointer.
        QVERIFY(out.failure<ApiException>());
        QCOMPARE(out.failure<ApiException>()->message(), text);
        QCOMPARE(out.failure<ApiException>()->statusCode().value_or(0), status);
        // Refusals and lost connections are ordinary outcomes for the user and must not be
        // reported as client errors.
        QCOMPARE(gReportErrors, 0);
    }

    // A confirmation asked for by the server is answered for a report but not for a file,
    // whose answer is bytes: the file fails by its status and no code is asked.
    void confirmationOnlyForRunOperations_data() {
        QTest::addColumn<TextCall>("call");
        QTest::addColumn<bool>("asks");
        QTest::newRow("tax file") << OP_TEXT(c.exportTaxReportCsv(2026), QString()) << false;
        QTest::newRow("sales file") << OP_TEXT(c.exportSalesCsv(30), QString()) << false;
        QTest::newRow("cost file") << OP_TEXT(c.exportCostReportCsv(kCostFrom, kCostTo), QString()) << false;
        QTest::newRow("fee collection") << OP_TEXT(c.collectServiceFee("a1"), v.note) << true;
    }
    void confirmationOnlyForRunOperations() {
        QFETCH(TextCall, call);
        QFETCH(bool, asks);
        ActionConfirm::setOnAsk(reportAsk);
        // Answers by header: the first request has no code and gets 428, the repeat with the code
        // gets 200 and a note. For the fee collection that makes one ask and two requests; a file
        // stops after the first.
        server().setFallback([](const RecordedRequest& r) {
            if (r.header("X-Confirm-Code")) return Reply::json(Json{{"note", "Списали"}});
            return Reply::json(reportConfirmBody(), 428);
        });
        const auto out = settle(call(*client()));
        QVERIFY(out.done);
        QCOMPARE(gReportAsks, asks ? 1 : 0);
        if (asks) {
            QVERIFY(out.ok());
            QTRY_COMPARE(server().requests().size(), size_t(2));
            QCOMPARE(server().last().header("X-Confirm-Code").value_or(""), QByteArray("123456"));
        } else {
            // The file fails with the general text for its status, without a word about
            // confirmation.
            QCOMPARE(out.failure<ApiException>()->message(), QString("Сервер отклонил запрос (428)"));
            // One request proves that the file was not asked for again.
            QTRY_COMPARE(server().requests().size(), size_t(1));
        }
    }

    // Every report read of the views answers in the demo, without the network.
    void demoAnswersRead() {
        // The demo client gets the fake server's real address, so a call that slipped past the
        // demo would be recorded there and break the count at the end.
        auto demo = demoClient(server().baseUrl(), QStringLiteral("guvr-xdla-qfib"));

        const auto business = settle(demo->getBusinessReport(30));
        QVERIFY(business.ok());
        const auto performance = settle(demo->getPerformance(30));
        QVERIFY(performance.ok());
        const auto rounds = settle(demo->getTradeRounds(365, 500, QString("AK-47 | Redline (Field-Tested)")));
        QVERIFY(rounds.ok());
        const auto tax = settle(demo->getTaxReport(2026));
        QVERIFY(tax.ok());
        const auto fee = settle(demo->serviceFeeStatement());
        QVERIFY(fee.ok());
        // A successful read is not enough here: the demo has to hold data for the views to show.
        QVERIFY(!fee.value->accounts.empty());

        const auto cost = settle(demo->getCostReport(QDate(2026, 11, 15), QDate(2026, 12, 15)));
        QVERIFY(cost.ok());
        QVERIFY(cost.value->at("totals").at("purchases").get<int>() > 0);
        // Asked without a month, the demo must answer for November 2026; December comes when it is
        // named below. Both months are literals, so the demo's data and these lines must change
        // together.
        const auto lastMonth = settle(demo->monthlyReport());
        QVERIFY(lastMonth.ok());
        QCOMPARE(lastMonth.value->at("report").at("month"), Json("2026-11"));
        QVERIFY(lastMonth.value->at("ratingChoices").at("reasons").is_object());
        const auto thisMonth = settle(demo->monthlyReport(QString("2026-12")));
        QVERIFY(thisMonth.ok());
        QCOMPARE(thisMonth.value->at("report").at("month"), Json("2026-12"));
        const auto trade = settle(demo->exportTradeForDispute("sale-91f2"));
        QVERIFY(trade.ok());
        // Ties the sale id to its item: the demo must keep this skin in the text for sale-91f2.
        QVERIFY(trade.value->contains("AWP | Asiimov (Field-Tested)"));

        const auto taxFile = settle(demo->exportTaxReportCsv(2026));
        // Emptiness is checked too, because an empty file counts as a success, as filesAsTheyCame
        // shows.
        QVERIFY(taxFile.ok() && !taxFile.value->isEmpty());
        const auto salesFile = settle(demo->exportSalesCsv(0));
        QVERIFY(salesFile.ok() && !salesFile.value->isEmpty());
        const auto costFile = settle(demo->exportCostReportCsv(QDate(2026, 11, 15), QDate(2026, 12, 15)));
        QVERIFY(costFile.ok() && !costFile.value->isEmpty());

        // Changes are refused, as everywhere in the demo.
        const auto collect = settle(demo->collectServiceFee("acc-7f3a-main"));
        // The refusal is recognised by its code and not by its text, which depends on the
        // language.
        QCOMPARE(collect.failure<ApiCodedException>()->errorCode(), QString("demo_read_only"));
        // Covers the whole test, the refused change included: not one of the calls above may reach
        // the server.
        QCOMPARE(server().requests().size(), size_t(0));
    }
};

QUANDREL_TEST(TstReportRequests);
#include "tst_report_requests.moc"
