// The market-wide cards (top skins, movers, sites), the deal explanations, the price history
// and the buying preferences, their builders run against the fake server.
#include <QtTest>
#include <cmath>

#include "shell/answers/answer_fixture.h"
#include "demo_answers.h"
#include "l10n/gateway_texts.h"
#include "shell/answers/market/deal_explain.h"
#include "shell/answers/market/market_cards.h"
#include "shell/answers/market/price_history.h"
#include "shell/answers/market/skin_cards.h"
#include "shell/answers/market/venue_sites.h"
#include "shell/answers/account/buying_preferences.h"
#include "test_registry.h"
#include "utils/money_text.h"

using namespace quandrel;
using namespace quandrel::test;

#include "test_metatypes.h"

namespace {

// A line as the tests read it: a gain line by its label, any other line by its text.
QStringList labelsOf(const IntentAnswer& a) {
    QStringList out;
    for (const AnswerLine& l : a.lines) {
        // A gain line also carries an amount and a change, which the label leaves out. Tests that
        // need those read them through gainAt, so a list from here can match even when the money
        // on the lines is wrong.
        if (const auto* g = std::get_if<GainLine>(&l)) out << g->label;
        else out << lineText(l);
    }
    return out;
}

// Null means either that the index is past the end or that the line there is of another kind. The
// pointer reaches into the answer's own list, so the answer must be kept in a local for as long as
// the pointer is used. A negative index is not checked.
const GainLine* gainAt(const IntentAnswer& a, qsizetype i) {
    return i < a.lines.size() ? std::get_if<GainLine>(&a.lines[i]) : nullptr;
}

// The two profit figures are written only when given, so a skin can have a net profit, only a
// gross one, or neither, and an absent figure stays different from zero. Revenue follows the count
// at 100000 a piece: a skin sold 3 times has 300000.
Json topSkin(const QString& name, qint64 count, std::optional<qint64> net, std::optional<qint64> profit = std::nullopt,
             bool estimated = false) {
    Json s = Json::object();
    s["marketHashName"] = fromQString(name);
    s["currency"] = "RUB";
    s["revenue"] = 100000 * count;
    s["count"] = count;
    if (net) s["netProfit"] = *net;
    if (profit) s["profit"] = *profit;
    s["profitEstimated"] = estimated;
    return s;
}

// The skins go in exactly in the order given, so any order seen on a card is the builder's work
// and not the server's. The totals stay the same whatever skins are listed.
Json salesWith(const std::vector<Json>& skins) {
    Json a = liveSales({liveTotal("RUB", 3, 90000, 12000, 3, 0)});
    for (const Json& s : skins) a["topSkins"].push_back(s);
    a["days"] = 30;
    return a;
}

// The new price is worked out from the percentage so that the two cannot disagree: −12.5 gives
// 100000 × 0.875 = 87500. It is rounded to a whole number because prices are integers in minor
// units.
Json moverJson(const char* name, double percent) {
    Json m = Json::object();
    m["marketHashName"] = name;
    m["currency"] = "RUB";
    m["oldPrice"] = 100000;
    m["newPrice"] = qint64(std::llround(100000 * (1 + percent / 100)));
    m["percentChange"] = percent;
    return m;
}

// The movers array is present even with no movers, which lets a test tell an empty market from a
// failed request. The order of the pairs is kept, so callers shuffle them to exercise the sorting.
Json trends(const std::vector<std::pair<const char*, double>>& movers) {
    Json a = Json::object();
    a["topMovers"] = Json::array();
    for (const auto& [name, percent] : movers) a["topMovers"].push_back(moverJson(name, percent));
    a["trackedSkinsCount"] = 100;
    return a;
}

// Day 0 is 1 November 2026, so day 7 is the 08.11 of the expected texts. Everything is in UTC and
// fixed, so the points do not depend on the day the tests are run.
QString isoAt(int day, int hour = 6) {
    return QDateTime(QDate(2026, 11, 1).addDays(day), QTime(hour, 0), Qt::UTC).toString(Qt::ISODateWithMs);
}

// Serves both the market snapshots and the bot's own prices, which share this shape. A currency
// other than RUB makes a point that the history is expected to leave out.
Json snap(int day, qint64 price, const char* currency = "RUB") {
    return Json{{"price", price}, {"currency", currency}, {"capturedAt", fromQString(isoAt(day))}};
}

// Sales use other field names than snapshots, soldAt and priceMinor, and are stamped at noon, six
// hours after the snapshot of the same day.
Json sale(int day, qint64 price, const char* currency = "RUB") {
    return Json{{"soldAt", fromQString(isoAt(day, 12))}, {"priceMinor", price}, {"currency", currency}};
}

// Each series starts at its own level, 100000, 110000 and 120000, and climbs by its own step, so a
// price on the card tells which series it was taken from. All three start on day 0 and have one
// point a day.
Json historyJson(int snapshots, int own, int sales) {
    Json a = Json::object();
    a["snapshots"] = Json::array();
    a["ownPrices"] = Json::array();
    a["sales"] = Json::array();
    for (int i = 0; i < snapshots; ++i) a["snapshots"].push_back(snap(i, 100000 + 1000 * i));
    for (int i = 0; i < own; ++i) a["ownPrices"].push_back(snap(i, 110000 + 500 * i));
    for (int i = 0; i < sales; ++i) a["sales"].push_back(sale(i, 120000 + 100 * i));
    return a;
}

// Wear decides which way historyCard goes: without it the card asks for one at once, with it the
// card requests the history.
SkinMatch redline(std::optional<QString> wear = std::nullopt, bool statTrak = false) {
    SkinMatch m;
    m.weapon = QStringLiteral("AK-47");
    m.finish = QStringLiteral("Redline");
    m.wear = std::move(wear);
    m.statTrak = statTrak;
    return m;
}

// Built through the JSON reader, so the tests start from the same kind of record that an answer
// gives. Tests then overwrite single fields for the case at hand. The price of 150000 is what the
// row later shows as its buying price.
BuyRecommendation deal(const char* name, double perWeek = 1) {
    return BuyRecommendation::fromJson(liveRec(name, 12.5, 150000, perWeek));
}

// explainDeals puts four lines before the rows, so the first deal is at index 4 and the second at
// 5. Null covers both a short list and a line of another kind, and the pointer lives only as long
// as the answer.
const DealRowLine* rowAt(const IntentAnswer& a, qsizetype i) {
    return i < a.lines.size() ? std::get_if<DealRowLine>(&a.lines[i]) : nullptr;
}

// The order is kept, so comparing this list checks which figures a row shows and also their
// sequence.
QStringList figureLabels(const DealRowLine& row) {
    QStringList out;
    for (const auto& [label, value] : row.figures) out << label;
    return out;
}

// Gives the first value under the label. A label that is not there yields a visible marker instead
// of an empty string, so a failed comparison says what went wrong.
QString figureValue(const DealRowLine& row, const QString& label) {
    for (const auto& [l, value] : row.figures)
        if (l == label) return value;
    return QStringLiteral("<none>");
}

}  // namespace

// Each test prepares the fake server, calls a builder and compares the card. Many builders answer
// in two stages: a waiting card at once, then the finished one from its later callable, which run
// and fails settle. The fixture is one member shared by all tests, so init and cleanup must renew
// it around every data row, or answers and remembered preferences would leak from one case to the
// next.
class TstMarketCards final : public QObject {
    Q_OBJECT

    LiveFixture _f;
    FakeServer& server() { return _f.server(); }

    // Takes a card to its finished form. One without a later part is already finished and comes
    // back unchanged, so the same call suits both kinds. A failed builder ends the whole test
    // program through qFatal, so cases that expect a failure have to use fails instead.
    IntentAnswer run(const IntentAnswer& waiting) {
        if (!waiting.later) return waiting;
        auto out = settle(waiting.later());
        if (!out.ok()) qFatal("a builder failed: %s", qPrintable(failureSaid(out)));
        return *out.value;
    }
    // A card with no later part cannot fail, so it counts as a success here. The finished answer
    // is dropped, as only the outcome matters.
    bool fails(const IntentAnswer& waiting) {
        if (!waiting.later) return false;
        return !settle(waiting.later()).ok();
    }
    // The server's answer is put in place before the card is run. The wear is fixed to
    // Field-Tested because without one historyCard would only ask for it and never read this
    // answer. The default text names a month, which is why the expected texts say «за месяц».
    IntentAnswer history(const Json& answer, const QString& text = QStringLiteral("история цен за месяц")) {
        server().answerJson("GET", "/items/price-history", answer);
        return run(historyCard(redline(QStringLiteral("Field-Tested")), text, *_f.live));
    }

private Q_SLOTS:
    // Qt Test calls this once before the first test, while init and cleanup run around each test
    // and each of its data rows. What is costly and shared belongs here, what a test may change
    // belongs in init.
    void initTestCase() { RestFixture::prepareOnce(); }
    void init() { _f.fresh(); }
    void cleanup() { _f.done(); }

    // ---- top skins ----

    void topSkinsByProfit() {
        // The skins arrive in a mixed order. The card should rank them by net profit, falling back
        // to the gross one: 90000, 7000, 5000, −20000, and last the skin with no figure at all.
        // That skin has the highest count, 9, so ranking by count would put it first and be
        // noticed.
        server().answerJson("GET", "/accounts/sales/stats",
                            salesWith({topSkin("none", 9, std::nullopt), topSkin("loss", 2, std::nullopt, -20000),
                                       topSkin("small", 5, 5000), topSkin("best", 1, 90000, std::nullopt, true),
                                       topSkin("gross", 3, std::nullopt, 7000)}));
        // The waiting card is kept apart from the finished one, because it must already have its
        // title while its lines and steps are still empty.
        const IntentAnswer waiting = topSkinsCard(QStringLiteral("самые прибыльные скины"), *_f.live);
        QCOMPARE(waiting.title, QStringLiteral("Считаю продажи за месяц…"));
        QVERIFY(waiting.lines.isEmpty() && waiting.steps.isEmpty());
        const IntentAnswer a = run(waiting);
        QCOMPARE(server().last().queryValue("days"), QStringLiteral("30"));
        QCOMPARE(a.title, QStringLiteral("Самые прибыльные скины (30 дней)"));
        QCOMPARE(labelsOf(a), (QStringList{"best", "gross", "small", "loss", "none"}));
        // The tilde marks a profit the server flagged as estimated. Only this skin has the flag
        // set.
        QCOMPARE(*gainAt(a, 0)->change, QStringLiteral("~") + signedRub(90000));
        QCOMPARE(*gainAt(a, 0)->move, QStringLiteral("1 шт · ") + rub(100000));
        QVERIFY(gainAt(a, 3)->falling);
        // With no profit known the line shows no change and is not marked as falling, so an
        // unknown figure is not drawn as a loss or as zero.
        QCOMPARE(gainAt(a, 4)->change, std::optional<QString>());
        QVERIFY(!gainAt(a, 4)->falling);
        QCOMPARE(stepsOf(a), (QStringList{"*Статистика продаж>sales", "Лучшие сделки?лучшие сделки"}));
        QCOMPARE(a.accent, QRgb(0xFF45E89A));
    }

    void topSkinsCountsAndHead_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("skins");
        QTest::addColumn<bool>("head");
        QTest::addColumn<QString>("title");
        // The rows sit on both sides of the threshold: 19 skins give no heading line, 20 do. The
        // last row changes only the wording, which switches the ranking from profit to count.
        QTest::newRow("19 skins, no head") << "что лучше всего продаётся" << 19 << false << "Самые прибыльные скины (30 дней)";
        QTest::newRow("20 skins, head") << "что лучше всего продаётся" << 20 << true << "Самые прибыльные скины (30 дней)";
        QTest::newRow("by count") << "что продаётся чаще" << 20 << true << "Чаще всего продаются (30 дней)";
    }
    void topSkinsCountsAndHead() {
        QFETCH(QString, text);
        QFETCH(int, skins);
        QFETCH(bool, head);
        QFETCH(QString, title);
        std::vector<Json> list;
        // Profit rises while the count falls, so the two orders differ.
        for (int i = 0; i < skins; ++i) list.push_back(topSkin(QStringLiteral("s%1").arg(i), 100 - i, 1000 * i));
        server().answerJson("GET", "/accounts/sales/stats", salesWith(list));
        const IntentAnswer a = run(topSkinsCard(text, *_f.live));
        QCOMPARE(a.title, title);
        QStringList lines = labelsOf(a);
        // At most seven skins are listed, so the heading makes eight lines. It is taken off the
        // list before the first skin is checked.
        QCOMPARE(lines.size(), head ? 8 : 7);
        if (head) QCOMPARE(lines.takeFirst(), QStringLiteral("Среди 20 скинов, что принесли больше всего"));
        const bool byCount = title.startsWith(QStringLiteral("Чаще"));
        // With 20 skins, s0 has the highest count, 100, and s19 the highest profit, 19000. The
        // first line therefore shows which of the two orders was used.
        QCOMPARE(lines.first(), byCount ? QStringLiteral("s0") : QStringLiteral("s%1").arg(skins - 1));
    }

    void topSkinsNoneAndFailure() {
        // An empty list is a proper answer with one explaining line, while a server error is a
        // failure of the builder. The two must stay apart, or an outage would read as a month
        // without sales.
        server().answerJson("GET", "/accounts/sales/stats", salesWith({}));
        QCOMPARE(labelsOf(run(topSkinsCard(QStringLiteral("топ продаж"), *_f.live))),
                 QStringList{QStringLiteral("Продаж за месяц ещё нет")});
        server().answerJson("GET", "/accounts/sales/stats", Json{{"error", "x"}}, 500);
        QVERIFY(fails(topSkinsCard(QStringLiteral("топ продаж"), *_f.live)));
    }

    // ---- movers ----

    void movers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("waiting");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("steps");
        // The second step offers the direction the user did not ask for, so a card about rising
        // prices leads to the falling ones and the other way round.
        const QStringList toFalling{"*Арбитраж>buying", "Что дешевеет?что дешевеет"};
        const QStringList toRising{"*Арбитраж>buying", "Что растёт?что растёт"};
        // Eight skins rise in the sample and six are shown, which leaves out r2 and r1. In the
        // combined cards each side is cut to four, and there the three falling ones all fit.
        QTest::newRow("rising, six at most")
            << "что растёт" << "Смотрю, что растёт…" << "Что растёт"
            << QStringList{"r8", "r7", "r6", "r5", "r4", "r3"} << toFalling;
        QTest::newRow("falling, steepest first")
            << "что дешевеет" << "Смотрю, что дешевеет…" << "Что дешевеет" << QStringList{"f3", "f2", "f1"} << toRising;
        QTest::newRow("both, headed, four each")
            << "изменения цен" << "Смотрю, что растёт…" << "Что движется на рынке"
            << QStringList{"Растут:", "r8", "r7", "r6", "r5", "Дешевеют:", "f3", "f2", "f1"} << toFalling;
        // The trend word asks for both directions, yet the falling word still decides the waiting
        // title and the step offered. Title and lines thus follow one rule, waiting text and steps
        // another.
        QTest::newRow("falling and trend words") << "тренд: что падает" << "Смотрю, что дешевеет…"
                                                 << "Что движется на рынке"
                                                 << QStringList{"Растут:", "r8", "r7", "r6", "r5", "Дешевеют:", "f3", "f2", "f1"}
                                                 << toRising;
    }
    void movers() {
        QFETCH(QString, text);
        QFETCH(QString, waiting);
        QFETCH(QString, title);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, steps);
        // The movers are shuffled, so the expected order proves the sorting. The skin at exactly 0
        // percent counts neither as rising nor as falling and appears in no list.
        server().answerJson("GET", "/items/market-trends",
                            trends({{"r1", 1.5}, {"f1", -1}, {"r8", 30}, {"r2", 2}, {"flat", 0}, {"r3", 3}, {"r4", 4},
                                    {"f3", -12.5}, {"r5", 5}, {"r6", 6}, {"r7", 7}, {"f2", -4}}));
        const IntentAnswer w = moversCard(text, *_f.live);
        QCOMPARE(w.title, waiting);
        const IntentAnswer a = run(w);
        QCOMPARE(a.title, title);
        QCOMPARE(labelsOf(a), lines);
        QCOMPARE(stepsOf(a), steps);
    }

    void moverLineAndEdges() {
        // Movers exist but none goes the way that was asked: the card keeps its usual title and
        // has no lines. With no movers at all, as further down, the title itself says that nothing
        // notable is moving.
        server().answerJson("GET", "/items/market-trends", trends({{"down", -12.5}}));
        IntentAnswer a = run(moversCard(QStringLiteral("что растёт"), *_f.live));
        QCOMPARE(a.title, QStringLiteral("Что растёт"));
        QVERIFY(a.lines.isEmpty());
        a = run(moversCard(QStringLiteral("что подешевело"), *_f.live));
        const GainLine* g = gainAt(a, 0);
        QVERIFY(g);
        // The old price is 100000 and the change −12.5 percent, so the new one is 87500. The
        // change is shown with its sign and the line is marked as falling.
        QCOMPARE(*g->move, rub(100000) + QStringLiteral(" → ") + rub(87500));
        QCOMPARE(*g->change, percentText(-12.5, 1, true));
        QVERIFY(g->falling);
        server().answerJson("GET", "/items/market-trends", trends({}));
        QCOMPARE(run(moversCard(QStringLiteral("что растёт"), *_f.live)).title, QStringLiteral("Заметных движений сейчас нет"));
        server().answerJson("GET", "/items/market-trends", Json{{"error", "x"}}, 502);
        QVERIFY(fails(moversCard(QStringLiteral("что растёт"), *_f.live)));
    }

    // ---- sites ----

    void sites() {
        // A text that names no site finds none, and the card then falls back to the whole list of
        // known sites instead of being empty.
        QVERIFY(sitesFor(QStringLiteral("где торговать")).isEmpty());
        const IntentAnswer all = sitesCard(QStringLiteral("где торговать"));
        QCOMPARE(all.title, QStringLiteral("Сайты для торговли CS2"));
        QCOMPARE(all.lines.size(), knownSites().size());
        QCOMPARE(all.steps.size(), knownSites().size());
        // Lines and steps run in parallel, one of each for every site, and only the first step is
        // the primary one. The addresses are expected to be https throughout.
        for (qsizetype i = 0; i < all.steps.size(); ++i) {
            QCOMPARE(all.steps[i].primary, i == 0);
            QVERIFY(all.steps[i].url->startsWith(QStringLiteral("https://")));
            QVERIFY(std::holds_alternative<TermLine>(all.lines[i]));
        }
        QCOMPARE(sitesFor(QStringLiteral("ссылка на lis-skins")).size(), 1);
        // value(0) gives a default site when the list is empty, so a failed lookup shows up in the
        // comparisons below instead of reading past the end.
        const Site lis = sitesFor(QStringLiteral("ссылка на lis-skins")).value(0);
        const IntentAnswer one = sitesCard(QStringLiteral("ссылка на lis-skins"));
        QCOMPARE(one.title, lis.name);
        QCOMPARE(one.steps.size(), 1);
        QVERIFY(one.steps.first().primary);
        QCOMPARE(*one.steps.first().url, lis.url);
        QVERIFY(std::get_if<TermLine>(&one.lines[0]) && *std::get_if<TermLine>(&one.lines[0]) == (TermLine{lis.name, lis.note}));
        QCOMPARE(one.glyph, QStringLiteral("markets"));
    }

    // ---- deal explanations ----

    void explainOpening_data() {
        QTest::addColumn<int>("deals");
        QTest::addColumn<QString>("head");
        // Only a single deal gets the singular heading. No deals take the plural, the same as two.
        QTest::newRow("none") << 0 << "Сделки";
        QTest::newRow("one") << 1 << "Сделка";
        QTest::newRow("two") << 2 << "Сделки";
    }
    void explainOpening() {
        QFETCH(int, deals);
        QFETCH(QString, head);
        QList<BuyRecommendation> list;
        for (int i = 0; i < deals; ++i) list << deal("AK-47 | Redline (Field-Tested)");
        const IntentAnswer a = explainDeals(list, QStringLiteral("По проценту с одной продажи"));
        QCOMPARE(a.title, QStringLiteral("Как посчитано"));
        // Four lines come before the deals whatever their number: the given heading, the formula,
        // a note and the heading over the rows. Other tests rely on this when they read the first
        // deal at index 4.
        QCOMPARE(a.lines.size(), 4 + deals);
        QCOMPARE(std::get_if<HeadingLine>(&a.lines[0])->text, QStringLiteral("По проценту с одной продажи"));
        const auto* formula = std::get_if<FormulaLine>(&a.lines[1]);
        // The formula is shown in words only. It carries no result, as it stands for all the deals
        // below and not for one of them.
        QVERIFY(formula && !formula->result);
        QCOMPARE(formula->formula, QStringLiteral("% сделки × надёжность × 14 ÷ дней цикла"));
        QVERIFY(std::holds_alternative<NoteLine>(a.lines[2]));
        QVERIFY(std::holds_alternative<HeadingLine>(a.lines[3]));
        QCOMPARE(std::get<HeadingLine>(a.lines[3]).text, head);
        QCOMPARE(stepsOf(a), (QStringList{"Что такое арбитраж?что такое арбитраж", "Комиссии?комиссии"}));
    }

    void explainChips_data() {
        QTest::addColumn<std::optional<QString>>("kind");
        QTest::addColumn<double>("perWeek");
        QTest::addColumn<QStringList>("chips");
        // The weekly pace is rounded before its plural is chosen: 1.4 becomes 1, 2.5 becomes 3 and
        // 0.2 becomes 0. Eleven takes the form «продаж» although it ends in one. An unknown kind
        // gets a general word, while no kind leaves only the pace chip.
        QTest::newRow("sweep, 1.4 a week") << std::optional<QString>("sweep") << 1.4
                                           << QStringList{"стакан выкупили", "1 продажа в неделю"};
        QTest::newRow("unknown kind, 2.5 a week") << std::optional<QString>("moon") << 2.5
                                                  << QStringList{"сделка", "3 продажи в неделю"};
        QTest::newRow("no kind, 11 a week") << std::optional<QString>() << 11.0 << QStringList{"11 продаж в неделю"};
        QTest::newRow("swap, none a week") << std::optional<QString>("swap") << 0.2
                                           << QStringList{"обмен через Tradeit", "0 продаж в неделю"};
    }
    void explainChips() {
        QFETCH(std::optional<QString>, kind);
        QFETCH(double, perWeek);
        QFETCH(QStringList, chips);
        BuyRecommendation d = deal("AK-47 | Redline (Field-Tested)", perWeek);
        // Overwrites whatever kind the sample record came with, so the row with no kind really
        // tests its absence.
        d.bestKind = kind;
        const IntentAnswer explained = explainDeals({d}, QStringLiteral("h"));
        const DealRowLine* row = rowAt(explained, 4);
        QVERIFY(row);
        QCOMPARE(row->chips, chips);
    }

    void explainRowFigures() {
        // The first deal has every figure the row can show in this test, the second almost none.
        // Comparing the two shows that each figure depends on its own field and is left out when
        // there is nothing to say.
        BuyRecommendation falling = deal("AK-47 | Redline (Field-Tested)");
        falling.holdingDays = 9;
        falling.holdingChangePercent = -3.25;
        falling.bestScore = 8.44;
        falling.expectedSaleMinor = 190000;
        falling.lisSkinsNetProfitPercent = -2.5;
        BuyVelocity v;
        v.percentPerDay = 0.456;
        v.sellDays = 6;
        falling.velocity = v;
        BuyRecommendation rising = deal("AWP | Asiimov (Field-Tested)");
        // A price that rises while the item is held gets no figure of its own. Only the first
        // deal, with −3.25, has the line about the fall.
        rising.holdingChangePercent = 2;
        BuyVelocity none;
        // A clear share of zero means that nothing sells at our price, so the sale figure says
        // this in words instead of giving a number of days.
        none.clearShare = 0;
        rising.velocity = none;
        // Copies are matched to deals by position. One entry for two deals gives the first row its
        // count of 3 and checks that a shorter list is accepted.
        const IntentAnswer a = explainDeals({falling, rising}, QStringLiteral("h"), {3});
        const DealRowLine* first = rowAt(a, 4);
        const DealRowLine* second = rowAt(a, 5);
        QVERIFY(first && second);
        QCOMPARE(*first->buy, rub(150000));
        QCOMPARE(*first->sale, rub(190000));
        QCOMPARE(*first->profit, percentText(-2.5, 1, true));
        QVERIFY(first->falling);
        QVERIFY(first->chips.contains(QStringLiteral("цикл 9 дн.")));
        QCOMPARE(figureLabels(*first), (QStringList{"Ожидаемо за 2 недели", "В день", "Продажа",
                                                   "За лок цена падает — уже учтено", "Копий"}));
        // Values are rounded for display, the two-week figure to one decimal and the daily one to
        // two, because a daily percentage such as 0.456 would lose too much with one.
        QCOMPARE(figureValue(*first, "Ожидаемо за 2 недели"), QStringLiteral("≈") + percentText(8.44, 1, true));
        QCOMPARE(figureValue(*first, "В день"), QStringLiteral("≈") + percentText(0.456, 2, true));
        QCOMPARE(figureValue(*first, "Продажа"), QStringLiteral("продастся за ~6 дн."));
        // The label already speaks of a fall, so the amount is formatted without a sign from 3.25
        // and the minus is put in front as a separate character. It is the typographic minus, not
        // a hyphen, and the comparison depends on that.
        QCOMPARE(figureValue(*first, "За лок цена падает — уже учтено"), QStringLiteral("−") + percentText(3.25, 1, false));
        QCOMPARE(figureValue(*first, "Копий"), QStringLiteral("3"));
        QVERIFY(first->why);
        // Fewer copies than deals: the second row has neither the count nor a reason.
        QCOMPARE(figureLabels(*second), QStringList{"Продажа"});
        QCOMPARE(figureValue(*second, "Продажа"), QStringLiteral("по нашей цене не продаётся"));
        QVERIFY(!second->why);
        // No rarity map was passed, so neither name gets a colour.
        QVERIFY(!first->nameColor && !second->nameColor);
    }

    void explainRarityColour_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<std::optional<quint32>>("colour");
        // A known code gives a fixed colour and an unknown one gives none, so a new code from the
        // server leaves the name in its normal colour.
        QTest::newRow("classified") << "cl" << std::optional<quint32>(0xFFE273EE);
        QTest::newRow("covert") << "co" << std::optional<quint32>(0xFFF17D7D);
        QTest::newRow("unknown code") << "zz" << std::optional<quint32>();
    }
    void explainRarityColour() {
        QFETCH(QString, code);
        QFETCH(std::optional<quint32>, colour);
        // The map is keyed by weapon and finish alone, while the deal's name also has the StatTrak
        // mark and the wear. The lookup must strip both to find the entry.
        const QMap<QString, QString> rarities{{QStringLiteral("AK-47 | Redline"), code}};
        const IntentAnswer explained = explainDeals({deal("StatTrak™ AK-47 | Redline (Field-Tested)")}, "h", {}, rarities);
        const DealRowLine* row = rowAt(explained, 4);
        QVERIFY(row);
        // The colour is turned into the column's type, since QCOMPARE needs both sides to be of
        // the same type. An absent colour stays absent.
        QCOMPARE(row->nameColor ? std::optional<quint32>(*row->nameColor) : std::optional<quint32>(), colour);
    }

    void copiesReasons_data() {
        QTest::addColumn<std::optional<QString>>("why");
        QTest::addColumn<bool>("paced");
        QTest::addColumn<QString>("text");
        // The same reason can read differently once the deal has a velocity: demand and held then
        // speak of the bot's pace over 10 days instead of two weeks of the market. With no reason
        // given, a general sentence is used.
        QTest::newRow("demand") << std::optional<QString>("demand") << false
                                << "Столько рынок продаёт за две недели, за вычетом того, что вы уже держите.";
        QTest::newRow("demand, paced") << std::optional<QString>("demand") << true
                                       << "Столько бот продаст за 10 дней по цене не ниже своего порога, за вычетом всех копий этого скина у бота.";
        QTest::newRow("stock") << std::optional<QString>("stock") << true << "Все копии, что сейчас есть по этой цене.";
        QTest::newRow("caution") << std::optional<QString>("caution") << false
                                 << "Одна на пробу: цена не подтверждена — всплеск или мало продаж.";
        QTest::newRow("held") << std::optional<QString>("held") << false << "Вы уже держите достаточно на две недели продаж.";
        QTest::newRow("held, paced, no verdict")
            << std::optional<QString>("held") << true
            << "В темпе ничего: очередь бота уже на 10 дней продаж этого скина по цене не ниже безубытка +5%.";
        QTest::newRow("none") << std::optional<QString>() << false
                              << "Столько, сколько рынок продаёт без обвала цены и позволяет бюджет.";
    }
    void copiesReasons() {
        QFETCH(std::optional<QString>, why);
        QFETCH(bool, paced);
        QFETCH(QString, text);
        BuyRecommendation d = deal("AK-47 | Redline (Field-Tested)");
        d.suggestedWhy = why;
        // A default velocity is enough: its presence alone selects the paced wording.
        if (paced) d.velocity = BuyVelocity{};
        // The tail about the budget appears only when the list suggests another number than the 2
        // being bought. No suggestion and an equal one leave the text as it is, and 5 against 2
        // adds «Список советует 5, на бюджет — 2».
        QCOMPARE(copiesWhy(d, 2), text);
        d.suggestedCopies = 2;
        QCOMPARE(copiesWhy(d, 2), text);
        d.suggestedCopies = 5;
        QCOMPARE(copiesWhy(d, 2), text + QStringLiteral(" Список советует 5, на бюджет — 2."));
    }

    // ---- price history ----

    void spans_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("words");
        // A text that names no period means a month, and a year is cut to 90 days with the words
        // following the cut, so the card does not promise more than it asks for. Yesterday takes
        // two days, as it also covers today. Letter case does not matter.
        QTest::newRow("none named") << "история цен ak-47 redline" << 30 << "месяц";
        QTest::newRow("week") << "как менялась цена за неделю" << 7 << "неделю";
        QTest::newRow("two weeks") << "история цен за 2 недели" << 14 << "2 недели";
        QTest::newRow("a year") << "история цен за год" << 90 << "3 месяца";
        QTest::newRow("yesterday") << "как менялась цена вчера" << 2 << "вчера и сегодня";
        QTest::newRow("today") << "как менялась цена сегодня" << 1 << "сутки";
        QTest::newRow("capitals") << "Как менялась цена ЗА НЕДЕЛЮ" << 7 << "неделю";
    }
    void spans() {
        QFETCH(QString, text);
        QFETCH(int, days);
        QFETCH(QString, words);
        const HistorySpan span = historySpan(text);
        QCOMPARE(span.days, days);
        QCOMPARE(span.words, words);
    }

    void spanWords_data() {
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("words");
        // These words are made from the number alone, so 14 days read «14 дней» here although
        // historySpan keeps «2 недели» from the user's text. The other rows cover the Russian
        // plurals: 21 день, 22 дня, but 11 and 12 дней.
        QTest::newRow("1") << 1 << "сутки";
        QTest::newRow("7") << 7 << "неделю";
        QTest::newRow("30") << 30 << "месяц";
        QTest::newRow("90") << 90 << "3 месяца";
        QTest::newRow("14") << 14 << "14 дней";
        QTest::newRow("21") << 21 << "21 день";
        QTest::newRow("11") << 11 << "11 дней";
        QTest::newRow("22") << 22 << "22 дня";
        QTest::newRow("12") << 12 << "12 дней";
    }
    void spanWords() {
        QFETCH(int, days);
        QFETCH(QString, words);
        QCOMPARE(historySpanWords(days), words);
    }

    void thinning_data() {
        QTest::addColumn<int>("count");
        // 48 is the most a chart takes. The counts just above it are the hard ones: with 49 values
        // the two ends are kept and 47 have to be spread over 46 places, so the runs cannot all be
        // equally long.
        QTest::newRow("48 stay") << 48;
        QTest::newRow("49") << 49;
        QTest::newRow("50") << 50;
        QTest::newRow("95") << 95;
        QTest::newRow("10000") << 10000;
    }
    void thinning() {
        QFETCH(int, count);
        QList<double> values;
        // Each value equals its own index, so an order mistake, a repeated value or a lost end is
        // visible in the result.
        for (int i = 0; i < count; ++i) values << double(i);
        const QList<double> out = thinned(values);
        if (count <= 48) {
            QCOMPARE(out, values);
            return;
        }
        // The size is exactly 48, and both ends survive untouched. The card's first and last
        // prices must match the ends of its line.
        QCOMPARE(out.size(), 48);
        QCOMPARE(out.first(), 0.0);
        QCOMPARE(out.last(), double(count - 1));
        // Each middle value is the upper median of its own run, so a rising list stays rising.
        for (qsizetype i = 1; i < out.size(); ++i) QVERIFY2(out[i] > out[i - 1], qPrintable(QString::number(i)));
    }

    void thinningTakesRunMedians() {
        // 94 values: every run holds two; a spike in a run shows only as that run's upper median.
        QList<double> values(94, 1.0);
        // The two ends stay out, so the first run is values 1 and 2, that is 50 and 7. Its upper
        // median is 50, where the lower one would be 7 and the mean 28.5. The next run is 3 and 4,
        // both 1, so the spike does not spread.
        values[1] = 50;
        values[2] = 7;
        const QList<double> out = thinned(values);
        QCOMPARE(out.size(), 48);
        QCOMPARE(out[1], 50.0);
        QCOMPARE(out[2], 1.0);
    }

    void wearQuestion_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("statTrak");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("ftAsk");
        // The title repeats the period in the user's words, while the question behind each step is
        // built from the number of days. So «2 недели» in the title becomes «14 дней» in the
        // question. StatTrak has to be carried into the question too, or the follow-up would ask
        // about another item.
        QTest::newRow("no period")
            << "история цен ak-47 redline" << false << "Цена AK-47 | Redline за месяц — какой износ?"
            << "как менялась цена AK-47 Redline FT за месяц";
        QTest::newRow("two weeks")
            << "история цен ak-47 redline за 2 недели" << false << "Цена AK-47 | Redline за 2 недели — какой износ?"
            << "как менялась цена AK-47 Redline FT за 14 дней";
        QTest::newRow("stattrak")
            << "история цен stattrak redline за неделю" << true
            << "Цена StatTrak™ AK-47 | Redline за неделю — какой износ?" << "как менялась цена stattrak AK-47 Redline FT за неделю";
    }
    void wearQuestion() {
        QFETCH(QString, text);
        QFETCH(bool, statTrak);
        QFETCH(QString, title);
        QFETCH(QString, ftAsk);
        const IntentAnswer a = historyCard(redline(std::nullopt, statTrak), text, *_f.live);
        // Without a wear there is nothing to request yet, so the card is finished at once and has
        // no later part.
        QVERIFY(!a.later);
        QCOMPARE(a.title, title);
        QCOMPARE(labelsOf(a), QStringList{"Цена у каждого износа своя, и история тоже. Выберите износ:"});
        QStringList labels;
        // The labels are gathered by hand, because stepsOf would add the question to each and make
        // the list hard to read. The one question compared in full is that of the third step, FT.
        for (const IntentStep& s : a.steps) labels << (s.primary ? QStringLiteral("*") : QString()) + s.label;
        QCOMPARE(labels, (QStringList{"FN", "MW", "*FT", "WW", "BS"}));
        QCOMPARE(*a.steps[2].ask, ftAsk);
        // Topic and subject stay on the card so that a following message can be tied to this skin,
        // with its StatTrak mark but still without a wear.
        QCOMPARE(a.topic, std::optional<QString>("history"));
        QVERIFY(a.subject == std::optional<SkinMatch>(redline(std::nullopt, statTrak)));
    }

    void historyWaitingAndRequest() {
        const SkinMatch skin = redline(QStringLiteral("Field-Tested"));
        const IntentAnswer w = historyCard(skin, QStringLiteral("как менялась цена за неделю"), *_f.live);
        QCOMPARE(w.title, QStringLiteral("Смотрю, как менялась цена AK-47 | Redline (Field-Tested) за неделю…"));
        QVERIFY(w.lines.isEmpty() && w.steps.isEmpty());
        QCOMPARE(w.topic, std::optional<QString>("history"));
        // The answer has to be in place before run settles the later part. Five snapshots alone
        // are enough for a finished history.
        server().answerJson("GET", "/items/price-history", historyJson(5, 0, 0));
        const IntentAnswer a = run(w);
        QCOMPARE(server().last().queryValue("hashName"), QStringLiteral("AK-47 | Redline (Field-Tested)"));
        QCOMPARE(server().last().queryValue("days"), QStringLiteral("7"));
        // The expected questions are built with the same askFor that names a skin in other steps,
        // so this test checks the steps and not the spelling of a name.
        const QString price = askFor(skin, QStringLiteral("Field-Tested"));
        // A week was asked for, so the steps offer the month and the three months but not the week
        // again.
        QCOMPARE(stepsOf(a), (QStringList{"*Цены сейчас?" + price, "График продаж",
                                          "За месяц?как менялась цена " + price + " за месяц",
                                          "За 3 месяца?как менялась цена " + price + " за 3 месяца"}));
        // The chart step opens by the skin's market name, which stepsOf does not print, so it
        // needs a check of its own.
        QCOMPARE(*a.steps[1].chart, QStringLiteral("AK-47 | Redline (Field-Tested)"));
        // The topic is only on the waiting card here. The finished answer has none.
        QVERIFY(!a.topic);
    }

    void historySource_data() {
        QTest::addColumn<int>("snapshots");
        QTest::addColumn<int>("own");
        QTest::addColumn<int>("sales");
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("yourSales");
        // A source needs at least two points. Market snapshots come first, then the prices the bot
        // set, then the user's own sales, so a single snapshot hands over to three own prices. The
        // line about the user's sales is dropped when the sales are themselves the source, as it
        // would repeat the chart.
        QTest::newRow("market") << 4 << 3 << 5 << "самая дешёвая цена на маркете, не наша" << 4 << true;
        QTest::newRow("own prices") << 1 << 3 << 5 << "цена, которую ставил бот" << 3 << true;
        QTest::newRow("sales") << 1 << 1 << 5 << "ваши продажи" << 5 << false;
        QTest::newRow("market, no sales") << 2 << 0 << 0 << "самая дешёвая цена на маркете, не наша" << 2 << false;
    }
    void historySource() {
        QFETCH(int, snapshots);
        QFETCH(int, own);
        QFETCH(int, sales);
        QFETCH(QString, source);
        QFETCH(int, points);
        QFETCH(bool, yourSales);
        const IntentAnswer a = history(historyJson(snapshots, own, sales));
        const QStringList lines = labelsOf(a);
        // The last line names the source and counts its points, with the plural taken from the
        // same number.
        QCOMPARE(lines.last(), QStringLiteral("По данным: ") + source + QStringLiteral(" · ") + QString::number(points) +
                                   QStringLiteral(" ") + ruPlural(points, "замер", "замера", "замеров"));
        QCOMPARE(chartOf(a)->points.size(), points);
        const bool hasSales = std::any_of(lines.begin(), lines.end(),
                                          [](const QString& l) { return l.startsWith(QStringLiteral("Ваши продажи за ")); });
        QCOMPARE(hasSales, yourSales);
    }

    void historyFigures() {
        // The series is emptied first and then filled by hand, as the ready-made one is already in
        // order and has only good prices.
        Json h = historyJson(0, 0, 0);
        // Out of order, with a zero, a negative and another currency's point left out.
        h["snapshots"] = Json::array({snap(4, 90000), snap(0, 100000), snap(2, 80000), snap(3, 0), snap(5, -5),
                                      snap(1, 120000), snap(6, 999999, "USD"), snap(7, 90000)});
        // The two RUB sales average 100000.5 and are expected to read as 100000. Including the USD
        // sale would give 2 sales more than allowed by one and pull the average far down.
        h["sales"] = Json::array({sale(1, 100000), sale(2, 100001), sale(3, 5000, "USD")});
        const IntentAnswer a = history(h);
        // The change compares the first and last kept points by date: 100000 on 01.11 and 90000 on
        // 08.11, so −10 percent. Taken in the order of the answer, the first price would have been
        // 90000 and the change zero.
        QCOMPARE(a.title, QStringLiteral("AK-47 | Redline (Field-Tested): ") + percentText(-10.0) + QStringLiteral(" за месяц"));
        const GainLine* gain = gainAt(a, 0);
        QVERIFY(gain && gain->falling);
        QCOMPARE(gain->label, QStringLiteral("01.11 → сейчас"));
        QCOMPARE(*gain->move, rub(100000) + QStringLiteral(" → ") + rub(90000));
        QCOMPARE(*gain->change, percentText(-10.0));
        // The dates decide the order, and the points of days 3, 5 and 6 are gone: zero, negative
        // and in dollars. The two equal prices at the end both stay, so repeats are not merged.
        QCOMPARE(chartOf(a)->points, (QList<double>{100000, 120000, 80000, 90000, 90000}));
        QCOMPARE(chartOf(a)->caption, QStringLiteral("Цена за месяц · 01.11 — 08.11"));
        QVERIFY(!chartOf(a)->bars);
        // For the price path the seven days are cut into five parts of 1.4 days. The first holds
        // 100000 and 120000 and shows the upper median, 120000. An empty part is skipped, which is
        // why four prices are joined and not five.
        const QStringList lines = labelsOf(a);
        QVERIFY(lines.contains(QStringLiteral("Минимум — ") + rub(80000) + QStringLiteral(" · 03.11")));
        QVERIFY(lines.contains(QStringLiteral("Максимум — ") + rub(120000) + QStringLiteral(" · 02.11")));
        QVERIFY(lines.contains(QStringLiteral("Ваши продажи за месяц — 2 шт · в среднем ") + rub(100000)));
        // Five parts of seven days: 01.11–02.11 | 03.11 | 05.11 | 08.11 (the 4th part is empty).
        QVERIFY2(lines.contains(QStringLiteral("Путь цены — ") + QStringList{rub(120000), rub(80000), rub(90000), rub(90000)}.join(" → ")),
                 qPrintable(lines.join('\n')));
    }

    void historyTwoPointsHaveNoPath() {
        // Two points are enough for a chart, but a path would only repeat the two prices already
        // on the gain line, so none is shown.
        const IntentAnswer a = history(historyJson(2, 0, 0));
        for (const QString& l : labelsOf(a)) QVERIFY(!l.startsWith(QStringLiteral("Путь цены")));
        QCOMPARE(chartOf(a)->points.size(), 2);
    }

    void historyChartPoints_data() {
        QTest::addColumn<int>("snapshots");
        QTest::addColumn<int>("points");
        // The limit of 48 points is checked through the card here and not through thinned alone,
        // with one case at the limit and one just over it.
        QTest::newRow("48") << 48 << 48;
        QTest::newRow("49") << 49 << 48;
    }
    void historyChartPoints() {
        QFETCH(int, snapshots);
        QFETCH(int, points);
        const IntentAnswer a = history(historyJson(snapshots, 0, 0));
        const ChartLine* chart = chartOf(a);
        QCOMPARE(chart->points.size(), points);
        QCOMPARE(chart->points.first(), 100000.0);
        // Thinning must not move the end of the line: with 49 snapshots the last price is still
        // 148000.
        QCOMPARE(chart->points.last(), 100000.0 + 1000 * (snapshots - 1));
    }

    void historyTooShort() {
        // One point in each of the three series: together they are three, but no single source
        // reaches two, and different sources are not added up. The single reading shown is the
        // market snapshot of 100000, not the bot's price or the sale.
        Json one = historyJson(1, 1, 1);
        IntentAnswer a = history(one);
        QCOMPARE(a.title, QStringLiteral("По AK-47 | Redline (Field-Tested) за месяц истории нет"));
        QCOMPARE(labelsOf(a), (QStringList{QStringLiteral("Есть один замер: ") + rub(100000) + QStringLiteral(" · 01.11"),
                                           "Бот записывает цену скинов, которые торгует или отслеживает. Что он стоит сейчас — на карточке скина."}));
        QVERIFY(!a.topic);
        // A card without history still offers its four steps, so the user can go on to the present
        // price or a longer period.
        QCOMPARE(a.steps.size(), 4);
        // With no point at all the line about a single reading goes too, and only the explanation
        // is left.
        a = history(historyJson(0, 0, 0));
        QCOMPARE(a.lines.size(), 1);
        server().answerJson("GET", "/items/price-history", Json{{"error", "x"}}, 500);
        QVERIFY(fails(historyCard(redline(QStringLiteral("Field-Tested")), QStringLiteral("история"), *_f.live)));
    }

    void historyOfTenThousandPoints() {
        Json h = historyJson(0, 0, 0);
        // Readings 700 seconds apart make about 81 days for 10000 points, which fits into the
        // three months asked for. The multiplication by 7919 scatters the prices between 100000
        // and 104999 in a repeatable way, so the sorting of values has real work to do.
        for (int i = 0; i < 10000; ++i)
            h["snapshots"].push_back(Json{{"price", 100000 + (i * 7919) % 5000},
                                          {"currency", "RUB"},
                                          {"capturedAt", fromQString(QDateTime(QDate(2026, 9, 1), QTime(0, 0), Qt::UTC)
                                                                         .addSecs(qint64(i) * 700)
                                                                         .toString(Qt::ISODateWithMs))}});
        // No clock is read: a reading that ran away on the long history is left to the test's own
        // time-out.
        const IntentAnswer a = history(h, QStringLiteral("история цен за 3 месяца"));
        // The chart is cut to 48 points, while the source line still counts all 10000 readings it
        // was made from.
        QCOMPARE(chartOf(a)->points.size(), 48);
        QVERIFY(labelsOf(a).last().contains(QStringLiteral("10000 замеров")));
    }

    // ---- buying preferences ----

    void asksPrefs_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("asks");
        // A request to remember counts only when it also names something that can be kept, such as
        // a kind, a budget or a site. «запомни это» names nothing, and «запомнил» is another word,
        // so a match inside a word must not count.
        QTest::newRow("remember") << "запомни: беру только ножи, бюджет 30к, площадки lis-skins и tradeit" << true;
        QTest::newRow("remember, capitals") << "Запомни: Бюджет 30к" << true;
        QTest::newRow("only, with ё") << "беру только кейсы, учтёшь?" << true;
        QTest::newRow("only") << "я беру только перчатки" << true;
        QTest::newRow("remember, nothing named") << "запомни это" << false;
        QTest::newRow("remember inside a word") << "запомнил ножи" << false;
        QTest::newRow("show") << "что ты обо мне помнишь?" << true;
        QTest::newRow("my preferences") << "мои предпочтения" << true;
        QTest::newRow("forget") << "забудь все мои предпочтения" << true;
        QTest::newRow("English forget") << "forget preferences" << true;
        QTest::newRow("English show") << "my preferences?" << true;
        // An equals sign or an arrow marks a formula or a list of changes, which other parts of
        // the shell may want to answer, so such texts are refused even when they start with a
        // remember word.
        QTest::newRow("formula") << "запомни: нож = 30к" << false;
        QTest::newRow("a change list") << "учти бюджет 10к -> 20к" << false;
        QTest::newRow("plain question") << "сколько стоят ножи" << false;
        QTest::newRow("empty") << "   " << false;
        // The padding ends in a letter so that trimming the text cannot bring it back under the
        // length limit.
        QTest::newRow("too long") << QString("запомни: ножи" + QString(400, QLatin1Char(' ')) + "x") << false;
    }
    void asksPrefs() {
        QFETCH(QString, text);
        QFETCH(bool, asks);
        QCOMPARE(asksPreferences(text), asks);
    }

    void rememberShowsReply() {
        // The reply is deliberately untidy: the budget has a fraction, which is rounded to
        // 3000000, and the list of kinds holds a number, which is skipped without losing the knife
        // beside it.
        server().answerJson("POST", "/oracle/preferences",
                            Json{{"preferences", Json{{"budgetMinor", 3000000.4}, {"kinds", Json::array({"knife", 5})}}},
                                 {"words", "ножи, бюджет 30 000 ₽"},
                                 {"reply", "Запомнила: ножи, бюджет 30 000 ₽."}});
        const QString typed = QStringLiteral("Запомни: беру только ножи, бюджет 30к");
        const IntentAnswer w = preferencesCard(typed, *_f.live);
        QCOMPARE(w.title, QStringLiteral("Запоминаю…"));
        QCOMPARE(w.accent, QRgb(0xFF9D7BFF));
        const IntentAnswer a = run(w);
        // The server gets the sentence exactly as typed, capital letter included. The reading of
        // it is done there and not in the card.
        QCOMPARE(toQString(server().last().json()["text"]), typed);
        QCOMPARE(a.title, QStringLiteral("Мои заметки о вас"));
        QCOMPARE(labelsOf(a), QStringList{"Запомнила: ножи, бюджет 30 000 ₽."});
        QCOMPARE(stepsOf(a), (QStringList{"*Что купить?что купить", "Забыть?забудь мои предпочтения"}));
        // The builder stores the new preferences on the shared live object, so later cards can use
        // them. The words come from the top level of the reply, beside the preferences.
        QVERIFY(_f.live->prefs);
        QCOMPARE(_f.live->prefs->budgetMinor, std::optional<qint64>(3000000));
        QCOMPARE(_f.live->prefs->kinds, QStringList{"knife"});
        QCOMPARE(_f.live->prefs->words, QStringLiteral("ножи, бюджет 30 000 ₽"));
    }

    void forgetLeavesNone() {
        // Something is already remembered before the request, so the test shows that the reply
        // replaces it.
        _f.live->prefs = DorudodPreferences{};
        // A zero budget and an empty list of sites both count as nothing set, so the record is
        // empty although it came with words.
        server().answerJson("POST", "/oracle/preferences",
                            Json{{"preferences", Json{{"budgetMinor", 0}, {"venues", Json::array()}}},
                                 {"words", "ничего"},
                                 {"reply", "Забыла всё."}});
        const IntentAnswer a = run(preferencesCard(QStringLiteral("забудь мои предпочтения"), *_f.live));
        QCOMPARE(a.title, QStringLiteral("Предпочтений нет"));
        QCOMPARE(labelsOf(a), QStringList{"Забыла всё."});
        QVERIFY(a.steps.isEmpty());
        // The record itself stays present and is merely empty. That differs from the case where no
        // preferences were ever loaded.
        QVERIFY(_f.live->prefs->isEmpty());
    }

    void notRemembered_data() {
        QTest::addColumn<int>("how");
        QTest::addColumn<QString>("line");
        const QString example =
            QStringLiteral("Скажите, например: «запомни: беру только ножи, бюджет 30к, площадки lis-skins и tradeit».");
        // Three ways to fail share one title but not one explanation: an unreadable sentence gets
        // an example to follow, a refusal shows the server's own message, and no connection gets
        // the gateway's text.
        QTest::newRow("server could not read it") << 0 << example;
        QTest::newRow("demo refusal") << 1 << "Это демо: изменения не сохраняются.";
        QTest::newRow("no answer") << 2 << QString::fromUtf8(gatewayTexts::kNoConnection.ru);
    }
    void notRemembered() {
        QFETCH(int, how);
        QFETCH(QString, line);
        if (how == 0) server().answerJson("POST", "/oracle/preferences", Json{{"error", "unreadable"}}, 422);
        if (how == 1)
            server().answerJson("POST", "/oracle/preferences",
                                Json{{"error", "demo_read_only"}, {"message", "Это демо: изменения не сохраняются."}}, 403);
        if (how == 2) server().setDown(true);
        // run is used on purpose: these failures are turned into a card, and a builder that let
        // them through would end the program here.
        const IntentAnswer a = run(preferencesCard(QStringLiteral("запомни: ножи"), *_f.live));
        QCOMPARE(a.title, QStringLiteral("Не разобрала, что запомнить"));
        QCOMPARE(a.accent, QRgb(0xFFA3B0C2));
        QCOMPARE(labelsOf(a), QStringList{line});
        QVERIFY(a.steps.isEmpty());
        // A failed attempt leaves the preferences unset, so nothing is taken as remembered that
        // the server did not confirm.
        QVERIFY(!_f.live->prefs);
    }

    void prefsRecord_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<std::optional<qint64>>("budget");
        QTest::addColumn<QString>("words");
        QTest::addColumn<bool>("empty");
        // The words beside the preferences win over those inside. The budget is rounded to the
        // nearest whole unit, with the half going up, so 1500.5 becomes 1501.
        QTest::newRow("words beside the preferences")
            << R"({"preferences":{"budgetMinor":1500.5,"words":"inner"},"words":"outer"})" << std::optional<qint64>(1501)
            << "outer" << false;
        // A negative budget is dropped, and a currency alone does not make the record count as
        // filled. The same goes for words alone two rows below, while a single site is enough.
        QTest::newRow("negative budget") << R"({"preferences":{"budgetMinor":-5,"currency":"USD"}})"
                                         << std::optional<qint64>() << "" << true;
        QTest::newRow("budget as text") << R"({"preferences":{"budgetMinor":"100"}})" << std::optional<qint64>() << ""
                                        << true;
        QTest::newRow("words only") << R"({"preferences":{},"words":"ничего"})" << std::optional<qint64>() << "ничего" << true;
        QTest::newRow("no object") << R"({"preferences":[1],"words":3})" << std::optional<qint64>() << "" << true;
        QTest::newRow("a venue") << R"({"preferences":{"venues":["avan"]}})" << std::optional<qint64>() << "" << false;
    }
    void prefsRecord() {
        QFETCH(QString, answer);
        QFETCH(std::optional<qint64>, budget);
        QFETCH(QString, words);
        QFETCH(bool, empty);
        // The answers are written as raw text and parsed here, so wrong types, such as a list in
        // place of the object, reach the reader as a server could send them.
        const DorudodPreferences p = DorudodPreferences::fromJson(parseJson(answer.toUtf8()));
        QCOMPARE(p.budgetMinor, budget);
        QCOMPARE(p.words, words);
        QCOMPARE(p.isEmpty(), empty);
    }

    void withoutPrefsWords_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("out");
        QTest::newRow("plain") << "что купить без предпочтений" << "что купить";
        // Taking out the phrase leaves double spaces on both sides, which have to shrink to one.
        // The last row shows that the ends are trimmed even when there was no phrase to remove.
        QTest::newRow("mine, in the middle") << "что купить  без моих предпочтений  на 5к" << "что купить на 5к";
        QTest::newRow("nothing to take") << " что купить " << "что купить";
    }
    void withoutPrefsWords() {
        QFETCH(QString, text);
        QFETCH(QString, out);
        QCOMPARE(withoutPreferenceWords(text), out);
    }

    void planWords_data() {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<std::optional<QString>>("out");
        const QStringList knivesGloves{"knife", "gloves"};
        // The budget of 3000000 minor units is written as 30000 in the request. One in dollars is
        // not added, because the number alone would be read as another currency, but the kinds
        // still are.
        QTest::newRow("budget and kinds") << "что купить" << "RUB" << knivesGloves
                                          << std::optional<QString>("что купить на 30000 ножи и перчатки");
        QTest::newRow("dollar budget not added") << "что купить" << "USD" << knivesGloves
                                                 << std::optional<QString>("что купить ножи и перчатки");
        QTest::newRow("kinds without words") << "что купить" << "USD" << QStringList{"rifle"} << std::optional<QString>();
        // A kind that has no words adds nothing, and nothing to add means no result instead of the
        // unchanged request. With a budget already in the text, the remembered one is not put in a
        // second time.
        QTest::newRow("a budget named keeps it") << "что купить на 5000" << "RUB" << QStringList{"rifle"}
                                                 << std::optional<QString>();
        QTest::newRow("no plan ask") << "привет" << "RUB" << knivesGloves << std::optional<QString>();
        QTest::newRow("without preferences") << "что купить без предпочтений" << "RUB" << knivesGloves
                                             << std::optional<QString>();
    }
    void planWords() {
        QFETCH(QString, request);
        QFETCH(QString, currency);
        QFETCH(QStringList, kinds);
        QFETCH(std::optional<QString>, out);
        DorudodPreferences p;
        p.budgetMinor = 3000000;
        p.currency = currency;
        p.kinds = kinds;
        QCOMPARE(preferredPlanWords(request, p), out);
        // No preferences and empty ones behave alike, so the caller need not tell them apart.
        QCOMPARE(preferredPlanWords(request, std::nullopt), std::optional<QString>());
        QCOMPARE(preferredPlanWords(request, DorudodPreferences{}), std::optional<QString>());
    }

    void leadWrapsBuilders() {
        IntentAnswer inner;
        inner.title = QStringLiteral("План");
        inner.lines = {QStringLiteral("строка")};
        IntentStep own;
        own.label = QStringLiteral("Свой");
        inner.steps = {own};
        // The inner lambda is a coroutine, and its closure is gone once the call returns the task.
        // It captures nothing, so the task can safely be finished later. A capture here would
        // dangle.
        inner.later = [] {
            return []() -> QCoro::Task<IntentAnswer> {
                IntentAnswer done;
                done.title = QStringLiteral("Готово");
                done.lines = {QStringLiteral("итог")};
                co_return done;
            }();
        };
        inner.again = [] {
            return []() -> QCoro::Task<std::optional<IntentAnswer>> { co_return std::nullopt; }();
        };
        IntentStep without;
        without.label = QStringLiteral("Без предпочтений");
        without.ask = QStringLiteral("что купить без предпочтений");
        // The lead goes before the lines and the extra step after the steps. The same must also
        // happen to what the later part returns, or the lead would vanish as soon as the waiting
        // card is replaced.
        const IntentAnswer led = withLead(inner, LeadLine{QStringLiteral("По вашим предпочтениям: ножи")}, without);
        QCOMPARE(led.title, QStringLiteral("План"));
        QCOMPARE(labelsOf(led), (QStringList{"По вашим предпочтениям: ножи", "строка"}));
        QCOMPARE(stepsOf(led), (QStringList{"Свой", "Без предпочтений?что купить без предпочтений"}));
        const IntentAnswer later = run(led);
        QCOMPARE(later.title, QStringLiteral("Готово"));
        QCOMPARE(labelsOf(later), (QStringList{"По вашим предпочтениям: ножи", "итог"}));
        // The step «Свой» belonged to the waiting card and does not carry over. The finished card
        // has none of its own, so only the added one is left.
        QCOMPARE(stepsOf(later), QStringList{"Без предпочтений?что купить без предпочтений"});
        auto again = settle(led.again());
        QVERIFY(again.ok());
        // An empty result of again must pass through as empty. Wrapping it would turn nothing new
        // into a card made of the lead alone.
        QVERIFY(!*again.value);
    }

    // ---- demo answers ----

    void demoAnswersTheCards() {
        // The address is on the local machine and serves only to build the client; what is checked
        // below is the demo's own set of answers.
        auto client = demoClient(QStringLiteral("https://127.0.0.1:9"));
        ShellLive demo(client, [client] { return client; });
        const IntentAnswer redlineMonth = run(historyCard(redline(QStringLiteral("Field-Tested")), QStringLiteral("за месяц"), demo));
        QVERIFY2(redlineMonth.title.startsWith(QStringLiteral("AK-47 | Redline (Field-Tested): ")), qPrintable(redlineMonth.title));
        QVERIFY(labelsOf(redlineMonth).last().contains(QStringLiteral("31 замер")));
        QVERIFY(labelsOf(redlineMonth).join('\n').contains(QStringLiteral("Ваши продажи за месяц — 11 шт")));
        // Another skin of the story draws its own week.
        SkinMatch other = redline(QStringLiteral("Field-Tested"));
        // Only the finish changes, so the demo has to look at the skin's name and not give every
        // request the same story.
        other.finish = QStringLiteral("Slate");
        const IntentAnswer slate = run(historyCard(other, QStringLiteral("за неделю"), demo));
        QVERIFY(chartOf(slate));
        QVERIFY2(slate.title.startsWith(QStringLiteral("AK-47 | Slate (Field-Tested)")), qPrintable(slate.title));
        const IntentAnswer movers = run(moversCard(QStringLiteral("как там рынок, изменения"), demo));
        QCOMPARE(movers.title, QStringLiteral("Что движется на рынке"));
        // Two headings and four movers on each side make ten lines, so the demo must supply at
        // least four rising and four falling skins.
        QCOMPARE(movers.lines.size(), 10);
        QVERIFY(!run(topSkinsCard(QStringLiteral("топ продаж"), demo)).lines.isEmpty());
        // The demo has preferences from the start, with words to show for them, yet it refuses to
        // store new ones. That refusal arrives as a normal card, the same as in notRemembered.
        const auto kept = settle(demo.preferences());
        QVERIFY(kept.ok() && *kept.value && !(*kept.value)->isEmpty());
        QVERIFY(!(*kept.value)->words.isEmpty());
        const IntentAnswer refused = run(preferencesCard(QStringLiteral("запомни: ножи"), demo));
        QCOMPARE(refused.title, QStringLiteral("Не разобрала, что запомнить"));
        QVERIFY(labelsOf(refused).first().startsWith(QStringLiteral("Это демо")));
    }
};

// The test class is declared in a source file and uses Q_OBJECT, so the generated moc code has to
// be included after it. Without that include the class would not link.
QUANDREL_TEST(TstMarketCards);
#include "tst_market_cards.moc"
