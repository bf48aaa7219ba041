/*
 * Puts spoken Russian sales questions through salesAnswer and readSales and checks the cards that
 * come back. A card is either complete at once or a waiting one whose later builder fetches
 * statistics from the test server; finish settles that builder and hands over the finished card. A
 * case therefore registers its replies with answerByDays first, settles the card next and reads
 * daysAsked last. Server, live store and clock sit in one shared LiveFixture, renewed for each
 * test row, so no row sees the requests or figures of the one before.
 */
#include <QtTest>

#include "sales_fixture.h"
#include "services/ws_client.h"
#include "shell/answers/market/sales_answer.h"
#include "test_registry.h"
#include "utils/money_text.h"

using namespace quandrel;
using namespace quandrel::test;
using namespace quandrel::test::sales;

namespace {

// A Sunday afternoon in Moscow.
QDateTime fixedNow() { return QDateTime(QDate(2026, 6, 14), QTime(15, 30), QTimeZone(10800)); }

// Appends to the arrays of an empty liveSales reply, so the remaining fields are whatever
// liveSales gives. The order of the arguments is the order in the reply, which the currency cases
// depend on.
Json salesOf(const std::vector<Json>& totals, const std::vector<Json>& recent = {}) {
    Json a = liveSales({});
    for (const Json& t : totals) a["totals"].push_back(t);
    for (const Json& r : recent) a["recent"].push_back(r);
    return a;
}

// The time is written with milliseconds and its UTC offset. An `at` in plain local time would be
// written without an offset, so pass times derived from fixedNow.
Json sale(const char* name, qint64 price, const char* currency, qint64 net, const QDateTime& at) {
    Json s = Json::object();
    s["marketHashName"] = name;
    s["price"] = price;
    s["currency"] = currency;
    s["netProfit"] = net;
    s["accountLabel"] = "alpha";
    s["confirmedAt"] = fromQString(at.toString(Qt::ISODateWithMs));
    return s;
}

// An empty word list with a kind makes a query that filters by kind alone, as the knife rows do.
DealQuery queryOf(QStringList words, std::optional<QString> kind = std::nullopt) {
    DealQuery q;
    q.words = std::move(words);
    q.kind = std::move(kind);
    return q;
}

// Looks at DetailLine entries only and stops at the first match. No match gives nullopt, which the
// tests compare against to prove that a card has no such line.
std::optional<QString> detailOf(const IntentAnswer& a, const QString& startsWith) {
    for (const AnswerLine& l : a.lines)
        if (const auto* d = std::get_if<DetailLine>(&l); d && d->text.startsWith(startsWith)) return d->detail;
    return std::nullopt;
}

}  // namespace

// QTest::addColumn and QFETCH carry values in a QVariant, which needs the type known to the
// meta-type system. The macro has to stand outside any namespace and ahead of the first use.
Q_DECLARE_METATYPE(std::optional<DealQuery>)

class SalesAnswerTest final : public QObject {
    Q_OBJECT
    LiveFixture _f;

    // Answers the statistics by the number of days asked; other numbers get 404.
    void answerByDays(std::map<QString, Json> byDays) {
        // The map is captured by value because the handler runs when a request arrives, long after
        // this call has returned.
        _f.server().on("GET", QStringLiteral("/accounts/sales/stats"), [byDays](const RecordedRequest& r) {
            for (const auto& [name, value] : r.query)
                if (name == QLatin1String("days")) {
                    // Keys are compared as text, so a reply must be registered under exactly the
                    // digits the client sends, "2" and not "02".
                    const auto it = byDays.find(value);
                    if (it != byDays.end()) return Reply::json(it->second);
                }
            // A request that carries no days parameter ends here too.
            return Reply::empty(404);
        });
    }
    // Lists the values in order of arrival and keeps duplicates, so a window asked for twice shows
    // up twice.
    [[nodiscard]] QStringList daysAsked() const {
        QStringList out;
        for (const RecordedRequest& r : _f.rest.server->requests())
            for (const auto& [name, value] : r.query)
                if (name == QLatin1String("days")) out << value;
        return out;
    }
    // A card without a builder is returned as it is, so callers needn't know which sort they got.
    IntentAnswer finish(const IntentAnswer& waiting) {
        if (!waiting.later) return waiting;
        auto done = settle(waiting.later());
        if (!done.ok()) {
            // qFail records the failure but doesn't leave the test as QFAIL would. The waiting
            // card is returned so that the caller still has something to read, and its own checks
            // then run against that card.
            QTest::qFail(qPrintable(u8("the builder failed: ") + failureText(done.error)), __FILE__, __LINE__);
            return waiting;
        }
        return *done.value;
    }

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    // Runs before each data row, not just each test. goneStoreFailsTheBuilder leaves _f.live
    // empty, so the clock can be set only after fresh() has supplied a store again.
    void init() {
        _f.fresh();
        _f.live->now = fixedNow;
    }
    void cleanup() { _f.done(); }

    // Covers three rules: a missing query or name rejects nothing, every word must be found, and a
    // kind filters even without words.
    void fitsNames_data() {
        QTest::addColumn<std::optional<DealQuery>>("query");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("fits");
        QTest::newRow("no query") << std::optional<DealQuery>() << u8("AK-47 | Redline (Field-Tested)") << true;
        QTest::newRow("no name") << std::optional(queryOf({u8("redline")})) << QString() << true;
        QTest::newRow("word in the name") << std::optional(queryOf({u8("redline")}))
                                          << u8("AK-47 | Redline (Field-Tested)") << true;
        // Case, hyphens and brackets don't count: "ak 47" is found in "AK-47" and "field tested"
        // in "(Field-Tested)".
        QTest::newRow("marks fold to blanks") << std::optional(queryOf({u8("ak 47"), u8("field tested")}))
                                              << u8("AK-47 | Redline (Field-Tested)") << true;
        // "redline" is in the name and "asiimov" isn't, so one hit out of two is not enough.
        QTest::newRow("one word missing") << std::optional(queryOf({u8("redline"), u8("asiimov")}))
                                          << u8("AK-47 | Redline (Field-Tested)") << false;
        QTest::newRow("knife kind keeps knives") << std::optional(queryOf({}, u8("knife")))
                                                 << u8("★ Karambit | Fade (Factory New)") << true;
        QTest::newRow("knife kind drops rifles") << std::optional(queryOf({}, u8("knife")))
                                                 << u8("AK-47 | Redline (Field-Tested)") << false;
    }
    void fitsNames() {
        QFETCH(std::optional<DealQuery>, query);
        QFETCH(QString, name);
        QFETCH(bool, fits);
        // The qualified name is needed because the fetched bool `fits` hides the function of the
        // same name.
        QCOMPARE(quandrel::fits(query, name), fits);
    }

    // The card that comes at once: its title and whether a builder finishes it.
    void waitingCards_data() {
        QTest::addColumn<QString>("heard");
        QTest::addColumn<bool>("losses");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("exact");
        // A period running up to now is not exact. A single past day, as in the two rows for
        // yesterday and the day before, is.
        QTest::newRow("week") << u8("продажи за неделю") << false << u8("Считаю продажи за неделю…") << false;
        QTest::newRow("earned this week") << u8("сколько я заработал за неделю") << false
                                          << u8("Считаю продажи за неделю…") << false;
        QTest::newRow("month") << u8("продажи за месяц") << false << u8("Считаю продажи за месяц…") << false;
        QTest::newRow("yesterday") << u8("продажи вчера") << false << u8("Считаю вчерашние продажи…") << true;
        QTest::newRow("day before") << u8("продажи позавчера") << false << u8("Считаю продажи — позавчера…") << true;
        // With no period in the phrase a losses question falls back to a month, while a named
        // period, as in the next row, still wins.
        QTest::newRow("losses without a period") << u8("убытки") << true << u8("Считаю продажи за месяц…") << false;
        QTest::newRow("losses of a week") << u8("убытки за неделю") << true << u8("Считаю продажи за неделю…")
                                          << false;
    }
    void waitingCards() {
        QFETCH(QString, heard);
        QFETCH(bool, losses);
        QFETCH(QString, title);
        QFETCH(bool, exact);
        // No reply is registered here because the builder is only checked for, not run. The
        // waiting card has to stand without lines or steps.
        const IntentAnswer a = salesAnswer(heard, losses, _f.live.get(), fixedNow());
        QCOMPARE(a.title, title);
        QVERIFY(a.later);
        QVERIFY(a.lines.isEmpty());
        QVERIFY(a.steps.isEmpty());
        QCOMPARE(a.topic, std::optional(u8("sales")));
        QCOMPARE(a.accent, QRgb(0xFF45E89A));
        // The card doesn't show whether its window is exact, so the same phrase is read a second
        // time to see it.
        QCOMPARE(readSales(heard, losses, _f.live.get(), fixedNow()).question.exact, exact);
    }

    void lossesReadAMonth() {
        const SalesReading r = readSales(u8("убытки"), true, _f.live.get(), fixedNow());
        QCOMPARE(r.question.days, 30);
        QCOMPARE(r.label, u8("месяц"));
    }

    // Today comes at once from the day figures, in the day's currency, without a request.
    void todayFromDayFigures() {
        // The day's currency differs from the main one on purpose: with both alike, a title built
        // from the main currency would pass as well.
        _f.live->daySold = 4;
        _f.live->dayRevenueMinor = 123400;
        _f.live->dayProfitMinor = 5600;
        _f.live->dayCurrency = u8("USD");
        _f.live->mainCurrency = u8("RUB");
        const IntentAnswer a = salesAnswer(u8("продажи сегодня"), false, _f.live.get(), fixedNow());
        QVERIFY(!a.later);
        QVERIFY2(a.title.endsWith(moneyText(123400, u8("USD"))), qPrintable(a.title));
        // The blanks matter: the amount 123400 has a 4 in it too, and a bare digit could match
        // there instead of the count.
        QVERIFY(a.title.contains(u8(" 4 ")));
        QCOMPARE(_f.server().requests().size(), size_t(0));
    }

    // Yesterday is the two-day window less the one-day window, in one currency.
    void yesterdayIsADifference_data() {
        QTest::addColumn<Json>("twoDays");
        QTest::addColumn<Json>("oneDay");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("revenue");
        QTest::addColumn<std::optional<QString>>("profit");
        // Count 5 - 3 = 2, revenue 500000 - 300000 = 200000, profit 70000 - 50000 = 20000.
        QTest::newRow("plain") << salesOf({liveTotal("RUB", 5, 500000, 70000, 5, 0)})
                               << salesOf({liveTotal("RUB", 3, 300000, 50000, 3, 0)}) << qint64(2)
                               << moneyText(200000, u8("RUB"))
                               << std::optional(moneyText(20000, u8("RUB"), MoneyStyle{false, true}));
        // The count would be 2 - 4 = -2 and is held at 0. Only the count is held: revenue here is
        // an honest 100000 - 100000 = 0, and a later row expects a negative one.
        QTest::newRow("never below zero") << salesOf({liveTotal("RUB", 2, 100000, 1000, 2, 0)})
                                          << salesOf({liveTotal("RUB", 4, 100000, 1000, 4, 0)}) << qint64(0)
                                          << moneyText(0, u8("RUB"))
                                          << std::optional(moneyText(0, u8("RUB"), MoneyStyle{false, true}));
        // RUB is the main currency but the longer window has none, so both windows are read in
        // USD: 6 - 2 = 4 sales, 60000 - 20000 = 40000, profit 900 - 300 = 600.
        QTest::newRow("main currency only in the shorter")
            << salesOf({liveTotal("USD", 6, 60000, 900, 6, 0)})
            << salesOf({liveTotal("RUB", 9, 900000, 9000, 9, 0), liveTotal("USD", 2, 20000, 300, 2, 0)}) << qint64(4)
            << moneyText(40000, u8("USD")) << std::optional(moneyText(600, u8("USD"), MoneyStyle{false, true}));
        // USD is listed first and has far more sales, yet the main currency is taken when the
        // longer window has it: 7 - 1 = 6, 70000 - 10000 = 60000, profit 7000 - 1000 = 6000.
        QTest::newRow("main currency beside another")
            << salesOf({liveTotal("USD", 50, 500000, 100, 50, 0), liveTotal("RUB", 7, 70000, 7000, 7, 0)})
            << salesOf({liveTotal("USD", 10, 100000, 100, 10, 0), liveTotal("RUB", 1, 10000, 1000, 1, 0)})
            << qint64(6) << moneyText(60000, u8("RUB")) << std::optional(moneyText(6000, u8("RUB"), MoneyStyle{false, true}));
        // A currency missing from the shorter window counts as zero there, so the longer window's
        // figures pass through unchanged.
        QTest::newRow("shorter without totals") << salesOf({liveTotal("RUB", 3, 30000, 600, 3, 0)}) << salesOf({})
                                                << qint64(3) << moneyText(30000, u8("RUB"))
                                                << std::optional(moneyText(600, u8("RUB"), MoneyStyle{false, true}));
        // The other way round the count 0 - 3 is held at 0, the revenue goes down to -30000, and
        // the card has no profit line at all.
        QTest::newRow("longer without totals") << salesOf({}) << salesOf({liveTotal("RUB", 3, 30000, 600, 3, 0)})
                                               << qint64(0) << moneyText(-30000, u8("RUB")) << std::optional<QString>();
        // A count of 5'000'000'000'000 is cut to 1'000'000, while the revenue beside it keeps its
        // value of 100.
        QTest::newRow("absurd count is held") << salesOf({liveTotal("RUB", 5'000'000'000'000, 100, 0, 1, 0)})
                                              << salesOf({}) << qint64(1'000'000) << moneyText(100, u8("RUB"))
                                              << std::optional(moneyText(0, u8("RUB"), MoneyStyle{false, true}));
        // Differences of 5e18-sized sums leave the 64-bit range: they show as "—", not wrapped.
        QTest::newRow("huge revenue less a huge refund")
            << salesOf({liveTotal("RUB", 2, 5'000'000'000'000'000'000, -5'000'000'000'000'000'000, 2, 0)})
            << salesOf({liveTotal("RUB", 1, -5'000'000'000'000'000'000, 5'000'000'000'000'000'000, 1, 0)}) << qint64(1)
            << u8("—") << std::optional(u8("—"));
        // 5e18 + 4e18 = 9e18 stays just under the signed 64-bit limit of about 9.22e18, so real
        // amounts are expected. Together with the row above it pins the edge from both sides.
        QTest::newRow("huge figures that still fit")
            << salesOf({liveTotal("RUB", 2, 5'000'000'000'000'000'000, 4'000'000'000'000'000'000, 2, 0)})
            << salesOf({liveTotal("RUB", 1, -4'000'000'000'000'000'000, -5'000'000'000'000'000'000, 1, 0)}) << qint64(1)
            << moneyText(9'000'000'000'000'000'000, u8("RUB"))
            << std::optional(moneyText(9'000'000'000'000'000'000, u8("RUB"), MoneyStyle{false, true}));
    }
    void yesterdayIsADifference() {
        QFETCH(Json, twoDays);
        QFETCH(Json, oneDay);
        QFETCH(qint64, count);
        QFETCH(QString, revenue);
        QFETCH(std::optional<QString>, profit);
        // Set for all rows, since the choice of currency depends on it; the USD row shows what
        // happens when RUB can't be used.
        _f.live->mainCurrency = u8("RUB");
        answerByDays({{u8("2"), twoDays}, {u8("1"), oneDay}});
        const IntentAnswer a = finish(salesAnswer(u8("продажи вчера"), false, _f.live.get(), fixedNow()));
        // The blank after the number keeps an expected 1 from matching a title that says 10.
        QVERIFY2(a.title.startsWith(u8("Вчера продано ") + QString::number(count) + u8(" ")), qPrintable(a.title));
        QVERIFY2(a.title.endsWith(u8(" на ") + revenue), qPrintable(a.title));
        // Comparing optionals checks both ways: the right amount where a profit is expected, and
        // no line where it isn't.
        QCOMPARE(detailOf(a, u8("Чистая прибыль")), profit);
        QStringList asked = daysAsked();
        // Which of the two requests arrives first doesn't matter, so the list is sorted. The
        // comparison still fails if either window is missing or asked for twice.
        asked.sort();
        QCOMPARE(asked, (QStringList{u8("1"), u8("2")}));
    }

    // The window's recent sales are the longer request's, kept only inside the window.
    void yesterdayKeepsItsSales() {
        const QDateTime now = fixedNow();
        // With now at 15:30 on 14 June, the rifle sold at 14:30 the same day and the AWP thirty
        // hours earlier, at 09:30 on 13 June. The one-day reply lists no sales, so the AWP line
        // can come only from the two-day reply, and the rifle must be dropped as too recent.
        answerByDays({{u8("2"), salesOf({liveTotal("RUB", 2, 300000, 20000, 2, 0)},
                                        {sale("AK-47 | Redline (Field-Tested)", 100000, "RUB", 5000, now.addSecs(-3600)),
                                         sale("AWP | Asiimov (Field-Tested)", 200000, "RUB", 15000,
                                              now.addSecs(-30 * 3600))})},
                      {u8("1"), salesOf({liveTotal("RUB", 1, 100000, 5000, 1, 0)})}});
        const IntentAnswer a = finish(salesAnswer(u8("продажи вчера"), false, _f.live.get(), now));
        const QStringList lines = linesOf(a);
        QVERIFY2(lines.filter(u8("AWP | Asiimov")).size() == 1, qPrintable(lines.join(u'\n')));
        QVERIFY2(lines.filter(u8("AK-47 | Redline")).isEmpty(), qPrintable(lines.join(u'\n')));
    }

    void periodCardTakesTheBusiestCurrency() {
        // USD stands second in the reply but has 8 sales against 3, so a card that simply took the
        // first total would fail.
        answerByDays({{u8("7"), salesOf({liveTotal("RUB", 3, 30000, 900, 0, 0), liveTotal("USD", 8, 80000, 1200, 8, 2)})}});
        const IntentAnswer a = finish(salesAnswer(u8("продажи за неделю"), false, _f.live.get(), fixedNow()));
        QVERIFY2(a.title.endsWith(moneyText(80000, u8("USD"))), qPrintable(a.title));
        QVERIFY2(a.title.startsWith(u8("За неделю продано 8 ")), qPrintable(a.title));
        // Two of eight costs are estimated, so the profit is marked as approximate.
        QCOMPARE(detailOf(a, u8("Чистая прибыль")), std::optional(u8("~") + moneyText(1200, u8("USD"), MoneyStyle{false, true})));
    }

    void periodWithoutCostsHasNoProfit() {
        // The reply does name a profit of 900, but none of the three sales has a known cost. The
        // figure must be left out rather than shown.
        answerByDays({{u8("7"), salesOf({liveTotal("RUB", 3, 30000, 900, 0, 0)})}});
        const IntentAnswer a = finish(salesAnswer(u8("продажи за неделю"), false, _f.live.get(), fixedNow()));
        QCOMPARE(detailOf(a, u8("Чистая прибыль")), std::optional<QString>());
        QVERIFY(a.title.startsWith(u8("За неделю продано 3 ")));
    }

    void periodWithoutTotalsCountsNothing() {
        // An empty list of totals is a valid reply: the card is finished with a count of 0, and
        // the builder doesn't fail.
        answerByDays({{u8("7"), salesOf({})}});
        const IntentAnswer a = finish(salesAnswer(u8("продажи за неделю"), false, _f.live.get(), fixedNow()));
        QVERIFY2(a.title.startsWith(u8("За неделю продано 0 ")), qPrintable(a.title));
    }

    // The two phrases take different paths: the period needs one request, the window needs two and
    // must fail as a whole.
    void failedRequestFailsTheBuilder_data() {
        QTest::addColumn<QString>("heard");
        QTest::newRow("period") << u8("продажи за неделю");
        QTest::newRow("window") << u8("продажи вчера");
    }
    void failedRequestFailsTheBuilder() {
        QFETCH(QString, heard);
        _f.server().answer("GET", QStringLiteral("/accounts/sales/stats"), Reply::empty(500));
        const IntentAnswer a = salesAnswer(heard, false, _f.live.get(), fixedNow());
        QVERIFY(a.later);
        // Settled directly and not through finish, which would report the expected error as a test
        // failure. Checking `done` as well proves that the builder came to an end.
        const auto done = settle(a.later());
        QVERIFY(done.done);
        QVERIFY(done.error);
    }

    void goneStoreFailsTheBuilder() {
        const IntentAnswer a = salesAnswer(u8("продажи за неделю"), false, _f.live.get(), fixedNow());
        // The card was made from a raw pointer and its builder runs only after the store is gone.
        // It has to notice this and end with an error, neither reading the store nor waiting
        // forever.
        _f.live.reset();
        const auto done = settle(a.later());
        QVERIFY(done.done);
        QVERIFY(done.error);
    }

    // «сколько я заработал на ножах» reads a query, and only knives count among the sales shown.
    void thingsAskedFilterTheSales() {
        const QDateTime now = fixedNow();
        // Both sales fall well inside the month, one and two hours back, so only the query can
        // tell them apart.
        answerByDays({{u8("30"), salesOf({liveTotal("RUB", 2, 300000, 20000, 2, 0)},
                                         {sale("AK-47 | Redline (Field-Tested)", 100000, "RUB", 5000, now.addSecs(-3600)),
                                          sale("★ Karambit | Fade (Factory New)", 200000, "RUB", 15000,
                                               now.addSecs(-7200))})}});
        const SalesReading r = readSales(u8("сколько я заработал на ножах за месяц"), false, _f.live.get(), now);
        // Checked before the card, so that a phrase read wrongly isn't mistaken for a filter that
        // doesn't work.
        QVERIFY(r.question.query.has_value());
        const IntentAnswer a = finish(salesAnswer(u8("сколько я заработал на ножах за месяц"), false, _f.live.get(), now));
        const QStringList lines = linesOf(a);
        QVERIFY2(lines.filter(u8("Karambit")).size() == 1, qPrintable(lines.join(u'\n')));
        QVERIFY2(lines.filter(u8("Redline")).isEmpty(), qPrintable(lines.join(u'\n')));
    }
};

// The .moc file is included below because the Q_OBJECT class is declared in this source and not in
// a header.
QUANDREL_TEST(SalesAnswerTest);
#include "tst_sales_answer.moc"
