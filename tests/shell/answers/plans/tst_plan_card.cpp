// The buying plan's card: title, lines in order, the walk through venue pages with its hint,
// the notes on one pick, who receives and what to top up on each venue.
#include <QtTest>

#include "plan_card_fixture.h"
#include "shell/answers/plans/budget_plan_card.h"
#include "shell/answers/plans/tradeit_notes.h"
#include "shell/cards/plan_runner.h"
#include "shell/cards/plan_session.h"
#include "task_wait.h"
#include "test_registry.h"
#include "utils/money_text.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Has no words about a share of the budget, so the card leaves it unchanged and tests can compare
// it whole. shareRuleFollowsThePicks uses a text of its own that has them.
const QString kHow = QStringLiteral("Лучшее: по ожидаемому % за 2 недели.");

// Builds the card with fixed surroundings: a lead line, an extra step and a deal query with a
// word, a top price and a count. The fixed values let a test see which parts of the query the
// arbitrage step keeps. Without progress the card is the one shown before any page was opened.
IntentAnswer cardFor(const BudgetPlan& plan, const std::optional<PlanProgress>& progress = std::nullopt,
                     const QHash<QString, QString>& rarities = {}, const std::optional<ReceiveOn>& receiveOn = {},
                     const QMap<QString, qint64>& funds = {}, const QSet<QString>& said = {}) {
    DealQuery list;
    list.words = {QStringLiteral("ak")};
    list.maxPrice = 100.0;
    list.count = 8;
    return budgetPlanCard(plan, {}, kHow, {QStringLiteral("lead")}, list, funds, std::make_shared<PlanSession>(), rarities,
                          receiveOn, said, {askStep(QStringLiteral("extra"), QStringLiteral("extra"))}, std::nullopt,
                          TradeitBatches{}, progress);
}

// The first step whose label starts with the prefix, or null. The pointer goes into the answer's
// own list, so the answer must be kept in a variable while the step is in use; a temporary card is
// fit only for a check for null.
const IntentStep* stepNamed(const IntentAnswer& a, const QString& prefix) {
    for (const IntentStep& s : a.steps) {
        if (s.label.startsWith(prefix)) return &s;
    }
    return nullptr;
}

// Gives plain text lines only. Summaries, notes, buy lines and the fold are skipped, so an index
// here is not an index in the card's lines, and text inside the fold is never found.
QStringList textLines(const IntentAnswer& a) {
    QStringList out;
    for (const AnswerLine& l : a.lines) {
        if (const auto* t = std::get_if<QString>(&l)) out.append(*t);
    }
    return out;
}

// A runner that opens at most `each` pages a press and counts them.
PlanRunner runnerOpening(int each, int* opened) {
    // Stands in for the browser: with `each` at 1 it behaves like one that lets a single window
    // through. The counter is added to and never reset, so one variable can follow several
    // presses; it must outlive the runs.
    PlanRunner r;
    r.openPages = [each, opened](QList<ActionPage> pages) -> QCoro::Task<int> {
        const int n = int(std::min<qsizetype>(each, pages.size()));
        *opened += n;
        co_return n;
    };
    return r;
}

// Three copies of two skins on two venues: 2 × 100'000 on lis-skins and 1 × 200'000 on Waxpeer,
// whose last value is the ratio of the price paid to the price shown. Well under half of the
// 1'000'000 is spent, so the card has money left to report.
BudgetPlan twoVenuePlan() {
    return planOf(1'000'000, {planPick(QStringLiteral("AK-47 | Redline (Field-Tested)"),
                                       {{QStringLiteral("lis-skins"), QStringLiteral("lis-skins"), 100'000, 2}}, 150'000),
                              planPick(QStringLiteral("AWP | Asiimov (Field-Tested)"),
                                       {{QStringLiteral("waxpeer"), QStringLiteral("Waxpeer"), 200'000, 1, 1.05}}, 300'000)});
}

// An empty `key` means that nothing is known about the venue's key, and the line then says nothing
// of it; only false gives the words about a missing key.
ReceiverPick receiver(const QString& id, const QString& label, bool maFile, qint64 free,
                      std::optional<bool> key = std::nullopt) {
    ReceiverPick r;
    r.accountId = id;
    r.label = label;
    r.maFile = maFile;
    r.free = free;
    r.venueKey = key;
    return r;
}

}  // namespace

// The plans are made by hand and handed straight to budgetPlanCard or to the function that writes
// one line, so each test sets just the fields its text depends on. Server, router and planner take
// no part.
class TstPlanCard final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void emptyPlanCard() {
        const IntentAnswer a = cardFor(planOf(1'000'000, {}));
        QCOMPARE(a.title, QStringLiteral("На ") + moneyText(1'000'000, QStringLiteral("RUB")) +
                              QStringLiteral(" выгодного сейчас нет"));
        // With no picks there is no fold, so the explanation stands in the card as a plain line.
        QCOMPARE(textLines(a), (QStringList{QStringLiteral("lead"), kHow}));
        for (const AnswerLine& l : a.lines) {
            QVERIFY(!std::holds_alternative<PlanSummaryLine>(l));
            QVERIFY(!std::holds_alternative<FoldLine>(l));
            QVERIFY(!std::holds_alternative<BuyLine>(l));
        }
        QCOMPARE(a.steps.size(), 2);
        QCOMPARE(a.steps.at(0).label, QStringLiteral("Открыть арбитраж"));
        // There are no pages to open, so opening the arbitrage takes the primary place. The query
        // reaches it as given, with its word and its count of 8, since there are no picked names
        // to search by.
        QVERIFY(a.steps.at(0).primary);
        QCOMPARE(a.steps.at(0).open, QStringLiteral("buying"));
        QCOMPARE(a.steps.at(0).deal->words, QStringList{QStringLiteral("ak")});
        QCOMPARE(a.steps.at(0).deal->count, 8);
        QCOMPARE(a.steps.at(1).label, QStringLiteral("extra"));
        QCOMPARE(a.topic, QStringLiteral("plan"));
        QCOMPARE(a.accent, QRgb(0xFFF2E35C));
        QVERIFY(a.plan);
    }

    // The sums expected here come from the plan's own methods: the test checks where and how the
    // card shows them, not the arithmetic behind them.
    void planWithPicks() {
        const BudgetPlan plan = twoVenuePlan();
        const IntentAnswer a = cardFor(plan);
        const QString profit = moneyText(plan.saleProfitMinor(), QStringLiteral("RUB"), MoneyStyle{.showSign = true});
        QCOMPARE(a.title, QStringLiteral("На ") + moneyText(1'000'000, QStringLiteral("RUB")) +
                              QStringLiteral(": 3 копии, прибыль ≈") + profit);
        // lead, summary, top-up, buy lines, then the fold.
        QVERIFY(std::holds_alternative<QString>(a.lines.at(0)));
        const auto* summary = std::get_if<PlanSummaryLine>(&a.lines.at(1));
        QVERIFY(summary);
        QCOMPARE(summary->copies, 3);
        QCOMPARE(summary->lead, QStringLiteral("Лучшее"));
        QCOMPARE(summary->spend, moneyText(plan.spentMinor(), QStringLiteral("RUB")));
        QVERIFY(summary->left.has_value());
        // The lines are read by position, and std::get throws if another kind of line stands
        // there, so a new line put in before this one breaks the test.
        QVERIFY(std::get<QString>(a.lines.at(2)).startsWith(QStringLiteral("Закинуть на площадки: ")));
        int buys = 0;
        for (const AnswerLine& l : a.lines) buys += std::holds_alternative<BuyLine>(l) ? 1 : 0;
        QCOMPARE(buys, 2);
        const auto* fold = std::get_if<FoldLine>(&a.lines.last());
        QVERIFY(fold);
        QCOMPARE(fold->title, QStringLiteral("Как это работает"));
        // The explanation opens the fold, and the statement that the bot does not buy by itself
        // closes it; anything added between the two leaves this test passing.
        QCOMPARE(std::get<QString>(fold->items().first()), kHow);
        QVERIFY(std::get<QString>(fold->items().last()).startsWith(QStringLiteral("Бот сам не покупает")));

        const IntentStep* arbitrage = stepNamed(a, QStringLiteral("Открыть в арбитраже"));
        QVERIFY(arbitrage);
        QVERIFY(!arbitrage->primary);
        // With picks the step looks for their exact names in place of the query's words, which
        // must be empty by then. The top price is kept, while the count is 5 and no longer the 8
        // passed in.
        QCOMPARE(arbitrage->deal->names, (QStringList{plan.picks.at(0).row.marketHashName, plan.picks.at(1).row.marketHashName}));
        // The 2 counts skins, not the 3 copies of the title.
        QCOMPARE(arbitrage->deal->label, QStringLiteral("скины из ответа zirudorы (2)"));
        QCOMPARE(arbitrage->deal->count, 5);
        QCOMPARE(arbitrage->deal->maxPrice, std::optional<double>(100.0));
        QVERIFY(arbitrage->deal->words.isEmpty());
        const IntentStep* walk = stepNamed(a, QStringLiteral("Открыть все площадки (2)"));
        QVERIFY(walk);
        // Once there are several pages to open, the walk is the primary step and the arbitrage
        // step gives that place up.
        QVERIFY(walk->primary);
        QVERIFY(walk->desktopOnly);
        QVERIFY(walk->plan);
        QCOMPARE(a.steps.last().label, QStringLiteral("extra"));
    }

    // An unknown code must leave the name without a colour of its own, not with some default one.
    void rarityColours_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<std::optional<QRgb>>("colour");
        QTest::newRow("covert") << "co" << std::optional<QRgb>(0xFFF17D7D);
        QTest::newRow("mil-spec") << "m" << std::optional<QRgb>(0xFF8398FF);
        QTest::newRow("unknown code") << "zz" << std::optional<QRgb>();
    }
    void rarityColours() {
        QFETCH(QString, code);
        QFETCH(std::optional<QRgb>, colour);
        const BudgetPlan plan = twoVenuePlan();
        // The map is keyed by the name without its wear, while the pick's full name ends in
        // "(Field-Tested)"; the colour is found only if the card drops that part first.
        const IntentAnswer a = cardFor(plan, std::nullopt, {{QStringLiteral("AK-47 | Redline"), code}});
        const BuyLine* first = nullptr;
        for (const AnswerLine& l : a.lines) {
            // Each pass overwrites `first`, with null for a line of another kind, and the break
            // keeps the first hit. If there is no buy line it is null after the loop, which the
            // next check catches.
            if ((first = std::get_if<BuyLine>(&l))) break;
        }
        QVERIFY(first);
        QCOMPARE(first->nameColor, colour);
        // This name is in the map with a code that has a colour, and still gets none.
        QCOMPARE(rarityColorOf(QStringLiteral("Sticker"), {{QStringLiteral("Sticker"), QStringLiteral("co")}}),
                 std::optional<QRgb>());
    }

    // Two pages and a browser that opens one a press. The first press leaves a page over, so the
    // card gives the hint and offers "2 из 2"; the second opens it, the hint goes and the step is
    // back to the whole walk.
    void walkMovesAndHintsOnce() {
        const BudgetPlan plan = twoVenuePlan();
        const IntentAnswer fresh = cardFor(plan);
        QVERIFY(!textLines(fresh).join(u'\n').contains(QStringLiteral("Браузер открывает")));
        int opened = 0;
        // A press does not change the card it was made on: the step's task gives a new card, and
        // the next press has to be taken from that one.
        const IntentAnswer second = awaitTask(stepNamed(fresh, QStringLiteral("Открыть все"))->plan(runnerOpening(1, &opened)));
        QCOMPARE(opened, 1);
        const QStringList lines = textLines(second);
        // Checked before the lines are read by index, as QList::at must not be called past the
        // end.
        QVERIFY(lines.size() >= 3);
        QCOMPARE(lines.at(0), QStringLiteral("lead"));
        QVERIFY(lines.at(1).startsWith(QStringLiteral("Открыл")));
        QVERIFY(lines.at(2).startsWith(QStringLiteral("Браузер открывает одно окно")));
        QVERIFY(lines.at(2).contains(QStringLiteral("vovuzuro.app (значок")));
        const IntentStep* next = stepNamed(second, QStringLiteral("Открыть следующую"));
        QVERIFY(next);
        QCOMPARE(next->label, QStringLiteral("Открыть следующую — 2 из 2"));

        const IntentAnswer third = awaitTask(next->plan(runnerOpening(1, &opened)));
        // The counter runs on from the first press, so 2 means that one more page was opened and
        // the walk did not start over.
        QCOMPARE(opened, 2);
        QVERIFY(!textLines(third).join(u'\n').contains(QStringLiteral("Браузер открывает")));
        QVERIFY(stepNamed(third, QStringLiteral("Открыть все площадки (2)")));
    }

    void walkOpeningAllShowsNoHint() {
        const IntentAnswer fresh = cardFor(twoVenuePlan());
        int opened = 0;
        // The runner would open up to 5, but there are only 2 pages, so the count is min(5, 2) =
        // 2. Nothing was held back by the browser, and the hint about it would be wrong.
        const IntentAnswer after = awaitTask(stepNamed(fresh, QStringLiteral("Открыть все"))->plan(runnerOpening(5, &opened)));
        QCOMPARE(opened, 2);
        QVERIFY(!textLines(after).join(u'\n').contains(QStringLiteral("Браузер открывает")));
        QVERIFY(stepNamed(after, QStringLiteral("Открыть все площадки (2)")));
    }

    // Three copies of one skin on one venue still make a single page, and a walk through one page
    // is not offered.
    void onePageHasNoWalk() {
        const BudgetPlan plan = planOf(1'000'000, {planPick(QStringLiteral("AK-47 | Redline (Field-Tested)"),
                                                            {{QStringLiteral("lis-skins"), QStringLiteral("lis-skins"), 100'000, 3}})});
        QCOMPARE(PlanProgress::start(plan).walk.pages().size(), 1);
        QVERIFY(!stepNamed(cardFor(plan), QStringLiteral("Открыть все")));
    }

    // The last row sets filledPastPace without concentrated and expects silence: the first flag
    // only chooses between the two warnings, and the second decides whether there is one.
    void concentratedWarnings_data() {
        QTest::addColumn<bool>("concentrated");
        QTest::addColumn<bool>("filled");
        QTest::addColumn<QString>("start");
        QTest::newRow("filled past pace") << true << true << "Других выгодных копий";
        QTest::newRow("few good deals") << true << false << "Хороших сделок мало";
        QTest::newRow("spread out") << false << true << "";
    }
    void concentratedWarnings() {
        QFETCH(bool, concentrated);
        QFETCH(bool, filled);
        QFETCH(QString, start);
        BudgetPlan plan = twoVenuePlan();
        // Both flags are put on top of a finished plan whose picks stay the same, so the warning
        // can only come from the flags and not from the shares.
        plan.concentrated = concentrated;
        plan.filledPastPace = filled;
        QStringList warns;
        for (const AnswerLine& l : cardFor(plan).lines) {
            if (const auto* n = std::get_if<NoteLine>(&l); n && n->tone == NoteTone::warn) warns.append(n->text);
        }
        if (start.isEmpty()) {
            QVERIFY(warns.isEmpty());
        } else {
            QCOMPARE(warns.size(), 1);
            QVERIFY(warns.first().startsWith(start));
        }
    }

    // Fewer copies than advised were taken because no more were known at a fitting price. The
    // sentence changes its ending with the number, so one copy and several each have a row.
    void pickWhyWhenAllKnownTaken_data() {
        QTest::addColumn<int>("copies");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one copy") << 1 << "Список советует 4; по цене не дороже минимальной +5% сейчас известны только 1 шт. — взята.";
        QTest::newRow("two copies") << 2 << "Список советует 4; по цене не дороже минимальной +5% сейчас известны только 2 шт. — взяты все.";
    }
    void pickWhyWhenAllKnownTaken() {
        QFETCH(int, copies);
        QFETCH(QString, expected);
        BudgetPick pick = planPick(QStringLiteral("AK-47 | Redline (Field-Tested)"),
                                   {{QStringLiteral("lis-skins"), QStringLiteral("lis-skins"), 100'000, copies}});
        pick.row.suggestedCopies = 4;
        // Without this flag the note would blame the share of the budget, as in pickWhyByShare.
        pick.allKnownTaken = true;
        QCOMPARE(pickNote(pick, false, std::nullopt), std::optional<QString>(expected));
    }

    void pickWhyByShare() {
        BudgetPick pick = planPick(QStringLiteral("AK-47 | Redline (Field-Tested)"),
                                   {{QStringLiteral("lis-skins"), QStringLiteral("lis-skins"), 100'000, 2}});
        pick.row.suggestedCopies = 5;
        // The second argument tells that the plan is concentrated, which turns the fifth of the
        // budget into a third. No budget is passed, so the note can name only the cap and not the
        // pick's own percentage.
        QCOMPARE(pickNote(pick, true, std::nullopt),
                 std::optional<QString>(QStringLiteral("Список советует 5; взято 2, чтобы один скин не занимал больше трети бюджета")));
        // A reason taken from the user's words replaces the one about the share.
        QCOMPARE(pickNote(pick, false, QStringLiteral("вы назвали 2 ножа")),
                 std::optional<QString>(QStringLiteral("Список советует 5; взято 2 — вы назвали 2 ножа")));
        // As many copies taken as advised leaves nothing to explain, so there is no note at all; a
        // pace note then stands alone behind its warning sign.
        pick.row.suggestedCopies = 2;
        QCOMPARE(pickNote(pick, false, std::nullopt), std::optional<QString>());
        pick.paceNote = QStringLiteral("сверх темпа");
        QCOMPARE(pickNote(pick, false, std::nullopt), std::optional<QString>(QStringLiteral("⚠ сверх темпа")));
    }

    // The card never states a share rule its own pick breaks: a pick past a fifth of the budget is
    // named in the fold's share line, the kind text says "usually", and the pick's note gives its
    // share instead of the cap as the reason for fewer copies.
    void shareRuleFollowsThePicks_data() {
        // A fifth of each budget is the line to cross. One knife at 1'150'000 of 2'000'000 is
        // 57.5%, shown as 57; three copies at 100'000 of 1'000'000 are 30%, past a fifth but under
        // a third; one such copy is 10%.
        QTest::addColumn<qint64>("budget");
        QTest::addColumn<qint64>("price");
        QTest::addColumn<qint64>("copies");
        QTest::addColumn<bool>("concentrated");
        QTest::addColumn<QString>("shareLine");  // the share line up to ". По сделкам бота"
        QTest::addColumn<QString>("note");       // the pick's note with 2 copies advised
        // The card shortens the name: the star is gone and the wear is written as FN.
        const QString knife = QStringLiteral("Gut Knife | Doppler (FN) — 57% бюджета");
        QTest::newRow("one copy dearer than a fifth")
            << qint64(2'000'000) << qint64(1'150'000) << qint64(1) << false
            << QStringLiteral("В один скин — не больше пятой части бюджета, кроме: ") + knife +
                   QStringLiteral(": одна копия дороже пятой части, а меньше одной не купить")
            << QStringLiteral("Список советует 2; взято 1 — уже 57% бюджета: одна копия дороже пятой части, а меньше "
                              "одной не купить");
        QTest::newRow("topped up to a third")
            << qint64(1'000'000) << qint64(100'000) << qint64(3) << true
            << QStringLiteral("В один скин — не больше пятой части бюджета, кроме: Gut Knife | Doppler (FN) — 30% "
                              "бюджета: хороших сделок мало, добрано до трети")
            << QString();
        QTest::newRow("within a fifth")
            << qint64(1'000'000) << qint64(100'000) << qint64(1) << false
            << QStringLiteral("В один скин — не больше пятой части бюджета")
            << QStringLiteral("Список советует 2; взято 1, чтобы один скин не занимал больше пятой части бюджета");
    }
    void shareRuleFollowsThePicks() {
        QFETCH(qint64, budget);
        QFETCH(qint64, price);
        QFETCH(qint64, copies);
        QFETCH(bool, concentrated);
        QFETCH(QString, shareLine);
        QFETCH(QString, note);
        // Carries the strict wording about a fifth on purpose: the card must soften it when a pick
        // goes past that share and leave it alone otherwise.
        const QString how = QStringLiteral("Лучшее: по ожидаемому % за 2 недели, но не больше пятой части бюджета на скин.");
        BudgetPick pick = planPick(QStringLiteral("★ Gut Knife | Doppler (Factory New)"),
                                   {{QStringLiteral("lis-skins"), QStringLiteral("lis-skins"), price, copies}});
        // A single copy gets 2 advised, so its note has something to explain. Three copies get 3
        // advised, which is why the row topped up to a third expects no note.
        pick.row.suggestedCopies = copies < 2 ? 2 : copies;
        BudgetPlan plan = planOf(budget, {pick});
        plan.concentrated = concentrated;
        const IntentAnswer a = budgetPlanCard(plan, {}, how, {}, DealQuery{}, {}, nullptr, {}, std::nullopt, {}, {},
                                              std::nullopt, TradeitBatches{});
        const auto* fold = std::get_if<FoldLine>(&a.lines.last());
        QVERIFY(fold);
        QStringList items;
        // Every item of this fold has to be plain text, as std::get throws on another kind.
        for (const AnswerLine& l : fold->items()) items.append(std::get<QString>(l));
        qsizetype share = -1;
        for (qsizetype i = 0; i < items.size() && share < 0; ++i)
            if (items.at(i).startsWith(QStringLiteral("В один скин"))) share = i;
        QVERIFY(share >= 0);
        // Cuts off the sentence about the bot's deals, which this test does not check. If it is
        // missing, indexOf gives -1 and left(-1) returns the whole line.
        QCOMPARE(items.at(share).left(items.at(share).indexOf(QStringLiteral(". По сделкам бота"))), shareLine);
        const bool past = shareLine.contains(QStringLiteral("кроме"));
        // The two wordings exclude each other: the strict one has no word between the comma phrase
        // and the limit, so exactly one of them may be found in the first item.
        QCOMPARE(items.first().contains(QStringLiteral("обычно не больше пятой части")), past);
        QCOMPARE(items.first().contains(QStringLiteral(", но не больше пятой части")), !past);
        if (!note.isEmpty()) QCOMPARE(pickNote(pick, concentrated, std::nullopt, budget), std::optional<QString>(note));
        // True only for the single dear copy. Three cheaper copies are past a fifth too, but they
        // got there by topping up.
        QCOMPARE(onePastFifth(plan), past && copies == 1);
    }

    // A figure with nothing to count from says so: «По факту» without a sale price, «Прогноз»
    // without the bot's own deals of the kind; neither repeats the other.
    void figuresWithoutFacts_data() {
        // The two figures fail apart: the sale price decides the first, and the kind of deal
        // decides the second. Among these kinds "steady" is the one without a history to count
        // from.
        QTest::addColumn<bool>("salePrice");
        QTest::addColumn<QString>("bestKind");  // empty: none
        QTest::addColumn<bool>("fact");
        QTest::addColumn<bool>("forecast");
        QTest::newRow("sale price, deals of the kind") << true << "arbitrage" << true << true;
        QTest::newRow("sale price, no deals of the kind") << true << "steady" << true << false;
        QTest::newRow("no sale price, deals of the kind") << false << "sweep" << false << true;
        QTest::newRow("nothing to count from") << false << "steady" << false << false;
    }
    void figuresWithoutFacts() {
        QFETCH(bool, salePrice);
        QFETCH(QString, bestKind);
        QFETCH(bool, fact);
        QFETCH(bool, forecast);
        BudgetPick pick = planPick(QStringLiteral("AK-47 | Redline (Field-Tested)"),
                                   {{QStringLiteral("lis-skins"), QStringLiteral("lis-skins"), 100'000, 2}});
        // The pick has one buy, so this takes away the only sale price there is.
        if (!salePrice) pick.buys[0].expectedSaleMinor.reset();
        pick.row.bestKind = bestKind;
        pick.row.bestScore = 12.0;
        pick.row.lisSkinsNetProfitPercent = 19.0;
        const BudgetPlan plan = planOf(1'000'000, {pick});
        const IntentAnswer a = cardFor(plan);
        const auto* summary = std::get_if<PlanSummaryLine>(&a.lines.at(1));
        QVERIFY(summary);
        const QString rub = QStringLiteral("RUB");
        // Worked out after the price may have been removed, so the text is compared only in the
        // rows that keep it.
        const QString factText = QStringLiteral("≈") + moneyText(pick.saleProfitMinor(), rub, MoneyStyle{.showSign = true});
        const QString forecastText = QStringLiteral("≈") + moneyText(pick.expectedMinor, rub, MoneyStyle{.showSign = true});
        QCOMPARE(summary->profit, fact ? factText : QStringLiteral("нет цены продажи"));
        QCOMPARE(summary->profitPercent.has_value(), fact);
        QCOMPARE(summary->forecast, forecast ? forecastText : QStringLiteral("нет истории сделок"));
        // Holds in the last row as well, where both figures are missing: each gives its own
        // reason.
        QVERIFY(summary->profit != summary->forecast);
        // Without a sale price the title has no profit to name and ends with the expected sum
        // instead. That depends on the price alone, so it also holds where the summary's forecast
        // says there is no history.
        QCOMPARE(a.title.endsWith(QStringLiteral(", прогноз ≈") +
                                  moneyText(pick.expectedMinor, rub, MoneyStyle{.showSign = true})),
                 !fact);
        const BuyLine* line = nullptr;
        for (const AnswerLine& l : a.lines) {
            if ((line = std::get_if<BuyLine>(&l))) break;
        }
        QVERIFY(line);
        // With a single pick the buy line and the summary count the same money, so their texts
        // must agree.
        QCOMPARE(line->profitTotal, std::optional<QString>(fact ? factText : QStringLiteral("нет цены продажи")));
        QCOMPARE(line->forecast, std::optional<QString>(forecast ? forecastText : QStringLiteral("нет истории сделок")));
        const auto* fold = std::get_if<FoldLine>(&a.lines.last());
        QVERIFY(fold);
        bool told = false;
        for (const AnswerLine& l : fold->items()) told = told || std::get<QString>(l).startsWith(QStringLiteral("Где у скина нет цены"));
        // The fold explains the missing figures when at least one is missing, and stays silent
        // when both are there.
        QCOMPARE(told, !(fact && forecast));
    }

    // A buy line's note: the Tradeit note first, then the pick's own, joined by one space.
    void tradeitNoteLeads() {
        BudgetPick pick = planPick(QStringLiteral("AK-47 | Redline (Field-Tested)"),
                                   {{QStringLiteral("tradeit"), QStringLiteral("Tradeit"), 100'000, 7}});
        // Nine advised against seven taken gives the pick a note of its own, so that both notes
        // are there to be joined.
        pick.row.suggestedCopies = 9;
        const TradeitBatches batches{5, 10};
        const std::optional<QString> tradeit = tradeitRoundsNote(pick, batches);
        // The budget must be the plan's own: 7 × 100'000 is 70% of it, and the note can depend on
        // that share.
        const std::optional<QString> own = pickNote(pick, false, std::nullopt, 1'000'000);
        QVERIFY(tradeit && own);
        const BudgetPlan plan = planOf(1'000'000, {pick});
        const IntentAnswer a = budgetPlanCard(plan, {}, kHow, {}, DealQuery{}, {}, nullptr, {}, std::nullopt, {}, {},
                                              std::nullopt, batches);
        const BuyLine* line = nullptr;
        for (const AnswerLine& l : a.lines) {
            if ((line = std::get_if<BuyLine>(&l))) break;
        }
        QVERIFY(line);
        QCOMPARE(line->note, std::optional<QString>(*tradeit + QStringLiteral(" ") + *own));
    }

    // The bracket is only for a change worth telling: none, zero and not-a-number all leave it
    // out. Shown changes have a sign, one decimal and a comma.
    void pressedAgo_data() {
        QTest::addColumn<std::optional<double>>("change");
        QTest::addColumn<QString>("bracket");
        QTest::newRow("no change") << std::optional<double>(0.0) << "";
        QTest::newRow("none") << std::optional<double>() << "";
        QTest::newRow("down") << std::optional<double>(-2.5) << " (цена строки −2,5% с нажатия)";
        QTest::newRow("up") << std::optional<double>(3.0) << " (цена строки +3,0% с нажатия)";
        QTest::newRow("not a number") << std::optional<double>(std::nan("")) << "";
    }
    void pressedAgo() {
        QFETCH(std::optional<double>, change);
        QFETCH(QString, bracket);
        BuyRecommendation row;
        // A row that was never pressed gets no note, which is different from one pressed without a
        // known change.
        QCOMPARE(pressedAgoNote(row), std::optional<QString>());
        row.pressedAgo = PressedAgo{5, change, QStringLiteral("5 ч")};
        QCOMPARE(pressedAgoNote(row),
                 std::optional<QString>(QStringLiteral("Нажато 5 ч назад") + bracket +
                                        QStringLiteral(" — дешёвые лоты могли уйти, перепроверьте цену перед покупкой")));
    }

    // Three buys give three lines, but not one each: the first gives one, the second two and the
    // third none.
    void unknownsOfVenues() {
        DealBuy group = planBuy(QStringLiteral("X"), {QStringLiteral("tradeit"), QStringLiteral("Tradeit"), 100'000, 1});
        group.ladderUnpriced = 3;
        DealBuy ladder = planBuy(QStringLiteral("X"), {QStringLiteral("lis-skins"), QStringLiteral("lis-skins"), 100'000, 1});
        // 105'000 is the lowest price plus 5%. Two copies lie within it and 5 within the limit, so
        // 5 − 2 = 3 are dearer but still allowed; as the limit's count is not exact, the line says
        // "≥ 3".
        ladder.tierMinor = 105'000;
        ladder.ladder = PriceLadder{};
        ladder.tierExact = false;
        ladder.tierCopies = 2;
        ladder.limitCopies = 5;
        ladder.limitExact = false;
        DealBuy dear = planBuy(QStringLiteral("X"), {QStringLiteral("avan"), QStringLiteral("Avan"), 100'000, 1});
        // A venue over the limit is left out whole, so its 7 unpriced copies must not appear.
        dear.overLimit = true;
        dear.ladderUnpriced = 7;
        QCOMPARE(planUnknowns({group, ladder, dear}),
                 (QStringList{QStringLiteral("на Tradeit ещё 3 шт. в группе — цены уточняются"),
                              QStringLiteral("на lis-skins прочитаны не все лоты — дальше цены неизвестны"),
                              QStringLiteral("ещё до предела, но дороже минимальной цены больше чем на 5%: lis-skins ≥ 3 шт. — их план не берёт")}));
        QVERIFY(planUnknowns({}).isEmpty());
    }

    void receivers_data() {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no room") << "none" << "Принять покупку некуда: на аккаунтах нет места в Steam или обмен ограничен.";
        QTest::newRow("one account") << "one" << "Покупать на аккаунт «Main»: .maFile, место 40.";
        QTest::newRow("two groups")
            << "two" << "Покупать на аккаунт: Lis-skins, Waxpeer — «Main» (.maFile, место 40); Tradeit — «Alt» (без .maFile, место 3, без ключа Tradeit).";
    }
    void receivers() {
        QFETCH(QString, shape);
        QFETCH(QString, expected);
        // One skin bought on three venues, so the line can group the venues by the account that
        // receives.
        const BudgetPlan plan =
            planOf(1'000'000, {planPick(QStringLiteral("AK-47 | Redline (Field-Tested)"),
                                        {{QStringLiteral("lis-skins"), QStringLiteral("lis-skins"), 300'000, 1},
                                         {QStringLiteral("waxpeer"), QStringLiteral("Waxpeer"), 200'000, 1},
                                         {QStringLiteral("tradeit"), QStringLiteral("Tradeit"), 100'000, 1}})});
        // With byVenue empty every venue falls back to `any`, which gives the short sentence about
        // one account.
        ReceiveOn on;
        on.eligible = 2;
        on.any = receiver(QStringLiteral("a1"), QStringLiteral("Main"), true, 40);
        if (shape == u"none") {
            // No eligible account outweighs the rest: `any` and the entry for Tradeit are filled
            // here and must not be named.
            on.eligible = 0;
            on.byVenue.insert(QStringLiteral("tradeit"), receiver(QStringLiteral("a2"), QStringLiteral("Alt"), false, 3));
        } else if (shape == u"two") {
            // Only Tradeit has an account of its own; the other two share `any` and are listed
            // together.
            on.byVenue.insert(QStringLiteral("tradeit"), receiver(QStringLiteral("a2"), QStringLiteral("Alt"), false, 3, false));
        }
        QCOMPARE(receiveOnLine(plan, on), std::optional<QString>(expected));
    }

    void receiverSkippedWhenVenueListedEmpty() {
        const BudgetPlan plan = twoVenuePlan();
        ReceiveOn on;
        on.eligible = 1;
        on.any = receiver(QStringLiteral("a1"), QStringLiteral("Main"), true, 40);
        // A venue listed with nothing is known to have no account, while a venue not listed falls
        // back to `any`. With both venues listed empty there is nobody to name and no line,
        // although `any` is set.
        on.byVenue.insert(QStringLiteral("lis-skins"), std::nullopt);
        on.byVenue.insert(QStringLiteral("waxpeer"), std::nullopt);
        QCOMPARE(receiveOnLine(plan, on), std::optional<QString>());
        QCOMPARE(receiveOnLine(planOf(100, {}), on), std::optional<QString>());
        QCOMPARE(receiveOnLine(plan, std::nullopt), std::optional<QString>());
    }

    // The plan needs 100'000 on one venue in every row. The note that the bot cannot see a balance
    // belongs to Tradeit and Avan, while lis-skins goes without it.
    void topUp_data() {
        QTest::addColumn<QString>("venue");
        QTest::addColumn<QString>("label");
        QTest::addColumn<qint64>("balance");
        QTest::addColumn<bool>("said");
        QTest::addColumn<QString>("expected");
        const auto m = [](qint64 v) { return moneyText(v, QStringLiteral("RUB")); };
        QTest::newRow("lis-skins, nothing seen") << "lis-skins" << "lis-skins" << qint64(0) << false
                                                 << "Закинуть на площадки: lis-skins — " + m(100'000) + ".";
        QTest::newRow("tradeit unseen") << "tradeit" << "Tradeit" << qint64(0) << false
                                        << "Закинуть на площадки: Tradeit — " + m(100'000) + " (баланс Tradeit бот не видит).";
        QTest::newRow("avan unseen") << "avan" << "Avan" << qint64(0) << false
                                     << "Закинуть на площадки: Avan — " + m(100'000) + " (баланс Avan бот не видит).";
        QTest::newRow("balance covers") << "tradeit" << "Tradeit" << qint64(150'000) << true
                                        << "Закинуть на площадки: Tradeit — уже хватает (на балансе ≈ " + m(150'000) +
                                               ", вы указали, нужно " + m(100'000) + ").";
        // The balance is cut to whole roubles before it is taken off: 40'050 counts as 40'000 and
        // leaves 60'000 to send. A balance of 50 is cut to nothing, so the full sum stays, yet
        // without the words about an unseen balance.
        QTest::newRow("balance in part, cut to roubles") << "tradeit" << "Tradeit" << qint64(40'050) << false
                                                         << "Закинуть на площадки: Tradeit — " + m(60'000) + " (" + m(100'000) +
                                                                " − " + m(40'000) + " на балансе).";
        QTest::newRow("below a rouble") << "tradeit" << "Tradeit" << qint64(50) << false
                                        << "Закинуть на площадки: Tradeit — " + m(100'000) + ".";
    }
    void topUp() {
        QFETCH(QString, venue);
        QFETCH(QString, label);
        QFETCH(qint64, balance);
        QFETCH(bool, said);
        QFETCH(QString, expected);
        const BudgetPlan plan =
            planOf(1'000'000, {planPick(QStringLiteral("AK-47 | Redline (Field-Tested)"), {{venue, label, 100'000, 1}})});
        QMap<QString, qint64> funds;
        // Zero in the table means that no balance is known, so the venue is left out of the map
        // and not put in with 0.
        if (balance > 0) funds.insert(venue, balance);
        QSet<QString> saidVenues;
        if (said) saidVenues.insert(venue);
        QCOMPARE(topUpLine(plan, funds, saidVenues), std::optional<QString>(expected));
        // With nothing to buy there is no line, even when balances are known.
        QCOMPARE(topUpLine(planOf(100, {}), funds, saidVenues), std::optional<QString>());
    }

    void topUpCountsFeeOnShownPrices() {
        // Waxpeer shows prices without its fee: the balance counts at the fee's ratio.
        const BudgetPlan plan = planOf(
            1'000'000, {planPick(QStringLiteral("AK-47 | Redline (Field-Tested)"),
                                 {{QStringLiteral("waxpeer"), QStringLiteral("Waxpeer"), 100'000, 1, 1.1}})});
        const auto m = [](qint64 v) { return moneyText(v, QStringLiteral("RUB")); };
        // The need is 100'000 × 1.1 = 110'000. The 50'000 held is worth 50'000 × 1.1 = 55'000 by
        // the same measure, which leaves 55'000; taking off the bare 50'000 would ask for 60'000.
        QCOMPARE(topUpLine(plan, {{QStringLiteral("waxpeer"), 50'000}}, {}),
                 std::optional<QString>("Закинуть на площадки: Waxpeer — " + m(55'000) + " (" + m(110'000) + " − " + m(55'000) +
                                        " на балансе)."));
    }

    // Numbers that a planner should not give must still end in a titled card: a pick with no
    // copies and no planned buys, under a budget of one kopeck, and a budget of a trillion roubles
    // with nothing picked.
    void badNumbersMakeACard() {
        BudgetPick pick = planPick(QStringLiteral("AK-47 | Redline (Field-Tested)"),
                                   {{QStringLiteral("lis-skins"), QStringLiteral("lis-skins"), 1, 1}});
        // Both are cleared so that the pick remains in the plan with nothing to count, where a
        // share or a percentage could end up divided by zero.
        pick.copies = 0;
        pick.planned.clear();
        BudgetPlan plan = planOf(1, {pick});
        plan.why = QString();
        const IntentAnswer a = cardFor(plan);
        QVERIFY(!a.title.isEmpty());
        const IntentAnswer huge = cardFor(planOf(100'000'000'000'000, {}));
        QVERIFY(huge.title.startsWith(QStringLiteral("На ")));
    }
};

// As with any Q_OBJECT class defined in a .cpp, the .moc include after this line is needed to link
// the test.
QUANDREL_TEST(TstPlanCard);
#include "tst_plan_card.moc"
