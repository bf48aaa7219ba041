// The card of one plan step: its unspent-money notes and buttons, what an edit changed, the
// comparison with the bot's plan, the style buttons and the market note.
#include <QtTest>

#include "plan_card_fixture.h"
#include "plan_served_rows.h"
#include "shell/answers/answer_fixture.h"
#include "shell/answers/plans/plan_build.h"
#include "shell/answers/plans/plan_cache.h"
#include "shell/answers/plans/plan_step_card.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;
using namespace Qt::StringLiterals;

namespace {

// Makes a finished state by hand, so a test sets budget and spend directly and needs no build. The
// spend is split over three copies, so it should be divisible by 3: 975 000 gives 3 at 325 000.
PlanState cardState(qint64 budget, qint64 spent, const QString& style = u"best"_s) {
    PlanState s;
    s.frame.request = u"купи"_s;
    s.frame.budget = budget;
    s.frame.capMinor = budget;
    s.frame.style = style;
    s.frame.onlyPace = true;
    // A spend of 0 gives a plan with no picks at all, which cheapWithoutPicks() needs.
    if (spent > 0) {
        s.plan = planOf(budget, {planPick(u"AK-47 | Redline (Field-Tested)"_s, {VenueCopies{u"lis-skins"_s, u"L"_s, spent / 3, 3}})});
    } else {
        s.plan = planOf(budget, {});
    }
    return s;
}

}  // namespace

class TstPlanStepCard final : public QObject {
    Q_OBJECT
    LiveFixture _f;
    // Made anew for each test on top of the fixture's live object, which it receives as a raw
    // pointer.
    std::shared_ptr<PlanCache> _cache;

    // Returns the same session as long as something holds it, since the cache finds it by its
    // recipe.
    std::shared_ptr<PlanSession> rootSession() {
        PlanSpec spec;
        spec.q = u"хочу закупиться на 10 000 ₽"_s;
        return _cache->session(spec);
    }

    IntentAnswer cardOf(std::shared_ptr<PlanSession> session, const PlanState& state) {
        auto out = settle(planStateCard(std::move(session), std::make_shared<const PlanState>(state)));
        // QVERIFY cannot be used here: on failure it returns without a value, which does not
        // compile in a function that returns a card.
        if (!out.ok()) qFatal("the card failed");
        return *out.value;
    }

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    void init() {
        _f.fresh();
        _f.server().answerJson("GET", "/items/buy-recommendations", servedPlanRows());
        _cache = std::make_shared<PlanCache>(_f.live.get());
    }
    void cleanup() {
        // The cache goes before the fixture, because it was given a plain pointer to the fixture's
        // live object.
        _cache.reset();
        _f.done();
    }

    // The note depends on the spent share of the budget. The limit lies between these rows: 2.5 %
    // unspent is passed over, 4 % is pointed out.
    void unspent_data() {
        QTest::addColumn<qint64>("spent");
        QTest::addColumn<bool>("shown");
        QTest::newRow("97.5 %") << qint64(975'000) << false;
        QTest::newRow("96 %") << qint64(960'000) << true;
    }
    void unspent() {
        QFETCH(qint64, spent);
        QFETCH(bool, shown);
        const IntentAnswer card = cardOf(rootSession(), cardState(1'000'000, spent));
        const QString lines = linesOf(card).join(u'\n');
        QCOMPARE(lines.contains(u"Поняла: бюджет "_s + rub(1'000'000)), shown);
        // stepsOf() joins a button's label and its request with a question mark. The label shows
        // formatted money, while the request carries bare whole roubles: 1 000 000 minor units are
        // 10000.
        QCOMPARE(stepsOf(card).contains(u"Добрать до "_s + rub(1'000'000) + u"?добери до 10000"_s), shown);
        if (shown) {
            QVERIFY2(card.title.startsWith(u"Выгодного (от +5% после комиссий) нашлось на "_s), qPrintable(card.title));
            QVERIFY2(lines.contains(u"Сколько можно сейчас: в темпе рынка (10 дней) — ~"_s), qPrintable(lines));
            // The figure for what can be bought now stays with the session, so looking the recipe
            // up again finds it set.
            QVERIFY(_cache->session(rootSession()->spec)->canNow.has_value());
            QVERIFY(stepsOf(card).contains(u"Смелее?смелее"_s));
        }
    }

    // Russian picks the word by the last digit: 1 and 21 take день, 2 and 22 take дня, 5 takes
    // дней. 11 is the exception that ends in 1 and still takes дней.
    void dayWords_data() {
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("words");
        QTest::newRow("1") << 1 << u"(1 день)"_s;
        QTest::newRow("2") << 2 << u"(2 дня)"_s;
        QTest::newRow("5") << 5 << u"(5 дней)"_s;
        QTest::newRow("11") << 11 << u"(11 дней)"_s;
        QTest::newRow("21") << 21 << u"(21 день)"_s;
        QTest::newRow("22") << 22 << u"(22 дня)"_s;
    }
    void dayWords() {
        QFETCH(int, days);
        QFETCH(QString, words);
        // Only 90 % is spent, below the limit tested in unspent(), so the line that names the days
        // is on the card.
        PlanState state = cardState(1'000'000, 900'000);
        state.frame.coverDays = days;
        const QString lines = linesOf(cardOf(rootSession(), state)).join(u'\n');
        QVERIFY2(lines.contains(u"в темпе рынка "_s + words), qPrintable(lines));
    }

    void boldOffer() {
        PlanState state = cardState(1'000'000, 900'000);
        // With 14 days the bolder offer goes away, although as much money is left over as in
        // dayWords().
        state.frame.coverDays = 14;
        QVERIFY(!stepsOf(cardOf(rootSession(), state)).contains(u"Смелее?смелее"_s));
    }

    void edits() {
        const std::shared_ptr<PlanSession> root = rootSession();
        // Gives the root a plan without a build, so the child's cards have something to be
        // compared with and the numbers are known: 990 000 spent.
        root->built = std::make_shared<const PlanState>(cardState(1'000'000, 990'000));
        PlanOp op;
        const std::shared_ptr<PlanSession> child = planEdit(root, op);
        PlanState refused = cardState(1'000'000, 990'000);
        // For a refused edit the change text serves as the reason: it follows "Не получилось", and
        // the heading for real changes must not appear.
        refused.refused = true;
        refused.changes = {u"в плане нет ножей — убирать нечего"_s};
        const IntentAnswer no = cardOf(child, refused);
        const QString lines = linesOf(no).join(u'\n');
        QVERIFY2(lines.contains(u"Не получилось: в плане нет ножей — убирать нечего."_s), qPrintable(lines));
        QVERIFY(!lines.contains(u"Изменено"_s));
        QVERIFY(stepsOf(no).contains(u"Верни как было?верни как было"_s));
        // The title still describes the plan as it stands, since a refused edit changes nothing.
        // The profit comes from the same plan, not from a fixed number.
        QCOMPARE(no.title, u"План на "_s + rub(1'000'000) + u": 3 копии, прибыль ≈"_s +
                               signedRub(no.plan ? refused.plan.saleProfitMinor() : 0));
        // The bot's plan spends more, so the comparison says so.
        PlanState changed = cardState(1'000'000, 600'000);
        changed.changes = {u"убран x"_s};
        const QString compared = linesOf(cardOf(child, changed)).join(u'\n');
        QVERIFY2(compared.contains(u"Изменено: убран x."_s), qPrintable(compared));
        QVERIFY2(compared.contains(u"План бота: ≈"_s), qPrintable(compared));
        // The edited card leaves out the cheap style button, though the root's cards in
        // styleButtons() carry it.
        QVERIFY(!stepsOf(cardOf(child, changed)).join(u'\n').contains(u"Дёшево"_s));
    }

    // The style in use gets no button of its own, so "popular" leaves two. "dear" is none of the
    // three and leaves them all.
    void styleButtons_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("popular") << u"popular"_s << QStringList{u"Дёшево"_s, u"Лучшее"_s};
        QTest::newRow("dear") << u"dear"_s << QStringList{u"Дёшево"_s, u"Ходовые"_s, u"Лучшее"_s};
    }
    void styleButtons() {
        QFETCH(QString, style);
        QFETCH(QStringList, labels);
        // 99 % is spent, so the buttons for unspent money stay away.
        const IntentAnswer card = cardOf(rootSession(), cardState(1'000'000, 990'000, style));
        // Labels are gathered in the card's order, so the comparison checks the order of the
        // buttons as well as which ones are there.
        QStringList shown;
        for (const IntentStep& s : card.steps) {
            if (s.label == u"Дёшево"_s || s.label == u"Ходовые"_s || s.label == u"Лучшее"_s) shown.append(s.label);
        }
        QCOMPARE(shown, labels);
    }

    void cheapWithoutPicks() {
        const IntentAnswer card = cardOf(rootSession(), cardState(1'000'000, 0, u"cheap"_s));
        QCOMPARE(card.title, u"На "_s + rub(1'000'000) + u" так дёшево выгодного сейчас нет"_s);
        QVERIFY(linesOf(card).last().startsWith(u"Попробуйте «что купить на "_s));
        // Without picks the answer is marked as reasoned, and its last line proposes another
        // request instead of leaving the user with an empty plan.
        QCOMPARE(card.basis, AnswerBasis::reasoned);
    }

    void marketNoteOnce() {
        IntentAnswer card;
        card.title = u"x"_s;
        // Adding the note twice leaves one line, so callers may add it without checking whether it
        // is already there.
        const IntentAnswer once = withMarketNote(withMarketNote(card));
        QCOMPARE(once.lines.size(), 1);
        QVERIFY(linesOf(once).first().startsWith(u"Маркет — это где бот продаёт: закупка идёт на пяти площадках"_s));
    }

    void botLine() {
        const BudgetPlan bot = cardState(1'000'000, 900'000).plan;
        // There is nothing to compare when both plans are the same or when the user's plan is
        // empty, so no line is given in either case.
        QVERIFY(!planVsBotLine(bot, bot));
        QVERIFY(!planVsBotLine(bot, planOf(1'000'000, {})));
        const std::optional<QString> line = planVsBotLine(bot, cardState(1'000'000, 300'000).plan);
        QVERIFY(line && line->endsWith(u" меньше ожидаемого."_s));
    }

    // The per-1 000 part is money per 1 000 whole units spent, not per 1 000 minor units.
    void botPerThousand_data() {
        QTest::addColumn<qint64>("expected");
        QTest::addColumn<qint64>("spent");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("part");
        // 221 800 on 1 150 000 is 19.29 %, so 1 000 roubles bring about 192.87, shown as 193.
        QTest::newRow("roubles") << qint64(221'800) << qint64(1'150'000) << u"RUB"_s
                                 << u" ("_s + signedRub(19'300) + u" на 1 000)"_s;
        QTest::newRow("loss") << qint64(-5'000) << qint64(1'000'000) << u"RUB"_s << u" ("_s + rub(-500) + u" на 1 000)"_s;
        // The dollar row counts 1 000 minor units to a dollar, where the rouble rows have 100. So
        // 30 on 600 dollars is 50 on 1 000, or 50 000 minor units.
        QTest::newRow("dollars") << qint64(30'000) << qint64(600'000) << u"USD"_s
                                 << u" ("_s + moneyText(50'000, u"USD"_s, MoneyStyle{false, true}) + u" на 1 000)"_s;
    }
    void botPerThousand() {
        QFETCH(qint64, expected);
        QFETCH(qint64, spent);
        QFETCH(QString, currency);
        QFETCH(QString, part);
        BudgetPick pick = planPick(u"AK-47 | Redline (Field-Tested)"_s, {VenueCopies{u"lis-skins"_s, u"L"_s, spent, 1}});
        // Replaces the profit worked out by planPick(), so the line's figures depend on the table
        // alone.
        pick.expectedMinor = expected;
        BudgetPlan bot = planOf(spent * 2, {pick});
        bot.currency = currency;
        // The user's plan holds the pick twice so that it differs from the bot's; equal plans
        // would give no line. Both budgets are twice the spend, which leaves room for the two
        // picks.
        BudgetPlan mine = planOf(spent * 2, {pick, pick});
        mine.currency = currency;
        const std::optional<QString> line = planVsBotLine(bot, mine);
        QVERIFY(line);
        // Only the bot's half is checked, up to the words that open the user's half.
        QVERIFY2(line->startsWith(u"План бота: ≈"_s + moneyText(expected, currency, MoneyStyle{false, true}) + u" за 2 недели на "_s +
                                  moneyText(spent, currency) + part + u"; ваш: "_s),
                 qPrintable(*line));
    }
};

QUANDREL_TEST(TstPlanStepCard);
#include "tst_plan_step_card.moc"
