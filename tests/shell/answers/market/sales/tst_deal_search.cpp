/*
 * Follows a deal search from the typed text to the finished card. The first answer has only a
 * waiting title and a later part; running that part requests the recommendations from the
 * fixture's server and gives the card with its gain lines. finished() does both halves for tests
 * that need the result, while two tests hand a page straight to dealsCardOf and skip the server.
 * The slots share one fixture, so it is renewed before each test and closed after it.
 */
#include <QtTest>

#include "sales_fixture.h"
#include "shell/answers/market/deal_search.h"
#include "shell/live/shell_live.h"
#include "test_registry.h"
#include "utils/money_text.h"

using namespace quandrel;
using namespace quandrel::test;
using namespace quandrel::test::sales;

namespace {

// The matched total is set apart from the rows, so a test can claim 21 matches while sending three
// rows. Without a value the field stays as liveRecs made it.
Json recsWithMatched(const std::vector<Json>& rows, std::optional<qint64> matched) {
    Json a = liveRecs(rows);
    if (matched) a["matched"] = *matched;
    return a;
}

// Takes the row by value and returns the changed copy, as priced does, so the two can be nested
// around liveRec in one expression.
Json scored(Json row, double score) {
    row["best"] = Json{{"kind", "arbitrage"}, {"score", score}};
    return row;
}

// Both sums are in minor units: 100000 is 1000 roubles.
Json priced(Json row, qint64 cost, qint64 sale) {
    row["unitCostMinor"] = cost;
    row["expectedSaleMinor"] = sale;
    return row;
}

std::vector<Json> manyRows(int n) {
    static const char* names[] = {"AK-47 | Redline (Field-Tested)", "AWP | Asiimov (Field-Tested)",
                                  "M4A1-S | Hyper Beast (Field-Tested)", "Glock-18 | Water Elemental (Field-Tested)"};
    std::vector<Json> rows;
    for (int i = 0; i < n; ++i) rows.push_back(liveRec(names[i % 4], 20.0 + i, 10000 + i));
    return rows;
}

// Counts gain lines only, so headings and notes between them do not shift n, which starts at 0.
// The pointer leads into the given answer, which must outlive it; null means there are not that
// many gain lines.
const GainLine* gainAt(const IntentAnswer& a, int n) {
    int seen = 0;
    for (const AnswerLine& l : a.lines)
        if (const auto* g = std::get_if<GainLine>(&l)) {
            if (seen == n) return g;
            ++seen;
        }
    return nullptr;
}

int gainCount(const IntentAnswer& a) {
    int n = 0;
    for (const AnswerLine& l : a.lines) n += std::holds_alternative<GainLine>(l) ? 1 : 0;
    return n;
}

}  // namespace

class DealSearchTest final : public QObject {
    Q_OBJECT
    LiveFixture _f;

    // The reply is set before the card is asked for, so it is ready when the later part sends its
    // request. A failure is reported with qFail because QVERIFY and QCOMPARE leave by a plain
    // return, which a function with a result cannot do. The waiting card is then handed back, so
    // the calling test goes on with a valid object.
    IntentAnswer finished(const QString& heard, const Json& answer) {
        _f.server().answerJson("GET", QStringLiteral("/items/buy-recommendations"), answer);
        const IntentAnswer waiting = dealSearchCard(heard, heard, false, *_f.live);
        auto done = settle(waiting.later());
        if (!done.ok()) {
            QTest::qFail(qPrintable(u8("the deal builder failed: ") + failureText(done.error)), __FILE__, __LINE__);
            return waiting;
        }
        return *done.value;
    }

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    void init() { _f.fresh(); }
    void cleanup() { _f.done(); }

    // Only the first half is looked at: later must be there but is not run. "20к" is read as 20
    // 000 roubles, hence 2000000 minor units. A whole bar shows no decimals, and a fraction keeps
    // its comma.
    void waitingTitles_data() {
        QTest::addColumn<QString>("heard");
        QTest::addColumn<QString>("title");
        QTest::newRow("best, no bar") << u8("лучшие сделки") << u8("Ищу лучшие сделки…");
        QTest::newRow("knives under a sum") << u8("ножи до 20к") << u8("Ищу: Ножи, до ") + rub(2000000) + u8("…");
        QTest::newRow("whole bar") << u8("сделки от 15%") << u8("Ищу лучшие сделки от 15%…");
        QTest::newRow("bar with a fraction") << u8("сделки от 7,5%") << u8("Ищу лучшие сделки от 7,5%…");
    }
    void waitingTitles() {
        QFETCH(QString, heard);
        QFETCH(QString, title);
        const IntentAnswer a = dealSearchCard(heard, heard, false, *_f.live);
        QCOMPARE(a.title, title);
        QVERIFY(a.later);
        QVERIFY(a.lines.isEmpty());
        QVERIFY(a.steps.isEmpty());
        QCOMPARE(a.glyph, u8("buying"));
        QCOMPARE(a.accent, QRgb(0xFFF2E35C));
        QCOMPARE(a.topic, std::optional(u8("deals")));
        QCOMPARE(a.basis, AnswerBasis::figures);
        // The third argument changes nothing here but the basis: true marks the same search as
        // reasoned.
        QCOMPARE(dealSearchCard(heard, heard, true, *_f.live).basis, AnswerBasis::reasoned);
    }

    // The word follows Russian plural rules: 21 and 101 take the form for one, 3 the form for a
    // few. 11 and 12 take the form for many although they end in 1 and 2.
    void countWords_data() {
        QTest::addColumn<qint64>("matched");
        QTest::addColumn<QString>("title");
        QTest::newRow("21") << qint64(21) << u8("21 сделка");
        QTest::newRow("12") << qint64(12) << u8("12 сделок");
        QTest::newRow("3") << qint64(3) << u8("3 сделки");
        QTest::newRow("11") << qint64(11) << u8("11 сделок");
        QTest::newRow("101") << qint64(101) << u8("101 сделка");
    }
    void countWords() {
        QFETCH(qint64, matched);
        QFETCH(QString, title);
        // Three rows arrive whatever matched says, so the number in the title can only come from
        // matched.
        const IntentAnswer a = finished(u8("лучшие сделки"), recsWithMatched(manyRows(3), matched));
        QCOMPARE(a.title, title);
        QCOMPARE(a.basis, AnswerBasis::figures);
    }

    // With more set, the count of 21 is only a lower bound and the title has to say so. The page
    // is built by hand and holds one row, which again shows that the title does not count rows.
    void atLeastBeforeTheCount() {
        const DealAsk ask = readDealAsk(u8("лучшие сделки"), u8("лучшие сделки"));
        DealsPage page;
        page.rows = {BuyRecommendation::fromJson(liveRec("AK-47 | Redline (Field-Tested)", 20.0, 10000))};
        page.count = 21;
        page.more = true;
        const IntentAnswer a = dealsCardOf(ask, ask.query, page, ShellLive::qualityNow(), u8("RUB"));
        QCOMPARE(a.title, u8("не меньше 21 сделка"));
    }

    // At most five rows are shown. Of 12 matches, 12 − 5 = 7 are left for the closing line, which
    // sends the reader to the section.
    void restGoesToTheSection() {
        const IntentAnswer a = finished(u8("лучшие сделки"), recsWithMatched(manyRows(12), 12));
        QCOMPARE(gainCount(a), 5);
        QCOMPARE(linesOf(a).back(), u8("И ещё 7 — в разделе «Арбитраж»"));
        QCOMPARE(a.steps.size(), 2);
        QCOMPARE(a.steps[0].label, u8("Открыть арбитраж"));
        QVERIFY(a.steps[0].primary);
        QVERIFY(a.steps[0].deal.has_value());
        QCOMPARE(a.steps[1].label, u8("Как посчитано"));
        QVERIFY(a.steps[1].answer);
    }

    // The edge of that limit: 5 − 5 leaves nothing, and the closing line must be gone, not say
    // zero.
    void fiveRowsNeedNoMore() {
        const IntentAnswer a = finished(u8("лучшие сделки"), recsWithMatched(manyRows(5), 5));
        QCOMPARE(gainCount(a), 5);
        QVERIFY(!linesOf(a).back().startsWith(u8("И ещё")));
    }

    // In the arbitrage order a row shows its expected two-week percent, else its one-sale percent.
    void rowFigures() {
        // Three rows for three cases. A score of 12.4 is rounded to a whole "≈+12%". Without a
        // score the row falls back to its own 7.5 and keeps the decimal. A score of −4.6 rounds to
        // "≈−5%" and marks the line as falling; that row has no cost and sale set, so it has no
        // move either.
        const Json rows = recsWithMatched(
            {scored(priced(liveRec("AK-47 | Redline (Field-Tested)", 7.5), 100000, 130000), 12.4),
             priced(liveRec("AWP | Asiimov (Field-Tested)", 7.5), 200000, 230000),
             scored(liveRec("M4A1-S | Hyper Beast (Field-Tested)", -3.0), -4.6)},
            3);
        const IntentAnswer a = finished(u8("лучшие сделки"), rows);
        QCOMPARE(linesOf(a).front(), u8("Как в «Арбитраже»: ожидаемый % за 2 недели"));
        const GainLine* first = gainAt(a, 0);
        QVERIFY(first);
        QCOMPARE(first->label, u8("AK-47 | Redline (Field-Tested)"));
        QCOMPARE(first->move, std::optional(moneyText(100000, u8("RUB")) + u8(" → ") + moneyText(130000, u8("RUB"))));
        QCOMPARE(first->change, std::optional(u8("≈+12%")));
        QVERIFY(!first->falling);
        QCOMPARE(gainAt(a, 1)->change, std::optional(u8("+7,5%")));
        QCOMPARE(gainAt(a, 2)->change, std::optional(u8("≈−5%")));
        QVERIFY(gainAt(a, 2)->falling);
        QCOMPARE(gainAt(a, 2)->move, std::optional<QString>());
    }

    // With a bar the percent is the one-sale one even where a score is given.
    void barredRowsShowTheirOneSalePercent() {
        // The score of 12.4 lies under the bar of 20%, while the one-sale 25.0 passes it. Showing
        // the score would make the row contradict its own title. The heading about the two-week
        // percent must go as well.
        const Json rows = recsWithMatched({scored(liveRec("AK-47 | Redline (Field-Tested)", 25.0, 10000), 12.4)}, 1);
        const IntentAnswer a = finished(u8("сделки от 20%"), rows);
        QCOMPARE(gainAt(a, 0)->change, std::optional(u8("+25,0%")));
        QVERIFY(linesOf(a).filter(u8("Как в «Арбитраже»")).isEmpty());
        QVERIFY2(a.title.endsWith(u8("1 сделка от 20%")), qPrintable(a.title));
    }

    void noRowsWithoutQuality() {
        const IntentAnswer a = finished(u8("сделки от 15%"), recsWithMatched({}, 0));
        QCOMPARE(a.title, u8("Сейчас нет сделок от 15%"));
        QCOMPARE(stepsOf(a), QStringList{u8("*Открыть арбитраж>buying")});
    }

    // The quality in the request may be what leaves the page empty, so the card offers the search
    // without it. That offer becomes the primary step, and opening the section moves to second
    // place.
    void noRowsForAQualityAsksToShowAny() {
        const DealAsk ask = readDealAsk(u8("красные ножи"), u8("красные ножи"));
        QVERIFY(ask.query.quality.filters());
        const IntentAnswer a = dealsCardOf(ask, ask.query, DealsPage{}, ShellLive::qualityNow(), u8("RUB"));
        QVERIFY2(a.title.startsWith(u8("Сейчас нет сделок: ")), qPrintable(a.title));
        QVERIFY2(a.title.endsWith(u8(" — показать любые?")), qPrintable(a.title));
        QVERIFY(a.steps.size() >= 2);
        QCOMPARE(a.steps[0].label, u8("Показать любые"));
        QVERIFY(a.steps[0].primary);
        QVERIFY(a.steps[0].ask.has_value() && !a.steps[0].ask->isEmpty());
        QCOMPARE(a.steps[1].label, u8("Открыть арбитраж"));
        QVERIFY(!a.steps[1].primary);
        QVERIFY(std::holds_alternative<NoteLine>(a.lines.front()));
    }

    void riskyRowsShowTheirPace() {
        // 70% lies inside the 50–100% band of risky deals. The weekly pace of 2.6 is shown
        // rounded, as 3.
        Json rows = recsWithMatched({priced(liveRec("AK-47 | Redline (Field-Tested)", 70.0, std::nullopt, 2.6), 100000, 170000)}, 1);
        const IntentAnswer a = finished(u8("рискованные сделки"), rows);
        QVERIFY2(!linesOf(a).filter(u8("Рискованные: прибыль 50–100%")).isEmpty(), qPrintable(linesOf(a).join(u'\n')));
        const GainLine* g = gainAt(a, 0);
        QVERIFY(g);
        QVERIFY2(g->move && g->move->endsWith(u8(" · 3 продаж/нед")), qPrintable(g->move.value_or(QString())));
    }

    // Does not use finished(), which would count the error as a failed test. done is checked apart
    // from error, so a builder that never ends is told apart from one that ends with a failure.
    void failedRequestFailsTheBuilder() {
        _f.server().answer("GET", QStringLiteral("/items/buy-recommendations"), Reply::empty(500));
        const IntentAnswer waiting = dealSearchCard(u8("лучшие сделки"), u8("лучшие сделки"), false, *_f.live);
        const auto done = settle(waiting.later());
        QVERIFY(done.done);
        QVERIFY(done.error);
    }

    // A wrong-kind answer fails the request; odd figures inside rows show what they can.
    void oddRowsShowWhatTheyCan() {
        // The row has no percent and a negative cost. It still gets a line, with a plain "0%" that
        // has no sign and is not marked as falling.
        Json row = liveRec("AK-47 | Redline (Field-Tested)", std::nullopt);
        row["unitCostMinor"] = -5000;
        const IntentAnswer a = finished(u8("сделки от 0%"), recsWithMatched({row}, 1));
        const GainLine* g = gainAt(a, 0);
        QVERIFY(g);
        QCOMPARE(g->change, std::optional(u8("0%")));
        QVERIFY(!g->falling);
    }
};

QUANDREL_TEST(DealSearchTest);
#include "tst_deal_search.moc"
