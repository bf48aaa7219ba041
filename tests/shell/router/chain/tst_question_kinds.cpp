/*
 * Follows a typed question from raw text to the place that answers it. The text is normalized,
 * readQuestion gives it a kind and flags, and routeQuestion weighs that reading against the rule's
 * own answer to choose card, model or deep. Further tests cover the choice among several answers,
 * the phrasing of follow-ups, the steps offered next, and the detection of refusals and irony.
 * Most tests are tables of rows, and the route rows use the real reader, so a change in the
 * reading rules can break them too.
 */
#include <QtTest>

#include "chain_texts.h"
#include "shell/router/question_kinds.h"
#include "test_registry.h"
#include "utils/patterns.h"

using namespace quandrel;
using quandrel::test::chain::u8;

namespace {
// Smallest answer the router can weigh. The fixed title "x" lets ruleOfPicksReasoned tell an
// untouched answer from a renamed one.
IntentAnswer kindsAnswer(AnswerBasis basis, bool notUnderstood = false) {
    IntentAnswer a;
    a.title = QStringLiteral("x");
    a.basis = basis;
    a.notUnderstood = notUnderstood;
    return a;
}

// Without `open` the step leads nowhere, and relatedSteps passes over such steps.
IntentStep kindsStep(const char* label, std::optional<QString> open = std::nullopt) {
    IntentStep s;
    s.label = u8(label);
    s.open = std::move(open);
    return s;
}
}  // namespace

class QuestionKindsTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Rows cover lower case, «ё» turned into «е», dropped quotes, collapsed spaces, and slang or
    // misspelt words replaced by their usual form.
    void normalize_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("normal");
        QTest::newRow("slang what") << u8("Чо  там") << u8("что там");
        QTest::newRow("yo and quotes") << u8("«Ёлка» “тут”") << u8("елка тут");
        QTest::newRow("why misspelt") << u8("пачему упало") << u8("почему упало");
        // Replacement works on whole words, so a word that merely contains the letters of a slang
        // one must come out unchanged.
        QTest::newRow("inside a word stays") << u8("чек") << u8("чек");
        QTest::newRow("two words joined") << u8("стоитли брать") << u8("стоит ли брать");
        QTest::newRow("account short") << u8("мой акк") << u8("мой аккаунт");
        // Here a pair of words is replaced together, and the rest of the Ukrainian sentence is
        // left as typed.
        QTest::newRow("phrase row") << u8("на чому заробити") << u8("на чем заробити");
    }
    void normalize() {
        QFETCH(QString, typed);
        QFETCH(QString, normal);
        QCOMPARE(normalizeQuestion(typed), normal);
    }

    // The `read` column is the full printed reading, which names only the flags that are set. Each
    // row therefore also states that the flags it does not name are off.
    void kinds_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QuestionKind>("kind");
        QTest::addColumn<QString>("read");
        QTest::newRow("empty") << QString() << QuestionKind::command << u8("QuestionRead(QuestionKind.command)");
        QTest::newRow("refused order") << u8("не покупай ничего") << QuestionKind::chat
                                       << u8("QuestionRead(QuestionKind.chat)");
        // The refusal gives way to the request after it, which the later rules read.
        QTest::newRow("refusal then ask") << u8("не покупай ничего, но покажи цены") << QuestionKind::lookup
                                          << u8("QuestionRead(QuestionKind.lookup)");
        QTest::newRow("how are you") << u8("как дела?") << QuestionKind::chat << u8("QuestionRead(QuestionKind.chat)");
        QTest::newRow("irony") << u8("ага, конечно") << QuestionKind::chat << u8("QuestionRead(QuestionKind.chat)");
        QTest::newRow("story") << u8("мне дали вак бан что делать") << QuestionKind::situation
                               << u8("QuestionRead(QuestionKind.situation, followUp, strong)");
        // «я потерял» sounds like a personal story, but a question about one's own figure has to
        // stay a lookup.
        QTest::newRow("own figure is a lookup") << u8("сколько я потерял сегодня") << QuestionKind::lookup
                                                << u8("QuestionRead(QuestionKind.lookup)");
        QTest::newRow("opinion") << u8("как думаешь, ножи вырастут?") << QuestionKind::opinion
                                 << u8("QuestionRead(QuestionKind.opinion, open)");
        QTest::newRow("advice") << u8("стоит ли продавать нож") << QuestionKind::advice
                                << u8("QuestionRead(QuestionKind.advice)");
        // A lone call for help names nothing to advise on, so it gets the same plain lookup
        // reading as «сколько денег».
        QTest::newRow("bare help is no advice") << u8("помоги") << QuestionKind::lookup
                                                << u8("QuestionRead(QuestionKind.lookup)");
        QTest::newRow("explain why") << u8("почему упали продажи") << QuestionKind::explain
                                     << u8("QuestionRead(QuestionKind.explain, followUp, strong)");
        QTest::newRow("definition") << u8("что такое флоат") << QuestionKind::lookup
                                    << u8("QuestionRead(QuestionKind.lookup, definition, followUp, strong)");
        // Adding «объясни» changes the kind from lookup to explain and keeps the definition flag,
        // which the "definition knowledge" route row relies on.
        QTest::newRow("explain definition") << u8("объясни что такое флоат") << QuestionKind::explain
                                            << u8("QuestionRead(QuestionKind.explain, definition, followUp, strong)");
        // At the start of the text «покажи» makes a command; after a refusal, as in the row
        // "refusal then ask", the same verb gives a lookup.
        QTest::newRow("show is a command") << u8("покажи продажи") << QuestionKind::command
                                           << u8("QuestionRead(QuestionKind.command)");
        QTest::newRow("lookup") << u8("сколько денег") << QuestionKind::lookup << u8("QuestionRead(QuestionKind.lookup)");
        // The leading «а» marks a follow-up, while «где» is a lookup lead and keeps the question
        // from being open.
        QTest::newRow("open question") << u8("а где лучше всего продавать ножи?") << QuestionKind::lookup
                                       << u8("QuestionRead(QuestionKind.lookup, followUp)");
        QTest::newRow("open without lookup lead") << u8("нормальные продажи были вчера вечером?") << QuestionKind::lookup
                                                  << u8("QuestionRead(QuestionKind.lookup, open)");
        // Close to the row above, but «у меня» turns the question into the user's own situation.
        QTest::newRow("what I had is a story") << u8("нормальные продажи у меня были вчера?")
                                               << QuestionKind::situation
                                               << u8("QuestionRead(QuestionKind.situation, followUp, open)");
        // A question mark alone does not make a question open: three words are too few, while the
        // five words of "open without lookup lead" are enough.
        QTest::newRow("three words and a mark") << u8("продажи за неделю?") << QuestionKind::lookup
                                                << u8("QuestionRead(QuestionKind.lookup)");
        QTest::newRow("english advice") << u8("should i sell now") << QuestionKind::advice
                                        << u8("QuestionRead(QuestionKind.advice, followUp)");
        QTest::newRow("ukrainian chat") << u8("як справи") << QuestionKind::chat << u8("QuestionRead(QuestionKind.chat)");
        // Begins with «почему» like the row "explain why", but its ten words cost it both followUp
        // and strong; the kind is still explain.
        QTest::newRow("nine words are never short")
            << u8("почему это вот так сильно упало у меня вчера вечером") << QuestionKind::explain
            << u8("QuestionRead(QuestionKind.explain)");
    }
    void kinds() {
        QFETCH(QString, typed);
        QFETCH(QuestionKind, kind);
        QFETCH(QString, read);
        const QuestionRead r = readQuestion(typed);
        // Compared as text, so that a failure names the kinds.
        QCOMPARE(toString(r.kind), toString(kind));
        QCOMPARE(r.toString(), read);
        // Checked on every row, so a pattern that fails while any of these texts is read fails the
        // row that reached it.
        QCOMPARE(Patterns::failedTexts(), QStringList());
    }

    // Few words are not enough, because the length in characters counts as well: this text has two
    // words but loses both flags, while «почему так» is strong.
    void longFollowUpNeverStrong() {
        const QString eightyOne = u8("почему ") + QString(74, QLatin1Char('x'));
        // Counts UTF-16 units, not bytes: 7 for «почему » plus 74 gives 81, where UTF-8 would take
        // 87 bytes.
        QCOMPARE(eightyOne.size(), 81);
        const QuestionRead r = readQuestion(eightyOne);
        QVERIFY(!r.strong);
        QVERIFY(!r.followUp);
        QVERIFY(readQuestion(u8("почему так")).strong);
    }

    // The flag is set when the text names something the program deals with, in Russian or in
    // English. Weather is not such a thing.
    void subject() {
        QVERIFY(readQuestion(u8("что с ботом")).subject);
        QVERIFY(readQuestion(u8("how much profit")).subject);
        QVERIFY(!readQuestion(u8("как погода")).subject);
    }

    // `basis` and `notUnderstood` describe the rule's answer, `afterModel` and `detail` the moment
    // of asking. Many neighbouring rows differ in one input only, which shows what that input
    // decides.
    void routes_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<AnswerBasis>("basis");
        QTest::addColumn<bool>("notUnderstood");
        QTest::addColumn<bool>("afterModel");
        QTest::addColumn<bool>("detail");
        QTest::addColumn<OracleRoute>("route");
        QTest::newRow("lookup understood") << u8("сколько денег") << AnswerBasis::figures << false << false << false
                                           << OracleRoute::card;
        // Same text and basis as the row above; the missed answer alone moves the route from card
        // to deep.
        QTest::newRow("lookup missed goes deep") << u8("сколько денег") << AnswerBasis::figures << true << false
                                                 << false << OracleRoute::deep;
        QTest::newRow("open loose lookup") << u8("нормальные продажи были вчера вечером?") << AnswerBasis::loose
                                           << false << false << false << OracleRoute::model;
        QTest::newRow("chat") << u8("как дела?") << AnswerBasis::figures << false << false << false
                              << OracleRoute::model;
        // An explanation keeps its card only if the rule reasoned and understood. The next two
        // rows break one condition each and go to the model.
        QTest::newRow("explain reasoned") << u8("почему упали продажи") << AnswerBasis::reasoned << false << false
                                          << false << OracleRoute::card;
        QTest::newRow("explain figures") << u8("почему упали продажи") << AnswerBasis::figures << false << false
                                         << false << OracleRoute::model;
        QTest::newRow("explain missed") << u8("почему упали продажи") << AnswerBasis::reasoned << true << false
                                        << false << OracleRoute::model;
        QTest::newRow("definition knowledge") << u8("объясни что такое флоат") << AnswerBasis::knowledge << false
                                              << false << false << OracleRoute::card;
        // Naming the sales keeps this question on the card after a model reply, while «а почему
        // так» in the next row names nothing and goes on to the model.
        QTest::newRow("strong with subject after model") << u8("почему продажи упали") << AnswerBasis::figures
                                                         << false << true << false << OracleRoute::card;
        QTest::newRow("strong without subject after model") << u8("а почему так") << AnswerBasis::figures << false
                                                            << true << false << OracleRoute::model;
        QTest::newRow("missed follow-up after model") << u8("а у меня сколько") << AnswerBasis::figures << true
                                                      << true << false << OracleRoute::model;
        // Differs from the row above only in `detail`, which turns model into deep.
        QTest::newRow("detail after model keeps its kind") << u8("а у меня сколько") << AnswerBasis::figures << true
                                                           << true << true << OracleRoute::deep;
    }
    void routes() {
        QFETCH(QString, typed);
        QFETCH(AnswerBasis, basis);
        QFETCH(bool, notUnderstood);
        QFETCH(bool, afterModel);
        QFETCH(bool, detail);
        QFETCH(OracleRoute, route);
        QCOMPARE(routeQuestion(readQuestion(typed), kindsAnswer(basis, notUnderstood), afterModel, detail), route);
    }

    // A reasoned answer is preferred even when it is not the first. Once no answer is reasoned,
    // the first one is taken, so the expected title goes back to "x".
    void ruleOfPicksReasoned() {
        QList<IntentAnswer> two{kindsAnswer(AnswerBasis::figures), kindsAnswer(AnswerBasis::reasoned)};
        two[1].title = QStringLiteral("second");
        QCOMPARE(ruleOf(two).title, QStringLiteral("second"));
        two[1].basis = AnswerBasis::loose;
        QCOMPARE(ruleOf(two).title, QStringLiteral("x"));
    }

    // Text that already opens with «а», «почему» or «это» is returned as typed, capital letter
    // included. Anything else is trimmed and gets «и » in front: " продажи " becomes "и продажи".
    void followUpPhrasing_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("asked");
        QTest::newRow("a") << u8("а за месяц") << u8("а за месяц");
        QTest::newRow("why") << u8("Почему так") << u8("Почему так");
        QTest::newRow("this") << u8("это надолго?") << u8("это надолго?");
        QTest::newRow("other") << u8(" продажи ") << u8("и продажи");
        // The opening must be a whole word: «этаж» only shares its first letters with «эта», so it
        // still gets the prefix.
        QTest::newRow("word start only") << u8("этаж") << u8("и этаж");
    }
    void followUpPhrasing() {
        QFETCH(QString, typed);
        QFETCH(QString, asked);
        QCOMPARE(asFollowUp(typed), asked);
    }

    // Neither given step opens a section, so both are dropped and the steps are made from the
    // topic and the section instead.
    void relatedStepsFallBack() {
        IntentAnswer a = kindsAnswer(AnswerBasis::figures);
        IntentStep run = kindsStep("Запустить");
        // An action does not count as navigation: this step starts a bot but has no `open`, so it
        // is not offered.
        run.action = StepAction::startBot(QStringLiteral("a1"));
        a.steps = {run, kindsStep("Ничего")};
        a.topic = QStringLiteral("deals");
        a.section = QStringLiteral("buying");
        const QList<IntentStep> steps = relatedSteps(a);
        QCOMPARE(steps.size(), 1);  // the section is already opened by the deals step
        QCOMPARE(steps[0].label, u8("Арбитраж"));
        QCOMPARE(steps[0].open, QStringLiteral("buying"));

        // This section is not the one the deals step opens, so it earns a second step of its own.
        a.section = QStringLiteral("fee");
        QCOMPARE(relatedSteps(a).size(), 2);
        QCOMPARE(relatedSteps(a)[1].label, u8("Комиссия сервиса"));
        // An unknown section still gets a step, under a general label.
        a.section = QStringLiteral("nowhere");
        QCOMPARE(relatedSteps(a)[1].label, u8("Открыть"));
    }

    // Steps that open something are copied in their order, at most three of them, so «Вывод» is
    // left out. The copies lose the primary and danger marks.
    void relatedStepsCopyNavigation() {
        IntentAnswer a = kindsAnswer(AnswerBasis::figures);
        IntentStep first = kindsStep("Аккаунты", QStringLiteral("accounts"));
        first.primary = true;
        first.danger = true;
        a.steps = {first, kindsStep("Внимание", QStringLiteral("health")), kindsStep("Балансы", QStringLiteral("balances")),
                   kindsStep("Вывод", QStringLiteral("withdraw"))};
        const QList<IntentStep> steps = relatedSteps(a);
        QCOMPARE(steps.size(), 3);
        QVERIFY(!steps[0].primary);
        QVERIFY(!steps[0].danger);
        a.basis = AnswerBasis::talk;
        QVERIFY(relatedSteps(a).isEmpty());
        // Put back to figures so that the next check depends on notUnderstood alone.
        a.basis = AnswerBasis::figures;
        a.notUnderstood = true;
        QVERIFY(relatedSteps(a).isEmpty());
    }

    // Both detectors run on every row, so each refusal is also shown not to be irony, and the
    // other way round.
    void refusalAndIrony_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refuses");
        QTest::addColumn<bool>("ironic");
        QTest::newRow("do not stop") << u8("не останавливай бота") << true << false;
        // The refusal is found in the middle of the text too, not just at its start.
        QTest::newRow("english") << u8("please don't sell my knife") << true << false;
        // A request after the refusal cancels it, in line with the reading of "refusal then ask"
        // in kinds_data.
        QTest::newRow("then ask") << u8("не продавай, а покажи цены") << false << false;
        QTest::newRow("plain order") << u8("останови бота") << false << false;
        QTest::newRow("captain") << u8("спасибо, капитан") << false << true;
        QTest::newRow("deal of the century") << u8("сделка века") << false << true;
    }
    void refusalAndIrony() {
        QFETCH(QString, typed);
        QFETCH(bool, refuses);
        QFETCH(bool, ironic);
        QCOMPARE(refusesOrder(typed), refuses);
        QCOMPARE(soundsIronic(typed), ironic);
    }
};

QUANDREL_TEST(QuestionKindsTest);
#include "tst_question_kinds.moc"
