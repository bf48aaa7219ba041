// Follow-ups typed while a plan is open, read through the router over the fake server: edits
// answer with the new step's card, funds and re-splits with their own cards, questions and other
// asks go on.
#include <QtTest>

#include "demo_answers.h"
#include "l10n/app_localizations.h"
#include "plan_served_rows.h"
#include "shell/answers/answer_fixture.h"
#include "shell/answers/plans/plan_edits.h"
#include "shell/answers/plans/plan_facts.h"
#include "shell/answers/plans/plan_state.h"
#include "shell/answers/plans/walk_status.h"
#include "shell/cards/plan_session.h"
#include "shell/core/shell_app.h"
#include "shell/router/oracle_memory.h"
#include "shell/router/understand.h"
#include "shell/words/venue_wish.h"
#include "test_registry.h"
#include "utils/money_text.h"

using namespace quandrel;
using namespace quandrel::test;
using namespace Qt::StringLiterals;

namespace {

IntentAnswer followSettled(const IntentAnswer& waiting) {
    if (!waiting.later) return waiting;
    auto out = settle(waiting.later());
    if (!out.ok()) qFatal("the plan card did not finish");
    return *out.value;
}

QString followLastOp(const IntentAnswer& card) {
    if (!card.plan || card.plan->spec.ops.isEmpty()) return u"-"_s;
    return card.plan->spec.ops.last().toString();
}

}  // namespace

class TstPlanFollowUp final : public QObject {
    Q_OBJECT
    LiveFixture _f;
    OracleMemory _memory;

    IntentAnswer say(const QString& text) {
        return understand(text, _f.live.get(), shellApps(l10n(), false, std::nullopt), &_memory);
    }

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    void init() {
        _f.fresh();
        _f.server().answerJson("GET", "/items/buy-recommendations", servedPlanRows());
        _memory = OracleMemory{};
        const IntentAnswer first = followSettled(say(u"хочу закупиться на 10 000 ₽"_s));
        QVERIFY(first.plan && first.plan->built);
        QVERIFY(!first.plan->built->plan.picks.isEmpty());
        QCOMPARE(_memory.plan, first.plan);
    }
    void cleanup() { _f.done(); }

    // What an edit asks for: the recipe's new step, and what the settled card says of it.
    void edits_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("op");    // the last op of the answer's recipe; empty: not checked
        QTest::addColumn<QString>("line");  // a text in the settled card's lines; empty: not checked
        QTest::newRow("remove second") << u"убери второй"_s << uR"({"k":"remove","t":{"i":1}})"_s << u"Изменено: убран "_s;
        QTest::newRow("en replace") << u"replace the second with a knife"_s << uR"({"k":"replace","w":"нож","t":{"i":1}})"_s
                                    << QString();
        QTest::newRow("uk replace") << u"заміни другий на ніж"_s << uR"({"k":"replace","w":"нож","t":{"i":1}})"_s << QString();
        QTest::newRow("add knives") << u"добавь пару ножей"_s << uR"({"k":"add","w":"ножей","n":2})"_s << QString();
        QTest::newRow("add anything") << u"добавь что-нибудь"_s << uR"({"k":"fill"})"_s << QString();
        QTest::newRow("cut to 5k") << u"урежь до 5к"_s << uR"({"k":"budget","b":500000})"_s
                                   << u"план урезан до "_s + rub(500'000);
        QTest::newRow("cut by 5k") << u"урежь на 5к"_s << uR"({"k":"budget","x":-500000})"_s << QString();
        QTest::newRow("raise by 10k") << u"подними на 10к"_s << uR"({"k":"budget","x":1000000})"_s
                                      << u"план вырос до "_s + rub(2'000'000);
        QTest::newRow("only lis-skins") << u"только lis-skins"_s << uR"({"k":"venues","v":["lis-skins"]})"_s
                                        << u"только "_s + wishVenueLabel(u"lis-skins"_s);
        QTest::newRow("without waxpeer") << u"без waxpeer"_s << uR"({"k":"venues","vo":["waxpeer"]})"_s
                                         << u"без "_s + wishVenueLabel(u"waxpeer"_s);
        QTest::newRow("careful") << u"осторожнее"_s << uR"({"k":"risk","n":5})"_s << u"профиль «осторожно»"_s;
        QTest::newRow("faster") << u"побыстрее"_s << uR"({"k":"fast"})"_s << u"только те, что продаются за неделю"_s;
    }
    void edits() {
        QFETCH(QString, text);
        QFETCH(QString, op);
        QFETCH(QString, line);
        const IntentAnswer waiting = say(text);
        QCOMPARE(waiting.title, u"Меняю план…"_s);
        QCOMPARE(followLastOp(waiting), op);
        QCOMPARE(_memory.plan, waiting.plan);
        const IntentAnswer card = followSettled(waiting);
        QCOMPARE(card.plan, waiting.plan);
        QVERIFY(stepsOf(card).contains(u"Верни как было?верни как было"_s));
        if (!line.isEmpty()) QVERIFY2(linesOf(card).join(u'\n').contains(line), qPrintable(linesOf(card).join(u'\n')));
    }

    // «по 2», a question about the plan and one about the user's own money are no plan edits.
    void notEdits_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("aboutPlan");
        QTest::newRow("by two") << u"по 2"_s << false;
        QTest::newRow("why so few") << u"почему только 3 скина?"_s << true;
        QTest::newRow("own money") << u"сколько у меня денег"_s << false;
    }
    void notEdits() {
        QFETCH(QString, text);
        QFETCH(bool, aboutPlan);
        QVERIFY(!planFollowUp(text, _f.live.get(), &_memory));
        QCOMPARE(asksAboutPlan(text, _memory), aboutPlan);
        if (aboutPlan) QVERIFY(planFactsFor(_memory).has_value());
    }

    void fundsOnTradeit() {
        const IntentAnswer waiting = say(u"на tradeit ещё лежит 5к"_s);
        QCOMPARE(waiting.title, u"Меняю план…"_s);
        QCOMPARE(followLastOp(waiting), uR"({"k":"budget","x":500000})"_s);
        const IntentAnswer card = followSettled(waiting);
        QVERIFY2(linesOf(card).first().startsWith(u"Поняла: на Tradeit уже лежит "_s + rub(500'000)),
                 qPrintable(linesOf(card).join(u'\n')));
    }

    void lisSkinsBalanceIsSeen() {
        const IntentAnswer card = followSettled(say(u"на lis-skins лежит 5к"_s));
        QVERIFY2(linesOf(card).first().contains(u"бот видит сам по ключу"_s), qPrintable(linesOf(card).join(u'\n')));
    }

    void reSplit() {
        const IntentAnswer card = say(u"половину на ножи, остальное на лучшее"_s);
        QVERIFY(card.plan);
        QCOMPARE(card.plan->request(), u"закупка на 10000: половину на ножи, остальное на лучшее"_s);
        QVERIFY(!card.plan->parent);
    }

    // A short reply that starts like a plan style is a new plan on the same budget, with a way back.
    void styleReply() {
        const IntentAnswer card = followSettled(say(u"а дешёвые?"_s));
        QVERIFY2(stepsOf(card).contains(u"Изменить прошлый план?в прошлый план: а дешёвые?"_s),
                 qPrintable(stepsOf(card).join(u'\n')));
        QVERIFY(card.plan && !card.plan->parent);
    }

    // Undo steps back to the plan before; a first plan has nothing to undo.
    void undo() {
        const std::shared_ptr<PlanSession> first = _memory.plan;
        const IntentAnswer removed = followSettled(say(u"убери второй"_s));
        QVERIFY(removed.plan->parent == first);
        const IntentAnswer back = say(u"верни как было"_s);
        QCOMPARE(back.plan, first);
        const IntentAnswer shown = followSettled(back);
        QVERIFY2(linesOf(shown).first().startsWith(u"Вернул как было — отменил: убран "_s), qPrintable(linesOf(shown).join(u'\n')));
        const IntentAnswer none = say(u"верни как было"_s);
        QCOMPARE(none.title, u"Это первый вариант плана — отменять нечего"_s);
        // The same edit said again reaches the session built before.
        const IntentAnswer again = say(u"убери второй"_s);
        QCOMPARE(again.plan, removed.plan);
        QVERIFY(again.plan->built);
    }

    // Edits of a plan that has no picks and targets past its picks are refused in words.
    void refusals() {
        const IntentAnswer card = followSettled(say(u"убери десятый"_s));
        QVERIFY2(linesOf(card).join(u'\n').contains(u"Не получилось: в плане нет 10-го скина — убирать нечего."_s),
                 qPrintable(linesOf(card).join(u'\n')));
        const IntentAnswer below = followSettled(say(u"урежь на 50к"_s));
        QVERIFY2(linesOf(below).join(u'\n').contains(u"Не получилось: бюджет должен быть больше нуля."_s),
                 qPrintable(linesOf(below).join(u'\n')));
        // A zero is no sum at all, so no edit.
        QVERIFY(!planFollowUp(u"урежь до 0"_s, _f.live.get(), &_memory));
    }

    void noPlanNoFollowUp() {
        OracleMemory empty;
        QVERIFY(!planFollowUp(u"убери второй"_s, _f.live.get(), &empty));
    }

    // A plan edited fifty times still answers every edit with a built card, and undo walks back one
    // step; a huge message and one in another language are read without a fault.
    void longChainsAndOddInput() {
        const QStringList edits = {u"подними на 1к"_s, u"убери второй"_s, u"урежь на 1к"_s, u"добавь что-нибудь"_s,
                                   u"только lis-skins"_s, u"на любой площадке"_s, u"побыстрее"_s, u"по 2 копии"_s};
        std::shared_ptr<PlanSession> before;
        for (int i = 0; i < 50; ++i) {
            const QString text = edits.at(i % edits.size());
            const IntentAnswer card = followSettled(say(text));
            QVERIFY2(card.plan && card.plan->built, qPrintable(text));
            QVERIFY2(!card.title.isEmpty(), qPrintable(text));
            QCOMPARE(_memory.plan, card.plan);
            if (i == 48) before = card.plan;
        }
        QCOMPARE(say(u"верни как было"_s).plan, before);
        for (const QString& odd : QStringList{u"убери второй "_s + QString(100'000, u'ж'), u"entferne bitte das zweite Messer"_s}) {
            if (const std::optional<IntentAnswer> card = planFollowUp(odd, _f.live.get(), &_memory)) {
                QVERIFY(followSettled(*card).plan);
            }
        }
    }

    // In the demo the same follow-ups build from the demo's answers alone: no new request is needed.
    void demo() {
        auto client = demoClient(u"https://demo.invalid"_s);
        DemoTransportSlot::clear();
        ShellLive live(client, [client] { return client; });
        OracleMemory memory;
        const QList<ShellApp> apps = shellApps(l10n(), false, std::nullopt);
        const IntentAnswer first = followSettled(understand(u"хочу закупиться на 10 000 ₽"_s, &live, apps, &memory));
        QVERIFY(first.plan && first.plan->built);
        for (const QString& text : {u"убери второй"_s, u"только lis-skins"_s, u"добавь нож"_s, u"верни как было"_s}) {
            const IntentAnswer card = followSettled(understand(text, &live, apps, &memory));
            QVERIFY2(card.plan && card.plan->built, qPrintable(text));
            QVERIFY2(!card.title.isEmpty(), qPrintable(text));
        }
    }


    // The demo keeps the preference «ножи»: the request to spend 20 000 ₽ buys a knife whose one copy
    // is more than a fifth of the budget, and the card's share words name it instead of stating a
    // rule the pick breaks; the same ask for 10 000 ₽, typed in English, finds no knife and says
    // that the preferences did it, with the press that plans from the whole board first.
    void demoPreferences() {
        auto client = demoClient(u"https://demo.invalid"_s);
        DemoTransportSlot::clear();
        ShellLive live(client, [client] { return client; });
        QVERIFY(settle(live.preferences()).ok());
        QVERIFY(live.prefs && live.prefs->kinds.contains(u"knife"_s));
        const QList<ShellApp> apps = shellApps(l10n(), false, std::nullopt);
        const QString lead = u"По вашим предпочтениям: "_s + live.prefs->words;

        OracleMemory memory;
        const IntentAnswer twenty = followSettled(understand(u"что купить на 20к"_s, &live, apps, &memory));
        QVERIFY(twenty.plan && twenty.plan->built);
        const BudgetPlan& bought = twenty.plan->built->plan;
        QCOMPARE(bought.budget, 2'000'000);
        QVERIFY(!bought.picks.isEmpty());
        QStringList texts;
        for (const AnswerLine& l : twenty.lines) texts << lineText(l);
        const QString all = texts.join(u'\n');
        QVERIFY(all.contains(lead));
        for (const BudgetPick& pick : bought.picks) {
            if (double(pick.outlayMinor) <= 0.2 * double(bought.budget)) continue;
            QVERIFY2(all.contains(u"кроме: "_s + shortSkin(pick.row.marketHashName)), qPrintable(all));
            QVERIFY(!all.contains(u", но не больше пятой части бюджета на скин"_s));
        }

        for (const QString& typed : {u"what should I buy for 10k"_s, u"что купить на 10к"_s}) {
            OracleMemory fresh;
            const IntentAnswer ten = followSettled(understand(typed, &live, apps, &fresh));
            QVERIFY2(ten.plan && ten.plan->built, qPrintable(typed));
            QVERIFY(ten.plan->built->plan.picks.isEmpty());
            QCOMPARE(ten.title, u"На "_s + moneyText(1'000'000, u"RUB"_s) + u" по вашим предпочтениям выгодного нет"_s);
            QVERIFY(std::any_of(ten.lines.begin(), ten.lines.end(),
                                [&lead](const AnswerLine& l) { return lineText(l) == lead; }));
            QVERIFY(!ten.steps.isEmpty());
            const IntentStep& first = ten.steps.first();
            QCOMPARE(first.label, u"Без предпочтений"_s);
            QVERIFY(first.primary);
            QCOMPARE(std::count_if(ten.steps.begin(), ten.steps.end(), [](const IntentStep& s) { return s.primary; }), 1);
            // The press plans from what the board offers under the same sum.
            OracleMemory pressed;
            const IntentAnswer board = followSettled(understand(first.ask.value_or(QString()), &live, apps, &pressed));
            QVERIFY2(board.plan && board.plan->built, qPrintable(first.ask.value_or(QString())));
            QCOMPARE(board.plan->built->plan.budget, 1'000'000);
            QVERIFY(!board.plan->built->plan.picks.isEmpty());
            QVERIFY(board.plan->built->plan.spentMinor() <= 1'000'000);
        }
    }

    // What a turn keeps of its plan reads back into the same recipe.
    void keptTurns() {
        const IntentAnswer card = followSettled(say(u"убери второй"_s));
        const std::optional<Json> spec = planSpecForTurn(card);
        QVERIFY(spec);
        const std::optional<Json> picks = planPicksForTurn(card, 1000);
        QVERIFY(picks && picks->at("n").get<qint64>() == card.plan->built->plan.picks.size());
        QCOMPARE(planPicksForTurn(card, 0)->at("p").size(), std::size_t(0));
        OracleMemory restored;
        const std::optional<IntentAnswer> again = rebuildPlanTurn(*spec, _f.live.get(), &restored);
        QVERIFY(again);
        QCOMPARE(again->plan->spec.key(), card.plan->spec.key());
        QCOMPARE(restored.plan, again->plan);
        QVERIFY(!rebuildPlanTurn(Json{{"v", 1}, {"q", " "}}, _f.live.get(), &restored));
    }
};

QUANDREL_TEST(TstPlanFollowUp);
#include "tst_plan_follow_up.moc"
