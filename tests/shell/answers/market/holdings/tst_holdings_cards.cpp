// The holdings cards over the loopback fake server: the portfolio, the money held after sales,
// the skins on sale, the stock advice, the forecast and the profit change, with the answers that
// are missing, fail or hold the wrong kinds.
#include <QtTest>
#include <ctime>

#include "shell/answers/answer_fixture.h"
#include "shell/answers/account/account_answers.h"
#include "shell/answers/market/portfolio_cards.h"
#include "shell/answers/market/profit_cards.h"
#include "shell/answers/market/stock_advisor.h"
#include "test_registry.h"
#include "utils/hold_day.h"
#include "utils/money_text.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Expected lines are written as label, this separator, then value. The spaces and the long dash
// are part of the exact comparison, so a change in how the cards or linesOf join the two shows up
// in nearly every test here.
const QString kDash = QStringLiteral(" — ");

QString usd(qint64 minor) { return moneyText(minor, QStringLiteral("USD")); }

// Builds one currency total with the held, locked and cost figures at zero; a test then overwrites
// the keys it needs. The sum with pending money is a separate argument and is not worked out from
// the others, so a test that sets pendingSettlement has to keep the two consistent itself, as with
// 500000 + 120000 = 620000.
Json portfolioTotalJson(const char* currency, qint64 value, qint64 withPending) {
    return Json{{"currency", currency},         {"value", value},         {"pendingSettlement", 0},
                {"pendingSettlementCount", 0},  {"investedCost", 0},      {"costedValue", 0},
                {"costedCount", 0},             {"totalWithPending", withPending}, {"lockedValue", 0},
                {"lockedCount", 0}};
}

// Totals go out in the order given, which lets a test put a foreign currency first. The other
// three lists are present but empty, so the answer has its full shape and a failure cannot come
// from an absent key.
Json portfolioAnswer(std::vector<Json> totals) {
    Json a = Json::object();
    a["totals"] = Json::array();
    for (const Json& t : totals) a["totals"].push_back(t);
    a["byAccount"] = Json::array();
    a["allSkins"] = Json::array();
    a["failedAccounts"] = Json::array();
    return a;
}

Json historyPoint(qint64 value, const char* currency, const char* at) {
    return Json{{"totalValue", value}, {"currency", currency}, {"capturedAt", at}};
}

// Defaults describe a row with no stock and no lock. The tests treat locked copies as part of the
// held ones: "No price" holds 2, of which 1 is locked. The fixed "leading" state raises no problem
// by itself, so a test that wants one has to overwrite it.
Json boardRow(const QString& name, qint64 listed, std::optional<qint64> price, qint64 held = 0, qint64 locked = 0) {
    Json r = Json::object();
    r["marketHashName"] = fromQString(name);
    r["listed"] = listed;
    // Without a price the key is left out altogether instead of being sent as null or 0. The cards
    // must then treat the row as unpriced, which is a different case from the negative prices that
    // other tests send.
    if (price) r["ourPriceMinor"] = *price;
    r["held"] = held;
    r["locked"] = locked;
    r["state"] = "leading";
    return r;
}

// The rows arrive by value, so they can be moved into the array while the caller's vector stays
// usable. An empty vector gives a valid board with no rows, which the cards must answer as an
// empty stock and not as an error.
Json boardOf(std::vector<Json> rows, const char* currency = "RUB") {
    Json b = Json::object();
    b["currency"] = currency;
    b["rows"] = Json::array();
    for (Json& r : rows) b["rows"].push_back(std::move(r));
    return b;
}

// The date is passed through as raw text with no check, so the same helper can make full
// timestamps, bare dates and text that is no date at all.
Json calendarDay(const char* date, qint64 amount, qint64 count) {
    return Json{{"date", date}, {"amountMinor", amount}, {"count", count}};
}

Json calendarOf(std::vector<Json> days) {
    Json c = Json::object();
    c["currency"] = "RUB";
    c["days"] = Json::array();
    for (Json& d : days) c["days"].push_back(std::move(d));
    return c;
}

// The locked and listed parts are sent as empty objects because an entry without them yields no
// stock line at all, as the "parts missing" row shows. Copies minus valued is what the line
// reports as not valued, so equal numbers keep that note out.
Json stockEntry(const char* currency, qint64 copies, qint64 landed, qint64 valued) {
    return Json{{"currency", currency},
                {"total", Json{{"copies", copies}, {"landedMinor", landed}, {"valued", valued}}},
                {"locked", Json::object()},
                {"listed", Json::object()}};
}

Json salesTotal(const char* currency, qint64 count, qint64 revenue, qint64 net, qint64 costed) {
    return liveTotal(currency, count, revenue, net, costed, 0);
}

// Wraps totals and top skins in the shape of a sales answer. Both vectors may be empty: no totals
// stands for a period without sales, and no top skins leaves the per-skin comparison with nothing
// to show.
Json salesTotalsWith(std::vector<Json> totals, std::vector<Json> top = {}) {
    Json a = Json::object();
    a["totals"] = Json::array();
    for (Json& t : totals) a["totals"].push_back(std::move(t));
    a["topSkins"] = Json::array();
    for (Json& s : top) a["topSkins"].push_back(std::move(s));
    a["recent"] = Json::array();
    // This stays 7 even when the answer is served for 14, 30 or 60 days. The expected texts follow
    // the period that was asked for, so a card that trusted this field instead of its own request
    // would fail the month and forecast tests.
    a["days"] = 7;
    return a;
}

// An absent net leaves out netProfit, which means the profit is unknown and not zero. The currency
// can be changed because one list may mix currencies while the comparison stays within one.
Json topSkin(const QString& name, std::optional<qint64> net, const char* currency = "RUB") {
    Json s = Json{{"marketHashName", fromQString(name)}, {"currency", currency}, {"revenue", 1000}, {"count", 1}};
    if (net) s["netProfit"] = *net;
    return s;
}

QString titleAndLines(const IntentAnswer& a) { return (QStringList{a.title} + linesOf(a)).join(QLatin1Char('\n')); }

}  // namespace

// A test sets up the server's replies, asks for a card, and gets a waiting version whose builder
// does the work when it is run. Q_OBJECT in a source file needs the generated moc include at the
// end; without it the class would not link.
class TstHoldingsCards final : public QObject {
    Q_OBJECT

    LiveFixture _f;
    // The moment the store takes as now. It is set again before each test row, and tests work out
    // times ahead from it, so the waits they expect do not depend on the day the suite runs.
    QDateTime _now;

    // Runs the builder behind a waiting card and returns its outcome, good or bad, so tests that
    // expect a failure use this one. A card without a builder aborts the program at once, since
    // calling an empty function would otherwise end in a less clear error.
    Outcome<IntentAnswer> run(const IntentAnswer& waiting) {
        if (!waiting.later) qFatal("a holdings card came without a builder");
        return settle(waiting.later());
    }
    // For tests that expect success. It uses qFatal because the QVERIFY family returns without a
    // value on failure, which does not compile in a function that returns a card. The price is
    // that one failed builder ends the whole run and not just one test.
    IntentAnswer finished(const IntentAnswer& waiting) {
        auto out = run(waiting);
        if (!out.ok()) qFatal("a holdings builder failed");
        return *out.value;
    }
    // Sales statistics by their "days" query.
    void answerSales(std::map<QString, Json> byDays) {
        // The handler keeps its own copy of the map, because it is called after this function has
        // returned. A request with other days, or with none, gets a 500, so a card that asks for
        // the wrong period fails instead of passing on the wrong figures.
        _f.server().on("GET", "/accounts/sales/stats", [byDays](const RecordedRequest& r) {
            const auto it = byDays.find(r.queryValue(QStringLiteral("days")).value_or(QString()));
            if (it == byDays.end()) return Reply::empty(500);
            return Reply::json(it->second);
        });
    }

private Q_SLOTS:
    void initTestCase() {
        // Moscow is three hours ahead of UTC, and several rows rely on that: 22:30 UTC on 19
        // December must print as 20.12. The variable alone is not enough, as tzset makes the C
        // library read it again, so both have to come before any local time is worked out.
        qputenv("TZ", "Europe/Moscow");
        tzset();
        RestFixture::prepareOnce();
    }
    void cleanupTestCase() {
        // The environment belongs to the whole process, so the zone set for this class is taken
        // away again, and tzset is repeated to make the C library notice.
        qunsetenv("TZ");
        tzset();
    }
    // Qt Test calls this before each data row as well as before each plain test. Replies, store
    // and clock therefore start anew for every row, and one row cannot lean on what an earlier one
    // set up.
    void init() {
        _f.fresh();
        _now = QDateTime(QDate(2026, 12, 14), QTime(12, 0), Qt::UTC);  // a Monday
        // The clock function captures a local copy of the time, so it holds no pointer to the test
        // object. Assigning _now later would therefore not move the store's clock.
        const QDateTime now = _now;
        _f.live->now = [now] { return now; };
    }
    // Qt Test runs this after a failed row too, so the fixture is closed even when a comparison
    // has returned early from the test body.
    void cleanup() { _f.done(); }

    // ---- portfolio ----

    void portfolio_data() {
        // The first character picks the reply: a leading bracket means a list to be wrapped as
        // "snapshots", other text is sent as it stands, and empty text turns into a 500.
        QTest::addColumn<QByteArray>("history");  // "" for a failed history
        QTest::addColumn<QString>("chart");       // the chart caption, "" for none
        QTest::addColumn<QList<double>>("points");
        // The points come newest first, with a dollar point between them. The chart must sort them
        // by time and keep the roubles: 100000 then 120000, and 20000 / 100000 gives +20,0%. A
        // dollar point left in would also change the points compared.
        QTest::newRow("sorted, other currency left out")
            << QByteArray(R"([{"totalValue":120000,"currency":"RUB","capturedAt":"2026-12-13T06:00:00Z"},
                              {"totalValue":5000,"currency":"USD","capturedAt":"2026-12-12T06:00:00Z"},
                              {"totalValue":100000,"currency":"RUB","capturedAt":"2026-12-11T06:00:00Z"}])")
            << QStringLiteral("Стоимость за 30 дней: +20,0%") << QList<double>{100000, 120000};
        // A percentage from a first value of 0 would divide by zero, so the caption drops it while
        // the chart is still drawn with both points.
        QTest::newRow("first value 0: no change")
            << QByteArray(R"([{"totalValue":0,"currency":"RUB","capturedAt":"2026-12-11T06:00:00Z"},
                              {"totalValue":5000,"currency":"RUB","capturedAt":"2026-12-12T06:00:00Z"}])")
            << QStringLiteral("Стоимость за 30 дней") << QList<double>{0, 5000};
        QTest::newRow("one point: no chart")
            << QByteArray(R"([{"totalValue":100000,"currency":"RUB","capturedAt":"2026-12-11T06:00:00Z"}])") << QString()
            << QList<double>{};
        // The history is an extra: when it fails or cannot be read, the card must still succeed
        // with its figures and merely lose the chart. A failed portfolio answer, tested further
        // down, fails the whole card.
        QTest::newRow("history fails") << QByteArray() << QString() << QList<double>{};
        QTest::newRow("history of the wrong kind") << QByteArray(R"({"snapshots":"soon"})") << QString() << QList<double>{};
    }
    // Follows the card from its waiting title to the finished lines, chart, steps and colours. The
    // rows vary the history alone, so the four money lines must come out the same whether or not
    // there is a chart.
    void portfolio() {
        QFETCH(QByteArray, history);
        QFETCH(QString, chart);
        QFETCH(QList<double>, points);
        Json total = portfolioTotalJson("RUB", 500000, 620000);
        total["lockedCount"] = 2;
        total["lockedValue"] = 80000;
        total["pendingSettlement"] = 120000;
        total["pendingSettlementCount"] = 3;
        // These three feed the last money line. 380000 - 400000 = -20000, and -20000 / 400000 =
        // -5,0%. The costed value differs from the 500000 in the first line because it is a
        // separate figure for the 4 copies with a known cost.
        total["investedCost"] = 400000;
        total["costedValue"] = 380000;
        total["costedCount"] = 4;
        // The dollar total stands first with an amount of 100, so a card that simply took the
        // first entry would show the wrong title. The rouble total has to be found by its
        // currency.
        _f.server().answerJson("GET", "/accounts/portfolio", portfolioAnswer({portfolioTotalJson("USD", 100, 100), total}));
        if (history.isEmpty())
            _f.server().answer("GET", "/accounts/portfolio/history", Reply::empty(500));
        else if (history.startsWith('['))
            _f.server().answer("GET", "/accounts/portfolio/history", Reply::raw("{\"snapshots\":" + history + "}", 200, "application/json"));
        else
            _f.server().answer("GET", "/accounts/portfolio/history", Reply::raw(history, 200, "application/json"));

        const IntentAnswer waiting = portfolioCard(*_f.live);
        QCOMPARE(waiting.title, QStringLiteral("Считаю портфель…"));
        QVERIFY(waiting.lines.isEmpty() && waiting.steps.isEmpty());
        const IntentAnswer a = finished(waiting);
        QStringList expected{
            QStringLiteral("Скины по нашим ценам на продаже") + kDash + rub(500000),
            QStringLiteral("Из них в локе") + kDash + QStringLiteral("2 шт · ") + rub(80000),
            QStringLiteral("Продано, деньги в удержании") + kDash + QStringLiteral("3 шт · ") + rub(120000),
            QStringLiteral("Закупка → если продать сейчас, после комиссий (4 шт)") + kDash + rub(400000) +
                QStringLiteral(" → ") + rub(380000) + QLatin1Char(' ') + signedRub(-20000) + QStringLiteral(" · −5,0%")};
        if (!chart.isEmpty()) expected << chart;
        QCOMPARE(a.title, QStringLiteral("Портфель: ") + rub(620000));
        QCOMPARE(linesOf(a), expected);
        // The text lines cannot show which kind of line was built. This checks that the fourth one
        // is a gain line and that it is marked as falling, in step with the loss of 20000.
        const auto* gain = std::get_if<GainLine>(&a.lines[3]);
        QVERIFY(gain && gain->falling);
        const ChartLine* c = chartOf(a);
        // Presence is compared in both directions: a chart that is missing fails, and so does one
        // drawn from a single point or from an unreadable history.
        QCOMPARE(c != nullptr, !chart.isEmpty());
        if (c) {
            QCOMPARE(c->points, points);
            QVERIFY(!c->bars);
        }
        QCOMPARE(stepsOf(a), (QStringList{"*Портфель>portfolio", "Что в локе?что в локе"}));
        QCOMPARE(a.accent, QRgb(0xFF9D7BFF));
        QCOMPARE(a.glyph, QStringLiteral("skins"));
    }

    // A total whose hold takes it beyond 64 bits titles the card with "—", never 0.
    void portfolioBeyondSixtyFourBits() {
        Json total = portfolioTotalJson("RUB", std::numeric_limits<qint64>::max(), 0);
        // With the ready sum removed, the title has to come from value plus held money:
        // 9223372036854775807 + 1, one more than a qint64 can hold. Signed overflow is undefined
        // in C++, so the addition has to be checked before it is done.
        total.erase("totalWithPending");
        total["pendingSettlement"] = 1;
        total["pendingSettlementCount"] = 1;
        _f.server().answerJson("GET", "/accounts/portfolio", portfolioAnswer({total}));
        _f.server().answerJson("GET", "/accounts/portfolio/history", Json{{"snapshots", Json::array()}});
        const auto out = run(portfolioCard(*_f.live));
        QVERIFY(out.ok());
        QCOMPARE(out.value->title, QStringLiteral("Портфель: ") + noAmountText());
    }

    // An empty list of totals is a proper answer and gives a card of its own, while a server
    // error, a wrong type and a body that is not JSON must all fail the builder. The empty title
    // column marks the failing rows.
    void portfolioWithoutTotalOrFigures_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("title");  // "" when the builder fails
        QTest::newRow("no totals") << QByteArray(R"({"totals":[],"byAccount":[],"allSkins":[],"failedAccounts":[]})") << 200
                                   << QStringLiteral("Портфель пока пуст");
        QTest::newRow("server error") << QByteArray(R"({"error":"down"})") << 503 << QString();
        QTest::newRow("wrong kind") << QByteArray(R"({"totals":"many"})") << 200 << QString();
        QTest::newRow("not JSON") << QByteArray("<html>") << 200 << QString();
    }
    void portfolioWithoutTotalOrFigures() {
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        QFETCH(QString, title);
        _f.server().answer("GET", "/accounts/portfolio", Reply::raw(answer, status, "application/json"));
        // The history is answered properly, so the portfolio reply alone decides whether a row
        // succeeds.
        _f.server().answerJson("GET", "/accounts/portfolio/history", Json{{"snapshots", Json::array()}});
        const auto out = run(portfolioCard(*_f.live));
        QCOMPARE(out.ok(), !title.isEmpty());
        if (title.isEmpty()) return;
        QCOMPARE(out.value->title, title);
        QVERIFY(out.value->lines.isEmpty());
        QCOMPARE(stepsOf(*out.value), QStringList{"Портфель>portfolio"});
    }

    // ---- settlements ----

    void settlementCalendar_data() {
        // The counts sit on the card's limits: a chart needs at least two days, seven days are
        // listed by name, and the chart stops at ten bars. Seven and eight check both sides of the
        // list limit; twelve goes past the bars as well.
        QTest::addColumn<int>("days");
        QTest::addColumn<bool>("more");
        QTest::addColumn<bool>("chart");
        QTest::newRow("one day: no chart") << 1 << false << false;
        QTest::newRow("exactly seven") << 7 << false << true;
        QTest::newRow("eight") << 8 << true << true;
        QTest::newRow("twelve: ten bars") << 12 << true << true;
    }
    void settlementCalendar() {
        QFETCH(int, days);
        QFETCH(bool, more);
        QFETCH(bool, chart);
        std::vector<Json> list;
        // Out of order, with a day that does not parse and one with no money between them.
        list.push_back(calendarDay("not a day", 999999, 9));
        // In Moscow this is already 00:30 on the 14th. The amount is zero, so neither the day nor
        // its 4 sales may count: the title, the first line and the sales in the caption are all
        // worked out without it.
        list.push_back(calendarDay("2026-12-13T21:30:00Z", 0, 4));
        // Counts down so that the days arrive latest first and the card has to sort them. The
        // first day brings 1000, the next 2000 and so on. The first has no sales count, so its
        // line must leave out the number of copies.
        for (int i = days - 1; i >= 0; --i)
            list.push_back(calendarDay(qPrintable(QStringLiteral("2026-12-%1T09:00:00Z").arg(15 + i)), 1000 * (i + 1), i == 0 ? 0 : 2));
        _f.server().answerJson("GET", "/accounts/settlements", calendarOf(list));
        // The stock money request fails on purpose in every row. The card must still be built,
        // simply without the line about money still in stock.
        _f.server().answer("GET", "/accounts/stock-money", Reply::empty(500));

        const IntentAnswer waiting = settlementsCard(*_f.live);
        QCOMPARE(waiting.title, QStringLiteral("Смотрю, когда придут деньги…"));
        const IntentAnswer a = finished(waiting);
        qint64 sum = 0;
        for (int i = 0; i < days; ++i) sum += 1000 * (i + 1);
        const QString dayWord = ShellLive::plural(days, "день", "дня", "дней");
        QCOMPARE(a.title, QStringLiteral("Придёт ") + rub(sum) + QStringLiteral(" за %1 ").arg(days) + dayWord);
        const QStringList lines = linesOf(a);
        QCOMPARE(lines.first(), QStringLiteral("15.12, вт") + kDash + rub(1000));
        if (days >= 2) QCOMPARE(lines.at(1), QStringLiteral("16.12, ср · 2 шт") + kDash + rub(2000));
        QCOMPARE(lines.filter(QStringLiteral("И ещё")).size(), more ? 1 : 0);
        // The days beyond seven are summed up in one line: 8 days leave 1 and 12 leave 5, which
        // also tries two different Russian plural forms.
        if (more) {
            const int rest = days - 7;
            QVERIFY(lines.contains(QStringLiteral("И ещё %1 ").arg(rest) + ShellLive::plural(rest, "день", "дня", "дней")));
        }
        const ChartLine* c = chartOf(a);
        QCOMPARE(c != nullptr, chart);
        if (c) {
            QVERIFY(c->bars);
            // The bars stop at ten while the caption still counts the sales of all the days. For
            // twelve days that is 10 bars but 2 × 11 = 22 sales, since the first day has none.
            const int bars = std::min(days, 10);
            QCOMPARE(c->points.size(), bars);
            QCOMPARE(c->labels.first(), QStringLiteral("15"));
            const qint64 sales = 2 * (days - 1);
            QCOMPARE(c->caption, QStringLiteral("По дням · %1 ").arg(sales) + ShellLive::plural(sales, "продажа", "продажи", "продаж"));
        }
        QCOMPARE(stepsOf(a), (QStringList{"*Балансы>balances", "Что такое удержание?что такое холд"}));
        QCOMPARE(a.accent, QRgb(0xFFF2E35C));
    }

    void nothingHeld_data() {
        QTest::addColumn<bool>("stock");
        QTest::newRow("with the stock line") << true;
        QTest::newRow("stock money fails") << false;
    }
    // The settlements answer is valid here, so an empty result means that nothing is held. The
    // card must say so and must not fall back to other sources, and a failed stock request takes
    // away its second line without failing the card.
    void nothingHeld() {
        QFETCH(bool, stock);
        // One day has a zero amount and the other a negative one, both with sales counted. Neither
        // is money to come, so the card must not speak of days or subtract the 500 from anything.
        _f.server().answerJson("GET", "/accounts/settlements",
                               calendarOf({calendarDay("2026-12-15", 0, 3), calendarDay("2026-12-16", -500, 1)}));
        if (stock)
            _f.server().answerJson("GET", "/accounts/stock-money", Json{{"stock", Json::array({stockEntry("RUB", 3, 90000, 3)})}});
        else
            _f.server().answer("GET", "/accounts/stock-money", Reply::empty(502));
        const IntentAnswer a = finished(settlementsCard(*_f.live));
        QCOMPARE(a.title, QStringLiteral("В удержании денег нет"));
        QStringList expected{QStringLiteral("Всё проданное уже на балансе маркета.")};
        if (stock)
            expected << QStringLiteral("Ещё на руках: ≈") + rub(90000) +
                            QStringLiteral(" придёт на баланс маркета, когда продастся. Оценка по цене соперника, не обещание.");
        QCOMPARE(linesOf(a), expected);
        QCOMPARE(stepsOf(a), (QStringList{"*Балансы>balances", "Что такое удержание?что такое холд"}));
    }

    // Without a calendar the portfolio total says what is held and when the next comes.
    void heldWithoutCalendar_data() {
        // Hours are rounded down and days up: 220 minutes read as 3 hours, 24 hours as 1 day, but
        // 25 hours already as 2 days. Less than an hour and times in the past share one word, so
        // no zero or negative wait is shown.
        QTest::addColumn<int>("minutesAhead");
        QTest::addColumn<QString>("wait");
        QTest::newRow("20 minutes") << 20 << QStringLiteral("скоро");
        QTest::newRow("in the past") << -90 << QStringLiteral("скоро");
        QTest::newRow("3 h 40 min") << 220 << QStringLiteral("через 3 ч");
        QTest::newRow("24 hours") << 24 * 60 << QStringLiteral("через 1 день");
        QTest::newRow("25 hours") << 25 * 60 << QStringLiteral("через 2 дня");
    }
    void heldWithoutCalendar() {
        QFETCH(int, minutesAhead);
        QFETCH(QString, wait);
        Json total = portfolioTotalJson("RUB", 500000, 620000);
        total["pendingSettlement"] = 120000;
        total["pendingSettlementCount"] = 3;
        const QDateTime next = _now.addSecs(minutesAhead * 60);
        // The time is written as ISO text and has to be read back by the card, so the test covers
        // the whole way from the server's text to the local date and the wait.
        total["nextSettlementAt"] = fromQString(writeIsoTime(next));
        _f.server().answer("GET", "/accounts/settlements", Reply::empty(500));
        _f.server().answerJson("GET", "/accounts/portfolio", portfolioAnswer({total}));
        // This is valid JSON but a list where an object is expected. The stock line is optional,
        // so the wrong kind must drop the line and leave the rest of the card alone.
        _f.server().answer("GET", "/accounts/stock-money", Reply::raw("[1,2]", 200, "application/json"));
        const IntentAnswer a = finished(settlementsCard(*_f.live));
        QCOMPARE(a.title, QStringLiteral("В удержании ") + rub(120000));
        const QString day = next.toLocalTime().toString(QStringLiteral("dd.MM"));
        // Qt numbers the weekdays from 1 for Monday to 7 for Sunday, hence the minus one. The
        // local date is used, as an evening in UTC can fall on the next weekday in Moscow.
        const QString weekday = QStringList{"пн", "вт", "ср", "чт", "пт", "сб", "вс"}.at(next.toLocalTime().date().dayOfWeek() - 1);
        QCOMPARE(linesOf(a), (QStringList{QStringLiteral("Продано, деньги ещё в удержании") + kDash + QStringLiteral("3 шт"),
                                          QStringLiteral("Ближайшие придут") + kDash + day + QStringLiteral(", ") + weekday +
                                              QStringLiteral(" · ") + wait,
                                          QStringLiteral("По дням сервер пока не разбивает — это общая сумма.")}));
    }

    void heldFromBalancesWhenNothingAnswers() {
        _f.server().answer("GET", "/accounts/settlements", Reply::empty(500));
        _f.server().answer("GET", "/accounts/portfolio", Reply::empty(500));
        _f.server().answer("GET", "/accounts/stock-money", Reply::empty(500));
        // The last source, used when the calendar and the portfolio both fail. It is a bare amount
        // without a count or a time, so the line with the number of sales is gone and the wait
        // falls back to "скоро".
        _f.live->holdMinor = 45000;
        const IntentAnswer a = finished(settlementsCard(*_f.live));
        QCOMPARE(a.title, QStringLiteral("В удержании ") + rub(45000));
        QCOMPARE(linesOf(a), (QStringList{QStringLiteral("Ближайшие придут") + kDash + QStringLiteral("скоро"),
                                          QStringLiteral("По дням сервер пока не разбивает — это общая сумма.")}));
        // A second card on the same store with nothing held must give the plain empty title, and
        // not a held amount of 0.
        _f.live->holdMinor = 0;
        QCOMPARE(finished(settlementsCard(*_f.live)).title, QStringLiteral("В удержании денег нет"));
    }

    // ---- the stock money line ----

    void stockLine_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("line");  // "" for none
        const QString tail = QStringLiteral(". Оценка по цене соперника, не обещание.");
        // 5 copies less 3 valued leaves 2 without a rival's price. The last unlock, 22:30 UTC on
        // the 19th, is 01:30 on the 20th in Moscow, so the text must say 20.12.
        QTest::newRow("both parts and the unvalued copies")
            << QByteArray(R"({"stock":[{"currency":"RUB","total":{"copies":5,"landedMinor":500000,"valued":3},
                "locked":{"copies":2,"landedMinor":200000,"lastUnlockAt":"2026-12-19T22:30:00Z"},
                "listed":{"landedMinor":300000}}]})")
            << QStringLiteral("Ещё на руках: ≈") + rub(500000) + QStringLiteral(" придёт на баланс маркета, когда продастся (в локе 2 шт ≈") +
                   rub(200000) + QStringLiteral(", последние откроются 20.12; на витрине ≈") + rub(300000) +
                   QStringLiteral("); 2 шт без цены соперника не оценены") + tail;
        // The rouble entry has no landed money and the second entry is a string, so the search
        // must go on to the dollars. There the locked part is worth 0 and the listed figure is
        // text, so both are left out and the brackets with them.
        QTest::newRow("an entry with no landed money is passed over")
            << QByteArray(R"({"stock":[{"currency":"RUB","total":{"copies":4,"landedMinor":0,"valued":4},"locked":{},"listed":{}},
                "{}", {"currency":"USD","total":{"copies":1,"landedMinor":1250,"valued":1},"locked":{"copies":1,"landedMinor":0},
                "listed":{"landedMinor":"lots"}}]})")
            << QStringLiteral("Ещё на руках: ≈") + usd(1250) + QStringLiteral(" придёт на баланс маркета, когда продастся") + tail;
        // The fraction in 1000.4 must come out as a whole 1000 minor units. An unlock time that
        // does not parse removes just the date, and the locked copies with their worth stay.
        QTest::newRow("unlock time that does not read")
            << QByteArray(R"({"stock":[{"currency":"RUB","total":{"copies":2,"landedMinor":1000.4,"valued":2},
                "locked":{"copies":2,"landedMinor":1000,"lastUnlockAt":"tomorrow"},"listed":{}}]})")
            << QStringLiteral("Ещё на руках: ≈") + rub(1000) + QStringLiteral(" придёт на баланс маркета, когда продастся (в локе 2 шт ≈") +
                   rub(1000) + QStringLiteral(")") + tail;
        // Here locked and listed are missing, which rejects the entry, while the rows with empty
        // objects for them are accepted. An entry without a count of copies is rejected too, as
        // the next row shows.
        QTest::newRow("parts missing") << QByteArray(R"({"stock":[{"currency":"RUB","total":{"copies":2,"landedMinor":1000}}]})") << QString();
        QTest::newRow("no copies") << QByteArray(R"({"stock":[{"currency":"RUB","total":{"landedMinor":1000},"locked":{},"listed":{}}]})") << QString();
        QTest::newRow("stock not a list") << QByteArray(R"({"stock":{"currency":"RUB"}})") << QString();
        QTest::newRow("a list") << QByteArray(R"([1])") << QString();
        // Neither 1e300 nor the difference between these counts fits in 64 bits. The line must
        // show the largest qint64 instead of a number that has wrapped round, so both the
        // conversion and the subtraction need a limit.
        QTest::newRow("NaN-like and huge figures")
            << QByteArray(R"({"stock":[{"currency":"RUB","total":{"copies":1e300,"landedMinor":100,"valued":-9223372036854775807},"locked":{},"listed":{}}]})")
            << QStringLiteral("Ещё на руках: ≈") + rub(100) + QStringLiteral(" придёт на баланс маркета, когда продастся; 9223372036854775807 шт без цены соперника не оценены") + tail;
    }
    // Calls the line builder directly, with no server or store, and hands it the money format as a
    // function. A missing line turns into an empty string, which is how the rows without an
    // expected line are matched.
    void stockLine() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, line);
        const auto got = stockMoneyLine(parseJson(answer), [](qint64 minor, const QString& cur) { return moneyText(minor, cur); });
        QCOMPARE(got.value_or(QString()), line);
    }

    // The first time is late evening in UTC and already the next day in Moscow; the second falls
    // on the same day in both. Day and month keep their leading zeros.
    void dayText() {
        QCOMPARE(holdNextDayText(QDateTime(QDate(2026, 3, 4), QTime(22, 30), Qt::UTC)), QStringLiteral("05.03"));
        QCOMPARE(holdNextDayText(QDateTime(QDate(2026, 11, 9), QTime(8, 0), Qt::UTC)), QStringLiteral("09.11"));
    }

    // ---- skins on sale ----

    void listed_data() {
        // The number of rows counts the skins on sale, with the unpriced one among them. Five is
        // the most the card names, so six must leave one over.
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("more");
        QTest::newRow("exactly five") << 5 << false;
        QTest::newRow("six") << 6 << true;
    }
    void listed() {
        QFETCH(int, rows);
        QFETCH(bool, more);
        // The skins with a price, then one on sale without a price.
        const int priced = rows - 1;
        std::vector<Json> list;
        for (int i = 0; i < priced; ++i) list.push_back(boardRow(QStringLiteral("Skin %1").arg(i), 1, 1000 * (i + 1)));
        // Has a price but nothing on sale, so it may enter neither the title nor the worth. Its 3
        // locked copies do count in the last line, together with 1 from the next row: 4 in all.
        list.push_back(boardRow(QStringLiteral("Locked only"), 0, 5000, 3, 3));
        list.push_back(boardRow(QStringLiteral("No price"), 2, std::nullopt, 2, 1));
        _f.server().answerJson("GET", "/items/board", boardOf(list));
        const IntentAnswer waiting = listedCard(*_f.live);
        QCOMPARE(waiting.title, QStringLiteral("Смотрю, что на продаже…"));
        const IntentAnswer a = finished(waiting);
        const int skins = rows;
        // Each priced skin has 1 copy on sale and the unpriced one has 2. With five rows that is 4
        // + 2 = 6 copies of 5 skins, and the worth is 1000 + 2000 + 3000 + 4000 = 10000.
        const int copies = priced + 2;
        QCOMPARE(a.title, QStringLiteral("На продаже %1 ").arg(copies) + ShellLive::plural(copies, "копия", "копии", "копий") +
                              QStringLiteral(" · %1 ").arg(skins) + ShellLive::plural(skins, "скин", "скина", "скинов"));
        qint64 worth = 0;
        for (int i = 0; i < priced; ++i) worth += 1000 * (i + 1);
        const QStringList lines = linesOf(a);
        QCOMPARE(lines.first(), QStringLiteral("По нашим ценам") + kDash + rub(worth));
        // Dearest first.
        QCOMPARE(lines.at(1), QStringLiteral("Skin %1").arg(priced - 1) + kDash + QStringLiteral("1 шт · ") + rub(1000 * priced));
        // The unpriced skin sorts behind all the priced ones, so it is the one dropped when there
        // are six. With five it is still listed, with its count and no amount.
        QCOMPARE(lines.filter(QStringLiteral("И ещё")), more ? QStringList{QStringLiteral("И ещё 1 скин")} : QStringList{});
        if (!more) QVERIFY(lines.contains(QStringLiteral("No price") + kDash + QStringLiteral("2 шт")));
        QCOMPARE(lines.last(), QStringLiteral("В локе, выйдут на продажу позже") + kDash + QStringLiteral("4 шт"));
        QCOMPARE(stepsOf(a), (QStringList{"*Скины>skins", "Что продать?что продать сейчас", "Что в локе?что в локе"}));
    }

    // A count of -3 on sale must be read as nothing on sale and must not pull the totals below
    // zero. The price of the locked skin is not shown either, since none of its copies can be
    // bought.
    void listedNothingOnSale() {
        _f.server().answerJson("GET", "/items/board",
                               boardOf({boardRow("AK-47 | Redline (Field-Tested)", 0, 146450, 2, 2), boardRow("Negative", -3, -100)}));
        const IntentAnswer a = finished(listedCard(*_f.live));
        QCOMPARE(a.title, QStringLiteral("Сейчас на продаже ничего нет"));
        QCOMPARE(linesOf(a), QStringList{QStringLiteral("В локе, выйдут на продажу позже") + kDash + QStringLiteral("2 шт")});
    }

    // The board is the main source of both cards, so a bad answer fails them. One count sent as
    // text is enough to reject the whole board, where the stock money line merely passes over what
    // it cannot read.
    void boardFailures_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status");
        QTest::newRow("server error") << QByteArray(R"({"error":"x"})") << 500;
        QTest::newRow("rows of the wrong kind") << QByteArray(R"({"currency":"RUB","rows":"none"})") << 200;
        QTest::newRow("a count as text") << QByteArray(R"({"rows":[{"marketHashName":"A","listed":"2"}]})") << 200;
        QTest::newRow("not JSON") << QByteArray("oops") << 200;
    }
    void boardFailures() {
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        _f.server().answer("GET", "/items/board", Reply::raw(answer, status, "application/json"));
        QVERIFY(!run(listedCard(*_f.live)).ok());
        QVERIFY(!run(advisorCard(QStringLiteral("что продать"), *_f.live, std::nullopt)).ok());
    }

    // A negative price is treated like a missing one. Skin A keeps its line and its 2 copies but
    // has no amount, sorts after B, and takes nothing from the worth, which stays at 700 and not
    // 700 - 1000.
    void negativePriceOnSale() {
        _f.server().answerJson("GET", "/items/board", boardOf({boardRow("A", 2, -500), boardRow("B", 1, 700)}));
        const IntentAnswer a = finished(listedCard(*_f.live));
        QCOMPARE(linesOf(a), (QStringList{QStringLiteral("По нашим ценам") + kDash + rub(700),
                                          QStringLiteral("B") + kDash + QStringLiteral("1 шт · ") + rub(700),
                                          QStringLiteral("A") + kDash + QStringLiteral("2 шт")}));
    }

    void bigBoardIsFast() {
        std::vector<Json> list;
        for (int i = 0; i < 5000; ++i) {
            // Of the numbers 0 to 4999, 1667 divide by 3 and have nothing on sale. That leaves
            // 3333 skins, of which five are named, hence the 3328 in the check below.
            Json r = boardRow(QStringLiteral("Skin %1").arg(i), i % 3, 1000 + i, 2, i % 2);
            r["profitPerSaleMinor"] = (i % 7) * 100 - 200;
            r["soldMonth"] = i % 4;
            r["daysListed"] = i % 30;
            list.push_back(r);
        }
        _f.server().answerJson("GET", "/items/board", boardOf(list));
        // No clock is read: a card that ran away on the big board is left to the test's own time-out.
        const IntentAnswer listed = finished(listedCard(*_f.live));
        const IntentAnswer advice = finished(advisorCard(QStringLiteral("что продать"), *_f.live, std::nullopt));
        QVERIFY(linesOf(listed).contains(QStringLiteral("И ещё 3328 скинов")));
        // A group takes at most six lines: its heading, four skins and the line with how many more
        // there are. Three groups and the closing note make 19, however big the board is.
        QVERIFY(advice.lines.size() <= 3 * 6 + 1);
    }

    // ---- stock advice ----

    void advisorGroups_data() {
        // The counts in the headings are the same in every row; just the order changes with the
        // question. Of "sell" and "hold" the one said first leads, and a question about what does
        // not sell, or the check flag, puts the problems on top.
        QTest::addColumn<QString>("heard");
        QTest::addColumn<bool>("check");
        QTest::addColumn<QStringList>("order");
        const QString sell = QStringLiteral("Продать — в плюсе по нынешней цене (11):");
        const QString hold = QStringLiteral("Держать — продать сейчас нельзя или в минус (1):");
        const QString look = QStringLiteral("Проверить (1):");
        QTest::newRow("what to sell") << "что продать" << false << QStringList{sell, look, hold};
        QTest::newRow("what does not sell") << "что не продается" << false << QStringList{look, sell, hold};
        QTest::newRow("the check flag") << "посоветуй" << true << QStringList{look, sell, hold};
        QTest::newRow("hold or sell") << "держать или продать" << false << QStringList{hold, look, sell};
        QTest::newRow("sell or hold") << "продать или держать" << false << QStringList{sell, look, hold};
    }
    void advisorGroups() {
        QFETCH(QString, heard);
        QFETCH(bool, check);
        QFETCH(QStringList, order);
        std::vector<Json> rows;
        for (int i = 0; i < 11; ++i) {
            // The profits rise from 100 to 1100, so the board lists the weakest first and the card
            // has to sort the other way round. Eleven skins are more than the four that a group
            // names.
            Json r = boardRow(QStringLiteral("Profit %1").arg(i), 1, 10000, 1);
            r["profitPerSaleMinor"] = 100 * (i + 1);
            rows.push_back(r);
        }
        // Four kinds of row meet here. A known loss goes to "hold", a blocked state to "check",
        // and a row with neither a known profit nor a problem must appear in no group, which is
        // why the title adds up to 13 and not 14.
        Json loss = boardRow("AK-47 | Slate (Field-Tested)", 1, 26000, 1);
        loss["profitPerSaleMinor"] = -1500;
        rows.push_back(loss);
        Json blocked = boardRow("AK-47 | Vulcan (Field-Tested)", 2, 752450, 2);
        blocked["state"] = "blocked";
        rows.push_back(blocked);
        rows.push_back(boardRow("Nothing known", 1, 5000, 1));
        _f.server().answerJson("GET", "/items/board", boardOf(rows));

        const IntentAnswer waiting = advisorCard(heard, *_f.live, std::nullopt, check);
        QCOMPARE(waiting.title, QStringLiteral("Разбираю склад…"));
        const IntentAnswer a = finished(waiting);
        QCOMPARE(a.title, QStringLiteral("Продать 11 · держать 1 · проверить 1"));
        const QStringList lines = linesOf(a);
        QStringList heads;
        // Headings are picked out by their ending, a closing bracket and a colon. A skin name ends
        // in a bracket without a colon, so it is not taken for one.
        for (const QString& l : lines)
            if (l.endsWith(QStringLiteral("):"))) heads << l;
        QCOMPARE(heads, order);
        // The group is looked up by its heading because its place depends on the row. The order
        // was compared just before, so the heading is known to be there. Four skins and then "7
        // more" account for all 11.
        const qsizetype sellAt = lines.indexOf(QStringLiteral("Продать — в плюсе по нынешней цене (11):"));
        QCOMPARE(lines.mid(sellAt + 1, 5),
                 (QStringList{QStringLiteral("Profit 10") + kDash + signedRub(1100) + QStringLiteral(" с продажи"),
                              QStringLiteral("Profit 9") + kDash + signedRub(1000) + QStringLiteral(" с продажи"),
                              QStringLiteral("Profit 8") + kDash + signedRub(900) + QStringLiteral(" с продажи"),
                              QStringLiteral("Profit 7") + kDash + signedRub(800) + QStringLiteral(" с продажи"),
                              QStringLiteral("   и ещё 7")}));
        QCOMPARE(lines.last(), QStringLiteral("Цены ставит бот сам; это подсказка, где может понадобиться ваша рука."));
        QCOMPARE(stepsOf(a), (QStringList{"*Скины>skins", "Почему такая цена?почему такая цена у AK-47 | Vulcan (Field-Tested)",
                                          "Что в локе?что в локе"}));
    }

    // A question that names a skin narrows the advice to it. The match carries no third value, yet
    // it must still find the board row whose full name ends in "(Field-Tested)".
    void advisorNamedSkin() {
        Json held = boardRow("AWP | Asiimov (Field-Tested)", 1, 696900, 1);
        held["profitPerSaleMinor"] = 53536;
        // Redline is on the board and has a price, but nothing is listed or held. The answer must
        // go by the copies and say that the user has none, not by whether a row exists.
        _f.server().answerJson("GET", "/items/board", boardOf({held, boardRow("AK-47 | Redline (Field-Tested)", 0, 146450, 0)}));
        SkinMatch redline{QStringLiteral("AK-47"), QStringLiteral("Redline"), std::nullopt};
        const IntentAnswer waiting = advisorCard(QStringLiteral("продать редлайн"), *_f.live, redline);
        QCOMPARE(waiting.title, QStringLiteral("Смотрю AK-47 | Redline…"));
        const IntentAnswer none = finished(waiting);
        QCOMPARE(none.title, QStringLiteral("У вас нет AK-47 | Redline"));
        QCOMPARE(linesOf(none), QStringList{QStringLiteral("Ни на продаже, ни в запасе. Цены по нему — на карточке скина.")});
        QCOMPARE(none.steps.size(), 1);
        QCOMPARE(none.steps.first().label, QStringLiteral("Цены"));
        QVERIFY(none.steps.first().primary);

        SkinMatch asiimov{QStringLiteral("AWP"), QStringLiteral("Asiimov"), std::nullopt};
        const IntentAnswer one = finished(advisorCard(QStringLiteral("продать азимов"), *_f.live, asiimov));
        QCOMPARE(one.title, QStringLiteral("Продать 1 · держать 0 · проверить 0"));
        QCOMPARE(stepsOf(one), QStringList{"*Скины>skins"});
    }

    // Two kinds of nothing are kept apart: a board without rows, and a board with stock about
    // which no profit or problem is known. The second gets a line that explains itself; the first
    // has just its title.
    void advisorNothing_data() {
        QTest::addColumn<bool>("rows");
        QTest::addColumn<QString>("title");
        QTest::newRow("empty board") << false << QStringLiteral("На продаже и в запасе ничего нет");
        QTest::newRow("nothing known") << true << QStringLiteral("Советовать нечего");
    }
    void advisorNothing() {
        QFETCH(bool, rows);
        QFETCH(QString, title);
        _f.server().answerJson("GET", "/items/board", rows ? boardOf({boardRow("A", 1, 1000, 1)}) : boardOf({}));
        const IntentAnswer a = finished(advisorCard(QStringLiteral("что продать"), *_f.live, std::nullopt));
        QCOMPARE(a.title, title);
        QCOMPARE(linesOf(a), rows ? QStringList{QStringLiteral("Ни у одного скина нет известной прибыли или заметной проблемы.")}
                                  : QStringList{});
        QCOMPARE(stepsOf(a), QStringList{"*Скины>skins"});
    }

    // ---- forecast ----

    void forecastPeriod_data() {
        // The 30-day count is scaled to the period: 9 × 1 / 30 = 0,3 and 3 × 7 / 30 = 0,7. Below
        // ten one decimal is kept, even in 7,0; from ten on the number is whole. A question
        // without a known period, or with "понедельник" in it, means a week.
        QTest::addColumn<QString>("heard");
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("sales");
        QTest::addColumn<QString>("salesText");
        QTest::newRow("tomorrow, few sales") << "прогноз на завтра" << "день" << 9 << QStringLiteral("≈0,3 шт");
        QTest::newRow("a day, many sales") << "сколько заработаю за день" << "день" << 300 << QStringLiteral("≈10 шт");
        QTest::newRow("a week by default") << "прогноз прибыли" << "неделю" << 30 << QStringLiteral("≈7,0 шт");
        QTest::newRow("a month") << "прогноз на месяц" << "месяц" << 12 << QStringLiteral("≈12 шт");
        QTest::newRow("the day inside a word is not") << "прогноз на понедельник" << "неделю" << 3 << QStringLiteral("≈0,7 шт");
    }
    void forecastPeriod() {
        QFETCH(QString, heard);
        QFETCH(QString, word);
        QFETCH(int, sales);
        QFETCH(QString, salesText);
        // Statistics exist for 30 days and no other period, whatever the question asks for. A card
        // that asked the server for 7 days or 1 would get a 500 and fail.
        answerSales({{QStringLiteral("30"), salesTotalsWith({salesTotal("RUB", sales, 300000, 60000, sales)})}});
        _f.server().answer("GET", "/items/board", Reply::empty(500));
        const IntentAnswer waiting = forecastCard(heard, *_f.live);
        QCOMPARE(waiting.title, QStringLiteral("Считаю прогноз на ") + word + QStringLiteral("…"));
        const IntentAnswer a = finished(waiting);
        const int days = word == QStringLiteral("день") ? 1 : word == QStringLiteral("месяц") ? 30 : 7;
        // The .0 makes the division a floating-point one before rounding. The results are 2000 for
        // a day, 14000 for a week and 60000 for a month, all from the same 60000.
        const qint64 profit = qint64(std::llround(60000.0 * days / 30));
        QCOMPARE(a.title, QStringLiteral("Прогноз на ") + word + QStringLiteral(": ≈") + signedRub(profit));
        // Without a board the stock lines are left out.
        QCOMPARE(linesOf(a),
                 (QStringList{QStringLiteral("Это оценка, не обещание: средний темп последних 30 дней, перенесённый на ") + word + ".",
                              QStringLiteral("Продаж") + kDash + salesText,
                              QStringLiteral("Выручка") + kDash + QStringLiteral("≈") + rub(std::llround(300000.0 * days / 30)),
                              QStringLiteral("Чистая прибыль ≈") + signedRub(profit),
                              QStringLiteral("За 30 дней было") + kDash + QStringLiteral("%1 шт · ").arg(sales) + rub(300000) +
                                  QStringLiteral(" · ") + signedRub(60000)}));
        QCOMPARE(stepsOf(a), (QStringList{"*Статистика продаж>sales", "Лучшие сделки?лучшие сделки"}));
        QCOMPARE(a.accent, QRgb(0xFF45E89A));
        QCOMPARE(a.glyph, QStringLiteral("analytics"));
    }

    // 12 sales in 30 days are 2,8 a week, so 40 copies last 40 / 2,8 = 14,3 weeks and 2 copies
    // 0,7. The warning compares the stock with the 12 sales expected in the month: 2 is fewer, 40
    // is not.
    void forecastStock_data() {
        QTest::addColumn<int>("listed");
        QTest::addColumn<QString>("weeks");
        QTest::addColumn<bool>("runsShort");
        QTest::newRow("stock lasts") << 40 << QStringLiteral("≈14,3 нед.") << false;
        QTest::newRow("stock runs short") << 2 << QStringLiteral("≈0,7 нед.") << true;
    }
    void forecastStock() {
        QFETCH(int, listed);
        QFETCH(QString, weeks);
        QFETCH(bool, runsShort);
        answerSales({{QStringLiteral("30"), salesTotalsWith({salesTotal("RUB", 12, 120000, 24000, 9)})}});
        // Skin B holds a copy that is neither on sale nor locked, so it must count in neither
        // line. Skin A holds 3 more copies than it lists, and those 3 are the locked ones.
        _f.server().answerJson("GET", "/items/board", boardOf({boardRow("A", listed, 1000, listed + 3, 3), boardRow("B", 0, std::nullopt, 1)}));
        const IntentAnswer a = finished(forecastCard(QStringLiteral("прогноз на месяц"), *_f.live));
        const QStringList lines = linesOf(a);
        QVERIFY(lines.contains(QStringLiteral("Сейчас на продаже") + kDash + QStringLiteral("%1 шт · ").arg(listed) + rub(1000 * listed)));
        QVERIFY(lines.contains(QStringLiteral("В локе") + kDash + QStringLiteral("3 шт — выйдут на продажу позже")));
        QVERIFY(lines.contains(QStringLiteral("Запаса на продаже при этом темпе") + kDash + weeks));
        QCOMPARE(lines.contains(QStringLiteral("Запаса меньше, чем уходит за месяц: без новых закупок выйдет меньше.")), runsShort);
        // The count of 12 and the 9 with a known cost differ, which brings up this closing note.
        // When the two are equal, as in the period test, the note must not appear.
        QCOMPARE(lines.last(), QStringLiteral("Прибыль известна по 9 из 12 продаж — у остальных нет закупки."));
    }

    void forecastTotals_data() {
        QTest::addColumn<QByteArray>("stats");
        QTest::addColumn<QString>("title");
        // With no rouble total the first one is used in its own currency: 3000 × 7 / 30 = 700
        // cents.
        QTest::newRow("no rouble total: the first")
            << QByteArray(R"({"days":30,"topSkins":[],"recent":[],"totals":[{"currency":"USD","count":30,"totalRevenue":9000,"totalNetProfit":3000,"costedCount":30}]})")
            << QStringLiteral("Прогноз на неделю: ≈") + moneyText(700, QStringLiteral("USD"), {.exact = false, .showSign = true});
        // Roubles win even with no sales, although the dollars have 30. The card must then say
        // there is nothing to go by and not switch currency.
        QTest::newRow("roubles without sales")
            << QByteArray(R"({"days":30,"topSkins":[],"recent":[],"totals":[{"currency":"USD","count":30,"totalRevenue":9000,"totalNetProfit":3000},{"currency":"RUB","count":0,"totalRevenue":0}]})")
            << QStringLiteral("Прогнозировать не из чего: за 30 дней продаж нет");
        QTest::newRow("no totals") << QByteArray(R"({"days":30,"topSkins":[],"recent":[],"totals":[]})") << QStringLiteral("Прогнозировать не из чего: за 30 дней продаж нет");
    }
    void forecastTotals() {
        QFETCH(QByteArray, stats);
        QFETCH(QString, title);
        _f.server().answer("GET", "/accounts/sales/stats", Reply::raw(stats, 200, "application/json"));
        _f.server().answerJson("GET", "/items/board", boardOf({}));
        const IntentAnswer a = finished(forecastCard(QStringLiteral("прогноз"), *_f.live));
        QCOMPARE(a.title, title);
        if (title.startsWith(QStringLiteral("Прогнозировать"))) {
            QVERIFY(a.lines.isEmpty());
            QCOMPARE(stepsOf(a), QStringList{"Лучшие сделки?лучшие сделки"});
        }
    }

    void salesFailures_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status");
        QTest::newRow("server error") << QByteArray(R"({"error":"x"})") << 500;
        QTest::newRow("totals of the wrong kind") << QByteArray(R"({"totals":{"RUB":1}})") << 200;
        QTest::newRow("not JSON") << QByteArray("<") << 200;
    }
    // The same bad reply goes to every sales request and the board is a good one, so the sales
    // answer alone must fail both cards.
    void salesFailures() {
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        _f.server().answer("GET", "/accounts/sales/stats", Reply::raw(answer, status, "application/json"));
        _f.server().answerJson("GET", "/items/board", boardOf({}));
        QVERIFY(!run(forecastCard(QStringLiteral("прогноз"), *_f.live)).ok());
        QVERIFY(!run(profitChangeCard(QStringLiteral("почему упала прибыль"), *_f.live)).ok());
    }

    // ---- profit change ----

    void profitChangeCounts_data() {
        // The limits lie around a fifth: 12 / 15 is exactly 0,8 and is mentioned, 13 / 15 is about
        // 0,87 and is not, and 18 / 15 = 1,2 counts as more. With no earlier sales there is
        // nothing to compare with, so no note is made.
        QTest::addColumn<int>("recent");
        QTest::addColumn<int>("before");
        QTest::addColumn<QString>("note");
        QTest::newRow("0.8 of before") << 12 << 15 << QStringLiteral("Продаж меньше: 12 против 15");
        QTest::newRow("13 against 15") << 13 << 15 << QString();
        QTest::newRow("more sales") << 18 << 15 << QStringLiteral("Продаж больше: 18 против 15");
        QTest::newRow("none before") << 4 << 0 << QString();
    }
    void profitChangeCounts() {
        QFETCH(int, recent);
        QFETCH(int, before);
        QFETCH(QString, note);
        // The server's 14-day figures include the last 7 days, so the card has to subtract the
        // shorter period from the longer one to get the week before. That is why the second total
        // is sent as recent + before.
        answerSales({{QStringLiteral("7"), salesTotalsWith({salesTotal("RUB", recent, 100000, 20000, recent)})},
                     {QStringLiteral("14"), salesTotalsWith({salesTotal("RUB", recent + before, 200000, 40000, recent + before)})}});
        const IntentAnswer a = finished(profitChangeCard(QStringLiteral("почему упала прибыль"), *_f.live));
        const QStringList notes = linesOf(a).filter(QStringLiteral("Продаж "));
        QCOMPARE(notes, note.isEmpty() ? QStringList{} : QStringList{note});
    }

    // A change of 9% in the average is too small to mention, while 11% in either direction is
    // shown. The limit lies between the two; the rows do not pin down the exact value.
    void profitChangePerSale_data() {
        QTest::addColumn<qint64>("now");
        QTest::addColumn<bool>("shown");
        QTest::newRow("100 to 109") << qint64(109) << false;
        QTest::newRow("100 to 111") << qint64(111) << true;
        QTest::newRow("100 to 89") << qint64(89) << true;
    }
    void profitChangePerSale() {
        QFETCH(qint64, now);
        QFETCH(bool, shown);
        // Before: 10 costed sales netting 1000; now: 10 netting now × 10.
        answerSales({{QStringLiteral("7"), salesTotalsWith({salesTotal("RUB", 10, 50000, now * 10, 10)})},
                     {QStringLiteral("14"), salesTotalsWith({salesTotal("RUB", 20, 100000, 1000 + now * 10, 20)})}});
        // The averages come from subtraction: the longer period nets 1000 + now × 10 over 20
        // sales, so taking off the recent part leaves 1000 over 10, an average of 100.
        const IntentAnswer a = finished(profitChangeCard(QStringLiteral("почему упала прибыль"), *_f.live));
        const QStringList lines = linesOf(a).filter(QStringLiteral("С одной продажи в среднем"));
        QCOMPARE(lines.size(), shown ? 1 : 0);
        if (shown) QCOMPARE(lines.first(), QStringLiteral("С одной продажи в среднем") + kDash + signedRub(100) + QStringLiteral(" → ") + signedRub(now));
    }

    void profitChangeWeek() {
        // Besides two ordinary skins this list holds one in dollars and one without a known
        // profit. Neither is expected among the skins that changed, and nor is the one in the
        // longer list whose profit is 0.
        std::vector<Json> recentTop{topSkin("AK-47 | Redline (Field-Tested)", 30000), topSkin("AWP | Asiimov (Field-Tested)", 5000),
                                    topSkin("USD skin", 100, "USD"), topSkin("No net", std::nullopt)};
        std::vector<Json> wholeTop{topSkin("AK-47 | Redline (Field-Tested)", 40000), topSkin("AWP | Asiimov (Field-Tested)", 45000),
                                   topSkin("Kilowatt Case", 8000), topSkin("Same", 0), topSkin("No net", 500)};
        // The earlier week is the difference of the two: 22 - 10 = 12 sales, 230000 - 100000 =
        // 130000 revenue, and 20 - 8 = 12 sales with a known cost.
        answerSales({{QStringLiteral("7"), salesTotalsWith({salesTotal("RUB", 10, 100000, 35000, 8)}, recentTop)},
                     {QStringLiteral("14"), salesTotalsWith({salesTotal("RUB", 22, 230000, 98000, 20)}, wholeTop)}});
        const IntentAnswer waiting = profitChangeCard(QStringLiteral("почему упала прибыль"), *_f.live);
        QCOMPARE(waiting.title, QStringLiteral("Сравниваю эту неделю с прошлой…"));
        const IntentAnswer a = finished(waiting);
        // Before: 63 000 net over 12 sales; now 35 000 over 10.
        QCOMPARE(a.title, QStringLiteral("Прибыль упала на ") + rub(28000) + QStringLiteral(": эта неделя против прошлой"));
        QCOMPARE(a.accent, QRgb(0xFFFF4F73));
        QCOMPARE(a.glyph, QStringLiteral("overview"));
        // The average divides by the sales with a known cost: 63000 / 12 = 5250 and 35000 / 8 =
        // 4375, not 35000 / 10. The skins are ordered by the size of the change whatever its sign:
        // -35000, +20000, -8000. Kilowatt Case is absent from the recent list, so its profit there
        // counts as 0.
        QCOMPARE(linesOf(a),
                 (QStringList{QStringLiteral("Последние 7 дней") + kDash + QStringLiteral("10 шт · ") + rub(100000) + " " + signedRub(35000),
                              QStringLiteral("7 дней до этого") + kDash + QStringLiteral("12 шт · ") + rub(130000) + " " + signedRub(63000),
                              QStringLiteral("Чистая прибыль: −44,4%"),
                              QStringLiteral("Продаж меньше: 10 против 12"),
                              QStringLiteral("С одной продажи в среднем") + kDash + signedRub(5250) + " → " + signedRub(4375),
                              QStringLiteral("Сильнее всего изменились:"),
                              QStringLiteral("AWP | Asiimov (Field-Tested)") + kDash + signedRub(40000) + " → " + signedRub(5000) + " " + signedRub(-35000),
                              QStringLiteral("AK-47 | Redline (Field-Tested)") + kDash + signedRub(10000) + " → " + signedRub(30000) + " " + signedRub(20000),
                              QStringLiteral("Kilowatt Case") + kDash + signedRub(8000) + " → " + signedRub(0) + " " + signedRub(-8000),
                              QStringLiteral("Прибыль — по продажам с известной закупкой: 8 из 10 и 12 из 12.")}));
        const ChartLine* c = chartOf(a);
        QVERIFY(c && c->bars);
        // The chart takes the older week first, so it reads from left to right in time, and the
        // labels have to keep the same order.
        QCOMPARE(c->points, (QList<double>{63000, 35000}));
        QCOMPARE(c->labels, (QStringList{"прошлая неделя", "эта неделя"}));
        QCOMPARE(stepsOf(a), (QStringList{"*Статистика продаж>sales", "Самые прибыльные?самые прибыльные скины"}));
    }

    // The word for a month in the question changes the periods to 30 and 60 days. The earlier
    // month nets 9000 - 9000 = 0, so the title gives the rise as an amount, and a percentage would
    // divide by zero.
    void profitChangeMonth() {
        answerSales({{QStringLiteral("30"), salesTotalsWith({salesTotal("RUB", 5, 50000, 9000, 5)})},
                     {QStringLiteral("60"), salesTotalsWith({salesTotal("RUB", 9, 90000, 9000, 9)})}});
        const IntentAnswer waiting = profitChangeCard(QStringLiteral("почему выросла прибыль за месяц"), *_f.live);
        QCOMPARE(waiting.title, QStringLiteral("Сравниваю этот месяц с прошлым…"));
        const IntentAnswer a = finished(waiting);
        QCOMPARE(a.title, QStringLiteral("Прибыль выросла на ") + rub(9000) + QStringLiteral(": этот месяц против прошлого"));
        QCOMPARE(a.accent, QRgb(0xFF45E89A));
        const ChartLine* c = chartOf(a);
        QVERIFY(c);
        QCOMPARE(c->caption, QStringLiteral("Чистая прибыль"));  // nothing earned before: no percent
        QCOMPARE(c->labels, (QStringList{"прошлый месяц", "этот месяц"}));
    }

    // 18000 - 9000 leaves the same 9000 for the week before. No difference gets a title of its own
    // instead of a rise or fall by 0.
    void profitChangeSame() {
        answerSales({{QStringLiteral("7"), salesTotalsWith({salesTotal("RUB", 5, 50000, 9000, 5)})},
                     {QStringLiteral("14"), salesTotalsWith({salesTotal("RUB", 10, 90000, 18000, 10)})}});
        QCOMPARE(finished(profitChangeCard(QStringLiteral("прибыль"), *_f.live)).title,
                 QStringLiteral("Прибыль та же, что в прошлую неделю"));
    }

    // A skin missing from a short list made no recent profit, so it is compared as 7000 against 0.
    // Once the list has 20 entries it may have been cut off, and the skin's absence no longer says
    // that it earned nothing, so it is left out.
    void profitChangeTopLists_data() {
        QTest::addColumn<int>("recentRows");
        QTest::addColumn<bool>("compared");
        QTest::newRow("a short recent list counts the skin as 0") << 5 << true;
        QTest::newRow("a list of 20 may be cut") << 20 << false;
    }
    void profitChangeTopLists() {
        QFETCH(int, recentRows);
        QFETCH(bool, compared);
        std::vector<Json> recentTop;
        // The fillers are in dollars, so they cannot show up in the rouble comparison themselves,
        // yet they still count towards the length of the list that decides whether it may be cut.
        for (int i = 0; i < recentRows; ++i) recentTop.push_back(topSkin(QStringLiteral("Filler %1").arg(i), 100, "USD"));
        answerSales({{QStringLiteral("7"), salesTotalsWith({salesTotal("RUB", 5, 50000, 1000, 5)}, recentTop)},
                     {QStringLiteral("14"), salesTotalsWith({salesTotal("RUB", 10, 90000, 9000, 10)}, {topSkin("Gamma 2 Case", 7000)})}});
        const IntentAnswer a = finished(profitChangeCard(QStringLiteral("почему упала прибыль"), *_f.live));
        QCOMPARE(linesOf(a).filter(QStringLiteral("Gamma 2 Case")).size(), compared ? 1 : 0);
    }

    // One period has no totals at all and the other a rouble total of zeros. Both mean no sales,
    // and the card must say so without showing a change of 0 or dividing by a count of 0.
    void profitChangeNoSales() {
        answerSales({{QStringLiteral("7"), salesTotalsWith({})}, {QStringLiteral("14"), salesTotalsWith({salesTotal("RUB", 0, 0, 0, 0)})}});
        const IntentAnswer a = finished(profitChangeCard(QStringLiteral("почему упала прибыль"), *_f.live));
        QCOMPARE(a.title, QStringLiteral("За 14 дней продаж нет — сравнивать нечего"));
        QVERIFY(a.lines.isEmpty());
        QCOMPARE(stepsOf(a), QStringList{"*Статистика продаж>sales"});
    }

    // Both periods are needed, since the earlier one exists only as a difference. With one answer
    // missing the card must fail; showing the 7 days alone would pass for a comparison.
    void profitChangeOneRequestFails() {
        answerSales({{QStringLiteral("7"), salesTotalsWith({salesTotal("RUB", 5, 50000, 9000, 5)})}});  // 14 days: 500
        QVERIFY(!run(profitChangeCard(QStringLiteral("почему упала прибыль"), *_f.live)).ok());
    }

    // A waiting card outlives its store: the builder fails instead of reading a freed store.
    void storeGoneBeforeTheBuild() {
        const IntentAnswer waiting = listedCard(*_f.live);
        // The order matters here: the store has to exist while the card is made, as the call
        // dereferences it, and has to be gone before the builder runs. The next init gets a new
        // store from the fixture before it sets the clock.
        _f.live.reset();
        QVERIFY(!run(waiting).ok());
    }
};

QUANDREL_TEST(TstHoldingsCards);
#include "tst_holdings_cards.moc"
