// The card on coming back: the visit and seen keys, the hour and day thresholds, the short
// path's wait for the since-visit answer, the deferred card over the fake server, the figures
// the card counts, new warnings, and the since lines. Fixed clock, UTC.
#include <QtTest>

#include "demo_answers.h"
#include "l10n/app_localizations.h"
#include "platform/preferences.h"
#include "shell/answers/answer_fixture.h"
#include "shell/answers/talk/since_visit.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Every visit, sale and threshold below is an offset from this moment, and init hands it to the
// live object as its clock, so results do not depend on when the tests run.
const QDateTime kNow(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC);

// A null pointer leaves the key out instead of writing an empty one. That difference matters for
// the seen keys, where a missing account or asset becomes "-".
Json awayIssue(const char* type, const char* account, const char* asset, const char* severity, const char* message) {
    Json i{{"type", type}, {"severity", severity}, {"accountLabel", "Основной"}};
    if (account) i["accountId"] = account;
    if (asset) i["assetId"] = asset;
    if (message) i["message"] = message;
    return i;
}

// Prices are whole minor units. An empty profit means it is unknown, which is not the same as
// zero: it makes the card's profit sum approximate.
RecentSale sale(const char* name, qint64 price, std::optional<qint64> profit, QDateTime at, const char* currency = "RUB") {
    RecentSale s;
    s.marketHashName = QString::fromUtf8(name);
    s.price = price;
    s.netProfit = profit;
    s.currency = QString::fromLatin1(currency);
    s.confirmedAt = at;
    s.accountLabel = QStringLiteral("Основной");
    return s;
}

// The same sale as the server would send it, for the stats answer. The time is written as ISO text
// because the card must parse it before it can compare it with the last visit.
Json saleJson(const char* name, qint64 price, qint64 profit, const QDateTime& at) {
    return Json{{"marketHashName", name}, {"price", price},       {"currency", "RUB"},
                {"netProfit", profit},   {"accountLabel", "a1"}, {"confirmedAt", at.toString(Qt::ISODate).toStdString()}};
}

QStringList stepTexts(const IntentAnswer& a) { return stepsOf(a); }

}  // namespace

// visit works from two preferences per user: the time of the last visit and the keys of the
// warnings already seen. An absence from one hour up to a day gives a finished card, a longer one
// a waiting card whose later() asks the server. Most tests plant those preferences with lastVisit,
// set the live figures and call visitNow; tests of the counting call awayCard directly and need no
// preferences.
class TstSinceVisit final : public QObject {
    Q_OBJECT

    LiveFixture _f;

    Preferences& prefs() { return _f.scope->scope->get<Preferences>(); }
    // The default is an empty list, not a missing one: it says that nothing was seen before, so
    // any warning counts as new. Passing nullopt leaves the key unwritten. A negative number puts
    // the last visit in the future.
    void lastVisit(qint64 secondsAgo, std::optional<QStringList> seen = QStringList{}) {
        prefs().setInt(QStringLiteral("oracle.lastVisit.u1"), kNow.addSecs(-secondsAgo).toMSecsSinceEpoch());
        if (seen) prefs().setStringList(QStringLiteral("oracle.seenIssues.u1"), *seen);
    }
    // Two levels of result are kept apart: a failed visit ends the run, while an empty optional is
    // a valid outcome meaning no card.
    std::optional<IntentAnswer> visitNow(VisitOptions options = {}) {
        // Shortens the default wait so that a test which never gets its answer does not cost two
        // seconds. It recognises the default by value, so a test with its own limit must choose
        // something other than 2000 ms.
        if (options.sinceLimit == std::chrono::milliseconds(2000)) options.sinceLimit = std::chrono::milliseconds(300);
        auto out = settle(visit(_f.live.get(), QStringLiteral("u1"), std::move(options)));
        if (!out.ok()) qFatal("the visit failed");
        return *out.value;
    }
    void answerSince(const Json& body) { _f.server().answerJson("GET", "/oracle/since", body); }

private Q_SLOTS:
    void initTestCase() {
        // Local time then equals UTC, so a conversion through local time cannot shift the hours
        // the tests compare. It is set before the first test touches a date.
        qputenv("TZ", "UTC");
        RestFixture::prepareOnce();
    }
    void init() {
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        _f.fresh();
        _f.live->now = [] { return kNow; };
        // Zero is a loaded figure meaning no sales. With no value at all, visit treats the data as
        // not loaded and does nothing.
        _f.live->daySold = 0;
        // An empty object is a valid answer that adds no lines and no steps. Tests that need
        // figures set their own answer for the same path afterwards.
        answerSince(Json::object());
    }
    void cleanup() { _f.done(); }

    // With no earlier visit there is no time away to report, so no card appears and the server is
    // not asked. The opening still leaves both marks, which the next visit is measured against.
    void firstOpeningWritesBothKeys() {
        _f.live->setIssues({awayIssue("needs_relogin", "a1", nullptr, "error", "Войдите в Steam"),
                            awayIssue("stale_listing", nullptr, "77", "warning", "AWP не продаётся")});
        QVERIFY(!visitNow());
        QCOMPARE(prefs().intValue(QStringLiteral("oracle.lastVisit.u1")), std::optional<qint64>(kNow.toMSecsSinceEpoch()));
        // A key is type, account and asset joined by bars, with "-" for a missing part. The
        // message is not in it, so a reworded warning stays the same warning.
        QCOMPARE(prefs().stringList(QStringLiteral("oracle.seenIssues.u1")),
                 std::optional<QStringList>(QStringList{"needs_relogin|a1|-", "stale_listing|-|77"}));
        QVERIFY(_f.server().requests().empty());
    }

    void nobodySignedInUsesDash() {
        // Calls visit directly because visitNow always passes "u1".
        auto out = settle(visit(_f.live.get(), std::nullopt));
        QVERIFY(out.ok());
        QVERIFY(prefs().intValue(QStringLiteral("oracle.lastVisit.-")));
        QVERIFY(prefs().stringList(QStringLiteral("oracle.seenIssues.-")));
    }

    // The old mark has to survive. If it moved to now before the figures were loaded, the three
    // hours away would be lost and the next call would find nothing to tell.
    void notLoadedDoesNothing() {
        _f.live->daySold.reset();
        lastVisit(3 * 3600);
        QVERIFY(!visitNow());
        QCOMPARE(prefs().intValue(QStringLiteral("oracle.lastVisit.u1")),
                 std::optional<qint64>(kNow.addSecs(-3 * 3600).toMSecsSinceEpoch()));
    }

    // Both limits are inclusive, at exactly 3600 and 86400 seconds. Hours are cut and not rounded:
    // a minute short of a day is 86340 seconds, which is 23 full hours.
    void thresholds_data() {
        QTest::addColumn<qint64>("away");
        QTest::addColumn<QString>("title");  // empty: no card
        QTest::addColumn<bool>("deferred");
        QTest::newRow("59 minutes") << qint64(59 * 60) << "" << false;
        QTest::newRow("one hour") << qint64(3600) << "Пока вас не было (1 ч)" << false;
        QTest::newRow("3 hours") << qint64(3 * 3600) << "Пока вас не было (3 ч)" << false;
        QTest::newRow("23 h 59 min") << qint64(24 * 3600 - 60) << "Пока вас не было (23 ч)" << false;
        QTest::newRow("a day") << qint64(24 * 3600) << "Смотрю, что было, пока вас не было…" << true;
        // Happens when the clock was set back. No card is shown, and the mark is moved to now like
        // in the other rows, so the next absence is measured properly.
        QTest::newRow("a visit in the future") << qint64(-3600) << "" << false;
    }
    void thresholds() {
        QFETCH(qint64, away);
        QFETCH(QString, title);
        QFETCH(bool, deferred);
        lastVisit(away);
        const std::optional<IntentAnswer> a = visitNow();
        QCOMPARE(a.has_value(), !title.isEmpty());
        // Checked before the early return on purpose: the mark moves even when there is no card,
        // so 59 minutes away starts a new count.
        QCOMPARE(prefs().intValue(QStringLiteral("oracle.lastVisit.u1")), std::optional<qint64>(kNow.toMSecsSinceEpoch()));
        if (!a) return;
        QCOMPARE(a->title, title);
        QCOMPARE(bool(a->later), deferred);
        QCOMPARE(a->glyph, QStringLiteral("overview"));
        // The waiting card holds nothing but its title; the figures come with later(), which this
        // test does not run.
        if (deferred) QVERIFY(a->lines.isEmpty() && a->steps.isEmpty());
    }

    // The visit still counts when its view has gone: the mark moves although the card is dropped,
    // so the same absence is not reported again.
    void goneViewGetsNoCard() {
        lastVisit(3 * 3600);
        VisitOptions options;
        options.alive = [] { return false; };
        QVERIFY(!visitNow(std::move(options)));
        QCOMPARE(prefs().intValue(QStringLiteral("oracle.lastVisit.u1")), std::optional<qint64>(kNow.toMSecsSinceEpoch()));
    }

    // The since-visit answer is an extra on the short path. Without it the card must still come,
    // just lacking the released money and the balance step that belongs to it.
    void shortPathAsksSinceAndWaitsLimited_data() {
        QTest::addColumn<bool>("hang");
        QTest::newRow("answered") << false;
        QTest::newRow("no answer within the limit") << true;
    }
    void shortPathAsksSinceAndWaitsLimited() {
        QFETCH(bool, hang);
        if (hang) _f.server().answer("GET", "/oracle/since", Reply::hangUp());
        else answerSince(Json{{"landed", Json::array({Json{{"amountMinor", 150000}, {"count", 2}, {"currency", "RUB"}}})}});
        lastVisit(3 * 3600);
        // Answered, the wait ends with the answer, however slow the loopback; unanswered, with
        // the limit, which may run out before the request has even reached the server.
        VisitOptions options;
        // Neither limit is 2000 ms, so visitNow passes both on unchanged.
        options.sinceLimit = hang ? std::chrono::milliseconds(100) : std::chrono::milliseconds(15'000);
        const std::optional<IntentAnswer> a = visitNow(std::move(options));
        QVERIFY(a);
        // Waits for the request because the card may be returned before the server has recorded
        // it. It also pins the number: one question per visit.
        QTRY_COMPARE(_f.server().requests().size(), size_t(1));
        QCOMPARE(_f.server().last().path, QStringLiteral("/oracle/since"));
        // The server is asked from the moment of the last visit, with milliseconds, not from now
        // and not for a number of hours.
        QCOMPARE(_f.server().last().queryValue("at"),
                 std::optional<QString>(kNow.addSecs(-3 * 3600).toString(Qt::ISODateWithMs)));
        const bool released = linesOf(*a).join('\n').contains(QStringLiteral("Освободилось из удержания"));
        QCOMPARE(released, !hang);
        // The balance step appears together with the released money and is missing without it.
        QCOMPARE(stepTexts(*a).contains(QStringLiteral("Баланс?сколько денег")), !hang);
    }

    // Keys are compared as a whole. The current ones are "needs_relogin|a1|-" and
    // "stale_listing|a2|77", so having seen asset 78 or account a9 does not cover them. With no
    // stored list there is nothing to compare against, and no warning is called new.
    void newWarnings_data() {
        QTest::addColumn<std::optional<QStringList>>("seen");
        QTest::addColumn<QStringList>("fresh");
        QTest::newRow("no seen list: nothing new") << std::optional<QStringList>() << QStringList{};
        QTest::newRow("seen before is not new") << std::optional<QStringList>(QStringList{"needs_relogin|a1|-", "stale_listing|a2|77"})
                                                << QStringList{};
        QTest::newRow("another asset is new") << std::optional<QStringList>(QStringList{"needs_relogin|a1|-", "stale_listing|a2|78"})
                                              << QStringList{"AWP не продаётся"};
        QTest::newRow("another account is new") << std::optional<QStringList>(QStringList{"needs_relogin|a9|-", "stale_listing|a2|77"})
                                                << QStringList{"Войдите в Steam"};
    }
    void newWarnings() {
        QFETCH(std::optional<QStringList>, seen);
        QFETCH(QStringList, fresh);
        _f.live->setIssues({awayIssue("needs_relogin", "a1", nullptr, "error", "Войдите в Steam"),
                            awayIssue("stale_listing", "a2", "77", "warning", "AWP не продаётся")});
        // Set by hand and not through lastVisit so that the row decides alone whether the seen
        // list exists.
        prefs().setInt(QStringLiteral("oracle.lastVisit.u1"), kNow.addSecs(-2 * 3600).toMSecsSinceEpoch());
        if (seen) prefs().setStringList(QStringLiteral("oracle.seenIssues.u1"), *seen);
        const std::optional<IntentAnswer> a = visitNow();
        QVERIFY(a);
        const QStringList lines = linesOf(*a);
        // Old warnings leave no trace on the card: the calm line, the green accent and no step to
        // ask what to do.
        if (fresh.isEmpty()) {
            QVERIFY(lines.contains(QStringLiteral("Новых предупреждений нет")));
            QCOMPARE(a->accent, QRgb(0xFF45E89A));
            QVERIFY(!stepTexts(*a).contains(QStringLiteral("*Что делать?что делать с ошибкой")));
            return;
        }
        QVERIFY(lines.contains(QStringLiteral("Новых предупреждений: 1")));
        const auto* warning = std::get_if<DetailLine>(&a->lines.last());
        QVERIFY(warning);
        QCOMPARE(warning->text, fresh.first());
        QCOMPARE(warning->detail, std::optional<QString>(QStringLiteral("Основной")));
        // Severity decides the colour: an error turns the card red, while a new warning keeps it
        // green. The step to ask what to do comes first in both cases.
        QCOMPARE(a->accent, fresh.first() == QStringLiteral("Войдите в Steam") ? QRgb(0xFFFF4F73) : QRgb(0xFF45E89A));
        QCOMPARE(stepTexts(*a).first(), QStringLiteral("*Что делать?что делать с ошибкой"));
    }

    // The smallest card: both lines are present even when there is nothing to report, and with
    // nothing to look into there are no steps.
    void quietTwoHours() {
        lastVisit(2 * 3600);
        const std::optional<IntentAnswer> a = visitNow();
        QVERIFY(a);
        QCOMPARE(a->title, QStringLiteral("Пока вас не было (2 ч)"));
        QCOMPARE(linesOf(*a), (QStringList{"Продаж не было", "Новых предупреждений нет"}));
        QCOMPARE(a->accent, QRgb(0xFF45E89A));
        QVERIFY(a->steps.isEmpty());
        QVERIFY(!a->notUnderstood);
    }

    void dayFiguresWithinTheWindow() {
        // Away 23 h 30 min: the day's totals stand for the time away.
        _f.live->daySold = 4;
        _f.live->dayRevenueMinor = 400000;
        _f.live->dayProfitMinor = 35000;
        const QDateTime since = kNow.addSecs(-(23 * 3600 + 1800));
        std::vector<RecentSale> recent;
        // Sixty sales at 1000 would give 60 items and 60000. The card must show 4 items and 400000
        // instead, which proves that the totals are preferred to counting the list.
        for (int i = 0; i < 60; ++i) recent.push_back(sale("AK-47 | Redline (Field-Tested)", 1000, 100, kNow.addSecs(-60 * (i + 1))));
        // The totals list the profit before the revenue: count 4, currency, profit 35000, revenue
        // 400000. The last value is the length of the window they cover, one day.
        const IntentAnswer a = awayCard(*_f.live, since, recent, {},
                                        AwayMore{std::nullopt, SalesWindowTotals{4, "RUB", 35000, 400000},
                                                 std::chrono::seconds(86400)});
        const auto* sold = std::get_if<DetailLine>(&a.lines.at(0));
        QVERIFY(sold);
        QCOMPARE(sold->text, "Продано 4 предмета на " + _f.live->money(400000, QStringLiteral("RUB")));
        QCOMPARE(*sold->detail, _f.live->signedMoney(35000, QStringLiteral("RUB")));
        QCOMPARE(stepTexts(a), (QStringList{"*Продажи?продажи за сутки"}));
    }

    // Fifty rows is a full list. If all of them are later than the last visit, older ones may have
    // been cut off, so the count is only a lower bound. A shorter list, or one with a row from
    // before the visit, covers the whole absence and its count is exact.
    void lowerBoundWhenTheListIsFull_data() {
        QTest::addColumn<int>("sales");
        QTest::addColumn<bool>("allAfter");
        QTest::addColumn<QString>("mark");
        QTest::newRow("50, all after since") << 50 << true << "не меньше ";
        QTest::newRow("49, all after since") << 49 << true << "";
        QTest::newRow("50, the list reaches back") << 50 << false << "";
    }
    void lowerBoundWhenTheListIsFull() {
        QFETCH(int, sales);
        QFETCH(bool, allAfter);
        QFETCH(QString, mark);
        const QDateTime since = kNow.addSecs(-5 * 3600);
        std::vector<RecentSale> recent;
        for (int i = 0; i < sales; ++i) recent.push_back(sale("AWP | Asiimov (Field-Tested)", 2000, 300, kNow.addSecs(-60 * (i + 1))));
        // The list runs from newest to oldest, so the last row is the one moved to a minute before
        // the visit. It is then not counted, which leaves 49.
        if (!allAfter) recent.back().confirmedAt = since.addSecs(-60);
        const int counted = allAfter ? sales : sales - 1;
        // Day totals of a 24-hour window do not stand for five hours away.
        const IntentAnswer a = awayCard(*_f.live, since, recent, {},
                                        AwayMore{std::nullopt, SalesWindowTotals{3, "RUB", 1, 1}, std::chrono::seconds(86400)});
        const auto* sold = std::get_if<DetailLine>(&a.lines.at(0));
        QVERIFY(sold);
        // The mark stands before the count and again before the sum, as both are bounds. Sums are
        // 2000 × 50 = 100000 or 2000 × 49 = 98000, and both counts take the form "предметов".
        QCOMPARE(sold->text, "Продано " + mark + QString::number(counted) + " " +
                                 (counted % 10 == 1 && counted != 11 ? "предмет" : counted % 10 >= 2 && counted % 10 <= 4 ? "предмета" : "предметов") +
                                 " на " + mark + _f.live->money(2000LL * counted, QStringLiteral("RUB")));
        // The first three sales follow as gain lines.
        QVERIFY(std::holds_alternative<GainLine>(a.lines.at(1)));
        QVERIFY(std::holds_alternative<GainLine>(a.lines.at(3)));
        // The fourth sale gets no line of its own. Index 4 exists because the line about warnings
        // follows the sales.
        QVERIFY(!std::holds_alternative<GainLine>(a.lines.at(4)));
    }

    // Two of four sales count. A is in dollars and is left out, not converted; D happened a minute
    // before the visit. B and C remain, 1000 + 3000 = 4000, and their profit is C's −200 alone.
    void countsTheCommonCurrency() {
        const QDateTime since = kNow.addSecs(-3 * 3600);
        std::vector<RecentSale> recent{sale("A", 500, 50, kNow.addSecs(-60), "USD"), sale("B", 1000, std::nullopt, kNow.addSecs(-120)),
                                       sale("C", 3000, -200, kNow.addSecs(-180)), sale("D", 900, 90, since.addSecs(-60))};
        recent[1].currency.reset();  // counts in the main currency
        const IntentAnswer a = awayCard(*_f.live, since, recent, {});
        const auto* sold = std::get_if<DetailLine>(&a.lines.at(0));
        QVERIFY(sold);
        QCOMPARE(sold->text, "Продано 2 предмета на " + _f.live->money(4000, QStringLiteral("RUB")));
        // One sale lacks a profit: the sum is approximate.
        QCOMPARE(*sold->detail, "~" + _f.live->signedMoney(-200, QStringLiteral("RUB")));
        // The list skips the dollar sale as well, so B leads although A is newer. Without a profit
        // it shows no change at all, not a zero.
        const GainLine first = std::get<GainLine>(a.lines.at(1));
        QCOMPARE(first.label, QStringLiteral("B"));
        QVERIFY(!first.change);
        const GainLine second = std::get<GainLine>(a.lines.at(2));
        // A loss is drawn as a falling line.
        QVERIFY(second.falling);
    }

    // Days are cut like hours: 53 hours are 2 days. The sales step asks for the shortest period
    // that holds the absence, a week for two days and a month for eight.
    void deferredCardOverServer_data() {
        QTest::addColumn<qint64>("away");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("salesAsk");
        QTest::newRow("2 days 5 hours") << qint64((2 * 24 + 5) * 3600) << "Пока вас не было (2 дня)" << "продажи за неделю";
        QTest::newRow("8 days") << qint64(8 * 24 * 3600) << "Пока вас не было (8 дней)" << "продажи за месяц";
    }
    void deferredCardOverServer() {
        QFETCH(qint64, away);
        QFETCH(QString, title);
        QFETCH(QString, salesAsk);
        Json stats = liveSales({liveTotal("RUB", 7, 700000, 70000, 7, 0)});
        stats["recent"].push_back(saleJson("AWP | Asiimov (Field-Tested)", 100000, 10000, kNow.addSecs(-3600)));
        _f.server().answerJson("GET", "/accounts/sales/stats", stats);
        answerSince(demoAnswers().at("GET /oracle/since"));
        lastVisit(away);
        const std::optional<IntentAnswer> waiting = visitNow();
        // Both conditions are needed: the card must exist and must have a later() to run, or the
        // next line would call an empty function.
        QVERIFY(waiting && waiting->later);
        auto out = settle(waiting->later());
        QVERIFY(out.ok());
        const IntentAnswer& a = *out.value;
        QCOMPARE(a.title, title);
        const QStringList steps = stepTexts(a);
        // The sales step comes first. The balance and portfolio steps come from what the demo
        // since-visit answer holds.
        QCOMPARE(steps, (QStringList{"*Продажи?" + salesAsk, "Баланс?сколько денег", "Портфель?портфель"}));
        const QStringList lines = linesOf(a);
        QVERIFY(lines.join('\n').contains(QStringLiteral("🔔 Склад кейсов ждёт нового входа в Steam.")));
        // Exactly one request each. If visit asked already when it built the waiting card, the
        // count here would be two.
        QTRY_COMPARE(_f.server().count("GET", "/oracle/since"), 1);
        QTRY_COMPARE(_f.server().count("GET", "/accounts/sales/stats"), 1);
    }

    // A failed stats request does not fail the card. It falls back on the recent sales already
    // held by the live object, here a single one an hour old.
    void deferredCardWithoutSalesWindow() {
        _f.server().answerJson("GET", "/accounts/sales/stats", Json{{"message", "down"}}, 502);
        answerSince(demoAnswers().at("GET /oracle/since"));
        _f.live->recentSales = {sale("AK-47 | Redline (Field-Tested)", 1500, 100, kNow.addSecs(-3600))};
        lastVisit(3 * 24 * 3600);
        const std::optional<IntentAnswer> waiting = visitNow();
        QVERIFY(waiting && waiting->later);
        auto out = settle(waiting->later());
        QVERIFY(out.ok());
        const IntentAnswer& a = *out.value;
        QCOMPARE(a.title, QStringLiteral("Пока вас не было (3 дня)"));
        const auto* sold = std::get_if<DetailLine>(&a.lines.at(0));
        QVERIFY(sold);
        QCOMPARE(sold->text, "Продано 1 предмет на " + _f.live->money(1500, QStringLiteral("RUB")));
        // Without the window there is no since-visit part either.
        QCOMPARE(stepTexts(a), (QStringList{"*Продажи?продажи за неделю"}));
    }

    // Large changes are shown as whole percents, small ones with one decimal and a comma: 12.34
    // becomes 12 and 3.456 becomes 3,5. The negative sign is the typographic minus, not a hyphen.
    void percents_data() {
        QTest::addColumn<double>("percent");
        QTest::addColumn<QString>("text");
        QTest::newRow("12.34") << 12.34 << "+12%";
        QTest::newRow("3.456") << 3.456 << "+3,5%";
        QTest::newRow("-4.2") << -4.2 << "−4,2%";
        QTest::newRow("-15.6") << -15.6 << "−16%";
    }
    void percents() {
        QFETCH(double, percent);
        QFETCH(QString, text);
        // The sign picks the list the entry goes in, and with it the expected verb. No row is
        // zero, so the comparison is enough.
        const Json key = percent > 0 ? Json("rises") : Json("falls");
        Json since = Json::object();
        since[key.get<std::string>()] = Json::array({Json{{"name", "AWP"}, {"percent", percent}}});
        const QList<DetailLine> lines = sinceLines(*_f.live, SinceVisit::fromJson(since));
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.first().text, (percent > 0 ? "Подорожал: AWP" : "Подешевел: AWP"));
        QCOMPARE(*lines.first().detail, text);
    }

    // A bad entry is dropped on its own and does not spoil its neighbours. Infinity and NaN can
    // only be built in memory, as JSON text cannot carry them.
    void sinceLinesDropBadEntries() {
        const Json since{
            {"landed", Json::array({Json{{"amountMinor", 0}, {"count", 1}, {"currency", "RUB"}},
                                    Json{{"amountMinor", -5}, {"count", 1}, {"currency", "RUB"}},
                                    Json{{"amountMinor", 500}, {"count", 1}, {"currency", 7}}, Json(3),
                                    Json{{"amountMinor", std::numeric_limits<double>::infinity()}, {"count", 1}, {"currency", "RUB"}},
                                    Json{{"amountMinor", std::nan("")}, {"count", 1}, {"currency", "RUB"}},
                                    Json{{"amountMinor", 120000}, {"count", 21}, {"currency", "RUB"}},
                                    Json{{"amountMinor", 99.6}, {"count", "two"}, {"currency", "USD"}}})},
            {"unlocked", 2.6},
            {"rises", Json::array({Json{{"name", 5}, {"percent", 2}}, Json{{"percent", 2}},
                                   Json{{"name", "X"}, {"percent", 2}, {"currency", 5}}})},
            {"told", Json::array({"  ", "первое", 5, "второе", "третье"})}};
        const QList<DetailLine> lines = sinceLines(*_f.live, SinceVisit::fromJson(since));
        QStringList texts;
        // A missing detail is written as "-" so that it can be told from an empty one.
        for (const DetailLine& l : lines) texts << l.text + " | " + l.detail.value_or("-");
        // An amount has to be a positive finite number with a text currency, and 99.6 is rounded
        // to 100. A bad count only becomes 0. The 2.6 unlocked copies round to 3, and all rises
        // are dropped for a bad name or currency. Of the told lines the blank and the number are
        // skipped, then the first two are kept, so "третье" falls to the limit.
        QCOMPARE(texts, (QStringList{"Освободилось из удержания | " + _f.live->money(120000, QStringLiteral("RUB")) + " · 21 продажа",
                                     "Освободилось из удержания | " + _f.live->money(100, QStringLiteral("USD")) + " · 0 продаж",
                                     "Вышло из лока | 3 копии", "🔔 первое | -", "🔔 второе | -"}));
        QVERIFY(sinceLines(*_f.live, SinceVisit::fromJson(Json::object())).isEmpty());
        QVERIFY(sinceLines(*_f.live, std::nullopt).isEmpty());
        QVERIFY(SinceVisit::fromJson(Json::array()).isEmpty());
        QCOMPARE(SinceVisit::fromJson(Json{{"unlocked", "many"}}).unlocked, qint64(0));
    }

    void warningWithoutMessage() {
        // awayCard takes the warnings as already sorted out to be new and counts them as they are,
        // so even the bare number 5 adds to the total.
        const IntentAnswer a = awayCard(*_f.live, kNow.addSecs(-7200), {}, {Json{{"severity", "error"}}, Json(5)});
        QVERIFY(linesOf(a).contains(QStringLiteral("Новых предупреждений: 2")));
        const auto* first = std::get_if<DetailLine>(&a.lines.at(2));
        QVERIFY(first);
        // Index 2 follows the sales line and the count. With no message a general word stands in,
        // and with no account label the detail stays empty; the severity alone still turns the
        // card red.
        QCOMPARE(first->text, QStringLiteral("Предупреждение"));
        QVERIFY(!first->detail);
        QCOMPARE(a.accent, QRgb(0xFFFF4F73));
    }
};

QUANDREL_TEST(TstSinceVisit);
#include "tst_since_visit.moc"
